// A calculation run over many tax items (sums per category and person, depreciation with its report
// lines, travel costs and the income-tax library's call) beside the floor: the same run done plainly,
// one pass over the items adding each one's deductible amount by category and person (the
// depreciated ones writing their report lines), the library's sums taken from that table and one call
// of the library; both give the same refund.
#include "base/NumberDate.h"
#include "taxcalc/Steuerberech.h"
#include "taxview/core/uSteuerBerechnung.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/core/uSteuerKonstanten.h"
#include "taxview/core/uSteuerLog.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QLibrary>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace px::taxview;

// Each id is also the first index of the table in Floor, which has 605 rows, so an id above 604
// added here would need a larger table and a wider filter there.
const int kKategorien[] = {301, 302, 303, 304, 305, 306, 307, 401, 402, 403, 404, 405, 406, 407,
                           501, 502, 503, 508, 601, 603, 604};

// Everything derives from the index, so each call with the same n builds the same list and the run
// and its floor can be compared. The item at i = 4, for example, gets category 305, person 2,
// amount 14 and 5 May 2005. The 21 categories and the cycle of five for the person share no
// factor, so from 105 items on every category occurs with both persons. Days stop at 28 and are
// therefore valid in every month.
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

// InitSteuerfall has to run first, so that nothing it sets for the year can overwrite the values
// assigned after it.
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

// The run's rules written out for one case: the deductible amounts of the year in a table by
// category and person, the expenses and travel costs of each person, the library's call with the
// sums it takes, and the taxes paid added to its result.
double Floor(const TSteuerfall& f, TSteuerItemList& items, TSteuerberech berech)
{
    // The depreciated items write their report lines again on every pass, so each pass starts by
    // clearing the report.
    ClearReport();
    const int jahr = f.grunddaten.steuerjahr;
    const bool verh = f.Verheiratet();
    // Indexed directly by category id and person (1 or 2); column 0 stays at zero. Being static,
    // the table keeps its sums between calls, so all 1815 cells must be zeroed before each pass.
    // It also means that two calls must not run at the same time.
    static double t[605][3];
    std::fill(&t[0][0], &t[0][0] + 605 * 3, 0.0);
    // The two range checks keep both indexes inside the table. The level passed to CalcAnsetzbar
    // concerns only the report: without a married couple the items of person 2 get kLevelNone, yet
    // their amounts are still added.
    for (TSteuerItem& it : items)
        if (it.kategorieid >= 300 && it.kategorieid < 605 && (it.steuerrelevanz == 1 || it.steuerrelevanz == 2))
            t[it.kategorieid][it.steuerrelevanz] += CalcAnsetzbar(it, jahr, it.steuerrelevanz == 1 || verh ? kLevelReport : kLevelNone);
    const auto& g = f.grunddaten;
    const auto& ein = f.einnahmen;
    const auto& w = f.werbungskosten;
    const auto& we = f.weitereeinkuenfte;
    const auto& so = f.sonderausgaben;
    const auto& ab = f.weitereabzuege;
    // Sums the expenses of person p: the amounts entered in the case plus the items of categories
    // 301 to 306. Category 307 is left out of that loop because it goes into CalcFahrtkosten
    // together with the entered travel expense.
    const auto werbung = [&](int p) {
        const bool e = p == 1;
        double s = (e ? w.kontofuehrung1 : w.kontofuehrung2).value + (e ? w.arbeitsmittel1 : w.arbeitsmittel2).value +
                   (e ? w.berufsverbaende1 : w.berufsverbaende2).value + (e ? w.bewerbung1 : w.bewerbung2).value +
                   (e ? w.haushaltumzug1 : w.haushaltumzug2).value + (e ? w.einsatzwechsel1 : w.einsatzwechsel2).value +
                   (e ? w.unfall1 : w.unfall2).value;
        for (int k = 301; k <= 306; ++k)
            s += t[k][p];
        // Reimbursements reduce these expenses to zero at the lowest, and travel costs are added
        // only afterwards. With expenses of 300 and reimbursements of 500 the sum is 0, not -200,
        // and the travel costs still count in full.
        s = std::max(s - (e ? w.erstattungen1 : w.erstattungen2).value, 0.0);
        s += e ? CalcFahrtkosten(w.arbeitkm1, w.tagemitpkw1, w.tagemitsonstigem1, t[307][1] + w.fahrtenaufwendung1.value) +
                     CalcDienstreise(w.dienstreisefahrzeug1, w.dienstreisekm1) +
                     CalcVerpflegung(w.dienstreise24h1, w.dienstreise14h1, w.dienstreise8h1)
               : CalcFahrtkosten(w.arbeitkm2, w.tagemitpkw2, w.tagemitsonstigem2, t[307][2] + w.fahrtenaufwendung2.value) +
                     CalcDienstreise(w.dienstreisefahrzeug2, w.dienstreisekm2) +
                     CalcVerpflegung(w.dienstreise24h2, w.dienstreise14h2, w.dienstreise8h2);
        // Rounded once, after all parts are added, so the cents of the single parts are not lost.
        return RundeGerade(s);
    };
    // For an unmarried case the expenses of person 2 are zero, whatever the items or fields hold.
    const std::int32_t wk1 = werbung(1), wk2 = verh ? werbung(2) : 0;
    // From category 401 on only the column of person 1 is read. Items of person 2 there still cost
    // their CalcAnsetzbar call but do not change the refund.
    const double sonstige = (t[403][1] + we.selbstarbeit.value) + (t[404][1] + we.gewerbe.value) + (t[405][1] + we.landforst.value) +
                            (t[406][1] + we.vermietung.value) + (t[407][1] + we.sonstiges.value);
    // The arguments are matched by position alone, and numbers convert silently between integer
    // and floating types, so a swapped pair would compile and show only as a different refund.
    const double ergebnis = berech(
        g.familienstand, g.alleinestehend, g.geburtstag1, g.geburtstag2, g.religion1, g.religion2, g.kinderunter18,
        g.kinderueber18ausb, g.kinderueber18sonst, ein.altersbezuege1, ein.altersbezuege2, ein.sozialversicherung1,
        ein.sozialversicherung2, ein.svfreimitvorsorge1, ein.svfreimitvorsorge2, RundeGerade(ein.bruttolohn1),
        RundeGerade(ein.bruttolohn2), wk1, wk2, RundeGerade(t[401][1] + we.kapitalsteuerfrei.value), 0,
        RundeGerade(t[402][1] + we.werbungskosten.value), 0, RundeGerade(sonstige), 0, RundeGerade(ab.andereabzuege.value),
        RundeGerade(t[601][1] + ab.agbelastungen.value), 0, RundeGerade(t[502][1] + so.spenden.value), 0,
        RundeGerade(so.pflegefreiwillig.value), RundeGerade(so.riestereigen.value), RundeGerade(so.riesterzulage.value),
        RundeGerade(so.vskapitalwahl.value), RundeGerade(t[508][1] + so.vsohnekapitalwahl.value),
        RundeGerade(t[503][1] + so.schulgeld.value), RundeGerade(t[501][1] + so.abziehbar.value),
        RundeGerade(t[604][1] + ab.progressionsvb.value), 0.0, jahr, so.rueruprente.value, ein.steuerfreizurv1,
        ein.steuerfreizurv2, so.steuerfreiagbeitrag.value);
    // The library's result enters with its sign, so tax due is a negative number: -9000 with 8000
    // of wage tax withheld gives -1000, an additional payment.
    double erstattung = ergebnis + ein.lohnsteuer1 + ein.soli1 + ein.kirchensteuer1 + RundeGerade(t[603][1] + ab.vorauszahlungen.value);
    if (verh)
        erstattung += ein.lohnsteuer2 + ein.soli2 + ein.kirchensteuer2;
    return erstattung;
}

// Benchmark functions receive only their state, so main hands them the size, the calculator and
// the library function through these globals. They must be set before the benchmarks start;
// g_rechner points to a local of main and is valid only until main returns.
int g_n = 10000;
TSteuerRechner* g_rechner = nullptr;
TSteuerberech g_berech = nullptr;

// Items, case and log are set up before the loop, so only the calculation itself is timed.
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
        // Keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(e.ergebnis2);
    }
    state.counters["items"] = g_n;
}
BENCHMARK(BM_Berechnung)->Unit(benchmark::kMillisecond);

// Uses the same items, case and kind of log scope as BM_Berechnung, so the two times differ only
// by the calculation.
void BM_Floor(benchmark::State& state)
{
    TSteuerItemList items = Items(g_n);
    const TSteuerfall fall = Fall();
    TLoggingObject log;
    TLogScope scope(&log);
    for (auto _ : state)
        benchmark::DoNotOptimize(Floor(fall, items, g_berech));
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    // The second number is the small size for a smoke run.
    g_n = px::bench::Size(10000, 50);
    TSteuerRechner rechner(QStringLiteral(PX_TAXCALC_LIB));
    QLibrary bibliothek(QStringLiteral(PX_TAXCALC_LIB));
    g_berech = reinterpret_cast<TSteuerberech>(bibliothek.resolve("Steuerberech"));
    // Both ways into the library are checked before anything is timed, as Floor calls g_berech
    // without testing it.
    if (!rechner.Geladen() || !g_berech) {
        px::bench::DruckIn(stderr, "%s\n", qPrintable(rechner.LadeFehler() + bibliothek.errorString()));
        return 1;
    }
    g_rechner = &rechner;

    // The run and its floor in turns, after a first run of each that loads the library's tree file;
    // each figure is the median of its runs.
    TSteuerItemList items = Items(g_n);
    TSteuerfall fall = Fall();
    TLoggingObject log;
    double erstattung = 0, bodenErstattung = 0;
    std::vector<double> laeufe, boden;
    {
        // The scope ends with this block, before the benchmark functions open scopes of their own.
        TLogScope scope(&log);
        rechner.DoSteuerberechnung(fall, items);
        Floor(fall, items, g_berech);
        // An odd number of runs has a true middle value, the 11th of 21.
        const int wdh = px::bench::Size(21, 1);
        for (int i = 0; i < wdh; ++i) {
            // Each round times one run and then one floor, so a change in the machine's load
            // affects both series alike. The lambdas also keep the last refund of each for the
            // comparison at the end.
            laeufe.push_back(px::bench::Bestzeit(1, [&] { erstattung = rechner.DoSteuerberechnung(fall, items).ergebnis2; }));
            boden.push_back(px::bench::Bestzeit(1, [&] { bodenErstattung = Floor(fall, items, g_berech); }));
        }
    }
    const double runMs = px::bench::Median(laeufe), floorMs = px::bench::Median(boden);
    px::bench::Druck("calculation run over %d items: %.3f ms (refund %.2f; target under 20 ms)\n"
                "floor, the same run done plainly: %.3f ms (refund %.2f); ratio %.2f\n",
                g_n, runMs, erstattung, floorMs, bodenErstattung, floorMs > 0 ? runMs / floorMs : 0.0);

    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe gbench(ziele);
    gbench.Starte();
    benchmark::Shutdown();
    // Compared in whole cents, because the two ways add in a different order and may differ in the
    // last bits of a double: 1234.56 and 1234.5600001 both become 123456.
    ziele.Ergebnis("refund of the calculation run", std::llround(erstattung * 100) == std::llround(bodenErstattung * 100),
                   px::bench::Format("%.2f against %.2f", erstattung, bodenErstattung));
    // The target is held against the median of the alternating runs, not against the figures of
    // the benchmark library.
    ziele.Zeit("tax preview calculation run over " + std::to_string(g_n) + " items", runMs, 20);
    return ziele.Ende();
}
