/*
 * Stacks blocks of given heights into columns and returns plain rectangles. The column count is
 * settled first, then the block width that follows from it, and a single pass then fills the
 * columns in page order towards an equal share of the height.
 */
#include "shell/startpage/uStartLayout.h"

#include <algorithm>
#include <cmath>

namespace px::shell {

namespace {
// Halves go to the even neighbour, as the original layout rounded.
int RoundEven(double v)
{
    return int(std::nearbyint(v));
}
} // namespace

StartLayoutResult LayoutStartBlocks(const StartLayoutInput& in)
{
    StartLayoutResult r;
    const int n = int(in.heights.size());
    if (n == 0)
        return r;
    int total = 0;
    for (int h : in.heights)
        total += h;

    int columns;
    if (in.clientHeight - in.topMargin > total - in.topMargin || in.maxColumns < 2)
        columns = 1;
    else
        columns = std::clamp((in.clientWidth - 20) / in.columnWidth, 1, 2);
    if (n == 1)
        columns = 1;
    r.columns = columns;
    r.blockWidth = in.clientWidth > in.singleColumnLimit ? RoundEven(double(in.clientWidth - 10) / columns)
                                                         : std::max(in.clientWidth, in.columnWidth);
    if (total == 0)
        return r;
    const int target = RoundEven(double(total - in.topMargin) / columns);

    int column = 0;
    int y = in.topMargin;
    bool full = false;
    for (int i = 0; i < n; ++i) {
        const int h = in.heights[i];
        if (full && column < columns - 1) {
            ++column;
            y = in.topMargin;
        }
        // The block that reaches the share still stays in this column. Heights 100, 100, 100 with
        // margin 10 in two columns give a target of 145: the second block brings column 0 to 200,
        // the third opens column 1.
        full = y - in.topMargin + h >= target;
        if (i == n - 1 && column < columns - 1) {
            ++column;
            y = in.topMargin;
            full = false;
        }
        r.blocks.append(QRect(r.blockWidth * column, y, r.blockWidth, h));
        r.inner.append(QRect(28, 40, r.blockWidth - 61, h - 60));
        y += h;
    }
    return r;
}

} // namespace px::shell
