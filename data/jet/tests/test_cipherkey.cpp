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

TEST(CipherKey, PassphraseGoesOnWhereNoSaltIsToBeRead)
{
    QTemporaryDir dir;
    const QString file = keyedByTheCommandLine(dir, QStringLiteral("a.db"), QStringLiteral("geheim"));
    ASSERT_FALSE(file.isEmpty());
    const QByteArray raw = CipherKey(file, QStringLiteral("geheim"));
    EXPECT_TRUE(raw.startsWith("x'") && raw.size() == 3 + 2 * (32 + 16)) << raw.left(2).constData();
    EXPECT_EQ(CipherKey(file, QString::fromLatin1(raw)), raw) << "a raw key is passed on unchanged";
    EXPECT_EQ(CipherKey(dir.filePath(QStringLiteral("neu.db")), QStringLiteral("geheim")), "geheim")
        << "a new file's salt is SQLCipher's choice";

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

} // namespace
} // namespace px::jet
