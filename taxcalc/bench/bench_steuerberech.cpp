// Cost of the exported Steuerberech for a married couple with two children, through the shared
// library loaded by file name: the first call of the process (it reads the tree file) beside one
// reader pass over that file, and every call after it beside a plain loop of the tariff
// arithmetic as the floor.
#include "taxcalc/Steuerberech.h"
#include "testsupport/BenchZiel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QLibrary>
#include <QXmlStreamReader>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

TSteuerberech g_calc = nullptr;

double coupleWithChildren()
{
    // Day numbers of 1 May 1970 and 15 August 1972.
    const double taxpayer = 25689.0;
    const double spouse = 26526.0;
    return g_calc(2, 0, taxpayer, spouse, 9, 9, 20, 0, 0, 0, 0, 1, 1, 0, 0, 50000, 20000, 0, 0, 1000, 0, 0, 0, 0, 0,
                  0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14000.0, 2005, 0.0, 0, 0, 0.0);
}

void BM_SteuerberechCoupleWithChildren(benchmark::State& state)
{
    for (auto _ : state) {
        const double refund = coupleWithChildren();
        if (std::isnan(refund))
            state.SkipWithError("Steuerberech failed");
        benchmark::DoNotOptimize(refund);
    }
    state.counters["calls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SteuerberechCoupleWithChildren)->Unit(benchmark::kMicrosecond);

// The floor: the arithmetic a call cannot avoid, in a plain loop - the 2005 splitting tariff with
// and without the child allowances, the surcharge and church tax on both.
double tariff2005(double x)
{
    if (x <= 7664)
        return 0;
    if (x <= 12739) {
        const double y = (x - 7664) / 10000.0;
        return std::floor((883.74 * y + 1500) * y);
    }
    if (x <= 52151) {
        const double z = (x - 12739) / 10000.0;
        return std::floor((228.74 * z + 2397) * z + 989);
    }
    return std::floor(0.42 * x - 7914);
}

void BM_PlainLoopFloor(benchmark::State& state)
{
    double income = 52000.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(income);
        const double without = 2 * tariff2005(std::floor(income / 2));
        const double with = 2 * tariff2005(std::floor((income - 11616) / 2));
        const double soli = std::min(std::floor(with * 5.5) / 100.0, (with - 1944) * 0.2);
        const double church = std::floor(with * 9.0) / 100.0;
        benchmark::DoNotOptimize(without + with + soli + church);
    }
}
BENCHMARK(BM_PlainLoopFloor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    QLibrary lib(QStringLiteral(PX_TAXCALC_LIB));
    if (!lib.load()) {
        px::bench::DruckIn(stderr, "%s\n", qPrintable(lib.errorString()));
        return 1;
    }
    g_calc = reinterpret_cast<TSteuerberech>(lib.resolve("Steuerberech"));
    if (!g_calc)
        return 1;
    // The first call of the process loads the tree file and builds its accessors. CPU time beside
    // the wall time: on a shared machine the wall time also counts waiting for a core.
    const auto cpuMs = [] {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    };
    const double cpuStart = cpuMs();
    const auto start = std::chrono::steady_clock::now();
    const double first = coupleWithChildren();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const double cpu = cpuMs() - cpuStart;

    // Floor of the first call: one pass of the XML reader over the same tree file, the least any
    // load must do; beside it what building the whole DOM document of the file costs.
    QFile treeFile(QStringLiteral(PX_TAXCALC_TREE));
    double readerMs = 0.0;
    double domMs = 0.0;
    if (treeFile.open(QIODevice::ReadOnly)) {
        const QByteArray xml = treeFile.readAll();
        double t = cpuMs();
        QXmlStreamReader reader(xml);
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement)
                benchmark::DoNotOptimize(reader.attributes().size());
        readerMs = cpuMs() - t;
        t = cpuMs();
        QDomDocument dom;
        dom.setContent(xml);
        domMs = cpuMs() - t;
    }
    px::bench::Druck("first call of the process: %.2f ms wall, %.2f ms CPU (refund %.2f)\n"
                "floor, one reader pass over the tree file: %.2f ms CPU; ratio %.2f "
                "(building the file's DOM document alone: %.2f ms CPU)\n",
                took.count(), cpu, first, readerMs, readerMs > 0 ? cpu / readerMs : 0.0, domMs);
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    ziele.Ergebnis("tax calculation first call", readerMs > 0 && first != 0);
    ziele.Verhaeltnis("tax calculation first call (cpu)", cpu, readerMs, 3);
    return ziele.Ende();
}
