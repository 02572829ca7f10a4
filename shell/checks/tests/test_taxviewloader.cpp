// The tax preview binding: the library loaded by file name for one call; -1 without the file, -2
// for a file that does not load, and the export's own answer on the open database.
#include "shell/checks/TaxviewLoader.h"
#include "shell/dbfile/uDbState.h"
#include "testsupport/TestDb.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;
using namespace px::shell;

namespace {

struct TaxviewLoader : test::TestDbFixture {
    void SetUp() override
    {
        test::TestDbFixture::SetUp();
        const QFileInfo fi(file());
        DbState().folder = fi.absolutePath() + QLatin1Char('/');
        DbState().name = fi.completeBaseName();
        DbState().open = true;
    }
    void TearDown() override
    {
        DbState() = TDbShellState{};
        test::TestDbFixture::TearDown();
    }
};

TEST_F(TaxviewLoader, FehlendUndKaputt)
{
    QTemporaryDir dir;
    double b1 = 5, b2 = 5;
    int jahr = 7;
    EXPECT_EQ(LadeSteuerCalcEx(dir.filePath(QStringLiteral("taxview.so")), 2005, b1, b2), -1);
    EXPECT_EQ(b1, 0.0);
    EXPECT_EQ(b2, 0.0);
    EXPECT_EQ(LadeSteuerShowEx(dir.filePath(QStringLiteral("taxview.so")), nullptr, b1, jahr, b2), -1);
    EXPECT_EQ(jahr, 0);
    QFile kaputt(dir.filePath(QStringLiteral("taxview.so")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein ELF");
    kaputt.close();
    EXPECT_EQ(LadeSteuerCalcEx(kaputt.fileName(), 2005, b1, b2), -2);
    // A library without the export.
    EXPECT_EQ(LadeSteuerCalcEx(QStringLiteral(PX_TAXCALC_LIB), 2005, b1, b2), -2);
}

TEST_F(TaxviewLoader, RechnetAufDerOffenenDatei)
{
    exec(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 40000, lohnsteuer1 = 7000 WHERE steuerjahr = 2005"));
    EXPECT_EQ(SteuerDatenbankPfad(), file());
    double b1 = 0, b2 = 0;
    EXPECT_EQ(LadeSteuerCalcEx(QStringLiteral(PX_TAXVIEW_LIB), 2005, b1, b2), 1);
    EXPECT_NE(b2, 0.0);
    // A year without any income.
    EXPECT_EQ(LadeSteuerCalcEx(QStringLiteral(PX_TAXVIEW_LIB), 2004, b1, b2), -4);
    EXPECT_EQ(b2, 0.0);
}

} // namespace
