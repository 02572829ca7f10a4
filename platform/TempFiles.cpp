/*
 * Names hidden work files beside a target after the host and process that make them, and clears
 * away the leftovers of runs that ended without doing so. ownedTempTemplate builds the name and
 * removeStaleTemps takes the same form apart again, so the two have to change together. A name
 * that carries an owner is judged by whether that process still exists, an older form without one
 * by its age.
 */
#include "platform/TempFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>

namespace px::platform {

namespace {

// The host part of a name: letters and digits only, so "-" stays the separator.
QString hostTag()
{
    // "my-pc.local" becomes "mypclocal"; a dash left in would shift the fields that the clean-up
    // reads back.
    QString host = QSysInfo::machineHostName();
    host.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    return host.isEmpty() ? QStringLiteral("host") : host.left(32);
}

bool processAlive(qint64 pid)
{
    // A pid of 0 or below would make kill address more than one process, and a number too long for
    // toLongLong arrives here as 0; both count as alive, so the entry stays.
    if (pid <= 0)
        return true; // not ours to judge
    // EPERM: the process exists but belongs to someone else.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The newest modification of a leftover: a folder counts by what it holds too.
QDateTime lastTouched(const QFileInfo& fi)
{
    QDateTime newest = fi.lastModified();
    if (fi.isDir() && !fi.isSymLink()) {
        QDirIterator it(fi.absoluteFilePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QDateTime t = it.fileInfo().lastModified();
            if (t > newest)
                newest = t;
        }
    }
    return newest;
}

bool removeEntry(const QFileInfo& fi)
{
    // A link to a folder is removed as the link it is; the folder behind it stays.
    if (fi.isDir() && !fi.isSymLink())
        return QDir(fi.absoluteFilePath()).removeRecursively();
    return QFile::remove(fi.absoluteFilePath());
}

} // namespace

QString ownedTempTemplate(const QString& path)
{
    const QFileInfo fi(path);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QLatin1Char('.') + hostTag() + QLatin1Char('-')
        + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX");
}

int removeStaleTemps(const QString& path, const QStringList& legacy)
{
    const QFileInfo target(path);
    const QDir folder(target.absolutePath());
    const QString prefix = QLatin1Char('.') + target.fileName() + QLatin1Char('.');
    // Owned: host, pid, six random characters and whatever the engine adds ("-journal").
    const QRegularExpression owned(QStringLiteral("^%1([A-Za-z0-9]+)-(\\d+)-[A-Za-z0-9]{6}").arg(QRegularExpression::escape(prefix)));
    QList<QRegularExpression> older{QRegularExpression(QStringLiteral("^%1[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(prefix)))};
    for (const QString& pattern : legacy)
        older << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern));
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    const QString host = hostTag();
    int removed = 0;
    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries) {
        const QString name = fi.fileName();
        bool stale = false;
        const QRegularExpressionMatch m = owned.match(name);
        if (m.hasMatch()) {
            // For "/d/a.db", ".a.db.pc-4711-Ab12Cd" gives host "pc" and pid 4711. A pid says
            // nothing about a process on another host, so such names are kept whatever their age.
            stale = m.captured(1) == host && !processAlive(m.captured(2).toLongLong());
        } else if (std::any_of(older.cbegin(), older.cend(), [&](const QRegularExpression& re) { return re.match(name).hasMatch(); })) {
            stale = lastTouched(fi) < dayAgo;
        }
        if (stale && removeEntry(fi))
            ++removed;
    }
    return removed;
}

} // namespace px::platform
