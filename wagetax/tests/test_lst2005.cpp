// The wage-tax flow 2005 against a grid computed independently in exact decimal arithmetic,
// and the steps whose truncations and class rules are easy to get wrong.
#include "wagetax/Lst2005.h"

#include <gtest/gtest.h>

using namespace px::wagetax;

namespace {

// Amounts are in cents and belong to one month. Without child allowances bk equals lst. The
// surcharge comes from the annual tax: in class 2 at 150000 that is 1184 euros, so 20 % of the 212
// euros above 972 gives 4240 cents a year and 353 a month.
struct GridCase {
    int stkl;
    std::int64_t re4;
    std::int64_t lst, soli, bk;
};

// Monthly pay, church tax on, no allowances.
const GridCase kGrid[] = {
    {1, 50000, 0, 0, 0},
    {1, 100000, 1291, 0, 1291},
    {1, 150000, 12550, 690, 12550},
    {1, 200000, 26141, 1437, 26141},
    {1, 250000, 40500, 2227, 40500},
    {1, 300000, 56100, 3085, 56100},
    {1, 400000, 91258, 5019, 91258},
    {1, 500000, 131358, 7224, 131358},
    {1, 750000, 236191, 12990, 236191},
    {1, 1200000, 425191, 23385, 425191},
    {2, 50000, 0, 0, 0},
    {2, 100000, 0, 0, 0},
    {2, 150000, 9866, 353, 9866},
    {2, 200000, 23141, 1272, 23141},
    {2, 250000, 37208, 2046, 37208},
    {2, 300000, 52516, 2888, 52516},
    {2, 400000, 87083, 4789, 87083},
    {2, 500000, 126775, 6972, 126775},
    {2, 750000, 231608, 12738, 231608},
    {2, 1200000, 420608, 23133, 420608},
    {3, 50000, 0, 0, 0},
    {3, 100000, 0, 0, 0},
    {3, 150000, 0, 0, 0},
    {3, 200000, 3900, 0, 3900},
    {3, 250000, 13616, 0, 13616},
    {3, 300000, 27016, 1485, 27016},
    {3, 400000, 54416, 2992, 54416},
    {3, 500000, 83333, 4583, 83333},
    {3, 750000, 168483, 9266, 168483},
    {3, 1200000, 353850, 19461, 353850},
    {4, 50000, 0, 0, 0},
    {4, 100000, 1291, 0, 1291},
    {4, 150000, 12550, 690, 12550},
    {4, 200000, 26141, 1437, 26141},
    {4, 250000, 40500, 2227, 40500},
    {4, 300000, 56100, 3085, 56100},
    {4, 400000, 91258, 5019, 91258},
    {4, 500000, 131358, 7224, 131358},
    {4, 750000, 236191, 12990, 236191},
    {4, 1200000, 425191, 23385, 425191},
    {5, 50000, 6350, 0, 6350},
    {5, 100000, 18275, 1005, 18275},
    {5, 150000, 36933, 2031, 36933},
    {5, 200000, 55200, 3036, 55200},
    {5, 250000, 75850, 4171, 75850},
    {5, 300000, 96850, 5326, 96850},
    {5, 400000, 138850, 7636, 138850},
    {5, 500000, 180850, 9946, 180850},
    {5, 750000, 285850, 15721, 285850},
    {5, 1200000, 474850, 26116, 474850},
    {6, 50000, 7500, 0, 7500},
    {6, 100000, 21491, 1182, 21491},
    {6, 150000, 39566, 2176, 39566},
    {6, 200000, 58233, 3202, 58233},
    {6, 250000, 79066, 4348, 79066},
    {6, 300000, 100066, 5503, 100066},
    {6, 400000, 142066, 7813, 142066},
    {6, 500000, 184066, 10123, 184066},
    {6, 750000, 289066, 15898, 289066},
    {6, 1200000, 478066, 26293, 478066},
};

// Church tax is switched on because BK stays 0 without it, and the tests compare BK. Callers
// change single fields of the returned input for their special cases.
Lst2005Input monthly(std::int64_t re4, int stkl = 1)
{
    Lst2005Input in;
    in.RE4 = re4;
    in.LZZ = 2;
    in.STKL = stkl;
    in.R = true;
    return in;
}

} // namespace

TEST(wagetaxFlow, MonthlyGridForAllClasses)
{
    // The grid covers rounding as well as class rules: tax and surcharge are each cut to whole
    // cents after division by twelve. For class 1 at 150000 the annual surcharge is 8283 cents,
    // and 690.25 becomes 690.
    for (const GridCase& c : kGrid) {
        SCOPED_TRACE(testing::Message() << "class " << c.stkl << ", pay " << c.re4);
        const Lst2005Result r = runLst2005(monthly(c.re4, c.stkl));
        EXPECT_EQ(r.LSTLZZ, c.lst);
        EXPECT_EQ(r.SOLZLZZ, c.soli);
        EXPECT_EQ(r.BK, c.bk);
    }
}

TEST(wagetaxFlow, TariffAtTheZoneBorders)
{
    // The pairs 7664/7665, 12739/12740 and 52151/52152 straddle the zone borders. The last column
    // expects the split tax on the whole x.
    struct {
        std::int64_t x, st, splitSt;
    } const cases[] = {
        {7664, 0, 0},       {7665, 0, 0},       {8000, 51, 0},          {12000, 816, 0},
        {12739, 988, 0},    {12740, 989, 0},    {30000, 5807, 3084},    {52151, 13989, 9184},
        {52152, 13989, 9184}, {60000, 17286, 11614}, {120000, 42486, 34572},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(tariff2005(c.x), c.st);
        // Splitting: half the income, the tax doubled.
        EXPECT_EQ(tariff2005(c.x / 2, 2), c.splitSt);
    }
    // Second zone starts with Y = 0.0001: (0.0001 * 883.74 + 1500) * 0.0001 < 1.
    EXPECT_EQ(tariff2005(7674), 1);
}

TEST(wagetaxFlow, AnnualPaysAtTheTariffBorders)
{
    // Annual pays (euros) whose taxable income lands on each side of the zone borders, class I.
    struct {
        // The table holds pay and x in euros, lst and soli in cents. A tax of 988 euros is 16
        // above the exempt 972, and 20 % of that is the 320 cents in the third row. For 13989
        // euros the 5.5 % rate applies, and 769.395 is cut to 76939 cents.
        std::int64_t pay, x, lst, soli;
    } const cases[] = {
        {10775, 7664, 0, 0},         {10777, 7665, 0, 0},
        {16176, 12739, 98800, 320},  {16177, 12740, 98900, 340},
        {55694, 52151, 1398900, 76939}, {55695, 52152, 1398900, 76939},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pay);
        Lst2005Input in;
        // RE4 is in cents, and LZZ 1 makes the pay annual, so no division by twelve blurs the
        // tariff result.
        in.RE4 = c.pay * 100;
        in.LZZ = 1;
        const Lst2005Result r = runLst2005(in);
        EXPECT_EQ(r.X, c.x);
        EXPECT_EQ(r.LSTLZZ, c.lst);
        EXPECT_EQ(r.SOLZLZZ, c.soli);
    }
}

TEST(wagetaxFlow, ThousandEurosClassOneStepByStep)
{
    // The values chain into each other: 956 is the 920 employee allowance plus 36 for special
    // expenses, and 12000 - 956 - 2401 gives X = 8643. The tariff yields 155.32 for that, cut to
    // 155 euros. If a change breaks the monthly tax, the first value that differs shows the step
    // at fault.
    const Lst2005Result r = runLst2005(monthly(100000));
    EXPECT_EQ(r.ZRE4, 12000);
    EXPECT_DOUBLE_EQ(r.ZRE4VP, 12000.08);
    EXPECT_EQ(r.ZTABFB, 956);
    EXPECT_EQ(r.VSPN, 1554);
    EXPECT_EQ(r.VSP, 2401); // the former law's comparison allowance is larger
    EXPECT_EQ(r.X, 8643);
    EXPECT_EQ(r.LSTJAHR, 155);
    EXPECT_EQ(r.LSTLZZ, 1291); // 15500 / 12, rounded down
}

TEST(wagetaxFlow, ClassAllowances)
{
    const Lst2005Result i = runLst2005(monthly(300000, 1));
    const Lst2005Result iii = runLst2005(monthly(300000, 3));
    const Lst2005Result v = runLst2005(monthly(300000, 5));
    const Lst2005Result vi = runLst2005(monthly(300000, 6));
    EXPECT_EQ(i.SAP, 36);
    EXPECT_EQ(iii.SAP, 72);
    // Class 3 uses the split tariff, so its surcharge limit doubles along with its
    // special-expenses allowance.
    EXPECT_EQ(iii.SOLZFREI, 2 * i.SOLZFREI);
    EXPECT_EQ(i.VSP, 2202);   // new-law allowance: no room left under the single former-law limits
    EXPECT_EQ(iii.VSP, 4378); // 375.98 + 2668 + 1334 rounded up: doubled former-law limits
    // Class 5 keeps the employee allowance but loses the special-expenses and provision
    // allowances; class 6 has no employee allowance either.
    EXPECT_EQ(v.ANP, 920);
    EXPECT_EQ(v.SAP, 0);
    EXPECT_EQ(v.VSP, 0);
    EXPECT_EQ(vi.ANP, 0);
    EXPECT_EQ(vi.ZTABFB, 0);
    // A child entered on a class 5 card must have no effect: KFB stays 0 and the church-tax base
    // equals the one without a child.
    Lst2005Input withChild = monthly(300000, 5);
    withChild.ZKF = 1;
    EXPECT_EQ(runLst2005(withChild).KFB, 0);
    EXPECT_EQ(runLst2005(withChild).BK, v.BK);
}

TEST(wagetaxFlow, ChildAllowanceChangesOnlySurchargeAndChurchBase)
{
    Lst2005Input in = monthly(300000, 4);
    in.ZKF = 0.5;
    const Lst2005Result half = runLst2005(in);
    // Half an allowance in class 4 is 1452 euros. LSTLZZ stays at the grid value, while surcharge
    // and church base come from a second annual tax with KFB taken off: 6255 euros, of which 5.5 %
    // is 34402 cents a year, or 2866 a month.
    EXPECT_EQ(half.KFB, 1452);
    EXPECT_EQ(half.LSTLZZ, 56100);
    EXPECT_EQ(half.SOLZLZZ, 2866);
    EXPECT_EQ(half.BK, 52125);

    in = monthly(300000, 1);
    in.ZKF = 1;
    const Lst2005Result one = runLst2005(in);
    EXPECT_EQ(one.LSTLZZ, 56100);
    EXPECT_EQ(one.SOLZLZZ, 2237);
    EXPECT_EQ(one.BK, 40683);

    in = monthly(300000, 3);
    in.ZKF = 2;
    const Lst2005Result two = runLst2005(in);
    EXPECT_EQ(two.LSTLZZ, 27016);
    // The annual base of 612 euros lies below the doubled limit of 1944 for class 3, so the
    // surcharge vanishes although wage tax is due.
    EXPECT_EQ(two.SOLZLZZ, 0);
    EXPECT_EQ(two.BK, 5100);
}

TEST(wagetaxFlow, SolidaritySurchargeTransition)
{
    // The surcharge is the smaller of 20 % of the excess over 972 and 5.5 % of the whole. At 1341
    // euros these are 73.80 and 73.755, so the second wins and is cut to 7375 cents. At 1220 the
    // excess of 248 gives 49.60 against 67.10.
    struct {
        std::int64_t re4, jbmg, soli;
    } const cases[] = {
        {1600000, 940, 0},      // below the exempt 972 euros
        {1611900, 973, 20},     // 20 % of one euro above the limit instead of 5.5 % of 973
        {1700000, 1220, 4960},  // still 20 % of the excess
        {1742500, 1341, 7375},  // 5.5 % is now the smaller
        {1743200, 1343, 7386},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.re4);
        Lst2005Input in;
        in.RE4 = c.re4;
        in.LZZ = 1;
        in.R = true;
        const Lst2005Result r = runLst2005(in);
        EXPECT_EQ(r.JBMG, c.jbmg);
        EXPECT_EQ(r.SOLZLZZ, c.soli);
        EXPECT_EQ(r.BK, c.jbmg * 100);
    }
}

TEST(wagetaxFlow, OtherInputs)
{
    Lst2005Input in = monthly(50000);
    in.ALTER1 = true;
    EXPECT_EQ(runLst2005(in).ALTE, 15834); // 20000 capped at 1900 euros / 12, rounded up

    in = monthly(300000);
    in.ALTER1 = true;
    in.R = false;
    const Lst2005Result old = runLst2005(in);
    EXPECT_EQ(old.LSTLZZ, 51016);
    EXPECT_EQ(old.SOLZLZZ, 2805);
    // Without church tax the base is reported as 0, although wage tax is still due.
    EXPECT_EQ(old.BK, 0);

    in = monthly(300000);
    in.KRV = true;
    EXPECT_EQ(runLst2005(in).LSTLZZ, 58050);
    EXPECT_EQ(runLst2005(in).SOLZLZZ, 3192);

    in = monthly(300000);
    in.WFUNDF = 50000;
    // The card allowance is not the same as a lower pay: 250000 without one gives 40500 in the
    // grid, not 40200.
    EXPECT_EQ(runLst2005(in).LSTLZZ, 40200);

    // The input is carried on, so the allowance has to be cleared first. The annual tax is exactly
    // 12 * 56100, but the surcharge of 37026 is 6 cents above 12 * 3085 because each month is cut
    // to whole cents.
    in.WFUNDF = 0;
    in.LZZ = 1;
    in.RE4 = 3600000;
    EXPECT_EQ(runLst2005(in).LSTLZZ, 673200);
    EXPECT_EQ(runLst2005(in).SOLZLZZ, 37026);
    in.STKL = 3;
    EXPECT_EQ(runLst2005(in).LSTLZZ, 324200);

    // Large pays stay exact (no 32-bit overflow in the intermediates).
    in = monthly(8000000);
    EXPECT_EQ(runLst2005(in).LSTLZZ, 3281191);
    EXPECT_EQ(runLst2005(in).SOLZLZZ, 180465);
    // RE4 is unchanged, so the same 8000000 cents now count as the pay of a whole year.
    in.LZZ = 1;
    in.KRV = true;
    EXPECT_EQ(runLst2005(in).LSTLZZ, 2465400);
}
