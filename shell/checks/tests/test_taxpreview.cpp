// The real income-tax library, loaded by file name as the program does.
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

} // namespace
} // namespace px::shell
