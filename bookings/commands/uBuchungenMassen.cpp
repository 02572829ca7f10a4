/*
 * Deletes selected bookings, assigns them a category, marks them read or unread and runs the rules
 * over them. The list operations pack the IDs into one key/value request for the booking object
 * and get back a return code and a text; the rules instead send one edit request per changed
 * booking. LiesAlle supplies the stored rows that tell which bookings are transfers, which are
 * real and which payee they belong to. Deletion and category assignment finish their reading, and
 * any question to the user, before they open a transaction, so a negative return code can roll the
 * whole step back.
 */
#include "bookings/commands/uBuchungenMassen.h"

#include "bookings/rules/uObjRegeln.h"
#include "bookings/transfers/frmGegenbuchungLoeschen.h"
#include "base/MsgBox.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"

#include <QHash>
#include <memory>

namespace px::bookings {

namespace {

TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }

// The columns of one booking that the operations below need. The zero defaults matter:
// zeilen.value(id) for an ID that was not read yields such an empty row, and the callers rely on
// its standort, status and adresse being 0.
struct TZeile {
    int id = 0, konto = 0, k1 = 0, standort = 0, status = 0, adresse = 0, splitt = 0;
    double valuta = 0;
    qint64 cent = 0;
};

// The rows of the bookings, read in groups of 500 (the IDs are integers of our own list).
QHash<int, TZeile> LiesAlle(const QList<int>& ids)
{
    // Keyed by BuchungID, so the order of ids is lost here; a caller that needs the selection
    // order walks its own list and looks each ID up. An empty list runs no query and gives an
    // empty hash.
    QHash<int, TZeile> out;
    // With 1200 IDs the groups cover the positions 0 to 499, 500 to 999 and 1000 to 1199; the min
    // cuts the last one short.
    for (qsizetype start = 0; start < ids.size(); start += 500) {
        QStringList gruppe;
        for (qsizetype i = start; i < std::min<qsizetype>(ids.size(), start + 500); ++i)
            gruppe << QString::number(ids[i]);
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        // When the query of a group fails, its bookings are missing from the result and the next
        // group is still read. Callers therefore have to cope with IDs that have no row.
        if (!entities::OpenBound(q.get(),
                                 QStringLiteral("SELECT BuchungID, KontoID, KategorieID1, Standort, Status, EmpfAdressID, Valuta, "
                                                "Round(BetragEUR * 100), SplittID FROM Buchung WHERE BuchungID IN (%1)")
                                     .arg(gruppe.join(QLatin1Char(','))),
                                 {}))
            continue;
        const TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r) {
            TZeile z;
            z.id = d->FieldAt(r, 0).AsInteger();
            z.konto = d->FieldAt(r, 1).AsInteger();
            z.k1 = d->FieldAt(r, 2).AsInteger();
            z.standort = d->FieldAt(r, 3).AsInteger();
            z.status = d->FieldAt(r, 4).AsInteger();
            z.adresse = d->FieldAt(r, 5).AsInteger();
            z.valuta = d->FieldAt(r, 6).AsFloat();
            // The query already scales to cents, so -12.34 arrives as -1234, but as a
            // floating-point value. Rounding instead of casting keeps a value a hair below a whole
            // number from losing a cent.
            z.cent = std::llround(d->FieldAt(r, 7).AsFloat());
            z.splitt = d->FieldAt(r, 8).AsInteger();
            out.insert(z.id, z);
        }
    }
    return out;
}

// Numbers the IDs from 1, not 0: the list 7, 9 is sent as Id number 1 with value 7 and Id number 2
// with value 9. The order of the list is the order of the request.
void Ids(tKeyValueBearbeitung& rq, const QList<int>& ids)
{
    for (int i = 0; i < ids.size(); ++i)
        rq.AddIntegerIdx(QStringLiteral("Id"), ids[i], i + 1);
}

// Sends the request inside the caller's transaction; the answer's failure is the caller's to show.
TAenderErgebnis Senden(tKeyValueBearbeitung& rq)
{
    // Buchungen() is used without a check, so the caller must have made sure that the booking
    // object exists.
    TAenderErgebnis e;
    rq.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
    tKeyValueBearbeitung an;
    Buchungen()->ExecuteAktion(rq, an);
    e.rc = an.GetInteger(QStringLiteral("RC"));
    e.rcText = an.GetString(QStringLiteral("RCText"));
    // A failure must have something to show, so a negative code without a text gets a general
    // message. A text that came with the answer is kept.
    if (e.rc < 0 && e.rcText.isEmpty())
        e.rcText = QStringLiteral("Die Buchungen konnten nicht geändert werden!");
    return e;
}

} // namespace

TGegenbuchungFrage GegenbuchungDialog()
{
    // The list is handed on by address because the dialog may take entries out of it;
    // BuchungenLoeschen loops over that same list.
    return [](int buchungId, int& gegen, QList<int>& erledigt) { return ExecGegenbuchungLoeschen(true, buchungId, gegen, &erledigt); };
}

TLoeschErgebnis BuchungenLoeschen(const TLoeschAuftrag& auftrag)
{
    TLoeschErgebnis e;
    TDzoBuchung* b = Buchungen();
    // With nothing to do the result stays at its defaults: geloescht is empty, so gesendet() is
    // false, and rc is 0.
    if (!b || !GlobalDatabase || auftrag.ids.isEmpty())
        return e;
    QList<int> umbuchungen;
    // The rows in groups; then in the order they were selected.
    const QHash<int, TZeile> gelesen = LiesAlle(auftrag.ids);
    QList<TZeile> zeilen;
    for (int id : auftrag.ids) {
        // A selected booking that could not be read drops out here and is neither asked about nor
        // deleted.
        if (!gelesen.contains(id))
            continue;
        const TZeile z = gelesen.value(id);
        zeilen << z;
        // KategorieID1 2 marks a transfer. Everything else goes straight to the delete list;
        // transfers wait for the answer about their counter booking and are therefore appended
        // after the plain ones.
        if (z.k1 != 2)
            e.geloescht << z.id;
        else
            umbuchungen << z.id;
    }
    // A single booking names its own account, which also works on a page that shows every account.
    // For several bookings the page's account counts, and 0 leads to alleKonten further down.
    int konto = zeilen.size() == 1 ? zeilen.first().konto : auftrag.seitenKonto;
    // Each transfer is asked about in turn; one whose counter booking is selected too goes unasked.
    QList<int> offen = umbuchungen;
    while (!offen.isEmpty()) {
        // The booking is taken out before the question, so the callback sees only the transfers
        // still to come. If 10 and its counter booking 11 are both selected, the question for 10
        // gets the list with 11 in it, can remove it, and the loop ends without asking about 11.
        const int id = offen.takeFirst();
        int gegen = 0;
        // Without a callback a transfer counts as cancelled, so an order that may contain
        // transfers needs frage to be set. An order of plain bookings never gets here.
        const int antwort = auftrag.frage ? auftrag.frage(id, gegen, offen) : GegenbuchungAntwort::Abbrechen;
        switch (antwort) {
        case GegenbuchungAntwort::Abbrechen:
            // Cancelling drops the plain bookings collected so far as well. Nothing has been
            // written yet, because the transaction opens only after this loop.
            e = TLoeschErgebnis{};
            e.abgebrochen = true;
            return e;
        // The selected side is deleted and the other side stays as a booking of its own; it is
        // reset inside the transaction below. Without a counter booking (gegen 0) only the delete
        // remains.
        case GegenbuchungAntwort::Zuruecksetzen:
            e.geloescht << id;
            if (gegen > 0)
                e.zurueckgesetzt << gegen;
            break;
        case GegenbuchungAntwort::Ueberspringen: break;
        case GegenbuchungAntwort::Loeschen:
            // Both sides go, the counter booking ahead of the selected one in the list. As it may
            // belong to another account, alleKonten is set and no single account is reported.
            if (gegen > 0)
                e.geloescht << gegen;
            e.geloescht << id;
            e.alleKonten = true;
            break;
        default: e.geloescht << id; break;
        }
    }
    if (e.geloescht.isEmpty()) {
        e.zurueckgesetzt.clear();
        return e;
    }
    // The rows as they are before they go; a counter booking among them was not selected.
    QList<int> gegenbuchungen;
    // Only counter bookings added by an answer can be missing from gelesen. They need a read of
    // their own, since their account, date and amount are gone after the delete.
    for (int id : e.geloescht)
        if (!gelesen.contains(id))
            gegenbuchungen << id;
    const QHash<int, TZeile> gegenZeilen = LiesAlle(gegenbuchungen);
    QList<TDzoBuchung::TGeloeschteBuchung> weg;
    for (int id : e.geloescht) {
        const QHash<int, TZeile>& quelle = gelesen.contains(id) ? gelesen : gegenZeilen;
        // An ID without a row in either hash stays in the delete request but is left out of the
        // balance update, which needs its amount and date.
        if (const auto z = quelle.constFind(id); z != quelle.cend())
            weg.append({z->id, z->konto, z->standort, z->splitt, z->valuta, z->cent});
    }
    // Resetting the counter bookings, the delete and the balances stand or fall together.
    TVXTransaction t(GlobalDatabase);
    try {
        // Resetting comes before the delete. A reset that fails throws, and the handler below
        // rolls back the ones already done.
        for (int gegen : e.zurueckgesetzt)
            if (!b->resetUmbuchungByID(gegen))
                throw std::runtime_error("Die Gegenbuchung konnte nicht zurückgesetzt werden!");
        tKeyValueBearbeitung rq;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Delete"));
        rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        rq.AddInteger(QStringLiteral("KontoID"), auftrag.seitenKonto);
        Ids(rq, e.geloescht);
        const TAenderErgebnis a = Senden(rq);
        e.rc = a.rc;
        e.rcText = a.rcText;
        if (a.rc < 0) {
            t.Rollback();
            // The rollback took the resets back too, so they are no longer reported. geloescht
            // stays filled, and gesendet() still tells that a request went out; rc tells that it
            // failed.
            e.zurueckgesetzt.clear();
            return e;
        }
        if (auftrag.saldoPflege) {
            // Each deleted booking's later running balances lose its amount by a day shift, in its
            // own account (a counter booking's too): no account is read through.
            b->StandNachLoeschen(weg);
            // saldoKonto is reported only when one account is known and no counter booking was
            // deleted along. In the other cases alleKonten tells the caller that more than one
            // account may be affected.
            if (konto > 0 && !e.alleKonten) {
                ObjUser().SetSaldoBerechnung(true);
                e.saldoKonto = konto;
            } else {
                e.alleKonten = true;
            }
        }
        t.Commit();
    } catch (const std::exception& ex) {
        t.Rollback();
        e.rc = -1;
        e.rcText = QString::fromUtf8(ex.what());
        e.zurueckgesetzt.clear();
        // The account may already have been entered when a later step, such as the commit, throws.
        e.saldoKonto = 0;
    }
    return e;
}

TAenderErgebnis KategorieZuweisen(const QList<int>& ids, int baum, int kategorieId)
{
    TAenderErgebnis e;
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    // Returns rc 0 without sending anything when there is no booking, no valid category or a
    // missing data object.
    if (ids.isEmpty() || kategorieId <= 0 || !kat || !Buchungen())
        return e;
    tKeyValueBearbeitung rq;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("MultiEdit"));
    rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    Ids(rq, ids);
    const QString name = kat->GetKategorieName(kategorieId);
    if (baum == 1) {
        rq.AddString(QStringLiteral("Kategorie1"), name);
        rq.AddInteger(QStringLiteral("KategorieID1"), kategorieId);
        const TDzoKategorie::TBaumZuordnungen z = kat->GetBaumZuordnungen(kategorieId);
        // The array starts at tree 2, so index n belongs to tree n + 2: with the IDs 0, 17, 0, 0
        // only Kategorie3 and KategorieID3 are added. Trees without a linked category are not
        // mentioned in the request.
        for (int n = 0; n < 4; ++n)
            if (z.id[n] > 0) {
                rq.AddString(QStringLiteral("Kategorie%1").arg(n + 2), z.name[n]);
                rq.AddInteger(QStringLiteral("KategorieID%1").arg(n + 2), z.id[n]);
            }
        if (z.mwstSatz != 0)
            rq.AddFloat(QStringLiteral("MwstSatz"), z.mwstSatz);
    } else {
        // Any tree number other than 1 is treated as tree 2, with neither linked categories nor a
        // VAT rate.
        rq.AddString(QStringLiteral("Kategorie2"), name);
        rq.AddInteger(QStringLiteral("KategorieID2"), kategorieId);
    }
    // The payees of the selection, read before the change.
    const QHash<int, TZeile> zeilen = baum == 1 ? LiesAlle(ids) : QHash<int, TZeile>();
    TVXTransaction t(GlobalDatabase);
    e = Senden(rq);
    if (e.rc < 0) {
        t.Rollback();
        return e;
    }
    // For tree 2 the hash is empty, so each address is 0 and no payee is touched. For tree 1 the
    // same holds for bookings without a payee. This runs before the commit, so payees and bookings
    // are stored together.
    if (auto* adr = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen))
        for (int id : ids)
            if (const int a = zeilen.value(id).adresse; a > 0)
                adr->SetBuchungIDById(a, id);
    t.Commit();
    return e;
}

TAenderErgebnis MarkGelesen(const QList<int>& ids, bool gelesen)
{
    TAenderErgebnis e;
    if (!Buchungen())
        return e;
    const QHash<int, TZeile> zeilen = LiesAlle(ids);
    QList<int> reale;
    // Standort 3 is what counts as a real booking here. An ID that was not read has standort 0 and
    // is left out like a planned one.
    for (int id : ids)
        if (zeilen.value(id).standort == 3)
            reale << id;
    if (reale.isEmpty())
        return e;
    tKeyValueBearbeitung rq;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("MultiEdit"));
    rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    Ids(rq, reale);
    rq.AddInteger(QStringLiteral("Status"), gelesen ? 0 : 10);
    return Senden(rq);
}

// Reads only the first booking. An empty list, or a booking that cannot be read, counts as not
// unread, since the empty row has status 0.
bool ErsteIstUngelesen(const QList<int>& ids)
{
    return !ids.isEmpty() && LiesAlle({ids.first()}).value(ids.first()).status == 10;
}

int RegelnAnwenden(const QList<int>& ids, int kontoId, const std::function<void(int)>& fortschritt, bool umformen)
{
    TDzoBuchung* b = Buchungen();
    if (!b || !GlobalDatabase)
        return 0;
    TObjRegeln& r = ObjRegeln();
    TRegelLauf lauf(r);
    int geaendert = 0;
    int pos = 0;
    for (int id : ids) {
        // Counted before anything can skip the booking, so the progress runs from 1 to the number
        // of IDs even when some cannot be read.
        ++pos;
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (!entities::OpenBound(q.get(),
                                 QStringLiteral("SELECT Empfaenger, EmpfBLZ, EmpfKontonummer, Verwendungszweck1bis8, Verwendungszweck9bis16, "
                                                "Vorgang, BetragEUR, MwstSatz, KategorieID1, KategorieID2, KategorieID3, KategorieID4, "
                                                "KategorieID5, Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5, GegenkontoID, "
                                                "EmpfAdressID FROM Buchung WHERE BuchungID = :id"),
                                 {entities::BindInt(QStringLiteral("id"), id)})
            || q->GetDataSet()->RecordCount() == 0) {
            if (fortschritt)
                fortschritt(pos);
            continue;
        }
        const TVXDataSet* d = q->GetDataSet();
        // One rule object serves the whole loop, so it is cleared before the next booking is
        // loaded into it.
        r.Reset();
        // The rules see the account given by the caller, not one read from the booking.
        r.SetKontoID(kontoId);
        r.SetEmpfName(d->Field(0).AsString());
        r.SetEmpfBlz(d->Field(1).AsString());
        r.SetEmpfKtoNr(d->Field(2).AsString());
        r.SetVZweckA(d->Field(3).AsString());
        r.SetVZweckB(d->Field(4).AsString());
        r.SetTextSchluessel(d->Field(5).AsString());
        r.SetBetrag(d->Field(6).AsFloat());
        r.SetWaehrung(QStringLiteral("EUR"));
        r.SetMwstSatz(d->Field(7).AsFloat());
        r.SetKategorieID(d->Field(8).AsInteger());
        // The columns follow the SELECT: n = 2 reads field 9, KategorieID2, and n = 5 reads field
        // 12. The names further down start at field 13, so n = 2 reads field 14. A change to the
        // column list has to be repeated in these offsets.
        for (int n = 2; n <= 5; ++n)
            r.SetKategorieIDn(n, d->Field(7 + n).AsInteger());
        r.SetKategorie(d->Field(13).AsString());
        for (int n = 2; n <= 5; ++n)
            r.SetKategorieN(n, d->Field(12 + n).AsString());
        r.SetGegenKontoId(d->Field(18).AsInteger());
        r.SetEmpfAdressId(d->Field(19).AsInteger());
        // Kept as it was before the rules, for the checks after Apply. The query is released right
        // after this, so nothing may read from d any more.
        const int k1Vorher = d->Field(8).AsInteger();
        q.reset();
        r.Apply(true);
        if (r.HasChanged()) {
            tKeyValueBearbeitung rq, an;
            rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
            rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
            rq.AddInteger(QStringLiteral("BuchungID"), id);
            rq.AddString(QStringLiteral("Empfaenger"), r.EmpfName());
            rq.AddString(QStringLiteral("EmpfKontonummer"), r.EmpfKtoNr());
            rq.AddString(QStringLiteral("EmpfBLZ"), r.EmpfBlz());
            rq.AddString(QStringLiteral("Verwendungszweck1bis8"), r.VZweckA());
            rq.AddString(QStringLiteral("Verwendungszweck9bis16"), r.VZweckB());
            rq.AddFloat(QStringLiteral("BetragEur"), r.Betrag());
            rq.AddString(QStringLiteral("Waehrung"), r.Waehrung());
            rq.AddString(QStringLiteral("Vorgang"), r.TextSchluessel());
            // A split or a transfer keeps what makes it one.
            const bool sonder = k1Vorher == 1 || k1Vorher == 2;
            // With k1Vorher 2 the loop starts at 2, so the request carries neither KategorieID1
            // nor Kategorie1, and the counter account is left out below for the same reason.
            for (int n = sonder ? 2 : 1; n <= 5; ++n) {
                rq.AddInteger(QStringLiteral("KategorieID%1").arg(n), r.KategorieID(n));
                rq.AddString(QStringLiteral("Kategorie%1").arg(n), r.Kategorie(n));
            }
            rq.AddInteger(QStringLiteral("EmpfAdressID"), r.EmpfAdressId());
            if (!sonder)
                rq.AddInteger(QStringLiteral("GegenKontoId"), r.GegenKontoId());
            rq.AddFloat(QStringLiteral("MwstSatz"), r.MwstSatz());
            rq.AddInteger(QStringLiteral("Status"), 10);
            b->ExecuteAktion(rq, an);
            // A refused edit is not counted and gets no transfer or split; the loop goes on with
            // the next booking.
            if (an.GetInteger(QStringLiteral("RC")) >= 0) {
                ++geaendert;
                // Only bookings that had no category, or one with an ID from 100 upwards, may be
                // turned into a transfer or a split: 0 and 150 pass, 1, 2 and 50 do not.
                if (umformen && (k1Vorher == 0 || k1Vorher > 99)) {
                    // A transfer goes before a split when the rules ask for both. The counter
                    // account is looked up through SpUmBuchId and must differ from kontoId, so
                    // that no account transfers to itself. A split is made only if the rules did
                    // not set category 1 or 2 themselves.
                    if (r.Umbuchen() && r.SpUmBuchId() > 0) {
                        const int gegen = b->GetGegenkontoIDByID(r.SpUmBuchId());
                        if (gegen > 0 && gegen != kontoId)
                            b->CreateUmbuchung(id, gegen, true);
                    } else if (r.Splitten() && r.SpUmBuchId() > 0 && r.KategorieID(1) != 1 && r.KategorieID(1) != 2) {
                        b->CreateSplittbuchungen(id, r.SpUmBuchId(), true);
                    }
                }
            }
        }
        if (fortschritt)
            fortschritt(pos);
    }
    return geaendert;
}

} // namespace px::bookings
