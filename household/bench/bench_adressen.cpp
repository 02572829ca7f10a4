// The address list page opened on 20,000 addresses (each with a few bookings for its sum), beside the
// raw SQLCipher query of the same list on the same file.
#define SQLITE_HAS_CODEC 1
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/jet/uJetFunctions.h"
#include "data/sql/uVXTransaction.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/uEntities.h"
#include "household/addresses/frmListeAdressen.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace px;
using namespace px::household;

namespace {

// Drives the seeding, the page request and the printed results alike, so they always speak of the
// same amount.
const int kAdressen = bench::Size(20000, 200);
QString g_datei;
// A second connection to the same file, beside the engine's own. main opens it after Prepare and
// closes it after the last run.
sqlite3* g_roh = nullptr;
// Best time in milliseconds by name, "page" or "raw".
std::map<std::string, double> g_best;
// Row counts of the last run: [0] from the page, [1] from the raw query. They must agree, or the
// two times would compare different work.
int g_zeilen[2] = {};

// Keeps the smallest time, which is least disturbed by other load: 12, 9 and 11 ms leave 9.
void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

// Creates and fills the data file and leaves it open as the global database for the page. Without
// a file nothing can be measured, so failure ends the process.
void Prepare(const QTemporaryDir& dir)
{
    g_datei = dir.filePath(QStringLiteral("adressen.pxd"));
    if (!CreateDatenbank(g_datei, QString()) || !OpenDatenbank(g_datei, QString(), true)) {
        px::bench::DruckIn(stderr, "cannot create the data file\n");
        std::exit(1);
    }
    // One transaction around all inserts, 80,000 rows for 20,000 addresses; otherwise SQLite would
    // commit every row separately.
    TVXTransaction tx(GlobalDatabase);
    std::unique_ptr<TVXSqlBase> a(GlobalDatabase->CreateSql()), b(GlobalDatabase->CreateSql());
    a->SetSqlText(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Nachname, OrtPriv, BLZ1, Kontonummer1, Inhaber, Empfaenger, "
                                 "GeschPostAdresse) VALUES (:id, :n, :n, 'Berlin', '10010010', :k, 2, -1, 0)"));
    b->SetSqlText(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Empfaenger, EmpfAdressID, Standort, SplittID) "
                                 "VALUES (:bid, 1, 39000, 39000, :b, :n, :id, 2, 0)"));
    for (int i = 1; i <= kAdressen; ++i) {
        // Zero-padded to six digits, so text order equals number order: 42 becomes "Empfänger
        // 000042".
        const QString name = QStringLiteral("Empfänger %1").arg(i, 6, 10, QLatin1Char('0'));
        a->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
        a->SetParam(QStringLiteral("n"), name, TFieldType::ftString);
        a->SetParam(QStringLiteral("k"), QString::number(1000000 + i), TFieldType::ftString);
        a->ExecSql();
        for (int j = 0; j < 3; ++j) {
            // Gives each address its own block of three IDs: address 1 has 3 to 5, address 2 has 6
            // to 8. Their amounts -10, -11 and -12 sum to -33.
            b->SetParam(QStringLiteral("bid"), i * 3 + j, TFieldType::ftInteger);
            b->SetParam(QStringLiteral("b"), -10.0 - j, TFieldType::ftFloat);
            b->SetParam(QStringLiteral("n"), name, TFieldType::ftString);
            b->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            b->ExecSql();
        }
    }
    tx.Commit();
    // The file as the program leaves it: with the indexes the address entity keeps.
    TDZOAdressen adressen(GlobalDatabase);
}

// Builds a new form in every iteration, so the cost of constructing and filling it is counted each
// time.
void Seite(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        TFormListeAdressen f;
        f.resize(900, 600);
        f.ShowPage(kAdressen / 2);
        f.show();
        // Handles the events that show() has queued, so their work falls inside the measured time.
        QApplication::processEvents();
        g_zeilen[0] = f.dbGridAdressen->model()->rowCount();
        // Taken before the form is destroyed, so the kept time leaves its teardown out.
        Keep("page", t.nsecsElapsed() / 1e6);
    }
}

// Sums the bookings per address in a subquery; the LEFT JOIN would also keep addresses without
// bookings, so the row count is that of the addresses. Preparing the statement is part of the
// time.
void Roh(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(g_roh,
                                         "SELECT Adressen.*, S.SumEuroBetrag FROM Adressen LEFT JOIN (SELECT EmpfAdressID, Sum(BetragEUR) AS "
                                         "SumEuroBetrag FROM Buchung GROUP BY EmpfAdressID) S ON S.EmpfAdressID = Adressen.AdressID WHERE "
                                         "Adressen.AdressID<>0 ORDER BY SpeichernUnter",
                                         -1, &st, nullptr),
                      g_roh);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Reads one text column per row and keeps the compiler from dropping the call.
            benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
            ++n;
        }
        sqlite3_finalize(st);
        g_zeilen[1] = n;
        Keep("raw", t.nsecsElapsed() / 1e6);
    }
}

} // namespace

// Registered before main runs. The fixed five iterations give Keep its samples.
BENCHMARK(Roh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Seite)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    entities::RegisterGlobalDzoFactories();
    // Sets g_datei, so it must come before the raw connection is opened on that path.
    Prepare(dir);
    g_roh = bench::OeffneRoh(g_datei);
    // The designation's collation, the same function the engine registers.
    sqlite3_create_collation(g_roh, "JETNOCASE", SQLITE_UTF8, nullptr, jet::collateJet);
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    // Tested with count() because operator[] would insert a missing time as 0, for example when a
    // filter left one benchmark out.
    if (g_best.count("page") && g_best.count("raw"))
        px::bench::Druck("address list page over %d addresses: %.1f ms; raw query %.1f ms; ratio %.2f (under 200 ms)\n", kAdressen, g_best["page"],
                    g_best["raw"], g_best["page"] / g_best["raw"]);
    px::bench::Druck("rows: page %d, raw %d\n", g_zeilen[0], g_zeilen[1]);
    sqlite3_close(g_roh);
    CloseDatenbank();
    // Equal rows alone are not enough: two runs that never happened would both show 0 rows, so
    // both times are required too.
    ziele.Ergebnis("address list rows", g_zeilen[0] == g_zeilen[1] && g_best.count("page") && g_best.count("raw"));
    ziele.Zeit("address list page over " + std::to_string(kAdressen) + " addresses", g_best["page"], 200);
    return ziele.Ende();
}
