/*
 * Fills a data file with made-up bookings and times how long its first screen takes, once through
 * the program and once through plain SQL. BaueDatei creates the schema and the accounts through
 * the program's database layer, closes the file and then writes the bookings through a raw handle.
 * MessePennox and MesseRoh each open that file for themselves and return the same TMessung, so
 * their times and balances can be set side by side. Amounts are summed as whole cents and become
 * euros at the end. The program's database is a global, so it has to be closed again before the
 * raw handle takes over.
 */
#include "shell/startpage/bench/StartseitenMessung.h"

#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/settings/uObjUser.h"
#include "entities/uEntities.h"
#include "base/AccountTexts.h"
#include "base/NumberDate.h"
#include "shell/main/uMainCommands.h"
#include "shell/startpage/frmSchaltzentrale.h"
#include "shell/startpage/uObjPanelController.h"
#include "shell/startpage/uStartBlocks.h"
#include "testsupport/BenchSize.h"
#include "testsupport/RohDatei.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace px::shell::bench {

namespace {

// The position k in kTypen belongs to the account with KontoID k + 1, both when the accounts are
// inserted and when their bookings are written.
constexpr int kKonten = 4;
constexpr int kTypen[kKonten] = {KontoTyp::Girokonto, KontoTyp::Bargeld, KontoTyp::Kreditkarte, KontoTyp::Sparbuch};

using px::bench::OeffneRoh;
using px::bench::Pruefe;

// Owns one prepared statement and finalizes it at the end of its scope. The functions below put
// their Stmt objects in inner blocks for that reason: sqlite3_close refuses a connection that
// still has unfinalized statements.
struct Stmt {
    Stmt(sqlite3* db, const char* sql) : db(db) { Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db); }
    ~Stmt() { sqlite3_finalize(st); }
    // Steps once: true with a row to read, false at the end of the result. Each code goes through
    // Pruefe first, so Pruefe has to let SQLITE_ROW and SQLITE_DONE pass as well as SQLITE_OK.
    bool Zeile()
    {
        const int rc = sqlite3_step(st);
        Pruefe(rc, db);
        return rc == SQLITE_ROW;
    }
    sqlite3* db;
    sqlite3_stmt* st = nullptr;
};

// Repeatable amounts from -19000 to 21000 cents without a random generator: i = 0 gives -19000, i
// = 1 gives 7919 - 19000 = -11081. The LL factor makes the product 64 bits wide, as a large i
// would overflow an int.
std::int64_t Cent(int i) { return std::int64_t((i * 7919LL) % 40001) - 19000; }

} // namespace

// VmHWM is the high-water mark of the whole process and does not fall when memory is freed, so a
// second measurement in one process also carries the peak of the first. A negative result becomes
// 0.
long SpitzeKb() { return std::max(0L, px::bench::StatusKb("VmHWM:")); }

// Returns the sums it wrote next to the path, so a caller can check the totals that the two
// measurements read back. Throws when the file cannot be created or opened.
TStartseitenDatei BaueDatei(const QString& datei, int buchungen)
{
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true))
        throw std::runtime_error("cannot create " + datei.toStdString());
    {
        // The inner block ends the query object before CloseDatenbank takes the database away from
        // it.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        for (int k = 0; k < kKonten; ++k) {
            // The mark %1 stands twice in the text and one arg call fills both: k = 0 gives
            // KontoID 1 and the name 'Konto 1'.
            q->SetSqlText(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, OnlineZugang, KontoWaehrung) "
                                         "VALUES (%1, 'Konto %1', %2, 0, 'EUR')")
                              .arg(k + 1)
                              .arg(kTypen[k]));
            q->ExecSql();
        }
    }
    // The bookings below come with their running balances, and the program keeps them so.
    ObjUser().Laden();
    ObjUser().SetSaldoBerechnung(true);
    ObjUser().Speichern();
    // The setting has to be saved before this point, since it travels in the file and MessePennox
    // loads it from there.
    CloseDatenbank();

    TStartseitenDatei out;
    out.datei = datei;
    out.buchungen = buchungen;
    const double heute = std::floor(todayDayNumber());
    // Running balances in cents, one per account; integers keep a million additions free of
    // rounding drift.
    std::int64_t stand[kKonten] = {};
    sqlite3* db = OeffneRoh(datei);
    // One transaction around all inserts; without it SQLite would commit, and sync to disk, after
    // every single row.
    Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    {
        // ?4 fills Valuta and Buchungsdatum alike. Standort 3 and SplittID 0 are the values
        // MesseRoh filters on, so a change here has to be made there too.
        Stmt ins(db, "INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, "
                     "Verwendungszweck1bis8, KategorieID1, Kategorie1, Standort, Status, SplittID, Stand, Art) "
                     "VALUES (?1, ?2, ?3, ?4, ?4, 'EUR', ?5, 'Rechnung', ?6, 'Kategorie', 3, 0, 0, ?7, 0)");
        // The day offset is floor(3650 * i / buchungen): with 10 bookings i = 0 falls 3650 days
        // back and i = 9 at offset 3285, 365 days back. The offset stays below 3650, so the latest
        // booking is dated yesterday, at noon because of the 0.5.
        for (int i = 0; i < buchungen; ++i) {
            // Ascending dates, so each account's running balance is its sum so far.
            const double valuta = heute - 3650 + std::floor(3650.0 * i / buchungen) + 0.5;
            const int k = i % kKonten;
            const std::int64_t cent = Cent(i);
            stand[k] += cent;
            // A statement that has been stepped must be reset before it takes new values; binding
            // without the reset fails with SQLITE_MISUSE.
            sqlite3_reset(ins.st);
            sqlite3_bind_int(ins.st, 1, i + 1);
            sqlite3_bind_int(ins.st, 2, k + 1);
            sqlite3_bind_double(ins.st, 3, double(cent) / 100.0);
            sqlite3_bind_double(ins.st, 4, valuta);
            const std::string empf = "Empfänger " + std::to_string(i % 500);
            // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on empf,
            // which ends with each pass.
            sqlite3_bind_text(ins.st, 5, empf.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(ins.st, 6, 100 + i % 60);
            sqlite3_bind_double(ins.st, 7, double(stand[k]) / 100.0);
            ins.Zeile();
        }
    }
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    std::int64_t summe = 0, bargeld = 0;
    for (int k = 0; k < kKonten; ++k) {
        summe += stand[k];
        // The same test as in MesseRoh decides which accounts count as bargeld, so both figures
        // cover the same accounts.
        if (GetBlockTypByKontoTyp(kTypen[k]) == 50)
            bargeld += stand[k];
    }
    out.summe = double(summe) / 100.0;
    out.bargeld = double(bargeld) / 100.0;
    return out;
}

// Takes two times, the opening and the page, and leaves the login and the setup of the host
// between them untimed. The page's figures stay 0 when no form came up.
TMessung MessePennox(const QString& datei)
{
    TMessung m;
    entities::RegisterGlobalDzoFactories();
    QElapsedTimer t;
    t.start();
    if (!OpenDatenbank(datei, QString(), true))
        throw std::runtime_error("cannot open " + datei.toStdString());
    m.oeffnenMs = double(t.nsecsElapsed()) / 1e6;
    // The login reads the user's settings with the file (not timed: the floor has none).
    ObjUser().Laden();
    {
        // The host lives in a block of its own so that the page and its widgets are gone before
        // CloseDatenbank.
        QWidget host;
        new QVBoxLayout(&host);
        host.resize(1100, 700);
        InstallStartPage(&host);
        host.show();
        // Restarted after the host is shown, so seiteMs starts with the action that creates the
        // form.
        t.restart();
        RunMainAction(action::ShowStartseite, 0);
        // Delivers the pending layout and paint events, so drawing counts towards the page time.
        QApplication::processEvents();
        m.seiteMs = double(t.nsecsElapsed()) / 1e6;
        if (TFormSchaltzentrale* page = FormSchaltzentrale()) {
            m.vermoegen = page->Total();
            m.bloecke = page->Controller()->Count();
            // The date 0.0 means today, as in the form's m_asOf.
            m.bargeld = StartPageTotal(true, 0.0);
        }
        m.spitzeKb = SpitzeKb();
        frmSchaltzentrale::destroyForm();
    }
    CloseDatenbank();
    return m;
}

TMessung MesseRoh(const QString& datei)
{
    TMessung m;
    QElapsedTimer t;
    t.start();
    sqlite3* db = OeffneRoh(datei);
    {
        // SQLite reads the file lazily, so opening alone would measure little. Counting the schema
        // rows forces the first pages to be read and, in a keyed file, decrypted.
        Stmt schema(db, "SELECT count(*) FROM sqlite_master");
        schema.Zeile();
    }
    m.oeffnenMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    const double heute = std::floor(todayDayNumber());
    const QDate d = dateFromDayNumber(heute);
    const double jahr = toDayNumber(QDate(d.year(), 1, 1)), monat = toDayNumber(QDate(d.year(), d.month(), 1));
    std::int64_t summe = 0, bargeld = 0, jahresanfang = 0;
    {
        Stmt konten(db, "SELECT KontoID, KontoTyp FROM KontoIntern ORDER BY KontoID");
        // The newest booking below the bound carries the balance in Stand, so one row per account
        // is enough and no bookings are summed. BuchungID decides between bookings with the same
        // Valuta.
        Stmt stand(db, "SELECT Stand FROM Buchung WHERE KontoID = ?1 AND Standort = 3 AND SplittID = 0 AND Valuta < ?2 "
                       "ORDER BY Valuta DESC, BuchungID DESC LIMIT 1");
        while (konten.Zeile()) {
            const int id = sqlite3_column_int(konten.st, 0), typ = sqlite3_column_int(konten.st, 1);
            // The bounds are exclusive: heute + 1 still takes in today's bookings with a time
            // part, jahr stops before 1 January. The test for equality below is exact because
            // grenze is a copy of jahr.
            for (double grenze : {heute + 1, jahr}) {
                sqlite3_reset(stand.st);
                sqlite3_bind_int(stand.st, 1, id);
                sqlite3_bind_double(stand.st, 2, grenze);
                // An account without a booking below the bound counts as 0. Rounding is needed
                // because 0.29 * 100 comes out just under 29 as a double and a plain cast would
                // give 28.
                const std::int64_t c = stand.Zeile() ? std::llround(sqlite3_column_double(stand.st, 0) * 100) : 0;
                if (grenze == jahr) {
                    jahresanfang += c;
                } else {
                    summe += c;
                    if (GetBlockTypByKontoTyp(typ) == 50)
                        bargeld += c;
                }
            }
        }
    }
    {
        // The balance curve of the year from the running balances: per account and day with bookings
        // the balance after its last booking, one index step from each day to the next.
        Stmt konten(db, "SELECT KontoID FROM KontoIntern WHERE KontoTyp <> 601 ORDER BY KontoID");
        Stmt naechster(db, "SELECT Valuta FROM Buchung WHERE KontoID = ?1 AND Standort = 3 AND SplittID = 0 AND Valuta >= ?2 AND "
                           "Valuta < ?3 ORDER BY Valuta, BuchungID LIMIT 1");
        Stmt tagesStand(db, "SELECT Stand FROM Buchung WHERE KontoID = ?1 AND Standort = 3 AND SplittID = 0 AND Valuta < ?2 "
                            "ORDER BY Valuta DESC, BuchungID DESC LIMIT 1");
        // Starts with the balance of all accounts at the turn of the year; each account then adds
        // its own change.
        std::int64_t lauf = jahresanfang;
        while (konten.Zeile()) {
            const int id = sqlite3_column_int(konten.st, 0);
            std::int64_t vorher = 0, letzter = 0;
            {
                sqlite3_reset(tagesStand.st);
                sqlite3_bind_int(tagesStand.st, 1, id);
                sqlite3_bind_double(tagesStand.st, 2, jahr);
                vorher = letzter = tagesStand.Zeile() ? std::llround(sqlite3_column_double(tagesStand.st, 0) * 100) : 0;
            }
            // Jumps from one day with bookings to the next. A booking at 45000.5 sets tag to
            // 45001: the balance below 45001 is the last of that day, and the next search starts
            // there. As tag grows with every pass, the loop ends.
            for (double tag = jahr;;) {
                sqlite3_reset(naechster.st);
                sqlite3_bind_int(naechster.st, 1, id);
                sqlite3_bind_double(naechster.st, 2, tag);
                sqlite3_bind_double(naechster.st, 3, heute + 1);
                if (!naechster.Zeile())
                    break;
                tag = std::floor(sqlite3_column_double(naechster.st, 0)) + 1;
                sqlite3_reset(tagesStand.st);
                sqlite3_bind_int(tagesStand.st, 1, id);
                sqlite3_bind_double(tagesStand.st, 2, tag);
                // A row is certain here, since naechster has just found a booking of this account
                // below tag.
                tagesStand.Zeile();
                letzter = std::llround(sqlite3_column_double(tagesStand.st, 0) * 100);
            }
            // An account without bookings this year adds 0, because letzter still equals vorher.
            lauf += letzter - vorher;
        }
        // Income and expenses of the month.
        Stmt einAus(db, "SELECT Sum(CASE WHEN BetragEUR > 0 THEN BetragEUR ELSE 0 END), Sum(CASE WHEN BetragEUR < 0 THEN -BetragEUR "
                        "ELSE 0 END) FROM Buchung WHERE Valuta >= ?1 AND Valuta < ?2 AND Standort > 1 AND +SplittID = 0");
        // In the statement above, the plus before SplittID keeps SQLite from choosing an index on
        // that column; the filter itself is unchanged.
        sqlite3_bind_double(einAus.st, 1, monat);
        sqlite3_bind_double(einAus.st, 2, heute + 1);
        // A single step computes the whole aggregate, so its cost is in the time although the two
        // sums are not read out.
        einAus.Zeile();
        // Not a number of blocks here but a verdict: 2 when the curve agrees with the balances, -1
        // when it does not. The floor process of the benchmark tests for 2.
        m.bloecke = lauf == summe ? 2 : -1; // the curve ends at today's balance
    }
    m.seiteMs = double(t.nsecsElapsed()) / 1e6;
    m.vermoegen = double(summe) / 100.0;
    m.bargeld = double(bargeld) / 100.0;
    m.spitzeKb = SpitzeKb();
    sqlite3_close(db);
    return m;
}

} // namespace px::shell::bench
