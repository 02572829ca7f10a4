/*
 * Reads and sets a view's row selection through its selection model, and does nothing when the
 * view has none.
 */
#include "controls/grids/GridAuswahl.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace px::controls {

QList<int> AusgewaehlteZeilen(const QAbstractItemView* view, int zeilen)
{
    QList<int> out;
    if (!view->selectionModel())
        return out;
    for (const QModelIndex& i : view->selectionModel()->selectedRows(0))
        if (i.row() >= 0 && i.row() < zeilen)
            out << i.row();
    return out;
}

void WaehleZeilen(QAbstractItemView* view, const QList<int>& zeilen)
{
    if (!view->selectionModel() || !view->model())
        return;
    // Gathered first and applied in one go: ClearAndSelect per row would leave just the last one
    // marked. An empty list clears the selection.
    QItemSelection neu;
    for (int row : zeilen) {
        const QModelIndex i = view->model()->index(row, 0);
        neu.select(i, i);
    }
    view->selectionModel()->select(neu, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace px::controls
