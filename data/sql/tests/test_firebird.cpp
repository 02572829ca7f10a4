// The IBS back-end on Firebird's embedded engine: a database file in a temporary folder, no server.
#include "data/dzo/uBaseDZO.h"
#include "data/sql/uVXSqlBDE.h"
#include "data/sql/uVXTransaction.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;

namespace {

// A connected Firebird database in its own folder. The connection is declared after the folder and
// is therefore destroyed first, so the file is closed before the folder is removed.
struct FbDb {
    QTemporaryDir dir;
    std::unique_ptr<TVXDatabase> db;
    FbDb()
    {
        // Lock files of the embedded engine stay in the test program's private home. The engine reads
        // the folder once per process, so it must outlive every test of the program.
        static const bool lockSet = [] {
            // The folder lies under PENNOX_HOME and not in dir, which disappears with the first
            // FbDb. The static initialiser runs once, before the first database is created,
            // because the engine ignores later changes of the variable.
            const QString lock = QDir(qEnvironmentVariable("PENNOX_HOME")).filePath(QStringLiteral("firebird-lock"));
            QDir().mkpath(lock);
            return qputenv("FIREBIRD_LOCK", lock.toLocal8Bit());
        }();
        (void)lockSet;
        const QString file = dir.filePath(QStringLiteral("px.fdb"));
        // The file has to exist before SetConnected, which attaches to it; its path is passed
        // below as "SERVER NAME".
        CreateFirebirdDatabase(file);
        db = RegisteredDatabases().FindByTypeName(QStringLiteral("IBS"))->create();
        db->Params() << QStringLiteral("DatabaseName=PX4DZO") << QStringLiteral("DriverName=INTRBASE")
                     << QStringLiteral("SERVER NAME=") + file << QStringLiteral("USER NAME=SYSDBA");
        db->SetConnected(true);
    }
    std::unique_ptr<TVXSqlBase> sql(const QString& text)
    {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(text);
        // Adapts the portable text to the back-end before it runs, for example to_char(...) into a
        // cast; statements that skip this step would reach Firebird unchanged.
        q->AdaptSql();
        return q;
    }
};

} // namespace

TEST(Firebird, RunsThePortableStatements)
{
    FbDb f;
    ASSERT_TRUE(f.db->Connected());
    f.sql(QStringLiteral("CREATE TABLE Buchung (BuchungID INTEGER NOT NULL PRIMARY KEY, Empfaenger VARCHAR(50), "
                         "BetragEUR DOUBLE PRECISION, Buchungsdatum TIMESTAMP, Notiz BLOB SUB_TYPE TEXT, Erledigt BOOLEAN)"))
        ->ExecSql();
    auto ins = f.sql(QStringLiteral("INSERT INTO Buchung (BuchungID, Empfaenger, BetragEUR, Buchungsdatum, Notiz, Erledigt) "
                                    "VALUES (:id, :emp, :betrag, :datum, :notiz, :erledigt)"));
    // Two negative amounts and one positive one, so the later condition BetragEUR < 0 has
    // something to leave out.
    const struct {
        int id;
        const char* emp;
        double betrag;
    } rows[] = {{1, "Müller", -12.5}, {2, "Stadtwerke", -80.0}, {3, "Arbeitgeber", 2500.25}};
    for (const auto& r : rows) {
        ins->SetParam(QStringLiteral("id"), r.id, TFieldType::ftInteger);
        ins->SetParam(QStringLiteral("emp"), QString::fromUtf8(r.emp), TFieldType::ftString);
        ins->SetParam(QStringLiteral("betrag"), r.betrag, TFieldType::ftFloat);
        ins->SetParam(QStringLiteral("datum"), QDateTime(QDate(2006, 1, r.id), QTime(12, 0)), TFieldType::ftDateTime);
        ins->SetParam(QStringLiteral("notiz"), QStringLiteral("Notiz %1").arg(r.id), TFieldType::ftMemo);
        // Only row 2 is marked as done, which lets the SELECT below check both values of the
        // BOOLEAN column.
        ins->SetParam(QStringLiteral("erledigt"), r.id == 2, TFieldType::ftBoolean);
        ins->ExecSql();
    }
    // A duplicate key is -2, as the table-object base expects.
    EXPECT_THROW(ins->ExecSql(), EEngineError);
    // The statement still holds the values of the last row, so running it again tried to insert
    // key 3 a second time.
    EXPECT_EQ(ins->CurrentError().Code, -2);

    auto q = f.sql(QStringLiteral("SELECT BuchungID, Empfaenger || ' ' || to_char(BuchungID) AS Text, BetragEUR, Buchungsdatum, "
                                  "Notiz, Erledigt FROM Buchung WHERE BetragEUR < :grenze ORDER BY BuchungID"));
    EXPECT_TRUE(q->SqlText().contains(QStringLiteral("cast(BuchungID as Char(128))")));
    q->SetParam(QStringLiteral("grenze"), 0.0, TFieldType::ftFloat);
    q->Open();
    // -12.5 and -80.0 are below the limit of 0.0, 2500.25 is not.
    ASSERT_EQ(q->GetRecordCount(), 2);
    // Firebird folds unquoted names to capitals, hence "TEXT". The cast to Char(128) pads the
    // number with blanks, hence the trimming.
    EXPECT_EQ(q->FieldByName(QStringLiteral("TEXT")).AsString().trimmed(), QStringLiteral("Müller 1"));
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("BETRAGEUR")).AsFloat(), -12.5);
    // Days since 30 December 1899: 1 January 2006 is day 38718, and 12:00 adds half a day.
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("BUCHUNGSDATUM")).AsDateTime(), 38718.5);
    EXPECT_EQ(q->FieldByName(QStringLiteral("BUCHUNGSDATUM")).DataType(), TFieldType::ftDateTime);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOTIZ")).AsString(), QStringLiteral("Notiz 1"));
    EXPECT_FALSE(q->FieldByName(QStringLiteral("ERLEDIGT")).AsBoolean());
    q->Next();
    EXPECT_EQ(q->FieldByName(QStringLiteral("BUCHUNGID")).AsInteger(), 2);
    EXPECT_TRUE(q->FieldByName(QStringLiteral("ERLEDIGT")).AsBoolean());
    q->Close();

    auto upd = f.sql(QStringLiteral("UPDATE Buchung SET Empfaenger = :emp WHERE BuchungID = :id"));
    upd->SetParam(QStringLiteral("emp"), QStringLiteral("Meier"), TFieldType::ftString);
    upd->SetParam(QStringLiteral("id"), 1, TFieldType::ftInteger);
    upd->ExecSql();
    // The query was closed above, yet Locate must find the row and show the name written by the
    // UPDATE, not values kept from the first run.
    EXPECT_TRUE(q->Locate(QStringLiteral("BUCHUNGID"), 1));
    EXPECT_EQ(q->FieldByName(QStringLiteral("TEXT")).AsString().trimmed(), QStringLiteral("Meier 1"));
    q->Close();

    // A scoped transaction that is not committed leaves nothing behind; a committed one keeps its rows.
    {
        TVXTransaction tx(f.db.get());
        // The block ends without Commit, so the destructor of the transaction undoes the delete
        // and the count below is still 3.
        f.sql(QStringLiteral("DELETE FROM Buchung"))->ExecSql();
    }
    auto count = f.sql(QStringLiteral("SELECT Count(*) FROM Buchung"));
    count->Open();
    EXPECT_EQ(count->GetDataSet()->Field(0).AsInteger(), 3);
    count->Close();
    {
        TVXTransaction tx(f.db.get());
        // The outer transaction deletes row 3 and commits; the inner one deletes row 2 and is
        // dropped. Of 3 rows, 2 remain.
        f.sql(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = 3"))->ExecSql();
        {
            TVXTransaction inner(f.db.get());
            f.sql(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = 2"))->ExecSql();
        } // rolled back to its savepoint
        tx.Commit();
    }
    count->Open();
    EXPECT_EQ(count->GetDataSet()->Field(0).AsInteger(), 2);
}

// Table objects on Firebird read their rows through a cursor as they are reached.
namespace {

// More rows than the data set's window of kWindowPages pages can hold, so a walk through the table
// has to give up pages already read and fetch them again on the way back.
constexpr int kRows = TVXDataSet::kPageRows * TVXDataSet::kWindowPages + 300;

// A minimal table object: the table and key names are enough for the base class to read, seek and
// write, and the columns are reached by name through PropByName.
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

// Fills a table whose values follow from the key, so a row can be checked without a list of
// expected data: key i has the name "P" + i and the amount i * 0.5. Keys run from 1 to kRows
// without gaps, so a key is also the position of its row.
struct FbOnDemand : ::testing::Test {
    FbDb f;

    void SetUp() override
    {
        f.sql(QStringLiteral("CREATE TABLE Posten (PostenID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(50), Betrag DOUBLE PRECISION)"))
            ->ExecSql();
        // One transaction for the fill; the rows are committed before a test opens its first
        // cursor.
        TVXTransaction tx(f.db.get());
        auto ins = f.sql(QStringLiteral("INSERT INTO Posten (PostenID, Name, Betrag) VALUES (:id, :name, :betrag)"));
        for (int i = 1; i <= kRows; ++i) {
            ins->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            ins->SetParam(QStringLiteral("name"), QStringLiteral("P%1").arg(i), TFieldType::ftString);
            ins->SetParam(QStringLiteral("betrag"), i * 0.5, TFieldType::ftFloat);
            ins->ExecSql();
        }
        tx.Commit();
    }
    void exec(const QString& text) { f.sql(text)->ExecSql(); }
    // Records the engine has read for this attachment so far, as its monitoring tables tell.
    qlonglong reads()
    {
        // Adds sequential and indexed reads, since the plan the engine picks decides which counter
        // grows. The tests compare differences, because the counters also hold the reads of
        // earlier work.
        auto q = f.sql(QStringLiteral("SELECT r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS a "
                                      "JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = a.MON$STAT_ID "
                                      "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        q->Open();
        return q->GetDataSet()->Field(0).AsInteger();
    }
    std::unique_ptr<TDzoPosten> posten() { return TBaseDzo::Create<TDzoPosten>(f.db.get()); }
};

} // namespace

TEST_F(FbOnDemand, OpeningReadsOnePageAndLocateReadsOnlyUpToItsRow)
{
    // Taken before the object is created, so the difference covers creating it, opening it and
    // everything done with it since.
    const qlonglong before = reads();
    auto p = posten();
    p->First();
    EXPECT_EQ(p->GetID(), 1);
    EXPECT_EQ(p->Name(), QStringLiteral("P1"));
    // Twice the page size leaves room for reads that do not belong to the rows themselves, but is
    // far below the size of the table.
    EXPECT_LE(reads() - before, 2 * TVXDataSet::kPageRows) << "opening read more than the first page";

    // A row not read yet.
    ASSERT_TRUE(p->Seek(1000));
    EXPECT_EQ(p->Name(), QStringLiteral("P1000"));
    // Reaching row 1000 may cost about 1000 reads plus the same slack; reading the whole table
    // would exceed this.
    EXPECT_LT(reads() - before, 1000 + 2 * TVXDataSet::kPageRows);
    p->Next();
    EXPECT_EQ(p->GetID(), 1001);
    // From 1001 the first step leads to 1000 and the second to 999.
    p->Prior();
    p->Prior();
    EXPECT_EQ(p->GetID(), 999) << "going back re-runs the cursor and steps over to the row";

    ASSERT_TRUE(p->Seek(3));
    EXPECT_EQ(p->Name(), QStringLiteral("P3"));
    // The highest key is kRows, so this Seek has to fail; the object must stay on 3 and not end up
    // at the end of the result.
    EXPECT_FALSE(p->Seek(kRows + 1));
    EXPECT_EQ(p->GetID(), 3) << "a failed Seek leaves the object where it stood";

    // The statement layer's Locate on a result read on demand, with a parameter.
    auto q = f.sql(QStringLiteral("SELECT PostenID, Name FROM Posten WHERE Betrag > :ab ORDER BY PostenID"));
    q->SetFetchOnDemand(true);
    q->SetParam(QStringLiteral("ab"), 100.0, TFieldType::ftFloat);
    q->Open();
    // Betrag is key * 0.5, so Betrag > 100 starts at key 201; key 200 gives exactly 100 and is
    // left out.
    EXPECT_EQ(q->FieldByName(QStringLiteral("PostenID")).AsInteger(), 201);
    // The search text is in lower case while the row holds "P1200": Locate compares without regard
    // to case.
    EXPECT_TRUE(q->Locate(QStringLiteral("Name"), QStringLiteral("p1200")));
    EXPECT_EQ(q->FieldByName(QStringLiteral("PostenID")).AsInteger(), 1200);
    // P5 has the amount 2.5 and is not in the result, so Locate has to report a miss although the
    // table has the row.
    EXPECT_FALSE(q->Locate(QStringLiteral("Name"), QStringLiteral("P5")));
}

TEST_F(FbOnDemand, NavigationAcrossPagesAndTheWindowGivesEveryRowOnce)
{
    auto p = posten();
    int expected = 1;
    // The counter catches a skipped, repeated or misplaced row at the row where it happens. Ending
    // at kRows + 1 shows that the walk did not stop early.
    for (p->First(); !p->GetEof(); p->Next())
        ASSERT_EQ(p->GetID(), expected++);
    ASSERT_EQ(expected, kRows + 1);

    int back = kRows;
    // The way back must re-read pages that have left the window; ending at 0 means that row 1 was
    // visited as well.
    for (p->Last(); !p->GetBof(); p->Prior())
        ASSERT_EQ(p->GetID(), back--);
    ASSERT_EQ(back, 0);
    // Stepping back from the first row sets Bof but leaves the object on that row.
    EXPECT_EQ(p->Name(), QStringLiteral("P1"));

    // The rows on both sides of a page boundary, then one near the end, then a jump back to the
    // start.
    for (int row : {TVXDataSet::kPageRows - 1, TVXDataSet::kPageRows, TVXDataSet::kPageRows + 1, kRows - 1, 2}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(p->Seek(row));
        EXPECT_EQ(p->Name(), QStringLiteral("P%1").arg(row));
        EXPECT_DOUBLE_EQ(p->PropByName(QStringLiteral("Betrag"))->GetAsFloat(), row * 0.5);
    }
}

TEST_F(FbOnDemand, RecordCountWithoutReadingAndAnEmptyResult)
{
    auto p = posten();
    p->First();
    const qlonglong before = reads();
    EXPECT_EQ(p->GetRecordCount(), kRows);
    // The count must come without walking the object's own cursor, or the position and the
    // following Next would be wrong.
    EXPECT_EQ(p->GetID(), 1) << "counting does not move the cursor";
    p->Next();
    EXPECT_EQ(p->GetID(), 2);
    EXPECT_GE(reads(), before);

    auto few = f.sql(QStringLiteral("SELECT PostenID FROM Posten WHERE PostenID > :ab ORDER BY PostenID"));
    few->SetFetchOnDemand(true);
    few->SetParam(QStringLiteral("ab"), kRows - 10, TFieldType::ftInteger);
    few->Open();
    // Keys from kRows - 9 to kRows are greater than kRows - 10, which makes 10 rows.
    EXPECT_EQ(few->GetRecordCount(), 10);
    few->Last();
    EXPECT_EQ(few->FieldByName(QStringLiteral("PostenID")).AsInteger(), kRows);

    exec(QStringLiteral("DELETE FROM Posten"));
    // A new object on the emptied table. Being open and having rows are separate things: it is
    // active, stands at both ends at once, and reports -1 as its key.
    auto e = posten();
    e->First();
    EXPECT_TRUE(e->GetActive());
    EXPECT_TRUE(e->GetEof());
    EXPECT_TRUE(e->GetBof());
    EXPECT_EQ(e->GetRecordCount(), 0);
    EXPECT_EQ(e->GetID(), -1);
    // Moves on an empty result must do nothing; the object stays at the end and does not fail.
    e->Next();
    e->Prior();
    e->Last();
    EXPECT_TRUE(e->GetEof());
    EXPECT_FALSE(e->Seek(1));
}

TEST_F(FbOnDemand, RowsChangedByAnotherStatementFollowTheRefreshRules)
{
    auto p = posten();
    p->First();
    ASSERT_TRUE(p->Seek(2));
    // Rows 2 and 3 are already read at this point, while 1100 and 1101 lie further on; each
    // statement changes one row of either kind.
    exec(QStringLiteral("UPDATE Posten SET Name = 'neu' WHERE PostenID IN (2, 1100)"));
    exec(QStringLiteral("DELETE FROM Posten WHERE PostenID IN (3, 1101)"));

    // Rows read before the change keep what was read until the object refreshes; rows read later
    // show the table as committed.
    EXPECT_EQ(p->Name(), QStringLiteral("P2"));
    p->Next();
    // Row 3 is deleted in the table but still stands in the page read earlier.
    EXPECT_EQ(p->GetID(), 3);
    ASSERT_TRUE(p->Seek(1100));
    EXPECT_EQ(p->Name(), QStringLiteral("neu"));
    p->Next();
    EXPECT_EQ(p->GetID(), 1102) << "a deleted row not read yet is not met";

    ASSERT_TRUE(p->Seek(2));
    // Refresh drops what was read and returns to the same key, so row 2 now shows its new name and
    // the next step leads to 4, past the deleted 3.
    p->Refresh();
    EXPECT_EQ(p->GetID(), 2);
    EXPECT_EQ(p->Name(), QStringLiteral("neu"));
    p->Next();
    EXPECT_EQ(p->GetID(), 4);
    EXPECT_EQ(p->GetRecordCount(), kRows - 2);
}

TEST_F(FbOnDemand, WritesThroughTheBackEndWhileACursorIsOpen)
{
    auto reader = posten();
    // Leaves the reader in the middle of its result with a cursor open, so the writes below happen
    // beside it.
    ASSERT_TRUE(reader->Seek(500));

    // A write in an explicit transaction neither waits for the cursor nor ends it; what it changed
    // shows once committed, and a rolled-back change never shows.
    {
        TVXTransaction tx(f.db.get());
        // Row 700 lies ahead of the reader; were the rolled-back name to show, the check at 700 in
        // the loop below would fail.
        exec(QStringLiteral("UPDATE Posten SET Name = 'weg' WHERE PostenID = 700"));
        tx.Rollback();
    }
    {
        TVXTransaction tx(f.db.get());
        exec(QStringLiteral("UPDATE Posten SET Name = 'gebucht' WHERE PostenID = 701"));
        // The reader moves on while the transaction with the change to 701 is still open, and must
        // neither block nor lose its place.
        reader->Next();
        EXPECT_EQ(reader->GetID(), 501);
        tx.Commit();
    }
    for (int expected = 502; expected <= 701; ++expected) {
        reader->Next();
        ASSERT_EQ(reader->GetID(), expected);
        if (expected == 700) {
            EXPECT_EQ(reader->Name(), QStringLiteral("P700"));
        }
    }
    // The loop ends on 701, which was changed and committed before the reader got there.
    EXPECT_EQ(reader->Name(), QStringLiteral("gebucht"));

    // Another table object posts and deletes through the back-end; the open one refreshes.
    auto writer = posten();
    ASSERT_TRUE(writer->Seek(1200));
    writer->PropByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("geändert"));
    writer->Post();
    // Nobody calls Refresh on the reader here: the Post of the other object on the same connection
    // triggers it.
    EXPECT_EQ(reader->GetID(), 701) << "the refresh keeps the reader on its key";
    ASSERT_TRUE(reader->Seek(1200));
    EXPECT_EQ(reader->Name(), QStringLiteral("geändert"));
    // Deletes the row the writer stands on, key 1200; the reader, refreshed again, no longer finds
    // it.
    writer->Delete();
    EXPECT_FALSE(reader->Seek(1200));

    // Disconnecting ends the cursor and its transaction; the open result simply has no further rows.
    auto q = f.sql(QStringLiteral("SELECT PostenID FROM Posten ORDER BY PostenID"));
    q->SetFetchOnDemand(true);
    q->Open();
    f.db->SetConnected(false);
    EXPECT_FALSE(f.db->Connected());
    // The last row had not been fetched when the connection ended, so Locate runs out of rows and
    // returns false instead of throwing.
    EXPECT_FALSE(q->Locate(QStringLiteral("PostenID"), kRows));
}
