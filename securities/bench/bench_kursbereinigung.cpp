// The quote clean-up over 250,000 quotes (100 securities in use, ten years of daily quotes, the last
// 180 days with a second quote each day) beside the floor of deleting the same rows through the raw
// SQLCipher C API in one transaction. Each run works on a fresh copy; every figure is the median of
// three runs.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/uEntities.h"
#include "platform/Clock.h"
#include "securities/uKursPflege.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace px;
using px::bench::OeffneRoh;
using px::bench::Pruefe;

namespace {

constexpr int kLaeufe = 3;
const QDate kHeute(2025, 6, 16);

struct Stmt {
    Stmt(sqlite3* db, const char* sql) : db(db) { Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db); }
    ~Stmt() { sqlite3_finalize(st); }
    bool Zeile()
    {
        const int rc = sqlite3_step(st);
        Pruefe(rc, db);
        return rc == SQLITE_ROW;
    }
    void Neu() { sqlite3_reset(st); }
    sqlite3* db;
    sqlite3_stmt* st = nullptr;
};

double Heute() { return toDayNumber(kHeute); }

// Returns the IDs of the second quotes of a day (the older ones, which the clean-up removes).
std::vector<int> BaueDatei(const QString& datei, int papiere, int tage)
{
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true))
        throw std::runtime_error("cannot create " + datei.toStdString());
    CloseDatenbank();
    std::vector<int> doppelte;
    sqlite3* db = OeffneRoh(datei);
    Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    {
        Stmt wp(db, "INSERT INTO Wertpapiere (WPID, Wertpapiertyp, Wertpapiername, WKN, ISIN, Waehrung, Kursfaktor, AktKurs, AktExchRate) "
                    "VALUES (?1, 1, 'Papier', 'W', '', 'EUR', 1, 100, 1)");
        Stmt order(db, "INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, OrderTyp, OrderDatum, Valuta, Nennwert, Kurs, Wechselkurs) "
                       "VALUES (?1, 1, ?1, 9, ?2, ?2, 10, 50, 1)");
        Stmt kurs(db, "INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs, KursWaehrung, KursTyp) VALUES (?1, ?2, ?3, ?4, 'EUR', 0)");
        int kursId = 1000000;
        for (int p = 1; p <= papiere; ++p) {
            wp.Neu();
            sqlite3_bind_int(wp.st, 1, 1000 + p);
            wp.Zeile();
            order.Neu();
            sqlite3_bind_int(order.st, 1, 1000 + p);
            sqlite3_bind_double(order.st, 2, Heute() - tage);
            order.Zeile();
            for (int t = tage - 1; t >= 0; --t) {
                const int mal = t < 180 ? 2 : 1;
                for (int m = 0; m < mal; ++m) {
                    if (mal == 2 && m == 0)
                        doppelte.push_back(kursId);
                    kurs.Neu();
                    sqlite3_bind_int(kurs.st, 1, kursId++);
                    sqlite3_bind_int(kurs.st, 2, 1000 + p);
                    sqlite3_bind_double(kurs.st, 3, Heute() - t + 0.3 + m * 0.2);
                    sqlite3_bind_double(kurs.st, 4, 50 + std::sin(t / 30.0) * 10);
                    kurs.Zeile();
                }
            }
        }
    }
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    return doppelte;
}

int Anzahl(sqlite3* db)
{
    Stmt s(db, "SELECT Count(*) FROM Kurs");
    s.Zeile();
    return sqlite3_column_int(s.st, 0);
}

// The floor: the old quotes by range, the older quote of each doubled day by its ID.
double MesseRoh(const QString& datei, int papiere, const std::vector<int>& doppelte, int& rest)
{
    sqlite3* db = OeffneRoh(datei);
    // The key is derived on the first read, and the program's file is open already when it cleans up;
    // the page cache the program gives its file.
    Pruefe(sqlite3_exec(db, "PRAGMA cache_size=-262144; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), db);
    QElapsedTimer t;
    t.start();
    Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    {
        Stmt alt(db, "DELETE FROM Kurs WHERE WertpapierID=?1 AND Kursdatum<?2");
        for (int p = 1; p <= papiere; ++p) {
            alt.Neu();
            sqlite3_bind_int(alt.st, 1, 1000 + p);
            sqlite3_bind_double(alt.st, 2, Heute() - 180);
            alt.Zeile();
        }
        Stmt weg(db, "DELETE FROM Kurs WHERE KursID=?1");
        for (int id : doppelte) {
            weg.Neu();
            sqlite3_bind_int(weg.st, 1, id);
            weg.Zeile();
        }
    }
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    rest = Anzahl(db);
    sqlite3_close(db);
    return ms;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    const int papiere = px::bench::Size(100, 3), tage = px::bench::Size(2320, 200);
    px::test::TempHome home;
    QTemporaryDir temp;
    const QString vorlage = temp.filePath(QStringLiteral("vorlage.pxd"));
    platform::setFixedNow(QDateTime(kHeute, QTime(10, 0)));
    const std::vector<int> doppelte = BaueDatei(vorlage, papiere, tage);
    int kurse = 0;
    {
        sqlite3* db = OeffneRoh(vorlage);
        kurse = Anzahl(db);
        sqlite3_close(db);
    }
    std::vector<double> pennox, roh;
    int restPennox = -1, restRoh = -2;
    for (int i = 0; i < kLaeufe; ++i) {
        const QString a = temp.filePath(QStringLiteral("a%1.pxd").arg(i)), b = temp.filePath(QStringLiteral("b%1.pxd").arg(i));
        if (!QFile::copy(vorlage, a) || !QFile::copy(vorlage, b) || !OpenDatenbank(a, QString(), true))
            return 1;
        QElapsedTimer t;
        t.start();
        securities::BereinigeKurse();
        pennox.push_back(double(t.nsecsElapsed()) / 1e6);
        CloseDatenbank();
        sqlite3* db = OeffneRoh(a);
        restPennox = Anzahl(db);
        sqlite3_close(db);
        roh.push_back(MesseRoh(b, papiere, doppelte, restRoh));
    }
    const double pm = Median(pennox), rm = Median(roh);
    px::bench::Druck("%-58s %10s %8s\n", "quote clean-up", "ms", "ratio");
    px::bench::Druck("%-58s %10.1f %8.2f\n", qPrintable(QStringLiteral("Pennox: %1 used securities, %2 quotes").arg(papiere).arg(kurse)), pm,
                rm > 0 ? pm / rm : 0.0);
    px::bench::Druck("%-58s %10.1f\n", "  floor: raw SQLCipher DELETE of the same rows", rm);
    px::bench::Druck("quotes left: %d (raw %d); aim 3x\n", restPennox, restRoh);
    ziele.Ergebnis("quote clean-up", restPennox == restRoh && restPennox == kurse - papiere * (tage - 181) - int(doppelte.size()),
                   "quotes left " + std::to_string(restPennox) + ", raw " + std::to_string(restRoh));
    ziele.Verhaeltnis("quote clean-up of " + std::to_string(kurse) + " quotes", pm, rm, 3);
    return ziele.Ende();
}
