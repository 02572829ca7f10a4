// The data layer's cost over the raw SQLite C API: 100,000 prepared INSERTs in one transaction and a
// 100,000-row SELECT walked with Next, each beside the same work on the raw API.
#define SQLITE_HAS_CODEC 1
#include "data/crypto/uDefaultPasswords.h"
#include "data/sql/uVXSqlEngine.h"
#include "data/sql/uVXTransaction.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

using namespace px;

namespace {

const int kRows = bench::Size(100000, 300);
std::map<std::string, double> g_best; // fastest run per measurement in ms (wall, and "cpu:" + name)

void Keep(const std::string& name, double ms)
{
    // A name seen for the first time is stored as it is; later runs replace it only when they are
    // faster, so 12 ms followed by 15 ms stays 12 ms.
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

double CpuMs()
{
    timespec ts;
    // This clock counts the CPU time of all threads of the process, and leaves out time spent
    // waiting for the disk or for other programs.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    // Seconds and nanoseconds both become milliseconds: 2 s and 500,000,000 ns give 2000 + 500 =
    // 2500.
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Wall and CPU time of one run; the machine may be shared, so the fastest of several runs counts.
struct Timer {
    QElapsedTimer wall;
    double cpu;
    // The CPU clock is read in the initialiser list and the wall clock starts last, so the wall
    // time does not include that read.
    Timer() : cpu(CpuMs()) { wall.start(); }
    void Record(const std::string& name) const
    {
        Keep(name, wall.nsecsElapsed() / 1e6);
        Keep("cpu:" + name, CpuMs() - cpu);
    }
};

QString RowName(int i)
{
    return QStringLiteral("Empfänger %1").arg(i);
}

// Data files are always keyed; the raw floor does the same work.
void RawKey(sqlite3* db)
{
    const QByteArray key = DefaultDatenbankPasswort().toUtf8();
    // SQLCipher needs the key after the open and before the first statement that touches the file,
    // so the callers run this straight after sqlite3_open_v2.
    sqlite3_key(db, key.constData(), int(key.size()));
}

std::unique_ptr<TVXDatabase> Connect(const QString& file)
{
    auto db = RegisteredDatabases().FindByTypeName(QStringLiteral("ADO"))->create();
    db->Params() << QStringLiteral("DatabaseName=PX4DZO");
    // The cast is unchecked and relies on the "ADO" type creating a TVXDatabaseEngine. The file
    // has to be set before SetConnected opens it.
    static_cast<TVXDatabaseEngine*>(db.get())->SetDataFile(file, QString());
    db->SetConnected(true);
    return db;
}

void Exec(TVXDatabase* db, const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    q->SetSqlText(sql);
    q->ExecSql();
}

void LayerInsert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh folder per iteration gives each run an empty file; in a reused one, CREATE TABLE
        // would meet the table of the run before.
        QTemporaryDir dir;
        auto db = Connect(dir.filePath(QStringLiteral("layer.pxd")));
        Exec(db.get(), QStringLiteral("CREATE TABLE T (ID LONG, Name TEXT(50), Betrag DOUBLE)"));
        std::unique_ptr<TVXSqlBase> ins(db->CreateSql());
        ins->SetSqlText(QStringLiteral("INSERT INTO T (ID, Name, Betrag) VALUES (:id, :name, :betrag)"));
        ins->Prepare();
        // The names are built while the timing is paused, so formatting them is not charged to the
        // insert. RawInsert does the same.
        std::vector<QString> names;
        names.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            names.push_back(RowName(i));
        state.ResumeTiming();
        // Started after the preparation, so connecting, creating the table and preparing the
        // statement stay out of the recorded figure.
        const Timer t;
        TVXTransaction tx(db.get());
        for (int i = 0; i < kRows; ++i) {
            // Parameters are set by name for each row here, while the raw loop binds by position;
            // that lookup is part of the layer's measured cost.
            ins->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            ins->SetParam(QStringLiteral("name"), names[size_t(i)], TFieldType::ftString);
            ins->SetParam(QStringLiteral("betrag"), i * 0.5, TFieldType::ftFloat);
            ins->ExecSql();
        }
        tx.Commit();
        // Recorded right after the commit. The transaction, statement, connection and folder are
        // destroyed at the end of the iteration, after the figure is taken.
        t.Record("insert/layer");
    }
}

void RawInsert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        sqlite3* db = nullptr;
        // The same connection flags as the layer's engine.
        sqlite3_open_v2(dir.filePath(QStringLiteral("raw.pxd")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        RawKey(db);
        sqlite3_exec(db, "CREATE TABLE T (ID INT, Name VARCHAR(50), Betrag DOUBLE)", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO T (ID, Name, Betrag) VALUES (:id, :name, :betrag)", -1, &st, nullptr);
        std::vector<QString> names;
        names.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            names.push_back(RowName(i));
        state.ResumeTiming();
        const Timer t;
        // Without an explicit BEGIN, SQLite would commit after each INSERT and the run would
        // mostly measure those commits.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRows; ++i) {
            // The conversion to UTF-8 is timed on purpose of equal work: SQLite stores bytes, and
            // the names start as QString on both sides. SQLITE_STATIC makes SQLite keep the
            // pointer without copying, so this buffer must live until the step is done.
            const QByteArray name = names[size_t(i)].toUtf8();
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_STATIC);
            sqlite3_bind_double(st, 3, i * 0.5);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            // A statement that has been stepped must be reset before new values can be bound; the
            // old bindings stay until they are overwritten.
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        t.Record("insert/raw");
        state.PauseTiming();
        // Finalize comes first, because sqlite3_close refuses to close a connection that still has
        // open statements.
        sqlite3_finalize(st);
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

// Builds the file both SELECT benchmarks read. The folder is declared before the path because the
// path is derived from it, and it is removed when the object is destroyed, so the object must
// outlive the readers.
struct SelectFile {
    QTemporaryDir dir;
    QString file;
    SelectFile() : file(dir.filePath(QStringLiteral("select.pxd")))
    {
        auto db = Connect(file);
        Exec(db.get(), QStringLiteral("CREATE TABLE T (ID LONG, Name TEXT(50), Betrag DOUBLE)"));
        // One transaction around the whole fill, committed at the end; the readers open their own
        // connections and see committed rows.
        TVXTransaction tx(db.get());
        std::unique_ptr<TVXSqlBase> ins(db->CreateSql());
        ins->SetSqlText(QStringLiteral("INSERT INTO T (ID, Name, Betrag) VALUES (:id, :name, :betrag)"));
        for (int i = 0; i < kRows; ++i) {
            ins->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            ins->SetParam(QStringLiteral("name"), RowName(i), TFieldType::ftString);
            ins->SetParam(QStringLiteral("betrag"), i * 0.5, TFieldType::ftFloat);
            ins->ExecSql();
        }
        tx.Commit();
    }
};

SelectFile& Data()
{
    // Built at the first call and kept until the program ends. Both benchmarks call this before
    // their timed loop, so the fill is not measured.
    static SelectFile f;
    return f;
}

void LayerSelect(benchmark::State& state)
{
    auto db = Connect(Data().file);
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT ID, Name, Betrag FROM T"));
    for (auto _ : state) {
        const Timer t;
        // The totals read each column of each row, and DoNotOptimize below keeps the compiler from
        // dropping those reads as unused.
        qint64 ids = 0;
        double sum = 0;
        qsizetype chars = 0;
        // Open and Close are inside the timing, so the cost of running the query counts wherever
        // the layer does its reading.
        q->Open();
        TVXDataSet* ds = q->GetDataSet();
        for (q->First(); !q->GetEof(); q->Next()) {
            ids += ds->Field(0).AsInteger();
            chars += ds->Field(1).AsString().size();
            sum += ds->Field(2).AsFloat();
        }
        q->Close();
        benchmark::DoNotOptimize(ids);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        t.Record("select/layer");
    }
}

void RawSelect(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(Data().file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    RawKey(db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT ID, Name, Betrag FROM T", -1, &st, nullptr);
    for (auto _ : state) {
        const Timer t;
        qint64 ids = 0;
        double sum = 0;
        qsizetype chars = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Result columns count from 0, unlike the bound parameters in RawInsert, which count
            // from 1.
            ids += sqlite3_column_int(st, 0);
            // A program reads the text as a QString, as the layer hands it out.
            chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1)).size();
            sum += sqlite3_column_double(st, 2);
        }
        // Rewinds the statement, so the next iteration runs the same prepared SELECT from the
        // first row.
        sqlite3_reset(st);
        benchmark::DoNotOptimize(ids);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        t.Record("select/raw");
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace

// The iteration counts are fixed, so each measurement has a known number of runs from which Keep
// takes the fastest: 8 for the inserts, 15 for the selects.
BENCHMARK(RawInsert)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(LayerInsert)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(RawSelect)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(LayerSelect)->Unit(benchmark::kMillisecond)->Iterations(15);

int main(int argc, char** argv)
{
    // Receives the arguments before benchmark::Initialize, which removes the flags it recognises
    // from argv.
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    px::bench::Starte();
    benchmark::Shutdown();
    // The prefixes match the keys written by Timer::Record: the plain name holds wall time, "cpu:"
    // holds CPU time.
    for (const char* clock : {"", "cpu:"}) {
        for (const char* what : {"insert", "select"}) {
            const auto raw = g_best.find(std::string(clock) + what + "/raw");
            const auto layer = g_best.find(std::string(clock) + what + "/layer");
            // A benchmark that was filtered out leaves no entry, and a ratio needs both sides.
            if (raw == g_best.end() || layer == g_best.end())
                continue;
            // With raw 50 ms and layer 75 ms this prints a ratio of 1.50 and a cost of +50 %.
            px::bench::Druck("%s %s: raw %.1f ms, layer %.1f ms, layer/raw %.2f (cost over raw %+.0f %%)\n",
                        *clock ? "cpu " : "wall", what, raw->second, layer->second, layer->second / raw->second,
                        (layer->second / raw->second - 1.0) * 100.0);
        }
    }
    for (const char* what : {"insert", "select"}) {
        const auto raw = g_best.find(std::string("cpu:") + what + "/raw");
        const auto layer = g_best.find(std::string("cpu:") + what + "/layer");
        if (raw == g_best.end() || layer == g_best.end()) {
            // Unlike the printout above, a missing figure is reported here, so a run that measured
            // nothing does not pass unnoticed.
            ziele.Fehler(std::string("sql layer ") + what + " did not run");
            continue;
        }
        // Only CPU figures are handed on, because wall time on a shared machine also contains the
        // load of other programs.
        ziele.Verhaeltnis(std::string("sql layer ") + what + " (cpu)", layer->second, raw->second, 2);
    }
    return ziele.Ende();
}
