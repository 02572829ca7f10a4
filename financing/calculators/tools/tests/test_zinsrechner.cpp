// The solver arithmetic against closed forms computed here: annuity and residual-debt formulas,
// hand computations and a bisection of the test's own.
#include "financing/calculators/tools/uZinsRechner.h"
#include "financing/engine/tests/HypoFixtures.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QAbstractItemModelTester>
#include <cmath>
#include <gtest/gtest.h>

// Found by googletest through the argument type, so that a failed comparison prints the text of a
// QString and not its raw bytes. It has to stay in the global namespace, where QString lives.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace px;
using px::test::dn;
using px::test::makeAnnuity;

namespace {

// Residual debt after k monthly instalments of r at i percent a year, interest settled monthly.
double closedResidual(double amount, double rate, double monthly, int k)
{
    // Percent a year to a monthly growth factor: 6 gives 1.005.
    const double q = 1 + rate / 1200;
    const double qk = std::pow(q, k);
    // The amount with compound interest less the instalments with theirs. For 100000 at 6 % and
    // 583.33 a month, 120 months leave about 86343. A rate of 0 would make q - 1 zero, so callers
    // must pass a rate other than 0.
    return amount * qk - monthly * (qk - 1) / (q - 1);
}

// The engine's events and plan as text, to see that a window's computation left them alone.
QString engineText(const THypo& h)
{
    // Seventeen significant digits keep doubles that differ from looking equal in the text.
    QString s;
    for (const THypoRec& e : h.Events())
        s += QStringLiteral("%1/%2/%3/%4;").arg(e.Code).arg(e.Tag).arg(e.Betrag, 0, 'g', 17).arg(e.Zins, 0, 'g', 17);
    // Separates events from plan rows, so a change in one part cannot be mistaken for the other.
    s += QLatin1Char('|');
    for (const THypoRec& r : h.Rows())
        s += QStringLiteral("%1/%2/%3;").arg(r.Tag).arg(r.Zahlung, 0, 'g', 17).arg(r.Saldo, 0, 'g', 17);
    // The redemption flag is included because a calculation could change it without touching an
    // event or a row.
    return s + (h.Abloesung ? QStringLiteral("A") : QStringLiteral("-"));
}

// Amounts shown in euros, as the financing file of today says.
struct Euro {
    // Read before the constructor body sets the currency, so the destructor restores the caller's
    // setting even when an assertion leaves the test early.
    int before = FinanzSettings().GlobalCurrency;
    Euro() { FinanzSettings().GlobalCurrency = 1; }
    ~Euro() { FinanzSettings().GlobalCurrency = before; }
};

// Engines computed without cent rounding, so closed forms match to fractions of a cent.
struct Unrounded : ::testing::Test {
    // Saved when the fixture is built, before SetUp switches rounding off, and put back in
    // TearDown, because the setting is global and would carry over into other tests.
    bool before = FinanzSettings().GlobalRundung;
    void SetUp() override { FinanzSettings().GlobalRundung = false; }
    void TearDown() override { FinanzSettings().GlobalRundung = before; }
};

} // namespace

TEST(Nominalbetrag, AnnuityFromInstalmentRateAndTerm)
{
    Euro euro;
    // Present value of 12 000 a year for 10 years at 6 %.
    const double closed = 12000 * (1 - std::pow(1.06, -10)) / 0.06;
    // The same term once as 10 years and once as 120 months; both must lead to one amount.
    for (const auto& [term, months] : {std::pair{10.0, false}, std::pair{120.0, true}}) {
        SCOPED_TRACE(months);
        const auto r = CalcNominalbetrag(6, term, months, 12000);
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->Betrag, closed, 1e-6);
        EXPECT_EQ(RoundTo2Dec(r->Betrag), 88321.04);
        // 12000 is 13.587 % of 88321.04, and less 6 % interest 7.587 % is left for repayment.
        EXPECT_EQ(FormatZinsProzent(r->Tilgung, 3), QStringLiteral("7,587 %"));
        EXPECT_EQ(FormatFinanzBetrag(r->Betrag), QStringLiteral("88.321,04 EUR"));
    }
    // A rate or a term of 0 gives an empty result, not an amount.
    EXPECT_FALSE(CalcNominalbetrag(0, 10, false, 12000));
    EXPECT_FALSE(CalcNominalbetrag(6, 0, false, 12000));
}

TEST_F(Unrounded, NominalFromEffectiveRateOfAFeeFreeMonthlyLoan)
{
    auto h = makeAnnuity({.settleRhythm = 0});
    h->CalcPlan();
    const QString before = engineText(*h);
    for (double eff : {4.0, 6.1678, 9.5}) {
        SCOPED_TRACE(eff);
        const auto nominal = CalcNominalAusEffektiv(*h, false, eff);
        ASSERT_TRUE(nominal);
        // The inverse of monthly compounding: an effective 6.1678 % is a factor of 1.061678, whose
        // twelfth root is 1.005, and that is 6 % nominal a year.
        EXPECT_NEAR(*nominal, 12 * (std::pow(1 + eff / 100, 1.0 / 12) - 1) * 100, 0.001);
    }
    EXPECT_EQ(engineText(*h), before);
    THypo noRate;
    noRate.AddEvent(1, 0, {}, 1000, dn(2024, 1, 30), -1, 2);
    // For a plan with this one event no nominal rate is found, and the optional stays empty.
    EXPECT_FALSE(CalcNominalAusEffektiv(noRate, false, 5));
}

TEST(Bereitstellungszinsen, InterestSurchargeAndSumRow)
{
    Euro euro;
    const std::int32_t start = EncodeDay360(2024, 1, 30);
    TRecLst<TBereitstellungsPosten> list;
    list.AddRec(MakeBereitstellungsPosten(start, dn(2024, 4, 30), 100000, QStringLiteral("erste Rate")));
    list.AddRec(MakeBereitstellungsPosten(start, dn(2023, 12, 1), 20000)); // before the start
    list.AddRec(MakeBereitstellungsPosten(start, dn(2024, 2, 29), 1000)); // 30 days: 2,50
    EXPECT_EQ(list[0].Zinstage, 90);
    // A payment date before the start counts as 0 days and not as a negative number.
    EXPECT_EQ(list[1].Zinstage, 0);
    // The end of February counts as day 30 in this calendar, so 30 January to 29 February makes a
    // full month.
    EXPECT_EQ(list[2].Zinstage, 30);
    const TBereitstellungsSummen s = CalcBereitstellungszinsen(list, 3, 0.5);
    EXPECT_EQ(list[0].Zinsen, 750); // 3 % x 100 000 x 90 / 360
    EXPECT_EQ(list[0].Zuschlag, 500);
    EXPECT_EQ(list[1].Zinsen, 0);
    // 3 % x 1000 x 30 / 360 = 2.50.
    EXPECT_EQ(list[2].Zinsen, 2.5);
    // The totals are compared in whole cents, so tiny errors from adding doubles do not matter.
    EXPECT_EQ(toCents(s.Betrag), toCents(121000));
    EXPECT_EQ(toCents(s.Zinsen), toCents(752.5));
    // 0.5 % of 121000. The surcharge does not depend on the days, so the entry with 0 days
    // contributes its 100 as well.
    EXPECT_EQ(toCents(s.Zuschlag), toCents(605));

    TBereitstellungsModel model;
    // Watches the model for breaches of the Qt model rules while it is filled and cleared, and
    // aborts on the first one.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetPosten(list, s);
    // Three entries and the total row.
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("ca. Zinsen"));
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("30.04.2024"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("100.000,00"));
    EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("750,00"));
    EXPECT_EQ(model.index(0, 5).data().toString(), QStringLiteral("erste Rate"));
    EXPECT_EQ(model.index(3, 0).data().toString(), QStringLiteral("gesamt"));
    // The total carries the currency, unlike the amounts in the entry rows above it.
    EXPECT_EQ(model.index(3, 3).data().toString(), QStringLiteral("752,50 EUR"));
    model.ClearGridRows();
    // Clearing does not empty the grid completely: one row stays.
    EXPECT_EQ(model.rowCount(), 1);
}

TEST(Tilgungsrechner, RepaymentTermAndRateEachFromTheOthers)
{
    struct Case {
        double amount, rate, monthly;
        int months;
    };
    // The second case does not divide evenly: 10000 / 58.33 = 171.4, rounded up to 172 months. The
    // third does, 1000 / 10 = 100, and must not gain an extra month.
    for (const Case& c : {Case{100000, 3, 250, 400}, Case{10000, 7, 10000 * 7 / 1200.0, 172}, Case{1000, 12, 10, 100}}) {
        SCOPED_TRACE(c.amount);
        TTilgungsRechner t{.Betrag = c.amount};
        t.SetProzent(c.rate);
        EXPECT_NEAR(t.TilgMonat, c.monthly, 1e-9);
        EXPECT_EQ(t.Laufzeit, c.months);
        // One month less leaves part of the amount unpaid, the found term covers it.
        EXPECT_LT(toCents((c.months - 1) * t.TilgMonat), toCents(c.amount));
        EXPECT_GE(toCents(c.months * t.TilgMonat), toCents(c.amount));
        // The way back: from the monthly amount the yearly percentage has to come out again.
        t.SetMonatsbetrag(c.monthly);
        EXPECT_NEAR(t.TilgProz, c.rate, 1e-9);
    }
    TTilgungsRechner t{.Betrag = 12000};
    // 12000 / 48 = 250 a month, so 3000 a year or 25 % of the amount.
    t.SetLaufzeit(48);
    EXPECT_EQ(t.TilgMonat, 250);
    EXPECT_EQ(t.TilgProz, 25);
    // An instalment of 0 would never repay the amount; the answer is 0 months and not a division
    // by zero.
    EXPECT_EQ(TTilgungsRechner::MonateFuer(1000, 0), 0);
}

TEST(RatenIntervall, YearlyAndPerPeriod)
{
    Euro euro;
    TRatenIntervall r{.Jahresrate = 1200};
    // Index 2 stands for four payments a year: 1200 / 4 = 300, and 250 per payment makes 1000 a
    // year.
    r.SetIntervall(2);
    EXPECT_EQ(TRatenIntervall::Texte()[2], QStringLiteral("vierteljährlich"));
    EXPECT_EQ(r.PeriodenRate(), 300);
    r.SetPeriodenRate(250);
    EXPECT_EQ(r.Jahresrate, 1000);
    EXPECT_TRUE(r.ErreichtMinimum()); // minimum 0 takes any amount
    // A difference below one cent does not count, so 1000 meets a minimum of 1000.004, while
    // 1000.01 is a full cent more and fails.
    r.Minimum = 1000.004;
    EXPECT_TRUE(r.ErreichtMinimum());
    r.Minimum = 1000.01;
    EXPECT_FALSE(r.ErreichtMinimum());
    EXPECT_EQ(r.MinimumText(), QStringLiteral("Die Rate muß mindestens 1.000,01 EUR pro Jahr betragen !"));
    // Payments a year by interval index, from monthly to yearly.
    const int perioden[] = {12, 6, 4, 2, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TRatenIntervall::PeriodenProJahr(i), perioden[i]);
}

TEST(LaufzeitMonate, YearsMonthsAndEndDate)
{
    TLaufzeitMonate m{.StartDatum = dn(2024, 1, 15)};
    m.SetJahreMonate(2, 7);
    EXPECT_EQ(m.Monate, 31);
    EXPECT_EQ(DateToDay360(m.EndDatum()) - DateToDay360(m.StartDatum), 31 * 30);
    EXPECT_EQ(m.EndDatum(), dn(2026, 8, 15));
    // 45 days are one and a half months of 30 days, and the started month is dropped.
    m.SetEndDatum(Day360ToDate(DateToDay360(m.StartDatum) + 45));
    EXPECT_EQ(m.Monate, 1); // truncated
    // More than eleven months are accepted and split again on reading: 14 becomes 1 year and 2
    // months.
    m.SetJahreMonate(0, 14);
    EXPECT_EQ(m.Jahre(), 1);
    EXPECT_EQ(m.RestMonate(), 2);
    m.SetJahreMonate(0, 0);
    EXPECT_EQ(m.EndDatum(), m.StartDatum);
}

TEST_F(Unrounded, RepaymentRateForATermMatchesTheClosedFormAnnuity)
{
    for (int n : {24, 120, 240}) {
        SCOPED_TRACE(n);
        auto h = makeAnnuity({.settleRhythm = 0});
        // The source loan is set to interest-only on purpose: the search must still find a
        // repayment rate and leave that state as it was.
        h->SetTilgungsfrei(true);
        h->CalcPlan();
        const QString before = engineText(*h);
        TRateNachLaufzeit s(*h);
        const auto rate = s.Berechne(n);
        ASSERT_TRUE(rate);
        const double i = 0.005;
        // The closed annuity formula; for 120 months at 0.5 % it gives 1110.21.
        const double instalment = 100000 * i / (1 - std::pow(1 + i, -n));
        EXPECT_NEAR(s.Ratenbetrag(), instalment, 0.01);
        // The yearly instalment as a percentage of the amount, less 6 % interest: for 120 months
        // 13.322 - 6 = 7.322.
        EXPECT_NEAR(*rate, instalment * 12 / 100000 * 100 - 6, 0.001);
        EXPECT_EQ(engineText(*h), before);
    }
    EXPECT_EQ(TRateNachLaufzeit::Monate(1, true), 1);
    EXPECT_EQ(TRateNachLaufzeit::Monate(1, false), 12);
    // Fractions of a year are cut off before the conversion: 20.9 counts as 20 years, so 240
    // months and not 250.
    EXPECT_EQ(TRateNachLaufzeit::Monate(20.9, false), 240);
    auto h = makeAnnuity();
    TRateNachLaufzeit s(*h);
    // A term of one month is too short to be searched, so the result is empty.
    EXPECT_FALSE(s.Berechne(1));
    EXPECT_FALSE(s.Berechne(700)); // beyond the 50-year horizon
    EXPECT_FALSE(s.Rate());
}

TEST(ZinsNachRestschuld, FoundRatesReachTheTargetAndAFailedSearchKeepsTheLastGoodOnes)
{
    const double date = dn(2034, 1, 30);
    auto target = makeAnnuity({.rate = 5, .repayment = 2});
    target->SetRundung(false);
    // The engine returns the open debt as a negative balance, hence the sign.
    const double wanted = -target->GetRestschuld(DateToDay360(date));

    auto h = makeAnnuity({.rate = 6, .repayment = 1});
    h->SetRundung(false);
    const QString before = engineText(*h);
    TZinsNachRestschuld s(*h, 6, 1);
    // At 6 % plus 1 % less has been repaid by the date than at 5 % plus 2 %, so the search starts
    // above its target.
    EXPECT_GT(s.Restschuld(date), wanted);
    ASSERT_TRUE(s.Suche(date, wanted));
    EXPECT_NEAR(s.Zins(), 5, 1e-4);
    EXPECT_NEAR(s.Tilgung(), 2, 1e-4);
    EXPECT_NEAR(s.Restschuld(date), wanted, 0.01);
    // Below what rate 0 reaches with the same instalment: nothing found, the found rates stay.
    EXPECT_FALSE(s.Suche(date, 1000));
    // The failure is visible in this flag alone; the rates checked below are those of the
    // successful search before it.
    EXPECT_FALSE(s.Gefunden());
    EXPECT_NEAR(s.Zins(), 5, 1e-4);
    EXPECT_NEAR(s.Restschuld(date), wanted, 0.01);
    EXPECT_EQ(engineText(*h), before);
}

TEST_F(Unrounded, BreakEvenRateAgainstClosedFormResidualsAndABisection)
{
    struct Case {
        int p1, p2;
        double amount, rate1, rate2, repay1;
    };
    for (const Case& c : {Case{120, 60, 100000, 6, 5.7, 1}, Case{180, 120, 250000, 5.2, 4.6, 2}, Case{240, 60, 100, 6, 5.7, 1}}) {
        // Packs both periods into one number for the failure message: 120 and 60 become 120060.
        SCOPED_TRACE(c.p1 * 1000 + c.p2);
        TZinswaage w;
        w.Periode1 = c.p1;
        w.Periode2 = c.p2;
        w.SetBetrag1(c.amount);
        w.Zins1 = c.rate1;
        w.Zins2 = c.rate2;
        w.Tilgung1 = c.repay1;
        // Interest and repayment together, as a yearly amount: (1 + 6) % of 100000 = 7000.
        const double r1 = (c.repay1 + c.rate1) * c.amount / 100;
        EXPECT_NEAR(w.Rate1(), r1, 1e-9);
        // The second loan's repayment is derived so that its lower rate leaves the same
        // instalment.
        EXPECT_NEAR(w.Rate2(), r1, 1e-9); // same instalment
        const auto e = w.Berechne();

        const double s1 = closedResidual(c.amount, c.rate1, r1 / 12, c.p1);
        const double s2 = closedResidual(c.amount, c.rate2, r1 / 12, c.p2);
        EXPECT_NEAR(e.S1, s1, 0.01);
        EXPECT_NEAR(e.S2, s2, 0.01);
        // The end dates are 30/360 day numbers: 120 against 60 months lie 1800 days apart.
        EXPECT_EQ(e.E1 - e.E2, (c.p1 - c.p2) * 30);
        // The test's own bisection: the follow-up rate at which S2 paid at R1 reaches S1.
        double lo = 0, hi = 100;
        for (int k = 0; k < 200; ++k) {
            // A residual debt above S1 means that the tried rate is too high, so the upper bound
            // moves down; otherwise the lower one moves up. The conditional yields the variable
            // itself and can therefore be assigned to.
            const double x = (lo + hi) / 2;
            (closedResidual(s2, x, r1 / 12, c.p1 - c.p2) > s1 ? hi : lo) = x;
        }
        ASSERT_TRUE(e.Zins);
        EXPECT_NEAR(*e.Zins, lo, 1e-4);
        // The follow-up loan pays the unchanged instalment on the smaller amount S2, so its rate
        // and repayment together are that instalment as a percentage of S2.
        EXPECT_NEAR(*e.Zins + e.Tilgung, r1 * 100 / s2, 1e-9);
        EXPECT_NEAR(e.R3, r1, 1e-6);
        // Closes the circle: at the found rate the follow-up loan ends with the residual debt of
        // the long one.
        EXPECT_NEAR(e.S3, s1, 0.01);
        EXPECT_EQ(e.RestMonate, c.p1 - c.p2);
    }
}

TEST(Zinswaage, InstalmentsDefaultsAndNoRateForEqualPeriods)
{
    TZinswaage w;
    w.SetBetrag1(100);
    w.Zins1 = 6;
    w.Zins2 = 5.7;
    w.Tilgung1 = 1;
    EXPECT_NEAR(w.Rate1(), 7, 1e-12);
    EXPECT_NEAR(w.Tilgung2(), 1.3, 1e-12);
    EXPECT_NEAR(w.Rate2(), 7, 1e-12);
    w.Periode1 = 120;
    w.Periode2 = 150;
    w.BegrenzePeriode2();
    EXPECT_EQ(w.Periode2, 120);
    w.Zins2 = 6;
    const auto e = w.Berechne();
    // With equal periods, rates and instalments the two loans are identical, so no time is left in
    // which a follow-up rate could act.
    EXPECT_EQ(toCents(e.S1), toCents(e.S2));
    EXPECT_FALSE(e.Zins);
    // No follow-up loan is laid out in this case, so its engine holds no events.
    EXPECT_EQ(w.Anschluss().EventCount(), 0);
    // Without a contract date the loans are laid out from this fixed day, and the first instalment
    // falls due at the end of the next month.
    EXPECT_EQ(w.StartDatum(), dn(2002, 12, 30));
    EXPECT_EQ(w.ErsteRateDatum(), dn(2003, 1, 31));
}

TEST(Zinswaage, ContractDateKeepsTheFiguresAndNoFixedPeriodOwesTheAmount)
{
    const auto rechne = [](double vertrag, int p1) {
        TZinswaage w;
        w.Vertragsdatum = vertrag;
        w.Periode1 = p1;
        w.Periode2 = p1 / 2;
        w.SetBetrag1(180000);
        w.Zins1 = 3.5;
        w.Zins2 = 3.2;
        w.Tilgung1 = 2;
        return std::make_pair(w.Berechne(), w.Langlaeufer().Rows()[0].Tag);
    };
    // A contract date of 0 selects the fixed default start, so both runs differ in nothing but
    // their position in the calendar.
    const auto [fest, tag0] = rechne(0, 120);
    const auto [eigen, tag1] = rechne(dn(2026, 12, 1), 120);
    EXPECT_EQ(tag0, DateToDay360(dn(2002, 12, 30)));
    EXPECT_EQ(tag1, DateToDay360(dn(2026, 12, 1)));
    // Moving the start by years must not change the debts by a single cent, since months count 30
    // days wherever they lie.
    EXPECT_EQ(toCents(eigen.S1), toCents(fest.S1));
    EXPECT_EQ(toCents(eigen.S2), toCents(fest.S2));
    ASSERT_TRUE(fest.Zins && eigen.Zins);
    EXPECT_NEAR(*eigen.Zins, *fest.Zins, 1e-6);

    // A long period of 0 makes the short one 0 as well. Nothing is repaid, so both debts equal the
    // full amount, the end falls on the first plan row, and no break-even rate exists.
    const auto [ohne, tag2] = rechne(dn(2026, 12, 1), 0);
    EXPECT_EQ(toCents(ohne.S1), toCents(180000));
    EXPECT_EQ(toCents(ohne.S2), toCents(180000));
    EXPECT_EQ(ohne.E1, tag2);
    EXPECT_FALSE(ohne.Zins);
}
