// A calculation run over many tax items (sums per category and person, depreciation with its report
// lines, travel costs and the income-tax library's call) beside the floor: one plain pass over the
// same items adding their amounts into a table by category and person.
#include "base/NumberDate.h"
#include "taxview/core/uSteuerBerechnung.h"
#include "taxview/core/uSteuerLog.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include <chrono>
#include <cstdio>

namespace {

using namespace px::taxview;

const int kKategorien[] = {301, 302, 303, 304, 305, 306, 307, 401, 402, 403, 404, 405, 406, 407,
                           501, 502, 503, 508, 601, 603, 604};

TSteuerItemList Items(int n)
{
    TSteuerItemList items;
    items.reserve(n);
    for (int i = 0; i < n; ++i) {
        TSteuerItem it;
        it.dbid = i + 1;
        it.kategorieid = kKategorien[i % std::size(kKategorien)];
        it.steuerrelevanz = std::uint8_t(i % 5 == 4 ? 2 : 1);
        it.betrag = 10 + (i % 97);
        it.buchungstag = px::toDayNumber(QDate(2005, 1 + i % 12, 1 + i % 28));
        it.SetKategorieName(QStringLiteral("Kategorie %1").arg(it.kategorieid));
        if (it.kategorieid == 301 && i % 3 == 0) { // every third work item depreciated over three years
            it.abschreibungmoeglich = it.abschreibungnutzen = true;
            it.abschreibungdauer = 36;
        }
        items.append(it);
    }
    return items;
}

TSteuerfall Fall()
{
    TSteuerfall f;
    InitSteuerfall(f, 2005);
    f.grunddaten.familienstand = 2;
    f.einnahmen.bruttolohn1 = 45000;
    f.einnahmen.bruttolohn2 = 20000;
    f.einnahmen.lohnsteuer1 = 8000;
    f.werbungskosten.arbeitkm1 = 30;
    f.werbungskosten.tagemitpkw1 = 220;
    return f;
}

double Floor(const TSteuerItemList& items)
{
    double tabelle[700][3] = {};
    for (const TSteuerItem& it : items)
        tabelle[it.kategorieid][it.steuerrelevanz] += it.betrag;
    double s = 0;
    for (const int k : kKategorien)
        s += tabelle[k][1] + tabelle[k][2];
    return s;
}

int g_n = 10000;
TSteuerRechner* g_rechner = nullptr;

void BM_Berechnung(benchmark::State& state)
{
    TSteuerItemList items = Items(g_n);
    TSteuerfall fall = Fall();
    TLoggingObject log;
    TLogScope scope(&log);
    for (auto _ : state) {
        const TBerechnungsErgebnis e = g_rechner->DoSteuerberechnung(fall, items);
        if (e.rc != kRcOk || !e.berechenbar)
            state.SkipWithError("the run gave no result");
        benchmark::DoNotOptimize(e.ergebnis2);
    }
    state.counters["items"] = g_n;
}
BENCHMARK(BM_Berechnung)->Unit(benchmark::kMillisecond);

void BM_Floor(benchmark::State& state)
{
    const TSteuerItemList items = Items(g_n);
    for (auto _ : state)
        benchmark::DoNotOptimize(Floor(items));
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    g_n = px::bench::Size(10000, 50);
    TSteuerRechner rechner(QStringLiteral(PX_TAXCALC_LIB));
    if (!rechner.Geladen()) {
        std::fprintf(stderr, "%s\n", qPrintable(rechner.LadeFehler()));
        return 1;
    }
    g_rechner = &rechner;

    // One figure of each beside the other, after a first run that loads the library's tree file.
    TSteuerItemList items = Items(g_n);
    TSteuerfall fall = Fall();
    TLoggingObject log;
    double runMs = 0, floorMs = 0, erstattung = 0;
    {
        TLogScope scope(&log);
        rechner.DoSteuerberechnung(fall, items);
        const int wdh = px::bench::Size(20, 1);
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < wdh; ++i)
            erstattung = rechner.DoSteuerberechnung(fall, items).ergebnis2;
        const auto t1 = std::chrono::steady_clock::now();
        double s = 0;
        for (int i = 0; i < wdh; ++i)
            s += Floor(items);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(s);
        runMs = std::chrono::duration<double, std::milli>(t1 - t0).count() / wdh;
        floorMs = std::chrono::duration<double, std::milli>(t2 - t1).count() / wdh;
    }
    std::printf("calculation run over %d items: %.3f ms (refund %.2f; target under 20 ms)\n"
                "floor, one pass summing the items by category and person: %.3f ms; ratio %.1f\n",
                g_n, runMs, erstattung, floorMs, floorMs > 0 ? runMs / floorMs : 0.0);

    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    ziele.Zeit("tax preview calculation run over " + std::to_string(g_n) + " items", runMs, 20);
    return ziele.Ende();
}
