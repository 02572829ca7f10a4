#pragma once
// A real data file for the table objects' tests: made once per test program by the schema module,
// migrated to the current version, copied for every test and opened with the entities' own classes.
#include "data/jet/tests/JetFixture.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/uEntities.h"
#include "base/MsgBox.h"
#include "testsupport/CachedFile.h"
#include "testsupport/TestHome.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace px::test {

inline void RegisterGlobalDzoFactoriesOnce()
{
    static const bool done = [] {
        entities::RegisterGlobalDzoFactories();
        return true;
    }();
    (void)done;
}

// The migrated file every test starts from (made once per test program).
inline QString MigratedTemplateFile()
{
    RegisterGlobalDzoFactoriesOnce();
    return CachedFile(QStringLiteral("vorlage.pxd"), [](const QString& f) {
        if (!CreateDatenbank(f, QString()) || !OpenDatenbank(f, QString(), true))
            return false;
        CloseDatenbank();
        return true;
    });
}

struct EntitiesDb : ::testing::Test {
    QTemporaryDir dir;
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped{boxes};

    QString file() const { return dir.filePath(QStringLiteral("haushalt.pxd")); }
    void SetUp() override
    {
        const QString tmpl = MigratedTemplateFile();
        ASSERT_FALSE(tmpl.isEmpty());
        ASSERT_TRUE(QFile::copy(tmpl, file()));
        ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    }
    void TearDown() override { CloseDatenbank(); }

    static void exec(const QString& sql)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(sql);
        q->ExecSql();
    }
    static QVariant scalar(const QString& sql)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(sql);
        q->Open();
        return q->GetRecordCount() > 0 ? q->GetDataSet()->Field(0).Value() : QVariant();
    }
    // A new euro account, written at once; its ID.
    static int konto(const QString& name, int typ = KontoTyp::Girokonto, int zugang = 0)
    {
        auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        k->New();
        const int id = k->GetID();
        k->SetKontoname(name);
        k->SetKontoTyp(typ);
        k->SetOnlineZugang(zugang);
        k->SetKontoWaehrung(QStringLiteral("EUR"));
        k->Post();
        return id;
    }
};

} // namespace px::test
