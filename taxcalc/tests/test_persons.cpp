#include "taxcalc/CalcContext.h"

#include <gtest/gtest.h>

using namespace px::taxcalc;

namespace {

// An employee with the inputs the library itself never fills, to reach the derived amounts.
class Employee : public TArbNehmerBase {
public:
    explicit Employee(int year) : TArbNehmerBase(1, year) {}
    int BruttolohnEingabe() const override { return wage; }
    int VersorgungEingabe() const override { return pension; }
    int VersorgungMehrjahrEingabe() const override { return pensionSeveralYears; }
    int VersorgungsbeginnEingabe() const override { return pensionStart; }
    int WerbungskostenEingabe() const override { return expenses; }
    int FahrtkostenEingabe() const override { return commuting; }
    int LohnersatzA() const override { return replacementA; }
    int LohnersatzB() const override { return replacementB; }
    int LohnTeilC() const override { return partC; }
    int HaerteTeilEingabe() const override { return hardship; }

    int wage = 0, pension = 0, pensionSeveralYears = 0, expenses = 0, commuting = 0;
    int replacementA = 0, replacementB = 0, partC = 0, hardship = 0, pensionStart = 0;
};

} // namespace

TEST(TaxcalcPersons, EmployeeOfTheHouseholdInputs)
{
    CalcContext ctx(2005);
    auto& p1 = static_cast<TArbNehmerPX&>(ctx.Person(1));
    p1.SetBruttolohn(30000.75);
    p1.SetWerbungskosten(1200);
    EXPECT_EQ(p1.BruttolohnEingabe(), 30000);
    EXPECT_EQ(p1.Arbeitslohn(), 30000);
    EXPECT_EQ(p1.TatsWerbungskosten(), 1200);
    EXPECT_FALSE(p1.PauschbetragAngesetzt());  // expenses above 920
    EXPECT_EQ(p1.AbziehbareWerbungskosten(), 1200);
    EXPECT_EQ(p1.EinkuenfteNichtselbst(), 28800);

    p1.SetBruttolohn(500);
    p1.SetWerbungskosten(100);
    EXPECT_EQ(p1.ArbeitnehmerPbAnsetzbar(), 500);  // capped by the wage
    EXPECT_TRUE(p1.PauschbetragAngesetzt());
    EXPECT_EQ(p1.AbziehbareWerbungskosten(), 500);
    EXPECT_EQ(p1.EinkuenfteNichtselbst(), 0);

    // The lump sum follows the context's tax year, also for an object made earlier.
    p1.SetBruttolohn(30000);
    ctx.SetTaxYear(2003);
    EXPECT_EQ(p1.AbziehbareWerbungskosten(), 1044);
    ctx.SetTaxYear(2001);
    EXPECT_EQ(p1.AbziehbareWerbungskosten(), 2000);

    // A fresh object of the same person sees the same inputs; person 2 its own.
    auto again = ctx.CreatePerson(1);
    EXPECT_EQ(again->BruttolohnEingabe(), 30000);
    EXPECT_EQ(ctx.Person(2).BruttolohnEingabe(), 0);
    EXPECT_EQ(ctx.Person(0).BruttolohnEingabe(), 0);
    EXPECT_EQ(&ctx.Person(1), &p1);
}

TEST(TaxcalcPersons, FlagsCreditsAndEmployeeRecord)
{
    CalcContext ctx;
    TBerechEingaben& in = ctx.Inputs();
    in.RentenFlagsProEhegatte = {rfSozialversicherungspflichtig, rfAltersrente | rfAltersvorsorge};
    in.Vorauszahlungen = 1200.3;
    in.ArbeitgeberbeitraegeRV = 2500.01;
    in.Progressionsvorbehalt = 3000;
    in.Bruttolohn = {40000.0, 20000.0};

    TArbNehmerBase& p1 = ctx.Person(1);
    TArbNehmerBase& p2 = ctx.Person(2);
    EXPECT_TRUE(p1.SozialversFlag());
    EXPECT_FALSE(p1.AltersrenteFlag());
    EXPECT_TRUE(p2.AltersrenteFlag());
    EXPECT_TRUE(p2.AltersvorsorgeFlag());
    EXPECT_FALSE(p2.SozialversFlag());
    EXPECT_EQ(p1.LohnsteuerEingabe(), 1200.3);
    EXPECT_EQ(p2.LohnsteuerEingabe(), 0.0);
    EXPECT_EQ(p1.ArbeitgeberRVEingabe(), 2501);
    EXPECT_EQ(p2.ArbeitgeberRVEingabe(), 0);
    EXPECT_EQ(p1.ProgressionEingabe(), 3000);
    EXPECT_EQ(p2.ProgressionEingabe(), 0);

    TArbeitnehmerSatz r1, r2;
    r1.Reserve = 77;
    p1.ArbeitnehmerSatz(r1);
    p2.ArbeitnehmerSatz(r2);
    EXPECT_EQ(r1.Arbeitslohn, 40000);
    EXPECT_EQ(r1.Reserve, 0);
    EXPECT_TRUE(r1.Sozialversicherungspflichtig);
    EXPECT_TRUE(r1.AltersversorgungArbeitgeber);
    EXPECT_FALSE(r1.Rentenstatus);
    EXPECT_EQ(r2.Arbeitslohn, 20000);
    EXPECT_FALSE(r2.Sozialversicherungspflichtig);
    EXPECT_TRUE(r2.AltersversorgungArbeitgeber);
    EXPECT_TRUE(r2.Rentenstatus);
    EXPECT_EQ(r2.Progressionseinnahmen, 0);

    // Basic data reloads from the inputs while it is not active.
    TGrunddat& g1 = ctx.Grunddat(1);
    EXPECT_FALSE(g1.KVSteuerfreiFlag());
    in.KVSteuerfreiProEhegatte[1] = true;
    EXPECT_TRUE(g1.KVSteuerfreiFlag());
    g1.Aktivieren(true);
    in.KVSteuerfreiProEhegatte[1] = false;
    EXPECT_TRUE(g1.KVSteuerfreiFlag());
    g1.Neuladen();
    EXPECT_FALSE(g1.KVSteuerfreiFlag());
    EXPECT_FALSE(g1.ZweitesFlag());
    EXPECT_EQ(ctx.Grunddat(0).PersonNumber(), 1);
    EXPECT_EQ(g1.SpouseIndex(), 1);
}

// s. 19 (2) EStG 2005: rate, cap and supplement by the year of the first pension payment.
TEST(TaxcalcPersons, PensionAllowance2005ByFirstYearOfPension)
{
    struct Case {
        const char* name;
        int start, pension, allowance;
    };
    const Case cases[] = {
        {"unknown start: 40 % capped at 3,000, plus 900", 0, 10000, 3000 + 900},
        {"started 2003 counts as 2005", 2003, 5000, 2000 + 900},
        {"small pension: the supplement takes only the rest", 2005, 1000, 400 + 600},
        {"started 2006: 38.4 % capped at 2,880, plus 864", 2006, 10000, 2880 + 864},
        {"started 2010: 32 % of 5,000, plus 720", 2010, 5000, 1600 + 720},
        {"started 2020: 16 % capped at 1,200, plus 360", 2020, 10000, 1200 + 360},
        {"started 2021: 15.2 % capped at 1,140, plus 342", 2021, 10000, 1140 + 342},
        {"started 2040: nothing", 2040, 10000, 0},
        {"no pension", 2005, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Employee e(2005);
        e.wage = c.pension;
        e.pension = c.pension;
        e.pensionStart = c.start;
        EXPECT_EQ(e.VersorgungsfreibetragBerechnen(), c.allowance);
    }
    // Before 2005 the first year of pension plays no part.
    Employee old(2004);
    old.wage = old.pension = 10000;
    old.pensionStart = 2030;
    EXPECT_EQ(old.VersorgungsfreibetragBerechnen(), 3072);
}

TEST(TaxcalcPersons, PensionAllowanceLumpSumAndProgression)
{
    struct Case {
        const char* name;
        int year, wage, pension, expenses;
        int versorgungsfb, pbAnsetzbar, abziehbar, einkuenfte;
    };
    const Case cases[] = {
        // The wage total includes the pensions. 40 % of them, rounded up, at most 3072 (6000 Mark
        // before 2002).
        {"pension 2004", 2004, 15000, 5000, 0, 2000, 920, 920, 12080},
        {"pension capped", 2004, 10000, 10000, 0, 3072, 920, 920, 6008},
        {"pension 2001", 2001, 20000, 20000, 0, 6000, 2000, 2000, 12000},
        // From 2005 the lump sum is measured on the wage without pensions; the allowance is
        // 40 % up to 3,000 plus the supplement of 900; pensions have a lump sum of 102 of their own.
        {"pension only 2005", 2005, 10000, 10000, 0, 3900, 0, 102, 5998},
        {"mixed 2005", 2005, 10500, 10000, 0, 3900, 500, 602, 5998},
        {"small pension 2005: allowances leave nothing", 2005, 1000, 1000, 0, 1000, 0, 0, 0},
        {"pension 2005 leaving 30 after the allowances", 2005, 1550, 1550, 0, 620 + 900, 0, 30, 0},
        {"expenses 2005", 2005, 30000, 0, 1500, 0, 920, 1500, 28500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Employee e(c.year);
        e.wage = c.wage;
        e.pension = c.pension;
        e.expenses = c.expenses;
        EXPECT_EQ(e.VersorgungsfreibetragBerechnen(), c.versorgungsfb);
        EXPECT_EQ(e.ArbeitnehmerPbAnsetzbar(), c.pbAnsetzbar);
        EXPECT_EQ(e.AbziehbareWerbungskosten(), c.abziehbar);
        EXPECT_EQ(e.EinkuenfteNichtselbst(), c.einkuenfte);
    }

    // The 2004 rule stays available for the comparisons of the 2005 law.
    Employee cmp(2005);
    cmp.wage = cmp.pension = 10000;
    EXPECT_EQ(cmp.VersorgungsfreibetragAltBerechnen(), 3072);

    // A pension allowance never exceeds the wage total.
    Employee small(2004);
    small.wage = 300;
    small.pension = 10000;
    EXPECT_EQ(small.VersorgungsfreibetragBerechnen(), 300);

    // The unused lump sum shelters wage-replacement receipts under the progression clause.
    Employee p(2005);
    p.wage = 600;
    p.replacementA = 50;
    p.replacementB = 1000;
    EXPECT_EQ(p.PbFuerProgression(), 320);  // 920 - 600 used
    EXPECT_EQ(p.ProgressionLohnersatz(), 1050 - 320);
    // Expenses of 700 stay below the full lump sum: the lump sum, capped at the wage, is deducted
    // and makes no loss; the rest still shelters the receipts.
    p.expenses = 700;
    EXPECT_EQ(p.AbziehbareWerbungskosten(), 600);
    EXPECT_EQ(p.EinkuenfteNichtselbst(), 0);
    EXPECT_EQ(p.PbFuerProgression(), 320);
    p.expenses = 950;
    EXPECT_EQ(p.PbFuerProgression(), 0);
    p.expenses = 0;
    p.commuting = -50;  // negative items count as 0
    EXPECT_EQ(p.Fahrtkosten(), 0);
    EXPECT_EQ(p.TatsWerbungskosten(), 0);

    Employee h(2005);
    EXPECT_EQ(h.HaerteBetrag(100), 0);
    h.hardship = 300;
    h.partC = 10;
    EXPECT_EQ(h.HaerteBetrag(100), 310);
    EXPECT_EQ(h.HaerteBetrag(0), 0);
    EXPECT_EQ(h.LaufenderLohn(), 10);
}
