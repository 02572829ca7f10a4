#include "base/uObjParam.h"

#include "testsupport/TestHome.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace px;

namespace {

const QString kProgram = QStringLiteral("/opt/pennox/bin/pennox");

QStringList args(std::initializer_list<const char*> list)
{
    QStringList out{kProgram};
    for (const char* a : list)
        out << QString::fromUtf8(a);
    return out;
}

void writeStartPar(const QString& dir, const QByteArray& content)
{
    QFile f(dir + QStringLiteral("/start.par"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(ObjParam, MatchesNamesAndValuesOfTheCommandLine)
{
    test::TempHome home; // no start.par in this folder
    const TObjParam p(args({"/loghb", "/log=abc", "/Startseite=1", "/vntest=x", "haus.pxd"}), home.path());
    EXPECT_FALSE(p.FromStartPar());
    struct Case { const char* name; bool exists; };
    const Case cases[] = {
        {"/LOGHB", true}, {"/log", true}, {"/Startseite", true}, {"/STARTSEITE", true}, {"/vntest", true},
        {"/LO", false}, {"/Start", false}, {"/Spezlog", false}, {"HAUS.PXD", true}, {"/vntes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(p.Exists(QString::fromUtf8(c.name)), c.exists);
    }
    EXPECT_EQ(p.GetValue(QStringLiteral("/LOG")), QStringLiteral("ABC")); // command line: upper-cased
    EXPECT_EQ(p.GetValue(QStringLiteral("/startseite")), QStringLiteral("1"));
    EXPECT_EQ(p.GetValue(QStringLiteral("/none")), QString());
    EXPECT_FALSE(p.Logging());
    EXPECT_EQ(p.FirstRealArgument(), QStringLiteral("/loghb"));

    // An entry /LOGX=2 is not /LOG, and /LOGHB without "=" is not /LOG either.
    const TObjParam q(args({"/LOGX=2", "/LOGHB"}), home.path());
    EXPECT_FALSE(q.Exists(QStringLiteral("/LOG")));
    EXPECT_TRUE(TObjParam(args({"/spezlog"}), home.path()).Logging());
}

TEST(ObjParam, StartParReplacesTheCommandLine)
{
    test::TempHome home;
    writeStartPar(home.path(), "/ol\r\n/Log=Mixed\r\n/Spezlog\r\n");
    TObjParam p(args({"/LOGHB", "/NoEh"}), home.path());
    EXPECT_TRUE(p.FromStartPar());
    EXPECT_TRUE(p.Exists(QStringLiteral("/OL")));
    EXPECT_FALSE(p.Exists(QStringLiteral("/NOEH")));         // the command line is ignored ...
    EXPECT_EQ(p.FirstRealArgument(), QStringLiteral("/LOGHB")); // ... but still readable
    EXPECT_EQ(p.GetValue(QStringLiteral("/LOG")), QStringLiteral("Mixed")); // case kept
    EXPECT_EQ(p.Parameters().size(), 3);
    EXPECT_TRUE(p.Logging());
    p.SetLogging(false);
    EXPECT_FALSE(p.Logging());

    writeStartPar(home.path(), "");
    const TObjParam empty(args({"/OL"}), home.path());
    EXPECT_TRUE(empty.Parameters().isEmpty());
    EXPECT_FALSE(empty.Exists(QStringLiteral("/OL")));
}
