#pragma once
// Tax reductions of a tax variant: from the tariff tax to the income tax after reductions
// (foreign tax credit, trade-tax credit, party and voter-association donations, building child
// benefit, household services), adding back the pension allowance and the child benefit.
// Reductions without a source in this library are computed as 0 and still written.

namespace px::taxcalc {

class CalcContext;

// Tax after reductions of the current variant; written into the tree and never below 0 when it
// differs from the tariff tax.
double AssessedTaxAfterReductions(CalcContext& ctx, bool isMain);

// The reduction chain on tariffTax; `added` is the child benefit added back. The main variant
// writes the reduction fields.
double TaxAfterReductions(CalcContext& ctx, bool withNotes, bool isMain, double& tradeReduction, double added,
                          double tariffTax);

double BusinessIncomeReduction(CalcContext& ctx, bool withNotes, double tax);
void BuildingChildBenefit(CalcContext& ctx);
void HouseholdServicesReduction(CalcContext& ctx, double& percent, double& mini, double& insured, bool isMain,
                                double& services);
double ForeignTaxCredit(double capitalReceipts, double saversAllowances, double costLumpSums, bool noLumpSum1,
                        bool noLumpSum2, double tax, double sumOfIncomes);
double TradeTaxBaseAmount();
double TradeTaxShareOfGains();

} // namespace px::taxcalc
