// The automation object on a real session bus of its own (dbus-run-session), called from a second
// connection as another program would.
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "shell/automation/uAuftraege.h"
#include "shell/automation/uPX_Auftrag.h"
#include "base/NumberDate.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QProcess>

using namespace px;
using namespace px::shell;
using namespace px::test;

namespace {

// A private session bus: dbus-run-session lives while its child (cat) reads our stdin.
class SessionBus {
public:
    // Leaves the address empty when the process does not start or prints nothing within ten
    // seconds; the constructor reports nothing itself, and the assertion in SetUp turns the empty
    // address into a test failure.
    SessionBus()
    {
        // The shell prints the bus address as one line, then exec replaces it with cat, which
        // blocks on the stdin pipe held by m_proc. As cat's output is discarded, the address is
        // the one line to read from stdout.
        m_proc.start(QStringLiteral("dbus-run-session"),
                     {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\"; exec cat >/dev/null")});
        if (m_proc.waitForStarted() && m_proc.waitForReadyRead(10000))
            m_address = QString::fromLocal8Bit(m_proc.readLine()).trimmed();
    }
    ~SessionBus()
    {
        // Closing the pipe gives cat its end of file; it exits, and dbus-run-session then ends the
        // bus along with its child. The kill is for a process that has not finished after ten
        // seconds.
        m_proc.closeWriteChannel();
        if (!m_proc.waitForFinished(10000))
            m_proc.kill();
    }
    QString address() const { return m_address; }

private:
    QProcess m_proc;
    QString m_address;
};

// Stands in for the program around the automation object: a test switches the sign-in state
// through angemeldet and reads from assistent how often the account assistant was asked for.
struct Umgebung : TAuftragUmgebung {
    bool angemeldet = true;
    int assistent = 0;
    bool Angemeldet() override { return angemeldet; }
    // The comma expression counts the call and then returns false, so the assistant never reports
    // success.
    bool KontoAssistent(bool) override { return ++assistent, false; }
};

struct Automation : EntitiesDb {
    // One bus serves the whole suite, so the process is started once and not per test. What a test
    // registers on it therefore has to be taken back in TearDown.
    static inline SessionBus* bus = nullptr;
    static void SetUpTestSuite() { bus = new SessionBus; }
    static void TearDownTestSuite()
    {
        // Qt keeps connections made by connectToBus under their names until they are disconnected
        // by name. Both are dropped while the bus still runs, before its process is ended.
        QDBusConnection::disconnectFromBus(QStringLiteral("px-programm"));
        QDBusConnection::disconnectFromBus(QStringLiteral("px-fremd"));
        delete bus;
    }

    // Shared with the automation code through SetAuftragUmgebung, so a change made here by a test
    // is seen by the next call over the bus. The fixture is built anew for each test, which
    // restarts the counter at 0.
    std::shared_ptr<Umgebung> umgebung = std::make_shared<Umgebung>();
    QObject besitzer;
    int konto = 0;
    std::unique_ptr<ScopedMsgBoxHandler> skript;

    // Installs a fresh list of scripted answers. The new handler also starts with an empty request
    // list, so tests can count boxes from zero after calling this.
    void antworten(QList<int> a)
    {
        // The old scope has to end first: assigning directly would construct the new scoped
        // handler while the old one still exists, and the two would overlap instead of following
        // each other.
        skript.reset();
        boxes = std::make_shared<ScriptedMsgBoxHandler>(std::move(a));
        skript = std::make_unique<ScopedMsgBoxHandler>(boxes);
    }

    void SetUp() override
    {
        EntitiesDb::SetUp();
        ASSERT_FALSE(bus->address().isEmpty());
        SetAuftragUmgebung(umgebung);
        // The same day is written to SaldoVom below, so the account's balance is dated today for
        // GetBalance.
        platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        QString fehler;
        ASSERT_TRUE(RegisterPXAuftrag(programm(), &besitzer, &fehler)) << fehler.toStdString();
        auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        k->New();
        konto = k->GetID();
        k->SetKontoname(QStringLiteral("Giro online"));
        k->SetKontoTyp(101);
        k->SetKontoWaehrung(QStringLiteral("EUR"));
        k->Post();
        // Bank code and account number must match the Ausgangskonto that order() writes, otherwise
        // the orders in the tests would not find this account.
        exec(QStringLiteral("UPDATE KontoIntern SET BLZ='10020030', Kontonummer='123456', OnlineZugang=3, "
                            "Bankkontostand=250.5, SaldoVom=%1 WHERE KontoID=%2")
                 .arg(toDayNumber(QDate(2026, 3, 10)))
                 .arg(konto));
    }
    void TearDown() override
    {
        // programm() returns the same named connection in every test, so path and service name
        // would still be taken when the next SetUp registers them again.
        programm().unregisterObject(kPXAuftragPfad);
        programm().unregisterService(kPXDienst);
        skript.reset();
        SetAuftragUmgebung(nullptr);
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    // The first call opens the connection; later calls with the same name return the existing one.
    // What SetUp registers here can thus be removed in TearDown through a new handle.
    static QDBusConnection programm() { return QDBusConnection::connectToBus(bus->address(), QStringLiteral("px-programm")); }
    static QDBusConnection fremd() { return QDBusConnection::connectToBus(bus->address(), QStringLiteral("px-fremd")); }

    // Calls a method of the automation object through the second connection and returns the raw
    // message, so a test can also examine an error reply.
    static QDBusMessage ruf(const QString& methode, const QVariantList& args)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(kPXDienst, kPXAuftragPfad, kPXAuftragSchnittstelle, methode);
        m.setArguments(args);
        // Caller and called object live in the same thread. BlockWithGui keeps the event loop
        // running during the wait, so the object can answer; a plain blocking call would stall
        // until the 20 seconds are over.
        return fremd().call(m, QDBus::BlockWithGui, 20000);
    }
    // For calls that should get a normal reply: an error reply fails the test here with its
    // message. A reply without arguments yields -1.
    static int createOrder(const QString& xml)
    {
        const QDBusMessage r = ruf(QStringLiteral("CreateOrder"), {xml});
        EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage) << r.errorMessage().toStdString();
        return r.arguments().value(0, -1).toInt();
    }
    // Builds one transaction whose kind is the element name gv, used for both the opening and the
    // closing tag. Amount and bank code go in unescaped and unchecked, so tests can pass malformed
    // ones.
    static QString order(const QString& gv, const QString& betrag, const QString& blz = QStringLiteral("37040044"))
    {
        return QStringLiteral("<BusinessTransaction><Ausgangskonto><BLZ>10020030</BLZ><KontoNummer>123456</KontoNummer>"
                              "</Ausgangskonto><%1><Betrag>%2</Betrag><Zweck>Miete Maerz</Zweck><Zweck>Wohnung 3</Zweck>"
                              "<Empfaenger><Name>Hausverwaltung Kern</Name><KontoNummer>5320001</KontoNummer><BLZ>%3</BLZ>"
                              "</Empfaenger></%1></BusinessTransaction>")
            .arg(gv, betrag, blz);
    }
    static QString auftrag(const QString& inhalt) { return QStringLiteral("<AUFTRAG>") + inhalt + QStringLiteral("</AUFTRAG>"); }
    // The text is appended to the statement as it stands, so a caller may add a WHERE clause after
    // the table name.
    static int count(const QString& table) { return scalar(QStringLiteral("SELECT Count(*) FROM ") + table).toInt(); }
};

} // namespace

TEST_F(Automation, DocumentsThatHoldNoOrder)
{
    // In the third case the Ausgangskonto element is empty, which is why the expected question
    // shows nothing after "Kontonummer:" and "BLZ:".
    const struct {
        const char* name;
        QString xml;
        int result;
        QString frage;
    } cases[] = {
        {"does not parse", QStringLiteral("<AUFTRAG><BusinessTransaction>"), pxaNoOrder, QString()},
        {"no transaction", auftrag(QString()), pxaError, QString()},
        {"three children",
         auftrag(QStringLiteral("<BusinessTransaction><Ausgangskonto/><UEBERWEISUNG/><Zweck/></BusinessTransaction>")), pxaError,
         QStringLiteral("Ein Online-Konto mit der Kontonummer: und BLZ: wurde nicht gefunden.\r\nMöchten Sie dieses Konto "
                        "jetzt anlegen (danach starten Sie bitte den Importvorgang erneut)?")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        antworten({mrYes});
        const int before = 0;
        EXPECT_EQ(createOrder(c.xml), c.result);
        const auto& req = boxes->requests();
        if (c.frage.isEmpty()) {
            EXPECT_EQ(req.size(), before);
        } else {
            ASSERT_EQ(req.size(), before + 1);
            EXPECT_EQ(req.last().text, c.frage);
            // The counter is not reset between cases. It is 1 here because this is the one case
            // that asks the question, and mrYes leads to the assistant.
            EXPECT_EQ(umgebung->assistent, 1);
        }
    }
    EXPECT_EQ(count(QStringLiteral("Buchung")), 0);
    EXPECT_EQ(count(QStringLiteral("Ausgangskorb")), 0);
}

TEST_F(Automation, DeepOrHugeDocumentsAreRefused)
{
    antworten({});
    // At 1,400,019 characters this document is longer than gross as well, so it does not test the
    // depth limit on its own. The short knapp does: 32 nested elements inside AUFTRAG make 33
    // levels in 243 characters.
    const QString tief = QStringLiteral("<AUFTRAG>") + QStringLiteral("<x>").repeated(200000) + QStringLiteral("</x>").repeated(200000)
                         + QStringLiteral("</AUFTRAG>");
    const QString knapp = auftrag(QStringLiteral("<x>").repeated(32) + QStringLiteral("</x>").repeated(32));
    const QString gross = auftrag(QString(1 << 20, QLatin1Char(' ')));
    for (const QString& xml : {tief, knapp, gross}) {
        SCOPED_TRACE(xml.size());
        // Built directly, the parser throws; over the bus the same document must come back as an
        // error reply and not as a result code. Hence ruf is used, since createOrder expects a
        // normal reply.
        EXPECT_THROW(TAuftraege{xml}, EAuftragException);
        const QDBusMessage r = ruf(QStringLiteral("CreateOrder"), {xml});
        EXPECT_EQ(r.type(), QDBusMessage::ErrorMessage);
    }
    EXPECT_TRUE(boxes->requests().isEmpty());
    EXPECT_EQ(count(QStringLiteral("Buchung")), 0);
}

TEST_F(Automation, SignsFollowTheKindNotTheAmount)
{
    // Both orders carry -12.50, and a single yes covers them together. The transfer must be stored
    // as -12.5 and the debit as 12.5, in the booking as well as in the outbox.
    antworten({mrYes});
    EXPECT_EQ(createOrder(auftrag(order(QStringLiteral("UEBERWEISUNG"), QStringLiteral("-12.50"))
                                  + order(QStringLiteral("LASTSCHRIFT"), QStringLiteral("-12.50")))),
              pxaOK);
    const struct {
        const char* name;
        QString sql;
        QVariant expected;
    } cases[] = {
        {"transfer booked", QStringLiteral("SELECT BetragEUR FROM Buchung WHERE Art=1"), -12.5},
        {"debit booked", QStringLiteral("SELECT BetragEUR FROM Buchung WHERE Art=2"), 12.5},
        {"transfer queued", QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE BuchungID=(SELECT BuchungID FROM Buchung WHERE Art=1)"), -12.5},
        {"debit queued", QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE BuchungID=(SELECT BuchungID FROM Buchung WHERE Art=2)"), 12.5},
        {"purpose", QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE Art=1"),
         QStringLiteral("Miete Maerz                Wohnung 3")},
        {"not sent yet", QStringLiteral("SELECT Count(*) FROM Buchung WHERE Standort=1"), 2},
        {"one payee address", QStringLiteral("SELECT Count(*) FROM Adressen WHERE SpeichernUnter='Hausverwaltung Kern'"), 1},
        {"both bookings link it",
         QStringLiteral("SELECT Count(*) FROM Buchung WHERE EmpfAdressID=(SELECT AdressID FROM Adressen WHERE SpeichernUnter='Hausverwaltung Kern')"),
         2},
        {"with its bank data", QStringLiteral("SELECT BLZ1 || '/' || Kontonummer1 FROM Adressen WHERE SpeichernUnter='Hausverwaltung Kern'"),
         QStringLiteral("37040044/5320001")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing as text lets one table hold amounts, counts and strings. The purpose case
        // depends on the exact number of blanks that pad the first line before the second.
        EXPECT_EQ(scalar(c.sql).toString(), c.expected.toString());
    }
    // The user saw both orders before they were taken.
    ASSERT_EQ(boxes->requests().size(), 1);
    // The confirmation shows the amount without the minus sign the document gave.
    EXPECT_TRUE(boxes->requests()[0].text.contains(QStringLiteral("Lastschrift von Hausverwaltung Kern: 12,50 EUR")));
}

TEST_F(Automation, OrdersAreCheckedAndConfirmedBeforeAnythingIsStored)
{
    // A bad bank code is refused before anything happens; the good order still needs the user.
    antworten({mrOk, mrNo});
    // The first answer acknowledges the message about the bad bank code, the second declines the
    // remaining order. The result is still pxaOrderError.
    EXPECT_EQ(createOrder(auftrag(order(QStringLiteral("UEBERWEISUNG"), QStringLiteral("10"), QStringLiteral("3704'--"))
                                  + order(QStringLiteral("UEBERWEISUNG"), QStringLiteral("20")))),
              pxaOrderError);
    ASSERT_EQ(boxes->requests().size(), 2);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Auftrag 1: Die Bankleitzahl des Empfängers muss aus 8 Ziffern bestehen."));
    EXPECT_EQ(count(QStringLiteral("Buchung")), 0);

    // Nobody at the screen: nothing is queued.
    {
        // The inner scope replaces the scripted handler for this one call and ends with the block.
        ScopedMsgBoxHandler headless(std::make_shared<HeadlessMsgBoxHandler>());
        EXPECT_EQ(createOrder(auftrag(order(QStringLiteral("UEBERWEISUNG"), QStringLiteral("20")))), pxaError);
    }
    EXPECT_EQ(count(QStringLiteral("Buchung")), 0);

    // Amounts use a point as decimal separator, so "12,50" counts as not a number.
    const struct {
        const char* name;
        QString betrag;
    } betraege[] = {{"zero", QStringLiteral("0.00")}, {"not a number", QStringLiteral("12,50")}, {"two points", QStringLiteral("1.2.3")}};
    for (const auto& b : betraege) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(createOrder(auftrag(order(QStringLiteral("LASTSCHRIFT"), b.betrag))), pxaOrderError);
    }
    EXPECT_EQ(count(QStringLiteral("Buchung")), 0);
}

// The stored name differs from the order's in upper and lower case only and must still match. The
// first bank slot is taken by 10010010/777, so the order's 37040044/5320001 goes to the second.
TEST_F(Automation, AKnownPayeeKeepsItsAddressAndGainsTheNewBankData)
{
    auto* a = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    a->New();
    const int id = a->GetID();
    a->SetSpeichernUnter(QStringLiteral("HAUSVERWALTUNG KERN"));
    a->SetBLZ1(QStringLiteral("10010010"));
    a->SetKontonummer1(QStringLiteral("777"));
    a->Post();
    antworten({mrYes});
    EXPECT_EQ(createOrder(auftrag(order(QStringLiteral("UEBERWEISUNG"), QStringLiteral("20")))), pxaOK);
    EXPECT_EQ(count(QStringLiteral("Adressen WHERE AdressID<>0")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmpfAdressID FROM Buchung")).toInt(), id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BLZ2 || '/' || Kontonummer2 FROM Adressen WHERE AdressID=%1").arg(id)).toString(),
              QStringLiteral("37040044/5320001"));
}

TEST_F(Automation, ARefusedOutboxOrderLeavesNoBooking)
{
    // The trigger makes each insert into the outbox fail. Booking and new payee address must then
    // be gone too, so the order is stored completely or not at all.
    exec(QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON Ausgangskorb BEGIN SELECT RAISE(ABORT, 'voll'); END"));
    antworten({mrYes});
    EXPECT_EQ(createOrder(auftrag(order(QStringLiteral("UEBERWEISUNG"), QStringLiteral("20")))), pxaOrderError);
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Exception beim Anlegen des AK-Eintrags"));
    EXPECT_EQ(count(QStringLiteral("Buchung")), 0);
    EXPECT_EQ(count(QStringLiteral("Adressen WHERE SpeichernUnter='Hausverwaltung Kern'")), 0);
}

TEST_F(Automation, NoUserAndBalances)
{
    umgebung->angemeldet = false;
    EXPECT_EQ(createOrder(auftrag(order(QStringLiteral("UEBERWEISUNG"), QStringLiteral("20")))), pxaNoUser);
    EXPECT_EQ(boxes->requests().last().text, kNichtAngemeldet);
    umgebung->angemeldet = true;

    QDBusMessage r = ruf(QStringLiteral("GetBalance"), {QStringLiteral("123456"), QStringLiteral("10020030"), QStringLiteral("EUR")});
    ASSERT_EQ(r.type(), QDBusMessage::ReplyMessage) << r.errorMessage().toStdString();
    const int vorher = boxes->requests().size();
    // The reply carries result code, balance, currency and the balance date as a day number; the
    // size is asserted before the arguments are indexed.
    ASSERT_EQ(r.arguments().size(), 4);
    EXPECT_EQ(r.arguments()[0].toInt(), pxaOK);
    EXPECT_DOUBLE_EQ(r.arguments()[1].toDouble(), 250.5);
    EXPECT_EQ(r.arguments()[2].toString(), QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(r.arguments()[3].toDouble(), toDayNumber(QDate(2026, 3, 10)));
    EXPECT_EQ(boxes->requests().size(), vorher); // today's balance: no question

    // Account 999 does not exist, so the question about creating it appears, and the scripted no
    // ends the call with pxaError.
    antworten({mrNo});
    r = ruf(QStringLiteral("GetBalance"), {QStringLiteral("999"), QStringLiteral("10020030"), QStringLiteral("EUR")});
    EXPECT_EQ(r.arguments().value(0).toInt(), pxaError);
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Ein Online-Konto mit der Kontonummer:999 und BLZ:10020030")));
}
