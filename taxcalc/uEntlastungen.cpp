/*
 * Computes the age relief and supplies several smaller deductions that the income computation
 * subtracts. For the age relief, AgeRelief gathers one record per person from the tax fields and
 * the run state, works out the old and the new rule on it and stores both. Wages and sums of
 * incomes must therefore be in place beforehand. Some of the smaller functions just hand on an
 * input or answer 0.
 */
#include "taxcalc/uEntlastungen.h"

#include "taxcalc/CalcContext.h"
#include "taxcalc/uCalcRoutines.h"

#include <algorithm>
#include <cmath>

namespace px::taxcalc {

namespace {

struct ReliefBase {
    int Further = 0;  // incomes other than wages, other income and members' income
    int Wage = 0;     // wages without pension payments
};

// Steps shared by both rules; returns false below the age of 64.
bool reliefBase(CalcContext& ctx, const AgeReliefInput& r, int spouse, int document, ReliefBase& out)
{
    const int other = int(std::trunc(OtherIncomeForAgeRelief(r.OtherReceipts, r.ActualCosts, r.LumpSum)));
    // Month 0 at its start stands for the beginning of the tax year. For 2005, someone born on 1
    // January 1941 gets 64 and qualifies, someone born a day later gets 63. A missing birth date
    // gives -1 and so no relief.
    if (AlterAm(r.BirthDate, 0, ctx.TaxYear(), true) < 64)
        return false;
    const int pensions = int(ctx.GetFNS()->VersorgungsBez->GetFloat(spouse, document));
    // Each part is held at 0 or above by itself, so a loss in the further incomes does not reduce
    // the wage part.
    out.Further = std::max(0, r.SumOfIncomes - r.EmploymentIncome - other - r.MembersIncome);
    out.Wage = std::max(0, r.WageTotal - pensions);
    return true;
}

AgeReliefInput recordOf(CalcContext& ctx, int spouse, int document)
{
    const TFNS& fns = *ctx.GetFNS();
    const bool wife = spouse == 1;
    AgeReliefInput r;
    r.OtherReceipts = ctx.WorkRecords().w086.EinnahmenSonstige[wife ? 1 : 0];
    r.SumOfIncomes = int(std::trunc(fns.Summe_der_Einkuenfte->GetFloat(spouse, document)));
    r.LumpSum = int(std::trunc(fns.AngesetzterWkPbSonstigeEink->GetFloat(spouse, document)));
    // Actual costs are looked up just when no lump sum was applied, so at most one of the two is
    // different from 0.
    r.ActualCosts = r.LumpSum == 0 ? int(std::trunc(fns.TatsWkSonstigeEink->GetFloat(spouse, document))) : 0;
    r.MembersIncome = int(std::trunc(fns.EinkAbgeordn->GetFloat(spouse, document)));
    r.WageTotal = wife ? ctx.Run().AnEf.Arbeitslohn : ctx.Run().AnEm.Arbeitslohn;
    r.EmploymentIncome = int(std::trunc(fns.Einkuenfte_Arbeitnehmer->GetFloat(spouse, document)));
    r.BirthDate = wife ? ctx.WorkRecords().w010.GeburtstagEhefrau : ctx.WorkRecords().w010.GeburtstagStpfl;
    return r;
}

} // namespace

double OtherIncomeForAgeRelief(double receipts, int actualCosts, int lumpSum)
{
    if (actualCosts != 0)
        return receipts;
    // The result does not go below 0: with a lump sum of 102, receipts of 500 leave 398 and
    // receipts of 80 leave 0.
    return lumpSum >= receipts ? 0.0 : receipts - lumpSum;
}

int AgeReliefNewLaw(CalcContext& ctx, const AgeReliefInput& record, bool withNotes, int /*personNumber*/,
                    int document, int spouse)
{
    ReliefBase b;
    if (!reliefBase(ctx, record, spouse, document, b))
        return 0;
    // Percentage and maximum of the cohort: the year after the 64th year of life was completed.
    const TTaxConsts consts = ctx.Consts();
    const double percent = consts.AltersentlastungProzentFuerGeburtstag(record.BirthDate);
    const double maximum = consts.AltersentlastungMaxFuerGeburtstag(record.BirthDate);
    // With 40 percent, a maximum of 1900 and a base of 5000, the 2000 is cut to 1900. The cap is
    // applied before the hint, which thus reports the final amount.
    int relief = TTaxConsts::AufrundenEuro(percent * (b.Further + b.Wage) / 100.0);
    if (maximum < relief)
        relief = TTaxConsts::AufrundenEuro(maximum);
    if (withNotes) {
        Hinweis(5105, {b.Wage, b.Further, percent, relief});
        HinweisOhneArgumente(5109);
    }
    return relief;
}

int AgeReliefOldLaw(CalcContext& ctx, const AgeReliefInput& record, int spouse, int document)
{
    ReliefBase b;
    if (!reliefBase(ctx, record, spouse, document, b))
        return 0;
    // Flat 40 percent with no maximum: a base of 5000 gives 2000.
    return TTaxConsts::AufrundenEuro(40.0 * (b.Further + b.Wage) / 100.0);
}

// The old-law amount is stored for information in its own field; the new-law amount is what gets
// returned and subtracted. HardshipRelief later reads the stored relief, so it has to run after
// this.
double AgeRelief(CalcContext& ctx, int spouse, int document)
{
    TFNS& fns = *ctx.GetFNS();
    const auto compute = [&](int s, int d, int personNumber) {
        const AgeReliefInput r = recordOf(ctx, s, d);
        fns.Altersentlastungsbetrag2004->SetFloat(s, d, AgeReliefOldLaw(ctx, r, s, d));
        const int relief = AgeReliefNewLaw(ctx, r, true, personNumber, d, s);
        fns.Altersentlastungsbetrag->SetFloat(s, d, relief);
        return double(relief);
    };
    double result = compute(spouse, document, spouse + 1);
    if (document == docZusammenVA)
        result += compute(1, docZusammenVA, 2);
    else
        fns.Altersentlastungsbetrag->SetFloat(1, docZusammenVA, 0.0);
    return result;
}

void TAlleinErzBase::ResetSingleParentAllowance(CalcContext& ctx, int spouse, int document)
{
    ctx.GetFNS()->AlleinErziehFb->SetFloat(spouse, document, 0.0);
}

void HouseholdHelp(CalcContext& ctx, int spouse, int document, const std::function<void()>& nursingHome)
{
    TFNS& fns = *ctx.GetFNS();
    // Zeroing comes before the callback, since afterwards it would wipe what the callback wrote.
    // An empty callback is skipped because calling it would throw.
    fns.Aufwand_Haushaltshilfe->SetFloat(spouse, document, 0.0);
    fns.Haushaltshilfe->SetFloat(spouse, document, 0.0);
    if (nursingHome)
        nursingHome();
}

int SupportPayments(CalcContext& ctx, int spouse, int document)
{
    ctx.GetFNS()->UnterstBeduerfGespeichert->SetBoolean(spouse, document, true);
    return ctx.Inputs().AgBUnbeschraenkt;
}

int LossDeduction()
{
    return 0;
}

int TSpendenBasis::Amount(const CalcContext& /*ctx*/, int /*spouse*/, int /*document*/) const
{
    return 0;
}

// Gives the same amount whichever spouse or document is asked for, so adding up both spouses would
// count it twice.
int TParteispenden::Amount(const CalcContext& ctx, int /*spouse*/, int /*document*/) const
{
    return ctx.Inputs().Parteispenden;
}

} // namespace px::taxcalc
