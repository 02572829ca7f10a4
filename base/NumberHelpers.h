#pragma once
// Helpers for numbers typed by the user, amounts written into SQL texts, VAT, old DM amounts and
// period boundaries. Rounding and day numbers come from NumberDate.h.
//
// Date convention: every date here is a day number (double, days since 30.12.1899, fraction = time
// of day), as stored in the database. Date routines look at the date part only and return midnight.
// 0 (30.12.1899) stands for "no date".

#include <QChar>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace px {

// ---- numbers and amounts ----

// Reads a number typed with the German format: "." groups thousands, "," is the decimal separator.
// A single "." followed by one or two digits and no comma ("1234.56") is taken as a decimal point.
// Gives def when the text does not convert.
double StrToFloatDefTS(const QString& text, double def);
// The largest amount the program takes from outside (imports, templates), in cents on either side
// of zero: 99.999.999.999,99. Balances of many such amounts stay exact in whole cents.
constexpr std::int64_t kMaxBetragCents = 9'999'999'999'999;
// A plain amount text as whole cents: an optional leading sign, digits (groups of three between
// the grouping marks when gruppe is not null, the first of one to three), and after the decimal
// mark at least one digit, the third and later ones rounded half away from zero. Nothing when the
// text holds anything else or its amount lies beyond kMaxBetragCents.
std::optional<std::int64_t> BetragTextInCents(QStringView text, QChar dezimal, QChar gruppe = QChar());
// Cents as "-1.234,56" (German grouping), for messages.
QString CentsAlsText(std::int64_t cents);
// The value rounded to n decimals, with "." as decimal separator and no grouping, for SQL texts.
QString FloatToSqlStr(int n, double value);
QString FloatToSqlStr5(double value);

constexpr double kDmProEuro = 1.95583;
double DMInEuro(double dm);
double NettoAusBrutto(double brutto, double mwstSatz);
double MwstAusBrutto(double brutto, double mwstSatz);

// "€" for "EUR", else the code; with a leading blank when asked.
QString FormatWaehrung(const QString& code, bool leadingBlank);
// A number of up to 20 characters in groups of four.
QString FormatViererGruppen(const QString& text);
int MinInt(int a, int b);
// The whole euros of the amount's absolute value in German words as on a cheque
// ("Einhunderteins"); empty for 0.
// Amounts of a million or more do not fit the cheque field and give the empty text.
QString BetragInWorten(double amount);

// Input filters for rate and amount fields with a fixed number of decimals. key is the typed
// character (KeyPress) or the Qt key code (KeyUp, where digits, "-", "," and "." have their ASCII
// codes); a refused key is set to 0.
void FilterMwStKeyPress(const QString& text, QChar& key, int decimals);
void FilterMwStKeyUp(const QString& text, int& key, int decimals);

// ---- period boundaries (day numbers in, day numbers out) ----

double FirstDayOfMonth(double date);
double LastDayOfMonth(double date);
double FirstDayOfQuarter(double date);
double LastDayOfQuarter(double date);
double FirstDayOfHalfYear(double date);
double LastDayOfHalfYear(double date);
double FirstDayOfYear(double date);
double LastDayOfYear(double date);
double VorjahresAnfang(double date);
double VorjahresAnfang2(double date);
double VorjahresEnde(double date);
double VorhalbjahresAnfang(double date);
double VorhalbjahresEnde(double date);
double FirstDayOfPrevMonth(double date);
// First day of the month n months before (n = 0: first of the same month).
double MonatsanfangVor(int months, double date);
double VorquartalsAnfang(double date);
int GetJahr(double date);
int GetMonat2(double date);

// ---- texts and dates ----

// The first 10 characters read as "DD.MM.YYYY"; def when they are no date.
double StrToDateDef10(const QString& text, double def);
// The first 19 characters read as "DD.MM.YYYY hh:mm:ss" (time optional); def when empty or no date.
double TextZuDatumZeit(const QString& text, double def);
// "n/a" for an empty text and for "30.12.1899".
QString DateTextOrNA(const QString& dateText);
// Start (start = true) or end of a period relative to today: 0 everything since 01.01.1990,
// 1 this month, 2 this quarter, 3 this half year, 4 this year, 5 last month, 6 last and this month,
// 7 last quarter, 8 last half year, 9 last year, 10 last and this year, 12 the last 12 months;
// anything else from the zero date to today.
double ZeitraumDatum(int kind, bool start);

} // namespace px
