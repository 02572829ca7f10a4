/*
 * Saves an order from the payment dialog in one database transaction and then starts the run of
 * due schedules if a schedule was written. Speichern settles the date and the payee's address,
 * then hands over to Termin for single and standing orders or to Buchung for the rest; these add
 * outbox rows, splits, account balances and a transfer to the contra account. Each step fills a
 * key-value request and sends it through Schreiben, which turns a refused answer into an
 * exception, so that a failure anywhere rolls back everything written before it. The table objects
 * are global and keep a current record, so the order of the Seek calls matters. Ids found on the
 * way travel in the input copy and in TErgebnis.
 */
#include "payments/uAuftragSpeichern.h"

#include "base/CalendarDates.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "bookings/rules/uObjRegeln.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/templates/uDzoVorlagen.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/main/uMainCommands.h"

#include <cmath>
#include <stdexcept>

namespace px::payments {

namespace {

QString K(const char* s) { return QString::fromLatin1(s); }

// The object is shared, so a Seek made here also moves the current record for every other user of
// it.
TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

// A refused step: its text and whether it is shown as an error or as an information.
struct Abbruch : std::runtime_error {
    // The text is held as UTF-8 and read back with fromStdString in Speichern, which keeps umlauts
    // intact.
    Abbruch(const QString& text, int art) : std::runtime_error(text.toStdString()), Art(art) {}
    int Art;
};
// The save stops without a message (the user has been told already).
struct Still : std::runtime_error {
    // Its catch must stand before the one for std::exception, which would otherwise show an empty
    // message box.
    Still() : std::runtime_error("") {}
};

// The sign comes from Ausgabe alone: 50 and -50 both give -50 for an expense and 50 for an income.
double Vorzeichen(const TAuftragEingabe& e) { return e.Ausgabe ? -std::fabs(e.Betrag) : std::fabs(e.Betrag); }

// A missing number reads as 0, so callers can test for a usable id with a plain "> 0".
int Id(const tKeyValueBearbeitung& a, const char* key)
{
    const int id = a.GetInteger(K(key));
    return id == tKeyValueBearbeitung::NoInteger ? 0 : id;
}

} // namespace

// The second line is joined without a separator, so any gap comes from the padding of the first.
// Trimming after the join drops padding left at the end when the second line is empty.
QString OnlineZweck(const QString& zeile1, const QString& zeile2) { return (PadVerwendungszweck(zeile1) + zeile2).trimmed(); }

// The single point where requests leave this class; it judges no result, that is left to
// Schreiben.
void TAuftragSpeichern::Ausfuehren(Ziel ziel, tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort)
{
    switch (ziel) {
    case Ziel::Buchung: {
        // The save shows the refusal itself, once, after rolling back.
        tKeyValueBearbeitung r = anfrage;
        // The flag goes into a copy, so the caller's request stays as it was built.
        r.AddString(K("FehlerNichtAnzeigen"), K("1"));
        Buchungen()->ExecuteAktion(r, antwort);
        break;
    }
    case Ziel::Ausgangskorb:
        GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb)->KvbFunktion(anfrage, antwort);
        break;
    case Ziel::Termine:
        GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine)->KvbFunktion(anfrage, antwort);
        break;
    }
}

// Sends a request and throws Abbruch when RC is negative or absent; zero and positive codes count
// as success. The answer is cleared first so that no RC or id of an earlier call can be taken for
// the new one. A refusal by the schedules is shown as information, the others as errors.
void TAuftragSpeichern::Schreiben(Ziel ziel, tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort)
{
    antwort.Clear();
    Ausfuehren(ziel, anfrage, antwort);
    const int rc = antwort.GetInteger(K("RC"));
    if (rc < 0 || rc == tKeyValueBearbeitung::NoInteger)
        throw Abbruch(antwort.GetString(K("RCText")), ziel == Ziel::Termine ? mtInformation : mtError);
}

// Takes the input by value because the steps change its record id, date and address id. The result
// holds ids only after a commit; every failure returns a fresh TErgebnis, so no id of a
// rolled-back row gets out.
TAuftragSpeichern::TErgebnis TAuftragSpeichern::Speichern(TAuftragEingabe e)
{
    TErgebnis erg;
    // The record id belongs to the booking the order was made from; with 0 the save creates a new
    // record instead of editing that booking.
    if (e.Modus == Modus::AusBuchung)
        e.DatensatzID = 0;
    // The day as chosen, at the time of the save.
    const double jetzt = nowDayNumber();
    // Keeps the chosen day and takes the time of day from now: 45000.0 saved at 45010.75 becomes
    // 45000.75. Comparisons by day therefore need floor, and Ausgangskorb relies on the time part.
    e.Datum = std::floor(e.Datum) + (jetzt - std::floor(jetzt));
    bool schedule = false;
    {
        // The block ends the transaction's life before the due schedules are run further down.
        TVXTransaction tx(GlobalDatabase);
        try {
            Konten()->Seek(e.KontoID);
            const QString name = e.Empfaenger;
            if (!name.trimmed().isEmpty() && name.trimmed() != QLatin1String("Unbekannt")) {
                // Bank code and account number take part in the address search only for online
                // orders; offline both are passed empty.
                QString blz = e.Online ? e.EmpfBLZ : QString(), kto = e.Online ? e.EmpfKontonummer : QString(), gefunden;
                bool eigenes = false;
                int adressId = 0, buchungId = 0;
                GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)
                    ->FindOrCreateEmpfaenger(false, false, false, name.trimmed(), blz, kto, eigenes, adressId, buchungId, gefunden);
                e.EmpfAdressID = adressId;
            } else
                e.EmpfAdressID = 0;
            if (e.Art == Auftragsart::Termin || e.Art == Auftragsart::Dauer) {
                Termin(e, erg);
                // Stays false for an order kept by the bank, since BeiDerBank sets no TerminID, so
                // nothing is run locally for it.
                schedule = erg.TerminID > 0;
            } else
                Buchung(e, erg);
            // Runs inside the transaction, so the remembered texts are undone too if this step
            // fails.
            Vorlagen(e);
            tx.Commit();
            erg.Gespeichert = true;
            erg.EmpfAdressID = e.EmpfAdressID;
        } catch (const Abbruch& a) {
            // The rollback comes before the message, so the transaction does not stay open while
            // the box waits for the user.
            tx.Rollback();
            MsgBox(QString::fromStdString(a.what()), a.Art, mbOk);
            return TErgebnis{};
        } catch (const Still&) {
            tx.Rollback();
            return TErgebnis{};
        } catch (const std::exception& ex) {
            tx.Rollback();
            MsgBox(QString::fromUtf8(ex.what()), mtError, mbOk);
            return TErgebnis{};
        }
    }
    // A schedule whose first day is today is carried out at once; its own run has its own transactions.
    if (schedule) {
        // The shell may have left this service unset; the order is then saved all the same and the
        // skipped run is only logged.
        if (const auto& faellige = shell::ShellDienste().ProcessFaelligeTermine)
            faellige();
        else
            LogUserAction(QStringLiteral("Fällige Zahlungen ausführen ist in dieser Version nicht verfügbar."));
    }
    return erg;
}

// Adds category levels 3 to 5 to a request, but only for a new record, with active rules and a
// category id from 100 up. It reads "Aktion" from the request, so that key must be set before the
// call.
void TAuftragSpeichern::KategorieEbenen(const TAuftragEingabe&, int kategorieId1, tKeyValueBearbeitung& r)
{
    if (!bookings::TObjRegeln::RegelnAktiv() || r.GetString(K("Aktion")) != QLatin1String("New") || kategorieId1 < 100)
        return;
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!kat || !kat->Seek(kategorieId1))
        return;
    // All three ids are read before the loop because each Seek inside it moves the category object
    // to another record.
    const int ebenen[3] = {kat->GetKategorieIDBaum3(), kat->GetKategorieIDBaum4(), kat->GetKategorieIDBaum5()};
    for (int i = 0; i < 3; ++i) {
        // An empty or unknown level is left out without ending the loop, so level 5 can be set
        // while level 4 is not.
        if (ebenen[i] == 0 || !kat->Seek(ebenen[i]))
            continue;
        r.AddString(QStringLiteral("Kategorie%1").arg(i + 3), kat->GetKategoriename());
        r.AddInteger(QStringLiteral("KategorieID%1").arg(i + 3), ebenen[i]);
    }
}

// Recomputes the balance up to now from the bookings and stores it in the account, so it has to
// run after the booking was written. Offline accounts also get the latest value date as the date
// of their balance.
void TAuftragSpeichern::Kontostand(int kontoId)
{
    TDzoKontoIntern* k = Konten();
    if (kontoId <= 0 || !k->Seek(kontoId))
        return;
    const double saldo = Buchungen()->GetSaldoBis(QString::number(kontoId), nowDayNumber());
    const bool offline = k->GetOnlineZugang() == OnlineZugang::Offline;
    const double letzte = offline ? Buchungen()->GetLetzteValuta(kontoId) : 0;
    // Sought again right before Edit, so that the edit hits this account wherever the queries
    // above left the current record.
    k->Seek(kontoId);
    k->Edit();
    k->SetKontostand(saldo);
    if (offline)
        k->SetSaldoVom(letzte);
    k->Post();
}

// Writes the booking and all that hangs on it: address link, balances, transfer to the contra
// account, outbox row and splits. The booking comes first because the others need its id.
void TAuftragSpeichern::Buchung(TAuftragEingabe& e, TErgebnis& erg)
{
    // A forecast writes no booking here, yet the save goes on to the templates and counts as
    // successful with no booking id.
    if (e.Ausfuehrungsart == Ausfuehrung::Prognose)
        return;
    TDzoKontoIntern* k = Konten();
    // An online order that is not sent online creates a booking to be reconciled later, which the
    // account must allow. The user is told here, so Still ends the save without a second message.
    if (e.Online && e.Ausfuehrungsart != Ausfuehrung::Online && !k->IsAbgleichKonto(e.KontoID)) {
        MsgBox(QStringLiteral("Da Sie die Erzeugung der abzugleichenden Buchungen (Kursiv) für dieses Konto in der Kontoverwaltung "
                              "abgeschaltet haben, kann diese Buchung nicht erzeugt werden."),
               mtInformation, mbOk);
        throw Still();
    }
    tKeyValueBearbeitung r, a;
    if (e.DatensatzID != 0) {
        r.AddString(K("Aktion"), K("Edit"));
        r.AddInteger(K("BuchungID"), e.DatensatzID);
    } else
        r.AddString(K("Aktion"), K("New"));
    r.AddString(K("Typ"), K("Buchung"));
    r.AddInteger(K("KontoId"), e.KontoID);
    r.AddString(K("Inhaberkontoname"), k->GetKontonameByID(e.KontoID));
    r.AddInteger(K("EmpfAdressID"), e.EmpfAdressID);
    r.AddString(K("BuchNummer"), RemoveQuotes(e.BuchNummer).trimmed());
    if (!e.Online) {
        r.AddInteger(K("Standort"), 3);
        if (k->GetKontoTypByID(e.KontoID) == KontoTyp::Kredit && !e.KreditBuchungstyp.isEmpty()) {
            static const QList<QPair<QString, int>> arten{{QStringLiteral("Gebühren"), 32}, {QStringLiteral("Zahlung"), 29},
                                                          {QStringLiteral("Zinsen"), 31}, {QStringLiteral("Sonderzahlung"), 30},
                                                          {QStringLiteral("Kreditsumme"), 33}};
            // 9 is the fallback for a text outside the table and equals the plain offline kind;
            // "Zinsen", for example, gives 31.
            int art = 9;
            for (const auto& p : arten)
                if (p.first == e.KreditBuchungstyp)
                    art = p.second;
            r.AddInteger(K("Art"), art);
            r.AddString(K("Vorgang"), e.KreditBuchungstyp);
        } else {
            r.AddString(K("Vorgang"), e.Ausgabe ? QStringLiteral("Ausgabe") : QStringLiteral("Einnahme/Gutschrift"));
            r.AddInteger(K("Art"), 9);
        }
    } else {
        // Only an order to be sent gets the transfer or debit kind (1 or 2) and Standort 1. The
        // other execution kinds are written as plain income or expense, with Art 9 and Standort 2.
        const bool online1 = e.Ausfuehrungsart == Ausfuehrung::Online;
        r.AddInteger(K("Standort"), online1 ? 1 : 2);
        r.AddInteger(K("Status"), 0);
        r.AddInteger(K("Art"), online1 ? (e.Ausgabe ? 1 : 2) : 9);
        r.AddString(K("Vorgang"), online1 ? (e.Ausgabe ? QStringLiteral("Überweisungsauftrag") : QStringLiteral("Lastschrift"))
                                          : (e.Ausgabe ? QStringLiteral("Ausgabe") : QStringLiteral("Einnahme/Gutschrift")));
    }
    r.AddString(K("Empfaenger"), e.Empfaenger);
    r.AddString(K("EmpfKontonummer"), e.EmpfKontonummer);
    r.AddString(K("EmpfBLZ"), e.EmpfBLZ);
    r.AddString(K("Kategorie1"), e.Kategorie1);
    r.AddInteger(K("KategorieID1"), e.KategorieID1);
    r.AddString(K("Kategorie2"), e.Kategorie2);
    r.AddInteger(K("KategorieID2"), e.KategorieID2);
    r.AddString(K("Verwendungszweck1bis8"), e.Online ? OnlineZweck(e.Zweck1, e.Zweck2) : e.ZweckOffline.trimmed());
    r.AddFloat(K("Valuta"), e.Datum);
    r.AddFloat(K("Buchungsdatum"), e.Datum);
    r.AddString(K("MwstSatz"), e.MwstText);
    if (e.Online) {
        r.AddString(K("Waehrung"), e.Waehrung);
        r.AddFloat(K("BetragEur"), Vorzeichen(e));
    } else {
        r.AddFloat(K("BetragEur"), Vorzeichen(e));
        r.AddString(K("Waehrung"), e.Waehrung);
    }
    r.AddInteger(K("GegenKontoId"), e.GegenkontoID);
    KategorieEbenen(e, e.KategorieID1, r);
    Schreiben(Ziel::Buchung, r, a);
    // A successful RC is not enough: without an id the following steps would have no booking to
    // refer to, so the save is refused.
    const int id = Id(a, "BuchungID");
    if (id <= 0)
        throw Abbruch(TDzoBuchung::GetRCText(-2), mtError);
    e.DatensatzID = id;
    erg.BuchungID = id;
    TDzoBuchung* b = Buchungen();
    b->Seek(id);
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    if (e.EmpfAdressID > 0 && adressen->Seek(e.EmpfAdressID))
        adressen->SetBuchungIDById(e.EmpfAdressID, id);
    Kontostand(e.KontoID);
    // The Seek both checks that the contra account exists and makes it current. Its balance is
    // recomputed only when it has no online access; the Seek at the end of the block returns to
    // the order's own account.
    if (e.GegenkontoID > 0 && k->Seek(e.GegenkontoID)) {
        b->CreateUmbuchung(id, e.GegenkontoID, false);
        if (k->GetOnlineZugangByID(e.GegenkontoID) <= 0)
            Kontostand(e.GegenkontoID);
        k->Seek(e.KontoID);
    }
    // Needs erg.BuchungID from above, which ties the outbox row to its booking.
    if (e.Ausfuehrungsart == Ausfuehrung::Online)
        Ausgangskorb(e, erg);
    if (!e.Splitts.empty())
        Splitts(e, id, false);
}

// Writes the outbox row of a booking. Only when editing is an existing row looked up by the
// booking id; if there is none, a new row is created as for a new order.
void TAuftragSpeichern::Ausgangskorb(const TAuftragEingabe& e, TErgebnis& erg)
{
    auto* ak = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb);
    tKeyValueBearbeitung r, a;
    const int akId = e.Modus == Modus::Bearbeiten ? ak->SeekByBuchungID(erg.BuchungID) : 0;
    if (akId > 0) {
        r.AddString(K("Aktion"), K("Edit"));
        r.AddInteger(K("AkId"), akId);
    } else
        r.AddString(K("Aktion"), K("New"));
    r.AddInteger(K("KontoId"), e.KontoID);
    r.AddInteger(K("BuchungID"), erg.BuchungID);
    r.AddFloat(K("AkDatum"), e.Datum);
    // Compared by day: an order for tomorrow or later waits, one for today or earlier is active at
    // once.
    r.AddInteger(K("AkAktiv"), std::floor(e.Datum) > todayDayNumber() ? AkAktiv::Wartend : AkAktiv::Aktiv);
    r.AddString(K("AkEmpfName"), e.Empfaenger);
    r.AddString(K("AkEmpfBlz"), e.EmpfBLZ);
    r.AddString(K("AkEmpfKtoNr"), e.EmpfKontonummer);
    // The date carries the time at which the save began, so an order for today is already due
    // here: 45000.50 against a now slightly later. For tomorrow, 45001.50 is still ahead, which
    // gives BuchungsArt 12 and Ursprung 1.
    const bool faellig = nowDayNumber() >= e.Datum;
    if (e.Ausgabe) {
        r.AddFloat(K("AkBetrag"), -std::fabs(e.Betrag));
        r.AddInteger(K("BuchungsArt"), faellig ? 1 : 12);
        r.AddInteger(K("Ursprung"), faellig ? 0 : 1);
    } else {
        r.AddInteger(K("BuchungsArt"), faellig ? 2 : 12);
        r.AddInteger(K("Ursprung"), faellig ? 0 : 1);
        r.AddFloat(K("AkBetrag"), std::fabs(e.Betrag));
    }
    r.AddString(K("AkBetragWaehrung"), K("EUR"));
    r.AddString(K("AkText"), OnlineZweck(e.Zweck1, e.Zweck2));
    if (e.Anforderung) {
        r.AddString(K("RiEmpfName"), e.RiEmpfName);
        r.AddString(K("RiKundenInfo"), e.RiKundenInfo);
        r.AddString(K("RiEMail"), e.RiEMail);
        r.AddString(K("RiPartnerID"), e.RiPartnerID);
        r.AddString(K("AuftragsId"), e.AuftragsId);
    }
    if (!e.TextSchluessel.isEmpty())
        r.AddString(K("TextSchluessel"), e.TextSchluessel);
    Schreiben(Ziel::Ausgangskorb, r, a);
    // An edited row keeps its known id; only a new one is read from "NewId".
    erg.AkID = akId > 0 ? akId : Id(a, "NewId");
}

void TAuftragSpeichern::Hinweis(const QString& schluessel, const QString& text) { shell::ShowMPInfo(schluessel, text, true); }

// Builds the text that tells the user what happens next with the outbox row. It is empty when no
// row was written or an existing order was edited.
QString OnlinecenterHinweis(const TAuftragEingabe& e, int akId)
{
    if (akId <= 0 || e.Modus == Modus::Bearbeiten)
        return QString();
    const QString senden = QStringLiteral(" Mit \"Aktive Aufträge senden\" im Onlinecenter geht ");
    if (e.Ausfuehrungsart == Ausfuehrung::Bank)
        return (e.Art == Auftragsart::Dauer ? QStringLiteral("Der Dauerauftrag") : QStringLiteral("Der Terminauftrag"))
               + QStringLiteral(" wurde zur Einrichtung bei der Bank in das Onlinecenter gelegt.") + senden + QStringLiteral("er an die Bank.");
    const QString was = e.Ausgabe ? QStringLiteral("Die Überweisung") : QStringLiteral("Die Lastschrift");
    // A transfer dated after today waits deferred and turns active on its day.
    if (std::floor(e.Datum) > std::floor(todayDayNumber()))
        return was + QStringLiteral(" wurde in das Onlinecenter gelegt; sie wird ab dem ") + formatDate(e.Datum)
               + QStringLiteral(" mit den aktiven Aufträgen an die Bank gesendet.");
    return was + QStringLiteral(" wurde zur Ausführung in das Onlinecenter gelegt.") + senden + QStringLiteral("sie an die Bank.");
}

// Places an order that the bank itself will keep into the outbox, with neither a booking nor a
// local schedule. A standing order sends first date, unit and interval, for example "M" and 1 for
// "jeden Monat"; a single order sends just its date.
void TAuftragSpeichern::BeiDerBank(const TAuftragEingabe& e, TErgebnis& erg)
{
    const bool dauer = e.Art == Auftragsart::Dauer;
    tKeyValueBearbeitung r, a;
    // An order the bank keeps is a new outbox row also when it comes from a stored schedule: the
    // schedule has no outbox row that an edit could name.
    r.AddString(K("Aktion"), K("New"));
    r.AddInteger(K("KontoId"), e.KontoID);
    r.AddInteger(K("BuchungID"), 0);
    r.AddInteger(K("AkAktiv"), AkAktiv::Aktiv);
    r.AddString(K("AkEmpfName"), e.Empfaenger);
    r.AddString(K("AkEmpfBlz"), e.EmpfBLZ);
    r.AddString(K("AkEmpfKtoNr"), e.EmpfKontonummer);
    r.AddFloat(K("AkBetrag"), Vorzeichen(e));
    r.AddInteger(K("Vorgang"), dauer ? AkVorgang::DauerauftragNeu : AkVorgang::TerminauftragNeu);
    if (dauer) {
        r.AddFloat(K("AkErstmals"), e.Datum);
        r.AddString(K("AkZeiteinheit"), IstWoechentlich(e.Zeiteinheit) ? K("W") : K("M"));
        r.AddInteger(K("AkTurnus"), Turnus(e.Zeiteinheit));
        r.AddInteger(K("AkAusfuehrung"), DayOfMonthCode(e.Datum));
    } else
        r.AddFloat(K("Termin"), e.Datum);
    r.AddString(K("AkBetragWaehrung"), K("EUR"));
    r.AddString(K("AkText"), OnlineZweck(e.Zweck1, e.Zweck2));
    // The last date is sent only if the user set an end; otherwise the key is missing from the
    // request altogether.
    if (dauer && e.EndeAn)
        r.AddFloat(K("AkLetztmals"), e.Ende);
    Schreiben(Ziel::Ausgangskorb, r, a);
    erg.AkID = Id(a, "NewId");
}

// Writes a local schedule for a single or standing order, or passes an online order to BeiDerBank
// when the bank is to keep it. An id below 1 means a new schedule.
void TAuftragSpeichern::Termin(TAuftragEingabe& e, TErgebnis& erg)
{
    const bool dauer = e.Art == Auftragsart::Dauer;
    // These hints do not stop the save. An order for today gets neither of them.
    if (!dauer && e.Online && (e.Ausfuehrungsart == Ausfuehrung::Online || e.Ausfuehrungsart == Ausfuehrung::NurKonto)) {
        if (std::floor(e.Datum) > todayDayNumber())
            Hinweis(QStringLiteral("Neuer Terminauftrag"), QStringLiteral("Die Vorlaufzeit für den Termin beträgt %1 Tage.").arg(e.Vorlauf));
        else if (std::floor(e.Datum) < todayDayNumber())
            Hinweis(QStringLiteral("Neuer Auftrag"), QStringLiteral("Der Auftrag liegt in der Vergangenheit! "));
    }
    if (e.Online && e.Ausfuehrungsart == Ausfuehrung::Bank) {
        BeiDerBank(e, erg);
        return;
    }
    tKeyValueBearbeitung r, a;
    if (e.DatensatzID < 1)
        r.AddString(K("Aktion"), K("New"));
    else {
        r.AddString(K("Aktion"), K("Edit"));
        r.AddInteger(K("TerminID"), e.DatensatzID);
    }
    if (e.EndeAn)
        r.AddFloat(K("EndDatum"), e.Ende);
    else
        r.AddInteger(K("EndDatum"), 0);
    r.AddString(K("Vorlaufzeit"), QString::number(e.Vorlauf));
    // True stands for weeks, false for months. A single order sends false with an interval of 0.
    r.AddBoolean(K("WocheMonat"), dauer && IstWoechentlich(e.Zeiteinheit));
    r.AddInteger(K("Turnus"), dauer ? Turnus(e.Zeiteinheit) : 0);
    r.AddBoolean(K("Extern"), false);
    r.AddInteger(K("KontoID"), e.KontoID);
    r.AddString(K("Inhaberkontoname"), Konten()->GetKontonameByID(e.KontoID));
    r.AddInteger(K("EmpfAdressID"), e.EmpfAdressID);
    r.AddInteger(K("AnfangsTag"), DayOfMonthCode(e.Datum));
    r.AddFloat(K("StartDatum"), e.Datum);
    r.AddFloat(K("NextTermin"), e.Datum);
    if (!dauer) {
        if (e.Modus == Modus::Bearbeiten)
            r.AddFloat(K("LetzteAusfuehrung"), e.Datum);
        else
            r.AddInteger(K("LetzteAusfuehrung"), 0);
    }
    if (e.Online) {
        r.AddString(K("EmpfBLZ"), e.EmpfBLZ);
        r.AddString(K("EmpfKontonummer"), e.EmpfKontonummer);
    }
    r.AddString(K("Empfaenger"), e.Empfaenger);
    r.AddString(K("Vorgang"), dauer ? QStringLiteral("Dauerauftrag") : QStringLiteral("Terminauftrag"));
    r.AddInteger(K("Art"), dauer ? 10 : 12);
    r.AddInteger(K("KategorieID1"), e.KategorieID1);
    r.AddInteger(K("KategorieID2"), e.KategorieID2);
    r.AddString(K("Kategorie1"), e.Kategorie1);
    r.AddString(K("Kategorie2"), e.Kategorie2);
    // The schedule takes the tax rate as a number, with 0 for text that cannot be read, whereas
    // Buchung passes the text on.
    r.AddFloat(K("MWSTSatz"), StrToFloatDefTS(e.MwstText, 0));
    r.AddString(K("Verwendungszwect1bis8"), e.Online ? OnlineZweck(e.Zweck1, e.Zweck2) : e.ZweckOffline.trimmed());
    r.AddFloat(K("BetragEUR"), Vorzeichen(e));
    r.AddString(K("Waehrung"), K("EUR"));
    if (e.GegenkontoID > 0)
        r.AddInteger(K("GegenkontoID"), e.GegenkontoID);
    if (e.Ausfuehrungsart == Ausfuehrung::Prognose)
        r.AddBoolean(K("Ghost"), true);
    if (dauer) {
        // The question is worded the other way round from the flag: "Ja" to automatic execution
        // stores Nachfragen as false. Carrying out an existing schedule keeps its flag, and a
        // forecast is never asked about.
        bool nachfragen;
        if (e.Modus == Modus::Ausfuehren)
            nachfragen = e.NachfragenDesTermins;
        else if (e.Ausfuehrungsart == Ausfuehrung::Prognose)
            nachfragen = false;
        else
            nachfragen = MsgBox(QStringLiteral("Möchten Sie den Dauerauftrag automatisch ausführen?"), mtConfirmation, mbYesNo) != mrYes;
        r.AddBoolean(K("Nachfragen"), nachfragen);
        if (e.Modus == Modus::Ausfuehren)
            r.AddInteger(K("ZAst"), 100);
    }
    r.AddInteger(K("Status"), e.Ausfuehrungsart == Ausfuehrung::Online ? 1 : 0);
    KategorieEbenen(e, e.KategorieID1, r);
    Schreiben(Ziel::Termine, r, a);
    // If the answer names no id, as may happen on an edit, the id of the edited schedule is used.
    const int id = Id(a, "TerminID") > 0 ? Id(a, "TerminID") : e.DatensatzID;
    erg.TerminID = id;
    // Former split parts go before the new ones are written, and also when the order no longer has
    // any.
    GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine)->DeleteBySplittID(id);
    if (!e.Splitts.empty())
        Splitts(e, id, true);
}

// Writes one record for each split part, tied to its parent by SplittID. Bookings and schedules
// share the loop but differ in fields and key spelling, such as KontoId and KontoID or BetragEur
// and BetragEUR, so a new field has to be checked for both.
void TAuftragSpeichern::Splitts(const TAuftragEingabe& e, int parentId, bool fuerTermin)
{
    // For a schedule, Termin has already removed the old parts.
    if (!fuerTermin)
        Buchungen()->DeleteSplittbuchungen(parentId);
    for (const bookings::TSplittTeil& t : e.Splitts) {
        // A part is dropped only if it has neither an amount in cents nor a purpose; a zero amount
        // with a text is still written.
        if (toCents(t.BetragEUR) == 0 && t.Verwendungszweck1bis8.trimmed().isEmpty())
            continue;
        tKeyValueBearbeitung r, a;
        r.AddString(K("Aktion"), K("New"));
        if (!fuerTermin) {
            r.AddString(K("Typ"), K("Splittbuchung"));
            r.AddInteger(K("BuchungID"), t.BuchungID);
        }
        r.AddInteger(K("Art"), t.Art);
        if (!fuerTermin)
            r.AddInteger(K("Standort"), 3);
        r.AddInteger(fuerTermin ? K("KontoID") : K("KontoId"), e.KontoID);
        r.AddInteger(K("EmpfAdressID"), e.EmpfAdressID);
        if (!fuerTermin) {
            r.AddFloat(K("Valuta"), t.Valuta);
            r.AddFloat(K("Buchungsdatum"), t.Valuta);
        }
        r.AddString(K("Empfaenger"), t.Empfaenger);
        r.AddString(K("Inhaberkontoname"), t.Inhaberkontoname);
        // The keys count from 1, the arrays from 0: n = 2 fills Kategorie3 and KategorieID3.
        for (int n = 0; n < 5; ++n) {
            r.AddString(QStringLiteral("Kategorie%1").arg(n + 1), t.Kategorie[size_t(n)]);
            r.AddInteger(QStringLiteral("KategorieID%1").arg(n + 1), t.KategorieID[size_t(n)]);
        }
        r.AddString(fuerTermin ? K("Verwendungszwect1bis8") : K("Verwendungszweck1bis8"), t.Verwendungszweck1bis8.trimmed());
        r.AddFloat(fuerTermin ? K("MWSTSatz") : K("MwstSatz"), t.MwstSatz);
        r.AddString(K("Waehrung"), t.Waehrung);
        // The part brings its own sign; Ausgabe is not applied to it.
        r.AddFloat(fuerTermin ? K("BetragEUR") : K("BetragEur"), t.BetragEUR);
        if (fuerTermin)
            r.AddInteger(K("GegenkontoID"), t.GegenkontoID);
        r.AddInteger(K("SplittID"), parentId);
        if (fuerTermin && e.Ausfuehrungsart == Ausfuehrung::Prognose)
            r.AddBoolean(K("Ghost"), true);
        // A refused part throws and so undoes the parent and the parts written before it.
        Schreiben(fuerTermin ? Ziel::Termine : Ziel::Buchung, r, a);
    }
}

// Remembers the purpose texts as templates, filed under 1 and 2 for the two online lines and under
// 3 for the offline text. Without a template object the save simply goes on.
void TAuftragSpeichern::Vorlagen(const TAuftragEingabe& e)
{
    auto* v = GlobalDzoAs<TDzoVorlagen>(GlobalDzo::Vorlagen);
    if (!v)
        return;
    if (e.Online) {
        v->MerkeVorlage(e.Zweck1, 1);
        v->MerkeVorlage(e.Zweck2, 2);
    } else
        v->MerkeVorlage(e.ZweckOffline, 3);
}

} // namespace px::payments
