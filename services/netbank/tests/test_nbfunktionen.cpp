#include "services/netbank/NbFunktionen.h"
#include "services/netbank/tests/NetbankTestHilfen.h"

#include "platform/Clock.h"
#include "platform/banking/SimulatedBank.h"
#include "platform/banking/tests/SimBankFixture.h"
#include "services/common/ResultTexts.h"
#include "services/common/ServiceSettings.h"
#include "testsupport/TestHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>

namespace px::services::netbank {
namespace {

const QChar kSep(3);

using AlwaysOnline = px::test::AlwaysOnline;

// Answers each request with the next scripted text and keeps what it was sent.
class ScriptedComponent : public platform::IBankingComponent {
public:
    QStringList* sent;
    std::deque<QString>* answers;
    ScriptedComponent(QStringList* s, std::deque<QString>* a) : sent(s), answers(a) {}
    bool processRequest(const QString& request, QString& response, QString& error) override
    {
        sent->append(request);
        if (answers->empty()) {
            error = QStringLiteral("keine Antwort");
            return false;
        }
        response = answers->front();
        answers->pop_front();
        return true;
    }
    void cancelRequest() override {}
    void setTdbPfad(const QString&) override {}
    QString tdbPfad() const override { return {}; }
};

QString Header(const char* rc, const char* text)
{
    return QStringLiteral("<BC_RESPONSE><Header><Ergebnis>%1</Ergebnis><Meldung>%2</Meldung></Header></BC_RESPONSE>")
        .arg(QString::fromUtf8(rc), QString::fromUtf8(text));
}

struct NetbankTest : ::testing::Test {
    test::TempHome home;
    platform::SimulatedBank* bank = nullptr;
    QStringList sent;
    std::deque<QString> answers;
    bool scripted = false;
    bool userAnswers = true;
    QStringList asked;
    std::deque<QString> tans{QStringLiteral("111111"), QStringLiteral("222222"), QStringLiteral("333333")};
    std::unique_ptr<TNetbank> nb;

    void SetUp() override { platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0))); }
    void TearDown() override { platform::resetClock(); }

    void Start(bool withLog = false)
    {
        NetbankUmgebung env;
        env.probe = std::make_shared<AlwaysOnline>();
        env.fileVersion = QStringLiteral("6.1.0.12");
        env.logEnabled = withLog;
        env.ceptScreen = withLog;
        env.logPath = NetbankLogPath();
        env.secretEntry = [this](const QString& what, QString& value) {
            asked << what;
            if (!userAnswers)
                return false;
            if (what == QLatin1String("PIN")) {
                value = QStringLiteral("24680");
            } else {
                value = tans.empty() ? QStringLiteral("999999") : tans.front();
                if (!tans.empty())
                    tans.pop_front();
            }
            return true;
        };
        env.createComponent = [this](SecretEntry bankEntry) -> std::unique_ptr<platform::IBankingComponent> {
            if (scripted)
                return std::make_unique<ScriptedComponent>(&sent, &answers);
            auto b = std::make_unique<platform::SimulatedBank>(home.file(QStringLiteral("simbank")));
            QString error;
            EXPECT_TRUE(b->loadScenarioJson(test::kSmallScenario, &error)) << error.toStdString();
            b->OnSecret = std::move(bankEntry);
            bank = b.get();
            return b;
        };
        nb = std::make_unique<TNetbank>(std::move(env));
    }

    tKeyValueBearbeitung Call(const QStringList& entries, int size = 64 * 1024)
    {
        QByteArray buffer = entries.join(kSep).toUtf8();
        buffer.resize(size, '\0');
        char* address = buffer.data();
        std::int32_t n = size;
        nb->Protocol().Run(&address, &n);
        tKeyValueBearbeitung kv;
        kv.SetText(QString::fromUtf8(buffer.constData(), qsizetype(strnlen(buffer.constData(), std::size_t(size)))));
        return kv;
    }
    tKeyValueBearbeitung Online() { return Call({QStringLiteral("Funktion=CreateOnline"), QStringLiteral("AppHandle=77")}); }

    static QStringList Account(const char* funktion, int typ = 1)
    {
        return {QStringLiteral("Funktion=") + QString::fromLatin1(funktion), QStringLiteral("Blz=33355555"), QStringLiteral("KontoNr=12345678"),
                QStringLiteral("Waehrung=EUR"), QStringLiteral("ZugangsArt=CAT"), QStringLiteral("AuftragsTyp=%1").arg(typ),
                QStringLiteral("BWaehrung=EUR")};
    }
    static QStringList Order(int n, const QString& blz, const QString& amount, const QString& prefix = {})
    {
        const QString i = QString::number(n);
        return {prefix + QStringLiteral("EzName_") + i + QStringLiteral("=Erika Beispiel"), prefix + QStringLiteral("EzBlz_") + i + QLatin1Char('=') + blz,
                prefix + QStringLiteral("EzKontoNr_") + i + QStringLiteral("=5550001"), prefix + QStringLiteral("Betrag_") + i + QLatin1Char('=') + amount,
                prefix + QStringLiteral("BWaehrung_") + i + QStringLiteral("=EUR"), prefix + QStringLiteral("VZweck0_") + i + QStringLiteral("=Rechnung ") + i};
    }
};

TEST_F(NetbankTest, FixedAnswers)
{
    Start();
    struct Case {
        const char* funktion;
        QStringList want;
    } cases[] = {
        {"GetDllVersion", {QStringLiteral("Version=06.01.00"), QStringLiteral("RC=0")}},
        {"IsVerifyOK", {QStringLiteral("RC=0")}},
        {"GetBankNameAndCity", {QStringLiteral("BankName=DummyName"), QStringLiteral("BankOrt=DummyOrt"), QStringLiteral("RC=0")}},
        {"CheckBLZKontoNr", {QStringLiteral("RC=0")}},
        {"GetMaxPurposeCount", {QStringLiteral("RC=2"), QStringLiteral("Info=Diese Funktion ist alt und sollte nicht mehr verwendet werden")}},
        {"GetZugangsliste",
         {QStringLiteral("Zugang_1=1"), QStringLiteral("ZugangText_1=CEPT"), QStringLiteral("Zugang_2=2"), QStringLiteral("ZugangText_2=HBCI"),
          QStringLiteral("Zugang_3=3"), QStringLiteral("ZugangText_3=CAT"), QStringLiteral("Anzahl=3"), QStringLiteral("RC=0")}},
        {"HbciKontaktInfo",
         {QStringLiteral("RC=0"), QStringLiteral("Anzahl=1"), QStringLiteral("Medium_1=DISK"), QStringLiteral("Synchronized_1=TRUE"),
          QStringLiteral("ManualUpd_1=FALSE"), QStringLiteral("HbciVersion_1=201"), QStringLiteral("KontaktName_1=unbekannt"), QStringLiteral("Blz_1=0"),
          QStringLiteral("BenutzerKennung_1="), QStringLiteral("KomService_1=2"), QStringLiteral("KomAddress_1=0.0.0.0")}},
        {"SetInternalUseKey", {QStringLiteral("RC=0")}},
        {"GetRzNummer", {QStringLiteral("RC=-1"), QStringLiteral("RCText=Undefinierter Fehler (-1)")}},
        {"changeUser", {QStringLiteral("RC=-1"), QStringLiteral("RCText=Undefinierter Fehler (-1)")}},
        {"CreateOnline",
         {QStringLiteral("RC=0"), QStringLiteral("OnlineWert=0"), QStringLiteral("CeptOk=TRUE"), QStringLiteral("HbciOk=TRUE"),
          QStringLiteral("CatOk=TRUE"), QStringLiteral("OpenVeltrumOk=FALSE")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call({QStringLiteral("Funktion=") + QString::fromLatin1(c.funktion)}).GetText(), c.want.join(kSep)) << c.funktion;

    const tKeyValueBearbeitung info = Call({QStringLiteral("Funktion=GetBankInfo")});
    EXPECT_TRUE(info.GetText().startsWith(QStringLiteral("ParamAnzahl=3") + kSep + QStringLiteral("Label_1=PIN") + kSep + QStringLiteral("Type_1=nu")));
    EXPECT_EQ(info.GetStringIdx(QStringLiteral("Default"), 2), QStringLiteral("PIN/TAN u. Parameter-Angaben"));
    EXPECT_EQ(info.GetStringIdx(QStringLiteral("Default"), 3), QStringLiteral("nicht mehr notwendig!"));
    EXPECT_EQ(info.GetInteger(QStringLiteral("BitInfoFeld0")), 226294);
    EXPECT_TRUE(info.GetText().endsWith(QStringLiteral("SupSamUeberweisung=TRUE")));

    // TerminateOnline answers nothing: the request stays in the buffer.
    EXPECT_EQ(Call({QStringLiteral("Funktion=TerminateOnline"), QStringLiteral("X=1")}).GetText(),
              QStringLiteral("Funktion=TerminateOnline") + kSep + QStringLiteral("X=1"));
    const tKeyValueBearbeitung destroyed = Call({QStringLiteral("Funktion=DestroyOnline")});
    EXPECT_EQ(destroyed.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_GT(destroyed.GetInteger(QStringLiteral("MaxDSFromDll")), 100);
    EXPECT_EQ(nb->Router(), nullptr);

    struct V {
        const char* in;
        const char* out;
    } versions[] = {{"6.1.0.12", "06.01.00"}, {"12.3.4.5", "12.03.04"}, {"6.0.5.123 Netbank", "06.00.05"}, {"", "00.00.00"}, {"7", "00.00.00"}};
    for (const V& v : versions)
        EXPECT_EQ(VersionText(QString::fromUtf8(v.in)), QString::fromUtf8(v.out)) << v.in;
}

TEST_F(NetbankTest, SingleOrdersStopAtTheFirstRefusal)
{
    Start();
    Online();
    const tKeyValueBearbeitung a = Call(Account("UeLaEinreichungEinzel") + Order(1, QStringLiteral("33355555"), QStringLiteral("10,00"))
                                        + Order(2, QStringLiteral("123"), QStringLiteral("20,00"))
                                        + Order(3, QStringLiteral("33355555"), QStringLiteral("30,00")));
    EXPECT_EQ(a.GetIntegerIdx(QStringLiteral("RC"), 1), 0);
    EXPECT_EQ(a.GetIntegerIdx(QStringLiteral("RC"), 2), -1);
    EXPECT_FALSE(a.KeyExistsIdx(QStringLiteral("RC"), 3));
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), -3);
    EXPECT_EQ(a.GetString(QStringLiteral("RCText")), a.GetStringIdx(QStringLiteral("RCText"), 2));
    EXPECT_FALSE(a.GetString(QStringLiteral("RCText")).isEmpty());
    EXPECT_TRUE(a.GetBooleanIdx(QStringLiteral("TanUsed"), 1));
    EXPECT_FALSE(a.GetBooleanIdx(QStringLiteral("TanUsed"), 2));
    EXPECT_EQ(a.GetString(QStringLiteral("Canceled")), QStringLiteral("FALSE"));
    // The user typed PIN and TAN for each order sent; the bank holds the one it accepted.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("PIN"), QStringLiteral("TAN"), QStringLiteral("PIN"), QStringLiteral("TAN")}));
    ASSERT_EQ(bank->state().accepted.size(), 1);
    EXPECT_EQ(bank->state().accepted.first().kind, QStringLiteral("UEBERWEISUNG"));
}

TEST_F(NetbankTest, CollectivesAndSections)
{
    Start();
    Online();
    const tKeyValueBearbeitung a = Call(Account("UeLaEinreichungSammler", 5) + Order(1, QStringLiteral("33355555"), QStringLiteral("1,00"))
                                        + Order(2, QStringLiteral("33355555"), QStringLiteral("2,00")));
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
    EXPECT_EQ(a.GetIntegerIdx(QStringLiteral("RC"), 1), 0);
    EXPECT_EQ(a.GetIntegerIdx(QStringLiteral("RC"), 2), 0);
    EXPECT_TRUE(a.GetBoolean(QStringLiteral("TanUsed")));
    ASSERT_EQ(bank->state().accepted.size(), 1);
    EXPECT_EQ(bank->state().accepted.first().kind, QStringLiteral("SAMMELLASTSCHRIFT"));

    QStringList two = {QStringLiteral("Funktion=SendeUebLas")};
    for (int s : {1, 2}) {
        const QString p = QStringLiteral("S%1_").arg(s);
        two << p + QStringLiteral("Blz=33355555") << p + QStringLiteral("KontoNr=12345678") << p + QStringLiteral("Waehrung=EUR")
            << p + QStringLiteral("AuftragsTyp=1") << p + QStringLiteral("BWaehrung=EUR") << p + QStringLiteral("ZugangsArt=CAT");
        two << Order(1, s == 1 ? QStringLiteral("33355555") : QStringLiteral("999"), QStringLiteral("3,00"), p);
    }
    const tKeyValueBearbeitung b = Call(two);
    EXPECT_EQ(b.GetStringSec(QStringLiteral("RC"), 0, 1), QStringLiteral("0"));
    EXPECT_EQ(b.GetStringSec(QStringLiteral("RC"), 0, 2), QStringLiteral("-4"));
    EXPECT_EQ(b.GetStringSec(QStringLiteral("RC"), 1, 2), QStringLiteral("-1"));
    EXPECT_EQ(b.GetInteger(QStringLiteral("RC")), -4);
    EXPECT_EQ(b.GetString(QStringLiteral("RCText")), QStringLiteral("Ausführung einer oder mehrerer Sammler fehlerhaft."));
    EXPECT_EQ(bank->state().accepted.size(), 2);
}

TEST_F(NetbankTest, RepeatAfterOverflowSendsTheCollectiveOnce)
{
    scripted = true;
    Start();
    Online();
    // A long bank text makes the answer larger than the request.
    answers = {Header("RC_OK", QByteArray(400, 'x').constData())};
    const QStringList request = Account("UeLaEinreichungSammler") + Order(1, QStringLiteral("33355555"), QStringLiteral("1,00"))
                                + Order(2, QStringLiteral("33355555"), QStringLiteral("2,00"));
    const tKeyValueBearbeitung small = Call(request, int(request.join(kSep).toUtf8().size()) + 100);
    ASSERT_EQ(small.GetInteger(QStringLiteral("RC")), -99);
    const tKeyValueBearbeitung large = Call(request, small.GetInteger(QStringLiteral("NeededSize")) + 1);
    EXPECT_EQ(large.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(large.GetStringIdx(QStringLiteral("RCText"), 2).size(), 400);
    EXPECT_EQ(sent.size(), 1);
}

TEST_F(NetbankTest, ScriptedAnswers)
{
    scripted = true;
    Start();
    Online();
    const QStringList one = Account("UeLaEinreichungEinzel") + Order(1, QStringLiteral("33355555"), QStringLiteral("1,00"));

    answers = {Header("RC_NOTVALIDTRANS", "Bitte ohne Prüfung"), Header("RC_OK", "angenommen")};
    tKeyValueBearbeitung a = Call(one);
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_FALSE(sent[0].contains(QStringLiteral("NoValidation")));
    EXPECT_TRUE(sent[1].endsWith(QStringLiteral("<NoValidation/></BusinessTransaction></BC_REQUEST>")));

    sent.clear();
    answers = {Header("RC_WARNING", "Ausgeführt, Empfängername abweichend")};
    a = Call(one);
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(a.GetIntegerIdx(QStringLiteral("RC"), 1), 0);
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("RCText"), 1), QStringLiteral("Ausgeführt, Empfängername abweichend"));

    // An unreadable amount refuses the whole submission before anything is sent.
    sent.clear();
    a = Call(Account("UeLaEinreichungEinzel") + Order(1, QStringLiteral("33355555"), QStringLiteral("1,00"))
             + Order(2, QStringLiteral("33355555"), QStringLiteral("1,234,56")));
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), -1007);
    EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("Fehlerhafte Betragsangabe"));
    EXPECT_TRUE(sent.isEmpty());

    // Purpose lines after a missing one are sent.
    answers = {Header("RC_OK", "")};
    a = Call(Account("UeLaEinreichungEinzel") + Order(1, QStringLiteral("33355555"), QStringLiteral("1,00")) + QStringList{QStringLiteral("VZweck2_1=zwei")});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].contains(QStringLiteral("<Zweck>Rechnung 1</Zweck><Zweck>zwei</Zweck>")));

    // No order at all.
    a = Call(Account("UeLaEinreichungEinzel"));
    EXPECT_EQ(a.GetText(), QStringLiteral("RC=-2") + kSep + QStringLiteral("RCText=keine Aufträge definiert"));
}

TEST_F(NetbankTest, NothingIsSentWithoutTheUser)
{
    Start();
    Online();
    userAnswers = false;
    const tKeyValueBearbeitung a = Call(Account("UeLaEinreichungSammler") + Order(1, QStringLiteral("33355555"), QStringLiteral("1,00")));
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), -1016);
    EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("Bearbeitung abgebrochen"));
    EXPECT_EQ(a.GetString(QStringLiteral("Canceled")), QStringLiteral("TRUE"));
    EXPECT_TRUE(bank->requestsReceived().isEmpty());
    EXPECT_TRUE(bank->state().accepted.isEmpty());

    // Without CreateOnline there is no component: every order fails with the online module's text.
    TearDown();
    nb.reset();
    Start();
    const tKeyValueBearbeitung b = Call(Account("UeLaEinreichungEinzel") + Order(1, QStringLiteral("33355555"), QStringLiteral("1,00")));
    EXPECT_EQ(b.GetInteger(QStringLiteral("RC")), -3);
    EXPECT_EQ(b.GetStringIdx(QStringLiteral("RCText"), 1), QStringLiteral("Fehler in Online-Modul"));
}

TEST_F(NetbankTest, TheLogHoldsNoSecret)
{
    Start(true);
    Online();
    Call(Account("UeLaEinreichungSammler") + Order(1, QStringLiteral("33355555"), QStringLiteral("1,00"))
         + QStringList{QStringLiteral("Passwort=pw1"), QStringLiteral("Tan=tan1"), QStringLiteral("Tan_2=tan2"), QStringLiteral("OpUserPasswort=op1"),
                       QStringLiteral("Pin=pin1"), QStringLiteral("OpUserLogin=demo")});
    QFile log(NetbankLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    for (const char* secret : {"pw1", "tan1", "tan2", "op1", "pin1", "24680", "111111"})
        EXPECT_FALSE(text.contains(secret)) << secret;
    EXPECT_TRUE(text.contains("netbank.dll Initialisierung: Logging aktiviert"));
    EXPECT_TRUE(text.contains("netbank.dll Initialisierung: CeptScreen-Logging aktiviert"));
    EXPECT_TRUE(text.contains("Request      : Funktion=UeLaEinreichungSammler"));
    EXPECT_TRUE(text.contains("Datenbank    : OP-Bearbeitung gew"));
}

} // namespace
} // namespace px::services::netbank
