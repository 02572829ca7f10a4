#pragma once
// The size a benchmark program works at. The test suite runs every benchmark once at a tiny size
// (PX_BENCH_SMOKE set) so that a benchmark that no longer runs, or gets a wrong result, fails there.
#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>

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

} // namespace px::bench
