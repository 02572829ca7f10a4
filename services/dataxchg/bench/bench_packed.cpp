// "OpenDB" of a packed database of about 50 MB (unpack, check, open, password) and "Logoff" (pack,
// read back, replace) through the loaded data-exchange library, each beside Info-ZIP doing the same
// archive work: `unzip -P` of the archive and `zip -P` of the file.
#include "base/Globals.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/database/DBStatus.h"
#include "platform/Registry.h"
#include "services/common/PackedDatabase.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <vector>

using namespace px;

namespace {

const int kBuchungen = bench::Size(145000, 2000);
using EntryFn = void (*)(char**, std::int32_t*);

struct Lauf {
    QString folder, pxd, pxz, work;
    qint64 bytes = 0;
    double ms[4] = {}; // OpenDB, Logoff, unzip, zip
    bool ok = true;
};
Lauf& L()
{
    static Lauf l;
    return l;
}

QByteArray Call(EntryFn entry, const QStringList& entries)
{
    std::vector<char> buffer(64 * 1024, '\0');
    const QByteArray request = entries.join(QChar(3)).toUtf8();
    std::memcpy(buffer.data(), request.constData(), std::size_t(request.size()));
    char* address = buffer.data();
    std::int32_t size = std::int32_t(buffer.size());
    entry(&address, &size);
    return QByteArray(buffer.data());
}

void Bibliothek(benchmark::State& state)
{
    for (auto _ : state) {
        void* lib = dlopen(PX_DATAXCHG_LIB, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            state.SkipWithError(dlerror());
            return;
        }
        auto entry = reinterpret_cast<EntryFn>(dlsym(lib, "DataxchgFunction"));
        QElapsedTimer t;
        t.start();
        const QByteArray open = Call(entry, {QStringLiteral("Funktion=OpenDB"), QStringLiteral("Login=") + L().pxz, QStringLiteral("Passwort=")});
        L().ms[0] = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const QByteArray off = Call(entry, {QStringLiteral("Funktion=Logoff")});
        L().ms[1] = double(t.nsecsElapsed()) / 1e6;
        dlclose(lib);
        if (!open.startsWith("RC=0") || off != "RC=0" || QFileInfo::exists(L().pxd) || !QFileInfo::exists(L().pxz)) {
            L().ok = false;
            state.SkipWithError((open + " / " + off).constData());
        }
    }
}

void InfoZip(benchmark::State& state)
{
    const QString pw = services::PackedDatabase::ArchivePassword(QString());
    for (auto _ : state) {
        QDir(L().work).removeRecursively();
        QDir().mkpath(L().work);
        QElapsedTimer t;
        t.start();
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-P"), pw, L().pxz, QStringLiteral("-d"), L().work});
        unzip.waitForFinished(-1);
        L().ms[2] = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        QProcess zip;
        zip.setWorkingDirectory(L().work);
        zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-P"), pw, QStringLiteral("neu.zip"), QStringLiteral("Haushalt.pxd")});
        zip.waitForFinished(-1);
        L().ms[3] = double(t.nsecsElapsed()) / 1e6;
        if (unzip.exitCode() != 0 || zip.exitCode() != 0) {
            L().ok = false;
            state.SkipWithError("Info-ZIP failed");
        }
    }
}

void Fuellen()
{
    sqlite3* db = bench::OeffneRoh(L().pxd);
    bench::Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* ins = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, "
                                     "Verwendungszweck1bis8, Standort, SplittID, Art, Stand) VALUES (?1, 1, ?2, ?2, ?3, 'EUR', ?4, ?5, 3, 0, 1, 0)",
                                     -1, &ins, nullptr),
                  db);
    for (int i = 0; i < kBuchungen; ++i) {
        const QByteArray name = QStringLiteral("Empfänger %1").arg(i % 500).toUtf8();
        const QByteArray text = QStringLiteral("Rechnung Nr. %1 vom Markt, Kundennummer %2, Lieferung %3").arg(i).arg(i * 7).arg(i % 97).toUtf8();
        sqlite3_bind_int(ins, 1, 100000 + i);
        sqlite3_bind_double(ins, 2, 40000.0 + (i * 37) % 3650 + 0.5);
        sqlite3_bind_double(ins, 3, ((i * 7919) % 40001 - 20000) / 100.0);
        sqlite3_bind_text(ins, 4, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 5, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        bench::Pruefe(sqlite3_step(ins), db);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    bench::Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    bench::Pruefe(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), db);
    sqlite3_close_v2(db);
}

} // namespace

BENCHMARK(Bibliothek)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(InfoZip)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    test::TempHome home;
    L().folder = home.file(QStringLiteral("Datenbanken"));
    L().work = home.file(QStringLiteral("infozip"));
    QDir().mkpath(L().folder);
    L().pxd = QDir(L().folder).filePath(QStringLiteral("Haushalt.pxd"));
    L().pxz = QDir(L().folder).filePath(QStringLiteral("Haushalt.pxz"));
    if (!test::CopyTestDb(L().pxd)) {
        px::bench::DruckIn(stderr, "no test database\n");
        return 1;
    }
    Fuellen();
    L().bytes = QFileInfo(L().pxd).size();
    QString why;
    if (!DBStatus::PackArchiv(L().pxd, L().pxz, HashPasswordDES(DefaultDatenbankPasswort()), &why) || !QFile::remove(L().pxd)) {
        px::bench::DruckIn(stderr, "packing failed: %s\n", qPrintable(why));
        return 1;
    }
    platform::Registry reg;
    reg.openKey(kProductKey, true);
    reg.writeString(QStringLiteral("AktuellerDbPfad"), L().folder);

    benchmark::Initialize(&argc, argv);
    px::bench::Starte();
    px::bench::Druck("\n(b) packed database of %.1f MB (archive %.1f MB)\n", double(L().bytes) / 1e6, double(QFileInfo(L().pxz).size()) / 1e6);
    px::bench::Druck("%-40s %10.1f ms   floor unzip -P %10.1f ms   ratio %5.2f (aim <= 2)\n", "OpenDB (unpack, check, open, password)", L().ms[0],
                L().ms[2], L().ms[2] > 0 ? L().ms[0] / L().ms[2] : 0.0);
    px::bench::Druck("%-40s %10.1f ms   floor zip -P   %10.1f ms   ratio %5.2f (aim <= 2)\n", "Logoff (pack, read back, replace)", L().ms[1], L().ms[3],
                L().ms[3] > 0 ? L().ms[1] / L().ms[3] : 0.0);
    benchmark::Shutdown();
    ziele.Ergebnis("packed database", L().ok);
    ziele.Verhaeltnis("OpenDB of the packed database", L().ms[0], L().ms[2], 2);
    ziele.Verhaeltnis("Logoff packing the database", L().ms[1], L().ms[3], 2);
    return ziele.Ende();
}
