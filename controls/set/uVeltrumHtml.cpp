/*
 * Turns a small HTML dialect into rich text for Qt and decides what a clicked anchor may do. The
 * converter walks the input once: at each '<' it tries to parse a tag and, if the tag is known,
 * writes it anew from its name and the attributes it accepts. Whatever is not recognised is
 * escaped and appears as plain text, so a broken tag never loses the text after it. The anchor
 * functions work separately from the conversion: links are written out unjudged, and their target
 * is judged by RouteAnchor.
 */
#include "controls/set/uVeltrumHtml.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <QVarLengthArray>

namespace px::controls {

namespace {

// Filled by parseTag only when the whole tag was read. An attribute without a value maps to an
// empty string, and of two with the same name the last one counts.
struct Tag {
    QString name; // lower case
    bool closing = false;
    QHash<QString, QString> attrs; // lower-case names
};

bool isBlank(QChar c)
{
    // The range from tab to carriage return also covers line feed, vertical tab and form feed. A
    // no-break space is not a blank here.
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int skipBlanks(const QString& text, int p)
{
    // May return text.size(), so callers compare with the length before they read a character.
    while (p < text.size() && isBlank(text[p]))
        ++p;
    return p;
}

// A name: an ASCII letter, then letters and digits (and '_' and '-' in attribute names).
int nameEnd(const QString& text, int p, bool attribute)
{
    // Returning p unchanged means that no name starts here, which parseTag treats as a failed tag.
    if (p >= text.size() || !isAsciiLetter(text[p]))
        return p;
    for (++p; p < text.size(); ++p) {
        const QChar c = text[p];
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && !(attribute && (c == QLatin1Char('_') || c == QLatin1Char('-'))))
            break;
    }
    return p;
}

// Parses "<...>" starting at text[pos] == '<'; returns the index after '>' or -1. One pass without
// backtracking: an unquoted value ends at the next '<', so a failed tag never reads past the next
// tag's start and a text of many broken tags is read in linear time. Nothing is copied before the
// tag is known to be complete.
int parseTag(const QString& text, int pos, Tag& tag)
{
    // Positions in the text only; the strings are cut out once the closing '>' has been found.
    struct Span {
        int nameBegin, nameEnd, valueBegin, valueEnd; // valueBegin < 0: no value
    };
    QVarLengthArray<Span, 8> spans;
    const int n = int(text.size());
    // Blanks are allowed after '<' and after the slash, so "< / b >" is read as a closing b.
    int p = skipBlanks(text, pos + 1);
    const bool closing = p < n && text[p] == QLatin1Char('/');
    if (closing)
        p = skipBlanks(text, p + 1);
    const int nameBegin = p;
    int e = nameEnd(text, p, false);
    // A '<' used as a sign, as in "1 < 2", ends here because no letter follows.
    if (e == p)
        return -1;
    const int tagNameEnd = e;
    p = e;
    for (;;) {
        const int b = skipBlanks(text, p);
        // Looks past an optional slash for the end of the tag, so "<br/>" and "<br />" both close.
        // A slash anywhere else between attributes makes the tag fail.
        int t = b;
        if (t < n && text[t] == QLatin1Char('/'))
            t = skipBlanks(text, t + 1);
        if (t < n && text[t] == QLatin1Char('>')) {
            tag.closing = closing;
            tag.name = text.mid(nameBegin, tagNameEnd - nameBegin).toLower();
            for (const Span& sp : spans)
                tag.attrs.insert(text.mid(sp.nameBegin, sp.nameEnd - sp.nameBegin).toLower(),
                                 sp.valueBegin < 0 ? QString() : text.mid(sp.valueBegin, sp.valueEnd - sp.valueBegin));
            return t + 1;
        }
        if (b == p)
            return -1; // an attribute starts after a blank
        e = nameEnd(text, b, true);
        if (e == b)
            return -1;
        Span sp{b, e, -1, -1};
        p = e;
        // Only eq moves over the blanks, p stays at the end of the name. Without an '=' the blank
        // is thus still there to separate the next attribute, as in "<x a b>".
        const int eq = skipBlanks(text, p);
        if (eq < n && text[eq] == QLatin1Char('=')) {
            const int v = skipBlanks(text, eq + 1);
            if (v >= n)
                return -1;
            const QChar q = text[v];
            if (q == QLatin1Char('"') || q == QLatin1Char('\'')) {
                // A quoted value runs to the next quote of the same kind and may contain blanks,
                // '<', '>' and slashes.
                const qsizetype close = text.indexOf(q, v + 1);
                if (close < 0)
                    return -1;
                sp.valueBegin = v + 1;
                sp.valueEnd = int(close);
                p = int(close) + 1;
            } else {
                // An unquoted value also ends at a slash, so that "<font size=3/>" works. The
                // price is that "<a href=a/b>" fails, since the slash after "a" is not followed by
                // '>'; such values need quotes.
                int w = v;
                while (w < n && !isBlank(text[w]) && text[w] != QLatin1Char('"') && text[w] != QLatin1Char('\'')
                       && text[w] != QLatin1Char('>') && text[w] != QLatin1Char('/') && text[w] != QLatin1Char('<'))
                    ++w;
                if (w == v)
                    return -1;
                sp.valueBegin = v;
                sp.valueEnd = w;
                p = w;
            }
        }
        spans.append(sp);
    }
}

QString colorValue(const QString& v)
{
    // Returns a six-digit hex colour as given, the hex form of a known name in any case ("clRed"
    // gives #FF0000), or an empty string. convertTag writes the result without escaping, so new
    // entries must not contain markup characters.
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (hex.match(v).hasMatch())
        return v;
    static const QHash<QString, QString> names{
        {QStringLiteral("clblack"), QStringLiteral("#000000")}, {QStringLiteral("clmaroon"), QStringLiteral("#800000")},
        {QStringLiteral("clgreen"), QStringLiteral("#008000")}, {QStringLiteral("clolive"), QStringLiteral("#808000")},
        {QStringLiteral("clnavy"), QStringLiteral("#000080")},  {QStringLiteral("clpurple"), QStringLiteral("#800080")},
        {QStringLiteral("clteal"), QStringLiteral("#008080")},  {QStringLiteral("clgray"), QStringLiteral("#808080")},
        {QStringLiteral("clsilver"), QStringLiteral("#C0C0C0")}, {QStringLiteral("clred"), QStringLiteral("#FF0000")},
        {QStringLiteral("cllime"), QStringLiteral("#00FF00")},  {QStringLiteral("clyellow"), QStringLiteral("#FFFF00")},
        {QStringLiteral("clblue"), QStringLiteral("#0000FF")},  {QStringLiteral("clfuchsia"), QStringLiteral("#FF00FF")},
        {QStringLiteral("claqua"), QStringLiteral("#00FFFF")},  {QStringLiteral("clwhite"), QStringLiteral("#FFFFFF")},
        {QStringLiteral("black"), QStringLiteral("#000000")},   {QStringLiteral("red"), QStringLiteral("#FF0000")},
        {QStringLiteral("gray"), QStringLiteral("#808080")},    {QStringLiteral("grey"), QStringLiteral("#808080")},
        {QStringLiteral("blue"), QStringLiteral("#0000FF")},    {QStringLiteral("green"), QStringLiteral("#008000")},
        {QStringLiteral("white"), QStringLiteral("#FFFFFF")},
    };
    return names.value(v.toLower());
}

// Escapes '<', '>', '&' and the double quote but not the single quote, so the attributes written
// with it have to stand in double quotes.
QString attrEscaped(const QString& v) { return v.toHtmlEscaped(); }

// An entity that may stand as it is: &name; or &#123; or &#x1F;.
int entityLength(const QString& text, int pos)
{
    // Returns the length including '&' and ';', so 6 for "&nbsp;", or 0 when the '&' has to be
    // escaped. Only the form is checked, not whether the name exists.
    const int n = int(text.size());
    int p = pos + 1;
    int first = p, max = 0;
    bool hex = false;
    if (p < n && text[p] == QLatin1Char('#')) {
        ++p;
        hex = p < n && (text[p] == QLatin1Char('x') || text[p] == QLatin1Char('X'));
        if (hex)
            ++p;
        first = p;
        // Enough digits for the highest Unicode code point, 10FFFF in hex or 1114111 in decimal.
        max = hex ? 6 : 7;
        auto ok = [&](QChar c) {
            return isAsciiDigit(c) || (hex && ((c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))));
        };
        while (p < n && p - first < max && ok(text[p]))
            ++p;
        if (p == first)
            return 0;
    } else {
        if (p >= n || !isAsciiLetter(text[p]))
            return 0;
        ++p;
        // A name has 2 to 11 characters. In "AT&T" only one letter follows the '&', so it is
        // escaped.
        while (p < n && p - first < 11 && (isAsciiLetter(text[p]) || isAsciiDigit(text[p])))
            ++p;
        if (p - first < 2)
            return 0;
    }
    // A longer run of digits or letters fails here too, as the scan stopped before reaching the
    // ';'.
    return p < n && text[p] == QLatin1Char(';') ? p + 1 - pos : 0;
}

QString convertTag(const Tag& tag, const ImageIndexSource& images, bool& ok)
{
    // An empty result with ok true means a known tag that shows nothing; ok false makes the caller
    // print the tag as text.
    ok = true;
    static const QStringList simple{QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("u"), QStringLiteral("s"),
                                    QStringLiteral("p"), QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("li"),
                                    QStringLiteral("sub"), QStringLiteral("sup")};
    const QString& n = tag.name;
    // Attributes of these tags are dropped, since only the name is written back.
    if (simple.contains(n))
        return tag.closing ? QStringLiteral("</%1>").arg(n) : QStringLiteral("<%1>").arg(n);
    if (n == QLatin1String("br"))
        return tag.closing ? QString() : QStringLiteral("<br>");
    if (n == QLatin1String("hr"))
        return tag.closing ? QString() : QStringLiteral("<hr>");
    if (n == QLatin1String("ind"))
        return QString(); // indentation is given by the leading blanks below
    if (n == QLatin1String("font")) {
        if (tag.closing)
            return QStringLiteral("</font>");
        QString out = QStringLiteral("<font");
        // A missing or unknown colour is left out, but the font tag itself is still written so
        // that its closing tag has a partner. Size and face are treated the same way.
        const QString c = colorValue(tag.attrs.value(QStringLiteral("color")));
        if (!c.isEmpty())
            out += QStringLiteral(" color=\"%1\"").arg(c);
        bool sizeOk = false;
        const int size = tag.attrs.value(QStringLiteral("size")).toInt(&sizeOk);
        if (sizeOk && size >= 1 && size <= 7)
            out += QStringLiteral(" size=\"%1\"").arg(size);
        const QString face = tag.attrs.value(QStringLiteral("face"));
        if (!face.isEmpty())
            out += QStringLiteral(" face=\"%1\"").arg(attrEscaped(face));
        return out + QLatin1Char('>');
    }
    if (n == QLatin1String("a")) {
        if (tag.closing)
            return QStringLiteral("</a>");
        return QStringLiteral("<a href=\"%1\">").arg(attrEscaped(tag.attrs.value(QStringLiteral("href"))));
    }
    if (n == QLatin1String("img")) {
        if (tag.closing)
            return QString();
        const QString src = tag.attrs.value(QStringLiteral("src"));
        // Pictures come only through an index: "idx:3" asks the source for number 3. Another form,
        // a missing source, a negative number or an empty file name drops the picture without
        // leaving text behind.
        if (!src.startsWith(QLatin1String("idx:"), Qt::CaseInsensitive) || !images)
            return QString();
        bool idxOk = false;
        const int idx = src.mid(4).toInt(&idxOk);
        const QString file = idxOk && idx >= 0 ? images(idx) : QString();
        if (file.isEmpty())
            return QString();
        return QStringLiteral("<img src=\"%1\" style=\"vertical-align: middle\">").arg(attrEscaped(file));
    }
    ok = false;
    return QString();
}

} // namespace

// Every branch moves i forward by at least one character, so the loop ends for any input.
QString MiniHtmlToRichText(const QString& miniHtml, const ImageIndexSource& images)
{
    QString out;
    out.reserve(miniHtml.size() + 16);
    int i = 0;
    const int n = miniHtml.size();
    while (i < n) {
        const QChar c = miniHtml[i];
        if (c == QLatin1Char('<')) {
            Tag tag;
            const int end = parseTag(miniHtml, i, tag);
            if (end > 0) {
                bool ok = false;
                QString conv = convertTag(tag, images, ok);
                if (ok) {
                    // The width x becomes x / 4 no-break spaces, at most 40, because rich text
                    // would merge ordinary blanks. So x=20 gives 5 and x=200 gives 40 instead of
                    // 50; a missing or unreadable x gives none.
                    if (tag.name == QLatin1String("ind") && !tag.closing) {
                        const int x = tag.attrs.value(QStringLiteral("x")).toInt();
                        conv = QString(qBound(0, x / 4, 40), QChar(0x00A0));
                    }
                    out += conv;
                    i = end;
                    continue;
                }
            }
            // Only the '<' is consumed and the rest is scanned as usual, so an unknown "<foo>"
            // comes out as "&lt;foo&gt;".
            out += QStringLiteral("&lt;");
            ++i;
        } else if (c == QLatin1Char('&')) {
            const int len = entityLength(miniHtml, i);
            if (len > 0) {
                out += miniHtml.mid(i, len);
                i += len;
            } else {
                out += QStringLiteral("&amp;");
                ++i;
            }
        } else if (c == QLatin1Char('>')) {
            out += QStringLiteral("&gt;");
            ++i;
        } else if (c == QLatin1Char('"')) {
            out += QStringLiteral("&quot;");
            ++i;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // Nothing takes the place of the break: "a" and "b" on two lines become "ab" unless
            // one line carries a blank.
            ++i; // line breaks are tags in this dialect
        } else {
            // Plain text up to the next character that needs a look, in one piece.
            int j = i + 1;
            // The stop characters must match the branches above; one missing here would be copied
            // into the output unescaped.
            while (j < n) {
                const QChar d = miniHtml[j];
                if (d == QLatin1Char('<') || d == QLatin1Char('&') || d == QLatin1Char('>') || d == QLatin1Char('"')
                    || d == QLatin1Char('\r') || d == QLatin1Char('\n'))
                    break;
                ++j;
            }
            out += QStringView(miniHtml).mid(i, j - i);
            i = j;
        }
    }
    return out;
}

bool IsSafeExternalLink(const QString& anchor)
{
    // Strict mode refuses a malformed address where Qt's tolerant mode would try to repair it.
    const QUrl url(anchor.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A web address needs a host. A mailto address has none and keeps the recipient in the path,
    // so that is tested instead. Every other scheme, such as file, is refused.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

bool IsProgramCommand(const QString& anchor)
{
    // Tests the prefix only, in any case; what follows it, even nothing, is left to the caller.
    return anchor.startsWith(QLatin1String("programmbefehl_"), Qt::CaseInsensitive);
}

AnchorRoute RouteAnchor(const QString& anchor, bool autoShellExecute, bool builtInContent, bool hasHandler)
{
    // The external test comes first, so with autoShellExecute on, an accepted web link never
    // reaches the handler. With it off, the same link raises the event if the text is built in and
    // a handler is set.
    if (autoShellExecute && IsSafeExternalLink(anchor))
        return AnchorRoute::OpenExternal;
    // For text that is not built in, the outcome can therefore only be OpenExternal or Ignore.
    if (hasHandler && builtInContent)
        return AnchorRoute::RaiseEvent;
    return AnchorRoute::Ignore;
}

} // namespace px::controls
