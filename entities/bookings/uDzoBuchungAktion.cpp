// The key=value action entry point of the bookings.
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/categories/uDzoKategorie.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace px {

using entities::BindDate;
using entities::BindInt;
using entities::BindText;
using entities::OpenBound;

namespace {

// Success is 0 and every refusal is negative, which is what ExecuteAktion tests before it shows a
// message. A new code needs its own text in GetRCText.
constexpr int kRcFehler = -1, kRcNichtGefunden = -2, kRcDatenFehlen = -3, kRcDatumUngueltig = -4;

// A refused request: the action ends with the code and writes nothing.
struct EAktionAbbruch {
    int rc;
};

QString K(const char* s) { return QString::fromLatin1(s); }

// A static inside the function is built at the first call, so the setter may run during start-up
// without depending on the order in which globals are created.
TKreditZinsAm& KreditZinsAm()
{
    static TKreditZinsAm z;
    return z;
}

} // namespace

// The calculation is shared by all booking objects of the process. While none is set, KreditRegel
// books interest of 0.
void SetKreditZinsAm(TKreditZinsAm zinsAm) { KreditZinsAm() = std::move(zinsAm); }
bool HasKreditZinsAm() { return bool(KreditZinsAm()); }

namespace {
// A key of a request written in the code, hashed when compiled: an import asks some forty of them
// per booking.
using TKey = TKeyValueLeser::TSchluessel;
} // namespace

// The state of one action: the reader of the request plus the answer being built. It keeps
// references only, so request and answer must outlive it; ExecuteAktion creates it on its stack
// for one call.
struct TDzoBuchung::TAktion : TKeyValueLeser {
    const tKeyValueBearbeitung& rq;
    tKeyValueBearbeitung& an;
    QString typ;

    TAktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer) : TKeyValueLeser(request), rq(request), an(answer)
    {
        typ = Text("Typ");
    }
    // An address that is missing or no number is none.
    int AdressID() const { return Int("EmpfAdressID", 0); }
    // A date that is present but no number refuses the request.
    double Datum(const TKey& key) const
    {
        // NaN has to be refused by isfinite here, because it would pass the range test below: both
        // of its comparisons are false for NaN.
        const QStringView* t = Find(key);
        double v = 0;
        if (!t || !tKeyValueBearbeitung::TextToFloat(*t, v) || !std::isfinite(v))
            throw EAktionAbbruch{kRcDatenFehlen};
        // Outside the calendar's years a day has no month to be summed under.
        static const double erster = toDayNumber(QDate(1, 1, 1));
        // The upper bound is exclusive and one day past the last date, so a time of day on
        // 31.12.9999, such as that day's number plus 0.75, is still accepted.
        static const double letzter = toDayNumber(QDate(9999, 12, 31)) + 1;
        if (v < erster || v >= letzter)
            throw EAktionAbbruch{kRcDatumUngueltig};
        return v;
    }
};

QString TDzoBuchung::GetRCText(int rc)
{
    switch (rc) {
    case kRcFehler: return QStringLiteral("Die Buchung konnte nicht geändert werden!");
    case kRcNichtGefunden: return QStringLiteral("Die Buchung konnte nicht gefunden werden!");
    case kRcDatenFehlen: return QStringLiteral("Zum Erzeugen der Buchung fehlen Daten.");
    case kRcDatumUngueltig: return QStringLiteral("Das Datum der Buchung liegt nicht zwischen dem 01.01.0001 und dem 31.12.9999.");
    default: return QString();
    }
}

// Runs one request in a fixed order: set the filter aside, lock the refresh, do the action inside
// a transaction, then unlock, restore the filter and reposition. Failures end as a code in the
// answer. An action name that matches none of the branches changes no row and is answered with RC
// 0.
void TDzoBuchung::ExecuteAktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    // The actions move the current record, so the position is noted first; MultiEdit and Delete
    // return to it.
    const int gemerkt = GetID();
    const QString where = Where();
    // The caller's filter is taken off for the action, because its bookings need not lie within
    // that filter. It is put back after the action, whether that succeeded or not.
    SetWhere(QString());
    answer.Clear();
    answer.AddInteger(QStringLiteral("RC"), 0);
    TAktion a(request, answer);
    const QString aktion = a.Text("Aktion");
    // The answer's code, kept beside it: the answer is not read back for it.
    int rc = 0;
    // Clearing the whole answer also removes keys a failed action had already added, such as a
    // BuchungID whose row has been rolled back.
    auto setRC = [&](int code, const QString& detail) {
        rc = code;
        answer.Clear();
        answer.AddInteger(QStringLiteral("RC"), code);
        answer.AddString(QStringLiteral("RCText"), GetRCText(code));
        if (!detail.isEmpty())
            answer.AddString(QStringLiteral("RCText_1"), detail);
    };
    // The trace describes the last edit only. A leftover from an earlier action would name the
    // wrong booking, so it is dropped before each action and again on failure.
    m_editSpur.reset();
    // Posts inside the action refresh the object once, at its end.
    LockRefresh(true);
    {
        // An import batch owns its transaction: its actions run without a savepoint each (whose undo
        // pages would be encrypted once more per booking), and the importer decides on a failure.
        // Without a savepoint a failed action cannot be undone alone: the batch can then only be
        // rolled back as a whole, never committed with half an action in it.
        TVXTransaction tx(m_db, a.Bool("Import") || a.Bool("Stapel") ? TVXTransaction::Beitreten : TVXTransaction::Eigene);
        // EAktionAbbruch does not derive from std::exception and therefore needs its own handler.
        // Both handlers sit inside the scope of the transaction object, so it still exists when
        // they roll back.
        try {
            if (aktion == QStringLiteral("New"))
                AktionNew(a);
            else if (aktion == QStringLiteral("Edit"))
                AktionEdit(a);
            else if (aktion == QStringLiteral("MultiEdit"))
                AktionMultiEdit(a);
            else if (aktion == QStringLiteral("Delete"))
                AktionDelete(a);
            else if (aktion == QStringLiteral("Read"))
                AktionRead(a);
            // The commit belongs inside the try: if it throws, the action is reported as failed
            // like any other error.
            tx.Commit();
        } catch (const EAktionAbbruch& e) {
            m_editSpur.reset();
            tx.Rollback();
            setRC(e.rc, QString());
        } catch (const std::exception& e) {
            m_editSpur.reset();
            // Nothing of the action stays: the transaction is rolled back.
            tx.Rollback();
            // The exception's own text goes to RCText_1 for the caller; the message box at the end
            // shows only the general RCText.
            setRC(kRcFehler, QString::fromUtf8(e.what()));
        }
    }
    if (rc != 0) {
        // A half-written record and its lock go with the rolled-back rows.
        DoMove(false, {});
        Refresh();
    }
    // The action's transaction object is gone by now, so an error here alters the answer only, and
    // only if the action has not already set a code of its own. The filter comes back before the
    // seek, so the target is looked for among the caller's rows.
    try {
        LockRefresh(false);
        SetWhere(where);
        // The target depends on the kind of request. An edit of type "Splittbuchung" with SplittID
        // 17 goes to the parent 17, not to the part itself. A new "Buchung" whose request has no
        // BuchungID leaves the target at 0, and no seek takes place.
        int ziel = 0;
        if (aktion == QStringLiteral("MultiEdit") || aktion == QStringLiteral("Delete"))
            ziel = gemerkt;
        else if (a.typ == QStringLiteral("Buchung"))
            ziel = a.Int("BuchungID", 0);
        else if (a.typ == QStringLiteral("Splittbuchung"))
            ziel = a.Int("SplittID", 0);
        if (ziel > 0 && ziel != tKeyValueBearbeitung::NoInteger && GetID() != ziel)
            Seek(ziel);
    } catch (const std::exception& e) {
        if (rc == 0)
            setRC(kRcFehler, QString::fromUtf8(e.what()));
    }
    // The mere presence of FehlerNichtAnzeigen suppresses the message; its value is not read.
    if (rc < 0 && !a.Has("FehlerNichtAnzeigen"))
        MsgBox(answer.GetString(QStringLiteral("RCText")), mtError, mbOk);
}

// Returns false for an ID that is not positive or not in the table, before the current record or
// the loaded rows are touched.
bool TDzoBuchung::SeekAktuell(int buchungId)
{
    // Edit and Read decide on the row as the file holds it now, whatever other statements changed
    // and also while a caller holds the refresh back.
    if (buchungId <= 0 || !BuchungExistiert(buchungId))
        return false;
    // The pending state of the current record is settled before the rows are reloaded, and the
    // seek comes last because it must search the fresh rows.
    CheckBrowseMode();
    InternalRefresh();
    return Seek(buchungId);
}

// Copies the keys present in the request to the current record and posts it; a missing key leaves
// its field as it was. The order matters: account and Art come before the dates, and the
// comparison for the changed flag comes before the amount. The caller must have positioned on the
// row or created it.
void TDzoBuchung::FeldUebernahme(TAktion& a, bool edit)
{
    using TText = void (TDzoBuchung::*)(const QString&);
    // A new booking has its account and address from AktionNew.
    if (edit && a.Has("KontoId"))
        SetKontoID(a.Int("KontoId"));
    struct TTextFeld {
        TKey key;
        TText setze;
    };
    static constexpr TTextFeld namen[] = {{"Inhaberkontoname", &TDzoBuchung::SetInhaberkontoname},
                                                          {"Empfaenger", &TDzoBuchung::SetEmpfaenger},
                                                          {"EmpfKontonummer", &TDzoBuchung::SetEmpfKontonummer},
                                                          {"EmpfBLZ", &TDzoBuchung::SetEmpfBLZ},
                                                          {"Empfaengerkonto", &TDzoBuchung::SetEmpfaengerkonto}};
    // Presence decides, not content: a key given with an empty text sets the field to that empty
    // text.
    for (const auto& [key, setze] : namen)
        if (a.Has(key))
            (this->*setze)(a.Text(key));
    if (edit && a.Has("EmpfAdressID"))
        SetEmpfAdressID(a.AdressID());
    if (a.Has("Vorgang"))
        SetVorgang(a.Text("Vorgang"));
    if (a.Has("Art"))
        SetArt(a.Int("Art"));
    if (a.Has("GegenKontoId"))
        SetGegenkontoID(a.Int("GegenKontoId"));
    // A transfer that gets another category is a transfer no more.
    if (a.Has("KategorieID1") && GetKategorieID1() == KategorieBuiltin::Umbuchung && a.Int("KategorieID1") != KategorieBuiltin::Umbuchung) {
        // These three come after the request's own Art, Vorgang and GegenKontoId and so override
        // them. The condition still sees the old category, because the new one is only set further
        // down.
        SetArt(BuchungsArt::Normal);
        SetVorgang(QStringLiteral("Unbekannt"));
        SetGegenkontoID(0);
    }
    static constexpr TKey kategorien[] = {"Kategorie1", "Kategorie2", "Kategorie3", "Kategorie4", "Kategorie5"};
    static constexpr TKey kategorieIds[] = {"KategorieID1", "KategorieID2", "KategorieID3", "KategorieID4", "KategorieID5"};
    // Categories are numbered 1 to 5 while the key tables start at 0, hence n - 1.
    for (int n = 1; n <= 5; ++n) {
        if (a.Has(kategorien[n - 1]))
            SetKategorie(n, a.Text(kategorien[n - 1]));
        if (a.Has(kategorieIds[n - 1]))
            SetKategorieID(n, a.Int(kategorieIds[n - 1]));
    }
    const bool hatValuta = a.Has("Valuta");
    // Art has already been taken over, so a request that turns a booking into an opening balance
    // is treated as one here. An opening balance keeps exactly the dates it is given.
    if (GetArt() == BuchungsArt::Eroeffnungssaldo) {
        if (hatValuta)
            SetValuta(a.Datum("Valuta"));
        if (a.Has("Buchungsdatum"))
            SetBuchungsdatum(a.Datum("Buchungsdatum"));
    } else {
        // The bookings of one day keep the order in which they were entered.
        if (hatValuta)
            SetValuta(GetMaxValutaAmTag(GetKontoID(), a.Datum("Valuta")));
        // The account asked for is the one the booking will have after this action, since KontoId
        // was applied earlier, here or in AktionNew.
        if (a.Has("Buchungsdatum"))
            SetBuchungsdatum(GetMaxBuchungsdatumAmTag(GetKontoID(), a.Datum("Buchungsdatum")));
    }
    static constexpr TTextFeld zwecke[] = {{"Verwendungszweck1bis8", &TDzoBuchung::SetVerwendungszweck1bis8},
                                                           {"Verwendungszweck9bis16", &TDzoBuchung::SetVerwendungszweck9bis16},
                                                           {"BuchNummer", &TDzoBuchung::SetBuchNummer}};
    for (const auto& [key, setze] : zwecke)
        if (a.Has(key))
            (this->*setze)(a.Text(key));
    if (a.Has("MwstSatz"))
        SetMwstSatz(a.Float("MwstSatz", 0));
    if (a.Has("Waehrung"))
        SetWaehrung(a.Text("Waehrung"));
    if (a.Has("Standort"))
        SetStandort(a.Int("Standort"));
    if (a.Has("Status"))
        SetStatus(a.Int("Status"));
    if (a.Has("ZAst"))
        SetZAst(a.Float("ZAst", 0));
    if (a.Has("SolZ"))
        SetSolZ(a.Float("SolZ", 0));
    if (a.Has("SplittID"))
        SetSplittID(a.Int("SplittID"));
    if (a.Has("Kurs"))
        SetKurs(a.Float("Kurs", 0));
    // This must run while the record still holds the old amount. Amounts are compared in whole
    // cents: a stored 12.30 and a requested 12.304 both give 1230 and count as equal. A given
    // Valuta sets the flag even if the date is the same, and a flag already set is never cleared
    // here.
    if (edit && !GetChanged()) {
        const bool betragAnders =
            a.Has("BetragEur") && toCents(RoundTo(2, GetBetragEUR())) != toCents(RoundTo(2, a.Float("BetragEur", 0)));
        if (hatValuta || betragAnders)
            SetChanged(true);
    }
    if (a.Has("BetragEur"))
        SetBetragEUR(RoundTo(2, a.Float("BetragEur", 0)));
    if (a.Has("Notiz"))
        SetNotiz(a.Text("Notiz"));
    if (a.Has("Dateiattachment"))
        SetDateiAttachment(a.Text("Dateiattachment"));
    if (a.Has("SammlerGuid"))
        SetSammlerGuid(a.Text("SammlerGuid"));
    if (a.Has("SteuerRelevanz"))
        SetSteuerRelevanz(a.Int("SteuerRelevanz"));
    if (a.Has("SteuerAbschreibung"))
        SetSteuerAbschreibung(a.Bool("SteuerAbschreibung"));
    // Amount and category are taken before the post, so the sign rule gets this request's values
    // whatever the post does to the current record.
    const double betrag = GetBetragEUR();
    const int kategorie = GetKategorieID1();
    PostUndSeek();
    SetVorzeichenKategorie(kategorie, betrag);
}

// Checks the request, creates a row with defaults, lets FeldUebernahme overwrite them, then
// updates the running balance and applies the loan rule. The checks come first so that a refused
// request has not created a row.
void TDzoBuchung::AktionNew(TAktion& a)
{
    // Only presence is required. An EmpfAdressID that is given but is no number passes and is
    // stored as 0.
    static constexpr TKey pflicht[] = {"Typ", "Valuta", "KontoId", "EmpfAdressID", "Waehrung", "BetragEur", "Standort"};
    for (const TKey& key : pflicht)
        if (!a.Has(key))
            throw EAktionAbbruch{kRcDatenFehlen};
    // A split part without a parent ID would belong to no booking, so a missing or zero SplittID
    // is refused.
    if (a.typ == QStringLiteral("Splittbuchung") && a.Int("SplittID", 0) == 0)
        throw EAktionAbbruch{kRcDatenFehlen};
    // Read every date before anything is written.
    a.Datum("Valuta");
    // The value is thrown away: the call is made for its exception, which must come before New.
    if (a.Has("Buchungsdatum"))
        a.Datum("Buchungsdatum");

    // The new row starts empty: the texts without a value are empty already, and what the request
    // must give (account, address, Valuta, Standort) and a given Buchungsdatum are set from it alone.
    New();
    // These are the values for "no category"; FeldUebernahme replaces those the request names.
    for (int n = 1; n <= 5; ++n) {
        SetKategorie(n, QStringLiteral("Keine"));
        SetKategorieID(n, 0);
    }
    // A missing Buchungsdatum is "now".
    if (!a.Has("Buchungsdatum"))
        SetBuchungsdatum(nowDayNumber());
    SetMwstSatz(0);
    SetWaehrung(QStringLiteral("EUR"));
    for (auto f : {&TDzoBuchung::SetStatus, &TDzoBuchung::SetArt, &TDzoBuchung::SetGegenkontoID, &TDzoBuchung::SetSplittID})
        (this->*f)(0);
    for (auto f : {&TDzoBuchung::SetZAst, &TDzoBuchung::SetSolZ, &TDzoBuchung::SetKurs, &TDzoBuchung::SetStand})
        (this->*f)(0.0);
    // FeldUebernahme touches this flag only on an edit, so for a new booking the request alone
    // decides.
    SetChanged(a.Has("changed") && a.Bool("changed"));
    SetKontoID(a.Int("KontoId"));
    SetEmpfAdressID(a.AdressID());
    // The ID is noted now because posting, and the interest booking KreditRegel may add, can move
    // the object to another row.
    const int neueId = GetID();
    FeldUebernahme(a, false);
    // An import, and a caller that brings the account's running balances up to date itself once it
    // has booked everything ("OhneStand"), leave them alone here.
    if (!(a.Has("Import") && a.Bool("Import")) && !a.Bool("OhneStand") && a.typ == QStringLiteral("Buchung")) {
        // Amount and date are read back by ID instead of being taken from the request, because
        // rounding, the sign rule and the ordering within the day may have changed them.
        double betrag = 0, valuta = 0;
        GetBetragUndValuta(neueId, betrag, valuta);
        RecalcStand(a.Int("KontoId"), neueId, false, true, betrag, valuta);
    }
    // This names the requested booking; an interest booking added by KreditRegel is not reported.
    a.an.AddInteger(QStringLiteral("BuchungID"), neueId);
    KreditRegel(a);
}

// Acts on loan accounts only. A loan instalment gets an interest booking of its own beside it; a
// special repayment recalculates the interest bookings from its day on.
void TDzoBuchung::KreditRegel(TAktion& a)
{
    const int konto = a.Int("KontoId");
    bool kredit = false;
    int zinsKategorie = 0;
    const std::pair<bool, int>* gemerkt = nullptr;
    // Within a batch the account's result is remembered. The pointer leads into that container and
    // is read before anything is inserted into it.
    if (m_stapel)
        if (const auto it = m_stapel->kredit.constFind(konto); it != m_stapel->kredit.cend())
            gemerkt = &*it;
    if (gemerkt) {
        kredit = gemerkt->first;
        zinsKategorie = gemerkt->second;
    } else {
        m_qKonto->Close();
        m_qKonto->SetParam(QStringLiteral("id"), konto, TFieldType::ftInteger);
        m_qKonto->Open();
        if (m_qKonto->GetRecordCount() > 0) {
            const TVXDataSet* d = m_qKonto->GetDataSet();
            // One missing loan figure is enough to make the account an ordinary one for this rule.
            // An account that is not found keeps kredit = false.
            kredit = d->Field(0).AsInteger() == KontoTyp::Kredit && d->Field(1).AsInteger() == 0 && d->Field(2).AsFloat() != 0 &&
                     d->Field(3).AsFloat() != 0 && d->Field(4).AsFloat() != 0;
            zinsKategorie = d->Field(5).AsInteger();
        }
        m_qKonto->Close();
        // A negative result is remembered too, so a batch asks once per account. A change to the
        // account's loan data during the batch therefore goes unnoticed here.
        if (m_stapel)
            m_stapel->kredit.insert(konto, {kredit, zinsKategorie});
    }
    if (!kredit)
        return;
    const int art = a.Int("Art", 0);
    // The day is passed by reference: should the calculation change it, the instalment branch
    // books the interest on the changed day.
    auto zinsAm = [&](double& tag) {
        double z = 0;
        // Without the loan schedule every interest booking is 0.
        if (KreditZinsAm())
            z = KreditZinsAm()(tag, konto);
        return RoundTo(2, z);
    };
    if (art == BuchungsArt::KreditRate) {
        double tag = std::floor(a.Datum("Valuta"));
        const double zins = zinsAm(tag);
        QString kategorieName = QStringLiteral("Keine");
        if (OpenBound(m_qWork.get(), QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = :id;"),
                      {BindInt(QStringLiteral("id"), zinsKategorie)}))
            kategorieName = m_qWork->GetDataSet()->Field(0).AsString();
        m_qWork->Close();
        // The interest row is filled and posted directly, not through AktionNew, so this rule does
        // not run again for it.
        New();
        SetKontoID(konto);
        SetInhaberkontoname(a.Text("Inhaberkontoname"));
        SetEmpfAdressID(a.AdressID());
        SetEmpfaenger(a.Text("Empfaenger"));
        SetKategorieID1(zinsKategorie);
        SetKategorie1(kategorieName);
        for (int n = 2; n <= 5; ++n) {
            SetKategorieID(n, 0);
            SetKategorie(n, QStringLiteral("Keine"));
        }
        SetVerwendungszweck1bis8(QStringLiteral("Zinszahlung"));
        SetVorgang(QStringLiteral("Zinszahlung"));
        SetBetragEUR(zins);
        // Whole day plus a fixed fraction: an instalment with Valuta 45000.75 gives day 45000, and
        // unless the calculation moves it, the interest is dated 45000.2, ahead of the instalment
        // on the same day. The date is set directly, without GetMaxValutaAmTag.
        SetValuta(tag + 0.2);
        SetBuchungsdatum(tag + 0.2);
        SetWaehrung(QStringLiteral("EUR"));
        SetStandort(Standort::Real);
        SetArt(BuchungsArt::KreditZins);
        for (auto f : {&TDzoBuchung::SetStatus, &TDzoBuchung::SetSplittID, &TDzoBuchung::SetGegenkontoID})
            (this->*f)(0);
        for (auto f : {&TDzoBuchung::SetZAst, &TDzoBuchung::SetSolZ, &TDzoBuchung::SetMwstSatz, &TDzoBuchung::SetKurs})
            (this->*f)(0.0);
        SetBuchNummer(QString());
        const int id = GetID();
        PostUndSeek();
        RecalcStand(konto, id, false, true, zins, tag + 0.2);
    } else if (art == BuchungsArt::KreditSonder || art == BuchungsArt::KreditSonder2) {
        // Later interest bookings follow the changed schedule.
        const double ab = std::floor(a.Datum("Valuta"));
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        OpenBound(q.get(), QStringLiteral("SELECT BuchungID, Valuta, BetragEUR FROM Buchung WHERE (KontoID = :konto) AND (Art = 31) AND "
                                          "(Valuta >= :ab) ORDER BY Valuta, BuchungID;"),
                  {BindInt(QStringLiteral("konto"), konto), BindDate(QStringLiteral("ab"), ab)});
        struct Zins {
            int id;
            double valuta, betrag;
        };
        // The rows are copied out first because the same statement object then runs the updates.
        std::vector<Zins> zinsen;
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            zinsen.push_back({q->GetDataSet()->FieldAt(r, 0).AsInteger(), q->GetDataSet()->FieldAt(r, 1).AsDateTime(),
                              q->GetDataSet()->FieldAt(r, 2).AsFloat()});
        q->Close();
        SetOrderBy(QStringLiteral("Valuta"));
        for (const Zins& z : zinsen) {
            double tag = std::floor(z.valuta);
            const double neu = zinsAm(tag);
            entities::ExecBound(q.get(), QStringLiteral("UPDATE Buchung SET BetragEUR = :b WHERE BuchungID = :id;"),
                                {entities::BindFloat(QStringLiteral("b"), neu), BindInt(QStringLiteral("id"), z.id)});
            // The row already counts in the balance, so only the difference is passed on: from
            // -50.00 to -45.50 that is +4.50. For a newly added booking the calls above pass the
            // full amount and true as the fourth argument.
            RecalcStand(konto, z.id, false, false, neu - z.betrag, z.valuta);
        }
    }
}

// Copies payee and address from a booking with KategorieID1 = 1 to the rows whose SplittID names
// it. For any other booking it does nothing, so callers need not check first.
void TDzoBuchung::EmpfaengerInSplitts(int buchungId)
{
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    if (!OpenBound(q.get(), QStringLiteral("SELECT EmpfAdressID, Empfaenger FROM Buchung WHERE (BuchungID = :id) AND (KategorieID1 = 1);"),
                   {BindInt(QStringLiteral("id"), buchungId)}))
        return;
    // Both values are taken before Close, because the statement is then reused for the update.
    const int adresse = q->GetDataSet()->Field(0).AsInteger();
    const QString empfaenger = q->GetDataSet()->Field(1).AsString();
    q->Close();
    entities::ExecBound(q.get(), QStringLiteral("UPDATE Buchung SET EmpfAdressID = :a, Empfaenger = :e WHERE SplittID = :id;"),
                        {BindInt(QStringLiteral("a"), adresse), BindText(QStringLiteral("e"), empfaenger), BindInt(QStringLiteral("id"), buchungId)});
}

void TDzoBuchung::AktionEdit(TAktion& a)
{
    // A missing BuchungID becomes 0, which SeekAktuell refuses, so the request ends as "not
    // found".
    const int id = a.Int("BuchungID", 0);
    if (!SeekAktuell(id))
        throw EAktionAbbruch{kRcNichtGefunden};
    if (a.Has("Valuta"))
        a.Datum("Valuta");
    if (a.Has("Buchungsdatum"))
        a.Datum("Buchungsdatum");
    // The running balance of a real unsplit booking that stays one in its account changes by its
    // amount and place alone: remembered for the recomputation that follows an edit.
    const auto zeile = [this, id](TEditSpur& s, bool vorher) {
        // Reads the stored row, not the object, and takes the amount in whole cents so that old
        // and new compare exactly: 10.00 becoming 12.50 is remembered as 1000 and 1250.
        if (!OpenBound(m_qWork.get(), QStringLiteral("SELECT KontoID, Valuta, Round(BetragEUR * 100) FROM Buchung WHERE (BuchungID = :id) "
                                                     "AND (Standort = 3) AND (SplittID = 0);"),
                       {BindInt(QStringLiteral("id"), id)})) {
            m_qWork->Close();
            return false;
        }
        const TVXDataSet* d = m_qWork->GetDataSet();
        // This must be worked out before the next line overwrites the old account. The first
        // reading has nothing to compare with and always counts as equal.
        const bool gleich = vorher || d->Field(0).AsInteger() == s.konto;
        s.konto = d->Field(0).AsInteger();
        (vorher ? s.valutaAlt : s.valutaNeu) = d->Field(1).AsDateTime();
        (vorher ? s.alt : s.neu) = std::llround(d->Field(2).AsFloat());
        m_qWork->Close();
        return gleich;
    };
    TEditSpur spur;
    spur.id = id;
    // Within an import batch the running balances are recomputed in full afterwards.
    const bool real = !a.Bool("Import") && zeile(spur, true);
    FeldUebernahme(a, true);
    // The trace is kept only if the booking qualified before and after the edit in the same
    // account. After a move to another account, or on becoming a split part, it stays empty.
    if (real && zeile(spur, false))
        m_editSpur = spur;
    // Comes after FeldUebernahme, which has posted the row, because the new payee is read from the
    // table.
    EmpfaengerInSplitts(id);
    a.an.AddInteger(QStringLiteral("BuchungID"), id);
}

// Reads the numbered Id keys from 1 up to the first gap: with 1, 2 and 4 present, only 1 and 2 are
// taken. An unreadable ID clears ok but still enters the list, so callers can tell an empty list,
// which is no work, from a bad one, which they refuse.
QList<int> TDzoBuchung::IdListe(const tKeyValueBearbeitung& request, bool& ok)
{
    QList<int> ids;
    ok = true;
    for (int i = 1; request.KeyExistsIdx(QStringLiteral("Id"), i); ++i) {
        const int id = request.GetIntegerIdx(QStringLiteral("Id"), i);
        if (id == tKeyValueBearbeitung::NoInteger)
            ok = false;
        ids << id;
    }
    return ids;
}

// Writes the same values to all listed bookings with one UPDATE per group. It bypasses
// FeldUebernahme, so its transfer, sign and same-day rules do not apply, and running balances are
// not recalculated here.
void TDzoBuchung::AktionMultiEdit(TAktion& a)
{
    bool ok = true;
    const QList<int> ids = IdListe(a.rq, ok);
    if (ids.isEmpty())
        return;
    if (!ok)
        throw EAktionAbbruch{kRcDatenFehlen};
    a.an.AddInteger(QStringLiteral("BuchungID"), ids.last());

    QStringList sets;
    std::vector<entities::TBoundValue> werte;
    auto text = [&](const QString& col, const QString& key) {
        if (!a.rq.KeyExists(key))
            return;
        // Both places take the one argument, so Vorgang becomes "Vorgang = :Vorgang". The
        // parameter carries the column's name, and the value is bound separately.
        sets << QStringLiteral("%1 = :%1").arg(col);
        werte.push_back(BindText(col, a.rq.GetString(key)));
    };
    auto ganz = [&](const QString& col, const QString& key) {
        if (!a.rq.KeyExists(key))
            return;
        sets << QStringLiteral("%1 = :%1").arg(col);
        werte.push_back(BindInt(col, a.rq.GetIntegerDef(key, 0)));
    };
    for (int n = 1; n <= 5; ++n)
        text(QStringLiteral("Kategorie%1").arg(n), QStringLiteral("Kategorie%1").arg(n));
    for (int n = 1; n <= 5; ++n)
        ganz(QStringLiteral("KategorieID%1").arg(n), QStringLiteral("KategorieID%1").arg(n));
    for (const char* key : {"Verwendungszweck1bis8", "Verwendungszweck9bis16", "Vorgang", "Notiz"})
        text(K(key), K(key));
    // Payee and address change together: a new payee without an EmpfAdressID sets the address to 0
    // instead of keeping the old one's.
    if (a.Has("Empfaenger")) {
        text(QStringLiteral("Empfaenger"), QStringLiteral("Empfaenger"));
        sets << QStringLiteral("EmpfAdressID = :EmpfAdressID");
        werte.push_back(BindInt(QStringLiteral("EmpfAdressID"), a.AdressID()));
    }
    text(QStringLiteral("EmpfBLZ"), QStringLiteral("EmpfBLZ"));
    text(QStringLiteral("EmpfKontonummer"), QStringLiteral("EmpfKontonummer"));
    ganz(QStringLiteral("Art"), QStringLiteral("Art"));
    static constexpr TKey daten[] = {"Valuta", "Buchungsdatum"};
    for (const TKey& key : daten) {
        if (!a.Has(key))
            continue;
        sets << QStringLiteral("%1 = :%1").arg(K(key.s));
        // Only the day is stored: 45000.75 becomes 45000. A single edit instead fits the time into
        // the order of that day.
        werte.push_back(BindDate(K(key.s), std::floor(a.Datum(key))));
    }
    text(QStringLiteral("BuchNummer"), QStringLiteral("BuchNummer"));
    ganz(QStringLiteral("Standort"), QStringLiteral("Standort"));
    if (a.Has("MwstSatz")) {
        sets << QStringLiteral("MwstSatz = :MwstSatz");
        werte.push_back(entities::BindFloat(QStringLiteral("MwstSatz"), a.Float("MwstSatz", 0)));
    }
    if (a.Has("BetragEur")) {
        sets << QStringLiteral("BetragEUR = :BetragEUR");
        werte.push_back(entities::BindFloat(QStringLiteral("BetragEUR"), RoundTo(2, a.Float("BetragEur", 0))));
    }
    ganz(QStringLiteral("Status"), QStringLiteral("Status"));
    if (a.Has("Valuta") || a.Has("BetragEur"))
        sets << QStringLiteral("changed = True");
    // Without any column the statement would have an empty SET list and be invalid.
    if (sets.isEmpty())
        return;
    // When one of these texts is given, rows with KategorieID1 1 or 2 are left out of the whole
    // UPDATE, so their other fields stay unchanged too.
    const bool baum1Schutz = a.Has("Kategorie1") || a.Has("Kategorie2");
    // Groups of at most 201 IDs, taken from the end of the list.
    constexpr int kGruppe = 201;
    // With 450 IDs the groups are indexes 249 to 449, 48 to 248 and 0 to 47. The index type is
    // signed, so the end may drop below 0 and stop the loop.
    for (qsizetype ende = ids.size(); ende > 0; ende -= kGruppe) {
        const qsizetype start = std::max<qsizetype>(0, ende - kGruppe);
        QStringList gruppe;
        for (qsizetype i = start; i < ende; ++i)
            gruppe << QString::number(ids[i]);
        QString sql = QStringLiteral("UPDATE Buchung SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE (BuchungID IN (") +
                      gruppe.join(QLatin1Char(',')) + QStringLiteral("))");
        if (baum1Schutz)
            sql += QStringLiteral(" AND (KategorieID1 <> 1) AND (KategorieID1 <> 2)");
        m_tempSql->Close();
        m_tempSql->Reset();
        m_tempSql->SetSqlText(sql + QLatin1Char(';'));
        m_tempSql->AdaptSql();
        m_tempSql->Prepare();
        // The statement is rebuilt for each group because its ID list differs, so the values have
        // to be bound again each time.
        for (const auto& w : werte)
            m_tempSql->SetParam(w.name, w.value, w.type);
        m_tempSql->ExecSql();
        m_tempSql->Close();
    }
    Refresh();
    // Split parts carry their parent's payee: only a new payee needs copying to them.
    if (a.Has("Empfaenger"))
        for (int id : ids)
            EmpfaengerInSplitts(id);
}

void TDzoBuchung::AktionDelete(TAktion& a)
{
    bool ok = true;
    const QList<int> ids = IdListe(a.rq, ok);
    if (ids.isEmpty())
        return;
    if (!ok)
        throw EAktionAbbruch{kRcDatenFehlen};
    constexpr int kGruppe = 200;
    // Works forward in groups: 450 IDs give 200, 200 and 50. The IDs are integers turned into
    // text, so they can stand in the SQL directly.
    auto loeschen = [&](const QString& spalte) {
        for (qsizetype start = 0; start < ids.size(); start += kGruppe) {
            QStringList gruppe;
            for (qsizetype i = start; i < std::min<qsizetype>(ids.size(), start + kGruppe); ++i)
                gruppe << QString::number(ids[i]);
            ExecTemp(QStringLiteral("DELETE FROM Buchung WHERE %1 IN (%2);").arg(spalte, gruppe.join(QLatin1Char(','))));
        }
    };
    // The first pass removes the split parts of the listed bookings, the second the bookings
    // themselves. Listing a parent alone is therefore enough to remove its parts.
    loeschen(QStringLiteral("SplittID"));
    loeschen(QStringLiteral("BuchungID"));
    Refresh();
    // Addresses that pointed to a deleted booking point nowhere.
    try {
        // This step has its own handler: a failure here gives a warning only and does not reach
        // ExecuteAktion, so the deletion is still committed.
        for (qsizetype start = 0; start < ids.size(); start += kGruppe) {
            QStringList gruppe;
            for (qsizetype i = start; i < std::min<qsizetype>(ids.size(), start + kGruppe); ++i)
                gruppe << QString::number(ids[i]);
            ExecTemp(QStringLiteral("UPDATE Adressen SET BuchungID = 0 WHERE BuchungID IN (%1);").arg(gruppe.join(QLatin1Char(','))));
        }
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Die Verweise der Adressen auf die gelöschten Buchungen konnten nicht entfernt werden:\r\n") +
                   QString::fromUtf8(e.what()),
               mtWarning, mbOk);
    }
}

// Answers with the stored booking under key names that AktionEdit also accepts. Sending the answer
// back as an edit is still not neutral: a given Valuta sets the changed flag and is fitted into
// its day anew.
void TDzoBuchung::AktionRead(TAktion& a)
{
    const int id = a.Int("BuchungID", 0);
    if (!SeekAktuell(id))
        throw EAktionAbbruch{kRcNichtGefunden};
    tKeyValueBearbeitung& an = a.an;
    an.AddInteger(QStringLiteral("KontoId"), GetKontoID());
    an.AddInteger(QStringLiteral("EmpfAdressID"), GetEmpfAdressID());
    an.AddInteger(QStringLiteral("BuchungID"), GetID());
    // The dates go out as day numbers whose fraction is the time of day, the form Datum reads.
    an.AddFloat(QStringLiteral("Valuta"), GetValuta());
    an.AddFloat(QStringLiteral("Buchungsdatum"), GetBuchungsdatum());
    an.AddFloat(QStringLiteral("Kurs"), GetKurs());
    an.AddFloat(QStringLiteral("BetragEur"), GetBetragEUR());
    an.AddString(QStringLiteral("Waehrung"), GetWaehrung());
    an.AddString(QStringLiteral("Vorgang"), GetVorgang());
    an.AddFloat(QStringLiteral("MwstSatz"), GetMwstSatz());
    an.AddInteger(QStringLiteral("Art"), GetArt());
    an.AddInteger(QStringLiteral("Status"), GetStatus());
    an.AddInteger(QStringLiteral("Standort"), GetStandort());
    for (int n = 1; n <= 5; ++n)
        an.AddInteger(QStringLiteral("KategorieID%1").arg(n), GetKategorieID(n));
    // The texts are fetched by property name and the result is used at once, so the properties
    // Kategorie1 to Kategorie5 must exist under exactly these names.
    for (int n = 1; n <= 5; ++n)
        an.AddString(QStringLiteral("Kategorie%1").arg(n), PropByName(QStringLiteral("Kategorie%1").arg(n))->GetAsString());
    an.AddString(QStringLiteral("Verwendungszweck1bis8"), GetVerwendungszweck1bis8());
    an.AddString(QStringLiteral("Verwendungszweck9bis16"), GetVerwendungszweck9bis16());
    an.AddString(QStringLiteral("BuchNummer"), GetBuchNummer());
    an.AddString(QStringLiteral("Empfaenger"), GetEmpfaenger());
    an.AddString(QStringLiteral("EmpfKontonummer"), GetEmpfKontonummer());
    an.AddString(QStringLiteral("EmpfBLZ"), GetEmpfBLZ());
    an.AddString(QStringLiteral("Inhaberkontoname"), GetInhaberkontoname());
    an.AddString(QStringLiteral("Notiz"), GetNotiz());
    an.AddString(QStringLiteral("Dateiattachment"), GetDateiAttachment());
    an.AddInteger(QStringLiteral("SplittID"), GetSplittID());
    an.AddInteger(QStringLiteral("GegenKontoId"), GetGegenkontoID());
}

} // namespace px
