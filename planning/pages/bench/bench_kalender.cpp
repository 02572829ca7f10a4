// The calendar month built on a file of 100,000 bookings and 500 schedules with 10 loan accounts whose
// plans run 600 months: the rows read and projected, the plans computed and the 42 cells filled
// offscreen, beside the floor of the same reads through the raw SQLCipher C API plus the same plan
// computations. Every figure is the median of five builds.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/uEntities.h"
#include "financing/engine/uHypo.h"
#include "planning/pages/frmFrameKalenderTag.h"
#include "planning/pages/frmTerminVerwaltung.h"
#include "planning/pages/frmTerminkalender.h"
#include "planning/pages/frmFrameTermin.h"
#include "planning/pages/uTerminModell.h"
#include "platform/Clock.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace px;
using namespace px::planning;
using px::bench::OeffneRoh;
using px::bench::Pruefe;

namespace {

// An odd number of runs gives Median a true middle value: after sorting five, index 2.
constexpr int kLaeufe = 5;
// The data, the fixed clock and the month shown all start from this one day, so every run measures
// the same rows.
const QDate kHeute(2024, 5, 15);

// Owns one prepared statement and finalizes it at the end of its scope. The scope has to end
// before sqlite3_close, which refuses to close a connection that still has open statements.
struct Stmt {
    Stmt(sqlite3* db, const char* sql) : db(db) { Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db); }
    ~Stmt() { sqlite3_finalize(st); }
    // Steps once and tells whether a row is there. An INSERT runs completely in this single step
    // and returns false; a SELECT is called until false.
    bool Zeile()
    {
        const int rc = sqlite3_step(st);
        Pruefe(rc, db);
        return rc == SQLITE_ROW;
    }
    sqlite3* db;
    sqlite3_stmt* st = nullptr;
};

double D(const QDate& d) { return toDayNumber(d); }

// A loan of 100,000 paid out at the end of January 2024, monthly instalments from February.
std::shared_ptr<THypo> Plan(int konto)
{
    // The account number varies the figures so that the plans differ: account 5 gives 4 + 2 = 6 in
    // the first event and 105,000 in the second.
    auto h = std::make_shared<THypo>(QStringLiteral("Kredit %1").arg(konto));
    h->SetRundung(true);
    h->AddEvent(0, 0, {}, 4 + konto % 3, D(QDate(2024, 1, 30)), -1, 2);
    h->AddEvent(1, 0, {}, 100000 + 1000 * konto, D(QDate(2024, 1, 30)), -1, 2);
    h->AddEvent(4, 0, {}, 1, D(QDate(2024, 2, 29)), -1, 2);
    h->AddEvent(19, 4, {}, 0, D(QDate(2024, 2, 29)), -1, 2);
    h->CalcPlan(600);
    return h;
}

// Creates the file through the program's own functions, closes it there and then fills it over a
// raw connection, which is much of what keeps the setup short. Loan accounts get the numbers from
// 5 upwards, and MesseRoh counts on that.
void BaueDatei(const QString& datei, int buchungen, int termine, int kredite)
{
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true))
        throw std::runtime_error("cannot create " + datei.toStdString());
    CloseDatenbank();
    sqlite3* db = OeffneRoh(datei);
    // One transaction for all rows: without it SQLite would commit each of the 100,000 inserts on
    // its own.
    Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    {
        Stmt konto(db, "INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, OnlineZugang, KontoWaehrung, GegenkontoID) "
                       "VALUES (?1, ?2, ?3, 0, 'EUR', ?4)");
        // Accounts 1 to 4 have type 101 and take the bookings and schedules; those after them have
        // type 304, the type the raw read selects, with account 1 as their counter account.
        for (int k = 1; k <= 4 + kredite; ++k) {
            const std::string name = k <= 4 ? "Konto " + std::to_string(k) : "Kredit " + std::to_string(k);
            // A statement that has been stepped must be reset before new values are bound,
            // otherwise SQLite rejects the bind.
            sqlite3_reset(konto.st);
            sqlite3_bind_int(konto.st, 1, k);
            // SQLITE_TRANSIENT makes SQLite copy the text, as the string ends with this pass of
            // the loop.
            sqlite3_bind_text(konto.st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(konto.st, 3, k <= 4 ? 101 : 304);
            sqlite3_bind_int(konto.st, 4, k <= 4 ? 0 : 1);
            konto.Zeile();
        }
        Stmt ins(db, "INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, "
                     "Verwendungszweck1bis8, Standort, Status, SplittID, Art) VALUES (?1, ?2, ?3, ?4, ?4, 'EUR', ?5, 'Rechnung', 3, 0, 0, 9)");
        // Ten years up to ten days after today.
        const double bis = D(kHeute) + 10, von = bis - 3650;
        for (int i = 0; i < buchungen; ++i) {
            sqlite3_reset(ins.st);
            sqlite3_bind_int(ins.st, 1, i + 1);
            sqlite3_bind_int(ins.st, 2, 1 + i % 4);
            // Spreads the amounts from -190.00 to 210.00 in a repeatable way: i = 0 gives -190.00,
            // i = 1 gives (7919 - 19000) / 100 = -110.81. The LL keeps the product from
            // overflowing an int at larger counts.
            sqlite3_bind_double(ins.st, 3, double((i * 7919LL) % 40001 - 19000) / 100.0);
            // Spreads the bookings evenly in ascending order, about 27 a day at full size, each
            // half a day past its day's start. With 100,000 bookings i = 50,000 lands on von +
            // 1825.5, and the last one on bis - 0.5.
            sqlite3_bind_double(ins.st, 4, von + std::floor(3650.0 * i / buchungen) + 0.5);
            const std::string empf = "Empfänger " + std::to_string(i % 500);
            sqlite3_bind_text(ins.st, 5, empf.c_str(), -1, SQLITE_TRANSIENT);
            ins.Zeile();
        }
        Stmt ter(db, "INSERT INTO Termine (TerminID, KontoId, Art, SplittID, NextTermin, LetzteAusfuehrung, EndDatum, Turnus, WocheMonat, "
                     "AnfangsTag, Empfaenger, Verwendungszweck1bis8, BetragEUR, Extern, Status) "
                     "VALUES (?1, ?2, 10, 0, ?3, 0, 0, ?4, ?5, ?6, ?7, 'Zweck', ?8, 0, 0)");
        for (int i = 0; i < termine; ++i) {
            // Every fifth schedule has WocheMonat -1 and a Turnus of 1 or 2, the others 0 and 1 to
            // 3. The next dates cover today and the 29 days after it: i = 31 falls on 16 May with
            // Turnus 2.
            const bool woche = i % 5 == 0;
            const QDate next = kHeute.addDays(i % 30);
            sqlite3_reset(ter.st);
            sqlite3_bind_int(ter.st, 1, i + 1);
            sqlite3_bind_int(ter.st, 2, 1 + i % 4);
            sqlite3_bind_double(ter.st, 3, D(next));
            sqlite3_bind_int(ter.st, 4, woche ? 1 + i % 2 : 1 + i % 3);
            sqlite3_bind_int(ter.st, 5, woche ? -1 : 0);
            sqlite3_bind_int(ter.st, 6, next.day());
            const std::string empf = "Termin " + std::to_string(i);
            sqlite3_bind_text(ter.st, 7, empf.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ter.st, 8, -10.0 - i);
            ter.Zeile();
        }
    }
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// The result of one build. Only the raw run fills planMs; buchungen is there to prove that both
// sides handled the same bookings.
struct Ergebnis {
    double ms = 0;
    double planMs = 0;
    int buchungen = 0;
};

// Takes a copy, so the caller's list keeps its order. The list must not be empty; with an even
// count the upper of the two middle values is returned.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times one whole month build: reading, projecting, filling the cells and painting them. The
// bookings are counted after the clock has been read, so the count does not add to the figure.
Ergebnis MessePennox(const std::array<TFrameKalenderTag*, KalenderTage>& tage, double erster)
{
    QElapsedTimer t;
    t.start();
    // A new object for each run, so that nothing it holds carries over from the run before.
    TKalenderDaten daten(GlobalDatabase);
    // Supplies the plans from the same function the raw side calls, so both sides bear the same
    // plan computations and the ratio compares the rest.
    daten.KreditPlaene = [](int konto) { return std::vector<std::shared_ptr<THypo>>{Plan(konto)}; };
    KalenderZellenFuellen(tage, daten.Fuellen(erster, 0));
    // Filling only schedules the repaints; handling the events here brings the painting into the
    // measured time.
    QApplication::processEvents();
    Ergebnis e;
    e.ms = double(t.nsecsElapsed()) / 1e6;
    for (const TFrameKalenderTag* tag : tage)
        for (const TKalenderEintrag& x : tag->Eintraege())
            e.buchungen += x.Art == EintragArt::Buchung ? 1 : 0;
    return e;
}

// The file is open and keyed already, as the program's is.
Ergebnis MesseRoh(sqlite3* db, double erster, int kredite)
{
    QElapsedTimer t;
    t.start();
    Ergebnis e;
    {
        // The range is half open, covering the first day up to but not including the day after the
        // last cell. The unary plus keeps SQLite from using an index on SplittID, which leaves the
        // choice to the range on Valuta.
        Stmt b(db, "SELECT BuchungID, Valuta, Empfaenger, Standort, Verwendungszweck1bis8, Art, BetragEUR FROM Buchung "
                   "WHERE Valuta >= ?1 AND Valuta < ?2 AND +SplittID = 0 ORDER BY Valuta");
        sqlite3_bind_double(b.st, 1, erster);
        sqlite3_bind_double(b.st, 2, erster + KalenderTage);
        while (b.Zeile())
            e.buchungen += sqlite3_column_int(b.st, 3) == 3 ? 1 : 0;
        Stmt s(db, "SELECT TerminID, Art, Turnus, WocheMonat, AnfangsTag, LetzteAusfuehrung, NextTermin, EndDatum, Empfaenger, "
                   "Verwendungszweck1bis8, BetragEUR, Extern FROM Termine WHERE SplittID = 0 ORDER BY NextTermin");
        while (s.Zeile()) {
        }
        Stmt k(db, "SELECT KontoID, Kontoname, GegenkontoID FROM KontoIntern WHERE KontoTyp = 304");
        while (k.Zeile()) {
        }
    }
    // Splits the time: everything up to here is reading, and planMs is what the plans add to it.
    const double lesen = double(t.nsecsElapsed()) / 1e6;
    // The loan accounts begin at 5, as BaueDatei numbers them. Each plan is computed and dropped
    // at once.
    for (int k = 0; k < kredite; ++k)
        Plan(5 + k);
    e.ms = double(t.nsecsElapsed()) / 1e6;
    e.planMs = e.ms - lesen;
    return e;
}

// The payments page's list and overview through the raw C API: the schedules' rows and the sums.
double MesseSeiteRoh(sqlite3* db)
{
    QElapsedTimer t;
    t.start();
    Stmt s(db, "SELECT TerminID, KontoID, Art, Empfaenger, Inhaberkontoname, Kategorie1, Verwendungszweck1bis8, BetragEUR, NextTermin, "
               "LetzteAusfuehrung, WocheMonat, Turnus, Nachfragen, NochFaellige, Extern FROM Termine WHERE SplittID = 0 ORDER BY NextTermin, TerminID");
    while (s.Zeile()) {
    }
    Stmt p(db, "SELECT BetragEUR, Extern, WocheMonat, Turnus FROM Termine WHERE SplittID = 0 AND StartDatum < ?1");
    sqlite3_bind_double(p.st, 1, D(kHeute) + 31);
    while (p.Zeile()) {
    }
    // The three full months before today's: m = 0 sums from 1 February to before 1 March 2024, m =
    // 2 from 1 April to before 1 May.
    for (int m = 0; m < 3; ++m) {
        Stmt b(db, "SELECT Sum(BetragEUR) FROM Buchung WHERE Valuta >= ?1 AND Valuta < ?2 AND Standort = 3 AND KategorieID1 <> 1");
        sqlite3_bind_double(b.st, 1, D(QDate(2024, 2 + m, 1)));
        sqlite3_bind_double(b.st, 2, D(QDate(2024, 3 + m, 1)));
        // A sum without grouping yields exactly one row, even when no booking matches, so one step
        // is enough.
        b.Zeile();
    }
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

// Measures two pages in turn, the calendar month and the payments page, each on its own file. For
// both the medians are printed, the content is checked and the time is held against its limit.
int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int buchungen = px::bench::Size(100000, 1000), termine = px::bench::Size(500, 20), kredite = px::bench::Size(10, 2);
    px::test::TempHome home;
    QTemporaryDir temp;
    const QString datei = temp.filePath(QStringLiteral("kalender.pxd"));
    platform::setFixedNow(QDateTime(kHeute, QTime(10, 0)));
    BaueDatei(datei, buchungen, termine, kredite);
    if (!OpenDatenbank(datei, QString(), true))
        return 1;

    QWidget seite;
    auto* raster = new QGridLayout(&seite);
    std::array<TFrameKalenderTag*, KalenderTage> tage{};
    // Six rows of seven cells. The index handed to the cell counts from 1: i = 8 becomes index 9
    // in row 1, column 1.
    for (int i = 0; i < KalenderTage; ++i) {
        tage[size_t(i)] = new TFrameKalenderTag(&seite);
        tage[size_t(i)]->SetIndex(i + 1);
        raster->addWidget(tage[size_t(i)], i / 7, i % 7);
    }
    seite.resize(1100, 700);
    seite.show();
    const double erster = TKalenderDaten::ErsterTag(D(kHeute));
    std::vector<double> pennox, roh, plaene;
    Ergebnis p, r;
    sqlite3* rohDb = OeffneRoh(datei);
    for (int i = 0; i < kLaeufe; ++i) {
        // The two sides take turns, so a slow spell of the machine falls on both and distorts the
        // ratio less.
        p = MessePennox(tage, erster);
        r = MesseRoh(rohDb, erster, kredite);
        pennox.push_back(p.ms);
        roh.push_back(r.ms);
        plaene.push_back(r.planMs);
    }
    sqlite3_close(rohDb);
    CloseDatenbank();
    const double pm = Median(pennox), rm = Median(roh);
    px::bench::Druck("%-52s %10s %8s\n", "calendar month", "ms", "ratio");
    px::bench::Druck("%-52s %10.1f %8.2f\n",
                qPrintable(QStringLiteral("Pennox: %1 bookings, %2 schedules, %3 loan plans").arg(buchungen).arg(termine).arg(kredite)), pm,
                rm > 0 ? pm / rm : 0.0);
    px::bench::Druck("%-52s %10.1f\n", "  floor: raw SQLCipher reads + the same plans", rm);
    px::bench::Druck("%-52s %10.1f\n", "    of which the plans (financing engine)", Median(plaene));
    px::bench::Druck("bookings in the grid: %d (raw %d); limit 150 ms\n", p.buchungen, r.buchungen);
    // Equal counts alone would also pass with two empty results, hence the second condition. The
    // figures are those of the last run.
    ziele.Ergebnis("calendar month", p.buchungen == r.buchungen && p.buchungen != 0,
                   "the cells hold " + std::to_string(p.buchungen) + " bookings, the file " + std::to_string(r.buchungen));
    ziele.Zeit("calendar month over " + std::to_string(buchungen) + " bookings", pm, 150);

    // The payments page on 2,000 schedules.
    const int zahlungen = px::bench::Size(2000, 30);
    const QString datei2 = temp.filePath(QStringLiteral("zahlungen.pxd"));
    // No loan accounts here: the payments page is measured on schedules and bookings alone.
    BaueDatei(datei2, px::bench::Size(10000, 100), zahlungen, 0);
    if (!OpenDatenbank(datei2, QString(), true))
        return 1;
    std::vector<double> seiteMs, seiteRoh;
    int zeilen = 0;
    {
        // The form lives in an inner block, so it is destroyed before CloseDatenbank takes its
        // database away. The row count is therefore read inside the block.
        TFormTerminVerwaltung zv;
        zv.resize(1100, 700);
        zv.show();
        sqlite3* roh2 = OeffneRoh(datei2);
        for (int i = 0; i < kLaeufe; ++i) {
            QElapsedTimer t;
            t.start();
            zv.LoadListe();
            QApplication::processEvents();
            seiteMs.push_back(double(t.nsecsElapsed()) / 1e6);
            seiteRoh.push_back(MesseSeiteRoh(roh2));
        }
        sqlite3_close(roh2);
        zeilen = zv.FrameTermin->Modell->rowCount();
    }
    CloseDatenbank();
    const double sm = Median(seiteMs), sr = Median(seiteRoh);
    px::bench::Druck("%-52s %10.1f %8.2f\n", qPrintable(QStringLiteral("Pennox: payments page, %1 schedules").arg(zahlungen)), sm, sr > 0 ? sm / sr : 0.0);
    px::bench::Druck("%-52s %10.1f\n", "  floor: raw SQLCipher reads of the list and sums", sr);
    px::bench::Druck("rows listed: %d; limit 200 ms\n", zeilen);
    ziele.Ergebnis("payments page", zeilen == zahlungen, "the page lists " + std::to_string(zeilen) + " of " + std::to_string(zahlungen) + " schedules");
    ziele.Zeit("payments page of " + std::to_string(zahlungen) + " schedules", sm, 200);
    return ziele.Ende();
}
