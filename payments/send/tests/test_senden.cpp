// The send run against the simulated bank: which jobs go out, how the answers come back into the
// outbox and the protocol, and what the run's result tells its caller.
#include "payments/send/tests/SendeFixture.h"

#include "online/queue/uOnlineAuftraege.h"
#include "entities/online/uDzoAusgangskorb.h"

using namespace px;
using namespace px::test;

namespace {

struct Senden : SendeFixture {};

TEST_F(Senden, DirectStatementRunFillsTheInboxAndProtocol)
{
    // A transfer queued for later stays out of a direct run.
    Auftrag(500, 20, 0, -10, QStringLiteral("Vermieter"));
    exec(QStringLiteral("UPDATE Ausgangskorb SET DirektSenden=FALSE WHERE AkID=500"));
    ASSERT_TRUE(online::QueueKontoAbfrage(testdb::OnlineGiro, true));
    EXPECT_TRUE(payments::SendAusgangskorb(false, 0, senke));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE Vorgang=102 AND AkAktiv=2")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE KontoID=%1 AND Vorgang=102").arg(testdb::OnlineGiro)).toInt(), 2);
    ASSERT_FALSE(Protokoll().isEmpty());
    EXPECT_TRUE(Protokoll().last().startsWith(QStringLiteral("Ok|"))) << Protokoll().last().toStdString();
    EXPECT_EQ(Aktiv(500), 2);
    EXPECT_EQ(weiche->anfragen, 1);
    // The component's progress lines reached the sink.
    EXPECT_GE(zeilen.size(), 2);
}

TEST_F(Senden, LostAnswerFailsTheJobOnceAndTheBankHoldsTheTransferOnce)
{
    const int b = Buchung(-30, 1);
    Auftrag(501, 20, b, -30, QStringLiteral("Vermieter"));
    bank->injectFault({platform::SimFault::OmitJob, QStringLiteral("UEBERWEISUNG"), {}, QString(), 3});
    EXPECT_FALSE(Lauf(true).gesendet);
    EXPECT_EQ(Aktiv(501), 0) << Protokoll().join(QLatin1Char('#')).toStdString() << zeilen.join(QLatin1Char('#')).toStdString() << Meldungen().join(QLatin1Char('#')).toStdString();
    EXPECT_TRUE(Protokoll().last().startsWith(QStringLiteral("Fehler|"))) << Protokoll().last().toStdString();
    EXPECT_TRUE(Protokoll().last().contains(QStringLiteral("Kontoauszug"))) << Protokoll().last().toStdString();
    // The second run finds nothing to send.
    const payments::TSendeErgebnis zweiter = Lauf(true);
    EXPECT_FALSE(zweiter.gesendet);
    EXPECT_EQ(zweiter.auftraege, 0);
    EXPECT_EQ(bank->acceptedOrders(QStringLiteral("501")), 1);
}

TEST_F(Senden, ChangeJobsAreNeverSentAndStayActive)
{
    Auftrag(510, 42, 0, -10, QStringLiteral("Vermieter"));
    Auftrag(511, 52, 0, -10, QStringLiteral("Vermieter"));
    const payments::TSendeErgebnis e = Lauf(false);
    EXPECT_EQ(e.auftraege, 2);
    EXPECT_EQ(e.gesendeteTransaktionen, 0);
    EXPECT_FALSE(e.gesendet);
    EXPECT_EQ(weiche->anfragen, 0);
    EXPECT_EQ(Aktiv(510), 2);
    EXPECT_EQ(Aktiv(511), 2);
}

TEST_F(Senden, RefusedHeaderLeavesJobsActiveAndSaysWhy)
{
    Auftrag(520, 20, 0, -10, QStringLiteral("Vermieter"));
    bank->injectFault({platform::SimFault::HeaderError, QString(), {}, QStringLiteral("Wartung"), 3});
    EXPECT_FALSE(Lauf(true).gesendet);
    EXPECT_EQ(Aktiv(520), 2);
    ASSERT_FALSE(Meldungen().isEmpty());
    EXPECT_TRUE(Meldungen().last().startsWith(QStringLiteral("Es ist ein Verbindungsfehler aufgetreten."))) << Meldungen().last().toStdString();
}

TEST_F(Senden, EmptyAnswersLeaveEverythingAsItWas)
{
    Auftrag(530, 20, 0, -10, QStringLiteral("Vermieter"));
    bank->injectFault({platform::SimFault::ConnectionFailure, QString(), {}, QString(), 3});
    EXPECT_FALSE(Lauf(true).gesendet);
    EXPECT_EQ(Aktiv(530), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM OnlineHistory")).toInt(), 0);
}

TEST_F(Senden, CancelKeepsTheJobAndSaysTheRunWasInterrupted)
{
    Kunde(false);
    abbrechen = true;
    Auftrag(540, 20, 0, -10, QStringLiteral("Vermieter"));
    const payments::TSendeErgebnis e = Lauf(true);
    EXPECT_TRUE(e.abgebrochen) << Protokoll().join(QLatin1Char('#')).toStdString() << "|" << Meldungen().join(QLatin1Char('#')).toStdString() << e.gesendeteTransaktionen;
    EXPECT_EQ(Aktiv(540), 2);
    EXPECT_TRUE(Meldungen().join(QString()).contains(QStringLiteral("Sie haben die Ausführung der Transaktionen unterbrochen!")));
}

TEST_F(Senden, ReceiptSettingDecidesQuestionAndPrint)
{
    struct Fall {
        int einstellung;
        QList<int> antworten;
        int gedruckt, fragen;
    } faelle[] = {{0, {}, 0, 0}, {1, {mrYes}, 1, 1}, {1, {mrNo}, 0, 1}, {2, {}, 1, 0}};
    int id = 550;
    for (const Fall& f : faelle) {
        Answers(f.antworten);
        ObjUser().SetBelegdrucken(f.einstellung);
        const int b = Buchung(-12, 1);
        exec(QStringLiteral("UPDATE Buchung SET BelegDruck=1 WHERE BuchungID=%1").arg(b));
        Auftrag(++id, 20, b, -12, QStringLiteral("Vermieter"));
        int gedruckt = 0;
        senke.belegeDrucken = [&] { return ++gedruckt; };
        EXPECT_TRUE(Lauf(true).gesendet) << f.einstellung;
        EXPECT_EQ(gedruckt, f.gedruckt) << f.einstellung;
        EXPECT_EQ(int(Meldungen().count(QStringLiteral("Möchten Sie jetzt Belege zu Ihren Überweisungen drucken?"))), f.fragen) << f.einstellung;
    }
}

TEST_F(Senden, AccountRunAppliesTheRulesToThatAccount)
{
    ASSERT_TRUE(online::QueueKontoAbfrage(testdb::OnlineGiro, true));
    EXPECT_TRUE(payments::SendAusgangskorb(true, testdb::OnlineGiro, senke));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Konto: Online-Giro"))) << zeilen.join(QLatin1Char('|')).toStdString();
}

} // namespace
