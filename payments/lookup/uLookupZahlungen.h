#pragma once
// Finds regular payments in the bookings: per own account, payee and bank connection a series of
// bookings with similar amounts. Widget-free; the dialog shows its rows as a tree.
#include <QList>
#include <QString>

namespace px {
class TVXDatabase;
}

namespace px::payments {

// One booking of a group, newest first.
struct TLookupBuchung {
    int id = 0; // series number, 0 not in a series
    int buchungId = 0;
    int kategorieId = 0;
    double betrag = 0;
    QString verwendung;
    double datum = 0; // day without time
    int vorzeichen = 0; // 1 for a negative amount
    int dateDiff = 0;
    QString empfBlz, empfKontonummer;
};

// Marks the members of the series the newest booking starts (band: above mean / 1.2 and below
// mean * 1.2, same sign); returns the final mean and the member count.
struct TSerie {
    double mittel = 0;
    int anzahl = 0;
};
TSerie FindSerie(QList<TLookupBuchung>& buchungen, int serienNummer);

// A row of the result: a head row (parentRow -1) with the mean, or a member below it.
struct TZahlungZeile {
    int parentRow = -1;
    int empfaengerId = 0;
    int kategorieId = 0;
    int kontoId = 0;
    QString empfaenger;
    double betrag = 0;
    QString kategorie;
    QString verwendung;
    QString konto;
    double datum = 0;
    QString empfBlz, empfKontonummer;
    bool IsKopf() const { return parentRow < 0; }
};
// All series of the bookings (one account when kontoId > 0) within 800 days before jetzt.
QList<TZahlungZeile> FindZahlungen(TVXDatabase* db, double jetzt, int kontoId = 0);

} // namespace px::payments
