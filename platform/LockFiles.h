#pragma once
// Lock files (QLockFile) of the data files and of the running instance, with one rule for leftovers.
#include <QLockFile>
#include <QString>

namespace px::platform {

// Called after tryLock failed with LockFailedError. A lock file that names no live process of ours
// is stale. QLockFile itself takes over a lock of this host whose process is gone; an empty or
// unreadable lock file (left by a power loss) and one written on another host are taken over once
// they are older than kStaleLockMs, since a lock file that is being written right now is empty for
// a moment. A live holder on this host never loses its lock. True when the lock is ours now.
constexpr qint64 kStaleLockMs = 30000;
bool TakeOverUnknownLock(QLockFile& lock, const QString& lockFile);

} // namespace px::platform
