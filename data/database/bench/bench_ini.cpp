// Reading the connection section of the program's ini file with 100,000 keys (in one pass, and key
// by key through the ini reader), beside the raw floor of the same work: read the file and split
// each line at its first '=' in a plain loop (for ReadParams with the placeholders put in too).
#include "data/database/uVXDzoIni.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace px;

namespace {

const int kKeys = bench::Size(100000, 300);
QString g_file;
double g_bestMs = -1;
double g_floorMs = -1;
double g_floorErsetztMs = -1; // with the placeholders put in
double g_keyByKeyMs = -1;

void Behalte(double& best, double ms)
{
    if (best < 0 || ms < best)
        best = ms;
}

void Remember(double& best, const QElapsedTimer& t)
{
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (best < 0 || ms < best)
        best = ms;
}

void ReadParams(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        TVXDzoIni ini(g_file);
        ini.Placeholders << QStringLiteral("DBName=/tmp/x.pxd");
        QStringList params;
        ini.ReadParams(QStringLiteral("1"), params);
        Remember(g_bestMs, t);
        if (params.size() != kKeys)
            state.SkipWithError("wrong number of parameters");
    }
}

void KeyByKey(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const platform::IniFile ini(g_file);
        QStringList params;
        for (const QString& key : ini.readSection(QStringLiteral("DZO1")))
            params << key + QLatin1Char('=') + ini.readString(QStringLiteral("DZO1"), key);
        Remember(g_keyByKeyMs, t);
        if (params.size() != kKeys + 1)
            state.SkipWithError("wrong number of keys");
    }
}

void RawFloor(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QFile f(g_file);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read");
            break;
        }
        const QString text = QString::fromLatin1(f.readAll());
        const QStringList zeilen = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        const qint64 gelesen = t.nsecsElapsed();
        QStringList params;
        for (const QString& line : zeilen) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq > 0 && !line.startsWith(QLatin1String("DBType")))
                params << line.left(eq) + QLatin1Char('=') + line.mid(eq + 1);
        }
        const qint64 geteilt = t.nsecsElapsed();
        Behalte(g_floorMs, double(geteilt) / 1e6);
        benchmark::DoNotOptimize(params.size());
        // ReadParams also puts the placeholders' values into the values.
        QStringList ersetzt;
        for (const QString& line : zeilen) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq > 0 && !line.startsWith(QLatin1String("DBType")))
                ersetzt << line.left(eq) + QLatin1Char('=') + line.mid(eq + 1).replace(QLatin1String("@DBName@"), QLatin1String("/tmp/x.pxd"));
        }
        Behalte(g_floorErsetztMs, double(gelesen + t.nsecsElapsed() - geteilt) / 1e6);
        benchmark::DoNotOptimize(ersetzt.size());
    }
}

} // namespace

BENCHMARK(ReadParams)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(KeyByKey)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RawFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QTemporaryDir dir;
    g_file = dir.filePath(QStringLiteral("pennox.ini"));
    {
        QFile f(g_file);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write("[DZOAllgemein]\r\nDefault=1\r\n[DZO1]\r\nDBType=ADO\r\n");
        for (int i = 0; i < kKeys; ++i)
            f.write(QStringLiteral("Key%1=Wert %1 @DBName@\r\n").arg(i).toLatin1());
    }
    benchmark::Initialize(&argc, argv);
    px::bench::Starte();
    const double floor = g_floorMs > 0 ? g_floorMs : 1.0;
    px::bench::Druck("ReadParams of %d keys: fastest %.1f ms; raw floor with the placeholders %.1f ms; ratio %.1f\n", kKeys, g_bestMs, g_floorErsetztMs,
                g_bestMs / std::max(g_floorErsetztMs, 1e-3));
    px::bench::Druck("Key by key through the ini reader: fastest %.1f ms; raw floor %.1f ms; ratio %.1f\n", g_keyByKeyMs, g_floorMs,
                g_keyByKeyMs / floor);
    benchmark::Shutdown();
    ziele.Ergebnis("ini reader", g_bestMs > 0 && g_keyByKeyMs > 0 && g_floorMs > 0, "a run failed");
    ziele.Verhaeltnis("ini ReadParams of " + std::to_string(kKeys) + " keys", g_bestMs, g_floorErsetztMs, 3);
    ziele.Verhaeltnis("ini key by key of " + std::to_string(kKeys) + " keys", g_keyByKeyMs, floor, 3);
    return ziele.Ende();
}
