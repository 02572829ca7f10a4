// 100,000 bookings of one account read as an outside program reads them: the data-exchange library
// loaded by its file name, one export call per row ("GetFirstStdBuchung", then "GetNextStdBuchung"
// until RC 1), beside the raw SQLCipher step loop over the same statement on the same file.
#include "base/Globals.h"
#include "platform/Registry.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <vector>

using namespace px;

namespace {

const int kBuchungen = bench::Size(100000, 300);
constexpr int kKonto = test::testdb::Giro;
using EntryFn = void (*)(char**, std::int32_t*);

struct Lauf {
    QString file;
    double ms[2] = {};
    long long rows[2] = {};
    long long bytes[2] = {};
};
Lauf& L()
{
    static Lauf l;
    return l;
}

// One call through the export into a buffer the caller owns; the answer's length.
std::size_t Call(EntryFn entry, std::vector<char>& buffer, const QByteArray& request)
{
    std::memcpy(buffer.data(), request.constData(), std::size_t(request.size()));
    buffer[std::size_t(request.size())] = '\0';
    char* address = buffer.data();
    std::int32_t size = std::int32_t(buffer.size());
    entry(&address, &size);
    return strnlen(buffer.data(), buffer.size());
}

void UeberDieBibliothek(benchmark::State& state)
{
    for (auto _ : state) {
        void* lib = dlopen(PX_DATAXCHG_LIB, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            state.SkipWithError(dlerror());
            return;
        }
        auto entry = reinterpret_cast<EntryFn>(dlsym(lib, "DataxchgFunction"));
        std::vector<char> buffer(64 * 1024);
        const QChar sep(3);
        Call(entry, buffer, (QStringLiteral("Funktion=OpenDB") + sep + QStringLiteral("Login=") + L().file + sep + QStringLiteral("Passwort=")).toUtf8());
        if (std::strstr(buffer.data(), "RC=0") != buffer.data()) {
            state.SkipWithError(buffer.data());
            dlclose(lib);
            return;
        }
        const QByteArray first = (QStringLiteral("Funktion=GetFirstStdBuchung") + sep + QStringLiteral("KontoId=%1").arg(kKonto)).toUtf8();
        const QByteArray next = QByteArrayLiteral("Funktion=GetNextStdBuchung");
        QElapsedTimer t;
        t.start();
        std::size_t n = Call(entry, buffer, first);
        while (std::strncmp(buffer.data(), "RC=1", 4) != 0 || (n > 4 && buffer[4] != '\3')) {
            ++L().rows[0];
            L().bytes[0] += (long long)n;
            n = Call(entry, buffer, next);
        }
        L().ms[0] = double(t.nsecsElapsed()) / 1e6;
        Call(entry, buffer, QByteArrayLiteral("Funktion=Logoff"));
        dlclose(lib);
    }
}

void Roh(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* db = bench::OeffneRoh(L().file);
        // The key is derived at the first read: the library's run opened its file before its clock too.
        bench::Pruefe(sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), db);
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db,
                                         "SELECT BuchungID, Valuta, Buchungsdatum, KontoID, Inhaberkontoname AS Konto, Empfaenger, EmpfBLZ, "
                                         "EmpfKontonummer AS EmpfKontoNr, Kategorie1 AS StandardKategorie, Kategorie2 AS SteuerKategorie, BetragEUR, "
                                         "Waehrung, MWSTSatz, GegenkontoID, substr(Verwendungszweck1bis8,1,216) AS Verwendungszweck FROM Buchung "
                                         "WHERE (Standort=3) AND (SplittID=0) AND (KontoID = ?1) ORDER BY Buchungsdatum ASC",
                                         -1, &st, nullptr),
                      db);
        sqlite3_bind_int(st, 1, kKonto);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++L().rows[1];
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                sqlite3_column_text(st, c);
                L().bytes[1] += sqlite3_column_bytes(st, c);
            }
        }
        sqlite3_finalize(st);
        L().ms[1] = double(t.nsecsElapsed()) / 1e6;
        sqlite3_close_v2(db);
    }
}

void Fuellen()
{
    sqlite3* db = bench::OeffneRoh(L().file);
    bench::Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* ins = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, "
                                     "EmpfBLZ, EmpfKontonummer, Verwendungszweck1bis8, Kategorie1, Kategorie2, KategorieID1, Standort, SplittID, "
                                     "GegenkontoID, MwstSatz, Art, Stand) VALUES (?1, ?2, 'Girokonto', ?3, ?3, ?4, 'EUR', ?5, '37040044', '532013000', ?6, "
                                     "'Supermarkt', 'Keine', 131, 3, 0, 0, 0, 1, 0)",
                                     -1, &ins, nullptr),
                  db);
    for (int i = 0; i < kBuchungen; ++i) {
        const QByteArray name = QStringLiteral("Empfänger %1").arg(i % 500).toUtf8();
        const QByteArray text = QStringLiteral("Rechnung Nr. %1 vom Markt").arg(i).toUtf8();
        sqlite3_bind_int(ins, 1, 100000 + i);
        sqlite3_bind_int(ins, 2, kKonto);
        sqlite3_bind_double(ins, 3, 40000.0 + (i * 37) % 3650 + 0.5);
        sqlite3_bind_double(ins, 4, ((i * 7919) % 40001 - 20000) / 100.0);
        sqlite3_bind_text(ins, 5, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 6, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        bench::Pruefe(sqlite3_step(ins), db);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    bench::Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close_v2(db);
}

} // namespace

BENCHMARK(UeberDieBibliothek)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Roh)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    test::TempHome home;
    const QString folder = home.file(QStringLiteral("Datenbanken"));
    QDir().mkpath(folder);
    L().file = QDir(folder).filePath(QStringLiteral("Haushalt.pxd"));
    if (!test::CopyTestDb(L().file)) {
        px::bench::DruckIn(stderr, "no test database\n");
        return 1;
    }
    Fuellen();
    platform::Registry reg;
    reg.openKey(kProductKey, true);
    reg.writeString(QStringLiteral("AktuellerDbPfad"), folder);

    benchmark::Initialize(&argc, argv);
    px::bench::Starte();
    px::bench::Druck("\n(a) %d added bookings of one account, read row by row\n", kBuchungen);
    px::bench::Druck("%-46s %10.1f ms  %lld rows\n", "dataxchg, one export call per row", L().ms[0], L().rows[0]);
    px::bench::Druck("%-46s %10.1f ms  %lld rows\n", "floor: raw SQLCipher step loop", L().ms[1], L().rows[1]);
    px::bench::Druck("%-46s %10.2f (aim <= 3)\n", "ratio", L().ms[1] > 0 ? L().ms[0] / L().ms[1] : 0.0);
    benchmark::Shutdown();
    ziele.Ergebnis("dataxchg rows", L().rows[0] == L().rows[1] && L().rows[0] >= kBuchungen,
                   "the library read " + std::to_string(L().rows[0]) + " rows, the raw loop " + std::to_string(L().rows[1]));
    ziele.Verhaeltnis("dataxchg, one export call per row, " + std::to_string(kBuchungen) + " bookings", L().ms[0], L().ms[1], 3);
    return ziele.Ende();
}
