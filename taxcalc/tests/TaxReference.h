#pragma once
// The income-tax tariff of s. 32a EStG for 2000 to 2005, written down again from the law in whole
// numbers so the tests have a yardstick that shares nothing with the library: the income is
// brought to its table step (s. 32a (2)), the zone formula is evaluated in fixed point (tenths of
// a thousandth for y and z, three decimals kept where the law of 2000-2003 cuts intermediate
// results) and the tax is cut to whole units of the year's currency (Mark up to 2001).
#include <cstdint>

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
    default:  // 2005 and later
        if (x <= 7664)
            return 0;
        if (x <= 12739)
            return int(floorDiv(horner(88374, 1500, x - 7664, false), e10));
        if (x <= 52151)
            return int(floorDiv(horner(22874, 2397, x - 12739, false), e10) + 989);
        return int(floorDiv(42 * x - 791400, 100));
    }
}

// Splitting tariff (s. 32a (5)): twice the tax on half the joint income.
inline int Splittingtabelle(int year, std::int64_t income)
{
    return 2 * Grundtabelle(year, detail::floorDiv(income, 2));
}

// Solidarity surcharge 2005 (s. 3, 4 SolZG): 5.5 % cut to cents; above the exemption limit at
// most 20 % of the excess.
inline double Solidaritaetszuschlag2005(int tax, int divisor)
{
    const std::int64_t limit = 972 * divisor;
    if (tax <= limit)
        return 0.0;
    const std::int64_t cents = std::int64_t(tax) * 55 / 10;   // 5.5 % in cents, cut
    const std::int64_t capped = (std::int64_t(tax) - limit) * 20;  // 20 % of the excess in cents
    return double(cents < capped ? cents : capped) / 100.0;
}

} // namespace px::taxcalc::testref
