#pragma once
// The income-tax tariff of the assessment years 2000 to 2026 (2006 keeps the formulas of 2005, years
// after 2026 take those of 2026), splitting, table steps, the progression clause and the special rates for extraordinary
// income (one-fifth method and reduced rate for disposal gains). Amounts are Deutsche Mark for
// 2000 and 2001 and euros from 2002; the tariff never converts.
#include "taxcalc/uWorkRecords.h"

namespace px::taxcalc {

class CalcContext;

struct TariffParams {
    int Year = 0;
    int TaxableIncome = 0;       // of the whole assessment; after the call brought to the step
    bool RoundToStep = false;    // only effective before 2004
    int SplitDivisor = 1;        // 1 basic table, 2 splitting table
    double ProgressionIncome = 0.0;
    double* AverageRate = nullptr;
    double* UnroundedTax = nullptr;
    double* TopRate = nullptr;
    double ProgressionRate = 0.0;  // out: the average rate the progression clause applied
    const TW070* W070 = nullptr;   // asks for table steps from 2004
};

struct SpecialRateParams {
    int FifthIncome = 0;
    int ReducedRateIncome = 0;
    int TaxableIncome = 0;
    int Year = 0;
    int SplitDivisor = 1;
    int ProgressionIncome = 0;
    bool CompareOnly = false;
    bool UseSpecialIncome = false;
    int* FifthTax = nullptr;
    double* MarginalRate = nullptr;
    double* RemainingTax = nullptr;
    int TotalIncome = 0;
    int* StepBase = nullptr;
    bool RoundToStep = false;
    const TW070* W070 = nullptr;
};

struct SpecialRateResult {
    double ReducedRateTax = 0.0;
    double ReducedRate = 0.0;
    double ProgressionRate = 0.0;
    double TotalTax = 0.0;
};

struct TaxVariant {
    bool Silent = false;
    double MarginalRate = 0.0;
    int TaxableIncome = 0;
};

// Tax-free foreign income; this library has no source for it, so every amount is 0.
class TStrfrAuslEinkBase {
public:
    explicit TStrfrAuslEinkBase(int person) : m_person(person) {}
    virtual ~TStrfrAuslEinkBase() = default;
    virtual void Calculate();
    int ExtraordinaryPart();
    int Total();
    int OrdinaryPart();
    int ProgressionAmount();
    int Person() const { return m_person; }

protected:
    int m_person;
    int m_extraordinary = 0;
    int m_total = 0;
};

class TStrfrAuslEink : public TStrfrAuslEinkBase {
public:
    using TStrfrAuslEinkBase::TStrfrAuslEinkBase;
};

double TruncateTo3Decimals(double x);

// Zone formulas: tax per unit (not floored) of the income per unit; topRate is set only in the
// proportional top zone.
double Tariff2000(int x, double& topRate);
double Tariff2001(int x, double& topRate);
double Tariff2002(int x, int year, double& topRate);
double Tariff2004(int x, double& topRate);
double Tariff2005(int x, double& topRate);
double TariffLater(int x, int year, double& topRate);  // 2007 and later

// Tariff tax of the params (a whole number, never negative); fills the out fields.
double TariffTax(TariffParams& params);
// Plain tariff of one taxable income: basic or splitting table, brought to the table step.
double TariffTaxOf(int year, int taxableIncome, int splitDivisor, bool roundToStep = true);

// The tariff of the context's tax year, brought to the table step (from 2004 only when the
// assessment record asks for it): the form `CalcContext::SetTariff` takes.
double StandardTariff(const CalcContext& ctx, int taxableIncome, int splitDivisor);
// Installs StandardTariff as the context's tariff.
void InstallTariff(CalcContext& ctx);

double MinimumReducedRate(int year, double rate);
double ApplyMinimumRate(double tax, int base, int year);

SpecialRateResult SpecialRateTax(SpecialRateParams& params);

// The one-fifth share of compensation for several years among other incomes.
int FifthShareOfOtherIncome(const CalcContext& ctx, int spouse, int document, int receipts, int otherReceipts,
                            int otherBase, int presetCosts);
int OtherExtraordinaryIncome(const CalcContext& ctx, int spouse, int document, int totalOtherBase,
                             int totalReceipts, int severalYearsReceipts);

// The special-rate driver of one tax variant of the run of (spouse, document); fills the run
// state (progression income, remaining-income tax, total tariff tax) and, unless the variant is
// silent, the special-rate fields. Needs a loaded tree.
void ComputeSpecialRates(CalcContext& ctx, int spouse, int document, TaxVariant& variant, double& progressionRate);
void WriteTariffResult(CalcContext& ctx, int spouse, int document, int taxableIncome, double progressionRate);
void WriteRateFields(CalcContext& ctx, int spouse, int document, const TaxVariant& variant, double surcharge);

} // namespace px::taxcalc
