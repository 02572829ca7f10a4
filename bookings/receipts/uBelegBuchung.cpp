/*
 * Turns a receipt into one booking by way of the booking object's key/value request.
 * SaveBelegBuchung reads the account name, resolves the payee's name to an address and hands over
 * to CreateBelegBuchung, which checks the input, builds the request, runs it in a transaction and
 * then recomputes the balances. Only after a success does SaveBelegBuchung remember the purpose
 * text and let the rules file a booking without a category. The global data objects are shared and
 * Seek moves their current record, so the order of the Seek calls matters. Whether an account
 * takes receipts is read by a separate query instead.
 */
#include "bookings/receipts/uBelegBuchung.h"
#include "bookings/commands/uBuchungenMassen.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/rules/uObjRegeln.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/settings/uObjUser.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/templates/uDzoVorlagen.h"
#include "entities/uDzoSql.h"

#include <cmath>
#include <memory>

namespace px::bookings {

namespace {

constexpr int kArtOfflinebuchung = 9;
constexpr int kVorlagenTypBeleg = 3;

// Looked up at each use and not kept. The result can be null, so callers test it before the first
// call.
TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }
TDzoKategorie* Kategorien() { return GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie); }

// The defaults describe an account that was not found: it takes no receipts, and reconciliation
// counts as off.
struct TKontoArt {
    bool gefunden = false;
    int typ = 0, online = 0, abgleich = -1;
    QString name;
};

TKontoArt KontoArt(int kontoId)
{
    TKontoArt k;
    if (!GlobalDatabase || kontoId <= 0)
        return k;
    // A query of its own leaves the current record of the shared account object alone. The fields
    // below are read by position, so their order must match the SELECT list.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::OpenBound(q.get(),
                        QStringLiteral("SELECT KontoTyp, OnlineZugang, Abgleichgenauigkeit, Kontoname FROM KontoIntern WHERE KontoID = :id"),
                        {entities::BindInt(QStringLiteral("id"), kontoId)});
    TVXDataSet* d = q->GetDataSet();
    if (d->RecordCount() < 1)
        return k;
    k.gefunden = true;
    k.typ = d->Field(0).AsInteger();
    k.online = d->Field(1).AsInteger();
    // A missing setting counts as reconciliation switched off.
    k.abgleich = d->Field(2).IsNull() ? -1 : d->Field(2).AsInteger();
    k.name = d->Field(3).AsString();
    return k;
}

// An offline account passes whatever its reconciliation setting; an online one needs a setting of
// 0 or more. Type 102 with online 1 and setting -1 fails, and with setting 0 it passes.
// BelegStartkonto repeats this condition in SQL, so change both together.
bool Nimmt(const TKontoArt& k) { return k.gefunden && k.typ < 400 && (k.online < 1 || k.abgleich >= 0); }

// The literals contain umlauts and are decoded as UTF-8.
QString Text(const char* s) { return QString::fromUtf8(s); }

// A refusal: its reason to the caller that asked for it, else in a message box.
int Ablehnen(int rc, const QString& text, MsgKind art, QString* grund)
{
    // A caller's grund is filled even when the text is empty, and no box appears then. Without
    // grund an empty text stays silent.
    if (grund)
        *grund = text;
    else if (!text.isEmpty())
        MsgBox(text, art, mbOk);
    return rc;
}

} // namespace

bool NimmtBelege(int kontoId) { return Nimmt(KontoArt(kontoId)); }

QString BelegPruefen(double betrag, int kontoId, int gegenKontoId, double datum)
{
    // Each failing check overwrites the message before it, so the last one wins: amount 0 together
    // with date 0 reports the date.
    QString meldung;
    // Zero is judged after rounding to cents: 0.004 becomes 0 and is refused, 0.006 becomes 1 cent
    // and passes.
    if (std::llround(betrag * 100) == 0)
        meldung = Text("Sie müssen einen Betrag eingeben!");
    if (kontoId == gegenKontoId)
        meldung = Text("Sie können nicht auf dasselbe Konto buchen!");
    if (datum <= 0)
        meldung = Text("Das Datum ist ungültig");
    return meldung;
}

int BelegStartkonto(int kontoId)
{
    if (kontoId > 0 && NimmtBelege(kontoId))
        return kontoId;
    // The account the user set for payments; without one a cash account, as most receipts are
    // cash purchases, then a current account; a loan only when there is nothing else.
    if (TDzoKontoIntern* k = Konten()) {
        // The default account is stored by name, so it may no longer exist or may not take
        // receipts. Either way the search below goes on.
        const int standard = k->FindKontoIDByName(ObjUser().GetDefaultKontoAuftrag());
        if (standard > 0 && NimmtBelege(standard))
            return standard;
    }
    if (!GlobalDatabase)
        return 0;
    // Same condition as Nimmt, with a missing online setting counted as offline. Types 102 and 105
    // get rank -1, the others the shared payment account rank, and equal ranks are ordered by
    // name.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::OpenBound(q.get(),
                        QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp < 400 AND (OnlineZugang < 1 OR OnlineZugang IS NULL "
                                       "OR Abgleichgenauigkeit >= 0) ORDER BY CASE WHEN Kontotyp IN (102, 105) THEN -1 ELSE ") +
                            kZahlkontoRangSql + QStringLiteral(" END, Kontoname"),
                        {});
    return q->GetDataSet()->RecordCount() > 0 ? q->GetDataSet()->Field(0).AsInteger() : 0;
}

// The preconditions run before anything is written. Without grund they return only their code,
// while a switched-off reconciliation or a refusal by the booking object also shows a message.
int CreateBelegBuchung(const QString& kontoname, int kontoId, double datum, double mwstSatz, double betrag, int kategorieId,
                       const QString& verwendung, const QString& empfBlz, const QString& empfKontonummer, const QString& empfaenger,
                       int empfAdressId, int gegenKontoId, QString* grund)
{
    // The silent codes of the preconditions get their words only for a caller that asked for them.
    const auto still = [grund](int rc, const char* text) { return grund ? Ablehnen(rc, Text(text), mtInformation, grund) : rc; };
    if (kontoId <= 0)
        return still(BelegRC::KeinKonto, "Kein Konto angegeben.");
    if (std::llround(betrag * 100) == 0)
        return still(BelegRC::KeinBetrag, "Sie müssen einen Betrag eingeben!");
    if (datum <= 0)
        return still(BelegRC::KeinDatum, "Das Datum ist ungültig");
    TDzoBuchung* b = Buchungen();
    TDzoKontoIntern* k = Konten();
    if (!b || !k || !GlobalDatabase)
        return still(BelegRC::KeinKonto, "Keine Datenbank geöffnet.");
    // Read here again, because this function can be called directly with an id nobody has checked.
    // The result also decides the Standort below.
    const TKontoArt konto = KontoArt(kontoId);
    if (!konto.gefunden)
        return still(BelegRC::KeinKonto, "Das Konto gibt es nicht mehr.");

    // r is the request and a receives the answer.
    tKeyValueBearbeitung r, a;
    r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    r.AddInteger(QStringLiteral("KontoId"), kontoId);
    r.AddString(QStringLiteral("Inhaberkontoname"), kontoname);
    r.AddInteger(QStringLiteral("EmpfAdressID"), empfAdressId);
    // Amounts that round to 0 have already been turned away, so the sign alone separates income
    // from expense.
    r.AddString(QStringLiteral("Vorgang"), betrag >= 0 ? Text("Einnahme/Gutschrift") : Text("Ausgabe"));
    r.AddInteger(QStringLiteral("Art"), kArtOfflinebuchung);
    // An offline account gets a real booking at once. An online one gets an entry still to be
    // reconciled, marked Kursiv with status 0, and with reconciliation off it is refused before
    // the transaction starts.
    if (konto.online < 1) {
        r.AddInteger(QStringLiteral("Standort"), Standort::Real);
    } else if (konto.abgleich >= 0) {
        r.AddInteger(QStringLiteral("Standort"), Standort::Kursiv);
        r.AddInteger(QStringLiteral("Status"), 0);
    } else {
        return Ablehnen(BelegRC::KeinKonto,
                        Text("Da Sie die Erzeugung der abzugleichenden Buchungen (Kursiv) für dieses Konto in der Kontoverwaltung abgeschaltet "
                             "haben, kann diese Buchung nicht erzeugt werden."),
                        mtInformation, grund);
    }
    r.AddString(QStringLiteral("Empfaenger"), empfaenger);
    r.AddString(QStringLiteral("EmpfKontonummer"), empfKontonummer);
    r.AddString(QStringLiteral("EmpfBLZ"), empfBlz);
    TDzoKategorie* kat = Kategorien();
    r.AddString(QStringLiteral("Kategorie1"), kat ? kat->GetKategorieName(kategorieId) : QStringLiteral("Unbekannt"));
    r.AddInteger(QStringLiteral("KategorieID1"), kategorieId);
    r.AddString(QStringLiteral("Verwendungszweck1bis8"), verwendung.trimmed());
    // The receipt's day at the time it is written.
    const double jetzt = nowDayNumber();
    // With datum 45000 and a present moment of 45005.33 the result is 45000.33. A time of day
    // already contained in datum is dropped first.
    const double valuta = std::floor(datum) + (jetzt - std::floor(jetzt));
    r.AddFloat(QStringLiteral("Valuta"), valuta);
    r.AddFloat(QStringLiteral("Buchungsdatum"), valuta);
    r.AddFloat(QStringLiteral("MwstSatz"), mwstSatz);
    r.AddFloat(QStringLiteral("BetragEur"), betrag);
    r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
    r.AddInteger(QStringLiteral("GegenKontoId"), gegenKontoId);
    // With active rules, a category from 100 upwards brings along its assigned categories.
    if (kat && kategorieId >= 100 && TObjRegeln::RegelnAktiv()) {
        kat->SetWhere(QStringLiteral("BaumID> -1"));
        if (kat->Seek(kategorieId)) {
            const TDzoKategorie::TBaumZuordnungen z = kat->GetBaumZuordnungen(kategorieId);
            for (int i = 0; i < 4; ++i) {
                if (z.id[i] == 0)
                    continue;
                // Slot i goes to key i + 2, as key 1 holds the chosen category: slots 0 to 3 fill
                // Kategorie2 to Kategorie5. An empty slot leaves its number unused; later ones do
                // not move up.
                r.AddString(QStringLiteral("Kategorie%1").arg(i + 2), kat->GetKategorieName(z.id[i]));
                r.AddInteger(QStringLiteral("KategorieID%1").arg(i + 2), z.id[i]);
            }
        }
    }
    // The booking shows its failure once, here.
    r.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));

    int neueId = 0;
    bool gegenkonto = false;
    {
        // The booking, the payee's link to it and the transfer are committed together. The block
        // ends before the balances are recomputed, so that step works on committed bookings.
        TVXTransaction tx(GlobalDatabase);
        b->ExecuteAktion(r, a);
        const int rc = a.GetInteger(QStringLiteral("RC"));
        neueId = a.GetIntegerDef(QStringLiteral("BuchungID"), 0);
        // Three answers count as failure: a negative RC, no RC at all, and an RC without a usable
        // BuchungID, which reads as 0 through the default.
        if (rc < 0 || rc == tKeyValueBearbeitung::NoInteger || neueId <= 0) {
            tx.Rollback();
            return Ablehnen(BelegRC::Fehler, a.GetString(QStringLiteral("RCText")), mtError, grund);
        }
        b->Seek(neueId);
        if (empfAdressId > 0)
            if (TDZOAdressen* adr = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen); adr && adr->Seek(empfAdressId))
                adr->SetBuchungIDById(empfAdressId, neueId);
        // A counter account that is not found makes no transfer; the receipt is still booked as a
        // plain one. The flag is declared outside the block because the balance step needs it
        // again.
        gegenkonto = gegenKontoId > 0 && KontoArt(gegenKontoId).gefunden;
        if (gegenkonto)
            b->CreateUmbuchung(neueId, gegenKontoId, false);
        tx.Commit();
    }
    // Balances are derived from the bookings: both accounts are brought up to date.
    k->RecalcKontostandJetzt(kontoId);
    if (gegenkonto)
        k->RecalcKontostandJetzt(gegenKontoId);
    // The steps above may have moved the shared objects, so both are put back on the account and
    // the new booking for the caller.
    k->Seek(kontoId);
    b->Seek(neueId);
    return neueId;
}

int SaveBelegBuchung(int kontoId, int gegenKontoId, double datum, double mwstSatz, double betrag, int kategorieId,
                     const QString& verwendung, const QString& empfaenger, int /*empfAdressId*/, QString* grund)
{
    TDzoKontoIntern* k = Konten();
    // The account is checked before the payee is looked up, so an unknown account creates no
    // address. The reason goes to grund only; without it the code is returned silently.
    if (!k || kontoId <= 0 || !k->Seek(kontoId)) {
        if (grund)
            *grund = kontoId <= 0 ? Text("Kein Konto angegeben.") : Text("Das Konto gibt es nicht mehr.");
        return BelegRC::KeinKonto;
    }
    const QString kontoname = k->GetKontoname();
    int adressId = 0;
    if (TDZOAdressen* adr = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)) {
        QString blz, kto, gefunden;
        bool eigenes = false;
        int buchungId = 0;
        // Only adressId is used afterwards. The booking is sent with empty bank data, whatever
        // comes back in blz and kto.
        adr->FindOrCreateEmpfaenger(false, false, false, empfaenger, blz, kto, eigenes, adressId, buchungId, gefunden);
    }
    const int ergebnis = CreateBelegBuchung(kontoname, kontoId, datum, mwstSatz, betrag, kategorieId, verwendung, QString(), QString(),
                                            empfaenger, adressId, gegenKontoId, grund);
    // Runs only for a new id above 0, so the text of a refused receipt is not remembered. It is
    // trimmed like the booked text, so the two agree.
    if (ergebnis > 0)
        if (TDzoVorlagen* v = GlobalDzoAs<TDzoVorlagen>(GlobalDzo::Vorlagen))
            v->MerkeVorlage(verwendung.trimmed(), kVorlagenTypBeleg);
    // A receipt booked without a category is filed by the active rules, as "Regeln anwenden" files it
    // (what the user entered stays a plain booking).
    if (ergebnis > 0 && kategorieId == 0 && gegenKontoId <= 0)
        RegelnAnwenden({ergebnis}, kontoId, {}, false);
    return ergebnis;
}

} // namespace px::bookings
