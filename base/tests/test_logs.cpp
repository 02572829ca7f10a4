#include "base/ExceptionLog.h"
#include "base/Globals.h"
#include "base/IdList.h"
#include "base/MsgBox.h"
#include "base/Startup.h"
#include "base/uObjParam.h"

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "testsupport/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace px;

namespace {

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString s = QString::fromLatin1(f.readAll());
    if (s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    return s.isEmpty() ? QStringList() : s.split(QLatin1Char('\n'));
}

// A fresh home, a fixed clock and the given switches as the global parameter object.
class LogTest : public ::testing::Test {
protected:
    void start(std::initializer_list<const char*> switches)
    {
        QStringList a{QStringLiteral("pennox")};
        for (const char* s : switches)
            a << QString::fromLatin1(s);
        createObjParam(a, home.path());
    }
    void SetUp() override { platform::setFixedNow(QDateTime(QDate(2006, 3, 14), QTime(9, 41, 7))); }
    void TearDown() override
    {
        GlobalShutdown();
        freeObjParam();
        setUserLogging(std::nullopt);
        setDebugViewer({});
        platform::resetClock();
    }
    test::TempHome home;
};

} // namespace

TEST_F(LogTest, ExceptionLogKeepsTheLast50Reports)
{
    for (int i = 1; i <= 60; ++i)
        LogException(QStringLiteral("EDatabaseError"), QStringLiteral("Fehler %1").arg(i), QStringLiteral("T.X"));
    const QStringList lines = readLines(exceptionLogPath());
    ASSERT_EQ(lines.size(), 50);
    EXPECT_EQ(lines.first(), QStringLiteral("[14.03.2006 09:41:07]: EDatabaseError, Fehler 11 (T.X)"));
    EXPECT_EQ(lines.last(), QStringLiteral("[14.03.2006 09:41:07]: EDatabaseError, Fehler 60 (T.X)"));
}

TEST_F(LogTest, OverlongExceptionLogIsCutOnTheNextReport)
{
    QFile f(exceptionLogPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 80; ++i)
        f.write(QByteArray("old ") + QByteArray::number(i) + "\r\n");
    f.close();
    LogException(EConvertError("'x' ist kein gültiger Integerwert"), QString());
    const QStringList lines = readLines(exceptionLogPath());
    ASSERT_EQ(lines.size(), 50);
    EXPECT_EQ(lines.first(), QStringLiteral("old 32"));
    // Class name without namespace; a report without context ends in " ()".
    EXPECT_EQ(lines.last(), QStringLiteral("[14.03.2006 09:41:07]: EConvertError, 'x' ist kein g\xFCltiger Integerwert ()"));
    EXPECT_EQ(ExceptionReportText(QStringLiteral("E"), QString(), QStringLiteral("U.R")), QStringLiteral("E,  (U.R)"));
}

TEST_F(LogTest, LoggingSwitchAndUserSetting)
{
    struct Case { bool spezlog; std::optional<bool> user; bool exceptionWritten; bool actionWritten; };
    const Case cases[] = {
        {false, std::nullopt, true, false}, // before the user settings: exceptions always, actions with /Spezlog
        {true, std::nullopt, true, true},
        {true, false, false, false},        // the user switched logging off
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spezlog << " " << c.user.value_or(-1));
        QFile::remove(exceptionLogPath());
        QFile::remove(userActionLogPath());
        setUserLogging(c.user);
        if (c.spezlog)
            start({"/Spezlog"});
        else
            start({});
        LogException(QStringLiteral("E"), QStringLiteral("m"), QStringLiteral("c"));
        EXPECT_TRUE(LogUserAction(QStringLiteral("mUeberweisung")));
        EXPECT_EQ(QFile::exists(exceptionLogPath()), c.exceptionWritten);
        EXPECT_EQ(QFile::exists(userActionLogPath()), c.actionWritten);
    }
    setUserLogging(std::nullopt);
    QFile::remove(userActionLogPath());
    start({"/SPEZLOG"});
    freeObjParam();
    EXPECT_EQ(readLines(userActionLogPath()),
              QStringList({"[14.03.2006 09:41:07]: --- Programmstart --- ", "[14.03.2006 09:41:07]: --- Programmende --- "}));
}

TEST_F(LogTest, TestModeShowsReportsUnlessADebugViewerTakesThem)
{
    start({"/vntest=1"});
    GlobalStartup();
    ASSERT_TRUE(Globals().testMode);
    auto handler = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scope(handler);
    LogException(QStringLiteral("EAccessViolation"), QStringLiteral("boom"), QStringLiteral("TForm.Click"));
    ASSERT_EQ(handler->requests().size(), 1);
    EXPECT_EQ(handler->requests()[0].text, QStringLiteral("EAccessViolation, boom\r\n(TForm.Click)"));
    EXPECT_EQ(handler->requests()[0].kind, mtError);

    QStringList viewed;
    setDebugViewer([&](const QString& t) { viewed << t; return true; });
    LogException(QStringLiteral("EAccessViolation"), QStringLiteral("boom"), QStringLiteral("TForm.Click"));
    EXPECT_EQ(handler->requests().size(), 1);
    EXPECT_EQ(viewed, QStringList({"EAccessViolation, boom (TForm.Click)"}));
    EXPECT_EQ(readLines(exceptionLogPath()).size(), 2); // written in both cases
}

TEST_F(LogTest, MsgBoxLogsThenAsksTheHandler)
{
    start({"/Spezlog"});
    auto handler = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
    ScopedMsgBoxHandler scope(handler);
    EXPECT_EQ(MsgBox(QStringLiteral("Zeile 1\r\nZeile 2"), mtConfirmation, mbYesNoCancel), mrNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Weiter?"), mtConfirmation, mbYesNoCancel), mrYes); // queue empty: default
    ASSERT_EQ(handler->requests().size(), 2);
    EXPECT_EQ(handler->requests()[0].html, QStringLiteral("Zeile 1<br>Zeile 2"));
    EXPECT_EQ(MessageBoxInfo(QStringLiteral("nicht geloggt")), mrOk);
    EXPECT_EQ(handler->requests()[2].kind, mtNone);
    const QStringList lines = readLines(userActionLogPath());
    ASSERT_EQ(lines.size(), 4); // start, two messages with the text as passed (line break included)
    EXPECT_EQ(lines[1], QStringLiteral("[14.03.2006 09:41:07]: Message: Zeile 1\r"));
    EXPECT_EQ(lines[3], QStringLiteral("[14.03.2006 09:41:07]: Message: Weiter?"));
}

TEST_F(LogTest, FailingActionLogDoesNotStopTheCaller)
{
    start({"/Spezlog"});
    QFile::remove(userActionLogPath());
    ASSERT_TRUE(QDir().mkpath(userActionLogPath())); // a folder where the file should be
    EXPECT_FALSE(LogUserAction(QStringLiteral("x")));
    auto handler = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrRetry});
    ScopedMsgBoxHandler scope(handler);
    EXPECT_EQ(MsgBox(QStringLiteral("Nochmal?"), mtWarning, mbAbort | mbRetry), mrRetry);
    EXPECT_EQ(handler->requests().size(), 1);
}

TEST_F(LogTest, QtCriticalMessagesReachTheExceptionLog)
{
    shell::installExceptionReporter();
    qCritical("Datei nicht lesbar");
    qWarning("nur eine Warnung");
    shell::removeExceptionReporter();
    qCritical("nach dem Entfernen");
    const QStringList lines = readLines(exceptionLogPath());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[14.03.2006 09:41:07]: QtCritical, Datei nicht lesbar (")));
}

TEST(MsgBoxButtons, OrderEscapeAndDefault)
{
    struct Case { int set; const char* captions; int esc; int def; };
    const Case cases[] = {
        {mbOk, "&Ok", mrOk, mrOk},
        {mbYesNo, "&Ja|&Nein", mrNone, mrYes},
        {mbYesNoCancel, "&Ja|&Nein|&Abbrechen", mrCancel, mrYes},
        {mbOkCancel, "&Ok|&Abbrechen", mrCancel, mrOk},
        {mbCancel | mbRetry, "&Abbrechen|&Wiederholen", mrCancel, mrCancel},
        {mbAbort | mbIgnore, "&Abbrechen|&Ignorieren", mrAbort, mrAbort},
        {mbHelp | mbOk, "&Ok|&Hilfe", mrNone, mrOk},
        {0, "", mrNone, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        QStringList captions;
        for (const MsgBoxButton& b : MsgBoxButtons(c.set))
            captions << b.caption;
        EXPECT_EQ(captions.join(QLatin1Char('|')), QString::fromUtf8(c.captions));
        EXPECT_EQ(MsgBoxEscapeResult(c.set), c.esc);
        EXPECT_EQ(MsgBoxDefaultResult(c.set), c.def);
        EXPECT_EQ(HeadlessMsgBoxHandler().show(MsgBoxRequest{QStringLiteral("t"), QStringLiteral("t"), mtWarning, c.set, 0}),
                  c.def);
    }
}
