/*
 * Turns one pay amount into contributions, taxes and net pay, all in cents. The constructor fixes
 * the age-dependent flags, setPay derives the contribution base from the current pay, and compute
 * reads both, runs the wage-tax flow and adds up the deductions. searchGross drives the same pair,
 * setPay then compute, to find the gross for a wanted net. The current pay therefore lives in
 * m_re4, not in the stored input.
 */
#include "wagetax/Gehalt.h"

#include "wagetax/Decimal.h"

#include <limits>

namespace px::wagetax {
namespace {

// 2005 ceilings in cents: {month, year}
constexpr std::int64_t kHealthCeiling[2] = {352500, 4230000};
constexpr std::int64_t kPensionCeilingWest[2] = {520000, 6240000};
constexpr std::int64_t kPensionCeilingEast[2] = {440000, 5280000};
constexpr int kSaxony = 14;

std::int64_t capped(std::int64_t base, std::int64_t ceiling) { return base < ceiling ? base : ceiling; }

// Contribution: base times percent, halves away from zero to whole cents.
std::int64_t contribution(std::int64_t base, Dec percent)
{
    // The percent is scaled by 0.01 before the single rounding: 12345 cents at 9.75 percent is
    // 1203.6375, so 1204.
    return (Dec(base) * percent * Dec(1, 2)).roundedHalfAway().toInt();
}

// Contributions before any sliding-zone adjustment: emp is worked out on the employee base, er on
// the full pay.
struct Pass {
    std::int64_t empHealth = 0, empCare = 0, empPension = 0, empUnemp = 0;
    std::int64_t erHealth = 0, erCare = 0, erPension = 0, erUnemp = 0;
};

} // namespace

bool isEastState(int code)
{
    return code == 4 || code == 5 || code == 9 || code == 14 || code == 15 || code == 17;
}

int churchTaxPercent(int code) { return (code == 1 || code == 2) ? 8 : 9; }

int ageOn(const QDate& birth, const QDate& day)
{
    int age = day.year() - birth.year();
    // The year difference is one too high until the birthday is reached in the year of the given
    // day.
    if (day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day()))
        --age;
    return age;
}

bool alter1(const QDate& birth, int taxYear)
{
    // The birthday itself counts: born on 1 January 1941 is 64 on 1 January 2005 and qualifies,
    // born a day later does not.
    return birth.isValid() && ageOn(birth, QDate(taxYear, 1, 1)) >= 64;
}

bool childlessSurcharge(const QDate& birth, bool kinderlos, int month, int taxYear)
{
    if (!kinderlos || !birth.isValid() || birth.year() < 1940)
        return false;
    // Age is tested on the first of the pay month: born 15 March 1982, the surcharge is absent for
    // March 2005 and starts in April.
    return ageOn(birth, QDate(taxYear, month, 1)) >= 23;
}

std::int64_t slidingZoneBase(std::int64_t payCents)
{
    // Multiplying before the division keeps the cents. A pay of 60000 gives 23808 + 28096 = 51904,
    // and at 80000 the result is 80000, so the base joins the full pay without a jump.
    return 23808 + 14048 * (payCents - 40000) / 10000;
}

Gehaltsrechner::Gehaltsrechner(const GehaltInput& in) : m_in(in)
{
    m_alter1 = alter1(in.geburtsdatum);
    m_childless = childlessSurcharge(in.geburtsdatum, in.kinderlos, in.monat);
    setPay(in.betrag);
}

void Gehaltsrechner::setPay(std::int64_t re4)
{
    m_re4 = re4;
    // Only a monthly gross request with pay from 40001 to 80000 cents slides; the net-to-gross
    // search always works on the full pay.
    m_sliding = m_in.zeitraum == 2 && m_in.berechnungsart == 0 && re4 > 40000 && re4 < 80001;
    m_baseEmployee = m_sliding ? slidingZoneBase(re4) : re4;
}

Lst2005Input Gehaltsrechner::flowInput() const
{
    Lst2005Input f;
    // Takes the current pay rather than the requested amount, so that each search candidate
    // reaches the tax flow.
    f.RE4 = m_re4;
    f.LZZ = m_in.zeitraum;
    f.STKL = m_in.stklasse;
    f.ZKF = m_in.kfb;
    f.KRV = m_in.tarif;
    f.R = m_in.religion;
    f.ALTER1 = m_alter1;
    f.WFUNDF = m_in.freibetrag;
    return f;
}

GehaltResult Gehaltsrechner::compute() const
{
    const int period = m_in.zeitraum == 1 ? 1 : 0;
    const bool saxony = m_in.bundesland == kSaxony;
    const std::int64_t healthCeiling = kHealthCeiling[period];
    const std::int64_t pensionCeiling =
        isEastState(m_in.bundesland) ? kPensionCeilingEast[period] : kPensionCeilingWest[period];

    const Dec kvHalf = Dec::fromFloat(m_in.kv) * Dec(5, 1);
    Dec empHealthRate = kvHalf;
    // From July the employee bears an extra 0.9 points, or 0.45 for a yearly period: a kv of 13.2
    // gives 6.6, then 7.5 for a month. The employer stays at the plain half.
    if (m_in.monat >= 7 && m_in.kv > 0)
        empHealthRate = empHealthRate + (period == 0 ? Dec(9, 1) : Dec(45, 2));
    Dec empCareRate(85, 2);
    // Being childless adds 0.25 points in either case. In Saxony the employee pays 0.5 points more
    // and the employer 0.5 less, so the sum stays 1.7 without the surcharge.
    if (saxony)
        empCareRate = m_childless ? Dec(16, 1) : Dec(135, 2);
    else if (m_childless)
        empCareRate = Dec(11, 1);
    const Dec erCareRate = saxony ? Dec(35, 2) : Dec(85, 2);
    const Dec pensionRate(975, 2), unempRate(325, 2);

    Pass p;
    const std::int64_t b = m_baseEmployee;
    p.empHealth = contribution(capped(b, healthCeiling), empHealthRate);
    p.empCare = contribution(capped(b, healthCeiling), empCareRate);
    p.empPension = contribution(capped(b, pensionCeiling), pensionRate);
    p.empUnemp = contribution(capped(b, pensionCeiling), unempRate);
    const std::int64_t a = m_re4;
    p.erHealth = contribution(capped(a, healthCeiling), kvHalf);
    p.erCare = m_in.pv ? contribution(capped(a, healthCeiling), erCareRate) : 0;
    p.erPension = m_in.rv ? contribution(capped(a, pensionCeiling), pensionRate) : 0;
    p.erUnemp = m_in.av ? contribution(capped(a, pensionCeiling), unempRate) : 0;

    // In the sliding zone the employee pays twice the share on the reduced base less what the
    // employer pays on the full pay. For pension at 60000 cents: 2 * 5061 - 5850 = 4272.
    auto slide = [this](std::int64_t emp, std::int64_t er) { return m_sliding ? 2 * emp - er : emp; };

    GehaltResult r;
    r.brutto = m_re4;
    r.pv = m_in.pv ? slide(p.empCare, p.erCare) : 0;
    // Here kv is an amount in cents, not a rate, so the employee gets half of it with no ceiling,
    // and an odd cent is dropped.
    if (m_in.einheit == 1)
        r.kv = (Dec::fromFloat(m_in.kv) * Dec(5, 1)).toInt();
    else
        r.kv = slide(p.empHealth, p.erHealth);
    r.av = m_in.av ? slide(p.empUnemp, p.erUnemp) : 0;
    if (!m_in.rv)
        r.rv = 0;
    else if (m_sliding && m_in.gzrv)
        r.rv = p.erPension; // the employee pays the full half on the whole pay
    else
        r.rv = slide(p.empPension, p.erPension);
    r.pvPauschale = r.pv - p.erCare;

    const Lst2005Result flow = runLst2005(flowInput());
    r.lohnst = flow.LSTLZZ;
    r.soli = flow.SOLZLZZ;
    // BK is already in cents of the period, so only the percentage is applied, and fractions of a
    // cent are dropped.
    r.kist = m_in.religion
        ? (Dec(flow.BK) * Dec(1, 2) * Dec(churchTaxPercent(m_in.bundesland))).toInt()
        : 0;
    r.abzuege = r.lohnst + r.soli + r.kist + r.kv + r.av + r.pv + r.rv;
    r.netto = r.brutto - r.abzuege;
    return r;
}

bool Gehaltsrechner::searchGross(std::int64_t net, int maxCandidates)
{
    // Fixed-point search: each candidate is the net plus the deductions of the previous candidate,
    // starting from none. When a candidate's deductions equal the d it was built from, gross minus
    // deductions is exactly the wanted net.
    std::int64_t d = 0;
    for (int i = 0; i < maxCandidates; ++i) {
        const std::int64_t g = net + d;
        if (g > std::numeric_limits<std::int32_t>::max())
            return false;
        setPay(g);
        const std::int64_t next = compute().abzuege;
        if (next == d)
            return true;
        d = next;
    }
    return false;
}

} // namespace px::wagetax
