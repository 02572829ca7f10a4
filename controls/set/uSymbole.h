#pragma once
// Small pictures the program draws itself: the form of an evaluation and the planning tools.
#include <QIcon>

namespace px::controls {

// 0 table, 1 bars, 2 pie, 3 lines; any other value the table.
QIcon BerichtFormSymbol(int form);
// The planning overview's tools: 0 budget, 1 forecast, 2 financing, 3 payments, 4 tax preview,
// 5 salary calculator, 6 pension; any other value none.
QIcon PlanungSymbol(int werkzeug);

} // namespace px::controls
