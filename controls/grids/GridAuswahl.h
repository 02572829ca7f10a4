#pragma once
// Whole-row selections of a grid, by row number: what a page reads before it deletes or prints the
// marked rows, and sets again once its rows are read anew.
#include <QList>

class QAbstractItemView;

namespace px::controls {

// The marked rows below `zeilen`, in the order they were marked.
QList<int> AusgewaehlteZeilen(const QAbstractItemView* view, int zeilen);
// Marks exactly these rows, whole; the others lose their mark.
void WaehleZeilen(QAbstractItemView* view, const QList<int>& zeilen);

} // namespace px::controls
