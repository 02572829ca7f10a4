#pragma once
// The income-tax tariff of s. 32a EStG for 2000 to 2026, written down again from the law in whole
// numbers so the tests have a yardstick that shares nothing with the library: the income is
// brought to its table step (s. 32a (2)), the zone formula is evaluated in fixed point (tenths of
// a thousandth for y and z, three decimals kept where the law of 2000-2003 cuts intermediate
// results) and the tax is cut to whole units of the year's currency (Mark up to 2001).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace px::taxcalc::testref {

// The income the zone formulas of the year take (s. 32a (2)): 2000 rounds down to a multiple of
// 54 Mark; 2001 does the same and adds 27 Mark; 2002 and 2003 round down to 36 euros and add 18;
// from 2004 the whole euro amount is taken.
inline std::int64_t SteppedIncome(int year, std::int64_t income)
{
    if (income < 0)
        return income;
    if (year == 2000)
        return income / 54 * 54;
    if (year == 2001)
        return income / 54 * 54 + 27;
    if (year <= 2003)
        return income / 36 * 36 + 18;
    return income;
}

namespace detail {

inline std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// (a * t + b) * t with t = d / 10000, a in hundredths, b whole; with cut3 the products are cut to
// three decimals as the law of 2000-2003 says. Returns the result in 1e-10 units.
inline std::int64_t horner(std::int64_t aHundredths, std::int64_t b, std::int64_t d, bool cut3)
{
    // a * t in 1e-6 units: aHundredths * d.
    std::int64_t inner = aHundredths * d + b * 1000000;  // 1e-6 units
    if (cut3)
        inner = floorDiv(inner, 1000) * 1000;
    return inner * d;  // 1e-10 units
}

} // namespace detail

// s. 32a (1) EStG as in force for 2007 to 2026, zone by zone as the law writes it: the first euro of
// each zone ("von ... bis"), the factors of y and z in cents, the amount added to the third zone
// and the amounts taken off the 42 % and 45 % zones in cents. 2008, 2011 and 2012 kept the tariff of
// the year before; years after 2026 keep that of 2026.
struct TarifAb2007 {
    int jahr;
    int zone2Ab, zone3Ab, zone4Ab, zone5Ab;
    int faktorY, faktorZ;  // cents
    int zuschlagZ, abzug42, abzug45;  // cents
};

inline constexpr TarifAb2007 kTarifeAb2007[] = {
    {2007, 7665, 12740, 52152, 250001, 88374, 22874, 98900, 791400, 1541400},
    {2009, 7835, 13140, 52552, 250401, 93968, 22874, 100700, 806400, 1557600},
    {2010, 8005, 13470, 52882, 250731, 91217, 22874, 103800, 817200, 1569400},
    {2013, 8131, 13470, 52882, 250731, 93370, 22874, 101400, 819600, 1571800},
    {2014, 8355, 13470, 52882, 250731, 97458, 22874, 97100, 823900, 1576100},
    {2015, 8473, 13470, 52882, 250731, 99760, 22874, 94868, 826129, 1578319},
    {2016, 8653, 13670, 53666, 254447, 99362, 22540, 95248, 839414, 1602752},
    {2017, 8821, 13770, 54058, 256304, 100727, 22376, 93957, 847544, 1616453},
    {2018, 9001, 13997, 54950, 260533, 99780, 22013, 94849, 862175, 1643770},
    {2019, 9169, 14255, 55961, 265327, 98014, 21616, 96558, 878090, 1674068},
    {2020, 9409, 14533, 57052, 270501, 97287, 21202, 97279, 896374, 1707874},
    {2021, 9745, 14754, 57919, 274613, 99521, 20885, 95096, 913663, 1737499},
    {2022, 10348, 14927, 58597, 277826, 108867, 20643, 86932, 933645, 1767120},
    {2023, 10909, 16000, 62810, 277826, 97918, 19259, 96653, 997298, 1830773},
    {2024, 11785, 17006, 66761, 277826, 95480, 18119, 99121, 1063631, 1897106},
    {2025, 12097, 17444, 68481, 277826, 93230, 17664, 101513, 1091192, 1924667},
    {2026, 12349, 17800, 69879, 277826, 91451, 17310, 103487, 1113563, 1947038},
};

// The tariff of the year from 2007; y and z count from the last euro before their zone. The
// second zone adds 1,400 euros a unit (1,500 in 2007 and 2008), the third 2,397.
inline int GrundtabelleAb2007(int year, std::int64_t x)
{
    const TarifAb2007* t = &kTarifeAb2007[0];
    for (const TarifAb2007& k : kTarifeAb2007)
        if (k.jahr <= year)
            t = &k;
    // (f * d / 10^6 + b) * d / 10^4 euros = (f * d + b * 10^6) * d / 10^10.
    const auto zone = [](std::int64_t f, std::int64_t b, std::int64_t d) { return (f * d + b * 1000000) * d; };
    constexpr std::int64_t e10 = 10000000000;
    if (x < t->zone2Ab)
        return 0;
    if (x < t->zone3Ab)
        return int(zone(t->faktorY, year < 2009 ? 1500 : 1400, x - (t->zone2Ab - 1)) / e10);
    if (x < t->zone4Ab)
        return int((zone(t->faktorZ, 2397, x - (t->zone3Ab - 1)) + std::int64_t(t->zuschlagZ) * 100000000) / e10);
    if (x < t->zone5Ab)
        return int((42 * x - t->abzug42) / 100);
    return int((45 * x - t->abzug45) / 100);
}

// Basic tariff: tax on a taxable income, whole units of the year's currency.
inline int Grundtabelle(int year, std::int64_t income)
{
    using detail::floorDiv;
    using detail::horner;
    const std::int64_t x = SteppedIncome(year, income);
    constexpr std::int64_t e10 = 10000000000;
    switch (year) {
    case 2000:
        if (x <= 13499)
            return 0;
        if (x <= 17495)
            return int(floorDiv(horner(26276, 2290, x - 13446, true), e10));
        if (x <= 114695)
            return int(floorDiv(horner(13374, 2500, x - 17442, true), e10) + 957);
        return int(floorDiv(51 * x - 2057500, 100));
    case 2001:
        if (x <= 14093)
            return 0;
        if (x <= 18089)
            return int(floorDiv(horner(38789, 1990, x - 14040, true), e10));
        if (x <= 107567)
            return int(floorDiv(horner(14249, 2300, x - 18036, true), e10) + 857);
        return int(floorDiv(485 * x - 19299000, 1000));
    case 2002:
    case 2003:
        if (x <= 7235)
            return 0;
        if (x <= 9251)
            return int(floorDiv(horner(76885, 1990, x - 7200, true), e10));
        if (x <= 55007)
            return int(floorDiv(horner(27865, 2300, x - 9216, true), e10) + 432);
        return int(floorDiv(485 * x - 9872000, 1000));
    case 2004:
        if (x <= 7664)
            return 0;
        if (x <= 12739)
            return int(floorDiv(horner(79310, 1600, x - 7664, false), e10));
        if (x <= 52151)
            return int(floorDiv(horner(26578, 2405, x - 12739, false), e10) + 1016);
        return int(floorDiv(45 * x - 884500, 100));
    case 2005:
    case 2006:
        if (x <= 7664)
            return 0;
        if (x <= 12739)
            return int(floorDiv(horner(88374, 1500, x - 7664, false), e10));
        if (x <= 52151)
            return int(floorDiv(horner(22874, 2397, x - 12739, false), e10) + 989);
        return int(floorDiv(42 * x - 791400, 100));
    default:
        return GrundtabelleAb2007(year, x);
    }
}

// Splitting tariff (s. 32a (5)): twice the tax on half the joint income.
inline int Splittingtabelle(int year, std::int64_t income)
{
    return 2 * Grundtabelle(year, detail::floorDiv(income, 2));
}

// Solidarity surcharge (s. 3, 4 SolZG): 5.5 % cut to cents; above the exemption limit at most
// 20 % of the excess, from 2021 11.9 % of it above the raised limits, fractions of a cent dropped.
inline double Solidaritaetszuschlag(int year, int tax, int divisor)
{
    std::int64_t limit = 972;
    std::int64_t tenthsOfPercent = 200;
    if (year >= 2021) {
        tenthsOfPercent = 119;
        limit = year >= 2026 ? 20350 : year == 2025 ? 19950 : year == 2024 ? 18130 : year == 2023 ? 17543 : 16956;
    }
    limit *= divisor;
    if (tax <= limit)
        return 0.0;
    const std::int64_t cents = std::int64_t(tax) * 55 / 10;  // 5.5 % in cents, cut
    const std::int64_t capped = (std::int64_t(tax) - limit) * tenthsOfPercent / 10;
    return double(cents < capped ? cents : capped) / 100.0;
}

inline double Solidaritaetszuschlag2005(int tax, int divisor)
{
    return Solidaritaetszuschlag(2005, tax, divisor);
}

// The contribution ceiling of the statutory pension insurance (West), euros a year.
inline int BeitragsbemessungsgrenzeRV(int year)
{
    switch (year) {
    case 2004: return 61800;
    case 2005: return 62400;
    case 2006: return 63000;
    default: return 0;
    }
}

// s. 10c (2) and (3) EStG for employees subject to pension insurance, 2004 to 2006; whole euros.
// 2004: 20 % of the wage within the advance deduction (3,068 less 16 % of the wage), the basic
// maximum of 1,334 and half of the rest up to 667, doubled for a couple. From 2005 (s. 10c (2)
// sentences 2 to 4, rounded up to the euro): 11 % of the wage, at most 1,500 (3,000 for a couple),
// plus half the pension contribution of 19.5 % on the wage up to the ceiling, of which 20 % in 2005
// and 24 % in 2006 count; s. 10c (5) keeps the rules of 2004 where they give more.
inline std::int64_t Vorsorgepauschale(int year, const std::vector<double>& wages, bool joint)
{
    double sum = 0;
    double pension = 0;
    const double share = year == 2005 ? 0.20 : 0.24;
    for (double w : wages) {
        sum += std::trunc(w);
        pension += std::min(std::trunc(w), double(BeitragsbemessungsgrenzeRV(year))) * 0.195 / 2 * share;
    }
    if (sum == 0)
        return 0;
    const double k = joint ? 2 : 1;
    const double s = 0.2 * sum;
    const double v = std::max(0.0, std::trunc(3068 * k - 0.16 * sum));
    double old;
    if (v >= s) {
        old = std::trunc(s);
    } else {
        old = v + std::min(std::trunc(s - v), 1334 * k);
        if (s - v > 1334 * k)
            old += std::min(std::trunc((s - v - 1334 * k) / 2), 667 * k);
    }
    if (year < 2005)
        return std::int64_t(old);
    const double now = std::ceil(std::min(0.11 * sum, 1500 * k) + pension);
    return std::int64_t(std::max(now, old));
}

} // namespace px::taxcalc::testref
