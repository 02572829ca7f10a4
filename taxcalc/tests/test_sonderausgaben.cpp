#include "taxcalc/CalcContext.h"
#include "taxcalc/uKinder.h"
#include "taxcalc/uSonderausgaben.h"

#include <gtest/gtest.h>

using namespace px::taxcalc;

namespace {

struct Person {
    int lohn = 0;
    bool sv = false;          // subject to social insurance
    bool agVorsorge = false;  // pension financed by the employer
    bool rente = false;       // no own pension contributions (civil servant)
};

struct SonderFixture : ::testing::Test {
    std::unique_ptr<CalcContext> ctx;
    TFNS* f = nullptr;

    void SetUp() override { neu(2005); }
    void neu(int jahr)
    {
        ctx = std::make_unique<CalcContext>(jahr);
        ctx->Tree().EnsureLoaded();
        f = ctx->GetFNS();
        ctx->Run().TaxYear = jahr;
        ctx->Run().PersonCount = 1;
        ctx->Run().SplitDivisor = 1;
    }
    void gemeinsam()
    {
        ctx->Global().SetJointAssessment(true);
        ctx->SetDocument(docZusammenVA);
        ctx->Run().PersonCount = 2;
        ctx->Run().SplitDivisor = 2;
    }
    static void setze(TArbeitnehmerSatz& an, const Person& p)
    {
        an.Arbeitslohn = p.lohn;
        an.Sozialversicherungspflichtig = p.sv;
        an.AltersversorgungArbeitgeber = p.agVorsorge;
        an.Rentenstatus = p.rente;
    }
    void person(const Person& p) { setze(ctx->Run().AnEm, p); }
    void ehegatte(const Person& p) { setze(ctx->Run().AnEf, p); }
    void feld(TFastNodeAccess* a, double v) { a->SetFloat(ctx->PersonIndex(), ctx->Document(), v); }
    double wert(TFastNodeAccess* a) { return a->GetFloat(ctx->PersonIndex(), ctx->Document()); }
};

// The more favourable of the old and the new rules of 2005, every figure worked out by hand.
TEST_F(SonderFixture, ProvidentExpensesOldAgainstNewRules2005)
{
    struct Fall {
        const char* name;
        Person p;
        double ruerup, agAnteil, sozialOhneRV, privat;
        int alt, neu;
    };
    const Fall faelle[] = {
        // Old: 7900 contributions, advance deduction used up by 16 % of 40000, 1334 + 667 = 2001.
        // New: 60 % of 7800 = 4680 - 3900 employer share = 780, plus 4000 capped at 2400 = 3180.
        {"employee 40000", {40000, true, true, false}, 3900, 3900, 4000, 0, 2001, 3180},
        // Old: 1800 > 1334, half of the 466 over it = 233: 1567. New: 1800 below 2400.
        {"employee without pension fields", {40000, true, true, false}, 0, 0, 1800, 0, 1567, 1800},
        // Old: advance deduction 3068 - 1600 = 1468, then 1334 and half of 198: 2901 beats 2400.
        {"employee 10000, high insurance", {10000, true, true, false}, 0, 0, 3000, 0, 2901, 2400},
        // Old: 3068 + 1334 + half of 598 = 4701 beats 2400.
        {"self-employed", {}, 0, 0, 0, 5000, 4701, 2400},
        // New: ceiling 20000 - 19.5 % of 50000 = 10250; 60 % of 2000 = 1200 plus 2400.
        // Old: 8000, advance deduction cut to 0 by 16 % of 50000: 1334 + 667.
        {"civil servant", {50000, false, true, true}, 2000, 0, 0, 6000, 2001, 3600},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        neu(2005);
        person(c.p);
        feld(f->RentenVersGesetzlBeruflRuerup, c.ruerup);
        feld(f->AGAnteilGesetzlRentenv, c.agAnteil);
        feld(f->ANSoziVersOhnRentenv, c.sozialOhneRV);
        feld(f->PrivatVersOhneKapWahlNettoBeitraege, c.privat);
        EXPECT_EQ(VorsorgeaufwandBerechnen(*ctx), std::max(c.alt, c.neu));
        EXPECT_EQ(wert(f->AbzugVorsorgeAlt), c.alt);
        EXPECT_EQ(wert(f->AbzugVorsorgeNeu), c.neu);
        EXPECT_EQ(wert(f->BeschraenktAbzfSondera), std::max(c.alt, c.neu));
    }
}

TEST_F(SonderFixture, OldRuleStepsAreWritten)
{
    person({10000, true, true, false});
    feld(f->ANSoziVersOhnRentenv, 3000);
    VorsorgeaufwandBerechnen(*ctx);
    EXPECT_EQ(wert(f->Versicherungsbeitraege), 3000);
    EXPECT_EQ(wert(f->Vorwegabzug), 3068);
    EXPECT_EQ(wert(f->Kuerzung_Vorwegabzug), -1600);
    EXPECT_EQ(wert(f->verbl_Vorwegabzug), 1468);
    EXPECT_EQ(wert(f->Im_Rahmen_des_Vorwegabzugs_abzbar), 1468);
    EXPECT_EQ(wert(f->Rest_Vorsorgeaufw_nach_Vorwegabz), 1532);
    EXPECT_EQ(wert(f->VomRestNachVorwegabzAbzbar), 1334);
    EXPECT_EQ(wert(f->Rest_VorsAufw_nach_Abz2), 198);
    EXPECT_EQ(wert(f->Vorsorge_davon_50_Proz_abzf), 99);
}

TEST_F(SonderFixture, VoluntaryCareInsuranceOfCouples)
{
    gemeinsam();
    ctx->Inputs().Pflegeversicherung = 300;
    // 600 contributions, 184 + 184 of them outside the ceilings, the other 232 in the advance deduction.
    EXPECT_EQ(VorsorgeAltBerechnen(*ctx, 0, 0, 0, 0), 600);
    EXPECT_EQ(wert(f->FreiwPflegeversAbzbar), 368);
    EXPECT_EQ(wert(f->Versicherungsbeitraege), 600);
    EXPECT_EQ(wert(f->Vorwegabzug), 6136);
}

TEST_F(SonderFixture, NoNewRulesBefore2005)
{
    neu(2004);
    person({30000, true, true, false});
    feld(f->ANSoziVersOhnRentenv, 1000);
    VorsorgeaufwandBerechnen(*ctx);
    EXPECT_EQ(wert(f->AbzugVorsorgeNeu), 0);
    // 1000 provident expenses lose against the old standard allowance of 1334 + 667; plus the lump sum.
    EXPECT_EQ(SonderausgabenBerechnen(*ctx), 2001 + 36);
    EXPECT_EQ(wert(f->Vorsorgepauschale), 2001);
    EXPECT_EQ(wert(f->VorsorgePb), 0);
}

TEST_F(SonderFixture, SpecialExpensesTakeTheLargerProvidentPart2005)
{
    person({40000, true, true, false});
    // No contributions entered: the standard allowance of 2280 counts, plus the lump sum.
    EXPECT_EQ(SonderausgabenBerechnen(*ctx), 2280 + 36);
    EXPECT_EQ(wert(f->Vorsorgepauschale), 2280);
    // Contributions whose new-rule result (3180) beats the allowance replace it.
    feld(f->RentenVersGesetzlBeruflRuerup, 3900);
    feld(f->AGAnteilGesetzlRentenv, 3900);
    feld(f->ANSoziVersOhnRentenv, 4000);
    EXPECT_EQ(SonderausgabenBerechnen(*ctx), 3180 + 36);
    EXPECT_EQ(wert(f->Vorsorgepauschale), 0);
}

TEST_F(SonderFixture, StandardProvidentAllowanceFrom2005)
{
    struct Fall {
        const char* name;
        Person p1, p2;
        bool paar;
        int erwartet;
    };
    const Fall faelle[] = {
        // 11 % of 40000 capped at 1500, plus 19.5 % / 2 of 40000 at 20 %: 780.
        {"employee", {40000, true, true, false}, {}, false, 2280},
        {"civil servant", {40000, false, true, true}, {}, false, 1500},
        // 11 % of 60000 capped at 3000, plus 780 and 390.
        {"two employees", {40000, true, true, false}, {20000, true, true, false}, true, 4170},
        {"no wage", {}, {}, false, 0},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        neu(2005);
        if (c.paar)
            gemeinsam();
        person(c.p1);
        ehegatte(c.p2);
        EXPECT_EQ(VorsorgepauschaleNeu(*ctx), c.erwartet);
    }
}

TEST_F(SonderFixture, StandardProvidentAllowanceBefore2005)
{
    struct Fall {
        const char* name;
        Person p1, p2;
        bool paar;
        int erwartet;
    };
    const Fall faelle[] = {
        // 20 % of 30000 = 6000; advance deduction 3068 - 4800 gone; 1334 + min(2333, 667).
        {"employee", {30000, true, true, false}, {}, false, 2001},
        {"civil servant", {30000, false, true, true}, {}, false, 1134},
        {"two employees", {30000, true, true, false}, {30000, true, true, false}, true, 4002},
        {"two civil servants", {30000, false, true, true}, {30000, false, true, true}, true, 2268},
        // First pass: 1134 + 6000 against 2668 and 1334 = 4002; second pass only 2268.
        {"civil servant and employee", {30000, false, true, true}, {30000, true, true, false}, true, 4002},
        {"no wage", {}, {}, false, 0},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        neu(2004);
        if (c.paar)
            gemeinsam();
        person(c.p1);
        ehegatte(c.p2);
        EXPECT_EQ(VorsorgepauschaleAlt(*ctx), c.erwartet);
    }
}

TEST_F(SonderFixture, LumpSumAndUnlimitedSpecialExpenses)
{
    struct Fall {
        int eingabe;
        int pb, summe;
    };
    for (const Fall& c : {Fall{0, 36, 36}, Fall{20, 36, 36}, Fall{100, 0, 100}}) {
        SCOPED_TRACE(c.eingabe);
        neu(2005);
        ctx->Inputs().SonderausgabenUnbeschraenkt = c.eingabe;
        EXPECT_EQ(SonderausgabenBerechnen(*ctx), c.summe);
        EXPECT_EQ(wert(f->unbeschr_abzugsf_Sonderausg_Pb), c.pb);
        EXPECT_EQ(wert(f->Renten_dauernde_Lasten), c.pb ? 0 : c.eingabe);
    }
    gemeinsam();
    ctx->Inputs().SonderausgabenUnbeschraenkt = 0;
    EXPECT_EQ(SonderausgabenBerechnen(*ctx), 72);
}

TEST_F(SonderFixture, PensionContractDeductionIsAddedBack)
{
    feld(f->AltVorsAnsatz, 954);
    EXPECT_EQ(SonderausgabenBerechnen(*ctx), 36 + 954);
}

TEST_F(SonderFixture, Donations)
{
    struct Fall {
        const char* name;
        int partei, wiss, kirch;
        double gesamt;
        double nach34g, nach10bPartei, spenden;
    };
    const Fall faelle[] = {
        // Credit half capped at 825; 4000 - 1650 = 2350 remain, capped at 1650.
        {"party donations 4000", 4000, 0, 0, 40000, 825, 1650, 1650},
        {"party donations 1000", 1000, 0, 0, 40000, 500, 0, 0},
        // 5 % of 40000 = 2000 for the scientific ones, 1000 + 500 within the second 2000.
        {"general donations", 0, 3000, 500, 40000, 0, 0, 3500},
        {"general donations above both limits", 0, 5000, 1000, 40000, 0, 0, 4000},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        neu(2005);
        ctx->Inputs().Parteispenden = c.partei;
        ctx->WorkRecords().w013.SpendenWissenschaftlich = c.wiss;
        ctx->WorkRecords().w013.SpendenKirchlich = c.kirch;
        ctx->Run().TotalIncomeAmount = c.gesamt;
        EXPECT_EQ(SpendenBerechnen(*ctx), int(c.spenden));
        EXPECT_EQ(wert(f->BeitrSpendenParteiAbzugNach34g), c.nach34g);
        EXPECT_EQ(wert(f->BeitrSpendenParteiAbzugNach10b), c.nach10bPartei);
        EXPECT_EQ(wert(f->Spenden_10b), c.spenden);
    }
}

TEST_F(SonderFixture, SchoolFeesNeedAnAllowanceOrChildBenefit)
{
    for (bool ohneKindergeld : {false, true}) {
        SCOPED_TRACE(ohneKindergeld);
        neu(2005);
        ctx->Inputs().KinderUnter18 = 10;
        ctx->Inputs().Schulgeld = 1000;
        if (ohneKindergeld)
            ctx->Kinder().SetSatzQuelle([](TKindsatz& s) { s.ErsterMonatOhneKindergeld = 1; });
        KinderMonateAuswerten(*ctx);
        int summe = 0;
        UebrigeSonderausgaben(*ctx, 0, summe);
        EXPECT_EQ(wert(f->InsgesamtEingegebSchulgeld), ohneKindergeld ? 0 : 1000);
        EXPECT_EQ(wert(f->Abzfaehiges_Schulgeld), ohneKindergeld ? 0 : 300);
        EXPECT_EQ(summe, ohneKindergeld ? 36 : 300);
    }
}

TEST_F(SonderFixture, PensionContract)
{
    struct Fall {
        const char* name;
        int beitraege, zulage, jahr;
        bool paar;
        int erwartet;
    };
    const Fall faelle[] = {
        {"below the maximum", 800, 154, 2005, false, 954},
        {"capped at 1050", 2000, 154, 2005, false, 1050},
        {"capped at 2100 from 2008", 2500, 154, 2008, false, 2100},
        {"no contributions", 0, 154, 2005, false, 0},
        // Each spouse holds half, and both halves are deducted in the joint document: 400 + 77 each.
        {"couple", 800, 154, 2005, true, 954},
        {"couple, each capped at 1050", 3000, 154, 2005, true, 2100},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        neu(c.jahr);
        if (c.paar)
            gemeinsam();
        ctx->Inputs().RiesterBeitraege = c.beitraege;
        ctx->Inputs().RiesterZulage = c.zulage;
        EXPECT_EQ(RiesterAbzugBerechnen(*ctx), c.erwartet);
        const double ehefrau = c.paar ? f->AltVorsBeitrOderHB->GetFloat(1, docZusammenVA) : 0.0;
        EXPECT_EQ(wert(f->AltVorsBeitrOderHB) + ehefrau, c.erwartet);
        EXPECT_EQ(wert(f->AltVorsBeitrOderHB), c.paar ? c.erwartet / 2 : c.erwartet);
    }
}

TEST_F(SonderFixture, HomeOwnershipDeductionAboveTheIncomeLimit)
{
    TW013& w = ctx->WorkRecords().w013;
    w.EigenheimSumme = 5000;
    w.EigenheimAbzugJahr = 3000;
    w.EigenheimPosten1 = 2000;
    ctx->Run().TotalIncomeAmount = 61355;
    SonderausgabenBerechnen(*ctx);
    EXPECT_EQ(wert(f->Steuerbeg_Par_10e), 5000);
    EXPECT_FALSE(ctx->Run().HomeOwnershipIncomeLimit);
    ctx->Run().TotalIncomeAmount = 61356;
    SonderausgabenBerechnen(*ctx);
    EXPECT_EQ(wert(f->Steuerbeg_Par_10e), 2000);
    EXPECT_TRUE(ctx->Run().HomeOwnershipIncomeLimit);
}

} // namespace
