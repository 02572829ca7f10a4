// Opening a data file of 100,000 bookings (already migrated): connect, check the version, create the
// global table objects and open those that open at once; then close again.
#include "data/uDzoDatabase.h"
#include "data/uDzoSchema.h"
#include "data/uVXTransaction.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace px;

namespace {

constexpr int kBookings = 100000;
QString g_file;
double g_bestMs = -1;

void Prepare(const QString& file)
{
    if (!CreateDatenbank(file, QString()) || !OpenDatenbank(file, QString(), true)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(file));
        std::exit(1);
    }
    {
        TVXTransaction tx(GlobalDatabase);
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Buchungsdatum, Valuta, BetragEUR, Empfaenger, "
                                     "Verwendungszweck1bis8, KategorieID1) VALUES (:id, :konto, :datum, :datum, :betrag, :empf, :vz, :kat)"));
        for (int i = 1; i <= kBookings; ++i) {
            q->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("konto"), 1 + i % 7, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("datum"), 40000.0 + i % 3650, TFieldType::ftDateTime);
            q->SetParam(QStringLiteral("betrag"), (i % 2 ? -1.0 : 1.0) * (i % 10000) / 100.0, TFieldType::ftFloat);
            q->SetParam(QStringLiteral("empf"), QStringLiteral("Empfänger %1").arg(i % 500), TFieldType::ftString);
            q->SetParam(QStringLiteral("vz"), QStringLiteral("Rechnung Nr. %1 vom Monat").arg(i), TFieldType::ftString);
            q->SetParam(QStringLiteral("kat"), 100 + i % 60, TFieldType::ftInteger);
            q->ExecSql();
        }
        tx.Commit();
    }
    CloseDatenbank();
}

void OpenWithGlobalObjects(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!OpenDatenbank(g_file, QString(), true)) {
            state.SkipWithError("open failed");
            break;
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (g_bestMs < 0 || ms < g_bestMs)
            g_bestMs = ms;
        benchmark::DoNotOptimize(GlobalDzoObject(GlobalDzo::Buchung)->GetRecordCount());
        state.PauseTiming();
        CloseDatenbank();
        state.ResumeTiming();
    }
    state.counters["bookings"] = kBookings;
}

} // namespace

BENCHMARK(OpenWithGlobalObjects)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    g_file = dir.filePath(QStringLiteral("bench.pxd"));
    Prepare(g_file);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("Open of %d bookings with the global table objects: fastest %.1f ms\n", kBookings, g_bestMs);
    benchmark::Shutdown();
    return 0;
}
