// The send run against the simulated bank: which jobs go out, how the answers come back into the
// outbox and the protocol, and what the run's result tells its caller.
#include "payments/send/tests/SendeFixture.h"
#include "payments/print/tests/PdfText.h"

#include "online/queue/uOnlineAuftraege.h"
#include "payments/outbox/frmAusgangskorb.h"
#include "online/uBTBuilder.h"
#include "online/tests/TestTresor.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "shell/commands/uUpdateCheck.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace px;
using namespace px::test;

namespace {

struct Senden : SendeFixture {};

// The print window's stand-in: the report's pages in points into an A4 PDF file.
void InPdf(shell::TDruckBericht& bericht, const QString& datei)
{
    QPdfWriter pdf(datei);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the painter's origin is the corner of the sheet, which matches the full A4
    // size handed to the report.
    pdf.setPageMargins(QMarginsF());
    QPainter maler(&pdf);
    // Makes one painter unit a point: at a resolution of 1200 dots per inch the factor is 1200 /
    // 72, about 16.7.
    maler.scale(pdf.resolution() / 72.0, pdf.resolution() / 72.0);
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    const int seiten = bericht.SeitenZahl(a4);
    // The report counts its pages from 1, so the last one is `seiten` itself.
    for (int s = 1; s <= seiten; ++s) {
        // Whatever the report changes on the painter is undone after the page; otherwise it would
        // carry over and the point scale might be lost.
        maler.save();
        bericht.MaleSeite(maler, s, a4);
        maler.restore();
        // A new page is begun only between two pages, so the file does not end with an empty
        // sheet.
        if (s < seiten)
            pdf.newPage();
    }
}

// After a normal run: the update and information checks, the start page question and its command.
struct NachDemLauf : SendeFixture {
    // Commands the run posted, as code and argument; they are recorded here and not carried out.
    QList<QPair<int, QString>> befehle;
    int updates = 0, infos = 0;
    // What the update check reports. It is read when the check runs, so a test can still set it
    // after SetUp.
    bool neuer = false;
    void SetUp() override
    {
        SendeFixture::SetUp();
        shell::SetDeferredCommandPoster([this](int code, const QString& arg) { befehle.append({code, arg}); });
        // The base fixture answers the start page question with mrCancel; here it is accepted, so
        // that the command behind it gets posted.
        fragen.antwort = mrOk;
        // The comma expression counts the call first and then returns `neuer` as the result of the
        // check.
        senke.updatePruefung = [this] { return ++updates, neuer; };
        senke.infoPruefung = [this] { ++infos; };
        ObjUser().SetCheckForUpdate(true);
        ObjUser().SetCheckForInfo(true);
    }
    void TearDown() override
    {
        // The recording poster captures this fixture, so it has to go before the fixture does.
        shell::SetDeferredCommandPoster({});
        SendeFixture::TearDown();
    }
};

TEST_F(Senden, DirectStatementRunFillsTheInboxAndProtocol)
{
    // A transfer queued for later stays out of a direct run.
    Auftrag(500, 20, 0, -10, QStringLiteral("Vermieter"));
    exec(QStringLiteral("UPDATE Ausgangskorb SET DirektSenden=FALSE WHERE AkID=500"));
    ASSERT_TRUE(online::QueueKontoAbfrage(testdb::OnlineGiro, true));
    // Enters through SendAusgangskorb and not through Lauf, so the flag rewrite and the marking
    // done in Lauf do not prepare this run.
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

// The bank takes the transfer but leaves its answer out. The job then counts as failed (AkAktiv 0)
// and does not stay active (2), because a repeat could pay twice; the protocol entry points to the
// account statement instead.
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

// Both kinds of job count in `auftraege` but not in the sent transactions, and with nothing else
// in the outbox not even a request leaves for the bank.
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

// A refused header concerns the whole request, so the job keeps AkAktiv 2 and can go out in a
// later run, unlike a job whose single answer is missing.
TEST_F(Senden, RefusedHeaderLeavesJobsActiveAndSaysWhy)
{
    Auftrag(520, 20, 0, -10, QStringLiteral("Vermieter"));
    bank->injectFault({platform::SimFault::HeaderError, QString(), {}, QStringLiteral("Wartung"), 3});
    EXPECT_FALSE(Lauf(true).gesendet);
    EXPECT_EQ(Aktiv(520), 2);
    ASSERT_FALSE(Meldungen().isEmpty());
    EXPECT_TRUE(Meldungen().last().startsWith(QStringLiteral("Es ist ein Verbindungsfehler aufgetreten."))) << Meldungen().last().toStdString();
}

// When the connection fails there is no answer to store: the job stays active and the history gets
// no row.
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
    // The result marks a cancel by the user separately, so the caller can tell it from a run that
    // merely sent nothing.
    EXPECT_TRUE(e.abgebrochen) << Protokoll().join(QLatin1Char('#')).toStdString() << "|" << Meldungen().join(QLatin1Char('#')).toStdString() << e.gesendeteTransaktionen;
    EXPECT_EQ(Aktiv(540), 2);
    EXPECT_TRUE(Meldungen().join(QString()).contains(QStringLiteral("Sie haben die Ausführung der Transaktionen unterbrochen!")));
}

TEST_F(Senden, ReceiptSettingDecidesQuestionAndPrint)
{
    // Setting 0 neither asks nor prints, 1 asks and prints only after a yes, 2 prints without
    // asking. Each row gives the setting, the answers to hand out, and the expected numbers of
    // prints and questions.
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
        // The ID is raised before use, so the four rounds use 551 to 554 and do not collide in the
        // outbox.
        Auftrag(++id, 20, b, -12, QStringLiteral("Vermieter"));
        int gedruckt = 0;
        // Set anew in each round because it captures that round's counter by reference; the old
        // one would point to a variable that is gone.
        senke.belegeDrucken = [&] { return ++gedruckt; };
        EXPECT_TRUE(Lauf(true).gesendet) << f.einstellung;
        EXPECT_EQ(gedruckt, f.gedruckt) << f.einstellung;
        EXPECT_EQ(int(Meldungen().count(QStringLiteral("Möchten Sie jetzt Belege zu Ihren Überweisungen drucken?"))), f.fragen) << f.einstellung;
    }
}

TEST_F(Senden, AccountRunAppliesTheRulesToThatAccount)
{
    ASSERT_TRUE(online::QueueKontoAbfrage(testdb::OnlineGiro, true));
    // Here the first argument asks for an account run and the second names the account; the direct
    // statement test passes false and 0 instead.
    EXPECT_TRUE(payments::SendAusgangskorb(true, testdb::OnlineGiro, senke));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Konto: Online-Giro"))) << zeilen.join(QLatin1Char('|')).toStdString();
}

TEST_F(Senden, ReceiptsOfTheSentOrdersGoThroughThePrintWindow)
{
    const QString pdf = dir + QStringLiteral("/belege.pdf");
    QList<int> modi;
    // Takes the place of the print window: it notes the mode and paints the report into a file
    // whose text can be searched afterwards.
    shell::ShellDienste().PrintReport = [&](shell::TDruckBericht& b, int modus) {
        modi << modus;
        InPdf(b, pdf);
        return true;
    };
    ObjUser().SetBelegdrucken(2);
    // Different amounts tell the two receipts apart in the printed text: -12 belongs to the order
    // that is sent, -13 to the one that waits.
    const int gesendet = Buchung(-12, 1), wartet = Buchung(-13, 1);
    Auftrag(560, 20, gesendet, -12, QStringLiteral("Vermieter"));
    Auftrag(561, 20, wartet, -13, QStringLiteral("Stadtwerke"));
    exec(QStringLiteral("UPDATE Ausgangskorb SET DirektSenden=FALSE WHERE AkID=561"));
    // No print of the sink's own: the program's receipt print takes the orders of this run only.
    EXPECT_TRUE(Lauf(true).gesendet);
    // The replacement captures local variables, so it is removed before the first assertion that
    // could leave the test.
    shell::ShellDienste().PrintReport = {};
    ASSERT_EQ(modi, QList<int>{1});
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Belegausdruck"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("-12,00 EUR"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("-13,00"))) << text.toStdString();
}

TEST_F(NachDemLauf, ANormalRunChecksForUpdatesAndInfosAndOffersTheStartPage)
{
    neuer = true;
    Auftrag(570, 20, 0, -10, QStringLiteral("Vermieter"));
    const payments::TSendeErgebnis e = Lauf(false);
    EXPECT_TRUE(e.gesendet);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(infos, 1);
    const QStringList erwartet{QStringLiteral("Programmupdateprüfung gestartet"), QStringLiteral("Programmupdateprüfung beendet"),
                               QStringLiteral("Überprüfung auf neue Infos gestartet"), QStringLiteral("Überprüfung auf neue Infos beendet")};
    // Other progress lines may come before the checks, so the comparison starts at the first
    // expected line. From there the four must follow one another without a gap.
    const qsizetype ab = zeilen.indexOf(erwartet.first());
    ASSERT_GE(ab, 0) << zeilen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zeilen.mid(ab, 4), erwartet);
    EXPECT_TRUE(Meldungen().contains(shell::kNeueVersion)) << Meldungen().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fragen.count, 1);
    EXPECT_TRUE(e.zurStartseite);
    // Accepting the question posts a single command; the recorder shows its code and argument
    // without the start page being opened.
    EXPECT_EQ(befehle, (QList<QPair<int, QString>>{{18, QStringLiteral("btnFinanzcenter")}}));
}

TEST_F(NachDemLauf, NoChecksOrQuestionAfterDirectRunsRefusalsAndWithResultsLeft)
{
    // `pruefungen` is the expected count for the update check and for the information check alike.
    // Statement results left in the outbox suppress only the start page question, while a direct
    // run or a refused header suppresses the checks too.
    struct Fall {
        const char* name;
        bool direkt, ergebnis, abgelehnt;
        int pruefungen;
    } faelle[] = {{"direct run", true, false, false, 0}, {"statement results left", false, true, false, 1}, {"refused header", false, false, true, 0}};
    int id = 580;
    for (const Fall& f : faelle) {
        // The cases share one database. Without this, the result rows of the second case would
        // still lie in the outbox during the third.
        exec(QStringLiteral("DELETE FROM Ausgangskorb"));
        updates = infos = fragen.count = 0;
        befehle.clear();
        if (f.ergebnis)
            ASSERT_TRUE(online::QueueKontoAbfrage(testdb::OnlineGiro, false));
        else
            Auftrag(++id, 20, 0, -10, QStringLiteral("Vermieter"));
        if (f.abgelehnt)
            bank->injectFault({platform::SimFault::HeaderError, QString(), {}, QStringLiteral("Wartung"), 1});
        Lauf(f.direkt);
        EXPECT_EQ(updates, f.pruefungen) << f.name;
        EXPECT_EQ(infos, f.pruefungen) << f.name;
        EXPECT_EQ(fragen.count, 0) << f.name;
        EXPECT_TRUE(befehle.isEmpty()) << f.name;
    }
}

TEST_F(Senden, AStatementShowsAsAResultRowAsSoonAsItsAnswerIsIn)
{
    Auftrag(590, 20, 0, -10, QStringLiteral("Vermieter"));
    ASSERT_TRUE(online::QueueKontoAbfrage(testdb::OnlineGiro, true));
    QList<int> ergebnisZeilen;
    // Counting inside the callback reads the outbox while the run is still working; a count taken
    // afterwards could not show when the row appeared.
    senke.fortschritt = [&](int, int) {
        ergebnisZeilen << scalar(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkAktiv=8 AND Vorgang=102")).toInt();
    };
    EXPECT_TRUE(Lauf(true).gesendet);
    // The transfer goes first and brings none; the statement's row is there before the run ends.
    EXPECT_EQ(ergebnisZeilen, (QList<int>{0, 1}));
}

TEST_F(Senden, RefusedAccountRequestFailsItsJobsWhileTheQuoteAnswerIsTaken)
{
    // The quote service's access in the user's vault, its close of the day for the held share at the bank.
    using namespace platform::tresor;
    OeffneTestTresor();
    // A fatal assertion inside a helper only returns from that helper, so the test has to check
    // for it and stop by itself.
    ASSERT_FALSE(HasFatalFailure());
    // The same user and password as in the scenario's quoteService below; the two must match for
    // the quote request to be answered.
    ASSERT_EQ(online::SetKursdienstZugang(QStringLiteral("demo"), QStringLiteral("geheim")), DT_OK);
    QString fehler;
    ASSERT_TRUE(bank->loadScenarioJson(
        QStringLiteral(R"({"banks": [{"blz": "33355555", "name": "Demobank", "accessKinds": [{"key": "%1"}]}], "customers": [{"blz": "33355555",
            "userId": "1", "pin": "24680", "autoSign": true, "tans": ["111111"], "accounts": ["1002"]}], "accounts": [{"blz": "33355555",
            "number": "1002", "balance": "500.00"}], "quoteService": {"user": "demo", "password": "geheim", "securities": [{"wkn": "BSP100",
            "closes": {"today": "61.30"}}]}})")
            .arg(ZugangsartName(3))
            .toUtf8(),
        &fehler))
        << fehler.toStdString();
    Auftrag(600, 20, 0, -10, QStringLiteral("Vermieter"));
    Auftrag(601, 200, 0, 0, QString());
    // The quote job belongs to no account, so it travels in a request of its own, apart from the
    // transfer.
    exec(QStringLiteral("UPDATE Ausgangskorb SET KontoID=0 WHERE AkID=601"));
    // The fault is tied to the transfer's job type, so it hits that request and lets the quote
    // request through. With one request answered, the unanswered transfer is failed; when the
    // refused request is the only one, its job stays active.
    bank->injectFault({platform::SimFault::HeaderError, QStringLiteral("UEBERWEISUNG"), {}, QStringLiteral("Wartung"), 3});
    const payments::TSendeErgebnis e = Lauf(true);
    DT_Close();
    EXPECT_FALSE(e.gesendet);
    EXPECT_EQ(weiche->anfragen, 2);
    // The transfer found no answer of its own: failed, not sent again.
    EXPECT_EQ(Aktiv(600), 0);
    // The quote job leaves the outbox once its answer is taken, and the close of 61.30 becomes the
    // security's current price.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE Vorgang=200")).toInt(), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID=%1").arg(testdb::WertpapierAktie)).toDouble(), 61.3);
}

TEST_F(Senden, ADirectRunLeavesTheOnlineCentreMenusAloneUntilItEnds)
{
    Auftrag(610, 20, 0, -10, QStringLiteral("Vermieter"));
    payments::TFormAusgangskorb page;
    page.resize(900, 600);
    page.show();
    page.ShowPage();
    // Lets rebuilds already queued by showing the page run first, so that the count taken below is
    // a settled starting value.
    QApplication::processEvents();
    ASSERT_GE(page.ZeileVon(610), 0);
    const int vorher = page.MenueNeubauten();
    // The grids ask for rebuilds while the bank works, queued and at once.
    QList<bool> aktiv;
    QList<int> neubauten;
    // Replaces the fixture's line recorder. Each progress line asks for a rebuild both ways, and
    // processing events at once gives the posted one its chance to run before the count is noted.
    senke.zeile = [&](const QString&) {
        aktiv << payments::DirektLaufAktiv();
        page.PostUpdateMenus(payments::TRaster::Ausgangskorb);
        page.UpdateMenus(payments::TRaster::Ausgangskorb);
        QApplication::processEvents();
        neubauten << page.MenueNeubauten();
    };
    EXPECT_TRUE(Lauf(true).gesendet);
    // An empty list would pass the next check without proving anything, so at least one progress
    // line is required.
    ASSERT_FALSE(aktiv.isEmpty());
    EXPECT_FALSE(aktiv.contains(false));
    // Expects the starting value once per progress line: with three lines and a start of 2, the
    // list must be 2, 2, 2.
    EXPECT_EQ(neubauten, QList<int>(neubauten.size(), vorher));
    EXPECT_FALSE(payments::DirektLaufAktiv());
    // Once the run is over the page shows the outbox as it is now, with one rebuild.
    EXPECT_LT(page.ZeileVon(610), 0);
    QApplication::processEvents();
    // However many rebuilds were asked for during the run, they add up to one afterwards.
    EXPECT_EQ(page.MenueNeubauten(), vorher + 1);

    // A normal run is no direct run: the page's own run rebuilds as it goes.
    Auftrag(611, 20, 0, -10, QStringLiteral("Vermieter"));
    aktiv.clear();
    // This sink only notes the flag and captures the same list again, which is why the list was
    // cleared first.
    senke.zeile = [&](const QString&) { aktiv << payments::DirektLaufAktiv(); };
    EXPECT_TRUE(Lauf(false).gesendet);
    ASSERT_FALSE(aktiv.isEmpty());
    EXPECT_FALSE(aktiv.contains(true));
}

} // namespace
