// The aims alone: this test program does not link Google Benchmark.
#define PX_BENCH_OHNE_GBENCH 1
#include "testsupport/BenchZiel.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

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

// The process in a German user's locale while it lives, as QApplication sets it from LANG.
class DeutschesLocale {
public:
    DeutschesLocale() : m_vorher(std::setlocale(LC_ALL, nullptr)) { m_da = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr; }
    ~DeutschesLocale() { std::setlocale(LC_ALL, m_vorher.c_str()); }
    bool Da() const { return m_da; }

private:
    std::string m_vorher;
    bool m_da = false;
};

TEST(BenchZahl, FiguresAreWrittenAndReadInTheCFormUnderAGermanLocale)
{
    DeutschesLocale de;
    if (!de.Da())
        GTEST_SKIP() << "de_DE.UTF-8 is not generated (scripts/setup.sh)";
    char deutsch[16];
    std::snprintf(deutsch, sizeof deutsch, "%.1f", 84.3);
    ASSERT_STREQ(deutsch, "84,3") << "the locale did not take";

    EXPECT_EQ(Format("%.3f %d", 84.3, 7), "84.300 7");
    EXPECT_EQ(Zahl(39083.0), "39083");
    EXPECT_EQ(Zahl(-12.5), "-12.5");
    EXPECT_DOUBLE_EQ(Wert("19.65 EUR"), 19.65);
    // The user's locale is back once the figure is written.
    std::snprintf(deutsch, sizeof deutsch, "%.1f", 84.3);
    EXPECT_STREQ(deutsch, "84,3");

    struct {
        const char* text;
        bool ok;
        double wert;
    } const faelle[] = {
        {"84.3", true, 84.3}, {" 12.5\n", true, 12.5}, {"1e3", true, 1000}, {"-0.01", true, -0.01},
        {"84,3", false, 0},   {"", false, 0},          {"abc", false, 0},  {"12.5 ms", false, 0},
    };
    for (const auto& f : faelle) {
        double w = -1;
        EXPECT_EQ(Lies(f.text, w), f.ok) << f.text;
        EXPECT_DOUBLE_EQ(w, f.ok ? f.wert : -1) << f.text;
    }

    // An aim given on the command line as a user types it.
    Ziele z("0.01,search=2.5", false);
    EXPECT_FALSE(z.Falsch());
    EXPECT_DOUBLE_EQ(z.Gesetzt("import", 300), 3);
    EXPECT_DOUBLE_EQ(z.Gesetzt("search", 300), 2.5);
}

} // namespace
} // namespace px::bench
