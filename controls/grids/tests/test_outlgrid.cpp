// The string grid on screen (offscreen platform): fitting, dragging, banding, selection colours,
// moving columns, the wheel and the index errors.
#include "controls/grids/OutlGrid.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace px::controls;

namespace {

const QColor kC1(255, 255, 255);
const QColor kC2(227, 234, 243);
const QColor kHigh(236, 233, 216);

struct Grid : ::testing::Test {
    TOutlookGrid g;
    void SetUp() override
    {
        g.SetBorderSingle(false);
        g.SetScrollBars(TScrollStyle::ssNone);
        g.SetColCount(3);
        g.SetRowCount(6);
        g.SetFixedCols(0);
        g.verticalHeader()->setDefaultSectionSize(18);
        for (int c = 0; c < 3; ++c) {
            g.SetCells(c, 0, QStringLiteral("Titel %1").arg(c));
            for (int r = 1; r < 6; ++r)
                g.SetCells(c, r, QStringLiteral("%1/%2").arg(c).arg(r));
        }
        g.SetColor1(kC1);
        g.SetColor2(kC2);
        g.SetHighBackColor(kHigh);
        g.SetHighTextColor(Qt::black);
        g.resize(300, 200);
        g.show();
        QApplication::processEvents();
    }
    QImage Shot() { return g.viewport()->grab().toImage(); }
    // A pixel near the right end of a data cell, away from any text.
    QColor At(int col, int gridRow)
    {
        const QRect r = g.CellRect(col, gridRow);
        return Shot().pixelColor(r.right() - 3, r.center().y());
    }
};

} // namespace

TEST_F(Grid, ModelPassesTheTester)
{
    QAbstractItemModelTester tester(g.CellModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    g.SetCells(1, 2, QStringLiteral("x"));
    g.SetObjects(1, 2, 42);
    g.MoveColumn(0, 2);
    EXPECT_EQ(g.Objects(0, 2).toInt(), 42) << "objects move with their cells";
    g.SetRowCount(9);
    g.SetColCount(4);
    EXPECT_EQ(g.Cells(0, 2), QStringLiteral("x")) << "cell texts move with their column and survive resizing";
}

TEST_F(Grid, FitsToTheClientWidthAndOnEveryResize)
{
    g.SetColCount(4);
    g.SetFixedCols(1);
    for (int c = 0; c < 4; ++c)
        g.SetColWidth(c, std::vector<int>{20, 50, 50, 100}[size_t(c)]);
    g.resize(300 + (g.width() - g.viewport()->width()), 200);
    QApplication::processEvents();
    ASSERT_EQ(g.ClientWidth(), 300);
    g.SetBeOutlook(true);
    EXPECT_EQ(g.ColWidths(), (std::vector<int>{20, 69, 69, 138}));
    int sections = 0;
    for (int c = 0; c < 4; ++c)
        sections += g.horizontalHeader()->sectionSize(c);
    EXPECT_EQ(sections, 300) << "columns fill the client width exactly";
    g.resize(g.width() + 100, 200);
    QApplication::processEvents();
    EXPECT_EQ(g.ColWidths()[1] + g.ColWidths()[2] + g.ColWidths()[3], 276 + 100);
    // The right border of the last column cannot be grabbed.
    EXPECT_EQ(g.horizontalHeader()->sectionResizeMode(3), QHeaderView::Fixed);
    EXPECT_EQ(g.horizontalHeader()->sectionResizeMode(2), QHeaderView::Interactive);
    const std::vector<int> before = g.ColWidths();
    QWidget* hv = g.horizontalHeader()->viewport();
    const int y = g.horizontalHeader()->height() / 2;
    const int edge = g.ClientWidth() - 1;
    QSignalSpy sized(&g, &TNewCustomGrid::ColSized);
    QTest::mousePress(hv, Qt::LeftButton, {}, QPoint(edge, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(edge - 60, y), hv->mapToGlobal(QPointF(edge - 60, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hv, &move);
    QTest::mouseRelease(hv, Qt::LeftButton, {}, QPoint(edge - 60, y));
    EXPECT_EQ(g.ColWidths(), before) << "the last border starts no sizing";
    EXPECT_EQ(sized.size(), 0);
}

TEST_F(Grid, ScrollBarsAndEvenSpreading)
{
    g.SetScrollBars(TScrollStyle::ssBoth);
    g.SetBeOutlook(true);
    EXPECT_EQ(g.ScrollBars(), TScrollStyle::ssVertical);
    g.SetScrollBars(TScrollStyle::ssBoth);
    EXPECT_FALSE(g.BeOutlook());
    g.SetScrollBars(TScrollStyle::ssNone);
    g.resize(400, 200);
    g.SetAdjustColSize(true);
    EXPECT_EQ(g.ColWidths(), (std::vector<int>{132, 132, 133}));
    EXPECT_FALSE(g.AdjustColSize());
    g.SetBeOutlook(true);
    const std::vector<int> fitted = g.ColWidths();
    g.SetAdjustColSize(false);
    EXPECT_EQ(g.ColWidths(), fitted) << "no spreading in the outlook layout";
}

TEST_F(Grid, BorderDragRedistributesAndReports)
{
    g.resize(303 + (g.width() - g.viewport()->width()), 200);
    QApplication::processEvents();
    g.SetBeOutlook(true);
    for (int c = 0; c < 3; ++c)
        g.SetColWidthQuiet(c, 100);
    QSignalSpy sized(&g, &TNewCustomGrid::ColSized);
    QWidget* hv = g.horizontalHeader()->viewport();
    const int y = g.horizontalHeader()->height() / 2;
    QTest::mousePress(hv, Qt::LeftButton, {}, QPoint(100, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(150, y), hv->mapToGlobal(QPointF(150, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hv, &move);
    QTest::mouseRelease(hv, Qt::LeftButton, {}, QPoint(150, y));
    ASSERT_EQ(sized.size(), 1);
    EXPECT_EQ(sized[0], (QList<QVariant>{0, 100, 150}));
    EXPECT_EQ(g.ColWidths(), (std::vector<int>{150, 75, 75}));

    // Dragged far to the left, the line stops at the minimum and the column keeps it.
    g.SetMinColSize(25);
    QTest::mousePress(hv, Qt::LeftButton, {}, QPoint(151, y));
    QMouseEvent left(QEvent::MouseMove, QPointF(3, y), hv->mapToGlobal(QPointF(3, y)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(hv, &left);
    EXPECT_EQ(g.horizontalHeader()->sectionSize(0), 26);
    QTest::mouseRelease(hv, Qt::LeftButton, {}, QPoint(3, y));
    EXPECT_EQ(g.ColWidths()[0], 25);
    EXPECT_EQ(g.ColWidths()[0] + g.ColWidths()[1] + g.ColWidths()[2], 300);
}

TEST_F(Grid, EditorWritesChangedTextsOnly)
{
    g.SetEditing(true);
    QStringList set;
    int changes = 0;
    QObject::connect(g.CellModel(), &QAbstractItemModel::dataChanged, &g, [&] { ++changes; });
    g.CellModel()->OnGetEditText = [](int, int, const QString& t) { return t + QStringLiteral("!"); };
    g.CellModel()->OnSetEditText = [&](int col, int row, const QString& t) { set << QStringLiteral("%1,%2=%3").arg(col).arg(row).arg(t); };
    const QModelIndex cell = g.model()->index(1, 1); // grid row 2
    EXPECT_EQ(cell.data(Qt::EditRole).toString(), QStringLiteral("1/2!"));
    EXPECT_TRUE(g.model()->setData(cell, QStringLiteral("1/2"), Qt::EditRole));
    EXPECT_EQ(changes, 0) << "an unchanged text writes nothing";
    EXPECT_TRUE(g.model()->setData(cell, QStringLiteral("neu"), Qt::EditRole));
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("neu"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(set, (QStringList{"1,2=1/2", "1,2=neu"}));
    g.SetEditing(false);
    EXPECT_FALSE(g.model()->flags(cell) & Qt::ItemIsEditable);
}

TEST_F(Grid, BandingAndHighlightPerGridRow)
{
    g.SetCurrentCell(0, 3);
    g.selectionModel()->select(QItemSelection(g.model()->index(2, 1), g.model()->index(2, 2)), QItemSelectionModel::Select);
    QApplication::processEvents();
    EXPECT_EQ(At(1, 1), kC1) << "row 1 counts the title row: odd";
    EXPECT_EQ(At(1, 2), kC2);
    EXPECT_EQ(At(1, 3), kHigh) << "a selected cell shows the highlight, not the band";
    EXPECT_EQ(At(0, 3), kC1) << "the focused cell keeps its band";
    g.SetMultiColor(false);
    QApplication::processEvents();
    EXPECT_EQ(At(1, 2), g.Color());
}

TEST_F(Grid, WholeColumnsAndRowsRepaintOnce)
{
    int changes = 0;
    QObject::connect(g.CellModel(), &QAbstractItemModel::dataChanged, &g, [&] { ++changes; });
    g.SetCols(1, {QStringLiteral("T"), QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.Cols(1).mid(0, 3), (QStringList{"T", "a", "b"}));
    g.SetRows(2, {QStringLiteral("x"), QStringLiteral("y")});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(g.Rows(2), (QStringList{"x", "y", "2/2"}));
    EXPECT_THROW(g.SetRows(9, {QStringLiteral("z")}), EInvalidGridOperation);
    g.SetCells(0, 1, QStringLiteral("after"));
    EXPECT_EQ(changes, 3) << "a failed row write leaves no update state behind";
}

TEST_F(Grid, ColourChangesRepaintOnlyWhenTheyShow)
{
    g.SetMultiColor(false);
    const int before = g.RepaintCount();
    g.SetColor1(Qt::red);
    EXPECT_EQ(g.RepaintCount(), before);
    g.SetDefaultTxtOptions(goLeft);
    EXPECT_EQ(g.RepaintCount(), before) << "an equal option set changes nothing";
    g.SetDefaultTxtOptions(goLeft | goRight);
    EXPECT_EQ(g.DefaultTxtOptions(), goLeft);
    EXPECT_EQ(g.RepaintCount(), before + 1);
}

TEST_F(Grid, TextStaysInsideItsRectangleAndDrawHookGetsIt)
{
    g.SetColWidth(0, 40);
    g.SetCells(0, 1, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
    QRect got;
    g.OnDrawCell = [&](QPainter*, int col, int row, const QRect& r, bool) {
        if (col == 0 && row == 1)
            got = r;
    };
    QApplication::processEvents();
    const QImage img = Shot();
    const QRect cell = g.CellRect(0, 1);
    EXPECT_EQ(got, cell.adjusted(2, 2, -6, -2));
    for (int x = got.right() + 1; x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            ASSERT_EQ(img.pixelColor(x, y), kC1) << "clipped text leaks at " << x << "," << y;
}

TEST_F(Grid, MovingAColumnKeepsTheSelectionInPlace)
{
    g.SetColCount(5);
    for (int c = 0; c < 5; ++c)
        g.SetCells(c, 3, QStringLiteral("c%1").arg(c));
    g.SetCurrentCell(2, 3);
    QSignalSpy moved(&g, &TNewCustomGrid::ColumnMoved);
    g.MoveColumn(2, 4);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Cells(2, 3), QStringLiteral("c3"));
    EXPECT_EQ(g.Cells(4, 3), QStringLiteral("c2"));
    EXPECT_EQ(moved.size(), 1);
    const QModelIndexList sel = g.selectionModel()->selectedIndexes();
    ASSERT_EQ(sel.size(), 1);
    EXPECT_EQ(sel[0].column(), 2);

    // A range stays on its positions on screen too, with the current cell at its bottom-right corner.
    g.resize(600, 200);
    g.selectionModel()->select(QItemSelection(g.model()->index(0, 0), g.model()->index(1, 1)), QItemSelectionModel::ClearAndSelect);
    g.selectionModel()->setCurrentIndex(g.model()->index(1, 1), QItemSelectionModel::NoUpdate);
    g.MoveColumn(0, 4);
    QApplication::processEvents();
    EXPECT_EQ(At(0, 1), kHigh);
    EXPECT_EQ(At(1, 1), kHigh);
    EXPECT_EQ(At(0, 2), kHigh);
    EXPECT_EQ(At(4, 1), kC1) << "the moved column leaves the highlight behind";
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 2);
}

TEST_F(Grid, WheelMovesOneRowAndStopsAtBothEnds)
{
    auto wheel = [&](int dy) {
        QWheelEvent e(QPointF(10, 10), g.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g.viewport(), &e);
    };
    g.SetCurrentCell(0, 1);
    wheel(120);
    EXPECT_EQ(g.Row(), 1);
    wheel(-120);
    EXPECT_EQ(g.Row(), 2);
    g.SetCurrentCell(0, 5);
    wheel(-120);
    EXPECT_EQ(g.Row(), 5);
}

TEST_F(Grid, SelectCellMayRefuseKeysAndClicks)
{
    QList<QPoint> asked;
    g.OnSelectCell = [&](int col, int row) {
        asked << QPoint(col, row);
        return row != 3;
    };
    g.SetCurrentCell(1, 2);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 2) << "row 3 refused";
    EXPECT_EQ(asked.value(0), QPoint(1, 3));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(1, 3).center());
    EXPECT_EQ(g.Row(), 2);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(2, 4).center());
    EXPECT_EQ(g.MouseToCell(g.CellRect(2, 4).center()), QPoint(2, 4));
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.TopRow(), 1);
}

TEST_F(Grid, InvalidOperationsSayWhy)
{
    struct {
        const char* name;
        std::function<void()> op;
        const char* message;
    } const cases[] = {
        {"width index", [&] { g.SetColWidth(7, 10); }, "Gitterindex außerhalb des zulässigen Bereichs"},
        {"cell index", [&] { g.SetCells(0, 99, QStringLiteral("x")); }, "Gitterindex außerhalb des zulässigen Bereichs"},
        {"fixed columns", [&] { g.SetFixedCols(3); }, "Die Anzahl fester Spalten muß kleiner sein als die Spaltenanzahl"},
        {"fixed rows", [&] { g.SetFixedRows(6); }, "Die Anzahl fester Zeilen muß kleiner sein als die Zeilenanzahl"},
        {"negative fixed", [&] { g.SetFixedCols(-1); }, "Gitterindex außerhalb des zulässigen Bereichs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.op();
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGridOperation& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
}
