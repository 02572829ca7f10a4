#pragma once
// Core conversions every subsystem shares: commercial rounding, cents, the day numbers that stand
// for dates (days since 30.12.1899, fraction = time of day) and the fixed German formats.
// Included almost everywhere: the Qt date and locale classes are only named here, callers that use
// them include them.
#include <QString>
#include <cstdint>

QT_BEGIN_NAMESPACE
class QDate;
class QDateTime;
class QLocale;
QT_END_NAMESPACE

namespace px {

// Rounds to n decimals, halves away from zero, on the value's shortest decimal form
// (2.345 -> 2.35, -2.345 -> -2.35). n may be negative (-2 rounds to hundreds).
double RoundTo(int n, double value);
// Whole cents, for comparing amounts.
std::int64_t toCents(double amount);

// The zero day number, 30.12.1899, stands for "no date".
QDate dayZero();
double toDayNumber(const QDate& d);
double toDayNumber(const QDateTime& dt);
QDate dateFromDayNumber(double dayNumber);
QDateTime dateTimeFromDayNumber(double dayNumber);

// "DD.MM.YYYY", decimal comma, thousands point, whatever the process locale says.
const QLocale& germanLocale();
QString formatDate(const QDate& d);            // "DD.MM.YYYY"
QString formatDate(double dayNumber);          // "DD.MM.YYYY"
QDate parseDate(const QString& text);          // "D.M.YYYY" and "DD.MM.YYYY"; invalid QDate when not a date

// Today's date and now as day numbers, from the injectable clock.
double todayDayNumber();
double nowDayNumber();

} // namespace px
