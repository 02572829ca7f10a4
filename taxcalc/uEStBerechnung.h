#pragma once
// The main income-tax computation of one run (one person, one tree document): inputs, sum of
// incomes, total amount of income, income, the pension-contract comparison, the child-benefit
// comparison child by child, the tax variants, the assessed tax and the solidarity surcharge.
#include "taxcalc/uTarif.h"
#include "taxcalc/uWorkRecords.h"

#include <QString>

#include <stdexcept>

namespace px::taxcalc {

class CalcContext;

// A run that cannot be computed as asked; what() carries the German text.
class ETaxRunError : public std::runtime_error {
public:
    explicit ETaxRunError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The input records of one run.
struct TRunInputs {
    TW010* w010 = nullptr;
    TW013* w013 = nullptr;
    TArbeitnehmerSatz* AnEm = nullptr;
    TArbeitnehmerSatz* AnEf = nullptr;
    TW070* w070 = nullptr;
    TW086* w086 = nullptr;
    QString (*pPasFuncs)(int, int, int) = nullptr;
};

// One run for the context's current person and document; throws ETaxRunError when an input
// record is missing.
int ComputeIncomeTaxRun(CalcContext& ctx, TW010* w010, TW013* w013, TW070* w070, int stepFlag, TW086* w086);
void PrepareBasicData(CalcContext& ctx, TW010& w010);
void PrepareContributionData(CalcContext& ctx, int person, TW013& w013);
bool PrepareAssessmentData(CalcContext& ctx, TW070& w070, int stepFlag);
int ComputeIncomeTax(CalcContext& ctx, bool joint, int person, TW013* w013, TW010* w010, TW086* w086, TW070* w070);
// 1 computed, -1 an input is missing (error names it).
int StartComputation(CalcContext& ctx, const TRunInputs& inputs, QString* error = nullptr);
int CheckRunInputs(const TRunInputs& inputs, QString* error = nullptr);
void SetUpRun(CalcContext& ctx);
void MainComputation(CalcContext& ctx);
// Total amount of income (run state, `GdE`) and income (`Einkommen`) from the sum of incomes.
double ComputeIncome(CalcContext& ctx, double sumOfIncomes);
int HardshipRelief(CalcContext& ctx);
// One tax variant; month 13 and child 0 is the main variant, which writes the tax fields.
void ComputeTaxVariant(CalcContext& ctx, int month, int child, double& allowances, bool withChurchTaxBase,
                       TaxVariant& variant, double income, double carried);
// Child benefit against allowances, child by child; returns the base tax of the comparison.
double CompareChildAllowances(CalcContext& ctx, double income);

} // namespace px::taxcalc
