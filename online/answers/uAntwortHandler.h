#pragma once
// What a send run does with the bank's answer to each outbox row: one protocol line per job, the
// row removed on success and switched off on failure, balances, statements, order stocks and
// depot holdings carried into the data, the bookings of sent orders marked as sent.
#include "data/dzo/uKeyValue.h"
#include "online/uBCXml.h"

#include <QString>
#include <memory>

namespace px {
class TVXSqlBase;
}

namespace px::online {

// The flags a send run carries from row to row.
struct TSendeLauf {
    bool abgebrochen = false;     // the user broke off the security step (set, never cleared)
    bool alleOk = true;           // cleared by a failure
    bool teilfehler = false;      // a collective order came back partly refused
    bool uebernehmen = false;     // data arrived for an account that books it automatically
    bool offlineGemeldet = false; // the offline-account notice was shown in this run
    // The outbox row's read, prepared once for the run.
    std::shared_ptr<TVXSqlBase> zeilenAbfrage;
};

inline constexpr int kKursLimit = 100;

inline const QString kFehlendeAntwort = QStringLiteral(
    "Die Bank hat zu diesem Auftrag keine Antwort geliefert. Bitte prüfen Sie Ihren Kontoauszug, bevor Sie den Auftrag erneut senden.");
inline const QString kOfflineKonto =
    QStringLiteral("Onlinetransaktionen sind für Konten mit der Zugangsart \"Offline\" nicht möglich!");

QString FormatBankMeldung(const QString& text);
bool IsUserCancelled(const tKeyValueBearbeitung& kv);
// Rounded to cents (half away from zero) and made positive.
double AbsRund2(double betrag);
// "1.234,50 €": the amount as protocol texts show it.
QString BetragText(double betrag, const QString& waehrung, bool runden = true);

// Runs the handler of the row's Vorgang on the answer. False when the row failed the row check
// (unknown row, offline account): nothing was written.
bool HandleAuftragAntwort(const TBCAntwort& antwort, int akId, TSendeLauf& lauf);
// The quote row: the separate quote answer, stored; depot values recomputed; the row always goes.
void HandleKursaktualisierung(const TBCAntwort& kursAntwort, int akId);

void MarkAuftragGesendet(int akId, int kontoId);
void MarkSammlerPositionGesendet(int akId, int kontoId);
void MarkBuchungGesendet(int buchungId, double zeit);
// Holdings and quotes of a depot answer ("DepotID" and the indexed positions); false without a depot.
bool ImportDepotBestand(tKeyValueBearbeitung& kv);

// The bookings that belong to an outbox order (all members of a collective unless einzeln).
void DeleteAuftragBuchungen(int akId, bool einzeln);
void DeleteBuchungByID(int buchungId);

} // namespace px::online
