// The wealth overview of 200 positions with 2,000 orders and five years of daily quotes (about
// 250,000 quote rows) at a past date, beside the floor of the same work through the raw SQLCipher C
// API: the holdings summed per security and each quote found at that date (interpolated between its
// neighbours), read in one pass. Every figure is the median of five runs after the first look.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/uEntities.h"
#include "platform/Clock.h"
#include "securities/uVermoegen.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

using namespace px;
using px::bench::OeffneRoh;
using px::bench::Pruefe;

namespace {

constexpr int kLaeufe = 6;
constexpr int kDepot = 1;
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

double D(const QDate& d) { return toDayNumber(d); }

// Positions bought over the first year, partly sold later; a quote per working day for five years.
void BaueDatei(const QString& datei, int papiere, int ordersJe, int jahre)
{
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true))
        throw std::runtime_error("cannot create " + datei.toStdString());
    CloseDatenbank();
    sqlite3* db = OeffneRoh(datei);
    Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    Pruefe(sqlite3_exec(db, "INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, OnlineZugang, KontoWaehrung) VALUES (1, 'Depot', 501, 0, 'EUR')",
                        nullptr, nullptr, nullptr),
           db);
    {
        Stmt wp(db, "INSERT INTO Wertpapiere (WPID, Wertpapiertyp, Wertpapiername, WKN, ISIN, Waehrung, Kursfaktor, AktKurs, AktExchRate) "
                    "VALUES (?1, 1, ?2, ?3, '', 'EUR', 1, 100, 1)");
        Stmt order(db, "INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, OrderTyp, OrderDatum, Valuta, Nennwert, Kurs, Wechselkurs, Spesen, "
                       "Courtage, Gebuehren, Fremdspesen, CashFlow) VALUES (?1, 1, ?2, ?3, ?4, ?4, ?5, ?6, 1, 4.9, 0, 0, 0, 0)");
        Stmt kurs(db, "INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs, KursWaehrung, KursTyp) VALUES (?1, ?2, ?3, ?4, 'EUR', 0)");
        const double start = D(kHeute.addYears(-jahre));
        int doid = 0, kursId = 1000000;
        for (int p = 1; p <= papiere; ++p) {
            wp.Neu();
            sqlite3_bind_int(wp.st, 1, 1000 + p);
            const std::string name = "Papier " + std::to_string(p), wkn = "WKN" + std::to_string(p);
            sqlite3_bind_text(wp.st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(wp.st, 3, wkn.c_str(), -1, SQLITE_TRANSIENT);
            wp.Zeile();
            for (int o = 0; o < ordersJe; ++o) {
                const bool verkauf = o % 4 == 3;
                order.Neu();
                sqlite3_bind_int(order.st, 1, ++doid);
                sqlite3_bind_int(order.st, 2, 1000 + p);
                sqlite3_bind_int(order.st, 3, verkauf ? 10 : 9);
                sqlite3_bind_double(order.st, 4, start + 30 + o * 90 + p % 20);
                sqlite3_bind_double(order.st, 5, verkauf ? -5 : 10);
                sqlite3_bind_double(order.st, 6, 50 + (p + o) % 40);
                order.Zeile();
            }
            for (QDate d = kHeute.addYears(-jahre); d <= kHeute; d = d.addDays(1)) {
                if (d.dayOfWeek() > 5)
                    continue;
                kurs.Neu();
                sqlite3_bind_int(kurs.st, 1, ++kursId);
                sqlite3_bind_int(kurs.st, 2, 1000 + p);
                sqlite3_bind_double(kurs.st, 3, D(d));
                sqlite3_bind_double(kurs.st, 4, 50 + (p % 30) + std::sin(D(d) / 30.0) * 10);
                kurs.Zeile();
            }
        }
    }
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The floor: the holdings summed per security, then each quote at the date from its two neighbours.
double MesseRoh(sqlite3* db, double tag, std::int64_t& summe, int& positionen)
{
    QElapsedTimer t;
    t.start();
    summe = 0;
    positionen = 0;
    Stmt bestand(db, "SELECT WertpapierID, Sum(Nennwert) FROM DepotOrder WHERE DepotID=1 AND OrderTyp<18 AND OrderDatum<?1 GROUP BY WertpapierID");
    Stmt vor(db, "SELECT Kursdatum, Kurs FROM Kurs WHERE WertpapierID=?1 AND Kursdatum<=?2 ORDER BY Kursdatum DESC LIMIT 1");
    Stmt nach(db, "SELECT Kursdatum, Kurs FROM Kurs WHERE WertpapierID=?1 AND Kursdatum>?2 ORDER BY Kursdatum ASC LIMIT 1");
    sqlite3_bind_double(bestand.st, 1, tag + 1);
    while (bestand.Zeile()) {
        const int wp = sqlite3_column_int(bestand.st, 0);
        const double n = sqlite3_column_double(bestand.st, 1);
        if (std::abs(n) < 0.00001)
            continue;
        vor.Neu();
        nach.Neu();
        sqlite3_bind_int(vor.st, 1, wp);
        sqlite3_bind_double(vor.st, 2, tag);
        sqlite3_bind_int(nach.st, 1, wp);
        sqlite3_bind_double(nach.st, 2, tag);
        double t1 = 0, q1 = 0, t2 = 0, q2 = 0;
        if (vor.Zeile()) {
            t1 = std::floor(sqlite3_column_double(vor.st, 0));
            q1 = sqlite3_column_double(vor.st, 1);
        }
        if (t1 != tag && nach.Zeile()) {
            t2 = std::floor(sqlite3_column_double(nach.st, 0));
            q2 = sqlite3_column_double(nach.st, 1);
        }
        const double q = t1 == tag || t2 == 0 ? q1 : t1 == 0 ? q2 : q1 + (q2 - q1) * (tag - t1) / (t2 - t1);
        summe += toCents(n * RoundTo(5, q));
        ++positionen;
    }
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    const int papiere = px::bench::Size(200, 5), ordersJe = 10, jahre = px::bench::Size(5, 1);
    px::test::TempHome home;
    QTemporaryDir temp;
    const QString datei = temp.filePath(QStringLiteral("depot.pxd"));
    platform::setFixedNow(QDateTime(kHeute, QTime(10, 0)));
    BaueDatei(datei, papiere, ordersJe, jahre);
    if (!OpenDatenbank(datei, QString(), true))
        return 1;
    // A Saturday in the past: every quote is interpolated.
    const double tag = D(kHeute.addMonths(-2).addDays(6 - kHeute.addMonths(-2).dayOfWeek()));
    std::vector<double> pennox, roh;
    securities::TVermoegen v;
    std::int64_t rohSumme = 0;
    int rohPositionen = 0;
    sqlite3* rohDb = OeffneRoh(datei);
    for (int i = 0; i < kLaeufe; ++i) {
        QElapsedTimer t;
        t.start();
        v = securities::BerechneVermoegen(kDepot, tag);
        pennox.push_back(double(t.nsecsElapsed()) / 1e6);
        roh.push_back(MesseRoh(rohDb, tag, rohSumme, rohPositionen));
    }
    sqlite3_close(rohDb);
    int kurse = 0;
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT Count(*) FROM Kurs"));
        q->Open();
        kurse = q->GetDataSet()->Field(0).AsInteger();
    }
    CloseDatenbank();
    // The first look writes every order's running columns; later looks write only what changed.
    const double erster = pennox.front();
    pennox.erase(pennox.begin());
    roh.erase(roh.begin());
    const double pm = Median(pennox), rm = Median(roh);
    px::bench::Druck("%-58s %10s %8s\n", "wealth overview at a past date", "ms", "ratio");
    px::bench::Druck("%-58s %10.1f %8.2f\n",
                qPrintable(QStringLiteral("Pennox: %1 positions, %2 orders, %3 quotes").arg(papiere).arg(papiere * ordersJe).arg(kurse)), pm,
                rm > 0 ? pm / rm : 0.0);
    px::bench::Druck("%-58s %10.1f\n", "  floor: raw SQLCipher holdings sums + quote lookups", rm);
    px::bench::Druck("%-58s %10.1f %8.2f\n", "Pennox, first look (writes the running columns)", erster, rm > 0 ? erster / rm : 0.0);
    const std::int64_t summe = toCents(v.Gesamtwert);
    px::bench::Druck("positions: %d (raw %d); value %.2f (raw %.2f); limit 300 ms, aim 3x\n", int(v.Zeilen.size()), rohPositionen, double(summe) / 100.0,
                double(rohSumme) / 100.0);
    ziele.Ergebnis("wealth overview", int(v.Zeilen.size()) == rohPositionen && !v.Zeilen.empty() && std::llabs(summe - rohSumme) <= rohPositionen,
                   "positions " + std::to_string(v.Zeilen.size()) + ", raw " + std::to_string(rohPositionen));
    ziele.Zeit("wealth overview at a past date", pm, 300);
    ziele.Verhaeltnis("wealth overview against its floor", pm, rm, 3);
    return ziele.Ende();
}
