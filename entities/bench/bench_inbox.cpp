// A bank answer of 10,000 turnovers imported into the inbox of an account that already holds 100,000
// entries (100 a day over 1,000 days), beside the raw SQLCipher insert of the same 10,000 rows into a
// copy of the same file. The answer covers the last 100 days, as a bank delivers recent turnovers
// (10,000 existing entries share its days); a second answer is spread over all 1,000 days, so that
// every existing entry shares a day with it. A further figure imports the recent answer once more
// (nothing new, nothing stored).
#define SQLITE_HAS_CODEC 1
#include "data/crypto/uDefaultPasswords.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/uEntities.h"
#include "base/NumberDate.h"
#include "testsupport/TestHome.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace px;

namespace {

// One prepared database file is the starting state of the measurements: it is copied anew for each
// pass, so the rows stored in one pass never reach the next. A pass then works on its copy either
// through the inbox object or through the plain SQLite C API, and both sides take their turnovers
// from the same row formula. Keep gathers the fastest time under a short name, and main looks
// these names up again to set imports against raw inserts, so the strings must match in both
// places. Prepare has to run before the benchmarks start.
const int kVorhanden = bench::Size(100000, 500), kAntwort = bench::Size(10000, 200), kTage = bench::Size(1000, 200);
constexpr double kStart = 46000; // the first day
// Path of the prepared file. Prepare fills it and closes it; afterwards it is only copied, never
// opened again.
QString g_template;
// Points to the directory object owned by main, which must be set before Prepare and outlive the
// benchmark run.
QTemporaryDir* g_dir = nullptr;
std::map<std::string, double> g_best; // fastest run per measurement in ms

// Adds the name on its first run and later lowers the stored value only for a faster one, so
// disturbed runs drop out of the comparison.
void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

// One turnover of the answer (i from 0): 100 a day over the last 100 days, or spread: 10 a day over
// all days.
struct Turnover {
    // Whole day number without a time of day; the raw insert adds the time itself.
    double tag;
    // The amount is text with a decimal comma, as the answer carries it, not a number.
    QString betrag, name, zweck;
};
Turnover AnswerRow(int i, bool spread)
{
    // Integer division groups the rows into days. With the full sizes, i = 4321 gives day 46000 +
    // 900 + 43 = 46943, or 46000 + 432 = 46432 when spread, and the amount "-122,21". The purpose
    // text contains i, so no two rows of an answer are equal.
    return {spread ? kStart + i / 10 : kStart + kTage - 100 + i / 100, QStringLiteral("-%1,%2").arg(1 + i % 300).arg(i % 100, 2, 10, QLatin1Char('0')),
            QStringLiteral("Händler %1").arg(i % 700), QStringLiteral("Kartenzahlung %1").arg(i)};
}

// Builds the template in three steps: the account, the existing entries by plain SQL, and one
// small import. The last one adds a row of its own, which the row check and the raw insert's keys
// count on.
void Prepare()
{
    g_template = g_dir->filePath(QStringLiteral("vorlage.pxd"));
    if (!CreateDatenbank(g_template, QString()) || !OpenDatenbank(g_template, QString(), true)) {
        px::bench::DruckIn(stderr, "cannot create the data file\n");
        std::exit(1);
    }
    // The rows below and the answers name this account by the literal KontoID 1, so it has to be
    // the first one in the new file.
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    k->New();
    k->SetKontoname(QStringLiteral("Giro"));
    k->SetKontoTyp(KontoTyp::Girokonto);
    k->SetOnlineZugang(OnlineZugang::HBCI);
    k->SetKontoWaehrung(QStringLiteral("EUR"));
    k->Post();
    {
        // One transaction around the whole loop spares a commit per row.
        TVXTransaction tx(GlobalDatabase);
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, Betrag, Waehrung, "
                                     "VZweckA, RegelAnwenden, Bestaetigung) VALUES (:id, 1, 102, :tag, :tag, :name, :betrag, 'EUR', :zweck, 0, -1)"));
        for (int i = 1; i <= kVorhanden; ++i) {
            q->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            // Entry i falls on day i % kTage, and the second term sets entries of one day two
            // seconds apart, since 1/43200 of a day is 2 s. With 1,000 days, i = 2500 lands on day
            // 46500 at 3 * 2 = 6 s after midnight.
            q->SetParam(QStringLiteral("tag"), kStart + (i % kTage) + (1 + i / kTage) / 43200.0, TFieldType::ftDateTime);
            q->SetParam(QStringLiteral("name"), QStringLiteral("Empfänger %1").arg(i % 500), TFieldType::ftString);
            // The remainder is in cents: i = 12345 gives -23.45, and a multiple of 10,000 gives
            // zero.
            q->SetParam(QStringLiteral("betrag"), -(i % 10000) / 100.0, TFieldType::ftFloat);
            // These texts differ from those of AnswerRow, so no turnover of an answer equals an
            // existing entry in name or purpose.
            q->SetParam(QStringLiteral("zweck"), QStringLiteral("Rechnung %1").arg(i), TFieldType::ftString);
            q->ExecSql();
        }
        tx.Commit();
    }
    // A file that has seen a statement import before (the first one makes the import's index).
    tKeyValueBearbeitung kv;
    kv.AddInteger(QStringLiteral("Vorgang"), 102);
    kv.AddInteger(QStringLiteral("KontoId"), 1);
    // Ten days before the first existing entry, so this row shares no day with the entries or with
    // the answers.
    kv.AddStringIdx(QStringLiteral("DatumBuchung"), formatDate(kStart - 10), 1);
    kv.AddStringIdx(QStringLiteral("DatumValuta"), formatDate(kStart - 10), 1);
    GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb)->SaveUmsaetze(kv);
    // The file must be closed before FreshCopy duplicates it on disk.
    CloseDatenbank();
}

// Builds the answer in the key-value form that SaveUmsaetze takes: account and count once, then
// the fields of each turnover under a common index.
tKeyValueBearbeitung Answer(bool spread)
{
    tKeyValueBearbeitung kv;
    kv.AddInteger(QStringLiteral("Vorgang"), 102);
    kv.AddInteger(QStringLiteral("KontoId"), 1);
    kv.AddInteger(QStringLiteral("Anzahl"), kAntwort);
    for (int i = 0; i < kAntwort; ++i) {
        const Turnover t = AnswerRow(i, spread);
        const QString datum = formatDate(t.tag);
        // Turnover indexes start at 1 while i starts at 0, so the last index equals Anzahl.
        kv.AddStringIdx(QStringLiteral("DatumBuchung"), datum, i + 1);
        kv.AddStringIdx(QStringLiteral("DatumValuta"), datum, i + 1);
        kv.AddStringIdx(QStringLiteral("Betrag"), t.betrag, i + 1);
        kv.AddStringIdx(QStringLiteral("EzName"), t.name, i + 1);
        kv.AddStringIdx(QStringLiteral("EzKontoNr"), QStringLiteral("123456789"), i + 1);
        kv.AddStringIdx(QStringLiteral("EzBlz"), QStringLiteral("10020030"), i + 1);
        kv.AddStringIdx(QStringLiteral("VZweck0"), t.zweck, i + 1);
    }
    return kv;
}

QString FreshCopy(const QString& name)
{
    const QString f = g_dir->filePath(name);
    // QFile::copy does not overwrite an existing file, so the copy left by the previous pass has
    // to go first, along with its lock file.
    QFile::remove(f);
    QFile::remove(f + QStringLiteral(".lock"));
    QFile::copy(g_template, f);
    return f;
}

// The caller owns the returned connection and closes it.
sqlite3* RawOpen(const QString& file)
{
    sqlite3* db = nullptr;
    // The same connection flags and key as the layer's engine.
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const QByteArray key = DefaultDatenbankPasswort().toUtf8();
    // SQLCipher needs the key before the first access to the database content; the length is that
    // of the UTF-8 bytes, not of the characters.
    sqlite3_key(db, key.constData(), int(key.size()));
    return db;
}

// Counts through the program's global connection, so it must be called before CloseDatenbank.
int CountRows()
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT COUNT(*) FROM Eingangskorb"));
    q->Open();
    return q->GetDataSet()->Field(0).AsInteger();
}

// Only SaveUmsaetze lies between ResumeTiming and the next pause; copying, opening, building the
// answer and checking the result are left out of the time.
void ImportIntoInbox(benchmark::State& state, bool twice, bool spread)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString f = FreshCopy(QStringLiteral("import.pxd"));
        if (!OpenDatenbank(f, QString(), true)) {
            state.SkipWithError("open failed");
            break;
        }
        auto* ek = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb);
        tKeyValueBearbeitung kv = Answer(spread);
        if (twice) {
            // The untimed first import works on its own copy, so the timed one gets the answer as
            // it was built, whatever the first call does with its argument.
            tKeyValueBearbeitung first = kv;
            ek->SaveUmsaetze(first);
        }
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        ek->SaveUmsaetze(kv);
        // The elapsed time is read as an argument, before Keep searches its map, so that search is
        // not part of the figure.
        Keep(twice ? "again" : spread ? "import spread" : "import", t.nsecsElapsed() / 1e6);
        state.PauseTiming();
        const int rows = CountRows();
        CloseDatenbank();
        // The extra 1 is the row of the small import in Prepare. With the full sizes 110,001 rows
        // are expected in all three variants: importing the answer again must leave the number as
        // the first import made it.
        if (rows != kVorhanden + 1 + kAntwort) {
            state.SkipWithError("wrong number of rows");
            break;
        }
        // The next pass begins with PauseTiming, which expects a running timer.
        state.ResumeTiming();
    }
}

void Import(benchmark::State& state) { ImportIntoInbox(state, false, false); }
void ImportAgain(benchmark::State& state) { ImportIntoInbox(state, true, false); }
void ImportSpread(benchmark::State& state) { ImportIntoInbox(state, false, true); }

// The rows are generated once before the loop, so that building their texts does not count towards
// the insert.
void RawInsertRows(benchmark::State& state, bool spread)
{
    std::vector<Turnover> rows;
    for (int i = 0; i < kAntwort; ++i)
        rows.push_back(AnswerRow(i, spread));
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = RawOpen(FreshCopy(QStringLiteral("raw.pxd")));
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, EmpfBLZ, EmpfKtoNr, "
                               "EmpfAdressId, Betrag, Waehrung, OriginalWaehrung, WechselKurs, OrderTyp, KaufKurs, Nennwert, Stueckzahl, "
                               "Courtage, Spesen, Fremdspesen, Gebuehren, TextSchluessel, TsErgaenzung, VZweckA, VZweckB, AuftragsId, "
                               "Bestaetigung, Termin, Erstmals, Letztmals, Ausfuehrung, Zeiteinheit, Turnus, RegelAnwenden, BuchungId, "
                               "Zuweisung) VALUES (?, 1, 102, ?, ?, ?, ?, ?, 0, ?, 'EUR', 'EUR', 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, ?, "
                               "NULL, NULL, -1, 0, 0, 0, 0, NULL, 0, 0, 0, 0)",
                               -1, &st, nullptr)
            != SQLITE_OK) {
            state.SkipWithError("prepare failed");
            // No statement exists after a failed prepare, so closing the connection is enough
            // here.
            sqlite3_close(db);
            break;
        }
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // Without an explicit transaction SQLite would commit after each row, and the figure would
        // measure commits instead of inserts.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kAntwort; ++i) {
            const Turnover& r = rows[size_t(i)];
            // The texts as a program holds them: QString, converted for the engine.
            const QByteArray name = r.name.toUtf8(), zweck = r.zweck.toUtf8();
            // The position within the day becomes a time in steps of two seconds, and the divisor
            // has to match the rows per day in AnswerRow. In the recent answer i = 250 is the 51st
            // row of its day, so it gets 102 s after midnight.
            const double tag = r.tag + (1 + i % (spread ? 10 : 100)) / 43200.0;
            // The existing entries hold the keys 1 to kVorhanden and the small import of Prepare
            // added one more row, so the new keys start at kVorhanden + 2.
            sqlite3_bind_int(st, 1, kVorhanden + 2 + i);
            sqlite3_bind_double(st, 2, tag);
            sqlite3_bind_double(st, 3, tag);
            // SQLITE_STATIC makes SQLite keep the pointer without copying, so name and zweck must
            // live until the step below is done.
            sqlite3_bind_text(st, 4, name.constData(), int(name.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 5, "10020030", 8, SQLITE_STATIC);
            sqlite3_bind_text(st, 6, "123456789", 9, SQLITE_STATIC);
            // The same amount as AnswerRow writes as text, here as a number: i = 4321 gives -122 -
            // 0.21 = -122.21.
            sqlite3_bind_double(st, 7, -(1 + i % 300) - (i % 100) / 100.0);
            sqlite3_bind_text(st, 8, zweck.constData(), int(zweck.size()), SQLITE_STATIC);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(st);
        }
        // The commit belongs to the measured time, because writing the pages out is part of
        // storing the rows.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        Keep(spread ? "raw spread" : "raw", t.nsecsElapsed() / 1e6);
        state.PauseTiming();
        // sqlite3_close refuses to close a connection that still has an unfinalized statement.
        sqlite3_finalize(st);
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

void RawInsert(benchmark::State& state) { RawInsertRows(state, false); }
void RawInsertSpread(benchmark::State& state) { RawInsertRows(state, true); }

// Reading day and amount of every entry straight from the table (no index used).
void RawScan(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new connection starts with an empty page cache, so each pass has to read and decrypt
        // the pages again.
        sqlite3* db = RawOpen(FreshCopy(QStringLiteral("scan.pxd")));
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT EkID, EkDtBuchung, Betrag, EmpfName FROM Eingangskorb NOT INDEXED WHERE (KontoId=1) AND (Vorgang=102)", -1,
                           &st, nullptr);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        double sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            sum += sqlite3_column_int(st, 0) + sqlite3_column_double(st, 1) + sqlite3_column_double(st, 2);
        // Keeps the compiler from dropping the column reads whose sum is otherwise unused.
        benchmark::DoNotOptimize(sum);
        Keep("scan", t.nsecsElapsed() / 1e6);
        state.PauseTiming();
        sqlite3_finalize(st);
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

} // namespace

// Fixed iteration counts keep the library from repeating passes until a time target is met, which
// would multiply the untimed file copies.
BENCHMARK(RawInsert)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Import)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ImportAgain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawInsertSpread)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ImportSpread)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RawScan)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    g_dir = &dir;
    // The factories must be registered before Prepare asks for the global account and inbox
    // objects.
    entities::RegisterGlobalDzoFactories();
    Prepare();
    benchmark::Initialize(&argc, argv);
    px::bench::Starte();
    benchmark::Shutdown();
    // Each import is paired with the raw insert of the same distribution of days; the repeated
    // import is held against the recent raw insert too, although it stores nothing.
    for (const auto& [what, floor] : {std::pair{"import", "raw"}, std::pair{"again", "raw"}, std::pair{"import spread", "raw spread"}}) {
        const auto it = g_best.find(what), raw = g_best.find(floor);
        // A figure is absent when its benchmark was filtered out or ended before Keep, and a ratio
        // needs both.
        if (raw != g_best.end() && it != g_best.end()) {
            px::bench::Druck("%s of %d turnovers against %d entries: %.1f ms; raw insert of the %d rows %.1f ms; ratio %.2f (aim 3)\n", what,
                        kAntwort, kVorhanden, it->second, kAntwort, raw->second, it->second / raw->second);
            ziele.Verhaeltnis(std::string("inbox ") + what + " of " + std::to_string(kAntwort) + " turnovers", it->second, raw->second, 3);
        } else {
            ziele.Fehler(std::string("inbox ") + what + " did not run");
        }
    }
    // Looked up with count first, because operator[] would add a zero entry and print it as a
    // result.
    if (g_best.count("scan"))
        px::bench::Druck("raw scan of every entry's day and amount without the index: %.1f ms\n", g_best["scan"]);
    return ziele.Ende();
}
