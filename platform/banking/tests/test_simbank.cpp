// The simulated bank per job kind: what it answers and how its books change.
#include "platform/banking/tests/SimBankFixture.h"
#include "platform/banking/SimBankState.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

#include <QDir>
#include <QThread>
#include <QLocale>
#include <cmath>
#include <QFile>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

using namespace px;
using namespace px::platform;
using px::test::SimBankTest;

TEST_F(SimBankTest, BalanceAndTurnoversFromTheAskedDate)
{
    // Two jobs travel in one request and are told apart by their IDs in the answer, so the balance
    // and the statement are checked against the same state of the books.
    const XmlNode a = Send(Req(Bt(QStringLiteral("1"), QStringLiteral("<KONTOSTAND/>")) +
                               Bt(QStringLiteral("2"), QStringLiteral("<UMSAETZE><Von>2026-03-03</Von><Bis>2026-03-10</Bis></UMSAETZE>"))));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_OK"));
    const XmlNode* saldo = Job(a, QStringLiteral("1"));
    ASSERT_TRUE(saldo);
    EXPECT_EQ(saldo->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    EXPECT_EQ(saldo->childText(QStringLiteral("KONTOSTAND/gebuchterSaldo")), QStringLiteral("1000.00"));
    EXPECT_EQ(saldo->child(QStringLiteral("KONTOSTAND/gebuchterSaldo"))->attribute(QStringLiteral("Waehrung")), QStringLiteral("EUR"));
    EXPECT_EQ(saldo->childText(QStringLiteral("KONTOSTAND/Datum")), QStringLiteral("2026-03-10"));
    EXPECT_EQ(saldo->childText(QStringLiteral("KONTOSTAND/Dispolimit")), QStringLiteral("500.00"));

    const XmlNode* ums = Job(a, QStringLiteral("2"));
    ASSERT_TRUE(ums);
    const XmlNode* list = ums->child(QStringLiteral("UMSAETZE"));
    ASSERT_TRUE(list);
    const auto entries = list->childrenNamed(QStringLiteral("Umsatz"));
    ASSERT_EQ(entries.size(), 1); // the one of 2 March lies before the asked date
    // The opening balance belongs to the start of the asked range: 1000.00 now, less the 100.00
    // booked on 5 March, gives 900.00. The -20.00 of 2 March is already contained in it.
    EXPECT_EQ(list->childText(QStringLiteral("Anfangssaldo")), QStringLiteral("900.00"));
    EXPECT_EQ(list->childText(QStringLiteral("Endsaldo")), QStringLiteral("1000.00"));
    EXPECT_EQ(entries[0]->childText(QStringLiteral("Buchungsdatum")), QStringLiteral("2026-03-05"));
    EXPECT_EQ(entries[0]->childText(QStringLiteral("Betrag")), QStringLiteral("100.00"));
    EXPECT_EQ(entries[0]->childText(QStringLiteral("Auftraggeber-Empfaenger/Name")), QStringLiteral("Arbeitgeber"));
    // Every purpose line comes back as its own Zeile element: "Lohn", "März" and "Rest" make
    // three.
    EXPECT_EQ(entries[0]->childrenNamed(QStringLiteral("Zeile")).size(), 3);
    // Reading does not change the books; the state is saved in the bank's own folder.
    EXPECT_EQ(Account(QStringLiteral("12345678")).balance, 100000);
    EXPECT_TRUE(QFile::exists(bank->stateFile()));
}

namespace {

// One row of the payment table: the order, what the user types, and the state expected afterwards.
// The balance is in cents and starts from 100000, so a refused order must show exactly that number
// again.
struct PaymentCase {
    const char* name;
    QString job;      // kind element
    QString pin, tan; // what the user types
    bool breakOff;
    QString rc;       // expected job result
    qint64 balance;   // of the ordering account afterwards, cents
    QString part;     // part of the Meldung
};

// Joins the fixture with the parameter, so each row runs as a test of its own with a newly loaded
// bank and unused TANs.
class SimBankPayment : public SimBankTest, public ::testing::WithParamInterface<PaymentCase> {};

using T = SimBankTest;
// Wraps one purpose line. Two calls joined give an order with two lines, as the case with a full
// 27-character line needs.
QString Z(const QString& line) { return QStringLiteral("<Zweck>") + line + QStringLiteral("</Zweck>"); }

} // namespace

// Sends one order as job 7 and compares the answer with the books. The expected result code drives
// the remaining checks: an accepted order must be counted once, return its TAN as SecurityID and
// mark that TAN as used. A refused one must leave the count at 0, carry no SecurityID and keep the
// TAN free, even where the TAN itself was right, as in the row beyond the overdraft.
TEST_P(SimBankPayment, StateTransition)
{
    const PaymentCase& c = GetParam();
    pin = c.pin;
    tan = c.tan;
    breakOff = c.breakOff;
    const XmlNode a = Send(T::Req(T::Bt(QStringLiteral("7"), c.job)));
    const XmlNode* job = T::Job(a, QStringLiteral("7"));
    ASSERT_TRUE(job) << lastAnswer.toStdString();
    EXPECT_EQ(job->attribute(QStringLiteral("Ergebnis")), c.rc);
    // Compares a part of the message, so a row fails when the order is refused for another reason
    // than the one it is about.
    EXPECT_TRUE(job->attribute(QStringLiteral("Meldung")).contains(c.part)) << job->attribute(QStringLiteral("Meldung")).toStdString();
    EXPECT_EQ(Account(QStringLiteral("12345678")).balance, c.balance);
    const bool accepted = c.rc == QLatin1String("RC_OK");
    EXPECT_EQ(bank->acceptedOrders(QStringLiteral("7")), accepted ? 1 : 0);
    EXPECT_EQ(job->childText(QStringLiteral("SecurityID")), accepted ? c.tan : QString());
    // The first customer of the scenario owns the ordering account 12345678, so the TAN list to
    // look at is this one.
    const auto& cust = bank->state().customers.first();
    EXPECT_EQ(cust.usedTans.contains(c.tan), accepted);
}

// The rows sit close to the limits. 1000.00 less 12.50 leaves 98750 cents, and a debit of 30
// raises the balance to 103000. 1500.00 ends exactly at -50000, while one cent more is refused.
// One decimal place is accepted and three are not; a purpose line may have 27 characters but not
// 28. The two account numbers 532013002 and 532013000 differ in the last digit, which decides
// whether the number fits its bank code. The lambda turns the name of a row into the test's name,
// so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Orders, SimBankPayment,
    ::testing::Values(
        PaymentCase{"TransferOutside", T::Transfer("Stadtwerke", "10010010", "532013002", "12.5"), "24680", "111111", false, "RC_OK", 98750, "angenommen"},
        PaymentCase{"DebitRaisesBalance", T::Transfer("Verein", "10010010", "532013002", "30", Z("Beitrag"), "LASTSCHRIFT"), "24680", "111111", false,
                    "RC_OK", 103000, "Lastschrift"},
        PaymentCase{"WithinOverdraft", T::Transfer("Autohaus", "10010010", "532013002", "1500.00"), "24680", "111111", false, "RC_OK", -50000, ""},
        PaymentCase{"BeyondOverdraft", T::Transfer("Autohaus", "10010010", "532013002", "1500.01"), "24680", "111111", false, "RC_ERROR", 100000,
                    "Kontodeckung"},
        PaymentCase{"AmountZero", T::Transfer("A", "10010010", "532013002", "0"), "24680", "111111", false, "RC_ERROR", 100000, "größer als 0"},
        PaymentCase{"AmountNegative", T::Transfer("A", "10010010", "532013002", "-5"), "24680", "111111", false, "RC_ERROR", 100000, "größer als 0"},
        PaymentCase{"AmountGermanDigits", T::Transfer("A", "10010010", "532013002", "1,50"), "24680", "111111", false, "RC_ERROR", 100000, "Betrag"},
        PaymentCase{"AmountThreeDecimals", T::Transfer("A", "10010010", "532013002", "1.005"), "24680", "111111", false, "RC_ERROR", 100000, "Betrag"},
        PaymentCase{"PurposeLineOf28", T::Transfer("A", "10010010", "532013002", "1", Z(QString(28, QLatin1Char('x')))), "24680", "111111", false,
                    "RC_ERROR", 100000, "27 Zeichen"},
        PaymentCase{"PurposeLinesOf27", T::Transfer("A", "10010010", "532013002", "1", Z(QString(27, QLatin1Char('x'))) + Z(QStringLiteral("zwei"))),
                    "24680", "111111", false, "RC_OK", 99900, ""},
        PaymentCase{"NoName", T::Transfer("", "10010010", "532013002", "1"), "24680", "111111", false, "RC_ERROR", 100000, "Name"},
        PaymentCase{"CheckDigitWrong", T::Transfer("A", "10010010", "532013000", "1"), "24680", "111111", false, "RC_ERROR", 100000, "passt nicht"},
        PaymentCase{"BankCodeShort", T::Transfer("A", "1001001", "532013002", "1"), "24680", "111111", false, "RC_ERROR", 100000, "Bankleitzahl"},
        PaymentCase{"UnknownAccountOfTheBank", T::Transfer("A", "33355555", "999", "1"), "24680", "111111", false, "RC_ERROR", 100000, "nicht bekannt"},
        PaymentCase{"WrongPin", T::Transfer("A", "10010010", "532013002", "1"), "11111", "111111", false, "RC_ERROR", 100000, "PIN ist falsch"},
        PaymentCase{"UnknownTan", T::Transfer("A", "10010010", "532013002", "1"), "24680", "999999", false, "RC_ERROR", 100000, "TAN"},
        PaymentCase{"EntryBrokenOff", T::Transfer("A", "10010010", "532013002", "1"), "24680", "111111", true, "RC_USER_CANCELLED", 100000, "abgebrochen"}),
    [](const ::testing::TestParamInfo<PaymentCase>& i) { return std::string(i.param.name); });

// Follows one transfer between two customers of the same bank. The sum must leave one account and
// reach the other in the same request, and the TAN 111111 that signed it must not sign again.
TEST_F(SimBankTest, TransferToAnotherCustomerArrivesThereAndTanIsUsedOnce)
{
    XmlNode a = Send(Req(Bt(QStringLiteral("5"), Transfer(QStringLiteral("Erika Beispiel"), QStringLiteral("33355555"), QStringLiteral("5550001"),
                                                          QStringLiteral("25.00"), QStringLiteral("<Zweck>Geschenk</Zweck>")))));
    ASSERT_EQ(Job(a, QStringLiteral("5"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    // The new booking is the last entry of each account. Both references point into the bank's
    // state and are read here before another request can change the lists.
    const SimTurnover& out = Account(QStringLiteral("12345678")).turnovers.last();
    EXPECT_EQ(out.cents, -2500);
    EXPECT_EQ(out.booked, QDate(2026, 3, 10));
    EXPECT_EQ(out.name, QStringLiteral("Erika Beispiel"));
    const SimTurnover& in = Account(QStringLiteral("5550001")).turnovers.last();
    EXPECT_EQ(in.cents, 2500);
    // The receiver sees the name of the ordering account, the sender that of the recipient as
    // typed. The receiver's balance goes from 10.00 to 35.00.
    EXPECT_EQ(in.name, QStringLiteral("Familie Muster"));
    EXPECT_EQ(in.purpose, QStringList{QStringLiteral("Geschenk")});
    EXPECT_EQ(Account(QStringLiteral("5550001")).balance, 3500);

    // The receiving customer fetches it; the used TAN is refused the second time.
    a = Send(Req(Bt(QStringLiteral("6"), QStringLiteral("<UMSAETZE><Von>2026-03-10</Von><Bis>2026-03-10</Bis></UMSAETZE>"), QStringLiteral("5550001"))));
    // The receiving account has no turnovers in the scenario, so the one entry found is the
    // transfer.
    EXPECT_EQ(Job(a, QStringLiteral("6"))->child(QStringLiteral("UMSAETZE"))->childrenNamed(QStringLiteral("Umsatz")).size(), 1);
    // The fixture still answers with TAN 111111, which job 5 used up. The account has ample money
    // left and the recipient is known, so the refusal comes from the TAN.
    a = Send(Req(Bt(QStringLiteral("8"), Transfer(QStringLiteral("Erika"), QStringLiteral("33355555"), QStringLiteral("5550001"), QStringLiteral("1")))));
    EXPECT_EQ(Job(a, QStringLiteral("8"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_ERROR"));
    EXPECT_EQ(Account(QStringLiteral("5550001")).balance, 3500);
}

TEST_F(SimBankTest, OrdersOfOneRequestEachTakeTheirOwnTan)
{
    // Signed by the bank itself: the list's TANs in order, then none is left.
    QString body;
    // Three transfers of 1.00 from an account with 10.00: the money would suffice for all of them,
    // but the list holds two TANs. The third order therefore fails for want of a TAN and not of
    // cover.
    for (const char* id : {"21", "22", "23"})
        body += Bt(QString::fromLatin1(id), Transfer(QStringLiteral("A"), QStringLiteral("33355555"), QStringLiteral("12345678"), QStringLiteral("1")),
                   QStringLiteral("5550001"));
    XmlNode a = Send(Req(body));
    EXPECT_EQ(Job(a, QStringLiteral("21"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    EXPECT_EQ(Job(a, QStringLiteral("22"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    EXPECT_EQ(Job(a, QStringLiteral("23"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_ERROR"));
    // Pins the order of use as well: the bank signs with the TANs in the sequence of the list, and
    // the failed third order adds nothing.
    EXPECT_EQ(bank->state().customers[1].usedTans, (QStringList{QStringLiteral("900001"), QStringLiteral("900002")}));

    // Typed in: a TAN used earlier in the same request is refused.
    body.clear();
    // Now the customer who is asked sends two orders, and the handler gives 111111 both times. The
    // use by job 24 must be recorded before job 25 is looked at, or both would pass.
    for (const char* id : {"24", "25"})
        body += Bt(QString::fromLatin1(id), Transfer(QStringLiteral("B"), QStringLiteral("33355555"), QStringLiteral("5550001"), QStringLiteral("1")));
    a = Send(Req(body));
    EXPECT_EQ(Job(a, QStringLiteral("24"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    EXPECT_EQ(Job(a, QStringLiteral("25"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_ERROR"));
    EXPECT_EQ(bank->state().customers.first().usedTans, QStringList{QStringLiteral("111111")});
}

TEST_F(SimBankTest, CollectiveOrderWithOneBadMember)
{
    // The middle member carries the account number whose last digit does not fit the bank code.
    // The two good ones go to another bank and to the second customer, so both the outgoing and
    // the internal booking are covered.
    const QString members = Transfer(QStringLiteral("A"), QStringLiteral("10010010"), QStringLiteral("532013002"), QStringLiteral("10")) +
                            Transfer(QStringLiteral("B"), QStringLiteral("10010010"), QStringLiteral("532013000"), QStringLiteral("20")) +
                            Transfer(QStringLiteral("C"), QStringLiteral("33355555"), QStringLiteral("5550001"), QStringLiteral("30"));
    const XmlNode a = Send(Req(Bt(QStringLiteral("9"), QStringLiteral("<SAMMELUEBERWEISUNG>") + members + QStringLiteral("</SAMMELUEBERWEISUNG>"))));
    // One refused member makes the whole job partly failed, and that result rises to the header.
    // The single members keep their own result codes.
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_PARTIALERROR"));
    const XmlNode* job = Job(a, QStringLiteral("9"));
    EXPECT_EQ(job->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_PARTIALERROR"));
    // The members come back in the order they were sent, so the index tells which is which. The
    // ASSERT on the count guards the access to three rows.
    const auto rows = job->child(QStringLiteral("SAMMELUEBERWEISUNG"))->childrenNamed(QStringLiteral("UEBERWEISUNG"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->childText(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    EXPECT_EQ(rows[1]->childText(QStringLiteral("Ergebnis")), QStringLiteral("RC_ERROR"));
    EXPECT_EQ(rows[2]->childText(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    // 1000.00 less 10.00 and 30.00 leaves 960.00; the 20.00 of the refused member is not booked.
    // The receiving account goes from 10.00 to 40.00.
    EXPECT_EQ(Account(QStringLiteral("12345678")).balance, 96000);
    EXPECT_EQ(Account(QStringLiteral("5550001")).balance, 4000);
    // A collective order counts as one accepted order, although one of its members was refused.
    EXPECT_EQ(bank->acceptedOrders(QStringLiteral("9")), 1);
    EXPECT_EQ(bank->state().customers.first().usedTans, QStringList{QStringLiteral("111111")}); // one TAN for the whole order
}

// Four transfers of 10.00 abroad. The first IBAN is written in groups and must pass with its
// blanks. The second has check digits 88 in place of 89, the third a BIC of seven characters where
// 8 or 11 are needed. The fourth is a German IBAN that spells out this bank's own code and an
// account here: DE77, then 33355555, then 0012345679.
TEST_F(SimBankTest, EuTransferChecksIbanAndBic)
{
    struct Case {
        QString iban, bic, rc;
        qint64 toCustomer;
    } cases[] = {
        {QStringLiteral("DE89 3704 0044 0532 0130 00"), QStringLiteral("COBADEFFXXX"), QStringLiteral("RC_OK"), 1000},
        {QStringLiteral("DE88370400440532013000"), QStringLiteral("COBADEFFXXX"), QStringLiteral("RC_ERROR"), 1000},
        {QStringLiteral("DE89370400440532013000"), QStringLiteral("COBADEF"), QStringLiteral("RC_ERROR"), 1000},
        {QStringLiteral("DE77333555550012345679"), QStringLiteral("DEMODEFF"), QStringLiteral("RC_OK"), 1000},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Takes the first TAN the state does not list as used, because an accepted transfer
        // consumes one. A fixed TAN would make the fourth case fail for the TAN and not for its
        // IBAN.
        for (const QString& t : bank->state().customers.first().tans)
            if (!bank->state().customers.first().usedTans.contains(t)) {
                tan = t;
                break;
            }
        const QString id = QString::number(++n);
        const XmlNode a = Send(Req(Bt(id, QStringLiteral("<EU_UEBERWEISUNG><Empfaenger><Name>Hans</Name><BIC>%1</BIC><IBAN>%2</IBAN></Empfaenger>"
                                                         "<Betrag Waehrung=\"EUR\">10</Betrag><ZweckAZV>Miete</ZweckAZV></EU_UEBERWEISUNG>")
                                                  .arg(c.bic, c.iban))));
        EXPECT_EQ(Job(a, id)->attribute(QStringLiteral("Ergebnis")), c.rc) << c.iban.toStdString() << " " << c.bic.toStdString();
    }
    // The German IBAN of the Festgeld account of the same bank delivers there.
    EXPECT_EQ(Account(QStringLiteral("12345679")).balance, 6000);
    // Two of the four transfers were accepted: 1000.00 less twice 10.00 is 980.00.
    EXPECT_EQ(Account(QStringLiteral("12345678")).balance, 98000);
}

// An order for day 31 must run on the last day of a shorter month and return to the 31st
// afterwards. The first case covers an ordinary year with 28 February and then 31 March, which
// shows that the day does not stay at 28. The second covers the leap year 2028 with 29 February.
TEST_F(SimBankTest, StandingOrderOnThe31stRunsAtTheEndOfFebruary)
{
    struct Case {
        QDate today, first, until;
        QList<QDate> runs;
    } cases[] = {
        {QDate(2027, 1, 10), QDate(2027, 1, 31), QDate(2027, 4, 1), {QDate(2027, 1, 31), QDate(2027, 2, 28), QDate(2027, 3, 31)}},
        {QDate(2028, 1, 10), QDate(2028, 1, 31), QDate(2028, 3, 1), {QDate(2028, 1, 31), QDate(2028, 2, 29)}},
    };
    for (const Case& c : cases) {
        // Loading the scenario again resets the books for each case. The second pass signs with
        // TAN 111111 again and expects the receiving account to hold just its own runs.
        ASSERT_TRUE(bank->loadScenarioJson(test::kSmallScenario));
        // The clock is set after the scenario is loaded, and executeDue brings the bank to that
        // day before the turnovers are counted. Whatever it might book is thereby kept out of the
        // runs compared below.
        setFixedNow(QDateTime(c.today, QTime(9, 0)));
        bank->executeDue();
        // Number of turnovers before the order exists. The scenario's two entries lie below this
        // index, so the loop further down collects just what the order produced.
        const qint64 before = Account(QStringLiteral("12345678")).turnovers.size();
        const XmlNode a = Send(Req(Bt(QStringLiteral("40"), QStringLiteral("<DAUERAUFTRAG_ANLEGEN><Empfaenger><Name>Vermieter</Name><BLZ>33355555</BLZ>"
                                                                          "<KontoNummer>5550001</KontoNummer></Empfaenger><Betrag Waehrung=\"EUR\">100</Betrag>"
                                                                          "<Zweck>Miete</Zweck><Anfangstermin>%1</Anfangstermin><Monatsrhythmus>1</Monatsrhythmus>"
                                                                          "<ScheduledDate>31</ScheduledDate></DAUERAUFTRAG_ANLEGEN>")
                                                               .arg(c.first.toString(Qt::ISODate)))));
        const XmlNode* job = Job(a, QStringLiteral("40"));
        ASSERT_EQ(job->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK")) << lastAnswer.toStdString();
        // The answer carries the number under which the bank holds the order; standing orders
        // begin with "DA".
        EXPECT_TRUE(job->childText(QStringLiteral("DAUERAUFTRAG_ANLEGEN/DA-ID")).startsWith(QLatin1String("DA")));
        // Moves on by the days between the two dates: 81 from 10 January to 1 April 2027, and 51
        // from 10 January to 1 March 2028. Each end lies one day after the last expected run, so
        // that run has to be included.
        bank->advanceClock(int(c.today.daysTo(c.until)));
        QList<QDate> runs;
        const auto& ts = Account(QStringLiteral("12345678")).turnovers;
        for (qsizetype i = before; i < ts.size(); ++i)
            runs.append(ts[i].booked);
        EXPECT_EQ(runs, c.runs);
        // The receiving account starts without turnovers, so its total must equal the number of
        // runs.
        EXPECT_EQ(Account(QStringLiteral("5550001")).turnovers.size(), c.runs.size());
    }
}

TEST_F(SimBankTest, HeldOrdersAreListedDeletedAndExecuted)
{
    // Recipient, amount and purpose are shared by creating and deleting, since the delete jobs
    // repeat them beside the order's number.
    const QString recipient = QStringLiteral("<Empfaenger><Name>Vermieter</Name><BLZ>10010010</BLZ><KontoNummer>532013002</KontoNummer></Empfaenger>"
                                             "<Betrag Waehrung=\"EUR\">50</Betrag><Zweck>Miete</Zweck>");
    // Runs on the fixture's TAN 111111. The orders that follow set 222222 and 333333 by hand, as a
    // used TAN would be refused.
    XmlNode a = Send(Req(Bt(QStringLiteral("1"), QStringLiteral("<TERMINUEBERW_ANLEGEN>") + recipient +
                                                     QStringLiteral("<Termin>2026-03-20</Termin><Buchungsbestaetigung>true</Buchungsbestaetigung></TERMINUEBERW_ANLEGEN>"))));
    // The number given by the bank is kept, because listing and deleting identify the order by it.
    // The ASSERT stops the test when none came, since the later steps would be meaningless.
    const QString tueId = Job(a, QStringLiteral("1"))->childText(QStringLiteral("TERMINUEBERW_ANLEGEN/TUe-ID"));
    ASSERT_FALSE(tueId.isEmpty()) << lastAnswer.toStdString();
    tan = QStringLiteral("222222");
    a = Send(Req(Bt(QStringLiteral("2"), QStringLiteral("<DAUERAUFTRAG_ANLEGEN>") + recipient +
                                             QStringLiteral("<Anfangstermin>2026-04-01</Anfangstermin><Wochenrhythmus>2</Wochenrhythmus></DAUERAUFTRAG_ANLEGEN>"))));
    const QString daId = Job(a, QStringLiteral("2"))->childText(QStringLiteral("DAUERAUFTRAG_ANLEGEN/DA-ID"));
    ASSERT_FALSE(daId.isEmpty()) << lastAnswer.toStdString();

    // Refusals: a date today or before, no rhythm.
    a = Send(Req(Bt(QStringLiteral("3"), QStringLiteral("<TERMINUEBERW_ANLEGEN>") + recipient + QStringLiteral("<Termin>2026-03-10</Termin></TERMINUEBERW_ANLEGEN>")) +
                 Bt(QStringLiteral("4"), QStringLiteral("<DAUERAUFTRAG_ANLEGEN>") + recipient + QStringLiteral("<Anfangstermin>2026-04-01</Anfangstermin></DAUERAUFTRAG_ANLEGEN>"))));
    EXPECT_EQ(Job(a, QStringLiteral("3"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_ERROR"));
    EXPECT_EQ(Job(a, QStringLiteral("4"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_ERROR"));

    // Both lists are asked for a range ending on 10 March, yet the transfer due on the 20th and
    // the order starting on 1 April must appear. The asked range therefore does not filter by
    // execution date.
    a = Send(Req(Bt(QStringLiteral("5TER"), QStringLiteral("<TERMINUEBERW_ANZEIGEN><Von>2026-01-01</Von><Bis>2026-03-10</Bis></TERMINUEBERW_ANZEIGEN>")) +
                 Bt(QStringLiteral("5DAU"), QStringLiteral("<DAUERAUFTRAEGE_ANZEIGEN><Von>2026-01-01</Von><Bis>2026-03-10</Bis></DAUERAUFTRAEGE_ANZEIGEN>"))));
    const auto ter = Job(a, QStringLiteral("5TER"))->child(QStringLiteral("TERMINUEBERW_ANZEIGEN"))->childrenNamed(QStringLiteral("TERMINUEBERWEISUNG"));
    ASSERT_EQ(ter.size(), 1);
    EXPECT_EQ(ter[0]->childText(QStringLiteral("TUe-ID")), tueId);
    EXPECT_EQ(ter[0]->childText(QStringLiteral("Termin")), QStringLiteral("2026-03-20"));
    EXPECT_EQ(ter[0]->childText(QStringLiteral("Empfaenger/KontoNummer")), QStringLiteral("532013002"));
    EXPECT_EQ(ter[0]->childText(QStringLiteral("Buchungsbestaetigung")), QStringLiteral("true"));
    const auto dau = Job(a, QStringLiteral("5DAU"))->child(QStringLiteral("DAUERAUFTRAEGE_ANZEIGEN"))->childrenNamed(QStringLiteral("Dauerauftrag"));
    ASSERT_EQ(dau.size(), 1);
    EXPECT_EQ(dau[0]->childText(QStringLiteral("DA-ID")), daId);
    EXPECT_EQ(dau[0]->childText(QStringLiteral("Wochenrhythmus")), QStringLiteral("2"));
    // The order was created without an end date, so the list must leave the element out.
    EXPECT_FALSE(dau[0]->has(QStringLiteral("Endetermin")));

    // The scheduled transfer runs on its day and leaves the stock.
    bank->advanceClock(10);
    // Ten days on it is 20 March and the scheduled 50.00 are booked: 1000.00 becomes 950.00. The
    // standing order starts on 1 April and has not run yet.
    EXPECT_EQ(Account(QStringLiteral("12345678")).balance, 95000);
    EXPECT_EQ(Account(QStringLiteral("12345678")).turnovers.last().booked, QDate(2026, 3, 20));
    tan = QStringLiteral("333333");
    // Two deletions in one request with opposite outcomes: the standing order is still held and
    // goes, while the scheduled transfer left the stock when it ran. The handler gives 333333, the
    // last unused TAN of the list.
    a = Send(Req(Bt(QStringLiteral("6"), QStringLiteral("<DAUERAUFTRAG_LOESCHEN>") + recipient + QStringLiteral("<DA-ID>%1</DA-ID></DAUERAUFTRAG_LOESCHEN>").arg(daId)) +
                 Bt(QStringLiteral("7"), QStringLiteral("<TERMINUEBERW_LOESCHEN>") + recipient + QStringLiteral("<TUe-ID>%1</TUe-ID></TERMINUEBERW_LOESCHEN>").arg(tueId))));
    EXPECT_EQ(Job(a, QStringLiteral("6"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    EXPECT_TRUE(Job(a, QStringLiteral("6"))->has(QStringLiteral("DAUERAUFTRAG_LOESCHEN")));
    EXPECT_EQ(Job(a, QStringLiteral("7"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_ERROR")); // already executed
    EXPECT_TRUE(Account(QStringLiteral("12345678")).orders.isEmpty());
    // Sixty days lead to 19 May, well past the first run on 1 April and several fortnightly ones
    // after it. The unchanged balance shows that the deleted order really no longer runs.
    bank->advanceClock(60);
    EXPECT_EQ(Account(QStringLiteral("12345678")).balance, 95000);
}

// The position of 10 pieces is valued with the close of 10 March: 10 x 42.5 = 425.00. The price of
// 40.0 stored with the holding would give 400.00, and the close of the day before, 1234.5678, a
// far larger sum, so the result shows which price was used.
TEST_F(SimBankTest, DepotValuedWithTheLatestQuote)
{
    const XmlNode a = Send(Req(Bt(QStringLiteral("1"), QStringLiteral("<ORDER_DEPCONTENT><NurMenge>0</NurMenge><AnzeigeWaehrung>EUR</AnzeigeWaehrung></ORDER_DEPCONTENT>"),
                                  QStringLiteral("7770001"))));
    const XmlNode* dep = Job(a, QStringLiteral("1"))->child(QStringLiteral("ORDER_DEPCONTENT"));
    ASSERT_TRUE(dep) << lastAnswer.toStdString();
    EXPECT_EQ(dep->childText(QStringLiteral("Depotstand")), QStringLiteral("425.00"));
    const XmlNode* pos = dep->child(QStringLiteral("Position"));
    EXPECT_EQ(pos->childText(QStringLiteral("WKN")), QStringLiteral("A0DEMO"));
    // Price and quantity are compared as numbers, so the test does not fix how many decimals the
    // bank writes. The sums are compared as text with two decimals.
    EXPECT_EQ(pos->childText(QStringLiteral("Kurs")).toDouble(), 42.5);
    EXPECT_EQ(pos->childText(QStringLiteral("Menge")).toDouble(), 10.0);
    EXPECT_EQ(pos->childText(QStringLiteral("Marktwert")), QStringLiteral("425.00"));
}

TEST_F(SimBankTest, QuoteServiceAnswers)
{
    // Builds a quote request. The arg calls are chained because days is a number; each call fills
    // the lowest marker still left, so password, days and items must come in this order. The items
    // go in last, which keeps their text from being searched for markers.
    auto quoteRequest = [](const QString& password, const QString& items, int days) {
        return Req(QStringLiteral("<TrandorService><ServiceUserName>demo</ServiceUserName><ServicePassword>%1</ServicePassword>"
                                  "<MarketMaker><request days=\"%2\">%3</request></MarketMaker></TrandorService>")
                       .arg(password)
                       .arg(days)
                       .arg(items));
    };
    // A wrong password is refused in the header, before any item is answered.
    XmlNode a = Send(quoteRequest(QStringLiteral("falsch"), QStringLiteral("<item wkn=\"A0DEMO\" isin=\"\"/>"), 5));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_ERROR"));

    a = Send(quoteRequest(QStringLiteral("geheim"),
                          QStringLiteral("<item wkn=\"A0DEMO\" isin=\"\" currency=\"EUR\"/><item wkn=\"\" isin=\"US0000000002\"/><item wkn=\"999999\" isin=\"\"/>"), 2));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_OK"));
    const auto items = a.child(QStringLiteral("TrandorService/MarketMaker/result"))->childrenNamed(QStringLiteral("item"));
    // One result item per requested item, in the same sequence: found by WKN, found by ISIN alone,
    // and unknown. An unknown security does not fail the request; it carries an error of its own.
    ASSERT_EQ(items.size(), 3);
    const auto closes = items[0]->childrenNamed(QStringLiteral("close"));
    // With days set to 2 both stored closes come back, the older first. The same security asked
    // with days set to 1 further down returns one.
    ASSERT_EQ(closes.size(), 2);
    EXPECT_EQ(closes[0]->attribute(QStringLiteral("date")), QStringLiteral("09.03.2026"));
    // The service writes German format with four decimals: the stored 1234.5678 becomes
    // "1.234,5678" and 42.5 becomes "42,5000". The date is given as day, month and year.
    EXPECT_EQ(closes[0]->attribute(QStringLiteral("value")), QStringLiteral("1.234,5678"));
    EXPECT_EQ(closes[1]->attribute(QStringLiteral("value")), QStringLiteral("42,5000"));
    EXPECT_EQ(items[1]->attribute(QStringLiteral("currency")), QStringLiteral("USD"));
    // The security is quoted in USD, so its item names the rate, 0.8 from the scenario. Its close
    // "n/a" is handed on as text and not formatted as a number.
    EXPECT_EQ(items[1]->child(QStringLiteral("exchangerate"))->attribute(QStringLiteral("value")).toDouble(), 0.8);
    EXPECT_EQ(items[1]->child(QStringLiteral("close"))->attribute(QStringLiteral("value")), QStringLiteral("n/a"));
    EXPECT_EQ(items[2]->child(QStringLiteral("error"))->attribute(QStringLiteral("id")), QStringLiteral("2000"));

    a = Send(quoteRequest(QStringLiteral("geheim"), QStringLiteral("<item wkn=\"A0DEMO\" isin=\"\"/>"), 1));
    EXPECT_EQ(a.child(QStringLiteral("TrandorService/MarketMaker/result/item"))->childrenNamed(QStringLiteral("close")).size(), 1);
    a = Send(quoteRequest(QStringLiteral("geheim"), QString(), 1));
    // A request without items gets its error directly below result, as there is no item that could
    // carry it.
    EXPECT_EQ(a.child(QStringLiteral("TrandorService/MarketMaker/result/error"))->attribute(QStringLiteral("id")), QStringLiteral("3000"));

    // A day the service holds no close for is quoted all the same, near the last close and the
    // same on every ask of that day; a security without a usable close gets none.
    platform::setFixedNow(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
    // Asks for both securities and returns date and value of the first as one text, or an empty
    // one when there is no close. It uses EXPECT and not ASSERT, because ASSERT may stand just in
    // functions returning nothing. The security whose sole close is "n/a" must have no close at
    // all.
    const auto heute = [&] {
        const XmlNode b = Send(quoteRequest(QStringLiteral("geheim"), QStringLiteral("<item wkn=\"A0DEMO\" isin=\"\"/><item wkn=\"US0001\" isin=\"\"/>"), 1));
        const auto it = b.child(QStringLiteral("TrandorService/MarketMaker/result"))->childrenNamed(QStringLiteral("item"));
        EXPECT_TRUE(it.size() == 2 && it[1]->childrenNamed(QStringLiteral("close")).isEmpty());
        const XmlNode* c = it.isEmpty() ? nullptr : it[0]->child(QStringLiteral("close"));
        return c ? c->attribute(QStringLiteral("date")) + QLatin1Char(' ') + c->attribute(QStringLiteral("value")) : QString();
    };
    const QString erste = heute();
    ASSERT_TRUE(erste.startsWith(QStringLiteral("11.03.2026 "))) << erste.toStdString();
    // The date has ten characters and is followed by a blank, so the value starts at index 11. It
    // has a decimal comma and needs the German locale to be read.
    const double wert = QLocale(QLocale::German).toDouble(erste.mid(11));
    EXPECT_NE(wert, 42.5);
    // The new quote must differ from the last close but stay near it: 0.43 is slightly more than
    // one percent of 42.5, which is 0.425.
    EXPECT_LE(std::abs(wert - 42.5), 0.43) << wert;
    // Asking again on the same day must give the same text, so the value may not be drawn anew per
    // request.
    EXPECT_EQ(heute(), erste);
}

TEST_F(SimBankTest, AccountSetupAndBankList)
{
    // The first step of the account setup sends a bank code and gets back the ways to reach that
    // bank, with the jobs and the input fields of each.
    XmlNode a = Send(Req(QStringLiteral("<AdminTransaction><AccountSetup><AccountSetup1><BLZ>33355555</BLZ><KontoTyp>ktGiro</KontoTyp>"
                                        "</AccountSetup1></AccountSetup></AdminTransaction>")));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_OK"));
    const XmlNode* kinds = a.child(QStringLiteral("AdminTransaction/AccountSetup/AccountSetup1/ZugangsArten"));
    ASSERT_TRUE(kinds);
    // The scenario lists two access kinds, and they come back in that order: PIN-TAN_Internet
    // first, HBCI second. The checks below address them by index.
    ASSERT_EQ(kinds->children.size(), 2);
    EXPECT_EQ(kinds->children[1].name, QStringLiteral("HBCI"));
    // The business transactions are listed by the codes the account data look for; statements
    // carry the days the bank keeps them.
    EXPECT_EQ(kinds->children[1].childText(QStringLiteral("GVs/KAZ")), QStringLiteral("90"));
    EXPECT_TRUE(kinds->children[1].has(QStringLiteral("GVs/SAL")));
    // HBCI names KONTOSTAND and UMSAETZE in the scenario, so it has SAL and KAZ but no code for a
    // transfer. PIN-TAN_Internet names no jobs, and the loop below expects the long list of codes
    // from it.
    EXPECT_FALSE(kinds->children[1].has(QStringLiteral("GVs/UEB")));
    for (const char* code : {"SAL", "UEB", "LAS", "SUB", "SLA", "ESU", "DAE", "DAL", "DAB", "TUE", "TUL", "TUB", "MEL", "PAE", "PIN", "TAZ"})
        EXPECT_TRUE(kinds->children[0].has(QStringLiteral("GVs/") + QLatin1String(code))) << code;
    const auto params = kinds->children[0].childrenNamed(QStringLiteral("Params"));
    ASSERT_EQ(params.size(), 2);
    EXPECT_EQ(params[0]->childText(QStringLiteral("ParamName")), QStringLiteral("Benutzerkennung"));
    EXPECT_EQ(params[0]->childText(QStringLiteral("MaxLength")), QStringLiteral("30"));
    // Crypted is told by the presence of the element and not by a value: the scenario sets it for
    // the PIN and leaves it out for the user name.
    EXPECT_FALSE(params[0]->has(QStringLiteral("Crypted")));
    EXPECT_TRUE(params[1]->has(QStringLiteral("Crypted")));

    // Any other bank code is a bank the component does not support.
    a = Send(Req(QStringLiteral("<AdminTransaction><AccountSetup><AccountSetup1><BLZ>10010010</BLZ><KontoTyp>ktGiro</KontoTyp>"
                                "</AccountSetup1></AccountSetup></AdminTransaction>")));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_ERROR"));
    EXPECT_TRUE(a.childText(QStringLiteral("Header/Meldung")).contains(QStringLiteral("nicht unterstützt")));

    // Rows for the second setup step, which checks the typed data against the bank. A wrong PIN,
    // an unknown user and an unknown account all give the same code. In the last row NoValidation
    // switches the check off, so even account 4711 with a wrong PIN is accepted.
    struct Case {
        QString account, user, pinValue, extra, rc;
    } cases[] = {
        {QStringLiteral("12345678"), QStringLiteral("12345678"), QStringLiteral("24680"), QString(), QStringLiteral("RC_OK")},
        {QStringLiteral("12345678"), QStringLiteral("12345678"), QStringLiteral("00000"), QString(), QStringLiteral("RC_ERRVALIDATIONAS2")},
        {QStringLiteral("12345678"), QStringLiteral("99999999"), QStringLiteral("24680"), QString(), QStringLiteral("RC_ERRVALIDATIONAS2")},
        {QStringLiteral("4711"), QStringLiteral("12345678"), QStringLiteral("24680"), QString(), QStringLiteral("RC_ERRVALIDATIONAS2")},
        {QStringLiteral("4711"), QStringLiteral("12345678"), QStringLiteral("00000"), QStringLiteral("<NoValidation/>"), QStringLiteral("RC_OK")},
    };
    for (const Case& c : cases) {
        a = Send(Req(QStringLiteral("<AdminTransaction><AccountSetup><AccountSetup2><BLZ>33355555</BLZ><KontoNummer>%1</KontoNummer>"
                                    "<KontoTyp>ktGiro</KontoTyp><Waehrung>EUR</Waehrung><ZugangsArt>PIN-TAN_Internet</ZugangsArt>"
                                    "<Params Feldname=\"Benutzerkennung\">%2</Params><Params Feldname=\"PIN\">%3</Params><KontoName>Giro</KontoName>%4"
                                    "</AccountSetup2></AccountSetup></AdminTransaction>")
                         .arg(c.account, c.user, c.pinValue, c.extra)));
        EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), c.rc) << c.account.toStdString() << " " << c.user.toStdString();
        // The access kinds belong to a successful setup; a refused one must not return them.
        EXPECT_EQ(a.has(QStringLiteral("AdminTransaction/AccountSetup/AccountSetup2/ZugangsArten")), c.rc == QLatin1String("RC_OK"));
    }

    a = Send(Req(QStringLiteral("<AdminTransaction><AvailableBanks><KontoTyp>ktPunkte</KontoTyp></AvailableBanks></AdminTransaction>")));
    const auto banks = a.child(QStringLiteral("AdminTransaction/AvailableBanks"))->childrenNamed(QStringLiteral("Bank"));
    ASSERT_EQ(banks.size(), 1); // the small bank names no account types: it offers all
    EXPECT_EQ(banks[0]->childText(QStringLiteral("BLZ")), QStringLiteral("33355555"));
    EXPECT_EQ(banks[0]->childText(QStringLiteral("Waehrung")), QStringLiteral("EUR"));
}

TEST_F(SimBankTest, AccessKindAndBankDecideWhichJobsRun)
{
    // Four jobs that differ in access kind or bank travel in one request, so the header must
    // report a partial error. The first is a plain balance over HBCI and succeeds. The second is a
    // transfer, which HBCI does not list. The third names an access kind the bank does not have,
    // and the fourth another bank.
    const XmlNode a = Send(Req(Bt(QStringLiteral("1"), QStringLiteral("<KONTOSTAND/>"), QStringLiteral("12345678"), QStringLiteral("HBCI")) +
                               Bt(QStringLiteral("2"), Transfer(QStringLiteral("A"), QStringLiteral("10010010"), QStringLiteral("532013002"), QStringLiteral("1")),
                                  QStringLiteral("12345678"), QStringLiteral("HBCI")) +
                               Bt(QStringLiteral("3"), QStringLiteral("<KONTOSTAND/>"), QStringLiteral("12345678"), QStringLiteral("PIN-TAN_Web")) +
                               QStringLiteral("<BusinessTransaction ID=\"4\"><Ausgangskonto><BLZ>10010010</BLZ><KontoNummer>532013002</KontoNummer>"
                                              "<ZugangsArt>HBCI</ZugangsArt></Ausgangskonto><KONTOSTAND/></BusinessTransaction>")));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_PARTIALERROR"));
    EXPECT_EQ(Job(a, QStringLiteral("1"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    EXPECT_TRUE(Job(a, QStringLiteral("2"))->attribute(QStringLiteral("Meldung")).contains(QStringLiteral("nicht unterstützt")));
    EXPECT_TRUE(Job(a, QStringLiteral("3"))->attribute(QStringLiteral("Meldung")).contains(QLatin1String("nicht angeboten")));
    EXPECT_TRUE(Job(a, QStringLiteral("4"))->attribute(QStringLiteral("Meldung")).contains(QStringLiteral("nicht unterstützt")));
    // A refused job carries its message but no result element.
    EXPECT_FALSE(Job(a, QStringLiteral("4"))->has(QStringLiteral("KONTOSTAND")));
}

TEST_F(SimBankTest, AdminJobsOfTheCustomer)
{
    // Wraps a job without content, such as a PIN change, into its KONTOADMIN element for the first
    // account.
    auto admin = [](const QString& id, const QString& job) { return Bt(id, QStringLiteral("<KONTOADMIN><%1/></KONTOADMIN>").arg(job)); };
    XmlNode a = Send(Req(Bt(QStringLiteral("1"), QStringLiteral("<KONTOADMIN><MITTEILUNG-AN-BANK><MitteilungsText>Bitte neue Karte</MitteilungsText>"
                                                               "</MITTEILUNG-AN-BANK></KONTOADMIN>")) +
                         admin(QStringLiteral("2"), QStringLiteral("TAN-LISTE_ANZEIGEN")) + Bt(QStringLiteral("3"), QStringLiteral("<ACCOUNT_INFO/>"), QStringLiteral("12345678"), QStringLiteral("HBCI"))));
    EXPECT_TRUE(Job(a, QStringLiteral("1"))->has(QStringLiteral("KONTOADMIN/MITTEILUNG-AN-BANK")));
    EXPECT_TRUE(bank->state().messages.last().endsWith(QLatin1String("Bitte neue Karte")));
    // No order has been signed yet, so all three TANs of the scenario count as available.
    EXPECT_EQ(Job(a, QStringLiteral("2"))->childText(QStringLiteral("KONTOADMIN/TAN-LISTE_ANZEIGEN/VerfuegbareTans")), QStringLiteral("3"));
    // Asked over HBCI, the account information lists one GV per job of that access kind, which are
    // two.
    EXPECT_EQ(Job(a, QStringLiteral("3"))->child(QStringLiteral("ACCOUNT_INFO"))->childrenNamed(QStringLiteral("GV")).size(), 2);

    // A new PIN counts from the next request on; a new TAN list replaces the old one once activated.
    newPin = QStringLiteral("97531");
    a = Send(Req(admin(QStringLiteral("4"), QStringLiteral("PIN-AENDERUNG"))));
    EXPECT_EQ(Job(a, QStringLiteral("4"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    a = Send(Req(admin(QStringLiteral("5"), QStringLiteral("TAN-LISTE_ANZEIGEN"))));
    // The fixture still types 24680, which the bank no longer takes after the change in the
    // request before. The next line but one switches the fixture to the new PIN.
    EXPECT_EQ(Job(a, QStringLiteral("5"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_ERROR"));
    pin = newPin;
    // Requests and activates a new list in one go, so the first job must already have stored the
    // list when the second one runs.
    a = Send(Req(admin(QStringLiteral("6"), QStringLiteral("TAN-LISTE_ANFORDERUNG")) + admin(QStringLiteral("7"), QStringLiteral("TAN-LISTE_FREISCHALTUNG"))));
    EXPECT_EQ(Job(a, QStringLiteral("7"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    const SimCustomer& c = bank->state().customers.first();
    // The new list holds 100 TANs and has number 2, the successor of the scenario's list. An order
    // from here on needs a TAN of this list.
    EXPECT_EQ(c.tans.size(), 100);
    EXPECT_EQ(c.tanListNumber, 2);
    tan = c.tans.first();
    a = Send(Req(Bt(QStringLiteral("8"), Transfer(QStringLiteral("A"), QStringLiteral("10010010"), QStringLiteral("532013002"), QStringLiteral("1")))));
    EXPECT_EQ(Job(a, QStringLiteral("8"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    a = Send(Req(admin(QStringLiteral("12"), QStringLiteral("TAN-LISTE_ANZEIGEN"))));
    // Each used TAN stands in the list with its day, time and the job that used it.
    {
        const SimCustomer& k = bank->state().customers.first();
        // The transfer above has used a TAN, so the list of used ones cannot be empty; the calls
        // to last() below rely on that.
        ASSERT_FALSE(k.usedTans.isEmpty());
        const auto infos = Job(a, QStringLiteral("12"))->child(QStringLiteral("KONTOADMIN"))->child(QStringLiteral("TAN-LISTE_ANZEIGEN"))->childrenNamed(QStringLiteral("TAN-Information"));
        ASSERT_EQ(infos.size(), k.usedTans.size());
        EXPECT_EQ(infos.last()->childText(QStringLiteral("TAN")), k.usedTans.last());
        EXPECT_EQ(infos.last()->childText(QStringLiteral("Verbrauchsdatum")), platform::now().date().toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(infos.last()->childText(QStringLiteral("Verbrauchsuhrzeit")).size(), 6);
        EXPECT_FALSE(infos.last()->child(QStringLiteral("Verbrauchskennzeichen"))->attribute(QStringLiteral("Text")).isEmpty());
    }

    // Locked: nothing more goes through.
    a = Send(Req(admin(QStringLiteral("9"), QStringLiteral("PIN-SPERRE")) + Bt(QStringLiteral("10"), QStringLiteral("<KONTOSTAND/>"))));
    EXPECT_EQ(Job(a, QStringLiteral("9"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    // A second, still unused TAN of the new list. With it and the right PIN the refusal can come
    // just from the lock set in the request before.
    tan = c.tans.at(1);
    a = Send(Req(Bt(QStringLiteral("11"), Transfer(QStringLiteral("A"), QStringLiteral("10010010"), QStringLiteral("532013002"), QStringLiteral("1")))));
    EXPECT_TRUE(Job(a, QStringLiteral("11"))->attribute(QStringLiteral("Meldung")).contains(QLatin1String("gesperrt")));
}

TEST_F(SimBankTest, OfflineCardAndAccountsList)
{
    // The card is answered outside any business transaction: no account, PIN or TAN is part of the
    // request. The values come straight from the card entry of the scenario.
    XmlNode a = Send(Req(QStringLiteral("<OfflineService><Geldkarte/></OfflineService>")));
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_OK"));
    const XmlNode* card = a.child(QStringLiteral("OfflineService/Geldkarte"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->childText(QStringLiteral("Kartennummer")), QStringLiteral("6799998877665544"));
    EXPECT_EQ(card->childText(QStringLiteral("Endsaldo")), QStringLiteral("23.40"));
    EXPECT_EQ(card->childText(QStringLiteral("Transaction/Typ")), QStringLiteral("gkZahlung"));
    EXPECT_EQ(card->childText(QStringLiteral("Transaction/ID")), QStringLiteral("7"));

    a = Send(Req(QStringLiteral("<OfflineService><HBCI><AccountsList><BLZ>33355555</BLZ></AccountsList></HBCI></OfflineService>")));
    const auto accounts = a.child(QStringLiteral("OfflineService/HBCI/AccountsList"))->childrenNamed(QStringLiteral("Account"));
    // The four accounts follow the customers and their own lists, not the accounts array: three of
    // customer 12345678 first, then 5550001 of the second one. In the array 5550001 stands third,
    // so index 3 pins the difference.
    ASSERT_EQ(accounts.size(), 4);
    EXPECT_EQ(accounts[0]->childText(QStringLiteral("Benutzerkennung")), QStringLiteral("12345678"));
    EXPECT_EQ(accounts[3]->childText(QStringLiteral("Kontonummer")), QStringLiteral("5550001"));
}

TEST_F(SimBankTest, MalformedRequestsAreAnsweredWithAnError)
{
    // Texts that must not get past the reader: nothing at all, no XML, a cut-off document, a
    // foreign root element, an entity naming a file, nested entities, a run of opening brackets, a
    // nesting of 100 levels, and a request longer than kMaxRequestBytes through blanks alone.
    const QString cases[] = {
        QString(),
        QStringLiteral("kein XML"),
        QStringLiteral("<BC_REQUEST><Header>"),
        QStringLiteral("<OTHER/>"),
        QStringLiteral("<!DOCTYPE BC_REQUEST [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><BC_REQUEST>&x;</BC_REQUEST>"),
        QStringLiteral("<!DOCTYPE a [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><BC_REQUEST>&b;</BC_REQUEST>"),
        QString(40, QLatin1Char('<')) + QStringLiteral("BC_REQUEST>"),
        QStringLiteral("<BC_REQUEST>") + QStringLiteral("<a>").repeated(100) + QStringLiteral("</a>").repeated(100) + QStringLiteral("</BC_REQUEST>"),
        QStringLiteral("<BC_REQUEST><Header/>") + QString(kMaxRequestBytes, QLatin1Char(' ')) + QStringLiteral("</BC_REQUEST>"),
    };
    for (const QString& request : cases) {
        bool ok = false;
        const XmlNode a = Send(request, &ok);
        // The call itself reports success, because the bank did answer; the refusal stands inside
        // the answer as RC_ERROR in a regular BC_RESPONSE.
        EXPECT_TRUE(ok);
        EXPECT_EQ(a.name, QStringLiteral("BC_RESPONSE")) << request.left(80).toStdString();
        EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_ERROR")) << request.left(80).toStdString();
        EXPECT_FALSE(lastAnswer.contains(QLatin1String("root:"))); // no file was read
    }
    // Refused requests are kept as well, one entry for each that was sent.
    EXPECT_EQ(bank->state().requests.size(), std::size(cases));
}

TEST_F(SimBankTest, SecretsAreMaskedInTheKeptRequests)
{
    // Three requests with a secret in different places: the password of the quote service, a PIN
    // field sent without its name to the known bank, and a field for a bank that is not in the
    // scenario.
    Send(Req(QStringLiteral("<TrandorService><ServiceUserName>demo</ServiceUserName><ServicePassword>geheim</ServicePassword>"
                            "<MarketMaker><request days=\"1\"><item wkn=\"A0DEMO\" isin=\"\"/></request></MarketMaker></TrandorService>")));
    Send(Req(QStringLiteral("<AdminTransaction><AccountSetup><AccountSetup2><BLZ>33355555</BLZ><KontoNummer>12345678</KontoNummer>"
                            "<KontoTyp>ktGiro</KontoTyp><Waehrung>EUR</Waehrung><ZugangsArt>PIN-TAN_Internet</ZugangsArt>"
                            "<Params Feldname=\"Benutzerkennung\">12345678</Params><Params>24680</Params></AccountSetup2></AccountSetup></AdminTransaction>")));
    Send(Req(QStringLiteral("<AdminTransaction><UploadAccounts><Account><BLZ>10010010</BLZ><ZugangsArt>X</ZugangsArt><Params>86420</Params>"
                            "</Account></UploadAccounts></AdminTransaction>")));
    const QStringList kept = bank->requestsReceived();
    ASSERT_EQ(kept.size(), 3);
    EXPECT_TRUE(kept[0].contains(QLatin1String("<ServicePassword>***</ServicePassword>")));
    // The field that is named and not marked as crypted stays readable, while the unnamed one
    // beside it is masked. Masking all fields would fail here just as masking none would.
    EXPECT_TRUE(kept[1].contains(QLatin1String("<Params Feldname=\"Benutzerkennung\">12345678</Params>"))); // not a secret
    EXPECT_TRUE(kept[1].contains(QLatin1String("<Params>***</Params>")));
    EXPECT_TRUE(kept[2].contains(QLatin1String("<Params>***</Params>")));  // unknown bank: masked all the same
    // The test never calls save, so the file read here is the one the bank wrote while answering.
    QFile f(bank->stateFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is searched for the typed secrets and for 13579, the second customer's PIN, which
    // stands in the loaded scenario but in no request. The two lookarounds demand that no letter
    // or digit touches the value: "24680" in quotes is found, 1246805 is not.
    const QString saved = QString::fromUtf8(f.readAll());
    // Whole values only: the digits of a PIN can stand inside a time stamp of the state file.
    for (const char* secret : {"geheim", "24680", "86420", "13579"})
        EXPECT_FALSE(saved.contains(QRegularExpression(QStringLiteral("(?<![0-9A-Za-z])%1(?![0-9A-Za-z])").arg(QLatin1String(secret))))) << secret;
}

TEST_F(SimBankTest, StateOutlivesTheComponent)
{
    // One transfer of 100 changes three things that have to survive: the balance, the count of
    // accepted orders and the list of used TANs.
    Send(Req(Bt(QStringLiteral("1"), Transfer(QStringLiteral("A"), QStringLiteral("10010010"), QStringLiteral("532013002"), QStringLiteral("100")))));
    // Ends the first bank without a call to save, so whatever the second one knows must have been
    // written while the request was answered.
    bank.reset();
    // A second bank on the same folder, with no scenario loaded, must find the books: 1000.00 less
    // 100.00 is 90000 cents.
    SimulatedBank again(home.file(QStringLiteral("simbank")));
    EXPECT_EQ(again.state().account(QStringLiteral("33355555"), QStringLiteral("12345678"))->balance, 90000);
    EXPECT_EQ(again.acceptedOrders(QStringLiteral("1")), 1);
    EXPECT_EQ(again.state().customers.first().usedTans, QStringList{QStringLiteral("111111")});
    QString answer, error;
    // Calls the bank directly, because Send works on the fixture's own bank, which no longer
    // exists.
    EXPECT_TRUE(again.processRequest(Req(Bt(QStringLiteral("2"), QStringLiteral("<KONTOSTAND/>"))), answer, error));
}

TEST(SimBankProduct, DemoBankFromTheInstalledScenario)
{
    test::TempHome home;
    // The clock is fixed before the bank is created, and the home is set up before both. The day
    // decides which of the scenario's bookings fall into the asked range.
    setFixedNow(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
    // Uses the factory and the plain component interface, as the program does, so neither OnSecret
    // nor the state can be reached from here. The answers have to be judged by their XML.
    std::unique_ptr<IBankingComponent> bank = CreateSimulatedBank();
    QString answer, error;
    auto request = [](const QString& blz, const QString& account, const QString& kind) {
        return QStringLiteral("<BC_REQUEST><Header><Client>PX2006</Client></Header><BusinessTransaction ID=\"1\"><SecurityModel>smHigh</SecurityModel>"
                              "<Ausgangskonto><BLZ>%1</BLZ><KontoNummer>%2</KontoNummer><KontoTyp>ktGiro</KontoTyp><Waehrung>EUR</Waehrung>"
                              "<ZugangsArt>PIN-TAN_Mirondo</ZugangsArt></Ausgangskonto>%3</BusinessTransaction></BC_REQUEST>")
            .arg(blz, account, kind);
    };
    ASSERT_TRUE(bank->processRequest(request(QStringLiteral("33355555"), QStringLiteral("12345678"),
                                             QStringLiteral("<UMSAETZE><Von>2026-12-01</Von><Bis>2026-12-17</Bis></UMSAETZE>")),
                                     answer, error));
    XmlNode a;
    QString why;
    ASSERT_TRUE(ReadXmlTree(answer, a, why));
    const XmlNode* job = a.child(QStringLiteral("BusinessTransaction"));
    EXPECT_EQ(job->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK")) << answer.toStdString();
    // The number belongs to the bookings of the installed scenario from 1 to 17 December 2026; it
    // has to be adapted when that scenario changes.
    EXPECT_EQ(job->child(QStringLiteral("UMSAETZE"))->childrenNamed(QStringLiteral("Umsatz")).size(), 4);
    // The factory's bank must keep its state in the default folder, the same one the command line
    // tool opens without --dir.
    EXPECT_TRUE(QFile::exists(joinPath(SimBankStateDir(), QStringLiteral("state.json"))));

    // The demo customer's medium signs by itself: a transfer goes through without a prompt.
    ASSERT_TRUE(bank->processRequest(request(QStringLiteral("33355555"), QStringLiteral("12345678"),
                                             QStringLiteral("<UEBERWEISUNG><Empfaenger><Name>Tagesgeld</Name><BLZ>33355555</BLZ><KontoNummer>12345679"
                                                            "</KontoNummer></Empfaenger><Betrag Waehrung=\"EUR\">10</Betrag></UEBERWEISUNG>")),
                                     answer, error));
    EXPECT_TRUE(answer.contains(QLatin1String("Ergebnis=\"RC_OK\""))) << answer.toStdString();

    ASSERT_TRUE(bank->processRequest(request(QStringLiteral("10010010"), QStringLiteral("532013002"), QStringLiteral("<KONTOSTAND/>")), answer, error));
    // A bank code outside the scenario is refused in the message of the job, while the call still
    // returns true.
    EXPECT_TRUE(answer.contains(QStringLiteral("nicht unterstützt")));
    // There is no fixture here whose TearDown would release the clock.
    resetClock();
}

TEST(SimBankProduct, InstallationSettingNamesAnotherScenario)
{
    test::TempHome home;
    const QString file = home.file(QStringLiteral("eigene.json"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A scenario with one bank and no customers or accounts is enough, since the test asks for the
    // list of banks. The file is closed before the bank reads it, so that the text has left the
    // buffer.
    f.write(R"({"banks": [{"blz": "44455555", "name": "Andere Bank"}]})");
    f.close();
    // Checked before the setting is written: without it the shipped scenario is used. The same
    // call after the write must return the new file.
    EXPECT_TRUE(InstalledScenarioFile().endsWith(QLatin1String("simbank-demo.json")));
    ASSERT_TRUE(regWriteString(RegRoot::LocalMachine, QStringLiteral("Software\\Korvani\\Trandor"), QStringLiteral("Szenario"), file));
    EXPECT_EQ(InstalledScenarioFile(), file);
    std::unique_ptr<IBankingComponent> bank = CreateSimulatedBank();
    QString answer, error;
    ASSERT_TRUE(bank->processRequest(QStringLiteral("<BC_REQUEST><Header><Client>PX2006</Client></Header><AdminTransaction><AvailableBanks>"
                                                    "<KontoTyp>ktGiro</KontoTyp></AvailableBanks></AdminTransaction></BC_REQUEST>"),
                                     answer, error));
    EXPECT_TRUE(answer.contains(QLatin1String("<BLZ>44455555</BLZ>")));
    // The other scenario replaces the shipped one and is not added to it, so the usual bank code
    // must be gone.
    EXPECT_FALSE(answer.contains(QLatin1String("33355555")));
}

TEST_F(SimBankTest, ToolAddsATurnoverThatTheNextFetchDelivers)
{
    const QString dir = home.file(QStringLiteral("simbank"));
    // Writes the scenario to the folder and then lets go of the bank, so the tool works alone on
    // the files and finds the accounts there.
    ASSERT_TRUE(bank->save());
    bank.reset();
    QProcess tool;
    // The "--" ends the options; without it the parser would take -42.99 for one. --dir has to
    // stand before it for the same reason.
    tool.start(QStringLiteral(PX_PXSIMBANK), {QStringLiteral("--dir"), dir, QStringLiteral("--"), QStringLiteral("turnover"), QStringLiteral("33355555"),
                                             QStringLiteral("12345678"), QStringLiteral("2026-03-09"), QStringLiteral("-42.99"), QStringLiteral("Elektro Markt"), QStringLiteral("Kabel")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    tool.start(QStringLiteral(PX_PXSIMBANK), {QStringLiteral("--dir"), dir, QStringLiteral("show")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    // Searches for the end of the line that the tool prints for a turnover: amount, name and
    // purpose.
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardOutput()).contains(QLatin1String("-42.99 Elektro Markt Kabel")));

    // A new bank on the folder reads what the tool saved. The handler from SetUp went with the old
    // bank; the requests that follow just read.
    bank = std::make_unique<SimulatedBank>(dir);
    const XmlNode a = Send(Req(Bt(QStringLiteral("1"), QStringLiteral("<UMSAETZE><Von>2026-03-09</Von><Bis>2026-03-10</Bis></UMSAETZE>"))));
    const auto rows = Job(a, QStringLiteral("1"))->child(QStringLiteral("UMSAETZE"))->childrenNamed(QStringLiteral("Umsatz"));
    // The range starts on 9 March, which leaves the scenario's entries of 2 and 5 March out, so
    // the one row is the tool's. The balance drops by the same 42.99, from 100000 to 95701 cents.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->childText(QStringLiteral("Betrag")), QStringLiteral("-42.99"));
    EXPECT_EQ(rows[0]->childText(QStringLiteral("Auftraggeber-Empfaenger/Name")), QStringLiteral("Elektro Markt"));
    EXPECT_EQ(rows[0]->childText(QStringLiteral("Zeile")), QStringLiteral("Kabel"));
    EXPECT_EQ(Account(QStringLiteral("12345678")).balance, 100000 - 4299);

    // Held orders and quotes come the same way.
    bank.reset();
    // No amount is negative here, so the options can stand in front without "--". The 3 given for
    // --months must come back as Monatsrhythmus.
    tool.start(QStringLiteral(PX_PXSIMBANK), {QStringLiteral("--dir"), dir, QStringLiteral("--months"), QStringLiteral("3"), QStringLiteral("order"),
                                             QStringLiteral("33355555"), QStringLiteral("12345678"), QStringLiteral("dauer"), QStringLiteral("2026-04-30"),
                                             QStringLiteral("75.00"), QStringLiteral("Versicherung"), QStringLiteral("10010010"), QStringLiteral("532013002")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // The scenario already has a close of 42.5 for this day. The answer below must show 50,2500,
    // so the tool's quote has replaced it.
    tool.start(QStringLiteral(PX_PXSIMBANK), {QStringLiteral("--dir"), dir, QStringLiteral("quote"), QStringLiteral("A0DEMO"), QStringLiteral("2026-03-10"),
                                             QStringLiteral("50.25")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    bank = std::make_unique<SimulatedBank>(dir);
    const XmlNode held = Send(Req(Bt(QStringLiteral("2DAU"), QStringLiteral("<DAUERAUFTRAEGE_ANZEIGEN/>"))));
    const XmlNode* order = Job(held, QStringLiteral("2DAU"))->child(QStringLiteral("DAUERAUFTRAEGE_ANZEIGEN/Dauerauftrag"));
    ASSERT_TRUE(order) << lastAnswer.toStdString();
    EXPECT_EQ(order->childText(QStringLiteral("Monatsrhythmus")), QStringLiteral("3"));
    EXPECT_EQ(order->childText(QStringLiteral("Betrag")), QStringLiteral("75.00"));
    const XmlNode quotes = Send(Req(QStringLiteral("<TrandorService><ServiceUserName>demo</ServiceUserName><ServicePassword>geheim</ServicePassword>"
                                                   "<MarketMaker><request days=\"1\"><item wkn=\"A0DEMO\" isin=\"\"/></request></MarketMaker></TrandorService>")));
    EXPECT_EQ(quotes.child(QStringLiteral("TrandorService/MarketMaker/result/item/close"))->attribute(QStringLiteral("value")), QStringLiteral("50,2500"));

    // A bad amount is refused and changes nothing.
    tool.start(QStringLiteral(PX_PXSIMBANK), {QStringLiteral("--dir"), dir, QStringLiteral("turnover"), QStringLiteral("33355555"), QStringLiteral("12345678"),
                                             QStringLiteral("today"), QStringLiteral("1,50"), QStringLiteral("X")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_NE(tool.exitCode(), 0);
}

// A sender that lost its answer asks by its own references which orders the bank took; it gets each
// taken order's answer again, and nothing of another account's orders or of a reference it never sent.
TEST_F(SimBankTest, TheBankTellsASenderWhichOfItsOrdersItTookAndSeesWhatTheToolAdded)
{
    // Bt knows no reference, so the attribute is placed into the finished text behind the ID. The
    // sender chooses this reference itself and can ask for it later without knowing what the bank
    // answered.
    const QString mit = Bt(QStringLiteral("7"), Transfer(QStringLiteral("Erika Beispiel"), QStringLiteral("33355555"), QStringLiteral("5550001"),
                                                         QStringLiteral("25.00")))
                            .replace(QStringLiteral("ID=\"7\""), QStringLiteral("ID=\"7\" Referenz=\"ref-7\""));
    XmlNode a = Send(Req(mit));
    ASSERT_EQ(Job(a, QStringLiteral("7"))->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    // Asks for two references, of which ref-8 belongs to no order. The answer must name ref-7
    // alone and stay silent on the other.
    const QString frage = QStringLiteral("<AUFTRAGSSTATUS><Referenz>ref-7</Referenz><Referenz>ref-8</Referenz></AUFTRAGSSTATUS>");
    a = Send(Req(Bt(QStringLiteral("S1"), frage)));
    const XmlNode* status = Job(a, QStringLiteral("S1"));
    ASSERT_TRUE(status) << lastAnswer.toStdString();
    EXPECT_EQ(status->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    const auto held = status->child(QStringLiteral("AUFTRAGSSTATUS"))->childrenNamed(QStringLiteral("Referenz"));
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held[0]->text, QStringLiteral("ref-7"));
    // The repeated answer stands beside the status job as a transaction of its own, under the ID
    // the order had when it was sent. Without it the sender would know that the order was taken
    // but not with what result.
    const XmlNode* wieder = Job(a, QStringLiteral("7"));
    ASSERT_TRUE(wieder) << "the taken order's answer comes again";
    EXPECT_EQ(wieder->attribute(QStringLiteral("Ergebnis")), QStringLiteral("RC_OK"));
    EXPECT_EQ(Account(QStringLiteral("5550001")).balance, 3500) << "asking executes nothing";
    // The same question for the second account. That account received the money, but the order was
    // not its own, so it learns nothing about it.
    a = Send(Req(Bt(QStringLiteral("S2"), frage, QStringLiteral("5550001"))));
    EXPECT_FALSE(Job(a, QStringLiteral("7"))) << "another account sees none of them";

    // What the tool saves while this bank lives is there at its next request, not overwritten.
    ASSERT_TRUE(bank->save());
    {
        // A second bank on the same folder plays the part of the command line tool while the
        // fixture's bank stays alive with its older copy of the books.
        SimulatedBank tool(home.file(QStringLiteral("simbank")));
        SimTurnover t;
        t.booked = t.value = QDate(2026, 3, 10);
        t.cents = -1234;
        t.name = QStringLiteral("Kiosk");
        ASSERT_TRUE(tool.addTurnover(QStringLiteral("33355555"), QStringLiteral("12345678"), t));
        QThread::msleep(5);
        ASSERT_TRUE(tool.save());
    }
    a = Send(Req(Bt(QStringLiteral("9"), QStringLiteral("<UMSAETZE><Von>2026-03-10</Von><Bis>2026-03-10</Bis></UMSAETZE>"))));
    bool kiosk = false;
    // The transfer from above is booked on the same day, so the entry is looked up by its name and
    // not by the number of rows.
    for (const XmlNode* u : Job(a, QStringLiteral("9"))->child(QStringLiteral("UMSAETZE"))->childrenNamed(QStringLiteral("Umsatz")))
        kiosk = kiosk || u->childText(QStringLiteral("Auftraggeber-Empfaenger/Name")) == QLatin1String("Kiosk");
    EXPECT_TRUE(kiosk) << lastAnswer.toStdString();
}

// One answer per job kind against the small bank, compared with the stored answer beside its request
// (tests/data/<name>.request.xml and <name>.response.xml; PX_WRITE_GOLDEN=1 writes them anew).
TEST_F(SimBankTest, GoldenAnswersPerJobKind)
{
    const QDir dir(test::sourceDataDir(QStringLiteral("platform/banking")));
    const QStringList requests = dir.entryList({QStringLiteral("*.request.xml")}, QDir::Files, QDir::Name);
    // Guards against a wrong or empty folder, in which case the loop would not run and the test
    // would pass without comparing anything.
    ASSERT_GE(requests.size(), 20);
    const bool write = qEnvironmentVariableIntValue("PX_WRITE_GOLDEN") == 1;
    for (const QString& name : requests) {
        // Every request starts from the same books, so the stored answers do not depend on which
        // other requests exist or in what order they run.
        ASSERT_TRUE(bank->loadScenarioJson(test::kSmallScenario));
        // Replaces the fixture's fixed TAN by the first one not yet used. A request with several
        // orders thus gets a different TAN for each, and always the same ones, which the stored
        // answers rely on. Questions other than PIN and TAN are answered with an empty text.
        bank->OnSecret = [this](const QString& what, QString& value) {
            const SimCustomer& c = bank->state().customers.first();
            value = what == QLatin1String("PIN") ? pin : QString();
            for (const QString& t : c.tans)
                if (what == QLatin1String("TAN") && !c.usedTans.contains(t)) {
                    value = t;
                    break;
                }
            return true;
        };
        QFile in(dir.filePath(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const XmlNode answer = Send(QString::fromUtf8(in.readAll()).trimmed());
        ASSERT_EQ(answer.name, QStringLiteral("BC_RESPONSE")) << name.toStdString() << ": " << lastAnswer.toStdString();
        // The answer is parsed and written again before it is compared. Stored files come from the
        // same writer, so differences in the layout of the raw answer do not count.
        const QString got = WriteXmlTree(answer, true);
        // Copies the name first, because replace changes the string it is called on: x.request.xml
        // leads to x.response.xml.
        QFile golden(dir.filePath(QString(name).replace(QLatin1String(".request."), QLatin1String(".response."))));
        if (write) {
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
            golden.write(got.toUtf8());
            // When writing, nothing is compared; the new files show what changed.
            continue;
        }
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
        EXPECT_EQ(got, QString::fromUtf8(golden.readAll())) << name.toStdString();
    }
}

TEST_F(SimBankTest, RegisteredAccountsGoToTheClientFileOnly)
{
    const QString upload = Req(QStringLiteral("<AdminTransaction><UploadAccounts><Account><BLZ>33355555</BLZ><KontoNummer>12345678</KontoNummer>"
                                              "<KontoTyp>ktGiro</KontoTyp><Waehrung>EUR</Waehrung><ZugangsArt>PIN-TAN_Internet</ZugangsArt>"
                                              "<Params Feldname=\"PIN\">24680</Params><KontoName>Giro</KontoName></Account></UploadAccounts></AdminTransaction>"));
    // Without a client file set, the upload must still be accepted. The path is set afterwards,
    // and the same upload is sent twice more.
    XmlNode a = Send(upload);
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_OK"));
    const QString tdb = home.file(QStringLiteral("Haushalt.pxd.tdb"));
    bank->setTdbPfad(tdb);
    EXPECT_EQ(bank->tdbPfad(), tdb);
    Send(upload);
    a = Send(upload); // registered once
    EXPECT_EQ(a.childText(QStringLiteral("Header/Ergebnis")), QStringLiteral("RC_OK"));
    QFile f(tdb);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    const QJsonArray accounts = QJsonDocument::fromJson(text).object().value(QLatin1String("accounts")).toArray();
    // Two uploads with the path set leave one entry, so an account already registered is not added
    // again.
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0].toObject().value(QLatin1String("access")).toString(), QStringLiteral("PIN-TAN_Internet"));
    // The upload carried the PIN in a named field; the client file may hold the access kind but
    // not that number.
    EXPECT_FALSE(text.contains("24680"));
}

// A state file that lists standing orders under their numbers but no counter (as the shipped demo
// state does): a new order must get a number of its own, else deleting one deletes the other.
TEST(SimBankStateFile, NewOrdersNeverTakeTheNumberOfAListedOne)
{
    // A state with one order of each sort and no counter. The higher number, 7, belongs to the
    // scheduled transfer and the standing order has 1, so looking at one sort alone could give a
    // different result.
    const QByteArray text = R"({"accounts": [{"blz": "33355555", "number": "12345678", "balance": "100.00", "type": "giro",
        "orders": [{"id": "DA000001", "standing": true, "name": "Vermieter", "blz": "10020030", "account": "9876543",
                    "amount": "1150.00", "first": "2024-01-01", "months": 1, "day": 1},
                   {"id": "TUE000007", "standing": false, "name": "Handwerker", "blz": "10020030", "account": "9876543",
                    "amount": "80.00", "first": "2027-02-01"}]}]})";
    px::platform::SimState s;
    QString fehler;
    ASSERT_TRUE(px::platform::StateFromJson(QJsonDocument::fromJson(text).object(), s, fehler)) << fehler.toStdString();
    // The counter is shared by both sorts and continues after the highest number found: the larger
    // of 1 and 7, plus one, is 8. Counting the listed orders would give 3.
    EXPECT_EQ(s.nextOrderId, 8);
}
