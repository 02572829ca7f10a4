// Inbox processing of 10,000 statement entries into an account that holds 100,000 bookings: the
// rules into the work rows, the match to provisional bookings, the booking and the running
// balances; beside the raw SQLCipher insert of the same 10,000 booking rows with one running-balance
// update of the account, on a copy of the same file. Aim: within 5x.
#include "online/inbox/uEingangskorbVerarbeitung.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/uEntities.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <sys/resource.h>

using namespace px;

namespace {

const int kBuchungen = bench::Size(100000, 500), kEintraege = bench::Size(10000, 50);
constexpr double kStart = 45000;
QString g_template;
QTemporaryDir* g_dir = nullptr;
std::map<std::string, double> g_best;

void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

// Entry i: the last 100 days, a hundred a day.
double EintragTag(int i) { return kStart + kBuchungen / 100 + 1 + i / 100; }
double EintragBetrag(int i) { return -(1 + i % 300) - (i % 100) / 100.0; }

void Exec(TVXSqlBase* q, const QString& sql)
{
    q->SetSqlText(sql);
    q->ExecSql();
}

void Prepare()
{
    g_template = g_dir->filePath(QStringLiteral("vorlage.pxd"));
    if (!CreateDatenbank(g_template, QString()) || !OpenDatenbank(g_template, QString(), true)) {
        px::bench::DruckIn(stderr, "cannot create the data file\n");
        std::exit(1);
    }
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    {
        TVXTransaction tx(GlobalDatabase);
        Exec(q.get(), QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, "
                                     "Eroeffnungssaldo, Kontostand, Bankkontostand, Abgleichgenauigkeit, Uebernehmen, OnlineZeitraum) "
                                     "VALUES (1, 'Giro', 101, '33355555', '1', 'EUR', 3, 0, 0, 0, 0, TRUE, 30)"));
        q->SetSqlText(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, EmpfAdressID, "
                                     "Verwendungszweck1bis8, Art, KategorieID1, Kategorie1, Standort, Status, SplittID, GegenkontoID, MwstSatz, Stand) "
                                     "VALUES (:id, 1, :tag, :tag, :betrag, 'EUR', :name, 0, 'Alt', 19, 0, 'Keine', 3, 0, 0, 0, 0, 0)"));
        for (int i = 1; i <= kBuchungen; ++i) {
            q->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("tag"), kStart + (i - 1) / 100 + ((i - 1) % 100 + 1) / 43200.0, TFieldType::ftFloat);
            q->SetParam(QStringLiteral("betrag"), (i % 2 ? -1 : 1) * (i % 5000) / 100.0, TFieldType::ftFloat);
            q->SetParam(QStringLiteral("name"), QStringLiteral("Empfänger %1").arg(i % 500), TFieldType::ftString);
            q->ExecSql();
        }
        q->SetSqlText(QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, EmpfAdressId, Betrag, "
                                     "Waehrung, VZweckA, VZweckB, RegelAnwenden, BuchungId, Zuweisung) VALUES (:id, 1, 102, :tag, :tag, :name, 0, "
                                     ":betrag, 'EUR', :zweck, '', 0, 0, 0)"));
        for (int i = 0; i < kEintraege; ++i) {
            q->SetParam(QStringLiteral("id"), i + 1, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("tag"), EintragTag(i), TFieldType::ftFloat);
            q->SetParam(QStringLiteral("name"), QStringLiteral("Empfänger %1").arg(i % 500), TFieldType::ftString);
            q->SetParam(QStringLiteral("betrag"), EintragBetrag(i), TFieldType::ftFloat);
            q->SetParam(QStringLiteral("zweck"), QStringLiteral("Kartenzahlung %1").arg(i), TFieldType::ftString);
            q->ExecSql();
        }
        tx.Commit();
    }
    q.reset();
    GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->RecalcStand(1, 0, true, false, 0, 0);
    CloseDatenbank();
}

QString FreshCopy(const QString& name)
{
    const QString f = g_dir->filePath(name);
    QFile::remove(f);
    QFile::remove(f + QStringLiteral(".lock"));
    QFile::copy(g_template, f);
    return f;
}

long MaxRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void Verarbeitung(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!OpenDatenbank(FreshCopy(QStringLiteral("lauf.pxd")), QString(), true)) {
            state.SkipWithError("open failed");
            break;
        }
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        online::ApplyRegelnAlleKonten();
        const double regeln = t.nsecsElapsed() / 1e6;
        online::MatchKursiveBuchungen(1);
        const double abgleich = t.nsecsElapsed() / 1e6;
        const int n = online::ImportEingangskorbUmsaetze(1);
        Keep("verarbeitung", t.nsecsElapsed() / 1e6);
        Keep("regeln", regeln);
        Keep("abgleich", abgleich - regeln);
        Keep("buchen", t.nsecsElapsed() / 1e6 - abgleich);
        state.PauseTiming();
        CloseDatenbank();
        if (n != kEintraege) {
            state.SkipWithError("not every entry was booked");
            break;
        }
        state.ResumeTiming();
    }
}

void Roh(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = bench::OeffneRoh(FreshCopy(QStringLiteral("roh.pxd")));
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        bench::Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        sqlite3_stmt* st = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db,
                                         "INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, "
                                         "EmpfAdressID, Verwendungszweck1bis8, Art, KategorieID1, Kategorie1, Standort, Status, SplittID, "
                                         "GegenkontoID, MwstSatz, Stand) VALUES (?, 1, ?, ?, ?, 'EUR', ?, 0, ?, 19, 0, 'Keine', 3, 0, 0, 0, 0, 0)",
                                         -1, &st, nullptr),
                      db);
        for (int i = 0; i < kEintraege; ++i) {
            const QByteArray name = QStringLiteral("Empfänger %1").arg(i % 500).toUtf8();
            const QByteArray zweck = QStringLiteral("Kartenzahlung %1").arg(i).toUtf8();
            sqlite3_bind_int(st, 1, kBuchungen + 1 + i);
            sqlite3_bind_double(st, 2, EintragTag(i));
            sqlite3_bind_double(st, 3, EintragTag(i));
            sqlite3_bind_double(st, 4, EintragBetrag(i));
            sqlite3_bind_text(st, 5, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 6, zweck.constData(), int(zweck.size()), SQLITE_TRANSIENT);
            bench::Pruefe(sqlite3_step(st), db);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        // The running balance from the first new day on: the balance before it, then one update per row.
        const double ab = EintragTag(0);
        sqlite3_stmt* vor = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, "SELECT Total(BetragEUR) FROM Buchung WHERE KontoID=1 AND Standort=3 AND SplittID=0 AND Valuta<?", -1,
                                         &vor, nullptr),
                      db);
        sqlite3_bind_double(vor, 1, ab);
        bench::Pruefe(sqlite3_step(vor), db);
        std::int64_t stand = std::llround(sqlite3_column_double(vor, 0) * 100);
        sqlite3_finalize(vor);
        sqlite3_stmt* sel = nullptr;
        sqlite3_stmt* upd = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db,
                                         "SELECT BuchungID, BetragEUR FROM Buchung WHERE KontoID=1 AND Standort=3 AND SplittID=0 AND Valuta>=? "
                                         "ORDER BY Valuta, BuchungID",
                                         -1, &sel, nullptr),
                      db);
        bench::Pruefe(sqlite3_prepare_v2(db, "UPDATE Buchung SET Stand=? WHERE BuchungID=?", -1, &upd, nullptr), db);
        sqlite3_bind_double(sel, 1, ab);
        while (sqlite3_step(sel) == SQLITE_ROW) {
            stand += std::llround(sqlite3_column_double(sel, 1) * 100);
            sqlite3_bind_double(upd, 1, double(stand) / 100.0);
            sqlite3_bind_int(upd, 2, sqlite3_column_int(sel, 0));
            bench::Pruefe(sqlite3_step(upd), db);
            sqlite3_reset(upd);
        }
        sqlite3_finalize(sel);
        sqlite3_finalize(upd);
        bench::Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        Keep("roh", t.nsecsElapsed() / 1e6);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(Roh)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Verarbeitung)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    g_dir = &dir;
    entities::RegisterGlobalDzoFactories();
    Prepare();
    const long vorher = MaxRssKb();
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    if (g_best.count("verarbeitung") && g_best.count("roh"))
        px::bench::Druck("%d statement entries into an account of %d bookings (rules, matching, booking, running balances): %.1f ms; raw insert "
                    "with the balance update %.1f ms; ratio %.2f (aim 5); peak memory %ld kB before, %ld kB after\n",
                    kEintraege, kBuchungen, g_best["verarbeitung"], g_best["roh"], g_best["verarbeitung"] / g_best["roh"], vorher, MaxRssKb());
    if (g_best.count("regeln"))
        px::bench::Druck("stages: rules %.1f ms, matching %.1f ms, booking with running balances %.1f ms\n", g_best["regeln"], g_best["abgleich"],
                    g_best["buchen"]);
    ziele.Ergebnis("statement entries", g_best.count("verarbeitung") && g_best.count("roh"), "a run failed");
    ziele.Verhaeltnis("statement entries, " + std::to_string(kEintraege) + " into " + std::to_string(kBuchungen) + " bookings", g_best["verarbeitung"],
                      g_best["roh"], 5);
    return ziele.Ende();
}
