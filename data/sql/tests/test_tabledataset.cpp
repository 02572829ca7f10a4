// The writable dataset on a real keyed file: every change is read back with SQL.
#include "data/jet/tests/JetFixture.h"
#include "data/sql/uVXTableDataSet.h"
#include "base/NumberDate.h"

#include <QDate>

using namespace px;
using px::test::JetDb;

namespace {

// Writes each notification down as a short text, so that a test can compare kind, row and order in
// one list. A question mark stands for the announcement before the change, the same sign without
// it for the change done: inserting at row 1 gives "+?1", "+1". "~" is a changed row.
struct Recorder : TVXDataSetObserver {
    QStringList log;
    void RowAboutToBeInserted(int row) override { log << QStringLiteral("+?%1").arg(row); }
    void RowInserted(int row) override { log << QStringLiteral("+%1").arg(row); }
    void RowAboutToBeRemoved(int row) override { log << QStringLiteral("-?%1").arg(row); }
    void RowRemoved(int row) override { log << QStringLiteral("-%1").arg(row); }
    void RowChanged(int row) override { log << QStringLiteral("~%1").arg(row); }
    void AboutToReset() override { log << QStringLiteral("reset?"); }
    void ResetDone() override { log << QStringLiteral("reset"); }
};

// Gives each test a fresh table T with three rows and an open dataset on it, sorted by name. The
// dataset is declared after the database and is therefore destroyed before it, while its
// connection still exists.
struct TableDs : ::testing::Test {
    JetDb f;
    std::unique_ptr<TVXTableDataSet> ds;
    Recorder rec;
    void SetUp() override
    {
        f.exec(QStringLiteral("CREATE TABLE T (ID LONG NOT NULL, Name TEXT(20) NOT NULL, Betrag DOUBLE, Datum DATETIME, "
                              "CONSTRAINT PK PRIMARY KEY (ID))"));
        // Dates are inserted as day numbers; 45000 is 15 March 2023. Carl's NULLs serve the tests
        // on sums, filters and lookups.
        f.exec(QStringLiteral("INSERT INTO T VALUES (1, 'Anna', 10.5, 45000)"));
        f.exec(QStringLiteral("INSERT INTO T VALUES (2, 'Bert', -3, 45001)"));
        f.exec(QStringLiteral("INSERT INTO T VALUES (3, 'Carl', NULL, NULL)"));
        ds = std::make_unique<TVXTableDataSet>(f.db.get());
        ds->SetTable(QStringLiteral("T"), {QStringLiteral("ID")});
        // The order is by a field that is not the key, so changing a name can move its row. At the
        // start it agrees with the IDs: rows 0, 1, 2 are IDs 1, 2, 3.
        ds->SetOrderBy({QStringLiteral("Name")});
        ds->Open();
        // Attached only after opening, so the recording starts empty and without the notifications
        // of the opening itself.
        ds->AddObserver(&rec);
    }
    int Col(const char* name) { return ds->FieldIndex(QString::fromLatin1(name)); }
    // The names in the dataset's present order, including a new row not yet written. Its empty
    // name shows as nothing between two commas.
    QString Names()
    {
        QStringList n;
        for (int r = 0; r < ds->RecordCount(); ++r)
            n << ds->FieldAt(r, Col("Name")).AsString();
        return n.join(QLatin1Char(','));
    }
    // Asks the database by a statement of its own and so sees what has been written, not what is
    // merely entered in the dataset.
    QVariant Sql(const QString& text) { return f.scalar(text); }
};

} // namespace

TEST_F(TableDs, EditPostsBoundValuesAndFollowsTheRowToItsPlace)
{
    ASSERT_EQ(ds->RecordCount(), 3);
    ASSERT_TRUE(ds->MoveTo(0));
    // Cut to the field's 20 characters this is "Zo'e'); DROP TABLE T", quotes and second command
    // included. Bound as a value it arrives as plain text; pasted into the SQL text it would end
    // the string early.
    const QString hostile = QStringLiteral("Zo'e'); DROP TABLE T;--");
    ASSERT_TRUE(ds->SetFieldValue(Col("Name"), hostile.left(20)));
    // Text is read in German notation, with the point for thousands and the comma for decimals:
    // "1.234,5" becomes 1234.5.
    ASSERT_TRUE(ds->SetFieldValue(Col("Betrag"), QStringLiteral("1.234,5")));
    ASSERT_TRUE(ds->SetFieldValue(Col("Datum"), QStringLiteral("24.12.2026")));
    // No call of Edit was needed: the first accepted value starts the edit.
    EXPECT_EQ(ds->State(), TVXDataSetState::dsEdit);
    EXPECT_EQ(ds->FieldAt(0, Col("Name")).AsString(), hostile.left(20)) << "the row shows what was entered";
    EXPECT_EQ(Sql(QStringLiteral("SELECT Name FROM T WHERE ID = 1")).toString(), QStringLiteral("Anna")) << "nothing written yet";

    ASSERT_EQ(ds->Post(), TVXTableDataSet::rcOk) << ds->RCText().toStdString();
    EXPECT_EQ(ds->State(), TVXDataSetState::dsBrowse);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Name FROM T WHERE ID = 1")).toString(), hostile.left(20));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Betrag FROM T WHERE ID = 1")).toDouble(), 1234.5);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Datum FROM T WHERE ID = 1")).toDouble(), toDayNumber(QDate(2026, 12, 24)));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Count(*) FROM T")).toInt(), 3);
    EXPECT_EQ(Names(), QStringLiteral("Bert,Carl,") + hostile.left(20)) << "read again in its order";
    // Posting reads the rows again in name order, where "Zo..." comes after Carl. The edited row
    // went from 0 to 2 and the cursor went with it.
    EXPECT_EQ(ds->RecNo(), 2) << "the cursor stays on the posted row";
    // The first entry already reports row 0 as changed, before anything is written. The reset
    // comes from reading again after the post.
    EXPECT_EQ(rec.log.first(), QStringLiteral("~0"));
    EXPECT_EQ(rec.log.last(), QStringLiteral("reset"));

    // An edit without any entry writes nothing and leaves the edit state.
    ds->Edit();
    EXPECT_EQ(ds->Post(), TVXTableDataSet::rcOk);
    EXPECT_EQ(ds->State(), TVXDataSetState::dsBrowse);
}

TEST_F(TableDs, InsertAndAppendGenerateTheKeyAndDefaultsAloneAreDropped)
{
    ASSERT_TRUE(ds->MoveTo(1));
    ds->Insert();
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(ds->RecNo(), 1) << "inserted before the current row";
    EXPECT_EQ(rec.log, (QStringList{QStringLiteral("+?1"), QStringLiteral("+1")}));
    // Until it is posted the new row stays where it was inserted, regardless of the sort order.
    // Only the reading after the post puts Berta in her place.
    EXPECT_EQ(Names(), QStringLiteral("Anna,,Bert,Carl"));
    ASSERT_TRUE(ds->SetFieldValue(Col("Name"), QStringLiteral("Berta")));
    ASSERT_EQ(ds->Post(), TVXTableDataSet::rcOk) << ds->RCText().toStdString();
    // No ID was entered, so posting supplies one: the highest key was 3 and the row gets 4.
    EXPECT_EQ(Sql(QStringLiteral("SELECT ID FROM T WHERE Name = 'Berta'")).toInt(), 4);
    EXPECT_EQ(ds->Field(Col("ID")).AsInteger(), 4);
    EXPECT_EQ(Names(), QStringLiteral("Anna,Bert,Berta,Carl"));

    // Defaults of OnNewRecord are no entry: moving away drops the row unwritten.
    ds->OnNewRecord = [this](TVXTableDataSet* d) { d->SetFieldValue(Col("Betrag"), 0.0); };
    ds->Append();
    // Append places the new row behind the four existing ones, rows 0 to 3.
    EXPECT_EQ(ds->RecNo(), 4);
    EXPECT_EQ(ds->Field(Col("Betrag")).AsFloat(), 0.0);
    // The handler uses the same SetFieldValue as a user's entry, but what it sets does not mark
    // the row as modified. Otherwise every row merely begun would be written when the cursor moves
    // away.
    EXPECT_FALSE(ds->Modified());
    ASSERT_TRUE(ds->MoveTo(0));
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Count(*) FROM T")).toInt(), 4);

    // With an entry the defaults go in with it.
    ds->Append();
    ds->SetFieldValue(Col("Name"), QStringLiteral("Dora"));
    // Ends the pending edit by posting it, since the name is a real entry.
    ASSERT_EQ(ds->CheckBrowseMode(), TVXTableDataSet::rcOk);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Betrag FROM T WHERE Name = 'Dora'")).toDouble(), 0.0);
    // 5 and not 6: the row dropped unwritten above used up no key.
    EXPECT_EQ(Sql(QStringLiteral("SELECT ID FROM T WHERE Name = 'Dora'")).toInt(), 5);
}

TEST_F(TableDs, CancelRestoresTheRowOrDropsTheNewOne)
{
    ds->MoveTo(2);
    ds->SetFieldValue(Col("Name"), QStringLiteral("Xaver"));
    ds->Cancel();
    EXPECT_EQ(ds->State(), TVXDataSetState::dsBrowse);
    EXPECT_EQ(ds->Field(Col("Name")).AsString(), QStringLiteral("Carl"));
    // Cleared so that the list compared below holds only the appended row's life, without the
    // cancelled edit before it.
    rec.log.clear();
    ds->Append();
    ds->SetFieldValue(Col("Name"), QStringLiteral("Xaver"));
    ds->Cancel();
    EXPECT_EQ(ds->RecordCount(), 3);
    // The appended row was row 3. With it gone the cursor stands on row 2, the last one again.
    EXPECT_EQ(ds->RecNo(), 2);
    // "~3" is the name being entered. The dropped row is reported as a removal and not as a reset,
    // because the other rows need not be read again.
    EXPECT_EQ(rec.log, (QStringList{QStringLiteral("+?3"), QStringLiteral("+3"), QStringLiteral("~3"), QStringLiteral("-?3"),
                                    QStringLiteral("-3")}));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Count(*) FROM T")).toInt(), 3);
}

TEST_F(TableDs, AFailedPostRollsBackSaysWhyAndKeepsTheEntries)
{
    // change brings the dataset into a pending edit, and rc is the result Post must then give.
    // text is only the beginning of the message, because the engine's own wording may follow it.
    struct Case {
        const char* name;
        std::function<void()> change;
        int rc;
        const char* text;
    };
    // The cases share one table and run in this order. The third deletes ID 2 for good, so the
    // case that needs ID 2 as a taken key has to come before it.
    const Case cases[] = {
        {"required field cleared", [&] { ds->MoveTo(0); ds->SetFieldValue(Col("Name"), QString()); }, TVXTableDataSet::rcEngine,
         "Der Datensatz konnte nicht gespeichert werden: "},
        {"key taken", [&] { ds->Append(); ds->SetFieldValue(Col("ID"), 2); ds->SetFieldValue(Col("Name"), QStringLiteral("Doppelt")); },
         TVXTableDataSet::rcDuplicateKey, "Ein Datensatz mit diesem Schlüssel ist bereits vorhanden."},
        {"row deleted meanwhile", [&] { ds->MoveTo(1); ds->SetFieldValue(Col("Betrag"), 7.0); f.exec(QStringLiteral("DELETE FROM T WHERE ID = 2")); },
         TVXTableDataSet::rcVanished, "Der Datensatz wurde inzwischen gelöscht"},
        {"refused before post", [&] {
             // Returning false refuses the post, and the text put into why becomes RCText.
             ds->BeforePost = [](TVXTableDataSet*, QString* why) { *why = QStringLiteral("Betrag fehlt."); return false; };
             ds->MoveTo(2);
             ds->SetFieldValue(Col("Name"), QStringLiteral("Conrad"));
         }, TVXTableDataSet::rcRefused, "Betrag fehlt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three figures in one value serve as a fingerprint of the table. At the start they are 3
        // rows, the sum 7.5 from 10.5 and -3 with the NULL left out, and the name Anna.
        const QVariant before = Sql(QStringLiteral("SELECT Count(*) || '/' || Sum(Betrag) || '/' || Min(Name) FROM T"));
        c.change();
        const TVXDataSetState state = ds->State();
        const int row = ds->RecNo();
        // Taken after the change and before the post, so the comparison below is with what was
        // entered and not with what the table holds.
        std::vector<QString> entered;
        for (int col = 0; col < ds->FieldCount(); ++col)
            entered.push_back(ds->Field(col).AsString());
        EXPECT_EQ(ds->Post(), c.rc);
        EXPECT_TRUE(ds->RCText().startsWith(QString::fromUtf8(c.text))) << ds->RCText().toStdString();
        // The failed post must close its own transaction; a level left open would swallow the work
        // that follows.
        EXPECT_EQ(f.db->TransactionDepth(), 0);
        EXPECT_EQ(ds->State(), state) << "still editing";
        EXPECT_EQ(ds->RecNo(), row);
        for (int col = 0; col < ds->FieldCount(); ++col)
            EXPECT_EQ(ds->Field(col).AsString(), entered[size_t(col)]) << "the entries are kept";
        // In this case the change itself deletes a row from the table, so the fingerprint has to
        // differ.
        if (c.rc != TVXTableDataSet::rcVanished) {
            EXPECT_EQ(Sql(QStringLiteral("SELECT Count(*) || '/' || Sum(Betrag) || '/' || Min(Name) FROM T")), before);
        }
        // The entries survived the failure and would still be pending when the next case moves the
        // cursor. The handler is removed as well, so that it refuses no later post.
        ds->Cancel();
        ds->BeforePost = nullptr;
    }
    EXPECT_FALSE(Sql(QStringLiteral("SELECT Count(*) FROM T WHERE ID > 3")).toInt());
}

TEST_F(TableDs, DeleteRemovesRowsInOneStepAndStaysInPlace)
{
    ds->MoveTo(1);
    ASSERT_EQ(ds->Delete(), TVXTableDataSet::rcOk);
    EXPECT_EQ(Names(), QStringLiteral("Anna,Carl"));
    // The cursor keeps its number, not its record: row 1 was Bert and is now Carl.
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Count(*) FROM T WHERE ID = 2")).toInt(), 0);

    ds->BeforeDelete = [](TVXTableDataSet*, QString* why) { *why = QStringLiteral("Nicht jetzt."); return false; };
    // A refusal applies to the whole list. Both rows are still there for the next call, which
    // deletes them.
    EXPECT_EQ(ds->DeleteRows({0, 1}), TVXTableDataSet::rcRefused);
    EXPECT_EQ(ds->RCText(), QStringLiteral("Nicht jetzt."));
    ds->BeforeDelete = nullptr;
    ASSERT_EQ(ds->DeleteRows({1, 0}), TVXTableDataSet::rcOk);
    EXPECT_EQ(ds->RecordCount(), 0);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Count(*) FROM T")).toInt(), 0);

    // Deleting a new row that was never written only drops it.
    ds->Append();
    ds->SetFieldValue(Col("Name"), QStringLiteral("Neu"));
    EXPECT_EQ(ds->Delete(), TVXTableDataSet::rcOk);
    EXPECT_EQ(ds->RecordCount(), 0);
    EXPECT_EQ(ds->State(), TVXDataSetState::dsBrowse);
}

TEST_F(TableDs, ValuesThatDoNotFitAreRefusedWithTheReason)
{
    // Set for this one field only, so the other cases are refused because of their value and not
    // because of a lock.
    ds->SetFieldReadOnly(QStringLiteral("ID"), true);
    struct Case {
        const char* field;
        QVariant value;
        const char* reason;
    };
    // Each value fails for a different reason: not a number, a locked field, a date in the right
    // form that does not exist, and 21 characters where 20 fit.
    const Case cases[] = {
        {"Betrag", QStringLiteral("zwölf"), "\"zwölf\" ist kein gültiger Gleitkommawert für das Feld Betrag."},
        {"ID", 9, "Das Feld ID kann nicht geändert werden."},
        {"Datum", QStringLiteral("31.02.2026"), "\"31.02.2026\" ist kein gültiger Datumswert für das Feld Datum."},
        {"Name", QString(21, QLatin1Char('x')), "Der Text ist länger als die 20 Zeichen des Feldes Name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QString reason;
        EXPECT_FALSE(ds->SetFieldValue(Col(c.field), c.value, &reason));
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
    }
    EXPECT_EQ(ds->State(), TVXDataSetState::dsBrowse) << "a refused value starts no edit";

    ds->SetReadOnly(true);
    // The reason may be left out. With the whole dataset locked each call refuses in its own way:
    // SetFieldValue returns false, DeleteRows gives a result code, and Insert, which returns
    // neither, throws.
    EXPECT_FALSE(ds->SetFieldValue(Col("Name"), QStringLiteral("Ida")));
    EXPECT_EQ(ds->DeleteRows({0}), TVXTableDataSet::rcRefused);
    EXPECT_THROW(ds->Insert(), EVXError);
    // Table and sort names become part of the SQL text, where a name cannot be bound like a value.
    // Anything beyond a plain name is therefore refused with an exception.
    EXPECT_THROW(ds->SetTable(QStringLiteral("T; DROP TABLE T"), {QStringLiteral("ID")}), EVXError);
    EXPECT_THROW(ds->SetOrderBy({QStringLiteral("Name; DELETE FROM T")}), EVXError);
}

TEST_F(TableDs, AFilteredSetInKeyOrderFindsThePostedRowByItsKey)
{
    // Adds IDs 4 to 40 with ID modulo 3 as Betrag, so 12 of the 37 rows get 0. The first arg fills
    // both places marked %1.
    for (int id = 4; id <= 40; ++id)
        f.exec(QStringLiteral("INSERT INTO T VALUES (%1, 'N%1', %2, NULL)").arg(id).arg(id % 3));
    TVXTableDataSet keyed(f.db.get());
    keyed.SetTable(QStringLiteral("T"), {QStringLiteral("ID")});
    keyed.SetColumns({QStringLiteral("Name"), QStringLiteral("Betrag")});
    keyed.SetWhere(QStringLiteral("Betrag >= :min"));
    keyed.SetParam(QStringLiteral("min"), 1, TFieldType::ftInteger);
    keyed.Open();
    // Bert fails the filter with -3, and Carl because a comparison with NULL is not true.
    ASSERT_EQ(keyed.RecordCount(), 26) << "Anna, and the 25 rows with a remainder of 1 or 2";
    EXPECT_EQ(keyed.FieldCount(), 3) << "the key is read with the columns asked for";
    // In key order the rows are 1, 4, 5, 7, 8 and so on, which puts ID 32 at row 20.
    ASSERT_TRUE(keyed.MoveTo(20));
    const int id = keyed.Field(keyed.FieldIndex(QStringLiteral("ID"))).AsInteger();
    ASSERT_TRUE(keyed.SetFieldValue(keyed.FieldIndex(QStringLiteral("Name")), QStringLiteral("Geändert")));
    ASSERT_EQ(keyed.Post(), TVXTableDataSet::rcOk) << keyed.RCText().toStdString();
    // The name has no part in this order, so the row is found again by its key at the same place.
    EXPECT_EQ(keyed.RecNo(), 20);
    EXPECT_EQ(keyed.Field(keyed.FieldIndex(QStringLiteral("ID"))).AsInteger(), id);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Name FROM T WHERE ID = %1").arg(id)).toString(), QStringLiteral("Geändert"));

    // A row posted outside the filter is no longer read: the cursor keeps its place.
    ASSERT_TRUE(keyed.SetFieldValue(keyed.FieldIndex(QStringLiteral("Betrag")), 0));
    ASSERT_EQ(keyed.Post(), TVXTableDataSet::rcOk);
    EXPECT_EQ(keyed.RecordCount(), 25);
    // 0 is below the bound of 1, so ID 32 drops out. Row 20 is now the next one, ID 34.
    EXPECT_EQ(keyed.RecNo(), 20);
}

TEST_F(TableDs, ALookupShowsTheOtherTablesTextReadOncePerOpening)
{
    f.exec(QStringLiteral("CREATE TABLE Kat (Nr LONG NOT NULL, Bez TEXT(20), CONSTRAINT PK PRIMARY KEY (Nr))"));
    // Key 10 lies close to Anna's 10.5 and must still not match it. The -3 of the next row matches
    // Bert's amount, although one side is a whole number and the other a DOUBLE.
    f.exec(QStringLiteral("INSERT INTO Kat VALUES (10, 'Wohnen')"));
    f.exec(QStringLiteral("INSERT INTO Kat VALUES (-3, 'Auto')"));
    // As with SetTable, only a plain name is accepted. Brackets around a name and an empty name
    // are refused too.
    for (const char* bad : {"Kat; DROP TABLE T", "[Kat]", "Bez--", ""})
        EXPECT_THROW(ds->SetLookup(QStringLiteral("Betrag"), QString::fromLatin1(bad), QStringLiteral("Nr"), QStringLiteral("Bez")), EVXError)
            << bad;
    EXPECT_THROW(ds->SetLookup(QStringLiteral("Betrag"), QStringLiteral("Kat"), QStringLiteral("Nr"), QStringLiteral("Bez OR 1=1")), EVXError);
    // A refused definition leaves nothing behind: the field still has no lookup.
    EXPECT_EQ(ds->LookupRows(Col("Betrag")), nullptr);

    ds->SetLookup(QStringLiteral("Betrag"), QStringLiteral("Kat"), QStringLiteral("Nr"), QStringLiteral("Bez"));
    // The lookup takes effect on the dataset that is already open, without opening it again.
    ASSERT_NE(ds->LookupRows(Col("Betrag")), nullptr);
    EXPECT_EQ(ds->LookupRows(Col("Betrag"))->size(), 2u);
    EXPECT_EQ(ds->LookupRows(Col("Betrag"))->front().text, QStringLiteral("Auto")) << "ordered by the text";
    EXPECT_EQ(ds->LookupRows(Col("Name")), nullptr);
    // Rows ordered by name: Anna 10.5 (no match), Bert -3, Carl NULL.
    EXPECT_EQ(ds->LookupText(0, Col("Betrag")), QString());
    EXPECT_EQ(ds->LookupText(1, Col("Betrag")), QStringLiteral("Auto"));
    EXPECT_EQ(ds->LookupText(2, Col("Betrag")), QString());

    f.exec(QStringLiteral("UPDATE Kat SET Bez = 'Fahrzeug' WHERE Nr = -3"));
    // The lookup rows are held by the dataset, so a change in the other table shows only after
    // Close and Open.
    EXPECT_EQ(ds->LookupText(1, Col("Betrag")), QStringLiteral("Auto")) << "read once per opening";
    ds->Close();
    ds->Open();
    EXPECT_EQ(ds->LookupText(1, Col("Betrag")), QStringLiteral("Fahrzeug"));
}
