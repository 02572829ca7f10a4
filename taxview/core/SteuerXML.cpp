#include "taxview/core/SteuerXML.h"

#include "taxview/core/CryptUtils.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/core/uSteuerLog.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <type_traits>

namespace px::taxview {

namespace {

void Log(const QString& text)
{
    WriteLog(text, kLevelLog, true);
}

// A failure while a document is read or built; carries the result code.
struct XmlFehler {
    int code;
    QString text;
};

const char* const kTemplate = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><taxviewer/>";

struct Abschnitt {
    const char* name;
    int minimum; // files of older versions hold fewer elements
};
constexpr Abschnitt kAbschnitte[] = {{"grunddaten", 10},        {"einnahmen", 12},      {"werbungskosten", 34},
                                     {"weitereeinkuenfte", 8}, {"sonderausgaben", 8}, {"weitereabzuege", 4}};

// Calls f(section, element, id (-1 none), field, isDate, withItems) for every field of the user data
// file in the file's order.
template <typename Fall, typename F>
void Felder(Fall& fall, F&& f)
{
    auto& g = fall.grunddaten;
    auto& e = fall.einnahmen;
    auto& w = fall.werbungskosten;
    auto& k = fall.weitereeinkuenfte;
    auto& s = fall.sonderausgaben;
    auto& a = fall.weitereabzuege;
    f(0, "steuerjahr", -1, g.steuerjahr, false, false);
    f(0, "familienstand", -1, g.familienstand, false, false);
    f(0, "alleinestehend", -1, g.alleinestehend, false, false);
    f(0, "religion", 0, g.religion1, false, false);
    f(0, "religion", 1, g.religion2, false, false);
    f(0, "geburtstag", 0, g.geburtstag1, true, false);
    f(0, "geburtstag", 1, g.geburtstag2, true, false);
    f(0, "kinderunter18", -1, g.kinderunter18, false, false);
    f(0, "kinderueber18ausb", -1, g.kinderueber18ausb, false, false);
    f(0, "kinderueber18sonst", -1, g.kinderueber18sonst, false, false);
    f(1, "bruttolohn", 0, e.bruttolohn1, false, false);
    f(1, "bruttolohn", 1, e.bruttolohn2, false, false);
    f(1, "lohnsteuer", 0, e.lohnsteuer1, false, false);
    f(1, "lohnsteuer", 1, e.lohnsteuer2, false, false);
    f(1, "soli", 0, e.soli1, false, false);
    f(1, "soli", 1, e.soli2, false, false);
    f(1, "kirchensteuer", 0, e.kirchensteuer1, false, false);
    f(1, "kirchensteuer", 1, e.kirchensteuer2, false, false);
    f(1, "altersbezuege", 0, e.altersbezuege1, false, false);
    f(1, "altersbezuege", 1, e.altersbezuege2, false, false);
    f(1, "sozialversicherung", 0, e.sozialversicherung1, false, false);
    f(1, "sozialversicherung", 1, e.sozialversicherung2, false, false);
    f(1, "svfreimitvorsorge", 0, e.svfreimitvorsorge1, false, false);
    f(1, "svfreimitvorsorge", 1, e.svfreimitvorsorge2, false, false);
    f(1, "steuerfreizuschusskv", 0, e.steuerfreizurv1, false, false);
    f(1, "steuerfreizuschusskv", 1, e.steuerfreizurv2, false, false);
    f(2, "arbeitkm", 0, w.arbeitkm1, false, false);
    f(2, "arbeitkm", 1, w.arbeitkm2, false, false);
    f(2, "tagemitpkw", 0, w.tagemitpkw1, false, false);
    f(2, "tagemitpkw", 1, w.tagemitpkw2, false, false);
    f(2, "tagemitsonstigem", 0, w.tagemitsonstigem1, false, false);
    f(2, "tagemitsonstigem", 1, w.tagemitsonstigem2, false, false);
    f(2, "dienstreisefahrzeug", 0, w.dienstreisefahrzeug1, false, false);
    f(2, "dienstreisefahrzeug", 1, w.dienstreisefahrzeug2, false, false);
    f(2, "dienstreisekm", 0, w.dienstreisekm1, false, false);
    f(2, "dienstreisekm", 1, w.dienstreisekm2, false, false);
    f(2, "dienstreise24h", 0, w.dienstreise24h1, false, false);
    f(2, "dienstreise24h", 1, w.dienstreise24h2, false, false);
    f(2, "dienstreise14h", 0, w.dienstreise14h1, false, false);
    f(2, "dienstreise14h", 1, w.dienstreise14h2, false, false);
    f(2, "dienstreise8h", 0, w.dienstreise8h1, false, false);
    f(2, "dienstreise8h", 1, w.dienstreise8h2, false, false);
    f(2, "kontofuehrung", 0, w.kontofuehrung1, false, false);
    f(2, "kontofuehrung", 1, w.kontofuehrung2, false, false);
    f(2, "arbeitsmittel", 0, w.arbeitsmittel1, false, true);
    f(2, "arbeitsmittel", 1, w.arbeitsmittel2, false, true);
    f(2, "berufsverbaende", 0, w.berufsverbaende1, false, true);
    f(2, "berufsverbaende", 1, w.berufsverbaende2, false, true);
    f(2, "bewerbung", 0, w.bewerbung1, false, true);
    f(2, "bewerbung", 1, w.bewerbung2, false, true);
    f(2, "haushaltumzug", 0, w.haushaltumzug1, false, true);
    f(2, "haushaltumzug", 1, w.haushaltumzug2, false, true);
    f(2, "einsatzwechsel", 0, w.einsatzwechsel1, false, true);
    f(2, "einsatzwechsel", 1, w.einsatzwechsel2, false, true);
    f(2, "unfall", 0, w.unfall1, false, true);
    f(2, "unfall", 1, w.unfall2, false, true);
    f(2, "fahrtenaufwendung", 0, w.fahrtenaufwendung1, false, false);
    f(2, "fahrtenaufwendung", 1, w.fahrtenaufwendung2, false, false);
    f(2, "erstattungen", 0, w.erstattungen1, false, false);
    f(2, "erstattungen", 1, w.erstattungen2, false, false);
    f(2, "summe", 0, w.summe1, false, false);
    f(2, "summe", 1, w.summe2, false, false);
    f(3, "kapitalsteuerfrei", -1, k.kapitalsteuerfrei, false, true);
    f(3, "werbungskosten", -1, k.werbungskosten, false, true);
    f(3, "selbstarbeit", -1, k.selbstarbeit, false, true);
    f(3, "gewerbe", -1, k.gewerbe, false, true);
    f(3, "landforst", -1, k.landforst, false, true);
    f(3, "vermietung", -1, k.vermietung, false, true);
    f(3, "sonstiges", -1, k.sonstiges, false, true);
    f(3, "summe", -1, k.summe, false, false);
    f(4, "abziehbar", -1, s.abziehbar, false, true);
    f(4, "spenden", -1, s.spenden, false, true);
    f(4, "schulgeld", -1, s.schulgeld, false, true);
    f(4, "riestereigen", -1, s.riestereigen, false, false);
    f(4, "riesterzulage", -1, s.riesterzulage, false, false);
    f(4, "pflegefreiwillig", -1, s.pflegefreiwillig, false, false);
    f(4, "vskapitalwahl", -1, s.vskapitalwahl, false, false);
    f(4, "vsohnekapitalwahl", -1, s.vsohnekapitalwahl, false, true);
    f(4, "rueruprente", -1, s.rueruprente, false, false);
    f(4, "steufreiagbeitrag", -1, s.steuerfreiagbeitrag, false, false);
    f(5, "agbelastungen", -1, a.agbelastungen, false, true);
    f(5, "andereabzuege", -1, a.andereabzuege, false, false);
    f(5, "vorauszahlungen", -1, a.vorauszahlungen, false, true);
    f(5, "progressionsvb", -1, a.progressionsvb, false, true);
}

const QLocale& Zahlen()
{
    static const QLocale l = [] {
        QLocale g = GermanFormats();
        g.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return g;
    }();
    return l;
}

QString BetragText(double v)
{
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString FestText(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

int Ganzzahl(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        throw XmlFehler{kXmlInvalid, QStringLiteral("keine Zahl: \"%1\"").arg(text)};
    return v;
}

double Betrag(const QString& text)
{
    bool ok = false;
    const double v = Zahlen().toDouble(text, &ok);
    if (!ok)
        throw XmlFehler{kXmlInvalid, QStringLiteral("kein Betrag: \"%1\"").arg(text)};
    return v;
}

double Datum(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    if (!text.contains(QLatin1Char('T')))
        return -1;
    return ISOToDateTime(text);
}

QString Attribut(const QDomElement& e, const char* name)
{
    const QString n = QString::fromLatin1(name);
    if (!e.hasAttribute(n))
        throw XmlFehler{kXmlInvalid, QStringLiteral("%1 ohne Attribut %2").arg(e.tagName(), n)};
    return e.attribute(n);
}

QDomElement AddElement(QDomDocument& doc, QDomNode parent, const QString& name, const QStringList& attribute, const QString& text)
{
    QDomElement e = doc.createElement(name);
    e.appendChild(doc.createTextNode(text));
    for (const QString& line : attribute) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString n = eq < 0 ? line : line.left(eq);
        const QString v = eq < 0 ? QString() : line.mid(eq + 1);
        if (n.isEmpty() || v.isEmpty())
            throw XmlFehler{kXmlAttribute, QStringLiteral("Fehler: %1").arg(int(kXmlAttribute))};
        e.setAttribute(n, v);
    }
    parent.appendChild(e);
    return e;
}

void AddItems(QDomDocument& doc, QDomNode parent, const TSteuerItemList* items, bool classify, int person, int kategorie)
{
    if (!items)
        return;
    if (person != 0 && CountSteuerItems(items, kategorie, person) == 0)
        return;
    QDomElement list = AddElement(doc, parent, QStringLiteral("items"), {}, QString());
    for (const TSteuerItem& original : *items) {
        if (person != 0 && (original.kategorieid != kategorie || original.steuerrelevanz != person))
            continue;
        TSteuerItem i = original;
        if (classify)
            ClassifySteuerItem(i);
        QDomElement e = AddElement(doc, list, QStringLiteral("item"), {}, QString());
        AddElement(doc, e, QStringLiteral("dbid"), {}, QString::number(i.dbid));
        AddElement(doc, e, QStringLiteral("pxid"), {}, QString::number(i.pxid));
        AddElement(doc, e, QStringLiteral("kategorieid"), {}, QString::number(i.kategorieid));
        AddElement(doc, e, QStringLiteral("kategoriename"), {}, i.kategoriename.left(kMaxKategorieName));
        AddElement(doc, e, QStringLiteral("buchungstag"), {}, DateTimeToISO(i.buchungstag));
        AddElement(doc, e, QStringLiteral("betrag"), {}, FestText(i.betrag));
        AddElement(doc, e, QStringLiteral("steuerrelevanz"), {}, QString::number(i.steuerrelevanz));
        AddElement(doc, e, QStringLiteral("abschreibungmoeglich"), {}, QString::number(i.abschreibungmoeglich ? 1 : 0));
        if (i.abschreibungmoeglich) {
            AddElement(doc, e, QStringLiteral("abschreibungnutzen"), {}, QString::number(i.abschreibungnutzen ? 1 : 0));
            AddElement(doc, e, QStringLiteral("abschreibungbetrag"), {}, FestText(i.abschreibungbetrag));
            AddElement(doc, e, QStringLiteral("abschreibungdauer"), {}, QString::number(i.abschreibungdauer));
        }
    }
}

int ChildElementCount(const QDomNode& n)
{
    int count = 0;
    for (QDomNode c = n.firstChild(); !c.isNull(); c = c.nextSibling())
        count += c.isElement() ? 1 : 0;
    return count;
}

// Creates the items of the elements (those with fewer than eight children are skipped) into out.
void GetSteuerItems(TSteuerItemList& out, const QList<QDomElement>& elements, bool classify)
{
    int created = 0;
    for (const QDomElement& e : elements) {
        if (ChildElementCount(e) < 8)
            continue;
        TSteuerItem item;
        item.dbid = -1;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            const QString n = c.tagName();
            const QString t = c.text();
            if (n == QLatin1String("dbid"))
                item.dbid = Ganzzahl(t);
            else if (n == QLatin1String("kategorieid"))
                item.kategorieid = Ganzzahl(t);
            else if (n == QLatin1String("pxid"))
                item.pxid = Ganzzahl(t);
            else if (n == QLatin1String("steuerrelevanz"))
                item.steuerrelevanz = std::uint8_t(Ganzzahl(t));
            else if (n == QLatin1String("abschreibungmoeglich"))
                item.abschreibungmoeglich = (Ganzzahl(t) & 0xFF) != 0;
            else if (n == QLatin1String("kategoriename"))
                item.SetKategorieName(t);
            else if (n == QLatin1String("buchungstag"))
                item.buchungstag = Datum(t);
            else if (n == QLatin1String("betrag"))
                item.betrag = Betrag(t);
            else if (item.abschreibungmoeglich && n == QLatin1String("abschreibungnutzen"))
                item.abschreibungnutzen = (Ganzzahl(t) & 0xFF) != 0;
            else if (item.abschreibungmoeglich && n == QLatin1String("abschreibungdauer"))
                item.abschreibungdauer = Ganzzahl(t);
            else if (item.abschreibungmoeglich && n == QLatin1String("abschreibungbetrag"))
                item.abschreibungbetrag = Betrag(t);
        }
        if (classify)
            ClassifySteuerItem(item);
        out.append(item);
        ++created;
    }
    if (!elements.isEmpty())
        Log(QStringLiteral("GetSteuerItems: creating %1 Steueritems (%2)").arg(created).arg(out.size()));
}

QList<QDomElement> ItemElemente(const QDomElement& parent)
{
    QList<QDomElement> list;
    const QDomNodeList nodes = parent.elementsByTagName(QStringLiteral("item"));
    for (int i = 0; i < nodes.count(); ++i)
        list << nodes.item(i).toElement();
    return list;
}

// Text and attribute values: markup characters escaped, everything outside ISO-8859-1 as a
// character reference, so the bytes are ISO-8859-1 whatever the text holds.
void Escape(QString& out, const QString& text, bool attribute)
{
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    for (; p < end; ++p) {
        const char16_t c = p->unicode();
        if (c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"') {
            out += *p;
            continue;
        }
        switch (c) {
        case '&': out += QLatin1String("&amp;"); continue;
        case '<': out += QLatin1String("&lt;"); continue;
        case '>': out += QLatin1String("&gt;"); continue;
        case '"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            continue;
        default: break;
        }
        if (QChar::isHighSurrogate(c) && p + 1 < end && p[1].isLowSurrogate()) {
            out += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, p[1].unicode()));
            ++p;
        } else if (c > 0xFF || (attribute && (c == '\t' || c == '\n' || c == '\r'))) {
            out += QStringLiteral("&#%1;").arg(uint(c));
        } else {
            out += *p;
        }
    }
}

bool HasContent(const QDomElement& e)
{
    for (QDomNode c = e.firstChild(); !c.isNull(); c = c.nextSibling())
        if (c.isElement() || !c.nodeValue().isEmpty())
            return true;
    return false;
}

void Serialize(QString& out, const QDomElement& e)
{
    const QString tag = e.tagName();
    out += QLatin1Char('<');
    out += tag;
    const QDomNamedNodeMap attrs = e.attributes();
    if (!attrs.isEmpty()) {
        static const QString order[] = {QStringLiteral("id"), QStringLiteral("refid"), QStringLiteral("value")};
        const auto write = [&](const QDomNode& a) {
            out += QLatin1Char(' ');
            out += a.nodeName();
            out += QLatin1String("=\"");
            Escape(out, a.nodeValue(), true);
            out += QLatin1Char('"');
        };
        for (const QString& name : order)
            if (const QDomNode a = attrs.namedItem(name); !a.isNull())
                write(a);
        for (int i = 0; i < attrs.count(); ++i) {
            const QDomNode a = attrs.item(i);
            if (a.nodeName() != order[0] && a.nodeName() != order[1] && a.nodeName() != order[2])
                write(a);
        }
    }
    if (!HasContent(e)) {
        out += QLatin1String("/>");
        return;
    }
    out += QLatin1Char('>');
    for (QDomNode c = e.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (c.isElement())
            Serialize(out, c.toElement());
        else if (c.isText() || c.isCDATASection())
            Escape(out, c.nodeValue(), false);
    }
    out += QLatin1String("</");
    out += tag;
    out += QLatin1Char('>');
}

bool WritePlain(const QString& file, const QByteArray& bytes)
{
    QSaveFile f(file);
    return f.open(QIODevice::WriteOnly) && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && f.write(bytes) == bytes.size() && f.commit();
}

} // namespace

bool TXMLSteuer::LoadTemplate()
{
    return m_doc.setContent(QByteArray(kTemplate)) && !m_doc.documentElement().isNull();
}

QByteArray TXMLSteuer::ToBytes() const
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    if (!m_doc.documentElement().isNull())
        Serialize(out, m_doc.documentElement());
    return out.toLatin1();
}

int TXMLSteuer::LoadXML(const QString& file)
{
    if (!QFileInfo::exists(file)) {
        Log(QStringLiteral("loading xml: file (%1) does not exist.").arg(file));
        return kXmlFileMissing;
    }
    bool encrypted = false;
    if (!IsEncryptedFile(file, encrypted))
        return kXmlReadError;
    Log(QStringLiteral("loading xml: file (%1) encrypt=%2").arg(file).arg(encrypted ? 1 : 0));
    QByteArray bytes;
    QString why;
    if (encrypted) {
        if (!DecryptFromFile(file, bytes, &why)) {
            Log(QStringLiteral("loading xml: ") + why);
            return kXmlReadError;
        }
    } else {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxDataFileBytes)
            return kXmlReadError;
        bytes = f.readAll();
    }
    // No document type: nothing of the file may define entities or name outside resources.
    QXmlStreamReader scan(bytes);
    while (!scan.atEnd()) {
        const QXmlStreamReader::TokenType t = scan.readNext();
        if (t == QXmlStreamReader::DTD) {
            Log(QStringLiteral("XML-Parser error: DTD nicht erlaubt"));
            return kXmlParseError;
        }
        if (t == QXmlStreamReader::StartElement)
            break;
    }
    QDomDocument doc;
    QString reason;
    int line = 0, column = 0;
    if (!doc.setContent(bytes, false, &reason, &line, &column)) {
        Log(QStringLiteral("XML-Parser error: %1(line %2)\n").arg(reason.trimmed()).arg(line));
        return kXmlParseError;
    }
    m_doc = doc;
    return kXmlOk;
}

int TXMLSteuer::SaveXML(const QString& file, bool crypt)
{
    Log(QStringLiteral("saving xml: file (%1) encrypt=%2").arg(file).arg(crypt ? 1 : 0));
    const QByteArray bytes = ToBytes();
    QString why;
    const bool ok = crypt ? EncryptToFile(bytes, file, &why) : WritePlain(file, bytes);
    if (!ok) {
        Log(QStringLiteral("saving xml: ") + why);
        return kXmlWriteError;
    }
    return kXmlOk;
}

int TXMLSteuer::PutUserDataToXML(const TSteuerfall* fall, const TSteuerItemList* items)
{
    Log(QStringLiteral("building user data xml tree"));
    if (!fall || !LoadTemplate())
        return kXmlNoData;
    try {
        QDomElement root = m_doc.documentElement();
        QDomElement sections[std::size(kAbschnitte)];
        for (size_t i = 0; i < std::size(kAbschnitte); ++i)
            sections[i] = AddElement(m_doc, root, QString::fromLatin1(kAbschnitte[i].name), {}, QString());
        Felder(*fall, [&](int section, const char* name, int id, const auto& field, bool isDate, bool withItems) {
            using T = std::remove_cv_t<std::remove_reference_t<decltype(field)>>;
            QStringList attrs;
            if (id >= 0)
                attrs << QStringLiteral("id=%1").arg(id);
            int refid = 0;
            if constexpr (std::is_same_v<T, TSteuerBetrag>) {
                refid = field.refid;
                attrs << QStringLiteral("refid=%1").arg(field.refid) << QStringLiteral("value=") + BetragText(field.value);
            } else if constexpr (std::is_same_v<T, double>) {
                attrs << QStringLiteral("value=") + (isDate ? DateTimeToISO(field) : BetragText(field));
            } else if constexpr (std::is_same_v<T, bool>) {
                attrs << QStringLiteral("value=%1").arg(field ? 1 : 0);
            } else {
                attrs << QStringLiteral("value=%1").arg(qlonglong(field));
            }
            QDomElement e = AddElement(m_doc, sections[section], QString::fromLatin1(name), attrs, QString());
            if (withItems)
                AddItems(m_doc, e, items, false, id == 1 ? 2 : 1, refid);
        });
    } catch (const XmlFehler& f) {
        Log(f.text);
        return f.code == kXmlAttribute ? kXmlBuildError : f.code;
    }
    return kXmlOk;
}

int TXMLSteuer::PutItemsToXML(const TSteuerItemList* items)
{
    Log(QStringLiteral("building items data xml tree"));
    if (!items || !LoadTemplate())
        return kXmlNoData;
    try {
        AddItems(m_doc, m_doc.documentElement(), items, true, 0, 0);
    } catch (const XmlFehler& f) {
        Log(f.text);
        return kXmlBuildError;
    }
    return kXmlOk;
}

int TXMLSteuer::GetUserDataFromXML(TSteuerfall* fall, TSteuerItemList* items, int& year)
{
    Log(QStringLiteral("parsing user xml tree"));
    if (!fall)
        return kXmlNoData;
    try {
        const QDomElement root = m_doc.documentElement();
        if (root.isNull() || root.tagName() != QLatin1String("taxviewer"))
            throw XmlFehler{kXmlInvalid, QStringLiteral("Fehler: %1").arg(int(kXmlInvalid))};
        TSteuerfall neu = *fall;
        TSteuerItemList neueItems;
        for (int s = 0; s < int(std::size(kAbschnitte)); ++s) {
            const QDomElement section =
                m_doc.elementsByTagName(QString::fromLatin1(kAbschnitte[s].name)).item(0).toElement();
            if (section.isNull() || ChildElementCount(section) < kAbschnitte[s].minimum)
                throw XmlFehler{kXmlInvalid, QStringLiteral("Fehler: %1").arg(int(kXmlInvalid))};
            for (QDomElement c = section.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
                const QString tag = c.tagName();
                int childId = -2; // read once, when a field of this name has an id
                Felder(neu, [&](int section, const char* name, int id, auto& field, bool isDate, bool withItems) {
                    if (section != s || tag != QLatin1String(name))
                        return;
                    if (id >= 0) {
                        if (childId == -2)
                            childId = Ganzzahl(Attribut(c, "id"));
                        if (childId != id)
                            return;
                    }
                    using T = std::remove_reference_t<decltype(field)>;
                    const QString value = Attribut(c, "value");
                    if constexpr (std::is_same_v<T, TSteuerBetrag>) {
                        if (c.hasAttribute(QStringLiteral("refid")))
                            field.refid = Ganzzahl(c.attribute(QStringLiteral("refid")));
                        field.value = Betrag(value);
                    } else if constexpr (std::is_same_v<T, double>) {
                        field = isDate ? Datum(value) : Betrag(value);
                    } else if constexpr (std::is_same_v<T, bool>) {
                        field = (Ganzzahl(value) & 0xFF) != 0;
                    } else {
                        field = T(Ganzzahl(value));
                    }
                    if (withItems && items)
                        GetSteuerItems(neueItems, ItemElemente(c), false);
                });
            }
        }
        *fall = neu;
        year = neu.grunddaten.steuerjahr;
        if (items)
            items->append(neueItems);
    } catch (const XmlFehler& f) {
        Log(f.text);
        return kXmlInvalid;
    }
    return kXmlOk;
}

int TXMLSteuer::GetItemsFromXML(TSteuerItemList* items)
{
    Log(QStringLiteral("reading items xml tree"));
    if (!items)
        return kXmlNoData;
    const QDomElement root = m_doc.documentElement();
    const QDomElement first = root.firstChildElement();
    if (root.tagName() != QLatin1String("taxviewer") || first.isNull() || first != root.firstChild().toElement()
        || first.tagName() != QLatin1String("items"))
        return kXmlInvalid;
    try {
        TSteuerItemList neu;
        GetSteuerItems(neu, ItemElemente(first), true);
        items->append(neu);
    } catch (const XmlFehler& f) {
        Log(f.text);
        return kXmlInvalid;
    }
    return kXmlOk;
}

} // namespace px::taxview
