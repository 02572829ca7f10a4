// The financing page on a copy of the sample file grown to 50 plans of one property and a plan of
// 20 blocks: the overview with the blocks list and its sum (floor: the same three queries through
// the raw SQLCipher C API), the plan's course of 20 blocks over 600 months (floor: the engines'
// own computation of the same events, loaded beforehand, with each insurance's yield search), and a building-savings recomputation
// after an edit (floor: both engines computing events they already hold).
#include "financing/store/uKreditSpeicher.h"
#include "financing/wizards/uBausparLogik.h"
#include "financing/wizards/uFinanzPlaene.h"
#include "base/NumberDate.h"
#include "platform/Paths.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace px;

namespace {

struct Datei {
    QTemporaryDir dir;
    QString pfad;
    data::financing::TDBMod mod;
    std::unique_ptr<financing::TKreditSpeicher> speicher;
    int plan = -1;
    Datei()
    {
        pfad = dir.filePath(QStringLiteral("demo.pxd"));
        QFile::copy(platform::joinPath(platform::installDataDir(), QStringLiteral("beispieldatenbank/demoPx2006.pxd")), pfad);
        mod.OpenDatabase(pfad);
        speicher = std::make_unique<financing::TKreditSpeicher>(mod);
        TFinanzPlaene p(mod, *speicher);
        const int plaene = bench::Size(50, 4);
        const int bloecke = bench::Size(20, 4);
        // The sample plan's four blocks copied until the plan holds the blocks wanted.
        mod.SelectUserObjectPlan(1, 2, 2);
        plan = p.PlanNeu(2);
        const auto muster = p.Bausteine(2);
        for (int i = 0; i < bloecke && !muster.empty(); ++i) {
            const TBausteinEintrag& e = muster[static_cast<std::size_t>(i) % muster.size()];
            mod.AktFPlanIndex = 2;
            auto b = p.Laden(e);
            mod.AktFPlanIndex = plan;
            speicher->SaveKreditObject(*BausteinCode(e.Typ), *b);
        }
        for (int i = 2; i < plaene; ++i)
            p.PlanNeu(2);
    }
};

Datei& datei()
{
    static Datei d;
    return d;
}

void report(benchmark::State& state, double ms, int n, double floorMs)
{
    state.counters["ms"] = ms / std::max(1, n);
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = floorMs > 0 ? ms / std::max(1, n) / floorMs : 0;
}

double rohAbfragen(sqlite3* db, int plan)
{
    QElapsedTimer t;
    t.start();
    const char* sql[] = {
        "SELECT f.FPlanIndex, f.Bezeichnung, (SELECT total(b.Betrag) FROM FPlanBausteine b WHERE b.FPlanIndex = f.FPlanIndex) "
        "FROM FPlan_Master f WHERE f.ObjectIndex = ?1 ORDER BY f.FPlanIndex",
        "SELECT DBIndex, Typ, Name, Betrag, Von, AbloeseDBIndex, Abloesung FROM FPlanBausteine_ABL WHERE FPlanIndex = ?2 ORDER BY Art, DBIndex",
        "SELECT total(FinanzSumme) FROM FPSumme WHERE FPlanIndex = ?2 AND IFNULL(Von, 0) <= 100000"};
    for (const char* s : sql) {
        sqlite3_stmt* st = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, s, -1, &st, nullptr), db);
        sqlite3_bind_int(st, 1, 2);
        sqlite3_bind_int(st, 2, plan);
        while (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_double(st, 0));
        sqlite3_finalize(st);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_UebersichtUndBausteine(benchmark::State& state)
{
    Datei& d = datei();
    TFinanzPlaene p(d.mod, *d.speicher);
    sqlite3* roh = bench::OeffneRoh(d.pfad);
    // The key is derived on the first read: that is the open's cost, not the queries'.
    rohAbfragen(roh, d.plan);
    double floorMs = 0;
    for (int i = 0; i < 5; ++i)
        floorMs += rohAbfragen(roh, d.plan) / 5;
    sqlite3_close(roh);
    double ms = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const auto plaene = p.Plaene(2);
        const auto bloecke = p.Bausteine(d.plan);
        benchmark::DoNotOptimize(p.FinanzSumme(d.plan, 100000));
        ms += double(t.nsecsElapsed()) / 1e6;
        ++n;
        if (plaene.size() < 2 || bloecke.empty())
            state.SkipWithError("plans or blocks missing");
    }
    report(state, ms, n, floorMs);
}
BENCHMARK(BM_UebersichtUndBausteine)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PlanVerlauf(benchmark::State& state)
{
    Datei& d = datei();
    TFinanzPlaene p(d.mod, *d.speicher);
    // Floor: the same engines computed from events they already hold.
    // Floor: the same engines on the events the blocks give, read beforehand: each insurance's
    // yield search (the program finds it as it reads the block) and every plan, merged. Taken as
    // often as the program runs, so that one slow run does not make the ratio.
    std::vector<std::unique_ptr<TKreditBase>> bloecke;
    TFPlan boden;
    d.mod.AktFPlanIndex = d.plan;
    for (const TBausteinEintrag& e : p.Bausteine(d.plan))
        if (auto b = p.Laden(e))
            bloecke.push_back(std::move(b));
    auto geladen = p.PlanVerlauf(d.plan, QStringLiteral("Bench"));
    for (int i = 0; i < geladen->HypoCount(); ++i)
        boden.AddHypo(geladen->Hypo(i));
    const auto bodenLauf = [&] {
        for (const auto& b : bloecke)
            if (auto* l = dynamic_cast<TKreditLebenObject*>(b.get()); l && l->BeitragSumme > 0)
                benchmark::DoNotOptimize(l->BeitragHypo->FindZinsBySchlussrate(-l->NominalBetrag));
        for (int i = 0; i < boden.HypoCount(); ++i)
            boden.Hypo(i)->CalcPlan(600);
        boden.MergeRows();
    };
    bodenLauf();
    QElapsedTimer f;
    f.start();
    for (int r = 0; r < 5; ++r)
        bodenLauf();
    const double floorMs = double(f.nsecsElapsed()) / 1e6 / 5;
    double ms = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto plan = p.PlanVerlauf(d.plan, QStringLiteral("Bench"));
        for (int i = 0; i < plan->HypoCount(); ++i)
            plan->Hypo(i)->CalcPlan(600);
        plan->MergeRows();
        ms += double(t.nsecsElapsed()) / 1e6;
        ++n;
        if (plan->MergedRows().empty() || plan->MergedRows().size() != boden.MergedRows().size())
            state.SkipWithError("no course, or another than the floor's");
    }
    report(state, ms, n, floorMs);
}
BENCHMARK(BM_PlanVerlauf)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BausparNeuberechnung(benchmark::State& state)
{
    TKreditBauObject b(QStringLiteral("Bench"));
    b.Bezeichnung = QStringLiteral("Bench");
    b.BausparSumme = 100000;
    b.BausparVertragDate = b.BeginnDate = toDayNumber(QDate(2026, 1, 1));
    b.Ende = toDayNumber(QDate(2040, 1, 1));
    b.ZuteilungLautBSK = toDayNumber(QDate(2033, 1, 1));
    b.Sparzins = 1;
    b.MtlSparrate = 400;
    b.NominalZins = 3;
    b.MinTilBetrag = 6;
    b.Ratentermin = b.Zinsverech = toDayNumber(QDate(2033, 1, 30));
    TBausparRechner r(b);
    r.Laden();
    QElapsedTimer f;
    f.start();
    b.SparHypo->CalcPlan();
    b.KreditHypo->CalcPlan();
    const double floorMs = double(f.nsecsElapsed()) / 1e6;
    double ms = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        b.MtlSparrate = 400 + n;
        r.BuildSparphase();
        r.BuildKreditphase();
        b.KreditHypo->CalcPlan();
        ms += double(t.nsecsElapsed()) / 1e6;
        ++n;
        if (r.Guthaben <= 0)
            state.SkipWithError("no credit");
    }
    report(state, ms, n, floorMs);
}
BENCHMARK(BM_BausparNeuberechnung)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    test::TempHome home;
    if (datei().plan < 0 || TFinanzPlaene(datei().mod, *datei().speicher).Bausteine(datei().plan).empty()) {
        px::bench::Druck("ERROR OCCURRED: the sample file could not be prepared\n");
        return 1;
    }
    return px::bench::Laeufe::Verhaeltnisse(ziele, argc, argv, 3);
}
