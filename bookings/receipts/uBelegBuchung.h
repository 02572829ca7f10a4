#pragma once
// Writing a receipt as one booking: what receipt entry, the quick-entry import and the household
// pages call. No widgets: the only dialogs are the message box and, for a transfer, the
// counter-booking question of the booking object.
#include <QString>

namespace px::bookings {

// Results below 1 of the two writers.
namespace BelegRC {
constexpr int KeinKonto = -1, KeinBetrag = -2, KeinDatum = -3, Fehler = -5;
}

// Builds and sends the booking request; the new BuchungID or a code of BelegRC (an online account
// without reconciliation also gives -1, after its message). Booking, payee link and transfer are one
// transaction: a refused request leaves nothing behind. With grund given, the reason of a refusal
// goes there instead of into a message box (a caller that books many receipts says them at once).
int CreateBelegBuchung(const QString& kontoname, int kontoId, double datum, double mwstSatz, double betrag, int kategorieId,
                       const QString& verwendung, const QString& empfBlz, const QString& empfKontonummer, const QString& empfaenger,
                       int empfAdressId, int gegenKontoId, QString* grund = nullptr);

// Finds or creates the payee from the name, writes the booking and remembers the purpose text as a
// template of kind 3. The passed address does not decide the payee.
int SaveBelegBuchung(int kontoId, int gegenKontoId, double datum, double mwstSatz, double betrag, int kategorieId,
                     const QString& verwendung, const QString& empfaenger, int empfAdressId, QString* grund = nullptr);

// Whether the account takes receipts: a money account that is offline, or online with reconciliation
// switched on.
bool NimmtBelege(int kontoId);

// The validation of a receipt: the message of the last failing check, empty when it passes.
QString BelegPruefen(double betrag, int kontoId, int gegenKontoId, double datum);

// The account a new receipt starts on: the given one when it takes receipts, else the default
// account, else the first one that does; 0 when there is none.
int BelegStartkonto(int kontoId);

} // namespace px::bookings
