// The library without its tree file: an error, not a result; once the file is there, the next
// call loads it and computes.
#include "taxcalc/Steuerberech.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

#include <cmath>
#include <string>

namespace {

TEST(SteuerberechWithoutTree, AnswersAnErrorUntilTheFileIsThere)
{
    QTemporaryDir dataDir;
    ASSERT_TRUE(dataDir.isValid());
    const QByteArray previous = qgetenv("PENNOX_DATA_DIR");
    qputenv("PENNOX_DATA_DIR", dataDir.path().toLocal8Bit());

    QLibrary lib(QStringLiteral(PX_TAXCALC_LIB));
    ASSERT_TRUE(lib.load()) << qPrintable(lib.errorString());
    const auto calc = reinterpret_cast<TSteuerberech>(lib.resolve("Steuerberech"));
    const auto error = reinterpret_cast<TSteuerberechFehlertext>(lib.resolve("SteuerberechFehlertext"));
    ASSERT_NE(calc, nullptr);
    ASSERT_NE(error, nullptr);
    const auto estimate = [&] {
        return calc(1, 0, 25689.0, 0.0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 40000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 7000.0, 2005, 0.0, 0, 0, 0.0);
    };
    const auto lastError = [&] {
        std::string text(size_t(error(nullptr, 0)) + 1, '\0');
        text.resize(size_t(error(text.data(), int(text.size()))));
        return text;
    };

    EXPECT_TRUE(std::isnan(estimate()));
    EXPECT_EQ(lastError().rfind("Fehler im DOM", 0), 0u) << lastError();

    ASSERT_TRUE(QFile::copy(QStringLiteral(PX_TAXCALC_TREE), dataDir.filePath(QStringLiteral("VXCalcTree.XML"))));
    const double refund = estimate();
    EXPECT_FALSE(std::isnan(refund)) << lastError();
    EXPECT_EQ(lastError(), "");
    EXPECT_NEAR(refund, 7000.0 - 8068 - 443.74, 0.005);  // as for the single employee of the other tests

    lib.unload();
    if (previous.isNull())
        qunsetenv("PENNOX_DATA_DIR");
    else
        qputenv("PENNOX_DATA_DIR", previous);
}

} // namespace
