#include "reports/overview/frmSonderansicht.h"

#include "controls/charts/ChartZahlen.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/IdList.h"
#include "data/database/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "reports/closing/frmFrameAbschluss.h"
#include "reports/evaluation/uAuswertungChart.h"
#include "reports/evaluation/uAuswertungDienste.h"
#include "reports/evaluation/uAuswertungModelle.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace px::reports {

namespace {

TDzoBerichte* Berichte() { return GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); }

QStandardItem* Text(const QString& t)
{
    auto* i = new QStandardItem(t);
    i->setEditable(false);
    return i;
}

// "#,##0.00;-#,##0.00", red below 0 when asked.
QStandardItem* Betrag(qint64 cent, bool rot = true, bool leer = false)
{
    auto* i = Text(leer ? QString() : BetragText(cent));
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    i->setData(double(cent) / 100.0, Qt::UserRole);
    if (rot && cent < 0 && !leer)
        i->setForeground(QColor(Qt::red));
    return i;
}

} // namespace

TFrameSonderansicht::TFrameSonderansicht(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Sonderansicht"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Meldung = new QLabel(this);
    Meldung->setObjectName(QStringLiteral("Meldung"));
    Meldung->setWordWrap(true);
    Meldung->setAlignment(Qt::AlignCenter);
    l->addWidget(Meldung);
    Modell = new QStandardItemModel(this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("DBGridVerbindlich"));
    Grid->setModel(Modell);
    Grid->setAlternatingRowColors(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(Grid, 1);
    Chart = new QChartView(this);
    Chart->setObjectName(QStringLiteral("ChartOben"));
    Chart->setRenderHint(QPainter::Antialiasing);
    l->addWidget(Chart, 1);
    Chart->hide();
    Meldung->hide();
}

void TFrameSonderansicht::ZeigeMeldung(const QString& text)
{
    Grid->hide();
    Chart->hide();
    Meldung->setText(text);
    Meldung->show();
}

void TFrameSonderansicht::ZeigeGrid()
{
    Meldung->hide();
    Chart->hide();
    Grid->show();
    Grid->resizeColumnsToContents();
}

void TFrameSonderansicht::LoadBericht(int berichtId, int typ)
{
    Modell->clear();
    Vermoegen.clear();
    Termine.clear();
    Vergleich = TVergleich();
    if (Abschluss)
        Abschluss->setVisible(typ == 28);
    if (typ == 28) {
        Grid->hide();
        Chart->hide();
        Meldung->hide();
        if (!Abschluss) {
            Abschluss = new TFrameAbschluss(this);
            layout()->addWidget(Abschluss);
        }
        Abschluss->show();
        Abschluss->LoadBericht(berichtId);
    } else if (typ == 20 || typ == 23 || typ == 24)
        ShowVermoegen(berichtId, typ);
    else if (typ == 21 || typ == 22)
        ShowTermine(berichtId, typ == 21 ? 0 : 1);
    else if (typ >= 25 && typ <= 27)
        ShowVergleich(berichtId, typ - 24);
    if (Berichte())
        Berichte()->Seek(berichtId);
}

void TFrameSonderansicht::ShowVermoegen(int berichtId, int typ)
{
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(berichtId))
        return;
    const double stichtag = b->GetDatumMax() != 0 ? b->GetDatumMax() : todayDayNumber();
    QString konto = b->GetKonto();
    if ((typ == 23 || typ == 24) && konto.trimmed().isEmpty()) {
        // The debts overview keeps the accounts it found as its own list.
        auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        const QString ids = k ? k->GetKontoIDsByTypen(typ == 23 ? QStringLiteral("303") : QStringLiteral("304")) : QString();
        if (!ids.isEmpty()) {
            konto = QStringLiteral("(") + ids + QStringLiteral(")");
            b->UpdateColumn(berichtId, QStringLiteral("Konto"), konto);
            b->Refresh();
            b->Seek(berichtId);
        }
    }
    QString fehler;
    const auto liste = BerichtKontoListe(konto, &fehler);
    if (!fehler.isEmpty()) {
        ZeigeMeldung(fehler);
        return;
    }
    const int art = b->GetArtKonto(), form = b->GetBerichtForm();
    Vermoegen = GruppiereVermoegen(LeseKontoWerte(typ, liste, stichtag), art);
    if (form >= 1 && form <= 3) {
        auto* chart = px::controls::NeuesDiagramm();
        chart->setBackgroundVisible(false);
        if (form == 2) {
            auto* s = new QPieSeries(chart);
            s->setHoleSize(0.0);
            for (int i = 0; i < Vermoegen.size(); ++i) {
                QPieSlice* p = s->append(Vermoegen[i].kontoname, std::abs(double(Vermoegen[i].cent)) / 100.0);
                p->setColor(PaletteFarbe(i));
            }
            chart->addSeries(s);
        } else if (form == 1) {
            auto* s = new QBarSeries(chart);
            auto* set = new QBarSet(QStringLiteral("Betrag"), s);
            QStringList namen;
            for (int i = 0; i < Vermoegen.size(); ++i) {
                *set << double(Vermoegen[i].cent) / 100.0;
                namen << Vermoegen[i].kontoname;
            }
            set->setColor(PaletteFarbe(0));
            s->append(set);
            chart->addSeries(s);
            auto* x = new QBarCategoryAxis(chart);
            x->append(namen);
            auto* y = new QValueAxis(chart);
            chart->addAxis(x, Qt::AlignBottom);
            chart->addAxis(y, Qt::AlignLeft);
            s->attachAxis(x);
            s->attachAxis(y);
        } else {
            auto* s = new QLineSeries(chart);
            for (int i = 0; i < Vermoegen.size(); ++i)
                s->append(i, double(Vermoegen[i].cent) / 100.0);
            chart->addSeries(s);
            chart->createDefaultAxes();
        }
        chart->legend()->setVisible(form == 2);
        QChart* alt = Chart->chart();
        Chart->setChart(chart);
        delete alt;
        Meldung->hide();
        Grid->hide();
        Chart->show();
        return;
    }
    Modell->setHorizontalHeaderLabels({QStringLiteral("Konto"), QStringLiteral("Betrag [€]")});
    qint64 summe = 0;
    for (const auto& z : Vermoegen) {
        Modell->appendRow({Text(z.kontoname), Betrag(z.cent)});
        summe += z.cent;
    }
    auto* fuss = Text(QStringLiteral("Summe"));
    QFont f = fuss->font();
    f.setBold(true);
    fuss->setFont(f);
    QStandardItem* fussBetrag = Betrag(summe);
    fussBetrag->setFont(f);
    Modell->appendRow({fuss, fussBetrag});
    ZeigeGrid();
}

void TFrameSonderansicht::ShowTermine(int berichtId, int art)
{
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(berichtId))
        return;
    const int zeitraum = b->GetZeitraum();
    const double von = zeitraum == 11 ? b->GetDatumMin() : ZeitraumDatum(zeitraum, true);
    const double bis = zeitraum == 11 ? b->GetDatumMax() : ZeitraumDatum(zeitraum, false);
    QString fehler;
    const auto liste = BerichtKontoListe(b->GetKonto(), &fehler);
    if (!fehler.isEmpty()) {
        ZeigeMeldung(fehler);
        return;
    }
    Termine = LeseTermine(art, zeitraum != 0, von, bis, liste);
    Modell->setHorizontalHeaderLabels({QStringLiteral("Empfänger"), QStringLiteral("Betrag [€]"), QStringLiteral("Häufigkeit"),
                                       QStringLiteral("Nächster Termin"), QStringLiteral("Konto")});
    for (const auto& t : Termine)
        Modell->appendRow({Text(t.empfaenger), Betrag(t.cent), Text(IntervallText(t.haeufigkeit)), Text(formatDate(t.nextDatum)), Text(t.konto)});
    ZeigeGrid();
}

void TFrameSonderansicht::ShowVergleich(int berichtId, int art)
{
    Vergleich = LeseVergleich(berichtId, art);
    if (!Vergleich.fehler.isEmpty()) {
        ZeigeMeldung(Vergleich.fehler);
        return;
    }
    const QString name = art == 1 ? QStringLiteral("Kategorie") : art == 2 ? QStringLiteral("Empfänger") : QStringLiteral("Konto");
    Modell->setHorizontalHeaderLabels({name, Vergleich.titel1, Vergleich.titel2, QStringLiteral("Differenz")});
    for (const auto& z : Vergleich.zeilen)
        Modell->appendRow({Text(z.bezeichnung), Betrag(z.zeitraum1, true, !z.hat1), Betrag(z.zeitraum2, true, !z.hat2), Betrag(z.differenz, false)});
    ZeigeGrid();
    if (Modell->rowCount() > 0)
        Grid->setCurrentIndex(Modell->index(0, 0));
}

void ZeigeSonderansicht(QWidget* bereich, int berichtId, int typ)
{
    if (!bereich)
        return;
    auto* ansicht = bereich->findChild<TFrameSonderansicht*>(QStringLiteral("Sonderansicht"), Qt::FindDirectChildrenOnly);
    if (!ansicht) {
        ansicht = new TFrameSonderansicht(bereich);
        if (bereich->layout())
            bereich->layout()->addWidget(ansicht);
    }
    ansicht->show();
    ansicht->LoadBericht(berichtId, typ);
}

void InstallOverview()
{
    AuswertungsDienste().Sonderansicht = [](TFrameAuswertung*, QWidget* bereich, int berichtId, int typ) { ZeigeSonderansicht(bereich, berichtId, typ); };
}

bool OverviewInstalliert()
{
    return bool(AuswertungsDienste().Sonderansicht);
}

} // namespace px::reports
