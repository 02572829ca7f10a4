// Axis labels of a chart drawn on screen, read back from its scene.
#include "controls/charts/ChartZahlen.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QValueAxis>
#include <gtest/gtest.h>

namespace {

QStringList Beschriftungen(QChart* chart, const char* format)
{
    auto* serie = new QLineSeries;
    serie->append(0, 0);
    serie->append(1, 18997.9);
    chart->addSeries(serie);
    auto* y = new QValueAxis;
    y->setRange(0, 20000);
    y->setTickCount(3);
    y->setLabelFormat(QString::fromLatin1(format));
    chart->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(y);
    QChartView view(chart);
    view.resize(400, 300);
    view.show();
    view.grab();
    QStringList texte;
    for (QGraphicsItem* i : chart->scene()->items()) {
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(i))
            texte << t->toPlainText();
        else if (auto* s = dynamic_cast<QGraphicsSimpleTextItem*>(i))
            texte << s->text();
    }
    view.setChart(new QChart);
    delete chart;
    return texte;
}

TEST(ChartZahlen, AxisLabelsUseTheGermanNumberFormat)
{
    const QStringList zwei = Beschriftungen(px::controls::NeuesDiagramm(), "%.2f");
    EXPECT_TRUE(zwei.contains(QStringLiteral("10.000,00"))) << zwei.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(zwei.contains(QStringLiteral("10000.00")));
    const QStringList ganz = Beschriftungen(px::controls::NeuesDiagramm(), "%.0f");
    EXPECT_TRUE(ganz.contains(QStringLiteral("20.000"))) << ganz.join(QLatin1Char('|')).toStdString();
}

} // namespace
