#pragma once
// The size a benchmark program works at. The test suite runs every benchmark once at a tiny size
// (PX_BENCH_SMOKE set) so that a benchmark that no longer runs, or gets a wrong result, fails there.
#include "testsupport/BenchZahl.h"

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace px::bench {

inline bool Smoke()
{
    const char* v = std::getenv("PX_BENCH_SMOKE");
    return v && *v && *v != '0';
}

inline int Size(int full, int smoke) { return Smoke() ? smoke : full; }

// The best of a number of runs, in milliseconds.
template <class F>
double Bestzeit(int runden, F f)
{
    double best = 1e18;
    for (int i = 0; i < runden; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// The median of a number of runs' figures; -1 for none.
inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// A line of /proc/self/status in KB ("VmRSS:" now, "VmHWM:" the peak so far); -1 when missing.
inline long StatusKb(const char* key)
{
    std::ifstream f("/proc/self/status");
    const std::string k(key);
    for (std::string line; std::getline(f, line);)
        if (line.compare(0, k.size(), k) == 0)
            return std::stol(line.substr(k.size()));
    return -1;
}

// The CPU time of the process so far, in milliseconds: beside a wall time on a loaded machine it
// tells the work from the waiting.
inline double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace px::bench
