// The insurance-backed loan: the overview recomputed after an edit (loan engine, premiums over 30
// years, plan, yield search and blended rate), and the premium dialog's premium search and
// last-premium-date search. Floors: the engines' own work on events they hold already (overview),
// and the same searches on the engine with the premium series built once (searches).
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

// The premium events of the series built at a premium: each one's amount per unit of premium (the
// yearly increase), so that a floor can set another premium without building the series again.
std::vector<std::pair<int, double>> beitraege(THypo& h, double premium)
{
    std::vector<std::pair<int, double>> out;
    for (int i = 0; i < h.EventCount(); ++i)
        if (h.Event(i).Text == QStringLiteral("Beitrag"))
            out.emplace_back(i, h.Event(i).Betrag / premium);
    return out;
}

// The value at maturity of the series with its premium amounts set in place.
double ablauf(THypo& h, const std::vector<std::pair<int, double>>& b, double premium, const TLVBeitragWerte& w)
{
    for (const auto& [i, f] : b)
        h.EventRef(i).Betrag = premium * f;
    h.CalcPlan();
    return std::fabs(h.GetRestschuld(DateToDay360(w.Ablauf)));
}

void BM_LVBeitragSuche(benchmark::State& state)
{
    // Floor: the same search the plainest way. The engine's nominal rate for the yield on the series
    // and the value at maturity from its plans (unrounded it is linear in the premium: the plans at
    // 0 and 1 give every step), the series built once and only its premiums set for each plan.
    TLVBeitragWerte v = werte();
    double bodenBeitrag = 0;
    int bodenSchritte = 0;
    const auto boden = [&] {
        TLVBeitragRechner r;
        THypo& h = r.Hypo();
        const double start = v.Darlehen / std::max(1, (DateToDay360(v.BeitragBis) - DateToDay360(v.BeitragVon)) / 30);
        r.BuildSeries(v, v.Rendite, v.Beitrag > 0 ? v.Beitrag : start, v.BeitragBis, v.Ablauf);
        const auto b = beitraege(h, v.Beitrag > 0 ? v.Beitrag : start);
        const int zins = h.FindEventByKind(HypoCode::Nominalzins);
        h.EventRef(zins).Zins = h.CalcNomByEffZins(false, v.Rendite).value_or(v.Rendite);
        const double v0 = ablauf(h, b, 0, v), v1 = ablauf(h, b, 1, v) - v0;
        double unten = 0, oben = v.Darlehen, x = v.Darlehen / 2;
        int schritte = 0;
        while (std::fabs(v0 + x * v1 - v.Darlehen) > 0.01 && schritte < TLVBeitragRechner::kMaxHalbierungen) {
            ++schritte;
            if (v0 + x * v1 > v.Darlehen) {
                oben = x;
                x = unten;
            }
            if (x >= oben)
                oben = x + 1;
            unten = x;
            x = (x + oben) / 2;
        }
        ablauf(h, b, x, v);
        bodenBeitrag = x;
        bodenSchritte = schritte;
    };
    boden();
    QElapsedTimer f;
    f.start();
    for (int i = 0; i < 5; ++i)
        boden();
    const double floorMs = double(f.nsecsElapsed()) / 1e6 / 5;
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
        if (std::fabs(w.Beitrag - bodenBeitrag) > 1e-6 || r.Schritte() != bodenSchritte)
            state.SkipWithError("another premium than the floor's");
    }
    report(state, ms, n, floorMs);
}
BENCHMARK(BM_LVBeitragSuche)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LVLaufzeitSuche(benchmark::State& state)
{
    // Floor: the same search the plainest way: the engine's nominal rate for the yield on the
    // series, one series to the 18,000th day, its plan walked to the first balance that reaches
    // the loan. The program then computes the plan of the term found, which the dialog keeps.
    TLVBeitragWerte v = werte();
    // Premiums that never reach the amount: the search runs the full 18,000 days.
    v.Beitrag = 1;
    double bodenEnde = 0;
    const auto boden = [&] {
        TLVBeitragRechner r;
        THypo& h = r.Hypo();
        r.BuildSeries(v, v.Rendite, v.Beitrag, v.BeitragBis, v.Ablauf);
        const double zins = h.CalcNomByEffZins(false, v.Rendite).value_or(v.Rendite);
        const double weit = v.BeitragVon + TLVBeitragRechner::kLaufzeitTage;
        r.BuildSeries(v, zins, v.Beitrag, weit, weit);
        h.CalcPlan();
        bodenEnde = weit;
        for (const THypoRec& row : h.Rows())
            if (std::fabs(row.Saldo) > v.Darlehen - 1) {
                bodenEnde = Day360ToDate(row.Tag);
                break;
            }
    };
    boden();
    QElapsedTimer f;
    f.start();
    for (int i = 0; i < 5; ++i)
        boden();
    const double floorMs = double(f.nsecsElapsed()) / 1e6 / 5;
    double ms = 0;
    int n = 0;
    for (auto _ : state) {
        TLVBeitragRechner r;
        TLVBeitragWerte w = v;
        QElapsedTimer t;
        t.start();
        const double ende = r.CalcLaufzeit(w);
        ms += double(t.nsecsElapsed()) / 1e6;
        ++n;
        if (ende != bodenEnde)
            state.SkipWithError("another term than the floor's");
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
