#include "services/common/Dialup.h"

#include "services/common/ServiceLog.h"
#include "testsupport/TestHome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace px::services {
namespace {

class ScriptedProbe : public ConnectionProbe {
public:
    bool available = true;
    bool connected = false;
    bool dialWorks = true;
    int dials = 0, hangUps = 0;

    bool Available() override { return available; }
    bool Query(int& flags) override
    {
        flags = connected ? 2 : 0;
        return connected;
    }
    bool Dial() override
    {
        ++dials;
        connected = dialWorks;
        return dialWorks;
    }
    void HangUp() override
    {
        ++hangUps;
        connected = false;
    }
};

QString LogText(const ServiceLog& log)
{
    QFile f(log.FileName());
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

TEST(Dialup, AnExistingConnectionStaysUp)
{
    test::TempHome home;
    ServiceLog log(NetbankLogPath(), true);
    auto probe = std::make_shared<ScriptedProbe>();
    probe->connected = true;
    Dialup d(&log, probe);
    std::int32_t code = 0;
    QString state;
    EXPECT_TRUE(d.EnsureConnection(code, state));
    EXPECT_EQ(state, QStringLiteral("Internet connected via LAN"));
    EXPECT_TRUE(d.ExistedBefore());
    EXPECT_TRUE(d.SetConnection(false, state));
    EXPECT_EQ(probe->hangUps, 0);
    EXPECT_TRUE(probe->connected);
    const QString text = LogText(log);
    EXPECT_TRUE(text.contains(QStringLiteral("Verbindung   : Aufbau:Internet connected via LAN (already existing)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Verbindung   : Abbau :nein, da Verbindung bereits existierte")));
}

TEST(Dialup, DialledConnectionIsHungUp)
{
    auto probe = std::make_shared<ScriptedProbe>();
    Dialup d(nullptr, probe);
    std::int32_t code = 0;
    QString state;
    EXPECT_FALSE(d.CheckConnection());
    EXPECT_TRUE(d.EnsureConnection(code, state));
    EXPECT_TRUE(d.Dialled());
    EXPECT_FALSE(d.ExistedBefore());
    EXPECT_TRUE(d.SetConnection(false, state));
    EXPECT_EQ(probe->hangUps, 1);
    EXPECT_EQ(state, QStringLiteral("Internet not connected"));
    EXPECT_FALSE(d.Dialled());
}

TEST(Dialup, FailuresGiveTheirCodes)
{
    struct Case {
        const char* name;
        bool available, dialWorks;
        std::int32_t codeIn, codeOut;
        const char* state;
    } cases[] = {
        {"dial cancelled", true, false, 0, -1016, "Internet Anwahl abgebrochen"},
        {"state unknown to the system", false, true, 0, -1, "MS InternetExplorer 5.5(oder höher) ist nicht korrekt installiert"},
        {"an earlier error stays", true, true, -1007, -1007, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto probe = std::make_shared<ScriptedProbe>();
        probe->available = c.available;
        probe->dialWorks = c.dialWorks;
        Dialup d(nullptr, probe);
        std::int32_t code = c.codeIn;
        QString state;
        EXPECT_FALSE(d.EnsureConnection(code, state));
        EXPECT_EQ(code, c.codeOut);
        EXPECT_EQ(state, QString::fromUtf8(c.state));
        EXPECT_EQ(d.Cancelled(), c.codeOut == Dialup::kRcCancelled);
    }
}

TEST(Dialup, SystemProbeAnswersWithoutBlocking)
{
    // Whatever the machine's network, the system's probe answers and never dials.
    Dialup d(nullptr, SystemConnectionProbe());
    QString state;
    const bool connected = d.GetConnectionState(state);
    EXPECT_EQ(state.startsWith(QStringLiteral("Internet connected")), connected);
}

} // namespace
} // namespace px::services
