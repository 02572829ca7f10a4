// Calls per second of the exported Steuerberech for a married couple with two children,
// through the shared library loaded by file name.
#include "taxcalc/Steuerberech.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLibrary>

#include <cmath>
#include <cstdio>

namespace {

TSteuerberech g_calc = nullptr;

void BM_SteuerberechCoupleWithChildren(benchmark::State& state)
{
    // Day numbers of 1 May 1970 and 15 August 1972.
    const double taxpayer = 25689.0;
    const double spouse = 26526.0;
    for (auto _ : state) {
        const double refund = g_calc(2, 0, taxpayer, spouse, 9, 9, 20, 0, 0, 0, 0, 1, 1, 0, 0, 50000, 20000, 0, 0,
                                     1000, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14000.0, 2005, 0.0,
                                     0, 0, 0.0);
        if (std::isnan(refund))
            state.SkipWithError("Steuerberech failed");
        benchmark::DoNotOptimize(refund);
    }
    state.counters["calls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SteuerberechCoupleWithChildren)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLibrary lib(QStringLiteral(PX_TAXCALC_LIB));
    if (!lib.load()) {
        std::fprintf(stderr, "%s\n", qPrintable(lib.errorString()));
        return 1;
    }
    g_calc = reinterpret_cast<TSteuerberech>(lib.resolve("Steuerberech"));
    if (!g_calc)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
