// "HbciKontenForBlz" over 50 contacts with 20 accounts each beside a plain loop that picks the same
// accounts from the same contacts and writes the same answer, and the bus round trip of "Internet" (median of 1,000 calls from a
// client process of its own to the host the bus starts) beside an empty bus ping.
#include "services/netbanklite/NblDBus.h"
#include "services/netbanklite/NblDienste.h"
#include "services/netbanklite/NblFunktionen.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using namespace px;
using namespace px::services::nbl;
using platform::SimContact;
using platform::SimUpdElement;
using platform::SimUpdSegment;

namespace {

const int kKontakte = bench::Size(50, 5), kKonten = bench::Size(20, 3), kRunden = bench::Size(1000, 20);
QList<SimContact> g_kontakte;
std::map<std::string, double> g_best;

void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

void Prepare()
{
    for (int k = 0; k < kKontakte; ++k) {
        SimContact c;
        c.name = QStringLiteral("Kontakt %1").arg(k);
        c.blz = k % 2 ? QStringLiteral("33355555") : QStringLiteral("10020030");
        c.userId = QString::number(10000 + k);
        c.properties = {{"SecurityMediaType", "1"}, {"SecurityProgID", "DDV"}, {"NeedSynchronisation", "0"}, {"Contact", c.name}};
        for (int a = 0; a < kKonten; ++a) {
            SimUpdSegment s{QStringLiteral("HIUPD"), {}};
            s.elements << SimUpdElement{"Kontoverbindung1", "Kontonummer1", QString::number(k * 100 + a)}
                       << SimUpdElement{"Kontoverbindung1", "Kreditinstitutcode1", a % 2 ? QStringLiteral("33355555") : QStringLiteral("10020030")}
                       << SimUpdElement{{}, "Kontowaehrung1", "EUR"} << SimUpdElement{{}, "NameEins1", "Muster"}
                       << SimUpdElement{"ErlaubteGeschaeftsvorfaelle1", "Geschaeftsvorfall1", "HKUEB"};
            c.upd << s;
        }
        g_kontakte << c;
    }
    KontaktSpeicher() = [](QList<SimContact>& k) {
        k = g_kontakte;
        return true;
    };
}

// The floor: the same accounts picked from the same contacts and the same answer written, eleven
// keys per account, in a plain loop into one text.
int g_rohTreffer = 0, g_treffer = 0;
void RohKonten(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QString antwort;
        int n = 0;
        const auto zeile = [&](const char* name, const QString& wert) {
            antwort += QLatin1String(name) + QLatin1Char('_') + QString::number(n) + QLatin1Char('=') + wert + QLatin1String("\r\n");
        };
        for (const SimContact& c : g_kontakte)
            for (const SimUpdSegment& s : c.upd) {
                QString blz, nr, waehrung, inhaber;
                s.Value(QStringLiteral("Kontoverbindung1"), QStringLiteral("Kreditinstitutcode1"), blz);
                if (blz != QLatin1String("33355555"))
                    continue;
                s.Value(QStringLiteral("Kontoverbindung1"), QStringLiteral("Kontonummer1"), nr);
                s.Value(QString(), QStringLiteral("Kontowaehrung1"), waehrung);
                s.Value(QString(), QStringLiteral("NameEins1"), inhaber);
                ++n;
                zeile("HauptBlz", c.blz);
                zeile("BenutzerKennung", c.userId);
                zeile("UnterKMM", QString());
                zeile("Medium", c.properties.value(QStringLiteral("SecurityMediaType")));
                zeile("Blz", blz);
                zeile("KontoNr", nr);
                zeile("KontoWaehrung", waehrung);
                zeile("Inhaber1", inhaber);
                zeile("Inhaber2", QString());
                zeile("Produkt", QString());
                zeile("KundenId", c.userId);
            }
        benchmark::DoNotOptimize(antwort.size());
        g_rohTreffer = n;
        Keep("raw accounts", t.nsecsElapsed() / 1e6);
    }
}

void Konten(benchmark::State& state)
{
    TCoNbLite co;
    tKeyValueBearbeitung r;
    r.AddString(QStringLiteral("Funktion"), QStringLiteral("HbciKontenForBlz"));
    r.AddString(QStringLiteral("Blz"), QStringLiteral("33355555"));
    const QString anfrage = r.GetText();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const QString a = co.Funktion(anfrage);
        benchmark::DoNotOptimize(a.size());
        Keep("accounts", t.nsecsElapsed() / 1e6);
        g_treffer = int(a.count(QStringLiteral("KontoNr_")));
        if (!a.contains(QStringLiteral("KontoNr_%1=").arg(kKontakte * (kKonten / 2))))
            state.SkipWithError("accounts missing");
    }
}

// The median of n calls in ms.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

BENCHMARK(RohKonten)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Konten)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    // The client side of the round trip, in a process of its own: n calls, their median printed.
    if (argc == 4 && QByteArray(argv[1]) == "--client") {
        QCoreApplication app(argc, argv);
        std::vector<double> nbl, ping;
        {
            QDBusConnection bus = QDBusConnection::sessionBus();
            const int n = atoi(argv[3]);
            QDBusReply<QDBusObjectPath> neu = bus.call(QDBusMessage::createMethodCall(kNblDienst, kNblPfad, kNblSchnittstelle, QStringLiteral("Create")));
            if (!neu.isValid()) {
                px::bench::DruckIn(stderr, "%s\n", qPrintable(neu.error().message()));
                std::_Exit(2);
            }
            for (int i = 0; i < n; ++i) {
                QDBusMessage m = QDBusMessage::createMethodCall(kNblDienst, neu.value().path(), kNblSchnittstelle, QStringLiteral("Funktion"));
                m << QStringLiteral("Funktion=Internet");
                QElapsedTimer t;
                t.start();
                bus.call(m);
                nbl.push_back(t.nsecsElapsed() / 1e6);
                QDBusMessage p = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                                QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
                t.restart();
                bus.call(p);
                ping.push_back(t.nsecsElapsed() / 1e6);
            }
        }
        px::bench::Druck("%f %f\n", Median(nbl), Median(ping));
        std::fflush(stdout);
        return 0;
    }
    QCoreApplication app(argc, argv);
    test::TempHome home;
    Prepare();
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    ziele.Ergebnis("HbciKontenForBlz", g_treffer == g_rohTreffer && g_treffer > 0,
                   std::to_string(g_treffer) + " accounts, the floor " + std::to_string(g_rohTreffer));
    ziele.Zeit("HbciKontenForBlz over " + std::to_string(kKontakte) + " contacts", g_best["accounts"], 50);
    if (g_best.count("accounts") && g_best.count("raw accounts"))
        px::bench::Druck("HbciKontenForBlz over %d contacts with %d accounts each: %.2f ms; raw loop %.3f ms; ratio %.1f (under 50 ms)\n", kKontakte, kKonten,
                    g_best["accounts"], g_best["raw accounts"], g_best["accounts"] / std::max(g_best["raw accounts"], 1e-6));

    // The round trip on a private bus with the host in this process's thread of its own.
    const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    std::fflush(stdout);
    if (dbus.isEmpty())
        return ziele.Ende();
    QTemporaryDir dir;
    // The host of this build, activated by the bus as in the product.
    QFile dienst(dir.filePath(QStringLiteral("de.korvani.NetbankLite.service")));
    dienst.open(QIODevice::WriteOnly);
    dienst.write("[D-BUS Service]\nName=de.korvani.NetbankLite\nExec=" PX_NBL_HOST " --idle-ms 2000\n");
    dienst.close();
    QFile conf(dir.filePath(QStringLiteral("bus.conf")));
    conf.open(QIODevice::WriteOnly);
    conf.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                              "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>session</type><listen>unix:tmpdir=%1</listen><servicedir>%1</servicedir><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                              "<allow own=\"*\"/></policy></busconfig>\n")
                   .arg(dir.path())
                   .toUtf8());
    conf.close();
    QProcess daemon;
    daemon.start(dbus, {QStringLiteral("--config-file=") + conf.fileName(), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    daemon.waitForStarted();
    while (!daemon.canReadLine() && daemon.waitForReadyRead(10000)) {
    }
    const QString adresse = QString::fromUtf8(daemon.readLine()).trimmed();
    if (adresse.isEmpty()) {
        px::bench::Druck("ERROR OCCURRED: no private bus\n");
        return 1;
    }
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresse);
    client.setProcessEnvironment(env);
    client.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--client"), adresse, QString::number(kRunden)});
    client.waitForFinished(120000);
    const QList<QByteArray> werte = client.readAllStandardOutput().simplified().split(' ');
    double rund = 0, ping = 0;
    if (werte.size() == 2 && px::bench::Lies(werte[0].constData(), rund) && px::bench::Lies(werte[1].constData(), ping)) {
        px::bench::Druck("D-Bus round trip of \"Internet\" from a separate process, median of %d calls: %.3f ms; bus ping %.3f ms; ratio %.1f (under 5 ms)\n",
                    kRunden, rund, ping, rund / std::max(ping, 1e-6));
        ziele.Zeit("D-Bus round trip of Internet", rund, 5);
    } else {
        ziele.Fehler("the round-trip client failed: " + client.readAllStandardError().toStdString());
    }
    std::fflush(stdout);
    daemon.terminate();
    daemon.waitForFinished();
    return ziele.Ende();
}
