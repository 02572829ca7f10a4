// The answer handlers on answers of the simulated bank, against the real test database: outbox rows
// are sent as the send run builds them, the bank's answer is handed to the handlers.
#include "online/answers/uAntwortHandler.h"
#include "online/answers/tests/AntwortFixture.h"

#include <QRandomGenerator>
#include <cmath>

using namespace px;
using namespace px::online;
using namespace px::test;

namespace {

using AntwortHandler = AntwortFixture;

// Checks the text helpers alone, without sending anything to the bank.
TEST_F(AntwortHandler, FormatBankMeldungAndAmounts)
{
    const QString pin = QStringLiteral("Die eingegebene PIN ist nicht gültig. Bei 3 Fehlversuchen sperrt sich die Chipkarte unwiderruflich. "
                                       "Anzahl noch möglicher PIN-Versuche: 2 ");
    // The long message shrinks to a short warning that keeps the number of tries left, here 2,
    // with two blanks on either side of it.
    EXPECT_EQ(FormatBankMeldung(pin), QStringLiteral("PIN ungültig!\r\nACHTUNG: Sie haben nur noch  2  Versuche, bevor die Chipkarte gesperrt wird!"));
    // This text has the PIN phrase and a number of tries but not the sentence about the chip card
    // being locked, so it must come back unchanged.
    const QString zwei = QStringLiteral("eingegebene PIN ist nicht gültig, Anzahl noch möglicher PIN-Versuche 1");
    EXPECT_EQ(FormatBankMeldung(zwei), zwei);
    // Other messages are cut to 255 characters: 300 go in, 255 come out.
    EXPECT_EQ(FormatBankMeldung(QString(300, QLatin1Char('x'))).size(), 255);
    // 100.125 has an exact binary form, so this is a true half and shows that it is rounded up to
    // 100.13 once the sign is dropped. BetragText drops the sign as well.
    EXPECT_EQ(AbsRund2(-100.125), 100.13);
    EXPECT_EQ(BetragText(-1234.5, QStringLiteral("EUR")), QStringLiteral("1.234,50 €"));
}

// Three outcomes of the same kind of job in one database; the cancel part reuses row 12, which the
// failure part leaves behind switched off.
TEST_F(AntwortHandler, TransferSuccessFailureCancel)
{
    // Success: protocol Ok, the row goes, its booking becomes provisional at the answer's time.
    const int b1 = Buchung(-25.0, 1);
    Auftrag(11, 20, b1, -25.0, QStringLiteral("Stadtwerke"));
    Senden({11});
    EXPECT_EQ(Zeilen(11), 0);
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Ok|Überweisung|Stadtwerke\r\n25,00 €")});
    // Standort moves from 1, order not yet sent, to 2. The Valuta is compared by its whole day
    // because the answer's time sits in the fraction.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(b1)).toInt(), 2);
    EXPECT_EQ(std::floor(scalar(QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID=%1").arg(b1)).toDouble()), todayDayNumber());

    // Failure: the bank refuses; the row is switched off and the run is no longer all successful.
    Auftrag(12, 20, 0, -30.0, QStringLiteral("Vermieter"));
    platform::SimFault f;
    f.kind = platform::SimFault::PartialError;
    // Jobs are addressed by the AkID as text, so the fault hits this row.
    f.jobs = {QStringLiteral("12")};
    // The angle brackets must survive the trip through the XML answer and arrive unchanged in the
    // protocol.
    f.text = QStringLiteral("Konto <gesperrt>");
    bank->injectFault(f);
    TSendeLauf lauf = Senden({12});
    EXPECT_FALSE(lauf.alleOk);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE AkID=12")).toInt(), 0);
    EXPECT_TRUE(Protokoll().last().startsWith(QStringLiteral("Fehler|Überweisung|Konto <gesperrt>\r\nVermieter\r\n30,00 €")));

    // Cancel: nothing written, the row stays active, the run learns of it.
    exec(QStringLiteral("UPDATE Ausgangskorb SET AkAktiv=2 WHERE AkID=12"));
    const int vorher = Protokoll().size();
    // Without autoSign the bank has to ask through the secret callback, and only then can
    // abbrechen take effect.
    Kunde(false);
    abbrechen = true;
    lauf = Senden({12});
    EXPECT_TRUE(lauf.abgebrochen);
    // A cancel is no failure: it is reported through abgebrochen alone, and alleOk keeps its
    // value.
    EXPECT_TRUE(lauf.alleOk);
    EXPECT_EQ(Protokoll().size(), vorher);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE AkID=12")).toInt(), 2);
}

// Every kind of job once taken and once refused by the bank.
TEST_F(AntwortHandler, SuccessAndFailurePerKind)
{
    const struct {
        int vorgang;
        const char* aktion;
    } arten[] = {{10, "Mitteilung an Bank"}, {20, "Überweisung"}, {30, "Lastschrift"}, {40, "Dauerauftrag einrichten"},
                 {50, "Terminauftrag einrichten"}, {101, "Saldoabfrage"}, {102, "Umsatzabfrage"}};
    // Each kind uses up two ids, one for the accepted and one for the refused job, so the seven
    // kinds run through rows 101 to 114.
    int id = 100;
    for (const auto& a : arten) {
        const QString aktion = QString::fromUtf8(a.aktion);
        Auftrag(++id, a.vorgang, 0, -12.5, QStringLiteral("Partner"));
        Senden({id});
        EXPECT_EQ(Zeilen(id), 0) << a.aktion;
        // Compared by prefix, since the rest of the text differs by kind: a transfer names the
        // payee and amount, a balance query the balance.
        EXPECT_TRUE(Protokoll().last().startsWith(QStringLiteral("Ok|") + aktion)) << Protokoll().last().toStdString();

        Auftrag(++id, a.vorgang, 0, -12.5, QStringLiteral("Partner"));
        platform::SimFault f;
        f.kind = platform::SimFault::PartialError;
        // Naming this id keeps the fault away from the other rows.
        f.jobs = {QString::number(id)};
        f.text = QStringLiteral("Abgelehnt");
        bank->injectFault(f);
        const TSendeLauf lauf = Senden({id});
        EXPECT_FALSE(lauf.alleOk) << a.aktion;
        EXPECT_EQ(scalar(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE AkID=%1").arg(id)).toInt(), 0) << a.aktion;
        EXPECT_TRUE(Protokoll().last().startsWith(QStringLiteral("Fehler|") + aktion + QStringLiteral("|Abgelehnt"))) << Protokoll().last().toStdString();
    }
}

// The same transfer as in the success test, but with -1 as Abgleichgenauigkeit the booking is
// deleted once the order is sent, where it would otherwise stay with Standort 2.
TEST_F(AntwortHandler, SentBookingDeletedWhenAccountTakesNoPartInReconciliation)
{
    exec(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit=-1 WHERE KontoID=%1").arg(testdb::OnlineGiro));
    const int b = Buchung(-25.0, 1);
    Auftrag(11, 20, b, -25.0, QStringLiteral("Stadtwerke"));
    Senden({11});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID=%1").arg(b)).toInt(), 0);
}

// A warning counts as done: the row goes, the booking becomes provisional and alleOk stays true.
// The bank's text is kept as an extra line at the end of the protocol entry.
TEST_F(AntwortHandler, WarningIsSuccessWithTheBanksRemark)
{
    const int b = Buchung(-10.0, 1);
    Auftrag(11, 20, b, -10.0, QStringLiteral("Verein"));
    platform::SimFault f;
    f.kind = platform::SimFault::Warning;
    f.text = QStringLiteral("Ausführung am nächsten Bankarbeitstag");
    bank->injectFault(f);
    const TSendeLauf lauf = Senden({11});
    EXPECT_TRUE(lauf.alleOk);
    EXPECT_EQ(Zeilen(11), 0);
    EXPECT_EQ(Protokoll().last(), QStringLiteral("Ok|Überweisung|Verein\r\n10,00 €\r\nHinweis der Bank: Ausführung am nächsten Bankarbeitstag"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(b)).toInt(), 2);
}

// The answer itself loads, but the part for row 11 is missing. The handler must not take silence
// for success: it writes the fixed hint and keeps the row, switched off.
TEST_F(AntwortHandler, LostAnswerPartFailsTheJobWithAHint)
{
    const int b = Buchung(-10.0, 1);
    Auftrag(11, 20, b, -10.0, QStringLiteral("Verein"));
    platform::SimFault f;
    f.kind = platform::SimFault::OmitJob;
    bank->injectFault(f);
    const TSendeLauf lauf = Senden({11});
    EXPECT_FALSE(lauf.alleOk);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE AkID=11")).toInt(), 0);
    EXPECT_EQ(Protokoll().last(), QStringLiteral("Fehler|Überweisung|") + kFehlendeAntwort);
    // The booking stays as it was: whether the bank executed it is for the user to check.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(b)).toInt(), 1);
}

// Head 20 stands for -60, the sum of its members -10, -20 and -30. Member 22 is inactive and so is
// held back when the order is sent.
TEST_F(AntwortHandler, CollectiveWithOneMemberNotSent)
{
    const int b1 = Buchung(-10, 1), b2 = Buchung(-20, 1), b3 = Buchung(-30, 1);
    Auftrag(20, 22, 0, -60, QStringLiteral("Sammelüberweisung"), 20, 1);
    Auftrag(21, 20, b1, -10, QStringLiteral("A"), 20, 0);
    Auftrag(22, 20, b2, -20, QStringLiteral("B"), 20, 0, /*aktiv*/ 0);
    Auftrag(23, 20, b3, -30, QStringLiteral("C"), 20, 0);
    // Set by hand because Auftrag does not write this column; the bookings of the sent members
    // must take the mark over.
    exec(QStringLiteral("UPDATE Ausgangskorb SET SammlerGuid='G-1' WHERE AkID=20"));
    Senden({20});
    // The two sent members are gone and their bookings provisional, 2 s apart, with the head's mark;
    // the one not sent waits with its head, which now carries its amount.
    EXPECT_EQ(Zeilen(21) + Zeilen(23), 0);
    EXPECT_EQ(Zeilen(22), 1);
    // Of -60 the parts -10 and -30 were sent, so the head is left with the -20 of member 22.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE AkID=20")).toDouble(), -20.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(b2)).toInt(), 1);
    for (int b : {b1, b3}) {
        EXPECT_EQ(scalar(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(b)).toInt(), 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT SammlerGuid FROM Buchung WHERE BuchungID=%1").arg(b)).toString(), QStringLiteral("G-1"));
    }
    const double t1 = scalar(QStringLiteral("SELECT Buchungsdatum FROM Buchung WHERE BuchungID=%1").arg(b1)).toDouble();
    const double t3 = scalar(QStringLiteral("SELECT Buchungsdatum FROM Buchung WHERE BuchungID=%1").arg(b3)).toDouble();
    // Day numbers differ by fractions of a day, hence the factor 86400 for seconds. The gap is 2
    // and not 4: the unsent member between the two takes no time step. The tolerance absorbs
    // rounding in the fraction.
    EXPECT_NEAR((t3 - t1) * 86400, 2, 0.01);
}

// Here all three members are sent and the bank itself turns one down, so the collective order is
// neither a full success nor a full failure; teilfehler reports that to the run.
TEST_F(AntwortHandler, CollectivePartlyRefused)
{
    Auftrag(20, 22, 0, -60, QStringLiteral("Sammelüberweisung"), 20, 1);
    Auftrag(21, 20, Buchung(-10, 1), -10, QStringLiteral("A"), 20, 0);
    Auftrag(22, 20, Buchung(-20, 1), -20, QStringLiteral("B"), 20, 0);
    Auftrag(23, 20, Buchung(-30, 1), -30, QStringLiteral("C"), 20, 0);
    // No fault is injected: the scenario has no account 9999, so the bank refuses this member on
    // its own. Lies reads the column afresh, which is how the change gets into the request.
    exec(QStringLiteral("UPDATE Ausgangskorb SET AkEmpfKtoNr='9999' WHERE AkID=22"));
    const TSendeLauf lauf = Senden({20});
    EXPECT_TRUE(lauf.teilfehler);
    const QStringList p = Protokoll();
    // One entry for the head and one for each of the three members, in that order. ASSERT stops
    // the test here, as the lines below index into the list.
    ASSERT_EQ(p.size(), 4);
    EXPECT_TRUE(p[0].startsWith(QStringLiteral("Teilweise fehlerhaft|Sammelüberweisung\r\n3 Einzelaufträge")));
    EXPECT_TRUE(p[1].startsWith(QStringLiteral("Ok|Einzelauftrag 1/3|A")));
    EXPECT_TRUE(p[2].startsWith(QStringLiteral("Fehler|Einzelauftrag 2/3|")));
    EXPECT_TRUE(p[3].startsWith(QStringLiteral("Ok|Einzelauftrag 3/3|C")));
    EXPECT_EQ(Zeilen(22), 1);
    EXPECT_EQ(Zeilen(21) + Zeilen(23), 0);
    // The refused member stays in the outbox under its head, whose amount falls from -60 to the
    // -20 still open.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE AkID=20")).toDouble(), -20.0);
}

// The expected balance of 500.00 comes from the default scenario in Kunde and must reach both the
// account and the protocol text.
TEST_F(AntwortHandler, BalanceStatementsAndNoStatement)
{
    Auftrag(30, 101, 0, 0, QString());
    Senden({30});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bankkontostand FROM KontoIntern WHERE KontoID=%1").arg(testdb::OnlineGiro)).toDouble(), 500.0);
    EXPECT_TRUE(Protokoll().last().startsWith(QStringLiteral("Ok|Saldoabfrage|Kontostand: 500,00 €")));

    // Emptied first so that the count below covers this answer alone: its 2 rows are the two
    // default turnovers.
    exec(QStringLiteral("DELETE FROM Eingangskorb"));
    Auftrag(31, 102, 0, 0, QString());
    Senden({31});
    EXPECT_EQ(Zeilen(31), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE Vorgang=102")).toInt(), 2);
    EXPECT_TRUE(Protokoll().last().startsWith(QStringLiteral("Ok|Umsatzabfrage|Kontostand: 500,00 €")));
}

// One stock query covers scheduled and standing orders, so it leaves two entries. A kind the
// account does not offer is a notice with status Ok, and the row is finished, not switched off.
TEST_F(AntwortHandler, OrderStockWithoutSupportWritesTwoNotices)
{
    // The list on the account names UEB and nothing else, while the flags Antwort sets for the
    // request stay true.
    exec(QStringLiteral("UPDATE KontoIntern SET GV='<GVListe><UEB/></GVListe>' WHERE KontoID=%1").arg(testdb::OnlineGiro));
    Auftrag(40, 110, 0, 0, QString());
    Senden({40});
    EXPECT_EQ(Zeilen(40), 0);
    const QStringList p = Protokoll();
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0], QStringLiteral("Ok|Bestand: Terminaufträge|Für dieses Konto/Zugangsart wird diese Transaktion nicht unterstützt"));
    EXPECT_EQ(p[1], QStringLiteral("Ok|Bestand: Daueraufträge|Für dieses Konto/Zugangsart wird diese Transaktion nicht unterstützt"));
}

// Calls the import directly with a hand-made key list, so neither the bank nor the outbox takes
// part. Neither security is set up by the test; the import has to create their records.
TEST_F(AntwortHandler, DepotImportWithPercentQuoteAndUnknownSecurity)
{
    tKeyValueBearbeitung kv;
    kv.AddInteger(QStringLiteral("DepotID"), testdb::Wertpapierdepot);
    const double heute = todayDayNumber();
    // Writes one position under index n; the positions are numbered from 1.
    auto pos = [&](int n, const QString& wkn, const QString& name, double kurs, const QString& waehrung, double menge) {
        kv.AddFloatIdx(QStringLiteral("DatumBuchung"), heute, n);
        kv.AddStringIdx(QStringLiteral("SecurityWkn"), wkn, n);
        kv.AddStringIdx(QStringLiteral("SecurityName"), name, n);
        kv.AddFloatIdx(QStringLiteral("Quotation"), kurs, n);
        kv.AddStringIdx(QStringLiteral("QuotationCurrency"), waehrung, n);
        kv.AddFloatIdx(QStringLiteral("SecurityNominalAmount"), menge, n);
    };
    // Two ways of giving a percent price: 0.985 is a fraction of one and must be stored as 98.5,
    // whereas 101.2 is a percentage already and stays as it is.
    pos(1, QStringLiteral("NEU001"), QStringLiteral("Neue Anleihe"), 0.985, QStringLiteral("PCT"), 1000);
    pos(2, QStringLiteral("NEU002"), QStringLiteral("Zweite Anleihe"), 101.2, QStringLiteral("PCT"), 500);
    ASSERT_TRUE(ImportDepotBestand(kv));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kursfaktor FROM Wertpapiere WHERE WKN='NEU001'")).toDouble(), 100.0);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT Kurs FROM Kurs k JOIN Wertpapiere w ON k.WertpapierID=w.WPID WHERE w.WKN='NEU001'")).toDouble(), 98.5, 1e-9);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT Kurs FROM Kurs k JOIN Wertpapiere w ON k.WertpapierID=w.WPID WHERE w.WKN='NEU002'")).toDouble(), 101.2, 1e-9);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nennwert FROM DepotOrder d JOIN Wertpapiere w ON d.WertpapierID=w.WPID "
                                    "WHERE w.WKN='NEU001' AND d.DepotID=%1").arg(testdb::Wertpapierdepot)).toDouble(), 1000.0);
    // The security held before and not reported now is held no more.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nennwert FROM DepotOrder WHERE DepotID=%1 AND WertpapierID=%2")
                         .arg(testdb::Wertpapierdepot).arg(testdb::WertpapierAktie)).toDouble(), 0.0);
}

// The answer has a good header but no result for the job. Unlike a transfer whose part is missing,
// a quote job is then finished: the row goes and alleOk stays true, though the protocol entry has
// status Fehler and counts 0 securities.
TEST_F(AntwortHandler, QuoteAnswerWithoutResult)
{
    Auftrag(50, 200, 0, 0, QString());
    TBCAntwort leer;
    ASSERT_TRUE(leer.Laden(QStringLiteral("<BC_RESPONSE><Header><RC>RC_OK</RC></Header></BC_RESPONSE>")));
    TSendeLauf lauf;
    EXPECT_TRUE(HandleAuftragAntwort(leer, 50, lauf));
    EXPECT_EQ(Zeilen(50), 0);
    EXPECT_EQ(Protokoll().last(), QStringLiteral("Fehler|Kursaktualisierung|Es wurden Kurse für 0 Wertpapiere abgerufen. (Limit=100)"));
    EXPECT_TRUE(lauf.alleOk);
}

// After a quote answer only the depots take their depot value: the miles account keeps its points.
TEST_F(AntwortHandler, AQuoteAnswerLeavesThePointsAccountsBalance)
{
    // A value set by hand, so that recomputing this account's balance after the quote answer would
    // show up as a change.
    exec(QStringLiteral("UPDATE KontoIntern SET Kontostand=1234 WHERE KontoID=%1").arg(testdb::Punktekonto));
    Auftrag(51, 200, 0, 0, QString());
    TBCAntwort leer;
    ASSERT_TRUE(leer.Laden(QStringLiteral("<BC_RESPONSE><Header><RC>RC_OK</RC></Header></BC_RESPONSE>")));
    TSendeLauf lauf;
    EXPECT_TRUE(HandleAuftragAntwort(leer, 51, lauf));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(testdb::Punktekonto)).toDouble(), 1234.0);
}

// Cut or flipped answers: no crash, and the statement row either stores its whole answer or none.
TEST_F(AntwortHandler, MutatedAnswersNeverStoreHalf)
{
    exec(QStringLiteral("DELETE FROM Eingangskorb"));
    Auftrag(31, 102, 0, 0, QString());
    const QString gut = Antwort({31});
    // The fixed seed gives the same 1000 mutations on every run, so a reported answer number can
    // be reproduced.
    QRandomGenerator rnd(54);
    for (int i = 0; i < 1000; ++i) {
        QString t = gut;
        // Odd rounds cut the text to a random length from 0 to one below its size; even rounds
        // overwrite three random places with printable ASCII, codes 32 to 126. Such a change can
        // be harmless, which is why a complete result is allowed below.
        if (i % 2)
            t.truncate(rnd.bounded(qsizetype(t.size())));
        else
            for (int k = 0; k < 3; ++k)
                t[rnd.bounded(qsizetype(t.size()))] = QChar(ushort(rnd.bounded(32, 127)));
        TBCAntwort a;
        // The result is ignored on purpose: the handler must also cope with an answer that could
        // not be loaded.
        a.Laden(t);
        // Restores the start state for each round: a refused answer switches the row off, and an
        // accepted one deletes it, so it is activated or inserted again.
        exec(QStringLiteral("UPDATE Ausgangskorb SET AkAktiv=2"));
        if (Zeilen(31) == 0)
            Auftrag(31, 102, 0, 0, QString());
        TSendeLauf lauf;
        HandleAuftragAntwort(a, 31, lauf);
        const int n = scalar(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE Vorgang=102")).toInt();
        // The intact answer carries two turnovers, so 1 would mean a half-stored statement. The
        // message names the round, whose parity tells whether the text was cut or overwritten.
        ASSERT_TRUE(n == 0 || n == 2) << "answer " << i << " stored " << n;
        exec(QStringLiteral("DELETE FROM Eingangskorb"));
    }
}

} // namespace
