/*
 * Turns the tariff tax of one person and assessment variant into the tax left after reductions,
 * with its inputs taken from the field tree. The last function is the entry: it first has the
 * building child benefit computed and parked in the run state, then runs the subtraction chain,
 * which picks that value up. The chain takes the foreign credit off first, because the trade
 * credit is measured on what remains. Helpers with no source figure answer 0, so the arithmetic
 * and the written fields stay complete. Flooring at 0 happens in the entry function, not in the
 * chain.
 */
#include "taxcalc/uSteuerermaessigungen.h"

#include "taxcalc/CalcContext.h"
#include "taxcalc/uCalcRoutines.h"
#include "taxcalc/uKinder.h"
#include "taxcalc/uSummeEinkuenfte.h"

#include <algorithm>
#include <cmath>

namespace px::taxcalc {

namespace {

// Whole cents let two amounts be compared without floating-point residue: 99.999999 and 100.0 both
// become 10000.
long long cents(double x)
{
    return std::llround(x * 100.0);
}

} // namespace

double ForeignTaxCredit(double /*capitalReceipts*/, double /*saversAllowances*/, double /*costLumpSums*/,
                        bool /*noLumpSum1*/, bool /*noLumpSum2*/, double /*tax*/, double /*sumOfIncomes*/)
{
    return 0.0;
}

double TradeTaxBaseAmount()
{
    return 0.0;
}

double TradeTaxShareOfGains()
{
    return 0.0;
}

// Limits 1.8 times the trade tax base to the part of the tax that falls on business income. While
// TradeTaxBaseAmount answers 0, the result cannot rise above 0.
double BusinessIncomeReduction(CalcContext& ctx, bool withNotes, double tax)
{
    const TFNS& f = *ctx.GetFNS();
    const int spouse = ctx.PersonIndex();
    const int doc = ctx.Document();
    const bool joint = doc == docZusammenVA;
    const int gain = TTaxConsts::AbrundenEuro(TradeTaxShareOfGains());
    int exempt = 0;
    double b = f.EinkGewerbebetr->GetFloat(spouse, doc) - DisposalGainShare(ctx.TaxYear(), gain, exempt, 0);
    double base = TradeTaxBaseAmount();
    if (joint) {
        b += f.EinkGewerbebetr->GetFloat(1, docZusammenVA) - DisposalGainShare(ctx.TaxYear(), gain, exempt, 0);
        base += TradeTaxBaseAmount();
    }
    double reduction = 0.0;
    if (b > 0) {
        const double sum = SummeEinkuenfteVeranlagung(f, spouse, doc);
        // A sum below the business income would give a factor above 1, so the share is held at the
        // whole tax. Otherwise it is proportional: 30,000 of 60,000 with a tax of 10,000 gives
        // 5,000. The divisor is at least b, hence above 0.
        const double share = sum < b ? tax : b / sum * tax;
        reduction = std::min(1.8 * base, share);
        if (withNotes)
            Hinweis(5344, {base, 1.8 * base, share});
    }
    return TTaxConsts::AufrundenEuro(reduction);
}

void BuildingChildBenefit(CalcContext& ctx)
{
    TFNS& f = *ctx.GetFNS();
    TRunState& run = ctx.Run();
    const int spouse = ctx.PersonIndex();
    const int doc = ctx.Document();
    int uncounted = 0;
    const int a = KinderMitFbZaehlen(ctx, uncounted);
    // The stored result of earlier years answers 0, so the earlier-years check never runs.
    (void)GespeichertesErgebnis();
    double benefit = 0.0;
    // ComputeSumOfIncomes resets this field to 0, so an amount counts only if it is set after that
    // call. At 0 there is neither a benefit nor a note about uncounted children.
    const int perChild = f.Baukindergeld_Pro_Kind->GetInteger(spouse, doc);
    if (perChild > 0) {
        benefit = (a < 1 || run.HomeOwnershipIncomeLimit) ? 0.0 : double(a) * perChild;
        if (uncounted == 1)
            HinweisOhneArgumente(5336);
        else if (uncounted > 1)
            HinweisOhneArgumente(5335);
    }
    if (doc == docGetrennteVA && benefit > 0) {
        // Shares of the home-ownership deduction: none in this library.
        const double own = 0.0;
        const double other = 0.0;
        // With both shares 0 the guard avoids 0/0 and yields factor 0, so a separate assessment
        // ends with no benefit.
        const double factor = own + other > 0 ? own / (own + other) : 0.0;
        Hinweis(5342, {own, other, benefit, benefit * factor});
        benefit *= factor;
    }
    f.AnzahlBaukinder->SetInteger(spouse, doc, a);
    run.BuildingChildBenefit = benefit;
}

// Overwrites all four outputs with 0 and clears the three flags, for side variants as well as the
// main one.
void HouseholdServicesReduction(CalcContext& ctx, double& percent, double& mini, double& insured, bool /*isMain*/,
                                double& services)
{
    TFNS& f = *ctx.GetFNS();
    const int spouse = ctx.PersonIndex();
    const int doc = ctx.Document();
    percent = 0.0;
    mini = 0.0;
    insured = 0.0;
    services = 0.0;
    f.StErmHHNahMiniDa->SetBoolean(spouse, doc, false);
    f.StErmHHNahSVPflDa->SetBoolean(spouse, doc, false);
    f.StErmHHNahDienstlDa->SetBoolean(spouse, doc, false);
}

// May return a negative amount; AssessedTaxAfterReductions does the flooring.
double TaxAfterReductions(CalcContext& ctx, bool withNotes, bool isMain, double& tradeReduction, double added,
                          double tariffTax)
{
    TFNS& f = *ctx.GetFNS();
    const int spouse = ctx.PersonIndex();
    const int doc = ctx.Document();
    const bool joint = doc == docZusammenVA;
    const auto both = [&](const TFastNodeAccess* a) {
        return a->GetFloat(spouse, doc) + (joint ? a->GetFloat(1, docZusammenVA) : 0.0);
    };
    const double g = ForeignTaxCredit(both(f.EinnKapV), both(f.Sparerfreibetrag), both(f.WkPb_Kapitalvermoegen),
                                      f.WkPb_Kapitalvermoegen->GetFloat(spouse, doc) == 0,
                                      joint && f.WkPb_Kapitalvermoegen->GetFloat(1, docZusammenVA) == 0, tariffTax,
                                      SummeEinkuenfteVeranlagung(f, spouse, doc));
    const double t = tariffTax - g;
    tradeReduction = BusinessIncomeReduction(ctx, withNotes, t);
    double percent = 0.0, mini = 0.0, insured = 0.0, services = 0.0;
    HouseholdServicesReduction(ctx, percent, mini, insured, isMain, services);
    // Relies on BuildingChildBenefit having run for this variant; otherwise an earlier variant's
    // amount would be deducted.
    const double building = ctx.Run().BuildingChildBenefit;
    // Side variants compute the same figures but must not overwrite those of the main variant.
    if (isMain) {
        f.Abzug_auslaendischer_Einkuenfte->SetFloat(spouse, doc, g);
        f.Ermaessigung_nach_Par_35_EStG->SetFloat(spouse, doc, tradeReduction);
        f.Baukindergeld->SetFloat(spouse, doc, building);
        f.StErmHHNahMini->SetFloat(spouse, doc, mini);
        f.StErmHHNahSVPfl->SetFloat(spouse, doc, insured);
        f.StErmHHNahDienstl->SetFloat(spouse, doc, services);
        f.StErmHHNahProz->SetFloat(spouse, doc, percent);
    }
    return t - tradeReduction - f.BeitrSpendenParteiAbzugNach34g->GetFloat(spouse, doc)
           - f.SpendenabzWahlverein->GetFloat(spouse, doc) - building - mini - insured - services
           + f.Hinzuzurech_AltersVZul->GetFloat(spouse, doc) + added;
}

double AssessedTaxAfterReductions(CalcContext& ctx, bool isMain)
{
    BuildingChildBenefit(ctx);
    const TRunState& run = ctx.Run();
    double trade = 0.0;
    double r = TaxAfterReductions(ctx, true, isMain, trade, run.AddedChildBenefit, run.TotalTariffTax);
    TFastNodeAccess* field = ctx.GetFNS()->Steuer_nach_Abzug_der_Ermaessigungen;
    // An unchanged tax is stored as 0 although r itself is returned, so a 0 in the field does not
    // prove that no tax is due. A changed one is floored: 5,000 less 5,200 gives 0, not -200.
    if (cents(r) != cents(run.TotalTariffTax)) {
        r = std::max(r, 0.0);
        field->SetFloat(ctx.PersonIndex(), ctx.Document(), r);
    } else {
        field->SetFloat(ctx.PersonIndex(), ctx.Document(), 0.0);
    }
    return r;
}

} // namespace px::taxcalc
