#pragma once
// The month and year closing without widgets: for each of two periods the income and expenses, the
// largest expense categories with the rest as "Alle Anderen", the five largest expense categories and
// the balance course. Sums in cents.
#include <QList>
#include <QString>
#include <cstdlib>

namespace px::reports {

struct TAbschlussBuchung {
    double valuta = 0;
    qint64 cent = 0;
    int kategorieId = 0;
    QString kategorie;
};

// One day of a period's bookings: how many and their sum.
struct TAbschlussTag {
    double tag = 0;
    int anzahl = 0;
    qint64 cent = 0;
};

struct TAbschlussPunkt {
    double x = 0;
    qint64 cent = 0;
    QString label;
};

struct TAbschlussPeriode {
    int code = 0;
    double von = 0, bis = 0;   // days, both included
    QString name;
    qint64 einnahmen = 0, ausgaben = 0; // ausgaben negative
    QList<TAbschlussPunkt> pie;         // the largest expenses and "Alle Anderen"
    QList<TAbschlussPunkt> top5;        // categories: label and sum
    qint64 startSaldo = 0;
    QList<TAbschlussPunkt> verlauf;
};

struct TAbschluss {
    TAbschlussPeriode p[2];
    QString suffix; // "(name 1 / name 2)"
    qint64 Summe(int n) const { return p[n].einnahmen + p[n].ausgaben; }
    qint64 Differenz() const { return std::llabs(Summe(0) - Summe(1)); }
};

// The five largest of the expenses given (ascending amounts, category 0 left out) and "Alle Anderen" with the
// rest of the period's expenses.
QList<TAbschlussPunkt> BauePie(const QList<TAbschlussBuchung>& buchungen, qint64 ausgaben);
// The five largest expense categories (category 0 left out).
QList<TAbschlussPunkt> BaueTop5(const QList<TAbschlussBuchung>& buchungen);
// The balance course from the start balance over the days in date order, one point for each day at
// its closing balance: a booking on the same day as the one before moves on by a further 0.001
// (never reset), so the day's point sits where its last booking's would; the closing point sits 0.1
// after the last.
QList<TAbschlussPunkt> BaueVerlauf(qint64 start, const QList<TAbschlussTag>& tage);
// Two decimals with thousands points and " €", as the figures panel shows them.
QString AbschlussBetrag(qint64 cent);

// Where a block's two halves stand in a data panel of that width: the left one at 20, the right one
// at half the width less 20, both half the width less 60 wide (never below 0).
struct TAbschlussSpalten {
    int links = 20, rechts = 0, breite = 0;
};
TAbschlussSpalten AbschlussSpalten(int panelBreite);

// Reads both periods of the report row (bookings of points accounts, split heads and transfers
// never count; balances move the course only). A period with code 0 has no date bounds and starts its course at 0.
TAbschluss LeseAbschluss(int berichtId);

} // namespace px::reports
