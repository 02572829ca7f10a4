#pragma once
// Work files left behind by a killed run, for the tests of their clean-up.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

namespace px::test {

// The id of a process that has ended.
inline qint64 DeadPid()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    if (!p.waitForStarted(30000))
        return 0;
    const qint64 pid = p.processId();
    p.waitForFinished(30000);
    return pid;
}

// The name a work file of ownedTemplate ("...-<this pid>-XXXXXX") has when the run that made it
// was pid.
inline QString LeftoverName(const QString& ownedTemplate, qint64 pid)
{
    const QString own = QStringLiteral("-%1-XXXXXX").arg(QCoreApplication::applicationPid());
    return QString(ownedTemplate).replace(own, QStringLiteral("-%1-Ab12Cd").arg(pid));
}

// A file (or a folder with one file) at path, last changed two days ago.
inline bool MakeOldLeftover(const QString& path, bool folder = false)
{
    const QString file = folder ? path + QStringLiteral("/db.pxd") : path;
    if (folder && !QDir().mkpath(path))
        return false;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write("halb") != 4)
        return false;
    f.close();
    return QProcess::execute(QStringLiteral("touch"), {QStringLiteral("-d"), QStringLiteral("2 days ago"), file, path}) == 0;
}

} // namespace px::test
