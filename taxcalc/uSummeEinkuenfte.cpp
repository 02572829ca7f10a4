/*
 * Computes the kinds of income of a person, and in the joint document of the wife too, and writes
 * them into the field tree and work records. ComputeSumOfIncomes drives it: the kinds of income
 * come first, the several-years wage and farming allowance then read fields back, and the totals
 * come last, so the order of steps matters. The allowance functions before it work in whole euros
 * on figures passed as arguments. Kinds without an input are written as 0, so that no older value
 * enters the sums. The wife is person 1 of the joint document.
 */
#include "taxcalc/uSummeEinkuenfte.h"

#include "base/NumberDate.h"
#include "taxcalc/CalcContext.h"
#include "taxcalc/uCalcRoutines.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace px::taxcalc {

namespace {

bool isJoint(int document)
{
    return document == docZusammenVA;
}

// Writes a value for the person and, in the joint document, the same for the wife.
void setBoth(TFastNodeAccess* field, int spouse, int document, double value)
{
    field->SetFloat(spouse, document, value);
    if (isJoint(document))
        field->SetFloat(1, docZusammenVA, value);
}

// Follows the same rule as setBoth: outside the joint document only the given person's node is
// touched.
void setBothBool(TFastNodeAccess* field, int spouse, int document, bool value)
{
    field->SetBoolean(spouse, document, value);
    if (isJoint(document))
        field->SetBoolean(1, docZusammenVA, value);
}

// The percentage is a whole number, 50 for half. Converting it to double first keeps the product
// from overflowing int and keeps the fraction for the rounding.
int roundUpTo(int amount, int percent)
{
    return TTaxConsts::AufrundenEuro(amount * double(percent) / 100.0);
}

// "%.2n": two decimals with thousands separators.
QString formatAmount(double v)
{
    return germanLocale().toString(v, 'f', 2);
}

// The several-years wage of a person (ANAoEinkuenfte).
int SeveralYearsWage(CalcContext& ctx, const TArbNehmerBase& employee, int spouse, int document)
{
    // Regular and pension payments for several years are taken together. Below 1 euro the function
    // leaves early, so no explanatory text is issued either.
    const int amount = employee.LohnMehrjahrEingabe() + employee.VersorgungMehrjahrEingabe();
    if (amount < 1)
        return 0;
    const TFNS& fns = *ctx.GetFNS();
    const QString personText = spouse == 1 ? QStringLiteral("der Ehefrau ")
                               : ctx.Global().JointAssessment() ? QStringLiteral("des Ehemanns ")
                                                                : QString();
    // The lump sum, costs and pension allowance are read back from the tree, so the employment
    // fields must already be written for this person and document. The pensions passed here are
    // the regular ones without the several-years part, because MultiYearWage lets them use up the
    // allowance first.
    return MultiYearWage(true, QStringLiteral("Vom Arbeitslohn"), personText, employee.ZugeordneteWkEingabe(0),
                         employee.Arbeitslohn(), amount, int(fns.ArbeitnehmerPb->GetFloat(spouse, document)),
                         fns.ArbeitnehPbAnsetzen->GetBoolean(spouse, document),
                         int(fns.Wk_Arbeitnehmer->GetFloat(spouse, document)), employee.VersorgungEingabe(),
                         int(fns.Versorgungsfreibetrag->GetFloat(spouse, document)));
}

} // namespace

// Takes receipts r and r2 and expenses c and c2 of the person and the wife, and returns lump sum,
// allowance and net income for each, index 0 being the person. Expenses and lump sum exclude each
// other for the couple as a whole. Losses pass through to Net unchanged, since an allowance is set
// only against a positive amount.
SavingsAllowanceResult SavingsAllowance(int year, int r, int r2, int c, bool joint, int c2)
{
    const TTaxConsts consts(year);
    SavingsAllowanceResult res;
    // Without joint assessment the wife's figures are dropped, so they cannot enlarge the receipts
    // or tip the choice between lump sum and expenses.
    if (!joint) {
        r2 = 0;
        c2 = 0;
    }

    // 1. Lump sum, at most the receipts.
    int lumpSum = consts.WkPbKapital() * (joint ? 2 : 1);
    // The cap keeps the lump sum from creating a loss; the lower bound of 0 covers negative
    // receipts.
    if (r + r2 < lumpSum)
        lumpSum = std::max(r + r2, 0);

    // 2. Lump sum or actual expenses.
    int n = 0, n2 = 0;
    // The expenses are compared with the capped lump sum: receipts of 50 cap it at 50, so expenses
    // of 60 are applied and leave -10. The second condition matters when the lump sum is 0:
    // without it, expenses of 0 would count as applied.
    if (c + c2 < lumpSum || (c <= 0 && c2 <= 0)) {
        int own = lumpSum;
        int wife = 0;
        if (joint) {
            // A spouse without receipts gets no part of the lump sum; the other takes it whole.
            if (r <= 0) {
                own = 0;
                wife = lumpSum;
            } else if (r2 <= 0) {
                own = lumpSum;
            } else {
                // Splits in proportion to the receipts. A lump sum of 102 on receipts of 300 and
                // 700 gives 30.6, rounded to 31, and leaves 71 for the wife.
                own = int(std::nearbyint(double(lumpSum) / (r + r2) * r));
                // Avoids a net of 1 euro caused by rounding. With a lump sum of 102 on receipts of
                // 60 and 43 the share is 59, which is raised to 60; the wife gets 42 and still
                // stays within her 43.
                if (std::abs(own - r) == 1)
                    own = r;
                wife = lumpSum - own;
            }
        }
        res.LumpSum = {own, wife};
        n = r - own;
        n2 = r2 - wife;
    } else {
        res.ExpensesApplied = true;
        n = r - c;
        n2 = joint ? r2 - c2 : 0;
    }

    // 3. Saver's allowance; what one spouse leaves goes to the other.
    if (n > 0 || n2 > 0) {
        // The allowance is per person. With 1,000 each and nets of 400 and 1,500, the person uses
        // 400 and carries 600 over, so the wife can deduct her full 1,500 and 100 stays unused.
        const int allowance = consts.Sparerfreibetrag();
        int carry = 0;
        if (n > 0) {
            const int used = std::min(n, allowance + carry);
            carry = allowance + carry - used;
            res.Allowance[0] = used;
            n -= used;
        } else {
            carry = allowance;
        }
        if (joint) {
            if (n2 > 0) {
                const int used = std::min(n2, allowance + carry);
                carry = allowance + carry - used;
                res.Allowance[1] = used;
                n2 -= used;
            } else {
                // A wife with no positive net leaves her whole allowance in the carry, for use in
                // step 4.
                carry += allowance;
            }
        }
        // 4. The carry left by the wife serves the person.
        if (carry > 0 && (res.ExpensesApplied || n > 0) && n > 0) {
            const int used = std::min(carry, n);
            res.Allowance[0] += used;
            n -= used;
        }
    }
    res.Net = {n, n2};
    return res;
}

// Doubles the maximum for a couple and limits the allowance to their combined farming income, so
// one spouse's loss lowers it: 500 and -200 allow at most 300.
int FarmingAllowance(int year, bool joint, int income, int wifeIncome)
{
    if (income <= 0 && wifeIncome <= 0)
        return 0;
    const int maximum = TTaxConsts(year).FreibetragLuF() * (joint ? 2 : 1);
    const int incomes = income + (joint ? wifeIncome : 0);
    return std::max(0, std::min(maximum, incomes));
}

// Returns the taxable part of a disposal gain and sets exempt to the rest. The share is a
// percentage that scales both the allowance and the threshold.
int DisposalGainShare(int year, int gain, int& exempt, int share)
{
    if (gain == 0) {
        exempt = 0;
        return 0;
    }
    const TTaxConsts consts(year);
    const int threshold = roundUpTo(consts.Grenze17(), share);
    // Each euro above the threshold reduces the allowance by one euro. With a scaled allowance of
    // 4,500 and a threshold of 18,000, a gain of 20,000 leaves 2,500 exempt and 17,500 taxable.
    exempt = roundUpTo(consts.Freibetrag17(), share) - std::max(0, gain - threshold);
    exempt = std::max(exempt, 0);
    // A loss has no exempt part and is returned in full; for a gain the exempt part never exceeds
    // the gain, so the result cannot turn negative.
    exempt = gain < 0 ? 0 : std::min(exempt, gain);
    return gain - exempt;
}

// Reduces the several-years wage by the pension allowance and costs that the regular wage could
// not absorb. The wage total has to include the several-years wage, since that is subtracted from
// it again below.
int MultiYearWage(bool withText, const QString& source, const QString& personText, int allocatedCosts, int wageTotal,
                  int multiYearWage, int lumpSum, bool lumpSumApplied, int costs, int pensions, int pensionAllowance)
{
    // Part of the pension allowance the regular pensions leave.
    int h = 0;
    bool pensionText = false;
    if (pensionAllowance >= 1) {
        pensionText = true;
        // Regular pensions use the allowance first: pensions of 2,000 against an allowance of
        // 3,000 leave 1,000 for the several-years wage.
        h = pensions < pensionAllowance ? pensionAllowance - pensions : 0;
    }
    // Share of the costs.
    int c = 0;
    bool costText = false;
    if (costs >= 1) {
        costText = true;
        if (lumpSumApplied) {
            // This is the regular wage after the pension allowance it used; adding h takes back
            // the unused part. With a wage total of 10,000, of which 9,500 is for several years,
            // and no pensions, the rest is 500. A lump sum of 920 then leaves 420 to deduct here.
            const int rest = wageTotal + h - pensionAllowance - multiYearWage;
            c = rest < lumpSum ? lumpSum - rest : 0;
        } else {
            // Actual costs are not spread by calculation; the amount entered for this wage is
            // used, and a negative entry counts as 0.
            c = allocatedCosts < 1 ? 0 : allocatedCosts;
        }
    }
    const int result = std::max(0, multiYearWage - h - c);

    if (withText) {
        QString text = QStringLiteral("@z%1 für mehrere Jahre %2").arg(source, personText);
        const QString euro = EuroSymbol();
        if (costText && pensionText)
            text += QStringLiteral("%1wurden %2 %3 Werbungskosten und %4 %3 Versorgungsfreibetrag abgezogen.")
                        .arg(personText, formatAmount(c), euro, formatAmount(h));
        else if (costText)
            text += QStringLiteral("%1wurden %2 %3 Werbungskosten abgezogen.").arg(personText, formatAmount(c), euro);
        else if (pensionText)
            text += QStringLiteral("%1wurde ein Versorgungsfreibetrag in Höhe von %2 %3 abgezogen.")
                        .arg(personText, formatAmount(h), euro);
        EinkuenfteTextHinweis(0, text);
    }
    return result;
}

// Returns the net capital income, for the couple in the joint document. With write false it only
// calculates and leaves the tree untouched.
int CapitalIncome(CalcContext& ctx, int spouse, int document, bool write)
{
    TFNS& fns = *ctx.GetFNS();
    const TBerechEingaben& in = ctx.Inputs();
    const bool joint = isJoint(document);
    const int year = ctx.TaxYear();

    // No creditable surcharge or corporation tax has a source in this library.
    const auto writeCredits = [&](int s, int d) {
        fns.anzur_KSt_KapVermoegen->SetFloat(s, d, 0.0);
        fns.Verguetete_KSt->SetFloat(s, d, 0.0);
        fns.ZAbschl_Inl_Par_20->SetFloat(s, d, 0.0);
        fns.ZAbschl_And_EinkArt->SetFloat(s, d, 0.0);
        fns.EinnKapVermMitZabschl->SetFloat(s, d, 0.0);
        fns.SolZ_auf_KapSt->SetFloat(s, d, 0.0);
        fns.KapESt_Plus_Zinsabschlag->SetFloat(s, d, 0.0);
    };
    if (write) {
        writeCredits(spouse, document);
        if (joint)
            writeCredits(1, docZusammenVA);
    }

    // Receipts are rounded down and expenses up to whole euros, both in the taxpayer's favour,
    // before the allowances are worked out.
    const int r = TTaxConsts::AbrundenEuro(in.Kapitalertraege(spouse));
    const int r2 = joint ? TTaxConsts::AbrundenEuro(in.Kapitalertraege(1)) : 0;
    const int c = TTaxConsts::AufrundenEuro(in.AusgabenKapitalertraege(spouse));
    const int c2 = joint ? TTaxConsts::AufrundenEuro(in.AusgabenKapitalertraege(1)) : 0;
    const SavingsAllowanceResult s = SavingsAllowance(year, r, r2, c, joint, c2);

    if (write) {
        const auto put = [&](int sp, int d, int i, int receipts, int expenses) {
            fns.EinkKapitalverm->SetFloat(sp, d, s.Net[size_t(i)]);
            fns.EinnKapV->SetFloat(sp, d, receipts);
            fns.Sparerfreibetrag->SetFloat(sp, d, s.Allowance[size_t(i)]);
            fns.WkPb_Kapitalvermoegen->SetFloat(sp, d, s.LumpSum[size_t(i)]);
            // Expenses that lost against the lump sum are stored as 0, so the tree shows either
            // expenses or a lump sum for a person, not both.
            fns.Wk_Kapitalvermoegen->SetFloat(sp, d, s.ExpensesApplied ? expenses : 0);
        };
        put(spouse, document, 0, r, c);
        if (joint)
            put(1, docZusammenVA, 1, r2, c2);
    }
    return s.Net[0] + (joint ? s.Net[1] : 0);
}

int HalfIncomeTaxFree(CalcContext& /*ctx*/, int /*spouse*/, int /*document*/)
{
    return 0;
}

// Fills the parts of the other income and then adds them up from the tree, so the sum has to
// follow all the writes. Only the benefits field gets an input; the remaining parts are 0.
void OtherIncome(CalcContext& ctx, int spouse, int document)
{
    TFNS& fns = *ctx.GetFNS();
    TW086& w086 = ctx.WorkRecords().w086;
    const bool joint = isJoint(document);

    setBoth(fns.PriVeraNichtAusgeglVerl, spouse, document, 0);
    setBoth(fns.EinkPrivVeraeuss, spouse, document, 0);

    // Must be cleared before the lambda runs, because the lambda adds these entries into
    // BasisSonstige. Outside the joint document only the given person's BasisSonstige entry is
    // rewritten.
    w086.EinnahmenSonstige = {0, 0};
    const auto recurring = [&](int s, int d) {
        const size_t i = s == 1 ? 1 : 0;
        fns.LeistungenNichtAusgeglVerl->SetFloat(s, d, 0);
        fns.EinkLeistungen->SetFloat(s, d, ctx.Inputs().SonstigeEinkuenfte(s));
        fns.EinkWiederkBezuege->SetFloat(s, d, 0);
        fns.Einnahmen_Unterhalt->SetFloat(s, d, 0);
        w086.BasisSonstige[i] = int(fns.EinkWiederkBezuege->GetFloat(s, d)) + w086.EinnahmenSonstige[i] + 0;
        fns.WkSonstigeEink->SetFloat(s, d, 0);
        fns.AngesetzterWkPbSonstigeEink->SetFloat(s, d, 0);
        fns.TatsWkSonstigeEink->SetFloat(s, d, 0);
    };
    recurring(spouse, document);
    if (joint)
        recurring(1, docZusammenVA);

    setBoth(fns.EinkAbgeordn, spouse, document, 0);
    setBoth(fns.VersorgungsFbAbgeordnete, spouse, document, 0);

    const auto sum = [&](int s, int d) {
        const double recurringIncome = 0.0;
        fns.Sonstige_Einkuenfte->SetFloat(s, d, fns.EinkPrivVeraeuss->GetFloat(s, d) + recurringIncome
                                                    + fns.EinkLeistungen->GetFloat(s, d)
                                                    + fns.EinkAbgeordn->GetFloat(s, d));
    };
    sum(spouse, document);
    if (joint)
        sum(1, docZusammenVA);
}

// Either employee pointer may be null; the context's own person objects are then used. The wife's
// pointer is ignored outside the joint document.
void ComputeSumOfIncomes(CalcContext& ctx, int spouse, int document, TArbNehmerBase* employee,
                         TArbNehmerBase* wifeEmployee)
{
    TFNS& fns = *ctx.GetFNS();
    const bool joint = isJoint(document);
    const int year = ctx.TaxYear();
    TWorkRecords& work = ctx.WorkRecords();

    // 1. Capital income.
    CapitalIncome(ctx, spouse, document, true);

    // 2. Letting and leasing.
    setBoth(fns.EinkVuV, spouse, document, 0);
    work.w013.EigenheimPosten1 = 0;
    work.w013.EigenheimSumme = 0;
    work.w013.EigenheimAbzugJahr = 0;
    fns.Vorkosten_10_i->SetFloat(spouse, document, 0);
    // BuildingChildBenefit reads this per-child amount later, and a 0 there means no benefit.
    fns.Baukindergeld_Pro_Kind->SetInteger(spouse, document, 0);
    fns.Abzbet_10e_beansprucht->SetBoolean(spouse, document, false);

    // 3. Self-employment.
    for (TFastNodeAccess* f : {fns.EinkFreiberuf, fns.StFrVeraeussGewinneFb, fns.EinkSelbstArbeit,
                               fns.StFrVeraeussGewinneSoSe, fns.EinkSelbstTaetigBeteil, fns.EinkSelbstTaetigEinzel,
                               fns.EinkFbGesondFestgest})
        setBoth(f, spouse, document, 0);
    setBothBool(fns.EinkSoSelbstArbeitDa, spouse, document, false);
    setBothBool(fns.EinkFreibDa, spouse, document, false);

    // 4. Business, with the exempt part of a disposal gain (none here).
    int exempt = 0;
    // A gain of 0 makes both the exempt and the taxable part 0, so the business fields below are
    // cleared and the flag is false.
    const int taxable = DisposalGainShare(year, 0, exempt, 0);
    setBoth(fns.EinkGewerbebetr, spouse, document, -exempt);
    setBoth(fns.StFrVeraeussGewinneGew, spouse, document, exempt);
    for (TFastNodeAccess* f : {fns.EinkGewEinzel, fns.EinkGewBeteil, fns.EinkGewGesondFest})
        setBoth(f, spouse, document, 0);
    setBoth(fns.SteuerfreiPar17, spouse, document, exempt);
    setBoth(fns.SteuerpflGewinnPar17, spouse, document, std::max(taxable, 0));
    setBothBool(fns.EinkGewerbebetrDa, spouse, document, exempt != 0);

    // 5. Farming.
    for (TFastNodeAccess* f : {fns.StfrVeraeuss_LuF_14a, fns.Einkuenfte_LuF, fns.EinkLuFEinzeluntern})
        setBoth(f, spouse, document, 0);

    // 6. Employment fields of the employee objects.
    TArbNehmerBase& person = employee ? *employee : ctx.Person(spouse + 1);
    TArbNehmerBase* wife = joint ? (wifeEmployee ? wifeEmployee : &ctx.Person(2)) : nullptr;
    const auto employment = [&](const TArbNehmerBase& e, int s, int d) {
        fns.Versorgungsfreibetrag->SetFloat(s, d, e.VersorgungsfreibetragBerechnen());
        fns.Versorgungsfreibetrag2004->SetFloat(s, d, e.VersorgungsfreibetragAltBerechnen());
        fns.Wk_Arbeitnehmer->SetFloat(s, d, e.AbziehbareWerbungskosten());
        fns.ArbeitnehPbAnsetzen->SetBoolean(s, d, e.PauschbetragAngesetzt());
        fns.ArbeitnehmerPb->SetFloat(s, d, e.ArbeitnehmerPbAnsetzbar());
        fns.VersorgungsBez->SetFloat(s, d, e.VersorgungEingabe() + e.VersorgungMehrjahrEingabe());
    };
    // Has to precede step 9, where SeveralYearsWage reads the costs, lump sum and pension
    // allowance written here.
    employment(person, spouse, document);
    if (wife)
        employment(*wife, 1, docZusammenVA);

    // 7. Other incomes; 8. several-years allowances of members of parliament (none here).
    OtherIncome(ctx, spouse, document);
    setBoth(fns.AOEinkuenfte_Abgeordnete, spouse, document, 0);

    // 9. Employment results.
    const auto results = [&](const TArbNehmerBase& e, int s, int d) {
        fns.Einkuenfte_Arbeitnehmer->SetFloat(s, d, e.EinkuenfteNichtselbst());
        fns.ANBetragProgressionsVb->SetFloat(s, d, e.ProgressionLohnersatz());
        fns.ANWkPbProgressionsVb->SetFloat(s, d, e.PbFuerProgression());
        fns.ANAoEinkuenfte->SetFloat(s, d, SeveralYearsWage(ctx, e, s, d));
    };
    results(person, spouse, document);
    if (wife)
        results(*wife, 1, docZusammenVA);

    // 10. Farming allowance.
    fns.Freibetrag_LuF->SetFloat(
        spouse, document,
        FarmingAllowance(year, joint, int(fns.Einkuenfte_LuF->GetFloat(spouse, document)),
                         joint ? int(fns.Einkuenfte_LuF->GetFloat(1, docZusammenVA)) : 0));

    // 11. No special-rate shares.
    work.w013.SonderBasis = 0;
    work.w013.SonderVerteilen = 0;
    work.w013.SonderSteuersatzAnteil = 0;
    work.w013.SonderFuenftelAnteil = 0;

    // 12. Sums.
    const auto sums = [&](int s, int d) {
        // Two totals are kept because losses count only in the first: 40,000 and -5,000 give a sum
        // of 35,000 and positive incomes of 40,000. The farming allowance is not deducted here,
        // and each spouse gets separate totals.
        double sum = 0.0, positive = 0.0;
        for (const TFastNodeAccess* f : {fns.Einkuenfte_LuF, fns.EinkGewerbebetr, fns.EinkSelbstArbeit,
                                         fns.EinkFreiberuf, fns.Einkuenfte_Arbeitnehmer, fns.EinkKapitalverm,
                                         fns.EinkVuV, fns.Sonstige_Einkuenfte}) {
            const double v = f->GetFloat(s, d);
            sum += v;
            positive += std::max(v, 0.0);
        }
        fns.Summe_der_Einkuenfte->SetFloat(s, d, sum);
        fns.SummePositiveEink->SetFloat(s, d, positive);
    };
    sums(spouse, document);
    if (joint)
        sums(1, docZusammenVA);
}

} // namespace px::taxcalc
