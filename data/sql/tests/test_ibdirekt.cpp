// The "IBD" back-end on Firebird's embedded engine: a database file in a temporary folder, no server.
#include "data/sql/uVXSqlBDE.h"
#include "data/sql/uVXSqlIBDirekt.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;

namespace {

// Must run before the first database of the process is created, because a later change of
// FIREBIRD_LOCK has no effect. The static initialiser makes repeated calls harmless: the first one
// sets the variable, the others do nothing.
void FirebirdLockInHome()
{
    // The embedded engine reads its lock folder once per process.
    static const bool lockSet = [] {
        const QString lock = QDir(qEnvironmentVariable("PENNOX_HOME")).filePath(QStringLiteral("firebird-lock"));
        QDir().mkpath(lock);
        return qputenv("FIREBIRD_LOCK", lock.toLocal8Bit());
    }();
    (void)lockSet;
}

// Returns a database that is configured but not connected, so a caller can look at its state
// first. DatabasePath names the file, while DatabaseName is just the name the connection goes by.
std::unique_ptr<TVXDatabase> Ibd(const QString& path, const QString& name = QStringLiteral("Haushalt"))
{
    auto db = RegisteredDatabases().FindByTypeName(QStringLiteral("ibd"))->create();
    db->Params() << QStringLiteral("DatabaseName=") + name << QStringLiteral("DatabasePath=") + path
                 << QStringLiteral("user_name=SYSDBA") << QStringLiteral("lc_ctype=UTF8");
    return db;
}

// AdaptSql has to come after SetSqlText, as it rewrites the text that was set, and before the
// statement is run or opened.
std::unique_ptr<TVXSqlBase> Sql(TVXDatabase& db, const QString& text)
{
    std::unique_ptr<TVXSqlBase> q(db.CreateSql());
    q->SetSqlText(text);
    q->AdaptSql();
    return q;
}

TEST(IBDirekt, ToCharRewrite)
{
    // The rewrite works on tokens and not by plain search and replace. Text inside quotes is left
    // alone, to_char must be a whole name in lower case, and the closing parenthesis is found by
    // counting nested ones. In to_char(g(to_char(x), y)) the inner call ends at the first
    // parenthesis and the outer one at the last, and both become casts. Without a matching
    // parenthesis the text stays as it was.
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "select to_char(Betrag) from T", "select cast(Betrag as Char(128)) from T"},
        {"capitals untouched", "select TO_CHAR(Betrag) from T", "select TO_CHAR(Betrag) from T"},
        {"capitals before the lower case", "select TO_CHAR(a), to_char(b) from T", "select TO_CHAR(a), cast(b as Char(128)) from T"},
        {"nested call", "select to_char(f(x)) from T", "select cast(f(x) as Char(128)) from T"},
        {"two calls, one inside the other", "select to_char(g(to_char(x), y)) from T",
         "select cast(g(cast(x as Char(128)), y) as Char(128)) from T"},
        {"inside a string literal", "select 'to_char(x)' || to_char(y) from T", "select 'to_char(x)' || cast(y as Char(128)) from T"},
        {"a parenthesis inside a literal argument", "select to_char(')' || a) from T", "select cast(')' || a as Char(128)) from T"},
        {"part of a longer name", "select my_to_char(x), to_chars from T", "select my_to_char(x), to_chars from T"},
        {"no closing parenthesis", "select to_char(x from T", "select to_char(x from T"},
        {"blank before the parenthesis", "select to_char (x) from T", "select cast (x as Char(128)) from T"},
        {"concatenation stays", "select a || b from T", "select a || b from T"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdaptToCharToCastTokens(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.name;
}

TEST(IBDirekt, ParametersMapAndAReconnectRebuildsThem)
{
    FirebirdLockInHome();
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("eins.fdb"));
    const QString second = dir.filePath(QStringLiteral("zwei.fdb"));
    CreateFirebirdDatabase(first);
    CreateFirebirdDatabase(second);

    auto db = Ibd(first);
    auto* ibd = dynamic_cast<TVXDatabaseIBDirekt*>(db.get());
    ASSERT_NE(ibd, nullptr);
    // The parameters are mapped when connecting, so the name is still empty although Params
    // already holds it.
    EXPECT_EQ(db->GetDatabaseName(), QString());
    db->SetConnected(true);
    ASSERT_TRUE(db->Connected());
    EXPECT_EQ(db->GetDatabaseName(), QStringLiteral("Haushalt"));
    EXPECT_EQ(ibd->ComponentDatabaseName(), first);
    // DatabaseName and DatabasePath are taken out for their own use; the remaining lines reach the
    // component unchanged and in order.
    EXPECT_EQ(ibd->ComponentParams(), (QStringList{QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=UTF8")}));
    Sql(*db, QStringLiteral("CREATE TABLE Ort (Name VARCHAR(20))"))->ExecSql();

    db->SetConnected(false);
    // The keys are spelled in other cases than before, and must be recognised all the same.
    db->Params() = QStringList{QStringLiteral("databasename=Zweite"), QStringLiteral("DATABASEPATH=") + second,
                               QStringLiteral("user_name=SYSDBA")};
    db->SetConnected(true);
    EXPECT_EQ(db->GetDatabaseName(), QStringLiteral("Zweite"));
    EXPECT_EQ(ibd->ComponentDatabaseName(), second);
    // "lc_ctype" belonged to the first connection and is gone: the list is rebuilt on each
    // connect, not extended.
    EXPECT_EQ(ibd->ComponentParams(), QStringList{QStringLiteral("user_name=SYSDBA")});
    // The second file has no table of the first: the engine's error lands in the error record.
    auto q = Sql(*db, QStringLiteral("SELECT Name FROM Ort"));
    EXPECT_THROW(q->Open(), EEngineError);
    // -1 stands for an engine error without a code of its own here, in contrast to -2 for a
    // duplicate key.
    EXPECT_EQ(q->CurrentError().Code, -1);
    EXPECT_FALSE(q->CurrentError().Message.isEmpty());
}

TEST(IBDirekt, WritesAreCommittedForASecondConnection)
{
    FirebirdLockInHome();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("px.fdb"));
    CreateFirebirdDatabase(file);
    auto writer = Ibd(file);
    writer->SetConnected(true);
    // No transaction is opened in this test, so each statement has to commit by itself for the
    // second connection to see it.
    Sql(*writer, QStringLiteral("CREATE TABLE Buchung (BuchungID INTEGER NOT NULL PRIMARY KEY, Betrag DOUBLE PRECISION)"))->ExecSql();
    auto ins = Sql(*writer, QStringLiteral("INSERT INTO Buchung (BuchungID, Betrag) VALUES (:id, :betrag)"));
    ins->SetParam(QStringLiteral("id"), 1, TFieldType::ftInteger);
    ins->SetParam(QStringLiteral("betrag"), -12.5, TFieldType::ftFloat);
    ins->ExecSql();
    // A duplicate key is -2 in the error record, as the table-object base expects.
    EXPECT_THROW(ins->ExecSql(), EEngineError);
    // The second run used the same parameters and so repeated key 1. The failed insert must not
    // undo the first one, which the reader looks for below.
    EXPECT_EQ(ins->CurrentError().Code, -2);

    // Same file under another name: the path decides what is opened, and the two connections share
    // no state but the file.
    auto reader = Ibd(file, QStringLiteral("Leser"));
    reader->SetConnected(true);
    auto q = Sql(*reader, QStringLiteral("SELECT to_char(BuchungID) AS Nr, Betrag FROM Buchung"));
    q->Open();
    // Exactly one row: the first insert was committed and the rejected duplicate left nothing
    // behind.
    ASSERT_EQ(q->GetRecordCount(), 1);
    // The alias Nr comes back in capitals, and the cast pads the number to 128 characters, so it
    // is trimmed before the comparison.
    EXPECT_EQ(q->FieldByName(QStringLiteral("NR")).AsString().trimmed(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("BETRAG")).AsFloat(), -12.5);
    q->Close();
    // Still there after the writer disconnected.
    writer->SetConnected(false);
    // Opening again runs the SELECT anew, so the row comes from the file and not from the earlier
    // result.
    q->Open();
    EXPECT_EQ(q->GetRecordCount(), 1);
}

} // namespace
