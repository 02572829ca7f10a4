/*
 * Saves one edited account. SpeichereKonto positions the account object, completes the pending
 * changes into a single "Edit" request, checks the typed fields and then writes everything inside
 * one transaction. Owner names are resolved to address ids before the account is written; loan
 * consequences and the balance recalculation come after it. Helpers stop the save by throwing
 * Abbruch, so the commit is not reached and the reason ends up in the answer. The steps share the
 * global account object and its current row, which is why the account is sought again at several
 * points. The data vault is filled only after the commit.
 */
#include "accounts/manage/uKontoSpeichern.h"

#include "accounts/frames/uKontoTypListen.h"
#include "accounts/wizard/uKontoAnlegenAbschluss.h"
#include "base/AccountTexts.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/online/uDzoEingangskorbTemp.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/settings/uObjUser.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/main/uMainCommands.h"
#include "shell/security/frmDTPasswort.h"

#include <stdexcept>

namespace px::accounts {

namespace {

// KreditFolgen creates schedules with this kind and clears them through DeleteArt39ByKonto, so
// this value and that method have to stay in step.
constexpr int kKreditTerminArt = 39;

// A refusal inside the save: the transaction rolls back, the text is the reason.
struct Abbruch : std::runtime_error {
    Abbruch(const QString& text, bool zeigen) : std::runtime_error(text.toStdString()), rcText(text), anzeigen(zeigen) {}
    QString rcText;
    // False when the thrower has already shown its own message box; SpeichereKonto then only
    // passes the text on instead of showing a second box.
    bool anzeigen;
};

const TformKtChoices& Listen()
{
    if (const TformKtChoices* k = formKtChoices())
        return *k;
    // Fallback while no shared list exists. It is static so that the returned reference stays
    // valid after the call.
    static const TformKtChoices eigene;
    return eigene;
}

TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

// The text comes in by value, so whatever the check does to it never reaches the caller's field.
bool Pruefe(QString text, bool strip, int min, int max)
{
    bool ok = true;
    ValidateEditDigits(text, strip, min, max, ok);
    return ok;
}

// The owner's own address; 0 for no name when that is allowed.
int InhaberAdresse(const QString& name, bool leerErlaubt)
{
    // A blank name or "Unbekannt" yields 0 only when leerErlaubt is set, which SpeichereKonto does
    // for the second owner. For the first owner a blank name skips the lookup, leaves adressId at
    // 0 and ends in the refusal below.
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    const QString n = name.trimmed();
    if (leerErlaubt && (n.isEmpty() || n == QLatin1String("Unbekannt")))
        return 0;
    QString blz, nr, gefunden;
    bool eigen = true;
    int adressId = 0, buchungId = 0;
    if (adressen && !n.isEmpty())
        adressen->FindOrCreateEmpfaenger(false, false, true, n, blz, nr, eigen, adressId, buchungId, gefunden);
    // Both conditions count: an address that was found but whose owner flag came back false is
    // refused just like a missing one.
    if (adressId > 0 && eigen)
        return adressId;
    MsgBox(QStringLiteral("Das Konto kann nicht auf die gewünschte Zugangsart umgestellt werden.\r\nBitte prüfen Sie in den Adressdetails, "
                          "ob der Inhaber \"")
               + name + QStringLiteral("\"\r\nauch wirklich Konto-Inhaber ist!"),
           mtWarning, mbOk);
    throw Abbruch(QStringLiteral("Empfaengerstatus-Fehler: AdressId/InhaberFlag"), false);
}

// Books the remaining debt of the financing plan on the given day as the account's opening
// balance. It runs inside the caller's transaction, so a missing plan service or a failed booking
// undoes the whole account save, not just this booking.
void Eroeffnungssaldo(int kontoId, double datum)
{
    auto* konten = Konten();
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    if (!shell::ShellDienste().KreditStand)
        throw Abbruch(QStringLiteral("Der Stand des Finanzierungsplans ist in dieser Version nicht verfügbar."), true);
    const double stand = shell::ShellDienste().KreditStand(kontoId, datum);
    // The owner address is read from the current row a few lines below, so the account object has
    // to stand on this account first.
    konten->Seek(kontoId);
    tKeyValueBearbeitung rq, an;
    rq.AddInteger(QStringLiteral("KontoId"), kontoId);
    rq.AddString(QStringLiteral("Inhaberkontoname"), adressen ? adressen->GetSpeichernUnterByID(konten->GetAdressID()) : QString());
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    rq.AddInteger(QStringLiteral("EmpfAdressID"), 0);
    rq.AddString(QStringLiteral("Empfaenger"), QString());
    rq.AddFloat(QStringLiteral("Buchungsdatum"), datum);
    rq.AddFloat(QStringLiteral("Valuta"), datum);
    rq.AddFloat(QStringLiteral("BetragEur"), stand);
    rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
    rq.AddString(QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("Eröffnungssaldo: Restschuld"));
    rq.AddFloat(QStringLiteral("MwstSatz"), konten->GetMwstVorgabeByID(kontoId));
    rq.AddInteger(QStringLiteral("Art"), 4);
    rq.AddString(QStringLiteral("Vorgang"), QStringLiteral("Eröffnungssaldo"));
    rq.AddInteger(QStringLiteral("Standort"), 3);
    rq.AddBoolean(QStringLiteral("FehlerNichtAnzeigen"), true);
    buchungen->ExecuteAktion(rq, an);
    // An answer without "RC" counts as a failure because the default is -1. The error text travels
    // in the exception and SpeichereKonto shows it.
    if (an.GetIntegerDef(QStringLiteral("RC"), -1) != 0)
        throw Abbruch(QStringLiteral("Fehler beim Schreiben der Eröffnungsbuchung:\r\n") + an.GetString(QStringLiteral("RCText")), true);
}

// Any answer other than Yes, including a closed box, keeps the bookings.
bool BuchungenLoeschenFrage(const QString& text) { return MsgBox(text, mtConfirmation, mbYesNo) == mrYes; }

// What a changed loan link or booking mode means for the account's bookings and schedules.
void KreditFolgen(const tKeyValueBearbeitung& rq, int kontoId)
{
    auto* konten = Konten();
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
    // The default -2 means the key is not in the request, while -1 is a value the request really
    // carries and is handled as a removed link. With only KreditId = 5 present, plan and typ are
    // -2, and the call goes on to the branch for a changed link.
    const int plan = rq.GetIntegerDef(QStringLiteral("KreditFPlanId"), -2);
    const int kredit = rq.GetIntegerDef(QStringLiteral("KreditId"), -2);
    const int typ = rq.GetIntegerDef(QStringLiteral("KreditTyp"), -2);
    // With the link gone only the loan schedules are deleted; the bookings stay and no question is
    // asked.
    if (plan == -1 || kredit == -1) {
        termine->DeleteArt39ByKonto(kontoId);
        return;
    }
    const bool modus = rq.KeyExists(QStringLiteral("AutoErzeugung")) || rq.KeyExists(QStringLiteral("KreditAuto"));
    if (plan < 1 && kredit < 1 && typ < 1) {
        // Neither link nor mode changed, so this ordinary edit must not touch bookings or add an
        // opening balance.
        if (!modus)
            return;
        if (BuchungenLoeschenFrage(QStringLiteral("Sie haben die automatische Aufzeichnungsart geändert!\r\n\r\n"
                                                  "Sollen die bisherigen Buchungen des Kontos gelöscht werden?")))
            buchungen->DeleteByKonto(kontoId);
    } else {
        // The old schedules belong to the previous link and go whatever the user answers about the
        // bookings.
        termine->DeleteArt39ByKonto(kontoId);
        if (BuchungenLoeschenFrage(QStringLiteral("Sie haben die Verknüpfung zu einem Finanzplan/Kreditbaustein geändert!\r\n\r\n"
                                                  "Sollen die bisherigen Buchungen des Kontos gelöscht werden?")))
            buchungen->DeleteByKonto(kontoId);
    }
    // The mode is read from the stored row, which the "Edit" request has already updated, because
    // rq holds these keys only if they were edited.
    konten->Seek(kontoId);
    const double d = nowDayNumber();
    if (konten->GetAutoErzeugung()) {
        // Never against the empty due run: it would create the schedule, book nothing and delete it.
        if (!HistorischeKreditBuchungenMoeglich())
            throw Abbruch(HistorischeKreditBuchungenGrund(), true);
        // The schedule exists just long enough for the due run to book from it. It has to be
        // created before the run and deleted after it; whether a lasting schedule is wanted is
        // decided separately below.
        termine->CreateKreditTermin(kontoId, kKreditTerminArt, d);
        shell::ShellDienste().ProcessFaelligeTermine();
        termine->DeleteArt39ByKonto(kontoId);
    } else {
        // Without generated bookings the account starts from one booking of the remaining debt.
        Eroeffnungssaldo(kontoId, d);
    }
    // The steps above work with the same shared object, so the row is sought again before
    // KreditAuto is read. That setting is independent of AutoErzeugung: an account can have past
    // bookings generated and still keep no schedule, or the reverse.
    konten->Seek(kontoId);
    if (konten->GetKreditAuto())
        termine->CreateKreditTermin(kontoId, kKreditTerminArt, d);
    else
        termine->DeleteArt39ByKonto(kontoId);
}

// The new access data into the data vault, after the account was written.
void InDenDatentresor(int kontoId)
{
    auto* konten = Konten();
    if (!konten->Seek(kontoId) || konten->GetOnlineZugang() <= 0)
        return;
    // HBCI accounts are entered as 0, every other online access as 1.
    const int art = konten->GetOnlineZugang() == OnlineZugang::HBCI ? 0 : 1;
    TObjUser& user = ObjUser();
    // Gives the user the chance to set up a vault. The name is read again afterwards because it
    // may still be empty, in which case the transfer ends with a warning.
    if (user.GetDatentresorname().isEmpty())
        shell::ShowFormDTPasswort(1);
    const QString name = user.GetDatentresorname();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Die Parameter für das Konto \"") + konten->GetKontoname()
                   + QStringLiteral("\" wurden nicht in den Datentresor übertragen: es ist kein Datentresor eingerichtet."),
               mtWarning, mbOk);
        return;
    }
    // Prepares the user for the login that opening the vault will ask for; it is left out when a
    // password is stored or the vault is already open.
    if (user.GetDatentresorKennwort().isEmpty() && !shell::TresorIsOpen())
        MsgBox(QStringLiteral("Die Parameter für das Konto \"") + konten->GetKontoname()
                   + QStringLiteral("\" müssen nun in den Datentresor übertragen werden. Da Sie kein Datentresorkennwort hinterlegt haben, "
                                    "werden Sie im folgenden Dialog aufgefordert, sich an dem Datentresor \"")
                   + name + QStringLiteral("\" anzumelden."),
               mtInformation, mbOk);
    shell::TresorOpen(false);
    const int rc = shell::TresorInsertEntry(konten->GetKontoname(), konten->GetKontonummer(), konten->GetBLZ(), art, konten->GetKontoWaehrung());
    if (rc != 0)
        MsgBox(QStringLiteral("Die Parameter für das Konto \"") + konten->GetKontoname()
                   + QStringLiteral("\" konnten nicht in den Datentresor übertragen werden:\r\n") + shell::DatentresorFehlerText(rc),
               mtWarning, mbOk);
}

} // namespace

// Checks in a fixed order and returns at the first failure, so the user sees one message at a
// time. The account type decides whether bank code and number are mandatory: if so, the bank code
// bounds are 8 to 8 and the number needs at least 1, otherwise both may be empty.
QString PruefeKontoEingaben(const TKontoEingaben& f, int kontoTyp)
{
    const bool pflicht = Listen().NeedBlzAndKontoNr(TformKtChoices::TypAnfrage(kontoTyp));
    // A hidden bank panel skips only the bank code; the account number is still checked.
    if (f.BankPanel && !Pruefe(f.Blz, true, pflicht ? 8 : 0, 8))
        return QStringLiteral("Bitte überprüfen Sie das Feld: BLZ");
    if (!Pruefe(f.KontoNr, false, pflicht ? 1 : 0, 20))
        return QStringLiteral("Bitte überprüfen Sie das Feld: Kontonummer");
    if (!Pruefe(f.KontoName.trimmed(), false, 1, 50))
        return QStringLiteral("Bitte überprüfen Sie das Feld: Kontoname");
    if (!Pruefe(f.Inhaber1.trimmed(), false, 1, 50))
        return QStringLiteral("Bitte überprüfen Sie das Feld: Inhaber 1");
    if (!Pruefe(f.Inhaber2, false, 0, 50))
        return QStringLiteral("Bitte überprüfen Sie das Feld: Inhaber 2");
    if (!Pruefe(f.Waehrung, false, 3, 3))
        return QStringLiteral("Bitte überprüfen Sie das Feld: Währung");
    return {};
}

tKeyValueBearbeitung BuildSaveRequest(const TKontoAenderungen& a, const TZugangsSchritt& zugang)
{
    TDzoKontoIntern* k = Konten();
    tKeyValueBearbeitung r = a.Anfrage();
    // Adds the stored value only where no pending edit exists, so an edit always wins over the
    // stored row.
    auto fehlt = [&](const QString& key, const QString& wert) {
        if (!r.KeyExists(key))
            r.AddString(key, wert);
    };
    fehlt(QStringLiteral("KontoId"), QString::number(a.KontoID()));
    fehlt(QStringLiteral("Blz"), k->GetBLZ());
    // Derived from the bank code the request ends up with, so it must follow the line that fills
    // in "Blz"; a pending bank name is overwritten.
    r.SetString(QStringLiteral("Bankname"), shell::GetBankname(r.GetString(QStringLiteral("Blz"))));
    fehlt(QStringLiteral("KontoNr"), k->GetKontonummer());
    fehlt(QStringLiteral("KontoWaehrung"), k->GetKontoWaehrung());
    const QString gespeichert = ZugangsartName(k->GetOnlineZugang());
    // The access kind comes from one of three sources: the wizard's answer if it ran, "Offline" if
    // the account was released, or else the stored kind.
    if (zugang.gelaufen) {
        r.SetString(QStringLiteral("ZugangsArt"), zugang.antwort.GetString(QStringLiteral("ZugangsArt")));
        r.SetString(QStringLiteral("Gvs"), zugang.gvs);
        if (zugang.antwort.KeyExists(QStringLiteral("Medium")))
            r.SetInteger(QStringLiteral("Medium"), zugang.antwort.GetIntegerDef(QStringLiteral("Medium"), 0));
        else
            r.RemoveKey(QStringLiteral("Medium"));
    } else if (a.Has(QStringLiteral("NewZugangsArt")) && IsOffline(a.Anfrage().GetString(QStringLiteral("NewZugangsArt")))) {
        // The online account released by the browse button goes offline with this save.
        r.SetString(QStringLiteral("ZugangsArt"), QStringLiteral("Offline"));
        // Medium, reconciliation settings, sub-account and Gvs belong to the online access and are
        // reset along with it.
        r.SetInteger(QStringLiteral("Medium"), 0);
        r.SetInteger(QStringLiteral("AbgleichArt"), 0);
        r.SetInteger(QStringLiteral("Abgleichgenauigkeit"), 0);
        r.SetString(QStringLiteral("HbciUnterkontoMm"), QString());
        r.SetString(QStringLiteral("Gvs"), QString());
    } else {
        // A pending "NewZugangsArt" that is online has no effect without the wizard: the stored
        // kind is sent, and a stray Medium is removed.
        r.SetString(QStringLiteral("ZugangsArt"), gespeichert);
        r.RemoveKey(QStringLiteral("Medium"));
    }
    // The Old... keys come from the stored row and not from the request. After a changed bank
    // code, "Blz" holds the new one and "OldBlz" the stored one.
    r.SetString(QStringLiteral("OldBlz"), k->GetBLZ());
    r.SetString(QStringLiteral("OldKontoNr"), k->GetKontonummer());
    r.SetString(QStringLiteral("OldZugangsArt"), gespeichert);
    r.SetInteger(QStringLiteral("OldMedium"), k->GetMedium());
    r.SetString(QStringLiteral("OldKontoWaehrung"), k->GetKontoWaehrung());
    r.SetString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    return r;
}

// Each table object is optional; one that does not exist is skipped. SpeichereKonto calls this
// inside its transaction, so the rows come back if the save fails.
void DeleteKontoKorbDaten(int kontoId)
{
    if (auto* o = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb))
        o->DeleteByKonto(kontoId);
    if (auto* o = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb))
        o->DeleteByKonto(kontoId);
    if (auto* o = GlobalDzoAs<TDzoEingangskorbTemp>(GlobalDzo::EingangskorbTemp))
        o->DeleteByKonto(kontoId);
    if (auto* o = GlobalDzoAs<TDzoEkAbgeglichen>(GlobalDzo::EkAbgeglichen))
        o->DeleteByKonto(kontoId);
}

TSpeichernAntwort SpeichereKonto(const TKontoAenderungen& a, const TKontoEingaben& felder, const TZugangsSchritt& zugang)
{
    // The result starts as Abgelehnt, so each early return or exception that sets nothing else
    // reports a refusal.
    TSpeichernAntwort e;
    TDzoKontoIntern* k = Konten();
    const int id = a.KontoID();
    if (!k || !GlobalDatabase || !k->Seek(id)) {
        e.rcText = QStringLiteral("Konto konnte nicht positioniert werden!");
        MsgBox(e.rcText, mtError, mbOk);
        return e;
    }
    // Built before the checks so that the caller gets the request back even when the save is
    // refused. rq refers to this same object, so later changes appear there too.
    e.request = BuildSaveRequest(a, zugang);
    tKeyValueBearbeitung& rq = e.request;
    if (const QString meldung = PruefeKontoEingaben(felder, a.KontoTyp()); !meldung.isEmpty()) {
        e.ergebnis = TSpeichernErgebnis::Ungueltig;
        e.rcText = meldung;
        MsgBox(meldung, mtInformation, mbOk);
        return e;
    }
    // Taken before the write, because afterwards the row may hold the new values; the failure
    // messages must name the account as the user knew it.
    const QString altName = k->GetKontoname();
    const QString altBlz = k->GetBLZ(), altNr = k->GetKontonummer();
    bool offlineUmstellung = false;
    // A wizard run that leads to an online access settles the bank data itself, so the offline
    // question is not asked. Otherwise, an account that would stay online with a different bank
    // code or number leads to the question. An account already released to "Offline" passes both
    // branches.
    if (zugang.gelaufen && !IsOffline(a.Anfrage().GetString(QStringLiteral("NewZugangsArt")))) {
        // Returns without a message box; the reason is only in rcText.
        if (!zugang.onlineGeprueft) {
            e.rcText = QStringLiteral("Die Kontodaten wurden von der Bank nicht bestätigt.");
            return e;
        }
        e.neuerOnlineZugang = true;
    } else if (!IsOffline(rq.GetString(QStringLiteral("ZugangsArt")))
               && (rq.GetString(QStringLiteral("Blz")) != altBlz || rq.GetString(QStringLiteral("KontoNr")) != altNr)) {
        const int antwort = MsgBox(
            QStringLiteral("Wenn Sie bei einem Onlinekonto die BLZ oder Kontonummer verändern,\r\nwird dieses Konto auf \"Offline\" umgestellt und "
                           "alle Einträge im Onlinecenter gelöscht!\r\nSie können dann später den Online-Zugang neu auswählen.\r\n\r\n"
                           "Möchten Sie die neuen Daten wirklich übernehmen (\"Ja\") oder die Änderungen abbrechen?"),
            mtConfirmation, mbYes | mbCancel);
        // This happens before the transaction opens, so cancelling leaves nothing to undo.
        if (antwort != mrYes) {
            e.ergebnis = TSpeichernErgebnis::Abgebrochen;
            return e;
        }
        rq.SetString(QStringLiteral("ZugangsArt"), QStringLiteral("Offline"));
        rq.SetInteger(QStringLiteral("Medium"), 0);
        offlineUmstellung = true;
    }
    try {
        // Everything up to Commit stands or falls together; leaving the block by an exception
        // skips the commit.
        TVXTransaction tx(GlobalDatabase);
        // A missing or empty first owner leaves the stored address alone. The second owner is
        // tested by key instead, because an empty text there is a real change that sets AdressId2
        // to 0.
        if (!rq.GetString(QStringLiteral("Inhaber1")).isEmpty())
            rq.SetInteger(QStringLiteral("AdressId1"), InhaberAdresse(rq.GetString(QStringLiteral("Inhaber1")), false));
        if (rq.KeyExists(QStringLiteral("Inhaber2")))
            rq.SetInteger(QStringLiteral("AdressId2"), InhaberAdresse(rq.GetString(QStringLiteral("Inhaber2")), true));
        if (offlineUmstellung) {
            DeleteKontoKorbDaten(id);
            // The outbox's result rows count the inbox entries, and the account's went.
            if (const auto& neu = shell::ShellDienste().BuildEingangskorbEintraege)
                neu();
        }
        tKeyValueBearbeitung antwort;
        // The account write comes before the loan steps, since KreditFolgen reads the new settings
        // from the stored row.
        k->ExecuteAktion(rq, antwort);
        if (antwort.GetIntegerDef(QStringLiteral("RC"), -1) != 0) {
            MsgBox(QStringLiteral("Die Änderungen für das Konto \"") + altName
                       + QStringLiteral("\" konnten nicht übernommen werden. Bitte beachten Sie, dass das Mehrfachvorkommen von Konten mit "
                                        "gleichem Namen oder mit gleichen Zugangsdaten (KontoNr, BLZ, Währung, Onlinezugang) nicht zulässig ist. "),
                   mtInformation, mbOk);
            throw Abbruch(antwort.GetString(QStringLiteral("RCText")), false);
        }
        // Deletes only if the user agreed and this very save sets the accuracy to -1; a missing
        // key reads as 0 and deletes nothing.
        if (a.KursiveLoeschen && rq.GetIntegerDef(QStringLiteral("Abgleichgenauigkeit"), 0) == -1)
            if (auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung))
                b->DeleteKursiveByKonto(id);
        const int typ = a.KontoTyp();
        if (typ == KontoTyp::Kredit || typ == KontoTyp::KreditFinanzplan || typ == KontoTyp::Bausparvertrag)
            KreditFolgen(rq, id);
        // Stays last before the commit, because the steps above may have deleted or added
        // bookings.
        k->RecalcKontostand(id);
        tx.Commit();
        e.ergebnis = TSpeichernErgebnis::Gespeichert;
    } catch (const Abbruch& x) {
        e.rcText = x.rcText;
        if (x.anzeigen)
            MsgBox(QStringLiteral("Die Änderungen für das Konto \"") + altName + QStringLiteral("\" konnten nicht übernommen werden:\r\n\r\n")
                       + x.rcText,
                   mtInformation, mbOk);
    } catch (const std::exception& x) {
        LogException(x, QStringLiteral("TFormKontoBearbeiten.btnUebernehmenClick"));
        e.rcText = QStringLiteral("Exception beim Ändern der Kontodaten");
        MsgBox(e.rcText + QStringLiteral(":\r\n") + QString::fromLocal8Bit(x.what()), mtError, mbOk);
    }
    if (e.ergebnis != TSpeichernErgebnis::Gespeichert) {
        // Table objects may hold rows of the rolled-back change.
        for (GlobalDzo g : {GlobalDzo::KontoIntern, GlobalDzo::Adressen, GlobalDzo::Buchung, GlobalDzo::Termine})
            if (auto* o = GlobalDzoAs<TBaseDzo>(g))
                o->Refresh();
        // The refresh may move the current row, and the caller expects the object on the account
        // it was editing.
        k->Seek(id);
        return e;
    }
    // Waits for the commit, so the vault never receives an access whose account change was rolled
    // back.
    if (e.neuerOnlineZugang)
        InDenDatentresor(id);
    k->Seek(id);
    return e;
}

} // namespace px::accounts
