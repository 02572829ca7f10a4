// Axis labels of a chart drawn on screen, read back from its scene.
#include "controls/charts/ChartZahlen.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Takes over the chart and deletes it, so the caller needs a new one for each format.
QStringList Beschriftungen(QChart* chart, const char* format)
{
    auto* serie = new QLineSeries;
    serie->append(0, 0);
    serie->append(1, 18997.9);
    chart->addSeries(serie);
    auto* y = new QValueAxis;
    y->setRange(0, 20000);
    // Three ticks over 0 to 20000 put labels at 0, 10000 and 20000, the values the test looks for.
    y->setTickCount(3);
    y->setLabelFormat(QString::fromLatin1(format));
    chart->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(y);
    QChartView view(chart);
    view.resize(400, 300);
    view.show();
    // Grabbing renders the view, so the axis labels are laid out before the scene is read.
    view.grab();
    QStringList texte;
    for (QGraphicsItem* i : chart->scene()->items()) {
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(i))
            texte << t->toPlainText();
        else if (auto* s = dynamic_cast<QGraphicsSimpleTextItem*>(i))
            texte << s->text();
    }
    // setChart hands the previous chart back to the caller, which is why it is deleted here; the
    // view owns the empty replacement.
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

// A label's text with its scene rectangle. The rectangle includes the item's rotation, so an
// upright label is higher than it is wide.
struct TBeschriftung {
    QString text;
    QRectF ort;
};

// Bars of 51.70, 1,200.00 and 0.40 with their values inside the bars' ends, turned upright.
TEST(ChartZahlen, BarValuesKeepTheirDecimalsAndStandAtTheirBarsEnds)
{
    QChart* chart = px::controls::NeuesDiagramm();
    // The bars are recognised in the scene by this fill colour.
    const QColor farbe(92, 131, 180);
    auto* satz = new QBarSet(QString());
    *satz << 51.7 << 1200 << 0.4;
    satz->setColor(farbe);
    satz->setLabelColor(Qt::white);
    auto* serie = new QBarSeries;
    serie->append(satz);
    serie->setLabelsVisible(true);
    serie->setLabelsAngle(-90);
    serie->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(serie);
    auto* x = new QBarCategoryAxis;
    x->append({QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär")});
    auto* y = new QValueAxis;
    y->setRange(0, 1500);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(x);
    serie->attachAxis(y);
    // Called after both axes are attached, because the labels are placed through the series'
    // mapping from values to positions.
    px::controls::BalkenWerte(chart, serie, 2, QStringLiteral(" €"));
    // Its marker would count as a fourth bar.
    chart->legend()->hide();

    QChartView view(chart);
    view.resize(500, 400);
    view.show();
    view.grab();
    QList<TBeschriftung> texte;
    QList<QRectF> balken;
    for (QGraphicsItem* i : chart->scene()->items()) {
        // Hidden items, such as those of the legend, stay out of both lists.
        if (!i->isVisible())
            continue;
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(i))
            texte << TBeschriftung{t->toPlainText(), i->sceneBoundingRect()};
        else if (auto* s = dynamic_cast<QGraphicsSimpleTextItem*>(i))
            texte << TBeschriftung{s->text(), i->sceneBoundingRect()};
        else if (auto* r = dynamic_cast<QGraphicsRectItem*>(i); r && r->brush().color() == farbe)
            balken << r->sceneBoundingRect();
    }
    // The scene does not list its items from left to right. Sorting makes the index match the
    // category: 0 is Jan, 1 is Feb, 2 is Mär.
    std::sort(balken.begin(), balken.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    // A fatal check, since the code below indexes three bars.
    ASSERT_EQ(balken.size(), 3);
    auto finde = [&](const QString& text) {
        for (const TBeschriftung& b : texte)
            if (b.text == text)
                return b.ort;
        // The lambda returns a value, so it cannot use a fatal assertion; it records the failure
        // and goes on with an empty rectangle.
        ADD_FAILURE() << "kein Text " << text.toStdString();
        return QRectF();
    };
    // This text would be the series' own label for 51.7, which must have been switched off.
    for (const TBeschriftung& b : texte)
        EXPECT_NE(b.text, QStringLiteral("51,7"));
    // Tall bars hold their figure at their top end, a low one carries it above.
    for (int i : {0, 1}) {
        const QRectF ort = finde(i == 0 ? QStringLiteral("51,70 €") : QStringLiteral("1.200,00 €"));
        EXPECT_NEAR(ort.center().x(), balken[i].center().x(), 2.0) << i;
        // On an axis up to 1500 in a view 400 high, the bar of 51.70 is less than 14 pixels tall
        // and too short for its upright figure. Hence just the bar of 1200 is checked for holding
        // its label, whose margin of 3 lies well within the limit of 10.
        if (i == 1) {
            EXPECT_TRUE(balken[i].contains(ort)) << i;
            EXPECT_LT(ort.top() - balken[i].top(), 10.0);
        }
    }
    const QRectF klein = finde(QStringLiteral("0,40 €"));
    // The bar of 0.40 is less than a pixel tall, so its label has to end at or above the bar's
    // top.
    EXPECT_LE(klein.bottom(), balken[2].top());
    EXPECT_GT(klein.height(), klein.width()); // upright
    view.setChart(new QChart);
    delete chart;
}

} // namespace

