/*
 * Turns column widths and a target width into new whole-pixel widths, and cell options into Qt
 * text flags and rectangles. Fitting, dragging and spreading share one method: scale or divide,
 * round each column on its own, then let one column absorb the rounding remainder so that the sum
 * fits. FitColumnsToWidth() finishes with HoldLeastWidths(), which moves pixels between columns
 * once the scaling is done. No state is kept between calls: the result is in the caller's vector
 * or the return value.
 */
#include "controls/grids/OutlookLayout.h"

#include <Qt>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace px::controls {

// std::round takes halves away from zero, so an exact half is halved, rounded and doubled, which
// lands on the even neighbour: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
int RoundHalfEven(double value)
{
    const double r = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return int(2.0 * std::round(value / 2.0));
    return int(r);
}

namespace {

// Columns under their least width take it from the others' room above theirs, in proportion.
void HoldLeastWidths(std::vector<int>& widths, int fixedCols, const std::vector<int>& least)
{
    const auto leastOf = [&](size_t i) { return i < least.size() ? least[i] : 0; };
    int deficit = 0;
    int slack = 0;
    for (size_t i = size_t(fixedCols); i < widths.size(); ++i) {
        if (widths[i] == 0)
            continue;
        if (widths[i] < leastOf(i)) {
            deficit += leastOf(i) - widths[i];
            // Raised at once, so the second pass finds no room here and skips the column. It stays
            // raised even when the others have too little room, and the sum then grows.
            widths[i] = leastOf(i);
        } else {
            slack += widths[i] - leastOf(i);
        }
    }
    if (deficit == 0 || slack == 0)
        return;
    const int take = std::min(deficit, slack);
    int taken = 0;
    size_t widest = widths.size();
    for (size_t i = size_t(fixedCols); i < widths.size(); ++i) {
        const int room = widths[i] - leastOf(i);
        if (widths[i] == 0 || room <= 0)
            continue;
        // Widths {50, 100, 150} with least widths {80, 60, 60} lack 30 and have 40 + 90 = 130 of
        // room: the cuts are 9 and 21, the result {80, 91, 129}.
        const int cut = std::min(room, RoundHalfEven(double(take) * room / slack));
        widths[i] -= cut;
        taken += cut;
        if (widest == widths.size() || widths[i] - leastOf(i) > widths[widest] - leastOf(widest))
            widest = i;
    }
    // The rounded cuts can miss take by a few pixels. The column with the most room left settles
    // the difference, and gets pixels back if too much was cut.
    if (widest < widths.size())
        widths[widest] -= std::min(take - taken, widths[widest] - leastOf(widest));
}

} // namespace

bool FitColumnsToWidth(std::vector<int>& widths, int fixedCols, int clientWidth, int gridLineWidth, const std::vector<int>& least)
{
    const int colCount = int(widths.size());
    if (colCount <= fixedCols || clientWidth == 0)
        return false;
    const std::vector<int> before = widths;
    int available = clientWidth - (colCount - fixedCols) * gridLineWidth;
    for (int i = 0; i < fixedCols; ++i)
        available -= widths[size_t(i)] + gridLineWidth;
    const int sum = std::accumulate(widths.begin() + fixedCols, widths.end(), 0);
    if (sum == 0)
        return false;
    if (sum != available) {
        const double factor = double(available) / double(sum);
        int total = 0;
        for (int i = fixedCols; i < colCount; ++i) {
            widths[size_t(i)] = RoundHalfEven(widths[size_t(i)] * factor);
            total += widths[size_t(i)];
        }
        if (total != available) {
            // Three columns of 100 in 301 available pixels stay at 100 after rounding, and the
            // last becomes 101. If the last is hidden, the first visible one takes the remainder.
            int target = colCount - 1;
            if (widths[size_t(target)] == 0) {
                for (int i = fixedCols; i < colCount; ++i)
                    if (widths[size_t(i)] != 0) {
                        target = i;
                        break;
                    }
            }
            widths[size_t(target)] += available - total;
        }
    }
    HoldLeastWidths(widths, fixedCols, least);
    return widths != before;
}

TColSizedArgs RedistributeAfterDrag(std::vector<int>& w, int fixedCols, int col, int proposed, int minColSize)
{
    const int last = int(w.size()) - 1;
    int newSize = proposed;
    // A hidden column has no width of its own to drag, so the drag goes to its left neighbour: 80
    // wide with 20 proposed becomes 100.
    if (w[size_t(col)] == 0) {
        if (col > fixedCols && col > 0) {
            --col;
            newSize += w[size_t(col)];
        } else {
            newSize = 0;
        }
    }
    // The last column has nothing on its right to trade with, so the drag is recast for the column
    // before it: with widths 100 and 60, dragging the last to 40 asks for 120 on its neighbour.
    if (col == last) {
        col = std::max(col - 1, 0);
        newSize = w[size_t(col)] + w[size_t(last)] - newSize;
    }
    if (newSize < minColSize && w[size_t(col)] != 0)
        newSize = minColSize;
    // Filled after the redirections above, so Index can differ from the column passed in, and
    // before any width changes, so OldSize is still the old width.
    const TColSizedArgs args{col, w[size_t(col)], newSize};

    int right = 0;
    for (int j = col + 1; j <= last; ++j)
        right += w[size_t(j)];
    if (right == 0)
        right = 1;
    const int remaining = w[size_t(col)] + right - newSize;
    const double factor = double(remaining) / double(right);
    const int before = w[size_t(col)];
    w[size_t(col)] = 0;
    int total = 0;
    for (int j = col + 1; j <= last; ++j) {
        if (w[size_t(j)] > 0)
            w[size_t(j)] = std::max(RoundHalfEven(w[size_t(j)] * factor), minColSize);
        total += w[size_t(j)];
    }
    // Whatever the right columns took beyond remaining comes off the dragged one. {100, 60, 40}
    // dragged to 180 with a minimum of 30 leaves 20 for the right; both stop at 30, so the dragged
    // column gets 180 - (60 - 20) = 140 and the sum stays 200.
    w[size_t(col)] = newSize - (total - remaining);
    if (w[size_t(col)] < minColSize && before != 0) {
        // Raising the column to the minimum must not make the columns wider than before: the
        // pixels come back from the columns on the right, the last one first.
        int excess = minColSize - w[size_t(col)];
        w[size_t(col)] = minColSize;
        for (int j = last; j > col && excess > 0; --j) {
            const int take = std::min(excess, std::max(0, w[size_t(j)] - minColSize));
            w[size_t(j)] -= take;
            excess -= take;
        }
    }
    return args;
}

int SizingLineMinimum(const std::vector<int>& widths, int col, int gridLineWidth, int minColSize)
{
    int x = 0;
    for (int j = 0; j < col && j < int(widths.size()); ++j)
        x += widths[size_t(j)] + gridLineWidth;
    return x + minColSize;
}

std::vector<int> SpreadColumnsEvenly(const TSpreadInput& in)
{
    const int n = in.ColCount - in.FixedCols;
    if (n <= 0)
        return {};
    int available = in.OuterWidth - in.FixedColsWidth;
    if (in.BorderSingle)
        available -= 4;
    if (in.VerticalScrollShown)
        available -= 15;
    // FixedColsWidth holds widths without grid lines, so the lines of all columns are deducted
    // here, those of the fixed ones included.
    available -= in.ColCount * in.GridLineWidth;
    const int w = RoundHalfEven(double(available) / double(n));
    std::vector<int> out(size_t(n), w);
    // The remainder can have either sign: 397 over three columns gives 132, 132, 133, and 399 over
    // two gives 200, 199.
    if (n * w != available)
        out.back() = w + available - n * w;
    return out;
}

// The tests run in order of priority and each sees what the earlier ones left: goLeft | goRight
// loses goRight in the first test, so the second does not apply.
TTxtOptions NormaliseTxtOptions(TTxtOptions o)
{
    if (o & goLeft)
        o &= TTxtOptions(~(goRight | goCenter));
    if (o & goRight)
        o &= TTxtOptions(~(goLeft | goCenter));
    if (o & goCenter)
        o &= TTxtOptions(~(goLeft | goRight));
    if (o & goWordBreak)
        o &= TTxtOptions(~goVCenter);
    if (o & goVCenter)
        o &= TTxtOptions(~goWordBreak);
    return o;
}

// Expects normalised options. With goLeft and goRight both set, right would win here, while
// NormaliseTxtOptions() keeps left.
int TxtOptionsToFlags(TTxtOptions o)
{
    int flags = (o & goWordBreak) ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
    flags |= (o & goVCenter) ? int(Qt::AlignVCenter) : int(Qt::AlignTop);
    if (o & goRight)
        flags |= Qt::AlignRight;
    else if (o & goCenter)
        flags |= Qt::AlignHCenter;
    else
        flags |= Qt::AlignLeft;
    if (o & goNoClip)
        flags |= Qt::TextDontClip;
    return flags;
}

QRect CellTextRect(const QRect& cell, int xOffset, int yOffset, TTextAlign align, int spaceLeft, int spaceRight)
{
    // Right and bottom end one pixel inside the cell; the rectangle is exclusive there.
    int left = cell.left() + xOffset;
    int right = cell.left() + cell.width() - 1;
    if (align == TTextAlign::Left)
        left += spaceLeft;
    else if (align == TTextAlign::Right)
        right -= spaceRight;
    const int top = cell.top() + yOffset;
    const int bottom = cell.top() + cell.height() - 1;
    // QRect counts its bottom right corner as inside, hence the further - 1. A cell at x 10, 100
    // wide, with offset 2 and a left margin of 3 gives a text rectangle from x 15 to 108.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace px::controls
