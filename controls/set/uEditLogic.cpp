#include "controls/set/uEditLogic.h"

#include "base/NumberDate.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <utility>

namespace px::controls {

namespace {
// Where the number stands in a format's section: from its first digit place (with the grouping
// commas before it, as in ",0.00") to its last; a section without one puts the number in front.
std::pair<qsizetype, qsizetype> ZahlBereich(const QString& section)
{
    const auto platz = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); };
    qsizetype erste = -1, letzte = -1;
    for (qsizetype i = 0; i < section.size(); ++i)
        if (platz(section[i])) {
            if (erste < 0)
                erste = i;
            letzte = i;
        }
    if (erste < 0)
        return {0, 0};
    while (erste > 0 && (section[erste - 1] == QLatin1Char(',') || section[erste - 1] == QLatin1Char('.')))
        --erste;
    return {erste, letzte + 1};
}
} // namespace

std::optional<double> TextToFloat(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)(\\d*)(?:,(\\d*))?(?:[eE]([+-]?\\d+))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    QString c = m.captured(1) + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2));
    if (!m.captured(3).isEmpty())
        c += QLatin1Char('.') + m.captured(3);
    if (!m.captured(4).isEmpty())
        c += QLatin1Char('e') + m.captured(4);
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> TextToInt(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(v);
}

QString FormatFixed(double value, int decimals, bool grouping)
{
    double v = RoundTo(decimals, value);
    if (v == 0.0)
        v = 0.0; // no "-0,00"
    QLocale loc = germanLocale();
    loc.setNumberOptions(grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return loc.toString(v, 'f', decimals);
}

DisplayFormatInfo ParseDisplayFormat(const QString& displayFormat, double value)
{
    DisplayFormatInfo info;
    const int semi = displayFormat.indexOf(QLatin1Char(';'));
    if (semi >= 0) {
        info.sign = false;
        info.section = value >= 0 ? displayFormat.left(semi) : displayFormat.mid(semi + 1).left(255);
    } else {
        info.section = displayFormat;
    }
    const auto [anfang, ende] = ZahlBereich(info.section);
    const QString zahl = info.section.mid(anfang, ende - anfang);
    const qsizetype punkt = zahl.indexOf(QLatin1Char('.'));
    // A comma anywhere before the decimal point groups the thousands: "0,000.00" as ",0.00".
    info.grouping = zahl.left(punkt < 0 ? zahl.size() : punkt).contains(QLatin1Char(','));
    if (punkt >= 0) {
        for (qsizetype i = punkt + 1; i < zahl.size() && (zahl[i] == QLatin1Char('0') || zahl[i] == QLatin1Char('#')); ++i)
            ++info.decimals;
    }
    return info;
}

QString FormatDisplayValue(double value, const QString& displayFormat)
{
    const DisplayFormatInfo f = ParseDisplayFormat(displayFormat, value);
    QString number = FormatFixed(value, f.decimals, f.grouping);
    if (!f.sign && number.startsWith(QLatin1Char('-')))
        number.remove(0, 1);
    const auto [anfang, ende] = ZahlBereich(f.section);
    return f.section.left(anfang) + number + f.section.mid(ende);
}

QString FormatEditValue(double value, const QString& displayFormat)
{
    const DisplayFormatInfo f = ParseDisplayFormat(displayFormat, value);
    QString text = FormatFixed(value, f.decimals, false);
    if (f.decimals > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    return text;
}

std::optional<QDate> ShortKeyDate(const QString& text, const QDate& today)
{
    if (text.size() == 1) {
        switch (text[0].toLower().unicode()) {
        case 'g': return today.addDays(-1);
        case 'h': return today;
        case 'm': return today.addDays(1);
        default: return std::nullopt;
        }
    }
    if (text.size() > 1 && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-'))) {
        const auto n = TextToInt(text);
        if (!n)
            return std::nullopt;
        return today.addDays(*n);
    }
    if (!text.endsWith(QLatin1Char('.')))
        return std::nullopt;
    QString rest = text;
    auto leadingNumber = [&rest]() {
        int i = 0;
        while (i < rest.size() && rest[i].isDigit() && rest[i].unicode() < 128)
            ++i;
        const int v = i > 0 ? rest.left(std::min(i, 9)).toInt() : 0;
        rest.remove(0, i);
        return v;
    };
    const int day = leadingNumber();
    if (!rest.startsWith(QLatin1Char('.')))
        return std::nullopt;
    rest.remove(0, 1);
    int month = today.month();
    if (!rest.isEmpty()) {
        month = leadingNumber();
        if (rest == QLatin1String("."))
            rest.clear();
    }
    if (!rest.isEmpty())
        return std::nullopt;
    const QDate d(today.year(), month, day);
    if (!d.isValid())
        return std::nullopt; // "31." in April is no input, not an error
    return d;
}

std::optional<QDate> TextToDate(const QString& text, const QDate& today)
{
    const QString t = text.trimmed();
    QDate d = parseDate(t);
    if (!d.isValid()) {
        static const QRegularExpression dm(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})$"));
        const auto m = dm.match(t);
        if (m.hasMatch())
            d = QDate(today.year(), m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (!d.isValid())
        return std::nullopt;
    return d;
}

int PageForTab(const QList<bool>& tabVisible, int tabIndex)
{
    if (tabIndex < 0)
        return -1;
    int tab = -1;
    for (int i = 0; i < tabVisible.size(); ++i) {
        if (tabVisible[i] && ++tab == tabIndex)
            return i;
    }
    return -1;
}

int TabForPage(const QList<bool>& tabVisible, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= tabVisible.size() || !tabVisible[pageIndex])
        return -1;
    int tab = 0;
    for (int i = 0; i < pageIndex; ++i)
        tab += tabVisible[i] ? 1 : 0;
    return tab;
}

QColor GridRowColor(int absoluteRow, bool selected)
{
    if (selected)
        return WinColor(0x00C0C0C0);
    return absoluteRow % 2 == 0 ? WinColor(0x00F3EAE3) : QColor(Qt::white);
}

} // namespace px::controls
