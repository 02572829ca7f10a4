#pragma once
// Early-repayment penalty ("Vorfälligkeitsrechner") and its discounting account.
class QWidget;

namespace px {

class THypo;

// Computes on a copy of engine; the caller's engine is never changed. datum is the wished payoff
// date (program day number), moved into the fixed-rate period. On OK datum and vorfaelligkeit
// (penalty plus processing fee) are set and the result is true; on cancel both stay as they were.
bool ExecVorfk(const THypo& engine, double& datum, double& vorfaelligkeit, QWidget* parent = nullptr);

} // namespace px
