#pragma once
// The points centre without widgets: the bookings of a bonus-points account up to now, their sum
// in points, and deleting bookings (the account's turnover query starts anew once none is left).
#include <QList>
#include <QString>

namespace px::accounts {

// "Summe: 1.234,50 PKT"; a negative sum reads "-12,00 PKT", without the word "Summe".
QString PunkteSummeText(double summe);
// The sum of the account's bookings up to this moment (a booking dated exactly now counts), to the cent.
double PunkteSumme(int kontoId);

struct TPunkteBuchung {
    int buchungId = 0;
    double buchungsdatum = 0, valuta = 0;
    QString verwendungszweck, empfaenger, notiz;
    double betrag = 0;
};
// The real, unsplit bookings from day zero up to this moment (excluded), newest booking date first.
QList<TPunkteBuchung> PunkteBuchungen(int kontoId);
// The grid's header sort: column 0 date, 1 purpose, 2 amount; state 1 ascending, 2 descending,
// 0 the list's own order. Equal keys keep the list's order.
void SortierePunkteBuchungen(QList<TPunkteBuchung>& liste, int spalte, int zustand);

// The points accounts (KontoTyp 601) by name: ID and name.
QList<std::pair<int, QString>> PunkteKonten();

// Deletes the bookings of the account in one step. A refusal shows the answer's RCText and changes
// nothing. When no booking is left in the list, the turnover query starts over: LUAbfrage = now
// minus OnlineZeitraum days plus one day, LUAbfrageCount 0. True when the bookings were deleted.
bool LoeschePunkteBuchungen(int kontoId, const QList<int>& buchungIds);

} // namespace px::accounts
