/*
 * Checks the tax deductions for extraordinary burdens: the reasonable burden, other burdens less
 * it, care costs, nursing home and household help, and lump sums for disabled children. A case
 * works on a CalcContext of its own, sets run values, inputs or work records, calls a calculation
 * routine and compares its results or the fields it wrote into the tree. Where children matter,
 * KinderMonateAuswerten runs after the inputs and the record source are set and before the routine
 * under test.
 */
#include "taxcalc/CalcContext.h"
#include "taxcalc/uAussergewBelastung.h"
#include "taxcalc/uCalcRoutines.h"
#include "taxcalc/uKinder.h"

#include <gtest/gtest.h>

using namespace px::taxcalc;

namespace {

// Keeps the message numbers in the order they were raised, so a test can look at the first and the
// last one. Messages with arguments are passed on to the plain method, which puts both kinds into
// one sequence.
class RecordingAdmin : public THinweisAdmin {
public:
    std::vector<int> numbers;
    THinweisArgs lastArgs;

protected:
    int MeldeHinweis(int number) override
    {
        numbers.push_back(number);
        return 1;
    }
    int MeldeHinweisMitArgumenten(int number, const THinweisArgs& args) override
    {
        lastArgs = args;
        return MeldeHinweis(number);
    }
};

struct AgbFixture : ::testing::Test {
    std::unique_ptr<CalcContext> ctx;
    TFNS* f = nullptr;

    void SetUp() override { neu(2005); }
    // Replaces the whole context, so f and references taken from the former one are invalid
    // afterwards. The tree is loaded before the fields are fetched, since an unloaded tree has
    // none to hand out.
    void neu(int jahr)
    {
        ctx = std::make_unique<CalcContext>(jahr);
        ctx->Tree().EnsureLoaded();
        f = ctx->GetFNS();
        ctx->Run().SplitDivisor = 1;
    }
    double wert(TFastNodeAccess* a) { return a->GetFloat(ctx->PersonIndex(), ctx->Document()); }
};

// The percentage follows income band, tariff and number of children, and the amount is cut to
// whole euros: 4 % of 15340 is 613.60 and gives 613. The limits belong to the lower band: 15340
// gets 5 % under the basic tariff where 20000 gets 6 %. A negative total keeps the lowest band's
// percentage, but the burden is 0 and not -25.
TEST_F(AgbFixture, ReasonableBurdenByBandTariffAndChildren)
{
    struct Fall {
        double gesamt;
        int tarif, kinder;
        int prozent;
        double belastung;
    };
    const Fall faelle[] = {
        {15340, 1, 0, 5, 767},    {15340, 2, 0, 4, 613},  {20000, 1, 0, 6, 1200}, {20000, 2, 0, 5, 1000},
        {51130, 2, 0, 5, 2556},   {60000, 1, 0, 7, 4200}, {60000, 2, 0, 6, 3600}, {15000, 1, 2, 2, 300},
        {20000, 2, 2, 3, 600},    {60000, 1, 1, 4, 2400}, {20000, 1, 3, 1, 200},  {60000, 2, 3, 2, 1200},
        {-500, 1, 0, 5, 0},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.gesamt << " tariff " << c.tarif << " children " << c.kinder);
        neu(2005);
        ctx->Run().SplitDivisor = c.tarif;
        ctx->Run().TotalIncomeAmount = c.gesamt;
        // Children are entered in tenths, which leaves room for halves; 10 is one whole child.
        ctx->Inputs().KinderUnter18 = 10 * c.kinder;
        KinderMonateAuswerten(*ctx);
        // Starts at a value no case expects, so a call that left z alone would fail even where 0
        // is right.
        double z = -1;
        ZumutbareBelastung(*ctx, z);
        EXPECT_EQ(z, c.belastung);
        EXPECT_EQ(wert(f->zumutb_Belas_Proz), c.prozent);
        EXPECT_EQ(wert(f->zumutb_Belas_BMG), std::trunc(c.gesamt));
    }
}

TEST_F(AgbFixture, ChildrenWithoutAllowanceOrBenefitDoNotCount)
{
    ctx->Run().TotalIncomeAmount = 20000;
    ctx->Inputs().KinderUnter18 = 10;
    ctx->Kinder().SetSatzQuelle([](TKindsatz& s) { s.ErsterMonatOhneKindergeld = 1; });
    KinderMonateAuswerten(*ctx);
    double z = 0;
    ZumutbareBelastung(*ctx, z);
    EXPECT_EQ(wert(f->zumutb_Belas_Proz), 6);
}

// The result stops at 0: 1500 gives 500, 900 gives 0. A negative input counts as 0 before the
// deduction, yet andere_agB still shows the -50 that was entered.
TEST_F(AgbFixture, OtherBurdensLessTheReasonableBurden)
{
    struct Fall {
        int andere;
        int vorAbzug, ergebnis;
    };
    // Total of incomes 20000 under the splitting tariff: reasonable burden 5 % = 1000.
    for (const Fall& c : {Fall{900, 900, 0}, Fall{1500, 1500, 500}, Fall{0, 0, 0}, Fall{-50, 0, 0}}) {
        SCOPED_TRACE(c.andere);
        neu(2005);
        ctx->Run().SplitDivisor = 2;
        ctx->Run().TotalIncomeAmount = 20000;
        ctx->Inputs().AgBZumutbar = c.andere;
        EXPECT_EQ(SonstigeAgbBerechnen(*ctx), c.ergebnis);
        EXPECT_EQ(wert(f->SonstAGBVorAbzugZumutbB), c.vorAbzug);
        EXPECT_EQ(wert(f->zumutb_Belas_Par33), 1000);
        EXPECT_EQ(wert(f->andere_agB), c.andere);
        EXPECT_EQ(wert(f->Pflege_Pauschbetrag), 0);
        EXPECT_EQ(wert(f->PflegeKostenStattPb), 0);
    }
}

TEST_F(AgbFixture, SeparateAssessmentWritesOnlyTheReasonableBurden)
{
    ctx->SetDocument(docGetrennteVA);
    ctx->Run().TotalIncomeAmount = 20000;
    ctx->Inputs().AgBZumutbar = 5000;
    // A marker value that must still be there after the call, to show that this document's field
    // is left alone.
    f->andere_agB->SetFloat(0, docGetrennteVA, 77);
    EXPECT_EQ(SonstigeAgbBerechnen(*ctx), 0);
    EXPECT_EQ(wert(f->zumutb_Belas_Proz), 6);
    EXPECT_EQ(wert(f->zumutb_Belas_BMG), 20000);
    EXPECT_EQ(wert(f->SonstAGBVorAbzugZumutbB), 0);
    EXPECT_EQ(wert(f->andere_agB), 77);
    EXPECT_EQ(f->zumutb_Belas_Par33->GetText(0, docGetrennteVA), f->zumutb_Belas_Par33->GetText(0, 0));
}

// The care lump sum is 924 euros (1800 Deutsche Mark) of its own, shared among the carers.
TEST_F(AgbFixture, CareLumpSumAgainstActualCosts)
{
    // With the lump sum granted, higher costs replace it once they exceed lump sum plus uncovered
    // burden: 1400 stays below 924 + 500 = 1424, while 1500 does not and gives 500 + 1500 - 1000 =
    // 1000. Halved to 462, the limit is 962, so 1000 wins. In the reimbursed case 1000 - 300 = 700
    // is used although it is below 1424. The lump sum itself stays outside the returned result.
    struct Fall {
        const char* name;
        int jahr;
        bool gewaehrt;
        int teiler, kosten, erstattung;
        int pb, stattPb, ergebnis, hinweis;
    };
    // Other burdens 500 against a reasonable burden of 1000 (5 % of 20000 under splitting): 500 of it
    // still uncovered.
    const Fall faelle[] = {
        {"lump sum alone", 2005, true, 0, 0, 0, 924, 0, 0, 0},
        {"lump sum in Deutsche Mark", 2001, true, 0, 0, 0, 1800, 0, 0, 0},
        {"lump sum shared by two", 2005, true, 1, 0, 0, 462, 0, 0, 0},
        {"costs below lump sum plus uncovered burden", 2005, true, 0, 1400, 0, 924, 0, 0, 12006},
        {"costs above them", 2005, true, 0, 1500, 0, 0, 1500, 1000, 12004},
        {"shared lump sum loses", 2005, true, 1, 1000, 0, 0, 1000, 500, 12003},
        {"reimbursed costs", 2005, true, 0, 1000, 300, 0, 700, 200, 12002},
        {"costs without lump-sum grant", 2005, false, 0, 800, 0, 0, 800, 300, 12004},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        neu(c.jahr);
        // The recorder has to go into the context neu just built, and before the calculation, or
        // messages would be missed.
        RecordingAdmin& admin = ctx->InstallHinweisAdmin<RecordingAdmin>();
        ctx->Run().SplitDivisor = 2;
        ctx->Run().TotalIncomeAmount = 20000;
        ctx->Inputs().AgBZumutbar = 500;
        TW013& w = ctx->WorkRecords().w013;
        w.PflegePbGewaehrt1 = c.gewaehrt;
        w.PflegePbTeiler = c.teiler;
        w.PflegeKosten = c.kosten;
        w.PflegeErstattungen = c.erstattung;
        EXPECT_EQ(SonstigeAgbBerechnen(*ctx), c.ergebnis);
        EXPECT_EQ(wert(f->Pflege_Pauschbetrag), c.pb);
        EXPECT_EQ(wert(f->PflegeKostenStattPb), c.stattPb);
        if (c.stattPb) {
            EXPECT_EQ(f->PflegeKoBezeichStattPb->GetText(0, 0), QStringLiteral("Häusliche Pflegekosten"));
        }
        if (c.hinweis) {
            ASSERT_FALSE(admin.numbers.empty());
            EXPECT_EQ(admin.numbers.back(), c.hinweis);
        }
        // Without a grant 12001 comes first and 12004 last. That case has a message number, so the
        // check above has already made sure the list is not empty.
        if (!c.gewaehrt) {
            EXPECT_EQ(admin.numbers.front(), 12001);
        }
    }
}

TEST_F(AgbFixture, NursingHomeAndHouseholdHelp)
{
    PflegeheimBerechnen(*ctx);
    EXPECT_EQ(wert(f->AltenPflegeheimAbzug), 0);
    EXPECT_FALSE(f->Alten_Pflegeheim_InBescheidAusgeben->GetBoolean(0, 0));

    struct Fall {
        const char* name;
        int heimVon, heimBis, hilfeVon, hilfeBis;
        double jahresbetrag, haushaltshilfe;
        double abzug, hilfeDanach;
        bool ausgeben;
    };
    // The yearly amount is rounded up, 800.2 to 801, and capped by months: 6 * 77 = 462 for a
    // nursing home, 4 * 52 = 208 for household help. Against an existing household help deduction
    // the larger one stays and the other becomes 0: 500 loses to 600 and beats 400.
    const Fall faelle[] = {
        {"nursing home all year, amount below the maximum", 20050101, 20051231, 0, 0, 800.2, 0, 801, 0, true},
        {"nursing home six months, capped at 6 * 77", 20050101, 20050630, 0, 0, 1000, 0, 462, 0, true},
        {"household help four months", 0, 0, 20050901, 20051231, 1000, 0, 208, 0, true},
        {"household help deduction larger", 20050101, 20051231, 0, 0, 500, 600, 0, 600, false},
        {"household help deduction smaller", 20050101, 20051231, 0, 0, 500, 400, 500, 0, true},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        neu(2005);
        TPflegAltHeimKlasse d;
        if (c.heimVon) {
            d.HeimVon = YMDToDate(c.heimVon);
            d.HeimBis = YMDToDate(c.heimBis);
        }
        if (c.hilfeVon) {
            d.HilfeVon = YMDToDate(c.hilfeVon);
            d.HilfeBis = YMDToDate(c.hilfeBis);
        }
        d.Jahresbetrag = c.jahresbetrag;
        f->Haushaltshilfe->SetFloat(0, 0, c.haushaltshilfe);
        PflegeheimBerechnen(*ctx, &d);
        EXPECT_EQ(wert(f->AltenPflegeheimAbzug), c.abzug);
        EXPECT_EQ(wert(f->Haushaltshilfe), c.hilfeDanach);
        EXPECT_EQ(f->Alten_Pflegeheim_InBescheidAusgeben->GetBoolean(0, 0), c.ausgeben);
    }
}

class KindBehindert : public TBehindDatKind {
public:
    KindBehindert(int n, int pb, int hinterbl, int kfz) : TBehindDatKind(n, 0), m_pb(pb), m_h(hinterbl), m_kfz(kfz) {}
    int BetragA() const override { return m_pb; }
    int BetragB() const override { return m_h; }
    int KfzKosten() const override { return m_kfz; }

private:
    int m_pb, m_h, m_kfz;
};

// Child 1 contributes half of its lump sums, 358.5 and 92.5; the returned integers and
// Pb_Koerperbeh drop the fraction, while the children's fields keep it. The amounts of child 2 are
// left out. The car costs of child 1 are not halved.
TEST_F(AgbFixture, LumpSumsAndCarCostsOfDisabledChildren)
{
    ctx->Inputs().KinderUnter18 = 20;
    ctx->Kinder().SetSatzQuelle([](TKindsatz& s) {
        s.PbAnteilProzent = 50;
        if (s.Nummer == 2)
            s.ErsterMonatOhneKindergeld = 1;  // neither allowance nor child benefit
    });
    ctx->Kinder().SetBehindDat(1, std::make_unique<KindBehindert>(1, 717, 185, 3000));
    ctx->Kinder().SetBehindDat(2, std::make_unique<KindBehindert>(2, 1420, 370, 2000));
    KinderMonateAuswerten(*ctx);
    bool fehlt = false;
    int behindert = 0;
    int hinterblieben = 0;
    BehindertenPauschbetraege(*ctx, fehlt, behindert, hinterblieben);
    EXPECT_TRUE(fehlt);
    EXPECT_EQ(behindert, 358);  // half of 717, truncated
    EXPECT_EQ(hinterblieben, 92);
    EXPECT_EQ(wert(f->Pb_Koerperbeh), 358);
    EXPECT_DOUBLE_EQ(wert(f->Pb_Koerperbeh_Kinder), 358.5);
    EXPECT_DOUBLE_EQ(wert(f->Pb_Hinterbliebene_Kinder), 92.5);
    EXPECT_EQ(KfzKostenBehinderteSumme(*ctx), 3000);

    // The variables still hold the results of the first call, so this also shows that the routine
    // resets them when there are no children.
    CalcContext ohne(2005);
    ohne.Tree().EnsureLoaded();
    BehindertenPauschbetraege(ohne, fehlt, behindert, hinterblieben);
    EXPECT_FALSE(fehlt);
    EXPECT_EQ(behindert + hinterblieben, 0);
}

} // namespace
