/*
 * Exercises the start-up log end to end: a command line is parsed into the global parameter
 * object, a TLog is built from it, and the results are read back from the log file, the scripted
 * message boxes or the captured listener lines. The parameters must exist before a TLog is
 * constructed, because its constructor reads them once. Parameters and listener hooks are shared
 * by the whole process, so the fixture sets them up per test and TearDown frees the parameters
 * again.
 */
#include "data/log/uLog.h"
#include "platform/Paths.h"
#include "base/MsgBox.h"
#include "base/uObjParam.h"
#include "testsupport/TestHome.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;

namespace {

struct StartLog : ::testing::Test {
    test::TempHome home;
    QTemporaryDir programDir;
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped{boxes};
    QStringList sent;

    void start(const QStringList& args)
    {
        // The program name goes in front as on a real command line, so the first entry of args is
        // what TLog sees as the first real argument.
        createObjParam(QStringList{QStringLiteral("pennox")} + args, programDir.path());
        TLog::ListenerSend() = [this](const QString& t) { sent << t; };
    }
    void TearDown() override
    {
        freeObjParam();
        // The hook is a static inside TLog and outlives the test; a replaced one would otherwise
        // answer for the next test too.
        TLog::ListenerPresent() = [] { return false; };
    }
    QStringList texts() const
    {
        QStringList out;
        for (const MsgBoxRequest& r : boxes->requests())
            out << r.text;
        return out;
    }
};

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST_F(StartLog, FileModeWritesTheStartStepsOnly)
{
    // The first argument selects the category, the second the mode: "/LOG" lines go to the file.
    start({QStringLiteral("/LOG"), QStringLiteral("/LOG=2")});
    {
        TLog log;
        EXPECT_EQ(log.Mode(), 2);
        EXPECT_TRUE(log.Enabled());
        log.Write(QStringLiteral("Schritt 1"), QStringLiteral("/log"));
        log.HandleException(QStringLiteral("TFormMain"), std::runtime_error("kaputt"));
    }
    const QString text = readAll(platform::joinPath(platform::stateDir(), QStringLiteral("pennox.LOG")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Logdatei erstellt "))) << text.toStdString();
    // The exception was logged as "/LOGERROR", which does not match "/LOG", so the step stays the
    // last line.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\nSchritt 1\n"))) << text.toStdString();
    EXPECT_EQ(texts(), QStringList({QStringLiteral("kaputt")})) << "the exception is still shown";
}

TEST_F(StartLog, ListenerModeWithoutListenerPromptsOnceAndSendsNothing)
{
    start({QStringLiteral("/LOGHB"), QStringLiteral("/LOG=3")});
    TLog log;
    EXPECT_EQ(texts(), QStringList({QStringLiteral("Bitte starten Sie jetzt das Debug - Programm\r\nund bestätigen Sie mit OK.")}));
    EXPECT_FALSE(log.Enabled());
    log.Write(QStringLiteral("x"), QStringLiteral("/LOG"));
    EXPECT_TRUE(sent.isEmpty());

    // Started after the prompt: every category goes to it under /LOGHB.
    TLog::ListenerPresent() = [n = 0]() mutable { return ++n > 1; };
    boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler again(boxes);
    // The constructor asks for the listener twice: count 1 answers false and brings the prompt,
    // count 2 answers true and enables the log.
    TLog log2;
    EXPECT_TRUE(log2.Enabled());
    log2.Write(QStringLiteral("a"), QStringLiteral("/LOG"));
    log2.Write(QStringLiteral("b"), QStringLiteral("/LOGERROR"));
    EXPECT_EQ(sent, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(StartLog, ErrorSwitchShowsTheLogLineBeforeTheMessage)
{
    start({QStringLiteral("/LOGERROR"), QStringLiteral("/LOG")});
    TLog log;
    EXPECT_EQ(log.Mode(), 1);
    log.Write(QStringLiteral("Start"), QStringLiteral("/LOG"));
    log.HandleException(QStringLiteral("TFormMain"), std::runtime_error("Division durch Null"));
    // "Start" has category "/LOG" and is dropped; the exception gives two boxes, the log line and
    // then the plain message.
    EXPECT_EQ(texts(), QStringList({QStringLiteral("Error: Division durch Null in Modul TFormMain"), QStringLiteral("Division durch Null")}));
}

TEST_F(StartLog, ModeFallsBackToOneAndStaysOffWithoutTheSwitch)
{
    start({QStringLiteral("/LOG=x")});
    EXPECT_EQ(TLog().Mode(), 1);
    EXPECT_TRUE(TLog().Enabled());
    freeObjParam();
    // "/LOGHB" alone sets the category but does not count as "/LOG", so the log stays disabled.
    start({QStringLiteral("/LOGHB")});
    TLog off;
    EXPECT_FALSE(off.Enabled());
    off.Write(QStringLiteral("x"), QStringLiteral("/LOGHB"));
    EXPECT_TRUE(texts().isEmpty());
}
