/*
 * Sends collected payment orders through the service as one text request and checks the bookings,
 * payees, balances and answer keys that result. The fixture builds a temporary home, a copied test
 * database, a fixed clock and a service wired to a simulated bank. A submission test calls Online
 * first, then passes Account and Order entries to Call, and afterwards reads the data file through
 * connections of its own. One further fixture test drives the table objects directly, and a last
 * test without the fixture checks the text helpers.
 */
#include "services/netbank/NbFunktionen.h"
#include "services/netbank/tests/NetbankTestHilfen.h"

#include "base/Globals.h"
#include "base/NumberDate.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/database/DBStatus.h"
#include "data/database/uDzoDatabase.h"
#include "entities/uDzoSql.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/banking/SimulatedBank.h"
#include "platform/banking/tests/SimBankFixture.h"
#include "services/common/ServiceSettings.h"
#include "services/netbank/uDataDbDirect.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace px::services::netbank {
namespace {

using entities::BindFloat;
using entities::BindInt;
using entities::BindText;

// Separates the key=value entries inside a request; Call joins its list with it before handing the
// buffer over.
const QChar kSep(3);
const QString kName = QStringLiteral("Haushalt");
constexpr int kOnlineGiro = test::testdb::OnlineGiro;

using AlwaysOnline = px::test::AlwaysOnline;

// Answers each request with a long acceptance text and counts what it was sent.
class LongAnswers : public platform::IBankingComponent {
public:
    // Points at a counter in the fixture, so the count outlives the component and can still be
    // read when the service has replaced or dropped it.
    int* sent;
    explicit LongAnswers(int* s) : sent(s) {}
    bool processRequest(const QString&, QString& response, QString&) override
    {
        // Counted on arrival, so a request that the service repeats to the bank shows up as a
        // second hit.
        ++*sent;
        // The 400 filler characters make the answer outgrow a buffer that has just ten bytes to
        // spare beyond the request.
        response = QStringLiteral("<BC_RESPONSE><Header><Ergebnis>RC_OK</Ergebnis><Meldung>%1</Meldung></Header></BC_RESPONSE>")
                       .arg(QString(400, QLatin1Char('x')));
        return true;
    }
    void cancelRequest() override {}
    void setTdbPfad(const QString&) override {}
    QString tdbPfad() const override { return {}; }
};

// Gives the twenty numbers 100001 to 100020. The simulated bank's scenario and the secretEntry
// callback both draw on this list, so what is entered matches what the bank expects.
QStringList Tans()
{
    QStringList t;
    for (int i = 1; i <= 20; ++i)
        t << QString::number(100000 + i);
    return t;
}

// Each test gets its own instance and therefore its own folder, bank state and TAN position. The
// tests steer the service through scripted and afterBooking, which the callbacks made in Start
// read at the moment they run.
struct OpBuchungTest : ::testing::Test {
    test::TempHome home;
    bool scripted = false;
    int sent = 0;
    // Counts the TANs handed out so far; secretEntry advances it, so consecutive requests receive
    // different numbers.
    int tan = 0;
    QString folder;
    // Borrowed pointer to the component that createComponent handed to the service. It is null
    // until a simulated bank has been created, stays null in a scripted run, and must not be used
    // once the service has released the component.
    platform::SimulatedBank* bank = nullptr;
    // Receives the order's index after its booking was attempted and before the transaction
    // commits. An exception thrown here undoes the bookings of that call.
    std::function<void(int)> afterBooking;
    // Declared last so that it is destroyed first: the service's callbacks capture this fixture
    // and use home, sent, tan and the other members above.
    std::unique_ptr<TNetbank> nb;

    // The order matters: the database must be copied before Exec can change it, and the registry
    // must name the folder before the service starts. The clock is fixed first, so that value
    // dates and the meaning of today stay the same on each run.
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        folder = home.file(QStringLiteral("Datenbanken"));
        QDir().mkpath(folder);
        ASSERT_TRUE(test::CopyTestDb(Pxd()));
        platform::Registry reg;
        ASSERT_TRUE(reg.openKey(kProductKey, true));
        ASSERT_TRUE(reg.writeString(QStringLiteral("AktuellerDbPfad"), folder));
        // The online account is the customer's account at the simulated bank.
        Exec(QStringLiteral("UPDATE KontoIntern SET Kontonummer = '12345678' WHERE KontoID = :k"), {BindInt(QStringLiteral("k"), kOnlineGiro)});
        Start();
    }
    // The fixed time is set outside the fixture object, so it has to be taken back here or it
    // would carry over into tests that run later in the same process.
    void TearDown() override { platform::resetClock(); }
    QString Pxd() const { return QDir(folder).filePath(kName + QStringLiteral(".pxd")); }
    QString Pxz() const { return QDir(folder).filePath(kName + QStringLiteral(".pxz")); }

    // Builds a new service from the fixture's current state. SetUp calls it once; a test may call
    // it again to replace the service with a fresh one.
    void Start()
    {
        NetbankUmgebung env;
        env.probe = std::make_shared<AlwaysOnline>();
        env.fileVersion = QStringLiteral("6.1.0.12");
        env.logEnabled = true;
        env.logPath = NetbankLogPath();
        env.dbIniFile = ServiceIniPath(QStringLiteral("netbank.ini"));
        // Looks at afterBooking on each call instead of copying it, so a test can set the hook
        // after SetUp has already started the service.
        env.afterOpBooking = [this](int n) {
            if (afterBooking)
                afterBooking(n);
        };
        env.secretEntry = [this](const QString& what, QString& value) {
            // A request for "PIN" gets the fixed PIN and anything else gets the next TAN. After
            // the twentieth the list starts again from 100001.
            value = what == QLatin1String("PIN") ? QStringLiteral("24680") : Tans().at(tan++ % 20);
            return true;
        };
        env.createComponent = [this](SecretEntry bankEntry) -> std::unique_ptr<platform::IBankingComponent> {
            // The flag is read when the component is created, so a test that wants the scripted
            // answers sets it before the service makes its component.
            if (scripted)
                return std::make_unique<LongAnswers>(&sent);
            auto b = std::make_unique<platform::SimulatedBank>(home.file(QStringLiteral("simbank")));
            QString error;
            QByteArray scenario(test::kSmallScenario);
            // Swaps the scenario's three TANs for the twenty from Tans. The search text has to
            // match the scenario literally, spaces included; otherwise the replacement changes
            // nothing and the entered TANs no longer fit.
            scenario.replace(R"("tans": ["111111", "222222", "333333"])", QByteArray(R"("tans": [")") + Tans().join(QStringLiteral("\", \"")).toLatin1() + "\"]");
            EXPECT_TRUE(b->loadScenarioJson(scenario, &error)) << error.toStdString();
            b->OnSecret = std::move(bankEntry);
            // Taken before ownership moves to the caller, because b is empty after the return.
            bank = b.get();
            return b;
        };
        nb = std::make_unique<TNetbank>(std::move(env));
    }

    // Statements on the data file through a connection of the test's own.
    std::unique_ptr<TVXDatabase> Connect(const QString& file = {})
    {
        QString why;
        // Without a file name the fixture's own database is opened; a test passes a name to look
        // into an extracted copy instead.
        auto db = ConnectFromIniFile(ServiceIniPath(QStringLiteral("netbank.ini")), file.isEmpty() ? Pxd() : file, QString(), QStringLiteral("T"), &why);
        EXPECT_TRUE(db) << why.toStdString();
        return db;
    }
    // The connection lives only for this one statement, so the test holds no handle on the file
    // while the service works. The query is declared after the connection and is therefore
    // destroyed before it.
    void Exec(const QString& sql, std::initializer_list<entities::TBoundValue> values)
    {
        auto db = Connect();
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        entities::ExecBound(q.get(), sql, values);
    }
    // Returns the first field of the result as text, or an empty string if the query could not be
    // opened. A comparison with an empty string therefore does not tell a failed query from an
    // empty field.
    QString Text(const QString& sql, const QString& file = {})
    {
        auto db = Connect(file);
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        return entities::OpenBound(q.get(), sql, {}) ? q->GetDataSet()->Field(0).AsString() : QString();
    }
    // Accepts decimals with a comma as well as with a point. Text that is no number, an empty
    // result included, becomes 0.
    double Number(const QString& sql) { return Text(sql).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }
    int Count(const QString& where) { return Text(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE ") + where).toInt(); }

    // The buffer serves both ways: the request goes in, zero-filled up to size, and the service
    // writes its answer over it. The size must be at least the length of the request, since resize
    // would cut off the rest. A small size is how a test provokes the overflow answer.
    tKeyValueBearbeitung Call(const QStringList& entries, int size = 64 * 1024)
    {
        QByteArray buffer = entries.join(kSep).toUtf8();
        buffer.resize(size, '\0');
        char* address = buffer.data();
        std::int32_t n = size;
        nb->Protocol().Run(&address, &n);
        tKeyValueBearbeitung kv;
        // The answer ends at the first zero byte; the bound keeps the search inside the buffer
        // when the answer fills it completely.
        kv.SetText(QString::fromUtf8(buffer.constData(), qsizetype(strnlen(buffer.constData(), std::size_t(size)))));
        return kv;
    }
    // Opens the online session, which the submission tests do before their first order.
    void Online() { Call({QStringLiteral("Funktion=CreateOnline"), QStringLiteral("AppHandle=77")}); }

    // The part of a submission shared by its orders: the customer's account, the order type (1 for
    // transfers, 5 for direct debits) and the login for the data file. The password entry is
    // present but empty, which lets a test replace exactly that entry.
    static QStringList Account(const char* funktion, int typ, const QString& login = QStringLiteral("Haushalt"))
    {
        return {QStringLiteral("Funktion=") + QString::fromLatin1(funktion), QStringLiteral("Blz=33355555"), QStringLiteral("KontoNr=12345678"),
                QStringLiteral("Waehrung=EUR"), QStringLiteral("ZugangsArt=CAT"), QStringLiteral("AuftragsTyp=%1").arg(typ),
                QStringLiteral("BWaehrung=EUR"), QStringLiteral("OpUserLogin=") + login, QStringLiteral("OpUserPasswort=")};
    }
    // The entries of one order, told apart by the suffix _n. The numbers have to run from 1
    // without a gap, because the booking loop stops at the first missing EzName.
    static QStringList Order(int n, const QString& name, const QString& blz, const QString& amount, int op)
    {
        const QString i = QString::number(n);
        QStringList o = {QStringLiteral("EzName_") + i + QLatin1Char('=') + name, QStringLiteral("EzBlz_") + i + QLatin1Char('=') + blz,
                         QStringLiteral("EzKontoNr_") + i + QStringLiteral("=5550001"), QStringLiteral("Betrag_") + i + QLatin1Char('=') + amount,
                         QStringLiteral("BWaehrung_") + i + QStringLiteral("=EUR"), QStringLiteral("VZweck0_") + i + QStringLiteral("=Rechnung ") + i,
                         QStringLiteral("VZweck1_") + i + QStringLiteral("=Kunde 8")};
        // With op 0 the OpNummer key is left out altogether, which makes an order that is sent to
        // the bank but not booked.
        if (op)
            o << QStringLiteral("OpNummer_") + i + QLatin1Char('=') + QString::number(op);
        return o;
    }
    // Finds a booking by the mark that WriteOpBuchung leaves in DateiAttachment, for example
    // OpNummer=11#. An order that was not booked gives an empty string.
    QString Booking(int op, const QString& column)
    {
        return Text(QStringLiteral("SELECT %1 FROM Buchung WHERE DateiAttachment = 'OpNummer=%2#'").arg(column).arg(op));
    }
    double BookingNumber(int op, const QString& column) { return Booking(op, column).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }
    // Hidden files are included, so leftovers of unpacking or locking show up as well; sorting by
    // name makes the list comparable.
    QStringList Listing() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

// Sends three single transfers of which the second has an unusable bank code. The first is booked,
// the second fails, and the third is neither accepted by the bank nor booked. The checks then
// follow the first one through booking, payee, online name and balances.
TEST_F(OpBuchungTest, AcceptedTransfersAreBookedWithTheirPayeesAndBalances)
{
    // A booking dated after today: its running balance drops by the new amount, once.
    Exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Standort, SplittID, Stand, Art) "
                        "VALUES (9000, :k, :v, :v, -5, 3, 0, 1234.56, 1)"),
         {BindInt(QStringLiteral("k"), kOnlineGiro), BindFloat(QStringLiteral("v"), toDayNumber(QDate(2026, 4, 1)))});
    Online();
    const tKeyValueBearbeitung a =
        Call(Account("UeLaEinreichungEinzel", 1) + Order(1, QStringLiteral(" Erika\r\nBeispiel "), QStringLiteral("33355555"), QStringLiteral("100,00"), 11)
             + Order(2, QStringLiteral("Erika Beispiel"), QStringLiteral("123"), QStringLiteral("20,00"), 12)
             + Order(3, QStringLiteral("Erika Beispiel"), QStringLiteral("33355555"), QStringLiteral("30,00"), 13));
    // The answer's overall code reports the failure of the second order, although the first one
    // was accepted and booked.
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), -3);
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("OpBuchung"), 1), QStringLiteral("TRUE")) << a.GetText().toStdString();
    // A missing key differs from FALSE: orders the bank did not accept get no OpBuchung entry at
    // all, while FALSE stands for an accepted order whose booking failed.
    EXPECT_FALSE(a.KeyExistsIdx(QStringLiteral("OpBuchung"), 2));
    EXPECT_FALSE(a.KeyExistsIdx(QStringLiteral("OpBuchung"), 3));
    EXPECT_EQ(Count(QStringLiteral("DateiAttachment LIKE 'OpNummer=*'")), 1);

    EXPECT_DOUBLE_EQ(BookingNumber(11, QStringLiteral("BetragEUR")), -100.0);
    EXPECT_EQ(Booking(11, QStringLiteral("Art")), QStringLiteral("19"));
    EXPECT_EQ(Booking(11, QStringLiteral("Vorgang")), QStringLiteral("Überweisung"));
    EXPECT_EQ(Booking(11, QStringLiteral("Standort")), QStringLiteral("2"));
    EXPECT_EQ(Booking(11, QStringLiteral("KontoID")), QString::number(kOnlineGiro));
    // The first purpose line is padded to 27 characters, so "Rechnung 1" is followed by 17 spaces.
    // The padding after the second line is cut off before the booking is written.
    EXPECT_EQ(Booking(11, QStringLiteral("Verwendungszweck1bis8")), QStringLiteral("Rechnung 1").leftJustified(27, QLatin1Char(' ')) + QStringLiteral("Kunde 8"));
    EXPECT_EQ(Booking(11, QStringLiteral("Kategorie1")), QStringLiteral("Keine"));
    // The payee is filed under the trimmed name with "..." for each line-break character.
    const QString adr = Booking(11, QStringLiteral("EmpfAdressID"));
    EXPECT_EQ(Text(QStringLiteral("SELECT SpeichernUnter FROM Adressen WHERE AdressID = ") + adr), QStringLiteral("Erika......Beispiel"));
    EXPECT_EQ(Text(QStringLiteral("SELECT BLZ1 FROM Adressen WHERE AdressID = ") + adr), QStringLiteral("33355555"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Inhaber FROM Adressen WHERE AdressID = ") + adr), QStringLiteral("2"));
    EXPECT_EQ(Text(QStringLiteral("SELECT AdressID FROM OnlineNamen WHERE OnlineName = 'Erika......Beispiel'")), adr);

    // Running balances: the sum up to the new booking, the later one lowered by 100 once, the
    // account's balance the sum of its booked rows up to today.
    const QString sum = QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE KontoID = %1 AND SplittID = 0 AND Standort > 1 AND Valuta %2");
    // The day after the fixed date, used below with "<", so that bookings at any time on 10 March
    // still count as today.
    const double today = toDayNumber(QDate(2026, 3, 11));
    // The booking's own value date is the upper limit, which includes the new row itself. Ten
    // decimals keep its time of day; a shorter number could fall just before it and lose the row.
    EXPECT_EQ(toCents(BookingNumber(11, QStringLiteral("Stand"))), std::llround(Number(sum.arg(kOnlineGiro).arg(QStringLiteral("<= ") + QString::number(BookingNumber(11, QStringLiteral("Valuta")), 'f', 10)))));
    // 1234.56 less the transfer of 100.00 gives 1134.56. Lowering it twice would give 1034.56.
    EXPECT_EQ(toCents(Number(QStringLiteral("SELECT Stand FROM Buchung WHERE BuchungID = 9000"))), 113456);
    EXPECT_EQ(toCents(Number(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(kOnlineGiro))),
              std::llround(Number(sum.arg(kOnlineGiro).arg(QStringLiteral("< ") + QString::number(today)))));

    // The next order of the same payee finds the address; the bank holds the two orders accepted.
    Call(Account("UeLaEinreichungEinzel", 1) + Order(1, QStringLiteral("erika......beispiel"), QStringLiteral("33355555"), QStringLiteral("1,00"), 14));
    EXPECT_EQ(Booking(14, QStringLiteral("EmpfAdressID")), adr);
    EXPECT_EQ(Booking(14, QStringLiteral("Empfaenger")), QStringLiteral("Erika......Beispiel"));
    EXPECT_EQ(bank->state().accepted.size(), 2);

    QFile log(NetbankLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is single-byte text.
    const QString text = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("OP-Bearbeitung: Transaktions-Prüfung")));
    EXPECT_TRUE(text.contains(QStringLiteral("Buchung OP-Nr.11 geschrieben.")));
    EXPECT_TRUE(text.contains(QStringLiteral("UserLogin=Haushalt")));
}

// Sends a collective direct debit with three items. The first payee is known under another online
// name and has no free bank slot, the second has an amount with half a cent, and the third carries
// no OpNummer.
TEST_F(OpBuchungTest, CollectiveDebitsFindPayeesByOnlineNameAndKeepFullSlots)
{
    // A known address with all five bank connections in use, known to the bank by another name.
    Exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Inhaber, Empfaenger, BLZ1, Kontonummer1, BLZ2, Kontonummer2, BLZ3, "
                        "Kontonummer3, BLZ4, Kontonummer4, BLZ5, Kontonummer5) VALUES (8000, 'Verein e.V.', 2, -1, '1', '1', '2', '2', '3', '3', "
                        "'4', '4', '5', '5')"),
         {});
    Exec(QStringLiteral("INSERT INTO OnlineNamen (OnNaID, OnlineName, AdressID) VALUES (8000, 'TSV VEREIN', 8000)"), {});
    Online();
    const tKeyValueBearbeitung a =
        Call(Account("UeLaEinreichungSammler", 5) + Order(1, QStringLiteral("TSV VEREIN"), QStringLiteral("33355555"), QStringLiteral("100,00"), 21)
             + Order(2, QStringLiteral("Erika Beispiel"), QStringLiteral("33355555"), QStringLiteral("10,125"), 22)
             + Order(3, QStringLiteral("Ohne Posten"), QStringLiteral("33355555"), QStringLiteral("3,00"), 0));
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
    ASSERT_EQ(bank->state().accepted.size(), 1);
    EXPECT_EQ(bank->state().accepted.first().kind, QStringLiteral("SAMMELLASTSCHRIFT"));
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("OpBuchung"), 1), QStringLiteral("TRUE"));
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("OpBuchung"), 2), QStringLiteral("TRUE"));
    // The bank accepted this item too, but without an OpNummer it is skipped and not reported as
    // refused.
    EXPECT_FALSE(a.KeyExistsIdx(QStringLiteral("OpBuchung"), 3));

    // Debits bring money in, so the amount is positive where a transfer's is negative.
    EXPECT_DOUBLE_EQ(BookingNumber(21, QStringLiteral("BetragEUR")), 100.0);
    EXPECT_EQ(Booking(21, QStringLiteral("Vorgang")), QStringLiteral("Lastschrift"));
    EXPECT_EQ(Booking(21, QStringLiteral("EmpfAdressID")), QStringLiteral("8000"));
    EXPECT_EQ(Booking(21, QStringLiteral("Empfaenger")), QStringLiteral("Verein e.V."));
    // The order's bank details are not among the five stored ones. The last slot must still hold 5
    // and 5, which read together as 55, so nothing was overwritten to make room.
    EXPECT_EQ(Text(QStringLiteral("SELECT SpeichernUnter || '|' || BLZ5 || Kontonummer5 FROM Adressen WHERE AdressID = 8000")), QStringLiteral("Verein e.V.|55"));
    // 10,125 is rounded to whole cents with the half going up, hence 10.13.
    EXPECT_DOUBLE_EQ(BookingNumber(22, QStringLiteral("BetragEUR")), 10.13);
    // In a collective order the currency comes from the common BWaehrung entry, not from the
    // item's own.
    EXPECT_EQ(Booking(22, QStringLiteral("Waehrung")), QStringLiteral("EUR"));
    // The orders keep their sequence.
    EXPECT_LT(BookingNumber(21, QStringLiteral("Valuta")), BookingNumber(22, QStringLiteral("Valuta")));
}

// When the answer does not fit, the order has already been sent and booked. The caller then
// repeats the same request with a larger buffer and must get the finished answer, without a second
// transmission or a second booking.
TEST_F(OpBuchungTest, AnOverflowAnswerStillBooksAndTheRepeatSendsNothing)
{
    scripted = true;
    Start();
    Online();
    const QStringList request = Account("UeLaEinreichungSammler", 1) + Order(1, QStringLiteral("Erika Beispiel"), QStringLiteral("33355555"), QStringLiteral("5,00"), 31);
    // Ten bytes more than the request itself: enough to pass it in, far too few for the 400
    // characters of the reply.
    const tKeyValueBearbeitung small = Call(request, int(request.join(kSep).toUtf8().size()) + 10);
    ASSERT_EQ(small.GetInteger(QStringLiteral("RC")), -99);
    EXPECT_EQ(Count(QStringLiteral("DateiAttachment = 'OpNummer=31#'")), 1);
    // The request is byte for byte the same and only the buffer has grown, now sized from the
    // NeededSize of the first answer.
    const tKeyValueBearbeitung large = Call(request, small.GetInteger(QStringLiteral("NeededSize")) + 1);
    EXPECT_EQ(large.GetStringIdx(QStringLiteral("OpBuchung"), 1), QStringLiteral("TRUE"));
    EXPECT_EQ(Count(QStringLiteral("DateiAttachment = 'OpNummer=31#'")), 1);
    EXPECT_EQ(sent, 1);
}

// Lets the hook throw after the second of three bookings and checks that the transaction takes
// back everything: bookings, newly filed payees and the account balance.
TEST_F(OpBuchungTest, AFailureAfterTheSecondBookingLeavesNone)
{
    // Both values are read before the submission, so the comparison at the end does not depend on
    // what the test database contains.
    const QString adressen = Text(QStringLiteral("SELECT COUNT(*) FROM Adressen"));
    const QString stand = Text(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(kOnlineGiro));
    afterBooking = [](int n) {
        if (n == 2)
            throw std::runtime_error("Datenträger voll");
    };
    Online();
    const tKeyValueBearbeitung a =
        Call(Account("UeLaEinreichungSammler", 1) + Order(1, QStringLiteral("Neu Eins"), QStringLiteral("33355555"), QStringLiteral("1,00"), 41)
             + Order(2, QStringLiteral("Neu Zwei"), QStringLiteral("33355555"), QStringLiteral("2,00"), 42)
             + Order(3, QStringLiteral("Neu Drei"), QStringLiteral("33355555"), QStringLiteral("3,00"), 43));
    // The bank has accepted the orders, and a failed booking does not alter that result.
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    // The third order was not even tried when the exception came, yet it reports FALSE like the
    // other two, because it too was due to be booked.
    for (int n : {1, 2, 3})
        EXPECT_EQ(a.GetStringIdx(QStringLiteral("OpBuchung"), n), QStringLiteral("FALSE")) << n;
    EXPECT_EQ(Count(QStringLiteral("DateiAttachment LIKE 'OpNummer=*'")), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM Adressen")), adressen);
    EXPECT_EQ(Text(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(kOnlineGiro)), stand);
}

// Checks the two ways in which opening the data file is refused, a login that does not resolve to
// an allowed file and a wrong password. Hashes taken beforehand show that neither attempt changed
// a file.
TEST_F(OpBuchungTest, RefusedLoginsAndPasswordsTouchNoFile)
{
    const QString other = home.file(QStringLiteral("Anderswo"));
    QDir().mkpath(other);
    const QString otherFile = QDir(other).filePath(QStringLiteral("Haushalt.pxd"));
    ASSERT_TRUE(QFile::copy(Pxd(), otherFile));
    const QByteArray otherHash = DBStatus::FileHash(otherFile);
    const QByteArray ownHash = DBStatus::FileHash(Pxd());
    Online();
    // In turn a path that climbs out and back to the real database, a climbing path to nothing, a
    // full path into another folder, and a name with a foreign extension. The first shows that the
    // form of the login counts, not just where it ends up.
    for (const QString& login : {QStringLiteral("../Datenbanken/Haushalt"), QStringLiteral("../x"), otherFile, QStringLiteral("Haushalt.mdb")}) {
        const tKeyValueBearbeitung a = Call(Account("UeLaEinreichungEinzel", 1, login)
                                            + Order(1, QStringLiteral("Erika Beispiel"), QStringLiteral("33355555"), QStringLiteral("1,00"), 51));
        // The submission runs as usual, without a booking.
        EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << login.toStdString();
        EXPECT_FALSE(a.KeyExistsIdx(QStringLiteral("OpBuchung"), 1)) << login.toStdString();
    }
    EXPECT_EQ(DBStatus::FileHash(otherFile), otherHash);
    EXPECT_EQ(DBStatus::FileHash(Pxd()), ownHash);
    // Besides the unchanged content, no lock or temporary file may have been left next to the
    // database.
    EXPECT_EQ(QDir(other).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Haushalt.pxd")});

    // A packed database with a user password: the wrong one leaves the archive as it was.
    TDBStatus st;
    // The password hash stored in the data must be in place before packing, since the archive is
    // made from this file with the same hash.
    ASSERT_TRUE(st.SetUserdatenWert(Pxd(), QStringLiteral("Passwort"), HashPasswordDES(QStringLiteral("geheim"))));
    ASSERT_TRUE(DBStatus::PackArchiv(Pxd(), Pxz(), HashPasswordDES(QStringLiteral("geheim"))));
    // With the open file gone, the archive is all that is left, so the request has to get past its
    // password.
    ASSERT_TRUE(QFile::remove(Pxd()));
    const QByteArray archive = DBStatus::FileHash(Pxz());
    QStringList wrong = Account("UeLaEinreichungEinzel", 1) + Order(1, QStringLiteral("Erika Beispiel"), QStringLiteral("33355555"), QStringLiteral("1,00"), 52);
    wrong.replace(wrong.indexOf(QStringLiteral("OpUserPasswort=")), QStringLiteral("OpUserPasswort=falsch"));
    const tKeyValueBearbeitung a = Call(wrong);
    EXPECT_FALSE(a.KeyExistsIdx(QStringLiteral("OpBuchung"), 1));
    EXPECT_EQ(DBStatus::FileHash(Pxz()), archive);
    // Neither an unpacked database nor a helper file may remain after the refusal.
    EXPECT_EQ(Listing(), QStringList{kName + QStringLiteral(".pxz")});
    QFile log(NetbankLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // The reason goes to the log; the answer merely lacks the OpBuchung key.
    EXPECT_TRUE(text.contains("Passwort ist nicht korrekt"));
    EXPECT_FALSE(text.contains("falsch"));
}

// Covers both states of a packed database. If the service unpacked it, it packs it again after the
// booking; if another program holds the file open, the booking goes into that file and the file
// stays.
TEST_F(OpBuchungTest, APackedDatabaseIsBookedAndPackedAgainUnlessTheMainProgramHasItOpen)
{
    ASSERT_TRUE(DBStatus::PackArchiv(Pxd(), Pxz(), HashPasswordDES(DefaultDatenbankPasswort())));
    ASSERT_TRUE(QFile::remove(Pxd()));
    Online();
    // Here the login is the archive's full path, which is accepted because it lies in the
    // configured folder.
    tKeyValueBearbeitung a = Call(Account("UeLaEinreichungEinzel", 1, Pxz())
                                  + Order(1, QStringLiteral("Erika Beispiel"), QStringLiteral("33355555"), QStringLiteral("7,00"), 61));
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("OpBuchung"), 1), QStringLiteral("TRUE")) << a.GetText().toStdString();
    // By the time Call returns, the database has been closed and packed again, so the archive
    // stands alone in the folder.
    EXPECT_EQ(Listing(), QStringList{kName + QStringLiteral(".pxz")});
    // The archive holds the booking.
    const QString check = home.file(QStringLiteral("check.pxd"));
    // Extracts to a place outside the database folder, so the check does not itself create the
    // unpacked file that the service looks for.
    ASSERT_EQ(DBStatus::ExtractArchiv(Pxz(), HashPasswordDES(DefaultDatenbankPasswort()), check), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE DateiAttachment = 'OpNummer=61#'"), check), QStringLiteral("1"));

    // The main program has the file open (its archive stays meanwhile): booked in place, left unpacked.
    ASSERT_TRUE(QFile::copy(check, Pxd()));
    // Plays the part of the main program by holding the lock file beside the database. It is
    // released when the test ends, so it covers the whole request.
    QLockFile main(Pxd() + QStringLiteral(".lock"));
    ASSERT_TRUE(main.tryLock(0));
    a = Call(Account("UeLaEinreichungEinzel", 1) + Order(1, QStringLiteral("Erika Beispiel"), QStringLiteral("33355555"), QStringLiteral("8,00"), 62));
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("OpBuchung"), 1), QStringLiteral("TRUE")) << a.GetText().toStdString();
    EXPECT_TRUE(QFileInfo::exists(Pxd()));
    EXPECT_EQ(Count(QStringLiteral("DateiAttachment = 'OpNummer=62#'")), 1);
}

// Uses the table classes without the service, bank or session, to check results for unknown ids,
// incomplete requests, rounding and payee searches.
TEST_F(OpBuchungTest, TableObjectsOnTheirOwn)
{
    auto db = Connect();
    auto konten = TBaseDzo::Create<TDzoKontoUndAllg>(db.get());
    auto adressen = TBaseDzo::Create<TDZOAdrNbExt>(db.get());
    // The booking table works with the account table, so it gets the same object, which has to
    // exist first and live longer.
    auto buchungen = TBaseDzo::Create<TDzoBuchungNbExt>(db.get(), konten.get());
    // Accounts without online access are not found by number and bank code.
    EXPECT_EQ(konten->FindKontoID(QStringLiteral("12345678"), QStringLiteral("33355555")), kOnlineGiro);
    EXPECT_EQ(konten->FindKontoID(QStringLiteral("1001"), QString()), -1);
    EXPECT_EQ(konten->GetKontoname(999), QString());
    EXPECT_EQ(konten->RefreshBalance(999), QStringLiteral("0,00"));

    // Missing data writes nothing.
    tKeyValueBearbeitung r, a;
    r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    r.AddInteger(QStringLiteral("KontoId"), test::testdb::Giro);
    const int vorher = Count(QStringLiteral("1 = 1"));
    // Action, type and account alone are not enough; the request is refused with -3 and the row
    // count must stay the same.
    buchungen->ExecuteAktion(r, a);
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), -3);
    EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("Zum Erzeugen der Buchung fehlen Daten."));
    EXPECT_EQ(Count(QStringLiteral("1 = 1")), vorher);

    // A booking on an offline account: the balance date becomes its latest value date.
    const double valuta = toDayNumber(QDate(2026, 3, 9));
    // Completes the same request instead of building a new one, so the difference between refusal
    // and success is just these five values. The default number format is enough for a date
    // without a time of day.
    for (const auto& [key, value] : {std::pair{"Valuta", QString::number(valuta)}, {"EmpfAdressID", QStringLiteral("0")}, {"Waehrung", QStringLiteral("EUR")},
                                     {"BetragEur", QStringLiteral("-10.125")}, {"Standort", QStringLiteral("3")}})
        r.AddString(QString::fromLatin1(key), value);
    buchungen->ExecuteAktion(r, a);
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
    const QString id = QString::number(a.GetInteger(QStringLiteral("BuchungID")));
    // -10.125 becomes -10.13, that is -1013 cents: the half cent is rounded away from zero.
    EXPECT_EQ(toCents(Number(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = ") + id)), -1013);
    EXPECT_EQ(Number(QStringLiteral("SELECT SaldoVom FROM KontoIntern WHERE KontoID = %1").arg(test::testdb::Giro)), valuta);

    // Only searching finds the payee and changes nothing; an unknown one gives 0.
    const TDZOAdrNbExt::Payee neu =
        adressen->FindOrCreatePayee(false, true, QStringLiteral("Gärtnerei Blüm"), QStringLiteral("1"), QStringLiteral("2"), true, 5, false);
    ASSERT_GT(neu.adressId, 0);
    EXPECT_TRUE(neu.own);
    // The search gives no bank details, so the 1 and 2 checked below can only come from the stored
    // address.
    const TDZOAdrNbExt::Payee such = adressen->FindOrCreatePayee(true, false, QStringLiteral("Gärtnerei Blüm"), QString(), QString(), false, 0, false);
    EXPECT_EQ(such.adressId, neu.adressId);
    EXPECT_EQ(such.blz + such.kontoNr, QStringLiteral("12"));
    EXPECT_EQ(such.buchungId, 5);
    EXPECT_EQ(adressen->FindOrCreatePayee(true, false, QStringLiteral("Niemand"), QString(), QString(), false, 0, false).adressId, 0);
    // Even a call that may create an address gives 0 for an unknown name when bank code and
    // account number are empty.
    EXPECT_EQ(adressen->FindOrCreatePayee(false, true, QStringLiteral(" Unbekannt "), QString(), QString(), false, 0, false).adressId, 0);
}

TEST(OpBuchungTexte, PurposeAndMissingData)
{
    // Two lines of 27 characters make 54, however short the texts are.
    EXPECT_EQ(tDataDb::PurposeText(QStringLiteral("Rechnung 4711"), QStringLiteral("Kunde 08")).size(), 54);
    // Padding does not shorten: a first line of 28 characters stays whole, and 28 plus 27 gives
    // 55.
    EXPECT_EQ(tDataDb::PurposeText(QString(28, QLatin1Char('x')), QString()).size(), 55);
    // The outer blanks go first, then each line-break character becomes three dots: six for the
    // pair after A, three for the single one after B.
    EXPECT_EQ(TDZOAdrNbExt::WorkingName(QStringLiteral("  A\r\nB\nC ")), QStringLiteral("A......B...C"));
}

} // namespace
} // namespace px::services::netbank
