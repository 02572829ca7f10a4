#include "taxcalc/CalcContext.h"
#include "taxcalc/uKiStSoli.h"
#include "taxcalc/uTarif.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

using namespace px::taxcalc;

TEST(SolidaritySurcharge, LimitsAndTransitionZone)
{
    struct Case {
        const char* name;
        int year, divisor;
        double tax, surcharge, cap, full;
    };
    const Case cases[] = {
        {"at the limit", 2005, 1, 972, 0.0, 0.0, 53.46},
        {"transition zone: 20 % above the limit", 2005, 1, 1000, 5.60, 5.60, 55.00},
        {"above the zone: 5.5 %", 2005, 1, 2000, 110.00, 205.60, 110.00},
        {"where both meet", 2005, 1, 1340, 73.60, 73.60, 73.70},
        {"splitting doubles the limit", 2005, 2, 1944, 0.0, 0.0, 106.92},
        {"splitting, above", 2005, 2, 2000, 11.20, 11.20, 110.00},
        {"Mark years", 2001, 1, 1836, 0.0, 0.0, 100.98},
        {"Mark years, above", 2001, 1, 1900, 12.80, 12.80, 104.50},
        {"Mark years, splitting", 2000, 2, 3672, 0.0, 0.0, 201.96},
        {"cents cut", 2005, 1, 5001, 275.05, 805.80, 275.05},
        {"2021: the raised limit", 2021, 1, 16956, 0.0, 0.0, 932.58},
        {"2022: 11.9 % above it, fractions of a cent dropped", 2022, 1, 17000, 5.23, 5.23, 935.00},
        {"2023", 2023, 1, 17543, 0.0, 0.0, 964.86},
        {"2024", 2024, 1, 18131, 0.11, 0.11, 997.20},
        {"2025, splitting", 2025, 2, 39900, 0.0, 0.0, 2194.50},
        {"2025, in the zone", 2025, 1, 30000, 1195.95, 1195.95, 1650.00},
        {"2025, where both meet", 2025, 1, 37094, 2040.13, 2040.13, 2040.17},
        {"2025, above the zone", 2025, 1, 37095, 2040.22, 2040.25, 2040.22},
        {"2026 and later", 2030, 1, 20351, 0.11, 0.11, 1119.30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolidaritySurchargeResult r = SolidaritySurcharge(c.tax, 0, 0, 0, 0, true, c.year, c.divisor);
        EXPECT_EQ(r.Base, c.tax);
        EXPECT_DOUBLE_EQ(r.Surcharge, c.surcharge);
        EXPECT_DOUBLE_EQ(r.Cap, c.cap);
        EXPECT_DOUBLE_EQ(r.FullSurcharge, c.full);
    }
    // The base is the tax less the fictitious cut, the child benefit added back and corporation
    // tax; truncated and never negative.
    SolidaritySurchargeResult r = SolidaritySurcharge(3000.9, 500, 300, 100, 99.5, false, 2005, 1);
    EXPECT_EQ(r.Base, 2001.0);
    r = SolidaritySurcharge(100, 500, 0, 0, 0, false, 2005, 1);
    EXPECT_EQ(r.Base, 0.0);
    EXPECT_EQ(r.Surcharge, 0.0);
}

TEST(ChurchTaxRates, PerStateAndCommunity)
{
    struct Case {
        int state, community;
        double rate, minimum, cap;
        bool onApplication, extraMonth;
    };
    // One row per state (its first taxing community) and the communities with rules of their own.
    const Case cases[] = {
        {0, 1, 8, 3.60, 3.5, true, false},  {0, 3, 8, 3.60, 100, false, false},
        {1, 1, 8, 0, 100, false, false},    {2, 1, 9, 0, 3.0, false, false},
        {3, 0, 9, 0, 3.0, false, true},     {4, 0, 9, 0, 3.0, false, true},
        {4, 1, 5, 0, 3.0, false, true},     {5, 0, 9, 3.60, 3.0, false, true},
        {5, 2, 9, 0, 100, false, true},     {5, 4, 10, 5.00, 100, false, true},
        {6, 0, 9, 1.80, 4.0, true, true},   {6, 1, 9, 1.80, 3.75, false, true},
        {6, 3, 9, 1.80, 3.5, true, true},   {6, 7, 9, 1.80, 100, false, true},
        {6, 10, 9, 1.80, 4.0, false, true}, {7, 0, 9, 3.60, 100, false, true},
        {8, 0, 9, 3.60, 3.5, false, false}, {8, 2, 9, 0, 3.75, true, false},
        {8, 5, 9, 3.60, 3.0, false, true},  {8, 11, 7, 0, 3.0, false, false},
        {8, 13, 6, 0, 3.5, false, false},   {9, 0, 9, 0, 100, false, false},
        {9, 1, 9, 0, 3.75, true, false},    {9, 5, 9, 0, 4.0, true, false},
        {10, 0, 9, 0, 4.0, true, false},    {10, 3, 9, 0, 100, false, false},
        {11, 0, 9, 0, 100, false, false},   {11, 3, 9, 0, 4.0, true, false},
        {11, 6, 10, 0, 100, false, false},  {12, 0, 9, 3.60, 3.5, false, true},
        {12, 3, 9, 0, 3.5, false, true},    {13, 1, 9, 3.60, 3.5, false, true},
        {14, 1, 9, 3.60, 3.0, false, true}, {14, 2, 9, 0, 3.0, false, true},
        {15, 0, 9, 3.60, 3.5, false, true}, {15, 3, 9, 0, 3.5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " community " << c.community);
        const ChurchTaxRates p = ChurchTaxParams(1, c.state, c.community, 12, 2005);
        EXPECT_TRUE(p.Liable);
        EXPECT_EQ(p.Rate, c.rate);
        EXPECT_DOUBLE_EQ(p.Minimum, c.minimum);
        EXPECT_EQ(p.Cap, c.cap);
        EXPECT_EQ(p.CapOnApplication, c.onApplication);
        EXPECT_EQ(p.ExtraMonth, c.extraMonth);
    }
    // "Keine" and "Sonstige" of every state, 255, and states outside the list pay nothing.
    for (int state = 0; state < 16; ++state) {
        EXPECT_FALSE(ChurchTaxParams(1, state, NoChurchCode(state), 12, 2005).Liable) << state;
        EXPECT_FALSE(ChurchTaxParams(1, state, OtherChurchCode(state), 12, 2005).Liable) << state;
        EXPECT_FALSE(ChurchTaxParams(1, state, 255, 12, 2005).Liable) << state;
        QString code, name;
        TTaxConsts::Religion(state, NoChurchCode(state), code, name);
        EXPECT_EQ(name, QStringLiteral("Keine")) << state;
        TTaxConsts::Religion(state, OtherChurchCode(state), code, name);
        EXPECT_EQ(name, QStringLiteral("Sonstige")) << state;
    }
    EXPECT_FALSE(ChurchTaxParams(1, 16, 0, 12, 2005).Liable);
    EXPECT_FALSE(ChurchTaxParams(1, -1, 0, 12, 2005).Liable);

    // Details: Hesse-Nassau caps only a full year; thresholds count the persons; the Mennonite
    // minimum follows the income; the Mark years had twice the euro minimum.
    EXPECT_EQ(ChurchTaxParams(1, 6, 1, 11, 2005).Cap, 100.0);
    EXPECT_EQ(ChurchTaxParams(2, 5, 1, 12, 2005).IncomeThreshold, 2400.0);
    EXPECT_EQ(ChurchTaxParams(2, 14, 1, 12, 2005).IncomeThreshold, 1200.0);
    EXPECT_EQ(ChurchTaxParams(1, 5, 4, 12, 2005, 80000).Minimum, 800.0);
    EXPECT_DOUBLE_EQ(ChurchTaxParams(1, 0, 1, 12, 2001).Minimum, 7.20);
    EXPECT_DOUBLE_EQ(ChurchTaxParams(1, 6, 0, 12, 2000).Minimum, 3.60);
}

TEST(ChurchTaxRates, SpecialLevyKindsAndTable)
{
    struct Case {
        int state, community, other, year, kind;
    };
    const Case cases[] = {
        {0, 1, 5, 2005, 2},  {0, 6, 5, 2005, 0},  {1, 1, 3, 2004, 2},  {1, 1, 3, 2003, 0},
        {1, 1, 5, 2005, 0},  {3, 6, 5, 2005, 2},  {2, 3, 4, 2005, 0},  {2, 5, 4, 2005, 2},
        {5, 4, 3, 2005, 3},  {5, 1, 3, 2005, 0},  {6, 4, 6, 2005, 0},  {6, 9, 6, 2005, 2},
        {8, 12, 14, 2005, 2}, {9, 3, 4, 2005, 2}, {10, 9, 7, 2005, 2}, {11, 4, 2, 2005, 2},
        {5, 3, 1, 2005, 0},  // the member is the spouse: the own community pays nothing
        // Both members of taxing churches.
        {2, 1, 5, 2005, 0},  {2, 1, 2, 2005, 2},  {5, 4, 1, 2005, 3},  {4, 1, 0, 2005, 2},
        {4, 0, 1, 2005, 0},  {6, 1, 2, 2005, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.community << "/" << c.other << "/" << c.year);
        EXPECT_EQ(ChurchLevyKind(c.state, c.community, c.other, c.year), c.kind);
    }
    struct Step {
        double base, levy;
    };
    for (const Step& s : {Step{29999, 0}, Step{30000, 96}, Step{49999, 156}, Step{80000, 540}, Step{100000, 840},
                          Step{299999, 2940}, Step{300000, 3600}}) {
        EXPECT_EQ(ChurchLevyForIncome(s.base, 2005), s.levy) << s.base;
    }
    int kind = 0;
    EXPECT_EQ(ChurchLevy(kind, 3, 6, 80000, 5, 0, 2005), 270.0);  // prorated to six months
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(ChurchLevy(kind, 6, 6, 80000, 6, 0, 2005), 540.0);  // Hesse: not prorated
    EXPECT_EQ(ChurchLevy(kind, 5, 12, 80000, 3, 4, 2005), 10.0);  // Hamburg Mennonites
    EXPECT_EQ(kind, 3);

    int method = 0;
    EXPECT_DOUBLE_EQ(SpouseShare(true, method, 60000, 3, 1000, 3000, 4000, 20000), 0.75);
    EXPECT_DOUBLE_EQ(SpouseShare(false, method, 60000, 3, 1000, 3000, 4000, 20000), 0.25);
    EXPECT_DOUBLE_EQ(SpouseShare(true, method, 60000, 1, 1000, 3000, 4000, 20000), 0.75);
    EXPECT_EQ(method, 4);
    EXPECT_EQ(SpouseShare(true, method, 5000, 3, 0, 0, 0, 5000), 0.0);
}

class ChurchTaxRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.Tree().EnsureLoaded();
        fns = ctx.GetFNS();
    }
    void setTax(int document, double tax, double capBase)
    {
        fns->ESt_fuer_KiSt->SetFloat(0, document, tax);
        fns->zvEOhneHEV->SetFloat(0, document, capBase);
    }
    ChurchTaxArgs single(int state, int community, double sumOfIncomes = 50000)
    {
        ChurchTaxArgs a;
        a.Year = 2005;
        a.SumOfIncomes = sumOfIncomes;
        a.OwnBase = sumOfIncomes;
        a.OwnStart = 20050101;
        a.OwnEnd = 20051231;
        a.OwnState = state;
        a.OwnCommunity = community;
        return a;
    }
    double kist(int spouse = 0, int document = docEinzelVA) const
    {
        return fns->FestzusetzendeKiSt->GetFloat(spouse, document);
    }
    px::test::TempHome home;
    CalcContext ctx{2005};
    TFNS* fns = nullptr;
};

TEST_F(ChurchTaxRun, SingleRatesCapsAndMinimums)
{
    // Hesse-Nassau: 9 % of 10,000; the cap of 3.75 % of 60,000 does not bite.
    setTax(docEinzelVA, 10000, 60000);
    ChurchTax(ctx, 0, docEinzelVA, single(6, 1));
    EXPECT_EQ(kist(), 900.0);
    EXPECT_EQ(fns->BMG_fuerKiSt->GetFloat(0, docEinzelVA), 10000.0);
    EXPECT_EQ(fns->Steuersatz_KiSt->GetFloat(0, docEinzelVA), 9.0);
    EXPECT_EQ(fns->Monate_KiStPflicht->GetFloat(0, docEinzelVA), 12.0);

    // With a capping base of 20,000 the cap (750) applies.
    setTax(docEinzelVA, 10000, 20000);
    ChurchTax(ctx, 0, docEinzelVA, single(6, 1));
    EXPECT_EQ(kist(), 750.0);

    // Tax of 10: 0.90 a year is below the minimum of 1.80.
    setTax(docEinzelVA, 10, 60000);
    ChurchTax(ctx, 0, docEinzelVA, single(6, 1));
    EXPECT_EQ(kist(), 1.80);
    // No income: no minimum.
    ChurchTax(ctx, 0, docEinzelVA, single(6, 1, 0));
    EXPECT_EQ(kist(), 0.90);

    // Bavaria 8 %; Baden-Württemberg's cap on application is only reported.
    setTax(docEinzelVA, 10000, 20000);
    ChurchTax(ctx, 0, docEinzelVA, single(1, 1));
    EXPECT_EQ(kist(), 800.0);
    ChurchTax(ctx, 0, docEinzelVA, single(0, 6));
    EXPECT_EQ(kist(), 800.0);
    EXPECT_NEAR(fns->KiStWennGekapptWuerde->GetFloat(0, docEinzelVA), 700.0, 1e-9);
    // Baden-Württemberg without tax: no minimum either.
    setTax(docEinzelVA, 0, 20000);
    ChurchTax(ctx, 0, docEinzelVA, single(0, 6));
    EXPECT_EQ(kist(), 0.0);
    // Schleswig-Holstein: below the income threshold a month under the minimum pays nothing.
    setTax(docEinzelVA, 10, 500);
    ChurchTax(ctx, 0, docEinzelVA, single(14, 1));
    EXPECT_EQ(kist(), 0.0);
    setTax(docEinzelVA, 10, 700);
    ChurchTax(ctx, 0, docEinzelVA, single(14, 1));
    EXPECT_EQ(kist(), 3.60);

    // "Keine" pays nothing and resets the fields of an earlier run.
    ChurchTax(ctx, 0, docEinzelVA, single(6, 6));
    EXPECT_EQ(kist(), 0.0);
    EXPECT_EQ(fns->Steuersatz_KiSt->GetFloat(0, docEinzelVA), 0.0);
    // An invalid state takes the spouse's; with none valid there is no church tax.
    ChurchTaxArgs bad = single(20, 1);
    bad.SpouseState = 1;
    ChurchTax(ctx, 0, docEinzelVA, bad);
    EXPECT_EQ(kist(), 0.80);  // Bavaria: 8 % of 10, no minimum there
    bad.SpouseState = 16;
    ChurchTax(ctx, 0, docEinzelVA, bad);
    EXPECT_EQ(kist(), 0.0);
}

TEST_F(ChurchTaxRun, LeavingTheChurchDuringTheYear)
{
    setTax(docEinzelVA, 12000, 100000);
    // Left in June: Bavaria taxes January to June, Hesse one month more.
    ChurchTaxArgs a = single(1, 1);
    a.OwnEnd = 20050615;
    ChurchTax(ctx, 0, docEinzelVA, a);
    EXPECT_EQ(kist(), 480.0);
    EXPECT_EQ(fns->Monate_KiStPflicht->GetFloat(0, docEinzelVA), 6.0);
    a = single(6, 0);
    a.OwnEnd = 20050615;
    ChurchTax(ctx, 0, docEinzelVA, a);
    EXPECT_EQ(kist(), 630.0);
    // Joined in October.
    a = single(1, 1);
    a.OwnStart = 20051001;
    ChurchTax(ctx, 0, docEinzelVA, a);
    EXPECT_EQ(kist(), 240.0);
}

TEST_F(ChurchTaxRun, JointAssessment)
{
    ChurchTaxArgs a = single(3, 0, 80000);
    a.Persons = 2;
    a.SpouseStart = 20050101;
    a.SpouseEnd = 20051231;
    a.SpouseState = 3;

    // Both members: each pays on half of the couple's tax.
    setTax(docZusammenVA, 10000, 80000);
    a.SpouseCommunity = 6;
    ChurchTax(ctx, 0, docZusammenVA, a);
    EXPECT_EQ(kist(0, docZusammenVA), 450.0);
    EXPECT_EQ(kist(1, docZusammenVA), 450.0);
    EXPECT_EQ(fns->BMG_fuerKiSt->GetFloat(1, docZusammenVA), 5000.0);

    // Only the husband is a member: he pays on his share of the tax, at least the special levy
    // of 540 a year (45 a month).
    a.SpouseCommunity = 5;
    a.SpouseSumOfIncomes = 0;
    setTax(docZusammenVA, 2000, 80000);
    ChurchTax(ctx, 0, docZusammenVA, a);
    EXPECT_EQ(kist(0, docZusammenVA), 540.0);
    EXPECT_EQ(fns->Darin_Kirchgeld->GetFloat(0, docZusammenVA), 540.0);
    EXPECT_EQ(kist(1, docZusammenVA), 0.0);

    // A high tax: 9 % of his share (all of it, the wife has no income) exceeds the levy.
    setTax(docZusammenVA, 12000, 80000);
    ChurchTax(ctx, 0, docZusammenVA, a);
    EXPECT_EQ(kist(0, docZusammenVA), 1080.0);
    EXPECT_EQ(fns->Darin_Kirchgeld->GetFloat(0, docZusammenVA), 0.0);

    // With incomes of both spouses the share follows their tariff taxes of the basic table.
    a.SumOfIncomes = 60000;
    a.SpouseSumOfIncomes = 20000;
    const double u = TariffTaxOf(2005, 60000, 1);
    const double h = TariffTaxOf(2005, 20000, 1);
    setTax(docZusammenVA, 20000, 80000);
    ChurchTax(ctx, 0, docZusammenVA, a);
    EXPECT_NEAR(kist(0, docZusammenVA), std::floor(20000 * u / (u + h)) * 0.09, 0.01);
}

TEST(ChurchTaxSums, DerivedValues)
{
    class Sums : public TKiStSummenEinzelVa {
    public:
        using TKiStSummenEinzelVa::TKiStSummenEinzelVa;
        int reads = 0;
        double GezahltTeilA() override { return ++reads, 100.30; }
        double GezahltTeilB() override { return 50.0; }
        int Erstattet() override { return 200; }
        double VorauszFestgesetzt() override { return 80.0; }
        double VorauszErstattet() override { return 100.0; }
    };
    Sums sums(1);
    EXPECT_EQ(sums.Paid(), 151.0);
    EXPECT_EQ(sums.Refunded(), 200);
    EXPECT_EQ(sums.Deductible(), 0.0);
    EXPECT_EQ(sums.Prepayments(), 0.0);
    sums.Paid();
    EXPECT_EQ(sums.reads, 1);  // each source is read once

    TKiStSummenZusammenVa none(0);
    EXPECT_EQ(none.Deductible(), 0.0);
    EXPECT_EQ(none.Prepayments(), 0.0);
}
