#include "platform/Clock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <mutex>

namespace px::platform {
namespace {
std::mutex g_mutex;
QDateTime g_fixed;

// PENNOX_TODAY (yyyy-MM-dd) starts the clock at 10:00 of that day when the process starts; it runs on
// from there, so waits and timeouts still pass. The test programs set it to the day the sample
// database was made for, so a test's outcome does not depend on the day it runs.
struct TEnvClock {
    QDateTime start;
    QElapsedTimer since;
    TEnvClock()
    {
        const QDate day = QDate::fromString(qEnvironmentVariable("PENNOX_TODAY").left(10), Qt::ISODate);
        if (day.isValid()) {
            start = QDateTime(day, QTime(10, 0));
            since.start();
        }
    }
};

const TEnvClock& envClock()
{
    static const TEnvClock clock;
    return clock;
}
} // namespace

QDateTime now()
{
    std::lock_guard lock(g_mutex);
    if (g_fixed.isValid())
        return g_fixed;
    const TEnvClock& env = envClock();
    return env.start.isValid() ? env.start.addMSecs(env.since.elapsed()) : QDateTime::currentDateTime();
}

void setFixedNow(const QDateTime& t)
{
    std::lock_guard lock(g_mutex);
    g_fixed = t;
}

void resetClock()
{
    std::lock_guard lock(g_mutex);
    g_fixed = QDateTime();
}

} // namespace px::platform
