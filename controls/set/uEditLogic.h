#pragma once
// What the edits of the control set decide without a screen: reading numbers and dates as the
// program's formats give them, display formats, the short keys of the date edit, the tab strip's
// page mapping and the grid row colours.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace px::controls {

// A Windows colour value (blue in the high byte) as QColor.
inline QColor WinColor(std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Text to number as the program's number settings read it: optional sign, digits, decimal comma,
// optional exponent, blanks around; no thousands points.
std::optional<double> TextToFloat(const QString& text);
// A whole number within 32 bits, optional sign, blanks around.
std::optional<int> TextToInt(const QString& text);

// Fixed-point text with decimal comma, rounded commercially; grouped with thousands points on request.
QString FormatFixed(double value, int decimals, bool grouping);

struct DisplayFormatInfo {
    QString section;
    int decimals = 0;
    bool grouping = false;
    bool sign = true; // false: the format's sections stand for the sign
};
// Reads a display format such as "0,000.00 €" or "0.00;(0.00)" for a value.
DisplayFormatInfo ParseDisplayFormat(const QString& displayFormat, double value);
// The value as shown outside editing ("1.234,50 €", "(3,00)").
QString FormatDisplayValue(double value, const QString& displayFormat);
// The value as shown while editing: no grouping, trailing zeros cut ("1234,5").
QString FormatEditValue(double value, const QString& displayFormat);

// The short keys of the date edit ("g", "h", "m", "+n", "-n", "d.", "d.m."). No result for any
// other text and for a day or month that does not exist.
std::optional<QDate> ShortKeyDate(const QString& text, const QDate& today);
// The program's date conversion: "D.M.YYYY", "D.M.YY" and "D.M" (current year).
std::optional<QDate> TextToDate(const QString& text, const QDate& today);

// The page that the tab at tabIndex of a strip showing only visible pages stands for; -1 when none.
int PageForTab(const QList<bool>& tabVisible, int tabIndex);
// The tab of a page in that strip; -1 when the page has no visible tab.
int TabForPage(const QList<bool>& tabVisible, int pageIndex);

// Row colour of the data grids: selected rows grey with black text, others banded from row 0.
QColor GridRowColor(int absoluteRow, bool selected);

} // namespace px::controls
