#pragma once
// The 30/360 calendar of the loan calculations: a day number is year * 360 + month * 30 + day,
// every month has 30 days. Dates are the program's day numbers (days since 30.12.1899).
#include <QString>
#include <cstdint>

namespace px {

std::int32_t EncodeDay360(int year, int month, int day);
void DecodeDay360(std::int32_t dayNumber, int& year, int& month, int& day);
std::int32_t DateToDay360(double date);
double Day360ToDate(std::int32_t dayNumber);
// Day 30 always means the month's last day.
double Day360ToDateEOM(std::int32_t dayNumber);
QString Day360ToStr(std::int32_t dayNumber);
// Fixed positions "DD.MM.YYYY"; no validation.
std::int32_t StrToDay360(const QString& text);

void NormalizeMonth(int& month, int& year);
// A date that always exists (day lowered until valid); the zero date for years outside 1..9999.
double SafeEncodeDate(int year, int month, int day);
double IncMonthFirstDay(int months, double date);
// First day of the series (start in the previous year at the position, step period) on or after day.
std::int32_t NextPeriodDay360(std::int32_t day, int position, int period);
std::uint16_t MonthDiff(double a, double b);

// Cents, commercial rounding on the decimal value (the shell's one rounding).
double RoundTo2Dec(double value);
// 1 for exponent 0, 0 for a base of 0 or below, else e^(exponent * ln base).
long double PowerOf(long double base, long double exponent);

} // namespace px
