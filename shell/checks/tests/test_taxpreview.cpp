// The real income-tax library, loaded by file name as the program does.
#include "shell/checks/TaxCase.h"
#include "shell/checks/TaxPreview.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace px::shell {
namespace {

// Points the data folder at a temporary directory holding the calculation tree, and puts the
// environment back afterwards. The old value is read when the fixture is constructed, before SetUp
// overwrites it.
class TaxPreviewTest : public ::testing::Test {
protected:
    QTemporaryDir dataDir;
    QByteArray previous = qgetenv("PENNOX_DATA_DIR");
    void SetUp() override
    {
        qputenv("PENNOX_DATA_DIR", dataDir.path().toLocal8Bit());
        // A failed copy ends SetUp and skips the test body, while TearDown still runs and restores
        // the variable.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PX_TAXCALC_TREE), dataDir.filePath(QStringLiteral("VXCalcTree.XML"))));
    }
    void TearDown() override
    {
        // A null array means the variable was not set at all, which differs from set but empty;
        // only then is it removed.
        if (previous.isNull())
            qunsetenv("PENNOX_DATA_DIR");
        else
            qputenv("PENNOX_DATA_DIR", previous);
    }
    static TSteuerEingaben Angestellter()
    {
        TSteuerEingaben in;
        in.BruttolohnStpfl = 40000;
        in.Vorauszahlungen = 7000.0;
        return in;
    }
};

// The tax is 8068 + 443.74 = 8511.74. With 7000 prepaid the refund is 7000 - 8511.74 = -1511.74,
// so a negative refund is an amount still to pay. The tolerance is half a cent.
TEST_F(TaxPreviewTest, ComputesTheRefundForTheYearAsked)
{
    double tax = -1, refund = -1;
    ASSERT_EQ(RunSteuerCalcEx(QStringLiteral(PX_TAXCALC_LIB), 2005, Angestellter(), tax, refund), 1);
    EXPECT_NEAR(refund, 7000.0 - 8068 - 443.74, 0.005);
    EXPECT_NEAR(tax, 8068 + 443.74, 0.005);
}

TEST_F(TaxPreviewTest, FailuresGiveNegativeResultsAndZeroOutputs)
{
    // Both outputs start at 5, so the zeros expected below can only have been written by the call.
    double tax = 5, refund = 5;
    EXPECT_EQ(RunSteuerCalcEx(dataDir.filePath(QStringLiteral("fehlt")), 2005, Angestellter(), tax, refund), -1);
    EXPECT_EQ(tax, 0);
    EXPECT_EQ(refund, 0);

    // A file that is no library.
    const QString bogus = dataDir.filePath(QStringLiteral("kaputt.so"));
    QFile f(bogus);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein ELF");
    // Closed before the call so that the text is on disk when the loader opens the file.
    f.close();
    EXPECT_EQ(RunSteuerCalcEx(bogus, 2005, Angestellter(), tax, refund), -2);

    // A year the library has no tables for: its reason comes back, no figure.
    QString fehler;
    // Set again because the earlier calls have already changed them; otherwise a zero would prove
    // nothing here.
    tax = refund = 5;
    EXPECT_EQ(RunSteuerCalcEx(QStringLiteral(PX_TAXCALC_LIB), 1990, Angestellter(), tax, refund, &fehler), -3);
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(refund, 0);

    // Nothing entered yet.
    EXPECT_EQ(RunSteuerCalcEx(QStringLiteral(PX_TAXCALC_LIB), 2005, TSteuerEingaben{}, tax, refund), 0);
}

// The allowance is distance * days * 0.30: 30 * 220 gives 1980, and 80 * 220 gives 5280. By train
// the latter stops at 4500, by car it does not. Actual costs replace the allowance when higher, as
// 2400 does against 1980.
TEST(TaxTravel, AllowancesAndCaps)
{
    struct Case {
        const char* name;
        int km, pkw, andere;
        double tatsaechlich, erwartet;
    } cases[] = {
        {"30 km by car", 30, 220, 0, 0, 1980},
        {"30 km by train", 30, 0, 220, 0, 1980},
        {"80 km by train: capped", 80, 0, 220, 0, 4500},
        {"80 km by car: no cap", 80, 220, 0, 0, 5280},
        {"actual costs above the allowance", 30, 0, 220, 2400, 2400},
        {"actual costs equal to the allowance", 40, 0, 200, 2400, 2400},
        {"nothing", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(CalcFahrtkosten(c.km, c.pkw, c.andere, c.tatsaechlich), c.erwartet);
    }
    // The first argument picks the rate per kilometre: 0 gives 0.30 and 5 gives 0.05, so 100 km
    // come to 30 and 5. Values outside the known kinds give 0.
    EXPECT_DOUBLE_EQ(CalcDienstreise(0, 100), 30);
    EXPECT_DOUBLE_EQ(CalcDienstreise(5, 100), 5);
    EXPECT_DOUBLE_EQ(CalcDienstreise(6, 100), 0) << "unknown vehicle";
    EXPECT_DOUBLE_EQ(CalcDienstreise(-1, 100), 0);
    EXPECT_DOUBLE_EQ(CalcVerpflegung(2, 3, 4), 2 * 24 + 3 * 12 + 4 * 6);
}

TEST(TaxCase, SumsRoundHalfToEvenAndDecideWhetherTheYearCounts)
{
    // A half goes to the even neighbour: 300.5 falls to 300 while 1235.5 rises to 1236.
    EXPECT_EQ(RundeGerade(300.5), 300);
    EXPECT_EQ(RundeGerade(1235.5), 1236);
    EXPECT_EQ(RundeGerade(1234.99), 1235);

    // Without the library file nothing is computed, but whether the year counts is decided first.
    const QString fehlt = QStringLiteral("/nonexistent/taxcalc");
    TSteuerfall paar;
    paar.steuerjahr = 2005;
    paar.familienstand = 2;
    paar.vermietung = 0.40;
    // The result tells the order of the steps: -4 although the library file is missing too, so the
    // amounts are judged before the file is looked for.
    TSteuerErgebnis e = BerechneSteuerfall(paar, fehlt);
    EXPECT_FALSE(e.Berechenbar) << "0.40 rounds to nothing";
    EXPECT_EQ(e.Ergebnis, -4);

    TSteuerfall ledig;
    ledig.steuerjahr = 2005;
    ledig.bruttolohn1 = 30000;
    ledig.kontofuehrung1 = 16;
    ledig.kontofuehrung2 = 16; // a spouse's figures do not count for a single person
    ledig.arbeitkm2 = 50;
    ledig.tagemitpkw2 = 200;
    ledig.lohnsteuer2 = 999;
    e = BerechneSteuerfall(ledig, fehlt);
    EXPECT_TRUE(e.Berechenbar);
    // This time -1, the code for the missing file: the year counted, and the attempt to load came
    // next. The sums for the first person are filled in all the same.
    EXPECT_EQ(e.Ergebnis, -1);
    EXPECT_EQ(e.WerbungskostenGesamt1, 16);
    EXPECT_EQ(e.WerbungskostenGesamt2, 0);
    EXPECT_EQ(e.Fahrtkosten2, 0);
    EXPECT_EQ(e.GezahlteSteuern, 0);
    EXPECT_EQ(e.Erstattung, 0);
}

// Covers the category, the sign and the depreciation flag for each pxid. Several categories turn
// the sign, so 421 takes -1200 to 1200 and 10 to -10, while 338 keeps -500. The rows marked
// depreciable all start from a negative amount. Category 0 means not recognised: the call returns
// false and the amount stays.
TEST(TaxItems, ClassificationSignAndDepreciability)
{
    struct Case {
        int pxid;
        double betrag;
        int kategorie;
        double danach;
        bool abschreibbar;
    } cases[] = {
        {317, -100, 601, 100, false},  {320, 50, 604, 50, false},   {338, -500, 403, -500, true}, {338, 500, 403, 500, false},
        {343, 20, 401, 20, false},     {344, -30, 603, 30, false},  {356, -40, 402, 40, true},    {359, 10, 405, 10, false},
        {360, -1, 404, -1, true},      {366, 900, 406, 900, false}, {376, -5, 406, -5, true},     {389, -60, 503, 60, false},
        {415, -70, 502, 70, false},    {417, -80, 508, 80, false},  {421, -1200, 301, 1200, true}, {421, 10, 301, -10, false},
        {423, -300, 301, 300, false},  {424, -1, 302, 1, false},    {428, -2, 307, 2, false},     {433, -3, 306, 3, false},
        {440, 7, 407, 7, false},       {319, -9, 0, -9, false},     {337, -9, 0, -9, false},      {500, -9, 0, -9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pxid);
        TSteuerItem item;
        item.pxid = c.pxid;
        item.betrag = c.betrag;
        EXPECT_EQ(ClassifySteuerItem(item), c.kategorie != 0);
        EXPECT_EQ(item.kategorieid, c.kategorie);
        EXPECT_DOUBLE_EQ(item.betrag, c.danach);
        EXPECT_EQ(item.abschreibungmoeglich, c.abschreibbar);
    }
}

// 1200 over 36 months is 33.33 a month, and the month of purchase counts in full. Bought in March
// 2005: ten months in 2005 (333.33), 400 each in 2006 and 2007, and the last two months in 2008
// (66.67), together 1200.
TEST(TaxItems, DepreciationSpreadsByMonths)
{
    TSteuerItem item;
    item.steuerrelevanz = 1;
    item.betrag = 1200;
    item.abschreibungmoeglich = true;
    item.abschreibungnutzen = true;
    item.abschreibungdauer = 36;
    item.buchungstag = 38422; // 10.03.2005
    for (const auto& [jahr, anteil] : {std::pair{2004, 0.0}, {2005, 1000.0}, {2006, 400.0}, {2007, 400.0}, {2008, 200.0 / 3}}) {
        SCOPED_TRACE(jahr);
        EXPECT_NEAR(CalcAnsetzbar(item, jahr), jahr == 2005 ? 1200.0 * 10 / 36 : anteil, 1e-9);
        // The call also writes its result into the item, in both of these fields.
        EXPECT_DOUBLE_EQ(item.abschreibungbetrag, item.ansetzbar);
    }
    // Bought in December with twelve months of use: one month, 100, falls in 2005 and the other
    // eleven, 1100, in 2006.
    item.buchungstag = 38687; // 01.12.2005, one year of use
    item.abschreibungdauer = 12;
    EXPECT_NEAR(CalcAnsetzbar(item, 2005), 100, 1e-9);
    EXPECT_NEAR(CalcAnsetzbar(item, 2006), 1100, 1e-9);
    item.abschreibungdauer = 0; // at once: only in the year of purchase
    EXPECT_NEAR(CalcAnsetzbar(item, 2005), 1200, 1e-9);
    EXPECT_EQ(CalcAnsetzbar(item, 2006), 0);
    item.abschreibungnutzen = false; // possible but not chosen: the whole amount in any year asked
    EXPECT_EQ(CalcAnsetzbar(item, 2007), 1200);
    item.steuerrelevanz = 0;
    EXPECT_EQ(CalcAnsetzbar(item, 2005), 0);

    // The copies carry relevance 0 and no depreciation. Only the first gets both category 301 and
    // relevance 1, so the sum is its 1200; the second differs in relevance, and the third keeps 0.
    QList<TSteuerItem> liste{item, item, item};
    liste[0].steuerrelevanz = 1;
    liste[0].kategorieid = 301;
    liste[1].steuerrelevanz = 2;
    liste[1].kategorieid = 301;
    liste[2].kategorieid = 301;
    EXPECT_EQ(SumSteuerItems(liste, 301, 1, 2005), 1200);
    EXPECT_EQ(SumSteuerItems(liste, 302, 1, 2005), 0);
}

} // namespace
} // namespace px::shell
