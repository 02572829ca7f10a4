#pragma once
// Small loans shared by the engine tests.
#include "financing/engine/uHypo.h"
#include "base/NumberDate.h"

#include <QDate>
#include <memory>

namespace px::test {

inline double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

struct AnnuityOptions {
    double amount = 100000;
    double rate = 6;
    double repayment = 1;
    int settleRhythm = 4; // yearly
    int mode = 0;
};

// Payout 30.01.2024, monthly instalments at month end from February, settlements at period end.
inline std::unique_ptr<THypo> makeAnnuity(const AnnuityOptions& o = {})
{
    auto h = std::make_unique<THypo>(QStringLiteral("Test"));
    h->SetMode(o.mode);
    h->SetRundung(true);
    h->AddEvent(0, 0, {}, o.rate, dn(2024, 1, 30), -1, 2);
    h->AddEvent(1, 0, {}, o.amount, dn(2024, 1, 30), -1, 2);
    h->AddEvent(4, 0, {}, o.repayment, dn(2024, 2, 29), -1, 2);
    h->AddEvent(19, o.settleRhythm, {}, 0, dn(2024, 2, 29), -1, 2);
    return h;
}

} // namespace px::test
