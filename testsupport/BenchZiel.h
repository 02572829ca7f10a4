#pragma once
// The aims of a benchmark program and its exit code. Each figure is checked against the aim the
// program names for it: an absolute time, a ratio to its floor (the same work done the plainest way),
// or memory within a factor of a base. One line per check, then the machine's load; the exit code is
// 1 when a result differs from its floor's, 2 when only an aim was missed, else 0.
//
// At the tiny size of the tests (PX_BENCH_SMOKE) only the results are held: the figures of a few rows
// say nothing. A user tightens the aims with PX_BENCH_AIM or --aim=..., a comma-separated list: a bare
// number scales every aim ("0.5" halves them), "name=value" sets the aim of the checks whose name
// contains name (in the aim's own unit: ms, ratio or factor). An aim set this way is held at the tiny
// size too, so that a run with an aim below its figure shows the exit code.
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZahl.h"

#if __has_include(<benchmark/benchmark.h>) && !defined(PX_BENCH_OHNE_GBENCH)
#define PX_BENCH_GBENCH 1
#include <benchmark/benchmark.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace px::bench {

class Ziele {
public:
    enum class Art { Zeit, Verhaeltnis, Speicher };

    // Takes --aim=... (or "--aim ...") out of argv, so that a benchmark library never sees it.
    Ziele(int& argc, char** argv) : Ziele(std::getenv("PX_BENCH_AIM"))
    {
        int out = 1;
        for (int i = 1; i < argc; ++i) {
            if (std::strncmp(argv[i], "--aim=", 6) == 0)
                Lies(argv[i] + 6);
            else if (std::strcmp(argv[i], "--aim") == 0 && i + 1 < argc)
                Lies(argv[++i]);
            else
                argv[out++] = argv[i];
        }
        argc = out;
        argv[out] = nullptr;
    }

    explicit Ziele(const char* vorgabe = nullptr, bool smoke = Smoke()) : m_smoke(smoke)
    {
        if (vorgabe)
            Lies(vorgabe);
        Last(m_lastVorher);
    }

    // The figure, in ms, under an absolute aim.
    bool Zeit(const std::string& name, double ms, double zielMs) { return Pruefe(name, Art::Zeit, ms, 0, zielMs); }
    // The figure within a ratio of its floor (both in ms).
    bool Verhaeltnis(const std::string& name, double ms, double bodenMs, double zielFaktor)
    {
        return Pruefe(name, Art::Verhaeltnis, ms, bodenMs, zielFaktor);
    }
    // Memory (kB) within a factor of a base (kB): the file, the raw floor's rise, ...
    bool Speicher(const std::string& name, double kb, double basisKb, double zielFaktor)
    {
        return Pruefe(name, Art::Speicher, kb, basisKb, zielFaktor);
    }

    // The result of the work beside its floor's (rows, sums): held at every size.
    bool Ergebnis(const std::string& name, bool gleich, const std::string& wie = std::string())
    {
        if (!gleich) {
            m_falsch = true;
            Druck("ERROR OCCURRED: %s differs from its floor%s%s\n", name.c_str(), wie.empty() ? "" : ": ", wie.c_str());
        }
        std::fflush(stdout);
        return gleich;
    }
    // A step of the work that failed outright (could not open, refused a row, ...).
    void Fehler(const std::string& was)
    {
        m_falsch = true;
        Druck("ERROR OCCURRED: %s\n", was.c_str());
        std::fflush(stdout);
    }

    bool Verfehlt() const { return m_verfehlt; }
    bool Falsch() const { return m_falsch; }

    // Prints the load and gives the exit code of the program.
    int Ende()
    {
        double nachher[3] = {0, 0, 0};
        Last(nachher);
        Druck("load %.2f at the start, %.2f at the end (1 min, %ld cores)%s\n", m_lastVorher[0], nachher[0], Kerne(),
                    m_smoke ? "; tiny size: only the results are held" : "");
        Druck("%s\n", m_falsch ? "RESULT WRONG" : m_verfehlt ? "AIM MISSED" : "all aims met");
        std::fflush(stdout);
        return m_falsch ? 1 : m_verfehlt ? 2 : 0;
    }

    // The aim a check holds after the user's setting (exposed for the helper's test).
    double Gesetzt(const std::string& name, double ziel, bool* vomNutzer = nullptr) const
    {
        bool nutzer = false;
        for (const auto& v : m_vorgaben)
            if (v.name.empty()) {
                ziel *= v.wert;
                nutzer = true;
            }
        for (const auto& v : m_vorgaben)
            if (!v.name.empty() && Enthaelt(name, v.name)) {
                ziel = v.wert;
                nutzer = true;
            }
        if (vomNutzer)
            *vomNutzer = nutzer;
        return ziel;
    }

private:
    struct Vorgabe {
        std::string name; // empty: a factor on every aim
        double wert = 1;
    };

    static bool Enthaelt(const std::string& s, const std::string& teil)
    {
        auto klein = [](std::string x) {
            for (char& c : x)
                if (c >= 'A' && c <= 'Z')
                    c = char(c - 'A' + 'a');
            return x;
        };
        return klein(s).find(klein(teil)) != std::string::npos;
    }

    void Lies(const char* text)
    {
        std::string s(text);
        size_t pos = 0;
        while (pos <= s.size()) {
            size_t ende = s.find(',', pos);
            if (ende == std::string::npos)
                ende = s.size();
            const std::string teil = s.substr(pos, ende - pos);
            pos = ende + 1;
            if (teil.empty())
                continue;
            const size_t gl = teil.rfind('=');
            Vorgabe v;
            const std::string zahl = gl == std::string::npos ? teil : teil.substr(gl + 1);
            if (zahl.empty() || !bench::Lies(zahl.c_str(), v.wert)) {
                Druck("ERROR OCCURRED: aim \"%s\" is no number\n", teil.c_str());
                m_falsch = true;
                continue;
            }
            if (gl != std::string::npos)
                v.name = teil.substr(0, gl);
            m_vorgaben.push_back(v);
        }
    }

    bool Pruefe(const std::string& name, Art art, double wert, double basis, double ziel)
    {
        bool vomNutzer = false;
        ziel = Gesetzt(name, ziel, &vomNutzer);
        const bool halten = !m_smoke || vomNutzer;
        const double zahl = art == Art::Zeit ? wert : (basis > 0 ? wert / basis : (wert > 0 ? 1e300 : 0));
        const bool getroffen = zahl <= ziel;
        if (halten && !getroffen)
            m_verfehlt = true;
        const char* urteil = getroffen ? "met" : halten ? "MISSED" : "(not held)";
        switch (art) {
        case Art::Zeit:
            Druck("aim %-52s %10.1f ms %31s aim <= %.0f ms  %s\n", name.c_str(), wert, "", ziel, urteil);
            break;
        case Art::Verhaeltnis:
            Druck("aim %-52s %10.1f ms  floor %10.1f ms ratio %6.2f  aim <= %.2fx  %s\n", name.c_str(), wert, basis, zahl, ziel, urteil);
            if (!m_smoke && zahl < 0.8)
                Druck("    note: the floor is slower than the work; it is not the plainest way\n");
            break;
        case Art::Speicher:
            Druck("aim %-52s %10.0f kB  base  %10.0f kB ratio %6.2f  aim <= %.2fx  %s\n", name.c_str(), wert, basis, zahl, ziel, urteil);
            break;
        }
        std::fflush(stdout);
        return getroffen || !halten;
    }

    static void Last(double out[3])
    {
        std::ifstream f("/proc/loadavg");
        f >> out[0] >> out[1] >> out[2];
    }
    static long Kerne()
    {
        std::ifstream f("/proc/cpuinfo");
        long n = 0;
        for (std::string line; std::getline(f, line);)
            if (line.compare(0, 9, "processor") == 0)
                ++n;
        return n;
    }

    bool m_smoke = false;
    bool m_falsch = false;
    bool m_verfehlt = false;
    double m_lastVorher[3] = {0, 0, 0};
    std::vector<Vorgabe> m_vorgaben;
};

#ifdef PX_BENCH_GBENCH
// Google Benchmark's console output with its figures in the C locale's form, as the rest of the
// benchmark's lines.
class Konsole : public benchmark::ConsoleReporter {
public:
    bool ReportContext(const Context& context) override
    {
        TCZahlen c;
        return benchmark::ConsoleReporter::ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        TCZahlen c;
        benchmark::ConsoleReporter::ReportRuns(runs);
    }
};

// RunSpecifiedBenchmarks with that output.
inline size_t Starte()
{
    Konsole k;
    return benchmark::RunSpecifiedBenchmarks(&k);
}

// The benchmarks registered with Google Benchmark, run with the console's output: a run that reported
// an error counts as a wrong result; every other run is kept by its name ("BM_Ansicht/intervall:0")
// for its figures (real time, counters).
class Laeufe : public Konsole {
public:
    explicit Laeufe(Ziele& ziele) : m_ziele(ziele) {}

    void Starte() { benchmark::RunSpecifiedBenchmarks(this); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred)
                m_ziele.Fehler(r.benchmark_name() + ": " + r.error_message);
            else
                m_runs.emplace_back(r);
        }
        Konsole::ReportRuns(runs);
    }

    // The whole run of a program whose benchmarks report "ms" and "floor_ms": its exit code.
    static int Verhaeltnisse(Ziele& ziele, int& argc, char** argv, double zielFaktor)
    {
        benchmark::Initialize(&argc, argv);
        Laeufe laeufe(ziele);
        laeufe.Starte();
        benchmark::Shutdown();
        laeufe.VerhaeltnisseHalten(zielFaktor);
        return ziele.Ende();
    }

    const std::vector<Run>& Alle() const { return m_runs; }
    // Every run that reports the counters "ms" and "floor_ms": its figure within a ratio of its floor.
    void VerhaeltnisseHalten(double zielFaktor)
    {
        for (const Run& r : m_runs) {
            const auto ms = r.counters.find("ms"), boden = r.counters.find("floor_ms");
            if (ms != r.counters.end() && boden != r.counters.end())
                m_ziele.Verhaeltnis(r.benchmark_name(), double(ms->second), double(boden->second), zielFaktor);
        }
    }
    // The counter of a run, or -1 when the run or its counter is missing.
    double Zaehler(const std::string& lauf, const std::string& name) const
    {
        for (const Run& r : m_runs)
            if (r.benchmark_name() == lauf) {
                const auto it = r.counters.find(name);
                return it == r.counters.end() ? -1 : double(it->second);
            }
        return -1;
    }

private:
    Ziele& m_ziele;
    std::vector<Run> m_runs;
};
#endif

} // namespace px::bench
