#pragma once
// Helpers of the database tests: a temporary data folder, captured message boxes, a direct look
// into a data file.
#include "data/jet/tests/JetFixture.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "base/MsgBox.h"
#include "testsupport/CachedFile.h"
#include "testsupport/TestHome.h"

#include <QTemporaryDir>
#include <memory>

namespace px::test {

// A data file as its first opening leaves it (created, keyed, migrated), copied to target from the
// file the test program makes once.
inline bool CopyMigratedFile(const QString& target)
{
    return CopyCachedFile(QStringLiteral("migriert.pxd"), [](const QString& f) {
        if (!CreateDatenbank(f, QString()) || !OpenDatenbank(f, QString(), true))
            return false;
        CloseDatenbank();
        return true;
    }, target);
}

struct DbCase : ::testing::Test {
    TempHome home;
    QTemporaryDir dir;
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped{boxes};

    QString file(const QString& name = QStringLiteral("haushalt.pxd")) const { return dir.filePath(name); }
    void TearDown() override { CloseDatenbank(); }
    // The messages shown since the last clearMessages().
    QStringList messages() const
    {
        QStringList out;
        for (const MsgBoxRequest& r : boxes->requests())
            out << r.text;
        return out.mid(seen);
    }
    void clearMessages() { seen = boxes->requests().size(); }
    qsizetype seen = 0;
    static QString scalar(const QString& file, const QString& sql, const QString& password = QString())
    {
        auto db = ConnectJet(QStringLiteral("ADO"), file, password);
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(sql);
        q->Open();
        return q->GetRecordCount() > 0 ? q->GetDataSet()->Field(0).AsString() : QString();
    }
    static void exec(const QString& file, const QString& sql)
    {
        auto db = ConnectJet(QStringLiteral("ADO"), file);
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(sql);
        q->ExecSql();
    }
};

} // namespace px::test
