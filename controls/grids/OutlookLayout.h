#pragma once
// Column widths of the outlook layout as pure functions, so the grids and their tests share one
// arithmetic: fitting to the client width, the redistribution after a border drag, even spreading,
// and the text options of grid cells.
#include <QRect>
#include <cstdint>
#include <vector>

namespace px::controls {

// Nearest integer, halves to the even one (as the grid has always rounded).
int RoundHalfEven(double value);

// Scales the non-fixed columns so that they share the client width. Widths of 0 are hidden columns
// and stay 0. A column keeps its least width (by index; none when missing), taken from the others.
// Returns false when nothing changed.
bool FitColumnsToWidth(std::vector<int>& widths, int fixedCols, int clientWidth, int gridLineWidth,
                       const std::vector<int>& least = {});

// What a release of a dragged column border reports before any width changes.
struct TColSizedArgs {
    int Index = -1;
    int OldSize = 0;
    int NewSize = 0;
};

// The redistribution after the right border of column col was dragged to the proposed width in the
// outlook layout: col gets its new width and the columns right of it give or take the difference in
// their proportions, so the total stays the same.
TColSizedArgs RedistributeAfterDrag(std::vector<int>& widths, int fixedCols, int col, int proposed, int minColSize);

// The leftmost position of the sizing line while the border of column col is dragged.
int SizingLineMinimum(const std::vector<int>& widths, int col, int gridLineWidth, int minColSize);

struct TSpreadInput {
    int OuterWidth = 0;
    int FixedColsWidth = 0; // sum of the fixed columns' widths
    int ColCount = 0;
    int FixedCols = 0;
    int GridLineWidth = 1;
    bool BorderSingle = false;
    bool VerticalScrollShown = false;
};
// Even spreading outside the outlook layout: the widths of the non-fixed columns.
std::vector<int> SpreadColumnsEvenly(const TSpreadInput& in);

// Text layout options of grid cells; a set is a byte of these bits.
enum TTxtOption : std::uint8_t {
    goWordBreak = 1 << 0,
    goVCenter = 1 << 1,
    goLeft = 1 << 2,
    goRight = 1 << 3,
    goCenter = 1 << 4,
    goNoClip = 1 << 5,
};
using TTxtOptions = std::uint8_t;

// At most one horizontal alignment (left before right before centre); word break wins over
// vertical centring.
TTxtOptions NormaliseTxtOptions(TTxtOptions options);
// Qt text flags (Qt::AlignmentFlag | Qt::TextFlag) for drawing a cell text.
int TxtOptionsToFlags(TTxtOptions options);

enum class TTextAlign { Left, Right, Center };
// The text rectangle of a data-bound cell or title: from the offsets to one pixel inside the right
// and bottom edge, with the extra margin on the aligned side only.
QRect CellTextRect(const QRect& cell, int xOffset, int yOffset, TTextAlign align, int spaceLeft, int spaceRight);

} // namespace px::controls
