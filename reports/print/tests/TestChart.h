#pragma once
// A bar chart of one series over categories, owned by the caller's view.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>

namespace px::reports::test {

inline QChart* BalkenChart(const QString& reihe, const QList<qreal>& werte, const QStringList& kategorien)
{
    auto* set = new QBarSet(reihe);
    set->append(werte);
    auto* series = new QBarSeries;
    series->append(set);
    auto* chart = new QChart;
    chart->addSeries(series);
    auto* achse = new QBarCategoryAxis;
    achse->append(kategorien);
    chart->addAxis(achse, Qt::AlignBottom);
    series->attachAxis(achse);
    return chart;
}

} // namespace px::reports::test
