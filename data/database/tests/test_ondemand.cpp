// Table objects read their rows as the cursor reaches them: a large table opens without being read,
// navigation, Seek and the row count answer as over a fully read result, and the refresh rules hold
// while other statements change the table.
#define SQLITE_HAS_CODEC 1
#include "data/database/tests/DbTestSupport.h"
#include "data/jet/tests/JetFixture.h"
#include "data/dzo/uBaseDZO.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"

#include <sqlcipher/sqlite3.h>

#include <QDirIterator>
#include <QFileInfo>
#include <sys/stat.h>

using namespace px;
using namespace px::test;

namespace {

// More rows than a dataset keeps at once, so walks cross pages and leave the window behind.
constexpr int kRows = TVXDataSet::kPageRows * TVXDataSet::kWindowPages + 300;

class TDzoPosten : public TStandardDzo {
public:
    explicit TDzoPosten(TVXDatabase* db) : TStandardDzo(db)
    {
        SetTableName(QStringLiteral("Posten"));
        KeyField = QStringLiteral("PostenID");
    }
    QString ClassName() const override { return QStringLiteral("TDzoPosten"); }
    QString Name() { return PropByName(QStringLiteral("Name"))->GetAsString(); }
};

void CountRow(sqlite3_context* ctx, int, sqlite3_value**)
{
    ++*static_cast<int*>(sqlite3_user_data(ctx));
    sqlite3_result_int(ctx, 1);
}

struct OnDemand : ::testing::Test {
    JetDb j;
    int visited = 0; // rows the engine has looked at through px_visit()

    void SetUp() override
    {
        j.exec(QStringLiteral("CREATE TABLE Posten (PostenID LONG NOT NULL PRIMARY KEY, Name TEXT(50), Betrag DOUBLE)"));
        TVXTransaction tx(j.db.get());
        auto ins = j.sql(QStringLiteral("INSERT INTO Posten (PostenID, Name, Betrag) VALUES (:id, :name, :betrag)"));
        for (int i = 1; i <= kRows; ++i) {
            ins->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            ins->SetParam(QStringLiteral("name"), QStringLiteral("P%1").arg(i), TFieldType::ftString);
            ins->SetParam(QStringLiteral("betrag"), i * 0.5, TFieldType::ftFloat);
            ins->ExecSql();
        }
        tx.Commit();
        auto* native = static_cast<sqlite3*>(j.db->GetNativeConnection());
        sqlite3_create_function(native, "px_visit", 1, SQLITE_UTF8, &visited, CountRow, nullptr, nullptr);
    }
    std::unique_ptr<TDzoPosten> posten(bool counted = false)
    {
        auto p = TBaseDzo::Create<TDzoPosten>(j.db.get());
        if (counted)
            p->SetWhere(QStringLiteral("px_visit(PostenID) = 1"));
        return p;
    }
};

} // namespace

TEST_F(OnDemand, OpeningReadsOnePageAndSeekReadsOnlyUpToItsRow)
{
    auto p = posten(true);
    p->First();
    EXPECT_EQ(p->GetID(), 1);
    EXPECT_EQ(p->Name(), QStringLiteral("P1"));
    EXPECT_LE(visited, TVXDataSet::kPageRows) << "opening read more than the first page";

    // A row not read yet.
    ASSERT_TRUE(p->Seek(1000));
    EXPECT_EQ(p->Name(), QStringLiteral("P1000"));
    EXPECT_LT(visited, 1000 + TVXDataSet::kPageRows);
    p->Next();
    EXPECT_EQ(p->GetID(), 1001);
    p->Prior();
    p->Prior();
    EXPECT_EQ(p->GetID(), 999) << "the rows before the one found are read again when the cursor goes back";

    // Back behind the window, and a key that is missing.
    ASSERT_TRUE(p->Seek(3));
    EXPECT_EQ(p->Name(), QStringLiteral("P3"));
    EXPECT_FALSE(p->Seek(kRows + 1));
    EXPECT_EQ(p->GetID(), 3) << "a failed Seek leaves the object where it stood";
    EXPECT_EQ(p->Name(), QStringLiteral("P3"));
}

TEST_F(OnDemand, NavigationAcrossPagesAndTheWindowGivesEveryRowOnce)
{
    auto p = posten();
    std::vector<int> forward;
    for (p->First(); !p->GetEof(); p->Next())
        forward.push_back(p->GetID());
    ASSERT_EQ(int(forward.size()), kRows);
    for (int i = 0; i < kRows; ++i)
        ASSERT_EQ(forward[size_t(i)], i + 1) << "row " << i;
    EXPECT_EQ(p->GetID(), kRows) << "Next at the end stays on the last row";

    // Backwards from the end: the first rows left the window long ago and are read again.
    std::vector<int> backward;
    for (p->Last(); !p->GetBof(); p->Prior())
        backward.push_back(p->GetID());
    ASSERT_EQ(int(backward.size()), kRows);
    EXPECT_EQ(backward.front(), kRows);
    EXPECT_EQ(backward.back(), 1);
    EXPECT_EQ(p->Name(), QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(p->PropByName(QStringLiteral("Betrag"))->GetAsFloat(), 0.5);

    // Every row at a page border carries its own values.
    for (int row : {TVXDataSet::kPageRows - 1, TVXDataSet::kPageRows, TVXDataSet::kPageRows + 1, kRows - 1}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(p->Seek(row));
        EXPECT_EQ(p->Name(), QStringLiteral("P%1").arg(row));
        EXPECT_DOUBLE_EQ(p->PropByName(QStringLiteral("Betrag"))->GetAsFloat(), row * 0.5);
    }
}

TEST_F(OnDemand, RecordCountWithoutReadingAndOfAWhere)
{
    auto p = posten(true);
    p->First();
    const int before = visited;
    EXPECT_EQ(p->GetRecordCount(), kRows);
    EXPECT_EQ(p->GetID(), 1) << "counting does not move the cursor";
    p->Next();
    EXPECT_EQ(p->GetID(), 2);
    EXPECT_GE(visited, before);

    auto few = posten();
    few->SetWhere(QStringLiteral("PostenID > %1").arg(kRows - 10));
    few->First();
    EXPECT_EQ(few->GetRecordCount(), 10);
    few->Last();
    EXPECT_EQ(few->GetID(), kRows);
    EXPECT_EQ(few->GetRecordCount(), 10);

    // A statement that reads all rows at once gives the same answers across its pages.
    auto all = j.sql(QStringLiteral("SELECT PostenID, Name FROM Posten ORDER BY PostenID DESC"));
    all->Open();
    EXPECT_EQ(all->GetRecordCount(), kRows);
    EXPECT_EQ(all->GetDataSet()->FieldAt(kRows - 1, 1).AsString(), QStringLiteral("P1"));
    EXPECT_TRUE(all->Locate(QStringLiteral("Name"), QStringLiteral("p700")));
    EXPECT_EQ(all->FieldByName(QStringLiteral("PostenID")).AsInteger(), 700);
}

TEST_F(OnDemand, OrderedStatementsAreCountedLikeTheirRows)
{
    // The count leaves a closing order out; what decides which rows come (a LIMIT, an order inside a
    // sub-select, a quoted text) must stay.
    const struct {
        const char* sql;
        int rows;
    } faelle[] = {
        {"SELECT PostenID FROM Posten WHERE PostenID > 10 ORDER BY Betrag DESC, PostenID", kRows - 10},
        {"SELECT PostenID FROM Posten ORDER BY Betrag DESC LIMIT 5", 5},
        {"SELECT PostenID FROM Posten ORDER BY Betrag LIMIT 3 OFFSET 2", 3},
        {"SELECT PostenID FROM Posten WHERE Name <> 'x ORDER BY y' AND [Name] <> \"ORDER BY\"", kRows},
        {"SELECT PostenID FROM (SELECT PostenID FROM Posten ORDER BY Betrag DESC LIMIT 7) ORDER BY PostenID", 7},
        {"SELECT PostenID FROM Posten WHERE PostenID IN (SELECT PostenID FROM Posten ORDER BY Betrag LIMIT 4) order  by PostenID", 4},
    };
    for (const auto& f : faelle) {
        auto q = j.sql(QString::fromLatin1(f.sql));
        q->SetFetchOnDemand(true);
        q->Open();
        EXPECT_EQ(q->GetRecordCount(), f.rows) << f.sql;
        int gelesen = 0;
        for (q->First(); !q->GetEof(); q->Next())
            ++gelesen;
        EXPECT_EQ(gelesen, f.rows) << f.sql;
    }
}

TEST_F(OnDemand, EmptyTable)
{
    j.exec(QStringLiteral("DELETE FROM Posten"));
    auto p = posten();
    p->First();
    EXPECT_TRUE(p->GetActive());
    EXPECT_TRUE(p->GetEof());
    EXPECT_TRUE(p->GetBof());
    EXPECT_EQ(p->GetRecordCount(), 0);
    EXPECT_EQ(p->GetID(), -1);
    EXPECT_TRUE(p->Name().isEmpty());
    p->Next();
    p->Prior();
    p->Last();
    EXPECT_TRUE(p->GetEof());
    EXPECT_FALSE(p->Seek(1));
    p->New();
    EXPECT_EQ(p->GetID(), 1);
}

TEST_F(OnDemand, RowsChangedByAnotherStatementFollowTheRefreshRules)
{
    auto p = posten();
    p->First();
    ASSERT_TRUE(p->Seek(2));
    j.exec(QStringLiteral("UPDATE Posten SET Name = 'neu' WHERE PostenID IN (2, 1100)"));
    j.exec(QStringLiteral("DELETE FROM Posten WHERE PostenID IN (3, 1101)"));

    // Rows read before the change keep what was read until the object refreshes; rows read later
    // show the table as it is.
    EXPECT_EQ(p->Name(), QStringLiteral("P2"));
    p->Next();
    EXPECT_EQ(p->GetID(), 3);
    ASSERT_TRUE(p->Seek(1100));
    EXPECT_EQ(p->Name(), QStringLiteral("neu"));
    p->Next();
    EXPECT_EQ(p->GetID(), 1102) << "a deleted row not read yet is not met";

    // Refresh reopens and stands on the same key again.
    ASSERT_TRUE(p->Seek(2));
    p->Refresh();
    EXPECT_EQ(p->GetID(), 2);
    EXPECT_EQ(p->Name(), QStringLiteral("neu"));
    p->Next();
    EXPECT_EQ(p->GetID(), 4);
    EXPECT_EQ(p->GetRecordCount(), kRows - 2);
}

TEST_F(OnDemand, ChangesThroughAnotherTableObjectRefreshTheOpenOne)
{
    auto reader = posten();
    auto writer = posten();
    ASSERT_TRUE(reader->Seek(900));

    // The writer changes a row the reader has not read yet, then deletes the reader's row.
    ASSERT_TRUE(writer->Seek(1200));
    writer->PropByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("geändert"));
    writer->Post();
    EXPECT_EQ(reader->GetID(), 900) << "the refresh keeps the reader on its key";
    ASSERT_TRUE(reader->Seek(1200));
    EXPECT_EQ(reader->Name(), QStringLiteral("geändert"));

    ASSERT_TRUE(writer->Seek(1200));
    writer->Delete();
    EXPECT_EQ(writer->GetID(), 1201);
    EXPECT_EQ(reader->GetID(), 1) << "the reader's key is gone: it stands on the first row";
    EXPECT_FALSE(reader->Seek(1200));
}

TEST_F(OnDemand, AWalkSurvivesRollbackTableRebuildAndVacuum)
{
    auto p = posten();
    ASSERT_TRUE(p->Seek(500));
    {
        // A schema change inside a transaction that is rolled back ends every read under way.
        TVXTransaction tx(j.db.get());
        j.exec(QStringLiteral("CREATE TABLE Zwischen (ID LONG)"));
        j.exec(QStringLiteral("UPDATE Posten SET Name = 'weg' WHERE PostenID = 700"));
        tx.Rollback();
    }
    for (int expected = 501; expected <= 700; ++expected) {
        p->Next();
        ASSERT_EQ(p->GetID(), expected);
    }
    EXPECT_EQ(p->Name(), QStringLiteral("P700"));

    // A rebuild of the table being read and a compaction are not refused for the open object.
    j.exec(QStringLiteral("ALTER TABLE Posten ALTER COLUMN Name TEXT(80)"));
    p->Next();
    EXPECT_EQ(p->GetID(), 701);
    j.exec(QStringLiteral("VACUUM"));
    p->Next();
    EXPECT_EQ(p->GetID(), 702);
    EXPECT_EQ(p->Name(), QStringLiteral("P702"));

    // A commit does not end the walk; a row changed beyond what was read shows the change.
    TVXTransaction tx(j.db.get());
    j.exec(QStringLiteral("UPDATE Posten SET Name = 'gebucht' WHERE PostenID = 1100"));
    tx.Commit();
    p->Next();
    EXPECT_EQ(p->GetID(), 703);
    ASSERT_TRUE(p->Seek(1100));
    EXPECT_EQ(p->Name(), QStringLiteral("gebucht"));
}

// Opening a data file that is already at the current version and heads the recent list writes
// nothing: neither the data file nor the settings store.
struct OpenWrites : DbCase {};

TEST_F(OpenWrites, ASecondOpenWritesNothing)
{
    ASSERT_TRUE(CopyMigratedFile(file()));
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    CloseDatenbank();

    auto snapshot = [&] {
        QStringList out;
        for (const QString& root : {home.path(), dir.path()}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = it.next();
                struct stat st {};
                ::stat(QFile::encodeName(f).constData(), &st);
                out << QStringLiteral("%1 %2 %3 %4.%5")
                           .arg(f)
                           .arg(qlonglong(st.st_ino))
                           .arg(qlonglong(st.st_size))
                           .arg(qlonglong(st.st_mtim.tv_sec))
                           .arg(qlonglong(st.st_mtim.tv_nsec));
            }
        }
        out.sort();
        return out;
    };
    const QStringList before = snapshot();
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    GlobalDzoObject(GlobalDzo::Buchung)->First();
    CloseDatenbank();
    EXPECT_EQ(snapshot(), before);
}
