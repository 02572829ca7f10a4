#pragma once
// The demo bank's Girokonto of the sample as the fetch tests set it up: turnovers of a payee's
// account elsewhere, and the bank holding just those.
#include "base/NumberDate.h"
#include "platform/banking/SimulatedBank.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QList>
#include <optional>

namespace px::test {

inline platform::SimTurnover DemoUmsatz(const QDate& tag, double betrag, const QString& name, const QString& zweck)
{
    platform::SimTurnover t;
    t.booked = t.value = tag;
    t.cents = toCents(betrag);
    t.name = name;
    t.blz = QStringLiteral("10020030");
    t.account = QStringLiteral("445566");
    t.purpose = {zweck};
    t.textKey = 5;
    t.gvCode = QStringLiteral("005");
    return t;
}

// The bank's state saved with only these turnovers on the Girokonto and no held orders (its
// standing orders do not run in these tests); the balance stays unless one is given.
inline void DemoBankHaelt(const QList<platform::SimTurnover>& umsaetze, const QDate& letzterLauf, std::optional<qint64> saldoCent = {})
{
    platform::SimulatedBank sim(platform::SimBankStateDir(), platform::InstalledScenarioFile());
    platform::SimAccount* a = sim.state().account(QStringLiteral("33355555"), QStringLiteral("12345678"));
    ASSERT_NE(a, nullptr);
    for (platform::SimAccount& x : sim.state().accounts)
        x.orders.clear();
    a->turnovers = umsaetze;
    if (saldoCent)
        a->balance = *saldoCent;
    sim.state().lastRun = letzterLauf;
    ASSERT_TRUE(sim.save());
}

} // namespace px::test
