// The automatic backup copy as quitting makes it, on a data file of 100,000 bookings (PX_BENCH_BUCHUNGEN
// sets another count), beside its floor: the plain copy of the same file read and written in 1 MB
// pieces with the sync to the disk that a backup needs (the copy without the sync is shown beside it).
// Then the wait quitting leaves to the user: the copy started in the background, the time until the
// call returns. Aims: within 1.5x of the floor; quitting waits under 50 ms.
#define SQLITE_HAS_CODEC 1
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/uEntities.h"
#include "shell/dbfile/uDBArchiv.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

using namespace px;

namespace {

double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void Fuelle(const QString& datei, int anzahl)
{
    sqlite3* db = bench::OeffneRoh(datei);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    bench::Pruefe(sqlite3_exec(db, "INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, Kontostand, "
                                   "AdressID) VALUES (1, 'Giro', 101, '10020030', '1234', 'EUR', 0, 0, 0)",
                               nullptr, nullptr, nullptr),
                  db);
    sqlite3_stmt* ins = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "INSERT INTO Buchung (BuchungID, KontoID, Empfaenger, Verwendungszweck1bis8, Kategorie1, KategorieID1, Valuta, "
                                     "Buchungsdatum, BetragEUR, Standort, SplittID, Art, Waehrung, Status) VALUES (?1, 1, ?2, ?3, 'Keine', 0, ?4, ?4, ?5, "
                                     "3, 0, 0, 'EUR', 0)",
                                     -1, &ins, nullptr),
                  db);
    for (int i = 0; i < anzahl; ++i) {
        const std::string empf = "Empfänger " + std::to_string(i % 700);
        const std::string zweck = "Rechnung " + std::to_string(i) + " vom Kunden " + std::to_string(i % 9000);
        sqlite3_bind_int(ins, 1, i + 1);
        sqlite3_bind_text(ins, 2, empf.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 3, zweck.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(ins, 4, 40000 + i / 50);
        sqlite3_bind_double(ins, 5, double(((i * 7919) % 40001) - 20000) / 100.0);
        bench::Pruefe(sqlite3_step(ins), db);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The plain copy: 1 MB pieces read and written into a new file, its data synced to the disk when
// asked.
bool KopiereRoh(const QString& von, const QString& nach, bool sync)
{
    ::unlink(QFile::encodeName(nach).constData());
    const int in = ::open(QFile::encodeName(von).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(QFile::encodeName(nach).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (in < 0 || out < 0)
        return false;
    std::string buf(1 << 20, '\0');
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (::write(out, buf.data(), size_t(n)) != n) {
            ok = false;
            break;
        }
    }
    if (sync)
        ok = ::fdatasync(out) == 0 && ok;
    ::close(in);
    ::close(out);
    return ok;
}

QByteArray Hash(const QString& datei)
{
    QFile f(datei);
    QCryptographicHash h(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    entities::RegisterGlobalDzoFactories();
    const char* wunsch = std::getenv("PX_BENCH_BUCHUNGEN");
    const int anzahl = bench::Smoke() || !wunsch ? bench::Size(100000, 400) : std::atoi(wunsch);
    const QString daten = dir.filePath(QStringLiteral("haushalt.pxd"));
    // Made once by the program so that the schema is the program's.
    if (!CreateDatenbank(daten, QString()) || !OpenDatenbank(daten, QString(), true))
        return 1;
    CloseDatenbank();
    Fuelle(daten, anzahl);
    const QString backup = dir.filePath(QStringLiteral("Backup"));
    const QString roh = dir.filePath(QStringLiteral("roh.pxd"));
    const QByteArray soll = Hash(daten);
    bool fehler = false;
    // The file is read once before anything is timed, so that each copy finds it in the page cache.
    KopiereRoh(daten, roh, false);

    double figur = 1e18, boden = 1e18, bodenSync = 1e18, warten = 1e18;
    for (int runde = 0; runde < 3; ++runde) {
        QElapsedTimer t;
        t.start();
        if (!KopiereRoh(daten, roh, false))
            fehler = true;
        boden = std::min(boden, Ms(t));
        t.restart();
        if (!KopiereRoh(daten, roh, true))
            fehler = true;
        bodenSync = std::min(bodenSync, Ms(t));
        t.restart();
        if (!shell::AutoBackup(dir.path(), QStringLiteral("haushalt"), backup, 3))
            fehler = true;
        figur = std::min(figur, Ms(t));
        t.restart();
        if (!shell::AutoBackup(dir.path(), QStringLiteral("haushalt"), backup, 3, true))
            fehler = true;
        warten = std::min(warten, Ms(t));
        if (!shell::WarteAufAutoBackup())
            fehler = true;
    }
    // Every slot holds the whole file.
    for (int n = 1; n <= 3; ++n)
        if (Hash(backup + QStringLiteral("/haushalt~%1.pxd").arg(n)) != soll) {
            ziele.Ergebnis("backup slot " + std::to_string(n), false, "it differs from the data file");
        }
    if (fehler)
        ziele.Fehler("a copy failed");
    const double mb = double(QFileInfo(daten).size()) / 1048576.0;
    px::bench::Druck("Backup copy on quitting, %d bookings (%.0f MB): %.0f ms; plain copy without the sync %.0f ms, ratio %.2f\n", anzahl, mb,
                     figur, boden, figur / boden);
    ziele.Verhaeltnis("backup copy on quitting against the plain copy with sync", figur, bodenSync, 1.5);
    // The copy runs on once the window is gone.
    ziele.Zeit("quitting waits for the backup", warten, 50);
    return ziele.Ende();
}
