#include "base/PaymentTexts.h"

#include "base/MsgBox.h"

namespace px {

bool IsZahlungsZeichen(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
        return true;
    switch (u) {
    case ' ': case '$': case '%': case '&': case '*': case '+': case ',': case '-': case '.': case '/':
        return true;
    default:
        return false;
    }
}

bool IsErweitertesZahlungsZeichen(QChar c)
{
    return IsZahlungsZeichen(c) || QStringLiteral("ÄÖÜäöüß").contains(c);
}

int CleanZweckText(QString& text, int maxLength)
{
    int result = 0;
    static const struct {
        const char16_t* from;
        const char* to;
    } umlauts[] = {{u"ä", "ae"}, {u"ö", "oe"}, {u"ü", "ue"}, {u"Ä", "Ae"}, {u"Ö", "Oe"}, {u"Ü", "Ue"}, {u"ß", "ss"}};
    for (const auto& r : umlauts) {
        const QString from = QString::fromUtf16(r.from);
        if (text.contains(from)) {
            text.replace(from, QLatin1String(r.to));
            result = 1;
        }
    }
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : std::as_const(text)) {
        if (IsZahlungsZeichen(c))
            clean += c;
        else
            result = 2;
    }
    text = clean;
    if (maxLength >= 0 && text.size() > maxLength)
        text.truncate(maxLength);
    return result;
}

int CheckZweckZeichen(QString& text, int maxLength)
{
    const int result = CleanZweckText(text, maxLength);
    if (result == 2) {
        MsgBox(QStringLiteral("Es dürfen nur folgende Zeichen verwendet werden:\r\n0..9\r\na..z\r\nA..Z\r\n"
                              ", . $ % && / - + *\r\nund das Leerzeichen\r\n\r\nUngültige Zeichen wurden entfernt."),
               mtInformation, mbOk);
    }
    return result;
}

void StripInvalidChars(QString& text, int& selStart, int& selLength)
{
    QString out;
    int start = selStart;
    int length = selLength;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsErweitertesZahlungsZeichen(c) && !c.isNull()) {
            out += c;
            continue;
        }
        if (i < selStart)
            --start;
        else if (i < selStart + selLength)
            --length;
    }
    text = out;
    selStart = start < 0 ? 0 : start;
    selLength = length < 0 ? 0 : length;
}

QString GetZweckZeile(int zeile, const QString& text)
{
    if (zeile < 0)
        return {};
    QString line = text.mid(zeile * kZweckZeilenLaenge, kZweckZeilenLaenge);
    if (zeile == 0)
        return line.trimmed();
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

QString PadVerwendungszweck(const QString& text)
{
    return text.left(kZweckZeilenLaenge).leftJustified(kZweckZeilenLaenge, QLatin1Char(' '));
}

bool FilterKeyChar(QChar& key)
{
    if (key == QLatin1Char('\t') || key == QLatin1Char('"') || key == QLatin1Char('\'')) {
        key = QLatin1Char(' ');
        return true;
    }
    return false;
}

QString RemoveBlanks(const QString& text) { return QString(text).remove(QLatin1Char(' ')); }

QString RemoveQuotes(const QString& text)
{
    return QString(text).replace(QLatin1Char('"'), QLatin1Char(' ')).replace(QLatin1Char('\''), QLatin1Char(' '));
}

QString ErsteZeile(const QString& text)
{
    return QString(text).replace(QLatin1Char('\n'), QLatin1String("...")).replace(QLatin1Char('\r'), QLatin1String("..."));
}

void ValidateEditDigits(QString& text, bool strip, int minLength, int maxLength, bool& ok)
{
    if (strip) {
        QString digits;
        for (const QChar c : std::as_const(text)) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits += c;
        }
        text = digits;
    }
    if (text.size() < minLength || text.size() > maxLength)
        ok = false;
}

bool CheckKdFeldText(const QString& text) { return text.size() > 10 || text.contains(QLatin1Char(' ')); }

QString StripHtmlTags(const QString& text)
{
    QString s = text;
    qsizetype i = 0;
    while ((i = s.indexOf(QLatin1Char('<'), i)) >= 0) {
        const qsizetype close = s.indexOf(QLatin1Char('>'), i + 1);
        if (close < 0)
            break;
        s.remove(i, close - i + 1);
    }
    return s;
}

QString AddTrennlinien(const QString& text)
{
    const QString line(64, QLatin1Char('-'));
    return line + QStringLiteral("\r\n") + text + QStringLiteral("\r\n") + line;
}

} // namespace px
