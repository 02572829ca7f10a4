#include "taxcalc/CalcContext.h"
#include "taxcalc/uTarif.h"
#include "taxcalc/tests/TaxReference.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

using namespace px::taxcalc;

namespace {

struct TableCase {
    int year;
    int taxableIncome;
    int basic;      // basic table
    int splitting;  // splitting table for twice the income
};

// The tables at the zone borders and around table steps (54 Mark up to 2001, 36 euros in 2002 and
// 2003, single euros from 2004), worked out from s. 32a EStG of each year. 2000 takes the step's
// lower border as it is (13,500 -> y = 54 / 10,000 -> 12 Mark); 2001 adds 27 Mark, 2002/2003 18 euros.
const TableCase kTables[] = {
    {2000, 13499, 0, 0},        {2000, 13500, 12, 24},       {2000, 13553, 12, 24},
    {2000, 13554, 24, 48},      {2000, 17495, 957, 1914},    {2000, 17496, 970, 1940},
    {2000, 50000, 10497, 20994}, {2000, 114695, 37892, 75784}, {2000, 114696, 37919, 75838},
    {2000, 120000, 40618, 81236},
    {2001, 14039, 0, 0},        {2001, 14093, 0, 0},         {2001, 14094, 16, 32},
    {2001, 14147, 16, 32},      {2001, 18089, 863, 1726},    {2001, 18090, 875, 1750},
    {2001, 50000, 9657, 19314}, {2001, 107567, 32858, 65716}, {2001, 107568, 32884, 65768},
    {2001, 120000, 38908, 77816},
    {2002, 7235, 0, 0},         {2002, 7236, 10, 20},        {2002, 7271, 10, 20},
    {2002, 9251, 436, 872},     {2002, 9252, 444, 888},      {2002, 30000, 6418, 12836},
    {2002, 55007, 16798, 33596}, {2002, 55008, 16815, 33630}, {2002, 60000, 19225, 38450},
    {2003, 7236, 10, 20},       {2003, 30000, 6418, 12836},  {2003, 55008, 16815, 33630},
    {2004, 7664, 0, 0},         {2004, 7665, 0, 0},          {2004, 12739, 1016, 2032},
    {2004, 20000, 2902, 5804},  {2004, 52151, 14622, 29244}, {2004, 52152, 14623, 29246},
    {2004, 60000, 18155, 36310},
    {2005, 7664, 0, 0},         {2005, 7665, 0, 0},          {2005, 12739, 988, 1976},
    {2005, 12740, 989, 1978},   {2005, 20000, 2850, 5700},   {2005, 52152, 13989, 27978},
    {2005, 60000, 17286, 34572},
    {2006, 20000, 2850, 5700},  // 2006 kept the tariff of 2005
    {2007, 12740, 989, 1978},   {2007, 250000, 97086, 194172}, {2008, 20000, 2850, 5700},
    {2009, 13139, 1007, 2014},  {2009, 52552, 14007, 28014}, {2010, 13470, 1038, 2076},
    {2012, 52882, 14038, 28076}, {2013, 13469, 1013, 2026},  {2014, 52882, 13971, 27942},
    {2015, 52882, 13949, 27898}, {2016, 53666, 14145, 28290}, {2017, 256304, 99172, 198344},
    {2018, 260533, 100802, 201604}, {2019, 55961, 14722, 29444}, {2020, 14533, 973, 1946},
    {2021, 57919, 15189, 30378}, {2022, 10348, 0, 0},        {2022, 58597, 15274, 30548},
    {2023, 15999, 966, 1932},   {2023, 62810, 16407, 32814}, {2024, 17005, 991, 1982},
    {2024, 66761, 17403, 34806}, {2025, 12096, 0, 0},        {2025, 30000, 4303, 8606},
    {2025, 277825, 105774, 211548}, {2025, 277826, 105775, 211550}, {2026, 17800, 1035, 2070},
    {2026, 277826, 105551, 211102}, {2030, 17800, 1035, 2070},  // after 2026 the tariff of 2026
};

} // namespace

TEST(TaxTariff, PublishedBasicAndSplittingTables)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.taxableIncome);
        EXPECT_EQ(TariffTaxOf(c.year, c.taxableIncome, 1), c.basic);
        EXPECT_EQ(TariffTaxOf(c.year, 2 * c.taxableIncome, 2), c.splitting);
    }
}

// Every income of each year's range, every step border included, against the law written down again.
TEST(TaxTariff, EveryIncomeFollowsTheLaw)
{
    for (int year = 2000; year <= 2027; ++year) {
        const int top = year <= 2001 ? 130000 : year <= 2006 ? 65000 : 300000;
        for (int income = 0; income <= top; ++income) {
            if (TariffTaxOf(year, income, 1) != testref::Grundtabelle(year, income)
                || TariffTaxOf(year, income, 2) != testref::Splittingtabelle(year, income)) {
                ADD_FAILURE() << year << ": " << income << " gives " << TariffTaxOf(year, income, 1) << " / "
                              << TariffTaxOf(year, income, 2) << ", the law " << testref::Grundtabelle(year, income)
                              << " / " << testref::Splittingtabelle(year, income);
                break;
            }
        }
    }
}

TEST(TaxTariff, ZoneFormulasAndOutFields)
{
    double top = 0.0;
    EXPECT_EQ(Tariff2005(7664, top), 0.0);
    EXPECT_NEAR(Tariff2005(52152, top), 13989.84, 1e-6);
    EXPECT_EQ(top, 42.0);
    top = 0.0;
    EXPECT_NEAR(Tariff2002(55008, 2002, top), 16806.88, 1e-6);
    EXPECT_EQ(top, 48.5);
    top = 0.0;
    Tariff2005(30000, top);
    EXPECT_EQ(top, 0.0);
    EXPECT_EQ(TruncateTo3Decimals(-1.23456), -1.234);
    // From 2007 the 42 % and the 45 % zone; the progression zones keep their cents.
    EXPECT_NEAR(TariffLater(30000, 2025, top), 4303.565759, 1e-6);
    EXPECT_EQ(top, 0.0);
    EXPECT_NEAR(TariffLater(277825, 2025, top), 105774.58, 1e-9);
    EXPECT_EQ(top, 42.0);
    TariffLater(277826, 2025, top);
    EXPECT_EQ(top, 45.0);

    double average = 0.0, unrounded = 0.0, topRate = -1.0;
    TariffParams p;
    p.Year = 2001;
    p.TaxableIncome = 14100;
    p.RoundToStep = true;
    p.AverageRate = &average;
    p.UnroundedTax = &unrounded;
    p.TopRate = &topRate;
    EXPECT_EQ(TariffTax(p), 16.0);
    EXPECT_EQ(p.TaxableIncome, 14121);  // the record keeps the income brought to the step
    EXPECT_NEAR(unrounded, 16.14, 0.01);
    EXPECT_NEAR(average, 1600.0 / 14121, 1e-9);
    EXPECT_EQ(topRate, 0.0);

    // Without step rounding the 2001 income is used as it is.
    EXPECT_EQ(TariffTaxOf(2001, 14093, 1, false), 0.0);
    EXPECT_EQ(TariffTaxOf(2001, 14121, 1, false), 16.0);
    // Negative incomes fall into the zero zone.
    EXPECT_EQ(TariffTaxOf(2005, -5000, 1), 0.0);
}

TEST(TaxTariff, ProgressionClause)
{
    double average = 0.0;
    TariffParams p;
    p.Year = 2005;
    p.TaxableIncome = 20000;
    p.ProgressionIncome = 5000;
    p.AverageRate = &average;
    // Rate of 25,000 (4,271 / 25,000 = 17.084 %) applied to 20,000.
    EXPECT_EQ(TariffTax(p), 3416.0);
    EXPECT_DOUBLE_EQ(average, 17.084);
    EXPECT_DOUBLE_EQ(p.ProgressionRate, 17.084);

    // Negative progression income lowers the rate; a widened income of 0 leaves no rate.
    p.TaxableIncome = 5000;
    p.ProgressionIncome = -5000;
    p.ProgressionRate = 0.0;
    EXPECT_EQ(TariffTax(p), 0.0);
    EXPECT_EQ(p.ProgressionRate, 0.0);
}

TEST(TaxTariff, MinimumReducedRates)
{
    struct Case {
        int year;
        double rate, expected;
    };
    for (const Case& c : {Case{2003, 10.0, 19.9}, Case{2004, 10.0, 16.0}, Case{2005, 10.0, 15.0},
                          Case{2005, 30.0, 30.0}, Case{2000, 19.0, 19.9}}) {
        EXPECT_EQ(MinimumReducedRate(c.year, c.rate), c.expected);
    }
    EXPECT_DOUBLE_EQ(ApplyMinimumRate(1000.0, 10000, 2005), 1500.0);
    EXPECT_EQ(ApplyMinimumRate(1000.0, 0, 2005), 1000.0);
}

TEST(TaxTariff, OneFifthMethod)
{
    int fifthTax = -1;
    double marginal = 0.0, remaining = -1.0;
    SpecialRateParams p;
    p.Year = 2005;
    p.SplitDivisor = 1;
    p.TaxableIncome = 30000;
    p.FifthIncome = 10000;
    p.UseSpecialIncome = true;
    p.RoundToStep = true;
    p.FifthTax = &fifthTax;
    p.MarginalRate = &marginal;
    p.RemainingTax = &remaining;
    const SpecialRateResult r = SpecialRateTax(p);
    // Five times the tax on a fifth: 5 * (tariff(22,000) - tariff(20,000)) = 5 * (3,405 - 2,850).
    EXPECT_EQ(fifthTax, 2775);
    EXPECT_EQ(remaining, 2850.0);
    EXPECT_EQ(r.TotalTax, 5625.0);
    EXPECT_GT(marginal, 20.0);
    EXPECT_LT(marginal, 30.0);

    // Without special income the total is the plain tariff.
    p.UseSpecialIncome = false;
    EXPECT_EQ(SpecialRateTax(p).TotalTax, 5807.0);
    EXPECT_EQ(fifthTax, 0);

    // A one-fifth income above the taxable income: the fifth is taken of the taxable income.
    p.UseSpecialIncome = true;
    p.TaxableIncome = 40000;
    p.FifthIncome = 60000;
    EXPECT_EQ(SpecialRateTax(p).TotalTax, 5.0 * TariffTaxOf(2005, 8000, 1));
    EXPECT_EQ(fifthTax, 255);
    EXPECT_EQ(remaining, 0.0);

    // Top zone: the marginal rate is the top rate.
    p.UseSpecialIncome = false;
    p.TaxableIncome = 100000;
    SpecialRateTax(p);
    EXPECT_EQ(marginal, 42.0);
}

TEST(TaxTariff, ReducedRateForDisposalGains)
{
    struct Case {
        int year;
        int taxable, gain;
        double minimumRate;
    };
    // A small ordinary income: the rate falls to the legal minimum of the year.
    for (const Case& c : {Case{2005, 20000, 15000, 15.0}, Case{2004, 20000, 15000, 16.0},
                          Case{2003, 20000, 15000, 19.9}}) {
        SCOPED_TRACE(c.year);
        SpecialRateParams p;
        p.Year = c.year;
        p.SplitDivisor = 1;
        p.TaxableIncome = c.taxable;
        p.ReducedRateIncome = c.gain;
        p.UseSpecialIncome = true;
        p.RoundToStep = true;
        const SpecialRateResult r = SpecialRateTax(p);
        EXPECT_EQ(r.ReducedRate, c.minimumRate);
        EXPECT_EQ(r.ReducedRateTax, std::nearbyint(c.gain * c.minimumRate / 100.0));
    }
    // A large income: 56 % of the average rate from 2004, half of it before.
    SpecialRateParams p;
    p.Year = 2005;
    p.SplitDivisor = 1;
    p.TaxableIncome = 500000;
    p.ReducedRateIncome = 100000;
    p.UseSpecialIncome = true;
    const double average = TariffTaxOf(2005, 500000, 1) * 100.0 / 500000;
    EXPECT_NEAR(SpecialRateTax(p).ReducedRate, average * 0.56, 1e-3);
    p.Year = 2002;
    EXPECT_NEAR(SpecialRateTax(p).ReducedRate, TariffTaxOf(2002, 500000, 1) * 100.0 / 499986 * 0.5, 1e-3);
}

class TaxTariffTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.Tree().EnsureLoaded();
        fns = ctx.GetFNS();
        ctx.Run().TaxYear = 2005;
        ctx.Run().SplitDivisor = 1;
        ctx.Run().PersonCount = 1;
    }
    px::test::TempHome home;
    CalcContext ctx{2005};
    TFNS* fns = nullptr;
};

TEST_F(TaxTariffTree, InstalledTariffFollowsTheContextYear)
{
    InstallTariff(ctx);
    ASSERT_TRUE(ctx.Tariff());
    EXPECT_EQ(ctx.Tariff()(ctx, 40000, 2), 5700.0);
    ctx.SetTaxYear(2001);
    EXPECT_EQ(ctx.Tariff()(ctx, 14100, 1), 16.0);
}

TEST_F(TaxTariffTree, FifthShareOfOtherIncomeCosts)
{
    struct Case {
        const char* name;
        double costs, lumpSum;
        int receipts, otherReceipts, otherBase, preset, expected;
    };
    const Case cases[] = {
        {"no costs", 0, 0, 5000, 1000, 0, 0, 5000},
        {"preset costs", 800, 0, 5000, 1000, 0, 300, 4700},
        {"lump sum beyond the other income", 800, 102, 5000, 0, 50, 0, 4948},
        {"lump sum covered", 800, 102, 5000, 200, 0, 0, 5000},
        {"costs shared by receipts", 600, 0, 4000, 2000, 0, 0, 3600},
        {"costs above receipts", 9000, 0, 100, 0, 0, 200, 0},
        // No rule to share the costs: the marker of the routine must not add a unit.
        {"unsettled sharing", 600, 0, 4000, -5000, 0, 0, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fns->WkSonstigeEink->SetFloat(0, docEinzelVA, c.costs);
        fns->AngesetzterWkPbSonstigeEink->SetFloat(0, docEinzelVA, c.lumpSum);
        EXPECT_EQ(FifthShareOfOtherIncome(ctx, 0, docEinzelVA, c.receipts, c.otherReceipts, c.otherBase, c.preset),
                  c.expected);
    }
}

TEST_F(TaxTariffTree, SpecialRatesAreKeptOnlyWhenTheyLowerTheTax)
{
    // Several-years wage of 10,000 within a taxable income of 30,000.
    fns->ANAoEinkuenfte->SetFloat(0, docEinzelVA, 10000);
    TaxVariant variant;
    variant.TaxableIncome = 30000;
    double progressionRate = -1.0;
    ComputeSpecialRates(ctx, 0, docEinzelVA, variant, progressionRate);
    EXPECT_EQ(ctx.Run().TotalTariffTax, 5625.0);
    EXPECT_EQ(ctx.Run().RemainingIncomeTax, 2850.0);
    EXPECT_EQ(fns->BeguenstEinkPar34_5tel->GetFloat(0, docEinzelVA), 10000.0);
    EXPECT_EQ(fns->SteuerAufBeguenstEinkPar34_5tel->GetFloat(0, docEinzelVA), 2775.0);
    EXPECT_EQ(progressionRate, 0.0);

    WriteTariffResult(ctx, 0, docEinzelVA, 30000, progressionRate);
    EXPECT_EQ(fns->Steuer_nach_Tabelle->GetFloat(0, docEinzelVA), 2850.0);
    EXPECT_EQ(fns->zu_verst_nach_Tabelle->GetFloat(0, docEinzelVA), 20000.0);
    EXPECT_EQ(fns->tarifliche_Einkommensteuer->GetFloat(0, docEinzelVA), 5625.0);
    EXPECT_TRUE(fns->Grundtabelle->GetBoolean(0, docEinzelVA));

    // In the top zone the one-fifth method can only lose by the flooring of its two taxes
    // (5 * (97,115 - 97,104) + 97,104 = 97,159 against 97,157): it is dropped, all five fields are 0.
    variant.TaxableIncome = 250170;
    fns->ANAoEinkuenfte->SetFloat(0, docEinzelVA, 125);
    ComputeSpecialRates(ctx, 0, docEinzelVA, variant, progressionRate);
    EXPECT_EQ(ctx.Run().TotalTariffTax, 97157.0);
    EXPECT_EQ(variant.MarginalRate, 42.0);
    EXPECT_EQ(fns->BeguenstEinkPar34_5tel->GetFloat(0, docEinzelVA), 0.0);
    EXPECT_EQ(fns->SteuerAufBeguenstEinkPar34_5tel->GetFloat(0, docEinzelVA), 0.0);
    EXPECT_EQ(fns->SteuerSatzFuerBeguenstEinkPar34_Steuersatz->GetFloat(0, docEinzelVA), 0.0);

    // A silent variant writes no field but still fills the run state.
    TaxVariant silent;
    silent.Silent = true;
    silent.TaxableIncome = 20000;
    fns->ANAoEinkuenfte->SetFloat(0, docEinzelVA, 0);
    fns->BeguenstEinkPar34_5tel->SetFloat(0, docEinzelVA, 77);
    ComputeSpecialRates(ctx, 0, docEinzelVA, silent, progressionRate);
    EXPECT_EQ(ctx.Run().TotalTariffTax, 2850.0);
    EXPECT_EQ(fns->BeguenstEinkPar34_5tel->GetFloat(0, docEinzelVA), 77.0);
}

TEST_F(TaxTariffTree, ProgressionIncomeOfBothSpousesAndRateFields)
{
    ctx.Run().SplitDivisor = 2;
    ctx.Run().PersonCount = 2;
    fns->ANBetragProgressionsVb->SetFloat(0, docZusammenVA, 3000);
    fns->ANBetragProgressionsVb->SetFloat(1, docZusammenVA, 2000);
    TaxVariant variant;
    variant.TaxableIncome = 40000;
    double progressionRate = 0.0;
    ComputeSpecialRates(ctx, 0, docZusammenVA, variant, progressionRate);
    EXPECT_EQ(ctx.Run().ProgressionIncome, 5000.0);
    EXPECT_EQ(ctx.Run().TaxableWithProgression, 45000.0);
    TariffParams p;
    p.Year = 2005;
    p.SplitDivisor = 2;
    p.TaxableIncome = 40000;
    p.ProgressionIncome = 5000;
    EXPECT_EQ(ctx.Run().TotalTariffTax, TariffTax(p));
    EXPECT_EQ(progressionRate, p.ProgressionRate);

    ctx.Run().AssessedTax = 6000;
    ctx.Run().TaxableIncome = 40000;
    variant.MarginalRate = 10.0;  // below the average rate: raised to it
    WriteRateFields(ctx, 0, docZusammenVA, variant, 12.5);
    EXPECT_EQ(fns->festzusetzender_SolZ->GetFloat(0, docZusammenVA), 12.5);
    EXPECT_EQ(fns->Durchschnittssteuersatz->GetFloat(0, docZusammenVA), 15.0);
    EXPECT_EQ(fns->Grenzsteuersatz->GetFloat(0, docZusammenVA), 15.0);
    ctx.Run().AssessedTax = 0;
    WriteRateFields(ctx, 0, docZusammenVA, variant, 0.0);
    EXPECT_EQ(fns->Grenzsteuersatz->GetFloat(0, docZusammenVA), 0.0);
}
