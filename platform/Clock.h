#pragma once
// The one source of "now". Tests fix it; everything else asks it instead of the system.
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QDateTime;
QT_END_NAMESPACE

namespace px::platform {

QDateTime now();
// Fixes "now" to the given local time until resetClock(); later calls to now() return exactly it.
void setFixedNow(const QDateTime& t);
void resetClock();

} // namespace px::platform
