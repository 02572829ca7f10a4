#include "platform/Clock.h"

#include <QDateTime>
#include <mutex>

namespace px::platform {
namespace {
std::mutex g_mutex;
QDateTime g_fixed;
}

QDateTime now()
{
    std::lock_guard lock(g_mutex);
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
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
