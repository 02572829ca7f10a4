#include "platform/TempFiles.h"
#include "testsupport/Leftovers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

using namespace px::platform;

namespace {

void touch(const QString& file, int hoursAgo)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.flush();
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hoursAgo), QFileDevice::FileModificationTime));
}

} // namespace

TEST(TempFiles, OnlyLeftoversOfEndedRunsAreRemoved)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("d.pxd"));
    const QString own = ownedTempTemplate(data);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(own.startsWith(dir.path() + QStringLiteral("/.d.pxd.")));
    ASSERT_TRUE(own.endsWith(QStringLiteral("-%1-XXXXXX").arg(pid)));
    const qint64 dead = px::test::DeadPid();
    ASSERT_GT(dead, 0);
    auto named = [&](qint64 p, const char* rest) {
        return QString(own).replace(QStringLiteral("-%1-XXXXXX").arg(pid), QStringLiteral("-%1-").arg(p) + QLatin1String(rest));
    };
    const QString host = QFileInfo(own).fileName().section(QLatin1Char('.'), 3).section(QLatin1Char('-'), 0, 0);

    struct Case {
        QString name;
        int hoursAgo;
        bool removed;
    } cases[] = {
        {QFileInfo(named(dead, "aB3dE6")).fileName(), 0, true},                    // its process ended
        {QFileInfo(named(dead, "aB3dE6-journal")).fileName(), 0, true},            // the engine's companion
        {QFileInfo(named(QCoreApplication::applicationPid(), "xY9zQ1")).fileName(), 48, false}, // this process
        {QFileInfo(named(1, "xY9zQ1")).fileName(), 48, false},                     // a live process
        {QStringLiteral(".d.pxd.andererRechner-%1-aB3dE6").arg(dead), 48, false},  // another host
        {QStringLiteral(".d.pxd.Qw3rTz"), 48, true},                               // older unnamed form, old
        {QStringLiteral(".d.pxd.Qw3rTy"), 1, false},                               // older unnamed form, recent
        {QStringLiteral("d.pxd.TMP"), 48, true},                                   // a legacy pattern, old
        {QStringLiteral(".e.pxd.Qw3rTz"), 48, false},                              // another file's
        {QStringLiteral("d.pxd"), 48, false},
    };
    ASSERT_NE(host, QStringLiteral("andererRechner"));
    for (const Case& c : cases)
        touch(dir.filePath(c.name), c.hoursAgo);
    // A folder goes with all it holds.
    const QString oldFolder = named(dead, "Fo1der");
    ASSERT_TRUE(QDir().mkpath(oldFolder + QStringLiteral("/sub")));
    touch(oldFolder + QStringLiteral("/sub/db.pxd"), 0);

    EXPECT_EQ(removeStaleTemps(data, {QStringLiteral("d.pxd.TMP")}), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(QFileInfo::exists(dir.filePath(c.name)), !c.removed);
    }
    EXPECT_FALSE(QFileInfo::exists(oldFolder));

    // A live work file made from the template stays while its maker runs.
    QTemporaryFile live(own);
    ASSERT_TRUE(live.open());
    EXPECT_EQ(removeStaleTemps(data), 0);
    EXPECT_TRUE(QFileInfo::exists(live.fileName()));
}
