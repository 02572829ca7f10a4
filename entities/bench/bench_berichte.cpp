// The grouping query of a standard evaluation (expenses by category and month) over 1,000,000
// bookings (PX_BENCH_BUCHUNGEN gives another size), beside the same groups as one hand-written GROUP BY
// on the raw SQLCipher C API over the kept month sums the query reads: time, the rise of resident
// memory while each runs, and both results, which must agree.
#define SQLITE_HAS_CODEC 1
#include "data/crypto/uDefaultPasswords.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/jet/uJetSqlite.h"
#include "data/sql/uVXTransaction.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uEntities.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

using namespace px;

namespace {

const int kRows = qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN") > 0 ? qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN")
                                                                          : bench::Size(1000000, 500);
std::map<std::string, long> g_kb;     // the highest rise of resident memory over a run
std::map<std::string, double> g_summe; // the sum of the expenses over every group, in cents

// The peak of resident memory starts again from now (Linux: 5 into clear_refs); the rise over the
// state before a run.
long SpitzeZuruecksetzen()
{
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (f) {
        std::fputs("5", f);
        std::fclose(f);
    }
    return bench::StatusKb("VmRSS:");
}
void KeepKb(const std::string& name, long vorher)
{
    g_kb[name] = std::max(g_kb[name], bench::StatusKb("VmHWM:") - vorher);
}
std::map<std::string, double> g_best;
std::map<std::string, int> g_groups;

void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

struct Data {
    QTemporaryDir dir;
    QString file;
    int berichtId = 0;
};

Data& Db()
{
    static Data d = [] {
        Data x;
        x.file = x.dir.filePath(QStringLiteral("bench.pxd"));
        entities::RegisterGlobalDzoFactories();
        if (!CreateDatenbank(x.file, QString()) || !OpenDatenbank(x.file, QString(), true))
            std::abort();
        auto exec = [](const QString& sql) {
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            q->SetSqlText(sql);
            q->ExecSql();
        };
        TVXTransaction tx(GlobalDatabase);
        for (int k = 1; k <= 5; ++k)
            exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, Kontotyp, KontoWaehrung, OnlineZugang) VALUES (%1, 'Konto %1', %2, 'EUR', 0)")
                     .arg(1000 + k)
                     .arg(k == 5 ? 601 : 101));
        for (int c = 0; c < 40; ++c)
            exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename) VALUES (%1, 0, 1, 'Kategorie %1')").arg(2000 + c));
        std::unique_ptr<TVXSqlBase> ins(GlobalDatabase->CreateSql());
        ins->SetSqlText(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Valuta, Buchungsdatum, BetragEUR, "
                                       "EmpfAdressID, Empfaenger, KategorieID1, Kategorie1, Standort, SplittID) VALUES "
                                       "(:id, :konto, 'Konto', :valuta, :valuta, :betrag, :adr, :empf, :kat, :katname, 3, 0)"));
        ins->Prepare();
        QRandomGenerator rnd(42);
        const double start = toDayNumber(QDate(2023, 6, 1));
        for (int i = 1; i <= kRows; ++i) {
            const int kat = 2000 + int(rnd.bounded(40));
            ins->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            ins->SetParam(QStringLiteral("konto"), 1001 + int(rnd.bounded(5)), TFieldType::ftInteger);
            ins->SetParam(QStringLiteral("valuta"), start + rnd.bounded(1080), TFieldType::ftFloat);
            ins->SetParam(QStringLiteral("betrag"), (int(rnd.bounded(200000)) - 150000) / 100.0, TFieldType::ftFloat);
            ins->SetParam(QStringLiteral("adr"), int(rnd.bounded(300)), TFieldType::ftInteger);
            ins->SetParam(QStringLiteral("empf"), QStringLiteral("Empfänger %1").arg(rnd.bounded(300)), TFieldType::ftString);
            ins->SetParam(QStringLiteral("kat"), kat, TFieldType::ftInteger);
            ins->SetParam(QStringLiteral("katname"), QStringLiteral("Kategorie %1").arg(kat), TFieldType::ftString);
            ins->ExecSql();
        }
        tx.Commit();
        auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
        b->New();
        x.berichtId = b->GetID();
        b->SetBerichtTitel(QStringLiteral("Ausgaben nach Kategorie im Monatsvergleich"));
        b->SetBerichtTyp(1);
        b->SetHorizontal(9);
        b->SetHorizontal2(3);
        b->SetBetragEinAus(1);
        b->SetZeitraum(0);
        b->SetDatum(1); // by value date, as the reset gives every report
        b->SetSort(QString());
        b->Post();
        return x;
    }();
    return d;
}

void Layer(benchmark::State& state)
{
    auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    const int id = Db().berichtId;
    for (auto _ : state) {
        const long vorher = SpitzeZuruecksetzen();
        QElapsedTimer t;
        t.start();
        TBerichtFilter f;
        b->BuildFilterSql(id, f);
        b->Seek(id);
        TVXDataSet* ds = b->QtBericht(f, 0, b->GetBetragEinAus(), b->GetHorizontal2(), b->GetHorizontal());
        double sum = 0, cents = 0;
        qsizetype chars = 0;
        for (int r = 0; r < ds->RecordCount(); ++r) {
            ds->MoveTo(r);
            const double betrag = ds->FieldByName(QStringLiteral("SumBetragEUR")).AsFloat();
            sum += betrag + ds->FieldByName(QStringLiteral("Datum")).AsFloat();
            cents += std::llround(betrag * 100);
            chars += ds->FieldByName(QStringLiteral("Kategorie1")).AsString().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        Keep("layer", t.nsecsElapsed() / 1e6);
        KeepKb("layer", vorher);
        g_groups["layer"] = ds->RecordCount();
        g_summe["layer"] = cents;
    }
}

// The same comparison the layer registers: ASCII folded directly, anything else through JetCompare.
int Collate(void*, int la, const void* a, int lb, const void* b)
{
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    bool ascii = true;
    for (int i = 0; i < la && ascii; ++i)
        ascii = pa[i] < 128;
    for (int i = 0; i < lb && ascii; ++i)
        ascii = pb[i] < 128;
    if (!ascii)
        return jet::JetCompare(QString::fromUtf8(reinterpret_cast<const char*>(pa), la), QString::fromUtf8(reinterpret_cast<const char*>(pb), lb));
    const int n = std::min(la, lb);
    for (int i = 0; i < n; ++i) {
        const int ca = std::tolower(pa[i]), cb = std::tolower(pb[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return la == lb ? 0 : (la < lb ? -1 : 1);
}

void Raw(benchmark::State& state)
{
    Db();
    sqlite3* db = nullptr;
    sqlite3_open_v2(Db().file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Data files are always keyed; the raw floor reads the same encrypted pages.
    const QByteArray key = DefaultDatenbankPasswort().toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    // The layer's collation of text columns, so that both group the same way.
    sqlite3_create_collation(db, "JETNOCASE", SQLITE_UTF8, nullptr, Collate);
    // The same groups from the kept month sums the report reads, in one plain GROUP BY.
    const char* sql =
        "SELECT s.KategorieID1, k.SortierID, s.Kategorie1, s.Monat, SUM(-s.Betrag) "
        "FROM BuchungMonatSumme s LEFT JOIN Kategorie k ON k.KategorieID = s.KategorieID1 "
        "WHERE s.KontoID IN (SELECT KontoID FROM KontoIntern WHERE Kontotyp <> 601) AND s.KategorieID1 <> 1 "
        "AND s.Vorzeichen < 0 AND s.Standort > 1 AND s.Monat <> -1 "
        "GROUP BY s.Monat, s.KategorieID1, k.SortierID, s.Kategorie1 COLLATE JETNOCASE ORDER BY MIN(s.MinValuta)";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        px::bench::DruckIn(stderr, "%s\n", sqlite3_errmsg(db));
        std::abort();
    }
    for (auto _ : state) {
        const long vorher = SpitzeZuruecksetzen();
        QElapsedTimer t;
        t.start();
        double sum = 0, cents = 0;
        qsizetype chars = 0;
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += sqlite3_column_double(st, 4) / 100.0 + sqlite3_column_double(st, 3);
            cents += double(sqlite3_column_int64(st, 4));
            chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), sqlite3_column_bytes(st, 2)).size();
            ++rows;
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        Keep("raw", t.nsecsElapsed() / 1e6);
        KeepKb("raw", vorher);
        g_groups["raw"] = rows;
        g_summe["raw"] = cents;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(Raw)->Unit(benchmark::kMillisecond)->Iterations(bench::Smoke() ? 10 : 3);
BENCHMARK(Layer)->Unit(benchmark::kMillisecond)->Iterations(bench::Smoke() ? 10 : 3);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QTemporaryDir home;
    qputenv("PENNOX_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    platform::setFixedNow(QDateTime(QDate(2026, 5, 15), QTime(10, 0)));
    benchmark::Initialize(&argc, argv);
    px::bench::Starte();
    benchmark::Shutdown();
    if (g_best.count("raw") && g_best.count("layer")) {
        px::bench::Druck("category x month over %d bookings: raw GROUP BY %.1f ms (%d groups), report query %.1f ms (%d groups), ratio %.2f (aim < 1 s)\n",
                    kRows, g_best["raw"], g_groups["raw"], g_best["layer"], g_groups["layer"], g_best["layer"] / g_best["raw"]);
        px::bench::Druck("  resident memory rise while it runs: raw %ld kB, report query %ld kB, ratio %.2f (aim <= 2)\n", g_kb["raw"], g_kb["layer"],
                    g_kb["raw"] > 0 ? double(g_kb["layer"]) / double(g_kb["raw"]) : 0.0);
        ziele.Ergebnis("report query", g_groups["raw"] == g_groups["layer"] && g_summe["raw"] == g_summe["layer"],
                       QStringLiteral("%1/%2 groups, %3/%4 cents")
                           .arg(g_groups["layer"])
                           .arg(g_groups["raw"])
                           .arg(g_summe["layer"], 0, 'f', 0)
                           .arg(g_summe["raw"], 0, 'f', 0)
                           .toStdString());
        const std::string n = " over " + std::to_string(kRows) + " bookings";
        ziele.Zeit("report query category x month" + n, g_best["layer"], 1000);
        ziele.Verhaeltnis("report query against its kept-sums floor" + n, g_best["layer"], g_best["raw"], 3);
        ziele.Speicher("report query memory rise against the floor's" + n, double(g_kb["layer"]), double(std::max(g_kb["raw"], 1L)), 2);
    } else {
        ziele.Fehler("a run did not finish");
    }
    CloseDatenbank();
    return ziele.Ende();
}
