// The mortgage form's overview after an edit: a 30-year loan with 10 partial payouts and 20 special
// repayments, recomputed as the overview page does it (payout rule, tables into the block, events,
// plan, key figures, present value and both effective rates). The floor is the engine's own work on
// the same events: the plan and the three analyses on an engine that holds them already.
#include "financing/calculators/forms/uHypoFormLogik.h"
#include "base/NumberDate.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <QDate>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace px;

namespace {

double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

std::unique_ptr<TKreditHypoObject> darlehen()
{
    const bool klein = bench::Smoke();
    auto b = std::make_unique<TKreditHypoObject>(QStringLiteral("Bench"), false);
    b->Bezeichnung = QStringLiteral("Neubau");
    b->NominalBetrag = 300000;
    b->NominalZins = 4;
    // 30 years: the repayment that ends the loan after 360 instalments (a few years in the smoke run).
    b->AnfangstilgungProz = klein ? 20 : 0.9;
    b->VertragAbDate = dn(2026, 1, 1);
    b->ErsteRateDate = b->VerrechnungsDate = b->TilgVerrechDate = dn(2026, 12, 1);
    b->DisagioProzent = 2;
    b->DisagioBetrag = 6000;
    b->MitFinanziert = true;
    b->TeilZuschlag = 0.25;
    b->TeilZinsZuschlag = 0.5;
    b->BereitstellungsZinsen = 3;
    b->Zinsfestschriebung = 3600;
    for (int i = 0; i < 10; ++i)
        b->TeilAuszahlungen.push_back({dn(2026, 1 + i, 1), 10, QStringLiteral("Abschnitt %1").arg(i + 1)});
    for (int i = 0; i < 20; ++i)
        b->Sonderzahlungen.push_back({dn(2027 + i, 6, 1), 1000, 4, 1, {}});
    return b;
}

void BM_VorschauNachEingabe(benchmark::State& state)
{
    const auto b = darlehen();
    THypoFormLogik l(false);
    l.LoadBlock(*b);
    l.Kopplung(THypoFormLogik::Feld::NominalZins);
    l.CalcPreview();
    // Floor: the engine with the same events, its plan and the analyses the overview shows.
    std::unique_ptr<THypo> h = l.Kopie().Hypo->Clone();
    QElapsedTimer f;
    int reps = 0;
    f.start();
    for (; reps < 5; ++reps) {
        h->EventRef(0).Zins = 4 + reps * 0.01; // an edit: the plan is out of date
        h->CalcPlan();
        benchmark::DoNotOptimize(h->GetKennzahlen());
        benchmark::DoNotOptimize(h->CalcBarwert(4));
        benchmark::DoNotOptimize(h->CalcEffZins(true, false, false));
        benchmark::DoNotOptimize(h->CalcEffZins(false, true, false));
    }
    const double floorMs = double(f.nsecsElapsed()) / 1e6 / reps;
    double ms = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        l.Kopie().NominalZins = 4 + n * 0.01;
        l.Kopplung(THypoFormLogik::Feld::NominalZins);
        const THypoUeberblick u = l.CalcPreview();
        ms += double(t.nsecsElapsed()) / 1e6;
        ++n;
        if (!u.EffZins)
            state.SkipWithError("no effective rate");
        state.counters["monate"] = u.LaufzeitMonate;
    }
    state.counters["ms"] = ms / std::max(1, n);
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = floorMs > 0 ? ms / std::max(1, n) / floorMs : 0;
}
BENCHMARK(BM_VorschauNachEingabe)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    return px::bench::Laeufe::Verhaeltnisse(ziele, argc, argv, 3);
}
