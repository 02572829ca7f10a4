/*
 * Works out one person's employment income: total wage, pension allowance, the deduction for work
 * costs, and what remains after them. Each figure is recomputed on demand from the input
 * accessors, so the calculations need no set call order. WerbungskostenAbzug makes the choice
 * between actual costs and lump sum on which the net income, the lump-sum flag and the
 * wage-replacement amount all rest. The tax year selects between the rules up to 2004 and those
 * from 2005.
 */
#include "taxcalc/arbnehmobjBase.h"

#include "taxcalc/utaxConsts.h"

#include <algorithm>

namespace px::taxcalc {

void TArbNehmerBase::InitPerson(int personNumber)
{
    m_personNumber = personNumber;
    SetFlags(false, false, false);
}

int TArbNehmerBase::LaufenderLohn() const
{
    return BruttolohnEingabe() + LohnTeilB() + LohnTeilC();
}

int TArbNehmerBase::Arbeitslohn() const
{
    return LohnMehrjahrEingabe() + LaufenderLohn() + VersorgungMehrjahrEingabe() + LohnTeilA();
}

int TArbNehmerBase::VersorgungsfreibetragAltBerechnen() const
{
    const TTaxConsts consts(std::min(Steuerjahr(), 2004));
    int c = TTaxConsts::AufrundenEuro((VersorgungEingabe() + VersorgungMehrjahrEingabe()) * 40.0 / 100.0);
    c = std::min(c, consts.VersorgungsfreibetragMax());
    // The allowance may use up the wage but not exceed it; a negative wage ends as 0 through the
    // max below.
    if (c > 0 && Arbeitslohn() < c)
        c = Arbeitslohn();
    return std::max(c, 0);
}

int TArbNehmerBase::VersorgungsfreibetragBerechnen() const
{
    if (Steuerjahr() <= 2004)
        return VersorgungsfreibetragAltBerechnen();
    // s. 19 (2) EStG 2005: rate, cap and supplement of the cohort of the first pension year fall
    // from 40 %, 3,000 and 900 euros (up to 2005) by 1.6 points, 120 and 36 euros a year up to
    // 2020, then by 0.8 points, 60 and 18 euros a year to nothing in 2040.
    const int beginn = std::clamp(VersorgungsbeginnEingabe() <= 0 ? 2005 : VersorgungsbeginnEingabe(), 2005, 2040);
    // A missing first pension year counts as 2005 and one after 2040 as 2040, which keeps the
    // three results below from going negative. For 2022 the steps are 15 and 2, giving 144 per
    // mille, a cap of 1,080 and a supplement of up to 324; a pension of 10,000 then yields 1,080 +
    // 324 = 1,404.
    const int bis2020 = std::min(beginn, 2020) - 2005;
    const int ab2020 = std::max(beginn, 2020) - 2020;
    const int promille = 400 - 16 * bis2020 - 8 * ab2020;
    const int hoechst = 3000 - 120 * bis2020 - 60 * ab2020;
    const int zuschlagMax = 900 - 36 * bis2020 - 18 * ab2020;
    const int bezuege = VersorgungEingabe() + VersorgungMehrjahrEingabe();
    if (bezuege <= 0)
        return 0;
    const int freibetrag = std::min(TTaxConsts::AufrundenEuro(bezuege * promille / 1000.0), hoechst);
    // The supplement takes at most what the allowance leaves of the pension.
    const int zuschlag = std::min(zuschlagMax, std::max(0, bezuege - freibetrag));
    int c = freibetrag + zuschlag;
    if (c > 0 && Arbeitslohn() < c)
        c = Arbeitslohn();
    return std::max(c, 0);
}

int TArbNehmerBase::ArbeitnehmerPbAnsetzbar() const
{
    const int year = Steuerjahr();
    // From 2005 pension payments are taken out of the base, because VersorgungsPbAnsetzbar gives
    // them their own lump sum of up to 102 euros.
    const int a = year <= 2004 ? Arbeitslohn() - VersorgungsfreibetragBerechnen()
                               : Arbeitslohn() - (VersorgungMehrjahrEingabe() + VersorgungEingabe());
    return std::max(std::min(a, TTaxConsts::ArbeitnehmerPb(year)), 0);
}

int TArbNehmerBase::TatsWerbungskosten() const
{
    return Fahrtkosten() + WechselndeEinsatzstellen() + Verpflegungsmehraufwand() + DoppelteHaushaltsfuehrung()
           + BerufsverbandEingabe() + ArbeitsmittelEingabe() + WeitereWkB() + ArbeitszimmerEingabe() + WeitereWkA()
           + WeitereWkD() + WeitereWkC() + WerbungskostenEingabe() + WeitereWkE() + WeitereWkH() + WeitereWkI()
           + WeitereWkG();
}

void TArbNehmerBase::WerbungskostenAbzug(int& amount, bool& lumpSumUsed) const
{
    const int actual = TatsWerbungskosten();
    const int lumpSum = ArbeitnehmerPbAnsetzbar();
    // Costs count instead of the lump sum only when they exceed the full lump sum (s. 9a EStG);
    // lower costs never make a loss out of a smaller or missing wage.
    lumpSumUsed = actual < TTaxConsts::ArbeitnehmerPb(Steuerjahr());
    // With a full lump sum of 1,000, a wage that allows only 600 of it and costs of 800, 600 is
    // deducted. Costs equal to the full lump sum already count as actual costs.
    amount = lumpSumUsed ? lumpSum : actual;
}

int TArbNehmerBase::VersorgungsPbAnsetzbar() const
{
    if (Steuerjahr() <= 2004)
        return 0;
    const int rest = VersorgungEingabe() + VersorgungMehrjahrEingabe() - VersorgungsfreibetragBerechnen();
    return std::max(0, std::min(rest, 102));
}

int TArbNehmerBase::AbziehbareWerbungskosten() const
{
    int amount = 0;
    bool lumpSum = false;
    WerbungskostenAbzug(amount, lumpSum);
    return amount + VersorgungsPbAnsetzbar();
}

bool TArbNehmerBase::PauschbetragAngesetzt() const
{
    int amount = 0;
    bool lumpSum = false;
    WerbungskostenAbzug(amount, lumpSum);
    return lumpSum;
}

int TArbNehmerBase::EinkuenfteNichtselbst() const
{
    // Actual costs are not limited to the wage, so the result can be negative.
    return Arbeitslohn() - VersorgungsfreibetragBerechnen() - AbziehbareWerbungskosten();
}

int TArbNehmerBase::PbFuerProgression() const
{
    // LohnersatzA and LohnersatzC stay outside this base, although ProgressionLohnersatz adds them
    // to its total.
    const int a = LohnersatzB() + LohnersatzD() + ProgressionEingabe();
    if (a <= 0)
        return 0;
    const int p = TTaxConsts::ArbeitnehmerPb(Steuerjahr());
    int amount = 0;
    bool lumpSum = false;
    WerbungskostenAbzug(amount, lumpSum);
    if (amount >= p)
        return 0;
    // Only the part of the lump sum that the wage left unused reduces the benefits: 1,000 full and
    // 600 used leave 400, so benefits of 300 are reduced by 300.
    const int rest = lumpSum ? p - ArbeitnehmerPbAnsetzbar() : p - TatsWerbungskosten();
    return std::max(std::min(a, rest), 0);
}

int TArbNehmerBase::ProgressionLohnersatz() const
{
    return LohnersatzB() + LohnersatzD() + ProgressionEingabe() + LohnersatzC() + LohnersatzA()
           - PbFuerProgression();
}

int TArbNehmerBase::HaerteBetrag(int limit) const
{
    const int r = HaerteTeilEingabe() + LohnTeilC();
    // A positive limit does not cap the amount: r = 410 with a limit of 100 still returns 410,
    // while a limit below 1 returns 0.
    if (r < 1 || (limit < r && limit < 1))
        return 0;
    return r;
}

void TArbNehmerBase::ArbeitnehmerSatz(TArbeitnehmerSatz& record) const
{
    // Starting from a fresh record keeps values of an earlier use out of the result.
    record = TArbeitnehmerSatz();
    record.Arbeitslohn = Arbeitslohn();
    record.Sozialversicherungspflichtig = SozialversFlag();
    record.AltersversorgungArbeitgeber = SozialversFlag() || AltersvorsorgeFlag();
    record.Rentenstatus = AltersvorsorgeFlag() || AltersrenteFlag();
    record.Progressionseinnahmen = ProgressionEingabe();
}

} // namespace px::taxcalc
