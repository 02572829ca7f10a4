// The light banking service on the bus: the dispatch with its user check and error replies without
// a bus, then the host activated by a private session bus (dbus-daemon of this machine) answering a
// client connection and gdbus as a separate process.
#include "services/netbanklite/NblDBus.h"
#include "services/netbanklite/NblDienste.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QTemporaryDir>
#include "testsupport/CoreLimit.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace px;
using namespace px::services::nbl;

namespace {

QString Anfrage(const QString& funktion, const QString& weiter = {})
{
    tKeyValueBearbeitung r;
    r.AddString(QStringLiteral("Funktion"), funktion);
    if (!weiter.isEmpty())
        r.AddString(weiter.section(QLatin1Char('='), 0, 0), weiter.section(QLatin1Char('='), 1));
    return r.GetText();
}

TEST(NblHost, CreateCallReleaseForTheOwnUserOnly)
{
    TNblHost host(1000);
    // Another user is refused before anything runs.
    TNblErgebnis r = host.Aufruf(1001, QStringLiteral(":1.5"), kNblPfad, kNblSchnittstelle, QStringLiteral("Create"), {});
    EXPECT_TRUE(r.fehler);
    EXPECT_EQ(r.fehlerName, QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    EXPECT_EQ(host.Objekte(), 0);
    r = host.Aufruf(1000, QStringLiteral(":1.5"), kNblPfad, kNblSchnittstelle, QStringLiteral("Create"), {});
    ASSERT_FALSE(r.fehler) << r.text.toStdString();
    const QString pfad = r.werte.value(0).value<QDBusObjectPath>().path();
    EXPECT_EQ(pfad, kNblPfad + QStringLiteral("/1"));
    r = host.Aufruf(1001, QStringLiteral(":1.5"), pfad, kNblSchnittstelle, QStringLiteral("Funktion"), {Anfrage(QStringLiteral("HbciKontenForBlz"), QStringLiteral("Blz=33355555"))});
    EXPECT_TRUE(r.fehler);
    r = host.Aufruf(1000, QStringLiteral(":1.5"), pfad, kNblSchnittstelle, QStringLiteral("Funktion"), {Anfrage(QStringLiteral("HbciKontenForBlz"), QStringLiteral("Blz=33355555"))});
    ASSERT_FALSE(r.fehler);
    tKeyValueBearbeitung a;
    a.SetText(r.werte.value(0).toString());
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("KontoNr"), 1), QStringLiteral("12345678"));
    // Nothing beyond the three methods.
    for (const char* m : {"Funktion2", "Introspect2", "SetText"})
        EXPECT_TRUE(host.Aufruf(1000, QStringLiteral(":1.5"), pfad, kNblSchnittstelle, QString::fromLatin1(m), {}).fehler) << m;
    EXPECT_TRUE(host.Aufruf(1000, QStringLiteral(":1.5"), pfad, QStringLiteral("org.other"), QStringLiteral("Funktion"), {QStringLiteral("x")}).fehler);
    // A failing function is an error reply, the host goes on.
    GeldkartenLeserFabrik() = []() -> std::unique_ptr<TGeldkartenLeser> { throw std::runtime_error("Kartenleser defekt"); };
    r = host.Aufruf(1000, QStringLiteral(":1.5"), pfad, kNblSchnittstelle, QStringLiteral("Funktion"), {Anfrage(QStringLiteral("GKauslesen"))});
    ASSERT_FALSE(r.fehler);
    a.SetText(r.werte.value(0).toString());
    EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("Kartenleser defekt"));
    EXPECT_FALSE(host.Aufruf(1000, QStringLiteral(":1.5"), kNblPfad, kNblSchnittstelle, QStringLiteral("Release"), {QVariant::fromValue(QDBusObjectPath(pfad))}).fehler);
    EXPECT_EQ(host.Objekte(), 0);
    EXPECT_TRUE(host.Aufruf(1000, QStringLiteral(":1.5"), pfad, kNblSchnittstelle, QStringLiteral("Funktion"), {Anfrage(QStringLiteral("Internet"))}).fehler);

    // The objects of a caller that left the bus end with it; the others stay.
    for (const char* absender : {":1.7", ":1.7", ":1.8"})
        ASSERT_FALSE(host.Aufruf(1000, QString::fromLatin1(absender), kNblPfad, kNblSchnittstelle, QStringLiteral("Create"), {}).fehler);
    EXPECT_EQ(host.Namen(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(host.Abgemeldet(QStringLiteral(":1.7")), 2);
    EXPECT_EQ(host.Namen(), QStringList{QStringLiteral("4")});
    EXPECT_EQ(host.Abgemeldet(QStringLiteral(":1.9")), 0);
}

// A private session bus whose service folder names the host of this build.
struct PrivaterBus : ::testing::Test {
    QTemporaryDir dir;
    QProcess daemon;
    QString adresse;
    void SetUp() override
    {
        const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (dbus.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not on this machine";
        QFile dienst(dir.filePath(QStringLiteral("de.korvani.NetbankLite.service")));
        ASSERT_TRUE(dienst.open(QIODevice::WriteOnly));
        dienst.write("[D-BUS Service]\nName=de.korvani.NetbankLite\nExec=" PX_NBL_HOST " --idle-ms 2000\n");
        dienst.close();
        QFile conf(dir.filePath(QStringLiteral("bus.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                                  "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>session</type>"
                                  "<listen>unix:tmpdir=%1</listen><servicedir>%1</servicedir><policy context=\"default\">"
                                  "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                       .arg(dir.path())
                       .toUtf8());
        conf.close();
        daemon.start(dbus, {QStringLiteral("--config-file=") + conf.fileName(), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(daemon.waitForStarted(10000));
        while (!daemon.canReadLine())
            ASSERT_TRUE(daemon.waitForReadyRead(10000));
        adresse = QString::fromUtf8(daemon.readLine()).trimmed();
        ASSERT_FALSE(adresse.isEmpty());
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("nbl-test"));
        if (daemon.state() != QProcess::NotRunning) {
            daemon.terminate();
            daemon.waitForFinished(10000);
        }
    }
};

TEST_F(PrivaterBus, ActivatedHostAnswersAClientAndGdbus)
{
    QDBusConnection bus = QDBusConnection::connectToBus(adresse, QStringLiteral("nbl-test"));
    ASSERT_TRUE(bus.isConnected());
    QDBusMessage m = QDBusMessage::createMethodCall(kNblDienst, kNblPfad, kNblSchnittstelle, QStringLiteral("Create"));
    QDBusReply<QDBusObjectPath> neu = bus.call(m, QDBus::Block, 20000);
    ASSERT_TRUE(neu.isValid()) << neu.error().message().toStdString();
    const QString pfad = neu.value().path();
    QDBusMessage f = QDBusMessage::createMethodCall(kNblDienst, pfad, kNblSchnittstelle, QStringLiteral("Funktion"));
    f << Anfrage(QStringLiteral("HbciKontenForBlz"), QStringLiteral("Blz=33355555"));
    QDBusReply<QString> antwort = bus.call(f, QDBus::Block, 20000);
    ASSERT_TRUE(antwort.isValid()) << antwort.error().message().toStdString();
    tKeyValueBearbeitung a;
    a.SetText(antwort.value());
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("HauptBlz"), 1), QStringLiteral("33355555"));
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("KontoNr"), 1), QStringLiteral("12345678"));
    // The internet state through the system's network information answers without a crash.
    QDBusMessage netz = QDBusMessage::createMethodCall(kNblDienst, pfad, kNblSchnittstelle, QStringLiteral("Funktion"));
    netz << Anfrage(QStringLiteral("Internet"));
    QDBusReply<QString> netzAntwort = bus.call(netz, QDBus::Block, 20000);
    ASSERT_TRUE(netzAntwort.isValid()) << netzAntwort.error().message().toStdString();
    a.SetText(netzAntwort.value());
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    // An unknown member on the object is refused.
    QDBusMessage x = QDBusMessage::createMethodCall(kNblDienst, pfad, kNblSchnittstelle, QStringLiteral("Lesen"));
    EXPECT_EQ(bus.call(x, QDBus::Block, 20000).type(), QDBusMessage::ErrorMessage);

    // gdbus as an independent client of its own process.
    const QString gdbus = QStandardPaths::findExecutable(QStringLiteral("gdbus"));
    if (!gdbus.isEmpty()) {
        QProcess p;
        p.start(gdbus, {QStringLiteral("call"), QStringLiteral("--address"), adresse, QStringLiteral("--dest"), kNblDienst, QStringLiteral("--object-path"), pfad,
                        QStringLiteral("--method"), kNblSchnittstelle + QStringLiteral(".Funktion"), QStringLiteral("Funktion=internet")});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString aus = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(aus.contains(QStringLiteral("RC=-1"))) << aus.toStdString() << p.readAllStandardError().toStdString();
        EXPECT_TRUE(aus.contains(QStringLiteral("undefinierter Fehler -1"))) << aus.toStdString();
    }
    QDBusMessage r = QDBusMessage::createMethodCall(kNblDienst, kNblPfad, kNblSchnittstelle, QStringLiteral("Release"));
    r << QVariant::fromValue(QDBusObjectPath(pfad));
    EXPECT_EQ(bus.call(r, QDBus::Block, 20000).type(), QDBusMessage::ReplyMessage);
}

// The objects there are, as introspecting the root lists them.
int Objekte(QDBusConnection& bus)
{
    const QDBusMessage m = QDBusMessage::createMethodCall(kNblDienst, kNblPfad, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QDBusReply<QString> xml = bus.call(m, QDBus::Block, 20000);
    return xml.isValid() ? int(xml.value().count(QStringLiteral("<node name=\""))) : -1;
}

qint64 RssKiB(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').value(0).toLongLong();
    return -1;
}

// A client that creates many objects and goes without releasing them: they end with its connection,
// and the next clients' objects take the memory the first ones left.
TEST_F(PrivaterBus, ObjectsEndWithTheConnectionThatCreatedThem)
{
    constexpr int kObjekte = 1500;
    QDBusConnection bus = QDBusConnection::connectToBus(adresse, QStringLiteral("nbl-test"));
    ASSERT_TRUE(bus.isConnected());
    qint64 pid = 0, ersteSpitze = 0, spitze = 0;
    for (int runde = 1; runde <= 3; ++runde) {
        SCOPED_TRACE(runde);
        const QString name = QStringLiteral("nbl-kunde-%1").arg(runde);
        {
            QDBusConnection kunde = QDBusConnection::connectToBus(adresse, name);
            ASSERT_TRUE(kunde.isConnected());
            const QDBusMessage create = QDBusMessage::createMethodCall(kNblDienst, kNblPfad, kNblSchnittstelle, QStringLiteral("Create"));
            for (int i = 0; i < kObjekte; ++i) {
                const QDBusReply<QDBusObjectPath> neu = kunde.call(create, QDBus::Block, 20000);
                ASSERT_TRUE(neu.isValid()) << neu.error().message().toStdString();
            }
        }
        ASSERT_EQ(Objekte(bus), kObjekte);
        const qint64 p = bus.interface()->servicePid(kNblDienst).value();
        ASSERT_TRUE(pid == 0 || p == pid) << "the host ended in between";
        pid = p;
        spitze = RssKiB(pid);
        ::testing::Test::RecordProperty("rss_kib_" + std::to_string(runde), std::to_string(spitze));
        if (runde == 1)
            ersteSpitze = spitze;
        QDBusConnection::disconnectFromBus(name);
        QElapsedTimer t;
        t.start();
        while (Objekte(bus) != 0 && t.elapsed() < 10000)
            QThread::msleep(20);
        EXPECT_EQ(Objekte(bus), 0);
    }
    // Roughly: three rounds need no more than the first one and a fifth.
    EXPECT_LT(spitze, ersteSpitze + ersteSpitze / 5) << ersteSpitze << " KiB after the first round";
}

// The host started with a short idle time: calls keep it alive past that time, then it ends by
// itself that long after the last call, its name gone from the bus, though an object was never
// released.
TEST_F(PrivaterBus, TheHostEndsTheIdleTimeAfterItsLastCall)
{
    constexpr int kLeerlaufMs = 1000;
    QDBusConnection bus = QDBusConnection::connectToBus(adresse, QStringLiteral("nbl-test"));
    ASSERT_TRUE(bus.isConnected());
    QDBusServiceWatcher watcher(kNblDienst, bus, QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration);
    bool angemeldet = false, abgemeldet = false;
    QEventLoop warten;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &warten, [&] {
        angemeldet = true;
        warten.quit();
    });
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, &warten, [&] {
        abgemeldet = true;
        warten.quit();
    });
    // Until the flag is set or the time is up.
    auto warteAuf = [&](const bool& flag) {
        QTimer frist;
        frist.setSingleShot(true);
        QObject::connect(&frist, &QTimer::timeout, &warten, &QEventLoop::quit);
        frist.start(20000);
        while (!flag && frist.isActive())
            warten.exec();
        return flag;
    };
    QProcess host;
    {
        px::test::CoreDumpsAllowed erlaubt;
        ASSERT_TRUE(erlaubt.Ok());
        host.start(QStringLiteral(PX_NBL_HOST), {QStringLiteral("--address"), adresse, QStringLiteral("--idle-ms"), QString::number(kLeerlaufMs)});
        ASSERT_TRUE(host.waitForStarted(10000));
    }
    ASSERT_TRUE(warteAuf(angemeldet));
    // PINs pass through the host: no core dump, whatever limit it came with.
    EXPECT_EQ(px::test::CoreLimitOf(host.processId()), 0);
    QElapsedTimer seitStart;
    seitStart.start();

    QDBusReply<QDBusObjectPath> neu = bus.call(QDBusMessage::createMethodCall(kNblDienst, kNblPfad, kNblSchnittstelle, QStringLiteral("Create")),
                                               QDBus::Block, 20000);
    ASSERT_TRUE(neu.isValid()) << neu.error().message().toStdString();
    // Calls one after another for twice the idle time: each one starts it anew.
    QElapsedTimer seitLetztem;
    while (seitStart.elapsed() < 2 * kLeerlaufMs) {
        QDBusMessage f = QDBusMessage::createMethodCall(kNblDienst, neu.value().path(), kNblSchnittstelle, QStringLiteral("Funktion"));
        f << Anfrage(QStringLiteral("GetRCText"), QStringLiteral("RC=-1004"));
        QDBusReply<QString> antwort = bus.call(f, QDBus::Block, 20000);
        seitLetztem.start();
        ASSERT_TRUE(antwort.isValid()) << antwort.error().message().toStdString();
        ASSERT_EQ(host.state(), QProcess::Running);
    }
    ASSERT_TRUE(host.waitForFinished(20000));
    const qint64 ruhe = seitLetztem.elapsed();
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
    EXPECT_GE(ruhe, kLeerlaufMs - 100);
    EXPECT_TRUE(warteAuf(abgemeldet));
    EXPECT_FALSE(bus.interface()->isServiceRegistered(kNblDienst).value());
}

} // namespace
