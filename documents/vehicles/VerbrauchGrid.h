#pragma once
// The grid of the consumption pages: the program's grid over an item model, cells drawn as the
// model gives them (text, alignment, check state), so export and PDF output take it as they are.
#include "controls/grids/OutlGrid.h"

namespace px::documents {

class TVerbrauchGrid : public controls::TNewCustomGrid {
    Q_OBJECT
public:
    explicit TVerbrauchGrid(QWidget* parent = nullptr);
    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace px::documents
