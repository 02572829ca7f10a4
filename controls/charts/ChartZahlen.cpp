/*
 * Gives charts German number formatting and replaces a bar series' own value labels with text
 * items placed by hand. BalkenWerte reads the sets once, creates the items as children of the
 * chart and keeps their bar positions in a list shared with a placement lambda. That lambda runs
 * once at the end of the call and again on each plotAreaChanged, so values added to the sets later
 * get no label.
 */
#include "controls/charts/ChartZahlen.h"

#include "base/NumberDate.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QStackedBarSeries>

#include <cmath>
#include <memory>
#include <vector>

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

namespace {

struct TBalkenWert {
    QGraphicsSimpleTextItem* text;
    QColor innen;
    double x;     // the bar's centre on the category axis
    double unten; // its foot and its top in values
    double oben;
};

} // namespace

void BalkenWerte(QChart* chart, QAbstractBarSeries* serie, int stellen, const QString& einheit)
{
    // Line order matters: the labels are switched off further down, so a second call for the same
    // series returns here instead of adding a second set of items.
    if (!serie->isLabelsVisible())
        return;
    const bool gestapelt = qobject_cast<QStackedBarSeries*>(serie) != nullptr;
    const bool innen = serie->labelsPosition() != QAbstractBarSeries::LabelsOutsideEnd;
    const bool senkrecht = qAbs(qAbs(serie->labelsAngle()) - 90) < 1;
    const QList<QBarSet*> saetze = serie->barSets();
    auto werte = std::make_shared<std::vector<TBalkenWert>>();
    std::vector<double> stapel;
    for (qsizetype s = 0; s < saetze.size(); ++s) {
        QBarSet* satz = saetze[s];
        for (qsizetype i = 0; i < satz->count(); ++i) {
            if (size_t(i) >= stapel.size())
                stapel.resize(size_t(i) + 1, 0.0);
            const double v = satz->at(i);
            // In a stacked series a bar starts where the earlier sets of its category end: values
            // 5 and 3 give 0 to 5 and 5 to 8. The sum grows before the skip below, so a set with
            // transparent labels still lifts the ones above it.
            const double fuss = gestapelt ? stapel[size_t(i)] : 0.0;
            if (gestapelt)
                stapel[size_t(i)] += v;
            if (satz->labelColor().alpha() == 0 || v == 0)
                continue;
            const double breite = serie->barWidth();
            // Grouped sets share the bar width around the category's index. With width 0.5 and two
            // sets, category 1 has its centres at 0.875 and 1.125.
            const double mitte = gestapelt ? double(i) : i - breite / 2 + (s + 0.5) * breite / double(saetze.size());
            auto* t = new QGraphicsSimpleTextItem(germanLocale().toString(v, 'f', stellen) + einheit, chart);
            t->setFont(satz->labelFont());
            t->setZValue(10);
            if (senkrecht)
                t->setRotation(-90);
            werte->push_back({t, satz->labelColor(), mitte, fuss, fuss + v});
        }
    }
    serie->setLabelsVisible(false);
    const QColor aussen = chart->palette().color(QPalette::WindowText);
    QPointer<QAbstractBarSeries> ziel(serie);
    auto setzen = [chart, ziel, werte, innen, senkrecht, aussen] {
        if (!ziel)
            return;
        for (const TBalkenWert& w : *werte) {
            const QPointF oben = chart->mapToPosition(QPointF(w.x, w.oben), ziel);
            const QPointF unten = chart->mapToPosition(QPointF(w.x, w.unten), ziel);
            const QRectF r = w.text->boundingRect();
            // Along the bar a turned label takes its width, a level one its height.
            const double laenge = senkrecht ? r.width() : r.height();
            const double quer = senkrecht ? r.height() : r.width();
            const double rand = 3;
            // The label needs a margin of 3 at both ends: one 30 long goes inside from a bar
            // length of 36.
            const bool passt = innen && std::abs(unten.y() - oben.y()) >= laenge + 2 * rand;
            // A bar below zero ends at its foot on screen: its label mirrors.
            const bool aufwaerts = oben.y() <= unten.y();
            // Screen y grows downwards. With the bar's end at y 100 and a label 30 long, start is
            // 103 inside and 67 outside.
            double start;
            if (aufwaerts)
                start = passt ? oben.y() + rand : oben.y() - rand - laenge;
            else
                start = passt ? oben.y() - rand - laenge : oben.y() + rand;
            w.text->setBrush(passt ? w.innen : aussen);
            // A label turned by -90 degrees runs upwards from its origin.
            w.text->setPos(oben.x() - quer / 2, senkrecht ? start + laenge : start);
        }
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, setzen);
    setzen();
}

} // namespace px::controls
