#pragma once
// Core dumps of the programs a test starts: while the object lives, programs started get a core
// limit above zero (so one that does not switch dumps off keeps it), and a running program's own
// limit reads from the system.
#include <QFile>
#include <QString>

#include <sys/resource.h>

namespace px::test {

class CoreDumpsAllowed {
public:
    CoreDumpsAllowed()
    {
        ::getrlimit(RLIMIT_CORE, &m_previous);
        rlimit raised = m_previous;
        raised.rlim_cur = raised.rlim_max == RLIM_INFINITY ? rlim_t(1) << 20 : raised.rlim_max;
        m_ok = raised.rlim_cur > 0 && ::setrlimit(RLIMIT_CORE, &raised) == 0;
    }
    ~CoreDumpsAllowed() { ::setrlimit(RLIMIT_CORE, &m_previous); }
    CoreDumpsAllowed(const CoreDumpsAllowed&) = delete;
    CoreDumpsAllowed& operator=(const CoreDumpsAllowed&) = delete;
    // False where the hard limit is zero: then a started program's zero proves nothing.
    bool Ok() const { return m_ok; }

private:
    rlimit m_previous{};
    bool m_ok = false;
};

// The soft "Max core file size" of a running process in bytes; -1 when it cannot be read, -2 for
// "unlimited".
inline qint64 CoreLimitOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (!line.startsWith("Max core file size"))
            continue;
        const QByteArray soft = line.mid(26).simplified().split(' ').value(0);
        if (soft == "unlimited")
            return -2;
        bool ok = false;
        const qint64 v = soft.toLongLong(&ok);
        return ok ? v : -1;
    }
    return -1;
}

} // namespace px::test
