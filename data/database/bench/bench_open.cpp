// Opening a data file of 1,000, 100,000 and 1,000,000 bookings: connect, check the version, create the
// global table objects and open those that open at once, then read the first screen (50 rows) of one
// account's bookings. Beside it the raw floor: the raw SQLCipher C API opening the file and reading the
// same rows, with the file's key derived once per process as the program derives it. Peak memory of
// each open is measured in a fresh child process. Last, all 100,000 bookings walked with Next, through
// a table object and through a statement, beside the raw API reading the same columns.
// Aims: an open of 100,000 under 100 ms, within 4x of the raw open (which makes no table objects) and
// within 2x of the open of 1,000 (also at 1,000,000), at most 16 bytes of memory more per booking, the
// walks within 2x of the raw one.
#define SQLITE_HAS_CODEC 1
#include "data/dzo/uBaseDZO.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/jet/uJetCipherKey.h"
#include "data/crypto/uDefaultPasswords.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/TestHome.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace px;

namespace {

const int kSizes[] = {bench::Size(1000, 400), bench::Size(100000, 500), bench::Size(1000000, 600)};
const int kWalkSize = kSizes[1];
constexpr int kScreen = 50;
constexpr int kAccount = 3;
std::map<int, QString> g_files;
std::map<std::string, double> g_best; // fastest run per measurement in ms

void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

void Die(const char* what)
{
    px::bench::DruckIn(stderr, "%s\n", what);
    std::exit(1);
}

// The file as the program keys it (a file without its own password has the installation's): a
// raw open reads the same rows the layer reads. The passphrase's key is derived once per file and
// process, as the program does, not by a PBKDF2 run at every open; the pages read stay decrypted in
// a page cache of the program's size (256 MB), not SQLite's 2 MB.
sqlite3* OpenKeyed(const QString& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        Die("cannot open the file");
    const QByteArray key = jet::CipherKey(db, DefaultDatenbankPasswort());
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_exec(db, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr);
    return db;
}

// The bookings go in through the raw API: prepared inserts in one transaction.
void Fill(const QString& file, int n)
{
    sqlite3* db = OpenKeyed(file);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Buchung (BuchungID, KontoID, Buchungsdatum, Valuta, BetragEUR, Empfaenger, "
                       "Verwendungszweck1bis8, KategorieID1, Waehrung, Status) VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7, 'EUR', 1)",
                       -1, &st, nullptr);
    for (int i = 1; i <= n; ++i) {
        const std::string empf = "Empfänger " + std::to_string(i % 500);
        const std::string vz = "Rechnung Nr. " + std::to_string(i) + " vom Monat";
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_int(st, 2, 1 + i % 7);
        sqlite3_bind_double(st, 3, 40000.0 + i % 3650);
        sqlite3_bind_double(st, 4, (i % 2 ? -1.0 : 1.0) * (i % 10000) / 100.0);
        sqlite3_bind_text(st, 5, empf.c_str(), int(empf.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 6, vz.c_str(), int(vz.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 7, 100 + i % 60);
        if (sqlite3_step(st) != SQLITE_DONE)
            Die("insert failed");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        Die("commit failed");
    sqlite3_close(db);
}

void PrepareFiles(const QTemporaryDir& dir)
{
    // One migrated empty file, copied for every size.
    const QString empty = dir.filePath(QStringLiteral("empty.pxd"));
    if (!CreateDatenbank(empty, QString()) || !OpenDatenbank(empty, QString(), true))
        Die("cannot create the data file");
    CloseDatenbank();
    for (int n : kSizes) {
        const QString file = dir.filePath(QStringLiteral("bookings%1.pxd").arg(n));
        QFile::copy(empty, file);
        Fill(file, n);
        g_files[n] = file;
    }
}

// The first screen of one account's bookings, as a list page reads it.
double ReadScreen()
{
    auto dzo = TBaseDzo::Create<TPlainDzo>(GlobalDatabase, QStringLiteral("TDzoBuchung"), QStringLiteral("Buchung"),
                                           QStringLiteral("BuchungID"));
    dzo->SetWhere(QStringLiteral("KontoID = %1").arg(kAccount));
    double sum = 0;
    int rows = 0;
    for (dzo->First(); !dzo->GetEof() && rows < kScreen; dzo->Next(), ++rows)
        sum += dzo->GetID() + dzo->PropByName(QStringLiteral("BetragEUR"))->GetAsFloat()
             + double(dzo->PropByName(QStringLiteral("Empfaenger"))->GetAsString().size());
    if (rows != kScreen)
        Die("first screen incomplete");
    return sum;
}

void LayerOpen(benchmark::State& state)
{
    const int n = kSizes[state.range(0)];
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!OpenDatenbank(g_files[n], QString(), true)) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(ReadScreen());
        Keep("open/layer/" + std::to_string(n), double(t.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        CloseDatenbank();
        state.ResumeTiming();
    }
}

double RawScreen(const QString& file)
{
    sqlite3* db = OpenKeyed(file);
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        Die("raw open: the key does not fit");
    double sum = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT DBVersion FROM Version", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        sum += sqlite3_column_bytes(st, 0);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "SELECT * FROM Buchung WHERE KontoID = ?1", -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kAccount);
    const int cols = sqlite3_column_count(st);
    int r = 0;
    for (; r < kScreen && sqlite3_step(st) == SQLITE_ROW; ++r)
        for (int c = 0; c < cols; ++c)
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)).size();
            else
                sum += sqlite3_column_double(st, c);
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (r != kScreen)
        Die("raw first screen incomplete");
    return sum;
}

void RawOpen(benchmark::State& state)
{
    const int n = kSizes[state.range(0)];
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(RawScreen(g_files[n]));
        Keep("open/raw/" + std::to_string(n), double(t.nsecsElapsed()) / 1e6);
    }
}

// Every column of every row, as a program reads them: numbers as numbers, texts as QString.
void RawWalk(benchmark::State& state)
{
    sqlite3* db = OpenKeyed(g_files[kWalkSize]);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Buchung", -1, &st, nullptr);
    const int cols = sqlite3_column_count(st);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        double sum = 0;
        int rows = 0;
        for (; sqlite3_step(st) == SQLITE_ROW; ++rows)
            for (int c = 0; c < cols; ++c)
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_TEXT:
                    sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)).size();
                    break;
                case SQLITE_INTEGER: sum += double(sqlite3_column_int64(st, c)); break;
                case SQLITE_FLOAT: sum += sqlite3_column_double(st, c); break;
                default: break;
                }
        sqlite3_reset(st);
        if (rows != kWalkSize)
            Die("raw walk incomplete");
        benchmark::DoNotOptimize(sum);
        Keep("walk/raw", double(t.nsecsElapsed()) / 1e6);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void StatementWalk(benchmark::State& state)
{
    if (!OpenDatenbank(g_files[kWalkSize], QString(), false))
        Die("open failed");
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetFetchOnDemand(true);
    q->SetSqlText(QStringLiteral("SELECT * FROM Buchung"));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        double sum = 0;
        q->Open();
        TVXDataSet* ds = q->GetDataSet();
        const int cols = ds->FieldCount();
        int rows = 0;
        for (q->First(); !q->GetEof(); q->Next(), ++rows)
            for (int c = 0; c < cols; ++c) {
                const TVXField f = ds->Field(c);
                switch (f.Kind()) {
                case TVXValue::Kind::Text: sum += f.AsString().size(); break;
                case TVXValue::Kind::Int:
                case TVXValue::Kind::Float: sum += f.AsFloat(); break;
                default: break;
                }
            }
        q->Close();
        if (rows != kWalkSize)
            Die("statement walk incomplete");
        benchmark::DoNotOptimize(sum);
        Keep("walk/statement", double(t.nsecsElapsed()) / 1e6);
    }
    q.reset();
    CloseDatenbank();
}

void ObjectWalk(benchmark::State& state)
{
    if (!OpenDatenbank(g_files[kWalkSize], QString(), false))
        Die("open failed");
    TBaseDzo* dzo = GlobalDzoObject(GlobalDzo::Buchung);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        double sum = 0;
        int rows = 0;
        for (dzo->First(); !dzo->GetEof(); dzo->Next(), ++rows)
            sum += dzo->GetID();
        if (rows != kWalkSize)
            Die("table object walk incomplete");
        benchmark::DoNotOptimize(sum);
        Keep("walk/object", double(t.nsecsElapsed()) / 1e6);
    }
    CloseDatenbank();
}

// In a fresh process: what one open adds to the resident memory at its peak.
int Child(const QString& mode, const QString& file)
{
    // Settle what every open loads once (registry of back-ends, settings) before measuring.
    RegisteredDatabases();
    const long before = bench::StatusKb("VmRSS:");
    if (mode == QLatin1String("raw")) {
        benchmark::DoNotOptimize(RawScreen(file));
    } else {
        if (!OpenDatenbank(file, QString(), true))
            return 1;
        benchmark::DoNotOptimize(ReadScreen());
    }
    px::bench::Druck("%ld\n", bench::StatusKb("VmHWM:") - before);
    if (GlobalDatabase)
        CloseDatenbank();
    return 0;
}

long PeakKb(const QString& mode, const QString& file)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, file});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return -1;
    return p.readAllStandardOutput().trimmed().toLong();
}

} // namespace

BENCHMARK(RawOpen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(LayerOpen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(RawWalk)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(StatementWalk)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(ObjectWalk)->Unit(benchmark::kMillisecond)->Iterations(8);

int main(int argc, char** argv)
{
    bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return Child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    test::TempHome home;
    QTemporaryDir dir;
    QElapsedTimer build;
    build.start();
    PrepareFiles(dir);
    px::bench::Druck("Files of %d / %d / %d bookings built in %.1f s\n", kSizes[0], kSizes[1], kSizes[2], double(build.elapsed()) / 1000.0);
    benchmark::Initialize(&argc, argv);
    px::bench::Starte();
    benchmark::Shutdown();

    auto best = [](const std::string& k) { return g_best.count(k) ? g_best[k] : -1.0; };
    px::bench::Druck("\nOpen with global objects and the first %d rows of one account (fastest run):\n", kScreen);
    const double small = best("open/layer/" + std::to_string(kSizes[0]));
    for (int n : kSizes) {
        const double layer = best("open/layer/" + std::to_string(n));
        const double raw = best("open/raw/" + std::to_string(n));
        px::bench::Druck("  %8d bookings: layer %7.2f ms, raw %6.2f ms, layer/raw %5.1f\n", n, layer, raw, layer / raw);
        if (n == kSizes[1])
            ziele.Verhaeltnis("open of " + std::to_string(n) + " bookings against the raw open", layer, raw, 4);
        if (n != kSizes[0])
            ziele.Verhaeltnis("open of " + std::to_string(n) + " bookings against that of " + std::to_string(kSizes[0]), layer, small, 2);
    }
    ziele.Zeit("open of " + std::to_string(kSizes[1]) + " bookings", best("open/layer/" + std::to_string(kSizes[1])), 100);
    px::bench::Druck("\nPeak resident memory an open adds (fresh process each):\n");
    std::map<int, long> peak;
    for (int n : kSizes) {
        peak[n] = PeakKb(QStringLiteral("layer"), g_files[n]);
        const long raw = PeakKb(QStringLiteral("raw"), g_files[n]);
        if (peak[n] < 0 || raw < 0)
            ziele.Fehler("the open of " + std::to_string(n) + " bookings in a process of its own failed");
        px::bench::Druck("  %8d bookings: layer %6ld KiB, raw %6ld KiB, layer/raw %4.1f\n", n, peak[n], raw, raw > 0 ? double(peak[n]) / raw : 0.0);
    }
    // The base: 16 bytes for each booking more.
    const double mehr = double(kSizes[2] - kSizes[0]);
    ziele.Speicher("memory an open adds from " + std::to_string(kSizes[0]) + " to " + std::to_string(kSizes[2]) + " bookings, against 16 B each",
                   double(peak[kSizes[2]] - peak[kSizes[0]]), mehr * 16 / 1024, 1);
    const double raw = best("walk/raw");
    px::bench::Druck("\nWalking all %d bookings with Next, every column (fastest run):\n", kWalkSize);
    ziele.Verhaeltnis("walk of " + std::to_string(kWalkSize) + " bookings by a statement", best("walk/statement"), raw, 2);
    ziele.Verhaeltnis("walk of " + std::to_string(kWalkSize) + " bookings by the table object", best("walk/object"), raw, 2);
    return ziele.Ende();
}
