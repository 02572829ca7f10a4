// The real program, started offscreen: a clean start and end, and the hand-over from a second start.
#include "testsupport/TestDb.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QProcessEnvironment programEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PENNOX_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PENNOX_TRACE"), QStringLiteral("1"));
    env.remove(QStringLiteral("PENNOX_QUIT_AFTER_START"));
    return env;
}

// Reads the program's trace until the line arrives; the lines read so far go to seen.
bool waitForLine(QProcess& p, const QString& line, QStringList& seen)
{
    while (!seen.contains(line)) {
        if (!p.canReadLine() && !p.waitForReadyRead(30000))
            return false;
        while (p.canReadLine())
            seen << QString::fromUtf8(p.readLine()).trimmed();
    }
    return true;
}

} // namespace

TEST(Program, StartsOffscreenAndEndsCleanly)
{
    QTemporaryDir home;
    QProcess p;
    QProcessEnvironment env = programEnvironment(home.path());
    env.insert(QStringLiteral("PENNOX_QUIT_AFTER_START"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PX_PENNOX_BIN), {});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("started")));
    EXPECT_TRUE(lines.contains(QStringLiteral("closed")));
    // The user action log framed the run.
    QFile log(QDir(home.path()).filePath(QStringLiteral("state/Useraction.txt")));
    if (log.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("--- Programmende --- ")));
    }
}

// The sample database holds an active outbox order: a scripted start ends anyway, without the
// question that closing would ask a user about it.
TEST(Program, ScriptedStartOnTheSampleEndsWithoutTheOutboxQuestion)
{
    QTemporaryDir home;
    const QDir beispiel(QFileInfo(QStringLiteral(PX_SAMPLE_DB)).absolutePath());
    for (const QFileInfo& fi : beispiel.entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(fi.absoluteFilePath(), QDir(home.path()).filePath(fi.fileName())));
    const QString datei = QDir(home.path()).filePath(QFileInfo(QStringLiteral(PX_SAMPLE_DB)).fileName());
    QProcess p;
    QProcessEnvironment env = programEnvironment(home.path());
    env.insert(QStringLiteral("PENNOX_QUIT_AFTER_START"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PX_PENNOX_BIN), {datei});
    const bool ende = p.waitForFinished(60000);
    if (!ende)
        p.kill();
    ASSERT_TRUE(ende) << "the program waits for an answer";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("started")));
    EXPECT_TRUE(lines.contains(QStringLiteral("closed")));
}

// A household file with accounts and no password of its own: closing it would offer a password, which
// a scripted start must not ask.
TEST(Program, ScriptedStartOnAFileWithoutPasswordEnds)
{
    QTemporaryDir home;
    const QString datei = QDir(home.path()).filePath(QStringLiteral("Haushalt.pxd"));
    ASSERT_TRUE(px::test::CopyTestDb(datei));
    QProcess p;
    QProcessEnvironment env = programEnvironment(home.path());
    env.insert(QStringLiteral("PENNOX_QUIT_AFTER_START"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PX_PENNOX_BIN), {datei});
    const bool ende = p.waitForFinished(60000);
    if (!ende)
        p.kill();
    ASSERT_TRUE(ende) << "the program waits for an answer";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("started")));
    EXPECT_TRUE(lines.contains(QStringLiteral("closed")));
}

TEST(Program, SecondStartHandsItsTemplateToTheFirstAndEnds)
{
    QTemporaryDir home;
    QFile tmpl(QDir(home.path()).filePath(QStringLiteral("Auftrag.XPF")));
    ASSERT_TRUE(tmpl.open(QIODevice::WriteOnly));
    tmpl.close();

    QProcess first;
    first.setProcessEnvironment(programEnvironment(home.path()));
    first.start(QStringLiteral(PX_PENNOX_BIN), {});
    QStringList seen;
    ASSERT_TRUE(waitForLine(first, QStringLiteral("started"), seen)) << first.readAllStandardError().toStdString();

    QProcess second;
    second.setProcessEnvironment(programEnvironment(home.path()));
    second.setWorkingDirectory(home.path());
    second.start(QStringLiteral(PX_PENNOX_BIN), {QStringLiteral("Auftrag.XPF"), QStringLiteral("/LOG")});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(second.readAllStandardOutput().contains("started")) << "the second start shows no window";

    const QString path = QFileInfo(tmpl.fileName()).absoluteFilePath();
    EXPECT_TRUE(waitForLine(first, QStringLiteral("handover ") + path, seen)) << seen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(waitForLine(first, QStringLiteral("import ") + path, seen));

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(waitForLine(first, QStringLiteral("closed"), seen) || seen.contains(QStringLiteral("closed")));
}
