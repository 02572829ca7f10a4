#pragma once
// The online centre's data work without widgets: reading the listed rows with their display texts,
// the preparation on every show, and the commands on selected rows (status, delete, taking the
// bank's held orders over).
#include "payments/outbox/uAusgangskorbMenue.h"

#include <QList>
#include <QString>
#include <functional>

class TVXDataSet;

namespace px::payments {

// Columns of the outbox grid's display rows.
namespace AkSpalte {
enum { AkId, Auftrag, Status, Datum, Betrag, EmpfInfo, Kontoname, Zugang, Vorgang, AkAktiv, SammlerId, Ursprung, KontoId, BuchungId,
       Waehrung, BetragWert };
}

// Every listed row (heads, single orders, results; not the members) into the grid's rows and the
// menu rules' rows, ordered by AkID or by a grid column's field (descending when asked).
void LiesAusgangskorb(TVXDataSet& anzeige, QList<TAkZeile>& zeilen, const QString& sortFeld = QString(), bool absteigend = false);
// The text of the column "Betrag": grouped amount and the currency; the currency only for 0.
QString BetragText(double betrag, const QString& waehrung);

// On every show and refresh: result rows from the inbox, due payments-management orders activated,
// collective heads following their members, no send marks left.
void BereiteAusgangskorbVor(bool mitSammlern);

// Status of the selected rows (2 active, 4 deferred), a head with its members; result rows stay as
// they are: true when one was among them.
bool SetzeStatus(const QList<TAkZeile>& auswahl, int wert);
extern const QString kErgebnisNichtAenderbar;

// The question before deleting the selected rows.
QString LoeschFrage(const QList<TAkZeile>& auswahl);
// Deletes the rows in one transaction: a result row with every received entry of its account and
// kind (and their working copies and, for statements, the account's reconciliation marks); an
// order with its pending bookings, a collective order with its members.
void LoescheZeilen(const QList<TAkZeile>& auswahl);

// Takes the bank's held scheduled and standing orders of the selected result rows' accounts over
// into the payments management (each account once); `hinweis` gets the notice when an account has
// both kinds; `konto` gets each account's name as its turn comes. The accounts taken over.
QList<int> UebernimmBestand(const QList<TAkZeile>& auswahl, const std::function<void(const QString&)>& hinweis,
                            const std::function<void(const QString&)>& konto = {});
extern const QString kBeideBestaende;

} // namespace px::payments
