#include "planning/budget/frmBudgetGrafik.h"

#include "controls/charts/ChartZahlen.h"
#include "base/NumberDate.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace px::planning {

namespace {

void Leeren(QChart* chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
}

double Euro(std::int64_t cents) { return double(cents) / 100.0; }

// The euro axis at the left, from 0 to a tenth above the highest value.
QValueAxis* EuroAchse(QChart* chart, double hoechster)
{
    auto* y = new QValueAxis;
    y->setRange(0, hoechster > 0 ? hoechster * 1.1 : 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTitleText(QStringLiteral("€"));
    chart->addAxis(y, Qt::AlignLeft);
    return y;
}

qint64 Zeitpunkt(double tag) { return QDateTime(dateFromDayNumber(std::floor(tag)), QTime(0, 0)).toMSecsSinceEpoch(); }

} // namespace

QChartView* BudgetDiagramm(QWidget* parent, const QString& name, const QString& titel)
{
    auto* chart = px::controls::NeuesDiagramm();
    chart->setTitle(titel);
    chart->legend()->setAlignment(Qt::AlignRight);
    auto* v = new QChartView(chart, parent);
    v->setObjectName(name);
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumHeight(220);
    return v;
}

void FuelleBudgetDiagramm(QChart* chart, const std::vector<TDiagrammPunkt>& punkte, bool kreis)
{
    Leeren(chart);
    if (kreis) {
        auto* pie = new QPieSeries;
        pie->setObjectName(QStringLiteral("Kreis"));
        for (const TDiagrammPunkt& p : punkte)
            pie->append(p.Name, Euro(p.Betrag));
        chart->addSeries(pie);
        return;
    }
    auto* bars = new QBarSeries;
    bars->setObjectName(QStringLiteral("Balken"));
    double hoechster = 0;
    for (const TDiagrammPunkt& p : punkte) {
        auto* set = new QBarSet(p.Name);
        *set << Euro(p.Betrag);
        bars->append(set);
        hoechster = std::max(hoechster, Euro(p.Betrag));
    }
    chart->addSeries(bars);
    bars->attachAxis(EuroAchse(chart, hoechster));
}

void FuelleSollIstDiagramm(QChart* chart, const std::vector<TBudgetAuswertung>& zeilen)
{
    Leeren(chart);
    auto* aktuell = new QBarSet(QStringLiteral("Aktuell"));
    auto* budgetiert = new QBarSet(QStringLiteral("Budgetiert"));
    QStringList kategorien;
    double hoechster = 0;
    for (const TBudgetAuswertung& z : zeilen) {
        const double a = std::round(Euro(z.Aktuell) * 100) / 100, b = std::round(Euro(z.Budgetiert) * 100) / 100;
        *aktuell << a;
        *budgetiert << b;
        kategorien << z.Kategorie;
        hoechster = std::max({hoechster, std::abs(a), std::abs(b)});
    }
    auto* serie = new QBarSeries;
    serie->append(aktuell);
    serie->append(budgetiert);
    chart->addSeries(serie);
    auto* x = new QBarCategoryAxis;
    x->append(kategorien);
    chart->addAxis(x, Qt::AlignBottom);
    serie->attachAxis(x);
    serie->attachAxis(EuroAchse(chart, hoechster));
}

void FuelleSparDiagramm(QChart* chart, const TSparKurve& kurve, std::int64_t kapital)
{
    Leeren(chart);
    auto* oben = new QLineSeries;
    for (const auto& [tag, betrag] : kurve.Punkte)
        oben->append(double(Zeitpunkt(tag)), Euro(betrag));
    auto* flaeche = new QAreaSeries(oben);
    // The area does not own its edge.
    oben->setParent(flaeche);
    flaeche->setName(QStringLiteral("Monatliche Sparrate"));
    chart->addSeries(flaeche);
    auto* linie = new QLineSeries;
    linie->setName(QStringLiteral("Freies Kapital"));
    const double von = kurve.Punkte.empty() ? todayDayNumber() : kurve.Von, bis = kurve.Punkte.empty() ? todayDayNumber() + 365 : kurve.Bis;
    linie->append(double(Zeitpunkt(von)), Euro(kapital));
    linie->append(double(Zeitpunkt(bis)), Euro(kapital));
    QPen stift(kurve.UeberKapital(kapital) ? QColor(Qt::red) : QColor(Qt::darkGreen));
    stift.setWidth(2);
    linie->setPen(stift);
    chart->addSeries(linie);
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("MM.yyyy"));
    x->setRange(QDateTime::fromMSecsSinceEpoch(Zeitpunkt(von)), QDateTime::fromMSecsSinceEpoch(Zeitpunkt(std::max(bis, von + 1))));
    chart->addAxis(x, Qt::AlignBottom);
    QValueAxis* y = EuroAchse(chart, Euro(std::max(kurve.Spitze, kapital)));
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(flaeche), static_cast<QAbstractSeries*>(linie)}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

TFormGrafikSparziele::TFormGrafikSparziele(const std::vector<TSparWert>& werte, std::int64_t kapital, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormGrafikSparziele"));
    setWindowTitle(QStringLiteral("Sparziele bezogen auf Monate"));
    auto* v = new QVBoxLayout(this);
    Chart = BudgetDiagramm(this, QStringLiteral("ChartSparziele"), QString());
    FuelleSparDiagramm(Chart->chart(), SparKurve(werte), kapital);
    v->addWidget(Chart, 1);
    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* ok = knoepfe->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    v->addWidget(knoepfe);
    resize(640, 400);
}

} // namespace px::planning
