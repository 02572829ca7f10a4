#include "controls/set/uVeltrumHtml.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>

namespace px::controls {

namespace {

struct Tag {
    QString name; // lower case
    bool closing = false;
    QHash<QString, QString> attrs; // lower-case names
};

// Parses "<...>" starting at text[pos] == '<'; returns the index after '>' or -1.
int parseTag(const QString& text, int pos, Tag& tag)
{
    static const QRegularExpression head(QStringLiteral("\\G<\\s*(/?)\\s*([A-Za-z][A-Za-z0-9]*)"));
    static const QRegularExpression attr(
        QStringLiteral("\\G\\s+([A-Za-z][A-Za-z0-9_-]*)(?:\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>/]+)))?"));
    static const QRegularExpression tail(QStringLiteral("\\G\\s*/?\\s*>"));
    auto m = head.match(text, pos);
    if (!m.hasMatch())
        return -1;
    tag.closing = !m.captured(1).isEmpty();
    tag.name = m.captured(2).toLower();
    int p = m.capturedEnd();
    for (;;) {
        auto t = tail.match(text, p);
        if (t.hasMatch())
            return t.capturedEnd();
        auto a = attr.match(text, p);
        if (!a.hasMatch())
            return -1;
        QString v = a.captured(2);
        if (v.isNull())
            v = a.captured(3);
        if (v.isNull())
            v = a.captured(4);
        tag.attrs.insert(a.captured(1).toLower(), v);
        p = a.capturedEnd();
    }
}

QString colorValue(const QString& v)
{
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

QString attrEscaped(const QString& v) { return v.toHtmlEscaped(); }

// An entity that may stand as it is: &name; or &#123; or &#x1F;.
int entityLength(const QString& text, int pos)
{
    static const QRegularExpression ent(QStringLiteral("\\G&(?:[A-Za-z][A-Za-z0-9]{1,10}|#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6});"));
    auto m = ent.match(text, pos);
    return m.hasMatch() ? m.capturedLength() : 0;
}

QString convertTag(const Tag& tag, const ImageIndexSource& images, bool& ok)
{
    ok = true;
    static const QStringList simple{QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("u"), QStringLiteral("s"),
                                    QStringLiteral("p"), QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("li"),
                                    QStringLiteral("sub"), QStringLiteral("sup")};
    const QString& n = tag.name;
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
                    if (tag.name == QLatin1String("ind") && !tag.closing) {
                        const int x = tag.attrs.value(QStringLiteral("x")).toInt();
                        conv = QString(qBound(0, x / 4, 40), QChar(0x00A0));
                    }
                    out += conv;
                    i = end;
                    continue;
                }
            }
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
            ++i; // line breaks are tags in this dialect
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

bool IsSafeExternalLink(const QString& anchor)
{
    const QUrl url(anchor.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

bool IsProgramCommand(const QString& anchor)
{
    return anchor.startsWith(QLatin1String("programmbefehl_"), Qt::CaseInsensitive);
}

AnchorRoute RouteAnchor(const QString& anchor, bool autoShellExecute, bool builtInContent, bool hasHandler)
{
    if (autoShellExecute && IsSafeExternalLink(anchor))
        return AnchorRoute::OpenExternal;
    if (hasHandler && builtInContent)
        return AnchorRoute::RaiseEvent;
    return AnchorRoute::Ignore;
}

} // namespace px::controls
