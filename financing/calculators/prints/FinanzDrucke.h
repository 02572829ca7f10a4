#pragma once
// The layouts of the financing prints. Each works on a copy of the caller's engine or plan, so a
// print never changes what the caller holds (the yearly rows stay in the copy).
#include "financing/calculators/prints/DruckDlg.h"
#include "financing/engine/uFPlan.h"
#include "financing/engine/uHypo.h"

class QWidget;

namespace px {

// Detailed plan over 600 months; without details, rows with payment 0 are left out except rate
// changes, repayment changes and the nominal-rate row; the last row always prints.
TFinanzReport TilgplanReport(const THypo& engine, bool details);
// One row per calendar year.
TFinanzReport TilgplanJahreReport(const THypo& engine);
// The plan's periods of the months, calendar alignment as the plan says.
TFinanzReport FPlanReport(const TFPlan& plan, int months);
// The discounting account of an early repayment: the rows and the seven texts the caller formatted.
TFinanzReport AbzinsungskontoReport(const TRecLst<THypoRec>& rows, const QString& restschuld, const QString& zahllast,
                                    const QString& risiko, const QString& bearbeitung, const QString& verwaltung,
                                    const QString& vorfaelligkeit, const QString& abloese);

void PrintTilgplan(const THypo& engine, bool details, QWidget* parent = nullptr);
void PrintTilgplanJahre(const THypo& engine, QWidget* parent = nullptr);
void PrintFPlan(const TFPlan& plan, int months, QWidget* parent = nullptr);
void PrintAbzinsungskonto(const TRecLst<THypoRec>& rows, const QString& restschuld, const QString& zahllast, const QString& risiko,
                          const QString& bearbeitung, const QString& verwaltung, const QString& vorfaelligkeit, const QString& abloese,
                          QWidget* parent = nullptr);

} // namespace px
