#pragma once
// Queuing the account jobs that are not payments (message to the bank, balance, statements, depot,
// the bank's order stock, quotes) as outbox rows, and clearing what the online centre holds for an
// account before the account goes.
#include <QString>

namespace px::online {

// Each queue routine removes the pending row of its kind first (rows with received results stay),
// so one job of a kind waits per account; true when the outbox took the new row. `sofort` marks it
// for the next direct run.
bool QueueKontostandAbfrage(int kontoId, bool sofort);
bool QueueKontoAbfrage(int kontoId, bool sofort);
bool QueueDepotAbfrage(int kontoId, bool sofort);
bool QueueBestandsabfrage(int kontoId, bool sofort);
// The quote job belongs to no account; false when no depot holds a position.
bool QueueKursAktualisierung(bool sofort);
// The quote service's access in the data vault: asked for when none is stored or the last quote
// update still waits unsent; true when it is there. Every way of queueing the quote job asks first.
bool KursdienstZugangBereit();
// Asks for the text in the message dialog; false when cancelled or refused.
bool QueueMitteilungAnBank(int kontoId);
// The job with a message text given (the dialog's part of QueueMitteilungAnBank).
bool QueueMitteilung(int kontoId, const QString& text);

// The securities held in any depot (a position not sold off entirely).
int GehalteneWertpapiere();

// Asks before an account with online centre entries is deleted; true without entries.
bool ConfirmKontoKorbLoeschen(int kontoId);
// Everything the online centre holds for the account: result rows, inbox entries with their
// multiple assignments, work rows, reconciled entries, then the remaining outbox rows.
void DeleteKontoKorbDaten(int kontoId);
bool ConfirmRueckmeldungSenden();

} // namespace px::online
