// The budget calculation for 300 categories over the 12 months of 100,000 bookings (month table,
// totals, both evaluations and the chart points) beside the raw SQLCipher GROUP BY by month and
// category of the kept month sums it reads, with the categories' budgets and the period's one-off
// amounts read as plainly, on the same file. Aim: within 2x.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uEntities.h"
#include "planning/budget/uObjBerechnungBudget.h"
#include "platform/Clock.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace px;

namespace {

const int kKategorien = 300, kBuchungen = bench::Size(100000, 500);
// Last day of the measured period and also the day the clock is fixed to in main, so the 12 months
// are January to December 2024.
const QDate kEnde(2024, 12, 31);
QString g_datei;
// Fastest time in milliseconds per run name, "roh" or "lauf"; a name is absent until that run has
// finished a pass.
std::map<std::string, double> g_best;
// Income plus expenses as each side found them. They are whole numbers, so main can demand
// equality without a tolerance.
std::int64_t g_summeRoh = 0, g_summeLauf = 0;

// Keeps the minimum, which is the value least disturbed by other load: passes of 12, 9 and 11 ms
// leave 9.
void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

void Exec(TVXSqlBase* q, const QString& sql)
{
    q->SetSqlText(sql);
    q->ExecSql();
}

// Category ids 1000 + i; booking k goes to category k % 300, on day k % 366 of 2024, every fifth an income.
void Prepare()
{
    if (!CreateDatenbank(g_datei, QString()) || !OpenDatenbank(g_datei, QString(), true)) {
        px::bench::DruckIn(stderr, "cannot create the data file\n");
        std::exit(1);
    }
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // One transaction spans all inserts, which spares a commit to disk for every row.
    TVXTransaction tx(GlobalDatabase);
    Exec(q.get(), QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, "
                                 "Eroeffnungssaldo, Kontostand, Bankkontostand, Abgleichgenauigkeit, Uebernehmen, OnlineZeitraum) "
                                 "VALUES (1, 'Giro', 101, '33355555', '1', 'EUR', 0, 0, 0, 0, 0, TRUE, 30)"));
    q->SetSqlText(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename, BEM, ZeitraumBEM, BAM, ZeitraumBAM) "
                                 "VALUES (:id, :id, 1, :name, :ein, 1, :aus, 12)"));
    // The statement is set once and only its parameters change. Category 5 gets an income budget
    // of 100 + 5 = 105 and an expense budget of -(1200 + 60) = -1260; category 6 gets income 0 and
    // expense -1272. Expenses are negative here, as in the bookings.
    for (int i = 0; i < kKategorien; ++i) {
        q->SetParam(QStringLiteral("id"), 1000 + i, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("name"), QStringLiteral("Kategorie %1").arg(i), TFieldType::ftString);
        q->SetParam(QStringLiteral("ein"), i % 5 == 0 ? 100.0 + i : 0.0, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("aus"), -(1200.0 + 12 * i), TFieldType::ftFloat);
        q->ExecSql();
    }
    q->SetSqlText(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, Art, KategorieID1, "
                                 "Kategorie1, Standort, Status, SplittID, GegenkontoID, MwstSatz, Stand) VALUES (:id, 1, :tag, :tag, :betrag, "
                                 "'EUR', 'Empfänger', 9, :kat, 'Kategorie', 3, 0, 0, 0, 0, 0)"));
    const double erster = toDayNumber(QDate(2024, 1, 1));
    for (int k = 0; k < kBuchungen; ++k) {
        // Booking 205 gives +(10 + 11 + 0.05) = 21.05 and booking 7 gives -(10 + 7 + 0.07) =
        // -17.07. The size stays between 10.00 and 106.99, so no booking is zero and each has a
        // clear sign. As 300 is a multiple of 5, incomes fall only into categories that have an
        // income budget.
        const double betrag = (k % 5 == 0 ? 1 : -1) * (10 + k % 97 + (k % 100) / 100.0);
        q->SetParam(QStringLiteral("id"), k + 1, TFieldType::ftInteger);
        // 2024 has 366 days, so k = 365 falls on 31 December and k = 366 starts again on 1
        // January; no booking leaves the period.
        q->SetParam(QStringLiteral("tag"), erster + k % 366, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("betrag"), betrag, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("kat"), 1000 + k % kKategorien, TFieldType::ftInteger);
        q->ExecSql();
    }
    // The commit comes first, then the query is released, and only then is the database closed,
    // because the query belongs to it. Both runs open the file again for themselves.
    tx.Commit();
    q.reset();
    CloseDatenbank();
}

void Lauf(benchmark::State& state)
{
    // Opening the file stays outside the loop and is not part of the measured time.
    if (!OpenDatenbank(g_datei, QString(), true)) {
        state.SkipWithError("open failed");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // A new object for each pass, so nothing an earlier pass left in the object can shorten
        // this one; its construction is timed too.
        planning::TObjBerechnungBudget b(GlobalDatabase);
        b.CalcMonatsTabelle(12, toDayNumber(kEnde));
        const planning::TBudgetSummen s = b.CalcSummen(12, true);
        std::vector<planning::TBudgetAuswertung> ein, aus;
        b.FillAuswertung(12, true, true, ein, false, false, toDayNumber(kEnde));
        b.FillAuswertung(12, false, true, aus, false, true, toDayNumber(kEnde));
        b.FillDiagramme(true, 5);
        // The time is taken before the checks below, so they do not count towards it.
        Keep("lauf", t.nsecsElapsed() / 1e6);
        g_summeLauf = s.IstEin + s.IstAus;
        // The expense evaluation must list all 300 categories, and the chart asked for with 5 must
        // have 6 points. After SkipWithError the loop has to be left by hand; the break still
        // reaches the closing of the database.
        if (aus.size() != size_t(kKategorien) || b.DiagrammAus().size() != 6) {
            state.SkipWithError("wrong evaluation");
            break;
        }
    }
    CloseDatenbank();
}

void Roh(benchmark::State& state)
{
    sqlite3* db = bench::OeffneRoh(g_datei);
    // The page cache the program gives its file; the key is derived on the first read.
    bench::Pruefe(sqlite3_exec(db, "PRAGMA cache_size=-262144; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), db);
    // Thirteen month starts, from 1 January 2024 to 1 January 2025. The queries bind just the
    // first and the last of them.
    std::vector<double> grenzen;
    for (int m = 0; m <= 12; ++m)
        grenzen.push_back(toDayNumber(QDate(2024, 1, 1).addMonths(m)));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* s = nullptr;
        // The kept month sums the calculation reads (real bookings, no bonus accounts, no split heads or
        // transfers), income and expenses by month and category in one plain query.
        bench::Pruefe(sqlite3_prepare_v2(db,
                                         "SELECT Monat, KategorieID1, Sum(CASE WHEN Vorzeichen > 0 THEN Betrag ELSE 0 END), Sum(CASE WHEN "
                                         "Vorzeichen < 0 THEN Betrag ELSE 0 END) FROM BuchungMonatSumme WHERE Monat >= ? AND Monat < ? AND "
                                         "Standort = 3 AND KontoID IN (SELECT KontoID FROM KontoIntern WHERE KontoTyp <> 601) AND KategorieID1 "
                                         "NOT IN (1, 2) GROUP BY Monat, KategorieID1",
                                         -1, &s, nullptr),
                      db);
        // The range is half open: 1 January 2024 is included and 1 January 2025 is not, so
        // December counts in full.
        sqlite3_bind_double(s, 1, grenzen.front());
        sqlite3_bind_double(s, 2, grenzen.back());
        // Expenses come back negative, so adding both columns gives the balance that the
        // calculation reaches as IstEin + IstAus.
        std::int64_t summe = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            summe += sqlite3_column_int64(s, 2) + sqlite3_column_int64(s, 3);
        sqlite3_finalize(s);
        // The categories with their budgets, and the one-off amounts of the period for both evaluations.
        std::string spalten = "KategorieID, BaumID, Kategoriename, BEM, ZeitraumBEM, BAM, ZeitraumBAM, KategorieIDBaum2, KategorieIDBaum3";
        // Appends BEM1 to BEM12 and BAM1 to BAM12, which makes 33 columns with the nine above.
        for (const char* art : {"BEM", "BAM"})
            for (int m = 1; m <= 12; ++m)
                spalten += ", " + std::string(art) + std::to_string(m);
        bench::Pruefe(sqlite3_prepare_v2(db, ("SELECT " + spalten + " FROM Kategorie WHERE BaumID IN (0, 1, -2) ORDER BY KategorieID").c_str(), -1,
                                         &s, nullptr),
                      db);
        // The total has no meaning, since it also takes in period and category id columns. It
        // forces each value from column 3 on to be fetched, and DoNotOptimize keeps the compiler
        // from dropping the work.
        double budgets = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 3; c < sqlite3_column_count(s); ++c)
                budgets += sqlite3_column_double(s, c);
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(budgets);
        // Runs twice because the calculation makes two evaluations, one for income and one for
        // expenses.
        for (int auswertung = 0; auswertung < 2; ++auswertung) {
            bench::Pruefe(sqlite3_prepare_v2(db, "SELECT Art, Sum(Round(Betrag * 100)) FROM Budget WHERE Start >= ? AND Start < ? GROUP BY Art", -1, &s,
                                             nullptr),
                          db);
            sqlite3_bind_double(s, 1, grenzen.front());
            sqlite3_bind_double(s, 2, grenzen.back());
            while (sqlite3_step(s) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_int64(s, 1));
            sqlite3_finalize(s);
        }
        // Preparing, stepping and finalizing all the statements lies inside the measured time;
        // opening the file and warming its cache does not.
        Keep("roh", t.nsecsElapsed() / 1e6);
        g_summeRoh = summe;
    }
    // Each statement was finalized above; sqlite3_close refuses to close a connection that still
    // has open ones.
    sqlite3_close(db);
}

} // namespace

// The pass count is fixed at three, so the library does not choose one by itself, and Keep reduces
// the passes to the fastest.
BENCHMARK(Roh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Lauf)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    test::TempHome home;
    // Holds the data file and is deleted with its contents when main returns.
    QTemporaryDir dir;
    g_datei = dir.filePath(QStringLiteral("budget.pxd"));
    // The clock is fixed and the factories are registered before Prepare, so the file is built and
    // both runs work under the same date.
    platform::setFixedNow(QDateTime(kEnde, QTime(10, 30)));
    entities::RegisterGlobalDzoFactories();
    Prepare();
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    // Equal sums come before any comparison of speed: the time of a calculation with another
    // result says nothing, so main ends here without a ratio.
    if (g_summeRoh != g_summeLauf) {
        px::bench::Druck("ERROR OCCURRED: the calculation's actuals %lld differ from the raw sum %lld\n", static_cast<long long>(g_summeLauf),
                    static_cast<long long>(g_summeRoh));
        ziele.Fehler("budget actuals differ");
    return ziele.Ende();
    }
    // Both names are checked before the lookups, because operator[] would add a missing one as 0
    // and the ratio would divide by it.
    if (g_best.count("lauf") && g_best.count("roh"))
        px::bench::Druck("budget calculation for %d categories over 12 months of %d bookings: %.1f ms; raw grouped query of the month sums %.1f ms; ratio %.2f (aim 2)\n",
                    kKategorien, kBuchungen, g_best["lauf"], g_best["roh"], g_best["lauf"] / g_best["roh"]);
    ziele.Ergebnis("budget calculation", g_best.count("lauf") && g_best.count("roh"), "a run failed");
    ziele.Verhaeltnis("budget calculation, " + std::to_string(kKategorien) + " categories, " + std::to_string(kBuchungen) + " bookings", g_best["lauf"],
                      g_best["roh"], 2);
    return ziele.Ende();
}
