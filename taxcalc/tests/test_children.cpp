/*
 * Covers children's allowances and child benefit for a tax year. Inputs and an optional record
 * source describe the children, KinderMonateAuswerten works out the months that count,
 * KindergeldVergleich decides per child whether the allowances save more than the benefit,
 * KinderFbBuchen books the outcome and KinderInBaumSchreiben puts it into the tree, one block per
 * child. The steps share their state in the CalcContext, so their order matters. Tests that are
 * not about the comparison can skip it by filling ChildTaxSaving themselves.
 */
#include "taxcalc/CalcContext.h"
#include "taxcalc/uKinder.h"
#include "taxcalc/uTarif.h"

#include <gtest/gtest.h>

#include <climits>

using namespace px::taxcalc;

namespace {

struct KinderFixture : ::testing::Test {
    CalcContext ctx{2005};
    TFNS* f = nullptr;

    void SetUp() override
    {
        ctx.Tree().EnsureLoaded();
        f = ctx.GetFNS();
    }
    // Both settings are needed: the flag makes the assessment a joint one, the document selects
    // where the fixture writes and reads the results.
    void gemeinsam()
    {
        ctx.Global().SetJointAssessment(true);
        ctx.SetDocument(docZusammenVA);
    }
    // Evaluates the months and books the whole year with every child's allowances applied.
    double jahrBuchen()
    {
        KinderMonateAuswerten(ctx);
        // The largest possible saving stands in for KindergeldVergleich and makes the booking
        // choose the allowances; a saving of 0 would keep the child benefit.
        ctx.Run().ChildTaxSaving.fill(INT_MAX);
        double unbenutzt = 0;
        const double fb = KinderFbBuchen(ctx, 13, 0, unbenutzt);
        KinderInBaumSchreiben(ctx, ctx.PersonIndex(), ctx.Document());
        return fb;
    }
    int feld(TFastNodeAccess* a, int block) { return a->GetIntegerAt(ctx.PersonIndex(), ctx.Document(), block); }
};

TEST_F(KinderFixture, NoChildrenWriteNoBlocks)
{
    // The household condition for the single parent relief is met, so the missing child alone
    // keeps it at 0.
    ctx.Inputs().HaushaltOhneHilfe = true;
    EXPECT_EQ(jahrBuchen(), 0.0);
    AlleinErzFbSetzen(ctx);
    EXPECT_EQ(f->AnzahlKinder->GetInteger(0, 0), 0);
    EXPECT_EQ(f->NummerKindsatz->BlockCount(), 0);
    EXPECT_FALSE(f->MindEinKindInAusbildung->GetBoolean(0, 0));
    EXPECT_EQ(f->AlleinErziehFb->GetInteger(0, 0), 0);
    EXPECT_EQ(AusbildungsFbBerechnen(ctx), 0);
}

TEST_F(KinderFixture, SingleParentReliefOnlyWithMinorsAndOutsideJointAssessment)
{
    ctx.Inputs().HaushaltOhneHilfe = true;
    ctx.Inputs().KinderUnter18 = 10;
    AlleinErzFbSetzen(ctx);
    EXPECT_EQ(f->AlleinErziehFb->GetInteger(0, 0), 1308);

    CalcContext paar(2005);
    // The same inputs as above, so joint assessment is what takes the 1308 away.
    paar.Inputs() = ctx.Inputs();
    paar.Global().SetJointAssessment(true);
    paar.Tree().EnsureLoaded();
    AlleinErzFbSetzen(paar);
    EXPECT_EQ(paar.GetFNS()->AlleinErziehFb->GetInteger(0, 0), 0);
}

// Whole and half children of single parents and of couples: the slots the year is booked into.
TEST_F(KinderFixture, AllowancesOfWholeAndHalfChildren)
{
    // unter18 counts in tenths, so 15 is a whole child and a half one. The yearly amounts are
    // twelve times 304 and 180 for a whole child and half of that, 1824 and 1080, for a half one;
    // halb tells which set of fields they belong in.
    struct Fall {
        const char* name;
        int unter18;
        bool paar;
        int kind;
        bool halb;
        int kfb, bfb, kindergeldMonat;
    };
    const Fall faelle[] = {
        {"single parent, whole child", 10, false, 1, false, 3648, 2160, 154},
        {"couple, whole child", 10, true, 1, false, 3648, 2160, 154},
        {"single parent, first of one and a half", 15, false, 1, false, 3648, 2160, 154},
        {"single parent, the half child", 15, false, 2, true, 1824, 1080, 77},
        // Both spouses' sides count, so the couple gets the full allowances for it.
        {"couple, the half child", 15, true, 2, false, 3648, 2160, 77},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        CalcContext fresh(2005);
        fresh.Tree().EnsureLoaded();
        fresh.Inputs().KinderUnter18 = c.unter18;
        if (c.paar) {
            fresh.Global().SetJointAssessment(true);
            fresh.SetDocument(docZusammenVA);
        }
        KinderMonateAuswerten(fresh);
        fresh.Run().ChildTaxSaving.fill(INT_MAX);
        double unbenutzt = 0;
        KinderFbBuchen(fresh, 13, 0, unbenutzt);
        KinderInBaumSchreiben(fresh, 0, fresh.Document());
        TFNS& t = *fresh.GetFNS();
        const int b = c.kind - 1;
        const int d = fresh.Document();
        TFastNodeAccess* kfbMonate = c.halb ? t.Monate4ViertHalberKinderFb : t.Monate4ViertGanzerKinderFb;
        TFastNodeAccess* kfbHoehe = c.halb ? t.Hoehe4ViertHalberKinderFb : t.Hoehe4ViertGanzerKinderFb;
        TFastNodeAccess* bfbHoehe = c.halb ? t.Hoehe4ViertHalberBetreuFb : t.Hoehe4ViertGanzerBetreuFb;
        // The amount must sit in one of the two sets of fields, so the other one is checked for 0.
        TFastNodeAccess* anderesHoehe = c.halb ? t.Hoehe4ViertGanzerKinderFb : t.Hoehe4ViertHalberKinderFb;
        EXPECT_EQ(kfbMonate->GetIntegerAt(0, d, b), 12);
        EXPECT_EQ(kfbHoehe->GetIntegerAt(0, d, b), c.kfb);
        EXPECT_EQ(bfbHoehe->GetIntegerAt(0, d, b), c.bfb);
        EXPECT_EQ(anderesHoehe->GetIntegerAt(0, d, b), 0);
        EXPECT_FALSE(t.GarKeinKinderfreibetrag->GetBooleanAt(0, d, b));
        EXPECT_EQ(fresh.Kinder().Werte(c.kind).Kindergeld[12], 12.0 * c.kindergeldMonat);
        // Covers the children of the case together and not just the one looked at: 12 * 154 = 1848
        // for the whole child, and 12 * 77 = 924 more for the half one.
        EXPECT_EQ(fresh.Run().AddedChildBenefit, (c.unter18 == 15 ? 1848.0 + 924.0 : 1848.0));
    }
}

TEST_F(KinderFixture, ClassificationNamesAndEducation)
{
    ctx.Inputs().KinderUnter18 = 10;
    ctx.Inputs().KinderInAusbildung = 10;
    ctx.Inputs().KinderUeber18Andere = 10;
    // The cursor stands on the first child once built: with three children two steps succeed and
    // the third returns false. Minors come first, then those in education, then the others.
    TKind kind(ctx, -1);
    EXPECT_FALSE(kind.InAusbildung() || kind.AndererGrund());
    ASSERT_TRUE(kind.Naechstes());
    EXPECT_TRUE(kind.InAusbildung());
    ASSERT_TRUE(kind.Naechstes());
    EXPECT_TRUE(kind.AndererGrund());
    EXPECT_FALSE(kind.Naechstes());

    jahrBuchen();
    EXPECT_EQ(Kindsatz(ctx, 1)->KfbMonate[0], 12);  // fetching keeps the run's bookings
    EXPECT_EQ(f->AnzahlKinder->GetInteger(0, 0), 3);
    EXPECT_EQ(f->NameKind->GetTextAt(0, 0, 0), QStringLiteral(" 1. Kind "));
    EXPECT_EQ(f->NameKind->GetTextAt(0, 0, 1), QStringLiteral(" 2. Kind "));
    EXPECT_EQ(f->NummerKindsatz->GetIntegerAt(0, 0, 2), 3);
    EXPECT_TRUE(f->MindEinKindInAusbildung->GetBoolean(0, 0));
    // Adult children of the sample year count through their education or other reason.
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(feld(f->Hoehe4ViertGanzerKinderFb, b), 3648) << b;
    // Only the child in education living away from home: 12 * 77, half of it for a single parent.
    EXPECT_EQ(AusbildungsFbBerechnen(ctx), 462);
}

TEST_F(KinderFixture, EducationAllowanceOfCouplesIsWhole)
{
    gemeinsam();
    ctx.Inputs().KinderInAusbildung = 10;
    KinderMonateAuswerten(ctx);
    EXPECT_EQ(AusbildungsFbBerechnen(ctx), 924);
}

// Periods from a fuller source of child data: each limits the months that count.
TEST_F(KinderFixture, MonthlyEvaluationFollowsThePeriods)
{
    // quelle changes a child's record before the months are evaluated. monateGanz and monateHalb
    // are the months booked as a whole and as a half child; unter18 defaults to one whole child,
    // and 5 makes it a half one.
    struct Fall {
        const char* name;
        std::function<void(TKindsatz&)> quelle;
        int monateGanz, monateHalb;
        double kindergeldJahr;
        int unter18 = 10;
    };
    // A month counts if the conditions hold on part of it: a birth on 10 October gives 3 months,
    // and an exclusion from 15 March still leaves March, so 10 remain. An exclusion reduces the
    // allowances but not the benefit, while a transfer takes both to 0. With the other parent's
    // allowance a half child is booked as a whole one, yet its benefit stays at 77 a month.
    const Fall faelle[] = {
        {"child benefit ends with June", [](TKindsatz& s) { s.ErsterMonatOhneKindergeld = 7; }, 6, 0, 6 * 154.0},
        {"turns 18 on 15 May without education", [](TKindsatz& s) { s.Geburtstag = 19870515; }, 5, 0, 5 * 154.0},
        {"turns 18 on 15 May, in education from September",
         [](TKindsatz& s) {
             // January to May count because the child is still a minor on some days of May, and
             // September to December through education: 5 + 4 = 9.
             s.Geburtstag = 19870515;
             s.Ausbildung1 = {20050901, 20051231};
         },
         9, 0, 9 * 154.0},
        {"turns 27 in March by the moved birthday, two service months",
         [](TKindsatz& s) {
             // The 27th birthday would be in January 2005; two service months move it to March,
             // which still counts.
             s.Geburtstag = 19780115;
             s.DienstMonate = 2;
             s.Ausbildung1 = {20050101, 20051231};
         },
         3, 0, 3 * 154.0},
        {"turns 18 on 15 May, in education all year",
         [](TKindsatz& s) {
             s.Geburtstag = 19870515;
             s.Ausbildung1 = {20050101, 20051231};
         },
         12, 0, 12 * 154.0},
        {"unemployed, turns 21 in March",
         [](TKindsatz& s) {
             // The 21st birthday on 10 March ends the months for the unemployed, with March
             // included.
             s.Geburtstag = 19840310;
             s.Arbeitslos[0] = {20040101, 20051231};
         },
         3, 0, 3 * 154.0},
        {"excluded from March to May", [](TKindsatz& s) { s.Ausschluss = {20050301, 20050531}; }, 9, 0, 12 * 154.0},
        {"exclusion from mid-March, parent relationship from before",
         [](TKindsatz& s) { s.Ausschluss = {20050315, 20050531}; }, 10, 0, 12 * 154.0},
        {"allowance transferred away", [](TKindsatz& s) { s.FbAbgetreten = true; }, 0, 0, 0.0},
        {"born in October", [](TKindsatz& s) { s.Geburtstag = 20051010; }, 3, 0, 3 * 154.0},
        {"other parent's allowance received for a half child", [](TKindsatz& s) { s.FbErhalten = true; }, 12,
         0, 12 * 77.0, 5},
        {"half child without transfer", [](TKindsatz&) {}, 0, 12, 12 * 77.0, 5},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        CalcContext fresh(2005);
        fresh.Tree().EnsureLoaded();
        fresh.Inputs().KinderUnter18 = c.unter18;
        fresh.Kinder().SetSatzQuelle(c.quelle);
        KinderMonateAuswerten(fresh);
        fresh.Run().ChildTaxSaving.fill(INT_MAX);
        double unbenutzt = 0;
        KinderFbBuchen(fresh, 13, 0, unbenutzt);
        // Read after booking: entry 0 counts the months as a whole child, entry 4 those as a half
        // one.
        const TKindsatz& s = *fresh.Kinder().Satz(fresh, 1);
        EXPECT_EQ(s.KfbMonate[0], c.monateGanz);
        EXPECT_EQ(s.KfbMonate[4], c.monateHalb);
        EXPECT_EQ(s.BfbMonate[0], c.monateGanz);
        EXPECT_EQ(s.BfbMonate[4], c.monateHalb);
        EXPECT_EQ(fresh.Kinder().Werte(1).Kindergeld[12], c.kindergeldJahr);
        EXPECT_EQ(s.IrgendeinFb, c.monateGanz + c.monateHalb > 0);
    }
}

TEST_F(KinderFixture, YearExtrapolationOfPartYearAllowances)
{
    ctx.Inputs().KinderUnter18 = 10;
    // With July as the first month without benefit, January to June are booked; the six months
    // after them are extrapolated, 1824 + 1080 = 2904.
    ctx.Kinder().SetSatzQuelle([](TKindsatz& s) { s.ErsterMonatOhneKindergeld = 7; });
    jahrBuchen();
    double kindergeld = 0;
    // Six months of 304 and 180 extrapolated to the other six months.
    EXPECT_EQ(FiktiveKinderFbSumme(ctx, kindergeld), 6 * 304.0 + 6 * 180.0);
    EXPECT_EQ(kindergeld, 6 * 154.0);

    CalcContext ganzjahr(2005);
    ganzjahr.Tree().EnsureLoaded();
    ganzjahr.Inputs().KinderUnter18 = 10;
    KinderMonateAuswerten(ganzjahr);
    ganzjahr.Run().ChildTaxSaving.fill(INT_MAX);
    double u = 0;
    KinderFbBuchen(ganzjahr, 13, 0, u);
    KinderInBaumSchreiben(ganzjahr, 0, 0);
    // A full year leaves nothing to extrapolate, and the benefit variable is overwritten with the
    // new total.
    EXPECT_EQ(FiktiveKinderFbSumme(ganzjahr, kindergeld), 0.0);
    EXPECT_EQ(kindergeld, 1848.0);
}

// A flat stand-in tariff: the allowances of 5808 save 30 % (1742.40, less than the child benefit
// of 1848) or 40 % (2323.20, more).
TEST_F(KinderFixture, ChildBenefitAgainstAllowances)
{
    ctx.Inputs().KinderUnter18 = 10;
    for (double satz : {0.30, 0.40}) {
        SCOPED_TRACE(satz);
        ctx.SetTariff([satz](const CalcContext&, int zvE, int) { return zvE * satz; });
        KinderMonateAuswerten(ctx);
        // Returns the tax after the comparison: at 40 % it is taken on 50000 - 5808 = 44192, while
        // at 30 % the benefit is kept and the full 50000 are taxed.
        const double basis = KindergeldVergleich(ctx, 50000.0);
        const bool fbBesser = satz > 0.35;
        EXPECT_NEAR(ctx.Run().ChildTaxSaving[1], fbBesser ? 5808 * satz : 0.0, 1e-6);
        EXPECT_NEAR(basis, fbBesser ? (50000 - 5808) * satz : 50000 * satz, 1e-6);

        // Booking adds to this sum, so it is cleared to see this round alone.
        ctx.Run().AddedChildBenefit = 0;
        double unbenutzt = 0;
        const double fb = KinderFbBuchen(ctx, 13, 0, unbenutzt);
        EXPECT_EQ(fb, fbBesser ? 5808.0 : 0.0);
        EXPECT_EQ(ctx.Run().AddedChildBenefit, fbBesser ? 1848.0 : 0.0);
        // Kept child benefit: the allowances it stands for go to the surcharges' base.
        EXPECT_EQ(unbenutzt, fbBesser ? 0.0 : 5808.0);
    }
}

// Two children: the second is compared on top of the first one's allowances.
TEST_F(KinderFixture, SecondChildIsComparedOnTopOfTheFirst)
{
    ctx.Inputs().KinderUnter18 = 20;
    // A progressive stand-in: 40 % up to 44192, 30 % below that level.
    ctx.SetTariff([](const CalcContext&, int zvE, int) {
        // The bend is 50000 - 5808, so the first child's allowances lie wholly in the part above
        // it, taxed at 40 %, and save 2323.20. The second child's lie below it at 30 %, which
        // saves less than the benefit.
        const double knick = 44192;
        return zvE > knick ? knick * 0.30 + (zvE - knick) * 0.40 : zvE * 0.30;
    });
    KinderMonateAuswerten(ctx);
    KindergeldVergleich(ctx, 50000.0);
    EXPECT_NEAR(ctx.Run().ChildTaxSaving[1], 5808 * 0.40, 1e-6);
    EXPECT_EQ(ctx.Run().ChildTaxSaving[2], 0.0);  // 5808 * 0.30 = 1742.40 < 1848
}

// Without a stand-in the income-tax tariff decides: at 60000 the allowances of 5808 save more than
// 1848 under the basic table, at 15000 less.
TEST_F(KinderFixture, ComparisonWithTheIncomeTaxTariff)
{
    ctx.Inputs().KinderUnter18 = 10;
    ctx.Run().SplitDivisor = 1;
    KinderMonateAuswerten(ctx);
    for (double einkommen : {60000.0, 15000.0}) {
        SCOPED_TRACE(einkommen);
        // The expected saving is taken from the tariff itself, so the test fixes the rule and not
        // amounts from a tax table.
        const double ohne = TariffTaxOf(2005, int(einkommen), 1);
        const double mit = TariffTaxOf(2005, int(einkommen) - 5808, 1);
        KindergeldVergleich(ctx, einkommen);
        EXPECT_EQ(ctx.Run().ChildTaxSaving[1], ohne - mit > 1848 ? ohne - mit : 0.0);
        EXPECT_EQ(ctx.Run().ChildTaxSaving[1] > 0, einkommen > 30000);
    }
    // A caller's own tax computation replaces the tariff.
    KindergeldVergleich(ctx, 30000.0, [](double fb) { return 10000.0 - fb; });
    // The function receives the allowances and not the income: the tax falls from 10000 to 4192,
    // which saves 5808 and beats 1848.
    EXPECT_EQ(ctx.Run().ChildTaxSaving[1], 5808.0);
}

TEST_F(KinderFixture, RemovingAChildDropsItsBlock)
{
    gemeinsam();
    ctx.Inputs().KinderUnter18 = 20;
    ctx.Inputs().KinderInAusbildung = 0;
    jahrBuchen();
    // The first write went to the joint document; this one fills document 0 as well, so that the
    // removal can be seen in both.
    KinderInBaumSchreiben(ctx, 0, 0);
    ASSERT_EQ(f->NummerKindsatz->BlockCount(), 2);
    KindAusBaumEntfernen(ctx, 1);
    EXPECT_EQ(f->NummerKindsatz->BlockCount(), 1);
    // The remaining block moves to 0 and keeps its child number 2; children are not renumbered.
    EXPECT_EQ(f->NummerKindsatz->GetIntegerAt(0, 0, 0), 2);
    EXPECT_EQ(f->Hoehe4ViertGanzerKinderFb->BlockCount(), 1);
    EXPECT_EQ(f->AnzahlKinder->GetInteger(0, 0), 1);
    EXPECT_EQ(f->AnzahlKinder->GetInteger(0, 1), 1);
}

TEST_F(KinderFixture, RecordsOfTheHousehold)
{
    ctx.Inputs().KinderInAusbildung = 15;
    ctx.Inputs().Schulgeld = 700;
    const QString langerName = QStringLiteral("Maximiliane Friederike von Hohenlohe-Langenburg");
    ctx.Kinder().SetSatzQuelle([&](TKindsatz& s) { s.Name = langerName; });
    TKindsatz satz;
    // The 15 makes a whole child and a half one, so child 2 has half amounts, and asking for child
    // 3 below returns false.
    ASSERT_TRUE(Kindsatz(ctx, 2, satz));
    EXPECT_EQ(satz.Name, langerName);  // no longer cut to 21 characters
    EXPECT_EQ(satz.Kindergeld[0], 77);
    EXPECT_EQ(satz.Schulgeld, 0);
    EXPECT_EQ(satz.Geburtstag, 19850201);
    EXPECT_EQ(satz.FbAnteil, 50.0);
    ASSERT_TRUE(Kindsatz(ctx, 1, satz));
    EXPECT_EQ(satz.Schulgeld, 700);
    EXPECT_EQ(satz.Ausbildung1.Von, 20050101);
    EXPECT_FALSE(Kindsatz(ctx, 3, satz));
}

TEST_F(KinderFixture, CountingChildrenWithAllowances)
{
    ctx.Inputs().KinderUnter18 = 20;
    ctx.Kinder().SetSatzQuelle([](TKindsatz& s) {
        if (s.Nummer == 2)
            s.Marker2 = 0;
    });
    KinderMonateAuswerten(ctx);
    int ohneMarker = 0;
    // A child whose Marker2 is 0 is left out of the count and reported in ohneMarker instead.
    EXPECT_EQ(KinderMitFbZaehlen(ctx, ohneMarker), 1);
    EXPECT_EQ(ohneMarker, 1);
    EXPECT_FALSE(ctx.Kinder().Satz(ctx, 2)->ZaehltImJahr);
}

} // namespace
