#include "data/jet/uJetCipherKey.h"
#include "data/jet/uJetSqlite.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace px::jet {
namespace {

// A file keyed by SQLCipher's own command-line program, holding one row.
QString keyedByTheCommandLine(const QTemporaryDir& dir, const QString& name, const QString& passphrase)
{
    const QString file = dir.filePath(name);
    QProcess cli;
    cli.start(QStringLiteral("sqlcipher"), {file});
    if (!cli.waitForStarted())
        return {};
    cli.write(QStringLiteral("PRAGMA key = '%1';\nCREATE TABLE t (x TEXT);\nINSERT INTO t VALUES ('gelesen');\n")
                  .arg(passphrase)
                  .toUtf8());
    cli.closeWriteChannel();
    return cli.waitForFinished() && cli.exitCode() == 0 ? file : QString();
}

QString firstRow(SqliteEngine& e)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(e.Handle(), "SELECT x FROM t", -1, &st, nullptr) != SQLITE_OK)
        return {};
    QString out;
    if (sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

bool opens(const QString& file, const QString& passphrase)
{
    SqliteEngine e;
    try {
        e.Open(file, passphrase);
    } catch (const SqliteError&) {
        return false;
    }
    return firstRow(e) == QStringLiteral("gelesen");
}

TEST(CipherKey, DerivedKeyOpensWhatSqlCipherKeyedAndOnlyForItsPassphrase)
{
    QTemporaryDir dir;
    const QString file = keyedByTheCommandLine(dir, QStringLiteral("a.db"), QStringLiteral("geheim"));
    ASSERT_FALSE(file.isEmpty()) << "sqlcipher command line missing";
    const QString copy = dir.filePath(QStringLiteral("kopie.db"));
    ASSERT_TRUE(QFile::copy(file, copy));
    const QString other = keyedByTheCommandLine(dir, QStringLiteral("b.db"), QStringLiteral("geheim"));

    struct Case {
        const char* what;
        QString file;
        const char* passphrase;
        bool opens;
    } cases[] = {
        {"first open derives the key as SQLCipher does", file, "geheim", true},
        {"second open takes the derived key", file, "geheim", true},
        {"a wrong passphrase after the right one", file, "Geheim", false},
        {"a copy has the same salt and passphrase", copy, "geheim", true},
        {"another file has a salt of its own", other, "geheim", true},
        {"a wrong passphrase for the other file", other, "falsch", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(opens(c.file, QString::fromUtf8(c.passphrase)), c.opens);
    }
}

// The key for a file as a plain connection to it gets it.
QByteArray keyFor(const QString& file, const QString& passphrase)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const QByteArray key = CipherKey(db, passphrase);
    sqlite3_close(db);
    return key;
}

TEST(CipherKey, PassphraseGoesOnWhereNoSaltIsToBeRead)
{
    QTemporaryDir dir;
    const QString file = keyedByTheCommandLine(dir, QStringLiteral("a.db"), QStringLiteral("geheim"));
    ASSERT_FALSE(file.isEmpty());
    const QByteArray raw = keyFor(file, QStringLiteral("geheim"));
    EXPECT_TRUE(raw.startsWith("x'") && raw.size() == 3 + 2 * (32 + 16)) << raw.left(2).constData();
    EXPECT_EQ(keyFor(file, QString::fromLatin1(raw)), raw) << "a raw key is passed on unchanged";
    EXPECT_EQ(keyFor(dir.filePath(QStringLiteral("neu.db")), QStringLiteral("geheim")), "geheim")
        << "a new file's salt is SQLCipher's choice";
    QFile::remove(dir.filePath(QStringLiteral("neu.db")));

    // A new file made through the engine opens again with its passphrase.
    const QString made = dir.filePath(QStringLiteral("neu.db"));
    {
        SqliteEngine e;
        e.Open(made, QStringLiteral("geheim"));
        e.ExecNative(QStringLiteral("CREATE TABLE t (x TEXT); INSERT INTO t VALUES ('gelesen')"));
    }
    EXPECT_TRUE(opens(made, QStringLiteral("geheim")));
    EXPECT_FALSE(opens(made, QStringLiteral("anders")));
}

// The engine's connections of one process keep the file's lock for each other: a connection opened
// and closed beside the first must not drop it, or another process closing its own connection takes
// the journal away under the first (a journal deleted under an open writer corrupts the file).
TEST(CipherKey, ASecondConnectionLeavesTheFirstOnesLock)
{
    QTemporaryDir dir;
    const QString file = keyedByTheCommandLine(dir, QStringLiteral("a.db"), QStringLiteral("geheim"));
    ASSERT_FALSE(file.isEmpty());
    SqliteEngine first;
    first.Open(file, QStringLiteral("geheim"));
    first.ExecNative(QStringLiteral("INSERT INTO t VALUES ('zwei')"));
    {
        SqliteEngine second;
        second.Open(file, QStringLiteral("geheim"));
    }
    ASSERT_TRUE(QFile::exists(file + QStringLiteral("-wal")));

    // Another process reads the file and ends.
    QProcess cli;
    cli.start(QStringLiteral("sqlcipher"), {file});
    ASSERT_TRUE(cli.waitForStarted());
    cli.write("PRAGMA key = 'geheim';\nSELECT count(*) FROM t;\n");
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished());
    EXPECT_EQ(cli.readAllStandardOutput().trimmed(), "2");
    EXPECT_TRUE(QFile::exists(file + QStringLiteral("-wal"))) << "the journal went while the file was open here";
    EXPECT_TRUE(QFile::exists(file + QStringLiteral("-shm")));

    // The first connection writes on into the journal the other process sees.
    first.ExecNative(QStringLiteral("INSERT INTO t VALUES ('drei')"));
    first.Close();
    EXPECT_TRUE(opens(file, QStringLiteral("geheim")));
    SqliteEngine again;
    again.Open(file, QStringLiteral("geheim"));
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(again.Handle(), "SELECT count(*) FROM t", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 3);
    sqlite3_finalize(st);
}

} // namespace
} // namespace px::jet
