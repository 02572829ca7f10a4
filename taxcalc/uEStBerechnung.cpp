/*
 * Computes the income tax of one run, from the input records to the solidarity surcharge.
 * ComputeIncomeTaxRun fills the records, ComputeIncomeTax obtains the sum of incomes and the wage
 * records, and MainComputation then works out the income, the hardship relief, the pension and
 * child comparisons and the final tax. The steps pass their results on through the run state and
 * the tax fields of the context, so their order matters and many fields are written several times.
 * Trial computations overwrite the same places as the real one, which is why the main variant runs
 * last.
 */
#include "taxcalc/uEStBerechnung.h"

#include "taxcalc/CalcContext.h"
#include "taxcalc/uAussergewBelastung.h"
#include "taxcalc/uCalcRoutines.h"
#include "taxcalc/uEntlastungen.h"
#include "taxcalc/uKiStSoli.h"
#include "taxcalc/uKinder.h"
#include "taxcalc/uSonderausgaben.h"
#include "taxcalc/uSteuerermaessigungen.h"
#include "taxcalc/uSummeEinkuenfte.h"
#include "taxcalc/uVermoegensbildung.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace px::taxcalc {

namespace {

// Drops the fraction toward zero (3.9 gives 3, -3.9 gives -3) and stops at the int limits, because
// converting a larger double to int is undefined.
int truncInt(double v)
{
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return int(std::trunc(v));
}

bool isJointDoc(const CalcContext& ctx)
{
    return ctx.Document() == docZusammenVA;
}

// Runs with the hint sink suspended (hint numbers -2 and -3 mark begin and end).
struct HintsSuspended {
    HintsSuspended() { HinweisOhneArgumente(-2); }
    ~HintsSuspended() { HinweisOhneArgumente(-3); }
    // A copy would send a second end mark for a single begin mark, so copying is ruled out. The
    // destructor sends the end mark on leaving the block, also when an exception does it.
    HintsSuspended(const HintsSuspended&) = delete;
    HintsSuspended& operator=(const HintsSuspended&) = delete;
};

} // namespace

// --- preparation

void PrepareBasicData(CalcContext& ctx, TW010& w010)
{
    TFNS& f = *ctx.GetFNS();
    const TBerechEingaben& in = ctx.Inputs();
    const int year = ctx.TaxYear();
    const bool joint = isJointDoc(ctx);
    // DateToYMD answers -1 for a missing date; it becomes 0 here, the value a freshly cleared
    // record is given for dates that are not set.
    const auto ymd = [](double date) { return std::max(0, DateToYMD(date)); };
    // Clearing the whole record first keeps the wife's dates of an earlier joint run out of a run
    // for one person.
    w010 = TW010();
    w010.GeburtstagStpfl = ymd(in.GeburtstagStpfl);
    if (joint) {
        w010.GeburtstagEhefrau = ymd(in.GeburtstagEhepartner);
        w010.EhefrauJahrBeginn = year * 10000 + 101;
        w010.EhefrauJahrEnde = year * 10000 + 1231;
    }
    w010.PersonJahrBeginn = year * 10000 + 101;
    w010.PersonJahrEnde = year * 10000 + 1231;

    const int spouse = ctx.PersonIndex();
    const int doc = ctx.Document();
    f.ReliGemeinschKenn->SetInteger(spouse, doc, in.ReliKennung(spouse));
    f.Bundesland->SetInteger(spouse, doc, in.BundeslandKennung(0));
    if (joint) {
        f.ReliGemeinschKenn->SetInteger(1, docZusammenVA, in.ReliKennung(1));
        f.Bundesland->SetInteger(1, docZusammenVA, in.BundeslandKennung(1));
    }
}

// Resets the contribution record, then copies the entered contributions into the tax fields.
// Persons are counted from 1 but the field slots from 0, so the wife is person 2 in slot 1 of the
// joint document.
void PrepareContributionData(CalcContext& ctx, int person, TW013& w013)
{
    TFNS& f = *ctx.GetFNS();
    const TBerechEingaben& in = ctx.Inputs();
    const int spouse = ctx.PersonIndex();
    const int doc = ctx.Document();
    w013.PflegePbGewaehrt1 = false;
    w013.PflegePbGewaehrt2 = false;
    w013.PflegeFlag3 = false;
    w013.Unbenutzt = false;
    w013.PflegeErstattungen = 0;
    w013.PflegePbTeiler = 0;
    w013.PflegeKosten = 0;
    f.PrivatVersOhneKapWahlNettoBeitraege->SetFloat(spouse, doc, in.VersicherungOhneKapitalwahl);
    f.PrivatVersMitKapWahlNettoBeitraege->SetFloat(spouse, doc, in.VersicherungMitKapitalwahl);
    f.RentenVersGesetzlBeruflRuerup->SetFloat(spouse, doc, TTaxConsts::AufrundenEuro(in.RuerupBeitraege));
    w013.SpendenWissenschaftlich = in.SpendenWissenschaftlich;
    w013.SpendenKirchlich = in.SpendenKirchlich;
    w013.SpendenStiftungNeu = 0;
    w013.SpendenStiftungAndere = 0;

    const auto contributions = [&](int personNumber, int s, int d) {
        // The person object is temporary and serves just to read its three contribution inputs; it
        // is released when the lambda returns.
        const std::unique_ptr<TArbNehmerBase> e = ctx.CreatePerson(personNumber);
        f.ANSoziVersOhnRentenv->SetFloat(s, d, e->SoziVersOhneRVEingabe());
        f.ANAnteilGesetzlRentenv->SetFloat(s, d, e->ANAnteilRVEingabe());
        f.AGAnteilGesetzlRentenv->SetFloat(s, d, e->ArbeitgeberRVEingabe());
    };
    contributions(person, spouse, doc);
    if (isJointDoc(ctx))
        contributions(2, 1, docZusammenVA);
}

// The returned flag tells ComputeIncomeTax whether to bring in the wife. TabellenStufe is the
// switch that RoundToTableStep asks for from 2004 on.
bool PrepareAssessmentData(CalcContext& ctx, TW070& w070, int stepFlag)
{
    w070.Steuerjahr = ctx.TaxYear();
    w070.Zusammenveranlagung = isJointDoc(ctx);
    w070.TabellenStufe = stepFlag != 0;
    return w070.Zusammenveranlagung;
}

// Goes through the complete list before answering, so one message can name several gaps, for
// example "w010 nil, w070 nil". The caller may pass no error string.
int CheckRunInputs(const TRunInputs& in, QString* error)
{
    const std::pair<const void*, const char*> checks[] = {
        {in.w010, "w010 nil"}, {in.w013, "w013 nil"}, {in.AnEm, "AnEm nil"},          {in.AnEf, "AnEf nil"},
        {in.w070, "w070 nil"}, {in.w086, "w086 nil"}, {reinterpret_cast<const void*>(in.pPasFuncs), "pPasFuncs nil"}};
    QStringList missing;
    for (const auto& [p, text] : checks)
        if (!p)
            missing << QString::fromLatin1(text);
    if (missing.isEmpty())
        return 1;
    if (error)
        *error = missing.join(QStringLiteral(", "));
    return -1;
}

// The records are merely tested for null here, and MainComputation receives the context alone.
// AgeRelief, for example, takes the birth dates from ctx.WorkRecords(), so a record held elsewhere
// would pass the check without being used there.
int StartComputation(CalcContext& ctx, const TRunInputs& inputs, QString* error)
{
    const int check = CheckRunInputs(inputs, error);
    if (check != 1)
        return check;
    MainComputation(ctx);
    return 1;
}

int ComputeIncomeTax(CalcContext& ctx, bool joint, int person, TW013* w013, TW010* w010, TW086* w086, TW070* w070)
{
    TRunState& run = ctx.Run();
    // The income side reads the run's persons and divisor, so they are known before it runs.
    run.TaxYear = ctx.TaxYear();
    run.PersonCount = joint ? 2 : 1;
    // Provisional value: SetUpRun sets the divisor again and then also counts mercy splitting,
    // which gives 2 for a single person.
    run.SplitDivisor = joint ? 2 : 1;

    TArbNehmerBase& employee = ctx.Person(person);
    TArbNehmerBase* wife = joint ? &ctx.Person(2) : nullptr;
    ComputeSumOfIncomes(ctx, ctx.PersonIndex(), ctx.Document(), &employee, wife);
    WriteCapitalFormingPayments(ctx);

    // The wage records must be filled before StartComputation, since the age relief and the
    // hardship relief read the wages from the run state.
    employee.ArbeitnehmerSatz(run.AnEm);
    if (wife)
        wife->ArbeitnehmerSatz(run.AnEf);
    else
        run.AnEf = TArbeitnehmerSatz();
    // Without a wife her wage record is emptied above, otherwise HardshipRelief could find wages
    // left from an earlier joint run.
    employee.SetGemeinsam(joint);
    if (wife)
        wife->SetGemeinsam(joint);

    TRunInputs in;
    in.w010 = w010;
    in.w013 = w013;
    in.AnEm = &run.AnEm;
    in.AnEf = &run.AnEf;
    in.w070 = w070;
    in.w086 = w086;
    in.pPasFuncs = &PasFuncText;
    QString error;
    if (StartComputation(ctx, in, &error) != 1)
        throw ETaxRunError(QStringLiteral("Die Berechnung ist nicht möglich: %1").arg(error));
    // Success is the one way to get here; a failed check leaves by ETaxRunError.
    return 0;
}

// Entry point of a run. The null test comes first because the preparation steps take the records
// by reference; the message is built by CheckRunInputs, so it reads the same as one raised later.
// The w086 record is passed on as it comes, while the other three are filled here.
int ComputeIncomeTaxRun(CalcContext& ctx, TW010* w010, TW013* w013, TW070* w070, int stepFlag, TW086* w086)
{
    if (!w010 || !w013 || !w070 || !w086) {
        TRunInputs in{w010, w013, &ctx.Run().AnEm, &ctx.Run().AnEf, w070, w086, &PasFuncText};
        QString error;
        CheckRunInputs(in, &error);
        throw ETaxRunError(QStringLiteral("Die Berechnung ist nicht möglich: %1").arg(error));
    }
    PrepareBasicData(ctx, *w010);
    PrepareContributionData(ctx, ctx.CurrentPerson(), *w013);
    const bool joint = PrepareAssessmentData(ctx, *w070, stepFlag);
    return ComputeIncomeTax(ctx, joint, ctx.CurrentPerson(), w013, w010, w086, w070);
}

// --- the run

void SetUpRun(CalcContext& ctx)
{
    // Reset would also wipe the two wage records that ComputeIncomeTax has just filled, so they
    // are saved before it and put back after it.
    TRunState& run = ctx.Run();
    const TArbeitnehmerSatz anEm = run.AnEm;
    const TArbeitnehmerSatz anEf = run.AnEf;
    run.Reset();
    run.AnEm = anEm;
    run.AnEf = anEf;
    run.TaxYear = ctx.TaxYear();
    const bool joint = isJointDoc(ctx);
    run.PersonCount = joint ? 2 : 1;
    const bool mercySplitting = ctx.GetFNS()->Gnadensplitting->GetBoolean(ctx.PersonIndex(), ctx.Document());
    run.SplitDivisor = joint || mercySplitting ? 2 : 1;
    // Counts the child records that exist. MainComputation later walks the numbers 1 to
    // ChildCount, so children need to be numbered without gaps.
    for (int n = 1; n <= kMaxKinder; ++n)
        if (Kindsatz(ctx, n))
            ++run.ChildCount;
    // ComputeIncome subtracts this field, so an allowance of an earlier run must be gone before;
    // MainComputation calls AlleinErzFbSetzen afterwards when there are children.
    TAlleinErzBase::ResetSingleParentAllowance(ctx, ctx.PersonIndex(), ctx.Document());
}

// Works down from the sum of incomes to the income and rewrites the fields on the way.
// MainComputation calls it again after changing AltVorsAnsatz, so that the fields and the result
// fit the deduction then in force. The fields get whole amounts, while the returned income keeps
// its fraction for the later subtraction of allowances.
double ComputeIncome(CalcContext& ctx, double sumOfIncomes)
{
    TFNS& f = *ctx.GetFNS();
    TRunState& run = ctx.Run();
    const int s = ctx.PersonIndex();
    const int d = ctx.Document();

    run.TotalIncomeAmount = sumOfIncomes - AgeRelief(ctx, s, d) - f.AlleinErziehFb->GetFloat(s, d)
                            - f.Freibetrag_LuF->GetFloat(s, d);
    f.GdE->SetFloat(s, d, std::trunc(run.TotalIncomeAmount));

    double income = run.TotalIncomeAmount - LossDeduction() - SonderausgabenBerechnen(ctx)
                    - f.Vorkosten_10_i->GetFloat(s, d) - f.Steuerbeg_Par_10e->GetFloat(s, d);

    if (d == docGetrennteVA) {
        // The per-spouse burden amount of the separate assessment has no source here.
        const int separateBurden = 0;
        income -= separateBurden;
    } else {
        // The help fields are zeroed inside before the callback runs, so whatever the nursing-home
        // step writes there survives until the sum below reads it.
        HouseholdHelp(ctx, s, d, [&] { PflegeheimBerechnen(ctx); });
        f.SonstAGBNachAbzugZumutbB->SetFloat(s, d, SonstigeAgbBerechnen(ctx));
        f.Unterhaltsaufwendungen->SetFloat(s, d, SupportPayments(ctx, s, d));
        if (run.ChildCount > 0) {
            f.Ausbildungsfreibetrag->SetFloat(s, d, AusbildungsFbBerechnen(ctx));
            f.Kinderbetreuungskosten->SetFloat(s, d, KinderbetreuungskostenBetrag());
        } else {
            // Zeros are written on purpose: the sum below reads these fields back, and values of
            // an earlier run would otherwise be deducted.
            f.Ausbildungsfreibetrag->SetFloat(s, d, 0);
            f.Kinderbetreuungskosten->SetFloat(s, d, 0);
        }
        bool missing = false;
        int disabled = 0;
        int survivors = 0;
        BehindertenPauschbetraege(ctx, missing, disabled, survivors);
        // Most parts are read from the fields and not from local results, so each step above has
        // to be finished by now.
        const double k = f.SonstAGBNachAbzugZumutbB->GetFloat(s, d) + disabled + survivors
                         + f.Pflege_Pauschbetrag->GetFloat(s, d) + f.Unterhaltsaufwendungen->GetFloat(s, d)
                         + f.Ausbildungsfreibetrag->GetFloat(s, d) + f.Kinderbetreuungskosten->GetFloat(s, d)
                         + f.AltenPflegeheimAbzug->GetFloat(s, d) + f.Haushaltshilfe->GetFloat(s, d);
        income -= k;
        f.Summe_agB->SetFloat(s, d, k);
    }
    f.Einkommen->SetFloat(s, d, std::trunc(income));
    return income;
}

// Relief for small incomes besides wages. The result goes into the Haerteausgleich field, from
// which the tax variants and the child comparison take it, so this has to run before them.
int HardshipRelief(CalcContext& ctx)
{
    TFNS& f = *ctx.GetFNS();
    const TRunState& run = ctx.Run();
    const int s = ctx.PersonIndex();
    const int d = ctx.Document();
    const bool joint = isJointDoc(ctx);
    const TTaxConsts k = ctx.Consts();

    const int e = truncInt(f.Einkuenfte_Arbeitnehmer->GetFloat(s, d));
    const int e2 = joint ? truncInt(f.Einkuenfte_Arbeitnehmer->GetFloat(1, docZusammenVA)) : 0;
    int r = 0;
    if (e != 0 || e2 != 0 || run.AnEm.Arbeitslohn != 0 || run.AnEf.Arbeitslohn != 0) {
        // Both spouses' employment income is taken off the joint sum; for a single person e2 is 0.
        double other = SummeEinkuenfteVeranlagung(f, s, d) - e - e2
                       + ctx.CreatePerson(ctx.CurrentPerson())->HaerteBetrag(e);
        // The age relief counts against the other income only beyond 40 % of the wage. Nothing
        // here fills the current-wage field, so the wage total of the employee record stands in.
        const auto ageShare = [&](int sp, int dc) {
            double current = f.LfdLohn->GetFloat(sp, dc);
            if (current == 0.0)
                current = (sp == 1 && joint ? run.AnEf : run.AnEm).Arbeitslohn;
            const double wage = current - f.VersorgungsBez->GetFloat(sp, dc);
            // With a wage of 1000 after pension payments, a relief of 500 counts with 500 - 400 =
            // 100, and one of 300 counts with 0.
            return std::max(0.0, f.Altersentlastungsbetrag->GetFloat(sp, dc) - std::trunc(wage * 40.0 / 100.0));
        };
        double age = ageShare(s, d);
        if (joint) {
            other += ctx.CreatePerson(2)->HaerteBetrag(e2);
            age += ageShare(1, docZusammenVA);
        }
        const int m = truncInt(other - age - f.Freibetrag_LuF->GetFloat(s, d));
        if (m >= 1) {
            const int limit = k.HaerteausgleichGrenze();
            // With a limit of 410 and nothing to subtract, other income of 300 is relieved in
            // full, 600 by 820 - 600 = 220, and 900 not at all.
            if (other > limit)
                r = m < 2 * limit ? 2 * limit - m : 0;
            else
                r = m;
            // The relief can't exceed the amount it relieves: if other is 500 and m is 300, the
            // formula gives 820 - 300 = 520, which is cut to 300.
            r = std::clamp(r, 0, m);
        }
    }
    f.Haerteausgleich->SetFloat(s, d, r);
    return r;
}

// Computes the assessed tax for the given income less the child allowances. The main variant first
// taxes a fictitious income with all child allowances as the base of the surcharges, then the real
// one; other variants do just the second part. HardshipRelief must have run before.
void ComputeTaxVariant(CalcContext& ctx, int month, int child, double& allowances, bool withChurchTaxBase,
                       TaxVariant& variant, double income, double carried)
{
    TFNS& f = *ctx.GetFNS();
    TRunState& run = ctx.Run();
    const int s = ctx.PersonIndex();
    const int d = ctx.Document();
    const bool main = month == 13 && child == 0;

    allowances = 0.0;
    // These three values describe the main variant, so they restart here; leftovers from a trial
    // would otherwise reach the surcharge.
    if (main) {
        run.FictitiousAllowances = 0.0;
        run.TaxCutByFictitiousAllowances = 0.0;
        run.AddedChildBenefit = 0.0;
    }
    if (run.ChildCount > 0) {
        allowances = KinderFbBuchen(ctx, month, child, run.FictitiousAllowances);
        if (main)
            f.abzf_Kinderfreibetraege->SetFloat(s, d, std::nearbyint(allowances));
        else
            allowances += carried;
    }
    if (main)
        KinderInBaumSchreiben(ctx, s, d);

    // The fraction is cut after the allowances are off and before the relief: 30000.90 - 5808
    // gives 24192, and a relief of 220 leaves 23972.
    run.TaxableIncome = truncInt(income - allowances) - truncInt(f.Haerteausgleich->GetFloat(s, d));
    f.zvE->SetFloat(s, d, run.TaxableIncome);
    variant.Silent = month != 13 && child != 0;
    variant.MarginalRate = 0.0;

    double progressionRate = 0.0;
    double fictitiousTax = 0.0;
    if (main) {
        // The guard lives until the end of this block, so the hints of the fictitious computation
        // are held back while those of the real one below are not.
        const HintsSuspended quiet;
        double childBenefit = 0.0;
        const double topUp = FiktiveKinderFbSumme(ctx, childBenefit);
        f.AufstockungAufJahresKinderFb->SetFloat(s, d, topUp);
        f.BeiZuschlagStHinzuzurechKiGeld->SetFloat(s, d, childBenefit);

        // The surcharges always take every child allowance, for the whole year.
        const int fictitiousTaxable = run.TaxableIncome - truncInt(topUp + run.FictitiousAllowances);
        double trade = 0.0;
        variant.TaxableIncome = fictitiousTaxable;
        ComputeSpecialRates(ctx, s, d, variant, progressionRate);
        fictitiousTax =
            std::max(0.0, TaxAfterReductions(ctx, false, false, trade, run.AddedChildBenefit, run.TotalTariffTax));

        if (withChurchTaxBase) {
            variant.TaxableIncome = fictitiousTaxable + HalfIncomeTaxFree(ctx, s, d);
            ComputeSpecialRates(ctx, s, d, variant, progressionRate);
            // With the child benefit of the allowance months added; the church tax takes it off
            // again, so its base is the tax on the income less every child allowance.
            double churchBase =
                std::max(0.0, TaxAfterReductions(ctx, false, false, trade, childBenefit, run.TotalTariffTax));
            double tradeForChurch = 0.0;
            // The cents cut from the base move over to the trade part. With a base of 1000.60 and
            // trade of 50.70, the fields get 1000 and floor(0.60 + 50.70) = 51. The base must
            // therefore still have its fraction here.
            if (trade != 0.0)
                tradeForChurch = std::floor(churchBase + trade - std::floor(churchBase));
            churchBase = std::floor(churchBase);
            f.ESt_fuer_KiSt->SetFloat(s, d, churchBase);
            f.GewAbzugP35FuerKiSt->SetFloat(s, d, tradeForChurch);
        }
    }

    // The real income comes after the fictitious ones, so the variant handed back and the run
    // state describe the assessed tax.
    variant.TaxableIncome = run.TaxableIncome;
    ComputeSpecialRates(ctx, s, d, variant, progressionRate);
    if (main)
        WriteTariffResult(ctx, s, d, run.TaxableIncome, progressionRate);
    run.AssessedTax = truncInt(AssessedTaxAfterReductions(ctx, main));

    if (main) {
        // An assessed tax of 5000 against a fictitious tax of 4200.50 gives 799.50; a negative
        // difference counts as 0. The solidarity surcharge reads the stored field.
        run.TaxCutByFictitiousAllowances = std::max(0.0, run.AssessedTax - fictitiousTax);
        f.hinzuzurechnendes_Kindergeld->SetFloat(s, d, run.AddedChildBenefit);
        f.FiktiveKinderFb->SetFloat(s, d, run.FictitiousAllowances);
        f.EStErmDurchFiktiveKinderFb->SetFloat(s, d, run.TaxCutByFictitiousAllowances);
    }
}

// Decides for each child between benefit and allowances. KindergeldVergleich drives the comparison
// and calls taxWith for the tax at a given allowance. The trials leave their own taxable income
// and tax in the run state and in zvE, so a main variant has to follow.
double CompareChildAllowances(CalcContext& ctx, double income)
{
    TRunState& run = ctx.Run();
    const HintsSuspended quiet;
    run.FictitiousAllowances = 0.0;
    run.TaxCutByFictitiousAllowances = 0.0;
    run.AddedChildBenefit = 0.0;
    TaxVariant variant;
    const TFNS& f = *ctx.GetFNS();
    const int hardship = truncInt(f.Haerteausgleich->GetFloat(ctx.PersonIndex(), ctx.Document()));
    // The children's part books the months and keeps the savings; each comparison run is a
    // silent tax variant on the allowances it hands over (carried allowances included).
    const auto taxWith = [&](double allowances) {
        run.TaxableIncome = truncInt(income - allowances) - hardship;
        ctx.GetFNS()->zvE->SetFloat(ctx.PersonIndex(), ctx.Document(), run.TaxableIncome);
        variant.Silent = true;
        // One variant object serves all trials, so its settings are restored for each of them.
        variant.MarginalRate = 0.0;
        variant.TaxableIncome = run.TaxableIncome;
        double rate = 0.0;
        ComputeSpecialRates(ctx, ctx.PersonIndex(), ctx.Document(), variant, rate);
        run.AssessedTax = truncInt(AssessedTaxAfterReductions(ctx, false));
        return double(run.AssessedTax);
    };
    return KindergeldVergleich(ctx, income, taxWith);
}

// Runs the steps in their required order: set-up, income, hardship relief, pension comparison,
// child comparison, final variant, surcharge. The two comparisons change fields for their trials,
// and the income is computed anew after each so that the final variant starts from matching
// values.
void MainComputation(CalcContext& ctx)
{
    TFNS& f = *ctx.GetFNS();
    TRunState& run = ctx.Run();
    const int s = ctx.PersonIndex();
    const int d = ctx.Document();
    const bool joint = isJointDoc(ctx);

    SetUpRun(ctx);
    if (run.ChildCount > 0) {
        KinderMonateAuswerten(ctx);
        AlleinErzFbSetzen(ctx);
    }

    // The first income is meant to be free of the pension deduction, so a value of an earlier run
    // is removed before ComputeIncome.
    f.AltVorsAnsatz->SetFloat(s, d, 0);
    const double sumOfIncomes = SummeEinkuenfteVeranlagung(f, s, d);
    double r = ComputeIncome(ctx, sumOfIncomes);
    HardshipRelief(ctx);

    // Pension contract: the deduction stays only when it saves more than the allowance.
    const int deduction = RiesterAbzugBerechnen(ctx);
    if (deduction < 1) {
        f.AltVorsAnsatz->SetFloat(s, d, 0);
        f.Hinzuzurech_AltersVZul->SetFloat(s, d, 0);
    } else {
        const HintsSuspended quiet;
        TaxVariant variant;
        // The children have not been compared yet. A saving above 0 means that the allowances
        // apply, so this large value marks them as applying to every child in both trials.
        run.ChildTaxSaving.fill(2147483647.0);
        double allowances = 0.0;
        ComputeTaxVariant(ctx, 13, 0, allowances, false, variant, r, 0.0);
        // Added child benefit and added pension allowance are taken off, by the same formula in
        // both trials, so that the difference shows the effect of the deduction.
        const double without =
            run.AssessedTax - run.AddedChildBenefit - f.Hinzuzurech_AltersVZul->GetFloat(s, d);
        f.AltVorsEStOhne->SetFloat(s, d, without);

        f.AltVorsAnsatz->SetFloat(s, d, deduction);
        r = ComputeIncome(ctx, sumOfIncomes);
        ComputeTaxVariant(ctx, 13, 0, allowances, false, variant, r, 0.0);
        const double with = run.AssessedTax - run.AddedChildBenefit - f.Hinzuzurech_AltersVZul->GetFloat(s, d);
        f.AltVorsEStMit->SetFloat(s, d, with);
        f.AltVorsKinderFb->SetFloat(s, d, f.abzf_Kinderfreibetraege->GetFloat(s, d));

        double allowance = f.AltVorsZulAnsp->GetFloat(s, d) + f.AltVorsZulAnspVomEga->GetFloat(s, d);
        if (joint)
            allowance += f.AltVorsZulAnsp->GetFloat(1, docZusammenVA)
                         + f.AltVorsZulAnspVomEga->GetFloat(1, docZusammenVA);
        // With 5000 without, 4600 with the deduction and an allowance of 154, the saving of 400
        // wins and the 154 is recorded for adding back. If both are equal, the deduction is
        // dropped.
        if (without - with > allowance) {
            f.Hinzuzurech_AltersVZul->SetFloat(s, d, allowance);
        } else {
            f.AltVorsAnsatz->SetFloat(s, d, 0);
            f.Hinzuzurech_AltersVZul->SetFloat(s, d, 0);
        }
        // The last trial included the deduction, which may just have been dropped, so the income
        // and its fields are brought up to date.
        r = ComputeIncome(ctx, sumOfIncomes);
    }

    run.TaxableIncome = truncInt(r);

    if (run.ChildCount > 0) {
        // The comparison always applies the pension deduction.
        const double keptDeduction = f.AltVorsAnsatz->GetFloat(s, d);
        const double keptAddition = f.Hinzuzurech_AltersVZul->GetFloat(s, d);
        f.AltVorsAnsatz->SetFloat(s, d, deduction);
        f.Hinzuzurech_AltersVZul->SetFloat(s, d, 0);
        r = ComputeIncome(ctx, sumOfIncomes);
        CompareChildAllowances(ctx, r);
        // The outcome of the pension comparison is put back before the income is computed again;
        // in the other order the final tax would rest on the trial values.
        f.AltVorsAnsatz->SetFloat(s, d, keptDeduction);
        f.Hinzuzurech_AltersVZul->SetFloat(s, d, keptAddition);
        r = ComputeIncome(ctx, sumOfIncomes);
    }

    TaxVariant variant;
    double allowances = 0.0;
    // This call produces the final tax fields and is the one that asks for the church tax base.
    ComputeTaxVariant(ctx, 13, 0, allowances, true, variant, r, 0.0);

    if (run.ChildCount > 0) {
        for (int m = 1; m <= run.ChildCount; ++m) {
            TKindsatz* child = Kindsatz(ctx, m);
            if (!child)
                continue;
            // A positive saving means the allowances beat the benefit for this child, and its
            // benefit is then recorded as offset.
            const bool allowancesApply = run.ChildTaxSaving[size_t(m)] > 0;
            Hinweis(allowancesApply ? 5177 : 5094,
                    {m, PasFuncText(22) + QLatin1Char(' ') + PasFuncText(23) + QLatin1Char(' ') + PasFuncText(24)});
            if (allowancesApply)
                child->KindergeldVerrechnet = truncInt(ctx.Kinder().Werte(m).Kindergeld[12]);
            else
                HinweisOhneArgumente(1496);
        }
    }

    f.festzusetzende_ESt->SetFloat(s, d, run.AssessedTax);
    double refundedCorporationTax = f.Verguetete_KSt->GetFloat(s, d);
    if (joint)
        refundedCorporationTax += f.Verguetete_KSt->GetFloat(1, docZusammenVA);
    // Relies on the main variant just computed, which has set the assessed tax, the cut by
    // fictitious allowances and the added child benefit. Base, cap and full surcharge get fields
    // of their own, while the surcharge itself goes to WriteRateFields.
    const SolidaritySurchargeResult soli =
        SolidaritySurcharge(run.AssessedTax, f.EStErmDurchFiktiveKinderFb->GetFloat(s, d), run.AddedChildBenefit,
                            refundedCorporationTax, f.anzur_Koerperschaftsteuer->GetFloat(s, d), true, run.TaxYear,
                            run.SplitDivisor);
    f.BMG_fuer_Zuschlagsteuern_ab_1996->SetFloat(s, d, soli.Base);
    f.MaxBetSoli->SetFloat(s, d, soli.Cap);
    f.SoliBMGMalProz->SetFloat(s, d, soli.FullSurcharge);
    WriteRateFields(ctx, s, d, variant, soli.Surcharge);
}

} // namespace px::taxcalc
