// The aims alone: this test program does not link Google Benchmark.
#define PX_BENCH_OHNE_GBENCH 1
#include "testsupport/BenchZiel.h"

#include <gtest/gtest.h>

namespace px::bench {
namespace {

struct Fall {
    const char* was;
    const char* vorgabe;
    bool smoke;
    bool ergebnisGleich;
    int rc;
};

// One figure of 120 ms against an aim of 200 ms, a ratio of 1.5 against 2x, memory of 2.5x against 3x.
int Lauf(const Fall& f)
{
    Ziele z(f.vorgabe, f.smoke);
    z.Zeit("search at 1M", 120, 200);
    z.Verhaeltnis("import of 100k", 150, 100, 2);
    z.Speicher("import memory", 250, 100, 3);
    z.Ergebnis("sums", f.ergebnisGleich);
    return z.Ende();
}

TEST(BenchZiel, ExitCodeFollowsAimsAndResults)
{
    const Fall faelle[] = {
        {"all met", nullptr, false, true, 0},
        {"wrong result at full size", nullptr, false, false, 1},
        {"wrong result at the tiny size", nullptr, true, false, 1},
        {"all aims halved", "0.5", false, true, 2},
        {"halved at the tiny size: a user's aim is held", "0.5", true, true, 2},
        {"one aim by name below its figure", "search=100", false, true, 2},
        {"an aim by name above its figure", "SEARCH=150", false, true, 0},
        {"a name matching no check", "nothing=1", false, true, 0},
        {"a ratio set by name", "import of=1.2", false, true, 2},
        {"a factor then a name", "0.1,search=500,import=9", false, true, 0},
        {"not a number", "fast", false, true, 1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Lauf(f), f.rc) << f.was;
}

TEST(BenchZiel, MissesAtTheTinySizeAreNotHeld)
{
    Ziele z(nullptr, true);
    EXPECT_TRUE(z.Zeit("search", 500, 300));
    EXPECT_EQ(z.Ende(), 0);
}

TEST(BenchZiel, AimFlagIsTakenOutOfTheArguments)
{
    char a0[] = "bench", a1[] = "--benchmark_filter=x", a2[] = "--aim=search=1", a3[] = "--aim", a4[] = "0.5", a5[] = "y";
    char* argv[] = {a0, a1, a2, a3, a4, a5, nullptr};
    int argc = 6;
    Ziele z(argc, argv);
    ASSERT_EQ(argc, 3);
    EXPECT_STREQ(argv[1], "--benchmark_filter=x");
    EXPECT_STREQ(argv[2], "y");
    EXPECT_EQ(argv[3], nullptr);
    EXPECT_DOUBLE_EQ(z.Gesetzt("search", 300), 1);
    EXPECT_DOUBLE_EQ(z.Gesetzt("import", 300), 150);
}

} // namespace
} // namespace px::bench
