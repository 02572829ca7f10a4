#pragma once
// The split booking assistant "Splitbuchungen erstellen": the user divides a booking's amount into
// parts; for an existing booking the parent and its parts are written in one transaction.
#include "bookings/centre/uSplittTeile.h"

#include <QList>
#include <QString>

namespace px::bookings {

// Shows the assistant for the parts and the amount; mitNeuemTeil adds one new part first. On OK the
// split of buchungId is written (nothing for 0), teile takes the assistant's parts, and the result is
// true; on cancel teile stays as it was.
bool ExecSplittbuchungen(bool mitNeuemTeil, int buchungId, TSplittTeilListe& teile, double betrag);

// One line of the salary assistant.
struct TGehaltsZeile {
    QString Bezeichnung;
    double Betrag = 0;
    QString Kategorie;
    int KategorieID = 0;
};
// Prepares the parts of the booking from the lines ("Netto-Gehalt" and zero lines left out), shows
// the assistant only when zeigen is set, and writes. True when written.
bool ExecSplittbuchungenFuerBuchung(int buchungId, TSplittTeilListe& teile, const QList<TGehaltsZeile>& zeilen, bool zeigen);

} // namespace px::bookings
