/*
 * Tests the searches that run on top of a loan plan: effective and nominal rate, present value,
 * instalment, residual debt, savings date, final payment and the penalty for early repayment.
 * Expected values come from closed formulas, from a plan computed forwards with known inputs, or
 * from feeding an answer back into the engine. Several searches change events while they run, so
 * eventsText is compared before and after. Where there is no answer, the tests expect an empty
 * result or false.
 */
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/engine/uHypo.h"
#include "financing/engine/tests/HypoFixtures.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace px;
using px::test::AnnuityOptions;
using px::test::dn;
using px::test::makeAnnuity;

namespace {
// Fingerprint of the event list made of code, day, amount and rate. A change to another field,
// such as the text or the count, does not show up in it.
QString eventsText(const THypo& h)
{
    QString s;
    for (const THypoRec& e : h.Events())
        s += QStringLiteral("%1/%2/%3/%4;").arg(e.Code).arg(e.Tag).arg(e.Betrag).arg(e.Zins);
    return s;
}
} // namespace

TEST(HypoEffZins, MonthlyAnnuityMatchesCompoundRate)
{
    // Monthly settlement makes 6 % a year exactly 0.5 % a month, which the closed formula needs;
    // the fixture's default of yearly settlement would not fit it.
    auto h = makeAnnuity({.settleRhythm = 0});
    const QString before = eventsText(*h);
    const double compound = (std::pow(1.005, 12) - 1) * 100; // 6.1678
    const auto exp360 = h->CalcEffZins(false, false, false);
    ASSERT_TRUE(exp360);
    EXPECT_NEAR(*exp360, compound, 0.005);
    const auto pangv = h->CalcEffZins(true, false, false);
    ASSERT_TRUE(pangv);
    // The first argument selects another calculation method, so the match with the compound rate
    // is looser: 0.05 instead of 0.005.
    EXPECT_NEAR(*pangv, compound, 0.05);
    EXPECT_EQ(eventsText(*h), before);

    // A financed disagio raises it.
    h->AddEvent(2, 0, {}, 3000, dn(2024, 1, 30), -1, 2);
    const auto withDisagio = h->CalcEffZins(true, false, false);
    ASSERT_TRUE(withDisagio);
    // The 3000 are owed but not paid out, so the same payout costs more.
    EXPECT_GT(*withDisagio, *pangv + 0.2);
}

TEST(HypoEffZins, NotFoundIsReported)
{
    THypo none;
    EXPECT_FALSE(none.CalcEffZins(true, false, false));
    // Flows that never change sign bracket no rate.
    THypo gift;
    gift.AddEvent(0, 0, {}, 5, dn(2024, 1, 30), -1, 2);
    gift.AddEvent(8, 0, {}, 1000, dn(2024, 3, 30), -1, 2);
    EXPECT_FALSE(gift.CalcEffZins(true, false, false));
    EXPECT_FALSE(gift.CalcEffZins(false, true, false));
}

// The second 50000 follows nine months after the first, and commitment interest applies in
// between. With the third argument true the rate is computed as if all was paid out at the start,
// which must come out lower.
TEST(HypoEffZins, PayoutsAtStartLowerTheRateUnderCommitmentInterest)
{
    THypo h;
    h.SetRundung(true);
    h.Bereitstellungszins = 3;
    h.AddEvent(0, 0, {}, 5, dn(2024, 1, 30), -1, 2);
    h.AddEvent(1, 0, {}, 50000, dn(2024, 1, 30), -1, 2);
    h.AddEvent(1, 0, {}, 50000, dn(2024, 10, 30), -1, 2);
    h.AddEvent(4, 0, {}, 2, dn(2024, 11, 30), -1, 2);
    h.AddEvent(19, 0, {}, 0, dn(2024, 2, 29), -1, 2);
    const auto staged = h.CalcEffZins(true, false, false);
    const auto atStart = h.CalcEffZins(true, false, true);
    ASSERT_TRUE(staged && atStart);
    EXPECT_LT(*atStart, *staged);
}

TEST(HypoEffZins, NominalEffectiveRoundTrip)
{
    for (bool pangv : {true, false}) {
        SCOPED_TRACE(pangv);
        auto h = makeAnnuity({.rate = 5.5, .repayment = 2, .settleRhythm = 0});
        h->AddEvent(2, 0, {}, 2000, dn(2024, 1, 30), -1, 2);
        // CalcNomByEffZins takes no such flags, so the forward calculation uses the global
        // settings to put both directions on the same basis.
        const auto eff = h->CalcEffZins(pangv, FinanzSettings().GlobalAIBD365, FinanzSettings().GlobalNoTeilAusz);
        ASSERT_TRUE(eff);
        const auto nominal = h->CalcNomByEffZins(pangv, *eff);
        ASSERT_TRUE(nominal);
        EXPECT_NEAR(*nominal, 5.5, 0.001);
        // The engine keeps the rate it had.
        EXPECT_EQ(h->Event(h->FindEventByKind(HypoCode::Nominalzins)).Zins, 5.5);
    }
    THypo noRate;
    noRate.AddEvent(1, 0, {}, 1000, dn(2024, 1, 30), -1, 2);
    // Without a nominal rate event there is nothing to solve for.
    EXPECT_FALSE(noRate.CalcNomByEffZins(true, 6));
}

TEST(HypoBarwert, AtZeroItIsThePaymentSum)
{
    auto h = makeAnnuity();
    h->CalcPlan();
    double sum = 0;
    for (int i = 1; i < h->Rows().Count(); ++i)
        sum += h->Rows()[i].Zahlung;
    EXPECT_NEAR(*h->CalcBarwert(0), sum, 0.01);
    // Discounting at the loan's own compound rate leaves about nothing.
    auto m = makeAnnuity({.settleRhythm = 0});
    // This is the loan's effective rate of about 6.1678 %; instalments rounded to cents leave a
    // small remainder.
    EXPECT_NEAR(*m->CalcBarwert((std::pow(1.005, 12) - 1) * 100), 0, 2.0);
}

TEST(HypoSolver, TermSearchThenPlanTerm)
{
    auto h = makeAnnuity({.settleRhythm = 0});
    double instalment = 0;
    // The repayment percentage is the return value, while the matching monthly instalment comes
    // back through the second argument.
    const auto rate = h->FindRateByLaufzeit(240, instalment);
    ASSERT_TRUE(rate);
    const double i = 0.005;
    // Annuity formula for 240 months at 0.5 %: about 716.43 a month.
    const double closedA = 100000 * i / (1 - std::pow(1 + i, -240));
    EXPECT_NEAR(instalment, closedA, 0.02);
    // 716.43 * 12 is 8597.17 a year, or 8.597 % of 100000; less 6 % interest this leaves about
    // 2.597 % repayment.
    EXPECT_NEAR(*rate, closedA * 12 / 100000 * 100 - 6, 0.001);
    // The events are left as they were; applying the rate gives the wanted term.
    EXPECT_EQ(h->Event(h->FindEventByKind(HypoCode::Rate)).Betrag, 1);
    h->EventRef(h->FindEventByKind(HypoCode::Rate)).Betrag = *rate;
    h->CalcPlan();
    // 240 months of 30 days are 7200 days.
    EXPECT_EQ(h->Rows().Last().Tag - h->Rows()[1].Tag, 240 * 30);

    double none = 0;
    EXPECT_FALSE(makeAnnuity()->FindRateByLaufzeit(700, none)); // beyond the 50-year horizon
    // A failed search sets the instalment to -1.
    EXPECT_EQ(none, -1);
    THypo noInstalment;
    noInstalment.AddEvent(1, 0, {}, 1000, dn(2024, 1, 30), -1, 2);
    EXPECT_FALSE(noInstalment.FindRateByLaufzeit(120, none));
}

TEST(HypoSolver, RateForResidualDebt)
{
    const std::int32_t day = EncodeDay360(2034, 1, 30);
    auto target = makeAnnuity({.rate = 5, .repayment = 2});
    // Rounding to cents is switched off so that the target debt is exact enough for a tolerance of
    // 1e-4.
    target->SetRundung(false);
    const double wanted = target->GetRestschuld(day);

    auto h = makeAnnuity({.rate = 6, .repayment = 1});
    double repayment = 0, rate = 0;
    // Rate and repayment are found together. Their sum stays the same, 6 + 1 = 5 + 2 = 7 %, so the
    // instalment does not change and only its split between interest and repayment moves.
    ASSERT_TRUE(h->FindZinsByRestschuld(day, repayment, wanted, rate));
    EXPECT_NEAR(rate, 5, 1e-4);
    EXPECT_NEAR(repayment, 2, 1e-4);
    // The rounding setting was never touched; the next query computes with it again.
    EXPECT_TRUE(FinanzSettings().GlobalRundung);
    h->GetRestschuld(day);
    // Balances that equal their own value rounded to cents show that the plan was computed with
    // rounding on.
    for (const THypoRec& r : h->Rows())
        ASSERT_EQ(r.Saldo, RoundTo2Dec(r.Saldo));

    THypo bare;
    EXPECT_FALSE(bare.FindZinsByRestschuld(day, repayment, wanted, rate));
}

// The three searches check one another: the date found for a balance of 10000 goes back in as the
// target date, and the known monthly 100 and opening 1000 should come out again.
TEST(HypoSolver, SavingsSearches)
{
    const auto makeSavings = [] {
        auto h = std::make_unique<THypo>(QStringLiteral("Spar"));
        h->SetMode(2);
        h->SetRundung(true);
        h->AddEvent(0, 0, {}, 3, dn(2024, 1, 1), -1, 2);
        h->AddEvent(8, 0, QStringLiteral("Soforteinzahlung"), 1000, dn(2024, 1, 1), -1, 2);
        h->AddEvent(9, 0, QStringLiteral("Rate"), 100, dn(2024, 1, 30), 24, 2);
        h->AddEvent(19, 4, {}, 0, dn(2024, 1, 30), -1, 2);
        h->AddEvent(11, 4, {}, 0, dn(2026, 1, 30), -1, 2);
        return h;
    };
    auto h = makeSavings();
    const QString before = eventsText(*h);
    const auto date = h->FindDatumBySaldo(0, 10000);
    ASSERT_TRUE(date);
    EXPECT_EQ(eventsText(*h), before);
    const std::int32_t day = DateToDay360(*date);
    EXPECT_GE(h->GetRestschuld(day), 0); // plan computed again from the restored events
    // 1000 + 100 a month with 3 %: about 7 years.
    EXPECT_GT(day, EncodeDay360(2030, 6, 1));
    EXPECT_LT(day, EncodeDay360(2031, 12, 1));

    const auto rate = h->FindRateByZieldatum(day, 10000);
    ASSERT_TRUE(rate);
    // A date is coarser than an amount, so the match is approximate. A difference of 3 a month
    // adds up to about 250 over 84 months, the same order as the 300 allowed for the lump sum
    // below.
    EXPECT_NEAR(*rate, 100, 3);
    EXPECT_EQ(eventsText(*h), before);
    const auto lump = h->FindEinzahlungByZieldatum(day, 10000);
    ASSERT_TRUE(lump);
    EXPECT_NEAR(*lump, 1000, 300);
    // The target date lies before the first payment, so no rate can reach it.
    EXPECT_FALSE(h->FindRateByZieldatum(EncodeDay360(2020, 1, 1), 10000));

    // A loan has no savings date: its closing date comes back.
    auto loan = makeAnnuity();
    loan->SetAbschluss(EncodeDay360(2030, 1, 30));
    EXPECT_EQ(DateToDay360(*loan->FindDatumBySaldo(0, 1)), EncodeDay360(2030, 1, 30));
    // Asking for the date must not remove the closing event.
    EXPECT_TRUE(loan->HasEventCode(HypoCode::Abschluss));
}

TEST(HypoSolver, FinalPaymentRate)
{
    THypo h(QStringLiteral("Beiträge"));
    h.SetMode(4);
    h.SetRundung(false);
    h.AddEvent(0, 0, {}, 4, dn(2024, 1, 1), -1, 2);
    h.AddEvent(9, 0, QStringLiteral("Beitrag"), 200, dn(2024, 1, 30), 240, 2);
    h.AddEvent(19, 4, {}, 0, dn(2024, 1, 30), -1, 2);
    h.AddEvent(11, 4, {}, 0, dn(2044, 1, 30), -1, 2);
    h.CalcPlan();
    // The final payment at 4 % becomes the target; the rate is then set to 9, so the search has to
    // find its way back.
    const double wanted = h.Rows().Last().Zahlung;
    h.EventRef(h.FindEventByKind(HypoCode::Nominalzins)).Zins = 9;
    const auto rate = h.FindZinsBySchlussrate(wanted);
    ASSERT_TRUE(rate);
    EXPECT_NEAR(*rate, 4, 1e-4);
    EXPECT_FALSE(h.FindZinsBySchlussrate(1e12)); // unreachable: reported, not guessed
}

// Computes the penalty for leaving a 6 % loan after five years, with one yield used for all
// maturities. The lower the yield, the more interest the lender loses and the higher the penalty.
TEST(HypoVorfaelligkeit, PenaltyFollowsMarketYields)
{
    const auto penaltyAt = [](double yield) {
        auto h = makeAnnuity({.rate = 6, .repayment = 2, .settleRhythm = 0});
        h->ZinsFestSchreibung = 3600;
        const QString before = eventsText(*h);
        TVorfaelligkeitParam p;
        p.Datum = dn(2029, 1, 30);
        for (double& y : p.Renditen)
            y = yield;
        p.Bearbeitung = 100;
        const TVorfaelligkeitErgebnis r = h->CalcVorfaelligkeit(p);
        // The calculation must leave the events as they were and the Abloesung flag cleared.
        EXPECT_EQ(eventsText(*h), before);
        EXPECT_FALSE(h->Abloesung);
        EXPECT_LT(r.Restschuld, -70000);
        // The residual debt is negative, so subtracting it adds the amount owed: a penalty of
        // 5000, a debt of -80000 and the fee of 100 give 85100.
        EXPECT_NEAR(r.Abloese, r.Entschaedigung - r.Restschuld + 100, 1e-6);
        return r.Entschaedigung;
    };
    const double low = penaltyAt(2);
    const double same = penaltyAt(6);
    const double high = penaltyAt(9);
    EXPECT_GT(low, same);
    EXPECT_GT(same, high);
    EXPECT_GT(low, 5000); // four lost percent over five years on about 80000
    // With the yield equal to the loan rate hardly any interest is lost, so the amount stays small
    // in either direction.
    EXPECT_LT(std::abs(same), 2500);
}

TEST(HypoVorfaelligkeit, FollowUpComparison)
{
    auto h = makeAnnuity({.rate = 6, .repayment = 2, .settleRhythm = 0});
    h->ZinsFestSchreibung = 3600;
    double rate = 0, repayment = 0;
    // Rate and repayment of the follow-up loan come back through the first two arguments; the
    // return value tells whether they were found.
    EXPECT_TRUE(h->CalcAnschlussVergleich(rate, repayment, 3000, dn(2029, 1, 30)));
    EXPECT_GT(rate, 0);
    EXPECT_LT(rate, 6); // a penalty must be earned back by a lower rate
    THypo empty;
    EXPECT_FALSE(empty.CalcAnschlussVergleich(rate, repayment, 3000, dn(2029, 1, 30)));
}

TEST(HypoVorfaelligkeit, DeletingThePenaltyKeepsOtherFees)
{
    auto h = makeAnnuity();
    const QString plain = eventsText(*h);
    // Has the same kind as the penalty below and differs in its text, so deleting by kind alone
    // would remove this fee too.
    h->AddEvent(6, 0, QStringLiteral("Bearbeitung"), 100, dn(2024, 1, 30), -1, 2);
    const QString withFee = eventsText(*h);
    h->AddEvent(6, 0, QStringLiteral("Vorfälligkeitsentschädigung"), 1500, dn(2029, 1, 30), -1, 2);
    h->SetAbschluss(EncodeDay360(2029, 1, 30));
    // Makes sure the penalty and closing really changed the list, or the comparison after deleting
    // would prove nothing.
    ASSERT_NE(eventsText(*h), withFee);
    h->DeleteVorfaelligkeit();
    EXPECT_EQ(eventsText(*h), withFee); // closing and penalty gone, the other fee kept
    EXPECT_NE(withFee, plain);
}
