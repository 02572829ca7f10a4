/*
 * Checks the suggestion list against small in-memory datasets: visible columns, path texts, taking
 * an entry over, row colours, height and the events that close it. The Frame fixture builds a form
 * with an input, a list and three payee rows; OffeneListe extends it with a second field and a
 * one-row list that is already open. The last test brings its own dialog, because it has to see
 * whether Escape closes the window. The list class keeps its column test and path function in
 * static state, so Frame clears both after each of its tests.
 */
#include "controls/autocomplete/frmFrameIEAutovervollstaendigung.h"
#include "data/sql/uVXSqlBase.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace px;
using namespace px::controls;

namespace {

// A payee list as the address lookup gives it: name, own columns, the keys.
std::unique_ptr<TVXDataSet> Empfaenger()
{
    auto ds = std::make_unique<TVXDataSet>();
    ds->fields = {{QStringLiteral("Bezeichnung"), TFieldType::ftString, 0},
                  {QStringLiteral("BLZ"), TFieldType::ftString, 0},
                  {QStringLiteral("kontoID"), TFieldType::ftInteger, 0},
                  {QStringLiteral("DatensatzID"), TFieldType::ftInteger, 0}};
    const struct {
        const char* name;
        const char* blz;
        int id;
    } rows[] = {{"Müller", "10020030", 7}, {"", "20030040", 8}, {"Meier", "30040050", 9}};
    // The second row has no name, which gives the click test an entry with nothing to take over.
    // Values are added in field order, one per field.
    for (const auto& r : rows) {
        ds->AddText(QString::fromUtf8(r.name));
        ds->AddText(QString::fromUtf8(r.blz));
        ds->AddInt(1);
        ds->AddInt(r.id);
    }
    ds->Loaded();
    return ds;
}

struct Frame : ::testing::Test {
    QWidget form;
    // The form owns the input and the list as their parent, so plain pointers are enough here.
    QLineEdit* input = new QLineEdit(&form);
    TFrameIEAutovervollstaendigung* frame = new TFrameIEAutovervollstaendigung(&form);
    std::unique_ptr<TVXDataSet> ds = Empfaenger();
    void TearDown() override
    {
        // Installed functions may capture locals of a test by reference, so they must be gone
        // before another test can call them.
        TFrameIEAutovervollstaendigung::SetMehrspaltigTest({});
        TFrameIEAutovervollstaendigung::SetKategoriePfad({});
    }
    QList<int> shownColumns() const
    {
        QList<int> out;
        // Hiding belongs to the view, so these numbers remain the field positions in the dataset.
        for (int c = 0; c < frame->ListModel()->columnCount(); ++c)
            if (!frame->DBGRidListe()->isColumnHidden(c))
                out << c;
        return out;
    }
};

} // namespace

TEST_F(Frame, PayeeListShowsAllColumnsOnlyInThePaymentDialogs)
{
    // Flipping this flag between two calls shows that SetListe asks the test anew each time.
    bool zahlungsdialog = true;
    TFrameIEAutovervollstaendigung::SetMehrspaltigTest([&] { return zahlungsdialog; });
    EXPECT_EQ(frame->SetListe(ds.get(), input, 2), 3);
    // Columns 2 and 3 hold kontoID and DatensatzID, the keys that stay hidden even in the wide
    // form.
    EXPECT_EQ(shownColumns(), (QList<int>{0, 1}));
    EXPECT_EQ(frame->DBGRidListe()->selectionBehavior(), QAbstractItemView::SelectRows);

    zahlungsdialog = false;
    frame->SetListe(ds.get(), input, 2);
    EXPECT_EQ(shownColumns(), (QList<int>{0}));
    EXPECT_EQ(frame->DBGRidListe()->selectionBehavior(), QAbstractItemView::SelectItems);

    // Without a dataset only the kind changes.
    EXPECT_EQ(frame->SetListe(nullptr, input, 5), 0);
    EXPECT_EQ(frame->Art(), 5);
    // The call without a dataset returned before touching the binding, so the earlier dataset is
    // still in place.
    EXPECT_EQ(frame->Daten(), ds.get());
}

TEST_F(Frame, CategoryListShowsPathsAndPassesTheModelTester)
{
    // Only ID 7, the first row, has a path. The third row has ID 9, gets an empty path and so
    // shows its name.
    TFrameIEAutovervollstaendigung::SetKategoriePfad([](int id) {
        return id == 7 ? QStringLiteral("Haushalt : Lebensmittel") : QString();
    });
    frame->SetListe(ds.get(), input, 1);
    // Fatal mode aborts at the first breach of the model rules. The tester stays attached, so it
    // also watches the reset in the SetListe call below.
    QAbstractItemModelTester tester(frame->ListModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto* m = frame->ListModel();
    EXPECT_EQ(m->data(m->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("Haushalt : Lebensmittel"));
    EXPECT_EQ(m->data(m->index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("Meier")); // no path: own text

    // The path function is still installed here; the kind alone decides that it is not used.
    frame->SetListe(ds.get(), input, 6); // templates keep their text
    EXPECT_EQ(m->data(m->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("Müller"));
}

TEST_F(Frame, ClickTakesTheTextOverButAnEmptyTextLeavesTheInput)
{
    form.show();
    input->setText(QStringLiteral("M"));
    frame->SetListe(ds.get(), input, 2);
    frame->show();
    ASSERT_TRUE(frame->Weiter()); // row 2 has no text
    frame->DBGRidListeClick();
    EXPECT_EQ(input->text(), QStringLiteral("M"));
    EXPECT_FALSE(frame->isVisible());
    // Focus can only be checked when the platform has activated the window, hence the second
    // condition.
    EXPECT_TRUE(input->hasFocus() || !form.isActiveWindow());

    frame->show();
    // Closing kept the current row at index 1, so one step reaches "Meier" at index 2, and the
    // next step fails.
    ASSERT_TRUE(frame->Weiter());
    EXPECT_FALSE(frame->Weiter()); // at the end
    frame->DBGRidListeClick();
    EXPECT_EQ(input->text(), QStringLiteral("Meier"));

    // The click only hid the list; HideList is what releases the dataset and empties the model.
    frame->HideList();
    EXPECT_EQ(frame->Daten(), nullptr);
    EXPECT_EQ(frame->ListModel()->rowCount(), 0);
}

TEST_F(Frame, RowsTakeTheColoursOfTheRowColourRule)
{
    TFrameIEAutovervollstaendigung::SetMehrspaltigTest([] { return true; });
    const auto* m = frame->ListModel();
    frame->SetListe(ds.get(), input, 2);
    // Without a rule the grid alternates its own colours and the model adds none.
    EXPECT_TRUE(frame->DBGRidListe()->alternatingRowColors());
    EXPECT_FALSE(m->data(m->index(1, 0), Qt::BackgroundRole).isValid());

    const QColor gerade(0xE3, 0xEA, 0xF3), ungerade(Qt::white), markiert(0x31, 0x6A, 0xC5), schrift(Qt::yellow);
    frame->SetZeilenFarbe([&](int row, bool selected, QColor& font) {
        if (selected) {
            font = schrift;
            return markiert;
        }
        return row % 2 == 0 ? gerade : ungerade;
    });
    QAbstractItemModelTester tester(frame->ListModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(frame->DBGRidListe()->alternatingRowColors());
    // Binding again resets the model, clears the selected row and then makes row 0 current, so the
    // rule sees row 0 as selected.
    frame->SetListe(ds.get(), input, 2); // the first row becomes current

    const struct {
        // An empty QVariant as font means that the model passes on no text colour of its own.
        int row, column;
        QColor background;
        QVariant font;
    } cases[] = {
        {0, 0, markiert, schrift}, {0, 1, markiert, schrift}, // every column of the selected row
        {1, 1, ungerade, QVariant()},                         // the rule leaves the text colour alone
        {2, 0, gerade, QVariant()},
    };
    for (const auto& c : cases) {
        // The trace number joins row and column: 11 is row 1, column 1, and 20 is row 2, column 0.
        SCOPED_TRACE(c.row * 10 + c.column);
        EXPECT_EQ(m->data(m->index(c.row, c.column), Qt::BackgroundRole).value<QColor>(), c.background);
        EXPECT_EQ(m->data(m->index(c.row, c.column), Qt::ForegroundRole), c.font);
    }

    // Moving down recolours both rows, and the views hear of it.
    QList<int> geaendert;
    QObject::connect(m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& a, const QModelIndex&, const QList<int>& roles) {
        if (roles.contains(Qt::BackgroundRole))
            geaendert << a.row();
    });
    ASSERT_TRUE(frame->Weiter());
    // The row that loses the selection is reported first, then the one that gains it.
    EXPECT_EQ(geaendert, (QList<int>{0, 1}));
    EXPECT_EQ(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), gerade);
    EXPECT_EQ(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), markiert);
    EXPECT_EQ(m->data(m->index(1, 0), Qt::DisplayRole).toString(), QString()); // text passes through

    frame->HideList();
    EXPECT_EQ(frame->ListModel()->AktuelleZeile(), -1);
}

// The list placed under its input as the typing aid places it, over the next field.
struct OffeneListe : Frame {
    QLineEdit* naechstes = new QLineEdit(&form);
    void SetUp() override
    {
        form.resize(300, 200);
        input->setGeometry(10, 10, 200, 20);
        naechstes->setGeometry(10, 60, 200, 20); // below a caption line, as in the order dialog
        form.show();
        form.activateWindow();
        input->setFocus();
        // The fixture's three rows are replaced by one before the list is bound, so the height has
        // to shrink.
        ds = std::make_unique<TVXDataSet>();
        ds->fields = Empfaenger()->fields;
        ds->AddText(QStringLiteral("Stadtwerke Köln"));
        ds->AddText(QStringLiteral("37050198"));
        ds->AddInt(1);
        ds->AddInt(3);
        ds->Loaded();
        frame->SetListe(ds.get(), input, 2);
        // Five rows of 17 are 85 pixels, from y 30 to 114. At that height the list would cover the
        // next field, which spans 60 to 79.
        frame->setGeometry(10, 30, 200, 5 * TFrameIEAutovervollstaendigung::kZeilenHoehe);
        frame->show();
        // The next field was created after the list and would lie above it. Without raise() the
        // field would be found at its centre even under a list that is too high.
        frame->raise();
        QCoreApplication::processEvents();
    }
};

TEST_F(OffeneListe, IsNoHigherThanItsRowsSoTheFieldBelowTakesTheClick)
{
    // Below 34 pixels the list ends at y 62 at the latest, clear of the next field's centre at 69.
    EXPECT_LT(frame->height(), 2 * TFrameIEAutovervollstaendigung::kZeilenHoehe) << "one row";
    // The input lies above the list, so the upper edge stays and the lower one moves up.
    EXPECT_EQ(frame->geometry().top(), 30);
    const QPoint mitte = naechstes->geometry().center();
    EXPECT_EQ(form.childAt(mitte), naechstes);
}

TEST_F(OffeneListe, ClosesOnAClickElsewhereAndWhenTheFocusLeavesTheInput)
{
    QTest::mouseClick(naechstes, Qt::LeftButton);
    EXPECT_FALSE(frame->isVisible());
    // The filter lets the closing click through, so the field takes it as usual, and the digits
    // typed there leave the first input empty.
    QTest::keyClicks(naechstes, QStringLiteral("1234567890"));
    EXPECT_EQ(input->text(), QString());

    input->setFocus();
    frame->show();
    QTest::mouseClick(input, Qt::LeftButton); // a click into its own input keeps it
    EXPECT_TRUE(frame->isVisible());
    // The viewport is a descendant of the frame, so the filter does not close the list on the
    // press; the grid's clicked signal takes the entry over and hides it.
    QTest::mouseClick(frame->DBGRidListe()->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); // a row takes over
    EXPECT_EQ(input->text(), QStringLiteral("Stadtwerke Köln"));
    EXPECT_FALSE(frame->isVisible());

    frame->show();
    // Tab moves the focus on, and the input's FocusOut closes the list.
    QTest::keyClick(input, Qt::Key_Tab);
    EXPECT_FALSE(frame->isVisible());
}

// Escape in the input of an open list closes the list and leaves the dialog open; the next Escape
// is the dialog's again. A window shortcut on Escape waits for the list as well.
TEST(ListeImDialog, EscapeClosesTheListNotTheDialog)
{
    QDialog dialog;
    auto* input = new QLineEdit(&dialog);
    auto* frame = new TFrameIEAutovervollstaendigung(&dialog);
    std::unique_ptr<TVXDataSet> ds = Empfaenger();
    dialog.show();
    dialog.activateWindow();
    // Key and shortcut handling depends on the active window, so the test stops here if activation
    // fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    input->setFocus();
    const auto oeffnen = [&] {
        frame->SetListe(ds.get(), input, 2);
        frame->show();
    };
    oeffnen();
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(dialog.isVisible());
    // With the list hidden its filter is removed, so this Escape reaches QDialog, which closes
    // itself.
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());

    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    input->setFocus();
    int kuerzel = 0;
    auto* esc = new QAction(&dialog);
    // The action's shortcut applies to the whole window by default, so it competes with the open
    // list for the same key.
    esc->setShortcut(Qt::Key_Escape);
    dialog.addAction(esc);
    QObject::connect(esc, &QAction::triggered, &dialog, [&] { ++kuerzel; });
    oeffnen();
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    // The list accepted the ShortcutOverride, so the key arrived as an ordinary press and the
    // action did not fire. The second Escape finds no filter and triggers it once.
    EXPECT_EQ(kuerzel, 0);
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_EQ(kuerzel, 1);
}
