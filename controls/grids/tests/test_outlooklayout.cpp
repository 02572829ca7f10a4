// Width arithmetic of the outlook layout and the text options, as tables of cases.
#include "controls/grids/OutlookLayout.h"

#include <gtest/gtest.h>

#include <Qt>
#include <functional>
#include <vector>

using namespace px::controls;

namespace {

struct WidthCase {
    const char* name;
    std::function<std::vector<int>()> run;
    std::vector<int> expected;
};

// FitColumnsToWidth changes the vector it is given, so this works on its own copy and a case can
// pass a literal and compare what comes back.
std::vector<int> Fit(std::vector<int> w, int fixedCols, int client, const std::vector<int>& least = {})
{
    FitColumnsToWidth(w, fixedCols, client, 1, least);
    return w;
}

} // namespace

TEST(OutlookLayout, WidthCases)
{
    // In the fit rows each column, hidden ones too, takes one pixel off the client: 300 with four
    // columns leaves 296, less the fixed 20 makes 276 for 200 of old width, so 50 becomes 69 and
    // 100 becomes 138. Least widths are met after that scaling. With 213 the total is 210: the
    // first column needs 30 more, the others have 100 and 5 to spare, so they give about 28.6 and
    // 1.4 and end at 71 and 59.
    const WidthCase cases[] = {
        {"fit 300 with a fixed column of 20", [] { return Fit({20, 50, 50, 100}, 1, 300); }, {20, 69, 69, 138}},
        {"fit 7 without fixed columns", [] { return Fit({1, 2}, 0, 7); }, {2, 3}},
        {"fit puts the rounding on the first visible column when the last is hidden",
         [] { return Fit({10, 10, 10, 0}, 0, 35); }, {11, 10, 10, 0}},
        {"fit leaves matching widths alone", [] { return Fit({49, 49}, 0, 100); }, {49, 49}},
        {"a date column keeps its least width, the others give it in proportion",
         [] { return Fit({50, 100, 100}, 0, 253, {80}); }, {80, 85, 85}},
        {"least widths after scaling, a hidden column stays hidden",
         [] { return Fit({50, 0, 100, 100}, 0, 504, {90, 90, 0, 0}); }, {100, 0, 200, 200}},
        {"least widths the others cannot give stand, wider than the client",
         [] { return Fit({50, 50}, 0, 102, {90, 90}); }, {90, 90}},
        {"least width: the others give in proportion to their room above their own",
         [] { return Fit({50, 100, 60}, 0, 213, {80, 0, 55}); }, {80, 71, 59}},
        {"drag column 0 to 150",
         [] {
             std::vector<int> w{100, 100, 100};
             RedistributeAfterDrag(w, 0, 0, 150, 5);
             return w;
         },
         {150, 75, 75}},
        {"drag below the minimum stops at it and the total stays",
         [] {
             // The 3 is raised to 25, which leaves 275 for two equal columns: 137.5 rounds to 138
             // and the last one gets the remaining 137.
             std::vector<int> w{100, 100, 100};
             RedistributeAfterDrag(w, 0, 0, 3, 25);
             return w;
         },
         {25, 138, 137}},
        {"drag keeps a hidden column hidden",
         [] {
             // The 50 given up goes to the visible columns, 25 each; the column at 0 must not gain
             // a share.
             std::vector<int> w{100, 0, 100, 100};
             RedistributeAfterDrag(w, 0, 0, 50, 5);
             return w;
         },
         {50, 0, 125, 125}},
        {"spread 400 over three columns",
         [] { return SpreadColumnsEvenly({400, 0, 3, 0, 1, false, false}); }, {132, 132, 133}},
        {"spread with a single border and a vertical scroll bar",
         [] { return SpreadColumnsEvenly({400, 30, 3, 1, 1, true, true}); }, {174, 174}},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
    }
}

TEST(OutlookLayout, DragReportsBeforeChanging)
{
    std::vector<int> w{100, 100, 100};
    // OldSize must be the width from before the call, although the same call changes w.
    const TColSizedArgs a = RedistributeAfterDrag(w, 0, 0, 150, 5);
    EXPECT_EQ(a.Index, 0);
    EXPECT_EQ(a.OldSize, 100);
    EXPECT_EQ(a.NewSize, 150);
    // The last column's border acts on the column before it.
    std::vector<int> v{100, 100, 100};
    const TColSizedArgs b = RedistributeAfterDrag(v, 0, 2, 60, 5);
    EXPECT_EQ(b.Index, 1);
    EXPECT_EQ(v[0] + v[1] + v[2], 300);
    EXPECT_EQ(SizingLineMinimum({100, 100, 100}, 1, 1, 25), 126);
}

TEST(OutlookLayout, RoundsHalvesToEven)
{
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    // This is the first column's share in the fit to 7 above, 5 * 1 / 3; it is no tie and rounds
    // as usual.
    EXPECT_EQ(RoundHalfEven(1.6667), 2);
}

TEST(OutlookLayout, TextOptions)
{
    // With several horizontal options set, left wins over right and right over centre. Word break
    // drops the vertical centring, while goNoClip stays.
    struct {
        TTxtOptions in, out;
    } const cases[] = {
        {goLeft | goRight | goCenter, goLeft},
        {goRight | goCenter, goRight},
        {goWordBreak | goVCenter, goWordBreak},
        {goVCenter | goNoClip, goVCenter | goNoClip},
        {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseTxtOptions(c.in), c.out) << int(c.in);
    EXPECT_EQ(TxtOptionsToFlags(goLeft), int(Qt::TextSingleLine | Qt::AlignTop | Qt::AlignLeft));
    EXPECT_EQ(TxtOptionsToFlags(goVCenter | goRight), int(Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignRight));
    EXPECT_EQ(TxtOptionsToFlags(goWordBreak | goCenter | goNoClip),
              int(Qt::TextWordWrap | Qt::AlignTop | Qt::AlignHCenter | Qt::TextDontClip));
}

TEST(OutlookLayout, TextMargins)
{
    const QRect cell(10, 0, 100, 20);
    // Left text starts offset + margin right of the edge; right text ends margin + 1 inside.
    EXPECT_EQ(CellTextRect(cell, 2, 2, TTextAlign::Left, 2, 6).left(), 14);
    // QRect::right() is x + width - 1, so the cell ends at 109 and the text at 102.
    EXPECT_EQ(CellTextRect(cell, 2, 2, TTextAlign::Right, 2, 6).right(), 10 + 100 - 1 - 7);
    const QRect centred = CellTextRect(cell, 2, 2, TTextAlign::Center, 2, 6);
    // Centred text does not keep the right margin of 6: it spans 12 to 108, one pixel short of the
    // cell's 109.
    EXPECT_EQ(centred.left(), 12);
    EXPECT_EQ(centred.right(), 10 + 100 - 2);
}
