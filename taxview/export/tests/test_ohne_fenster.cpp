// The exports in a process without a widget application, as a service or a command-line host would
// load them: the silent calculation and the year list work, the window refuses with -2.
#include "taxview/export/SteuerExports.h"
#include "testsupport/TestDb.h"

#include <QCoreApplication>
#include <QLibrary>
#include <gtest/gtest.h>

#include <cstring>

using namespace px;

namespace {

struct OhneFenster : test::TestDbFixture {};

TEST_F(OhneFenster, RechnetOhneWidgetsUndZeigtKeinFenster)
{
    ASSERT_FALSE(QCoreApplication::instance()->inherits("QApplication"));
    exec(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 40000, lohnsteuer1 = 7000 WHERE steuerjahr = 2005"));
    QLibrary lib(QStringLiteral(PX_TAXVIEW_LIB));
    const auto calcEx = reinterpret_cast<TSteuer_CalcEx>(lib.resolve("Steuer_CalcEx"));
    const auto showEx = reinterpret_cast<TSteuer_ShowEx>(lib.resolve("Steuer_ShowEx"));
    const auto getYears = reinterpret_cast<TSteuer_GetYears>(lib.resolve("Steuer_GetYears"));
    ASSERT_TRUE(calcEx && showEx && getYears) << qPrintable(lib.errorString());
    const QByteArray pfad = file().toUtf8();
    double r1 = 0, r2 = 0;
    EXPECT_EQ(calcEx(0, &r1, &r2, pfad.constData()), 1);
    EXPECT_NE(r2, 0.0);
    char jahre[32] = {};
    char db[300];
    std::strcpy(db, pfad.constData());
    EXPECT_EQ(getYears(jahre, db, 32, 300), 2);
    std::uint16_t jahr = 9;
    r2 = 5;
    EXPECT_EQ(showEx(nullptr, &r1, &r2, pfad.constData(), &jahr), -2);
    EXPECT_EQ(r2, 0.0);
    EXPECT_EQ(jahr, 0);
    lib.unload();
}

} // namespace
