#pragma once
// Finishing a new account: owners from the holder names, the account row, and the first bookings
// it needs, all in one transaction, so that a failure anywhere leaves nothing behind.
#include "data/dzo/uKeyValue.h"

#include <QString>

namespace px::accounts {

struct TKontoAnlegenErgebnis {
    bool ok = false;
    int kontoId = 0;
    int kontoTyp = 0;
    QString rcText; // the reason of a failure
};

// Creates the account from the wizard's request (adds AdressId1, AdressId2 and Aktion). On failure
// shows "Fehler beim Anlegen des Kontos:" with the reason and changes nothing.
TKontoAnlegenErgebnis CreateAccount(tKeyValueBearbeitung& request);

// Whether the loan account's choice "Alle Buchungen" can run: it needs the due-payments run.
bool HistorischeKreditBuchungenMoeglich();
// Why the choice is not offered.
QString HistorischeKreditBuchungenGrund();

} // namespace px::accounts
