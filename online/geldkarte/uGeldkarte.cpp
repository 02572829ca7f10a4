/*
 * Reads a money card through the banking driver and brings one account in line with it.
 * LeseGeldkarte repeats the reading until the card matches the account, the user gives up or the
 * reading fails. ImportGeldkarteUmsaetze then stores the card's balance and books the transactions
 * not yet present within one transaction. What still separates the booked sum from the card
 * afterwards becomes an opening balance on a new account, or a correction on one that already had
 * bookings. Amounts are converted to EUR and rounded to cents before they are compared or booked.
 */
#include "online/geldkarte/uGeldkarte.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"

#include "online/inbox/uEingangskorbVerarbeitung.h"
#include "online/uBTBuilder.h"
#include "online/uTrandor.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/uDzoSql.h"
#include "shell/global/uGlobalRoutines.h"

#include <QDate>
#include <cmath>
#include <memory>

namespace px::online {

namespace {

// How a transaction type of the card is booked: the wording of its purpose, the sign of its amount
// and the code stored as Art. A sign of 0 leaves the amount as the card gives it.
struct TArt {
    const char* typ;
    const char* zweck;
    int vorzeichen, code;
};
constexpr TArt kArten[] = {{"gkZahlung", "Zahlung", -1, 22}, {"gkRueckZahlung", "Rückzahlung", 1, 22}, {"gkAufladung", "Aufladung", 1, 21},
                           {"gkEntladung", "Entladung", -1, 21}};

// True only for Retry; any other answer ends the reading.
bool Wiederholen(const QString& text) { return MsgBox(text, mtConfirmation, mbRetry | mbCancel) == mrRetry; }

} // namespace

// On success karte is the card's node within antwort, and both belong to the same reading. After
// false their content must not be used, since karte may hold the wrong card.
bool LeseGeldkarte(const QString& kartennummer, const QString& blz, TBCAntwort& antwort, TBCNode& karte)
{
    if (MsgBox(QStringLiteral("Die Daten der Geldkarte werden von der Karte gelesen!\r\n\r\nBitte legen Sie nun die Geldkarte in den Chipkartenleser."),
               mtInformation, mbOkCancel) != mrOk)
        return false;
    // Only a mismatch with a Retry answer leads to another round; a failed reading ends the method
    // at once.
    for (;;) {
        QString text;
        {
            // The wait cursor lives in this block only, so it is gone before a message box asks
            // for an answer.
            const shell::TWarteCursor warten;
            QDomDocument doc;
            QDomElement root;
            CreateBCRequest(doc, root);
            AddOfflineGeldkarte(doc, root);
            // Without a driver the text stays empty and takes the same error path as a failed
            // reading.
            text = Trandor() ? Trandor()->OfflineTransaction(RequestText(root)) : QString();
        }
        // A retry must not keep the node of the card read before.
        karte = {};
        // The order matters: the answer must be loaded before its result code is read, and karte
        // is assigned only when that code is RC_OK.
        if (text.isEmpty() || !antwort.Laden(text) ||
            XmlGetNodeText(antwort.Wurzel(), QStringLiteral("BC_RESPONSE/Header/Ergebnis")) != QLatin1String("RC_OK") ||
            (karte = antwort.Wurzel().Select(QStringLiteral("BC_RESPONSE/OfflineService/Geldkarte"))).IsNull()) {
            MsgBox(QStringLiteral("Beim Lesen der Geldkarte ist ein Fehler aufgetreten!\r\n\r\nBitte überprüfen Sie die Einrichtung des Chipkartenlesers."),
                   mtInformation, mbOk);
            return false;
        }
        // Compared as text, so a leading zero or a blank makes a difference.
        if (XmlGetNodeText(karte, QStringLiteral("Kartennummer")) != kartennummer) {
            if (Wiederholen(QStringLiteral("Die Kartennummer der eingelegten Geldkarte entspricht nicht der Kartennummer dieses Kontos.\r\n\r\n"
                                           "Bitte legen Sie die richtige Chipkarte ein!")))
                continue;
            return false;
        }
        if (XmlGetNodeText(karte, QStringLiteral("Bankleitzahl")) != blz) {
            if (Wiederholen(QStringLiteral("Die BLZ der eingelegten Geldkarte entspricht nicht der BLZ dieses Kontos.\r\n\r\nBitte legen Sie die richtige Chipkarte ein!")))
                continue;
            return false;
        }
        return true;
    }
}

// Returns 0 for an unknown account, a cancelled or failed reading and a card with nothing new
// alike. The opening balance and the correction are not counted.
int ImportGeldkarteUmsaetze(int kontoId)
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    if (!konten || !buchungen || !adressen || !konten->Seek(kontoId))
        return 0;
    // Has to be asked before the loop, whose own bookings would make a new account look used.
    const bool neu = buchungen->CountByKonto(kontoId) == 0;
    const QString kartennummer = konten->GetKartennummer(), blz = konten->GetBLZ(), name = konten->GetKontoname();
    const double mwst = konten->GetMwstVorgabe();
    TBCAntwort antwort;
    TBCNode karte;
    if (!LeseGeldkarte(kartennummer, blz, antwort, karte))
        return 0;

    // A card that names no currency is taken as EUR.
    const QString waehrung = XmlGetNodeText(karte, QStringLiteral("Waehrung"), QStringLiteral("EUR"));
    const double bank = RoundTo(2, BetragInEUR(waehrung, XmlGetNodeFloat(karte, QStringLiteral("Endsaldo"), 0)));
    std::vector<TBCNode> tx = karte.Children(QStringLiteral("Transaction"));
    // The window goes on every way out, also when a booking throws.
    struct TFenster {
        // Set only once the window is shown, so the destructor does not hide one that this import
        // never opened.
        bool offen = false;
        ~TFenster()
        {
            if (offen)
                shell::HideFortschritt();
        }
    } fenster;
    if (!tx.empty()) {
        shell::ShowFortschritt(QStringLiteral("Geldkarte"), QStringLiteral("Die Umsätze werden ausgewertet"), 0, int(tx.size()) + 1);
        fenster.offen = true;
    }
    int gebucht = 0;
    QStringList ohneDatum;
    TVXTransaction t(GlobalDatabase);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::ExecBound(q.get(), QStringLiteral("UPDATE KontoIntern SET Bankkontostand=:b, SaldoVom=:d WHERE KontoID=:id;"),
                        {entities::BindFloat(QStringLiteral("b"), bank), entities::BindFloat(QStringLiteral("d"), nowDayNumber()),
                         entities::BindInt(QStringLiteral("id"), kontoId)});
    // No transaction day equals -1, so the first readable one starts its day at s = 1.
    double tag = -1;
    int s = 1;
    // From the last element to the first; within a day the later element gets the earlier time.
    for (auto it = tx.rbegin(); it != tx.rend(); ++it) {
        shell::StepFortschritt(1);
        const TBCNode& n = *it;
        const int nummer = XmlGetNodeInt(n, QStringLiteral("ID"), -1);
        const QDate d = QDate::fromString(XmlGetNodeText(n, QStringLiteral("Datum")).left(10), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid()) {
            // Never booked on a made-up day: the user hears of it.
            ohneDatum << QString::number(nummer);
            continue;
        }
        const double t0 = toDayNumber(d);
        if (t0 != tag) {
            tag = t0;
            s = 1;
        }
        // The card gives a day without a time here, so bookings are spread two seconds apart: the
        // third of a day lies at tag + 6/86400. The step is used up even if the transaction is
        // then skipped.
        const double zeit = tag + s * 2.0 / 86400.0;
        ++s;
        const QString typ = XmlGetNodeText(n, QStringLiteral("Typ"));
        // An unknown type keeps this entry: no purpose text, the amount's own sign and code 9.
        TArt art{"", "", 0, 9};
        for (const TArt& a : kArten)
            if (typ == QLatin1String(a.typ))
                art = a;
        double betrag = RoundTo(2, BetragInEUR(waehrung, XmlGetNodeFloat(n, QStringLiteral("Betrag"), 0)));
        // The type decides the sign, whatever the card delivers: a gkZahlung of 2.50 or -2.50
        // becomes -2.50.
        if (art.vorzeichen != 0)
            betrag = art.vorzeichen * std::fabs(betrag);
        const QString terminal = XmlGetNodeText(n, QStringLiteral("TerminalID"));
        // Such an amount is not booked singly, but it is part of the card's balance and so ends up
        // in differenz.
        if (terminal.isEmpty() || terminal == QLatin1String("Unbekannt"))
            continue;
        QString eBlz, eKto, gefunden;
        bool eigen = false;
        int adrId = 0, bId = 0;
        adressen->FindOrCreateEmpfaenger(false, false, true, terminal, eBlz, eKto, eigen, adrId, bId, gefunden);
        // Together, account, transaction number and code recognise a booking from an earlier
        // import.
        if (adrId <= 0 || buchungen->GkBuchungExistiert(kontoId, nummer, art.code))
            continue;
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddInteger(QStringLiteral("KontoId"), kontoId);
        rq.AddFloat(QStringLiteral("Buchungsdatum"), zeit);
        rq.AddFloat(QStringLiteral("Valuta"), zeit);
        rq.AddString(QStringLiteral("Inhaberkontoname"), name);
        rq.AddInteger(QStringLiteral("EmpfAdressID"), adrId);
        rq.AddString(QStringLiteral("EmpfBLZ"), eBlz);
        rq.AddString(QStringLiteral("EmpfKontonummer"), eKto);
        rq.AddString(QStringLiteral("Empfaenger"), gefunden.isEmpty() ? terminal : gefunden);
        rq.AddFloat(QStringLiteral("BetragEur"), betrag);
        rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        // The card's number is stored negated, for example -13 for ID 13.
        rq.AddFloat(QStringLiteral("ZAst"), -double(nummer));
        rq.AddFloat(QStringLiteral("MwstSatz"), mwst);
        // The number is padded to five places, so ID 11 gives "ID=   11, Zahlung".
        rq.AddString(QStringLiteral("Verwendungszweck1bis8"), QString::asprintf("ID=%5d, ", nummer) + QString::fromUtf8(art.zweck));
        rq.AddString(QStringLiteral("Vorgang"), QStringLiteral("Geldkarte"));
        rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        rq.AddInteger(QStringLiteral("Standort"), 3);
        rq.AddInteger(QStringLiteral("Art"), art.code);
        rq.AddFloat(QStringLiteral("SolZ"), art.code);
        buchungen->ExecuteAktion(rq, an);
        // An answer without RC counts as failed; the loop goes on with the next transaction.
        if (an.GetIntegerDef(QStringLiteral("RC"), -1) < 0) {
            MsgBox(QStringLiteral("Schreibe Buchung:\r\n") + an.GetString(QStringLiteral("RCText")), mtError, mbOk);
            continue;
        }
        ++gebucht;
    }
    // With 40.00 on the card and 16.30 booked on an empty account, 23.70 remains. Skipped and
    // failed transactions are contained in it as well.
    const double differenz = RoundTo(2, bank - buchungen->GetSaldoBisSumme(QString::number(kontoId), nowDayNumber() + 1));
    // The account's balance is set to the card's already here; the booking of differenz below
    // makes the sum of the bookings follow.
    entities::ExecBound(q.get(), QStringLiteral("UPDATE KontoIntern SET Kontostand=Bankkontostand WHERE KontoID=:id;"),
                        {entities::BindInt(QStringLiteral("id"), kontoId)});
    t.Commit();
    shell::StepFortschritt(1);
    if (neu) {
        // Called for a new account whatever the difference, even when it is zero.
        CreateEroeffnungsbuchung(kontoId, konten->GetKontoWaehrungByID(kontoId), differenz);
    } else if (std::fabs(differenz) >= 0.01) {
        // The correction carries no payee: the difference is the card's, not a terminal's.
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddInteger(QStringLiteral("KontoId"), kontoId);
        // 0.987 of a day is about 23:41, which puts the correction behind the card's bookings of
        // today, as those start at two seconds past midnight.
        rq.AddFloat(QStringLiteral("Buchungsdatum"), todayDayNumber() + 0.987);
        rq.AddFloat(QStringLiteral("Valuta"), todayDayNumber() + 0.987);
        rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        rq.AddString(QStringLiteral("Inhaberkontoname"), name);
        rq.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        rq.AddString(QStringLiteral("Empfaenger"), QString());
        rq.AddString(QStringLiteral("Vorgang"), QStringLiteral("Korrekturbuchung"));
        // Under five cents on a card not kept in EUR, the text names conversion as the likely
        // cause: 0.03 on a DEM card does, 0.03 on a EUR card does not.
        rq.AddString(QStringLiteral("Verwendungszweck1bis8"), std::fabs(differenz) < 0.05 && waehrung != QLatin1String("EUR")
                                                                  ? QStringLiteral("Korrekturbuchung, vermutl. DEM/EUR Umrechnung")
                                                                  : QStringLiteral("Korrekturbuchung"));
        rq.AddFloat(QStringLiteral("BetragEur"), differenz);
        rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        rq.AddFloat(QStringLiteral("MwstSatz"), mwst);
        rq.AddInteger(QStringLiteral("Standort"), 3);
        rq.AddInteger(QStringLiteral("Art"), 3);
        rq.AddInteger(QStringLiteral("GegenKontoId"), 0);
        buchungen->ExecuteAktion(rq, an);
        if (an.GetIntegerDef(QStringLiteral("RC"), -1) < 0)
            MsgBox(QStringLiteral("Schreibe Buchung:\r\n") + an.GetString(QStringLiteral("RCText")), mtError, mbOk);
    }
    // Closed before the warning about missing dates appears; clearing offen keeps the destructor
    // from hiding it a second time.
    if (fenster.offen) {
        shell::HideFortschritt();
        fenster.offen = false;
    }
    if (!ohneDatum.isEmpty())
        MsgBox(QStringLiteral("Folgende Umsätze der Geldkarte haben kein lesbares Datum und wurden nicht gebucht (ID): ") + ohneDatum.join(QStringLiteral(", ")),
               mtWarning, mbOk);
    // The balances were written by direct SQL, so the account object is refreshed at the end.
    konten->Refresh();
    return gebucht;
}

} // namespace px::online
