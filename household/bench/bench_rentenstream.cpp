// Streaming 10,000 pension input sets and 10,000 tariff results each way (written, then read back),
// beside the floor: the same bytes copied record by record with memcpy into and out of one buffer.
#include "platform/pension/uRentenErgebnisse.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

using namespace px::rente;

namespace {

const int kAnzahl = px::bench::Size(10000, 50);
// Best time in milliseconds by name, "records" or "raw".
std::map<std::string, double> g_best;
// Both lists are filled once before the runs and only read afterwards.
std::vector<TEingaben> g_eingaben;
std::vector<TBerechnungsergebnis> g_ergebnisse;
// The reference bytes: Records must reproduce them exactly, and Roh copies them.
QByteArray g_roh;
qsizetype g_recordBytes = 0;
// Stays false after the first mismatch in either benchmark, since every later check is combined
// with it.
bool g_gleich = true;

// Keeps the smallest time seen for a name; the first one is always taken.
void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

// Fills the records with values derived from their index, so the read-back can recognise each one
// without storing it elsewhere.
void Vorbereiten()
{
    for (int i = 0; i < kAnzahl; ++i) {
        TEingaben e;
        e.AnzahlPersonen = 1 + i % 2;
        // Days stop at 28, so the date is valid in every month: i = 27 gives 28 April 1987.
        e.Personen[0].Geburtsdatum = QDate(1960 + i % 30, 1 + i % 12, 1 + i % 28);
        e.Personen[0].Einkommen.Brutto = 20000 + i;
        // Cycles through 0 to 3 children, so empty lists are written as well.
        e.Kinder.SetCount(i % 4);
        e.TarifID = i;
        e.Vertragsbeginn = QDate(2007, 1, 1);
        for (int j = 0; j < kJahre; ++j)
            e.Zulagen.Eigenbeitrag[size_t(j)] = 100 + j + i;
        g_eingaben.push_back(e);
        TBerechnungsergebnis r;
        r.Tarif.Name = QStringLiteral("Tarif %1").arg(i);
        // A whole number a double holds exactly, so the later comparison with == is sound.
        r.Kapitalergebnis.KapitalPrognose = 1000.0 * i;
        for (int j = 0; j < 40; ++j)
            r.Rentenergebnis.RentePrognose[size_t(j)] = i + j;
        g_ergebnisse.push_back(r);
    }
    // The bytes of every record, laid out once for the floor.
    TRentenSchreiber s;
    // Input sets first, then results. Records and the boundaries in Roh keep this order, otherwise
    // bytes and offsets would not match g_roh.
    for (const TEingaben& e : g_eingaben)
        e.Write(s);
    for (const TBerechnungsergebnis& r : g_ergebnisse)
        r.Write(s);
    g_roh = s.Daten();
    g_recordBytes = g_roh.size();
}

// Measures writing all records into a new writer and reading them back into new objects.
void Records(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TRentenSchreiber s;
        for (const TEingaben& e : g_eingaben)
            e.Write(s);
        for (const TBerechnungsergebnis& r : g_ergebnisse)
            r.Write(s);
        TRentenLeser l(s.Daten());
        int gelesen = 0;
        // The reader runs through one continuous stream, so records must be read in the order they
        // were written.
        for (int i = 0; i < kAnzahl; ++i) {
            TEingaben e;
            e.Read(l);
            // Adds 1 when the ID matches its index. With the results below, a full pass over
            // 10,000 sets reaches 20,000.
            gelesen += e.TarifID == i;
        }
        for (int i = 0; i < kAnzahl; ++i) {
            TBerechnungsergebnis r;
            r.Read(l);
            gelesen += r.Kapitalergebnis.KapitalPrognose == 1000.0 * i;
        }
        // The clock stops before the byte comparison, which is not part of the streaming.
        const auto ende = std::chrono::steady_clock::now();
        // Three checks together: same bytes as the reference, every record recognised, and nothing
        // left over in the stream.
        g_gleich = g_gleich && s.Daten() == g_roh && gelesen == 2 * kAnzahl && l.AmEnde();
        Keep("records", std::chrono::duration<double, std::milli>(ende - start).count());
    }
}

void Roh(benchmark::State& state)
{
    // Record boundaries, so the floor copies record by record as the writer does.
    std::vector<qsizetype> grenzen;
    {
        TRentenSchreiber s;
        for (const TEingaben& e : g_eingaben) {
            e.Write(s);
            // Cumulative end offsets: records of 100 and 120 bytes would give 100 and 220, so the
            // copies cover 0 to 100 and 100 to 220.
            grenzen.push_back(s.Daten().size());
        }
        for (const TBerechnungsergebnis& r : g_ergebnisse) {
            r.Write(s);
            grenzen.push_back(s.Daten().size());
        }
    }
    // Allocated once outside the timing, while the outgoing buffer is allocated anew in each
    // iteration, as the writer's is.
    std::vector<char> zurueck(static_cast<size_t>(g_recordBytes));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QByteArray aus;
        aus.resize(g_recordBytes);
        qsizetype von = 0;
        for (qsizetype bis : grenzen) {
            std::memcpy(aus.data() + von, g_roh.constData() + von, size_t(bis - von));
            von = bis;
        }
        // The way back starts at the first record again.
        von = 0;
        for (qsizetype bis : grenzen) {
            std::memcpy(zurueck.data() + von, aus.constData() + von, size_t(bis - von));
            von = bis;
        }
        // Makes the copied bytes count as used, so the compiler cannot remove the copies.
        benchmark::DoNotOptimize(zurueck.data());
        const auto ende = std::chrono::steady_clock::now();
        g_gleich = g_gleich && std::memcmp(zurueck.data(), g_roh.constData(), size_t(g_recordBytes)) == 0;
        Keep("raw", std::chrono::duration<double, std::milli>(ende - start).count());
    }
}

} // namespace

BENCHMARK(Roh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Records)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    // Must run before the benchmarks, as both need the records and g_roh.
    Vorbereiten();
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    // count() does not insert, unlike operator[], so a benchmark left out by a filter is noticed
    // here.
    if (g_best.count("records") && g_best.count("raw"))
        px::bench::Druck("pension records: %d input sets and %d results written and read (%lld bytes): %.2f ms; raw memcpy %.2f ms; "
                    "ratio %.2f (within 3)\n",
                    kAnzahl, kAnzahl, static_cast<long long>(g_recordBytes), g_best["records"], g_best["raw"], g_best["records"] / g_best["raw"]);
    ziele.Ergebnis("pension records", g_gleich && g_best.count("records") && g_best.count("raw"));
    // Streaming may take up to three times the floor: with 2 ms for memcpy the bound is 6 ms.
    ziele.Verhaeltnis("pension records of " + std::to_string(kAnzahl) + " sets", g_best["records"], g_best["raw"], 3);
    return ziele.Ende();
}
