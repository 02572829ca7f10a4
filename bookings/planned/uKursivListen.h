#pragma once
// The rows the assignment assistant chooses from, read without widgets: an account's planned bookings
// and the real bookings of a period.
#include <QList>
#include <QString>

namespace px::bookings {

struct TKursivZeile {
    int id = 0;
    double valuta = 0;
    QString empfaenger, blz, kto, guid;
    QString empfaengerEcht; // the booking's own payee; empfaenger holds the purpose where it has none
    double betrag = 0;
    bool gewaehlt = false;
    bool hatSplitts = false;
};

struct TKandidatZeile {
    int id = 0;
    double valuta = 0, buchungsdatum = 0;
    QString empfaenger, blz, kto;
    QString empfaengerEcht;
    double betrag = 0;
    bool splitt = false;
};

// The planned bookings of an account (no split parts), by value date.
QList<TKursivZeile> LeseKursive(int kontoId);
// The account's real bookings (no split parts) with a value date from von (inclusive) to bis (exclusive).
QList<TKandidatZeile> LeseKandidaten(int kontoId, double von, double bis);

} // namespace px::bookings
