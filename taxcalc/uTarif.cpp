/*
 * Computes the income tax on a taxable income, with splitting, progression clause and special
 * rates, and writes the results to the tree. TariffTax is the core: it divides the income by the
 * split divisor, picks the zone formula of the year and multiplies the floored unit tax back.
 * SpecialRateTax calls it at several nearby incomes and derives the one-fifth tax, the reduced
 * rate and the marginal rate from the differences. ComputeSpecialRates collects the inputs from
 * tree, work records and run state, runs this once plainly and, if there is special income, once
 * more with it. WriteTariffResult and WriteRateFields then read the run state and fields it left,
 * so they have to come after it.
 */
#include "taxcalc/uTarif.h"

#include "taxcalc/CalcContext.h"
#include "taxcalc/uCalcRoutines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace px::taxcalc {

namespace {

// Cuts toward zero and clamps to the int range, because converting a double outside that range to
// int is undefined behaviour in C++.
int truncInt(double v)
{
    if (v >= 2147483647.0)
        return 2147483647;
    // The lowest int is written as a difference because the literal 2147483648 does not fit into
    // an int.
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return int(std::trunc(v));
}

// Rounds toward minus infinity, not toward zero: 24.873 gives 24.87, but -0.001 gives -0.01.
double floorTo2(double x)
{
    return std::floor(x * 100.0) / 100.0;
}

// The year set in the run wins; 0 there means not set and falls back to the context's year.
int runYear(CalcContext& ctx)
{
    return ctx.Run().TaxYear != 0 ? ctx.Run().TaxYear : ctx.TaxYear();
}

// Never returns less than 1, so that callers can divide and multiply by it without a check.
int runDivisor(CalcContext& ctx)
{
    return ctx.Run().SplitDivisor > 0 ? ctx.Run().SplitDivisor : 1;
}

bool isJoint(int document)
{
    return document == docZusammenVA;
}

// A value of the person, plus the wife's in the joint document.
double both(const TFastNodeAccess* f, int spouse, int document)
{
    // In the joint document spouse has to be 0: index 1 is added below, so passing 1 would count
    // the wife's value twice.
    double v = f->GetFloat(spouse, document);
    if (isJoint(document))
        v += f->GetFloat(1, docZusammenVA);
    return v;
}

} // namespace

// --- tax-free foreign income

void TStrfrAuslEinkBase::Calculate()
{
    // The hook for derived classes. Each amount getter calls it first, and ProgressionAmount
    // triggers it several times, so an override has to set both totals afresh and must not add to
    // them.
    m_total = 0;
    m_extraordinary = 0;
}

int TStrfrAuslEinkBase::ExtraordinaryPart()
{
    Calculate();
    return m_extraordinary;
}

int TStrfrAuslEinkBase::Total()
{
    Calculate();
    return m_total;
}

int TStrfrAuslEinkBase::OrdinaryPart()
{
    Calculate();
    return m_total - m_extraordinary;
}

// Extraordinary income counts with one fifth only: a total of 10,000 with 4,000 extraordinary
// gives 6,000 + 800 = 6,800. The division is on integers and drops the remainder.
int TStrfrAuslEinkBase::ProgressionAmount()
{
    Calculate();
    return OrdinaryPart() + ExtraordinaryPart() / 5;
}

// --- zone formulas

double TruncateTo3Decimals(double x)
{
    // Cuts toward zero on both sides: 2534.2107 becomes 2534.210 and -1.2345 becomes -1.234.
    if (x < 0)
        return -std::trunc(x * -1000.0) / 1000.0;
    return std::trunc(x * 1000.0) / 1000.0;
}

double Tariff2000(int x, double& topRate)
{
    if (x < 13500)
        return 0.0;
    // The offset 13446 lies one 54-Mark step below the zone start, so the first taxed income of
    // 13,500 already has y = 0.0054 and a tax of about 12.37.
    if (x < 17496) {
        const double y = (x - 13446) / 10000.0;
        return TruncateTo3Decimals(262.76 * y + 2290.0) * y;
    }
    // The inner bracket is cut to three decimals before the last multiplication. For 20,000: z =
    // 0.2558, the bracket 2534.2107 becomes 2534.210, and the result is about 1,605.25.
    if (x < 114696) {
        const double z = (x - 17442) / 10000.0;
        return TruncateTo3Decimals(133.74 * z + 2500.0) * z + 957.0;
    }
    topRate = 51.0;
    return 0.51 * x - 20575.0;
}

double Tariff2001(int x, double& topRate)
{
    // x is the income already brought to the middle of its 54-Mark step; the law's zones start at
    // 14,094, 18,090 and 107,568 Mark of that income.
    if (x < 14094)
        return 0.0;
    if (x < 18090) {
        const double y = (x - 14040) / 10000.0;
        return TruncateTo3Decimals(387.89 * y + 1990.0) * y;
    }
    if (x < 107568) {
        const double z = (x - 18036) / 10000.0;
        return TruncateTo3Decimals(142.49 * z + 2300.0) * z + 857.0;
    }
    topRate = 48.5;
    return 0.485 * x - 19299.0;
}

double Tariff2002(int x, int year, double& topRate)
{
    // Up to 2003 the bracket is cut to three decimals; for a later year the lambda passes it
    // through unchanged.
    const auto t3 = [year](double v) { return year < 2004 ? TruncateTo3Decimals(v) : v; };
    if (x <= 7235)
        return 0.0;
    if (x <= 9251) {
        const double y = (x - 7200) / 10000.0;
        return t3(768.85 * y + 1990.0) * y;
    }
    if (x <= 55007) {
        const double z = (x - 9216) / 10000.0;
        return t3(278.65 * z + 2300.0) * z + 432.0;
    }
    topRate = 48.5;
    return 0.485 * x - 9872.0;
}

// Unlike the earlier formulas, the offsets equal the zone ends and nothing is cut, so the tax
// starts from zero at 7,665 without a jump.
double Tariff2004(int x, double& topRate)
{
    if (x <= 7664)
        return 0.0;
    if (x <= 12739) {
        const double y = (x - 7664) / 10000.0;
        return (793.10 * y + 1600.0) * y;
    }
    if (x <= 52151) {
        const double z = (x - 12739) / 10000.0;
        return (265.78 * z + 2405.0) * z + 1016.0;
    }
    topRate = 45.0;
    return 0.45 * x - 8845.0;
}

// TariffTax uses this for 2006 as well; from 2007 the table below takes over.
double Tariff2005(int x, double& topRate)
{
    if (x <= 7664)
        return 0.0;
    if (x <= 12739) {
        const double y = (x - 7664) / 10000.0;
        return (883.74 * y + 1500.0) * y;
    }
    if (x <= 52151) {
        const double z = (x - 12739) / 10000.0;
        return (228.74 * z + 2397.0) * z + 989.0;
    }
    topRate = 42.0;
    return 0.42 * x - 7914.0;
}

namespace {

// s. 32a (1) EStG from 2007: the end of each zone in euros, a and b of the two progression
// formulas in hundredths and whole euros, c of the second zone and the subtrahends of the two
// proportional zones in cents.
struct LaterTariff {
    // First year the row applies to; it stays in force until a row with a later year follows.
    int from;
    int zeroEnd, zone2End, zone3End, zone4End;
    std::int64_t a2, b2, a3, b3, c3, minus42, minus45;
};

// Rows have to stay in ascending order of year, since TariffLater takes the last match. The
// constants of a row belong together: c3 is the tax reached at the end of the second zone, and the
// two subtrahends meet at zone4End. For 2025 and 277,825 both 42 and 45 percent give 105,774.58;
// changing one number alone would make the tax jump there.
constexpr LaterTariff kLaterTariffs[] = {
    {2007, 7664, 12739, 52151, 250000, 88374, 1500, 22874, 2397, 98900, 791400, 1541400},
    {2009, 7834, 13139, 52551, 250400, 93968, 1400, 22874, 2397, 100700, 806400, 1557600},
    {2010, 8004, 13469, 52881, 250730, 91217, 1400, 22874, 2397, 103800, 817200, 1569400},
    {2013, 8130, 13469, 52881, 250730, 93370, 1400, 22874, 2397, 101400, 819600, 1571800},
    {2014, 8354, 13469, 52881, 250730, 97458, 1400, 22874, 2397, 97100, 823900, 1576100},
    {2015, 8472, 13469, 52881, 250730, 99760, 1400, 22874, 2397, 94868, 826129, 1578319},
    {2016, 8652, 13669, 53665, 254446, 99362, 1400, 22540, 2397, 95248, 839414, 1602752},
    {2017, 8820, 13769, 54057, 256303, 100727, 1400, 22376, 2397, 93957, 847544, 1616453},
    {2018, 9000, 13996, 54949, 260532, 99780, 1400, 22013, 2397, 94849, 862175, 1643770},
    {2019, 9168, 14254, 55960, 265326, 98014, 1400, 21616, 2397, 96558, 878090, 1674068},
    {2020, 9408, 14532, 57051, 270500, 97287, 1400, 21202, 2397, 97279, 896374, 1707874},
    {2021, 9744, 14753, 57918, 274612, 99521, 1400, 20885, 2397, 95096, 913663, 1737499},
    {2022, 10347, 14926, 58596, 277825, 108867, 1400, 20643, 2397, 86932, 933645, 1767120},
    {2023, 10908, 15999, 62809, 277825, 97918, 1400, 19259, 2397, 96653, 997298, 1830773},
    {2024, 11784, 17005, 66760, 277825, 95480, 1400, 18119, 2397, 99121, 1063631, 1897106},
    {2025, 12096, 17443, 68480, 277825, 93230, 1400, 17664, 2397, 101513, 1091192, 1924667},
    {2026, 12348, 17799, 69878, 277825, 91451, 1400, 17310, 2397, 103487, 1113563, 1947038},
};

// The progression zones are kept exact in units of 1e-10 euro so that a tax ending on a whole euro is never cut to the
// euro below it.
double laterTariff(const LaterTariff& t, std::int64_t x, double& topRate)
{
    // e8 turns cents into units of 1e-10 euro, and e10 turns those units back into euros. The
    // products need 64 bits.
    constexpr std::int64_t e8 = 100000000, e10 = 10000000000;
    std::int64_t v = 0;
    if (x <= t.zeroEnd)
        return 0.0;
    if (x <= t.zone2End) {
        const std::int64_t y = x - t.zeroEnd;
        // a2 in hundredths times y squared is already in units of 1e-10 euro, as y stands for
        // ten-thousandths; b2 in whole euros needs the factor 1,000,000 to match.
        v = (t.a2 * y + t.b2 * 1000000) * y;
    } else if (x <= t.zone3End) {
        const std::int64_t z = x - t.zone2End;
        v = (t.a3 * z + t.b3 * 1000000) * z + t.c3 * e8;
    } else {
        // The proportional zones in cents.
        const bool top = x > t.zone4End;
        // Example for 2025 and 70,000: 42 * 70,000 - 1,091,192 = 1,848,808 cents, that is
        // 18,488.08 euros.
        topRate = top ? 45.0 : 42.0;
        return double(top ? 45 * x - t.minus45 : 42 * x - t.minus42) / 100.0;
    }
    // Whole euros and remainder are converted separately, so the whole part reaches the later
    // floor exactly. Example for 2025 and 20,000: z = 2,557, v = 16,395,920,630,336, tax about
    // 1,639.59.
    return double(v / e10) + double(v % e10) / double(e10);
}

} // namespace

double TariffLater(int x, int year, double& topRate)
{
    // Years without a row of their own take the latest earlier one: 2011 and 2012 use 2010, and
    // 2030 uses 2026. The start value covers a year before 2007.
    const LaterTariff* t = &kLaterTariffs[0];
    for (const LaterTariff& candidate : kLaterTariffs)
        if (candidate.from <= year)
            t = &candidate;
    return laterTariff(*t, x, topRate);
}

// --- tariff

double TariffTax(TariffParams& p)
{
    // Out pointers may be null; the references then point to local slots, so the code below can
    // write without checking.
    double avgSlot = 0.0, unroundedSlot = 0.0, topSlot = 0.0;
    double& average = p.AverageRate ? *p.AverageRate : avgSlot;
    double& unrounded = p.UnroundedTax ? *p.UnroundedTax : unroundedSlot;
    double& top = p.TopRate ? *p.TopRate : topSlot;
    const int divisor = p.SplitDivisor > 0 ? p.SplitDivisor : 1;
    // The zone formulas set the top rate only in proportional zones, so it has to be cleared here
    // or a value from an earlier call would remain.
    average = 0.0;
    top = 0.0;

    // The income including the progression income is formed before TaxableIncome is stepped, so
    // that the sum is rounded once as a whole.
    int widened = truncInt(p.ProgressionIncome + p.TaxableIncome);
    if (p.Year < 2004 && p.RoundToStep) {
        widened = RoundToTableStep(widened, divisor, p.Year, true, p.W070);
        p.TaxableIncome = RoundToTableStep(p.TaxableIncome, divisor, p.Year, true, p.W070);
    }

    // Integer division: an odd amount in the splitting table loses its last unit, so 40,001 is
    // taxed as 2 * 20,000.
    const int perUnit = p.TaxableIncome / divisor;
    double unitTax = 0.0;
    if (p.Year == 2000)
        unitTax = Tariff2000(perUnit, top);
    else if (p.Year == 2001)
        unitTax = Tariff2001(perUnit, top);
    else if (p.Year < 2004)
        unitTax = Tariff2002(perUnit, p.Year, top);
    else if (p.Year == 2004)
        unitTax = Tariff2004(perUnit, top);
    else if (p.Year <= 2006)
        unitTax = Tariff2005(perUnit, top);
    else
        unitTax = TariffLater(perUnit, p.Year, top);

    double tax = 0.0;
    // The tax is floored per unit, before multiplying. For 2025, 40,000 and divisor 2 the unit tax
    // of 1,639.59 gives 2 * 1,639 = 3,278, while the unrounded tax is about 3,279.18.
    if (p.ProgressionIncome == 0.0) {
        unrounded = divisor * unitTax;
        tax = divisor * std::floor(unitTax);
        average = p.TaxableIncome != 0 ? tax * 100.0 / p.TaxableIncome : tax * 100.0;
    } else {
        // Progression clause: the average rate of the widened income is applied to the taxable
        // income alone. For 2025, 40,000 taxable and 10,000 progression income: the tax on 50,000
        // is 10,691, the rate 21.382 percent, the result 8,552.
        double avg2 = 0.0, unrounded2 = 0.0, top2 = 0.0;
        TariffParams wide;
        wide.Year = p.Year;
        wide.RoundToStep = p.RoundToStep;
        wide.SplitDivisor = divisor;
        wide.TaxableIncome = widened;
        wide.AverageRate = &avg2;
        wide.UnroundedTax = &unrounded2;
        wide.TopRate = &top2;
        wide.W070 = p.W070;
        // The call recurses only once, because wide keeps the default progression income of 0 and
        // so takes the plain branch.
        const double wideTax = TariffTax(wide);
        average = widened != 0 ? wideTax * 100.0 / widened : wideTax * 100.0;
        Abrunden4(average);
        double u = wideTax;
        // With nothing left after widening, for instance through negative progression income, no
        // rate is applied and ProgressionRate keeps the value it had on entry.
        if (widened > 0) {
            u = p.TaxableIncome * average / 100.0;
            p.ProgressionRate = average;
        }
        unrounded = u;
        tax = std::floor(u);
    }
    return tax < 0 ? 0.0 : tax;
}

// Works on its own params, so the caller's income stays as it was even where the step changes it.
// No progression income is considered.
double TariffTaxOf(int year, int taxableIncome, int splitDivisor, bool roundToStep)
{
    TariffParams p;
    p.Year = year;
    p.TaxableIncome = taxableIncome;
    p.SplitDivisor = splitDivisor;
    p.RoundToStep = roundToStep;
    return TariffTax(p);
}

// Takes the year from the context, not from the run state as ComputeSpecialRates prefers to.
double StandardTariff(const CalcContext& ctx, int taxableIncome, int splitDivisor)
{
    TariffParams p;
    p.Year = ctx.TaxYear();
    p.TaxableIncome = taxableIncome;
    p.SplitDivisor = splitDivisor;
    p.RoundToStep = true;
    p.W070 = &ctx.WorkRecords().w070;
    return TariffTax(p);
}

void InstallTariff(CalcContext& ctx)
{
    ctx.SetTariff(&StandardTariff);
}

// --- special rates

double MinimumReducedRate(int year, double rate)
{
    const double minimum = year <= 2003 ? 19.9 : year == 2004 ? 16.0 : 15.0;
    return std::max(rate, minimum);
}

double ApplyMinimumRate(double tax, int base, int year)
{
    if (base == 0)
        return tax;
    return base * MinimumReducedRate(year, tax * 100.0 / base) / 100.0;
}

SpecialRateResult SpecialRateTax(SpecialRateParams& p)
{
    SpecialRateResult result;
    const int divisor = p.SplitDivisor > 0 ? p.SplitDivisor : 1;
    double topRate = 0.0;
    double lastProgressionRate = 0.0;
    // Each call overwrites the shared topRate and lastProgressionRate, so both describe the latest
    // call only; the order of the calls below therefore matters.
    const auto tariff = [&](double v, double* unroundedOut) {
        TariffParams t;
        t.Year = p.Year;
        t.SplitDivisor = divisor;
        t.RoundToStep = p.RoundToStep;
        t.ProgressionIncome = p.ProgressionIncome;
        t.TaxableIncome = truncInt(v);
        double avg = 0.0, unrounded = 0.0;
        t.AverageRate = &avg;
        t.UnroundedTax = &unrounded;
        t.TopRate = &topRate;
        t.W070 = p.W070;
        const double tax = TariffTax(t);
        lastProgressionRate = t.ProgressionRate;
        if (unroundedOut)
            *unroundedOut = unrounded;
        return tax;
    };
    const auto step = [&](int amount, bool half) { return RoundToTableStep(amount, divisor, p.Year, half, p.W070); };

    const double a = p.UseSpecialIncome ? p.ReducedRateIncome : 0.0;
    const double b = p.UseSpecialIncome ? p.FifthIncome : 0.0;
    double fifth = b / 5.0;
    double r = std::max(0.0, p.TaxableIncome - a) - b;
    // The one-fifth income exceeds what is left. The remainder becomes 0 and the fifth is taken
    // from the taxable income instead: 8,000 taxable with 10,000 one-fifth income gives a fifth of
    // 1,600, not 2,000.
    if (r < 0 && b > 0) {
        r = 0;
        if (p.TaxableIncome > 0)
            fifth = p.TaxableIncome / 5.0;
    }
    if (p.StepBase)
        *p.StepBase = std::max(0, step(truncInt(r) - truncInt(b), false));

    const double taxR = tariff(r, nullptr);

    // Marginal rate from the slope around the remaining income.
    const int d = TableStep(p.Year) > 10 ? TableStep(p.Year) * 10 * divisor : 100 * divisor;
    // Uses the unrounded taxes, as floored ones would distort the slope over such a short
    // distance. A table step of 54 makes d 540 per unit, a step of 10 or less makes it 100.
    double up = 0.0, down = 0.0;
    tariff(r + d, &up);
    // Has to be the last call before topRate is tested: the fixed rate is used only if even the
    // lower point lies in a proportional zone.
    tariff(r - d, &down);
    double marginal = 0.0;
    if (topRate == 0.0) {
        up = std::max(up, 0.0);
        down = std::max(down, 0.0);
        // Example for 2025, r = 20,000 and d = 100: the taxes differ by about 49.75 over 200
        // euros, which gives 24.87 percent.
        marginal = floorTo2((up - down) * 100.0 / (2.0 * d));
    } else {
        marginal = topRate;
    }
    if (p.MarginalRate)
        *p.MarginalRate = marginal;

    const double taxF = tariff(r + fifth, nullptr);

    // Taxable income without the one-fifth income but still with the reduced-rate part; base2 adds
    // the fifth again. Their average rates supply the half rates below.
    const double base1 = std::max(0.0, p.TaxableIncome - b);
    const double t1 = ApplyMinimumRate(tariff(base1, nullptr), truncInt(p.ProgressionIncome + base1), p.Year);
    const int s1 = step(truncInt(p.ProgressionIncome + base1), true);
    const double base2 = base1 + fifth;
    const double t2 = ApplyMinimumRate(tariff(base2, nullptr), truncInt(p.ProgressionIncome + base2), p.Year);
    const int s2 = step(truncInt(p.ProgressionIncome + base2), true);
    const int sa = step(truncInt(a), true);

    // Half the average rate on base1. It stays 0 if the stepped base is 0, which also avoids the
    // division by zero.
    double half1 = 0.0;
    if (s1 != 0) {
        half1 = t1 * 100.0 / (2.0 * s1);
        Abrunden4(half1);
    }
    const double without = std::trunc(sa * half1 / 100.0) + taxR;
    double half2 = 0.0;
    if (s2 != 0) {
        half2 = t2 * 100.0 / (2.0 * s2);
        Abrunden4(half2);
    }
    const double with = std::trunc(sa * half2 / 100.0) + taxF;
    // Five times the extra tax that one fifth causes, including its effect on the half rate. For
    // 2025 with 30,000 taxable, 10,000 of it one-fifth income and no reduced-rate part: taxR on
    // 20,000 is 1,639, taxF on 22,000 is 2,144, so the result is 5 * 505 = 2,525.
    const int fifthTax = truncInt((with - without) * 5.0);
    if (p.FifthTax)
        *p.FifthTax = fifthTax;

    double rate = 0.0;
    const int stepped = step(p.TaxableIncome, true);
    if (stepped != 0) {
        // Average rate on the whole taxable income, with 56 percent of it applied from 2004 and
        // half before. For 2025 an average of 40 percent gives 22.4; one of 25 gives 14 and is
        // raised to 15.
        rate = (fifthTax + t1) * 100.0 / stepped;
        rate *= p.Year > 2003 ? 0.56 : 0.5;
        rate = MinimumReducedRate(p.Year, rate);
    }
    Abrunden4(rate);
    result.ReducedRate = rate;
    result.ReducedRateTax = std::nearbyint(a * rate / 100.0);
    result.TotalTax = taxR + result.ReducedRateTax + fifthTax;
    if (p.RemainingTax)
        *p.RemainingTax = std::max(taxR, 0.0);
    // This is the rate of the last tariff call, the one on base2, and 0 without progression
    // income.
    result.ProgressionRate = lastProgressionRate;
    return result;
}

int FifthShareOfOtherIncome(const CalcContext& ctx, int spouse, int document, int receipts, int otherReceipts,
                            int otherBase, int presetCosts)
{
    const TFNS& fns = *ctx.GetFNS();
    const double costsTotal = fns.WkSonstigeEink->GetFloat(spouse, document);
    // Without a rule to share the costs the several-years receipts carry none of them.
    int costs = 0;
    if (costsTotal > 0) {
        const double lumpSum = fns.AngesetzterWkPbSonstigeEink->GetFloat(spouse, document);
        if (presetCosts > 0) {
            costs = presetCosts;
        } else if (lumpSum > 0) {
            // The other receipts and bases use up the lump sum first, and only the excess burdens
            // the several-years receipts: a lump sum of 1,000 against 300 + 500 leaves 200.
            const double sum = double(otherBase) + otherReceipts;
            costs = lumpSum > sum ? truncInt(lumpSum - sum) : 0;
        } else if (double(receipts) + otherReceipts > 0) {
            // Shared in proportion to receipts: costs of 600 with 2,000 several-years and 1,000
            // other receipts put 400 on the former, so 1,600 remain.
            costs = truncInt(costsTotal * receipts / (double(receipts) + otherReceipts));
        }
    }
    // Costs above the receipts give 0, never a loss.
    return costs > receipts ? 0 : receipts - costs;
}

int OtherExtraordinaryIncome(const CalcContext& ctx, int spouse, int document, int totalOtherBase,
                             int totalReceipts, int severalYearsReceipts)
{
    const TFNS& fns = *ctx.GetFNS();
    int result = truncInt(fns.ANAoEinkuenfte->GetFloat(spouse, document))
                 + truncInt(fns.AOEinkuenfte_Abgeordnete->GetFloat(spouse, document));
    // Splits the totals into the parts the share needs: a base of 3,300 with receipts of 3,000, of
    // which 2,000 for several years, passes 1,000 other receipts and an other base of 300.
    if (severalYearsReceipts > 0)
        result += FifthShareOfOtherIncome(ctx, spouse, document, severalYearsReceipts,
                                          totalReceipts - severalYearsReceipts, totalOtherBase - totalReceipts, 0);
    return result;
}

// Needs the work records w013 and w086 filled beforehand. It overwrites the run state even for a
// silent variant, so the variant whose result is to be written has to be computed last.
void ComputeSpecialRates(CalcContext& ctx, int spouse, int document, TaxVariant& variant, double& progressionRate)
{
    TFNS& fns = *ctx.GetFNS();
    TRunState& run = ctx.Run();
    const bool joint = isJoint(document);
    const int year = runYear(ctx);
    const int divisor = runDivisor(ctx);

    // 1. Progression income.
    double progression = both(fns.ANBetragProgressionsVb, spouse, document);
    {
        TStrfrAuslEink foreign(joint ? 0 : spouse + 1);
        progression += foreign.ProgressionAmount();
    }
    if (progression != 0)
        HinweisOhneArgumente(5318);
    run.ProgressionIncome = progression;
    run.TaxableWithProgression = variant.TaxableIncome + progression;

    // 2. Shares of the special-rate income from the tax-reduction record.
    const TW013& w013 = ctx.WorkRecords().w013;
    int reduced = 0;
    int fifthIncome = 0;
    // Distributes SonderVerteilen in proportion to each share of SonderBasis: 9,000 with a share
    // of 20,000 in a base of 30,000 gives 6,000. A base of 0 leaves both parts 0.
    if (w013.SonderBasis != 0) {
        reduced = int(std::nearbyint(w013.SonderVerteilen / 1000.0 * w013.SonderSteuersatzAnteil / w013.SonderBasis
                                     * 1000.0));
        fifthIncome = int(std::nearbyint(w013.SonderVerteilen / 1000.0 * w013.SonderFuenftelAnteil
                                         / w013.SonderBasis * 1000.0));
    }
    // What exceeds the cap is not lost: it stays in the taxable income and is taxed by the plain
    // tariff.
    if (reduced > ctx.Consts().Obergrenze5Mio()) {
        reduced = ctx.Consts().Obergrenze5Mio();
        HinweisOhneArgumente(5328);
    }

    // 3. Several-years income of employment and other incomes.
    const TW086& w086 = ctx.WorkRecords().w086;
    const auto extraordinary = [&](int s) {
        const size_t i = s == 1 ? 1 : 0;
        return OtherExtraordinaryIncome(ctx, s, document, w086.BasisSonstige[i], w086.EinnahmenSonstige[i],
                                        w086.EinnahmenMehrjahr[i]);
    };
    fifthIncome += extraordinary(spouse);
    if (joint)
        fifthIncome += extraordinary(1);

    // 4. Fit both into the taxable income.
    const int taxable = variant.TaxableIncome;
    // The reduced-rate part normally comes first: 50,000 taxable with 30,000 and 40,000 keeps
    // 30,000 and cuts the one-fifth income to 20,000. Only when the one-fifth income alone exceeds
    // the taxable income does it take everything, as with 10,000 and 60,000.
    if (taxable < reduced + fifthIncome) {
        if (taxable < 0) {
            reduced = 0;
            fifthIncome = 0;
        } else if (taxable < reduced) {
            reduced = taxable;
            fifthIncome = 0;
        } else if (taxable < fifthIncome) {
            fifthIncome = taxable;
            reduced = 0;
        } else {
            fifthIncome = taxable - reduced;
        }
    }

    // 5. Plain tariff.
    int fifthTax = 0;
    double marginal = 0.0;
    double remaining = 0.0;
    SpecialRateParams p;
    p.TaxableIncome = taxable;
    p.Year = year;
    p.SplitDivisor = divisor;
    p.ProgressionIncome = truncInt(progression);
    p.CompareOnly = variant.Silent && reduced == 0 && fifthIncome == 0;
    p.UseSpecialIncome = false;
    p.FifthTax = &fifthTax;
    p.MarginalRate = &marginal;
    p.RemainingTax = &remaining;
    p.TotalIncome = truncInt(SummeEinkuenfteVeranlagung(fns, spouse, document));
    p.RoundToStep = true;
    p.W070 = &ctx.WorkRecords().w070;
    SpecialRateResult res = SpecialRateTax(p);

    // 6. With the special income, kept only when it lowers the tax.
    if (reduced + fifthIncome > 0) {
        // The pointers in p lead to the same locals in both calls, so the plain results have to be
        // saved before the second call overwrites them.
        const int keptFifth = fifthTax;
        const double keptMarginal = marginal;
        const double keptRemaining = remaining;
        const SpecialRateResult kept = res;
        fifthTax = 0;
        remaining = 0.0;
        p.UseSpecialIncome = true;
        p.CompareOnly = variant.Silent;
        p.ReducedRateIncome = reduced;
        p.FifthIncome = fifthIncome;
        res = SpecialRateTax(p);
        if (fifthTax + remaining > keptFifth + keptRemaining) {
            fifthTax = keptFifth;
            marginal = keptMarginal;
            remaining = keptRemaining;
            res = kept;
            // Clearing both amounts makes the fields written below show no special income, in line
            // with the plain result restored here.
            reduced = 0;
            fifthIncome = 0;
            HinweisOhneArgumente(5330);
        }
    }
    run.RemainingIncomeTax = remaining;
    run.TotalTariffTax = res.TotalTax;
    variant.MarginalRate = marginal;
    progressionRate = res.ProgressionRate;

    // 7. Special-rate fields.
    if (!variant.Silent) {
        const bool none = reduced == 0 && fifthIncome == 0;
        fns.SteuerSatzFuerBeguenstEinkPar34_Steuersatz->SetFloat(spouse, document, none ? 0.0 : res.ReducedRate);
        fns.SteuerAufBeguenstEinkPar34_Steuersatz->SetFloat(spouse, document, none ? 0.0 : res.ReducedRateTax);
        fns.BeguenstEinkPar34_5tel->SetFloat(spouse, document, fifthIncome);
        fns.BeguenstEinkPar34_Steuersatz->SetFloat(spouse, document, reduced);
        fns.SteuerAufBeguenstEinkPar34_5tel->SetFloat(spouse, document, none ? 0.0 : fifthTax);
    }

    // 8. Creditable corporation tax, also for silent variants.
    if (run.PersonCount == 2 || joint) {
        // The two amounts are added before Aufrunden, since rounding each one separately could
        // give a different total.
        fns.anzur_Koerperschaftsteuer->SetFloat(0, docZusammenVA,
                                                Aufrunden(fns.anzur_KSt_KapVermoegen->GetFloat(0, docZusammenVA)
                                                          + fns.anzur_KSt_KapVermoegen->GetFloat(1, docZusammenVA)));
    } else {
        fns.anzur_Koerperschaftsteuer->SetFloat(spouse, document,
                                                Aufrunden(fns.anzur_KSt_KapVermoegen->GetFloat(spouse, document)));
    }
}

// Reads back the two special-income fields, which ComputeSpecialRates writes only for a variant
// that is not silent; after a silent one they would still hold older values.
void WriteTariffResult(CalcContext& ctx, int spouse, int document, int taxableIncome, double progressionRate)
{
    TFNS& fns = *ctx.GetFNS();
    const TRunState& run = ctx.Run();
    const double rest = taxableIncome - fns.BeguenstEinkPar34_Steuersatz->GetFloat(spouse, document)
                        - fns.BeguenstEinkPar34_5tel->GetFloat(spouse, document);
    if (rest < 0) {
        fns.Steuer_nach_Tabelle->SetFloat(spouse, document, 0.0);
        fns.zu_verst_nach_Tabelle->SetFloat(spouse, document, 0.0);
    } else {
        fns.Steuer_nach_Tabelle->SetFloat(spouse, document, std::trunc(run.RemainingIncomeTax));
        fns.zu_verst_nach_Tabelle->SetFloat(spouse, document, rest);
    }
    fns.tarifliche_Einkommensteuer->SetFloat(spouse, document, run.TotalTariffTax);
    fns.Progress_Proz->SetFloat(spouse, document, progressionRate);
    fns.Grundtabelle->SetBoolean(spouse, document, run.SplitDivisor <= 1);
}

// Expects the variant that ComputeSpecialRates has filled, and AssessedTax and TaxableIncome
// already set in the run.
void WriteRateFields(CalcContext& ctx, int spouse, int document, const TaxVariant& variant, double surcharge)
{
    TFNS& fns = *ctx.GetFNS();
    const TRunState& run = ctx.Run();
    fns.festzusetzender_SolZ->SetFloat(spouse, document, surcharge);
    double average = 0.0;
    double marginal = 0.0;
    // With less than one unit of tax both rates are written as 0, even if the tariff gave a
    // marginal rate.
    if (run.AssessedTax >= 1) {
        average = run.TaxableIncome >= 1 ? double(run.AssessedTax) * 100.0 / run.TaxableIncome : 0.0;
        // The marginal rate shown is never below the average: 15 percent against an average of
        // 18.5 is written as 18.5.
        marginal = std::max(variant.MarginalRate, average);
    }
    fns.Durchschnittssteuersatz->SetFloat(spouse, document, average);
    fns.Grenzsteuersatz->SetFloat(spouse, document, marginal);
}

} // namespace px::taxcalc
