// Prepared statements kept for reuse on a connection: right rows after a reuse, never one statement
// for two users at once, nothing left behind at a close or a table rebuild.
#include "data/jet/uJetSqlite.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace px::jet {
namespace {

const QString kSelect = QStringLiteral("SELECT Nr, Name FROM Konto WHERE Nr >= :ab ORDER BY Nr");

std::vector<TVXParam> ab(qlonglong v)
{
    TVXParam p;
    p.name = QStringLiteral("ab");
    p.type = TFieldType::ftInteger;
    p.value = TVXValue(v);
    p.bound = true;
    return {p};
}

// The Nr column of every row still to come.
std::vector<qlonglong> rest(SqliteStatement& s)
{
    std::vector<qlonglong> out;
    while (s.Step())
        out.push_back(s.Column(0).toInt());
    return out;
}

struct CacheDb {
    QTemporaryDir dir;
    SqliteEngine e;
    CacheDb()
    {
        e.Open(dir.filePath(QStringLiteral("c.pxd")), QStringLiteral("k"));
        e.Exec(QStringLiteral("CREATE TABLE Konto (Nr LONG, Name TEXT(20))"));
        for (int i = 1; i <= 5; ++i)
            e.ExecNative(QStringLiteral("INSERT INTO Konto VALUES (%1, 'K%1')").arg(i));
    }
};

TEST(JetStatementCache, ReusedStatementGivesTheRowsOfItsNewBindings)
{
    CacheDb f;
    const std::vector<TVXParam> p4 = ab(4), p2 = ab(2);
    {
        SqliteStatement s(&f.e);
        s.SetSql(kSelect);
        s.Prepare();
        s.Bind(p4, -1);
        TVXDataSet d;
        s.Describe(d);
        // Let go in the middle of its rows: the next user starts from the beginning.
        ASSERT_TRUE(s.Step());
        EXPECT_EQ(s.Column(0).toInt(), 4);
    }
    EXPECT_EQ(f.e.CachedStatements(), 1u);
    SqliteStatement s(&f.e);
    s.SetSql(kSelect);
    s.Prepare();
    EXPECT_EQ(f.e.CachedStatements(), 0u);
    s.Bind(p2, -1);
    TVXDataSet d;
    s.Describe(d);
    EXPECT_EQ(rest(s), (std::vector<qlonglong>{2, 3, 4, 5}));
    // Bindings do not survive a reuse: an unbound parameter is NULL, which matches no row.
    s.Finalize();
    SqliteStatement unbound(&f.e);
    unbound.SetSql(kSelect);
    unbound.Prepare();
    unbound.Describe(d);
    EXPECT_TRUE(rest(unbound).empty());
}

TEST(JetStatementCache, NestedUseOfOneTextGetsAStatementOfItsOwn)
{
    CacheDb f;
    const std::vector<TVXParam> p1 = ab(1), p3 = ab(3);
    TVXDataSet d;
    {
        SqliteStatement warm(&f.e);
        warm.SetSql(kSelect);
        warm.Prepare();
    }
    SqliteStatement outer(&f.e);
    outer.SetSql(kSelect);
    outer.Prepare();
    outer.Bind(p1, -1);
    outer.Describe(d);
    ASSERT_TRUE(outer.Step());
    ASSERT_TRUE(outer.Step());
    EXPECT_EQ(outer.Column(0).toInt(), 2);
    for (int round = 0; round < 2; ++round) {
        SqliteStatement inner(&f.e);
        inner.SetSql(kSelect);
        inner.Prepare();
        inner.Bind(p3, -1);
        inner.Describe(d);
        EXPECT_EQ(rest(inner), (std::vector<qlonglong>{3, 4, 5}));
    }
    EXPECT_EQ(rest(outer), (std::vector<qlonglong>{3, 4, 5}));
    // A write through the same text while a read of it is under way.
    SqliteStatement ins1(&f.e), ins2(&f.e);
    for (SqliteStatement* s : {&ins1, &ins2}) {
        s->SetSql(QStringLiteral("INSERT INTO Konto (Nr, Name) VALUES (:ab, 'neu')"));
        s->Prepare();
    }
    const std::vector<TVXParam> p10 = ab(10), p11 = ab(11);
    ins1.Bind(p10, -1);
    ins1.Exec();
    ins2.Bind(p11, -1);
    ins2.Exec();
    outer.Rewind();
    outer.Bind(p1, -1);
    EXPECT_EQ(rest(outer), (std::vector<qlonglong>{1, 2, 3, 4, 5, 10, 11}));
}

TEST(JetStatementCache, CloseAndRebuildLeaveNoStatementBehind)
{
    CacheDb f;
    const std::vector<TVXParam> p1 = ab(1);
    TVXDataSet d;
    auto held = std::make_unique<SqliteStatement>(&f.e);
    held->SetSql(kSelect);
    held->Prepare();
    {
        SqliteStatement s(&f.e);
        s.SetSql(QStringLiteral("SELECT * FROM Konto"));
        s.Prepare();
        s.Describe(d);
        EXPECT_EQ(d.fields.size(), 2u);
    }
    EXPECT_EQ(f.e.CachedStatements(), 1u);
    // A table rebuild finalizes what is kept; the same text then sees the new column.
    f.e.Exec(QStringLiteral("ALTER TABLE Konto ADD COLUMN Notiz MEMO"));
    EXPECT_EQ(f.e.CachedStatements(), 0u);
    {
        SqliteStatement s(&f.e);
        s.SetSql(QStringLiteral("SELECT * FROM Konto"));
        s.Prepare();
        s.Describe(d);
        EXPECT_EQ(d.fields.size(), 3u);
    }
    // A statement let go after the close is finalized, not kept for the next connection.
    f.e.Close();
    EXPECT_EQ(f.e.CachedStatements(), 0u);
    held.reset();
    f.e.Open(f.dir.filePath(QStringLiteral("c.pxd")), QStringLiteral("k"));
    EXPECT_EQ(f.e.CachedStatements(), 0u);
    SqliteStatement s(&f.e);
    s.SetSql(kSelect);
    s.Prepare();
    s.Bind(p1, -1);
    s.Describe(d);
    EXPECT_EQ(rest(s).size(), 5u);
}

TEST(JetStatementCache, ColumnsReadAgainKeepTheirLayoutUntilTheyChange)
{
    CacheDb f;
    SqliteStatement s(&f.e);
    s.SetSql(QStringLiteral("SELECT * FROM Konto WHERE Nr >= :ab"));
    const std::vector<TVXParam> p = ab(1);
    TVXDataSet d, andere;
    s.Prepare();
    s.Bind(p, -1);
    s.Fetch(d);
    const quint64 erste = d.Layout();
    d.Clear();
    s.Prepare();
    s.Bind(p, -1);
    s.Fetch(andere);
    // The same columns: those who looked them up by name may keep what they found.
    EXPECT_EQ(andere.Layout(), erste);
    ASSERT_EQ(andere.FieldCount(), 2);
    EXPECT_EQ(andere.fields[1].name, QStringLiteral("Name"));
    EXPECT_EQ(andere.RecordCount(), 5);

    // A column added to the table reaches the statement prepared before it, under a new layout.
    f.e.ExecNative(QStringLiteral("ALTER TABLE Konto ADD COLUMN Saldo DOUBLE"));
    s.Prepare();
    s.Bind(p, -1);
    s.Fetch(d);
    EXPECT_NE(d.Layout(), erste);
    ASSERT_EQ(d.FieldCount(), 3);
    EXPECT_EQ(d.fields[2].name, QStringLiteral("Saldo"));
    EXPECT_EQ(d.fields[2].type, TFieldType::ftFloat);
    EXPECT_EQ(d.RecordCount(), 5);

    // Another text on the same statement object gets its own columns.
    s.Finalize();
    s.SetSql(QStringLiteral("SELECT Name AS Nr, Nr AS Name FROM Konto WHERE Nr >= :ab"));
    s.Prepare();
    s.Bind(p, -1);
    s.Fetch(d);
    ASSERT_EQ(d.FieldCount(), 2);
    EXPECT_EQ(d.fields[0].type, TFieldType::ftString);
    EXPECT_EQ(d.fields[1].type, TFieldType::ftInteger);
    EXPECT_EQ(d.FieldAt(0, 0).AsString(), QStringLiteral("K1"));
}

} // namespace
} // namespace px::jet
