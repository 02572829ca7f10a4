// The forecast of all accounts to 24 months over 500 standing orders, 10 loan plans and 100,000
// bookings (2,000 of them dated ahead), interest included, beside the raw SQLCipher reads of the same
// accounts, schedules and bookings; and the start page's balance of one account in 12 months.
// Aim: under 300 ms and under 100 ms.
#include "../../../financing/engine/tests/HypoFixtures.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uEntities.h"
#include "planning/forecast/uPrognose.h"
#include "platform/Clock.h"
#include "testsupport/BenchSize.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace px;

namespace {

const int kTermine = bench::Size(500, 10), kBuchungen = bench::Size(100000, 400), kVoraus = bench::Size(2000, 20), kKredite = 10,
          kKonten = 20;
const QDate kHeute(2024, 6, 14);
QString g_datei;
std::map<std::string, double> g_best;
int g_zeilen = 0;
double g_summe = 0;

void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

// Accounts 1..10 giro with a rate, 11..20 loan accounts (type 304) paid from account i - 10.
void Prepare()
{
    if (!CreateDatenbank(g_datei, QString()) || !OpenDatenbank(g_datei, QString(), true)) {
        std::fprintf(stderr, "cannot create the data file\n");
        std::exit(1);
    }
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    TVXTransaction tx(GlobalDatabase);
    q->SetSqlText(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang, Eroeffnungssaldo, Kontostand,"
                                 " Bankkontostand, SaldoVom, HabenZins, SollZins, Anzeigen, GegenkontoID, Abgleichgenauigkeit)"
                                 " VALUES (:id, :name, :typ, 'EUR', 0, 0, :stand, :stand, :vom, :haben, :soll, TRUE, :gegen, 0)"));
    for (int k = 1; k <= kKonten; ++k) {
        const bool kredit = k > kKonten - kKredite;
        q->SetParam(QStringLiteral("id"), k, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("name"), QStringLiteral("Konto %1").arg(k), TFieldType::ftString);
        q->SetParam(QStringLiteral("typ"), kredit ? 304 : 101, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("stand"), kredit ? -100000.0 : 1000.0 * k, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("vom"), toDayNumber(kHeute.addDays(-10)), TFieldType::ftFloat);
        q->SetParam(QStringLiteral("haben"), kredit ? 0.0 : 1.5, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("soll"), kredit ? 0.0 : 9.0, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("gegen"), kredit ? k - kKredite : 0, TFieldType::ftInteger);
        q->ExecSql();
    }
    q->SetSqlText(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, StartDatum, EndDatum, LetzteAusfuehrung, NextTermin, "
                                 "WocheMonat, Turnus, AnfangsTag, Vorlaufzeit, Nachfragen, NochFaellige, Status, Empfaenger, EmpfBLZ, "
                                 "EmpfKontonummer, BetragEUR, Waehrung, KategorieID1, Kategorie1, Verwendungszweck1bis8, ZAst, MWSTSatz, "
                                 "Inhaberkontoname, LiquidActive, LiquidProzent, LiquidBetrag, LiquidStart) VALUES "
                                 "(:id, :konto, 10, 0, :start, 0, 0, :start, FALSE, 1, :tag, 0, FALSE, 0, 0, :name, '37040044', "
                                 "'532013000', :betrag, 'EUR', 0, 'Keine', :zweck, 0, 19, 'Konto', FALSE, 3, 0, :start)"));
    for (int i = 0; i < kTermine; ++i) {
        const QDate start = kHeute.addDays(1 + i % 28);
        q->SetParam(QStringLiteral("id"), i + 1, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("konto"), 1 + i % (kKonten - kKredite), TFieldType::ftInteger);
        q->SetParam(QStringLiteral("start"), toDayNumber(start), TFieldType::ftFloat);
        q->SetParam(QStringLiteral("tag"), start.day(), TFieldType::ftInteger);
        q->SetParam(QStringLiteral("name"), QStringLiteral("Empfänger %1").arg(i % 300), TFieldType::ftString);
        q->SetParam(QStringLiteral("betrag"), -(10 + i % 90) - (i % 100) / 100.0, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("zweck"), QStringLiteral("Vertrag %1").arg(i), TFieldType::ftString);
        q->ExecSql();
    }
    q->SetSqlText(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, "
                                 "Verwendungszweck1bis8, Kategorie1, Kategorie2, Standort, Status, SplittID, MwstSatz, Inhaberkontoname) "
                                 "VALUES (:id, :konto, :valuta, :valuta, :betrag, 'EUR', :name, :zweck, 'Keine', '', :standort, 0, 0, 19, 'Konto')"));
    for (int i = 0; i < kBuchungen; ++i) {
        const bool voraus = i < kVoraus;
        const double valuta = toDayNumber(voraus ? kHeute.addDays(2 + i % 700) : kHeute.addDays(-(i % 1000)));
        q->SetParam(QStringLiteral("id"), i + 1, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("konto"), 1 + i % (kKonten - kKredite), TFieldType::ftInteger);
        q->SetParam(QStringLiteral("valuta"), valuta + 0.5, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("betrag"), (i % 2 ? -1 : 1) * (5 + i % 300) + (i % 100) / 100.0, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("name"), QStringLiteral("Empfänger %1").arg(i % 500), TFieldType::ftString);
        q->SetParam(QStringLiteral("zweck"), QStringLiteral("Buchung %1").arg(i), TFieldType::ftString);
        q->SetParam(QStringLiteral("standort"), voraus ? 2 : 0, TFieldType::ftInteger);
        q->ExecSql();
    }
    tx.Commit();
}

std::vector<std::shared_ptr<THypo>> Plan(int konto)
{
    // The financing engine computes each loan's plan for 600 months, as the store's plans are.
    auto h = std::shared_ptr<THypo>(px::test::makeAnnuity({.amount = 50000.0 + 5000 * konto, .rate = 4, .repayment = 2, .settleRhythm = 0}));
    h->CalcPlan(600);
    return {h};
}

void Prognose(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        planning::TPrognose p(GlobalDatabase);
        p.KreditPlaene = Plan;
        g_summe = p.BerechnePrognose(planning::EndeInMonaten(24));
        Keep("prognose", t.nsecsElapsed() / 1e6);
        g_zeilen = int(p.Zeilen().size());
        if (g_zeilen < kTermine * 24) {
            state.SkipWithError("too few rows");
            break;
        }
    }
}

void Saldo(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        planning::TPrognose p(GlobalDatabase);
        p.KreditPlaene = Plan;
        benchmark::DoNotOptimize(p.GetPrognoseSaldo(1, planning::EndeInMonaten(12)));
        Keep("saldo", t.nsecsElapsed() / 1e6);
    }
}

// The reads the forecast cannot do without, row by row, without building rows.
void Roh(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* db = bench::OeffneRoh(g_datei);
        // The key is derived on the first read: not part of the floor, as the program's file is open.
        bench::Pruefe(sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr), db);
        QElapsedTimer t;
        t.start();
        double summe = 0;
        const auto lesen = [&](const char* sql, bool bindDatum) {
            sqlite3_stmt* s = nullptr;
            bench::Pruefe(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db);
            if (bindDatum) {
                sqlite3_bind_double(s, 1, toDayNumber(kHeute) + 1);
                sqlite3_bind_double(s, 2, toDayNumber(kHeute.addMonths(25)));
            }
            while (sqlite3_step(s) == SQLITE_ROW) {
                summe += sqlite3_column_double(s, 1);
                for (int c = 2; c < sqlite3_column_count(s); ++c)
                    sqlite3_column_text(s, c);
            }
            sqlite3_finalize(s);
        };
        lesen("SELECT KontoID, Kontostand, Kontoname, KontoTyp, SaldoVom, HabenZins, SollZins, Anzeigen, GegenkontoID FROM KontoIntern", false);
        lesen("SELECT TerminID, BetragEUR, KontoId, Art, Turnus, WocheMonat, AnfangsTag, NextTermin, EndDatum, Extern, Verwendungszweck1bis8,"
              " Kategorie1, Kategorie2, Empfaenger, EmpfBLZ, EmpfKontonummer, Inhaberkontoname, MWSTSatz, LiquidActive, LiquidBetrag,"
              " LiquidProzent, LiquidStart, LiquidEnd FROM Termine WHERE SplittID = 0",
              false);
        lesen("SELECT KontoID, BetragEUR, Valuta, Verwendungszweck1bis8, Kategorie1, Kategorie2, Empfaenger, EmpfBLZ, EmpfKontonummer,"
              " MwstSatz, Inhaberkontoname, Standort FROM Buchung WHERE Valuta >= ? AND Valuta < ? AND +SplittID = 0",
              true);
        benchmark::DoNotOptimize(summe);
        Keep("roh", t.nsecsElapsed() / 1e6);
        sqlite3_close(db);
    }
}

} // namespace

BENCHMARK(Roh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Prognose)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Saldo)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    g_datei = dir.filePath(QStringLiteral("prognose.pxd"));
    platform::setFixedNow(QDateTime(kHeute, QTime(10, 30)));
    entities::RegisterGlobalDzoFactories();
    Prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseDatenbank();
    if (g_best.count("prognose") && g_best.count("roh"))
        std::printf("forecast of %d accounts to 24 months over %d standing orders, %d loan plans and %d bookings (%d ahead), interest "
                    "included: %d rows in %.1f ms (aim 300); raw reads of the same rows %.1f ms; ratio %.2f; start page balance of one "
                    "account in 12 months %.1f ms (aim 100)\n",
                    kKonten, kTermine, kKredite, kBuchungen, kVoraus, g_zeilen, g_best["prognose"], g_best["roh"],
                    g_best["prognose"] / g_best["roh"], g_best["saldo"]);
    return 0;
}
