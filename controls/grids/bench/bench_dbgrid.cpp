// The data-bound grid over 100,000 rows of a real data file: showing the first screen and scrolling
// to the end (offscreen), each beside raw SQLite reading the same visible rows and drawing them into
// an image of the viewport's size with one QPainter (cell texts, row lines), the plainest window; and
// the memory the grid adds for 10,000 and 100,000 rows.
#define SQLITE_HAS_CODEC 1
#include "controls/grids/Outldbgr.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXSqlEngine.h"
#include "data/sql/uVXTransaction.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>

using namespace px;
using namespace px::controls;

namespace {

// The checks and the raw query derive from this count: the last record is kRows - 1, and the raw
// read of the end starts after rowid kRows - visible.
const int kRows = bench::Size(100000, 300);
// Filled by the benchmarks and read by main() under the keys "first/raw", "first/grid", "end/raw"
// and "end/grid".
std::map<std::string, double> g_best; // fastest run in ms

// The lookup goes through find() because operator[] would insert 0 for a new name, and no run
// could ever be faster than that.
void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

// Heap bytes in use (small blocks and mapped ones); exact where resident-set figures are noisy.
long HeapBytes()
{
    // mallinfo2 reports its counts as size_t, so they do not wrap on large heaps as the int fields
    // of mallinfo do.
    const struct mallinfo2 m = mallinfo2();
    return long(m.uordblks + m.hblkhd);
}

// The data file must be set before SetConnected(). The cast to a reference throws std::bad_cast if
// the created database is of another type, so a failure cannot pass unnoticed.
std::unique_ptr<TVXDatabase> Connect(const QString& file)
{
    auto db = RegisteredDatabases().FindByTypeName(QStringLiteral("ADO"))->create();
    db->Params() << QStringLiteral("DatabaseName=PX4DZO");
    // The file reaches the engine as a value of its own, keyed with the installation's password.
    dynamic_cast<TVXDatabaseEngine&>(*db).SetDataFile(file, QString());
    db->SetConnected(true);
    return db;
}

// Owns a temporary directory with one filled table. dir is declared before file because the path
// is built from it, and its destructor deletes the directory, so the object must outlive every
// connection to the file.
struct DataFile {
    QTemporaryDir dir;
    QString file;
    explicit DataFile(int rows) : file(dir.filePath(QStringLiteral("grid.pxd")))
    {
        auto db = Connect(file);
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(QStringLiteral("CREATE TABLE T (ID LONG, Name TEXT(50), Betrag DOUBLE, Datum DATETIME)"));
        q->ExecSql();
        // One transaction spans all inserts; without it SQLite would commit each row on its own
        // and the set-up would take far longer.
        TVXTransaction tx(db.get());
        std::unique_ptr<TVXSqlBase> ins(db->CreateSql());
        ins->SetSqlText(QStringLiteral("INSERT INTO T (ID, Name, Betrag, Datum) VALUES (:id, :name, :betrag, :datum)"));
        ins->Prepare();
        // Rows go into an empty table in ascending order, so ID and rowid both run from 1 to rows.
        // RawRows() relies on that to find the last screen by rowid.
        for (int i = 1; i <= rows; ++i) {
            ins->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            ins->SetParam(QStringLiteral("name"), QStringLiteral("Empfänger %1").arg(i), TFieldType::ftString);
            ins->SetParam(QStringLiteral("betrag"), i * 1.25 - 100.0, TFieldType::ftFloat);
            // Dates are day counts from 30.12.1899, as RawRows() converts them: row 1 holds 40001,
            // which is 07.07.2009. The values repeat after 5000 rows.
            ins->SetParam(QStringLiteral("datum"), 40000.0 + i % 5000, TFieldType::ftFloat);
            ins->ExecSql();
        }
        tx.Commit();
    }
};

// Built on first use and shared by the benchmarks. BigLayer() calls this while it is being built,
// so its connection is destroyed before the directory is removed.
DataFile& Big()
{
    static DataFile f(kRows);
    return f;
}

// The order matches the SELECT in Layer, and GridFirstScreen() relies on Name being column 1 when
// it checks the first row.
std::vector<TColumn> Columns()
{
    std::vector<TColumn> cols(4);
    cols[0].FieldName = QStringLiteral("ID");
    cols[0].Format = QStringLiteral("T");
    cols[1].FieldName = QStringLiteral("Name");
    cols[1].Width = 200;
    cols[2].FieldName = QStringLiteral("Betrag");
    cols[2].Format = QStringLiteral("BE");
    cols[3].FieldName = QStringLiteral("Datum");
    cols[3].Format = QStringLiteral("D");
    return cols;
}

// The layer's query, opened once: the grid's figures start from an open dataset.
struct Layer {
    // db must stay declared before q: the query is created from the connection and has to be
    // destroyed before it.
    std::unique_ptr<TVXDatabase> db;
    std::unique_ptr<TVXSqlBase> q;
    double openMs = 0;
    explicit Layer(const QString& file) : db(Connect(file)), q(db->CreateSql())
    {
        q->SetSqlText(QStringLiteral("SELECT ID, Name, Betrag, Datum FROM T"));
        QElapsedTimer t;
        t.start();
        q->Open();
        openMs = t.nsecsElapsed() / 1e6;
    }
};

Layer& BigLayer()
{
    static Layer l(Big().file);
    return l;
}

// Gives each grid the same options and size, and lets pending show and layout events run here so
// that they do not fall into the timed stretch.
void Prepare(TOutLookDBGrid& g)
{
    g.SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    g.SetScrollBars(TScrollStyle::ssVertical);
    g.SetBeOutlook(true);
    g.resize(800, 600);
    g.show();
    QApplication::processEvents();
}

// The extra row stands for the one cut off at the bottom: a viewport 590 high with rows of 20
// gives 29 + 1 = 30.
int VisibleRows(TOutLookDBGrid& g)
{
    return g.viewport()->height() / g.verticalHeader()->defaultSectionSize() + 1;
}

void GridFirstScreen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TOutLookDBGrid g;
        Prepare(g);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // On its first call BigLayer() also connects and opens the query inside this stretch.
        // Keep() holds on to the fastest of the runs, so that one-off cost drops out of the figure
        // main() reports.
        g.SetDataSet(BigLayer().q->GetDataSet(), Columns());
        // grab() paints at once instead of waiting for a paint event, so reading and drawing the
        // visible rows are part of the time.
        const QImage shot = g.viewport()->grab().toImage();
        Keep("first/grid", t.nsecsElapsed() / 1e6);
        benchmark::DoNotOptimize(shot.width());
        if (g.model()->index(0, 1).data().toString() != QStringLiteral("Empfänger 1")) {
            state.SkipWithError("wrong first row");
            break;
        }
    }
}

void GridScrollToEnd(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TOutLookDBGrid g;
        Prepare(g);
        g.SetDataSet(BigLayer().q->GetDataSet(), Columns());
        // The first screen is drawn off the clock, so that only the jump to the end and its
        // repaint are measured.
        g.viewport()->grab();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        g.SetCurrentRecord(kRows - 1);
        g.scrollToBottom();
        const QImage shot = g.viewport()->grab().toImage();
        Keep("end/grid", t.nsecsElapsed() / 1e6);
        benchmark::DoNotOptimize(shot.width());
        // Both the view and the dataset must have arrived: the row just above the bottom edge is
        // the last one, and the dataset stands on the same zero-based record.
        if (g.rowAt(g.viewport()->height() - 2) != kRows - 1 || BigLayer().q->GetDataSet()->RecNo() != kRows - 1) {
            state.SkipWithError("not at the end");
            break;
        }
    }
}

// The same visible rows read with the raw C API, each cell made a QString as the grid shows it.
void RawRows(benchmark::State& state, const char* key, bool atEnd)
{
    // This grid is not measured. It supplies the viewport size, row height and font, so that the
    // raw drawing covers the same area and number of rows.
    TOutLookDBGrid g;
    Prepare(g);
    const int visible = VisibleRows(g);
    const int hoehe = g.verticalHeader()->defaultSectionSize();
    // Keyed as the layer keys it: the floor reads the same rows.
    sqlite3* db = nullptr;
    sqlite3_open_v2(Big().file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const QByteArray password = DefaultDatenbankPasswort().toUtf8();
    // The key has to be set before the first access to the file. sqlite3_key does not report a
    // wrong key; that shows in the prepare below, the first call to read the schema.
    sqlite3_key(db, password.constData(), int(password.size()));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT ID, Name, Betrag, Datum FROM T WHERE rowid > ? ORDER BY rowid LIMIT ?", -1, &st, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is handed over before the close.
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // For 100,000 rows and 30 visible ones the end starts after rowid 99,970 and yields
        // exactly 30 rows. The rowid condition lets SQLite seek there instead of stepping over the
        // rows before.
        sqlite3_bind_int(st, 1, atEnd ? kRows - visible : 0);
        sqlite3_bind_int(st, 2, visible);
        QImage bild(g.viewport()->size(), QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.setFont(g.font());
        const int breite = bild.width() / 4;
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int y = rows * hoehe;
            const QString zellen[4] = {
                QString::number(sqlite3_column_int(st, 0)),
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1)),
                QString::number(sqlite3_column_double(st, 2), 'f', 2),
                QDate(1899, 12, 30).addDays(qint64(sqlite3_column_double(st, 3))).toString(QStringLiteral("dd.MM.yyyy"))};
            for (int c = 0; c < 4; ++c)
                p.drawText(QRect(c * breite + 2, y, breite - 4, hoehe), int(c == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, zellen[c]);
            p.drawLine(0, y + hoehe - 1, bild.width(), y + hoehe - 1);
            ++rows;
        }
        for (int c = 1; c < 4; ++c)
            p.drawLine(c * breite, 0, c * breite, bild.height());
        // Ends the painting inside the measured time and before the image's pixels are used.
        p.end();
        // A statement that has been stepped must be reset before the next iteration can bind new
        // values to it.
        sqlite3_reset(st);
        Keep(key, t.nsecsElapsed() / 1e6);
        benchmark::DoNotOptimize(bild.constBits());
        if (rows != visible) {
            state.SkipWithError("raw read too few rows");
            break;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void RawFirstScreen(benchmark::State& state)
{
    RawRows(state, "first/raw", false);
}

void RawEnd(benchmark::State& state)
{
    RawRows(state, "end/raw", true);
}

// What the grid adds to the process for a result of the given size, after showing the first screen
// and scrolling to the end.
long GridBytes(int rows)
{
    DataFile data(rows);
    Layer layer(data.file);
    const long before = HeapBytes();
    {
        TOutLookDBGrid g;
        Prepare(g);
        g.SetDataSet(layer.q->GetDataSet(), Columns());
        g.viewport()->grab();
        g.SetCurrentRecord(rows - 1);
        g.scrollToBottom();
        g.viewport()->grab();
        const long after = HeapBytes();
        return after - before;
    }
}

} // namespace

// Run in this order, the raw benchmark comes first and builds the shared data file in its set-up,
// outside any timed loop.
BENCHMARK(RawFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(GridFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(RawEnd)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(GridScrollToEnd)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    // QApplication picks its platform plugin while it is constructed, so the variable must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    px::bench::Starte();
    benchmark::Shutdown();
    for (const char* what : {"first", "end"}) {
        // operator[] yields 0 for a benchmark that stored no time, and the raw > 0 && grid > 0
        // test below reports that as a failed run.
        const double raw = g_best[std::string(what) + "/raw"];
        const double grid = g_best[std::string(what) + "/grid"];
        px::bench::Druck("%s: raw %.3f ms, grid %.3f ms, grid/raw %.1f (aim: grid under 50 ms)\n",
                    *what == 'f' ? "first screen                " : "scroll to the end           ", raw, grid, grid / raw);
        ziele.Ergebnis(std::string("grid ") + what, raw > 0 && grid > 0, "a run failed");
        ziele.Zeit(std::string("grid ") + (*what == 'f' ? "first screen" : "scroll to the end") + " of " + std::to_string(kRows) + " rows", grid, 50);
    }
    px::bench::Druck("dataset open through the data layer (not part of the grid figures): %.1f ms\n", BigLayer().openMs);
    const long small = GridBytes(kRows / 10);
    const long big = GridBytes(kRows);
    // Dividing the difference by the 90,000 extra rows (for 100,000 in all) cancels the fixed cost
    // of a grid and leaves the cost per row.
    px::bench::Druck("heap the grid adds: %ld KB for %d rows, %ld KB for %d rows (%.1f bytes per extra row; "
                "the model holds no row, the view keeps one row-height entry per row)\n",
                small / 1024, kRows / 10, big / 1024, kRows, double(big - small) / (kRows - kRows / 10));
    return ziele.Ende();
}
