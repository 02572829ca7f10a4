#pragma once
// Number and text helpers the calculator forms share. The 30/360 calendar and the record list
// live with the loan engine (financing/engine/uDay360.h, uRecLst.h), which needs them too.
#include <QLocale>
#include <QString>

namespace px {

// "1.234,56" -> 1234.56: grouping characters removed, then read with the locale (German unless
// given). Throws std::invalid_argument for text that is not a number.
double StrToFloatClean(const QString& text);
double StrToFloatClean(const QString& text, const QLocale& locale);
// Replaces the pattern until it no longer occurs; a replacement containing the pattern is refused
// (the text is returned unchanged) instead of looping for ever.
QString StrReplaceAll(const QString& text, const QString& pattern, const QString& replacement);
// Each character's code combined by exclusive or with its position (from 1); twice restores it.
QString ScrambleTextByPosition(const QString& text);
// Plan-grid cell flags to Qt text flags: bit 0 word wrap (else single line), bit 1 vertical centre,
// bit 3 right, bit 4 centre, bit 5 no clipping.
int CellFlagsToDrawText(unsigned char flags);

} // namespace px
