/*
 * Computes the solidarity surcharge and the church tax, and caches the church-tax sums used
 * elsewhere. The surcharge works on plain numbers, while the church tax reads and writes fields of
 * the calculation tree. ChurchTax builds the month-by-month liability of both spouses, clears the
 * result fields, and then calls ChurchTaxOfPerson for each liable spouse. That step takes rates
 * from ChurchTaxParams, splits the couple's tax with SpouseShare, and adds cap, minimum and levy
 * per month. The month flags must therefore be complete before the first person is computed. Rates
 * are held in euros and doubled for Mark years.
 */
#include "taxcalc/uKiStSoli.h"

#include "taxcalc/CalcContext.h"
#include "taxcalc/uCalcRoutines.h"
#include "taxcalc/uTarif.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace px::taxcalc {

namespace {

// Euro amounts of the church-tax laws; the Mark years used twice the figures.
double dmFactor(int year)
{
    return TTaxConsts::IstDMJahr(year) ? 2.0 : 1.0;
}

int monthOr(int date, int fallback)
{
    const int m = TTaxConsts::MonthOf(date);
    // A date of 0 or a month outside 1 to 12 gives the fallback, so callers can use the result in
    // month arithmetic without checking it.
    return date > 0 && m >= 1 && m <= 12 ? m : fallback;
}

bool validState(int state)
{
    // The bounds match the sixteen states of the enum and keep the sixteen-entry code tables below
    // from being read out of range.
    return state >= 0 && state <= 15;
}

// States whose special church levy is prorated to the months of differing liability.
bool proratedLevyState(int state)
{
    switch (state) {
    case blBayern:
    case blBerlin:
    case blBrandenburg:
    case blHamburg:
    case blMecklenburgVorpommern:
    case blNordrheinWestfalen:
    case blSachsen:
    case blSachsenAnhalt:
    case blSchleswigHolstein:
    case blThueringen: return true;
    default: return false;
    }
}

bool oneOf(int v, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), v) != values.end();
}

} // namespace

// --- solidarity surcharge

int SolidaritySurchargeLimit(int year)
{
    if (year < 2021)
        return year < 2002 ? 1836 : 972;
    return year <= 2022 ? 16956 : year == 2023 ? 17543 : year == 2024 ? 18130 : year == 2025 ? 19950 : 20350;
}

// s. 4 SolZG: the share of the tax above the exemption limit the surcharge may take, in tenths of a percent.
int SolidaritySurchargePhaseIn(int year)
{
    return year < 2021 ? 200 : 119;
}

SolidaritySurchargeResult SolidaritySurcharge(double assessedTax, double fictitiousCut, double addedChildBenefit,
                                              double refundedCorporationTax, double creditableCorporationTax,
                                              bool withHints, int year, int splitDivisor)
{
    SolidaritySurchargeResult r;
    // The fraction is cut after all deductions, not on each one, and a negative remainder becomes
    // a base of 0.
    const double raw =
        std::trunc(assessedTax - fictitiousCut - addedChildBenefit - refundedCorporationTax - creditableCorporationTax);
    const std::int64_t base = raw > 0 ? std::int64_t(raw) : 0;
    r.Base = double(base);
    // Base times 5.5 is already the surcharge in cents: a base of 20000 gives 110000 cents, or
    // 1100.00 euros.
    r.FullSurcharge = TTaxConsts::AbrundenEuro(double(base) * 5.5) / 100.0;
    const std::int64_t limit = std::int64_t(SolidaritySurchargeLimit(year)) * (splitDivisor > 0 ? splitDivisor : 1);
    // At or below the limit the surcharge stays 0 although FullSurcharge is filled. Above it the
    // smaller amount wins. With a base of 20000 in 2021 and a divisor of 1, the excess is 3044;
    // times 119, divided by 10 in integers, that is 36223 cents, so 362.23 is taken instead of
    // 1100.00.
    if (base > limit) {
        // Fractions of a cent are dropped (s. 4 sentence 3 SolZG).
        r.Cap = double((base - limit) * SolidaritySurchargePhaseIn(year) / 10) / 100.0;
        r.Surcharge = std::min(r.FullSurcharge, r.Cap);
        if (withHints && r.Cap < r.FullSurcharge)
            HinweisOhneArgumente(5380);
    } else if (withHints) {
        HinweisOhneArgumente(5381);
    }
    return r;
}

// --- church tax: rates

int NoChurchCode(int state)
{
    // The position in the table is the enum value of the state, so reordering the enum would
    // silently change the codes. The same holds for OtherChurchCode.
    static const int codes[16] = {5, 3, 4, 5, 2, 3, 6, 3, 14, 4, 7, 2, 2, 2, 3, 2};
    return validState(state) ? codes[state] : 0;
}

int OtherChurchCode(int state)
{
    static const int codes[16] = {7, 5, 6, 7, 4, 6, 11, 5, 17, 7, 11, 5, 4, 4, 5, 4};
    return validState(state) ? codes[state] : 0;
}

bool IsNoChurchCode(int state, int community)
{
    return community == 255 || community == NoChurchCode(state) || community == OtherChurchCode(state);
}

ChurchTaxRates ChurchTaxParams(int persons, int state, int community, int liableMonths, int year, double income,
                               bool withHints)
{
    // The result starts as not liable with a rate of 0 and no capping. An invalid state or a
    // community without church tax returns exactly that, so callers can test Liable alone.
    ChurchTaxRates p;
    if (!validState(state)) {
        if (withHints)
            HinweisOhneArgumente(5270);
        return p;
    }
    if (IsNoChurchCode(state, community))
        return p;
    const double dm = dmFactor(year);
    p.Liable = true;
    // The rate of 9 percent is the default that the cases below override. States without a cap
    // line keep 100, which the monthly computation reads as no capping.
    p.Rate = 9.0;
    switch (state) {
    case blBadenWuerttemberg:
        p.Rate = 8.0;
        p.Minimum = 3.60;
        if (oneOf(community, {0, 1, 6})) {
            p.Cap = 3.5;
            p.CapOnApplication = true;
        }
        break;
    case blBayern: p.Rate = 8.0; break;
    case blBerlin: p.Cap = 3.0; break;
    case blBrandenburg:
        p.Cap = 3.0;
        p.ExtraMonth = true;
        break;
    case blBremen:
        p.Cap = 3.0;
        p.ExtraMonth = true;
        if (community == 1)
            p.Rate = 5.0;
        break;
    case blHamburg:
        p.Minimum = 3.60;
        p.Cap = 3.0;
        p.ExtraMonth = true;
        if (community == 1) {
            p.IncomeThreshold = persons * 1200.0;
        } else if (community == 2) {
            p.Minimum = 0.0;
            p.Cap = 100.0;
        } else if (community == 4) {  // Mennonites
            p.Rate = 10.0;
            // The minimum is one percent of the income, but at least 5 euros. It is divided by the
            // Mark factor because the end of the method multiplies every minimum again: an income
            // of 30000 in 2001 gives 300, stored as 150 and restored to 300.
            p.Minimum = std::max(income / 100.0, 5.00 * dm) / dm;
            p.Cap = 100.0;
        }
        break;
    case blHessen:
        p.Minimum = 1.80;
        p.Cap = 4.0;
        p.CapOnApplication = true;
        p.ExtraMonth = true;
        if (community == 1) {
            // The cap applies only to a person liable for the full twelve months; a shorter period
            // switches capping off.
            p.Cap = liableMonths == 12 ? 3.75 : 100.0;
            p.CapOnApplication = false;
        } else if (community == 3) {
            p.Cap = 3.5;
        } else if (oneOf(community, {7, 8, 9})) {
            p.Cap = 100.0;
            p.CapOnApplication = false;
        } else if (community == 10) {
            p.Cap = 4.0;
            p.CapOnApplication = false;
        }
        break;
    case blMecklenburgVorpommern:
        p.Minimum = 3.60;
        p.ExtraMonth = true;
        break;
    case blNiedersachsen:
        p.Minimum = 3.60;
        p.Cap = 3.5;
        if (community == 2) {
            p.Cap = 3.75;
            p.CapOnApplication = true;
            p.Minimum = 0.0;
        }
        // These tests are not exclusive, and later ones overwrite earlier values. Community 11
        // first gets the cap of 3.0 here and then the rate of 7 with no minimum, so their order
        // and separate form matter.
        if (oneOf(community, {3, 5, 11, 16}))
            p.Cap = 3.0;
        if (community == 5)
            p.ExtraMonth = true;
        if (oneOf(community, {10, 13}))
            p.Minimum = 0.0;
        if (community == 11) {
            p.Rate = 7.0;
            p.Minimum = 0.0;
        }
        if (community == 13)
            p.Rate = 6.0;
        break;
    case blNordrheinWestfalen:
        if (oneOf(community, {1, 2})) {
            p.Cap = 3.75;
            p.CapOnApplication = true;
        } else if (community == 5) {
            p.Cap = 4.0;
            p.CapOnApplication = true;
        }
        break;
    case blRheinlandPfalz:
        p.Cap = 4.0;
        p.CapOnApplication = true;
        if (oneOf(community, {3, 4, 5, 6, 9, 12})) {
            p.Cap = 100.0;
            p.CapOnApplication = false;
        }
        break;
    case blSaarland:
        if (oneOf(community, {1, 3})) {
            p.Cap = 4.0;
            p.CapOnApplication = true;
        } else if (community == 6) {
            p.Rate = 10.0;
        }
        break;
    case blSachsen:
    case blSachsenAnhalt:
    case blThueringen:
        p.Minimum = community == 0 || community == 1 ? 3.60 : 0.0;
        p.Cap = 3.5;
        p.ExtraMonth = true;
        break;
    case blSchleswigHolstein:
        p.Minimum = community == 2 ? 0.0 : 3.60;
        p.Cap = 3.0;
        p.ExtraMonth = true;
        p.IncomeThreshold = persons * 600.0;
        break;
    default: break;
    }
    // Scaling happens once, here, so the figures set in the cases must be in euros. Percentages
    // are not scaled.
    p.Minimum *= dm;
    p.IncomeThreshold *= dm;
    return p;
}

// --- special church levy

double ChurchLevyForIncome(double base, int year)
{
    struct Step {
        double below, amount;
    };
    static const Step steps[] = {{30000, 0},    {37500, 96},    {50000, 156},   {62500, 276},   {75000, 396},
                                 {87500, 540},  {100000, 696},  {125000, 840},  {150000, 1200}, {175000, 1560},
                                 {200000, 1860}, {250000, 2220}, {300000, 2940}};
    const double dm = dmFactor(year);
    // The first step whose bound lies above the base decides, so the table must stay in ascending
    // order and a base equal to a bound belongs to the next step. In a euro year 40000 gives 156
    // and exactly 30000 gives 96; in a Mark year 40000 is below the doubled first bound of 60000
    // and gives 0.
    for (const Step& s : steps)
        if (base < s.below * dm)
            return s.amount * dm;
    return 3600 * dm;
}

int ChurchLevyKind(int state, int community, int otherCommunity, int year)
{
    const bool own = !IsNoChurchCode(state, community);
    const bool other = !IsNoChurchCode(state, otherCommunity);
    // Exactly one spouse belongs to a taxing community here. The variable c takes that spouse's
    // code whichever side it came from, so the state lists below do not depend on the argument
    // order.
    if (own != other) {
        const int c = own ? community : otherCommunity;
        const int nonMember = own ? otherCommunity : community;
        switch (state) {
        case blBadenWuerttemberg: return c == 1 ? 2 : 0;
        case blBayern: return year >= 2004 && c == 1 && nonMember == 3 ? 2 : 0;
        case blBrandenburg:
        case blMecklenburgVorpommern:
        case blSachsen:
        case blSachsenAnhalt:
        case blSchleswigHolstein:
        case blThueringen: return 2;
        case blBerlin: return oneOf(c, {0, 1, 2, 5}) ? 2 : 0;
        case blBremen: return c == 0 ? 2 : 0;
        case blHamburg: return oneOf(c, {0, 2, 5}) ? 2 : c == 4 ? 3 : 0;
        case blHessen: return oneOf(c, {0, 1, 2, 5, 7, 8, 9, 10}) ? 2 : 0;
        case blNiedersachsen: return oneOf(c, {1, 4, 5, 6, 7, 8, 9, 12}) ? 2 : 0;
        case blNordrheinWestfalen: return oneOf(c, {1, 2, 3}) ? 2 : 0;
        case blRheinlandPfalz: return oneOf(c, {2, 4, 8, 9}) ? 2 : 0;
        case blSaarland: return oneOf(c, {1, 3, 4}) ? 2 : 0;
        default: return 0;
        }
    }
    // From here on both spouses are in taxing communities or neither is. In Berlin the codes 1 and
    // 2 give the levy, 1 and 5 do not, and two differing codes without church tax fall through to
    // 0.
    if (state == blBerlin && community != otherCommunity) {
        // Altkatholisch, Evangelisch and Römisch Katholisch share the levy rules among themselves.
        const bool pairOfThree = oneOf(community, {0, 1, 5}) && oneOf(otherCommunity, {0, 1, 5});
        if (!pairOfThree && (oneOf(community, {0, 1, 2, 5}) || oneOf(otherCommunity, {0, 1, 2, 5})))
            return 2;
        return 0;
    }
    if (state == blHamburg && ((community == 4) != (otherCommunity == 4)))
        return 3;
    // Argument order matters in this case: own community 1 with the other 0 gives kind 2, while
    // the reverse gives 0.
    if (state == blBremen && ((community == 1) != (otherCommunity == 1)))
        return otherCommunity == 0 ? 2 : 0;
    return 0;
}

double ChurchLevy(int& kind, int state, int differingMonths, double base, int otherCommunity, int community, int year)
{
    // The kind is handed back even when the amount is 0. It describes the couple, so the spouse
    // without a church may see kind 2 and still owe nothing through the next test.
    kind = ChurchLevyKind(state, community, otherCommunity, year);
    if (IsNoChurchCode(state, community) || kind == 0)
        return 0.0;
    if (state == blHamburg && community == 4)
        return 10.0 * dmFactor(year);
    double amount = ChurchLevyForIncome(base, year);
    if (proratedLevyState(state))
        amount = amount * differingMonths / 12.0;
    return amount;
}

double SpouseShare(bool isFirst, int& method, double m, int state, double H, double u, double /*taxSum*/, double l)
{
    const double sum = u + H;
    const double g = m + l;
    // This test comes before the Bavarian rule, so incomes too small for any tariff tax give a
    // share of 0 there as well.
    if (sum == 0.0 && g > 0.0)
        return 0.0;
    if (state == blBayern) {
        // Bavaria shares the tax by the spouses' incomes.
        method = 4;
        if (g <= 0.0)
            return 0.0;
        return (isFirst ? m : l) / g;
    }
    // The share follows the tax each spouse would owe alone: with u at 6000 and H at 2000 the
    // first spouse gets 0.75 and the other 0.25. Two zero taxes give 0 instead of a division by
    // zero.
    if (sum > 0.0)
        return (isFirst ? u : H) / sum;
    return 0.0;
}

// --- church tax of a person

double ChurchTaxOfPerson(CalcContext& ctx, int spouse, int document, const ChurchTaxPersonArgs& a,
                         const ChurchTaxMonths& months, double& base)
{
    TFNS& fns = *ctx.GetFNS();
    // Two keys are in use. The couple's tax is read under the spouse and document passed in, while
    // the person's own income and results use this key, which for the wife is spouse 1 of the
    // joint document.
    const int ownSpouse = a.IsFirst ? spouse : 1;
    const int ownDocument = a.IsFirst ? document : docZusammenVA;
    const bool joint = a.Persons == 2;
    const auto& ownLiable = a.IsFirst ? months.Person : months.Spouse;

    const ChurchTaxRates p = ChurchTaxParams(a.Persons, a.State, a.Community, a.LiableMonths, a.Year,
                                             fns.Einkommen->GetFloat(ownSpouse, ownDocument));

    // The tax of the assessment: in joint assessment the couple's, shared below.
    double tax = fns.ESt_fuer_KiSt->GetFloat(spouse, document) + fns.GewAbzugP35FuerKiSt->GetFloat(spouse, document);
    double minimum = p.Minimum;
    const double ownSum = a.IsFirst ? a.HusbandSumOfIncomes : a.WifeSumOfIncomes;
    const double otherSum = a.IsFirst ? a.WifeSumOfIncomes : a.HusbandSumOfIncomes;
    // Someone without income of their own owes no minimum, except in the Hamburg case whose
    // minimum is set from the income with a fixed floor.
    if (ownSum == 0.0 && !(a.State == blHamburg && a.Community == 4))
        minimum = 0.0;
    // This looks at the tax before the child benefit is taken off below. Moving it after that line
    // would also drop the minimum when only the child benefit brings the tax to zero.
    if (a.State == blBadenWuerttemberg && tax == 0.0)
        minimum = 0.0;
    tax = std::max(0.0, tax - fns.BeiZuschlagStHinzuzurechKiGeld->GetFloat(spouse, document));

    const double capBase = fns.zvEOhneHEV->GetFloat(spouse, document) - fns.FiktiveKinderFb->GetFloat(spouse, document)
                           - fns.AufstockungAufJahresKinderFb->GetFloat(spouse, document);

    double differingBase = 0.0, differingCap = 0.0, bothBase = tax, bothCap = capBase * p.Cap / 100.0;
    double otherMeasure = otherSum;
    if (joint) {
        if (months.DifferingCount > 0) {
            double m = a.HusbandSumOfIncomes;
            double l = a.WifeSumOfIncomes;
            // These states compare the spouses by the income after age relief and farming
            // allowance; the others use the plain sum of incomes. The choice also decides which
            // measure of the other spouse is tested at the end.
            if (oneOf(a.State, {blHamburg, blMecklenburgVorpommern, blSaarland, blSachsen, blSchleswigHolstein})
                || (a.State == blNiedersachsen && a.Community == 5)) {
                m = a.HusbandBase;
                l = a.WifeBase;
            }
            otherMeasure = a.IsFirst ? l : m;
            const double u = TariffTaxOf(a.Year, int(std::trunc(m)), 1, true);
            const double H = TariffTaxOf(a.Year, int(std::trunc(l)), 1, true);
            int method = 0;
            const double share = SpouseShare(a.IsFirst, method, m, a.State, H, u, u + H, l);
            differingCap = share * capBase * p.Cap / 100.0;
            differingBase = tax * share;
            // Bavaria keeps the result of Runden2, while elsewhere the share drops to whole euros:
            // a tax of 10001 at a share of 0.75 gives 7500.75, used as 7500.
            differingBase = a.State == blBayern ? Runden2(differingBase) : std::floor(differingBase);
        }
        // In months where the liability does not differ, each spouse carries half of the joint tax
        // and half of the joint cap, whatever they earned.
        bothBase = tax / 2.0;
        bothCap = capBase * p.Cap / 100.0 / 2.0;
    }
    // The capping base can turn negative once child allowances are taken off. Clamping to 0 keeps
    // the monthly tax from being capped to a negative amount.
    bothCap = std::max(bothCap, 0.0);
    differingCap = std::max(differingCap, 0.0);

    std::array<double, 12> monthBase{}, monthCap{};
    base = 0.0;
    // The yearly base adds up all twelve months, including those in which the person is not
    // liable. With six differing months, a yearly differing base of 9000 and a shared one of 6000,
    // it is 6 times 750 plus 6 times 500, or 7500.
    for (int i = 0; i < 12; ++i) {
        const bool differing = joint && months.Differing[size_t(i)];
        monthBase[size_t(i)] = (differing ? differingBase : bothBase) / 12.0;
        monthCap[size_t(i)] = (differing ? differingCap : bothCap) / 12.0;
        base += monthBase[size_t(i)];
    }

    int kind = 0;
    double levy = 0.0;
    if (months.DifferingCount == 12) {
        levy = ChurchLevy(kind, a.State, months.DifferingCount, std::trunc(capBase), a.OtherCommunity, a.Community,
                          a.Year);
    } else if (months.DifferingCount > 0) {
        // When liability differs only for part of the year, the other spouse may still belong to a
        // taxing community. Its code is then replaced by the state's code for none, so that the
        // levy is judged as for a couple with one member.
        const int other = IsNoChurchCode(a.State, a.OtherCommunity) ? a.OtherCommunity : NoChurchCode(a.State);
        levy = ChurchLevy(kind, a.State, months.DifferingCount, std::trunc(capBase), other, a.Community, a.Year);
    }

    const double monthlyMinimum = minimum / 12.0;
    const bool levyApplies = kind == 2 || (kind == 3 && joint && otherSum == 0.0);
    // In the prorated states the levy was already cut to the differing months, so it is spread
    // over those months only. A yearly 96 with six such months becomes 48, and 48 / 6 gives the
    // same 8 a month as 96 / 12.
    const double monthlyLevy =
        proratedLevyState(a.State) && months.DifferingCount > 0 ? levy / months.DifferingCount : levy / 12.0;
    const bool capping = p.Cap < 100.0;
    double total = 0.0;
    double wouldBeCapped = 0.0;
    int counted = 0;
    for (int i = 0; i < 12; ++i) {
        if (!ownLiable[size_t(i)])
            continue;
        ++counted;
        const double b = monthBase[size_t(i)];
        double kist = p.Rate * b / 100.0;
        if (capping && kist > monthCap[size_t(i)]) {
            // A cap that needs an application leaves the tax unchanged. Only the cap amounts of
            // the months in which it would have applied are summed, so the reported figure is not
            // the whole year's capped tax.
            if (p.CapOnApplication)
                wouldBeCapped += monthCap[size_t(i)];
            else
                kist = monthCap[size_t(i)];
        }
        // The minimum is tested after the cap, so it can raise a capped amount again. Hesse, apart
        // from community 8, applies it only where some tax arises; the exceptions in the other
        // branch apply it even to a monthly base of 0.
        if (kist < monthlyMinimum) {
            if (a.State == blHessen && a.Community != 8) {
                if (b > 0 && kist > 0)
                    kist = monthlyMinimum;
            } else if (b > 0 || (a.State == blHamburg && (a.Community == 4 || a.Community == 1))
                       || (a.State == blBadenWuerttemberg && minimum > 0)) {
                // Below the income threshold the small tax is removed altogether, not merely left
                // without its minimum. For a couple in Schleswig-Holstein in a euro year, a
                // capping base of 1000 is under 1200 and gives 0; otherwise a minimum of 3.60
                // gives 0.30 a month.
                kist = p.IncomeThreshold > capBase ? 0.0 : monthlyMinimum;
            }
        }
        // The levy is a floor for the month, not an addition: the higher of tax and levy counts.
        if (joint && months.Differing[size_t(i)] && levyApplies && kist < monthlyLevy)
            kist = monthlyLevy;
        total += kist;
    }
    // Here the levy replaces the sum of the months, even if that sum is higher.
    if (kind == 3 && joint && otherMeasure == 0.0)
        total = levy;

    fns.KiStWennGekapptWuerde->SetFloat(ownSpouse, ownDocument, wouldBeCapped);
    // The comparison must stay ahead of the rounding below. If the total differs from the levy
    // nothing is written, and the field keeps the 0 that ChurchTax set beforehand.
    if (total == levy)
        fns.Darin_Kirchgeld->SetFloat(ownSpouse, ownDocument, levy);
    fns.Steuersatz_KiSt->SetFloat(ownSpouse, ownDocument, p.Rate);
    fns.Monate_KiStPflicht->SetFloat(ownSpouse, ownDocument, counted);

    // Rounding comes before the cut because 0.29 times 100 is slightly under 29 in binary, and a
    // bare trunc would lose a cent. Totals whose cents exceed the 32-bit integer range skip this
    // step.
    if (100.0 * total < 2147483647.0)
        total = std::trunc(Runden2(100.0 * total)) / 100.0;
    return std::max(total, 0.0);
}

void ChurchTax(CalcContext& ctx, int spouse, int document, const ChurchTaxArgs& in)
{
    TFNS& fns = *ctx.GetFNS();
    ChurchTaxArgs a = in;
    // One usable state serves both spouses. If neither is valid, both stay invalid and
    // ChurchTaxParams reports no liability.
    if (!validState(a.OwnState))
        a.OwnState = a.SpouseState;
    if (!validState(a.SpouseState))
        a.SpouseState = a.OwnState;
    const bool joint = a.Persons == 2;

    // A missing date is the start or the end of the year.
    const int ownStartMonth = monthOr(a.OwnStart, 1);
    const int ownEndMonth = monthOr(a.OwnEnd, 12);
    const int spouseStartMonth = monthOr(a.SpouseStart, 1);
    const int spouseEndMonth = monthOr(a.SpouseEnd, 12);
    const int ownMonths = ownEndMonth - ownStartMonth + 1;
    const int spouseMonths = spouseEndMonth - spouseStartMonth + 1;

    const auto liableMonths = [&](int state, int community, int startMonth, int end, std::array<bool, 12>& out) {
        const ChurchTaxRates p = ChurchTaxParams(a.Persons, state, community, 12, a.Year);
        for (int i = 1; i <= 12; ++i) {
            // The extra month extends the liability past the month of leaving: an end in June
            // covers July where ExtraMonth is set. An end of 0 means no end, and an end in
            // December cannot run past the twelve slots.
            const bool off = i < startMonth || !p.Liable
                             || (end > 0 && TTaxConsts::MonthOf(end) + (p.ExtraMonth ? 1 : 0) < i);
            out[size_t(i - 1)] = !off;
        }
        return p.Liable;
    };

    ChurchTaxMonths months;
    const bool personLiable = liableMonths(a.OwnState, a.OwnCommunity, ownStartMonth, a.OwnEnd, months.Person);
    bool wifeLiable = false;
    if (joint) {
        wifeLiable = liableMonths(a.SpouseState, a.SpouseCommunity, spouseStartMonth, a.SpouseEnd, months.Spouse);
        for (size_t i = 0; i < 12; ++i) {
            bool differing = months.Person[i] != months.Spouse[i];
            if (!differing && a.OwnState == blBerlin && months.Person[i] && months.Spouse[i]
                && a.OwnCommunity != a.SpouseCommunity) {
                // In Berlin two liable spouses of different communities still count as differing,
                // unless one has code 1 and the other 0 or 5.
                const bool evangelicalPair =
                    (a.OwnCommunity == 1 && oneOf(a.SpouseCommunity, {0, 5}))
                    || (a.SpouseCommunity == 1 && oneOf(a.OwnCommunity, {0, 5}));
                differing = !evangelicalPair;
            }
            months.Differing[i] = differing;
            // The flag is set for each differing month, but the count takes only those within the
            // person's period, so it can be lower than the number of flags.
            if (differing && ImPersonZeitraum(ctx.WorkRecords().w010, a.Year * 10000 + int(i + 1) * 100 + 1))
                ++months.DifferingCount;
        }
    }

    const auto reset = [&](int s, int d) {
        fns.Steuersatz_KiSt->SetFloat(s, d, 0.0);
        fns.Monate_KiStPflicht->SetFloat(s, d, 0.0);
        fns.Darin_Kirchgeld->SetFloat(s, d, 0.0);
        fns.BMG_fuerKiSt->SetFloat(s, d, 0.0);
        fns.FestzusetzendeKiSt->SetFloat(s, d, 0.0);
        fns.KiStWennGekapptWuerde->SetFloat(s, d, 0.0);
    };
    // Clearing comes first because a spouse who is not liable is never computed and would
    // otherwise keep results of an earlier run.
    reset(spouse, document);
    if (joint)
        reset(1, docZusammenVA);

    ChurchTaxPersonArgs p;
    p.Persons = a.Persons;
    p.Year = a.Year;
    p.WifeBase = a.SpouseBase;
    p.HusbandBase = a.OwnBase;
    p.WifeSumOfIncomes = a.SpouseSumOfIncomes;
    p.HusbandSumOfIncomes = a.SumOfIncomes;
    if (personLiable) {
        p.IsFirst = true;
        p.LiableMonths = ownMonths;
        p.EndMonth = ownEndMonth;
        p.OtherCommunity = a.SpouseCommunity;
        p.Community = a.OwnCommunity;
        p.State = a.OwnState;
        double base = 0.0;
        fns.FestzusetzendeKiSt->SetFloat(spouse, document, ChurchTaxOfPerson(ctx, spouse, document, p, months, base));
        fns.BMG_fuerKiSt->SetFloat(spouse, document, base);
    }
    if (joint && wifeLiable) {
        // The argument record is reused, so every field that depends on the person must be set
        // again here. The husband and wife amounts stay in place, and IsFirst selects between
        // them.
        p.IsFirst = false;
        p.LiableMonths = spouseMonths;
        p.EndMonth = spouseEndMonth;
        p.OtherCommunity = a.OwnCommunity;
        p.Community = a.SpouseCommunity;
        p.State = a.SpouseState;
        double base = 0.0;
        fns.FestzusetzendeKiSt->SetFloat(1, docZusammenVA, ChurchTaxOfPerson(ctx, spouse, document, p, months, base));
        fns.BMG_fuerKiSt->SetFloat(1, docZusammenVA, base);
    }
}

// --- church-tax sums

double TKiStSummen::cached(int slot, double (TKiStSummen::*source)())
{
    // The source runs once per slot until MarkDirty is called again. Calling through the member
    // pointer still reaches the override of a derived class.
    if (m_dirty[size_t(slot)]) {
        m_values[size_t(slot)] = (this->*source)();
        m_dirty[size_t(slot)] = false;
    }
    return m_values[size_t(slot)];
}

double TKiStSummen::Paid()
{
    return TTaxConsts::AufrundenEuro(cached(0, &TKiStSummen::GezahltTeilA) + cached(1, &TKiStSummen::GezahltTeilB));
}

int TKiStSummen::Refunded()
{
    // Slot 4 is handled by hand because its source returns int and does not fit the pointer type
    // that cached takes.
    if (m_dirty[4]) {
        m_values[4] = Erstattet();
        m_dirty[4] = false;
    }
    return int(m_values[4]);
}

double TKiStSummen::Deductible()
{
    // Refunds above the payments give 0, not a negative deduction; the excess is not reported
    // here.
    return std::max(0.0, Paid() - Refunded());
}

double TKiStSummen::Prepayments()
{
    return std::max(0.0, cached(3, &TKiStSummen::VorauszFestgesetzt) - cached(2, &TKiStSummen::VorauszErstattet));
}

} // namespace px::taxcalc
