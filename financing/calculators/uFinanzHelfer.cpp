/*
 * Helpers for reading numbers typed with group separators, for replacing and XOR-ing text, and for
 * turning cell flag bits into Qt text flags.
 */
#include "financing/calculators/uFinanzHelfer.h"

#include "base/NumberDate.h"

#include <stdexcept>

namespace px {

double StrToFloatClean(const QString& text) { return StrToFloatClean(text, germanLocale()); }

double StrToFloatClean(const QString& text, const QLocale& locale)
{
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    QString clean;
    clean.reserve(text.size());
    qsizetype lastGroup = -1;
    for (qsizetype i = 0; i < text.size();) {
        if (!group.isEmpty() && text.mid(i, group.size()) == group) {
            // Remembers the position in the cleaned text, not in the input, because the insertion
            // below works on the cleaned one.
            lastGroup = clean.size();
            i += group.size();
            continue;
        }
        clean += text[i++];
    }
    // When both separators are one character, the last one was the decimal separator.
    if (group == decimal && lastGroup >= 0)
        clean.insert(lastGroup, decimal);
    bool ok = false;
    const double value = locale.toDouble(clean.trimmed(), &ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text).toStdString());
    return value;
}

QString StrReplaceAll(const QString& text, const QString& pattern, const QString& replacement)
{
    // A replacement that contains the pattern would be found again without end, so the text is
    // returned unchanged.
    if (pattern.isEmpty() || replacement.contains(pattern))
        return text;
    QString out = text;
    // Searches from the beginning each time, so matches formed by a replacement are caught too:
    // replacing two spaces by one shrinks four spaces to one.
    for (qsizetype pos = out.indexOf(pattern); pos >= 0; pos = out.indexOf(pattern))
        out.replace(pos, pattern.size(), replacement);
    return out;
}

QString ScrambleTextByPosition(const QString& text)
{
    QString out = text;
    // XOR with the 1-based position; a second call restores the text.
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = QChar(static_cast<char16_t>(out[i].unicode() ^ static_cast<char16_t>(i + 1)));
    return out;
}

int CellFlagsToDrawText(unsigned char flags)
{
    // Bits combine: 0x0A gives a single line, vertically centred and right-aligned.
    int f = (flags & 0x01) ? Qt::TextWordWrap : Qt::TextSingleLine;
    if (flags & 0x02)
        f |= Qt::AlignVCenter;
    if (flags & 0x08)
        f |= Qt::AlignRight;
    if (flags & 0x10)
        f |= Qt::AlignHCenter;
    if (flags & 0x20)
        f |= Qt::TextDontClip;
    return f;
}

} // namespace px
