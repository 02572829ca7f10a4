/*
 * Tests how the sum of incomes is worked out, first rule by rule and then as a whole run. The rule
 * tests pass plain numbers and compare the results. The run tests put wages, costs, capital
 * receipts and other income into a context for 2005, call ComputeSumOfIncomes, and read the
 * results back from the tree by spouse and document.
 */
#include "taxcalc/CalcContext.h"
#include "taxcalc/uSummeEinkuenfte.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

using namespace px::taxcalc;

TEST(SumOfIncomes, SaversAllowanceAndLumpSum)
{
    struct Case {
        const char* name;
        int year, r, r2, c, c2;
        bool joint;
        std::array<int, 2> lumpSum, allowance, net;
        bool expenses;
    };
    // Receipts are r and r2, expenses c and c2, and pairs list the husband first. For the shared
    // lump sum, 102 is split by receipts: 3000 / 3100 * 102 rounds to 99, leaving 3. The wife's
    // remaining 97 uses up 97 of her 1370 allowance, so the husband gets 1370 + 1273 = 2643, and
    // 3000 - 99 - 2643 = 258 is left.
    const Case cases[] = {
        {"single, lump sum", 2005, 1000, 0, 0, 0, false, {51, 0}, {949, 0}, {0, 0}, false},
        {"single, expenses above the lump sum", 2005, 1000, 0, 60, 0, false, {0, 0}, {940, 0}, {0, 0}, true},
        {"single, above the allowance", 2005, 3000, 0, 0, 0, false, {51, 0}, {1370, 0}, {1579, 0}, false},
        {"single, before 2004", 2003, 3000, 0, 0, 0, false, {51, 0}, {1550, 0}, {1399, 0}, false},
        {"single, Mark", 2001, 5000, 0, 0, 0, false, {100, 0}, {3000, 0}, {1900, 0}, false},
        {"single, receipts below the lump sum", 2005, 30, 0, 0, 0, false, {30, 0}, {0, 0}, {0, 0}, false},
        {"single, loss by expenses", 2005, 100, 0, 300, 0, false, {0, 0}, {0, 0}, {-200, 0}, true},
        // The wife's unused allowance moves to the husband.
        {"joint, shared lump sum", 2005, 3000, 100, 0, 0, true, {99, 3}, {2643, 97}, {258, 0}, false},
        {"joint, wife without receipts", 2005, 3000, 0, 0, 0, true, {102, 0}, {2740, 0}, {158, 0}, false},
        {"joint, husband without receipts", 2005, 0, 3000, 0, 0, true, {0, 102}, {0, 2740}, {0, 158}, false},
        {"joint, expenses", 2005, 2000, 500, 100, 50, true, {0, 0}, {1900, 450}, {0, 0}, true},
        // 102 / 103 * 102 rounds to 101, one below the receipts: the husband keeps all of them.
        {"joint, share one below the receipts", 2005, 102, 1, 0, 0, true, {102, 0}, {0, 1}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second spouse's expenses come last, after the joint flag, unlike the column order of
        // the table.
        const SavingsAllowanceResult s = SavingsAllowance(c.year, c.r, c.r2, c.c, c.joint, c.c2);
        EXPECT_EQ(s.LumpSum, c.lumpSum);
        EXPECT_EQ(s.Allowance, c.allowance);
        EXPECT_EQ(s.Net, c.net);
        EXPECT_EQ(s.ExpensesApplied, c.expenses);
    }
}

TEST(SumOfIncomes, SmallRules)
{
    // The allowance is limited both by the income and by a yearly maximum that doubles for joint
    // assessment: 1000 + 500 is cut to 2 x 670 = 1340, while a single 500 stays 500. A negative
    // total, such as 1000 - 1500, gives 0.
    EXPECT_EQ(FarmingAllowance(2005, true, 1000, 500), 1340);
    EXPECT_EQ(FarmingAllowance(2005, false, 500, 0), 500);
    EXPECT_EQ(FarmingAllowance(2005, false, 5000, 0), 670);
    EXPECT_EQ(FarmingAllowance(2001, false, 5000, 0), 2000);
    EXPECT_EQ(FarmingAllowance(2005, true, 1000, -1500), 0);
    EXPECT_EQ(FarmingAllowance(2005, true, -1, 0), 0);

    // Starts at an impossible value so the next check proves that the function writes exempt even
    // when the gain is zero.
    int exempt = -1;
    EXPECT_EQ(DisposalGainShare(2005, 0, exempt, 100), 0);
    EXPECT_EQ(exempt, 0);
    EXPECT_EQ(DisposalGainShare(2005, 5000, exempt, 100), 0);  // below the allowance: all exempt
    EXPECT_EQ(exempt, 5000);
    // The allowance of 9060 shrinks by the 3900 by which the gain exceeds 36100, so 5160 stays
    // exempt and 34840 is taxed.
    EXPECT_EQ(DisposalGainShare(2005, 40000, exempt, 100), 40000 - (9060 - 3900));
    EXPECT_EQ(DisposalGainShare(2003, 50000, exempt, 50), 50000);  // far above the threshold
    EXPECT_EQ(exempt, 0);
    // A share of 50 percent halves the allowance, here to 5150, leaving 14850 of the gain.
    EXPECT_EQ(DisposalGainShare(2003, 20000, exempt, 50), 20000 - 5150);
    // A loss passes through unchanged and uses no allowance.
    EXPECT_EQ(DisposalGainShare(2005, -100, exempt, 100), -100);
    EXPECT_EQ(exempt, 0);

    // Several-years wage 10,000 of a total of 40,000 with the employee lump sum: the lump sum
    // is fully covered by the regular wage, so nothing is deducted.
    EXPECT_EQ(MultiYearWage(true, QStringLiteral("Vom Arbeitslohn"), QString(), 0, 40000, 10000, 920, true, 920, 0, 0),
              10000);
    // Regular wage 500 below the lump sum: the rest of the lump sum falls on the several-years part.
    EXPECT_EQ(MultiYearWage(false, {}, {}, 0, 10500, 10000, 920, true, 920, 0, 0), 9580);
    // Actual costs allocated; pension allowance the regular pensions leave.
    EXPECT_EQ(MultiYearWage(false, {}, {}, 700, 40000, 10000, 920, false, 2000, 1000, 3000), 7300);
    // Allocated costs of 20000 exceed the several-years wage of 10000; the result stops at 0 and
    // does not become a loss.
    EXPECT_EQ(MultiYearWage(false, {}, {}, 20000, 40000, 10000, 920, false, 2000, 0, 0), 0);
}

// Gives each test its own context with the tree already loaded. SetUp must load before asking for
// the fields, since GetFNS() returns null until then.
class SumOfIncomesRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.Tree().EnsureLoaded();
        fns = ctx.GetFNS();
    }
    double get(TFastNodeAccess* f, int spouse = 0, int document = docEinzelVA) const
    {
        return f->GetFloat(spouse, document);
    }
    // Declared before ctx so that it is created first and destroyed last.
    px::test::TempHome home;
    CalcContext ctx{2005};
    TFNS* fns = nullptr;
};

TEST_F(SumOfIncomesRun, SinglePerson)
{
    TBerechEingaben& in = ctx.Inputs();
    // Actual costs of 1000 beat the lump sum of 920, so the wage income is 31000 - 1000 = 30000
    // and ArbeitnehPbAnsetzen comes out false.
    in.Bruttolohn[0] = 31000;
    in.Werbungskosten[0] = 1000;
    in.KapitalertraegeProEhegatte[0] = 1000;
    in.SonstigeEinkuenfteProEhegatte[0] = -500;
    // Values of an earlier run must not survive.
    fns->EinkVuV->SetFloat(0, docEinzelVA, 777);
    fns->EinkGewerbebetr->SetFloat(0, docEinzelVA, 555);
    ctx.WorkRecords().w013.SonderBasis = 9;

    ComputeSumOfIncomes(ctx, 0, docEinzelVA);
    EXPECT_EQ(get(fns->Einkuenfte_Arbeitnehmer), 30000.0);
    EXPECT_EQ(get(fns->Wk_Arbeitnehmer), 1000.0);
    EXPECT_FALSE(fns->ArbeitnehPbAnsetzen->GetBoolean(0, docEinzelVA));
    EXPECT_EQ(get(fns->EinkKapitalverm), 0.0);
    EXPECT_EQ(get(fns->EinnKapV), 1000.0);
    // The receipts of 1000 are used up by the lump sum of 51 and 949 of the allowance, so capital
    // adds nothing to the sum.
    EXPECT_EQ(get(fns->Sparerfreibetrag), 949.0);
    EXPECT_EQ(get(fns->WkPb_Kapitalvermoegen), 51.0);
    EXPECT_EQ(get(fns->EinkLeistungen), -500.0);
    EXPECT_EQ(get(fns->Sonstige_Einkuenfte), -500.0);
    EXPECT_EQ(get(fns->EinkVuV), 0.0);
    EXPECT_EQ(get(fns->EinkGewerbebetr), 0.0);
    EXPECT_EQ(ctx.WorkRecords().w013.SonderBasis, 0);
    // The loss of 500 lowers the sum to 30000 - 500 = 29500, but SummePositiveEink leaves it out
    // and stays at 30000.
    EXPECT_EQ(get(fns->Summe_der_Einkuenfte), 29500.0);
    EXPECT_EQ(get(fns->SummePositiveEink), 30000.0);
    EXPECT_EQ(get(fns->Freibetrag_LuF), 0.0);
    EXPECT_EQ(get(fns->ANAoEinkuenfte), 0.0);
    // The wife's joint fields are left alone outside joint assessment.
    EXPECT_EQ(get(fns->Summe_der_Einkuenfte, 1, docZusammenVA), 0.0);
}

// A single call for spouse 0 with the joint document must fill the fields of both spouses.
TEST_F(SumOfIncomesRun, JointAssessment)
{
    ctx.Global().SetJointAssessment(true);
    TBerechEingaben& in = ctx.Inputs();
    in.Bruttolohn = {40000, 10000};
    in.Werbungskosten = {500, 0};
    in.KapitalertraegeProEhegatte = {3000, 100};
    in.SonstigeEinkuenfteProEhegatte = {0, 1200};

    ComputeSumOfIncomes(ctx, 0, docZusammenVA);
    // Both below the employee lump sum of 920.
    EXPECT_EQ(get(fns->Einkuenfte_Arbeitnehmer, 0, docZusammenVA), 39080.0);
    EXPECT_EQ(get(fns->Einkuenfte_Arbeitnehmer, 1, docZusammenVA), 9080.0);
    EXPECT_TRUE(fns->ArbeitnehPbAnsetzen->GetBoolean(1, docZusammenVA));
    // The same receipts as in the shared lump sum row of the table, so the run has to arrive at
    // the same 258, 2643 and 3.
    EXPECT_EQ(get(fns->EinkKapitalverm, 0, docZusammenVA), 258.0);
    EXPECT_EQ(get(fns->EinkKapitalverm, 1, docZusammenVA), 0.0);
    EXPECT_EQ(get(fns->Sparerfreibetrag, 0, docZusammenVA), 2643.0);
    EXPECT_EQ(get(fns->WkPb_Kapitalvermoegen, 1, docZusammenVA), 3.0);
    // Each spouse keeps a separate sum: 39080 + 258 = 39338 for the husband and 9080 + 0 + 1200 =
    // 10280 for the wife.
    EXPECT_EQ(get(fns->Summe_der_Einkuenfte, 0, docZusammenVA), 39338.0);
    EXPECT_EQ(get(fns->Summe_der_Einkuenfte, 1, docZusammenVA), 10280.0);
    EXPECT_EQ(ctx.WorkRecords().w086.BasisSonstige[1], 0);
    EXPECT_EQ(HalfIncomeTaxFree(ctx, 0, docZusammenVA), 0);
}
