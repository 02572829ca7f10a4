#include "controls/grids/GridSortMemory.h"

#include "entities/reports/uDzoBerichte.h"

namespace px::controls {

void SaveTableSort(TDzoBerichte& berichte, int kontoId, const QString& name, const TNewCustomGrid* grid)
{
    if (!grid || name.isEmpty())
        return;
    QString spalte = QStringLiteral(" ");
    int richtung = 0;
    for (int c = 0; c < grid->ColCount(); ++c) {
        const int state = grid->SortState(c);
        if (state == 0)
            continue;
        if (grid->ColVisible(c)) {
            spalte = grid->ColumnFieldName(c);
            richtung = state == 2 ? -1 : 1;
        }
        break;
    }
    berichte.SaveTableSort(kontoId, name, spalte, richtung);
}

void LoadTableSort(TDzoBerichte& berichte, int kontoId, const QString& name, TNewCustomGrid* grid)
{
    if (!grid)
        return;
    QString spalte;
    int richtung = 0;
    if (!berichte.LoadTableSort(kontoId, name, spalte, richtung))
        return;
    for (int c = 0; c < grid->ColCount(); ++c) {
        if (grid->ColumnFieldName(c) == spalte) {
            grid->SetSortState(c, richtung < 0 ? 2 : richtung);
            return;
        }
    }
}

} // namespace px::controls
