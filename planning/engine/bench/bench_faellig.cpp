// The run of due schedules over 2,000 schedules, 500 of them three months behind (2,000 bookings,
// 500 outbox orders), beside the raw SQLCipher inserts of the same booking and outbox rows with the
// schedule updates, on copies of the same file; then the second run straight after. Aim: within 3x,
// the second run under 50 ms.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uEntities.h"
#include "planning/engine/uFaelligeTermine.h"
#include "platform/Clock.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace px;

namespace {

// With 500 schedules behind, 125 are online orders; with 10, integer division leaves 2.
const int kTermine = bench::Size(2000, 40), kHinten = bench::Size(500, 10), kOnline = kHinten / 4;
// The 14th exists in every month, so adding or subtracting months from this day never shortens a
// date to a month's end.
const QDate kHeute(2024, 6, 14);
QString g_template;
QTemporaryDir* g_dir = nullptr;
std::map<std::string, double> g_best;
// The counts after the latest first run, kept for the summary that main prints.
int g_buchungen = 0, g_auftraege = 0;

// Keeps the smallest time per name. The lookup goes through find because g_best[name] would create
// a 0 that no measured time could beat.
void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

void Exec(TVXSqlBase* q, const QString& sql)
{
    q->SetSqlText(sql);
    q->ExecSql();
}

// Schedule i: the first kHinten started three months ago (the first kOnline of them online orders);
// the rest start next month.
bool Online(int i) { return i < kOnline; }
// A schedule that is behind falls due on 14 March, 14 April, 14 May and 14 June, four times in
// all. The others begin on 14 July and, with the lead time of 0 set in Prepare, have nothing due.
double Start(int i) { return toDayNumber(i < kHinten ? kHeute.addMonths(-3) : kHeute.addMonths(1)); }
// Negative amounts with varying cents: i = 95 gives -(10 + 5) - 0.95 = -15.95. The schedules and
// the raw inserts both take their amounts from here, so the two sides store the same values.
double Betrag(int i) { return -(10 + i % 90) - (i % 100) / 100.0; }

// Builds the template file once, outside any measurement: two accounts and the schedules. It ends
// closed, so that FreshCopy copies a file nobody is writing to.
void Prepare()
{
    g_template = g_dir->filePath(QStringLiteral("vorlage.pxd"));
    if (!CreateDatenbank(g_template, QString()) || !OpenDatenbank(g_template, QString(), true)) {
        px::bench::DruckIn(stderr, "cannot create the data file\n");
        std::exit(1);
    }
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    {
        // One transaction for the whole fill spares a commit per schedule.
        TVXTransaction tx(GlobalDatabase);
        // Account 1 is offline and account 2 below has online access; the schedules choose between
        // them by Online(i), and the raw inserts use the same two numbers.
        Exec(q.get(), QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, "
                                     "Eroeffnungssaldo, Kontostand, Bankkontostand, Abgleichgenauigkeit, Uebernehmen, OnlineZeitraum) "
                                     "VALUES (1, 'Giro', 101, '33355555', '1', 'EUR', 0, 0, 0, 0, 0, TRUE, 30)"));
        Exec(q.get(), QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, "
                                     "Eroeffnungssaldo, Kontostand, Bankkontostand, Abgleichgenauigkeit, Uebernehmen, OnlineZeitraum) "
                                     "VALUES (2, 'Online', 101, '33355555', '2', 'EUR', 3, 0, 0, 0, 0, TRUE, 30)"));
        // The start date is bound once and used twice, as StartDatum and as NextTermin, so a
        // schedule that is behind still has its first date open. EndDatum 0 leaves the series
        // without an end.
        q->SetSqlText(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, StartDatum, EndDatum, LetzteAusfuehrung, NextTermin, "
                                     "WocheMonat, Turnus, AnfangsTag, Vorlaufzeit, Nachfragen, NochFaellige, Status, Empfaenger, EmpfBLZ, "
                                     "EmpfKontonummer, BetragEUR, Waehrung, KategorieID1, Kategorie1, Verwendungszweck1bis8, ZAst) VALUES "
                                     "(:id, :konto, 10, 0, :start, 0, 0, :start, FALSE, 1, :tag, 0, FALSE, 0, :status, :name, '37040044', "
                                     "'532013000', :betrag, 'EUR', 0, 'Keine', :zweck, 0)"));
        // The statement is prepared as text once and run with new values per schedule. IDs start
        // at 1, which the raw update relies on when it addresses i + 1.
        for (int i = 0; i < kTermine; ++i) {
            q->SetParam(QStringLiteral("id"), i + 1, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("konto"), Online(i) ? 2 : 1, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("start"), Start(i), TFieldType::ftFloat);
            q->SetParam(QStringLiteral("tag"), kHeute.day(), TFieldType::ftInteger);
            q->SetParam(QStringLiteral("status"), Online(i) ? 1 : 0, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("name"), QStringLiteral("Empfänger %1").arg(i % 300), TFieldType::ftString);
            q->SetParam(QStringLiteral("betrag"), Betrag(i), TFieldType::ftFloat);
            q->SetParam(QStringLiteral("zweck"), QStringLiteral("Vertrag %1").arg(i), TFieldType::ftString);
            q->ExecSql();
        }
        tx.Commit();
    }
    // The query was created by the database, so it goes before the database is closed.
    q.reset();
    CloseDatenbank();
}

// A run moves the schedules on, so a second measurement on the same file would find nothing due;
// hence a new copy per iteration. The old file has to go first because QFile::copy does not
// overwrite, and its lock file goes with it.
QString FreshCopy(const QString& name)
{
    const QString f = g_dir->filePath(name);
    QFile::remove(f);
    QFile::remove(f + QStringLiteral(".lock"));
    QFile::copy(g_template, f);
    return f;
}

// Reads the first field of the first row, so it needs an open database and a query that yields a
// row, as COUNT does.
int Zahl(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Open();
    const int n = q->GetDataSet()->Field(0).AsInteger();
    q->Close();
    return n;
}

// Measures the first run on a fresh copy and then a second run on the same open database. Opening,
// counting and closing lie outside the times handed to Keep.
void Lauf(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!OpenDatenbank(FreshCopy(QStringLiteral("lauf.pxd")), QString(), true)) {
            state.SkipWithError("open failed");
            break;
        }
        state.ResumeTiming();
        // A separate timer beside the library's own, because Keep wants the time of a single run
        // and the second run is timed apart from the first.
        QElapsedTimer t;
        t.start();
        planning::TFaelligeTermine lauf;
        lauf.Ausfuehren();
        Keep("lauf", t.nsecsElapsed() / 1e6);
        state.PauseTiming();
        // Counted before the second run starts, so that the comparison below shows whether that
        // run added bookings.
        g_buchungen = Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung"));
        g_auftraege = Zahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb"));
        t.restart();
        // A new object, so the second run cannot profit from anything the first one holds; it has
        // to find out from the database that nothing is due.
        planning::TFaelligeTermine zweiter;
        zweiter.Ausfuehren();
        Keep("zweiter", t.nsecsElapsed() / 1e6);
        const bool gleich = Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung")) == g_buchungen;
        // Closing comes before the check, so the database is also closed when the loop is left
        // with an error.
        CloseDatenbank();
        // Four due dates per schedule: 500 behind make 2,000 bookings, and the 125 online ones 500
        // orders. A fast run that books too little, or a second run that books again, is reported
        // as an error.
        if (g_buchungen != kHinten * 4 || g_auftraege != kOnline * 4 || !gleich) {
            state.SkipWithError("wrong number of bookings or orders");
            break;
        }
        state.ResumeTiming();
    }
}

// The yardstick: the same rows written with prepared statements straight through SQLite, without
// the program's schedule logic. Preparing the statements and the commit are inside the measured
// time, opening and closing the file are not.
void Roh(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = bench::OeffneRoh(FreshCopy(QStringLiteral("roh.pxd")));
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        bench::Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        sqlite3_stmt* b = nullptr;
        sqlite3_stmt* a = nullptr;
        sqlite3_stmt* u = nullptr;
        // The rows as the run stores them: every column it writes, in its order (the first due date of
        // every schedule, then the next), with the seconds that keep the order of an account's day.
        bench::Pruefe(sqlite3_prepare_v2(db,
                                         "INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Kurs, Empfaenger, "
                                         "EmpfBLZ, EmpfKontonummer, EmpfAdressID, Verwendungszweck1bis8, Vorgang, Art, KategorieID1, KategorieID2, "
                                         "KategorieID3, KategorieID4, KategorieID5, Kategorie1, Standort, Status, SplittID, GegenkontoID, MwstSatz, "
                                         "ZAst, SolZ, Stand, changed) VALUES (?1, ?2, ?3, ?3, ?4, 'EUR', 0.0, ?5, '37040044', '532013000', 0, ?6, "
                                         "'Ausgabe', 9, 0, 0, 0, 0, 0, 'Keine', ?7, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0)",
                                         -1, &b, nullptr),
                      db);
        bench::Pruefe(sqlite3_prepare_v2(db,
                                         "INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, BuchungID, AkADatum, AkAktiv, AkViewState, AkSammlerID, "
                                         "DirektSenden, AkSenden, AkKontoName, AkKontoBLZ, AkKontoNr, AkKontoWK, AkEmpfName, AkEmpfBLZ, AkEmpfKtoNr, "
                                         "AkBetrag, AkBetragWK, AkText, Bestaetigung, Termin, AkErstmals, AkLetztmals, AkTurnus, AkAusfuehrung, "
                                         "Ursprung, ErrorCode) VALUES (?1, 20, 2, ?2, ?3, 2, 1, 0, 0, 0, 'Online', '33355555', '2', 'EUR', ?4, "
                                         "'37040044', '532013000', ?5, 'EUR', ?6, -1, 0, 0, 0, 0, 0, 2, 0)",
                                         -1, &a, nullptr),
                      db);
        bench::Pruefe(sqlite3_prepare_v2(db, "UPDATE Termine SET NextTermin = ?, LetzteAusfuehrung = ?, NochFaellige = ? WHERE TerminID = ?", -1,
                                         &u, nullptr),
                      db);
        int buchung = 0, auftrag = 0;
        // The outer loop goes by due date, the inner one by schedule. k = 0 books 14 March and
        // sets 14 April as next; k = 3 books 14 June and sets 14 July.
        for (int k = 0; k <= 3; ++k) {
            const double tag = toDayNumber(kHeute.addMonths(k - 3)), naechster = toDayNumber(kHeute.addMonths(k - 2));
            // Indexed by account number, so slot 0 stays unused. It starts again at zero for the
            // next due date.
            int amTag[3] = {0, 0, 0};
            for (int i = 0; i < kHinten; ++i) {
                const QByteArray name = QStringLiteral("Empfänger %1").arg(i % 300).toUtf8();
                const QByteArray zweck = QStringLiteral("Vertrag %1").arg(i).toUtf8();
                const int konto = Online(i) ? 2 : 1;
                sqlite3_bind_int(b, 1, ++buchung);
                sqlite3_bind_int(b, 2, konto);
                // Dates count in days, so 2.0 / 86400 is two seconds: an account's first booking
                // of the day gets 00:00:02, its third 00:00:06. With 375 offline schedules the
                // last one lies at 750 seconds, well inside the day.
                sqlite3_bind_double(b, 3, tag + 2.0 * ++amTag[konto] / 86400.0);
                sqlite3_bind_double(b, 4, Betrag(i));
                // The length is in bytes of the UTF-8 text, where the "ä" takes two, and
                // SQLITE_TRANSIENT makes SQLite copy the text.
                sqlite3_bind_text(b, 5, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(b, 6, zweck.constData(), int(zweck.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int(b, 7, Online(i) ? 1 : 3);
                bench::Pruefe(sqlite3_step(b), db);
                // A statement that has been stepped must be reset before new values can be bound
                // to it.
                sqlite3_reset(b);
                if (Online(i)) {
                    sqlite3_bind_int(a, 1, ++auftrag);
                    // The order points to the booking inserted just above, so the booking has to
                    // come first.
                    sqlite3_bind_int(a, 2, buchung);
                    sqlite3_bind_double(a, 3, tag);
                    sqlite3_bind_text(a, 4, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_double(a, 5, Betrag(i));
                    sqlite3_bind_text(a, 6, zweck.constData(), int(zweck.size()), SQLITE_TRANSIENT);
                    bench::Pruefe(sqlite3_step(a), db);
                    sqlite3_reset(a);
                }
                sqlite3_bind_double(u, 1, naechster);
                sqlite3_bind_double(u, 2, tag);
                // What is still due after this date: 3 for k = 0, down to 0 for k = 3.
                sqlite3_bind_int(u, 3, 3 - k);
                sqlite3_bind_int(u, 4, i + 1);
                bench::Pruefe(sqlite3_step(u), db);
                sqlite3_reset(u);
            }
        }
        // Statements are finalized before the connection closes, since sqlite3_close refuses while
        // any are left.
        sqlite3_finalize(b);
        sqlite3_finalize(a);
        sqlite3_finalize(u);
        bench::Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        Keep("roh", t.nsecsElapsed() / 1e6);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

} // namespace

// The best of several runs each: the machine is shared.
BENCHMARK(Roh)->Unit(benchmark::kMillisecond)->Iterations(5);
// The fixed count stops the library from choosing its own number of iterations, each of which
// would need another file copy.
BENCHMARK(Lauf)->Unit(benchmark::kMillisecond)->Iterations(5);

// Sets up the surroundings the benchmarks share, runs them and judges the best times against the
// aims. The clock is fixed before anything is measured, so the number of due dates does not depend
// on the day of the run.
int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    // The directory belongs to main; the pointer is valid for as long as main runs, which covers
    // the template and its copies.
    g_dir = &dir;
    platform::setFixedNow(QDateTime(kHeute, QTime(10, 30)));
    entities::RegisterGlobalDzoFactories();
    Prepare();
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    // Without this check a missing time would be created as 0 by g_best[...] and the ratio would
    // divide by it.
    if (g_best.count("lauf") && g_best.count("roh"))
        px::bench::Druck("due-schedule run over %d schedules, %d behind (%d bookings, %d outbox orders): %.1f ms; raw inserts with the schedule "
                    "updates %.1f ms; ratio %.2f (aim 3); second run %.1f ms (aim 50)\n",
                    kTermine, kHinten, g_buchungen, g_auftraege, g_best["lauf"], g_best["roh"], g_best["lauf"] / g_best["roh"], g_best["zweiter"]);
    // A name missing from g_best means that this time was not measured, which is reported here
    // before the times are compared.
    ziele.Ergebnis("due-schedule run", g_best.count("lauf") && g_best.count("roh") && g_best.count("zweiter"), "a run failed");
    ziele.Verhaeltnis("due-schedule run over " + std::to_string(kTermine) + " schedules", g_best["lauf"], g_best["roh"], 3);
    ziele.Zeit("due-schedule second run", g_best["zweiter"], 50);
    return ziele.Ende();
}
