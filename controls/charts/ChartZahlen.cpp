#include "controls/charts/ChartZahlen.h"

#include "base/NumberDate.h"

#include <QChart>

namespace px::controls {

void DeutscheZahlen(QChart* chart)
{
    chart->setLocale(germanLocale());
    chart->setLocalizeNumbers(true);
}

QChart* NeuesDiagramm()
{
    auto* chart = new QChart;
    DeutscheZahlen(chart);
    return chart;
}

} // namespace px::controls
