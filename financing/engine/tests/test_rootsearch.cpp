/*
 * Pins down how FindRoot narrows its bracket on rising and falling functions, and how it ends when
 * the answer lies outside, a width is the goal, an evaluation fails or the steps run out.
 */
#include "financing/engine/RootSearch.h"

#include <gtest/gtest.h>

#include <string>

using namespace px;

TEST(RootSearch, FindsRootOnEitherSlopeWithinTolerance)
{
    struct Case {
        std::string name;
        RootSearch search;
        double sign; // f(x) = sign * (x*x - 2)
    } cases[] = {
        {"rising from the middle", {.lo = 0, .hi = 10, .tolerance = 1e-9}, 1},
        {"falling from the middle", {.lo = 0, .hi = 10, .tolerance = 1e-9, .rising = false}, -1},
        {"rising from the upper bound", {.lo = 0, .hi = 10, .first = 10, .tolerance = 1e-9}, 1},
        {"falling from the lower bound", {.lo = 0, .hi = 10, .first = 0, .tolerance = 1e-9, .rising = false}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RootSearchResult r =
            FindRoot(c.search, [&](double x) -> std::optional<double> { return c.sign * (x * x - 2); });
        ASSERT_TRUE(r.root);
        // The tolerance applies to f, whose slope near the root is about 2.8, so a value within
        // 1e-9 of zero puts x within about 3.5e-10.
        EXPECT_NEAR(*r.root, std::sqrt(2.0), 1e-9);
        EXPECT_LT(r.steps, 60);
    }
}

TEST(RootSearch, AnswerOutsideTheBracketStopsOnceItIsEmpty)
{
    int calls = 0;
    const RootSearchResult r = FindRoot({.lo = 0, .hi = 10, .first = 10, .tolerance = 1e-6}, [&](double x) {
        ++calls;
        return std::optional<double>(x - 20);
    });
    EXPECT_FALSE(r.root);
    // f(10) is -10, so a rising function has its root above 10; lo moves up to hi and no second
    // call is made.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r.lo, 10);
}

TEST(RootSearch, WidthSearchNarrowsToTheThreshold)
{
    // The smallest x where the step function reaches zero: no tolerance hit, the bracket closes on 3.
    const RootSearchResult r =
        FindRoot({.lo = 0, .hi = 8, .tolerance = -1, .width = 1e-10, .maxSteps = 200, .rising = false},
                 [](double x) -> std::optional<double> { return x < 3 ? 1.0 : 0.0; });
    EXPECT_FALSE(r.root);
    EXPECT_NEAR(r.hi, 3, 1e-9);
    EXPECT_GE(r.hi, 3);
    // Halving a width of 8 takes 37 steps to get below 1e-10, well under the cap of 200.
    EXPECT_LE(r.hi - r.lo, 1e-10);
}

TEST(RootSearch, GivesUpWhenEvaluationFailsOrStepsRunOut)
{
    const RootSearchResult failed =
        FindRoot({.lo = 0, .hi = 10}, [](double x) -> std::optional<double> {
            if (x < 4)
                return std::nullopt;
            return x - 1;
        });
    EXPECT_FALSE(failed.root);
    EXPECT_EQ(failed.steps, 2); // 5, then 2.5 fails

    const RootSearchResult capped =
        FindRoot({.lo = 0, .hi = 10, .maxSteps = 3}, [](double x) -> std::optional<double> { return x - 1; });
    EXPECT_FALSE(capped.root);
    // 5, 2.5 and 1.25 give 4, 1.5 and 0.25, so the third step uses up the limit before the root at
    // 1 is reached.
    EXPECT_EQ(capped.steps, 3);
}
