// The vehicle evaluation of 10 years of fuel receipts (2,000) and the utility evaluation of daily
// readings of 3 meters over 10 years (about 11,000 rows), each computed and drawn offscreen, beside
// the raw SQLCipher query of the same rows on the same file.
#define SQLITE_HAS_CODEC 1
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "documents/consumption/frmVerbrauchsAuswertung.h"
#include "entities/uEntities.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

using namespace px;
using namespace px::documents;

namespace {

// The full size gives each meter 3650 + 1 readings, together 10,953 rows.
const int kBelege = bench::Size(2000, 30), kTage = bench::Size(3650, 40), kZaehler = 3;
const double kStart = toDayNumber(QDate(2015, 1, 1));
QString g_datei;
sqlite3* g_roh = nullptr;
// Holds the best time in milliseconds under each measurement's name. The benchmark functions
// receive only their State, so main gets the results through this map.
std::map<std::string, double> g_best;
int g_berichtFahrzeug = 0, g_berichtZaehler = 0, g_punkte[2] = {};

// Keeps the smallest time seen for a name; the first call for a name creates the entry.
void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

// Returns the id of the first report of this type, or 0 if the table has none.
int Bericht(int typ)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtTyp = :t"));
    q->SetParam(QStringLiteral("t"), typ, TFieldType::ftInteger);
    q->Open();
    return q->GetDataSet()->RecordCount() > 0 ? q->GetDataSet()->Field(0).AsInteger() : 0;
}

void Prepare(const QTemporaryDir& dir)
{
    g_datei = dir.filePath(QStringLiteral("verbrauch.pxd"));
    if (!CreateDatenbank(g_datei, QString()) || !OpenDatenbank(g_datei, QString(), true)) {
        px::bench::DruckIn(stderr, "cannot create the data file\n");
        std::exit(1);
    }
    // One transaction for the whole data set spares a separate commit for each of about 13,000
    // rows.
    TVXTransaction tx(GlobalDatabase);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("INSERT INTO VD_Auto_Typ (AutoID, Name, Beschreibung, Kilometerstand, FahrleistungGiltAb, FahrleistungPA) "
                                 "VALUES (1, 'Kombi', '', 0, %1, 15000)").arg(kStart));
    q->ExecSql();
    // The statement text is set once and only its parameters change in the loop, so the SQL is not
    // put together again for each receipt.
    q->SetSqlText(QStringLiteral("INSERT INTO VD_Auto_Benzin (AutoID, AutoTypID, Kaufdatum, Liter, Preis, GesamtEur, Tageskilometer, KilometerGesamt, "
                                 "VollGetankt, LiterPro100, PreisKm) VALUES (:id, 1, :d, 42, :p, :e, 600, :km, -1, 7, :pk)"));
    for (int i = 1; i <= kBelege; ++i) {
        // Prices run from 1.20 to 1.69 and repeat after 50 receipts: i = 1 gives 1.21, i = 49
        // gives 1.69, i = 50 gives 1.20.
        const double preis = 1.2 + (i % 50) / 100.0;
        q->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
        // Spreads the receipts 1.825 days apart, so 2000 of them span 3650 days and no two fall on
        // the same day. The odometer rises by the same 600 km per receipt that Tageskilometer
        // states.
        q->SetParam(QStringLiteral("d"), kStart + i * 1.825 + 0.4, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("p"), preis, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("e"), 42 * preis, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("km"), 600.0 * i, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("pk"), 42 * preis / 600, TFieldType::ftFloat);
        q->ExecSql();
    }
    for (int z = 1; z <= kZaehler; ++z) {
        // Both places marked %1 receive z, the id as well as the number in the description.
        q->SetSqlText(QStringLiteral("INSERT INTO VdSwhZaehler (ZaehlerID, ZaehlerTyp, Beschreibung, Einheit) VALUES (%1, 0, 'Zähler %1', 'kWh')").arg(z));
        q->ExecSql();
        for (int j = 0; j < 10; ++j) {
            // Ten sets of base prices per meter, 365 days apart, with the unit price rising from
            // 0.20 to 0.29, so the evaluation has to change prices within its period.
            q->SetSqlText(QStringLiteral("INSERT INTO VdSwhGrundwerte (ZaehlerID, Datum, Zaehlerstand, PreisProJahr, AbschlagProMonat, PreisProEinheit) "
                                         "VALUES (%1, %2, 0, 120, 50, %3)").arg(z).arg(kStart + j * 365).arg(0.2 + j / 100.0));
            q->ExecSql();
        }
        q->SetSqlText(QStringLiteral("INSERT INTO VdSwhDaten (ZaehlerID, Datum, Zaehlerstand, Verbrauch, Versorgerablese) VALUES (:z, :d, :s, :v, 0)"));
        // The bound is inclusive, which gives kTage + 1 readings; main reports that number.
        for (int t = 0; t <= kTage; ++t) {
            q->SetParam(QStringLiteral("z"), z, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("d"), kStart + t, TFieldType::ftFloat);
            q->SetParam(QStringLiteral("s"), 10.0 * t + (t % 7), TFieldType::ftFloat);
            // The consumption is the difference of two neighbouring readings. At t = 6 the
            // readings 66 and 55 give 10 + 6 - 5 = 11; at t = 7 the readings 70 and 66 give 10 + 0
            // - 6 = 4. The first reading has no predecessor and gets 0.
            q->SetParam(QStringLiteral("v"), t == 0 ? 0.0 : 10.0 + (t % 7) - ((t - 1) % 7), TFieldType::ftFloat);
            q->ExecSql();
        }
    }
    tx.Commit();
    g_berichtFahrzeug = Bericht(60);
    g_berichtZaehler = Bericht(45);
}

// Sets the period to cover the whole data set. The dates follow the index, so they replace
// whatever the index change puts into the fields. With full sizes the end is max(3650, 4000) =
// 4000 days after the start, past the last receipt on day 3650; with 30 receipts and 40 days it is
// 60, past day 55.
void Zeitraum(TFormVerbrauchsAuswertung& f)
{
    f.cmbZeitraum->setCurrentIndex(5);
    f.dtIntervallVon->setDate(dateFromDayNumber(kStart));
    f.dtIntervallBis->setDate(dateFromDayNumber(kStart + std::max(kTage, kBelege * 2)));
}

// Steps through the result and reports the row count in zeilen. The statement must return at least
// two columns, because the first two are summed; DoNotOptimize keeps that sum, and with it the
// column reads, from being removed.
void Roh(const char* sql, int& zeilen)
{
    sqlite3_stmt* st = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(g_roh, sql, -1, &st, nullptr), g_roh);
    zeilen = 0;
    double summe = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        summe += sqlite3_column_double(st, 0) + sqlite3_column_double(st, 1);
        ++zeilen;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(summe);
}

void RohFahrzeug(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        int n = 0;
        Roh("SELECT Kaufdatum, KilometerGesamt, Tageskilometer, Liter, Preis, GesamtEur, LiterPro100 FROM VD_Auto_Benzin WHERE AutoTypID = 1 "
            "ORDER BY KilometerGesamt, Kaufdatum",
            n);
        Keep("raw vehicle", t.nsecsElapsed() / 1e6);
    }
}

// The form is built and set up outside the loop, so only the calculation and the drawing into an
// image are timed. The time also goes to Keep, as main compares best runs and not the averages of
// the library.
void Fahrzeug(benchmark::State& state)
{
    TFormAuswertungFahrzeuge f;
    f.resize(900, 600);
    f.ShowPage(g_berichtFahrzeug);
    Zeitraum(f);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        f.Berechnen();
        const QImage bild = f.ChartBild(QSize(900, 450));
        Keep("vehicle", t.nsecsElapsed() / 1e6);
        benchmark::DoNotOptimize(bild.width());
    }
    // Guards against a fast but incomplete evaluation: 2000 receipts must yield at least 3998
    // points.
    g_punkte[0] = int(f.Fahrzeug.kmProTag.size());
    if (g_punkte[0] < 2 * (kBelege - 1))
        state.SkipWithError("the evaluation missed receipts");
}

void RohZaehler(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        int n = 0;
        Roh("SELECT Datum, PreisProEinheit, PreisProJahr FROM VdSwhGrundwerte ORDER BY ZaehlerID, Datum", n);
        Roh("SELECT Datum, Verbrauch FROM VdSwhDaten ORDER BY ZaehlerID, Datum", n);
        Keep("raw meters", t.nsecsElapsed() / 1e6);
    }
}

// One timed pass covers the three meters together, as RohZaehler reads the rows of all meters in
// one pass. The meters are chosen by their position in the combo box.
void Zaehler(benchmark::State& state)
{
    TFormAuswertungWohnnebenkosten f;
    f.resize(900, 600);
    f.ShowPage(g_berichtZaehler);
    Zeitraum(f);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int z = 0; z < kZaehler; ++z) {
            f.cmbVerbraucher->setCurrentIndex(z);
            f.Berechnen();
            const QImage bild = f.ChartBild(QSize(900, 450));
            benchmark::DoNotOptimize(bild.width());
        }
        Keep("meters", t.nsecsElapsed() / 1e6);
    }
    // Looks at the meter evaluated last. 3650 / 31 = 117 is a lower bound for the months in ten
    // years, which have 120.
    g_punkte[1] = int(f.Zaehler.verbrauchskostenMonat.size());
    if (g_punkte[1] < kTage / 31)
        state.SkipWithError("the evaluation missed months");
}

} // namespace

BENCHMARK(RohFahrzeug)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Fahrzeug)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RohZaehler)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Zaehler)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    entities::RegisterGlobalDzoFactories();
    Prepare(dir);
    // Opened after Prepare has committed, so the raw queries see the full data set.
    g_roh = bench::OeffneRoh(g_datei);
    benchmark::Initialize(&argc, argv);
    px::bench::Starte();
    benchmark::Shutdown();
    // A benchmark filter on the command line can leave runs out; without this test, operator[]
    // would create a 0 and the ratio would divide by it.
    if (g_best.count("vehicle") && g_best.count("raw vehicle"))
        px::bench::Druck("vehicle evaluation of %d receipts computed and drawn: %.1f ms; raw %.1f ms; ratio %.2f (under 200 ms)\n", kBelege, g_best["vehicle"],
                    g_best["raw vehicle"], g_best["vehicle"] / g_best["raw vehicle"]);
    if (g_best.count("meters") && g_best.count("raw meters"))
        px::bench::Druck("utility evaluation of %d meters with %d daily readings each, computed and drawn: %.1f ms; raw %.1f ms; ratio %.2f (under 200 ms)\n",
                    kZaehler, kTage + 1, g_best["meters"], g_best["raw meters"], g_best["meters"] / g_best["raw meters"]);
    // Missing measurements are reported here, because the two time checks below read the map with
    // operator[] and would get 0 for a name that was not measured.
    ziele.Ergebnis("vehicle and utility evaluations", g_best.count("vehicle") && g_best.count("raw vehicle") && g_best.count("meters") &&
                                                        g_best.count("raw meters"),
                   "a run failed");
    ziele.Zeit("vehicle evaluation of " + std::to_string(kBelege) + " receipts", g_best["vehicle"], 200);
    ziele.Zeit("utility evaluation of " + std::to_string(kZaehler) + " meters", g_best["meters"], 200);
    sqlite3_close(g_roh);
    CloseDatenbank();
    return ziele.Ende();
}
