#pragma once
// The budget planner's charts on Qt Charts: the summary's pies or bars of the largest budgets, the
// overview's actual-against-budget bars and the savings goals' area chart against the free capital.
#include "planning/budget/uBudgetEinmalSparziele.h"
#include "planning/budget/uObjBerechnungBudget.h"

#include <QDialog>
#include <cstdint>
#include <vector>

class QChart;
class QChartView;

namespace px::planning {

// A chart view with its own chart, titled, legend at the right.
QChartView* BudgetDiagramm(QWidget* parent, const QString& name, const QString& titel);
// The points as a pie (kreis) or as one bar each; point i takes the theme's i-th colour either way.
void FuelleBudgetDiagramm(QChart* chart, const std::vector<TDiagrammPunkt>& punkte, bool kreis);
// The two bar series "Aktuell" and "Budgetiert", one category per row in grid order.
void FuelleSollIstDiagramm(QChart* chart, const std::vector<TBudgetAuswertung>& zeilen);
// The monthly savings as an area over the months, the free capital as a line (red when the peak
// is above it).
void FuelleSparDiagramm(QChart* chart, const TSparKurve& kurve, std::int64_t kapital);

// "Sparziele bezogen auf Monate": the chart of all goals with the free capital.
class TFormGrafikSparziele : public QDialog {
    Q_OBJECT
public:
    TFormGrafikSparziele(const std::vector<TSparWert>& werte, std::int64_t kapital, QWidget* parent = nullptr);
    QChartView* Chart = nullptr;
};

} // namespace px::planning
