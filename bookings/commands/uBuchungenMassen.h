#pragma once
// Changes of many selected bookings at once, without widgets: deleting with the counter bookings of
// transfers, category assignment, read/unread and the rules. Each runs as one transaction: a failure
// leaves every booking and balance as it was.
#include <QList>
#include <QString>
#include <functional>

namespace px::bookings {

// The counter-booking question for a transfer: its answer (2, 4, 5, 6, 7) and the counter booking
// (0 when none). `erledigt` is the list of transfers of the selection; a counter booking found in it
// is taken out and answered 6 unasked.
using TGegenbuchungFrage = std::function<int(int buchungId, int& gegenBuchungId, QList<int>& erledigt)>;
// The dialog of the program (ExecGegenbuchungLoeschen with the skip button).
TGegenbuchungFrage GegenbuchungDialog();

struct TLoeschAuftrag {
    QList<int> ids;      // the selected bookings in selection order
    int seitenKonto = 0; // the page's KontoID
    // The running balance is kept (SaldoBerechnung on or the Stand column shown).
    bool saldoPflege = false;
    TGegenbuchungFrage frage;
};
struct TLoeschErgebnis {
    bool abgebrochen = false; // the counter-booking question was cancelled: nothing written
    QList<int> geloescht;     // the "Id_n" list sent, in order
    QList<int> zurueckgesetzt; // counter bookings made plain
    // The running balances and balances of the deleted bookings' accounts follow the delete (when
    // saldoPflege); saldoKonto names the one account, alleKonten says there were more or the page
    // shows every account.
    int saldoKonto = 0;
    bool alleKonten = false;
    int rc = 0;
    QString rcText;
    bool gesendet() const { return !geloescht.isEmpty(); }
};
TLoeschErgebnis BuchungenLoeschen(const TLoeschAuftrag& auftrag);

// The MultiEdit request for the category of a tree (1 or 2) on the bookings; for tree 1 with the
// linked categories of trees 2..5 and a VAT rate that is not 0. One transaction; for tree 1 the
// payees' last booking is set only when the change succeeded. RC and text of the answer.
struct TAenderErgebnis {
    int rc = 0;
    QString rcText;
};
TAenderErgebnis KategorieZuweisen(const QList<int>& ids, int baum, int kategorieId);

// Read (Status 0) or unread (10) for the real bookings among the IDs; planned ones keep theirs.
TAenderErgebnis MarkGelesen(const QList<int>& ids, bool gelesen);
// The first selected row decides: unread makes all read, else all become unread.
bool ErsteIstUngelesen(const QList<int>& ids);

// The rules over the bookings (each a stored booking, with post-processing). A booking the rules
// changed becomes unread; one that was a split or a transfer is never made one again. The count of
// changed bookings; fortschritt gets the position after each booking.
// Without umformen the rules fill the bookings' fields only and make no booking a transfer or a split.
int RegelnAnwenden(const QList<int>& ids, int kontoId, const std::function<void(int)>& fortschritt = {}, bool umformen = true);

} // namespace px::bookings
