#pragma once
// The income side of an assessment: the seven kinds of income of the person (and of the wife in
// joint assessment), capital income with its lump sum and saver's allowance, the employment
// fields, other incomes, the farming allowance and the sums of incomes. The library's inputs
// supply only wages, capital income and one amount of other income; every other kind of income
// is written as 0 so that the tree never keeps values of an earlier run.
#include <QString>

#include <array>

namespace px::taxcalc {

class CalcContext;
class TArbNehmerBase;

struct SavingsAllowanceResult {
    std::array<int, 2> LumpSum{};    // lump sum for expenses used, person and wife
    std::array<int, 2> Allowance{};  // saver's allowance used
    std::array<int, 2> Net{};        // capital income
    bool ExpensesApplied = false;    // the actual expenses were higher than the lump sum
};

// Lump sum and saver's allowance of receipts r (person) and r2 (wife) with expenses c and c2.
SavingsAllowanceResult SavingsAllowance(int year, int r, int r2, int c, bool joint, int c2);

// Allowance for farming incomes: 670 euros per person, at most the incomes, never negative.
int FarmingAllowance(int year, bool joint, int income, int wifeIncome);

// Disposal of a substantial holding: the exempt amount for a share (percent); returns the
// taxable part.
int DisposalGainShare(int year, int gain, int& exempt, int share);

// The several-years part of wages, net of its share of costs and of the pension allowance.
int MultiYearWage(bool withText, const QString& source, const QString& personText, int allocatedCosts, int wageTotal,
                  int multiYearWage, int lumpSum, bool lumpSumApplied, int costs, int pensions, int pensionAllowance);

// Capital income of the person (plus the wife's in joint assessment); writes the capital fields
// with write set.
int CapitalIncome(CalcContext& ctx, int spouse, int document, bool write);

// Income left tax-free by the half-income procedure: this library has no such income.
int HalfIncomeTaxFree(CalcContext& ctx, int spouse, int document);

// Other incomes of the person (and the wife in joint assessment) and the bases of record w086.
void OtherIncome(CalcContext& ctx, int spouse, int document);

// The whole income side of the run of (spouse, document). The employee objects come from the
// context unless given.
void ComputeSumOfIncomes(CalcContext& ctx, int spouse, int document, TArbNehmerBase* employee = nullptr,
                         TArbNehmerBase* wifeEmployee = nullptr);

} // namespace px::taxcalc
