#include "platform/LockFiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>

namespace px::platform {

bool TakeOverUnknownLock(QLockFile& lock, const QString& lockFile)
{
    qint64 pid = 0;
    QString host, app;
    const bool known = lock.getLockInfo(&pid, &host, &app);
    if (known && (host.isEmpty() || host == QSysInfo::machineHostName()))
        return false; // QLockFile found that process alive
    const QDateTime changed = QFileInfo(lockFile).lastModified();
    if (!changed.isValid() || qAbs(changed.msecsTo(QDateTime::currentDateTime())) <= kStaleLockMs)
        return false;
    return lock.removeStaleLockFile() && lock.tryLock(0);
}

} // namespace px::platform
