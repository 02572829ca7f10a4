#include "taxcalc/CalcContext.h"
#include "taxcalc/uEntlastungen.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

using namespace px::taxcalc;

namespace {

class AgeReliefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.Tree().EnsureLoaded();
        fns = ctx.GetFNS();
    }
    // A person with a wage total, the employment income left of it and further incomes.
    void person(int spouse, int document, int birth, int wage, int pensions, int further)
    {
        const int employment = wage > 0 ? wage - 920 : 0;
        (spouse == 1 ? ctx.Run().AnEf : ctx.Run().AnEm).Arbeitslohn = wage;
        (spouse == 1 ? ctx.WorkRecords().w010.GeburtstagEhefrau : ctx.WorkRecords().w010.GeburtstagStpfl) = birth;
        fns->Einkuenfte_Arbeitnehmer->SetFloat(spouse, document, employment);
        fns->VersorgungsBez->SetFloat(spouse, document, pensions);
        fns->Summe_der_Einkuenfte->SetFloat(spouse, document, employment + further);
    }
    double relief(int spouse = 0, int document = docEinzelVA) const
    {
        return fns->Altersentlastungsbetrag->GetFloat(spouse, document);
    }
    px::test::TempHome home;
    CalcContext ctx{2005};
    TFNS* fns = nullptr;
};

} // namespace

TEST_F(AgeReliefTest, AgeCohortPercentageAndMaximum)
{
    struct Case {
        const char* name;
        int year, birth, wage, pensions, further;
        double expected;
    };
    const Case cases[] = {
        {"64 at the start of 2005", 2005, 19410101, 10000, 0, 0, 1900},
        {"64 only on 1 January 2005", 2005, 19410102, 10000, 0, 0, 0},
        {"below the maximum", 2005, 19300501, 3000, 0, 0, 1200},
        {"further incomes count", 2005, 19300501, 0, 0, 2000, 800},
        {"pensions do not count", 2005, 19300501, 10000, 10000, 0, 0},
        {"pensions and wage", 2005, 19300501, 10000, 8000, 0, 800},
        {"rounded up", 2005, 19300501, 1001, 0, 0, 401},
        // 2006: the new cohort gets 38.4 % and at most 1,824 ...
        {"first new cohort", 2006, 19410102, 10000, 0, 0, 1824},
        {"first new cohort, percentage", 2006, 19410102, 1000, 0, 0, 384},
        // ... while an older taxpayer keeps the 40 % and 1,900 of his cohort.
        {"older cohort keeps its figures", 2006, 19400315, 10000, 0, 0, 1900},
        {"older cohort, percentage", 2006, 19400315, 1000, 0, 0, 400},
        {"cohort 2010 in 2012", 2012, 19450601, 10000, 0, 0, 1520},
        {"before 2005: 1,908 euros", 2003, 19300501, 10000, 0, 0, 1908},
        {"Mark years: 3,720 Mark", 2001, 19300501, 20000, 0, 0, 3720},
        {"no birth date", 2005, 0, 10000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.SetTaxYear(c.year);
        person(0, docEinzelVA, c.birth, c.wage, c.pensions, c.further);
        EXPECT_EQ(AgeRelief(ctx, 0, docEinzelVA), c.expected);
        EXPECT_EQ(relief(), c.expected);
    }
}

TEST_F(AgeReliefTest, OldLawAndOtherIncome)
{
    // The old rule is written for information: 40 % without a maximum.
    person(0, docEinzelVA, 19300501, 10000, 0, 0);
    AgeRelief(ctx, 0, docEinzelVA);
    EXPECT_EQ(fns->Altersentlastungsbetrag2004->GetFloat(0, docEinzelVA), 4000.0);

    // Other income (annuities) does not count: receipts less the lump sum leave the base.
    EXPECT_EQ(OtherIncomeForAgeRelief(1000, 0, 102), 898.0);
    EXPECT_EQ(OtherIncomeForAgeRelief(100, 0, 102), 0.0);
    EXPECT_EQ(OtherIncomeForAgeRelief(1000, 300, 0), 1000.0);
    ctx.WorkRecords().w086.EinnahmenSonstige[0] = 3102;
    fns->AngesetzterWkPbSonstigeEink->SetFloat(0, docEinzelVA, 102);
    person(0, docEinzelVA, 19300501, 0, 0, 3000 + 1000);  // 3,000 annuity and 1,000 interest
    EXPECT_EQ(AgeRelief(ctx, 0, docEinzelVA), 400.0);
}

TEST_F(AgeReliefTest, JointAssessment)
{
    person(0, docZusammenVA, 19350101, 3000, 0, 0);
    person(1, docZusammenVA, 19450101, 3000, 0, 0);
    EXPECT_EQ(AgeRelief(ctx, 0, docZusammenVA), 1200.0);  // the wife is under 64
    EXPECT_EQ(relief(1, docZusammenVA), 0.0);

    person(1, docZusammenVA, 19400101, 2000, 0, 0);
    EXPECT_EQ(AgeRelief(ctx, 0, docZusammenVA), 2000.0);
    EXPECT_EQ(relief(1, docZusammenVA), 800.0);

    // Outside joint assessment the wife's joint amount is cleared.
    person(0, docEinzelVA, 19350101, 3000, 0, 0);
    EXPECT_EQ(AgeRelief(ctx, 0, docEinzelVA), 1200.0);
    EXPECT_EQ(relief(1, docZusammenVA), 0.0);
}

TEST_F(AgeReliefTest, SmallReliefSteps)
{
    fns->AlleinErziehFb->SetFloat(0, docEinzelVA, 1308);
    TAlleinErzBase::ResetSingleParentAllowance(ctx, 0, docEinzelVA);
    EXPECT_EQ(fns->AlleinErziehFb->GetFloat(0, docEinzelVA), 0.0);

    fns->Haushaltshilfe->SetFloat(0, docEinzelVA, 624);
    bool nursingHomeRan = false;
    HouseholdHelp(ctx, 0, docEinzelVA, [&] { nursingHomeRan = true; });
    EXPECT_TRUE(nursingHomeRan);
    EXPECT_EQ(fns->Haushaltshilfe->GetFloat(0, docEinzelVA), 0.0);
    EXPECT_EQ(fns->Aufwand_Haushaltshilfe->GetFloat(0, docEinzelVA), 0.0);

    ctx.Inputs().AgBUnbeschraenkt = 2500;
    EXPECT_EQ(SupportPayments(ctx, 0, docEinzelVA), 2500);
    EXPECT_TRUE(fns->UnterstBeduerfGespeichert->GetBoolean(0, docEinzelVA));
    EXPECT_EQ(LossDeduction(), 0);

    ctx.Inputs().Parteispenden = 700;
    const TParteispenden parties;
    const TWahlverein voters;
    const TSpendenBasis& asBase = parties;
    EXPECT_EQ(asBase.Amount(ctx, 0, docEinzelVA), 700);
    EXPECT_EQ(voters.Amount(ctx, 0, docEinzelVA), 0);
}
