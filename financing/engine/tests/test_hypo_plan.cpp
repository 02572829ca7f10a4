/*
 * Runs the loan plan engine THypo through whole repayment plans and checks the rows and queries it
 * returns. A test builds a loan with makeAnnuity or from raw AddEvent calls, has it calculated and
 * reads Rows(); some go straight to a query, which has to bring the plan up to date itself. A debt
 * is a negative Saldo and a payment by the borrower a positive Zahlung, so many expected values
 * carry a flipped sign. Days are mostly counted on a calendar of 30-day months, through
 * EncodeDay360. Chained and summed amounts are compared in whole cents, which keeps floating-point
 * noise out.
 */
#include "financing/engine/uDay360.h"
#include "financing/engine/uHypo.h"
#include "financing/engine/tests/HypoFixtures.h"
#include "testsupport/TestHome.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace px;
using px::test::AnnuityOptions;
using px::test::dn;
using px::test::makeAnnuity;

namespace {

// Compares the amount in cents, so a literal such as 166.67 matches the computed payment. A
// smaller closing instalment has another amount and is left out of the count, which the comparison
// with the closed formula relies on.
int instalmentRows(const THypo& h, double amount)
{
    int n = 0;
    for (const THypoRec& r : h.Rows())
        if (r.Code == HypoCode::Rate && r.Text == QStringLiteral("Rate") && toCents(r.Zahlung) == toCents(amount))
            ++n;
    return n;
}

// Writes one semicolon-separated line per row, with amounts fixed to two decimals so that
// differences far below a cent do not show. The stored golden files hold exactly this text: a
// change to the columns, their order or the separators makes them all out of date.
QString dumpRows(const THypo& h)
{
    QString out;
    QTextStream ts(&out);
    for (const THypoRec& r : h.Rows())
        ts << Day360ToStr(r.Tag) << ';' << r.Code << ';' << r.Text << ';' << QString::number(r.Zahlung, 'f', 2) << ';'
           << QString::number(r.Zinsen, 'f', 2) << ';' << QString::number(r.Aenderung, 'f', 2) << ';'
           << QString::number(r.Saldo, 'f', 2) << '\n';
    return out;
}

// Checks that each balance is the one before it less the row's Aenderung. A change of -83.33, for
// example, takes a balance of -100000.00 to -99916.67. The loop starts at 1 because the first row
// has no predecessor. The ASSERT leaves only this helper when it fails; the calling test goes on.
void expectChain(const THypo& h)
{
    const auto& R = h.Rows();
    for (int i = 1; i < R.Count(); ++i)
        ASSERT_EQ(toCents(R[i].Saldo), toCents(R[i - 1].Saldo) - toCents(R[i].Aenderung))
            << "row " << i << " " << R[i].Text.toStdString();
}

// The plans the invariants run over.
struct Variant {
    const char* name;
    // A factory instead of a finished loan: each run gets its own THypo, and the entries stay
    // copyable, which the initializer list in variants() needs and a unique_ptr member would
    // prevent.
    std::function<std::unique_ptr<THypo>()> make;
};

// A new entry has to suit InvariantsHoldForEveryVariant: its plan must end with status Ok, have
// more than three rows and close within 0.5 of zero.
std::vector<Variant> variants()
{
    return {
        {"yearly settlement", [] { return makeAnnuity(); }},
        {"monthly settlement", [] { return makeAnnuity({.settleRhythm = 0}); }},
        {"repayment loan", [] { return makeAnnuity({.repayment = 2, .mode = 6}); }},
        {"special repayments and rate change",
         [] {
             auto h = makeAnnuity({.repayment = 2});
             // The events are not added in date order: the rate change of 2034 comes before the
             // disagio and the fee of 2024. The 5 limits how often the special repayment recurs,
             // while the -1 in the other events sets no such count.
             h->AddEvent(9, 4, {}, 5000, dn(2025, 6, 30), 5, 2);
             h->AddEvent(12, 0, {}, 4, dn(2034, 1, 30), -1, 2);
             h->AddEvent(2, 0, {}, 2000, dn(2024, 1, 30), -1, 2);
             h->AddEvent(7, 0, {}, 300, dn(2024, 1, 30), -1, 2);
             return h;
         }},
        {"repayment change to zero",
         [] {
             auto h = makeAnnuity({.repayment = 2});
             // With a repayment rate of 0 the instalments no longer bring the debt down. The
             // second event, two years later, sets 3 % and lets the loan reach zero again, as the
             // invariant test demands.
             h->AddEvent(13, 0, {}, 0, dn(2026, 1, 30), -1, 2);
             h->AddEvent(13, 0, {}, 3, dn(2028, 1, 30), -1, 2);
             return h;
         }},
        {"credited instalments",
         [] {
             auto h = std::make_unique<THypo>(QStringLiteral("G"));
             h->SetRundung(true);
             h->AddEvent(0, 0, {}, 5, dn(2024, 1, 30), -1, 2);
             h->AddEvent(1, 0, {}, 50000, dn(2024, 1, 30), -1, 2);
             h->AddEvent(4, 0, {}, 3, dn(2024, 2, 29), 0, 2);
             h->AddEvent(19, 4, {}, 0, dn(2024, 2, 29), -1, 2);
             h->AddEvent(18, 4, {}, 0, dn(2024, 2, 29), -1, 2);
             return h;
         }},
        {"actual/365",
         [] {
             auto h = makeAnnuity();
             // Switches this loan to actual days over a year of 365; ActualDayCount shows what
             // that does to a single month.
             h->UseUsance = 1;
             return h;
         }},
    };
}

} // namespace

// Compares the complete row dump with a stored file, so a change in any printed column shows up.
// With PX_UPDATE_GOLDEN set, the file is first rewritten from the current result and then read
// back, so such a run records the plan and does not test it. A failed ASSERT ends the whole test,
// including the cases still to come.
TEST(HypoPlan, GoldenPlans)
{
    struct Case {
        const char* file;
        std::function<std::unique_ptr<THypo>()> make;
    } cases[] = {
        {"annuity_6_1_yearly.csv", [] { return makeAnnuity(); }},
        {"repayment_loan_6_2.csv", [] { return makeAnnuity({.repayment = 2, .mode = 6}); }},
        {"special_repayment_end.csv",
         [] {
             auto h = makeAnnuity({.settleRhythm = 2});
             // 200000 is more than the loan still owes, so the plan ends on 15 May 2026 instead of
             // running its full term.
             h->AddEvent(8, 0, {}, 200000, dn(2026, 5, 15), -1, 2);
             return h;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto h = c.make();
        ASSERT_EQ(h->CalcPlan(), TCalcStatus::Ok);
        const QString actual = dumpRows(*h);
        const QString path = px::test::sourceDataDir(QStringLiteral("financing/engine")) + QLatin1Char('/') + QString::fromUtf8(c.file);
        if (qEnvironmentVariableIsSet("PX_UPDATE_GOLDEN")) {
            // The file is closed, and its buffer written out, when this object leaves the block.
            // That has to happen before the same path is opened for reading below.
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(actual.toUtf8());
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(actual, QString::fromUtf8(f.readAll()));
    }
}

// Of the first instalment of 583.33, 500.00 is a month's interest (100000 * 6 / 100 / 12), which
// leaves 83.33 as repayment. Index 2 is where these plans have their first instalment.
TEST(HypoPlan, AnnuityExampleFigures)
{
    // 100000 at 6 % with 1 % initial repayment: 100000 * 7 / 100 / 12 a month.
    auto h = makeAnnuity();
    h->CalcPlan();
    const auto& R = h->Rows();
    EXPECT_DOUBLE_EQ(R[2].Zahlung, 583.33);
    EXPECT_DOUBLE_EQ(R[2].Zinsen, -500.00);
    EXPECT_EQ(R.Last().Text, QStringLiteral("Restschuld"));
    EXPECT_NEAR(R.Last().Saldo, 0, 0.5);
    // Without rounding the instalment keeps its full value of 583.3333..., hence the much tighter
    // tolerance. The setting takes effect with the next calculation, and the row is fetched again
    // from the new plan.
    h->SetRundung(false);
    h->CalcPlan();
    EXPECT_NEAR(h->Rows()[2].Zahlung, 100000 * 7 / 100.0 / 12, 1e-9);
}

// The disagio of 3000 counts towards the loan amount, so the instalment after the fixed period is
// based on 103000: 103000 * 9 / 100 / 12 = 772.50. No CalcPlan is called here; the queries have to
// work from the events alone.
TEST(HypoPlan, InstalmentAfterTheFixedPeriodAndDisagioRefund)
{
    auto h = makeAnnuity({.settleRhythm = 0});
    // Counted in days of the 360-day year: 3600 days are ten years, from 30 January 2024 to 30
    // January 2034, the day of the rate change below.
    h->ZinsFestSchreibung = 3600;
    h->AddEvent(12, 0, QStringLiteral("Ende der Zinsbindung"), 8, dn(2034, 1, 30), -1, 2);
    h->AddEvent(2, 0, {}, 3000, dn(2024, 1, 30), -1, 2);
    // Recomputed from the loan amount: 103000 * (8 + 1) / 100 / 12.
    EXPECT_DOUBLE_EQ(h->GetRateBetrag(), RoundTo2Dec(103000 * 9 / 100.0 / 12));
    double before = 0, after = 0;
    h->GetLetzteRate(before, after);
    EXPECT_DOUBLE_EQ(before, 0); // monthly settlements pay nothing apart
    // The refund runs from the full disagio on the day before the payout down to nothing at the
    // end of the fixed period. A straight line would leave 1500 after five of the ten years.
    EXPECT_DOUBLE_EQ(h->GetDisagioErstattung(dn(2024, 1, 29)), 3000);
    const double mid = h->GetDisagioErstattung(dn(2029, 1, 30));
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 1500); // interest falls with the debt: less than half is left after half the period
    EXPECT_DOUBLE_EQ(h->GetDisagioErstattung(dn(2034, 1, 30)), 0);
}

// Checks rules that do not depend on a loan's figures: the balances form a chain, the debt ends
// near zero, and the yearly plan carries the same totals as the detailed rows.
TEST(HypoPlan, InvariantsHoldForEveryVariant)
{
    for (const Variant& v : variants()) {
        SCOPED_TRACE(v.name);
        auto h = v.make();
        ASSERT_EQ(h->CalcPlan(), TCalcStatus::Ok);
        ASSERT_GT(h->Rows().Count(), 3);
        expectChain(*h);
        // Cent rounding of interest and accruals leaves at most cents after the final row.
        EXPECT_NEAR(h->Rows().Last().Saldo, 0, 0.5);

        // Yearly aggregation sums what the detailed rows sum and leaves them alone.
        const int before = h->Rows().Count();
        const auto years = h->CalcJahresPlan(true);
        EXPECT_EQ(h->Rows().Count(), before);
        // Summed as whole cents in integers, so that the totals over hundreds of rows can be
        // compared exactly.
        std::int64_t detailPay = 0, detailInt = 0, yearPay = 0, yearInt = 0;
        // The last detailed row is left out, as is the last yearly row further down; those two are
        // compared with each other at the end.
        for (int i = 0; i < h->Rows().Count() - 1; ++i) {
            const THypoRec& r = h->Rows()[i];
            const int c = r.Code;
            // Rows with these codes count with payment and interest. The second group counts with
            // its payment only, and only if that is positive. Both groups have to match what
            // CalcJahresPlan adds up, or the totals below drift apart.
            if (c == 3 || c == 4 || c == 5 || c == 10 || c == 50 || c == 101 || c == 102) {
                detailPay += toCents(r.Zahlung);
                detailInt += toCents(r.Zinsen);
            } else if ((c == 1 || c == 8 || c == 95 || c == 96 || c == 105) && r.Zahlung > 0) {
                detailPay += toCents(r.Zahlung);
            }
        }
        for (std::size_t i = 0; i + 1 < years.size(); ++i) {
            yearPay += toCents(years[i].Zahlung);
            yearInt += toCents(years[i].Zinsen);
        }
        EXPECT_EQ(yearPay, detailPay);
        EXPECT_EQ(yearInt, detailInt);
        for (std::size_t i = 0; i + 1 < years.size(); ++i) {
            int y, m, d;
            DecodeDay360(years[i].Tag, y, m, d);
            // Each yearly row but the last is dated 30 December: 12 * 100 + 30 = 1230.
            EXPECT_EQ(m * 100 + d, 1230);
        }
        // The final row pays off the rest: it shows no disbursement and no fee it does not hold.
        const THypoRec& letzte = years.back();
        EXPECT_EQ(letzte.Zahlung, h->Rows().Last().Zahlung);
        EXPECT_EQ(letzte.Betrag, letzte.Code == 0 ? letzte.Zahlung : 0.0);
        EXPECT_EQ(letzte.ZinsBasis, 0.0);
    }
}

// Checks the engine against the annuity formula: the debt after n months is L * (1 + i)^n less the
// instalments with their compound interest. For n = 1 that is 100500 - 583.33 = 99916.67. It needs
// monthly settlement, because the formula adds interest to the debt each month.
TEST(HypoPlan, MonthlyAnnuityMatchesClosedForm)
{
    auto h = makeAnnuity({.settleRhythm = 0});
    h->CalcPlan();
    // A is the rounded instalment the plan really pays. With 583.3333 the formula would be about
    // 1.54 away after 240 months, well outside the tolerance of 0.5.
    const double L = 100000, i = 0.005, A = 583.33;
    for (int n : {1, 12, 120, 240}) {
        SCOPED_TRACE(n);
        const double closed = L * std::pow(1 + i, n) - A * (std::pow(1 + i, n) - 1) / i;
        // A month has 30 days in this day count, so n = 12 gives 30 January 2025. GetRestschuld
        // returns the debt as a negative number, hence the minus sign in the comparison.
        const std::int32_t day = EncodeDay360(2024, 1, 30) + 30 * n;
        EXPECT_NEAR(-h->GetRestschuld(day), closed, 0.5);
    }
    // n = -ln(1 - iL/A) / ln(1 + i) instalments: 390.2, so the 391st closes the loan.
    const double months = -std::log(1 - i * L / A) / std::log(1 + i);
    // The cast cuts 390.2 down to 390 full instalments. The closing payment is smaller than A, so
    // instalmentRows does not count it.
    EXPECT_EQ(instalmentRows(*h, A), static_cast<int>(months));
}

// The monthly instalment is repayment only, 100000 * 2 / 100 / 12 = 166.67, and interest is paid
// separately at the settlements. Paying off 100000 takes about 600 months or 50 yearly
// settlements; the bounds of 500 and 40 leave some slack.
TEST(HypoPlan, RepaymentLoanPaysInterestAtEverySettlement)
{
    auto h = makeAnnuity({.repayment = 2, .mode = 6});
    h->CalcPlan();
    EXPECT_GT(instalmentRows(*h, 166.67), 500);
    const auto& R = h->Rows();
    int settlements = 0;
    // Starts at 1 because the body reads the row before, and stops short of the final row, which
    // closes the loan.
    for (int k = 1; k + 1 < R.Count(); ++k) {
        if (R[k].Code != HypoCode::Verrechnung)
            continue;
        ++settlements;
        // The accrued interest is negative, like the debt. The settlement pays exactly what the
        // row before it shows as accrued, so no further interest may arise between the two rows.
        EXPECT_DOUBLE_EQ(R[k].Zahlung, -R[k - 1].ZinsAufgelaufen);
        EXPECT_GT(R[k].Zahlung, 0);
    }
    EXPECT_GT(settlements, 40);
}

// Instalments start only in January 2025, so the quarterly settlement of March 2024 meets a loan
// nothing has been paid on. ZinsKumuliert decides whether its interest is paid or added to the
// debt: 100000 * 6 / 100 * 60 / 360 = 1000.
TEST(HypoPlan, SettlementsBeforeTheFirstInstalment)
{
    const auto make = [](bool cumulate) {
        auto h = std::make_unique<THypo>();
        h->SetRundung(true);
        h->ZinsKumuliert = cumulate;
        h->AddEvent(0, 0, {}, 6, dn(2024, 1, 30), -1, 2);
        h->AddEvent(1, 0, {}, 100000, dn(2024, 1, 30), -1, 2);
        h->AddEvent(4, 0, {}, 1, dn(2025, 1, 30), -1, 2);
        h->AddEvent(19, 2, {}, 0, dn(2024, 3, 30), -1, 2);
        h->CalcPlan();
        return h;
    };
    auto paid = make(false);
    const THypoRec& q1 = paid->Rows()[2];
    EXPECT_EQ(q1.Code, HypoCode::Verrechnung);
    EXPECT_DOUBLE_EQ(q1.Zahlung, 1000.0); // 60 days of 6 % on 100000
    EXPECT_DOUBLE_EQ(q1.Saldo, -100000.0);

    auto cumulated = make(true);
    const THypoRec& c1 = cumulated->Rows()[2];
    EXPECT_EQ(c1.Code, HypoCode::VerrechnungKumuliert);
    EXPECT_EQ(c1.Zahlung, 0);
    EXPECT_DOUBLE_EQ(c1.Saldo, -101000.0);
    // The interest base grows along with the balance, so the next quarter bears interest on the
    // added 1000 as well.
    EXPECT_DOUBLE_EQ(c1.ZinsBasis, -101000.0);
}

// The payment of 200000 cannot be booked in full. The plan is cut off on that day: the second to
// last row becomes a settlement without payment, and the Restschuld row of the same day pays what
// is left.
TEST(HypoPlan, SpecialRepaymentBeyondTheDebtEndsThePlan)
{
    auto h = makeAnnuity();
    h->AddEvent(8, 0, {}, 200000, dn(2026, 5, 15), -1, 2);
    ASSERT_EQ(h->CalcPlan(), TCalcStatus::Ok);
    const auto& R = h->Rows();
    const THypoRec& end = R[R.Count() - 2];
    EXPECT_EQ(end.Code, HypoCode::Verrechnung);
    EXPECT_EQ(end.Text, QStringLiteral("Verrechnung"));
    EXPECT_EQ(end.Tag, EncodeDay360(2026, 5, 15));
    EXPECT_EQ(R.Last().Text, QStringLiteral("Restschuld"));
    EXPECT_EQ(R.Last().Tag, end.Tag);
    // The special repayment's row now only settles; the final row pays the debt left that day.
    EXPECT_EQ(end.Zahlung, 0);
    // Compares with the balance of the row before the settlement. The tolerance leaves room for
    // interest since then: half a month of 6 % on 100000 would be 250.
    EXPECT_NEAR(R.Last().Zahlung, -R[R.Count() - 3].Saldo, 600);
    EXPECT_NEAR(R.Last().Saldo, 0, 0.5);
    expectChain(*h);

    // The restart bound is reported, not passed over.
    auto bounded = makeAnnuity();
    bounded->AddEvent(8, 0, {}, 200000, dn(2026, 5, 15), -1, 2);
    // Cutting the plan short takes a restart of the calculation, so with a limit of 0 CalcPlan has
    // to give up. LastStatus keeps the result for callers who did not look at the return value.
    bounded->SetRestartLimit(0);
    EXPECT_EQ(bounded->CalcPlan(), TCalcStatus::RestartLimit);
    EXPECT_EQ(bounded->LastStatus(), TCalcStatus::RestartLimit);
}

// In a savings plan the signs are reversed: the balance is positive and the closing payment
// negative. The 120 contributions of 100 make 12000, the last one a month before the closing, and
// interest lifts the balance above that.
TEST(HypoPlan, SavingsRunUntilTheirClosing)
{
    THypo h(QStringLiteral("Spar"));
    h.SetMode(2);
    h.SetRundung(true);
    h.AddEvent(0, 0, {}, 3, dn(2024, 1, 1), -1, 2);
    h.AddEvent(9, 0, QStringLiteral("Rate"), 100, dn(2024, 1, 30), 120, 2);
    h.AddEvent(19, 4, {}, 0, dn(2024, 1, 30), -1, 2);
    h.AddEvent(11, 4, {}, 0, dn(2034, 1, 30), -1, 2);
    h.CalcPlan();
    const auto& R = h.Rows();
    EXPECT_EQ(R.Last().Tag, EncodeDay360(2034, 1, 30));
    EXPECT_GT(R[R.Count() - 2].Saldo, 12000);
    EXPECT_NEAR(R.Last().Zahlung, -R[R.Count() - 2].Saldo, 0.5);
    expectChain(h);
}

// From 31 January to 28 February 2023 are 28 actual days, which cost 28 * 6 / 36500 * 100000 =
// 460.27. The 360-day count takes the same span as a full month of 30 days, which costs 500.00.
TEST(HypoPlan, ActualDayCount)
{
    const auto firstInterest = [](int usance) {
        THypo h;
        h.SetRundung(true);
        h.UseUsance = usance;
        h.AddEvent(0, 0, {}, 6, dn(2023, 1, 31), -1, 2);
        h.AddEvent(1, 0, {}, 100000, dn(2023, 1, 31), -1, 2);
        h.AddEvent(19, 0, {}, 0, dn(2023, 2, 28), -1, 2);
        h.CalcPlan(12);
        return h.Rows()[2].Zinsen;
    };
    EXPECT_DOUBLE_EQ(firstInterest(1), -RoundTo2Dec(28 * 6 / 36500.0 * 100000));
    EXPECT_DOUBLE_EQ(firstInterest(0), -500.0);
}

TEST(HypoPlan, ResidualDebtQueries)
{
    auto h = makeAnnuity();
    h->CalcPlan();
    const auto& R = h->Rows();
    // The loan starts on 30 January 2024; before that day there is no debt.
    EXPECT_EQ(h->GetRestschuld(EncodeDay360(2024, 1, 1)), 0);
    EXPECT_EQ(h->GetSaldoZumTag(R[5].Tag), R[5].Saldo);
    // Between rows the interest since the row is added.
    const std::int32_t mid = R[5].Tag + 10;
    // Zins in a plan row is a factor per day, whereas AddEvent takes the rate in percent.
    // ZinsBasis is negative, so ten days of interest push the result further below zero.
    EXPECT_NEAR(h->GetRestschuld(mid), R[5].Saldo + R[5].Zins * 10 * R[5].ZinsBasis, 1e-9);

    // The day asked for lies before the instalment of that month; the one row returned is the
    // instalment at the end of May.
    const auto next = h->GetPlanZeilenGefiltert(dn(2024, 5, 10));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(dateFromDayNumber(next[0].Datum), QDate(2024, 5, 31));
    EXPECT_DOUBLE_EQ(next[0].Zahlung, 583.33);
    const auto yearEnd = h->GetPlanZeilenGefiltert(dn(2024, 12, 10));
    ASSERT_EQ(yearEnd.size(), 1u); // the settlement of that day moves nothing

    double change = 0, interest = 0, payment = 0;
    // Splits one instalment into its change of the debt and its interest. Both come back negative,
    // so together they make the negated payment.
    ASSERT_TRUE(h->GetRatenAufteilung(change, interest, dn(2024, 3, 31), payment, true));
    EXPECT_DOUBLE_EQ(payment, 583.33);
    EXPECT_DOUBLE_EQ(change + interest, -payment);
}

// After the first CalcPlan the events and fields are changed without calculating again; the
// queries have to notice that their plan is stale. Debts are negative, so a greater value means
// less debt.
TEST(HypoPlan, QueriesFollowChangedEvents)
{
    auto h = makeAnnuity();
    h->CalcPlan();
    const std::int32_t day = EncodeDay360(2030, 1, 30);
    const double before = h->GetRestschuld(day);
    h->AddEvent(8, 0, {}, 10000, dn(2025, 1, 30), -1, 2);
    const double after = h->GetRestschuld(day);
    EXPECT_GT(after, before + 10000); // less debt: the special repayment and the interest it saves
    h->ZinsFestSchreibung = 1800; // parameters count too
    h->Bereitstellungszins = 0;
    // The loan is paid out in full and the fixed period alone changes no rate, so a new
    // calculation must arrive at exactly the same value.
    EXPECT_EQ(h->GetRestschuld(day), after);
    h->AddEvent(12, 0, {}, 9, dn(2026, 1, 30), -1, 2);
    EXPECT_NE(h->GetRestschuld(day), after);
}

// Half of the loan is paid out in January and half in April 2024. For the three months between,
// the open half costs commitment interest of 50000 * 3 / 100 / 12 = 125 a month, 375 in total. The
// instalments start only after the second payout.
TEST(HypoPlan, CommitmentInterestOnTheUndisbursedAmount)
{
    THypo h;
    h.SetRundung(true);
    h.Bereitstellungszins = 3;
    h.AddEvent(0, 0, {}, 5, dn(2024, 1, 30), -1, 2);
    h.AddEvent(1, 0, {}, 50000, dn(2024, 1, 30), -1, 2);
    h.AddEvent(1, 0, {}, 50000, dn(2024, 4, 30), -1, 2);
    h.AddEvent(4, 0, {}, 1, dn(2024, 5, 31), -1, 2);
    // Rhythm 0 settles monthly, so February, March and April each get their own commitment
    // interest row.
    h.AddEvent(19, 0, {}, 0, dn(2024, 2, 29), -1, 2);
    h.CalcPlan();
    int rows = 0;
    for (const THypoRec& r : h.Rows())
        if (r.Code == HypoCode::Bereitstellung) {
            ++rows;
            EXPECT_DOUBLE_EQ(r.Zahlung, 125.0); // a month of 3 % on 50000
        }
    EXPECT_EQ(rows, 3);
    EXPECT_DOUBLE_EQ(h.GetSummen().BereitZinsen, 375.0);
    expectChain(h);
}

TEST(HypoPlan, FigureQueries)
{
    auto h = makeAnnuity();
    h->AddEvent(8, 0, {}, 5000, dn(2026, 3, 30), -1, 2);
    h->AddEvent(7, 0, {}, 250, dn(2024, 1, 30), -1, 2);
    const THypoKennzahlen k = h->GetKennzahlen();
    EXPECT_EQ(k.Auszahlungen, 100000);
    EXPECT_EQ(k.Sonderzahlungen, 5000);
    EXPECT_EQ(k.Gebuehren, 250);
    // Day 30 of a month with 31 days is shown as the month's last day, so the start on 30 January
    // reads as the 31st.
    EXPECT_EQ(k.ErstesDatum, QStringLiteral("31.01.2024"));
    EXPECT_NEAR(k.Tilgung, 100000, 1.0);
    // The special repayment of 5000 is already part of the total repayment; only the fee of 250
    // comes on top of repayment and interest.
    EXPECT_NEAR(k.Zahlungen, k.Tilgung + k.Zinsen + 250, 1.0);
    EXPECT_GT(k.LaufzeitMonate, 300);

    // A loan without events has to answer with zeros and an empty list; its first date is then
    // written as 0.0.0.
    THypo empty;
    const THypoKennzahlen none = empty.GetKennzahlen();
    EXPECT_EQ(none.ErstesDatum, QStringLiteral("0.0.0"));
    EXPECT_EQ(none.Zahlungen, 0);
    EXPECT_EQ(empty.GetRestschuld(1000000), 0);
    EXPECT_TRUE(empty.GetPlanZeilen().empty());
}

TEST(HypoPlan, InstalmentAdjustments)
{
    // The pointer leads into the rows of h and must not be used after another calculation. The
    // return type is spelled out because the two return statements have different types, so it
    // could not be deduced.
    const auto firstAfter = [](const THypo& h, std::int32_t day) -> const THypoRec* {
        for (const THypoRec& r : h.Rows())
            if (r.Code == HypoCode::Rate && r.Tag >= day)
                return &r;
        return nullptr;
    };
    const std::int32_t change = EncodeDay360(2029, 1, 30);

    // Without the residual-debt rule the instalment is recomputed from the loan amount.
    auto fresh = makeAnnuity();
    fresh->AddEvent(12, 0, {}, 8, dn(2029, 1, 30), -1, 2);
    fresh->CalcPlan();
    // Interest of 8 % and repayment of 1 % give 100000 * 9 / 100 / 12 = 750.00. Searching from
    // change + 1 skips an instalment on the day of the change itself.
    EXPECT_DOUBLE_EQ(firstAfter(*fresh, change + 1)->Zahlung, RoundTo2Dec(100000 * 9 / 100.0 / 12));

    // With it, the interest difference on the residual debt is added.
    auto residual = makeAnnuity();
    residual->RateRestschuld = true;
    residual->AddEvent(12, 0, {}, 8, dn(2029, 1, 30), -1, 2);
    residual->CalcPlan();
    const THypoRec* r = firstAfter(*residual, change + 1);
    ASSERT_NE(r, nullptr);
    double debt = 0;
    // Keeps the last balance before the day of the instalment, which relies on the rows being in
    // day order.
    for (const THypoRec& row : residual->Rows())
        if (row.Tag < r->Tag)
            debt = row.Saldo;
    // Debt and rate difference are both negative, so the addition raises the instalment. A debt of
    // 93000, for instance, would add 30 * 93000 * 2 / 36000 = 155.00 to the 583.33.
    EXPECT_DOUBLE_EQ(r->Zahlung, RoundTo2Dec(583.33 + 30 * debt * (6 - 8) / 36000.0));

    // A repayment change sets the repayment rate on the loan amount.
    auto repay = makeAnnuity();
    repay->AddEvent(13, 0, {}, 3, dn(2026, 1, 30), -1, 2);
    repay->CalcPlan();
    EXPECT_DOUBLE_EQ(firstAfter(*repay, EncodeDay360(2026, 1, 30) + 1)->Zahlung, RoundTo2Dec(100000 * 9 / 100.0 / 12));

    // First instalment with interest for the actual days since the payout: 45 days here.
    THypo first;
    first.SetRundung(true);
    first.HoeheErsteRate = 1;
    first.AddEvent(0, 0, {}, 6, dn(2024, 1, 15), -1, 2);
    first.AddEvent(1, 0, {}, 100000, dn(2024, 1, 15), -1, 2);
    first.AddEvent(4, 0, {}, 1, dn(2024, 2, 29), -1, 2);
    first.AddEvent(19, 4, {}, 0, dn(2024, 12, 30), -1, 2);
    first.CalcPlan();
    const THypoRec* one = firstAfter(first, 0);
    ASSERT_NE(one, nullptr);
    // A month's repayment of 83.33 plus 45 days of interest, 750.00, makes 833.33. Only the first
    // instalment is adjusted; the next one is back at 583.33.
    EXPECT_DOUBLE_EQ(one->Zahlung, RoundTo2Dec(100000 / 1200.0 + 6 / 36000.0 * 45 * 100000));
    EXPECT_DOUBLE_EQ(firstAfter(first, one->Tag + 1)->Zahlung, 583.33);
}

// Checks GetSummenBis at both ends of the plan and once in between: on the last day it must equal
// GetSummen exactly, and on the day before the first row it must be zero.
TEST(HypoPlan, SumsUpToADay)
{
    auto h = makeAnnuity();
    h->AddEvent(8, 0, {}, 5000, dn(2026, 3, 30), -1, 2);
    h->CalcPlan();
    const auto& R = h->Rows();
    const THypoSummen all = h->GetSummen();
    const THypoSummen tillEnd = h->GetSummenBis(R.Last().Tag);
    EXPECT_EQ(tillEnd.Zahlungen, all.Zahlungen);
    EXPECT_EQ(tillEnd.Tilgung, all.Tilgung);
    EXPECT_EQ(tillEnd.Zinsen, all.Zinsen);

    const THypoSummen none = h->GetSummenBis(R[0].Tag - 1);
    EXPECT_EQ(none.Zahlungen, 0);
    EXPECT_EQ(none.Tilgung, 0);

    // Up to a day the payments are the repayment and the interest so far; the repayment is what
    // the balance came down by.
    const std::int32_t day = EncodeDay360(2026, 12, 30);
    const THypoSummen part = h->GetSummenBis(day);
    EXPECT_NEAR(part.Zahlungen, part.Tilgung + part.Zinsen, 0.02);
    // The balance is negative, so adding the loan amount gives what has been repaid so far: -92000
    // would mean 8000. The special repayment of March 2026 falls within this span, hence the lower
    // bound of 5000.
    EXPECT_NEAR(part.Tilgung, h->GetSaldoZumTag(day) + 100000, 0.02);
    EXPECT_GT(part.Tilgung, 5000);
    EXPECT_LT(part.Zahlungen, all.Zahlungen);
}
