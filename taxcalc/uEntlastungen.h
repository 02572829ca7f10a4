#pragma once
// Reliefs on the way from the sum of incomes to the income: the age relief, the reset of the
// single-parent allowance, the household-help step, the support payments, and the donation
// classes the special-expense deduction consults.
#include <functional>

namespace px::taxcalc {

class CalcContext;

// Inputs of the age relief of one spouse.
struct AgeReliefInput {
    double OtherReceipts = 0.0;  // total receipts of other income (w086)
    int SumOfIncomes = 0;
    int ActualCosts = 0;         // actual costs of other income, when no lump sum was applied
    int LumpSum = 0;             // lump sum of other income applied
    int MembersIncome = 0;       // income of members of parliament
    int WageTotal = 0;           // first value of the employee record
    int EmploymentIncome = 0;
    int BirthDate = 0;           // year * 10000 + month * 100 + day
};

double OtherIncomeForAgeRelief(double receipts, int actualCosts, int lumpSum);

// The age relief of one spouse: 0 unless the 64th year was completed before the tax year. The
// percentage and the maximum are those of the spouse's cohort, kept for good.
int AgeReliefNewLaw(CalcContext& ctx, const AgeReliefInput& record, bool withNotes, int personNumber, int document,
                    int spouse);
// The rule before 2005: 40 percent without a maximum.
int AgeReliefOldLaw(CalcContext& ctx, const AgeReliefInput& record, int spouse, int document);

// Computes and writes `Altersentlastungsbetrag` and `Altersentlastungsbetrag2004` of the person
// (and of the wife in joint assessment); returns the sum of the new-law amounts.
double AgeRelief(CalcContext& ctx, int spouse, int document);

class TAlleinErzBase {
public:
    virtual ~TAlleinErzBase() = default;
    static void ResetSingleParentAllowance(CalcContext& ctx, int spouse, int document);
};

// Clears the household-help fields, then runs the nursing-home and household-help deduction the
// caller passes (the extraordinary burdens' step).
void HouseholdHelp(CalcContext& ctx, int spouse, int document, const std::function<void()>& nursingHome = {});

// Marks the support payments as stored and returns the burdens deductible without the
// reasonable burden, which the main computation writes to `Unterhaltsaufwendungen`.
int SupportPayments(CalcContext& ctx, int spouse, int document);

// Loss carried over: this library has no source for it.
int LossDeduction();

class TSpendenBasis {
public:
    virtual ~TSpendenBasis() = default;
    virtual int Amount(const CalcContext& ctx, int spouse, int document) const;
};

class TParteispenden : public TSpendenBasis {
public:
    int Amount(const CalcContext& ctx, int spouse, int document) const override;
};

// Donations to voter associations: no input here.
class TWahlverein : public TSpendenBasis {};

} // namespace px::taxcalc
