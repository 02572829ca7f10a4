/*
 * Converts between calendar dates and the linear 30/360 day number, so that loan code can add and
 * compare days as plain integers. Dates enter through DateToDay360 and leave through DecodeDay360
 * and SafeEncodeDate, which turns days such as 30 February into existing ones. NextPeriodDay360
 * finds due days on the day numbers alone.
 */
#include "financing/engine/uDay360.h"

#include "base/NumberDate.h"

#include <QDate>
#include <cmath>

namespace px {

std::int32_t EncodeDay360(int year, int month, int day) { return year * 360 + month * 30 + day; }

void DecodeDay360(std::int32_t n, int& year, int& month, int& day)
{
    year = n / 360;
    month = (n % 360) / 30;
    day = n - year * 360 - month * 30;
    // Months run from 1 to 12, so December spills into the next year: 15 December of year y is (y
    // + 1) * 360 + 15 and reads as month 0 of y + 1.
    if (month == 0) {
        month = 12;
        --year;
    }
    // Day 30 reads as day 0 of the following month. 30 November is an exact multiple of 360, so
    // both corrections apply to it, and this one has to come second.
    if (day == 0) {
        day = 30;
        if (--month == 0) {
            month = 12;
            --year;
        }
    }
}

std::int32_t DateToDay360(double date)
{
    const QDate d = dateFromDayNumber(date);
    if (!d.isValid())
        return 0;
    int day = d.day();
    if (day == 31 || (d.month() == 2 && day == d.daysInMonth()))
        day = 30;
    return EncodeDay360(d.year(), d.month(), day);
}

double Day360ToDate(std::int32_t n)
{
    int y, m, d;
    DecodeDay360(n, y, m, d);
    return SafeEncodeDate(y, m, d);
}

double Day360ToDateEOM(std::int32_t n)
{
    int y, m, d;
    DecodeDay360(n, y, m, d);
    return SafeEncodeDate(y, m, d == 30 ? 31 : d);
}

QString Day360ToStr(std::int32_t n)
{
    int y, m, d;
    DecodeDay360(n, y, m, d);
    return QStringLiteral("%1.%2.%3")
        .arg(d, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(y, 4, 10, QLatin1Char('0'));
}

std::int32_t StrToDay360(const QString& text)
{
    const int d = text.mid(0, 2).toInt();
    const int m = text.mid(3, 2).toInt();
    const int y = text.mid(6, 4).toInt();
    return EncodeDay360(y, m, d);
}

void NormalizeMonth(int& month, int& year)
{
    while (month < 1) {
        month += 12;
        --year;
    }
    while (month > 12) {
        month -= 12;
        ++year;
    }
}

double SafeEncodeDate(int year, int month, int day)
{
    if (day <= 0)
        day = 1;
    NormalizeMonth(month, year);
    // Tested after NormalizeMonth, because the carried months can push the year out of range.
    if (year < 1 || year > 9999)
        return 0.0;
    if (day == 31 && (month == 4 || month == 6 || month == 9 || month == 11))
        day = 30;
    if (month == 2 && day > 28)
        day = QDate::isLeapYear(year) ? 29 : 28;
    while (day > 0 && !QDate::isValid(year, month, day))
        --day;
    return toDayNumber(QDate(year, month, day));
}

double IncMonthFirstDay(int months, double date)
{
    if (months == 0)
        return date;
    const QDate d = dateFromDayNumber(date);
    return SafeEncodeDate(d.year(), d.month() + months, 1);
}

std::int32_t NextPeriodDay360(std::int32_t day, int position, int period)
{
    int y, m, d;
    DecodeDay360(day, y, m, d);
    // Starting in the previous year keeps the start before day for positions up to 360. For 15
    // March, position 30 and period 30, it is 30 January of the year before; the 405 days between
    // round up to 14 periods and give 30 March.
    std::int32_t n = (y - 1) * 360 + 30 + position;
    if (period <= 0)
        return n >= day ? n : day;
    if (n < day)
        n += (day - n + period - 1) / period * period;
    return n;
}

std::uint16_t MonthDiff(double a, double b)
{
    const QDate da = dateFromDayNumber(a);
    const QDate db = dateFromDayNumber(b);
    const int diff = (da.year() * 12 + da.month()) - (db.year() * 12 + db.month());
    return static_cast<std::uint16_t>(diff < 0 ? -diff : diff);
}

double RoundTo2Dec(double value) { return RoundTo(2, value); }

long double PowerOf(long double base, long double exponent)
{
    // Tested before the base, so 0 to the power of 0 is 1.
    if (exponent == 0)
        return 1;
    if (base <= 0)
        return 0;
    return std::exp(exponent * std::log(base));
}

} // namespace px
