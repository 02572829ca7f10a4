#pragma once
// The two-period comparison without widgets: the sums of two grouping results item by item, with
// the absolute difference, and the period names of the column captions.
#include "reports/evaluation/uAuswertungDaten.h"

#include <QList>
#include <QString>

namespace px::reports {

// "Aktueller Monat", "Letztes Quartal", ...; empty for a code outside 0 to 12.
QString GetZeitraumText(int code);

struct TVergleichZeile {
    int id = 0;
    QString bezeichnung;
    qint64 zeitraum1 = 0, zeitraum2 = 0, differenz = 0; // cents; differenz never negative
    bool hat1 = false, hat2 = false;                     // found in the period (else shown empty)
};

struct TVergleich {
    QList<TVergleichZeile> zeilen;
    QString titel1, titel2;
    QString fehler; // set when a result lacks the item columns of its kind
};

// The item columns of a kind (1 categories, 2 payees, 3 accounts).
QString VergleichIdSpalte(int art);
QString VergleichNameSpalte(int art);

// Merges the first and the second period's results.
TVergleich BaueVergleich(const TErgebnis& zeitraum1, const TErgebnis& zeitraum2, int art);

// Reads both periods of the report row (the row itself stays as stored).
TVergleich LeseVergleich(int berichtId, int art);

} // namespace px::reports
