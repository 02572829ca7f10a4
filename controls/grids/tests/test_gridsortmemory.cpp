// The sort memory between a grid and the reports object, on a real data file.
#include "controls/grids/GridSortMemory.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/tests/EntitiesDb.h"

using namespace px;
using namespace px::controls;
using namespace px::test;

namespace {

struct GridSort : EntitiesDb {
    TOutlookGrid g;
    TDzoBerichte* b = nullptr;
    void SetUp() override
    {
        EntitiesDb::SetUp();
        b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
        ASSERT_NE(b, nullptr);
        grid(g);
    }
    static void grid(TOutlookGrid& grid)
    {
        grid.SetColCount(3);
        grid.SetFixedCols(0);
        const char* names[] = {"Datum", "Empfaenger", "Betrag"};
        for (int c = 0; c < 3; ++c)
            grid.SetCells(c, 0, QString::fromLatin1(names[c]));
    }
    static QList<int> states(const TOutlookGrid& grid)
    {
        return {grid.SortState(0), grid.SortState(1), grid.SortState(2)};
    }
};

TEST_F(GridSort, DescendingVisibleColumnComesBack)
{
    g.SetSortState(1, 2);
    SaveTableSort(*b, 3, QStringLiteral("Buchungen"), &g);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Spalte FROM TableSort WHERE KontoId=3")).toString(), QStringLiteral("Empfaenger"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sort FROM TableSort WHERE KontoId=3")).toInt(), -1);

    TOutlookGrid neu;
    grid(neu);
    LoadTableSort(*b, 3, QStringLiteral("Buchungen"), &neu);
    EXPECT_EQ(states(neu), (QList<int>{0, 2, 0}));
    // Another account's grid stays as it is.
    TOutlookGrid andere;
    grid(andere);
    LoadTableSort(*b, 4, QStringLiteral("Buchungen"), &andere);
    EXPECT_EQ(states(andere), (QList<int>{0, 0, 0}));
}

TEST_F(GridSort, HiddenSortedColumnStoresNoSort)
{
    g.SetSortState(2, 1);
    g.SetColVisible(2, false);
    SaveTableSort(*b, 3, QStringLiteral("Buchungen"), &g);
    SaveTableSort(*b, 3, QStringLiteral("Buchungen"), &g);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM TableSort WHERE KontoId=3")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sort FROM TableSort WHERE KontoId=3")).toInt(), 0);
    TOutlookGrid neu;
    grid(neu);
    neu.SetSortState(0, 1);
    LoadTableSort(*b, 3, QStringLiteral("Buchungen"), &neu);
    EXPECT_EQ(states(neu), (QList<int>{1, 0, 0}));
    SaveTableSort(*b, 3, QString(), &g);
    SaveTableSort(*b, 3, QStringLiteral("X"), nullptr);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM TableSort")).toInt(), 1);
}

} // namespace
