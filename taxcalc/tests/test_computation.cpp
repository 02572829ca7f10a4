// The main computation, its reductions, the savings premium, the per-spouse transfer and the
// calculation object, run on the real tree file.
#include "taxcalc/CallBerePX.h"
#include "taxcalc/tests/TaxReference.h"
#include "taxcalc/uEStBerechnung.h"
#include "taxcalc/uKinder.h"
#include "taxcalc/uSteuerermaessigungen.h"
#include "taxcalc/uVermoegensbildung.h"
#include "taxcalc/uXMLBereProEga.h"

#include "base/NumberDate.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDomElement>

#include <cmath>

using namespace px::taxcalc;

namespace {

int tariff2005(int x)
{
    return testref::Grundtabelle(2005, x);
}

struct TreeFixture : ::testing::Test {
    CalcContext ctx{2005};
    TFNS* f = nullptr;
    void SetUp() override
    {
        ctx.Tree().EnsureLoaded();
        f = ctx.GetFNS();
    }
};

struct DriverFixture : ::testing::Test {
    TBerechPX calc;
    TFNS* f = nullptr;
    SteuerberechEingabe single(int wage)
    {
        SteuerberechEingabe e;
        e.GeburtstagStpfl = px::toDayNumber(QDate(1970, 5, 1));
        e.SVPflichtigStpfl = true;
        e.BruttolohnStpfl = wage;
        return e;
    }
    SteuerberechEingabe couple(int wage1, int wage2)
    {
        SteuerberechEingabe e = single(wage1);
        e.Familienstand = 2;
        e.GeburtstagEhepartner = px::toDayNumber(QDate(1972, 8, 15));
        e.SVPflichtigEhepartner = true;
        e.BruttolohnEhepartner = wage2;
        return e;
    }
    double run(const SteuerberechEingabe& e)
    {
        const double r = calc.Steuerberech(e);
        f = calc.Context().GetFNS();
        return r;
    }
};

// Standard provident allowance of 2005 for employees in the statutory pension insurance, from the
// law: s. 10c (2) EStG 2005 takes 20 % of half the pension contribution (19.5 % of the wage) plus
// 11 % of the wage, at most 1,500 (3,000 for spouses, (4)), rounded up; s. 10c (5) keeps the
// allowance of the 2004 rules where it is higher: 20 % of the wage, first within the advance
// deduction of 3,068 (6,136) less 16 % of the wage, then up to 1,334 (2,668), then half the rest
// up to 667 (1,334).
int providentAllowance2005(std::int64_t wage, bool couple)
{
    return int(px::taxcalc::testref::Vorsorgepauschale(2005, {double(wage)}, couple));
}

// Employees of 2005 from 10,000 to 60,000 wage: single, married with one earner, married with the
// wage shared 3:1. Low wages and single earners keep the higher allowance of the 2004 rules.
TEST_F(DriverFixture, ProvidentAllowanceOfEmployees2005TakesTheHigherRule)
{
    // Two figures worked out by hand: single 10,000: 2004 rules 1,468 + 532 = 2,000 beat 195 + 1,100;
    // one earner 50,000: 2,668 + 1,334 = 4,002 beat 975 + 3,000.
    ASSERT_EQ(providentAllowance2005(10000, false), 2000);
    ASSERT_EQ(providentAllowance2005(50000, true), 4002);
    ASSERT_EQ(providentAllowance2005(40000, false), 2280);  // the 2005 rule: 780 + 1,500
    for (const int wage : {10000, 12500, 15000, 17500, 20000, 22500, 25000, 27500, 30000, 35000, 40000, 45000,
                           50000, 55000, 60000}) {
        struct Household {
            const char* name;
            SteuerberechEingabe e;
            bool joint;
            int lumpSums;  // employee and special-expense lump sums
        };
        const Household households[] = {
            {"single", single(wage), false, 920 + 36},
            {"married, one earner", couple(wage, 0), true, 920 + 72},
            {"married, two earners", couple(wage / 4 * 3, wage - wage / 4 * 3), true, 920 + 920 + 72},
        };
        for (const Household& h : households) {
            SCOPED_TRACE(testing::Message() << h.name << " " << wage);
            run(h.e);
            const int d = h.joint ? docZusammenVA : docEinzelVA;
            const int allowance = providentAllowance2005(wage, h.joint);
            EXPECT_EQ(f->Vorsorgepauschale->GetFloat(0, d), allowance);
            const int zvE = wage - h.lumpSums - allowance;
            EXPECT_EQ(f->zvE->GetFloat(0, d), zvE);
            EXPECT_EQ(f->festzusetzende_ESt->GetFloat(0, d),
                      h.joint ? testref::Splittingtabelle(2005, zvE) : testref::Grundtabelle(2005, zvE));
        }
    }
}

// Estimates run without building the tree document; once someone asks for it, it shows exactly
// the blocks and texts of the fields, and stays so through later estimates.
TEST_F(DriverFixture, TreeDocumentMatchesTheFieldsWhenAskedFor)
{
    const auto checkDocument = [&] {
        for (int i = 0; i < f->count(); ++i) {
            TFastNodeAccess* a = f->accessor(i);
            SCOPED_TRACE(a->name().toStdString());
            QStringList keys;
            for (QDomElement b = a->element().firstChildElement(QStringLiteral("VALUEBLOCK")); !b.isNull();
                 b = b.nextSiblingElement(QStringLiteral("VALUEBLOCK")))
                keys << b.attribute(QStringLiteral("IX"));
            ASSERT_EQ(keys.size(), a->BlockCount());
            for (int b = 0; b < a->BlockCount(); ++b) {
                EXPECT_EQ(keys[b], a->BlockKey(b));
                for (int sp = 0; sp < 2; ++sp)
                    for (int d = 0; d < 3; ++d)
                        ASSERT_EQ(a->ValueNode(sp, d, b).data(), a->GetTextAt(sp, d, b)) << b << sp << d;
            }
        }
    };
    SteuerberechEingabe e = couple(60000, 30000);
    e.KinderUnter18 = 20;
    e.KinderInAusbildung = 10;
    e.KiStSatzStpfl = 9;
    run(e);
    run(single(35000));  // child blocks gone again
    run(e);
    ASSERT_EQ(f->NummerKindsatz->BlockCount(), 3);
    checkDocument();
    // With the document built: fewer children, then more again.
    e.KinderInAusbildung = 0;
    run(e);
    checkDocument();
    e.KinderUeber18Andere = 20;
    run(e);
    EXPECT_EQ(f->NummerKindsatz->BlockCount(), 4);
    checkDocument();
}

// A birthday must be a date: far beyond any calendar it used to overflow the date split and still
// give a result.
TEST_F(DriverFixture, ImpossibleBirthdaysAreRefused)
{
    const struct {
        double stpfl, ehepartner;
        const char* text;
    } refused[] = {
        {1e11, 0.0, "Ungültiges Geburtsdatum für GeburtstagStpfl."},
        {2958466.0, 0.0, "Ungültiges Geburtsdatum für GeburtstagStpfl."},  // 1 January 10000
        {-36523.0, 0.0, "Ungültiges Geburtsdatum für GeburtstagStpfl."},  // 31 December 1799
        {25689.0, -1e9, "Ungültiges Geburtsdatum für GeburtstagEhepartner."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.stpfl);
        SteuerberechEingabe e = couple(40000, 20000);
        e.GeburtstagStpfl = c.stpfl;
        e.GeburtstagEhepartner = c.ehepartner;
        try {
            run(e);
            ADD_FAILURE() << "computed";
        } catch (const ETaxRunError& ex) {
            EXPECT_EQ(ex.text(), QString::fromUtf8(c.text));
        }
    }
    // The borders and "not given" are taken; a single person's spouse birthday is ignored.
    for (const double day : {-36522.0, 2958465.0, 0.0}) {
        SteuerberechEingabe e = single(30000);
        e.GeburtstagStpfl = day;
        e.GeburtstagEhepartner = 1e11;
        EXPECT_NO_THROW(run(e)) << day;
    }
}

// Pension contracts of a couple: each spouse's half is deducted, up to 1,050 each.
TEST_F(DriverFixture, PensionContractsOfBothSpousesAreDeducted)
{
    SteuerberechEingabe e = couple(60000, 50000);
    e.RiesterBeitraege = 1800;  // 900 each
    e.RiesterZulage = 152;      // 76 each
    run(e);
    EXPECT_EQ(f->AltVorsBeitrOderHB->GetFloat(0, docZusammenVA), 976);
    EXPECT_EQ(f->AltVorsBeitrOderHB->GetFloat(1, docZusammenVA), 976);
    EXPECT_EQ(f->AltVorsAnsatz->GetFloat(0, docZusammenVA), 1952);
    // 110,000 - 2 * 920 - 72 - provident allowance (2,145 + 3,000), then less both deductions; the
    // allowances credited come back onto the tax.
    const int zvE = 110000 - 1840 - 72 - 5145;
    EXPECT_EQ(f->zvE->GetFloat(0, docZusammenVA), zvE - 1952);
    EXPECT_EQ(f->festzusetzende_ESt->GetFloat(0, docZusammenVA), testref::Splittingtabelle(2005, zvE - 1952) + 152);
}

// Other income next to wages: the whole of it up to 410, the relief tapering off up to 820.
TEST_F(TreeFixture, HardshipReliefForOtherIncomeOfEmployees)
{
    struct Case {
        const char* name;
        int wage;
        int other;
        int ageRelief;
        int relief;
    };
    const Case cases[] = {
        {"none", 30000, 0, 0, 0},
        {"at most 410: all of it", 30000, 400, 0, 400},
        {"above 410: 820 less it", 30000, 600, 0, 220},
        {"820 or more: nothing", 30000, 820, 0, 0},
        // The age relief of 1,900 stays within 40 % of the wage: nothing of it lowers M.
        {"age relief from the wage", 30000, 600, 1900, 220},
        // 440 relief on a wage of 500: 240 of it fall on the other income, M = 360; F = 600
        // stays above 410, so 820 - 360 = 460, capped at M.
        {"age relief beyond 40 % of the wage", 500, 600, 440, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.Run().AnEm.Arbeitslohn = c.wage;
        const int employment = std::max(0, c.wage - 920);
        f->Einkuenfte_Arbeitnehmer->SetFloat(0, 0, employment);
        f->Summe_der_Einkuenfte->SetFloat(0, 0, employment + c.other);
        f->Altersentlastungsbetrag->SetFloat(0, 0, c.ageRelief);
        EXPECT_EQ(HardshipRelief(ctx), c.relief);
        EXPECT_EQ(f->Haerteausgleich->GetFloat(0, 0), c.relief);
    }
}

// Single, 70,000 wage: taxable income 70,000 - 920 - 36 - 2,717 = 66,327 in the top zone, where
// the 1,050 deduction saves 441.
TEST_F(DriverFixture, PensionContractDeductionOnlyWhenItBeatsTheAllowance)
{
    struct Case {
        const char* name;
        int contributions, allowance;
        int deduction, addedAllowance, tax;
    };
    const Case cases[] = {
        {"no contract", 0, 0, 0, 0, tariff2005(66327)},
        {"saving 441 above the allowance 154", 896, 154, 1050, 154, tariff2005(66327 - 1050) + 154},
        {"saving 441 below the allowance 600", 450, 600, 0, 0, tariff2005(66327)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteuerberechEingabe e = single(70000);
        e.RiesterBeitraege = c.contributions;
        e.RiesterZulage = c.allowance;
        run(e);
        EXPECT_EQ(f->AltVorsAnsatz->GetFloat(0, 0), c.deduction);
        EXPECT_EQ(f->Hinzuzurech_AltersVZul->GetFloat(0, 0), c.addedAllowance);
        EXPECT_EQ(f->festzusetzende_ESt->GetFloat(0, 0), c.tax);
        if (c.contributions > 0) {
            EXPECT_EQ(f->AltVorsEStOhne->GetFloat(0, 0) - f->AltVorsEStMit->GetFloat(0, 0), 441.0);
        }
    }
}

TEST_F(DriverFixture, PartyDonationAboveTheTariffTaxLeavesNoTax)
{
    SteuerberechEingabe e = single(12000);
    run(e);
    const double tariffTax = f->tarifliche_Einkommensteuer->GetFloat(0, 0);
    ASSERT_GT(tariffTax, 0.0);
    EXPECT_EQ(f->festzusetzende_ESt->GetFloat(0, 0), tariffTax);
    // Nothing reduced: the reduced tax field stays 0.
    EXPECT_EQ(f->Steuer_nach_Abzug_der_Ermaessigungen->GetFloat(0, 0), 0.0);

    e.Parteispenden = 1650;
    run(e);
    EXPECT_GT(f->BeitrSpendenParteiAbzugNach34g->GetFloat(0, 0), tariffTax);
    EXPECT_EQ(f->Steuer_nach_Abzug_der_Ermaessigungen->GetFloat(0, 0), 0.0);
    EXPECT_EQ(f->festzusetzende_ESt->GetFloat(0, 0), 0.0);
}

TEST_F(TreeFixture, BuildingChildBenefitPerCountedChild)
{
    ctx.Inputs().KinderUnter18 = 20;
    KinderMonateAuswerten(ctx);
    f->Baukindergeld_Pro_Kind->SetInteger(0, 0, 1000);
    BuildingChildBenefit(ctx);
    EXPECT_EQ(ctx.Run().BuildingChildBenefit, 2000.0);
    EXPECT_EQ(f->AnzahlBaukinder->GetInteger(0, 0), 2);

    ctx.Run().TotalTariffTax = 5000.0;
    double trade = 0.0;
    EXPECT_EQ(TaxAfterReductions(ctx, false, true, trade, 0.0, 5000.0), 3000.0);
    EXPECT_EQ(f->Baukindergeld->GetFloat(0, 0), 2000.0);

    // Separate assessment: no share of the home-ownership deduction, so no benefit.
    ctx.SetDocument(docGetrennteVA);
    f->Baukindergeld_Pro_Kind->SetInteger(0, docGetrennteVA, 1000);
    BuildingChildBenefit(ctx);
    EXPECT_EQ(ctx.Run().BuildingChildBenefit, 0.0);
}

TEST_F(TreeFixture, SavingsPremiumWithinTheIncomeLimit)
{
    // 470 * 9 % = 42.30, rounded up.
    EXPECT_EQ(BuildingSavingsPremium(2005, 0, 500), 43);
    EXPECT_EQ(BuildingSavingsPremium(2005, 12, 400), 12);
    EXPECT_EQ(EquityPremium(2004, true, 0, 500), 88);  // 400 * 22 %

    struct Case {
        const char* name;
        bool joint;
        int taxable;
        double premium;
    };
    const Case cases[] = {
        {"single at the limit", false, 17900, 43.0},
        {"single above", false, 17901, 0.0},
        {"couple at twice the limit", true, 35800, 43.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int d = c.joint ? docZusammenVA : docEinzelVA;
        ctx.SetDocument(d);
        for (int s = 0; s < (c.joint ? 2 : 1); ++s) {
            f->SparzulageBauspar->SetFloat(s, d, 43);
            f->SparzulageBausparVZ->SetFloat(s, d, 43);
        }
        f->zvEOhneHEV->SetInteger(0, d, c.taxable);
        SavingsPremiumPayout(ctx);
        EXPECT_EQ(f->festgesetzte_Arbeitnehmersparzulage->GetFloat(0, d), c.premium);
        EXPECT_EQ(f->AuszahlungANSparzulage->GetFloat(0, d), c.premium);
        if (c.joint) {
            EXPECT_EQ(f->AuszahlungANSparzulage->GetFloat(1, d), c.premium);
        }
    }
}

TEST_F(TreeFixture, PensionSumsStopAtTheStoredBlocks)
{
    for (int b = 0; b < 3; ++b) {
        f->ErtragsantRente->SetFloatAt(0, 0, 100.0 * (b + 1), b);
        f->BezugMehrJRente->SetFloatAt(0, 0, 1.0, b);
    }
    // A count above the blocks held must not read past them.
    f->AnzRenten->SetInteger(0, 0, 5);
    f->unbeschr_abzugsf_Sonderausg_Pb->SetInteger(0, 0, 36);
    f->Vorsorgepauschale->SetInteger(0, 0, 2280);
    TXMLBereProEga(ctx, 0, false).SumDocument(0);
    EXPECT_EQ(f->ErtragsantRente1->GetFloat(0, 0), 101.0);
    EXPECT_EQ(f->ErtragsantRente2->GetFloat(0, 0), 201.0);
    EXPECT_EQ(f->ErtragsantRente3ff->GetFloat(0, 0), 301.0);
    EXPECT_EQ(f->ErtragsantAlleRenten->GetFloat(0, 0), 603.0);
    EXPECT_EQ(f->Summe_Sonderausgaben->GetInteger(0, 0), 36 + 2280);
}

TEST_F(DriverFixture, TransferWritesNeutralTextsAndReligion)
{
    SteuerberechEingabe e = single(30000);
    run(e);
    EXPECT_EQ(f->Anrede->GetText(0, 0), QString());
    EXPECT_EQ(f->AnredeTitelName->GetText(0, 0), QString());
    EXPECT_EQ(f->Name->GetText(0, 0), QStringLiteral(" "));
    EXPECT_FALSE(f->IstInKirche->GetBoolean(0, 0));
    EXPECT_EQ(f->ReliGemeinschaft->GetText(0, 0), QStringLiteral("Keine"));
    EXPECT_EQ(f->Bruttoarbeitslohn->GetInteger(0, 0), 30000);
    EXPECT_FALSE(f->SindEhegatten->GetBoolean(0, docZusammenVA));

    e = couple(30000, 20000);
    e.KiStSatzStpfl = 9;
    e.KiStSatzEhepartner = 8;
    run(e);
    for (int d : {docEinzelVA, docZusammenVA, docGetrennteVA}) {
        EXPECT_EQ(f->Anrede->GetText(0, d), QStringLiteral("Person A "));
        EXPECT_EQ(f->Anrede->GetText(1, d), QStringLiteral("Person B "));
    }
    EXPECT_TRUE(f->IstInKirche->GetBoolean(0, 0));
    EXPECT_TRUE(f->IstInKirche->GetBoolean(1, 0));
    EXPECT_EQ(f->ReliGemeinschaft->GetText(1, 0), QStringLiteral("Römisch Katholisch"));
    EXPECT_EQ(f->Bruttoarbeitslohn->GetInteger(1, docZusammenVA), 20000);
    EXPECT_TRUE(f->SindEhegatten->GetBoolean(0, docZusammenVA));
}

TEST_F(DriverFixture, DocumentsAndResultByMaritalStatus)
{
    // Single, 40,000: taxable income 36,764 on the basic tariff.
    const double alone = run(single(40000));
    EXPECT_EQ(f->festzusetzende_ESt->GetFloat(0, docEinzelVA), tariff2005(36764));
    EXPECT_TRUE(f->Grundtabelle->GetBoolean(0, docEinzelVA));

    // Widowed in the previous year: the individual document, on the splitting tariff.
    SteuerberechEingabe widowed = single(40000);
    widowed.Familienstand = 3;
    run(widowed);
    EXPECT_EQ(f->festzusetzende_ESt->GetFloat(0, docEinzelVA), 2 * tariff2005(36764 / 2));
    EXPECT_FALSE(f->Grundtabelle->GetBoolean(0, docEinzelVA));
    EXPECT_EQ(f->zvE->GetFloat(0, docZusammenVA), 0.0);

    // Spouse values of a single person are ignored.
    SteuerberechEingabe ignored = single(40000);
    ignored.BruttolohnEhepartner = 99999;
    ignored.KapitalertraegeEhepartner = 5000;
    EXPECT_EQ(run(ignored), alone);

    const double joint = run(couple(40000, 10000));
    EXPECT_EQ(joint, f->ErstattungEStUndAnnex->GetFloat(0, docZusammenVA));
    EXPECT_EQ(f->zvE->GetFloat(0, docEinzelVA), 0.0);  // the individual document is not computed
}

TEST_F(DriverFixture, EveryCallStartsFromTheLoadedTree)
{
    SteuerberechEingabe e = couple(60000, 30000);
    e.KinderUnter18 = 30;
    e.KiStSatzStpfl = 9;
    run(e);
    ASSERT_EQ(f->NummerKindsatz->BlockCount(), 3);
    ASSERT_GT(f->zvE->GetFloat(0, docZusammenVA), 0.0);
    f->Gnadensplitting->SetBoolean(0, docEinzelVA, true);  // as if left by an earlier caller

    run(single(20000));
    EXPECT_EQ(f->NummerKindsatz->BlockCount(), 0);
    EXPECT_EQ(f->zvE->GetFloat(0, docZusammenVA), 0.0);
    EXPECT_EQ(f->FestzusetzendeKiSt->GetFloat(0, docZusammenVA), 0.0);
    EXPECT_TRUE(f->Grundtabelle->GetBoolean(0, docEinzelVA));  // no splitting carried over
    EXPECT_FALSE(f->Gnadensplitting->GetBoolean(0, docEinzelVA));
}

TEST(TaxRunInputs, AMissingRecordIsAnErrorNotAResult)
{
    TRunInputs in;
    TW010 w010;
    in.w010 = &w010;
    QString error;
    EXPECT_EQ(CheckRunInputs(in, &error), -1);
    EXPECT_EQ(error, QStringLiteral("w013 nil, AnEm nil, AnEf nil, w070 nil, w086 nil, pPasFuncs nil"));

    CalcContext ctx(2005);
    ctx.Tree().EnsureLoaded();
    TWorkRecords& w = ctx.WorkRecords();
    EXPECT_THROW(ComputeIncomeTaxRun(ctx, &w.w010, nullptr, &w.w070, 1, &w.w086), ETaxRunError);
}

} // namespace
