// A DTAUS file of 10,000 C records written into a folder and read back item by item, beside a raw
// loop that formats the same fixed records with snprintf, writes them with stdio to the disk (the
// program's file is synced before it counts as written) and parses the numbers back. Aim: within 3x.
#include "payments/dtaus/uDTAObject.h"

#include "platform/Clock.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unistd.h>
#include <string>
#include <vector>

using namespace px;
using namespace px::payments;

namespace {

const int kPosten = bench::Size(10000, 50);
QTemporaryDir* g_dir = nullptr;
std::map<std::string, double> g_best;

void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

QString Konto(int i) { return QString::number(1000000 + i); }

void Objekt(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        TDTAUeberweisung w;
        w.Init(QStringLiteral("Max Müller"), QStringLiteral("33355555"), QStringLiteral("Demobank"), QStringLiteral("12345678"), QString(), true);
        for (int i = 0; i < kPosten; ++i)
            if (w.AddUeberweisung(QStringLiteral("Empfänger Nummer ") + QString::number(i), QStringLiteral("10010010"), Konto(i),
                                  QStringLiteral("Rechnung ") + QString::number(i), QStringLiteral("00"), QString(), 10.0 + i) != 0)
                state.SkipWithError("item refused");
        if (w.Export(g_dir->path()) != 0)
            state.SkipWithError("export failed");
        TDTAUeberweisung r;
        if (r.LoadFile(g_dir->filePath(QStringLiteral("DTAUS1"))) != 0 || r.GetCount() != kPosten)
            state.SkipWithError("read back failed");
        double summe = 0;
        for (int i = 0; i < r.GetCount(); ++i)
            summe += r.GetItem(i).Betrag;
        benchmark::DoNotOptimize(summe);
        Keep("objekt", t.nsecsElapsed() / 1e6);
    }
}

// The same records by hand: fixed layout, no checks, no text conversion beyond ASCII.
void Roh(benchmark::State& state)
{
    const std::string pfad = g_dir->filePath(QStringLiteral("roh.dta")).toStdString();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // One byte more for the terminator snprintf leaves behind the last record.
        const size_t groesse = size_t(128 + 256 * kPosten + 128);
        std::string buf(groesse + 1, ' ');
        char* p = &buf[0];
        std::snprintf(p, 129, "0128AGK33355555%08d%-27s%06d    %010d%010d", 0, "MAX M\x9ALLER", 150306, 12345678, 0);
        p[127] = '1';
        long long konten = 0, cents = 0;
        for (int i = 0; i < kPosten; ++i) {
            char* c = p + 128 + 256 * i;
            char name[32], zweck[32];
            std::snprintf(name, sizeof name, "EMPF\x8ENGER NUMMER %d", i);
            std::snprintf(zweck, sizeof zweck, "RECHNUNG %d", i);
            const long long ct = 1000 + 100LL * i;
            std::snprintf(c, 257, "0187C%08d%08d%010d%013d51000 %011d%08d%010d%011lld   %-27s        %-27s%-27s1  00", 33355555, 10010010,
                          1000000 + i, 0, 0, 33355555, 12345678, ct, name, "MAX M\x9ALLER", zweck);
            std::memset(c + 187, ' ', 69);
            konten += 1000000 + i;
            cents += ct;
        }
        char* e = p + 128 + 256 * kPosten;
        std::snprintf(e, 129, "0128E     %07d%013d%017lld%017lld%013lld", kPosten, 0, konten, 10010010LL * kPosten, cents);
        std::memset(e + 77, ' ', 51);
        // Written to the disk before it counts as written, as the program writes a payment file.
        FILE* f = std::fopen(pfad.c_str(), "wb");
        std::fwrite(buf.data(), 1, groesse, f);
        std::fflush(f);
        fsync(fileno(f));
        std::fclose(f);

        std::vector<char> in(groesse);
        f = std::fopen(pfad.c_str(), "rb");
        const size_t n = std::fread(in.data(), 1, in.size(), f);
        std::fclose(f);
        double summe = 0;
        for (size_t pos = 128; pos + 256 <= n && in[pos + 4] == 'C'; pos += 256) {
            char feld[12] = {};
            std::memcpy(feld, in.data() + pos + 79, 11);
            summe += double(std::strtoll(feld, nullptr, 10)) / 100.0;
            std::memcpy(feld, in.data() + pos + 21, 10);
            feld[10] = 0;
            benchmark::DoNotOptimize(std::strtoll(feld, nullptr, 10));
        }
        benchmark::DoNotOptimize(summe);
        Keep("roh", t.nsecsElapsed() / 1e6);
    }
}

} // namespace

BENCHMARK(Roh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Objekt)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    platform::setFixedNow(QDateTime(QDate(2006, 3, 15), QTime(10, 0)));
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    if (g_best.count("objekt") && g_best.count("roh"))
        px::bench::Druck("DTAUS file of %d C records written and read back: %.2f ms; raw formatting loop on the same records %.2f ms; "
                    "ratio %.2f (aim 3)\n",
                    kPosten, g_best["objekt"], g_best["roh"], g_best["objekt"] / g_best["roh"]);
    platform::resetClock();
    ziele.Ergebnis("DTAUS file", g_best.count("objekt") && g_best.count("roh"), "a run failed");
    ziele.Verhaeltnis("DTAUS file of " + std::to_string(kPosten) + " records written and read", g_best["objekt"], g_best["roh"], 3);
    return ziele.Ende();
}
