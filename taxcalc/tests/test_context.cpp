/*
 * Checks how a calculation context keeps its state, how hints reach a collector, and what the
 * explanation texts look like. A context starts without a hint collector and without a loaded
 * tree: GetFNS() returns null until Tree().EnsureLoaded() has run, and reports return 0 until a
 * collector is installed. Tests that use the tree or write a file declare TempHome before the
 * context, so the context is destroyed first.
 */
#include "taxcalc/CalcContext.h"
#include "taxcalc/uCalcRoutines.h"
#include "testsupport/TestHome.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace px::taxcalc;

namespace {

// Adds fixed lines and no separator of its own, so the dashes in the saved file must come from the
// saving code.
class TextEntry : public THinweisEintrag {
public:
    explicit TextEntry(QStringList lines) : m_lines(std::move(lines)) {}
    void AppendLines(QStringList& lines) const override { lines << m_lines; }

private:
    QStringList m_lines;
};

// The overload with arguments stores their number and then forwards to MeldeHinweis, so reports
// and lastNumber cover both ways of reporting. Returning 1 lets the tests tell a delivered report
// from a dropped one, which gives 0.
class CountingAdmin : public THinweisAdmin {
public:
    int reports = 0;
    int lastNumber = 0;
    size_t lastArgs = 0;

protected:
    int MeldeHinweis(int number) override
    {
        ++reports;
        lastNumber = number;
        return 1;
    }
    int MeldeHinweisMitArgumenten(int number, const THinweisArgs& args) override
    {
        lastArgs = args.size();
        return MeldeHinweis(number);
    }
};

} // namespace

TEST(TaxcalcContext, GlobalFlagsAreClearedOnReinitialisation)
{
    CalcContext ctx;
    EXPECT_FALSE(ctx.Global().JointAssessment());
    ctx.Global().SetJointAssessment(true);
    EXPECT_TRUE(ctx.Global().JointAssessment());
    ctx.Global().Reinitialise();
    EXPECT_FALSE(ctx.Global().JointAssessment());
    EXPECT_EQ(ctx.Global().AssessmentVariant(), 0);

    // Two contexts share nothing.
    CalcContext other(2002);
    // The flag was cleared above, so it is set again here; otherwise a flag shared by both
    // contexts would go unnoticed.
    ctx.Global().SetJointAssessment(true);
    EXPECT_FALSE(other.Global().JointAssessment());
    EXPECT_EQ(other.Consts().Sparerfreibetrag(), 1550);
    EXPECT_EQ(ctx.Consts().Sparerfreibetrag(), 1370);
}

TEST(TaxcalcContext, InputsWorkRecordsAndRunState)
{
    CalcContext ctx;
    TBerechEingaben& in = ctx.Inputs();
    struct Counts {
        int under18, training, other, children;
    };
    // The counts are in tenths of a child, and each is rounded half up before they are added. 5, 5
    // and 5 give 1 + 1 + 1 = 3, whereas rounding their sum of 15 would give 2. 125 gives 13, 124
    // gives 12, and 4 with 14 gives 0 + 1 = 1.
    for (const Counts& c : {Counts{5, 5, 5, 3}, Counts{125, 0, 0, 13}, Counts{124, 0, 0, 12}, Counts{4, 14, 0, 1}}) {
        in.KinderUnter18 = c.under18;
        in.KinderInAusbildung = c.training;
        in.KinderUeber18Andere = c.other;
        EXPECT_EQ(in.AnzahlKinder(), c.children);
    }
    in.ReliKennungen = {5, 0};
    EXPECT_EQ(in.ReliKennung(1), 0);
    EXPECT_EQ(in.ReliKennung(0), 5);
    EXPECT_EQ(in.ReliKennung(7), 5);  // anything but 1 is the taxpayer

    // Two different records are dirtied, one of them in its second array element, so clearing just
    // one record or just the first element would fail.
    ctx.WorkRecords().w070.TabellenStufe = true;
    ctx.WorkRecords().w086.BasisSonstige[1] = 5;
    ctx.ClearWorkRecords();
    EXPECT_FALSE(ctx.WorkRecords().w070.TabellenStufe);
    EXPECT_EQ(ctx.WorkRecords().w086.BasisSonstige[1], 0);
    ctx.Run().ChildTaxSaving[12] = 4.0;
    ctx.Run().Reset();
    EXPECT_EQ(ctx.Run().ChildTaxSaving[12], 0.0);
}

TEST(TaxcalcContext, SumOfIncomesOfTheAssessment)
{
    px::test::TempHome home;
    CalcContext ctx;
    EXPECT_EQ(ctx.GetFNS(), nullptr);
    ctx.Tree().EnsureLoaded();
    TFNS& fns = *ctx.GetFNS();
    fns.Summe_der_Einkuenfte->SetFloat(0, docEinzelVA, 1000.0);
    fns.Summe_der_Einkuenfte->SetFloat(0, docZusammenVA, 2000.0);
    fns.Summe_der_Einkuenfte->SetFloat(1, docZusammenVA, 500.5);
    fns.Summe_der_Einkuenfte->SetFloat(1, docGetrennteVA, 70.0);
    // Separate documents hold separate values for one field. The joint sum adds both spouses, 2000
    // + 500.5 = 2500.5, and must not pick up the 1000 stored for the single assessment.
    EXPECT_EQ(SummeEinkuenfteVeranlagung(fns, 0, docEinzelVA), 1000.0);
    EXPECT_EQ(SummeEinkuenfteVeranlagung(fns, 0, docZusammenVA), 2500.5);
    EXPECT_EQ(SummeEinkuenfteVeranlagung(fns, 1, docGetrennteVA), 70.0);
}

TEST(TaxcalcHints, ReportsWithoutCollectorAreDropped)
{
    px::test::TempHome home;
    CalcContext ctx;
    EXPECT_EQ(TBaseHinweisAdmin::Instance(ctx), nullptr);
    EXPECT_EQ(TBaseHinweisAdmin::HinweisMelden(ctx, 12001), 0);
    EXPECT_EQ(TBaseHinweisAdmin::HinweisMitArgumentenMelden(ctx, 12068, {1, 2.0, QStringLiteral("x")}), 0);
    const QString file = home.file(QStringLiteral("hinweise.txt"));
    // Saving without a collector reports failure and must not leave an empty file behind.
    EXPECT_FALSE(TBaseHinweisAdmin::AlleSpeichern(ctx, file));
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(TaxcalcHints, CollectorReceivesReportsAndSavesEntries)
{
    px::test::TempHome home;
    CalcContext ctx;
    CountingAdmin& admin = ctx.InstallHinweisAdmin<CountingAdmin>();
    EXPECT_EQ(TBaseHinweisAdmin::Instance(ctx), &admin);
    EXPECT_EQ(admin.Mode(), 5);
    EXPECT_EQ(admin.Zeiten().Mode(), 3);
    // A second installation throws instead of replacing the collector. The first one stays in
    // place, as the reports further down still arrive at admin.
    try {
        ctx.InstallHinweisAdmin();
        FAIL() << "second collector accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Der Hinweisadmin ist bereits angelegt.");
    }

    EXPECT_EQ(TBaseHinweisAdmin::HinweisMelden(ctx, 12001), 1);
    EXPECT_EQ(TBaseHinweisAdmin::HinweisMitArgumentenMelden(ctx, 12068, {1, 2.0}), 1);
    EXPECT_EQ(admin.reports, 2);
    EXPECT_EQ(admin.lastNumber, 12068);
    EXPECT_EQ(admin.lastArgs, 2u);

    admin.AddEintrag(std::make_unique<TextEntry>(QStringList{QStringLiteral("Pflege-Pauschbetrag"), QStringLiteral("924 €")}));
    admin.AddEintrag(std::make_unique<TextEntry>(QStringList{QStringLiteral("Haushaltshilfe")}));
    EXPECT_EQ(admin.Anzahl(), 2);
    // Indexes start at 0, so with two entries 2 is one past the end and yields null rather than an
    // exception.
    EXPECT_EQ(admin.Eintrag(2), nullptr);
    const QString file = home.file(QStringLiteral("hinweise.txt"));
    ASSERT_TRUE(TBaseHinweisAdmin::AlleSpeichern(ctx, file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The comparison is on raw bytes: lines end in CR LF, the euro sign is the single byte 0x80 as
    // in Windows-1252, and a dashed line follows each entry, including the last. Opening without
    // QIODevice::Text keeps the CRs visible.
    EXPECT_EQ(f.readAll(), QByteArray("Pflege-Pauschbetrag\r\n924 \x80\r\n------------------\r\n"
                                      "Haushaltshilfe\r\n------------------\r\n"));

    admin.SetMode(9);
    admin.Zuruecksetzen();
    EXPECT_EQ(admin.Mode(), 5);
    admin.Leeren();
    EXPECT_EQ(admin.Anzahl(), 0);
    // The reference admin is not used from here on; reports fall back to returning 0 as before the
    // installation.
    ctx.RemoveHinweisAdmin();
    EXPECT_EQ(TBaseHinweisAdmin::HinweisMelden(ctx, 12001), 0);
    ctx.InstallHinweisAdmin();  // a new one may follow
    EXPECT_EQ(TBaseHinweisAdmin::HinweisMelden(ctx, 12001), 0);  // the base collector keeps nothing
}

TEST(TaxcalcTexts, ExplanationFragments)
{
    EXPECT_EQ(PasFuncText(0), QStringLiteral("für Person A"));
    // A number without a text gives an empty string, not an error; 25 below behaves the same.
    EXPECT_EQ(PasFuncText(6), QString());
    // The break is LF followed by CR, the reverse of the usual order, and the texts must keep it.
    // In the school fee lines the percentage is padded to two places, so 5 appears as "( 5 %)".
    EXPECT_EQ(PasFuncText(14, 1234), QStringLiteral("\n\r      Unterhaltsleistungen   1234 €"));
    EXPECT_EQ(PasFuncText(20, 30, 500), QStringLiteral("\n\r      Schulgeld (30 %)       500 €"));
    EXPECT_EQ(PasFuncText(20, 5, 500), QStringLiteral("\n\r      Schulgeld ( 5 %)       500 €"));
    EXPECT_TRUE(PasFuncText(9, 3).endsWith(QStringLiteral("um 3 Wehr-/Zivildienstmonate über die Vollendung des 27. "
                                                          "Lebensjahres hinaus verlängert")));
    EXPECT_EQ(PasFuncText(25), QString());
}
