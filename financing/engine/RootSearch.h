#pragma once

#include <cmath>
#include <optional>

namespace px {

// One bisection for every search of the loan engine (rates, present values, amounts).
struct RootSearch {
    double lo = 0; // the answer lies between lo and hi
    double hi = 0;
    std::optional<double> first = std::nullopt; // first point tried; the middle of the bracket when empty
    double tolerance = 0;        // |f(x)| at or below this is the answer; below zero: never, search to width
    double width = 0;            // stop once |hi - lo| is no wider; at 0 only an empty bracket stops
    int maxSteps = 500;          // evaluations of f at most
    bool rising = true;          // f grows with x: a positive f(x) moves hi to x, otherwise lo
};

struct RootSearchResult {
    std::optional<double> root; // the x found within tolerance
    double lo = 0;              // the bracket when the search stopped
    double hi = 0;
    int steps = 0; // evaluations of f
};

// f(x) returns the signed distance from the answer, or nullopt to give up the search.
// The last call of f is always at the returned root, so state that f sets is left at the answer.
template <class F>
RootSearchResult FindRoot(const RootSearch& s, F&& f)
{
    RootSearchResult r;
    r.lo = s.lo;
    r.hi = s.hi;
    double x = s.first ? *s.first : (s.lo + s.hi) / 2;
    while (r.steps < s.maxSteps && std::abs(r.hi - r.lo) > s.width) {
        const std::optional<double> v = f(x);
        ++r.steps;
        if (!v)
            return r;
        if (std::abs(*v) <= s.tolerance) {
            r.root = x;
            return r;
        }
        if ((*v > 0) == s.rising)
            r.hi = x;
        else
            r.lo = x;
        x = (r.lo + r.hi) / 2;
    }
    return r;
}

} // namespace px
