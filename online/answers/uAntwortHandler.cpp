/*
 * Turns the bank's answer to one outbox job into protocol lines, booking changes and a kept or
 * deleted outbox row. HandleAuftragAntwort reads the row and, inside one transaction, lets
 * Behandeln choose a reader by job kind, parse the result and go on to the success, partial-error
 * or failure path. Price updates take their own path outside that transaction. Rows of failed bank
 * jobs stay in the outbox switched off and finished ones are deleted, so bookings have to be
 * marked before the row that names them is gone. The run object collects flags across answers and
 * keeps the row query for reuse.
 */
#include "online/answers/uAntwortHandler.h"

#include "base/ExceptionLog.h"
#include "base/IdList.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/online/uDzoOnlineHistory.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoKurse.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/uDzoSql.h"
#include "online/uBTBuilder.h"
#include "online/uKursAntwort.h"
#include "shell/net/uMAPI.h"

#include <QDate>
#include <QLocale>
#include <QSet>
#include <cmath>

namespace px::online {

using entities::BindInt;
using entities::NamedSql;
using entities::OpenBound;

namespace {

// The outcome words written to the online history; a cancelled job gets none of them.
const QString kOk = QStringLiteral("Ok"), kFehler = QStringLiteral("Fehler"), kTeilweise = QStringLiteral("Teilweise fehlerhaft");

// The outbox columns the handlers read.
struct TAkZeile {
    // Stays false when no row was found; LeseZeile alone sets it, and callers test it before they
    // use the other fields.
    bool da = false;
    int akId = 0, vorgang = 0, kontoId = 0, buchungId = 0, sammlerId = 0, aktiv = 0, viewState = 0;
    QString kontoName, empfName, betragWK, text, auftragsId, riEMail, riEmpfName, riKundenInfo, sammlerGuid;
    double betrag = 0, termin = 0, erstmals = 0;
};

// These four look up the shared global objects on each call and hand out plain pointers that
// nothing here deletes.
TVXDatabase* Db() { return GlobalDatabase; }
TDzoAusgangskorb* Ausgang() { return GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb); }
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }
TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }

TAkZeile LeseZeile(TVXDataSet* ds, int r)
{
    // Columns are found by name, so the order in which SELECT * delivers them does not matter.
    auto f = [&](const char* n) { return ds->FieldAt(r, ds->FieldIndex(QString::fromLatin1(n))); };
    TAkZeile z;
    z.da = true;
    z.akId = f("AkID").AsInteger();
    z.vorgang = f("Vorgang").AsInteger();
    z.kontoId = f("KontoID").AsInteger();
    z.buchungId = f("BuchungID").AsInteger();
    z.sammlerId = f("AkSammlerID").AsInteger();
    z.aktiv = f("AkAktiv").AsInteger();
    z.viewState = f("AkViewState").AsInteger();
    z.kontoName = f("AkKontoName").AsString();
    z.empfName = f("AkEmpfName").AsString();
    z.betragWK = f("AkBetragWK").AsString();
    z.text = f("AkText").AsString();
    z.auftragsId = f("AuftragsId").AsString();
    z.riEMail = f("RiEMail").AsString();
    z.riEmpfName = f("RiEmpfName").AsString();
    z.riKundenInfo = f("RiKundenInfo").AsString();
    z.sammlerGuid = f("SammlerGuid").AsString();
    z.betrag = f("AkBetrag").AsFloat();
    z.termin = f("Termin").AsFloat();
    z.erstmals = f("AkErstmals").AsFloat();
    return z;
}

// Reads one outbox row by its number. The result is a copy, so it stays usable after the row has
// been deleted or the query closed.
TAkZeile Zeile(int akId, TSendeLauf* lauf = nullptr)
{
    std::unique_ptr<TVXSqlBase> eigene;
    TVXSqlBase* q = nullptr;
    // With a run, the query object is created once and kept in the run for the following answers.
    // Without one, it lives only for this call, held by eigene.
    if (lauf) {
        if (!lauf->zeilenAbfrage)
            lauf->zeilenAbfrage = NamedSql(Db(), QStringLiteral("AntwortZeile"));
        q = lauf->zeilenAbfrage.get();
    } else {
        eigene = NamedSql(Db(), QStringLiteral("AntwortZeile"));
        q = eigene.get();
    }
    // A default row with da false comes back here, which tells the caller that there is nothing to
    // work on.
    if (!OpenBound(q, QStringLiteral("SELECT * FROM Ausgangskorb WHERE AkID=:id;"), {BindInt(QStringLiteral("id"), akId)}))
        return {};
    const TAkZeile z = LeseZeile(q->GetDataSet(), 0);
    // The query may belong to the run, so its result is closed before the next answer binds
    // another id to it.
    q->Close();
    return z;
}

// The member rows of a collective order in the outbox's order.
QList<TAkZeile> Mitglieder(int head)
{
    // The sort by AkID matters: HandleSammelTeilfehler pairs the bank's result number n with the
    // n-th active member of this list. The head itself is excluded, and so are rows with an
    // AkViewState other than 0.
    QList<TAkZeile> out;
    auto q = NamedSql(Db(), QStringLiteral("AntwortMitglieder"));
    if (OpenBound(q.get(), QStringLiteral("SELECT * FROM Ausgangskorb WHERE (AkSammlerID=:s) AND (AkViewState=0) AND (AkID<>:s) ORDER BY AkID;"),
                  {BindInt(QStringLiteral("s"), head)})) {
        TVXDataSet* ds = q->GetDataSet();
        for (int r = 0; r < ds->RecordCount(); ++r)
            out.append(LeseZeile(ds, r));
    }
    return out;
}

// A purpose line beyond the last one gives an empty string, because value() returns a default for
// an index out of range.
QString ZweckZeile(const QString& text, int n) { return ZweckZeilen(text).value(n); }

// Declared ahead because SammlerGesendet calls it before its body appears. Both unnamed namespace
// blocks of a source file are the same namespace, so this is the function defined further down.
void AuftragGesendet(const TAkZeile& z);

// A failure of the bank: protocol line, the row (with its members) switched off.
void Fehlschlag(const TAkZeile& z, const QString& aktion, const QString& mText, TSendeLauf& lauf)
{
    AddOnlineHistory(z.kontoName, aktion, mText, kFehler);
    // One failed job is enough to clear the flag for the whole run; nothing here sets it back to
    // true.
    lauf.alleOk = false;
    Ausgang()->SetAkAktivWithSammler(z.akId, AkAktiv::Zurueckgestellt);
    Ausgang()->SetDirektSendenById(z.akId, false);
}

// Offers to mail a confirmation to the person who submitted the payment. It runs after the commit,
// so neither the open question nor a failed mail can hold up or undo the stored answer.
void Rueckmeldung(const TAkZeile& z)
{
    if (z.riEMail.isEmpty())
        return;
    if (MsgBoxConfirm(QStringLiteral("Der Absender hat eine Rückmeldung angefordert die anzeigt,\r\ndass diese Transaktion durchgeführt "
                                     "wurde.\r\nMöchten Sie eine Rückmeldung versenden?"),
                      mtConfirmation, mbYesNo) != mrYes)
        return;
    try {
        shell::TMAPI mail;
        mail.RecipientName = z.riEmpfName;
        mail.RecipientAddress = z.riEMail;
        mail.Subject = QStringLiteral("Bestätigung der E-Mail-Zahlungsvorlage");
        // All values go into a single arg() call, which replaces the markers in one pass. With
        // chained calls, a "%2" inside the purpose text would be taken for a marker.
        mail.Body = QStringLiteral("Sehr geehrte(r) %1,\r\n\r\nIhr Auftrag wurde mit Pennox zur Bank übertragen.\r\nBetrag: %2 %3\r\n"
                                   "Verwendungszweck: %4 %5\r\nZusatzinfo: %6\r\nAuftragsnummer: %7")
                        .arg(z.riEmpfName, germanLocale().toString(AbsRund2(z.betrag), 'f', 2), z.betragWK, ZweckZeile(z.text, 0),
                             ZweckZeile(z.text, 1), z.riKundenInfo, z.auftragsId);
        // A send that returns false suggests a manual confirmation, while an exception ends in the
        // error box below. The order counts as sent in both cases.
        if (!mail.Send())
            MsgBox(QStringLiteral("Die Rückmeldungsbestätigung konnte nicht versendet werden. \r\nSie können eine manuelle Bestätigung an ") + z.riEMail.toHtmlEscaped() +
                       QStringLiteral(" schicken."),
                   mtInformation, mbOk);
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Absendung der Rückinformations-E-Mail fehlgeschlagen!"), mtError, mbOk);
    }
}

// A collective order answered in part: one head line, one line per sent member.
void HandleSammelTeilfehler(const tKeyValueBearbeitung& kv, const TAkZeile& head, const QString& aktion)
{
    const QList<TAkZeile> mitglieder = Mitglieder(head.akId);
    const int m = int(mitglieder.size());
    const QString tan = kv.GetString(QStringLiteral("TanText"));
    AddOnlineHistory(head.kontoName,
                     aktion + QStringLiteral("\r\n") + (m == 1 ? QStringLiteral("1 Einzelauftrag") : QString::number(m) + QStringLiteral(" Einzelaufträge")) + tan,
                     FormatBankMeldung(kv.GetString(QStringLiteral("RCText"))) + QStringLiteral("\r\nGesamtbetrag: ") + BetragText(head.betrag, head.betragWK),
                     kTeilweise);
    // Becomes true when at least one member stays behind, either because it was never sent or
    // because the bank rejected it. The head is then kept as well.
    bool fehler = false;
    // Counts only the active members, since these are the ones the bank numbered. With members A
    // active, B inactive and C active, C is looked up as result 2, not 3.
    int n = 1;
    for (const TAkZeile& p : mitglieder) {
        if (p.aktiv != AkAktiv::Aktiv) {
            fehler = true;
            continue;
        }
        const QString nr = QStringLiteral("Einzelauftrag %1/%2").arg(n).arg(m);
        const QString betrag = germanLocale().toString(p.betrag, 'f', 2) + FormatWaehrung(p.betragWK, true);
        // Only an exact RC_OK counts as executed; any other value for the position is treated as a
        // rejection and the member stays in the outbox, switched off.
        if (kv.GetStringIdx(QStringLiteral("RC"), n) != QLatin1String("RC_OK")) {
            QString t = kv.GetStringIdx(QStringLiteral("RCText"), n);
            t = t.isEmpty() ? QStringLiteral("Der Auftrag wurde von der Bank abgelehnt. (Möglicherweise sind Kontonr. und/oder BLZ nicht korrekt.)")
                            : FormatBankMeldung(t);
            AddOnlineHistory(head.kontoName, nr, t + QStringLiteral("\r\n") + p.empfName + QStringLiteral("\r\n") + betrag, kFehler);
            Ausgang()->SetAkAktivById(p.akId, AkAktiv::Zurueckgestellt);
            Ausgang()->SetDirektSendenById(p.akId, false);
            fehler = true;
        } else {
            AddOnlineHistory(head.kontoName, nr, p.empfName + QStringLiteral("\r\n") + betrag, kOk);
            // Has to come before DeleteById, because it reads the row again by its number to find
            // the booking.
            MarkSammlerPositionGesendet(p.akId, p.kontoId);
            Ausgang()->DeleteById(p.akId);
        }
        ++n;
    }
    if (fehler) {
        Ausgang()->SetAkAktivById(head.akId, AkAktiv::Zurueckgestellt);
        Ausgang()->SetDirektSendenById(head.akId, false);
        // Runs after the executed members have been deleted, so that the head's total covers only
        // those left.
        Ausgang()->UpdateSammlerSumme(head.akId);
    } else {
        Ausgang()->DeleteWithSammler(head.akId);
    }
}

// A collective order the bank took whole: only the members that went out (state 2) are sent; the
// others stay with their head, which keeps their sum.
void SammlerGesendet(const TAkZeile& head)
{
    // Tells whether members stay behind. If none do, the head can be deleted together with all its
    // members.
    bool rest = false;
    for (const TAkZeile& p : Mitglieder(head.akId)) {
        if (p.aktiv != AkAktiv::Aktiv) {
            rest = true;
            continue;
        }
    }
    // Marks the members' bookings while their rows still exist; it reads the member list from the
    // outbox, so deleting first would leave nothing to mark.
    AuftragGesendet(head);
    if (!rest) {
        Ausgang()->DeleteWithSammler(head.akId);
        return;
    }
    for (const TAkZeile& p : Mitglieder(head.akId))
        if (p.aktiv == AkAktiv::Aktiv)
            Ausgang()->DeleteById(p.akId);
    // The head is switched off like the members it still holds, so the rest is not active until
    // someone activates it again.
    Ausgang()->SetAkAktivById(head.akId, AkAktiv::Zurueckgestellt);
    Ausgang()->SetDirektSendenById(head.akId, false);
    Ausgang()->UpdateSammlerSumme(head.akId);
}

QString DatumText(double d) { return germanLocale().toString(dateFromDayNumber(d), QLocale::ShortFormat); }

// Pairs the title used in the protocol with the function that parses the bank's answer for that
// job kind.
struct TArt {
    QString aktion;
    TBCReader reader;
};

// Maps a job kind to its title and reader. Bestand and Kurse have no entry because they are
// branched off before this lookup is needed; for a kind without an entry the reader is empty and
// Behandeln returns false.
TArt ArtVon(int vorgang)
{
    switch (vorgang) {
    case AkVorgang::Nachricht: return {QStringLiteral("Mitteilung an Bank"), ParseMitteilungAnBank};
    case AkVorgang::Ueberweisung: return {QStringLiteral("Überweisung"), ParseZahlung};
    case AkVorgang::Lastschrift: return {QStringLiteral("Lastschrift"), ParseZahlung};
    case AkVorgang::SammelUeberweisung: return {QStringLiteral("Sammelüberweisung"), ParseSammelZahlung};
    case AkVorgang::SammelLastschrift: return {QStringLiteral("Sammellastschrift"), ParseSammelZahlung};
    case AkVorgang::EUUeberweisung: return {QStringLiteral("EU-Überweisung"), ParseEuUeberweisung};
    case AkVorgang::DauerauftragNeu: return {QStringLiteral("Dauerauftrag einrichten"), ParseDauerauftragAnlegen};
    case AkVorgang::DauerauftragLoeschen: return {QStringLiteral("Dauerauftrag löschen"), ParseDauerauftragLoeschen};
    case AkVorgang::TerminauftragNeu: return {QStringLiteral("Terminauftrag einrichten"), ParseTerminUeberwAnlegen};
    case AkVorgang::TerminauftragLoeschen: return {QStringLiteral("Terminauftrag löschen"), ParseTerminUeberwLoeschen};
    case AkVorgang::Saldo: return {QStringLiteral("Saldoabfrage"), ParseKontostand};
    case AkVorgang::Umsaetze: return {QStringLiteral("Umsatzabfrage"), ParseUmsaetze};
    case AkVorgang::Depot: return {QStringLiteral("Depotstatusabfrage"), ParseDepotInhalt};
    default: return {};
    }
}

// The success text of a kind; the failure text is the bank's text before it (or, for some kinds,
// a text of its own).
QString ErfolgsText(const TAkZeile& z, const tKeyValueBearbeitung& kv)
{
    // The amount from the outbox row, without its sign. Balance and depot queries do not use it
    // and take their figure from the parsed answer in kv, so the reader has to run first.
    const QString betrag = BetragText(z.betrag, z.betragWK);
    switch (z.vorgang) {
    case AkVorgang::Nachricht: return QStringLiteral("Mitteilung: ") + ZweckZeile(z.text, 0) + ZweckZeile(z.text, 1);
    case AkVorgang::Ueberweisung:
    case AkVorgang::Lastschrift: return z.empfName + QStringLiteral("\r\n") + betrag;
    case AkVorgang::SammelUeberweisung:
    case AkVorgang::SammelLastschrift: return QStringLiteral("Gesamtbetrag: ") + betrag;
    case AkVorgang::EUUeberweisung:
    case AkVorgang::DauerauftragLoeschen: return z.empfName + QStringLiteral("\r\nBetrag: ") + betrag;
    case AkVorgang::DauerauftragNeu:
        return z.empfName + QStringLiteral("\r\nErster Termin: ") + DatumText(z.erstmals) + QStringLiteral(", Betrag: ") + betrag;
    case AkVorgang::TerminauftragNeu:
    case AkVorgang::TerminauftragLoeschen:
        return z.empfName + QStringLiteral("\r\nTermin: ") + DatumText(z.termin) + QStringLiteral(", Betrag: ") + betrag;
    case AkVorgang::Saldo:
    case AkVorgang::Depot:
        return (z.vorgang == AkVorgang::Saldo ? QStringLiteral("Kontostand: ") : QStringLiteral("Depotstand: ")) +
               germanLocale().toString(kv.GetFloat(QStringLiteral("Betrag"), 0), 'f', 2) +
               FormatWaehrung(kv.GetString(QStringLiteral("BWaehrung")), true) +
               (z.vorgang == AkVorgang::Saldo ? QStringLiteral("\r\nDatum: ") + kv.GetString(QStringLiteral("Datum")) : QString());
    // Statements end here too; their text comes from UmsatzText.
    default: return {};
    }
}

QString FehlerText(const TAkZeile& z, const QString& meldung)
{
    const QString betrag = BetragText(z.betrag, z.betragWK);
    switch (z.vorgang) {
    case AkVorgang::Ueberweisung:
    case AkVorgang::Lastschrift: return meldung + QStringLiteral("\r\n") + z.empfName + QStringLiteral("\r\n") + betrag;
    case AkVorgang::SammelUeberweisung:
    case AkVorgang::SammelLastschrift: return meldung + QStringLiteral("\r\nGesamtbetrag: ") + betrag;
    case AkVorgang::EUUeberweisung: return meldung + QStringLiteral("\r\n") + z.empfName + QStringLiteral("\r\nBetrag: ") + betrag;
    case AkVorgang::DauerauftragLoeschen:
        return meldung + QStringLiteral("\r\n") + z.empfName + QStringLiteral("\r\nTermin: ") + DatumText(z.termin) + QStringLiteral(", Betrag: ") + betrag;
    case AkVorgang::DauerauftragNeu:
    case AkVorgang::TerminauftragNeu:
    // An empty kv is enough, because the success texts of these three kinds are built from the
    // outbox row alone.
    case AkVorgang::TerminauftragLoeschen: return meldung + QStringLiteral("\r\n") + ErfolgsText(z, {});
    default: return meldung;
    }
}

// Statements: the protocol text, the account's earlier matching reset when entries came.
QString UmsatzText(const TAkZeile& z, const tKeyValueBearbeitung& kv, TSendeLauf& lauf)
{
    // Does more than build text: when entries came, it also prepares the account for them.
    // Behandeln therefore calls it before Erfolg, which stores the entries.
    const int anzahl = kv.GetIntegerDef(QStringLiteral("Anzahl"), 0);
    const double ende = kv.GetFloat(QStringLiteral("EndeBetrag"), 0);
    const QString stand = QStringLiteral("Kontostand: ") + germanLocale().toString(ende, 'f', 2) +
                          FormatWaehrung(kv.GetString(QStringLiteral("EndeWaehrung")), true);
    // No entries together with an end balance of exactly 0 is read as no balance delivered, so the
    // text points to the balance query. With no entries and a balance of 150, the balance is shown
    // instead. Both cases return early and leave the earlier matching untouched.
    if (anzahl == 0 && ende == 0)
        return QStringLiteral("Es wurden keine Umsätze geliefert, den Kontostand erhalten Sie über eine Saldenabfrage");
    if (anzahl == 0)
        return stand + QStringLiteral(", es wurden keine Umsätze geliefert");
    TDzoKontoIntern* k = Konten();
    // Seek has to place the account object on this account first, since GetUebernehmen takes no
    // id. The flag is only ever switched on, so one such account is enough for the whole run.
    if (k->Seek(z.kontoId) && k->GetUebernehmen())
        lauf.uebernehmen = true;
    auto* ek = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb);
    // The old matching is dropped before Erfolg calls SaveUmsaetze. In the reverse order these
    // calls could also reach the entries just saved.
    Buchungen()->SetStatusKonto(z.kontoId, 2, 1);
    ek->ClearBuchungIds(z.kontoId, EkVorgang::Umsaetze);
    ek->DeleteMehrfachZwByKonto(z.kontoId);
    const QString datum = kv.GetString(QStringLiteral("EndeDatum"));
    return datum.isEmpty() ? stand : stand + QStringLiteral("\r\nDatum der letzten Buchung: ") + datum;
}

// The stock of orders at the bank: two parts, each only when the account offers it.
void HandleBestandsabfrage(const TBCAntwort& antwort, const TAkZeile& z, TSendeLauf& lauf)
{
    TDzoKontoIntern* k = Konten();
    auto* ek = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb);
    // c notes a cancel by the user and fehler a failure, each over both parts, because the outbox
    // row may only go when neither occurred.
    bool c = false, fehler = false;
    // One entry per part. The suffix forms the result key: job 17 is looked up as "17TER" and
    // "17DAU". A further part also needs its own branch at the save below, where everything other
    // than Terminauftraege is stored as standing orders.
    const struct {
        const char *suffix, *aktion;
        bool unterstuetzt;
        TBCReader reader;
        int vorgang;
    } teile[] = {{"TER", "Bestand: Terminaufträge", k->SupportsTUB(z.kontoId), ParseTerminUeberwBestand, EkVorgang::Terminauftraege},
                 {"DAU", "Bestand: Daueraufträge", k->SupportsDAB(z.kontoId), ParseDauerauftragBestand, EkVorgang::Dauerauftraege}};
    for (const auto& t : teile) {
        const QString aktion = QString::fromUtf8(t.aktion);
        // An unsupported part is logged as Ok and does not count as a failure, so it does not keep
        // the row in the outbox. An account that supports neither part gets two such lines and its
        // row is deleted.
        if (!t.unterstuetzt) {
            AddOnlineHistory(z.kontoName, aktion, QStringLiteral("Für dieses Konto/Zugangsart wird diese Transaktion nicht unterstützt"), kOk);
            continue;
        }
        tKeyValueBearbeitung kv;
        TBCNode node;
        ReadBTErgebnis(antwort, QString::number(z.akId) + QString::fromLatin1(t.suffix), kv, node);
        c = c || IsUserCancelled(kv);
        if (node.IsNull()) {
            fehler = true;
            // The loop goes on after a failure, so the other part of the same answer is still
            // stored.
            Fehlschlag(z, aktion, kFehlendeAntwort, lauf);
            continue;
        }
        if (t.reader(node, kv)) {
            if (k->Seek(z.kontoId) && k->GetUebernehmen())
                lauf.uebernehmen = true;
            const int n = kv.GetIntegerDef(QStringLiteral("Anzahl"), 0);
            AddOnlineHistory(z.kontoName, aktion,
                             QString::number(n) + (n == 1 ? QStringLiteral(" Auftrag vorhanden") : QStringLiteral(" Aufträge vorhanden")), kOk);
            // The parsed answer does not say which account or kind it belongs to in the outbox's
            // terms; both are added before the save.
            kv.AddInteger(QStringLiteral("Vorgang"), t.vorgang);
            kv.AddInteger(QStringLiteral("KontoId"), z.kontoId);
            if (t.vorgang == EkVorgang::Terminauftraege)
                ek->SaveTerminauftraege(kv);
            else
                ek->SaveDauerauftraege(kv);
        } else if (!IsUserCancelled(kv)) {
            fehler = true;
            Fehlschlag(z, aktion, FormatBankMeldung(kv.GetString(QStringLiteral("RCText"))), lauf);
        }
    }
    if (!c && !fehler)
        Ausgang()->DeleteById(z.akId);
    lauf.abgebrochen = lauf.abgebrochen || c;
}

// The row's work after a success (inside the row's transaction).
void Erfolg(const TAkZeile& z, tKeyValueBearbeitung& kv, TSendeLauf& lauf)
{
    TDzoKontoIntern* k = Konten();
    switch (z.vorgang) {
    case AkVorgang::Ueberweisung:
    case AkVorgang::Lastschrift:
    case AkVorgang::EUUeberweisung:
        AuftragGesendet(z);
        break;
    case AkVorgang::SammelUeberweisung:
    case AkVorgang::SammelLastschrift:
        SammlerGesendet(z);
        // Returns instead of breaking, because SammlerGesendet has already decided about the rows.
        // The common delete at the end would also remove a head that must stay with its unsent
        // members.
        return;
    case AkVorgang::Saldo:
        kv.AddInteger(QStringLiteral("Vorgang"), AkVorgang::Saldo);
        kv.AddInteger(QStringLiteral("KontoId"), z.kontoId);
        // The account object gets the same kv the reader filled, extended by the two keys above.
        k->ApplySaldoabfrageAntwort(kv);
        break;
    case AkVorgang::Umsaetze: {
        kv.AddInteger(QStringLiteral("Vorgang"), AkVorgang::Umsaetze);
        kv.AddInteger(QStringLiteral("KontoId"), z.kontoId);
        GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb)->SaveUmsaetze(kv);
        k->ApplyUmsatzabfrageAntwort(kv);
        break;
    }
    case AkVorgang::Depot:
        kv.AddInteger(QStringLiteral("Vorgang"), AkVorgang::Depot);
        kv.AddInteger(QStringLiteral("DepotID"), z.kontoId);
        ImportDepotBestand(kv);
        k->ApplyDepotabfrageAntwort(kv);
        break;
    default: break;
    }
    (void)lauf;
    Ausgang()->DeleteById(z.akId, z.sammlerId);
}

// Handles one answer inside the caller's transaction. False means that the job kind has no reader;
// failures and cancels count as handled and return true. mailFrage is only set here, and the
// question itself is asked after the commit.
bool Behandeln(const TBCAntwort& antwort, const TAkZeile& z, TSendeLauf& lauf, bool& mailFrage)
{
    if (z.vorgang == AkVorgang::Bestand) {
        HandleBestandsabfrage(antwort, z, lauf);
        return true;
    }
    const TArt art = ArtVon(z.vorgang);
    if (!art.reader)
        return false;
    tKeyValueBearbeitung kv;
    TBCNode node;
    ReadBTErgebnis(antwort, QString::number(z.akId), kv, node);
    const QString tan = kv.GetString(QStringLiteral("TanText"));
    // The TAN text is added to the title of orders and messages, but not to the three plain
    // queries.
    const QString aktion = art.aktion + (z.vorgang == AkVorgang::Saldo || z.vorgang == AkVorgang::Umsaetze || z.vorgang == AkVorgang::Depot ? QString() : tan);
    if (node.IsNull()) {
        // Whether the bank executed it is unknown: the user checks before sending again.
        Fehlschlag(z, aktion, kFehlendeAntwort, lauf);
        return true;
    }
    // Noted before the reader runs, so the cancel reaches the run whatever the reader makes of the
    // answer.
    lauf.abgebrochen = lauf.abgebrochen || IsUserCancelled(kv);
    // A warning is the bank's success with a remark: the job was executed.
    QString warnung;
    if (kv.GetString(QStringLiteral("RC")) == QLatin1String("RC_WARNING")) {
        warnung = FormatBankMeldung(kv.GetString(QStringLiteral("RCText")));
        // Rewritten before the reader is called, so that it and the checks after it see a success.
        // The remark was copied to warnung beforehand and is appended to the protocol text.
        kv.SetString(QStringLiteral("RC"), QStringLiteral("RC_OK"));
    }
    if (art.reader(node, kv)) {
        QString text = z.vorgang == AkVorgang::Umsaetze ? UmsatzText(z, kv, lauf) : ErfolgsText(z, kv);
        if (!warnung.isEmpty())
            text += QStringLiteral("\r\nHinweis der Bank: ") + warnung;
        if ((z.vorgang == AkVorgang::SammelUeberweisung || z.vorgang == AkVorgang::SammelLastschrift) &&
            kv.GetString(QStringLiteral("RC")) == QLatin1String("RC_PARTIALERROR")) {
            // The reader also accepts a partly executed collective order, so the case is sorted
            // out here, before the whole order would be logged and deleted as sent.
            lauf.teilfehler = true;
            // Has to run first, because HandleSammelTeilfehler looks up RC and RCText by position.
            // It is given the title without the TAN text, which it adds itself.
            ParseSammelPositionen(node, kv);
            HandleSammelTeilfehler(kv, z, art.aktion);
            return true;
        }
        AddOnlineHistory(z.kontoName, aktion, text, kOk);
        Erfolg(z, kv, lauf);
        mailFrage = z.vorgang == AkVorgang::Ueberweisung || z.vorgang == AkVorgang::Lastschrift;
        return true;
    }
    // A cancel is not a bank failure: no protocol line is written and the row stays active as it
    // was.
    if (IsUserCancelled(kv))
        return true;
    Fehlschlag(z, aktion, FehlerText(z, FormatBankMeldung(kv.GetString(QStringLiteral("RCText")))), lauf);
    return true;
}

} // namespace

// Shortens two known long bank messages to a clear warning and cuts any other text to 255
// characters.
QString FormatBankMeldung(const QString& text)
{
    // All three fragments have to match, because the number of attempts left is then taken from
    // the last three characters of the text.
    if (text.contains(QStringLiteral("eingegebene PIN ist nicht gültig")) && text.contains(QStringLiteral("sperrt sich die Chipkarte unwiderruflich")) &&
        text.contains(QStringLiteral("Anzahl noch möglicher PIN-Versuche")))
        return QStringLiteral("PIN ungültig!\r\nACHTUNG: Sie haben nur noch ") + text.right(3) +
               QStringLiteral(" Versuche, bevor die Chipkarte gesperrt wird!");
    if (text.contains(QStringLiteral("Sicherheitsdatei")) && text.contains(QStringLiteral("Passphrase nicht möglich")))
        return QStringLiteral("PIN/Passwort für Sicherheitsdatei ungültig!\r\nBitte achten Sie auch auf Groß-/Kleinschreibung.");
    return text.left(255);
}

bool IsUserCancelled(const tKeyValueBearbeitung& kv) { return kv.GetString(QStringLiteral("RC")) == QLatin1String("RC_USER_CANCELLED"); }

// Rounds to two decimals and drops the sign, so -50 gives 50.
double AbsRund2(double betrag) { return std::fabs(RoundTo(2, betrag)); }

// With runden the amount appears without its sign; otherwise the sign is kept, so -50 reads
// "-50,00" before the currency.
QString BetragText(double betrag, const QString& waehrung, bool runden)
{
    return germanLocale().toString(runden ? AbsRund2(betrag) : betrag, 'f', 2) + FormatWaehrung(waehrung, true);
}

bool HandleAuftragAntwort(const TBCAntwort& antwort, int akId, TSendeLauf& lauf)
{
    if (akId <= 0 || !Db())
        return false;
    // Read before the transaction starts. The copy still serves the failure line and the
    // confirmation mail when the row itself has been deleted or the changes rolled back.
    const TAkZeile z = Zeile(akId, &lauf);
    if (!z.da)
        return false;
    // Branched off before the account check, so a price job does not depend on an account with
    // online access.
    if (z.vorgang == AkVorgang::Kurse) {
        HandleKursaktualisierung(antwort, akId);
        return true;
    }
    if (Konten()->GetOnlineZugangByID(z.kontoId) == 0) {
        // The warning appears once per run, even if many answers belong to offline accounts. Each
        // of these answers still returns false and leaves its row untouched.
        if (!lauf.offlineGemeldet)
            MsgBox(kOfflineKonto, mtWarning, mbOk);
        lauf.offlineGemeldet = true;
        return false;
    }
    bool mailFrage = false, behandelt = false;
    QString fehler;
    {
        // One answer is stored whole or not at all.
        TVXTransaction tx(Db());
        try {
            behandelt = Behandeln(antwort, z, lauf, mailFrage);
            tx.Commit();
        } catch (const std::exception& e) {
            tx.Rollback();
            fehler = QString::fromUtf8(e.what());
        }
    }
    // Reached after the rollback, so the failure line and the switched-off row are written outside
    // the undone transaction and persist. Inside it they would have vanished with the rest.
    if (!fehler.isEmpty()) {
        LogException(QStringLiteral("TAntwortHandler"), fehler, QStringLiteral("HandleAuftragAntwort"));
        Fehlschlag(z, ArtVon(z.vorgang).aktion, QStringLiteral("Die Antwort der Bank konnte nicht gelesen werden: ") + fehler, lauf);
        return true;
    }
    // Asked only now, so that no transaction stays open while the user decides.
    if (mailFrage)
        Rueckmeldung(z);
    return behandelt;
}

// Stores the delivered prices, then revalues the depots and removes the job's row. The last two
// steps also run when the answer held no result, so a failed price job does not stay in the
// outbox.
void HandleKursaktualisierung(const TBCAntwort& kursAntwort, int akId)
{
    const TBCNode r = kursAntwort.Wurzel().Select(QStringLiteral("BC_RESPONSE/TrandorService/MarketMaker/result"));
    const QString limit = QStringLiteral(" Wertpapiere abgerufen. (Limit=%1)").arg(kKursLimit);
    if (r.IsNull()) {
        AddOnlineHistory(QStringLiteral("Kursdienst"), QStringLiteral("Kursaktualisierung"), QStringLiteral("Es wurden Kurse für 0") + limit, kFehler);
    } else {
        const std::vector<TBCNode> items = r.Children();
        for (const TBCNode& item : items) {
            // The try block sits inside the loop so that one unreadable item is logged and the
            // remaining prices are still stored.
            try {
                ParseKursItem(item);
            } catch (const std::exception& e) {
                LogException(e, QStringLiteral("HandleKursaktualisierung"));
            }
        }
        AddOnlineHistory(QStringLiteral("Kursdienst"), QStringLiteral("Kursaktualisierung"),
                         QStringLiteral("Es wurden Kurse für %1").arg(items.size()) + limit, kOk);
    }
    TDzoKontoIntern* k = Konten();
    QStringList depots;
    k->GetDepotKontoIDs(depots);
    const double jetzt = nowDayNumber();
    for (const QString& d : depots) {
        const int id = d.toInt();
        // A depot id that is not a number becomes 0 and is skipped here. Seek comes last because
        // Edit and the setters below work on the account it has found.
        if (id <= 0 || !TDZODepotOrder::HatDepotwert(k->GetKontoTypByID(id)) || !k->Seek(id))
            continue;
        k->Edit();
        k->SetKontostand(DzoDepotOrder()->GetDepotstand(id, jetzt));
        // Only depots without online access get the current time as balance date; for the others
        // the stored date is left alone.
        if (k->GetOnlineZugang() == 0)
            k->SetSaldoVom(jetzt);
        k->Post();
    }
    Ausgang()->DeleteById(akId);
}

// Settles the booking behind a sent order. On an account that is not reconciled with bank entries
// the booking is deleted; otherwise it stays and is moved to the time of sending. An id of 0 or
// less means the order has no booking, and nothing happens.
void MarkBuchungGesendet(int buchungId, double zeit)
{
    if (buchungId <= 0)
        return;
    TDzoBuchung* b = Buchungen();
    const int konto = b->GetKontoIDByBuchungID(buchungId);
    if (!Konten()->IsAbgleichKonto(konto)) {
        if (!b->DeleteBuchungByID(buchungId))
            MsgBox(QStringLiteral("Die Buchung konnte nicht gelöscht werden!"), mtWarning, mbOk);
        return;
    }
    double betrag = 0, valuta = 0;
    // Read before the edit, which overwrites the value date needed for the recalculation below.
    b->GetBetragUndValuta(buchungId, betrag, valuta);
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    rq.AddInteger(QStringLiteral("BuchungID"), buchungId);
    rq.AddFloat(QStringLiteral("Valuta"), zeit);
    rq.AddFloat(QStringLiteral("Buchungsdatum"), zeit);
    rq.AddInteger(QStringLiteral("Standort"), 2);
    b->ExecuteAktion(rq, an);
    // Balances are recalculated from the earlier of the old value date and the new one, since the
    // booking leaves one day and enters another. Old date 100 and new 103 start at 100; old 110
    // and new 103 start at 103. An unset old date counts as the new one.
    b->RecalcStand(konto, 0, true, false, 0, std::min(valuta > 0 ? valuta : zeit, zeit));
}

void MarkAuftragGesendet(int akId, int kontoId)
{
    (void)kontoId;
    // For callers that have only the job number. The row must still be in the outbox; if it is
    // gone, nothing is marked.
    const TAkZeile z = Zeile(akId);
    if (z.da)
        AuftragGesendet(z);
}

namespace {

// The row as the handler read it: a run of many jobs reads each row once.
void AuftragGesendet(const TAkZeile& z)
{
    const double jetzt = nowDayNumber();
    // A single order, or one member taken by itself, has just its own booking. Only a row with a
    // collective number and a view state other than 0 goes on to the member loop.
    if (z.sammlerId <= 0 || z.viewState == 0) {
        MarkBuchungGesendet(z.buchungId, jetzt);
        return;
    }
    int k = 0;
    for (const TAkZeile& p : Mitglieder(z.akId)) {
        if (p.aktiv != AkAktiv::Aktiv)
            continue;
        ++k;
        // Times are in days, so 2.0 / 86400.0 is two seconds. The active members get rising,
        // distinct times in outbox order: the first two seconds after jetzt, the third six.
        MarkBuchungGesendet(p.buchungId, jetzt + k * 2.0 / 86400.0);
        // Gives the bookings of one collective order the same Guid, so they can be recognised as
        // belonging together.
        if (p.buchungId > 0)
            Buchungen()->SetSammlerGuidById(p.buchungId, z.sammlerGuid);
    }
}

} // namespace

// Marks the booking of this one row and never follows it to other members, unlike
// MarkAuftragGesendet, which does so for a collective head.
void MarkSammlerPositionGesendet(int akId, int kontoId)
{
    (void)kontoId;
    const TAkZeile z = Zeile(akId);
    if (z.da)
        MarkBuchungGesendet(z.buchungId, nowDayNumber());
}

// Brings the stored positions of a depot in line with the bank's list: known papers get the new
// nominal amount, unknown ones a new order, and papers no longer listed are set to 0. Returns
// false only when no depot id was given.
bool ImportDepotBestand(tKeyValueBearbeitung& kv)
{
    const int depot = kv.GetIntegerDef(QStringLiteral("DepotID"), 0);
    if (depot <= 0)
        return false;
    TDZODepotOrder* orders = DzoDepotOrder();
    TDzoWertpapiere* wp = DzoWertpapiere();
    TDzoKurse* kurse = DzoKurse();
    // Starts with the papers already held in the depot. Each paper the bank lists is taken out, so
    // what is left after the loop is no longer in the depot.
    QSet<int> bisher;
    if (TVXDataSet* ds = orders->QtWertpapierIDsByDepot(depot))
        for (int r = 0; r < ds->RecordCount(); ++r)
            bisher.insert(ds->FieldAt(r, 0).AsInteger());
    // Has to happen before the loop: Nennwert2 serves as the mark for orders updated in this
    // import, and each one that is handled gets the value 1.
    orders->ClearNennwert2ByDepot(depot);
    const double jetzt = nowDayNumber();
    // Positions are numbered from 1 without gaps; the first missing DatumBuchung ends the list.
    for (int a = 1; kv.KeyExistsIdx(QStringLiteral("DatumBuchung"), a); ++a) {
        // The whole part of the day number is the date, so 45000.75 becomes 45000 and the price is
        // stored per day. A missing or non-positive date becomes today.
        double tag = std::floor(kv.GetFloatIdx(QStringLiteral("DatumBuchung"), jetzt, a));
        if (tag <= 0)
            tag = std::floor(jetzt);
        const QString code = kv.GetStringIdx(QStringLiteral("SecurityWkn"), a).trimmed();
        // The length decides which code it is: a WKN has six characters and an ISIN twelve, so
        // anything shorter than seven is taken as WKN. The other one stays empty.
        QString wkn = code.size() < 7 ? code : QString(), isin = code.size() < 7 ? QString() : code;
        const QString name = kv.GetStringIdx(QStringLiteral("SecurityName"), a);
        double kurs = kv.GetFloatIdx(QStringLiteral("Quotation"), 0, a);
        double kursWK = kv.GetFloatIdx(QStringLiteral("WechselKurs"), 1, a);
        QString waehrung = kv.GetStringIdx(QStringLiteral("QuotationCurrency"), a);
        double faktor = 1;
        int typ = 1;
        // PCT marks a quote in percent, not a currency, so the real currency comes from BWaehrung,
        // with EUR as fallback. The factor of 100 and type 2 go along with such papers.
        if (waehrung == QLatin1String("PCT")) {
            waehrung = kv.GetStringIdxDef(QStringLiteral("BWaehrung"), QStringLiteral("EUR"), a);
            if (waehrung.isEmpty())
                waehrung = QStringLiteral("EUR");
            if (waehrung == QLatin1String("EUR"))
                kursWK = 1;
            faktor = 100;
            typ = 2;
            // Percent quotes may arrive as a fraction: 0.985 becomes 98.5, while 98.5 is outside
            // the range and stays as it is.
            if (kurs > 0.5 && kurs < 2)
                kurs *= 100;
        }
        waehrung = WaehrungDmZuDem(waehrung);
        // The exchange rate is stored as the price of the currency's own entry, but only if the
        // bank sent one and such an entry exists. For DEM the fixed euro rate replaces the one
        // delivered.
        if (waehrung != QLatin1String("EUR") && kv.KeyExistsIdx(QStringLiteral("WechselKurs"), a)) {
            if (waehrung == QLatin1String("DEM"))
                kursWK = kDmProEuro;
            const int w = wp->FindWaehrungWPID(waehrung);
            if (w > 0)
                kurse->SaveKurs(w, waehrung, QString(), tag, kursWK, waehrung);
        }
        // The lookup works on copies, so whatever it does to its arguments, the new security and
        // the price below use the values from the answer.
        QString w2 = wkn, i2 = isin, wae = waehrung, n2 = name;
        int wpid = wp->FindByWknIsin(w2, i2, wae, n2);
        if (wpid <= 0)
            wpid = wp->AddWertpapier(wkn, isin, name, waehrung, typ, faktor, QString());
        kurse->SaveKurs(wpid, wkn.isEmpty() ? isin : wkn, isin, tag, kurs, waehrung);
        const double nennwert = kv.GetFloatIdx(QStringLiteral("SecurityNominalAmount"), 0, a);
        if (!bisher.contains(wpid)) {
            tKeyValueBearbeitung rq, an;
            rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
            rq.AddInteger(QStringLiteral("DepotID"), depot);
            rq.AddInteger(QStringLiteral("BuchungID"), 0);
            rq.AddInteger(QStringLiteral("OrderTyp"), 9);
            rq.AddInteger(QStringLiteral("WertpapierID"), wpid);
            rq.AddFloat(QStringLiteral("Nennwert"), nennwert);
            rq.AddFloat(QStringLiteral("Nennwert2"), 1);
            rq.AddString(QStringLiteral("Waehrung"), waehrung);
            rq.AddFloat(QStringLiteral("Kurs"), kurs);
            rq.AddFloat(QStringLiteral("WechselKurs"), kursWK);
            rq.AddFloat(QStringLiteral("Kursfaktor"), faktor);
            orders->KvbFunktion(rq, an);
            // A reply without RC counts as -1 and thus as an error. The exception leaves the
            // import, and HandleAuftragAntwort rolls back the whole answer, so no half-imported
            // depot remains.
            if (an.GetIntegerDef(QStringLiteral("RC"), -1) != 0)
                throw EConvertError(QStringLiteral("Depotposition %1: %2").arg(code, an.GetString(QStringLiteral("RCText"))).toStdString());
            bisher.insert(wpid);
        } else {
            // For a paper already held, an order not yet marked in this import is looked up; it
            // gets the new nominal amount and the mark 1.
            const int doid = orders->GetDOIDOhneNennwert2(depot, wpid);
            if (doid > 0)
                orders->SetNennwerte(doid, nennwert, 1);
        }
        bisher.remove(wpid);
    }
    // The papers the bank no longer lists: their order is kept, but its nominal amount becomes 0.
    for (int wpid : bisher) {
        const int doid = orders->GetDOIDOhneNennwert2(depot, wpid);
        if (doid > 0)
            orders->SetNennwerte(doid, 0, 1);
    }
    return true;
}

// Deletes through the booking object's general action interface, which takes the ids as a numbered
// list starting at 1. Ids of 0 or less are ignored, so callers may pass the id of an order without
// a booking.
void DeleteBuchungByID(int buchungId)
{
    if (buchungId <= 0)
        return;
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Delete"));
    rq.AddIntegerIdx(QStringLiteral("Id"), buchungId, 1);
    Buchungen()->ExecuteAktion(rq, an);
}

// Deletes the bookings of a job but leaves the outbox rows alone. For row 12 in collective order
// 10, einzeln removes only the booking of row 12; without it the bookings of all members of 10 go,
// even though a member was passed.
void DeleteAuftragBuchungen(int akId, bool einzeln)
{
    const TAkZeile z = Zeile(akId);
    if (!z.da)
        return;
    const int sammler = einzeln ? 0 : z.sammlerId;
    if (sammler <= 0) {
        DeleteBuchungByID(z.buchungId);
        return;
    }
    for (const TAkZeile& p : Mitglieder(sammler))
        DeleteBuchungByID(p.buchungId);
}

} // namespace px::online
