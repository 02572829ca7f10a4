#pragma once
// The chip money card: read through the banking component's offline service, checked against the
// account, its balance stored as the account's bank balance and its transactions booked once.
#include "online/uBCXml.h"

#include <QString>

namespace px::online {

// The card of the account read: false when cancelled, unreadable or not this account's card.
bool LeseGeldkarte(const QString& kartennummer, const QString& blz, TBCAntwort& antwort, TBCNode& karte);
// Books the card's new transactions into the account; the number booked. Transactions with an
// unreadable date are skipped and reported.
int ImportGeldkarteUmsaetze(int kontoId);

} // namespace px::online
