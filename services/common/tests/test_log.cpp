#include "services/common/ServiceLog.h"

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "services/common/ResultTexts.h"
#include "services/common/ServiceProtocol.h"
#include "services/common/ServiceSettings.h"
#include "testsupport/TestHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace px::services {
namespace {

const QChar kSep(3);

QString Req(const QStringList& entries) { return entries.join(kSep); }

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ServiceLog, MasksEverySecretValue)
{
    const QString m = QStringLiteral("*****");
    struct Case {
        const char* name;
        QString in, out;
    } cases[] = {
        {"password, TAN and indexed TAN",
         Req({QStringLiteral("Funktion=SendeUeb"), QStringLiteral("Passwort=geheim"), QStringLiteral("Tan=123456"),
              QStringLiteral("Tan_2=654321"), QStringLiteral("Betrag=1,00")}),
         Req({QStringLiteral("Funktion=SendeUeb"), QStringLiteral("Passwort=") + m, QStringLiteral("Tan=") + m,
              QStringLiteral("Tan_2=") + m, QStringLiteral("Betrag=1,00")})},
        {"login password before the password",
         Req({QStringLiteral("OpUserPasswort=abc"), QStringLiteral("OpUserLogin=demo"), QStringLiteral("Passwort=x")}),
         Req({QStringLiteral("OpUserPasswort=") + m, QStringLiteral("OpUserLogin=demo"), QStringLiteral("Passwort=") + m})},
        {"longer key names ending in a secret key", QStringLiteral("UserPasswort=ab") + kSep + QStringLiteral("NewPin=1"),
         QStringLiteral("UserPasswort=") + m + kSep + QStringLiteral("NewPin=") + m},
        {"any case", Req({QStringLiteral("TAN=1"), QStringLiteral("tan=2"), QStringLiteral("pin=3"), QStringLiteral("PIN=4"), QStringLiteral("PASSWORT=5")}),
         Req({QStringLiteral("TAN=") + m, QStringLiteral("tan=") + m, QStringLiteral("pin=") + m, QStringLiteral("PIN=") + m, QStringLiteral("PASSWORT=") + m})},
        {"any form", Req({QStringLiteral("Kennwort=a"), QStringLiteral("Password=b"), QStringLiteral("PinNeu=c"), QStringLiteral("Geheimzahl=d"),
                          QStringLiteral("Tan1=e"), QStringLiteral("TANListe=f"), QStringLiteral("S2_Tan_3=g"), QStringLiteral("InternalUseKey=h")}),
         Req({QStringLiteral("Kennwort=") + m, QStringLiteral("Password=") + m, QStringLiteral("PinNeu=") + m, QStringLiteral("Geheimzahl=") + m,
              QStringLiteral("Tan1=") + m, QStringLiteral("TANListe=") + m, QStringLiteral("S2_Tan_3=") + m, QStringLiteral("InternalUseKey=") + m})},
        {"names that mean a secret, however written",
         Req({QStringLiteral("Kartenpin=1"), QStringLiteral("Chipkartenpin=2"), QStringLiteral("pInCoDe=3"), QStringLiteral("Passphrase=4"),
              QStringLiteral("Secret=5"), QStringLiteral("Token=6"), QStringLiteral("Userkey=7"), QStringLiteral("pw=8"),
              QStringLiteral("Zugangscode=9"), QStringLiteral("Pin-Code=10"), QStringLiteral("PIN Code=11")}),
         Req({QStringLiteral("Kartenpin=") + m, QStringLiteral("Chipkartenpin=") + m, QStringLiteral("pInCoDe=") + m, QStringLiteral("Passphrase=") + m,
              QStringLiteral("Secret=") + m, QStringLiteral("Token=") + m, QStringLiteral("Userkey=") + m, QStringLiteral("pw=") + m,
              QStringLiteral("Zugangscode=") + m, QStringLiteral("Pin-Code=") + m, QStringLiteral("PIN Code=") + m})},
        {"plurals, other words and other languages for secrets",
         Req({QStringLiteral("TANs=111111,222222"), QStringLiteral("PINs=1234"), QStringLiteral("Transaktionsnummer=123456"),
              QStringLiteral("Schlüssel=abc"), QStringLiteral("Schluessel=abc"), QStringLiteral("Kennwörter=a;b"), QStringLiteral("PUK=12345678"),
              QStringLiteral("CVC=123"), QStringLiteral("CVV2=456"), QStringLiteral("OTP=987654"), QStringLiteral("Einmalcode=4711"),
              QStringLiteral("Authorization=Bearer x.y.z"), QStringLiteral("Cookie=sid=1"), QStringLiteral("Set-Cookie=sid=2"),
              QStringLiteral("SessionId=ab12"), QStringLiteral("Session-ID=cd34"), QStringLiteral("JSESSIONID=ef56")}),
         Req({QStringLiteral("TANs=") + m, QStringLiteral("PINs=") + m, QStringLiteral("Transaktionsnummer=") + m, QStringLiteral("Schlüssel=") + m,
              QStringLiteral("Schluessel=") + m, QStringLiteral("Kennwörter=") + m, QStringLiteral("PUK=") + m, QStringLiteral("CVC=") + m,
              QStringLiteral("CVV2=") + m, QStringLiteral("OTP=") + m, QStringLiteral("Einmalcode=") + m, QStringLiteral("Authorization=") + m,
              QStringLiteral("Cookie=") + m, QStringLiteral("Set-Cookie=") + m, QStringLiteral("SessionId=") + m, QStringLiteral("Session-ID=") + m,
              QStringLiteral("JSESSIONID=") + m})},
        {"a PIN or TAN in free text",
         Req({QStringLiteral("RCText=Die PIN 12345 ist falsch"), QStringLiteral("RCText_1=TAN: 482913 verbraucht"),
              QStringLiteral("RCText_2=Ihre PIN lautet 24680."), QStringLiteral("Info=mobileTAN A7K9Q2 gilt 5 Minuten"),
              QStringLiteral("Bankmeldung mit Einmalcode 771234")}),
         Req({QStringLiteral("RCText=Die PIN ***** ist falsch"), QStringLiteral("RCText_1=TAN: ***** verbraucht"),
              QStringLiteral("RCText_2=Ihre PIN lautet *****."), QStringLiteral("Info=mobileTAN ***** gilt 5 Minuten"),
              QStringLiteral("Bankmeldung mit Einmalcode *****")})},
        {"numbers in free text that are no secret",
         Req({QStringLiteral("RCText=Die PIN ist falsch. Konto 1234567 gesperrt"), QStringLiteral("RCText=Noch 3 TANs"),
              QStringLiteral("RCText=Betrag 100,00 EUR an Konto 532013000"), QStringLiteral("RCText=Die TAN ist ungültig oder bereits verbraucht")}),
         Req({QStringLiteral("RCText=Die PIN ist falsch. Konto 1234567 gesperrt"), QStringLiteral("RCText=Noch 3 TANs"),
              QStringLiteral("RCText=Betrag 100,00 EUR an Konto 532013000"), QStringLiteral("RCText=Die TAN ist ungültig oder bereits verbraucht")})},
        {"secrets by use", Req({QStringLiteral("Parameter0=1234"), QStringLiteral("clgaparam4=9")}),
         Req({QStringLiteral("Parameter0=") + m, QStringLiteral("clgaparam4=") + m})},
        {"the length stays hidden", Req({QStringLiteral("Pin=1"), QStringLiteral("Pin=12345678901234567890")}),
         Req({QStringLiteral("Pin=") + m, QStringLiteral("Pin=") + m})},
        {"key=value text inside a value", Req({QStringLiteral("UserPasswort=a=b"), QStringLiteral("RCText=Tan=123 falsch")}),
         Req({QStringLiteral("UserPasswort=") + m, QStringLiteral("RCText=Tan=") + m})},
        {"an entry beginning with its equals sign", Req({QStringLiteral("=x=Passwort=geheim"), QStringLiteral("=Pin=1")}),
         Req({QStringLiteral("=x=Passwort=") + m, QStringLiteral("=Pin=") + m})},
        {"empty values", Req({QStringLiteral("Tan="), QStringLiteral("InternalUseKey=k")}), Req({QStringLiteral("Tan="), QStringLiteral("InternalUseKey=") + m})},
        {"no secret", Req({QStringLiteral("Standort=3"), QStringLiteral("Bestand=1"), QStringLiteral("Tankstelle=Aral"), QStringLiteral("Pinnwand=x"),
                           QStringLiteral("RCText=a=b"), QStringLiteral("RC=0"), QStringLiteral("Check :Internet connected via LAN")}),
         Req({QStringLiteral("Standort=3"), QStringLiteral("Bestand=1"), QStringLiteral("Tankstelle=Aral"), QStringLiteral("Pinnwand=x"),
              QStringLiteral("RCText=a=b"), QStringLiteral("RC=0"), QStringLiteral("Check :Internet connected via LAN")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ServiceLog::Mask(c.in), c.out);
    }
}

TEST(ServiceLog, CaptionsAndElapsedTime)
{
    EXPECT_EQ(ServiceLog::PadCaption(QStringLiteral("Request")), QStringLiteral("Request      "));
    EXPECT_EQ(ServiceLog::PadCaption(QStringLiteral("TD Create (CreateOnline)")), QStringLiteral("TD Create (CreateOnline)"));
    EXPECT_EQ(ServiceLog::ElapsedCaption(1.5), QStringLiteral("[  1.500000s]"));
}

TEST(ServiceLog, AppendsLinesToAPrivateFileAndRotatesOnce)
{
    test::TempHome home;
    platform::setFixedNow(QDateTime(QDate(2006, 3, 14), QTime(9, 5, 7)));
    const QString path = NetbankLogPath();
    ServiceLog off(path, false);
    EXPECT_FALSE(off.Write(QStringLiteral("Request"), QStringLiteral("x")));
    EXPECT_FALSE(QFile::exists(path));

    ServiceLog log(path, true);
    ASSERT_TRUE(log.Write(QStringLiteral("Request"), QStringLiteral("Passwort=ab") + kSep + QStringLiteral("Empfänger=Müller")));
    ASSERT_TRUE(log.WriteElapsed(0.25, QStringLiteral("RC=0")));
    EXPECT_EQ(ReadAll(path), QByteArray("Neuanlage der LOG-Datei\r\n"
                                        "14.03.2006 09:05:07 Request      : Passwort=*****\x03"
                                        "Empf\xe4nger=M\xfcller\r\n"
                                        "14.03.2006 09:05:07 [  0.250000s]: RC=0\r\n"));
    // Nobody but the user reads it.
    EXPECT_EQ(QFile::permissions(path) & 0x00FF, 0);

    {
        QFile big(path);
        ASSERT_TRUE(big.open(QIODevice::Append));
        big.write(QByteArray(ServiceLog::kMaxBytes, 'z'));
    }
    ASSERT_TRUE(log.Write(QStringLiteral("Request"), QStringLiteral("neu")));
    EXPECT_GT(QFileInfo(path + QStringLiteral(".1")).size(), ServiceLog::kMaxBytes);
    EXPECT_TRUE(ReadAll(path).startsWith("Neuanlage der LOG-Datei\r\n14.03.2006 09:05:07 Request      : neu"));

    // A log that cannot be written answers false and nothing else.
    ServiceLog nowhere(home.file(QStringLiteral("fehlt/ordner/netbank.log")), true);
    EXPECT_FALSE(nowhere.Write(QStringLiteral("Request"), QStringLiteral("x")));
    platform::resetClock();
}

TEST(ServiceLog, TheProtocolLogsRequestAndAnswerMasked)
{
    test::TempHome home;
    ServiceLog log(NetbankLogPath(), true);
    ServiceProtocol p(RcText(-1));
    p.SetLog(&log);
    p.Register(QStringLiteral("Login"), [](ServiceProtocol& self) {
        self.Answer().AddInteger(QStringLiteral("RC"), 0);
        self.Answer().AddString(QStringLiteral("Passwort"), self.Request().GetString(QStringLiteral("Passwort")));
        self.Reply();
    });
    QByteArray request = Req({QStringLiteral("Funktion=Login"), QStringLiteral("Passwort=geheim")}).toUtf8();
    request.resize(200, '\0');
    char* address = request.data();
    std::int32_t size = 200;
    p.Run(&address, &size);
    const QByteArray text = ReadAll(log.FileName());
    EXPECT_FALSE(text.contains("geheim"));
    EXPECT_TRUE(text.contains("Request      : Funktion=Login\x03Passwort=*****\r\n"));
    EXPECT_TRUE(text.contains("s]: RC=0\x03Passwort=*****\r\n"));
}

TEST(ServiceSettings, NetbankSwitchesFromTheUsersIniElseOff)
{
    test::TempHome home;
    EXPECT_FALSE(ReadNetbankLogSwitches().kvbLog);
    QFile user(QDir(platform::configDir()).filePath(QStringLiteral("netbank.ini")));
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write("[Logging]\r\nKVBLOG=1\r\nCeptScreen=0\r\n");
    user.close();
    const NetbankLogSwitches s = ReadNetbankLogSwitches();
    EXPECT_TRUE(s.kvbLog);
    EXPECT_FALSE(s.ceptScreen);
}

TEST(ResultTexts, TableAndUnknownCodes)
{
    struct Case {
        std::int32_t code;
        const char* text;
    } cases[] = {
        {0, "OK"},
        {-7, "Undefinierter Fehler (-7)"},
        {-1016, "Bearbeitung abgebrochen"},
        {-1004, "Kontonummer und BLZ sind nicht plausibel"},
        {-99, "globaler Datenpuffer für Rückgabestring zu klein"},
        {-2147467259, "Das Passwort passt nicht zum Sicherheitsmedium (Datei). Bitte achten Sie auch auf Groß-/Kleinschreibung."},
        {-5300, "Es konnte kein HBCI-Konto mit diesen Schlüsseldaten: \"Benutzerkennung, KundenId, Produkt, ...\" gefunden werden."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RcText(c.code), QString::fromUtf8(c.text)) << c.code;
}

} // namespace
} // namespace px::services
