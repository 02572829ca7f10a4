#include "platform/banking/SimBankXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace px::platform {

namespace {
constexpr int kMaxDepth = 32;
constexpr int kMaxElements = 500000;

void Write(QXmlStreamWriter& w, const XmlNode& n)
{
    w.writeStartElement(n.name);
    for (const auto& [k, v] : n.attributes)
        w.writeAttribute(k, v);
    if (!n.text.isEmpty())
        w.writeCharacters(n.text);
    for (const XmlNode& c : n.children)
        Write(w, c);
    w.writeEndElement();
}
} // namespace

const XmlNode* XmlNode::child(const QString& path) const
{
    const XmlNode* cur = this;
    for (const QStringView part : QStringView(path).split(QLatin1Char('/'))) {
        const XmlNode* next = nullptr;
        for (const XmlNode& c : cur->children)
            if (c.name == part) {
                next = &c;
                break;
            }
        if (!next)
            return nullptr;
        cur = next;
    }
    return cur;
}

QList<const XmlNode*> XmlNode::childrenNamed(const QString& n) const
{
    QList<const XmlNode*> out;
    for (const XmlNode& c : children)
        if (c.name == n)
            out.append(&c);
    return out;
}

QString XmlNode::childText(const QString& path, const QString& def) const
{
    const XmlNode* c = child(path);
    return c ? c->text : def;
}

QString XmlNode::attribute(const QString& n) const
{
    for (const auto& [k, v] : attributes)
        if (k == n)
            return v;
    return {};
}

bool ReadXmlTree(const QString& text, XmlNode& root, QString& error, qsizetype maxBytes)
{
    root = XmlNode();
    if (text.size() > maxBytes) {
        error = QStringLiteral("Anfrage zu groß (%1 Zeichen)").arg(text.size());
        return false;
    }
    QXmlStreamReader r(text);
    QList<XmlNode*> stack;
    int elements = 0;
    bool haveRoot = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            error = QStringLiteral("Anfrage mit DTD wird nicht angenommen");
            return false;
        case QXmlStreamReader::EntityReference:
            error = QStringLiteral("Anfrage mit unbekannter Entität");
            return false;
        case QXmlStreamReader::StartElement: {
            if (stack.size() >= kMaxDepth || ++elements > kMaxElements) {
                error = QStringLiteral("Anfrage zu tief geschachtelt oder zu umfangreich");
                return false;
            }
            XmlNode* node;
            if (stack.isEmpty()) {
                if (haveRoot) {
                    error = QStringLiteral("Mehr als ein Wurzelelement");
                    return false;
                }
                haveRoot = true;
                node = &root;
            } else {
                stack.last()->children.append(XmlNode());
                node = &stack.last()->children.last();
            }
            node->name = r.name().toString();
            for (const QXmlStreamAttribute& a : r.attributes())
                node->attributes.append({a.name().toString(), a.value().toString()});
            stack.append(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            stack.last()->text = stack.last()->text.trimmed();
            stack.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!stack.isEmpty())
                stack.last()->text += r.text();
            break;
        default:
            break;
        }
    }
    if (r.hasError() || !haveRoot) {
        error = QStringLiteral("Anfrage nicht lesbar: %1").arg(r.hasError() ? r.errorString() : QStringLiteral("leer"));
        return false;
    }
    return true;
}

QString WriteXmlTree(const XmlNode& root)
{
    QString out;
    QXmlStreamWriter w(&out);
    Write(w, root);
    return out;
}

} // namespace px::platform
