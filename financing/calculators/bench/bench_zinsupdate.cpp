// The conditions update's import: an archive of 5,000 mortgage, 2,000 insurance and 500
// building-savings tariffs and ten years of monthly index rows, checked, unpacked and imported into
// the user's conditions file with its compaction. The floor is the raw SQLCipher copy of the same
// rows (attach, replace in one transaction, VACUUM) on the same files.
#include "data/financing/uFinanzDb.h"
#include "data/financing/uZinskonditionen.h"
#include "financing/calculators/tariffs/uHypoTarif.h"
#include "financing/calculators/tariffs/uZinsUpdate.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace px;

namespace {

// sqlite3_exec runs a whole batch of statements parted by semicolons and stops at the first that
// fails; RohKopie hands over such batches.
void Exec(sqlite3* db, const char* sql) { bench::Pruefe(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db); }

// A plain table file as the update server delivers it.
void TarifDatei(const QString& file, const char* table, int rows, bool kfw)
{
    sqlite3* db = nullptr;
    bench::Pruefe(sqlite3_open(file.toUtf8().constData(), &db), db);
    QString cols;
    QString marks;
    for (int i = 1; i <= 78; ++i) {
        // The names F0-1 to F0-78 need their brackets, because SQL would read the hyphen as a
        // minus. Column 7 is the BLOB that takes the conditions block.
        cols += QStringLiteral("%1[F0-%2] %3").arg(i > 1 ? QStringLiteral(", ") : QString()).arg(i).arg(i == 7 ? "BLOB" : "TEXT");
        marks += i > 1 ? QStringLiteral(", ?") : QStringLiteral("?");
    }
    Exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(table), cols).toUtf8().constData());
    // One transaction for all rows; without it each insert would commit by itself and building the
    // file would take far longer.
    Exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(QLatin1String(table), marks).toUtf8().constData(), -1, &st,
                                     nullptr),
                  db);
    for (int r = 0; r < rows; ++r) {
        TKonditionenBlock k;
        for (int p = 0; p < 4; ++p) {
            // The values vary by row and by period: row 51 with p = 2 gives 3 + 0.4 + 0.01 = 3.41
            // nominal, a payout of 100 and 3.51 effective.
            k.Nominal[p] = 3 + p * 0.2 + r % 50 * 0.01;
            k.Auszahlung[p] = 100 - r % 3;
            k.Effektiv[p] = k.Nominal[p] + 0.1;
        }
        k.ZB = 60;
        const QByteArray block = SchreibeKonditionenBlock(k);
        for (int c = 1; c <= 78; ++c) {
            if (c == 7) {
                sqlite3_bind_blob(st, c, block.constData(), int(block.size()), SQLITE_TRANSIENT);
                continue;
            }
            // With kfw set, every tenth row from row 0 on is marked KfW: 200 of 2000 rows, or 2 of
            // 20 in the small run. The row count at the end of the benchmark relies on this share.
            QByteArray v = c == 1   ? QStringLiteral("Institut %1").arg(r, 5, 10, QLatin1Char('0')).toUtf8()
                           : c == 2 ? QByteArray(kfw && r % 10 == 0 ? "KfW" : "Bank")
                           : c == 8 ? QByteArray("01.12.2026")
                                    : QByteArray::number(c >= 75 ? 1 : r % 7);
            // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed here because v is
            // gone before the statement is stepped.
            sqlite3_bind_text(st, c, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        bench::Pruefe(sqlite3_step(st), db);
        // A stepped statement must be reset before it takes new values. Old bindings survive the
        // reset, but the loop binds all 78 columns again for the next row.
        sqlite3_reset(st);
    }
    // The statement goes before the connection, since sqlite3_close refuses to close while one is
    // still open.
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// Writes an ID and 146 text columns per row but fills only six of them, so the others stay NULL.
// Both %1 marks in the insert take the row number: row 7 gets ID 7 and 'Kasse 7'.
void BausparDatei(const QString& file, int rows)
{
    sqlite3* db = nullptr;
    bench::Pruefe(sqlite3_open(file.toUtf8().constData(), &db), db);
    QString cols = QStringLiteral("ID INTEGER");
    // Numbers are padded to three digits, F001 to F146; the insert below and the column list in
    // RohKopie spell them the same way.
    for (int i = 1; i <= 146; ++i)
        cols += QStringLiteral(", F%1 TEXT").arg(i, 3, 10, QLatin1Char('0'));
    Exec(db, QStringLiteral("CREATE TABLE Bausparen (%1)").arg(cols).toUtf8().constData());
    Exec(db, "BEGIN");
    for (int r = 0; r < rows; ++r)
        Exec(db, QStringLiteral("INSERT INTO Bausparen (ID, F001, F002, F008, F012, F013) VALUES (%1, 'Kasse %1', 'Tarif', 0.5, 2.5, 1.6)")
                     .arg(r)
                     .toUtf8()
                     .constData());
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

void PexDatei(const QString& file, int months)
{
    sqlite3* db = nullptr;
    bench::Pruefe(sqlite3_open(file.toUtf8().constData(), &db), db);
    Exec(db, "CREATE TABLE PEX (Datum DATETIME, Jahr1 DOUBLE, Jahr2 DOUBLE, Jahr3 DOUBLE, Jahr4 DOUBLE, Jahr5 DOUBLE, Jahr6 DOUBLE, "
             "Jahr7 DOUBLE, Jahr8 DOUBLE, Jahr9 DOUBLE, Jahr10 DOUBLE)");
    for (int m = 0; m < months; ++m) {
        // Dates are stored as days since 30 December 1899, so the first row, 1 January 2017,
        // becomes 42736. Each further row is one calendar month later.
        const double d = double(QDate(1899, 12, 30).daysTo(QDate(2017, 1, 1).addMonths(m)));
        Exec(db, QStringLiteral("INSERT INTO PEX VALUES (%1, 1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9)").arg(d).toUtf8().constData());
    }
    sqlite3_close(db);
}

// Everything the rounds start from: the source files, the archive with its hash, and a conditions
// file with fresh tables. It is built once, and the temporary folder with all copies goes when it
// is destroyed.
struct Fixture {
    QTemporaryDir dir;
    QString archiv, sha, vorlage;
    Fixture()
    {
        const QString src = dir.filePath(QStringLiteral("src"));
        QDir().mkpath(src);
        TarifDatei(QDir(src).filePath(QStringLiteral("hypo.raz")), "Tisch0", bench::Size(5000, 50), false);
        TarifDatei(QDir(src).filePath(QStringLiteral("llv.raz")), "Tisch0", bench::Size(2000, 20), true);
        BausparDatei(QDir(src).filePath(QStringLiteral("bsv.raz")), bench::Size(500, 5));
        PexDatei(QDir(src).filePath(QStringLiteral("pex.raz")), bench::Size(120, 12));
        archiv = dir.filePath(QStringLiteral("raz.zip"));
        // Needs a zip program on the path. -j drops the folder names, so the entries are plain
        // names such as hypo.raz. The call waits for zip to end, so the archive is complete before
        // it is hashed below.
        QProcess::execute(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"), archiv, QDir(src).filePath(QStringLiteral("hypo.raz")),
                                                  QDir(src).filePath(QStringLiteral("llv.raz")), QDir(src).filePath(QStringLiteral("bsv.raz")),
                                                  QDir(src).filePath(QStringLiteral("pex.raz"))});
        QFile a(archiv);
        a.open(QIODevice::ReadOnly);
        sha = QString::fromLatin1(QCryptographicHash::hash(a.readAll(), QCryptographicHash::Sha256).toHex());
        vorlage = dir.filePath(QStringLiteral("vorlage.pxv"));
        data::financing::TFinanzDb db;
        db.Open(vorlage, QString());
        data::financing::CreateZinskonditionen(db);
        // Closed before any round copies the file, since Kopie works on the file on disk and not
        // through the database.
        db.Close();
    }
    QString src(const char* name) const { return QDir(dir.filePath(QStringLiteral("src"))).filePath(QLatin1String(name)); }
};

void Kopie(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite. Without the removal, the second round would work on the file
    // the first one had already filled.
    QFile::remove(to);
    QFile::copy(from, to);
}

// The same rows copied by the SQLite C API on a keyed file, then compacted.
double RohKopie(const Fixture& f, const QString& ziel)
{
    // Started before the file is opened, so the floor covers opening, attaching, copying,
    // compacting and closing.
    QElapsedTimer t;
    t.start();
    sqlite3* db = bench::OeffneRoh(ziel);
    QString hypoCols, bsvCols;
    for (int i = 1; i <= 78; ++i)
        hypoCols += QStringLiteral("%1[F0-%2]").arg(i > 1 ? QStringLiteral(", ") : QString()).arg(i);
    // Each name carries a leading comma because the list follows ID directly in the statement
    // below.
    for (int i = 1; i <= 146; ++i)
        bsvCols += QStringLiteral(", F%1").arg(i, 3, 10, QLatin1Char('0'));
    // The order matters: the hypo step empties HypoTarife, and the llv step later moves its KfW
    // rows into it. Run the other way round, those rows would be lost. The PEX step deletes
    // nothing and adds only dates the target does not hold yet.
    const QList<QPair<const char*, QString>> schritte = {
        {"hypo.raz", QStringLiteral("DELETE FROM HypoTarife; INSERT INTO HypoTarife (%1) SELECT %1 FROM raz.Tisch0;").arg(hypoCols)},
        {"bsv.raz", QStringLiteral("DELETE FROM Bauspartarife; INSERT INTO Bauspartarife (ID%1) SELECT ID%1 FROM raz.Bausparen;").arg(bsvCols)},
        {"llv.raz", QStringLiteral("DELETE FROM LVTarife; INSERT INTO LVTarife (%1) SELECT %1 FROM raz.Tisch0; "
                                   "INSERT INTO HypoTarife (%1) SELECT %1 FROM LVTarife WHERE [F0-2] = 'KfW'; "
                                   "DELETE FROM LVTarife WHERE [F0-2] = 'KfW';")
                        .arg(hypoCols)},
        {"pex.raz", QStringLiteral("INSERT INTO PEX SELECT * FROM raz.PEX AS n WHERE NOT EXISTS (SELECT 1 FROM PEX AS p WHERE p.Datum = n.Datum);")},
    };
    // Every file is attached under the same name raz, so it must be detached before the next one.
    // DETACH stands after the COMMIT because it fails inside a transaction.
    for (const auto& [file, sql] : schritte) {
        Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS raz KEY ''").arg(f.src(file)).toUtf8().constData());
        Exec(db, (QStringLiteral("BEGIN; ") + sql + QStringLiteral(" COMMIT;")).toUtf8().constData());
        Exec(db, "DETACH DATABASE raz");
    }
    // VACUUM cannot run inside a transaction, so it follows the last COMMIT.
    Exec(db, "VACUUM");
    sqlite3_close(db);
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_ImportZinsUpdate(benchmark::State& state)
{
    const Fixture f;
    TZinsUpdateOrte orte;
    orte.ordner = f.dir.filePath(QStringLiteral("updates"));
    orte.zielDatei = f.dir.filePath(QStringLiteral("ziel.pxv"));
    QDir().mkpath(orte.ordner);
    const QString archiv = QDir(orte.ordner).filePath(QStringLiteral("raz.zip"));
    const QString roh = f.dir.filePath(QStringLiteral("roh.pxv"));
    double ms = 0, floorMs = 0;
    int n = 0;
    for (auto _ : state) {
        // Every round begins with fresh copies of both databases and the archive, made while the
        // benchmark's clock stands still.
        state.PauseTiming();
        Kopie(f.vorlage, orte.zielDatei);
        Kopie(f.archiv, archiv);
        Kopie(f.vorlage, roh);
        state.ResumeTiming();
        // A separate stopwatch around the import alone; its sum feeds the ratio, measured the same
        // way as the floor.
        QElapsedTimer t;
        t.start();
        QString grund;
        const bool ok = ImportZinsUpdate(archiv, f.sha, orte, &grund);
        ms += double(t.nsecsElapsed()) / 1e6;
        if (!ok)
            state.SkipWithError(grund.toUtf8().constData());
        state.PauseTiming();
        // The floor runs in the same round on its own copy, with the benchmark's clock paused so
        // that it does not count towards the import's time.
        floorMs += RohKopie(f, roh);
        ++n;
        state.ResumeTiming();
    }
    // Checks the file the last round left: 5000 mortgage rows plus the 200 KfW rows from the
    // insurance file, or 50 plus 2 in the small run.
    data::financing::TFinanzDb db;
    db.Open(orte.zielDatei, QString());
    if (db.Value(QStringLiteral("SELECT count(*) FROM HypoTarife")).toInt() != bench::Size(5000, 50) + bench::Size(200, 2))
        state.SkipWithError("wrong mortgage rows");
    state.counters["ms"] = ms / std::max(1, n);
    state.counters["floor_ms"] = floorMs / std::max(1, n);
    state.counters["ratio"] = floorMs > 0 ? ms / floorMs : 0;
}
BENCHMARK(BM_ImportZinsUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    return px::bench::Laeufe::Verhaeltnisse(ziele, argc, argv, 3);
}
