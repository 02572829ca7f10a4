// The booking test's comparison on an account with 5,000 real bookings and 5,000 fetched turnovers,
// and on 10,000/10,000, beside the raw SQLCipher read of the same rows (aim: 5,000 under 1 s, 10,000
// under 2.5 times that: the pairing is not quadratic). Every booking has its turnover except every
// 50th, and every 50th turnover has no booking. Sizes shrink under PX_BENCH_SMOKE. Fails when the result differs from what was built.
#include "bookings/check/uObjBuchungstest.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/uEntities.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace px;
using namespace px::bookings;
using px::bench::OeffneRoh;
using px::bench::Pruefe;

namespace {

constexpr int kKonto = 1;

struct Stmt {
    sqlite3* db;
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* d, const char* sql) : db(d) { Pruefe(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db); }
    ~Stmt() { sqlite3_finalize(s); }
    void Run()
    {
        Pruefe(sqlite3_step(s), db);
        sqlite3_reset(s);
    }
};

void Text(sqlite3_stmt* s, int i, const QByteArray& v) { sqlite3_bind_text(s, i, v.constData(), int(v.size()), SQLITE_TRANSIENT); }

// n bookings and n turnovers over a year: 40 payees, amounts repeating every 97 rows; the turnovers
// carry the payee upper-cased, which pairs.
void Baue(const QString& datei, int n)
{
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true))
        throw std::runtime_error("cannot create the file");
    CloseDatenbank();
    sqlite3* db = OeffneRoh(datei);
    Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    const double start = toDayNumber(QDate(2024, 1, 1));
    Pruefe(sqlite3_exec(db, QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, LUAbfrage, SammlerSeparat) "
                                               "VALUES (1, 'Giro', 101, 'EUR', %1, 0)")
                                .arg(start + 400, 0, 'f', 1).toUtf8().constData(),
                        nullptr, nullptr, nullptr),
           db);
    Stmt b(db, "INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, Verwendungszweck1bis8, "
               "KategorieID1, Kategorie1, Standort, Status, SplittID, Art, SammlerGUID, EmpfAdressId) "
               "VALUES (?1, 1, ?2, ?3, ?3, 'EUR', ?4, 'Rechnung', 0, 'Keine', 3, 0, 0, 0, '', 0)");
    Stmt u(db, "INSERT INTO EingangskorbTemp (TmpId, EkId, KontoId, Vorgang, HasChanged, EkDtBuchung, EkDtValuta, EmpfName, Betrag, Waehrung, "
               "VZweckA, VZweckB, TextSchluessel, EmpfAdressId) VALUES (?1, ?1, 1, 102, 0, ?3, ?3, ?4, ?2, 'EUR', 'Rechnung', '', '005', 0)");
    for (int i = 0; i < n; ++i) {
        const double tag = start + i % 365 + 0.25;
        const double betrag = -double(i % 97 + 1);
        const QByteArray name = QStringLiteral("Zahler %1").arg(i % 40).toUtf8();
        if (i % 50 != 1) {
            sqlite3_bind_int(b.s, 1, i + 1);
            sqlite3_bind_double(b.s, 2, betrag);
            sqlite3_bind_double(b.s, 3, tag);
            Text(b.s, 4, name);
            b.Run();
        }
        if (i % 50 != 2) {
            sqlite3_bind_int(u.s, 1, i + 1);
            sqlite3_bind_double(u.s, 2, betrag);
            sqlite3_bind_double(u.s, 3, tag);
            Text(u.s, 4, name.toUpper());
            u.Run();
        }
    }
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close_v2(db); // closed once the statements are finalized, as the function returns
}

// The floor: the same two reads through the C API.
double Roh(const QString& datei)
{
    sqlite3* db = OeffneRoh(datei);
    Stmt(db, "SELECT count(*) FROM sqlite_master").Run();
    QElapsedTimer t;
    t.start();
    {
        Stmt u(db, "SELECT TmpId, TextSchluessel, Betrag, Waehrung, EkDtValuta, EkDtBuchung, EmpfName, EmpfAdressId, EmpfBLZ, EmpfKtoNr, "
                   "VZweckA, VZweckB FROM EingangskorbTemp WHERE KontoId = 1 AND Vorgang = 102 ORDER BY TmpId");
        while (sqlite3_step(u.s) == SQLITE_ROW)
            for (int c = 0; c < 12; ++c)
                (void)sqlite3_column_text(u.s, c);
        Stmt b(db, "SELECT BuchungID, Vorgang, BetragEUR, Waehrung, Valuta, Buchungsdatum, Empfaenger, EmpfAdressId, EmpfBLZ, "
                   "EmpfKontonummer, Verwendungszweck1bis8, Verwendungszweck9bis16, Art, SammlerGUID FROM Buchung "
                   "WHERE KontoID = 1 AND Standort = 3 AND SplittID = 0 ORDER BY Valuta, BuchungID");
        while (sqlite3_step(b.s) == SQLITE_ROW)
            for (int c = 0; c < 14; ++c)
                (void)sqlite3_column_text(b.s, c);
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

struct TLauf {
    int n = 0;
    QString datei;
    std::vector<double> laeufe, rohLaeufe;
    double ms = 0, rohMs = 0;
    bool richtig = false;
};

TLauf Baue(const QTemporaryDir& temp, int n)
{
    TLauf l;
    l.n = n;
    l.datei = temp.filePath(QStringLiteral("buchungstest%1.pxd").arg(n));
    Baue(l.datei, n);
    return l;
}

// On the opened file one comparison that reads the file's pages first, then three timed; then the raw
// read of the closed file. The result is checked on the first round.
void Runde(TLauf& l, bool erste)
{
    if (!OpenDatenbank(l.datei, QString(), true))
        throw std::runtime_error("cannot open the file");
    TObjBuchungstest e;
    e.LadeKonto(kKonto);
    e.Vergleichen();
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        e.Vergleichen();
        l.laeufe.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    if (erste) {
        int offenB = 0, offenU = 0;
        for (const TBuchungstestZeile& z : e.Ergebnis()) {
            offenB += z.Typ == 1;
            offenU += z.Typ == 2;
        }
        int soll = 0, sollU = 0;
        for (int i = 0; i < l.n; ++i) {
            soll += i % 50 == 2;
            sollU += i % 50 == 1;
        }
        // Days repeat every 365 rows and amounts every 97: below 35,405 rows every key is unique.
        l.richtig = offenB == soll && offenU == sollU;
        if (!l.richtig)
            px::bench::Druck("  WRONG (%d rows): %d open bookings (expected %d), %d open turnovers (expected %d)\n", l.n, offenB, soll, offenU, sollU);
    }
    CloseDatenbank();
    l.rohLaeufe.push_back(Roh(l.datei));
}

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    px::test::TempHome home;
    const int n = px::bench::Size(5000, 200);
    QTemporaryDir temp;
    TLauf klein = Baue(temp, n);
    TLauf gross = Baue(temp, 2 * n);
    // Rounds of both sizes in turn, so that a change of the machine's load falls on both sizes and
    // not on the growth alone.
    const int runden = px::bench::Size(7, 1);
    for (int r = 0; r < runden; ++r) {
        Runde(klein, r == 0);
        Runde(gross, r == 0);
    }
    // The median of every size's runs: one lucky or unlucky run does not make the growth.
    for (TLauf* l : {&klein, &gross}) {
        l->ms = px::bench::Median(l->laeufe);
        l->rohMs = px::bench::Median(l->rohLaeufe);
    }
    px::bench::Druck("%-52s %10s %10s %8s %8s\n", "", "ms", "floor ms", "ratio", "aim");
    px::bench::Druck("%-52s %10.1f %10.1f %8.2f %8s\n", qPrintable(QStringLiteral("booking test: %1 bookings, %1 turnovers").arg(n)), klein.ms,
                klein.rohMs, klein.rohMs > 0 ? klein.ms / klein.rohMs : 0.0, "1000 ms");
    px::bench::Druck("%-52s %10.1f %10.1f %8.2f %8s\n", qPrintable(QStringLiteral("booking test: %1 bookings, %1 turnovers").arg(2 * n)), gross.ms,
                gross.rohMs, gross.rohMs > 0 ? gross.ms / gross.rohMs : 0.0, "2.5x");
    px::bench::Druck("%-52s %10.2f\n", "growth from n to 2n", klein.ms > 0 ? gross.ms / klein.ms : 0.0);
    ziele.Ergebnis("booking test", klein.richtig && gross.richtig);
    ziele.Zeit(QStringLiteral("booking test of %1 bookings").arg(n).toStdString(), klein.ms, 1000);
    ziele.Verhaeltnis(QStringLiteral("booking test growth %1 to %2").arg(n).arg(2 * n).toStdString(), gross.ms, klein.ms, 2.5);
    return ziele.Ende();
}
