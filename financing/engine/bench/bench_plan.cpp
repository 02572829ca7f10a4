// Time to compute and analyse one 30-year monthly annuity with special repayments and a rate change.
#include "financing/engine/uDay360.h"
#include "financing/engine/uHypo.h"
#include "base/NumberDate.h"
#include "testsupport/BenchZiel.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

// Turns a calendar date into the day number that AddEvent expects.
double dn(int y, int m, int d) { return px::toDayNumber(QDate(y, m, d)); }

std::unique_ptr<px::THypo> makeLoan()
{
    auto h = std::make_unique<px::THypo>(QStringLiteral("Bench"));
    h->SetRundung(true);
    h->ZinsFestSchreibung = 3600;
    // The first argument is the event kind: 0 sets the nominal rate, 1 the payout, 4 the
    // instalment, 19 the settlement, 9 a repeating payment and 12 a rate change.
    h->AddEvent(0, 0, {}, 4.5, dn(2024, 1, 30), -1, 2);
    h->AddEvent(1, 0, {}, 300000, dn(2024, 1, 30), -1, 2);
    // About 30 years: 4.5 % interest and 1.8 % initial repayment.
    h->AddEvent(4, 0, {}, 1.8, dn(2024, 2, 29), -1, 2);
    h->AddEvent(19, 0, {}, 0, dn(2024, 2, 29), -1, 2);
    // Ten yearly payments, the last on 30.12.2034.
    h->AddEvent(9, 4, QStringLiteral("Sondertilgung"), 5000, dn(2025, 12, 30), 10, 2);
    h->AddEvent(12, 0, {}, 6.0, dn(2034, 1, 30), -1, 2);
    return h;
}

void BM_PlanAndAnalysis(benchmark::State& state)
{
    // Built once, outside the timed loop; each pass computes the same loan again.
    auto h = makeLoan();
    // The day of the rate change set in makeLoan.
    const std::int32_t day = px::EncodeDay360(2034, 1, 30);
    for (auto _ : state) {
        h->CalcPlan();
        benchmark::DoNotOptimize(h->Rows().Count());
        benchmark::DoNotOptimize(h->GetRestschuld(day));
        benchmark::DoNotOptimize(h->CalcEffZins(true, false, false));
    }
    // Computes the plan again so that the counter does not depend on what the analysis calls left
    // in Rows().
    h->CalcPlan();
    state.counters["rows"] = h->Rows().Count();
}
BENCHMARK(BM_PlanAndAnalysis)->Unit(benchmark::kMicrosecond);

void BM_PlanOnly(benchmark::State& state)
{
    auto h = makeLoan();
    for (auto _ : state) {
        h->CalcPlan();
        benchmark::DoNotOptimize(h->Rows().Count());
    }
}
BENCHMARK(BM_PlanOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Gets the arguments first, because benchmark::Initialize removes the flags it recognises.
    px::bench::Ziele ziele(argc, argv);
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    // Times are converted to milliseconds: 2500 microseconds times 1e-3 gives 2.5.
    for (const auto& r : laeufe.Alle())
        ziele.Zeit(r.benchmark_name(), r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond ? 1e-3 : r.time_unit == benchmark::kNanosecond ? 1e-6 : 1), 100);
    return ziele.Ende();
}
