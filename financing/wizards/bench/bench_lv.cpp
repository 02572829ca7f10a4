// The insurance-backed loan: the overview recomputed after an edit (loan engine, premiums over 30
// years, plan, yield search and blended rate), and the premium dialog's premium search and
// last-premium-date search. Floors: the engines' own work on events they hold already (overview),
// and plain loops over the same premium series (searches).
#include "financing/wizards/uLVLogik.h"
#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <QDate>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cmath>

using namespace px;

namespace {

double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
int jahre() { return bench::Smoke() ? 3 : 30; }
// A premium that repays the loan within the term at a few percent.
double beitrag() { return bench::Smoke() ? 5200 : 350; }

std::unique_ptr<TKreditLebenObject> darlehen()
{
    auto b = std::make_unique<TKreditLebenObject>(QStringLiteral("Bench"));
    b->Bezeichnung = QStringLiteral("Versicherungsdarlehen");
    b->NominalBetrag = 200000;
    b->NominalZins = 4;
    b->DatumAuszahlung = dn(2026, 1, 1);
    b->DatumStart = dn(2026, 2, 1);
    b->VMNTermin = 0;
    b->DatumVertragEnde = dn(2026 + jahre(), 1, 1);
    b->LaufZeit = jahre() * 12;
    b->ZinsFestSchreibung = 3600;
    b->BeitragsBetrag = beitrag();
    b->DynJahre = 1;
    b->DynProzent = 2;
    b->DatumBetragVon = dn(2026, 1, 1);
    b->DatumBetragBis = dn(2025 + jahre(), 12, 1);
    b->DisagioProz = 2;
    b->DisagioMitFinanz = true;
    b->KontoFuehrungsgebuehr = 60;
    return b;
}

TLVBeitragWerte werte()
{
    TLVBeitragWerte w;
    w.Darlehen = 200000;
    w.Beitrag = beitrag();
    w.BeitragVon = dn(2026, 1, 1);
    w.BeitragBis = dn(2025 + jahre(), 12, 1);
    w.Ablauf = dn(2026 + jahre(), 1, 1);
    w.Rendite = 5;
    w.DynJahre = 1;
    w.DynProzent = 2;
    return w;
}

// The future value of the series at a yearly yield, as a plain loop.
double endwert(const TLVBeitragWerte& w, double premium, double rate)
{
    const std::int32_t t = DateToDay360(w.Ablauf);
    double s = 0;
    int i = 0;
    for (std::int32_t d = DateToDay360(w.BeitragVon); d <= DateToDay360(w.BeitragBis); d += 30, ++i)
        s += premium * std::pow(1 + w.DynProzent / 100, i / 12) * std::pow(1 + rate / 100, (t - d) / 360.0);
    return s;
}

void report(benchmark::State& state, double ms, int n, double floorMs)
{
    state.counters["ms"] = ms / std::max(1, n);
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = floorMs > 0 ? ms / std::max(1, n) / floorMs : 0;
}

void BM_LVUebersicht(benchmark::State& state)
{
    const auto b = darlehen();
    TLVLogik l;
    l.LoadBlock(*b);
    l.ShowUebersicht();
    // Floor: the engines with the same events, their plans and the analyses the overview shows.
    std::unique_ptr<TKreditBase> kopie = l.Kopie().Clone();
    auto& k = static_cast<TKreditLebenObject&>(*kopie);
    QElapsedTimer f;
    int reps = 0;
    f.start();
    for (; reps < 5; ++reps) {
        k.Hypo->EventRef(k.Hypo->FindEventByKind(HypoCode::Nominalzins)).Zins = 4 + reps * 0.01;
        k.Hypo->CalcPlan();
        benchmark::DoNotOptimize(k.BeitragHypo->FindZinsBySchlussrate(-k.Hypo->Rows().Last().Zahlung));
        benchmark::DoNotOptimize(k.BeitragHypo->CalcEffZins(false, false, false));
        benchmark::DoNotOptimize(k.Plan.CalcBarwert(4));
        benchmark::DoNotOptimize(k.Plan.CalcEffZins());
    }
    const double floorMs = double(f.nsecsElapsed()) / 1e6 / reps;
    double ms = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        l.Kopie().NominalZins = 4 + n * 0.01;
        const TLVUeberblick u = l.ShowUebersicht();
        ms += double(t.nsecsElapsed()) / 1e6;
        ++n;
        if (!u.Rendite || !u.Mischeffektivzins)
            state.SkipWithError("no yield");
    }
    report(state, ms, n, floorMs);
}
BENCHMARK(BM_LVUebersicht)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LVBeitragSuche(benchmark::State& state)
{
    // Floor: the same bisection on the closed-form future value.
    const TLVBeitragWerte v = werte();
    QElapsedTimer f;
    f.start();
    double lo = 0, hi = v.Darlehen;
    for (int i = 0; i < 60 && hi - lo > 1e-4; ++i) {
        const double mid = (lo + hi) / 2;
        (endwert(v, mid, v.Rendite) > v.Darlehen ? hi : lo) = mid;
    }
    benchmark::DoNotOptimize(lo);
    const double floorMs = double(f.nsecsElapsed()) / 1e6;
    double ms = 0;
    int n = 0;
    for (auto _ : state) {
        TLVBeitragRechner r;
        TLVBeitragWerte w = werte();
        QElapsedTimer t;
        t.start();
        r.CalcBeitrag(w);
        ms += double(t.nsecsElapsed()) / 1e6;
        ++n;
        state.counters["halbierungen"] = r.Schritte();
        if (r.Schritte() > TLVBeitragRechner::kMaxHalbierungen)
            state.SkipWithError("too many halvings");
    }
    report(state, ms, n, floorMs);
}
BENCHMARK(BM_LVBeitragSuche)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LVLaufzeitSuche(benchmark::State& state)
{
    // Floor: the balance of the series walked over the 18,000 days as a plain loop.
    const TLVBeitragWerte v = werte();
    QElapsedTimer f;
    f.start();
    double saldo = 0;
    for (int d = 0; d <= TLVBeitragRechner::kLaufzeitTage; d += 30)
        saldo = saldo * std::pow(1.05, 30 / 360.0) + v.Beitrag * std::pow(1.02, d / 360);
    benchmark::DoNotOptimize(saldo);
    const double floorMs = double(f.nsecsElapsed()) / 1e6;
    double ms = 0;
    int n = 0;
    for (auto _ : state) {
        TLVBeitragRechner r;
        TLVBeitragWerte w = werte();
        // Premiums that never reach the amount: the search runs the full 18,000 days.
        w.Beitrag = 1;
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(r.CalcLaufzeit(w));
        ms += double(t.nsecsElapsed()) / 1e6;
        ++n;
    }
    report(state, ms, n, floorMs);
}
BENCHMARK(BM_LVLaufzeitSuche)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    return px::bench::Laeufe::Verhaeltnisse(ziele, argc, argv, 3);
}
