// The data-bound grid over a real data file: the model, banding by window position, text margins,
// the wheel, moving columns and the column widths of the layout.
#include "controls/grids/tests/GridDb.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace px;
using namespace px::controls;

namespace {

// InkSpan counts a pixel as ink below grey 110. The darkest of these backgrounds, kFixed, has grey
// (122*11 + 161*16 + 230*5) / 32 = 158, so no background is taken for text. A darker colour here
// would break the ink checks.
const QColor kC1(255, 255, 255);
const QColor kC2(227, 234, 243);
const QColor kHigh(236, 233, 216);
const QColor kFixed(122, 161, 230);

// The data is declared before the grid, so the grid is destroyed while its dataset still exists.
// Forty rows of 18 pixels need 720 pixels in a window 200 high, which gives the scrolling and
// wheel tests room to move.
struct DbGrid : ::testing::Test {
    test::GridDb data{40};
    TOutLookDBGrid g;
    void SetUp() override
    {
        g.SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect | dgAlwaysShowSelection);
        g.SetBorderSingle(false);
        g.SetColor1(kC1);
        g.SetColor2(kC2);
        g.SetHighBackColor(kHigh);
        g.SetHighTextColor(Qt::black);
        g.SetFixedColor(kFixed);
        // The two margins the text tests measure: 2 pixels on the left and 6 on the right.
        g.SetSpaceLeft(2);
        g.SetSpaceRight(6);
        g.verticalHeader()->setDefaultSectionSize(18);
        g.SetDataSet(data.query->GetDataSet(), test::GridDb::Columns());
        g.resize(400, 200);
        g.show();
        // Lets the show, layout and paint events run, so that the geometry a test reads is the
        // final one.
        QApplication::processEvents();
    }
    // Grabs the viewport and not the whole widget, so visualRect coordinates can be used in the
    // image unchanged.
    QImage Shot() { return g.viewport()->grab().toImage(); }
    QColor RowColour(const QImage& img, int row)
    {
        const QRect r = g.visualRect(g.model()->index(row, 1));
        // Samples two pixels inside the lower right corner of column 1, clear of the grid lines
        // and of the left-aligned name. The row must be in view, or the point lies outside the
        // image.
        return img.pixelColor(r.right() - 2, r.bottom() - 2);
    }
    void Wheel(int dy)
    {
        // A delta of 120 is one notch of a common wheel. Positive turns away from the user and
        // means up, negative means down.
        QWheelEvent e(QPointF(10, 10), g.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g.viewport(), &e);
    }
    // Columns that hold a pixel darker than the background inside the rectangle.
    static std::pair<int, int> InkSpan(const QImage& img, const QRect& r)
    {
        // Both stay -1 when the rectangle holds no ink, and callers test for that.
        int first = -1, last = -1;
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (qGray(img.pixel(x, y)) < 110) {
                    if (first < 0)
                        first = x;
                    last = x;
                    // One dark pixel settles a column. As x runs from left to right, the first hit
                    // stays in first and the latest one ends up in last.
                    break;
                }
        return {first, last};
    }
};

} // namespace

// Row 0 of the model is the record with ID 1, so the expected values follow from the insert
// formula with i = row + 1.
TEST_F(DbGrid, ModelPassesTheTesterAndShowsFormattedValues)
{
    // Fatal mode aborts the program at the first broken model rule. The tester lives to the end of
    // the test, so it also watches the signals of the column move, the new dataset and the refresh
    // below.
    QAbstractItemModelTester tester(g.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QAbstractItemModel* m = g.model();
    EXPECT_EQ(m->rowCount(), 40);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Betrag [€]"));
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("-98,75"));
    // The edit role gives the bare number, the display role above the formatted text.
    EXPECT_EQ(m->index(0, 2).data(Qt::EditRole).toDouble(), -98.75);
    // The stored day number is 45000 + 1 = 45001, counted from 30.12.1899.
    EXPECT_EQ(m->index(0, 3).data().toString(), QStringLiteral("16.03.2023"));
    EXPECT_EQ(m->index(39, 1).data().toString(), QStringLiteral("Empfänger 40"));
    // Moves a column and then sets the dataset again on the model itself, so both kinds of change
    // pass the tester. The new column set also restores the order: the last check finds the name
    // in column 1 again.
    g.MoveColumn(0, 3);
    g.DataModel()->SetDataSet(data.query->GetDataSet(), test::GridDb::Columns());

    // Opened again with fewer rows: nothing is read past the end, and Refresh takes the new count.
    data.query->Close();
    data.query->SetSqlText(QStringLiteral("SELECT ID, Name, Betrag, Datum FROM T WHERE ID <= 5 ORDER BY ID"));
    data.query->Open();
    // The model still counts 40 rows here, so index(20, 1) is a valid index although the query now
    // holds 5 records. It has to give an empty value.
    EXPECT_FALSE(m->index(20, 1).data().isValid());
    g.DataModel()->Refresh();
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->index(4, 1).data().toString(), QStringLiteral("Empfänger 5"));
}

// The band colour depends on the distance from the top visible row: even gives kC2, odd gives kC1.
// Record 1 has distance 1 at first, and 1 - 1 = 0 once the view is scrolled by one row.
TEST_F(DbGrid, BandingFollowsTheVisibleWindowNotTheRecord)
{
    // Puts the highlight on row 3, away from the rows whose band colours are compared.
    g.SetCurrentRecord(3);
    QApplication::processEvents();
    QImage img = Shot();
    EXPECT_EQ(RowColour(img, 0), kC2) << "the first visible row is the even data row 0";
    EXPECT_EQ(RowColour(img, 1), kC1);
    EXPECT_EQ(RowColour(img, 3), kHigh) << "the current record is highlighted";
    g.verticalScrollBar()->setValue(1);
    QApplication::processEvents();
    img = Shot();
    EXPECT_EQ(RowColour(img, 1), kC2) << "record 1 changes colour after scrolling one row";
    EXPECT_EQ(RowColour(img, 2), kC1);
}

// Checks the pixels actually drawn, not the configured margins. The bounds leave two pixels of
// play, because a glyph need not fill its box to the edge.
TEST_F(DbGrid, TextMarginsOfTitlesAndAmounts)
{
    QApplication::processEvents();
    const QImage cells = Shot();
    // Row 3 holds 4 * 1.25 - 100 = -95. Columns() asks for left alignment, yet the amount is
    // expected at the right edge of its cell.
    const QRect amount = g.visualRect(g.model()->index(3, 2));
    const auto [aFirst, aLast] = InkSpan(cells, amount);
    // Without ink aLast would be -1 and pass the upper bound below, so an empty cell has to stop
    // the test here.
    ASSERT_GE(aLast, 0);
    // Right-aligned: the text ends 7 pixels inside the cell (margin 6 + one pixel of the rectangle).
    EXPECT_LE(aLast, amount.right() - 7);
    EXPECT_GE(aLast, amount.right() - 9);

    // The header paints on a viewport of its own, so the titles are missing from Shot().
    const QImage head = g.horizontalHeader()->viewport()->grab().toImage();
    const int left = g.horizontalHeader()->sectionViewportPosition(1);
    const QRect title(left, 0, g.horizontalHeader()->sectionSize(1), g.horizontalHeader()->height());
    // Takes one pixel off each side, so that the frame of the title is not measured as text.
    const auto [tFirst, tLast] = InkSpan(head, title.adjusted(1, 1, -1, -1));
    ASSERT_GE(tFirst, 0);
    // Left-aligned title: frame offset and margin.
    EXPECT_GE(tFirst, left + 4);
    EXPECT_LE(tFirst, left + 6);
    (void)aFirst;
    (void)tLast;
}

TEST_F(DbGrid, IndicatorMarksTheCurrentAndSelectedRecords)
{
    EXPECT_FALSE(g.verticalHeader()->isVisible());
    // The fixture's own options show no indicator column, as the check above proves; the default
    // set brings it.
    g.SetOptions(kDefaultDBGridOptions | dgMultiSelect);
    QApplication::processEvents();
    ASSERT_TRUE(g.verticalHeader()->isVisible());
    g.SetCurrentRecord(2);
    // Selects row 4 through the selection model without moving the current record, so that arrow
    // and dot stand in different rows.
    g.selectionModel()->select(g.model()->index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QApplication::processEvents();
    const QImage img = g.verticalHeader()->viewport()->grab().toImage();
    auto ink = [&](int row) {
        const int y = g.verticalHeader()->sectionViewportPosition(row);
        // One pixel less in height keeps the line below the row out of the search.
        const auto span = InkSpan(img, QRect(0, y, img.width(), g.verticalHeader()->sectionSize(row) - 1));
        return span.first >= 0;
    };
    EXPECT_TRUE(ink(2)) << "arrow at the current record";
    EXPECT_TRUE(ink(4)) << "dot at a selected record";
    EXPECT_FALSE(ink(3));
    // Row 3 is neither current nor selected, so a point near its left edge shows the plain fixed
    // colour.
    EXPECT_EQ(img.pixelColor(1, g.verticalHeader()->sectionViewportPosition(3) + 3), kFixed);
}

TEST_F(DbGrid, WithoutDefaultDrawingOnlyTheHookDraws)
{
    int calls = 0;
    QRect rect;
    // The hook only records its calls and paints nothing, so any ink found in the cell later must
    // come from the grid itself.
    g.OnDrawCell = [&](QPainter*, int col, int row, const QRect& r, bool) {
        ++calls;
        if (col == 1 && row == 2)
            rect = r;
    };
    g.SetDefaultDrawing(false);
    QApplication::processEvents();
    const QImage img = Shot();
    EXPECT_GT(calls, 0);
    // The hook gets the same rectangle that visualRect reports, in viewport coordinates.
    EXPECT_EQ(rect, g.visualRect(g.model()->index(2, 1)));
    // Leaves out the right and bottom edge, where the grid lines run.
    const auto [first, last] = InkSpan(img, g.visualRect(g.model()->index(2, 1)).adjusted(0, 0, -1, -1));
    EXPECT_EQ(first, -1) << "no text without default drawing";
    (void)last;
}

// Each notch moves the record by one, and a notch beyond record 0 or 39 changes nothing. The
// dataset's RecNo counts from 0 like the grid's record, so the two can be compared directly.
TEST_F(DbGrid, WheelMovesTheRecordAndStopsAtBothEnds)
{
    TVXDataSet* ds = data.query->GetDataSet();
    g.SetCurrentRecord(0);
    Wheel(120);
    EXPECT_EQ(g.CurrentRecord(), 0);
    Wheel(-120);
    EXPECT_EQ(g.CurrentRecord(), 1);
    EXPECT_EQ(ds->RecNo(), 1) << "the dataset follows the grid";
    g.SetCurrentRecord(39);
    Wheel(-120);
    EXPECT_EQ(g.CurrentRecord(), 39);
    EXPECT_EQ(ds->RecNo(), 39);
    Wheel(120);
    EXPECT_EQ(g.CurrentRecord(), 38);
}

// Moving column 1 to place 3 gives the order ID, Betrag, Datum, Name. Field name, ID and cell data
// must all arrive at place 3, while record 5, the row of "Empfänger 6", stays current and
// selected.
TEST_F(DbGrid, MovingAColumnKeepsTheSelectedRecord)
{
    g.SetCurrentRecord(5);
    g.MoveColumn(1, 3);
    EXPECT_EQ(g.CurrentRecord(), 5);
    EXPECT_EQ(g.ColumnFieldName(3), QStringLiteral("Name"));
    EXPECT_EQ(g.ColumnId(3), 2);
    EXPECT_EQ(g.model()->index(5, 3).data().toString(), QStringLiteral("Empfänger 6"));
    EXPECT_TRUE(g.selectionModel()->isRowSelected(5, QModelIndex()));
}

// Two ways to change a width are compared: the layout also writes its result into the model's
// columns, while dragging a border changes only the grid.
TEST_F(DbGrid, LayoutWritesFittedWidthsBackButADragDoesNot)
{
    EXPECT_EQ(g.ColWidths(), (std::vector<int>{40, 120, 80, 80})) << "the columns' own widths";
    g.SetBeOutlook(true);
    EXPECT_EQ(g.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded) << "the data decides on the vertical bar";
    EXPECT_EQ(g.ScrollBars(), TScrollStyle::ssNone) << "the data grid starts with a horizontal bar only";
    int total = 0;
    for (int c = 0; c < g.ColCount(); ++c) {
        EXPECT_EQ(g.DataModel()->Columns()[size_t(c)].Width, g.ColWidth(c));
        // Each column takes one more pixel for its line, so the widths plus the column count fill
        // the client area exactly.
        total += g.ColWidth(c) + 1;
    }
    EXPECT_EQ(total, g.ClientWidth());
    const std::vector<int> before = g.ColWidths();
    QWidget* hv = g.horizontalHeader()->viewport();
    // The width of section 0 is also the x of the border between the first two columns, where the
    // header starts a resize.
    const int border = g.horizontalHeader()->sectionSize(0);
    const int y = g.horizontalHeader()->height() / 2;
    QTest::mousePress(hv, Qt::LeftButton, {}, QPoint(border, y));
    // Built by hand so that the move carries the left button as held down; the header takes it as
    // a drag only then.
    QMouseEvent move(QEvent::MouseMove, QPointF(border + 30, y), hv->mapToGlobal(QPointF(border + 30, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hv, &move);
    QTest::mouseRelease(hv, Qt::LeftButton, {}, QPoint(border + 30, y));
    // Proves that the drag really resized something. Otherwise the check below would hold for a
    // drag that did nothing.
    ASSERT_NE(g.ColWidths(), before);
    EXPECT_EQ(g.DataModel()->Columns()[0].Width, before[0]) << "columns keep their width until the next notification";
}

TEST_F(DbGrid, AnOverlongTitleOnOneLineEndsInAnEllipsis)
{
    std::vector<TColumn> cols = test::GridDb::Columns();
    cols[1].Caption = QStringLiteral("Empfänger Auftraggeber");
    g.SetDataSet(data.query->GetDataSet(), cols);
    const QFontMetrics fm(g.TitleFont());
    // The test only makes sense with a title row too low for two lines, so a higher one stops it.
    ASSERT_LT(g.horizontalHeader()->height(), 2 * fm.height()) << "a title row of one line";
    const int erstesWort = fm.horizontalAdvance(QStringLiteral("Empfänger"));
    // Wide enough for the first word and part of the second, too narrow for the whole title. The
    // 12 pixels allow for margins and frame.
    g.SetColWidth(1, fm.horizontalAdvance(QStringLiteral("Empfänger Auftrag")) + 12);
    QApplication::processEvents();
    const QImage head = g.horizontalHeader()->viewport()->grab().toImage();
    const int left = g.horizontalHeader()->sectionViewportPosition(1);
    const QRect title(left, 0, g.horizontalHeader()->sectionSize(1), g.horizontalHeader()->height());
    const auto [first, last] = InkSpan(head, title.adjusted(1, 1, -1, -1));
    ASSERT_GE(first, 0);
    // Wrapped, the row would show "Empfänger" alone; cut, the title runs on to the ellipsis.
    EXPECT_GT(last - first, erstesWort + fm.horizontalAdvance(QStringLiteral(" Auf")));
}

TEST_F(DbGrid, SharingTheWidthLeavesADateWhole)
{
    // The day numbers run from 45001 to 45040 and the dates have ten characters each, so row 0 can
    // stand for the column.
    const QString datum = g.model()->index(0, 3).data().toString();
    ASSERT_FALSE(datum.isEmpty());
    // Whole also in bold, as new and changed bookings are drawn.
    QFont fett = g.font();
    fett.setBold(true);
    const int breit = QFontMetrics(fett).horizontalAdvance(datum);
    // Set narrower than its date, the column shows the date whole and keeps the width it was given.
    g.SetColWidth(3, 20);
    // The header section holds the width on screen and ColWidth the width that was set. They
    // differ here: the section grows past the bold date while ColWidth stays 20.
    EXPECT_GT(g.horizontalHeader()->sectionSize(3), breit);
    EXPECT_EQ(g.ColWidth(3), 20);
    // Sets the usual width again before the layout starts to share out the space.
    g.SetColWidth(3, 80);
    g.SetBeOutlook(true);
    // A wide name column would squeeze the date to a few pixels.
    g.SetColWidth(1, 900);
    QApplication::processEvents();
    EXPECT_GT(g.ColWidth(3), breit) << datum.toStdString();
    int total = 0;
    for (int c = 0; c < g.ColCount(); ++c)
        total += g.ColWidth(c) + 1;
    // The date column was kept wide at the cost of the others, and the sum still has to match the
    // client area.
    EXPECT_EQ(total, g.ClientWidth()) << "the others gave the room";
}

TEST_F(DbGrid, RowsThatFitTheirTextShowEveryWrappedLine)
{
    // The height of a one-line row, measured before any wrapping, is the base for the checks
    // below.
    const int eine = g.rowHeight(0);
    const int zeile = g.fontMetrics().height();
    // Narrow enough that the name "Empfänger 1" runs to a second line.
    const int schmal = g.fontMetrics().horizontalAdvance(QStringLiteral("Empfänger")) + 10;
    g.SetColWidth(1, schmal);
    g.SetRowsFitText(true);
    QApplication::processEvents();
    // Two pixels of play, since the added line need not be exactly as high as the font.
    EXPECT_GE(g.rowHeight(0), eine + zeile - 2) << "a second line";
    // Widened again, one line is enough; the rows follow the widths as they change.
    g.SetColWidth(1, 200);
    QApplication::processEvents();
    EXPECT_EQ(g.rowHeight(0), eine);
    // The column is narrow again here, so the single height in the last check comes from the
    // option and not from the width.
    g.SetColWidth(1, schmal);
    g.SetRowsFitText(false);
    EXPECT_EQ(g.rowHeight(0), eine) << "off: every row has the one height";
}
