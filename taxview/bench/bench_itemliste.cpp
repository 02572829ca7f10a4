// The item list of one category with 2,000 items: filling the dialog (copy, model, widths, the first
// paint) and sorting by a column, beside the floor of the same work as plain loops: the six cell
// texts of every item formatted once, and std::sort over the same items by the same key.
#include "base/NumberDate.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/ui/pages/uSteuerDetails.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using namespace px::taxview;
using Uhr = std::chrono::steady_clock;

int g_n = 2000;

TSteuerItemList Items(int n)
{
    TSteuerItemList items;
    items.reserve(n);
    for (int i = 0; i < n; ++i) {
        TSteuerItem it;
        it.dbid = i + 1;
        it.kategorieid = 301;
        it.steuerrelevanz = std::uint8_t(i % 3);
        // Names and prices in an order unrelated to the list's.
        const int k = (i * 7919) % n;
        it.betrag = 10 + (k * 37) % 2000 + (k % 100) / 100.0;
        it.buchungstag = px::toDayNumber(QDate(2006, 1 + k % 12, 1 + k % 28));
        it.SetKategorieName(QStringLiteral("Arbeitsmittel %1").arg(k, 5, 10, QLatin1Char('0')));
        it.abschreibungmoeglich = it.abschreibungnutzen = k % 4 == 0;
        it.abschreibungdauer = it.abschreibungnutzen ? 36 : 0;
        items.append(it);
    }
    return items;
}

// The cell texts the grid shows, once for every item.
qsizetype FloorFuellen(const TSteuerItemList& items)
{
    QLocale de = GermanFormats();
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    qsizetype n = 0;
    for (const TSteuerItem& it : items) {
        const QString z[] = {it.kategoriename,
                             px::formatDate(it.buchungstag),
                             de.toString(it.betrag, 'f', 2) + QStringLiteral(" €"),
                             GetSteuerRelevanzName(it.steuerrelevanz),
                             de.toString(it.ansetzbar, 'f', 2),
                             it.abschreibungnutzen ? QStringLiteral("ja") : QStringLiteral("nein")};
        for (const QString& s : z)
            n += s.size();
    }
    return n;
}

double Ms(Uhr::time_point a, Uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Constructing and showing the dialog until its first paint is done.
double Fuellen(TSteuerItemList& seite)
{
    const auto t0 = Uhr::now();
    TSteuerDetailsDlg dlg(&seite, 301, 2006, true, true, false);
    dlg.show();
    benchmark::DoNotOptimize(dlg.grab());
    return Ms(t0, Uhr::now());
}

void BM_Fuellen(benchmark::State& state)
{
    TSteuerItemList seite = Items(g_n);
    for (auto _ : state)
        benchmark::DoNotOptimize(Fuellen(seite));
    state.counters["items"] = g_n;
}
BENCHMARK(BM_Fuellen)->Unit(benchmark::kMillisecond);

void BM_FloorFuellen(benchmark::State& state)
{
    const TSteuerItemList items = Items(g_n);
    for (auto _ : state)
        benchmark::DoNotOptimize(FloorFuellen(items));
}
BENCHMARK(BM_FloorFuellen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    g_n = px::bench::Size(2000, 20);
    TSteuerItemList seite = Items(g_n);

    // Filling: after one warm-up, the mean of a few fills.
    Fuellen(seite);
    const int wdh = px::bench::Size(5, 1);
    double fuellenMs = 0, floorFuellenMs = 0;
    for (int i = 0; i < wdh; ++i)
        fuellenMs += Fuellen(seite) / wdh;
    {
        const auto t0 = Uhr::now();
        for (int i = 0; i < wdh; ++i)
            benchmark::DoNotOptimize(FloorFuellen(seite));
        floorFuellenMs = Ms(t0, Uhr::now()) / wdh;
    }
    px::bench::Druck("item list of %d items filled and first painted: %.2f ms (target under 100 ms)\n"
                "floor, the cell texts of every item formatted once: %.2f ms; ratio %.1f\n",
                g_n, fuellenMs, floorFuellenMs, floorFuellenMs > 0 ? fuellenMs / floorFuellenMs : 0.0);
    ziele.Zeit("item list of " + std::to_string(g_n) + " items filled and painted", fuellenMs, 100);

    // Sorting by each column from the list's own order, as a click on the header does.
    TSteuerDetailsDlg dlg(&seite, 301, 2006, true, true, false);
    dlg.show();
    const char* const namen[] = {"Bezeichnung", "Kaufdatum", "Preis", "Steuerrelevanz", "Ansetzbar", "Abschreibung"};
    bool fehler = false;
    for (int spalte = 0; spalte < 6; ++spalte) {
        TSteuerItemList liste = dlg.EigeneItems();
        const auto t0 = Uhr::now();
        dlg.Sortieren(spalte);
        benchmark::DoNotOptimize(dlg.grab());
        const double sortMs = Ms(t0, Uhr::now());
        const auto t1 = Uhr::now();
        std::stable_sort(liste.begin(), liste.end(), [spalte](const TSteuerItem& a, const TSteuerItem& b) {
            switch (spalte) {
            case 0: return QString::localeAwareCompare(a.kategoriename, b.kategoriename) < 0;
            case 1: return a.buchungstag < b.buchungstag;
            case 2: return a.betrag < b.betrag;
            case 3: return a.steuerrelevanz < b.steuerrelevanz;
            case 4: return a.ansetzbar < b.ansetzbar;
            default: return a.abschreibungbetrag < b.abschreibungbetrag;
            }
        });
        const double floorMs = Ms(t1, Uhr::now());
        // Both orders agree on the key of every row.
        if (spalte == 2)
            for (int r = 0; r < liste.size(); ++r)
                fehler |= dlg.Modell()->Item(r)->betrag != liste[r].betrag;
        px::bench::Druck("sorted by %-14s: %8.2f ms (target under 200 ms); floor std::stable_sort: %.3f ms; ratio %.0f\n", namen[spalte],
                    sortMs, floorMs, floorMs > 0 ? sortMs / floorMs : 0.0);
        ziele.Zeit(std::string("item list sorted by ") + namen[spalte], sortMs, 200);
    }
    ziele.Ergebnis("item list order by price", !fehler);

    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    return ziele.Ende();
}
