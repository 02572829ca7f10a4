// The real income-tax library, loaded by file name as the program does.
#include "shell/checks/TaxCase.h"
#include "shell/checks/TaxPreview.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace px::shell {
namespace {

class TaxPreviewTest : public ::testing::Test {
protected:
    QTemporaryDir dataDir;
    QByteArray previous = qgetenv("PENNOX_DATA_DIR");
    void SetUp() override
    {
        qputenv("PENNOX_DATA_DIR", dataDir.path().toLocal8Bit());
        ASSERT_TRUE(QFile::copy(QStringLiteral(PX_TAXCALC_TREE), dataDir.filePath(QStringLiteral("VXCalcTree.XML"))));
    }
    void TearDown() override
    {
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

TEST_F(TaxPreviewTest, ComputesTheRefundForTheYearAsked)
{
    double tax = -1, refund = -1;
    ASSERT_EQ(RunSteuerCalcEx(QStringLiteral(PX_TAXCALC_LIB), 2005, Angestellter(), tax, refund), 1);
    EXPECT_NEAR(refund, 7000.0 - 8068 - 443.74, 0.005);
    EXPECT_NEAR(tax, 8068 + 443.74, 0.005);
}

TEST_F(TaxPreviewTest, FailuresGiveNegativeResultsAndZeroOutputs)
{
    double tax = 5, refund = 5;
    EXPECT_EQ(RunSteuerCalcEx(dataDir.filePath(QStringLiteral("fehlt")), 2005, Angestellter(), tax, refund), -1);
    EXPECT_EQ(tax, 0);
    EXPECT_EQ(refund, 0);

    // A file that is no library.
    const QString bogus = dataDir.filePath(QStringLiteral("kaputt.so"));
    QFile f(bogus);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein ELF");
    f.close();
    EXPECT_EQ(RunSteuerCalcEx(bogus, 2005, Angestellter(), tax, refund), -2);

    // A year the library has no tables for: its reason comes back, no figure.
    QString fehler;
    tax = refund = 5;
    EXPECT_EQ(RunSteuerCalcEx(QStringLiteral(PX_TAXCALC_LIB), 1990, Angestellter(), tax, refund, &fehler), -3);
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(refund, 0);

    // Nothing entered yet.
    EXPECT_EQ(RunSteuerCalcEx(QStringLiteral(PX_TAXCALC_LIB), 2005, TSteuerEingaben{}, tax, refund), 0);
}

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
    EXPECT_DOUBLE_EQ(CalcDienstreise(0, 100), 30);
    EXPECT_DOUBLE_EQ(CalcDienstreise(5, 100), 5);
    EXPECT_DOUBLE_EQ(CalcDienstreise(6, 100), 0) << "unknown vehicle";
    EXPECT_DOUBLE_EQ(CalcDienstreise(-1, 100), 0);
    EXPECT_DOUBLE_EQ(CalcVerpflegung(2, 3, 4), 2 * 24 + 3 * 12 + 4 * 6);
}

TEST(TaxCase, SumsRoundHalfToEvenAndDecideWhetherTheYearCounts)
{
    EXPECT_EQ(RundeGerade(300.5), 300);
    EXPECT_EQ(RundeGerade(1235.5), 1236);
    EXPECT_EQ(RundeGerade(1234.99), 1235);

    // Without the library file nothing is computed, but whether the year counts is decided first.
    const QString fehlt = QStringLiteral("/nonexistent/taxcalc");
    TSteuerfall paar;
    paar.steuerjahr = 2005;
    paar.familienstand = 2;
    paar.vermietung = 0.40;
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
    EXPECT_EQ(e.Ergebnis, -1);
    EXPECT_EQ(e.WerbungskostenGesamt1, 16);
    EXPECT_EQ(e.WerbungskostenGesamt2, 0);
    EXPECT_EQ(e.Fahrtkosten2, 0);
    EXPECT_EQ(e.GezahlteSteuern, 0);
    EXPECT_EQ(e.Erstattung, 0);
}

} // namespace
} // namespace px::shell
