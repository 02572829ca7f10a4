#pragma once
// A fresh per-user home with the installed template, scripted message boxes and login answers.
#include "data/database/uDzoDatabase.h"
#include "entities/settings/uObjUser.h"
#include "entities/uEntities.h"
#include "platform/Paths.h"
#include "platform/Tresor.h"
#include "base/MsgBox.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dbfile/uKennwort.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace px::test {

struct DbFileCase : ::testing::Test {
    TempHome home;
    QTemporaryDir dir;
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped{boxes};
    QList<shell::TLoginAnswer> answers;
    QList<shell::TLoginRequest> asked;
    QStringList notices;

    void SetUp() override
    {
        entities::RegisterGlobalDzoFactories();
        shell::SetDatentresorLadefehler(QString());
        shell::SetLoginPrompter([this](const shell::TLoginRequest& r) {
            asked << r;
            return answers.isEmpty() ? shell::TLoginAnswer{} : answers.takeFirst();
        });
        shell::SetHinweisAnzeige([this](const QString&, const QString& text) { notices << text; });
        shell::SetPasswortDialogRunner([](bool) { return int(mrCancel); });
    }
    void TearDown() override
    {
        CloseDatenbank();
        shell::TresorClose();
        shell::DbState() = shell::TDbShellState{};
        shell::SetLoginPrompter(nullptr);
        shell::SetHinweisAnzeige(nullptr);
        shell::SetPasswortDialogRunner(nullptr);
    }
    QStringList messages() const
    {
        QStringList out;
        for (const MsgBoxRequest& r : boxes->requests())
            out << r.text;
        return out;
    }
    bool shown(const QString& part) const
    {
        for (const QString& m : messages())
            if (m.contains(part))
                return true;
        return false;
    }
    QString base(const QString& name) const { return dir.filePath(name); }
    // A new data file at base(name), open afterwards.
    void neu(const QString& name)
    {
        QString path = base(name);
        ASSERT_TRUE(shell::NeueDatenbankAnlegen(path));
        ASSERT_TRUE(shell::DbState().open);
        shell::DbState().name = name;
        shell::DbState().folder = dir.path() + QLatin1Char('/');
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace px::test
