// 100,000 bookings over four accounts, each step beside the raw SQLCipher C API doing the same work
// on a copy of the same file:
// (a) added through ExecuteAktion "New" as an import adds them (one transaction, the bookings
//     object's batch, the bookings read again once at the end; the import recomputes the running
//     balances afterwards), and the same with a commit after every 1,000; the floor is the same rows
//     through one prepared INSERT in one transaction and their month sums added by one statement;
//     afterwards the three files must hold the same bookings, month sums and category signs;
// (b) the running balances of all accounts recomputed from nothing (the floor with the program's page
//     cache);
// (c) opening the file and reading the first screen (40 rows, newest first) of one account with its
//     running balance (both sides key the file as the program does, the key derived once per process);
// (d) user actions in one account of 100,000 bookings, each its own committed transaction: a new
//     booking (ExecuteAktion "New"), an edit of its amount (ExecuteAktion "Edit" and the running
//     balances from its day on, as the booking centre does) and its deletion (DeleteBuchungByID);
//     dated today, and dated before the account's first booking, where every later running balance
//     moves. The floor of both is a new booking done plainly on the raw API: its running balance
//     from the one before through the index, the insert and the account's balance, one synced commit
//     (the later balances move by a day shift, no rewrite of the later rows). One set-based shift of
//     every later balance, what an action at the start cost while every row was rewritten, is shown
//     beside it.
#include "data/database/uDzoDatabase.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/database/uDzoSchema.h"
#include "data/jet/uJetCipherKey.h"
#include "data/jet/uJetFunctions.h"
#include "data/sql/uVXTransaction.h"
#include "data/dzo/uBaseDZO.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "entities/uEntities.h"
#include "base/NumberDate.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

using namespace px;

namespace {

// PX_BENCH_BUCHUNGEN gives a smaller run for profiling.
const int kBuchungen = qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN") > 0 ? qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN")
                                                                              : bench::Size(100000, 400);
constexpr int kKonten = 4;
const int kStapel = bench::Size(1000, 100);
const int kAktionen = bench::Size(15, 2);
constexpr int kSchirm = 40;

struct Lauf {
    QString leer;   // the empty file, with accounts and indexes
    QString pennox; // filled through the table object
    QString roh;    // filled through the C API
    QString jeStapel; // filled through the table object, a commit after every batch
    QString eins;   // one account of kBuchungen bookings with running balances (d)
    QString einsRoh;
    double ms[3][2] = {};
    long rssVorher = 0, rssNachher = 0;
};
double g_jeStapel = 0;
Lauf& L()
{
    static Lauf l;
    return l;
}

long RssKb()
{
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

double Betrag(int i) { return ((i * 7919) % 40001 - 20000) / 100.0; }
double Valuta(int i) { return 43000.0 + (i * 37) % 3650 + 0.5; }
int Konto(int i) { return 1 + i % kKonten; }
int Kategorie(int i) { return 100 + i % 60; }

void Pruefe(int rc, sqlite3* db, int ok = SQLITE_OK)
{
    if (rc != ok && rc != SQLITE_ROW && rc != SQLITE_DONE) {
        px::bench::DruckIn(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The file as the program keys it (a file without its own password has the installation's): the
// key of a file's salt derived once per process, as every opener of the program has it.
sqlite3* OeffneRoh(const QString& file)
{
    sqlite3* db = nullptr;
    Pruefe(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    const QByteArray key = jet::CipherKey(db, DefaultDatenbankPasswort());
    Pruefe(sqlite3_key(db, key.constData(), int(key.size())), db);
    // Text columns and the schema's triggers compare as the program does.
    Pruefe(sqlite3_create_collation(db, "JETNOCASE", SQLITE_UTF8, nullptr, jet::collateJet), db);
    return db;
}

sqlite3_stmt* Prep(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
    return st;
}

// ---- (a) ----

// As an import writes: one transaction, the bookings object's batch, keys counted up in memory, the
// bookings read again once at the end. jeStapel: a commit after every kStapel bookings instead.
void NeuPennoxLauf(benchmark::State& state, const QString& file, bool jeStapel, double& ms)
{
    for (auto _ : state) {
        if (!OpenDatenbank(file, QString(), true)) {
            state.SkipWithError("open failed");
            return;
        }
        auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        QElapsedTimer t;
        t.start();
        {
            TRefreshSperre sperre({b});
            TSchluesselZaehler zaehler({b});
            std::unique_ptr<TVXTransaction> tx;
            std::unique_ptr<TBuchungsStapel> stapel;
            for (int i = 0; i < kBuchungen; ++i) {
                if (!tx) {
                    tx = std::make_unique<TVXTransaction>(GlobalDatabase);
                    stapel = std::make_unique<TBuchungsStapel>(b);
                }
                tKeyValueBearbeitung r, a;
                r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
                r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
                r.AddBoolean(QStringLiteral("Import"), true);
                r.AddInteger(QStringLiteral("KontoId"), Konto(i));
                r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
                r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
                r.AddFloat(QStringLiteral("BetragEur"), Betrag(i));
                r.AddFloat(QStringLiteral("Valuta"), Valuta(i));
                r.AddFloat(QStringLiteral("Buchungsdatum"), Valuta(i));
                r.AddInteger(QStringLiteral("Standort"), 3);
                r.AddInteger(QStringLiteral("Art"), 7);
                r.AddString(QStringLiteral("Empfaenger"), QStringLiteral("Empfänger %1").arg(i % 500));
                r.AddString(QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("Rechnung Nr. %1").arg(i));
                r.AddInteger(QStringLiteral("KategorieID1"), Kategorie(i));
                r.AddString(QStringLiteral("Kategorie1"), QStringLiteral("Kategorie"));
                b->ExecuteAktion(r, a);
                if (a.GetInteger(QStringLiteral("RC")) != 0) {
                    state.SkipWithError(qPrintable(a.GetText()));
                    return;
                }
                if (i + 1 == kBuchungen || (jeStapel && (i + 1) % kStapel == 0)) {
                    tx->Commit();
                    stapel.reset();
                    tx.reset();
                }
            }
        }
        ms = double(t.nsecsElapsed()) / 1e6;
        CloseDatenbank();
    }
}

void NeuPennox(benchmark::State& state) { NeuPennoxLauf(state, L().pennox, false, L().ms[0][0]); }
void NeuPennoxJeStapel(benchmark::State& state) { NeuPennoxLauf(state, L().jeStapel, true, g_jeStapel); }

// The same rows on the raw API in one transaction, through one prepared statement, and the month
// sums of them added once by one set-based statement (the insert triggers, which would add them row
// by row, are set aside meanwhile).
void NeuRoh(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* db = OeffneRoh(L().roh);
        // The program's journal, sync and page cache.
        Pruefe(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA temp_store=MEMORY; PRAGMA cache_size=-262144",
                            nullptr, nullptr, nullptr),
               db);
        QElapsedTimer t;
        t.start();
        Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        std::vector<std::string> ausloeser;
        sqlite3_stmt* neu = Prep(db, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Buchung' AND sql LIKE '%AFTER INSERT%'");
        while (sqlite3_step(neu) == SQLITE_ROW) {
            ausloeser.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(neu, 1)));
            Pruefe(sqlite3_exec(db, ("DROP TRIGGER " + std::string(reinterpret_cast<const char*>(sqlite3_column_text(neu, 0)))).c_str(), nullptr,
                                nullptr, nullptr),
                   db);
        }
        sqlite3_finalize(neu);
        sqlite3_stmt* maxId = Prep(db, "SELECT Max(BuchungID) FROM Buchung");
        sqlite3_stmt* ins = Prep(db,
                                 "INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Empfaenger, EmpfKontonummer, EmpfBLZ, "
                                 "Empfaengerkonto, Vorgang, Verwendungszweck1bis8, Verwendungszweck9bis16, BuchNummer, EmpfAdressID, "
                                 "Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5, KategorieID1, KategorieID2, KategorieID3, "
                                 "KategorieID4, KategorieID5, Valuta, Buchungsdatum, MwstSatz, Waehrung, Standort, Status, Art, ZAst, SolZ, "
                                 "GegenkontoID, SplittID, Kurs, Stand, changed, BetragEUR) VALUES (?1, ?2, NULL, ?3, NULL, NULL, NULL, NULL, ?4, NULL, "
                                 "NULL, 0, 'Kategorie', 'Keine', 'Keine', 'Keine', 'Keine', ?5, 0, 0, 0, 0, ?6, ?7, 0, 'EUR', 3, 0, 7, 0, 0, 0, "
                                 "0, 0, 0, 0, ?8)");
        sqlite3_stmt* vz = Prep(db, "UPDATE Kategorie SET Vorzeichen=?1 WHERE KategorieID=?2 AND BaumID=1 AND KategorieID>=100");
        // The bookings of a day follow each other two seconds apart; the file starts without any.
        QHash<quint64, double> tagMax;
        auto naechste = [&](int k, double d, bool bu) {
            const double tag = std::floor(d);
            const quint64 schluessel = (quint64(k) << 33) | (quint64(tag) << 1) | (bu ? 1 : 0);
            auto it = tagMax.find(schluessel);
            if (it == tagMax.end())
                it = tagMax.insert(schluessel, tag);
            *it += 2.0 / 86400;
            return *it;
        };
        // A category's sign is written when it changes.
        QHash<int, int> vorzeichen;
        sqlite3_step(maxId);
        int id = sqlite3_column_int(maxId, 0);
        sqlite3_reset(maxId);
        for (int i = 0; i < kBuchungen; ++i) {
            ++id;
            const QByteArray empf = QStringLiteral("Empfänger %1").arg(i % 500).toUtf8();
            const QByteArray text = QStringLiteral("Rechnung Nr. %1").arg(i).toUtf8();
            sqlite3_bind_int(ins, 1, id);
            sqlite3_bind_int(ins, 2, Konto(i));
            sqlite3_bind_text(ins, 3, empf.constData(), int(empf.size()), SQLITE_STATIC);
            sqlite3_bind_text(ins, 4, text.constData(), int(text.size()), SQLITE_STATIC);
            sqlite3_bind_int(ins, 5, Kategorie(i));
            sqlite3_bind_double(ins, 6, naechste(Konto(i), Valuta(i), false));
            sqlite3_bind_double(ins, 7, naechste(Konto(i), Valuta(i), true));
            sqlite3_bind_double(ins, 8, Betrag(i));
            Pruefe(sqlite3_step(ins), db, SQLITE_DONE);
            sqlite3_reset(ins);
            const int v = Betrag(i) > 0 ? 1 : Betrag(i) < 0 ? -1 : 0;
            if (v != 0 && vorzeichen.value(Kategorie(i)) != v) {
                vorzeichen.insert(Kategorie(i), v);
                sqlite3_bind_int(vz, 1, v);
                sqlite3_bind_int(vz, 2, Kategorie(i));
                Pruefe(sqlite3_step(vz), db, SQLITE_DONE);
                sqlite3_reset(vz);
            }
        }
        for (sqlite3_stmt* st : {maxId, ins, vz})
            sqlite3_finalize(st);
        // Every booking has all the columns the sums are kept by.
        bench::MonatsSummenAufbauen(db);
        for (const std::string& a : ausloeser)
            Pruefe(sqlite3_exec(db, a.c_str(), nullptr, nullptr, nullptr), db);
        Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        L().ms[0][1] = double(t.nsecsElapsed()) / 1e6;
        sqlite3_close(db);
    }
}

// ---- (b) ----

void StandZuruecksetzen(const QString& file)
{
    sqlite3* db = OeffneRoh(file);
    sqlite3_exec(db, "UPDATE Buchung SET Stand=0", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void StandPennox(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        StandZuruecksetzen(L().pennox);
        if (!OpenDatenbank(L().pennox, QString(), true)) {
            state.SkipWithError("open failed");
            return;
        }
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->RecalcAlleKontostaende();
        L().ms[1][0] = double(t.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        CloseDatenbank();
        state.ResumeTiming();
    }
}

void StandRoh(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        StandZuruecksetzen(L().roh);
        state.ResumeTiming();
        sqlite3* db = OeffneRoh(L().roh);
        // The page cache the program gives its file.
        Pruefe(sqlite3_exec(db, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr), db);
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* konten = Prep(db, "SELECT KontoID FROM KontoIntern WHERE KontoTyp<400 ORDER BY KontoID");
        sqlite3_stmt* sel = Prep(db, "SELECT BuchungID, Round(BetragEUR*100), Stand FROM Buchung WHERE KontoID=?1 AND Standort=3 AND "
                                     "SplittID=0 ORDER BY Valuta, BuchungID");
        sqlite3_stmt* upd = Prep(db, "UPDATE Buchung SET Stand=?1 WHERE BuchungID=?2");
        sqlite3_stmt* saldo = Prep(db, "UPDATE KontoIntern SET Kontostand=(SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=?1 AND "
                                       "Standort=3 AND SplittID=0 AND Valuta<?2) WHERE KontoID=?1");
        while (sqlite3_step(konten) == SQLITE_ROW) {
            const int k = sqlite3_column_int(konten, 0);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_bind_int(sel, 1, k);
            long long laufend = 0;
            while (sqlite3_step(sel) == SQLITE_ROW) {
                laufend += llround(sqlite3_column_double(sel, 1));
                if (sqlite3_column_type(sel, 2) == SQLITE_NULL || llround(sqlite3_column_double(sel, 2) * 100) != laufend) {
                    sqlite3_bind_double(upd, 1, double(laufend) / 100);
                    sqlite3_bind_int(upd, 2, sqlite3_column_int(sel, 0));
                    sqlite3_step(upd);
                    sqlite3_reset(upd);
                }
            }
            sqlite3_reset(sel);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_bind_int(saldo, 1, k);
            sqlite3_bind_double(saldo, 2, 50000);
            sqlite3_step(saldo);
            sqlite3_reset(saldo);
        }
        for (sqlite3_stmt* st : {konten, sel, upd, saldo})
            sqlite3_finalize(st);
        L().ms[1][1] = double(t.nsecsElapsed()) / 1e6;
        sqlite3_close(db);
    }
}

// ---- (c) ----

// An open takes a few milliseconds: each side runs in turn with the other, so that a change of the
// machine's load falls on both, and its figure is the median of its runs, so that a hiccup in some of
// them does not make the ratio.
double MedianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The program's open and first screen; false when the file does not open.
bool SchirmPennox(std::vector<double>& laeufe)
{
    L().rssVorher = RssKb();
    QElapsedTimer t;
    t.start();
    if (!OpenDatenbank(L().pennox, QString(), true))
        return false;
    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    b->SetWhere(QStringLiteral("KontoID = 2"));
    b->SetOrderBy(QStringLiteral("Valuta DESC, BuchungID DESC"));
    b->First();
    double summe = 0;
    for (int r = 0; r < kSchirm && !b->GetEof(); ++r) {
        summe += b->GetBetragEUR() + b->PropByName(QStringLiteral("Stand"))->GetAsFloat();
        benchmark::DoNotOptimize(b->GetEmpfaenger().size());
        b->Next();
    }
    benchmark::DoNotOptimize(summe);
    laeufe.push_back(double(t.nsecsElapsed()) / 1e6);
    L().rssNachher = RssKb();
    CloseDatenbank();
    return true;
}

// The floor: the same rows read plainly.
void SchirmRoh(std::vector<double>& laeufe)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = OeffneRoh(L().roh);
    sqlite3_stmt* st = Prep(db, "SELECT * FROM Buchung WHERE KontoID=2 ORDER BY Valuta DESC, BuchungID DESC");
    double summe = 0;
    auto spalte = [&](const char* name) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (std::string(sqlite3_column_name(st, c)) == name)
                return c;
        return 0;
    };
    const int nBetrag = spalte("BetragEUR"), nStand = spalte("Stand"), nEmpf = spalte("Empfaenger");
    for (int r = 0; r < kSchirm && sqlite3_step(st) == SQLITE_ROW; ++r) {
        summe += sqlite3_column_double(st, nBetrag) + sqlite3_column_double(st, nStand);
        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, nEmpf))).size());
    }
    benchmark::DoNotOptimize(summe);
    sqlite3_finalize(st);
    sqlite3_close(db);
    laeufe.push_back(double(t.nsecsElapsed()) / 1e6);
}

void Schirm(benchmark::State& state)
{
    std::vector<double> pennox, roh;
    for (auto _ : state) {
        if (!SchirmPennox(pennox)) {
            state.SkipWithError("open failed");
            return;
        }
        SchirmRoh(roh);
    }
    L().ms[2][0] = MedianMs(pennox);
    L().ms[2][1] = MedianMs(roh);
}

// Both files hold every booking, and after (b) every running balance is the account's sum up to it.
void Pruefen(const QString& file)
{
    sqlite3* db = OeffneRoh(file);
    sqlite3_stmt* st = Prep(db, "SELECT KontoID, Round(BetragEUR * 100), Stand FROM Buchung WHERE Standort = 3 AND SplittID = 0 "
                                "ORDER BY KontoID, Valuta, BuchungID");
    int konto = -1, n = 0;
    long long laufend = 0;
    for (; sqlite3_step(st) == SQLITE_ROW; ++n) {
        if (sqlite3_column_int(st, 0) != konto) {
            konto = sqlite3_column_int(st, 0);
            laufend = 0;
        }
        laufend += llround(sqlite3_column_double(st, 1));
        if (llround(sqlite3_column_double(st, 2) * 100) != laufend) {
            px::bench::DruckIn(stderr, "%s: running balance wrong in account %d\n", qPrintable(file), konto);
            std::exit(1);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (n != kBuchungen) {
        px::bench::DruckIn(stderr, "%s: %d bookings instead of %d\n", qPrintable(file), n, kBuchungen);
        std::exit(1);
    }
}

// The bookings, their month sums and the categories' signs are the same in both files, column by column.
void Vergleichen(const QString& a, const QString& b)
{
    for (const char* sql : {"SELECT * FROM Buchung ORDER BY BuchungID", "SELECT * FROM BuchungMonatSumme ORDER BY 1, 2, 3, 4, 5, 6, 7",
                            "SELECT KategorieID, Vorzeichen FROM Kategorie ORDER BY KategorieID",
                            "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name"}) {
        std::vector<std::string> zeilen[2];
        const QString dateien[2] = {a, b};
        for (int d = 0; d < 2; ++d) {
            sqlite3* db = OeffneRoh(dateien[d]);
            sqlite3_stmt* st = Prep(db, sql);
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::string z;
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const unsigned char* v = sqlite3_column_text(st, c);
                    z += v ? reinterpret_cast<const char*>(v) : "NULL";
                    z += '|';
                }
                zeilen[d].push_back(z);
            }
            sqlite3_finalize(st);
            sqlite3_close(db);
        }
        if (zeilen[0] != zeilen[1]) {
            px::bench::DruckIn(stderr, "%s: the files differ (%zu and %zu rows)\n", sql, zeilen[0].size(), zeilen[1].size());
            for (size_t i = 0; i < std::min(zeilen[0].size(), zeilen[1].size()); ++i)
                if (zeilen[0][i] != zeilen[1][i]) {
                    px::bench::DruckIn(stderr, "  %s\n  %s\n", zeilen[0][i].c_str(), zeilen[1][i].c_str());
                    break;
                }
            std::exit(1);
        }
    }
}

// ---- (d) ----

constexpr int kEinsKonto = 1;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Aktionen {
    std::vector<double> ms[3]; // new, edit, delete
};
Aktionen g_aktionen[2];        // today, at the start
std::vector<double> g_schiebung; // the floor: one set-based shift
std::vector<double> g_heuteRoh;   // the floor of a new booking dated today

void EinsFuellen(const QString& file)
{
    sqlite3* db = OeffneRoh(file);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = Prep(db, "INSERT INTO Buchung (BuchungID, KontoID, Empfaenger, Verwendungszweck1bis8, KategorieID1, Valuta, "
                                 "Buchungsdatum, Waehrung, Standort, Status, Art, SplittID, Stand, BetragEUR) VALUES (?1, ?2, 'Empfänger', "
                                 "'Rechnung', 100, ?3, ?3, 'EUR', 3, 0, 0, 0, ?4, ?5)");
    const double heute = todayDayNumber();
    long long laufend = 0;
    for (int i = 1; i <= kBuchungen; ++i) {
        laufend += llround(Betrag(i) * 100);
        sqlite3_bind_int(ins, 1, i);
        sqlite3_bind_int(ins, 2, kEinsKonto);
        sqlite3_bind_double(ins, 3, heute - 3650 + 3649.0 * i / kBuchungen);
        sqlite3_bind_double(ins, 4, double(laufend) / 100);
        sqlite3_bind_double(ins, 5, Betrag(i));
        Pruefe(sqlite3_step(ins), db, SQLITE_DONE);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// The running balances of the account as a full recomputation gives them: every action must keep them.
void EinsPruefen()
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Round(BetragEUR * 100), %1 FROM Buchung WHERE KontoID = 1 AND Standort = 3 AND SplittID = 0 "
                                 "ORDER BY Valuta, BuchungID")
                      .arg(entities::StandAusdruck()));
    q->Open();
    long long laufend = 0;
    int n = 0;
    for (q->First(); !q->GetEof(); q->Next(), ++n) {
        laufend += llround(q->GetDataSet()->Field(0).AsFloat());
        if (llround(q->GetDataSet()->Field(1).AsFloat() * 100) != laufend) {
            px::bench::DruckIn(stderr, "running balance wrong at row %d\n", n);
            std::exit(1);
        }
    }
}

void AktionenPennox(benchmark::State& state)
{
    const bool amAnfang = state.range(0) != 0;
    for (auto _ : state) {
        if (!OpenDatenbank(L().eins, QString(), true)) {
            state.SkipWithError("open failed");
            return;
        }
        auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        const double tag = amAnfang ? todayDayNumber() - 4000 : todayDayNumber();
        Aktionen& a = g_aktionen[amAnfang ? 1 : 0];
        for (int n = 0; n < kAktionen; ++n) {
            QElapsedTimer t;
            t.start();
            tKeyValueBearbeitung r, an;
            r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
            r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
            r.AddInteger(QStringLiteral("KontoId"), kEinsKonto);
            r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
            r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
            r.AddFloat(QStringLiteral("BetragEur"), 12.34);
            r.AddFloat(QStringLiteral("Valuta"), tag);
            r.AddInteger(QStringLiteral("Standort"), 3);
            b->ExecuteAktion(r, an);
            const int id = an.GetInteger(QStringLiteral("BuchungID"));
            a.ms[0].push_back(double(t.nsecsElapsed()) / 1e6);
            if (an.GetInteger(QStringLiteral("RC")) != 0) {
                state.SkipWithError("new failed");
                return;
            }

            t.restart();
            {
                TVXTransaction tx(GlobalDatabase);
                tKeyValueBearbeitung e, ean;
                e.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
                e.AddInteger(QStringLiteral("BuchungID"), id);
                e.AddFloat(QStringLiteral("BetragEur"), -56.78);
                b->ExecuteAktion(e, ean);
                double betrag = 0, valuta = 0;
                b->GetBetragUndValuta(id, betrag, valuta);
                b->RecalcStand(kEinsKonto, id, true, false, betrag, valuta);
                tx.Commit();
            }
            a.ms[1].push_back(double(t.nsecsElapsed()) / 1e6);

            t.restart();
            if (!b->DeleteBuchungByID(id)) {
                state.SkipWithError("delete failed");
                return;
            }
            a.ms[2].push_back(double(t.nsecsElapsed()) / 1e6);
        }
        EinsPruefen();
        CloseDatenbank();
    }
}

void SchiebungRoh(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* db = OeffneRoh(L().einsRoh);
        // The same journal and page cache as the program's connection.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        const QByteArray cache = "PRAGMA cache_size=-" + QByteArray::number(std::max<qint64>(2048, QFileInfo(L().einsRoh).size() / 1024 * 5 / 4));
        sqlite3_exec(db, cache.constData(), nullptr, nullptr, nullptr);
        sqlite3_stmt* st = Prep(db, "UPDATE Buchung SET Stand = (Round(Stand * 100) + ?1) / 100.0 WHERE KontoID = ?2 AND Standort = 3 AND "
                                    "SplittID = 0 AND Valuta >= ?3");
        for (int n = 0; n < kAktionen; ++n) {
            QElapsedTimer t;
            t.start();
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_bind_double(st, 1, n % 2 ? -1234 : 1234);
            sqlite3_bind_int(st, 2, kEinsKonto);
            sqlite3_bind_double(st, 3, 0);
            Pruefe(sqlite3_step(st), db, SQLITE_DONE);
            sqlite3_reset(st);
            Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
            g_schiebung.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        sqlite3_finalize(st);

        sqlite3_stmt* vor = Prep(db, "SELECT Stand FROM Buchung WHERE KontoID = ?1 AND Standort = 3 AND SplittID = 0 AND Valuta <= ?2 "
                                     "ORDER BY Valuta DESC, BuchungID DESC LIMIT 1");
        sqlite3_stmt* ins = Prep(db, "INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, Waehrung, Standort, Status, Art, "
                                     "SplittID, Stand, BetragEUR) VALUES (?1, ?2, ?3, ?3, 'EUR', 3, 0, 0, 0, ?4, 12.34)");
        sqlite3_stmt* saldo = Prep(db, "UPDATE KontoIntern SET Kontostand = ?1 WHERE KontoID = ?2");
        sqlite3_stmt* weg = Prep(db, "DELETE FROM Buchung WHERE BuchungID = ?1");
        const double heute = todayDayNumber();
        for (int n = 0; n < kAktionen; ++n) {
            QElapsedTimer t;
            t.start();
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_bind_int(vor, 1, kEinsKonto);
            sqlite3_bind_double(vor, 2, heute);
            const double stand = (sqlite3_step(vor) == SQLITE_ROW ? sqlite3_column_double(vor, 0) : 0) + 12.34;
            sqlite3_reset(vor);
            sqlite3_bind_int(ins, 1, kBuchungen + 1);
            sqlite3_bind_int(ins, 2, kEinsKonto);
            sqlite3_bind_double(ins, 3, heute);
            sqlite3_bind_double(ins, 4, stand);
            Pruefe(sqlite3_step(ins), db, SQLITE_DONE);
            sqlite3_reset(ins);
            sqlite3_bind_double(saldo, 1, stand);
            sqlite3_bind_int(saldo, 2, kEinsKonto);
            Pruefe(sqlite3_step(saldo), db, SQLITE_DONE);
            sqlite3_reset(saldo);
            Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
            g_heuteRoh.push_back(double(t.nsecsElapsed()) / 1e6);
            sqlite3_bind_int(weg, 1, kBuchungen + 1);
            Pruefe(sqlite3_step(weg), db, SQLITE_DONE);
            sqlite3_reset(weg);
        }
        for (sqlite3_stmt* s : {vor, ins, saldo, weg})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
}

void Vorbereiten(const QString& dir)
{
    L().leer = dir + QStringLiteral("/leer.pxd");
    L().pennox = dir + QStringLiteral("/pennox.pxd");
    L().roh = dir + QStringLiteral("/roh.pxd");
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(L().leer, QString()) || !OpenDatenbank(L().leer, QString(), true)) {
        px::bench::DruckIn(stderr, "cannot create %s\n", qPrintable(L().leer));
        std::exit(1);
    }
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    for (int k = 1; k <= kKonten; ++k) {
        q->SetSqlText(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, OnlineZugang, KontoWaehrung) VALUES (%1, 'Konto "
                                     "%1', 101, 0, 'EUR')")
                          .arg(k));
        q->ExecSql();
    }
    q.reset();
    CloseDatenbank();
    QFile::copy(L().leer, L().pennox);
    QFile::copy(L().leer, L().roh);
    L().jeStapel = dir + QStringLiteral("/jestapel.pxd");
    QFile::copy(L().leer, L().jeStapel);
    L().eins = dir + QStringLiteral("/eins.pxd");
    L().einsRoh = dir + QStringLiteral("/einsroh.pxd");
    QFile::copy(L().leer, L().eins);
    EinsFuellen(L().eins);
    QFile::copy(L().eins, L().einsRoh);
}

} // namespace

BENCHMARK(NeuPennox)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(NeuRoh)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(NeuPennoxJeStapel)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(StandPennox)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(StandRoh)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Schirm)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(AktionenPennox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SchiebungRoh)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    Vorbereiten(dir.path());
    benchmark::Initialize(&argc, argv);
    px::bench::Starte();
    if (L().ms[1][0] > 0 && L().ms[1][1] > 0) {
        Pruefen(L().pennox);
        Pruefen(L().roh);
    }
    if (L().ms[0][0] > 0 && L().ms[0][1] > 0)
        Vergleichen(L().pennox, L().roh);
    if (L().ms[0][0] > 0 && g_jeStapel > 0) {
        // (b) has written the running balances of the first file only.
        StandZuruecksetzen(L().pennox);
        Vergleichen(L().pennox, L().jeStapel);
    }
    const char* namen[] = {"(a) 100,000 News as an import writes them", "(b) running balances of all accounts",
                           "(c) open + first screen of one account"};
    px::bench::Druck("\n%-42s %12s %12s %8s\n", "bookings object vs raw SQLCipher", "Pennox ms", "raw ms", "ratio");
    for (int i = 0; i < 3; ++i)
        px::bench::Druck("%-42s %12.1f %12.1f %8.2f\n", namen[i], L().ms[i][0], L().ms[i][1], L().ms[i][1] > 0 ? L().ms[i][0] / L().ms[i][1] : 0.0);
    px::bench::Druck("%-42s %12.1f %12.1f %8.2f\n", "(a) the same, a commit every 1,000", g_jeStapel, L().ms[0][1],
                L().ms[0][1] > 0 ? g_jeStapel / L().ms[0][1] : 0.0);
    px::bench::Druck("(c) resident memory: %ld kB before the open, %ld kB after the first screen (+%ld kB)\n", L().rssVorher, L().rssNachher,
                L().rssNachher - L().rssVorher);
    const double schiebung = Median(g_schiebung);
    px::bench::Druck("\n(d) user actions in one account of %d bookings, median of %d, each committed on its own:\n", kBuchungen, kAktionen);
    const char* aktion[] = {"new", "edit", "delete"};
    const double heuteRoh = Median(g_heuteRoh);
    for (int i = 0; i < 3; ++i)
        px::bench::Druck("  %-6s today %8.2f ms (aim < 10 ms), ratio %5.2f   at the start %8.2f ms (aim < 100 ms), ratio %5.2f\n", aktion[i],
                    Median(g_aktionen[0].ms[i]), heuteRoh > 0 ? Median(g_aktionen[0].ms[i]) / heuteRoh : 0.0, Median(g_aktionen[1].ms[i]),
                    heuteRoh > 0 ? Median(g_aktionen[1].ms[i]) / heuteRoh : 0.0);
    px::bench::Druck("  floor of both (a new booking done plainly, one synced commit): %.2f ms; one set-based shift of every later balance: %.1f ms\n",
                heuteRoh, schiebung);
    benchmark::Shutdown();
    ziele.Ergebnis("bookings object", L().ms[0][0] > 0 && L().ms[0][1] > 0 && L().ms[1][0] > 0 && L().ms[1][1] > 0 && L().ms[2][0] > 0 &&
                                          L().ms[2][1] > 0 && g_jeStapel > 0,
                   "a run failed");
    const std::string n = std::to_string(kBuchungen);
    // As every import: within 2x of the same rows inserted plainly into the schema.
    ziele.Verhaeltnis("(a) " + n + " new bookings as an import writes them", L().ms[0][0], L().ms[0][1], 2);
    ziele.Verhaeltnis("(b) running balances of all accounts", L().ms[1][0], L().ms[1][1], 3);
    ziele.Verhaeltnis("(c) open + first screen of one account", L().ms[2][0], L().ms[2][1], 3);
    for (int i = 0; i < 3; ++i) {
        ziele.Zeit(std::string("(d) ") + aktion[i] + " today in " + n + " bookings", Median(g_aktionen[0].ms[i]), 10);
        ziele.Zeit(std::string("(d) ") + aktion[i] + " at the start of " + n + " bookings", Median(g_aktionen[1].ms[i]), 100);
    }
    return ziele.Ende();
}
