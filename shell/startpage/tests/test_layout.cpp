// Placing the start page's blocks in one or two columns.
#include "shell/startpage/uStartBlocks.h"
#include "shell/startpage/uStartLayout.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::shell;

namespace {

// The limit is the width up to which a single column takes the full client width instead of
// leaving 10 pixels free.
StartLayoutInput Input(int w, int h, QList<int> heights, int limit = 330)
{
    StartLayoutInput in;
    in.clientWidth = w;
    in.clientHeight = h;
    in.singleColumnLimit = limit;
    in.heights = std::move(heights);
    return in;
}

} // namespace

TEST(StartLayout, ColumnsAndWidthsFollowTheClientArea)
{
    // Two columns share the width less 10: 600 gives 590 / 2 = 295 and 2000 gives 995. In one
    // column, 579 leaves 569.
    struct Case {
        const char* name;
        int width, height;
        QList<int> heights;
        int columns, blockWidth;
    } cases[] = {
        {"600 wide, blocks taller than the window: two of 295", 600, 300, {200, 200, 200}, 2, 295},
        {"579 wide: one column", 579, 300, {200, 200, 200}, 1, 569},
        {"everything fits: one column as wide as the client minus 10", 900, 1000, {200, 200}, 1, 890},
        {"330 or less: the client width", 320, 100, {200, 200}, 1, 320},
        {"narrower than 280: still 280", 200, 100, {200, 200}, 1, 280},
        {"a single tall block stays in one column", 900, 100, {800}, 1, 890},
        {"never more than two columns", 2000, 100, {300, 300, 300, 300}, 2, 995},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StartLayoutResult r = LayoutStartBlocks(Input(c.width, c.height, c.heights));
        EXPECT_EQ(r.columns, c.columns);
        EXPECT_EQ(r.blockWidth, c.blockWidth);
        ASSERT_EQ(r.blocks.size(), c.heights.size());
        // Dividing the left edge by the block width gives the column index; max guards against a
        // division by zero.
        for (const QRect& b : r.blocks)
            EXPECT_LT(b.left() / std::max(r.blockWidth, 1), c.columns);
    }
}

TEST(StartLayout, BlocksFillTheFirstColumnUpToHalfTheHeightThenTheSecond)
{
    // Total 1000 - margin 10 over two columns: target 495.
    const StartLayoutResult r = LayoutStartBlocks(Input(600, 300, {300, 200, 100, 150, 250}));
    ASSERT_EQ(r.columns, 2);
    // The second block starts while the first column holds 300, still below 495, so it stays there
    // although the column then reaches 500. The third opens the second column, again at y 10.
    const QList<QRect> expected = {QRect(0, 10, 295, 300), QRect(0, 310, 295, 200), QRect(295, 10, 295, 100),
                                   QRect(295, 110, 295, 150), QRect(295, 260, 295, 250)};
    EXPECT_EQ(r.blocks, expected);
    // The inner area starts 28 right of and 30 below the block's corner, hence y 40 for a block at
    // y 10.
    EXPECT_EQ(r.inner[0], QRect(28, 40, 295 - 61, 300 - 60));
}

TEST(StartLayout, TheLastBlockOpensTheSecondColumnWhenTheFirstDidNotFill)
{
    // Target (100+100+700-10)/2 = 445: the first column never fills before the last block.
    const StartLayoutResult r = LayoutStartBlocks(Input(600, 300, {100, 100, 700}));
    ASSERT_EQ(r.columns, 2);
    EXPECT_EQ(r.blocks[0].topLeft(), QPoint(0, 10));
    EXPECT_EQ(r.blocks[1].topLeft(), QPoint(0, 110));
    // Stacked in the first column this block would start at y 210; it moves to the top of the
    // second instead.
    EXPECT_EQ(r.blocks[2].topLeft(), QPoint(295, 10));
}

TEST(StartLayout, NoBlocksNothingToPlace)
{
    const StartLayoutResult r = LayoutStartBlocks(Input(600, 300, {}));
    EXPECT_EQ(r.columns, 0);
    EXPECT_TRUE(r.blocks.isEmpty());
}

TEST(StartLayout, WheelMovesAQuarterOfItsDeltaAndKeepsTheRest)
{
    using px::shell::StartPageWheelPixels;
    int rest = 0;
    EXPECT_EQ(StartPageWheelPixels(rest, 120), 30);
    EXPECT_EQ(rest, 0);
    // 50 / 4 is 12 with 2 left over; the next 50 becomes 52 and yields 13 with nothing left.
    EXPECT_EQ(StartPageWheelPixels(rest, 50), 12);
    EXPECT_EQ(rest, 2);
    EXPECT_EQ(StartPageWheelPixels(rest, 50), 13);
    EXPECT_EQ(rest, 0);
    // Division rounds towards zero, so -7 moves -1 and the rest keeps its sign: -7 + 4 = -3.
    EXPECT_EQ(StartPageWheelPixels(rest, -7), -1);
    EXPECT_EQ(rest, -3);
}
