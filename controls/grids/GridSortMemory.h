#pragma once
// The grid side of the sort memory: which column a page's grid was sorted by, per account, kept by
// the reports object in table TableSort. Pages store it when they are left and restore it after
// filling their grid.
#include "controls/grids/OutlGrid.h"

namespace px {
class TDzoBerichte;
}

namespace px::controls {

// The first sorted column by its field name; a hidden sorted column is stored as no sort.
void SaveTableSort(TDzoBerichte& berichte, int kontoId, const QString& name, const TNewCustomGrid* grid);
// Sorts the column of the stored name again; without a stored sort or such a column nothing changes.
void LoadTableSort(TDzoBerichte& berichte, int kontoId, const QString& name, TNewCustomGrid* grid);

} // namespace px::controls
