#pragma once
// Where the start page's blocks go: one or two columns in the scroll area, widget-free.
#include <QList>
#include <QRect>

namespace px::shell {

struct StartLayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    int topMargin = 10;
    int maxColumns = 2;
    int singleColumnLimit = 550;   // up to this client width blocks take the whole width
    int columnWidth = 280;
    QList<int> heights;            // block heights in page order
};

struct StartLayoutResult {
    int columns = 0;
    int blockWidth = 0;
    QList<QRect> blocks;   // geometry of each block in the scroll area
    QList<QRect> inner;    // geometry of each block's inner panel inside its block
};

StartLayoutResult LayoutStartBlocks(const StartLayoutInput& in);

} // namespace px::shell
