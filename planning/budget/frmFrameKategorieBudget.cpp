#include "planning/budget/frmFrameKategorieBudget.h"

#include "controls/charts/ChartZahlen.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "entities/categories/uDzoKategorie.h"
#include "planning/budget/uBudgetPlanung.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace px::planning {

TFrameKategorieBudget::TFrameKategorieBudget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameKategorieBudget1"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    LabelBudget = new QLabel(this);
    LabelBudget->setObjectName(QStringLiteral("LabelBudget"));
    v->addWidget(LabelBudget);
    auto* chart = px::controls::NeuesDiagramm();
    chart->setTitle(QStringLiteral("Kategorie"));
    QFont f(QStringLiteral("Tahoma"));
    chart->setTitleFont(f);
    chart->setTitleBrush(QColor(Qt::darkBlue));
    chart->legend()->hide();
    auto* serie = new QBarSeries(chart);
    serie->setName(QStringLiteral("Einnahmen"));
    chart->addSeries(serie);
    Chart = new QChartView(chart, this);
    Chart->setMinimumHeight(120);
    v->addWidget(Chart, 1);
}

void TFrameKategorieBudget::LoadKategorie(int kategorieId)
{
    KategorieID = kategorieId;
    const QDate heute = dateFromDayNumber(todayDayNumber());
    Jahr = heute.year();
    Monat = heute.month();
    Tag = heute.day();
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!kat)
        return;
    tKeyValueBearbeitung frage, antwort;
    frage.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
    frage.AddInteger(QStringLiteral("KategorieID"), kategorieId);
    kat->KvbFunktion(frage, antwort);
    if (antwort.GetInteger(QStringLiteral("RC")) != 0)
        return;
    BaumID = antwort.GetInteger(QStringLiteral("BaumID"));
    // The answer's text is German ("1.234,5"); the process locale plays no part.
    Budget = StrToFloatDefTS(antwort.GetString(QStringLiteral("Budget")), 0);
    ZeitraumMonat = antwort.GetInteger(QStringLiteral("ZeitraumMonat"));
    const QString zeitraum = ZeitraumText(ZeitraumMonat);
    LabelBudget->setText(Budget == 0 ? QStringLiteral("Kein Budget")
                                     : QStringLiteral("Budget: %1 €%2").arg(germanLocale().toString(Budget, 'f', 2),
                                                                            zeitraum.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(zeitraum)));
}

} // namespace px::planning
