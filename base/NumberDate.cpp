#include "base/NumberDate.h"

#include "platform/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace px {

double RoundTo(int n, double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    // Fast path: away from a half, the binary product rounds the same way as the decimal value.
    if (n >= 0 && n <= 15) {
        static const double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double f = kPow10[n];
        const double s = std::fabs(value) * f;
        if (s < 1e15) {
            const double whole = std::floor(s);
            const double frac = s - whole;
            if (std::fabs(frac - 0.5) > s * 1e-13 + 1e-9) {
                const double r = (frac > 0.5 ? whole + 1.0 : whole) / f;
                return value < 0 ? -r : r;
            }
        }
    }
    // 15 significant digits: the decimal the user typed or the computation meant.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::int64_t mantissa = 0;
    int digits = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            mantissa = mantissa * 10 + (*p - '0');
            ++digits;
        }
    }
    const int exp10 = std::atoi(p + 1) - (digits - 1); // value = mantissa * 10^exp10
    const int drop = -n - exp10;
    const bool negative = value < 0;
    if (drop <= 0)
        return value;
    std::int64_t kept = 0;
    if (drop <= 18) {
        std::int64_t pow = 1;
        for (int i = 0; i < drop; ++i)
            pow *= 10;
        kept = mantissa / pow;
        if ((mantissa % pow) * 2 >= pow)
            ++kept;
    }
    std::snprintf(buf, sizeof buf, "%s%llde%d", negative ? "-" : "", static_cast<long long>(kept), -n);
    return std::strtod(buf, nullptr);
}

std::int64_t toCents(double amount) { return std::llround(RoundTo(2, amount) * 100.0); }


QDate dayZero() { return QDate(1899, 12, 30); }

double toDayNumber(const QDate& d)
{
    if (!d.isValid())
        return 0.0;
    return static_cast<double>(dayZero().daysTo(d));
}

double toDayNumber(const QDateTime& dt)
{
    if (!dt.isValid())
        return 0.0;
    const double days = toDayNumber(dt.date());
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before day zero the fraction still counts forward from midnight.
    return days >= 0 ? days + frac : days - frac;
}

QDate dateFromDayNumber(double dayNumber)
{
    if (!std::isfinite(dayNumber))
        return {};
    return dayZero().addDays(static_cast<qint64>(std::trunc(dayNumber)));
}

QDateTime dateTimeFromDayNumber(double dayNumber)
{
    const QDate d = dateFromDayNumber(dayNumber);
    if (!d.isValid())
        return {};
    double frac = std::fabs(dayNumber - std::trunc(dayNumber));
    qint64 ms = std::llround(frac * 86400000.0);
    if (ms >= 86400000)
        ms = 86399999;
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

const QLocale& germanLocale()
{
    static const QLocale loc(QLocale::German, QLocale::Germany);
    return loc;
}

QString formatDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QString formatDate(double dayNumber) { return formatDate(dateFromDayNumber(dayNumber)); }

QDate parseDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    bool ok1 = false, ok2 = false, ok3 = false;
    const int d = parts[0].toInt(&ok1);
    const int m = parts[1].toInt(&ok2);
    int y = parts[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || parts[2].isEmpty())
        return {};
    if (parts[2].size() <= 2)
        y += y < 50 ? 2000 : 1900; // two-digit years as the program's short format reads them
    return QDate(y, m, d);
}

double todayDayNumber() { return toDayNumber(platform::now().date()); }

double nowDayNumber() { return toDayNumber(platform::now()); }

} // namespace px
