/*
 * Checks the inputs of an EU transfer and saves it as a booking together with an order in the
 * outbox. Two builders turn the order data into key-value requests, which the global booking and
 * outbox objects carry out. SpeichereEUUeberweisung runs the payee's address, the booking, the
 * account balance and the outbox order in that order within one transaction, because the order
 * needs the booking's id. A refused request or an exception rolls everything back and returns a
 * message; ids are returned only after the commit.
 */
#include "payments/frames/uEUUeberweisung.h"

#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "shell/checks/BankChecks.h"

#include <cmath>

namespace px::payments {

namespace {

QString K(const char* k) { return QString::fromLatin1(k); }

// Blank text and the placeholder "n/a" both count as missing; the comparison is case-sensitive, so
// "N/A" counts as a value.
bool Fehlt(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("n/a");
}

QString OhneBlanks(const QString& t) { return QString(t).remove(QLatin1Char(' ')).toUpper(); }

// An answer without RC reads as -1 and so counts as refused, just like one with a negative code.
bool Abgelehnt(const tKeyValueBearbeitung& antwort) { return antwort.GetIntegerDef(K("RC"), -1) < 0; }

} // namespace

// Blanks and case do not matter here: "coba de ff" is checked as "COBADEFF".
bool BICGueltig(const QString& bic) { return shell::CheckBIC(OhneBlanks(bic)); }

// Returns an empty text when everything passes. As later checks overwrite earlier ones, their
// order is their priority: with no amount and an offline account, only the message about the
// online account appears. Moving a check changes which message the user gets.
QString PruefeEUEingaben(const TEUEingaben& e)
{
    // Every check runs; the last failing one is the message.
    QString meldung;
    if (toCents(e.betrag) == 0)
        meldung = QStringLiteral("Sie müssen einen Betrag eingeben!");
    if (Fehlt(e.auftraggeberBLZ))
        meldung = QStringLiteral("Sie müssen für den Auftraggeber eine Bankverbindung angeben!");
    if (Fehlt(e.auftraggeberKtNr))
        meldung = QStringLiteral("Sie müssen für den Auftraggeber eine Kontonummer angeben!");
    if (Fehlt(e.bic))
        meldung = QStringLiteral("Sie müssen für den Empfänger ein BIC angeben!");
    else if (!BICGueltig(e.bic))
        meldung = QStringLiteral("Der BIC des Empfängers ist ungültig! Ein BIC hat 8 oder 11 Stellen (z.B. COBADEFFXXX).");
    if (Fehlt(e.iban))
        meldung = QStringLiteral("Sie müssen für den Empfänger einer IBAN angeben!");
    else if (!shell::CheckIBAN(e.iban))
        meldung = QStringLiteral("Die IBAN des Empfängers ist ungültig! Bitte prüfen Sie die Eingabe.");
    if (!e.onlineKonto)
        meldung = QStringLiteral("Eine EU-Überweisung ist nur bei online geführten Konten möglich!");
    return meldung;
}

// Pads the first line to the full line length so that the second starts at a fixed position, even
// after a short "Miete". Without the padding the two lines would run together. The second line is
// trimmed but not cut.
QString EUZweckText(const QString& zweck1, const QString& zweck2)
{
    return zweck1.left(kZweckZeilenLaenge).leftJustified(kZweckZeilenLaenge, QLatin1Char(' ')) + zweck2.trimmed();
}

// A booking id above 0 makes it an edit, otherwise a new booking. Bank details, date and amount
// are added only for an online account.
tKeyValueBearbeitung EUBuchungsAnfrage(const TEUAuftrag& a, const QString& kontoname, int empfAdressId, bool online, double jetzt)
{
    tKeyValueBearbeitung r;
    if (a.buchungId > 0) {
        r.AddString(K("Aktion"), K("Edit"));
        r.AddInteger(K("BuchungID"), a.buchungId);
    } else {
        r.AddString(K("Aktion"), K("New"));
    }
    r.AddString(K("Typ"), K("Buchung"));
    r.AddInteger(K("KontoId"), a.kontoId);
    r.AddString(K("Inhaberkontoname"), kontoname);
    r.AddInteger(K("EmpfAdressID"), empfAdressId);
    r.AddString(K("BuchNummer"), QString());
    if (online) {
        r.AddInteger(K("Standort"), 1);
        r.AddInteger(K("Status"), 0);
        r.AddInteger(K("Art"), 34);
        r.AddString(K("Vorgang"), QStringLiteral("EU Überweisung"));
        r.AddString(K("Empfaenger"), a.empfName);
        r.AddString(K("EmpfKontonummer"), a.iban);
        r.AddString(K("EmpfBLZ"), a.bic);
        r.AddString(K("Verwendungszweck1bis8"), EUZweckText(a.zweck1, a.zweck2));
        r.AddFloat(K("Valuta"), jetzt);
        r.AddFloat(K("Buchungsdatum"), jetzt);
        r.AddString(K("Waehrung"), a.waehrung);
        // A transfer is an outflow, so the amount is negative whichever sign came in: 50 and -50
        // both give -50.
        r.AddFloat(K("BetragEur"), -std::fabs(a.betrag));
    }
    return r;
}

// Takes the booking id as its own parameter because a.buchungId is still 0 for a new booking. akId
// above 0 edits that order, otherwise a new one is created.
tKeyValueBearbeitung EUAusgangskorbAnfrage(const TEUAuftrag& a, int buchungId, int akId, double jetzt)
{
    tKeyValueBearbeitung r;
    if (akId > 0) {
        r.AddString(K("Aktion"), K("Edit"));
        r.AddInteger(K("AkId"), akId);
    } else {
        r.AddString(K("Aktion"), K("New"));
    }
    r.AddInteger(K("KontoId"), a.kontoId);
    r.AddInteger(K("BuchungID"), buchungId);
    r.AddFloat(K("AkDatum"), jetzt);
    r.AddInteger(K("AkAktiv"), 2);
    r.AddString(K("AkEmpfName"), a.empfName);
    r.AddString(K("AkEmpfBlz"), a.bic);
    r.AddString(K("AkEmpfKtoNr"), a.iban);
    r.AddFloat(K("AkBetrag"), -std::fabs(a.betrag));
    r.AddInteger(K("BuchungsArt"), 34);
    r.AddInteger(K("Ursprung"), 0);
    r.AddString(K("AkBetragWaehrung"), K("EUR"));
    r.AddString(K("AkText"), EUZweckText(a.zweck1, a.zweck2));
    // Without return information the keys are left out altogether instead of being sent empty.
    if (a.rueckinfo.vorhanden) {
        r.AddString(K("RiEmpfName"), a.rueckinfo.empfName);
        r.AddString(K("RiKundenInfo"), a.rueckinfo.kundenInfo);
        r.AddString(K("RiEMail"), a.rueckinfo.eMail);
        r.AddString(K("RiPartnerID"), a.rueckinfo.partnerId);
        r.AddString(K("AuftragsId"), a.rueckinfo.auftragsId);
    }
    return r;
}

TEUErgebnis SpeichereEUUeberweisung(TVXDatabase* db, const TEUAuftrag& a)
{
    TEUErgebnis erg;
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* korb = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb);
    // Only the global database is accepted, because the objects used below are the global ones and
    // their writes have to belong to the transaction opened on db.
    if (!db || db != GlobalDatabase || !konten || !adressen || !buchungen || !korb) {
        erg.fehler = QStringLiteral("Es ist keine Datenbank geöffnet.");
        return erg;
    }
    if (a.kontoId <= 0 || !konten->Seek(a.kontoId)) {
        erg.fehler = QStringLiteral("Das Auftraggeberkonto wurde nicht gefunden.");
        return erg;
    }
    const QString kontoname = konten->GetKontoname();
    const bool online = konten->GetOnlineZugang() > 0;
    if (!online) {
        erg.fehler = QStringLiteral("Eine EU-Überweisung ist nur bei online geführten Konten möglich!");
        return erg;
    }
    // Read once, so that booking, balance and order all carry the same moment.
    const double jetzt = nowDayNumber();

    TVXTransaction tx(db);
    try {
        // The payee's address, created as part of this save so that a refusal leaves none behind.
        int adressId = 0, letzteBuchung = 0;
        bool eigenes = false;
        // Copies, since a is const and the call takes changeable values; the requests below still
        // use the values in a.
        QString bic = a.bic, iban = a.iban, gefunden;
        adressen->FindOrCreateEmpfaenger(false, false, false, a.empfName, bic, iban, eigenes, adressId, letzteBuchung, gefunden);
        if (adressId < 0)
            adressId = 0;

        tKeyValueBearbeitung anfrage = EUBuchungsAnfrage(a, kontoname, adressId, online, jetzt);
        // The refusal is shown once, by the frame, after the rollback.
        anfrage.AddBoolean(K("FehlerNichtAnzeigen"), true);
        tKeyValueBearbeitung antwort;
        buchungen->ExecuteAktion(anfrage, antwort);
        const int buchungId = antwort.GetIntegerDef(K("BuchungID"), 0);
        // NoInteger is the marker for no number and is tested separately, so that it never passes
        // as a booking id.
        if (Abgelehnt(antwort) || buchungId <= 0 || buchungId == tKeyValueBearbeitung::NoInteger) {
            tx.Rollback();
            erg.fehler = antwort.GetStringDef(K("RCText"), TDzoBuchung::GetRCText(-1));
            // Refreshed after the rollback, so that the rows are read again without the booking
            // just undone.
            buchungen->Refresh();
            return erg;
        }
        buchungen->Seek(buchungId);
        if (adressId > 0 && adressen->Seek(adressId))
            adressen->SetBuchungIDById(adressId, buchungId);

        konten->Seek(a.kontoId);
        const double saldo = buchungen->GetSaldoBis(QString::number(a.kontoId), jetzt);
        const double letzte = online ? 0 : buchungen->GetLetzteValuta(a.kontoId);
        // The balance query lies between the first Seek and this one, so the account is found
        // again before Edit, which works on the current row.
        konten->Seek(a.kontoId);
        konten->Edit();
        konten->SetKontostand(saldo);
        if (!online)
            konten->SetSaldoVom(letzte);
        konten->Post();

        // An edited booking whose order is gone (sent or deleted) gets a new order, never an Edit without AkId.
        const int akId = a.buchungId > 0 ? korb->SeekByBuchungID(buchungId) : 0;
        tKeyValueBearbeitung korbAnfrage = EUAusgangskorbAnfrage(a, buchungId, akId, jetzt);
        tKeyValueBearbeitung korbAntwort;
        korb->KvbFunktion(korbAnfrage, korbAntwort);
        if (Abgelehnt(korbAntwort)) {
            tx.Rollback();
            erg.fehler = korbAntwort.GetString(K("RCText"));
            buchungen->Refresh();
            korb->Refresh();
            return erg;
        }
        // The result is filled only after this call: if the commit throws, ok stays false and no
        // ids are returned.
        tx.Commit();
        erg.ok = true;
        erg.buchungId = buchungId;
        // An edited order keeps its id; for a new one the id comes from the answer's NewId, or 0
        // if that is absent.
        erg.akId = akId > 0 ? akId : korbAntwort.GetIntegerDef(K("NewId"), 0);
    } catch (const std::exception& ex) {
        tx.Rollback();
        erg.fehler = QString::fromUtf8(ex.what());
        buchungen->Refresh();
    }
    return erg;
}

} // namespace px::payments
