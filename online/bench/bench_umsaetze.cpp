// A statement answer of 10,000 turnovers, made by the simulated bank, read into the key=value record
// the answer handlers consume (loading with its limits, the transaction's result, every entry),
// beside a raw QXmlStreamReader pass over the same text that only walks its tokens. Aim: within 3x.
#include "online/uBCXml.h"
#include "platform/Clock.h"
#include "platform/banking/SimulatedBank.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace px;

namespace {

const int kUmsaetze = bench::Size(10000, 50);
const QDate kToday(2026, 3, 10);
QString g_answer;
std::map<std::string, double> g_best;

void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

void Reader(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        online::TBCAntwort doc;
        tKeyValueBearbeitung kv;
        online::TBCNode bt;
        const bool ok = doc.Laden(g_answer) && online::ReadBTErgebnis(doc, QStringLiteral("1"), kv, bt) && online::ParseUmsaetze(bt, kv);
        Keep("reader", t.nsecsElapsed() / 1e6);
        if (!ok || kv.GetInteger(QStringLiteral("Anzahl")) != kUmsaetze || !kv.KeyExistsIdx(QStringLiteral("VZweck1"), kUmsaetze)) {
            state.SkipWithError("wrong record");
            break;
        }
    }
}

void RawPass(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QXmlStreamReader r(g_answer);
        qsizetype zeichen = 0;
        int umsaetze = 0;
        while (!r.atEnd()) {
            const auto token = r.readNext();
            if (token == QXmlStreamReader::StartElement && r.name() == QLatin1String("Umsatz"))
                ++umsaetze;
            else if (token == QXmlStreamReader::Characters)
                zeichen += r.text().size();
        }
        benchmark::DoNotOptimize(zeichen);
        Keep("raw", t.nsecsElapsed() / 1e6);
        if (r.hasError() || umsaetze != kUmsaetze) {
            state.SkipWithError("wrong pass");
            break;
        }
    }
}

} // namespace

BENCHMARK(RawPass)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Reader)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    test::TempHome home;
    platform::setFixedNow(QDateTime(kToday, QTime(10, 0)));
    platform::SimulatedBank bank(home.file(QStringLiteral("simbank")));
    const QByteArray scenario = R"({"banks": [{"blz": "33355555", "accessKinds": [{"key": "PIN-TAN_Internet"}]}],
        "customers": [{"blz": "33355555", "userId": "1", "autoSign": true, "accounts": ["12345678"]}],
        "accounts": [{"blz": "33355555", "number": "12345678", "balance": "0"}]})";
    QString error;
    if (!bank.loadScenarioJson(scenario, &error)) {
        px::bench::DruckIn(stderr, "scenario: %s\n", qPrintable(error));
        return 1;
    }
    for (int i = 0; i < kUmsaetze; ++i) {
        platform::SimTurnover t;
        t.booked = t.value = kToday.addDays(-(i % 300));
        t.cents = -(100 + i % 30000);
        t.name = QStringLiteral("Händler \"%1\"").arg(i % 700);
        t.blz = QStringLiteral("10010010");
        t.account = QStringLiteral("532013002");
        t.purpose = {QStringLiteral("Kartenzahlung %1").arg(i), QStringLiteral("Filiale Mitte")};
        t.textKey = 5;
        t.gvCode = QStringLiteral("005");
        bank.addTurnover(QStringLiteral("33355555"), QStringLiteral("12345678"), t);
    }
    const QString request = QStringLiteral(
        "<BC_REQUEST><Header><Client>PX2006</Client></Header><BusinessTransaction ID=\"1\"><SecurityModel>smHigh</SecurityModel>"
        "<Ausgangskonto><BLZ>33355555</BLZ><KontoNummer>12345678</KontoNummer><KontoTyp>ktGiro</KontoTyp><Waehrung>EUR</Waehrung>"
        "<ZugangsArt>PIN-TAN_Internet</ZugangsArt></Ausgangskonto><UMSAETZE><Von>2025-01-01</Von><Bis>2026-03-10</Bis></UMSAETZE>"
        "</BusinessTransaction></BC_REQUEST>");
    if (!bank.processRequest(request, g_answer, error)) {
        px::bench::DruckIn(stderr, "answer: %s\n", qPrintable(error));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    if (g_best.count("reader") && g_best.count("raw"))
        px::bench::Druck("answer of %d turnovers (%lld characters) read into the record: %.1f ms; raw stream-reader pass %.1f ms; ratio %.2f (aim 3)\n",
                    kUmsaetze, static_cast<long long>(g_answer.size()), g_best["reader"], g_best["raw"], g_best["reader"] / g_best["raw"]);
    platform::resetClock();
    ziele.Ergebnis("turnover answer", g_best.count("reader") && g_best.count("raw"), "a run failed");
    ziele.Verhaeltnis("answer of " + std::to_string(kUmsaetze) + " turnovers read", g_best["reader"], g_best["raw"], 3);
    return ziele.Ende();
}
