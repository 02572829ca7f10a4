#include "taxview/core/uSteuerHelpers.h"

#include "base/NumberDate.h"
#include "platform/Registry.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace px::taxview {
namespace {

const QString kKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Veltrum Data Service GmbH\\Steuervorschau");

TEST(RegistryPaths, OnlyExactRootNamesOpen)
{
    ASSERT_TRUE(WriteRegString(kKey, QStringLiteral("LastDB"), QStringLiteral("x.pxv")));
    struct Case {
        const char* path;
        bool opens;
    } cases[] = {
        {"HKEY_CURRENT_USER\\Software\\Veltrum Data Service GmbH\\Steuervorschau", true},
        {"  HKEY_CURRENT_USER\\Software\\Veltrum Data Service GmbH\\Steuervorschau  ", true},
        {"hkey_current_user\\Software\\Veltrum Data Service GmbH\\Steuervorschau", false},
        {"Software\\Veltrum Data Service GmbH\\Steuervorschau", false},
        {"HKEY_CURRENT_USER", false},
        {"", false},
        {"HKEY_CLASSES_ROOT\\Software", false},
        {"HKEY_CURRENT_USER\\Software\\Gibt es nicht", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(OpenRegKey(QString::fromUtf8(c.path), false, kRegRead) != nullptr, c.opens);
    }
}

TEST(RegistryValues, ReadsSayWhatWasThere)
{
    ASSERT_TRUE(WriteRegInteger(kKey, QStringLiteral("Log"), 1));
    ASSERT_TRUE(WriteRegString(kKey, QStringLiteral("Text"), QStringLiteral("abc")));
    int i = -1;
    EXPECT_TRUE(ReadRegInteger(kKey, QStringLiteral("Log"), i));
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(ReadRegInteger(kKey, QStringLiteral("Fehlt"), i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(ReadRegInteger(kKey, QStringLiteral("Text"), i)); // a text is no integer
    QString s = QStringLiteral("alt");
    EXPECT_TRUE(ReadRegString(kKey, QStringLiteral("Text"), s));
    EXPECT_EQ(s, QStringLiteral("abc"));
    EXPECT_TRUE(ReadRegString(kKey, QStringLiteral("Fehlt"), s)); // a missing value is an empty text
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(ReadRegString(kKey + QStringLiteral("\\Fehlt"), QStringLiteral("Text"), s));
    EXPECT_FALSE(WriteRegString(QStringLiteral("HKEY_USERS\\x"), QStringLiteral("a"), QStringLiteral("b")));

    QStringList names;
    bool has = true;
    EXPECT_FALSE(RegKeyHasEntries(kKey + QStringLiteral("\\Fehlt"), names, has, false));
    EXPECT_FALSE(has);
    ASSERT_TRUE(WriteRegInteger(kKey + QStringLiteral("\\2005"), QStringLiteral("a"), 1));
    EXPECT_TRUE(RegKeyHasEntries(kKey, names, has, true));
    EXPECT_TRUE(has);
    EXPECT_EQ(names, QStringList{QStringLiteral("2005")});
    EXPECT_TRUE(RegKeyHasEntries(kKey + QStringLiteral("\\2005"), names, has, false));
    EXPECT_TRUE(names.contains(QStringLiteral("a")));
}

TEST(CountInstance, WrapsAfterThreeAndStopsAtZero)
{
    EXPECT_EQ(CountInstance(false), 0);
    EXPECT_EQ(CountInstance(true), 1);
    EXPECT_EQ(CountInstance(true), 2);
    EXPECT_EQ(CountInstance(true), 3);
    EXPECT_EQ(CountInstance(true), 1);
    EXPECT_EQ(CountInstance(false), 0);
    EXPECT_EQ(CountInstance(false), 0);
}

TEST(CountInstance, TwoProcessesAtOnceNeverShareANumber)
{
    // 2 x 60 counts from 0 hand out 1, 2 and 3 exactly 40 times each when no count is lost.
    QProcess a, b;
    a.start(QStringLiteral(PX_COUNT_HELPER), {QStringLiteral("60")});
    b.start(QStringLiteral(PX_COUNT_HELPER), {QStringLiteral("60")});
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    int counts[4] = {0, 0, 0, 0};
    for (const QByteArray& out : {a.readAllStandardOutput(), b.readAllStandardOutput()})
        for (const QByteArray& line : out.split('\n'))
            if (!line.isEmpty()) {
                const int n = line.toInt();
                ASSERT_TRUE(n >= 1 && n <= 3) << line.constData();
                ++counts[n];
            }
    EXPECT_EQ(counts[1], 40);
    EXPECT_EQ(counts[2], 40);
    EXPECT_EQ(counts[3], 40);
    EXPECT_EQ(CountInstance(true), 1); // the 120th count was 3
}

TEST(SplitLast, Table)
{
    struct Case {
        const char* text;
        const char* sep;
        bool ok;
        const char* front;
        const char* rest;
    } cases[] = {
        {"datei.mdb", ".", true, "datei", "mdb"},
        {"datei", ".", false, "-", "-"},
        {"2006|2005|2004", "|", true, "2006|2005", "2004"},
        {"a.b.c", "", false, "-", "-"},
        {"ab", "abc", false, "-", "-"},
        {"x\\y\\z", "\\", true, "x\\y", "z"},
        {".", ".", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString front = QStringLiteral("-"), rest = QStringLiteral("-");
        EXPECT_EQ(SplitLast(QString::fromUtf8(c.text), QString::fromUtf8(c.sep), front, rest), c.ok);
        EXPECT_EQ(front, QString::fromUtf8(c.front));
        EXPECT_EQ(rest, QString::fromUtf8(c.rest));
    }
}

TEST(IsoDates, Table)
{
    const double m17 = toDayNumber(QDateTime(QDate(2005, 3, 17), QTime(8, 15)));
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"2005-03-17T08:15:00", m17},
        {"", 0},
        {"   ", 0},
        {"gestern", -1},
        {"2005-03-17", toDayNumber(QDate(2005, 3, 17))},
        {"1970-01-01T00:00:00", 25569},
        {"2005-02-30T00:00:00", -1},
        {"2005-03-17T25:00:00", -1},
        {"2005-03-17Tmittags", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(ISOToDateTime(QString::fromUtf8(c.text)), c.value, 1e-9);
    }
    EXPECT_EQ(DateTimeToISO(m17), QStringLiteral("2005-03-17T08:15:00"));
    EXPECT_NEAR(ISOToDateTime(DateTimeToISO(m17)), m17, 1e-9);
}

TEST(IsoDates, IndependentOfTheProcessLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const double v = ISOToDateTime(QStringLiteral("2005-12-01T10:00:00"));
    QLocale::setDefault(before);
    EXPECT_NEAR(v, toDayNumber(QDateTime(QDate(2005, 12, 1), QTime(10, 0))), 1e-9);
}

TEST(Formats, MoneyAndRounding)
{
    EXPECT_EQ(FormatGeld(1234.56), QStringLiteral("1.234,56 €"));
    EXPECT_EQ(FormatGeld(-1234.56), QStringLiteral("-1.234,56 €"));
    EXPECT_EQ(FormatGeld(-5117, 12, 2), QStringLiteral(" -5.117,00 €")) << "a negative amount keeps its width and its blank";
    EXPECT_EQ(FormatGeld(0.004), QStringLiteral("0,00 €"));
    EXPECT_EQ(FormatGeld(-0.004), QStringLiteral("0,00 €"));
    EXPECT_EQ(FormatGeld(0.3, 6, 2), QStringLiteral("0,30 €"));
    EXPECT_EQ(FormatGeld(1980, 12, 2), QStringLiteral("  1.980,00 €"));
    EXPECT_EQ(FormatGeld(5, -8, 2), QStringLiteral("5,00 €  "));
    struct Case {
        double v;
        int r;
    } cases[] = {{1234.50, 1234}, {1235.50, 1236}, {300.50, 300}, {0.40, 0}, {0.5, 0}, {1.5, 2}, {-0.5, 0},
                 {-1.5, -2},      {1234.99, 1235}, {1234.49, 1234}, {0.1 + 0.2 + 1234.2, 1234}, {-2.5, -2},
                 {1e300, INT32_MAX}, {std::nan(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RundeGerade(c.v), c.r) << c.v;
    EXPECT_EQ(BoolToText(true), QStringLiteral("true"));
    EXPECT_EQ(BoolToText(false), QStringLiteral("false"));
}

TEST(Files, VersionAndFolders)
{
    EXPECT_TRUE(GetFileVersion(QStringLiteral(PX_COUNT_HELPER)).isEmpty());
    EXPECT_TRUE(DirExists(QDir::tempPath()));
    EXPECT_FALSE(DirExists(QStringLiteral(PX_COUNT_HELPER)));
    EXPECT_FALSE(DirExists(QString()));
}

} // namespace
} // namespace px::taxview
