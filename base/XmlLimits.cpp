/*
 * Walks XML with a pull parser and a plain depth counter, so deep nesting costs no stack; both
 * CheckXmlLimits overloads test the size before parsing and share one loop.
 */
#include "base/XmlLimits.h"

namespace px {

namespace {

// With maxDepth 64 the 65th open element ends the check, whatever follows it. atEnd is also true
// after a parse error, so hasError decides between Ok and Broken.
TXmlCheck CheckReader(QXmlStreamReader& r, const TXmlLimits& limits, QString* why)
{
    int depth = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (++depth > limits.maxDepth) {
                if (why)
                    *why = QStringLiteral("Die XML-Daten sind tiefer als %1 Ebenen verschachtelt.").arg(limits.maxDepth);
                return TXmlCheck::TooDeep;
            }
        } else if (r.isEndElement()) {
            --depth;
        }
    }
    if (r.hasError()) {
        if (why)
            *why = r.errorString();
        return TXmlCheck::Broken;
    }
    return TXmlCheck::Ok;
}

TXmlCheck TooLarge(const TXmlLimits& limits, QString* why)
{
    if (why)
        *why = QStringLiteral("Die XML-Daten sind größer als %1 Zeichen.").arg(limits.maxSize);
    return TXmlCheck::TooLarge;
}

} // namespace

TXmlCheck CheckXmlLimits(const QByteArray& xml, const TXmlLimits& limits, QString* why)
{
    if (xml.size() > limits.maxSize)
        return TooLarge(limits, why);
    QXmlStreamReader r(xml);
    return CheckReader(r, limits, why);
}

TXmlCheck CheckXmlLimits(const QString& xml, const TXmlLimits& limits, QString* why)
{
    if (xml.size() > limits.maxSize)
        return TooLarge(limits, why);
    QXmlStreamReader r(xml);
    return CheckReader(r, limits, why);
}
// The start element counts as depth 1, so maxDepth 1 refuses a child. An element holding x, a
// child with y, then z gives "xyz". text is written only on success; a failure leaves the caller's
// value alone.
bool ReadElementText(QXmlStreamReader& r, QString& text, int maxDepth)
{
    if (!r.isStartElement())
        return false;
    QString out;
    int depth = 1;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (++depth > maxDepth)
                return false;
        } else if (r.isEndElement()) {
            if (--depth == 0) {
                text = out;
                return true;
            }
        } else if (r.isCharacters() || r.isEntityReference()) {
            out += r.text();
        }
    }
    return false;
}

} // namespace px
