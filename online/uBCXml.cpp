/*
 * Builds the XML requests for the banking component and reads its answers into key/value records.
 * Requests are assembled as a DOM tree and written by RequestText. An answer is loaded once by
 * TBCAntwort into flat arrays, and TBCNode is a light handle of document pointer and index into
 * them, valid while that document lives and is not loaded again. For a transaction, ReadBTErgebnis
 * has to run first: it finds the node and stores RC, which most Parse functions then take from the
 * record to decide on success. ReaderFuerElement picks the Parse function by element name.
 */
#include "online/uBCXml.h"

#include "base/AccountTexts.h"
#include "base/ExceptionLog.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace px::online {

namespace {

// Thrown by AddBetrag and PflichtDatum for a value that is present but unreadable, and caught in
// Lese, so it does not leave a Parse function. The text quotes at most 40 characters of the value.
struct EBCLesefehler {
    QString text;
};

// Runs a reader; a reading error is logged with the reader's message and fails the job.
template <typename F>
bool Lese(const char* meldung, const char* reader, F&& f)
{
    try {
        return f();
    } catch (const EBCLesefehler& e) {
        // What was written to the record before the error stays there; the false result tells the
        // caller not to use it.
        LogException(QStringLiteral("EBCLesefehler"), QString::fromUtf8(meldung) + QLatin1Char(' ') + e.text,
                     QStringLiteral("online.") + QLatin1String(reader));
        return false;
    }
}

// Looks at the record, not at the answer, so RC must have been stored before. Warnings and partial
// errors do not pass here, although ReadBCResponseHeader accepts them.
bool IstRcOk(const tKeyValueBearbeitung& kv) { return kv.GetString(QStringLiteral("RC")) == QLatin1String("RC_OK"); }

// Amount of an element into name_n (decimal comma) and its currency into waehrungKey_n.
void AddBetrag(tKeyValueBearbeitung& kv, const TBCNode& n, const QString& key, const QString& waehrungKey, int idx)
{
    const QString t = n.Text().trimmed();
    // An empty element fails too. Callers therefore test for a missing element first and skip the
    // amount in that case.
    if (!IstWireBetrag(t))
        throw EBCLesefehler{QStringLiteral("Betrag \"%1\" in %2").arg(t.left(40), n.Name())};
    kv.AddStringIdx(key, PunktZuKomma(t), idx);
    // The first attribute is taken as the currency whatever its name; without one the key is
    // written empty.
    kv.AddStringIdx(waehrungKey, n.FirstAttribute(), idx);
}

// A date that must be readable when it is there; missing gives def.
QString PflichtDatum(const TBCNode& parent, const QString& name, const QString& def)
{
    const TBCNode n = parent.FirstChild(name);
    if (n.IsNull())
        return def;
    // Example: "2024-1-5" gives "05.01.2024", while "2024/01/05" gives an empty text and so throws
    // below.
    const QString d = IsoDateToStr(n.Text().trimmed());
    if (d.isEmpty())
        throw EBCLesefehler{QStringLiteral("Datum \"%1\" in %2").arg(n.Text().trimmed().left(40), name)};
    return d;
}

// Numbers the lines from 0 anew for each entry: VZweck0, VZweck1 and so on, all under the entry's
// index idx. Quotes and tabs become blanks.
void AddZweckZeilen(tKeyValueBearbeitung& kv, const TBCNode& parent, const QString& zeile, int idx)
{
    int k = 0;
    for (TBCNode z = parent.FirstChild(zeile); !z.IsNull(); z = z.NextSibling(zeile))
        kv.AddStringIdx(QStringLiteral("VZweck") + QString::number(k++), StripXmlQuotes(z.Text()), idx);
}

// Stands for "no date": written when a booking or value date is missing, and recognised when a
// bank sends it as the end of a standing order.
const QString kDatumLeer = QStringLiteral("30.12.1899");

} // namespace

// ---- requests ----

void CreateBCRequest(QDomDocument& doc, QDomElement& root)
{
    doc = QDomDocument();
    // The root is created by doc but not appended to it, so the request must be written from root,
    // not from doc.
    root = doc.createElement(QStringLiteral("BC_REQUEST"));
    const QDomElement header = XmlNewElementValue(doc, root, QStringLiteral("Header"));
    XmlNewElementValue(doc, header, QStringLiteral("Client"), kClientId);
}

namespace {
// Writes an element with its attributes, then its child elements and texts in their order, calling
// itself for each child element. Other node kinds, such as comments, are dropped.
void SchreibeElement(QXmlStreamWriter& w, const QDomElement& e)
{
    w.writeStartElement(e.tagName());
    const QDomNamedNodeMap attrs = e.attributes();
    QList<QPair<QString, QString>> liste;
    for (int i = 0; i < attrs.count(); ++i)
        liste << qMakePair(attrs.item(i).nodeName(), attrs.item(i).nodeValue());
    // The DOM keeps attributes in no dependable order; sorting by name makes equal requests give
    // equal text.
    std::sort(liste.begin(), liste.end());
    for (const auto& [name, value] : liste)
        w.writeAttribute(name, value);
    for (QDomNode c = e.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (c.isElement())
            SchreibeElement(w, c.toElement());
        else if (c.isText())
            w.writeCharacters(c.nodeValue());
    }
    w.writeEndElement();
}
} // namespace

// Starts at the element given, so the text has no XML declaration. With eingerueckt it is indented
// by one blank per level; otherwise it contains no added white space.
QString RequestText(const QDomElement& root, bool eingerueckt)
{
    QString text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(eingerueckt);
    w.setAutoFormattingIndent(1);
    SchreibeElement(w, root);
    return text;
}

// An empty value gives an element without text, an empty attrName one without attribute; an empty
// attrValue is still written. The parent is passed by value, but a DOM element is a shared handle,
// so the child is added to the real tree.
QDomElement XmlNewElementAttributeValue(QDomDocument& doc, QDomElement parent, const QString& name, const QString& value,
                                        const QString& attrValue, const QString& attrName)
{
    QDomElement e = doc.createElement(name);
    if (!value.isEmpty())
        e.appendChild(doc.createTextNode(value));
    if (!attrName.isEmpty())
        e.setAttribute(attrName, attrValue);
    // With a null parent the element is returned unattached: the caller can go on working with it,
    // but nothing put into it reaches the request.
    if (parent.isNull())
        LogException(QStringLiteral("EBCRequest"), QStringLiteral("XmlNewElementAttributeValue Node Positionierungsfehler!"),
                     QStringLiteral("online.") + name);
    else
        parent.appendChild(e);
    return e;
}

// The empty attribute name is what suppresses the attribute.
QDomElement XmlNewElementValue(QDomDocument& doc, QDomElement parent, const QString& name, const QString& value)
{
    return XmlNewElementAttributeValue(doc, std::move(parent), name, value, QString(), QString());
}

QDomElement XmlNewElementInt(QDomDocument& doc, QDomElement parent, const QString& name, int value)
{
    return XmlNewElementValue(doc, std::move(parent), name, QString::number(value));
}

void XmlSetAttributeValue(QDomElement& element, const QString& name, const QString& value)
{
    if (!name.isEmpty())
        element.setAttribute(name, value);
}

// ---- wire forms ----

QString StrToIsoDate(const QString& text)
{
    // Only the length is checked, so the text must already be a date in the form DD.MM.YYYY.
    // "05.01.2024" is cut into "2024", "01" and "05" and gives "2024-01-05".
    if (text.size() != 10)
        return QString();
    return text.mid(6, 4) + QLatin1Char('-') + text.mid(3, 2) + QLatin1Char('-') + text.left(2);
}

QString DateToIsoStr(double dayNumber)
{
    // Numbers below 1 mean no date and give an empty text.
    if (dayNumber < 1)
        return QString();
    const QDate d = dateFromDayNumber(dayNumber);
    // Numeric fields only: the same text whatever the locale.
    return QStringLiteral("%1-%2-%3").arg(d.year(), 4, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0'));
}

// Reads year-month-day, with month and day of one or two digits, and pads both. Only the form is
// checked, not the calendar: a month 13 passes. Whatever does not fit gives an empty text, which
// callers use as the sign of failure.
QString IsoDateToStr(const QString& iso)
{
    const qsizetype n = iso.size();
    if (n < 8 || n > 10 || iso.at(4) != QLatin1Char('-'))
        return QString();
    // The second dash stands at position 7 after a two-digit month and at 6 after a one-digit one.
    // In "2024-1-5" it is at 6, so the month is "1" and the day "5". The length check above makes
    // position 7 readable.
    qsizetype zweiter = -1;
    if (iso.at(7) == QLatin1Char('-'))
        zweiter = 7;
    else if (iso.at(6) == QLatin1Char('-'))
        zweiter = 6;
    if (zweiter < 0)
        return QString();
    const QString jahr = iso.left(4), monat = iso.mid(5, zweiter - 5), tag = iso.mid(zweiter + 1);
    // "2024-01-" has no day and "2024-1-123" has too long a one; both pass the length check and
    // are stopped here.
    if (tag.isEmpty() || tag.size() > 2)
        return QString();
    // Compares with '0' to '9' directly, so digits of other scripts are refused, as is a stray
    // dash left in the month.
    for (const QString& teil : {jahr, monat, tag})
        for (QChar c : teil)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QString();
    return tag.rightJustified(2, QLatin1Char('0')) + QLatin1Char('.') + monat.rightJustified(2, QLatin1Char('0')) + QLatin1Char('.') + jahr;
}

// Changes the first comma only: "12,5" becomes "12.5", and text without a comma is returned as it
// is.
QString KommaZuPunkt(const QString& text)
{
    QString t = text;
    const qsizetype i = t.indexOf(QLatin1Char(','));
    if (i >= 0)
        t[i] = QLatin1Char('.');
    return t;
}

// The way back for display; again only the first point is changed, so "12.5" becomes "12,5".
QString PunktZuKomma(const QString& text)
{
    QString t = text;
    const qsizetype i = t.indexOf(QLatin1Char('.'));
    if (i >= 0)
        t[i] = QLatin1Char(',');
    return t;
}

// Each such character is replaced by one blank, so the length of the text does not change.
QString StripXmlQuotes(const QString& text)
{
    QString t = text;
    for (QChar& c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('"') || c == QLatin1Char('\''))
            c = QLatin1Char(' ');
    return t;
}

// Sends the amount without its sign, rounded to two places and without trailing zeros: -12.5 gives
// "12.5".
QString BetragZuWire(double amount)
{
    const double v = RoundTo(2, std::fabs(amount));
    QString s = QString::number(v, 'f', 2); // always the C form
    // The decimal point stops this loop, so zeros before it survive: "100.00" shrinks to "100."
    // and then to "100", and "0.00" ends as "0".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// The one form in which amounts are accepted: an optional minus, 1 to 15 digits and, after a
// point, 1 to 6 decimals. "-12.5" passes; "12,5", "+3", ".5" and "1e5" do not. Blanks around the
// number are refused too, so callers trim first.
bool IstWireBetrag(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^-?\\d{1,15}(\\.\\d{1,6})?$"));
    return re.match(text).hasMatch();
}

// DEM is converted at the fixed rate: 195.583 DEM give 100 EUR. Any other currency gives 0, so a 0
// may also mean that no conversion is known.
double BetragInEUR(const QString& waehrung, double betrag)
{
    if (waehrung == QLatin1String("EUR"))
        return betrag;
    if (waehrung == QLatin1String("DEM"))
        return betrag / 1.95583;
    return 0;
}

QString MaskiereGeheimnisse(const QString& xml)
{
    // Every access parameter is masked: which of them are secret is known only to the access kind.
    static const QRegularExpression re(
        QStringLiteral("(<(PIN|NeuePIN|AltePIN|TAN|SecurityID|ServicePassword|Passwort|Params)(\\s[^>]*)?>)([^<]*)(</\\2>)"),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern keeps the opening and closing tags and replaces the text between them, so
    // <PIN>abc</PIN> becomes <PIN>***</PIN>. The closing tag must repeat the same name, and a
    // longer name that merely starts with PIN is left alone. Attributes are kept, so the Feldname
    // of a Params element stays readable.
    QString out = xml;
    out.replace(re, QStringLiteral("\\1***\\5"));
    return out;
}

// ---- answer tree ----

int TBCAntwort::Intern(QStringView name)
{
    // A handful of names repeat throughout an answer: found by their hash, checked by their text.
    const size_t h = qHash(name);
    const auto it = m_nameIndex.constFind(h);
    // Comparing the text as well keeps two names with equal hashes apart.
    if (it != m_nameIndex.cend() && m_names[*it] == name)
        return *it;
    m_names.append(name.toString());
    const int idx = int(m_names.size() - 1);
    // The first name keeps the hash entry. A second name with the same hash is stored without one
    // and may be appended again later; this does no harm, because lookups compare names by text
    // and not by index.
    if (it == m_nameIndex.cend())
        m_nameIndex.insert(h, idx);
    return idx;
}

// Reads the answer in one pass into flat arrays that refer to each other by index. Every call
// starts from nothing, so nodes taken from an earlier load must not be used afterwards. On failure
// the tree is empty, the reason goes to fehler if that is given, and Wurzel returns a null node.
bool TBCAntwort::Laden(const QString& text, QString* fehler, qsizetype maxZeichen)
{
    m_nodes.clear();
    m_attrs.clear();
    m_names.clear();
    m_nameIndex.clear();
    m_chars.clear();
    m_transaktionen.clear();
    m_transaktionenDa = false;
    // Throws away the half-built tree, so no caller can read part of an answer that was refused.
    // Returns false so that it can be used directly in a return.
    auto fail = [&](const QString& why) {
        m_nodes.clear();
        m_attrs.clear();
        m_names.clear();
        m_chars.clear();
        if (fehler)
            *fehler = why;
        return false;
    };
    // Checked before any memory is reserved for the tree or any text is parsed.
    if (text.size() > maxZeichen)
        return fail(QStringLiteral("Antwort zu groß"));
    // An estimate to save reallocations, not a limit: 2800 characters reserve room for 104 nodes.
    m_nodes.reserve(size_t(text.size() / 28 + 4));
    m_chars.reserve(text.size() / 2);
    m_nodes.push_back(Node{}); // the document
    // The path from the document to the innermost open element. It holds indices, not pointers,
    // because m_nodes moves when it grows.
    std::vector<int> stack{0};
    QXmlStreamReader r(text);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            // The document itself is on the stack, so its size equals the depth of the element now
            // starting: depth kMaxTiefe is still accepted, the next one is not. This also bounds
            // the recursion in Schreibe.
            if (int(stack.size()) > kMaxTiefe)
                return fail(QStringLiteral("Antwort zu tief verschachtelt"));
            // Size 1 means that only the document is open; if it already has a child, this would
            // be a second root.
            if (stack.size() == 1 && m_nodes[0].firstChild >= 0)
                return fail(QStringLiteral("mehr als ein Wurzelelement"));
            const int idx = int(m_nodes.size());
            Node n;
            n.name = Intern(r.name());
            // The attributes of an element lie side by side in m_attrs, so a start and a count are
            // enough. This holds because they are all added before the next element is read.
            n.firstAttr = int(m_attrs.size());
            const QXmlStreamAttributes a = r.attributes();
            n.attrCount = int(a.size());
            for (const QXmlStreamAttribute& at : a) {
                // The offset is the buffer's length before the value is appended, so this line
                // must stay ahead of the next one.
                m_attrs.push_back({Intern(at.name()), int(at.value().size()), int(m_chars.size())});
                m_chars += at.value();
            }
            // This reference points into m_nodes and becomes invalid when push_back reallocates,
            // so the links to the parent are set before the new node is added.
            Node& p = m_nodes[size_t(stack.back())];
            // Siblings form a chain through next. Remembering the last child lets a new one be
            // attached without walking the chain.
            if (p.lastChild >= 0)
                m_nodes[size_t(p.lastChild)].next = idx;
            else
                p.firstChild = idx;
            p.lastChild = idx;
            m_nodes.push_back(n);
            stack.push_back(idx);
            break;
        }
        case QXmlStreamReader::EndElement:
            stack.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // White space between elements is layout and is skipped, as is anything outside the
            // root element.
            if (!r.isWhitespace() && stack.size() > 1) {
                Node& n = m_nodes[size_t(stack.back())];
                // Text split around a child element is joined at the end of the buffer.
                if (n.textLen > 0 && n.textOff + n.textLen != m_chars.size()) {
                    // For <a>xy<b>z</b>w</a> the buffer holds "xyz" when "w" arrives. The text of
                    // a ends at 2 but the buffer at 3, so "xy" is copied to offset 3 and "w"
                    // follows it, giving "xyw" in one piece. The old characters stay behind
                    // unused.
                    const QString bisher = Chars(n.textOff, n.textLen);
                    n.textOff = int(m_chars.size());
                    m_chars += bisher;
                } else if (n.textLen == 0) {
                    n.textOff = int(m_chars.size());
                }
                m_chars += r.text();
                n.textLen += int(r.text().size());
            }
            break;
        case QXmlStreamReader::DTD:
            return fail(QStringLiteral("Dokumenttypdefinitionen werden nicht gelesen"));
        case QXmlStreamReader::EntityReference:
            return fail(QStringLiteral("Entitäten werden nicht gelesen"));
        default:
            break;
        }
    }
    // A reading error also ends the loop above, so it has to be told apart from a normal end here.
    if (r.hasError())
        return fail(r.errorString());
    if (m_nodes[0].firstChild < 0)
        return fail(QStringLiteral("leere Antwort"));
    return true;
}

// The nameless document node, not the root element: paths from here begin with the root's name, as
// in "BC_RESPONSE/Header". Null when nothing has been loaded successfully.
TBCNode TBCAntwort::Wurzel() const { return m_nodes.empty() ? TBCNode() : TBCNode(this, 0); }

// The first call goes through all transactions and builds an index by ID, which later calls use
// until the next Laden. An unknown ID gives a null node.
TBCNode TBCAntwort::Transaktion(const QString& id) const
{
    if (!m_transaktionenDa) {
        const QString art = QStringLiteral("BusinessTransaction"), schluessel = QStringLiteral("ID");
        for (TBCNode bt = Wurzel().Select(QStringLiteral("BC_RESPONSE")).FirstChild(art); !bt.IsNull(); bt = bt.NextSibling(art)) {
            // The ID of the transaction being indexed; inside this loop it hides the parameter of
            // the same name.
            const QString id = bt.Attribute(schluessel);
            if (!m_transaktionen.contains(id)) // the first of an ID counts
                m_transaktionen.insert(id, bt.m_idx);
        }
        m_transaktionenDa = true;
    }
    const auto it = m_transaktionen.constFind(id);
    return it == m_transaktionen.cend() ? TBCNode() : TBCNode(this, *it);
}

QString TBCNode::Name() const
{
    // The document node has a negative name index and therefore no name.
    if (IsNull() || m_doc->m_nodes[size_t(m_idx)].name < 0)
        return QString();
    return m_doc->m_names[m_doc->m_nodes[size_t(m_idx)].name];
}

// The element's own text with the parts around its children joined; text inside the children is
// not included.
QString TBCNode::Text() const
{
    if (IsNull())
        return QString();
    const auto& n = m_doc->m_nodes[size_t(m_idx)];
    return m_doc->Chars(n.textOff, n.textLen);
}

// A missing attribute and an empty one both give an empty text; HasAttribute tells them apart.
QString TBCNode::Attribute(const QString& name) const
{
    if (IsNull())
        return QString();
    const auto& n = m_doc->m_nodes[size_t(m_idx)];
    for (int i = 0; i < n.attrCount; ++i) {
        const auto& a = m_doc->m_attrs[size_t(n.firstAttr + i)];
        if (m_doc->m_names[a.name] == name)
            return m_doc->Chars(a.valOff, a.valLen);
    }
    return QString();
}

bool TBCNode::HasAttribute(const QString& name) const
{
    if (IsNull())
        return false;
    const auto& n = m_doc->m_nodes[size_t(m_idx)];
    for (int i = 0; i < n.attrCount; ++i)
        if (m_doc->m_names[m_doc->m_attrs[size_t(n.firstAttr + i)].name] == name)
            return true;
    return false;
}

// For values whose attribute is used without regard to its name, such as the currency of an
// amount. Document order decides which one is first.
QString TBCNode::FirstAttribute() const
{
    if (IsNull())
        return QString();
    const auto& n = m_doc->m_nodes[size_t(m_idx)];
    if (n.attrCount == 0)
        return QString();
    const auto& a = m_doc->m_attrs[size_t(n.firstAttr)];
    return m_doc->Chars(a.valOff, a.valLen);
}

// Follows the sibling chain until the index turns negative. An empty name accepts any child. A
// null node gives a null node, so calls can be chained without a test in between.
TBCNode TBCNode::FirstChild(const QString& name) const
{
    if (IsNull())
        return {};
    for (int c = m_doc->m_nodes[size_t(m_idx)].firstChild; c >= 0; c = m_doc->m_nodes[size_t(c)].next)
        if (name.isEmpty() || m_doc->m_names[m_doc->m_nodes[size_t(c)].name] == name)
            return TBCNode(m_doc, c);
    return {};
}

// Given the same name as FirstChild, this walks the children of one kind and passes over the
// others.
TBCNode TBCNode::NextSibling(const QString& name) const
{
    if (IsNull())
        return {};
    for (int c = m_doc->m_nodes[size_t(m_idx)].next; c >= 0; c = m_doc->m_nodes[size_t(c)].next)
        if (name.isEmpty() || m_doc->m_names[m_doc->m_nodes[size_t(c)].name] == name)
            return TBCNode(m_doc, c);
    return {};
}

std::vector<TBCNode> TBCNode::Children(const QString& name) const
{
    std::vector<TBCNode> out;
    for (TBCNode c = FirstChild(name); !c.IsNull(); c = c.NextSibling(name))
        out.push_back(c);
    return out;
}

int TBCNode::ChildCount(const QString& name) const
{
    int n = 0;
    for (TBCNode c = FirstChild(name); !c.IsNull(); c = c.NextSibling(name))
        ++n;
    return n;
}

// Follows a path of child names, each with an optional attribute condition, for example
// BusinessTransaction[@ID="7"]. Each step takes the first match and does not go back: if the first
// A has no B, "A/B" is null even when a second A has one. Slashes split the path before conditions
// are read, so a condition's value must not contain one.
TBCNode TBCNode::Select(const QString& path) const
{
    // Most paths name one child: no splitting for them.
    if (!path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('[')))
        return path.isEmpty() ? *this : FirstChild(path);
    TBCNode cur = *this;
    for (const QStringView seg : QStringView(path).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QStringView name = seg, attr, value;
        const qsizetype br = seg.indexOf(QLatin1Char('['));
        if (br >= 0) {
            name = seg.left(br);
            // [@attr="value"] or [@attr='value']
            const QStringView pred = seg.mid(br + 1);
            // For @ID="7"] the equals sign is at 3 and the size is 8: attr is the 2 characters
            // "ID", and value the 3 characters from position 4, still in quotes.
            const qsizetype eq = pred.indexOf(QLatin1Char('='));
            if (!pred.startsWith(QLatin1Char('@')) || eq < 0 || !pred.endsWith(QLatin1Char(']')))
                return {};
            attr = pred.mid(1, eq - 1);
            value = pred.mid(eq + 1, pred.size() - eq - 2);
            // Drops the quotes; a value without them is taken as it stands.
            if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
                value = value.mid(1, value.size() - 2);
        }
        const QString n = name.toString(), a = attr.toString(), v = value.toString();
        TBCNode c = cur.FirstChild(n);
        // Asking HasAttribute first keeps a condition on an empty value from matching a child that
        // lacks the attribute.
        while (!c.IsNull() && !a.isEmpty() && !(c.HasAttribute(a) && c.Attribute(a) == v))
            c = c.NextSibling(n);
        // One step without a match ends the search; any malformed condition gives the same null
        // node.
        if (c.IsNull())
            return {};
        cur = c;
    }
    return cur;
}

namespace {
// Writes attributes in document order, then the joined text, then the children. In mixed content
// the text therefore moves ahead of the child elements.
void Schreibe(QXmlStreamWriter& w, const TBCNode& n)
{
    w.writeStartElement(n.Name());
    for (const auto& [name, value] : n.AttributeList())
        w.writeAttribute(name, value);
    if (!n.Text().isEmpty())
        w.writeCharacters(n.Text());
    for (TBCNode c = n.FirstChild(); !c.IsNull(); c = c.NextSibling())
        Schreibe(w, c);
    w.writeEndElement();
}
} // namespace

// Written anew from the tree, so comments and layout white space of the received text are gone,
// and there is no XML declaration.
QString TBCNode::Xml() const
{
    if (IsNull())
        return QString();
    QString out;
    QXmlStreamWriter w(&out);
    Schreibe(w, *this);
    return out;
}

std::vector<std::pair<QString, QString>> TBCNode::AttributeList() const
{
    std::vector<std::pair<QString, QString>> out;
    if (IsNull())
        return out;
    const auto& n = m_doc->m_nodes[size_t(m_idx)];
    for (int i = 0; i < n.attrCount; ++i) {
        const auto& a = m_doc->m_attrs[size_t(n.firstAttr + i)];
        out.emplace_back(m_doc->m_names[a.name], m_doc->Chars(a.valOff, a.valLen));
    }
    return out;
}

// The default stands in for a missing node only; an element that is there but empty gives an empty
// text.
QString XmlGetNodeText(const TBCNode& node, const QString& path, const QString& def)
{
    const TBCNode n = node.Select(path);
    return n.IsNull() ? def : n.Text();
}

// Here an empty or non-numeric text gives the default as well, since the conversion fails.
int XmlGetNodeInt(const TBCNode& node, const QString& path, int def)
{
    bool ok = false;
    const int v = XmlGetNodeText(node, path).trimmed().toInt(&ok);
    return ok ? v : def;
}

double XmlGetNodeFloat(const TBCNode& node, const QString& path, double def)
{
    const QString t = XmlGetNodeText(node, path).trimmed();
    if (!IstWireBetrag(t))
        return def;
    return t.toDouble();
}

// Accepts exactly true, 1, false and 0 in lower case. Anything else, including an empty element,
// gives the default.
bool XmlGetNodeBool(const TBCNode& node, const QString& path, bool def)
{
    const QString t = XmlGetNodeText(node, path).trimmed();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    return def;
}

bool XmlNodeExists(const TBCNode& node, const QString& path) { return !node.Select(path).IsNull(); }

QString XmlGetAttributeText(const TBCNode& node, const QString& path, const QString& attr)
{
    return node.Select(path).Attribute(attr);
}

// ---- readers ----

bool ReadBCResponseHeader(const TBCAntwort& doc, tKeyValueBearbeitung& kv)
{
    // Returns false without a header or with any code other than the three accepted at the end.
    const TBCNode h = doc.Wurzel().Select(QStringLiteral("BC_RESPONSE/Header"));
    if (h.IsNull())
        return false;
    const QString rc = XmlGetNodeText(h, QStringLiteral("Ergebnis")).trimmed();
    const QString text = XmlGetNodeText(h, QStringLiteral("Meldung"));
    // Empty fields are not written, so the presence of a key means that the answer held a value.
    if (!rc.isEmpty())
        kv.AddString(QStringLiteral("RC"), rc);
    if (!text.isEmpty())
        kv.AddString(QStringLiteral("RCText"), text);
    return rc == QLatin1String("RC_OK") || rc == QLatin1String("RC_WARNING") || rc == QLatin1String("RC_PARTIALERROR");
}

// Prepares the record for the Parse functions, which look for RC there. A true result means that
// the transaction was found, not that it succeeded. The node is handed out through the last
// parameter and is null when the ID is unknown.
bool ReadBTErgebnis(const TBCAntwort& doc, const QString& id, tKeyValueBearbeitung& kv, TBCNode& node)
{
    node = doc.Transaktion(id);
    if (node.IsNull())
        return false;
    const QString rc = node.Attribute(QStringLiteral("Ergebnis"));
    QString text = node.Attribute(QStringLiteral("Meldung"));
    // Removes apostrophes from the bank's message before it goes into the record.
    text.remove(QLatin1Char('\''));
    const QString tan = XmlGetNodeText(node, QStringLiteral("SecurityID")).trimmed();
    if (!rc.isEmpty())
        kv.AddString(QStringLiteral("RC"), rc);
    if (!text.isEmpty())
        kv.AddString(QStringLiteral("RCText"), text);
    if (!tan.isEmpty()) {
        kv.AddString(QStringLiteral("UsedTan"), tan);
        // The same TAN as a finished line for display, with its leading line break, so it can be
        // appended to a message.
        kv.AddString(QStringLiteral("TanText"), QStringLiteral("\r\nverbrauchte TAN: ") + tan);
    }
    return true;
}

// Needs the balance element, a booked balance and RC_OK. The values are stored before RC is
// judged, so they may be in the record even when the result is false.
bool ParseKontostand(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    if (bt.IsNull())
        return false;
    return Lese("Parserfehler: Saldo!", "ParseKontostand", [&] {
        const TBCNode k = bt.FirstChild(QStringLiteral("KONTOSTAND"));
        const TBCNode saldo = k.FirstChild(QStringLiteral("gebuchterSaldo"));
        if (!saldo.IsNull())
            AddBetrag(kv, saldo, QStringLiteral("Betrag"), QStringLiteral("BWaehrung"), 0);
        // A balance without a date counts as today's; a date that is there but unreadable fails
        // the reading.
        if (!k.IsNull())
            kv.AddString(QStringLiteral("Datum"), PflichtDatum(k, QStringLiteral("Datum"), formatDate(todayDayNumber())));
        const TBCNode dispo = k.FirstChild(QStringLiteral("Dispolimit"));
        if (!dispo.IsNull())
            AddBetrag(kv, dispo, QStringLiteral("Dispolimit"), QStringLiteral("DispoWaehrung"), 0);
        return !k.IsNull() && !saldo.IsNull() && IstRcOk(kv);
    });
}

// Reads opening and closing balance under index 0 and the entries from index 1. One unreadable
// amount or date fails the whole statement, so no entry is silently left out.
bool ParseUmsaetze(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    if (bt.IsNull())
        return false;
    return Lese("Parserfehler: Umsatz!", "ParseUmsaetze", [&] {
        const TBCNode u = bt.FirstChild(QStringLiteral("UMSAETZE"));
        if (u.IsNull())
            return false;
        const struct {
            const char *element, *betrag, *waehrung;
        } salden[] = {{"Anfangssaldo", "StartBetrag", "StartWaehrung"}, {"Endsaldo", "EndeBetrag", "EndeWaehrung"}};
        const TBCNode anfang = u.FirstChild(QString::fromLatin1(salden[0].element));
        if (!anfang.IsNull())
            AddBetrag(kv, anfang, QString::fromLatin1(salden[0].betrag), QString::fromLatin1(salden[0].waehrung), 0);
        // Tested first so that a missing date leaves the key out instead of writing it empty.
        if (XmlNodeExists(u, QStringLiteral("DatumAnfangssaldo")))
            kv.AddString(QStringLiteral("StartDatum"), PflichtDatum(u, QStringLiteral("DatumAnfangssaldo"), QString()));
        const TBCNode ende = u.FirstChild(QString::fromLatin1(salden[1].element));
        if (!ende.IsNull())
            AddBetrag(kv, ende, QString::fromLatin1(salden[1].betrag), QString::fromLatin1(salden[1].waehrung), 0);
        if (XmlNodeExists(u, QStringLiteral("DatumEndsaldo")))
            kv.AddString(QStringLiteral("EndeDatum"), PflichtDatum(u, QStringLiteral("DatumEndsaldo"), QString()));
        // Set to 0 in advance: if an entry fails to read, the count stays 0 although earlier
        // entries are already in the record.
        kv.AddInteger(QStringLiteral("Anzahl"), 0);
        const QString kUmsatz = QStringLiteral("Umsatz"), kBetrag = QStringLiteral("Betrag"), kWaehrung = QStringLiteral("BWaehrung"),
                      kZeile = QStringLiteral("Zeile"), kPartner = QStringLiteral("Auftraggeber-Empfaenger");
        int n = 0;
        for (TBCNode e = u.FirstChild(kUmsatz); !e.IsNull(); e = e.NextSibling(kUmsatz)) {
            ++n;
            kv.AddStringIdx(QStringLiteral("DatumValuta"), PflichtDatum(e, QStringLiteral("Wertstellungsdatum"), kDatumLeer), n);
            kv.AddStringIdx(QStringLiteral("DatumBuchung"), PflichtDatum(e, QStringLiteral("Buchungsdatum"), kDatumLeer), n);
            const TBCNode b = e.FirstChild(kBetrag);
            // An entry without an amount has no Betrag key under its index, while its other fields
            // are still written.
            if (!b.IsNull())
                AddBetrag(kv, b, kBetrag, kWaehrung, n);
            kv.AddStringIdx(QStringLiteral("TextSchluessel"), XmlGetNodeText(e, QStringLiteral("GVCode")), n);
            kv.AddIntegerIdx(QStringLiteral("TSZahl"), XmlGetNodeInt(e, QStringLiteral("Textschluessel"), 0), n);
            // May be null when the other party is not named; the lookups below then write empty
            // texts.
            const TBCNode p = e.FirstChild(kPartner);
            kv.AddStringIdx(QStringLiteral("EzBlz"), XmlGetNodeText(p, QStringLiteral("Bankleitzahl")), n);
            kv.AddStringIdx(QStringLiteral("EzKontoNr"), XmlGetNodeText(p, QStringLiteral("Kontonummer")), n);
            kv.AddStringIdx(QStringLiteral("EzName"), StripXmlQuotes(XmlGetNodeText(p, QStringLiteral("Name"))), n);
            AddZweckZeilen(kv, e, kZeile, n);
        }
        kv.SetInteger(QStringLiteral("Anzahl"), n);
        return IstRcOk(kv);
    });
}

// A payment has no values to read: the element shows that the answer belongs to a payment, and RC
// decides.
bool ParseZahlung(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    if (bt.IsNull())
        return false;
    const bool da = XmlNodeExists(bt, QStringLiteral("UEBERWEISUNG")) || XmlNodeExists(bt, QStringLiteral("LASTSCHRIFT"));
    return da && IstRcOk(kv);
}

// A collective order also counts as done with RC_PARTIALERROR, where some of its positions may
// have failed; ParseSammelPositionen gives the result of each.
bool ParseSammelZahlung(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    if (bt.IsNull())
        return false;
    const bool da = XmlNodeExists(bt, QStringLiteral("SAMMELUEBERWEISUNG")) || XmlNodeExists(bt, QStringLiteral("SAMMELLASTSCHRIFT"));
    const QString rc = kv.GetString(QStringLiteral("RC"));
    return da && (rc == QLatin1String("RC_OK") || rc == QLatin1String("RC_PARTIALERROR"));
}

// Stores the result of each position under RC and RCText with its index from 1, beside the order's
// own RC without index. True means that at least one position was found, whatever its result.
bool ParseSammelPositionen(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    if (bt.IsNull())
        return false;
    TBCNode s = bt.FirstChild(QStringLiteral("SAMMELUEBERWEISUNG"));
    if (s.IsNull())
        s = bt.FirstChild(QStringLiteral("SAMMELLASTSCHRIFT"));
    // The kind of the members is found by trying: if there is no transfer inside, they are taken
    // to be direct debits.
    QString mitglied = QStringLiteral("UEBERWEISUNG");
    if (s.FirstChild(mitglied).IsNull())
        mitglied = QStringLiteral("LASTSCHRIFT");
    int n = 0;
    for (TBCNode m = s.FirstChild(mitglied); !m.IsNull(); m = m.NextSibling(mitglied)) {
        ++n;
        kv.AddStringIdx(QStringLiteral("RC"), XmlGetNodeText(m, QStringLiteral("Ergebnis")), n);
        kv.AddStringIdx(QStringLiteral("RCText"), XmlGetNodeText(m, QStringLiteral("Meldung")), n);
    }
    return n > 0;
}

namespace {
// Stores the order's ID even when RC is not OK. A missing ID leaves the key out but does not make
// the result false.
bool AuftragsIdLesen(const TBCNode& bt, tKeyValueBearbeitung& kv, const QString& element, const QString& idElement)
{
    const QString id = XmlGetNodeText(bt.FirstChild(element), idElement).trimmed();
    if (!id.isEmpty())
        kv.AddString(QStringLiteral("AuftragsId"), id);
    return IstRcOk(kv);
}

// The entries of a stock answer (scheduled transfers or standing orders); keys shared by both.
void BestandEintrag(const TBCNode& e, tKeyValueBearbeitung& kv, int n, const QString& idElement)
{
    // A missing recipient gives a null node and thus empty texts.
    const TBCNode emp = e.FirstChild(QStringLiteral("Empfaenger"));
    kv.AddStringIdx(QStringLiteral("EzBlz"), XmlGetNodeText(emp, QStringLiteral("BLZ")), n);
    kv.AddStringIdx(QStringLiteral("EzKontoNr"), XmlGetNodeText(emp, QStringLiteral("KontoNummer")), n);
    kv.AddStringIdx(QStringLiteral("EzName"), StripXmlQuotes(XmlGetNodeText(emp, QStringLiteral("Name"))), n);
    const TBCNode b = e.FirstChild(QStringLiteral("Betrag"));
    if (!b.IsNull())
        AddBetrag(kv, b, QStringLiteral("Betrag"), QStringLiteral("BWaehrung"), n);
    kv.AddStringIdx(QStringLiteral("AuftragsId"), XmlGetNodeText(e, idElement), n);
    // Unlike the dates of a statement, an unreadable or missing date does not fail the list here
    // but is stored empty.
    kv.AddStringIdx(QStringLiteral("Termin"), IsoDateToStr(XmlGetNodeText(e, QStringLiteral("Termin")).trimmed()), n);
    kv.AddStringIdx(QStringLiteral("TextSchluessel"), XmlGetNodeText(e, QStringLiteral("Textschluessel")), n);
    kv.AddStringIdx(QStringLiteral("TSErgaenzung"), XmlGetNodeText(e, QStringLiteral("Textschluesselergaenzung")), n);
    const QString best = XmlGetNodeText(e, QStringLiteral("Buchungsbestaetigung"));
    if (!best.isEmpty())
        kv.AddStringIdx(QStringLiteral("Bestaetigung"), best, n);
    AddZweckZeilen(kv, e, QStringLiteral("Zweck"), n);
}
} // namespace

bool ParseTerminUeberwAnlegen(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    // Without the null test, a missing transaction would be judged by the RC in the record alone.
    return !bt.IsNull() && AuftragsIdLesen(bt, kv, QStringLiteral("TERMINUEBERW_ANLEGEN"), QStringLiteral("TUe-ID"));
}

bool ParseDauerauftragAnlegen(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    return !bt.IsNull() && AuftragsIdLesen(bt, kv, QStringLiteral("DAUERAUFTRAG_ANLEGEN"), QStringLiteral("DA-ID"));
}

// An empty list is a success: without entries Anzahl is 0 and RC decides. An unreadable amount
// fails the whole list.
bool ParseTerminUeberwBestand(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    if (bt.IsNull())
        return false;
    return Lese("Parserfehler: Terminbestand!", "ParseTerminUeberwBestand", [&] {
        const TBCNode k = bt.FirstChild(QStringLiteral("TERMINUEBERW_ANZEIGEN"));
        kv.AddInteger(QStringLiteral("Anzahl"), 0);
        int n = 0;
        // The count is raised within the call, so the first entry gets index 1.
        for (TBCNode e = k.FirstChild(QStringLiteral("TERMINUEBERWEISUNG")); !e.IsNull(); e = e.NextSibling(QStringLiteral("TERMINUEBERWEISUNG")))
            BestandEintrag(e, kv, ++n, QStringLiteral("TUe-ID"));
        kv.SetInteger(QStringLiteral("Anzahl"), n);
        return IstRcOk(kv);
    });
}

bool ParseDauerauftragBestand(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    if (bt.IsNull())
        return false;
    return Lese("Parserfehler: Dauerauftragbestand!", "ParseDauerauftragBestand", [&] {
        const TBCNode k = bt.FirstChild(QStringLiteral("DAUERAUFTRAEGE_ANZEIGEN"));
        // Both spellings of the entry element are read; the first entry found settles which one is
        // used for the whole list.
        QString name = QStringLiteral("Dauerauftrag");
        if (k.FirstChild(name).IsNull())
            name = QStringLiteral("DAUERAUFTRAG");
        kv.AddInteger(QStringLiteral("Anzahl"), 0);
        int n = 0;
        for (TBCNode e = k.FirstChild(name); !e.IsNull(); e = e.NextSibling(name)) {
            BestandEintrag(e, kv, ++n, QStringLiteral("DA-ID"));
            const QString erst = IsoDateToStr(XmlGetNodeText(e, QStringLiteral("Anfangstermin")).trimmed());
            kv.AddStringIdx(QStringLiteral("Erstmals"), erst, n);
            const QString letzt = IsoDateToStr(XmlGetNodeText(e, QStringLiteral("Endetermin")).trimmed());
            // A bank may leave the end out of an open order as well as send the empty date.
            if (!letzt.isEmpty() && letzt != kDatumLeer)
                kv.AddStringIdx(QStringLiteral("Letztmals"), letzt, n);
            // Without a ScheduledDate the day of the first execution is used: "15.03.2024" gives
            // 15. If that date is missing too, the result is 0.
            kv.AddIntegerIdx(QStringLiteral("Ausfuehrung"), XmlGetNodeInt(e, QStringLiteral("ScheduledDate"), erst.left(2).toInt()), n);
            const int monat = XmlGetNodeInt(e, QStringLiteral("Monatsrhythmus"), 0), woche = XmlGetNodeInt(e, QStringLiteral("Wochenrhythmus"), 0),
                      tag = XmlGetNodeInt(e, QStringLiteral("Tagesrhythmus"), 0);
            const auto rhythmus = [&](const char* einheit, int turnus) {
                kv.AddStringIdx(QStringLiteral("Zeiteinheit"), QString::fromLatin1(einheit), n);
                kv.AddIntegerIdx(QStringLiteral("Turnus"), turnus, n);
            };
            // One rhythm is stored, months before weeks before days: a Monatsrhythmus of 3 gives
            // "M" and 3 even if a Wochenrhythmus is also present. If none is above zero, both keys
            // are left out.
            if (monat >= 1)
                rhythmus("M", monat);
            else if (woche > 0)
                rhythmus("W", woche);
            else if (tag > 0)
                rhythmus("T", tag);
        }
        kv.SetInteger(QStringLiteral("Anzahl"), n);
        return IstRcOk(kv);
    });
}

// No null test is needed in this and the next three functions, because a path from a null node is
// never found.
bool ParseTerminUeberwLoeschen(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    return XmlNodeExists(bt, QStringLiteral("TERMINUEBERW_LOESCHEN")) && IstRcOk(kv);
}

bool ParseDauerauftragLoeschen(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    return XmlNodeExists(bt, QStringLiteral("DAUERAUFTRAG_LOESCHEN")) && IstRcOk(kv);
}

bool ParseEuUeberweisung(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    return XmlNodeExists(bt, QStringLiteral("EU_UEBERWEISUNG")) && IstRcOk(kv);
}

bool ParseMitteilungAnBank(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    // The notice is nested one level deeper: KONTOADMIN alone is not enough.
    return XmlNodeExists(bt, QStringLiteral("KONTOADMIN/MITTEILUNG-AN-BANK")) && IstRcOk(kv);
}

// Reads the total value of the depot under index 0 and its positions from index 1. RC is not
// looked at: true means that the depot element was there and its total, if given, could be read.
bool ParseDepotInhalt(const TBCNode& bt, tKeyValueBearbeitung& kv)
{
    const TBCNode d = bt.FirstChild(QStringLiteral("ORDER_DEPCONTENT"));
    if (d.IsNull())
        return false;
    return Lese("Parserfehler: Depot!", "ParseDepotInhalt", [&] {
        const TBCNode stand = d.FirstChild(QStringLiteral("Depotstand"));
        if (!stand.IsNull())
            AddBetrag(kv, stand, QStringLiteral("Betrag"), QStringLiteral("BWaehrung"), 0);
        kv.AddInteger(QStringLiteral("Anzahl"), 0);
        // Taken once before the loop, so all positions carry the same moment as booking and value
        // date.
        const double jetzt = nowDayNumber();
        int n = 0;
        for (TBCNode p = d.FirstChild(QStringLiteral("Position")); !p.IsNull(); p = p.NextSibling(QStringLiteral("Position"))) {
            ++n;
            kv.AddFloatIdx(QStringLiteral("DatumBuchung"), jetzt, n);
            kv.AddFloatIdx(QStringLiteral("DatumValuta"), jetzt, n);
            kv.AddStringIdx(QStringLiteral("SecurityWkn"), XmlGetNodeText(p, QStringLiteral("WKN")), n);
            kv.AddStringIdx(QStringLiteral("SecurityName"), XmlGetNodeText(p, QStringLiteral("WertpapierName")), n);
            kv.AddFloatIdx(QStringLiteral("SecurityNominalAmount"), XmlGetNodeFloat(p, QStringLiteral("Menge"), 0), n);
            kv.AddStringIdx(QStringLiteral("PCT"), XmlGetNodeText(p, QStringLiteral("Mengenzusatz")), n);
            const TBCNode kurs = p.FirstChild(QStringLiteral("Kurs"));
            // An unreadable price does not fail the depot: the position gets a price of 0 in EUR.
            // The currency attribute counts only together with a valid price.
            const bool kursOk = IstWireBetrag(kurs.Text().trimmed());
            const QString kursWaehrung = kursOk && !kurs.FirstAttribute().isEmpty() ? kurs.FirstAttribute() : QStringLiteral("EUR");
            kv.AddFloatIdx(QStringLiteral("Quotation"), kursOk ? kurs.Text().trimmed().toDouble() : 0, n);
            kv.AddStringIdx(QStringLiteral("QuotationCurrency"), kursWaehrung, n);
            // Defaults to 1, which leaves an amount unchanged when multiplied or divided.
            kv.AddFloatIdx(QStringLiteral("WechselKurs"), XmlGetNodeFloat(p, QStringLiteral("Wechselkurs"), 1), n);
            kv.AddFloatIdx(QStringLiteral("Betrag"), XmlGetNodeFloat(p, QStringLiteral("Marktwert"), 0), n);
            // The market value's own currency comes first; without one, that of the price is used.
            const QString mwW = p.FirstChild(QStringLiteral("Marktwert")).FirstAttribute();
            kv.AddStringIdx(QStringLiteral("BWaehrung"), mwW.isEmpty() ? kursWaehrung : mwW, n);
            kv.AddBooleanIdx(QStringLiteral("VerkaufMoeglich"), XmlGetNodeBool(p, QStringLiteral("VerkaufMoeglich"), true), n);
        }
        kv.SetInteger(QStringLiteral("Anzahl"), n);
        return true;
    });
}

// Chooses the reader by the name of a transaction's element. Transfers and direct debits share one
// reader, as do their collective forms. An unknown name gives a null reader, so the caller has to
// test the result before calling it.
TBCReader ReaderFuerElement(const QString& e)
{
    static const QHash<QString, TBCReader> map{
        {QStringLiteral("KONTOSTAND"), ParseKontostand},
        {QStringLiteral("UMSAETZE"), ParseUmsaetze},
        {QStringLiteral("UEBERWEISUNG"), ParseZahlung},
        {QStringLiteral("LASTSCHRIFT"), ParseZahlung},
        {QStringLiteral("SAMMELUEBERWEISUNG"), ParseSammelZahlung},
        {QStringLiteral("SAMMELLASTSCHRIFT"), ParseSammelZahlung},
        {QStringLiteral("TERMINUEBERW_ANLEGEN"), ParseTerminUeberwAnlegen},
        {QStringLiteral("DAUERAUFTRAG_ANLEGEN"), ParseDauerauftragAnlegen},
        {QStringLiteral("TERMINUEBERW_ANZEIGEN"), ParseTerminUeberwBestand},
        {QStringLiteral("DAUERAUFTRAEGE_ANZEIGEN"), ParseDauerauftragBestand},
        {QStringLiteral("TERMINUEBERW_LOESCHEN"), ParseTerminUeberwLoeschen},
        {QStringLiteral("DAUERAUFTRAG_LOESCHEN"), ParseDauerauftragLoeschen},
        {QStringLiteral("EU_UEBERWEISUNG"), ParseEuUeberweisung},
        {QStringLiteral("KONTOADMIN"), ParseMitteilungAnBank},
        {QStringLiteral("ORDER_DEPCONTENT"), ParseDepotInhalt},
    };
    return map.value(e, nullptr);
}

// ---- admin requests ----

namespace {

// Starts a request and creates the nested elements of pfad below its root, one inside the other.
// Returns the innermost one, to which the caller adds its fields; root is what RequestText needs
// afterwards.
QDomElement AdminKnoten(QDomDocument& doc, QDomElement& root, const QString& pfad)
{
    CreateBCRequest(doc, root);
    QDomElement e = root;
    for (const QString& teil : pfad.split(QLatin1Char('/')))
        e = XmlNewElementValue(doc, e, teil);
    return e;
}

// A Params element for parameter i: the value as text, Feldname when the key is there.
void AddParamsElement(QDomDocument& doc, QDomElement parent, const tKeyValueBearbeitung& in, int i, int idx)
{
    // Index idx selects the account: 0 for a single one, from 1 in an upload. With i = 1 the pair
    // is ParamKey1 and ParamVal1; a key "PIN" becomes the Feldname attribute and the value the
    // element's text.
    const QString key = QStringLiteral("ParamKey%1").arg(i), val = QStringLiteral("ParamVal%1").arg(i);
    if (in.KeyExistsIdx(key, idx))
        XmlNewElementAttributeValue(doc, parent, QStringLiteral("Params"), in.GetStringIdx(val, idx), in.GetStringIdx(key, idx),
                                    QStringLiteral("Feldname"));
    else
        XmlNewElementValue(doc, parent, QStringLiteral("Params"), in.GetStringIdx(val, idx));
}

} // namespace

QString BuildAccountSetup1Request(const QString& blz, int kontoTyp)
{
    QDomDocument doc;
    QDomElement root;
    QDomElement e = AdminKnoten(doc, root, QStringLiteral("AdminTransaction/AccountSetup/AccountSetup1"));
    XmlNewElementValue(doc, e, QStringLiteral("BLZ"), blz);
    // The numeric account type is sent as its text key, as in the other account requests.
    XmlNewElementValue(doc, e, QStringLiteral("KontoTyp"), KontoTypKey(kontoTyp));
    return RequestText(root);
}

QString BuildAvailableBanksRequest(int kontoTyp)
{
    QDomDocument doc;
    QDomElement root;
    QDomElement e = AdminKnoten(doc, root, QStringLiteral("AdminTransaction/AvailableBanks"));
    XmlNewElementValue(doc, e, QStringLiteral("KontoTyp"), KontoTypKey(kontoTyp));
    return RequestText(root);
}

// Reads one account from keys without index. ZugangsArt is already a name here, whereas the upload
// converts it from a number.
QString BuildAccountSetup2Request(const tKeyValueBearbeitung& in)
{
    QDomDocument doc;
    QDomElement root;
    QDomElement e = AdminKnoten(doc, root, QStringLiteral("AdminTransaction/AccountSetup/AccountSetup2"));
    XmlNewElementValue(doc, e, QStringLiteral("BLZ"), in.GetString(QStringLiteral("Blz")));
    XmlNewElementValue(doc, e, QStringLiteral("KontoNummer"), in.GetString(QStringLiteral("KontoNr")));
    XmlNewElementValue(doc, e, QStringLiteral("KontoTyp"), KontoTypKey(in.GetIntegerDef(QStringLiteral("KontoTyp"), 0)));
    XmlNewElementValue(doc, e, QStringLiteral("Waehrung"), in.GetString(QStringLiteral("KontoWaehrung")));
    XmlNewElementValue(doc, e, QStringLiteral("ZugangsArt"), in.GetString(QStringLiteral("ZugangsArt")));
    // The key decides: a parameter whose value is empty is still sent, so the element appears with
    // its Feldname.
    for (int i = 0; i < 4; ++i)
        if (in.KeyExists(QStringLiteral("ParamKey%1").arg(i)))
            AddParamsElement(doc, e, in, i, 0);
    XmlNewElementValue(doc, e, QStringLiteral("KontoName"), in.GetString(QStringLiteral("KontoName")));
    // An empty element serves as the flag: its presence is what counts, so it is left out entirely
    // when validation is wanted.
    if (in.GetBooleanDef(QStringLiteral("NoValidation"), false))
        XmlNewElementValue(doc, e, QStringLiteral("NoValidation"));
    return RequestText(root);
}

// Sends several accounts in one request, read from the keys with index 1, 2 and so on.
QString BuildUploadAccountsRequest(const tKeyValueBearbeitung& in)
{
    QDomDocument doc;
    QDomElement root;
    QDomElement e = AdminKnoten(doc, root, QStringLiteral("AdminTransaction/UploadAccounts"));
    // The first index without a Blz ends the list, so the accounts must be numbered without gaps;
    // anything behind a gap is not sent.
    for (int n = 1; in.KeyExistsIdx(QStringLiteral("Blz"), n); ++n) {
        QDomElement a = XmlNewElementValue(doc, e, QStringLiteral("Account"));
        XmlNewElementValue(doc, a, QStringLiteral("BLZ"), in.GetStringIdx(QStringLiteral("Blz"), n));
        XmlNewElementValue(doc, a, QStringLiteral("KontoNummer"), in.GetStringIdx(QStringLiteral("KontoNr"), n));
        XmlNewElementValue(doc, a, QStringLiteral("KontoTyp"), KontoTypKey(in.GetIntegerIdxDef(QStringLiteral("KontoTyp"), 0, n)));
        XmlNewElementValue(doc, a, QStringLiteral("Waehrung"), in.GetStringIdx(QStringLiteral("KontoWaehrung"), n));
        XmlNewElementValue(doc, a, QStringLiteral("ZugangsArt"), ZugangsartName(in.GetIntegerIdxDef(QStringLiteral("ZugangsArt"), 0, n)));
        // Here the value decides, not the key: blank parameters are left out, and a value without
        // a ParamKey is sent without Feldname.
        for (int i = 0; i < 4; ++i)
            if (!in.GetStringIdx(QStringLiteral("ParamVal%1").arg(i), n).trimmed().isEmpty())
                AddParamsElement(doc, a, in, i, n);
        XmlNewElementValue(doc, a, QStringLiteral("KontoName"), in.GetStringIdx(QStringLiteral("KontoName"), n));
        if (in.GetBooleanIdx(QStringLiteral("NoValidation"), n))
            XmlNewElementValue(doc, a, QStringLiteral("NoValidation"));
    }
    return RequestText(root);
}

} // namespace px::online
