#include "documents/vehicles/VerbrauchGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>

namespace px::documents {

TVerbrauchGrid::TVerbrauchGrid(QWidget* parent) : TNewCustomGrid(parent) {}

void TVerbrauchGrid::PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    opt.index = index;
    opt.text = index.data(Qt::DisplayRole).toString();
    opt.features |= QStyleOptionViewItem::HasDisplay;
    const QVariant ausrichtung = index.data(Qt::TextAlignmentRole);
    if (ausrichtung.isValid())
        opt.displayAlignment = Qt::Alignment(ausrichtung.toInt());
    const QVariant haken = index.data(Qt::CheckStateRole);
    if (haken.isValid()) {
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        opt.checkState = Qt::CheckState(haken.toInt());
    }
    // A value that begins with three blanks is a warning: drawn in red.
    if (opt.text.startsWith(QLatin1String("   ")))
        opt.palette.setColor(QPalette::Text, Qt::red);
    QStyle* s = style() ? style() : QApplication::style();
    s->drawControl(QStyle::CE_ItemViewItem, &opt, painter, this);
}

} // namespace px::documents
