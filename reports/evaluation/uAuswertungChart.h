#pragma once
// The series and points of an evaluation chart, without widgets: which series a report row asks
// for, their titles, colours, start values and points, the running balance with its closing point and
// the merge of small parts into "Restsumme" (decided in cents).
#include "reports/evaluation/uAuswertungDaten.h"

#include <QColor>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <utility>

namespace px::reports {

// The 30 colours, repeated beyond the 30th.
QColor PaletteFarbe(int i);
QColor FarbeBlauAuswertung();
QColor FarbeGruen();

struct TChartEinstellungen {
    int form = 1; // 1 bar, 2 pie, 3 line
    int horizontal = 0, horizontal2 = 0, betragEinAus = 2;
    int zeitraum = 0;
    double datumMin = 0, datumMax = 0;
    QString konto, empfaenger;
    std::array<QString, 5> kategorie;
    int gesamtverlauf = 0;
    double restsumme = 0;
    int sort = 0;
    bool gestuft = false;
};

// What the chart reads from the database.
struct TChartQuellen {
    std::function<QList<std::pair<int, QString>>()> konten;        // accounts of type below 400 in table order
    std::function<double(const QString& kontoListe, double tag)> saldo; // balance up to and including the day
    std::function<QString(int adressId)> empfaengerName;            // "Unbekannt" when missing
    std::function<QString(int kategorieId)> kategorieName;          // "Unbekannt" when missing
    std::function<double()> erstesDatum;                            // earliest booking
};

struct TChartPunkt {
    double x = 0;
    double wert = 0;
    QString label;
    QColor farbe;
};

struct TChartSerie {
    QString key;
    QString titel;
    QColor farbe;
    bool flaeche = false; // the total of a line chart: an area down to 0
    QList<TChartPunkt> punkte;
};

// A chart over time split by payees or categories that its row does not list has a series for each
// one the result holds (payees from 1, categories from 100 up, in ID order): a used item without a
// share of the period would only add an empty series, and finding every used one reads every booking.
QStringList SerienKeys(const TChartEinstellungen& e, const TChartQuellen& q, const TErgebnis& r);
QList<TChartSerie> BaueChart(const TChartEinstellungen& e, const TErgebnis& ergebnis, const TChartQuellen& q);
// Parts whose share of the absolute total is below p percent go into one "Restsumme" point.
void MergeRestsumme(TChartSerie& s, double prozent);

// A point's legend entry in the legend style (0 name, 1 value and name, 2 name and value, 3 percent
// and name, 4 name and percent, 5 and 6 the X value: a date over time, else the number); the percent
// is the point's share of the absolute values of all points.
QString LegendenText(const TChartEinstellungen& e, const TChartPunkt& p, int stil, double summeBetraege);
// The entries of all these points, their percent of these points' absolute values.
QStringList LegendenTexte(const TChartEinstellungen& e, const QList<TChartPunkt>& punkte, int stil);

} // namespace px::reports
