#pragma once
// The own schedule of a loan account that is linked to no plan, and the interest part of its
// instalment in a month.
#include "financing/engine/uHypo.h"

#include <memory>
#include <vector>

namespace px::financing {

// A special booking of the account: Art 30 a special payment, Art 32 a fee.
struct TKreditSonderbuchung {
    int Art = 30;
    double Betrag = 0;
    double Valuta = 0;
};

// The engine "MyHypo": payout, rate, instalment percent from the first instalment and settlement,
// monthly, plus the account's special bookings; the plan is computed for 600 months.
std::shared_ptr<THypo> CreateKreditHypo(double betrag, double zins, double tilgungProz, double vertragsabschluss, double ersteRate,
                                        const std::vector<TKreditSonderbuchung>& sonder = {});

// The interest of the row on the last day of the date's month, from the account's loan amount, rate,
// instalment and contract date; the date becomes that row's date. A loan without amount has no
// schedule: 0, date unchanged.
double GetKreditZinsanteil(double& datum, double kreditAnlageBetrag, double habenZins, double laufenderBetrag, double vertragsabschluss,
                           const std::vector<TKreditSonderbuchung>& sonder = {});

} // namespace px::financing
