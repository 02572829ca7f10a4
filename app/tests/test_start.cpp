// The program itself, started as the README's run command starts it, on a fresh per-user home.
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

TEST(ProgramStart, FreshHomeEndsWithADataFileOpen)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PENNOX_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PENNOX_QUIT_AFTER_START"), QStringLiteral("1"));
    env.remove(QStringLiteral("PENNOX_DATA_DIR"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PX_PENNOX_BIN), {});
    ASSERT_TRUE(p.waitForFinished(90000)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    // The new data file is the newest entry of the recent list, and it exists (packed at the end).
    QStringList stores;
    QDirIterator it(home.path(), {QStringLiteral("*.ini"), QStringLiteral("*.conf")}, QDir::Files, QDirIterator::Subdirectories);
    QString recent;
    while (it.hasNext()) {
        QSettings s(it.next(), QSettings::IniFormat);
        for (const QString& key : s.allKeys())
            if (key.contains(QStringLiteral("LastOpenDB")) && key.endsWith(QStringLiteral("DB1")))
                recent = s.value(key).toString();
    }
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_TRUE(recent.startsWith(home.path())) << recent.toStdString();
    EXPECT_TRUE(recent.endsWith(QStringLiteral("DefaultDB.pxd"))) << recent.toStdString();
    const QString base = recent.left(recent.size() - 4);
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral(".pxd")) || QFileInfo::exists(base + QStringLiteral(".pxz")));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".pxd.lock"))); // released at the end
}
