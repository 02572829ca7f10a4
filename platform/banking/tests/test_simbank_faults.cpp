// Each injected fault of the simulated bank and the answer it produces.
#include "platform/banking/tests/SimBankFixture.h"

#include <QSemaphore>
#include <thread>

using namespace px;
using namespace px::platform;
using px::test::SimBankTest;

namespace {

const QString kFetch = QStringLiteral("<UMSAETZE><Von>2026-03-01</Von><Bis>2026-03-10</Bis></UMSAETZE>");

// job picks a kind of job such as UEBERWEISUNG, while jobs lists single jobs of a request by their
// id. The slow answer also needs its number of lines, which its test sets on the result.
SimFault Fault(SimFault::Kind kind, const QString& job = {}, const QStringList& jobs = {}, const QString& text = {})
{
    SimFault f;
    f.kind = kind;
    f.job = job;
    f.jobs = jobs;
    f.text = text;
    return f;
}

// One such transfer takes the balance from 100000 to 99000: the amount 10 counts as 1000
// hundredths. A balance still at 100000 therefore means that nothing was booked.
QString PayJob() { return SimBankTest::Transfer(QStringLiteral("A"), QStringLiteral("10010010"), QStringLiteral("532013002"), QStringLiteral("10")); }

} // namespace

TEST_F(SimBankTest, HeaderErrorChangesNothingAndIsUsedOnce)
{
    // The fault is bound to the transfer job, so it stays queued until a request contains one.
    bank->injectFault(Fault(SimFault::HeaderError, QStringLiteral("UEBERWEISUNG"), {}, QStringLiteral("Wartung")));
    // A request without the named job leaves the fault waiting.
    XmlNode a = Send(Req(Bt(QStringLiteral("1"), QStringLiteral("<KONTOSTAND/>"))));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_OK"));
    a = Send(Req(Bt(QStringLiteral("2"), PayJob())));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_ERROR"));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Meldung")), QStringLiteral("Wartung"));
    // A header error comes without any job answers, so the refusal can be read from the header
    // alone.
    EXPECT_FALSE(a.has(QStringLiteral("BusinessTransaction")));
    EXPECT_EQ(Account(QStringLiteral("12345678")).balance, 100000);
    EXPECT_EQ(bank->acceptedOrders(QStringLiteral("2")), 0);
    // The same order goes out again under the same id. Its success shows that the fault is used up
    // and that the refused attempt does not block the id.
    a = Send(Req(Bt(QStringLiteral("2"), PayJob())));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_OK"));
    EXPECT_EQ(bank->acceptedOrders(QStringLiteral("2")), 1);
}

TEST_F(SimBankTest, PartialErrorRefusesTheChosenJobs)
{
    // The job is chosen by its id and not by its kind, so the balance request in the same message
    // still gets its answer.
    bank->injectFault(Fault(SimFault::PartialError, {}, {QStringLiteral("2")}, QStringLiteral("Auftrag abgelehnt")));
    const XmlNode a = Send(Req(Bt(QStringLiteral("1"), QStringLiteral("<KONTOSTAND/>")) + Bt(QStringLiteral("2"), PayJob())));
    // One job with RC_OK and one with RC_ERROR make the header a partial error.
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_PARTIALERROR"));
    EXPECT_EQ(Job(a, QStringLiteral("1"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    EXPECT_EQ(Job(a, QStringLiteral("2"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_ERROR"));
    EXPECT_EQ(Job(a, QStringLiteral("2"))->attribute(QStringLiteral("Meldung")), QStringLiteral("Auftrag abgelehnt"));
    EXPECT_EQ(Account(QStringLiteral("12345678")).balance, 100000);
}

TEST_F(SimBankTest, WarningOnOneJob)
{
    bank->injectFault(Fault(SimFault::Warning, QStringLiteral("UMSAETZE"), {}, QStringLiteral("Umsätze nur 90 Tage")));
    const XmlNode a = Send(Req(Bt(QStringLiteral("1"), QStringLiteral("<KONTOSTAND/>")) + Bt(QStringLiteral("2"), kFetch)));
    // One job with a warning is enough to raise the header to RC_WARNING, although job 1 itself
    // stays RC_OK.
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_WARNING"));
    EXPECT_EQ(Job(a, QStringLiteral("1"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    EXPECT_EQ(Job(a, QStringLiteral("2"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_WARNING"));
    // A warning does not hold back the data: the turnovers still come with it.
    EXPECT_TRUE(Job(a, QStringLiteral("2"))->has(QStringLiteral("UMSAETZE")));
}

TEST_F(SimBankTest, LeftOutAnswerOfAnExecutedOrder)
{
    bank->injectFault(Fault(SimFault::OmitJob, QStringLiteral("UEBERWEISUNG")));
    const XmlNode a = Send(Req(Bt(QStringLiteral("1"), QStringLiteral("<KONTOSTAND/>")) + Bt(QStringLiteral("2"), PayJob())));
    EXPECT_TRUE(Job(a, QStringLiteral("1")));
    // Job gives an empty result for an id that the answer lacks, which is how the gap shows.
    EXPECT_FALSE(Job(a, QStringLiteral("2")));
    // The bank did take the order: a second sending would be a second transfer.
    EXPECT_EQ(bank->acceptedOrders(QStringLiteral("2")), 1);
    EXPECT_EQ(Account(QStringLiteral("12345678")).balance, 99000);
}

TEST_F(SimBankTest, TurnoverFaults)
{
    // The expected number of rows and the first row for a fault. Duplicates turn two rows into
    // four; a bad date or amount keeps two rows and spoils one field of the first.
    struct Case {
        SimFault::Kind kind;
        int entries;
        QString date, amount; // of the first entry
    } cases[] = {
        {SimFault::DuplicateTurnovers, 4, QStringLiteral("2026-03-02"), QStringLiteral("-20.00")},
        {SimFault::BadDate, 2, QStringLiteral("kein Datum"), QStringLiteral("-20.00")},
        {SimFault::BadAmount, 2, QStringLiteral("2026-03-02"), QStringLiteral("zwölf,3.4")},
    };
    // The fault is injected right before the one request of its round, which uses it up, so the
    // next round starts with an empty queue.
    for (const Case& c : cases) {
        bank->injectFault(Fault(c.kind));
        const XmlNode a = Send(Req(Bt(QStringLiteral("1"), kFetch)));
        const auto rows = Job(a, QStringLiteral("1"))->child(QStringLiteral("UMSAETZE"))->childrenNamed(QStringLiteral("Umsatz"));
        // Ends the test on a wrong count, because the lines below index the first and the last
        // row.
        ASSERT_EQ(rows.size(), c.entries) << SimFault::nameOf(c.kind).toStdString();
        EXPECT_EQ(rows[0]->childText(QStringLiteral("Buchungsdatum")), c.date);
        EXPECT_EQ(rows[0]->childText(QStringLiteral("Betrag")), c.amount);
        // The last row reads 100.00 in all three cases, so a bad amount stays confined to the
        // first row.
        EXPECT_EQ(rows.last()->childText(QStringLiteral("Betrag")), QStringLiteral("100.00"));
    }
    EXPECT_TRUE(bank->state().faults.isEmpty());
}

TEST_F(SimBankTest, MalformedAndCutOffAnswersAfterTheBankActed)
{
    for (const SimFault::Kind kind : {SimFault::MalformedXml, SimFault::CutOffXml}) {
        // Set before the request of this round is built, so the two rounds work with different
        // values.
        tan = kind == SimFault::MalformedXml ? QStringLiteral("111111") : QStringLiteral("222222");
        bank->injectFault(Fault(kind));
        QString answer, error, why;
        // Calls the bank directly because the raw text is needed: the answer is meant to be
        // unreadable. The call still returns true, since the fault lies in the text and not in the
        // connection.
        ASSERT_TRUE(bank->processRequest(Req(Bt(QStringLiteral("5"), PayJob())), answer, error));
        XmlNode tree;
        EXPECT_FALSE(ReadXmlTree(answer, tree, why)) << answer.toStdString();
        // Both broken answers begin like a proper one, so a look at the first tag would not reveal
        // the damage.
        EXPECT_TRUE(answer.startsWith(QLatin1String("<BC_RESPONSE>")));
    }
    // Both transfers reached the bank though no answer could be read.
    EXPECT_EQ(bank->acceptedOrders(QStringLiteral("5")), 2);
    // Two transfers of 1000 each: 100000 - 2000 = 98000. Both ran under id 5, so the bank does not
    // drop an order because its id repeats.
    EXPECT_EQ(Account(QStringLiteral("12345678")).balance, 98000);
}

TEST_F(SimBankTest, AccountCheckFailsOnce)
{
    bank->injectFault(Fault(SimFault::ValidationAs2, {}, {}, QStringLiteral("Konto nicht prüfbar")));
    // Builds the same account setup each time; the flag decides whether a NoValidation element or
    // nothing replaces %1.
    auto setup = [](bool noValidation) {
        return Req(QStringLiteral("<AdminTransaction><AccountSetup><AccountSetup2><BLZ>33355555</BLZ><KontoNummer>12345678</KontoNummer>"
                                  "<KontoTyp>ktGiro</KontoTyp><Waehrung>EUR</Waehrung><ZugangsArt>PIN-TAN_Internet</ZugangsArt>"
                                  "<Params Feldname=\"Benutzerkennung\">12345678</Params><Params Feldname=\"PIN\">24680</Params>%1"
                                  "</AccountSetup2></AccountSetup></AdminTransaction>")
                       .arg(noValidation ? QStringLiteral("<NoValidation/>") : QString()));
    };
    // A balance request is no account check: the fault waits.
    XmlNode a = Send(Req(Bt(QStringLiteral("1"), QStringLiteral("<KONTOSTAND/>"))));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_OK"));
    // The first setup that asks for the check takes the fault and its text.
    a = Send(setup(false));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_ERRVALIDATIONAS2"));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Meldung")), QStringLiteral("Konto nicht prüfbar"));
    a = Send(setup(true));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_OK"));
    EXPECT_TRUE(a.has(QStringLiteral("AdminTransaction/AccountSetup/AccountSetup2/ZugangsArten")));
    // The request that failed above now passes, so the fault was used once.
    a = Send(setup(false));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_OK"));
}

TEST_F(SimBankTest, ConnectionFailure)
{
    bank->injectFault(Fault(SimFault::ConnectionFailure));
    // Starts with old text, so that the empty answer below proves the call clears it.
    QString answer = QStringLiteral("alt"), error;
    // Unlike a broken answer, a failed connection makes the call itself return false and fill
    // error.
    EXPECT_FALSE(bank->processRequest(Req(Bt(QStringLiteral("1"), PayJob())), answer, error));
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bank->acceptedOrders(QStringLiteral("1")), 0);
    // The request counts as received even though its transfer was not carried out.
    EXPECT_EQ(bank->requestsReceived().size(), 1);
}

TEST_F(SimBankTest, SlowAnswerWaitsForCancel)
{
    SimFault f = Fault(SimFault::Slow);
    f.lines = 4;
    bank->injectFault(f);
    QSemaphore lines;
    QStringList seen;
    // Called while the worker is inside processRequest. The line is stored before the semaphore is
    // released, so a line that has been counted is already in the list.
    bank->OnExecute = [&](const QString& line) {
        seen.append(line);
        lines.release();
    };
    QString answer, error;
    bool ok = false;
    // The slow request waits for the cancel, so it needs a thread of its own; here it would block
    // the line that cancels it.
    std::thread worker([&] { ok = bank->processRequest(Req(Bt(QStringLiteral("1"), PayJob())), answer, error); });
    // Blocks until 1 + 4 = 5 lines have come, so the cancel meets a request that is already
    // waiting.
    lines.acquire(1 + f.lines); // the connection line and the waiting lines
    bank->cancelRequest();
    // The worker writes ok, answer, error and seen, so they may be read only after the join.
    worker.join();
    // A cancel is not a failed call: it returns true and the answer carries the cancel code.
    EXPECT_TRUE(ok);
    EXPECT_EQ(seen.size(), 1 + f.lines);
    EXPECT_TRUE(answer.contains(QLatin1String("<Ergebnis>RC_USER_CANCELLED</Ergebnis>"))) << answer.toStdString();
    EXPECT_EQ(bank->acceptedOrders(QStringLiteral("1")), 0);
    EXPECT_EQ(Account(QStringLiteral("12345678")).balance, 100000);

    // A cancel from before does not stop the next request.
    bank->OnExecute = nullptr;
    ASSERT_TRUE(bank->processRequest(Req(Bt(QStringLiteral("2"), PayJob())), answer, error));
    EXPECT_TRUE(answer.contains(QLatin1String("<Ergebnis>RC_OK</Ergebnis>")));
}

TEST_F(SimBankTest, UpdateAnnouncementAndTheQueueFromTheScenario)
{
    QStringList announced;
    bank->OnUpdate = [&](const QString& where) { announced.append(where); };
    // The scenario file carries the queue as well.
    QByteArray json = test::kSmallScenario;
    // Replaces the banks key with the fault list followed by that same key, so the rest of the
    // scenario stays as it was.
    json.replace("\"banks\"", R"("faults": [{"kind": "update", "text": "https://example.org/komponente.tar"},
                                             {"kind": "headerError", "job": "UMSAETZE"}], "banks")");
    ASSERT_TRUE(bank->loadScenarioJson(json));
    XmlNode a = Send(Req(Bt(QStringLiteral("1"), QStringLiteral("<KONTOSTAND/>"))));
    // The first request uses the update fault: its text reaches OnUpdate, and the request still
    // succeeds.
    EXPECT_EQ(announced, QStringList{QStringLiteral("https://example.org/komponente.tar")});
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_OK"));
    // The header error was left waiting by the balance request and now meets its job.
    a = Send(Req(Bt(QStringLiteral("2"), kFetch)));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_ERROR"));
    EXPECT_EQ(announced.size(), 1);

    QString error;
    // An unknown kind makes the whole load fail, and the message names that kind.
    json.replace("\"headerError\"", "\"unbekannt\"");
    EXPECT_FALSE(bank->loadScenarioJson(json, &error));
    EXPECT_TRUE(error.contains(QLatin1String("unbekannt")));
}
