// The simulated bank answering a statement request of 10,000 turnovers (the aim: under 1 s), beside a
// plain QXmlStreamWriter loop writing the same entries from an array. The bank's figure is the whole
// call: reading the request, selecting and sorting the entries, writing the answer and saving its state.
#include "platform/Clock.h"
#include "platform/banking/SimBankXml.h"
#include "platform/banking/SimulatedBank.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace px;
using namespace px::platform;

namespace {

// One count sets how many rows the bank is given, how many the raw loop writes and how many
// entries Answer expects back, so the two timings stay comparable.
const int kUmsaetze = bench::Size(10000, 50);
// Fixed day for the clock and base of the booking dates. It equals the Bis date in kRequest;
// moving it later would push the newest rows out of the asked range and Answer would report a
// wrong count.
const QDate kToday(2026, 3, 10);
// Points at the bank local to main, which owns it. The benchmark functions receive nothing but
// their state, so main sets this before the runs start.
SimulatedBank* g_bank = nullptr;
// Lowest time in milliseconds per name. A missing key means no pass of that name was measured,
// which main checks before printing a ratio.
std::map<std::string, double> g_best;

void Keep(const std::string& name, double ms)
{
    // Looks the name up with find, because operator[] would insert 0 for a new name and no real
    // time could beat it. Times of 12.0, 9.5 and 11.0 ms leave 9.5.
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

// Derives the entry from i alone, so the bank and the raw loop get identical data. Row 301 is
// booked one day before kToday (301 % 300 = 1), with -401 cents and "Händler 301". The oldest day
// is 299 days back, 2025-05-15, still after the Von date of kRequest.
SimTurnover Row(int i)
{
    SimTurnover t;
    t.booked = t.value = kToday.addDays(-(i % 300));
    t.cents = -(100 + i % 30000);
    t.name = QStringLiteral("Händler %1").arg(i % 700);
    t.blz = QStringLiteral("10010010");
    t.account = QStringLiteral("532013002");
    t.purpose = {QStringLiteral("Kartenzahlung %1").arg(i), QStringLiteral("Filiale Mitte")};
    t.textKey = 5;
    t.gvCode = QStringLiteral("005");
    return t;
}

const QString kRequest = QStringLiteral(
    "<BC_REQUEST><Header><Client>PX2006</Client></Header><BusinessTransaction ID=\"1\"><SecurityModel>smHigh</SecurityModel>"
    "<Ausgangskonto><BLZ>33355555</BLZ><KontoNummer>12345678</KontoNummer><KontoTyp>ktGiro</KontoTyp><Waehrung>EUR</Waehrung>"
    "<ZugangsArt>PIN-TAN_Internet</ZugangsArt></Ausgangskonto><UMSAETZE><Von>2025-01-01</Von><Bis>2026-03-10</Bis></UMSAETZE>"
    "</BusinessTransaction></BC_REQUEST>");

// Measures just processRequest: the elapsed nanoseconds are divided by 1e6 and kept before the
// answer is parsed and its entries counted.
void Answer(benchmark::State& state)
{
    for (auto _ : state) {
        QString answer, error;
        QElapsedTimer t;
        t.start();
        const bool ok = g_bank->processRequest(kRequest, answer, error);
        Keep("bank", t.nsecsElapsed() / 1e6);
        XmlNode tree;
        QString why;
        if (!ok || !ReadXmlTree(answer, tree, why) ||
            tree.child(QStringLiteral("BusinessTransaction/UMSAETZE"))->childrenNamed(QStringLiteral("Umsatz")).size() != kUmsaetze) {
            // SkipWithError marks the run as failed but does not leave the loop, hence the break.
            state.SkipWithError("wrong answer");
            break;
        }
    }
}

// Builds the rows before the loop, so the timing covers date and number formatting and the XML
// output. The string starts empty in each pass, so its growth is part of the measured time.
void RawWriter(benchmark::State& state)
{
    std::vector<SimTurnover> rows;
    for (int i = 0; i < kUmsaetze; ++i)
        rows.push_back(Row(i));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QString out;
        QXmlStreamWriter w(&out);
        w.writeStartElement(QStringLiteral("UMSAETZE"));
        for (const SimTurnover& r : rows) {
            w.writeStartElement(QStringLiteral("Umsatz"));
            w.writeTextElement(QStringLiteral("Buchungsdatum"), r.booked.toString(Qt::ISODate));
            w.writeTextElement(QStringLiteral("Wertstellungsdatum"), r.value.toString(Qt::ISODate));
            w.writeStartElement(QStringLiteral("Betrag"));
            w.writeAttribute(QStringLiteral("Waehrung"), r.currency);
            w.writeCharacters(CentsText(r.cents));
            w.writeEndElement();
            w.writeTextElement(QStringLiteral("GVCode"), r.gvCode);
            w.writeTextElement(QStringLiteral("Textschluessel"), QString::number(r.textKey));
            w.writeStartElement(QStringLiteral("Auftraggeber-Empfaenger"));
            w.writeTextElement(QStringLiteral("Bankleitzahl"), r.blz);
            w.writeTextElement(QStringLiteral("Kontonummer"), r.account);
            w.writeTextElement(QStringLiteral("Name"), r.name);
            w.writeEndElement();
            for (const QString& z : r.purpose)
                w.writeTextElement(QStringLiteral("Zeile"), z);
            w.writeEndElement();
        }
        w.writeEndElement();
        benchmark::DoNotOptimize(out.size());
        Keep("raw", t.nsecsElapsed() / 1e6);
    }
}

} // namespace

BENCHMARK(RawWriter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Answer)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    test::TempHome home;
    setFixedNow(QDateTime(kToday, QTime(10, 0)));
    SimulatedBank bank(home.file(QStringLiteral("simbank")));
    const QByteArray scenario = R"({"banks": [{"blz": "33355555", "accessKinds": [{"key": "PIN-TAN_Internet"}]}],
        "customers": [{"blz": "33355555", "userId": "1", "autoSign": true, "accounts": ["12345678"]}],
        "accounts": [{"blz": "33355555", "number": "12345678", "balance": "0"}]})";
    QString error;
    if (!bank.loadScenarioJson(scenario, &error)) {
        px::bench::DruckIn(stderr, "scenario: %s\n", qPrintable(error));
        return 1;
    }
    for (int i = 0; i < kUmsaetze; ++i)
        bank.addTurnover(QStringLiteral("33355555"), QStringLiteral("12345678"), Row(i));
    g_bank = &bank;
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    // Both keys must exist here, since operator[] would otherwise insert 0 and the ratio would
    // divide by it.
    if (g_best.count("bank") && g_best.count("raw"))
        px::bench::Druck("simulated bank answering %d turnovers: %.1f ms (aim under 1000 ms); raw writer of the same entries %.1f ms; ratio %.2f\n",
                    kUmsaetze, g_best["bank"], g_best["raw"], g_best["bank"] / g_best["raw"]);
    resetClock();
    // Reads the key counts before the next line, whose operator[] can insert "bank".
    ziele.Ergebnis("simulated bank", g_best.count("bank") && g_best.count("raw"), "a run failed");
    ziele.Zeit("simulated bank answering " + std::to_string(kUmsaetze) + " turnovers", g_best["bank"], 1000);
    return ziele.Ende();
}
