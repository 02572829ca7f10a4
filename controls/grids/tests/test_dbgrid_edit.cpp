// Editing in the data-bound grid, driven by keys over a real keyed data file: a cell edited and
// posted by leaving the row, rows inserted, appended and deleted, Esc, a failed post, read-only
// columns and grids. Every change is read back with SQL; the model runs under the model tester.
#include "controls/grids/Outldbgr.h"
#include "data/jet/tests/JetFixture.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTest>

using namespace px;
using namespace px::controls;

namespace {

// The members are ordered by dependence: tester, grid and dataset are destroyed before the message
// handler, and the data file goes after them. A member that uses another one must be declared
// below it.
struct DbGridEdit : ::testing::Test {
    test::TempHome home;
    test::JetDb f;
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    std::unique_ptr<ScopedMsgBoxHandler> scoped;
    std::unique_ptr<TVXTableDataSet> ds;
    std::unique_ptr<TOutLookDBGrid> g;
    std::unique_ptr<QAbstractItemModelTester> tester;

    void SetUp() override
    {
        // The key lets a single row be found again for posting and deleting. NOT NULL on Name
        // gives the tests a simple way to make a post fail.
        f.exec(QStringLiteral("CREATE TABLE Empf (ID LONG NOT NULL, Name TEXT(30) NOT NULL, Betrag DOUBLE, Datum DATETIME, "
                              "Aktiv BIT, CONSTRAINT PK PRIMARY KEY (ID))"));
        // Row 2, for example, becomes 2, 'Empfänger 2', 20, 45002, TRUE. The placeholder %1 occurs
        // twice and one arg call fills both places.
        for (int i = 1; i <= 5; ++i)
            f.exec(QStringLiteral("INSERT INTO Empf VALUES (%1, 'Empfänger %1', %2, %3, TRUE)").arg(i).arg(i * 10).arg(45000 + i));
        Start(std::make_shared<ScriptedMsgBoxHandler>());
    }
    // Builds dataset, grid and tester anew over the same file. SetUp calls it with a handler that
    // has no answers; a test that expects questions calls it again with its own list of answers.
    void Start(std::shared_ptr<ScriptedMsgBoxHandler> handler)
    {
        // Ends the old scope first. Assigning directly would create the new scope while the old
        // one still stood, and the old one would end after it.
        scoped.reset();
        boxes = std::move(handler);
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
        // What depends on something goes first: the tester watches the grid's model, and the grid
        // reads from the dataset that is replaced next.
        tester.reset();
        g.reset();
        ds = std::make_unique<TVXTableDataSet>(f.db.get());
        // Names ID as the key column of the table.
        ds->SetTable(QStringLiteral("Empf"), {QStringLiteral("ID")});
        ds->Open();
        g = std::make_unique<TOutLookDBGrid>();
        std::vector<TColumn> cols(5);
        cols[0].FieldName = QStringLiteral("ID");
        cols[0].ReadOnly = true;
        cols[1].FieldName = QStringLiteral("Name");
        cols[2].FieldName = QStringLiteral("Betrag");
        cols[2].Format = QStringLiteral("BE");
        cols[3].FieldName = QStringLiteral("Datum");
        cols[3].Format = QStringLiteral("D");
        cols[4].FieldName = QStringLiteral("Aktiv");
        for (TColumn& c : cols)
            c.Width = 90;
        g->SetTableDataSet(ds.get(), cols);
        tester = std::make_unique<QAbstractItemModelTester>(g->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        g->resize(520, 260);
        g->show();
        // The tests find the open editor through focusWidget(), which needs an active window with
        // the focus in the grid.
        QApplication::setActiveWindow(g.get());
        g->setFocus();
        QApplication::processEvents();
    }
    // Asks the database directly, so a test can tell what is stored from what the grid merely
    // shows.
    QVariant Sql(const QString& text) { return f.scalar(text); }
    void Go(int row, int col)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(g->SetCurrentRecord(row));
        // SetCurrentRecord picks the row, and this line picks the column that F2 will edit.
        g->setCurrentIndex(g->model()->index(row, col));
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // An open editor has the focus and gets the key, otherwise the grid does. Esc, Return and
        // F2 can therefore mean different things from one call to the next.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : g.get();
        QTest::keyClick(target, Qt::Key(key), mods);
        QApplication::processEvents();
    }
    // Opens the cell's editor with F2 and types over its text.
    QWidget* Type(const QString& text)
    {
        // F2 goes to the grid itself and not to the focus widget, and the editor is then found by
        // its focus. The cell must be editable, or the text would be typed into the grid.
        QTest::keyClick(g.get(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        EXPECT_NE(editor, g.get()) << "an editor opened";
        // Typing replaces selected text. With an empty text nothing is typed and the selection
        // stays, so a following Backspace empties the cell; the tests of failed posts use this.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }
    // The text as displayed, including changes that are not posted yet.
    QString Cell(int row, int col) { return g->model()->index(row, col).data().toString(); }
};

} // namespace

// Follows one record, ID 2 in row 1, from the editor through the dataset into the file. Tab and
// Return hand the text to the dataset, and only leaving the row or calling Post writes it.
TEST_F(DbGridEdit, CellsEditedInPlaceArePostedWhenTheRowIsLeft)
{
    Go(1, 1);
    Type(QStringLiteral("Zoe O'Neil"));
    // Tab takes the text and goes one column to the right, so Name, Betrag and Datum are filled in
    // turn without another Go.
    Key(Qt::Key_Tab);
    EXPECT_EQ(ds->State(), TVXDataSetState::dsEdit);
    Type(QStringLiteral("1234,5"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("24.12.2026"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("Zoe O'Neil"));
    // The typed "1234,5" is already a number here and comes back in the column's format.
    EXPECT_EQ(Cell(1, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Name FROM Empf WHERE ID = 2")).toString(), QStringLiteral("Empfänger 2"))
        << "nothing written while the row is still being edited";

    // Down leaves the row, which posts it. The SQL checks that follow read the same fields that
    // were unchanged in the file before.
    Key(Qt::Key_Down);
    EXPECT_EQ(ds->State(), TVXDataSetState::dsBrowse);
    EXPECT_EQ(g->CurrentRecord(), 2);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Name FROM Empf WHERE ID = 2")).toString(), QStringLiteral("Zoe O'Neil"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Betrag FROM Empf WHERE ID = 2")).toDouble(), 1234.5);
    // The date is stored as a day number, so the expected date is converted in the same way.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Datum FROM Empf WHERE ID = 2")).toDouble(), toDayNumber(QDate(2026, 12, 24)));
    EXPECT_TRUE(boxes->requests().isEmpty());

    // The yes/no column edits with its list; the page's own post command writes it.
    Go(3, 4);
    QTest::keyClick(g.get(), Qt::Key_F2);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    // Entry 1 of the list is "Nein", stored as 0; the rows were created with TRUE.
    box->setCurrentIndex(1);
    Key(Qt::Key_Return);
    // Posts without leaving the row, so the current record stays where it is.
    ASSERT_TRUE(g->Post());
    EXPECT_EQ(Sql(QStringLiteral("SELECT Aktiv FROM Empf WHERE ID = 4")).toInt(), 0);
    EXPECT_EQ(Cell(3, 4), QStringLiteral("Nein"));
}

// An inserted row that was typed into is posted when it is left, an untouched one is dropped. The
// row count shows the difference: 5, 6 with the insert, 7 with the appended row and 6 again.
TEST_F(DbGridEdit, InsertAndDownAddRowsThatLeavingPostsOrDrops)
{
    Go(2, 1);
    Key(Qt::Key_Insert);
    EXPECT_EQ(g->model()->rowCount(), 6);
    EXPECT_EQ(g->CurrentRecord(), 2) << "the new row stands before the current one";
    EXPECT_EQ(ds->State(), TVXDataSetState::dsInsert);
    Type(QStringLiteral("Neu eingefuegt"));
    Key(Qt::Key_Return);
    // Up leaves the new row and posts it. The rows are read again in key order, so the new one
    // moves from place 2 to place 5, and one row up from there is 4.
    Key(Qt::Key_Up);
    // Nobody typed an ID, since that column is read-only. The new row got 6, one more than the
    // highest key.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Name FROM Empf WHERE ID = 6")).toString(), QStringLiteral("Neu eingefuegt"));
    EXPECT_EQ(g->model()->rowCount(), 6);
    EXPECT_EQ(Cell(4, 1), QStringLiteral("Empfänger 5")) << "read again in key order";
    EXPECT_EQ(g->CurrentRecord(), 4) << "one row up from where the posted row now stands";

    // Down on the last row appends; leaving it untouched drops it again.
    Go(5, 1);
    // Row 5 is the last of the six, so there is no row to move to and Down adds one.
    Key(Qt::Key_Down);
    EXPECT_EQ(g->model()->rowCount(), 7);
    EXPECT_EQ(g->CurrentRecord(), 6);
    Key(Qt::Key_Down);
    EXPECT_EQ(g->model()->rowCount(), 7) << "no second row below an untouched new one";
    // Leaving upwards drops the empty row without a post, which is why the file still counts six
    // rows.
    Key(Qt::Key_Up);
    EXPECT_EQ(g->model()->rowCount(), 6);
    EXPECT_EQ(g->CurrentRecord(), 5);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Count(*) FROM Empf")).toInt(), 6);
}

// Esc works in two steps: with an editor open it discards the typed text, with the editor closed
// it cancels the changes of the whole row.
TEST_F(DbGridEdit, EscapeClosesTheEditorThenCancelsTheRow)
{
    Go(0, 1);
    Type(QStringLiteral("Verworfen"));
    Key(Qt::Key_Escape);
    // The dataset was not even put into edit state, because the editor's text had not been handed
    // over.
    EXPECT_EQ(ds->State(), TVXDataSetState::dsBrowse) << "the first Esc only drops the editor's text";
    EXPECT_EQ(Cell(0, 1), QStringLiteral("Empfänger 1"));

    Type(QStringLiteral("Verworfen"));
    // Return hands the text to the dataset, so the next Esc meets a changed row and not an open
    // editor.
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(0, 1), QStringLiteral("Verworfen"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(ds->State(), TVXDataSetState::dsBrowse);
    EXPECT_EQ(Cell(0, 1), QStringLiteral("Empfänger 1"));

    Key(Qt::Key_Insert);
    Type(QStringLiteral("Auch verworfen"));
    Key(Qt::Key_Return);
    // The cancelled row was a new one, so it disappears as a whole and the count returns to 5.
    Key(Qt::Key_Escape);
    EXPECT_EQ(g->model()->rowCount(), 5);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Count(*) FROM Empf WHERE Name LIKE 'Verworfen' OR Name LIKE 'Auch*'")).toInt(), 0);
}

TEST_F(DbGridEdit, CtrlDeleteAsksAndDeletesTheRowOrAllMarkedRows)
{
    // The answers are used up in this order: the first question is cancelled, the second and the
    // third are confirmed.
    Start(std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrCancel, mrOk, mrOk}));
    Go(1, 1);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    // ASSERT and not EXPECT, because the next line reads the first entry of the list.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Datensatz löschen?"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Count(*) FROM Empf")).toInt(), 5) << "cancelled";
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Count(*) FROM Empf WHERE ID = 2")).toInt(), 0);
    EXPECT_EQ(g->model()->rowCount(), 4);
    // The record number stays 1 and the following row moves up into it, so ID 3 is now current.
    EXPECT_EQ(g->CurrentRecord(), 1);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("Empfänger 3"));

    g->SetOptions(g->Options() | dgMultiSelect);
    // With the IDs 1, 3, 4 and 5 left, rows 0 and 3 are the IDs 1 and 5. They are not neighbours,
    // so a deletion that went by shifting row numbers would hit a wrong row.
    g->selectionModel()->select(g->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    g->selectionModel()->select(g->model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    // Two marked rows bring one question, which makes three in all.
    ASSERT_EQ(boxes->requests().size(), 3);
    EXPECT_EQ(boxes->requests()[2].text, QStringLiteral("Alle markierten Datensätze löschen?"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Count(*) FROM Empf")).toInt(), 2);
    // The current row, ID 3, was not marked and remains: with marked rows the current one does not
    // count.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Min(ID) || ',' || Max(ID) FROM Empf")).toString(), QStringLiteral("3,4"));
}

// A refused post must lose nothing: the cursor, the edit state and the typed values stay, and the
// user can correct the row and leave it again.
TEST_F(DbGridEdit, AFailedPostKeepsTheEntriesAndShowsTheReason)
{
    Go(2, 1);
    // Typing nothing leaves the old text selected and Backspace deletes it. Name may not be empty
    // in the table, so the post has to fail.
    Type(QString());
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    // Down would move to row 3, but the post comes first and its failure holds the cursor in row
    // 2.
    Key(Qt::Key_Down);
    ASSERT_EQ(boxes->requests().size(), 1);
    // Only the beginning is compared; the reason follows after the colon.
    EXPECT_TRUE(boxes->requests()[0].text.startsWith(QStringLiteral("Der Datensatz konnte nicht gespeichert werden: ")))
        << boxes->requests()[0].text.toStdString();
    EXPECT_EQ(boxes->requests()[0].kind, mtError);
    EXPECT_EQ(g->CurrentRecord(), 2) << "the cursor stays on the row";
    EXPECT_EQ(ds->State(), TVXDataSetState::dsEdit);
    EXPECT_EQ(Cell(2, 1), QString()) << "the entry is kept";
    EXPECT_EQ(Sql(QStringLiteral("SELECT Name FROM Empf WHERE ID = 3")).toString(), QStringLiteral("Empfänger 3"));
    // The failed post has closed its transaction, so a later one does not run inside it.
    EXPECT_EQ(f.db->TransactionDepth(), 0);

    // A value the field refuses is reported and not taken.
    g->setCurrentIndex(g->model()->index(2, 3));
    // February has no 31st, so the text is refused when the editor hands it over, before any post.
    Type(QStringLiteral("31.02.2026"));
    Key(Qt::Key_Return);
    ASSERT_EQ(boxes->requests().size(), 2);
    EXPECT_EQ(boxes->requests()[1].text, QStringLiteral("\"31.02.2026\" ist kein gültiger Datumswert für das Feld Datum."));

    g->setCurrentIndex(g->model()->index(2, 1));
    Type(QStringLiteral("Wieder da"));
    Key(Qt::Key_Return);
    Key(Qt::Key_Down);
    EXPECT_EQ(ds->State(), TVXDataSetState::dsBrowse);
    // Datum is still 45000 + 3 = 45003: the refused date did not reach the row, while the new name
    // did.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Name || '/' || Datum FROM Empf WHERE ID = 3")).toString(), QStringLiteral("Wieder da/45003"));
}

// Locks at four levels are tried: column, field, dataset and grid, the last also through its
// editing option. Besides the editor they must stop inserting, appending and deleting.
TEST_F(DbGridEdit, ReadOnlyColumnsAndGridsTakeNoChange)
{
    EXPECT_FALSE(g->model()->flags(g->model()->index(0, 0)) & Qt::ItemIsEditable) << "read-only column";
    EXPECT_TRUE(g->model()->flags(g->model()->index(0, 1)) & Qt::ItemIsEditable);
    Go(0, 0);
    QTest::keyClick(g.get(), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), g.get()) << "no editor on a read-only column";
    // Typing a character can open an editor just as F2 does, so both ways are tried on the locked
    // column.
    QTest::keyClicks(g.get(), QStringLiteral("7"));
    EXPECT_EQ(ds->State(), TVXDataSetState::dsBrowse);

    // The grid's own column is not marked read-only here; the lock comes from the dataset and
    // still reaches the item flags.
    ds->SetFieldReadOnly(QStringLiteral("Betrag"), true);
    EXPECT_FALSE(g->model()->flags(g->model()->index(0, 2)) & Qt::ItemIsEditable) << "read-only field";

    // Each case sets one lock and takes it back, so that no lock hides the effect of the next.
    struct Case {
        const char* name;
        std::function<void()> lock;
        std::function<void()> unlock;
    };
    const Case cases[] = {
        {"grid read-only", [&] { g->SetReadOnly(true); }, [&] { g->SetReadOnly(false); }},
        {"dataset read-only", [&] { ds->SetReadOnly(true); }, [&] { ds->SetReadOnly(false); }},
        {"editing option off", [&] { g->SetOptions(g->Options() & ~dgEditing); }, [&] { g->SetOptions(g->Options() | dgEditing); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.lock();
        // Row 4 is the last one. Down would append a row here if the grid could be changed, so an
        // unchanged count of 5 covers both Insert and Down.
        Go(4, 1);
        EXPECT_FALSE(g->model()->flags(g->model()->index(1, 1)) & Qt::ItemIsEditable);
        QTest::keyClick(g.get(), Qt::Key_F2);
        EXPECT_EQ(QApplication::focusWidget(), g.get());
        Key(Qt::Key_Insert);
        Key(Qt::Key_Down);
        EXPECT_EQ(g->model()->rowCount(), 5);
        c.unlock();
    }
    g->SetReadOnly(true);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    // The deletion is refused before the question is asked, not after it.
    EXPECT_TRUE(boxes->requests().isEmpty());
    EXPECT_EQ(Sql(QStringLiteral("SELECT Count(*) FROM Empf")).toInt(), 5);
}

TEST_F(DbGridEdit, AClickOnAnotherRowPostsFirstAndLeavingDropsAnUntouchedNewRow)
{
    Go(1, 1);
    Type(QStringLiteral("Per Maus"));
    Key(Qt::Key_Return);
    // Clicks into the middle of column 1, which also makes that cell current. The Type call after
    // the first click relies on it.
    auto click = [&](int row) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, 1)).center());
        QApplication::processEvents();
    };
    // The click posts row 1 before the cursor goes to row 3.
    click(3);
    EXPECT_EQ(g->CurrentRecord(), 3);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Name FROM Empf WHERE ID = 2")).toString(), QStringLiteral("Per Maus"));

    Type(QString());
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    // Row 3 now has an empty name, so the post fails and the click on row 0 must not take effect.
    click(0);
    ASSERT_EQ(boxes->requests().size(), 1) << "the failed post is shown";
    EXPECT_EQ(g->CurrentRecord(), 3) << "and the click does not leave the row";
    EXPECT_EQ(ds->State(), TVXDataSetState::dsEdit);
    // Cancels the failed row. The dataset has to be back in browse state before the next part
    // inserts a row.
    Key(Qt::Key_Escape);

    // A new row nobody typed into goes when the focus leaves the grid.
    Key(Qt::Key_Insert);
    EXPECT_EQ(g->model()->rowCount(), 6);
    // Losing the focus treats an untouched new row like leaving it with a key: it is dropped and
    // nothing is posted.
    g->clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(g->model()->rowCount(), 5);
    EXPECT_EQ(ds->State(), TVXDataSetState::dsBrowse);
}

// Two columns share the field Name, one with an ellipsis button and one with a list, so the editor
// is chosen by the column and not by the field.
TEST_F(DbGridEdit, PickListAndEllipsisColumnsBringTheirEditors)
{
    std::vector<TColumn> cols(3);
    cols[0].FieldName = QStringLiteral("ID");
    cols[1].FieldName = QStringLiteral("Name");
    cols[1].ButtonStyle = TColumnButtonStyle::cbsEllipsis;
    cols[2].FieldName = QStringLiteral("Name");
    cols[2].PickList = QStringList{QStringLiteral("Miete"), QStringLiteral("Strom")};
    // Replaces the column set of the fixture; column numbers from here on refer to these three.
    g->SetTableDataSet(ds.get(), cols);
    // Starts at -1, which is no column number, so a missing signal cannot pass for a click on
    // column 0.
    int clicked = -1;
    QObject::connect(g.get(), &TOutLookDBGrid::EditButtonClick, [&](int col) { clicked = col; });
    Go(0, 1);
    QTest::keyClick(g.get(), Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(line, nullptr);
    ASSERT_FALSE(line->actions().isEmpty());
    // The button is an action of the line edit, and triggering it stands for the click.
    line->actions().first()->trigger();
    EXPECT_EQ(clicked, 1);
    // Closes the editor without a change, so the next part starts from an unedited row.
    Key(Qt::Key_Escape);

    g->setCurrentIndex(g->model()->index(0, 2));
    QTest::keyClick(g.get(), Qt::Key_F2);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEditable()) << "a pick list still takes other texts";
    EXPECT_EQ(box->count(), 2);
    // Entry 1 is "Strom". Return hands it to the row and Down posts it.
    box->setCurrentIndex(1);
    Key(Qt::Key_Return);
    Key(Qt::Key_Down);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Name FROM Empf WHERE ID = 1")).toString(), QStringLiteral("Strom"));
}

// The second part runs Ctrl+Enter through columns with and without a button. It must signal the
// column just where the button could be pressed, and must not start an edit.
TEST_F(DbGridEdit, F2TogglesTheEditorAndCtrlEnterPressesTheEllipsisButton)
{
    std::vector<TColumn> cols(3);
    cols[0].FieldName = QStringLiteral("ID");
    cols[0].ButtonStyle = TColumnButtonStyle::cbsEllipsis;
    cols[0].ReadOnly = true;
    cols[1].FieldName = QStringLiteral("Name");
    cols[1].ButtonStyle = TColumnButtonStyle::cbsEllipsis;
    cols[2].FieldName = QStringLiteral("Betrag");
    g->SetTableDataSet(ds.get(), cols);
    // A list and not a single number, so that a second signal for one key press would show.
    std::vector<int> clicked;
    QObject::connect(g.get(), &TOutLookDBGrid::EditButtonClick, [&](int col) { clicked.push_back(col); });

    // F2 opens, typing changes the text, F2 closes keeping it; the row is posted when left.
    Go(0, 1);
    // Key is used here and not Type: the second F2 has to go to the focused editor, while Type
    // would send it to the grid.
    Key(Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Per F2"));
    Key(Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), g.get()) << "the editor is closed";
    EXPECT_EQ(Cell(0, 1), QStringLiteral("Per F2"));
    // Closing with F2 hands over the text but does not post, so the row stays in edit state until
    // Down leaves it.
    EXPECT_EQ(ds->State(), TVXDataSetState::dsEdit);
    Key(Qt::Key_F2);
    EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "and opens again";
    Key(Qt::Key_F2);
    Key(Qt::Key_Down);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Name FROM Empf WHERE ID = 1")).toString(), QStringLiteral("Per F2"));

    struct Case {
        const char* name;
        int col;
        bool editorOpen;
        bool readOnlyGrid;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"ellipsis column, editor open", 1, true, false, {1}},
        {"ellipsis column, editor closed", 1, false, false, {1}},
        {"column without the button", 2, false, false, {}},
        {"read-only column", 0, false, false, {}},
        {"read-only grid", 1, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicked.clear();
        // Set in each round, also to false, so that a case does not depend on the one before it.
        g->SetReadOnly(c.readOnlyGrid);
        Go(2, c.col);
        if (c.editorOpen)
            Key(Qt::Key_F2);
        Key(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(clicked, c.expected);
        if (c.editorOpen) {
            EXPECT_NE(QApplication::focusWidget(), g.get()) << "the editor stays open";
            // Nothing was typed, so Esc only closes the editor. The check below then holds for
            // this case as for the others.
            Key(Qt::Key_Escape);
        }
        EXPECT_EQ(ds->State(), TVXDataSetState::dsBrowse);
    }
}

// The file stores the key, the cell shows the text that belongs to it. A choice in the list
// therefore has to be read back twice, as text in the grid and as number in the table.
TEST_F(DbGridEdit, ALookupColumnShowsTheTextAndWritesTheChosenKey)
{
    // The keys are chosen so that order by key, 3, 7, 9, differs from order by text. A list sorted
    // by key would start with Strom and fail the cases below.
    f.exec(QStringLiteral("CREATE TABLE Kat (Nr LONG NOT NULL, Bez TEXT(30), CONSTRAINT PK PRIMARY KEY (Nr))"));
    f.exec(QStringLiteral("INSERT INTO Kat VALUES (7, 'Miete')"));
    f.exec(QStringLiteral("INSERT INTO Kat VALUES (3, 'Strom')"));
    f.exec(QStringLiteral("INSERT INTO Kat VALUES (9, 'Versicherung')"));
    f.exec(QStringLiteral("CREATE TABLE Buch (ID LONG NOT NULL, KatNr LONG, CONSTRAINT PK PRIMARY KEY (ID))"));
    f.exec(QStringLiteral("INSERT INTO Buch VALUES (1, 7)"));
    // A row without a key: its cell is empty and its list starts without a choice.
    f.exec(QStringLiteral("INSERT INTO Buch VALUES (2, NULL)"));
    f.exec(QStringLiteral("INSERT INTO Buch VALUES (3, 3)"));
    // The grid goes first, because it still reads from the dataset that the next line replaces.
    g.reset();
    ds = std::make_unique<TVXTableDataSet>(f.db.get());
    ds->SetTable(QStringLiteral("Buch"), {QStringLiteral("ID")});
    // Ties KatNr to table Kat: Nr is the key to match and Bez the text to show. It is set before
    // the dataset is opened.
    ds->SetLookup(QStringLiteral("KatNr"), QStringLiteral("Kat"), QStringLiteral("Nr"), QStringLiteral("Bez"));
    ds->Open();
    g = std::make_unique<TOutLookDBGrid>();
    std::vector<TColumn> cols(2);
    cols[0].FieldName = QStringLiteral("ID");
    cols[1].FieldName = QStringLiteral("KatNr");
    g->SetTableDataSet(ds.get(), cols);
    g->resize(400, 200);
    g->show();
    QApplication::setActiveWindow(g.get());
    g->setFocus();
    QApplication::processEvents();

    EXPECT_EQ(Cell(0, 1), QStringLiteral("Miete"));
    EXPECT_EQ(g->DataModel()->Columns()[1].Alignment, TTextAlign::Left) << "a text, though the key is a number";
    EXPECT_EQ(Cell(1, 1), QString());
    EXPECT_EQ(Cell(2, 1), QStringLiteral("Strom"));

    struct Case {
        int row;
        int downs; // presses of Down in the open list, from the current entry
        QString shown;
        int key;
    };
    // The list is ordered by text: Miete, Strom, Versicherung.
    const Case cases[] = {
        {0, 2, QStringLiteral("Versicherung"), 9},
        {1, 1, QStringLiteral("Strom"), 3},
        {2, 0, QStringLiteral("Strom"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Go(c.row, 1);
        Key(Qt::Key_F2);
        auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isEditable()) << "only the lookup table's texts";
        EXPECT_EQ(box->count(), 3);
        if (c.row == 1)
            box->setCurrentIndex(0); // no key yet: the list starts on nothing
        for (int i = 0; i < c.downs; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        EXPECT_EQ(Cell(c.row, 1), c.shown);
        ASSERT_TRUE(g->Post());
        // Rows count from 0 and the IDs from 1, hence row + 1.
        EXPECT_EQ(Sql(QStringLiteral("SELECT KatNr FROM Buch WHERE ID = %1").arg(c.row + 1)).toInt(), c.key);
        EXPECT_EQ(Cell(c.row, 1), c.shown) << "read back after the post";
    }
    EXPECT_TRUE(boxes->requests().isEmpty());

    // Changes the column in the model directly, without setting the columns again; the lock must
    // work at the next F2.
    g->DataModel()->Column(1).ReadOnly = true;
    Go(0, 1);
    Key(Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), g.get()) << "a read-only lookup column opens no list";
}
