/*
 * Checks how TFPlan combines several loans into one plan: rows merged by day, sums per period and
 * per loan, present value and effective rate. Loans such as those of makeAnnuity and savingsPhase
 * go in through AddHypo, and the plan is then asked to merge, build periods or search a rate.
 * Expected figures come from the single engines, from a plan holding one loan or from hand
 * calculation.
 */
#include "financing/engine/uDay360.h"
#include "financing/engine/uFPlan.h"
#include "financing/engine/tests/HypoFixtures.h"

#include <gtest/gtest.h>

using namespace px;
using px::test::AnnuityOptions;
using px::test::dn;
using px::test::makeAnnuity;

namespace {

// Turns the fixture's unique_ptr into the shared_ptr that the tests hand to AddHypo.
std::shared_ptr<THypo> shared(std::unique_ptr<THypo> h) { return std::shared_ptr<THypo>(std::move(h)); }

// Sixty monthly payments of 300 from 30.01.2024, the last on 30.12.2028, with the closing event a
// month later. Mode 2 also clears ImPlan, which the effective rate test relies on.
std::shared_ptr<THypo> savingsPhase()
{
    auto h = std::make_shared<THypo>(QStringLiteral("Ansparphase"));
    h->SetMode(2);
    h->SetRundung(true);
    h->AddEvent(0, 0, {}, 2, dn(2024, 1, 1), -1, 2);
    h->AddEvent(9, 0, QStringLiteral("Rate"), 300, dn(2024, 1, 30), 60, 2);
    h->AddEvent(19, 4, {}, 0, dn(2024, 1, 30), -1, 2);
    h->AddEvent(11, 4, {}, 0, dn(2029, 1, 30), -1, 2);
    return h;
}

// Writes day, code, loan index and payment of the merged rows in sequence, so comparing two texts
// compares the order as well.
QString mergedText(const TFPlan& p)
{
    QString s;
    for (const TFPlanZeile& z : p.MergedRows())
        s += QStringLiteral("%1/%2/%3/%4;").arg(z.Row.Tag).arg(z.Row.Code).arg(z.HypoIndex).arg(z.Row.Zahlung);
    return s;
}

} // namespace

TEST(FPlan, SameDayRowsHaveAFixedOrder)
{
    // Creates new loans on each call, so the two plans share no objects.
    const auto build = [] {
        TFPlan p;
        p.AddHypo(shared(makeAnnuity({.amount = 50000})));
        p.AddHypo(shared(makeAnnuity({.amount = 80000, .rate = 4})));
        p.MergeRows();
        return p;
    };
    TFPlan a = build();
    TFPlan b = build();
    ASSERT_GT(a.MergedRows().size(), 10u);
    EXPECT_EQ(mergedText(a), mergedText(b));
    const auto& m = a.MergedRows();
    // Both payouts have the same day and code, so the order in which the loans were added decides.
    EXPECT_EQ(m[0].Row.Code, HypoCode::Auszahlung);
    EXPECT_EQ(m[0].HypoIndex, 0);
    EXPECT_EQ(m[1].Row.Code, HypoCode::Auszahlung);
    EXPECT_EQ(m[1].HypoIndex, 1);
    for (std::size_t i = 1; i < m.size(); ++i)
        ASSERT_LE(m[i - 1].Row.Tag, m[i].Row.Tag);
}

TEST(FPlan, PeriodsSumWhatTheEnginesSum)
{
    TFPlan p;
    p.AddHypo(shared(makeAnnuity()));
    p.AddHypo(shared(makeAnnuity({.amount = 30000, .repayment = 3, .mode = 6})));
    p.BuildPeriodRows(12);
    ASSERT_FALSE(p.PeriodRows().empty());
    // Sums in whole cents, so the totals can be compared exactly without floating-point drift.
    std::int64_t periodPay = 0, periodInt = 0, periodPayout = 0;
    for (const TFPlanSumme& s : p.PeriodRows()) {
        periodPay += toCents(s.Zahlungen);
        periodInt += toCents(s.Zinsen);
        periodPayout += toCents(s.Auszahlungen);
    }
    std::int64_t enginePay = 0, engineInt = 0;
    for (int i = 0; i < p.HypoCount(); ++i) {
        const auto& R = p.Hypo(i)->Rows();
        for (int k = 1; k < R.Count(); ++k) {
            const int c = R[k].Code;
            // Payouts have code 0 and are missing here because the periods keep them apart in
            // Auszahlungen.
            if (c == 3 || c == 4 || c == 5 || c == 10 || c == 50 || c == 60 || c == 101 || c == 102) {
                enginePay += toCents(R[k].Zahlung);
                engineInt += toCents(R[k].Zinsen);
            }
        }
    }
    EXPECT_EQ(periodPay, enginePay);
    EXPECT_EQ(periodInt, engineInt);
    // Payouts are negative: 100000 and 30000 give -130000.
    EXPECT_EQ(periodPayout, toCents(-130000));
    // The first period starts on the first of the first row's month; residual debt after the first year.
    EXPECT_EQ(p.PeriodRows()[0].PeriodenEnde, EncodeDay360(2024, 12, 30));
    // Only the exact end day of a period matches; one day earlier gives -1.
    EXPECT_EQ(p.FindPeriodRow(EncodeDay360(2025, 12, 30)), 1);
    EXPECT_EQ(p.FindPeriodRow(EncodeDay360(2025, 12, 29)), -1);
    EXPECT_NEAR(p.PeriodRows()[0].Restschuld,
                p.Hypo(0)->GetRestschuld(EncodeDay360(2024, 12, 30)) + p.Hypo(1)->GetRestschuld(EncodeDay360(2024, 12, 30)),
                1e-9);
}

// By default a period runs twelve months from the month of the first row, here May 2024 to April
// 2025. With KalenderJahre the first one is cut short at December 2024. The periods must be built
// again after the flag changes.
TEST(FPlan, CalendarYearsStartInJanuary)
{
    TFPlan p;
    auto h = std::make_shared<THypo>();
    h->AddEvent(0, 0, {}, 5, dn(2024, 5, 15), -1, 2);
    h->AddEvent(1, 0, {}, 10000, dn(2024, 5, 15), -1, 2);
    h->AddEvent(4, 0, {}, 5, dn(2024, 6, 30), -1, 2);
    h->AddEvent(19, 4, {}, 0, dn(2024, 6, 30), -1, 2);
    p.AddHypo(h);
    p.BuildPeriodRows(12);
    EXPECT_EQ(p.PeriodRows()[0].PeriodenEnde, EncodeDay360(2025, 4, 30));
    p.KalenderJahre = true;
    p.BuildPeriodRows(12);
    EXPECT_EQ(p.PeriodRows()[0].PeriodenEnde, EncodeDay360(2024, 12, 30));
}

TEST(FPlan, EngineSumsOverWindows)
{
    TFPlan p;
    p.AddHypo(shared(makeAnnuity()));
    auto s = makeAnnuity({.amount = 20000});
    s->AddEvent(8, 0, {}, 1000, dn(2024, 6, 15), -1, 2);
    p.AddHypo(shared(std::move(s)));
    p.BuildPeriodRows(12);
    const std::int32_t end = EncodeDay360(2024, 12, 30);
    // A negative month count looks back from the given day, a positive one looks ahead.
    const auto back = p.GetHypoSummen(end, -12);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].EndTag, end);
    EXPECT_DOUBLE_EQ(back[1].Sonderzahlungen, 1000);
    EXPECT_DOUBLE_EQ(back[0].Auszahlungen, -100000);
    // 6 % interest plus 1 % repayment on 100000 is 7000 a year, or 583.33 a month; the first
    // instalment falls in February, so 2024 has eleven.
    EXPECT_NEAR(back[0].Zahlungen, 11 * 583.33, 0.001);
    EXPECT_EQ(back[0].Restschuld, p.Hypo(0)->GetRestschuld(end));
    const auto ahead = p.GetHypoSummen(EncodeDay360(2025, 1, 1), 12);
    EXPECT_EQ(ahead[0].EndTag, EncodeDay360(2025, 12, 30));
    EXPECT_NEAR(ahead[0].Zahlungen, 12 * 583.33, 0.001);
    // The special payment of June 2024 lies before this window.
    EXPECT_DOUBLE_EQ(ahead[1].Sonderzahlungen, 0);
}

TEST(FPlan, PresentValueAndEffectiveRate)
{
    TFPlan p;
    p.AddHypo(shared(makeAnnuity({.settleRhythm = 0})));
    const auto pv0 = p.CalcBarwert(0);
    ASSERT_TRUE(pv0);
    double sum = 0;
    for (const TFPlanZeile& z : p.MergedRows())
        sum += z.Row.Zahlung;
    // At rate zero nothing is discounted, so the present value equals the plain sum of payments
    // and payouts.
    EXPECT_NEAR(*pv0, sum, 0.01);
    EXPECT_GT(p.Suchschritte(), 0);

    const auto eff = p.CalcEffZins();
    ASSERT_TRUE(eff);
    const auto single = makeAnnuity({.settleRhythm = 0})->CalcEffZins(false, false, false);
    ASSERT_TRUE(single);
    EXPECT_NEAR(*eff, *single, 0.01);
    // The effective rate is the one that brings the present value to zero; 1.0 is a small
    // remainder on a loan of 100000.
    EXPECT_NEAR(*p.CalcBarwert(*eff), 0, 1.0);

    // A plan without loans gives empty results and a zero date.
    TFPlan empty;
    EXPECT_FALSE(empty.CalcBarwert(4));
    EXPECT_FALSE(empty.CalcEffZins());
    empty.BuildPeriodRows(12);
    EXPECT_TRUE(empty.PeriodRows().empty());
    EXPECT_EQ(empty.GetKennzahlen().ErstesDatum, QStringLiteral("0.0.0"));
}

TEST(FPlan, SavingsPhaseOutsideTheEffectiveRate)
{
    TFPlan p;
    p.AddHypo(shared(makeAnnuity({.settleRhythm = 0})));
    p.AddHypo(savingsPhase());
    ASSERT_FALSE(p.Hypo(1)->ImPlan);
    const auto eff = p.CalcEffZins();
    TFPlan alone;
    alone.AddHypo(shared(makeAnnuity({.settleRhythm = 0})));
    ASSERT_TRUE(eff);
    EXPECT_NEAR(*eff, *alone.CalcEffZins(), 1e-4);
    // The selection lasts for one computation: present value and periods count the savings.
    p.BuildPeriodRows(12);
    bool savingsRows = false;
    for (const TFPlanZeile& z : p.MergedRows())
        savingsRows = savingsRows || z.HypoIndex == 1;
    EXPECT_TRUE(savingsRows);
    EXPECT_NE(*p.CalcBarwert(4), *alone.CalcBarwert(4));

    // With the flag set, the savings flows enter the rate and change it.
    p.Hypo(1)->ImPlan = true;
    EXPECT_NE(*p.CalcEffZins(), *eff);
}

// Clone copies the name and makes its own copies of the loans, but KalenderJahre falls back to
// false. Removing a loan from the original leaves the clone with both.
TEST(FPlan, CloneAndRemove)
{
    TFPlan p;
    p.Name = QStringLiteral("Plan");
    auto h = shared(makeAnnuity());
    p.AddHypo(h);
    p.AddHypo(savingsPhase());
    p.KalenderJahre = true;
    auto c = p.Clone();
    EXPECT_EQ(c->Name, QStringLiteral("Plan"));
    EXPECT_FALSE(c->KalenderJahre);
    ASSERT_EQ(c->HypoCount(), 2);
    EXPECT_NE(c->Hypo(0).get(), h.get());
    EXPECT_TRUE(p.RemoveHypo(h.get()));
    // RemoveHypo reports false when the loan is no longer in the plan.
    EXPECT_FALSE(p.RemoveHypo(h.get()));
    EXPECT_EQ(p.HypoCount(), 1);
    const TFPlanKennzahlen k = c->GetKennzahlen();
    // January's day 30 on the 30-day calendar is shown as the month's end, the 31st.
    EXPECT_EQ(k.ErstesDatum, QStringLiteral("31.01.2024"));
    EXPECT_NEAR(k.Auszahlungen, -100000, 0.001);
}
