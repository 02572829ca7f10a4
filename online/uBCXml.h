#pragma once
// The banking component's XML dialect: the toolkit every request builder and answer reader of the
// online part uses. Requests are built as DOM elements; answers are read into a compact tree made
// by one stream-reader pass, with a size and nesting limit and without any DTD or entity.
// Numbers and dates cross the wire in fixed forms, never through locale text.
#include "data/dzo/uKeyValue.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

namespace px::online {

inline const QString kClientId = QStringLiteral("PX2006");

// ---- requests ----

// A document with BC_REQUEST (not made the document element, so the text carries no declaration)
// and Header/Client in it.
void CreateBCRequest(QDomDocument& doc, QDomElement& root);
// The request text handed to the component (attributes in name order, so equal requests give equal
// texts); indented for people to read when asked.
QString RequestText(const QDomElement& root, bool eingerueckt = false);

// An element with the value as its text (none when empty), appended to parent. Without a parent
// the element stays unattached and the fault is logged.
QDomElement XmlNewElementValue(QDomDocument& doc, QDomElement parent, const QString& name, const QString& value = QString());
QDomElement XmlNewElementInt(QDomDocument& doc, QDomElement parent, const QString& name, int value);
// As above with one attribute when attrName is not empty (an empty value gives an empty attribute).
QDomElement XmlNewElementAttributeValue(QDomDocument& doc, QDomElement parent, const QString& name, const QString& value,
                                        const QString& attrValue, const QString& attrName);
void XmlSetAttributeValue(QDomElement& element, const QString& name, const QString& value);

// ---- wire forms ----

// "dd.mm.yyyy" (exactly ten characters) to "yyyy-mm-dd"; any other text gives an empty text.
QString StrToIsoDate(const QString& text);
// A day number as "yyyy-mm-dd"; the zero day and below give an empty text.
QString DateToIsoStr(double dayNumber);
// "yyyy-m-d" with one- or two-digit month and day to "dd.mm.yyyy"; anything else gives empty.
QString IsoDateToStr(const QString& iso);
QString KommaZuPunkt(const QString& text);
QString PunktZuKomma(const QString& text);
// Tab, double and single quote each become a blank.
QString StripXmlQuotes(const QString& text);
// The absolute amount rounded to cents, decimal point, no thousands mark, no trailing zeros
// (1234.5, 100).
QString BetragZuWire(double amount);
// Whether a text is a plain wire amount ("-12.5", "100"); what readers accept as an amount.
bool IstWireBetrag(const QString& text);
// The euro value: "EUR" unchanged, "DEM" divided by 1.95583, any other currency 0.
double BetragInEUR(const QString& waehrung, double betrag);

// A request or answer text fit for a log: PINs, TANs, passwords and access parameter values masked.
QString MaskiereGeheimnisse(const QString& xml);

// ---- answers ----

class TBCNode;

// A parsed answer. Loading refuses DTDs, entity references other than the predefined ones, texts
// above the size limit and nesting deeper than the depth limit.
class TBCAntwort {
public:
    static constexpr qsizetype kMaxZeichen = 64 << 20;
    static constexpr int kMaxTiefe = 32;

    bool Laden(const QString& text, QString* fehler = nullptr, qsizetype maxZeichen = kMaxZeichen);
    bool Geladen() const { return !m_nodes.empty(); }
    TBCNode Wurzel() const;
    // The first BC_RESPONSE/BusinessTransaction with that ID (or none); a run of many jobs looks up
    // each one, so the IDs are gathered once.
    TBCNode Transaktion(const QString& id) const;

private:
    friend class TBCNode;
    // Names are kept once each and texts in one buffer: an answer of many small elements costs
    // no allocation per element.
    // Offsets fit an int: answers are far below kMaxZeichen's 2^31.
    struct Attr {
        int name = 0;
        int valLen = 0;
        int valOff = 0;
    };
    struct Node {
        int name = -1;
        int textLen = 0;
        int textOff = 0;
        int firstAttr = 0, attrCount = 0;
        int firstChild = -1, lastChild = -1, next = -1;
    };
    int Intern(QStringView name);
    QString Chars(int off, int len) const { return QString(m_chars.constData() + off, len); }
    std::vector<Node> m_nodes;
    std::vector<Attr> m_attrs;
    QList<QString> m_names;
    QString m_chars;
    QHash<size_t, int> m_nameIndex;
    mutable QHash<QString, int> m_transaktionen;
    mutable bool m_transaktionenDa = false;
};

// A node of a parsed answer (or none). Paths are element names separated by "/", each optionally
// with one attribute predicate: BusinessTransaction[@ID="7"].
class TBCNode {
public:
    TBCNode() = default;
    bool IsNull() const { return !m_doc || m_idx < 0; }
    QString Name() const;
    QString Text() const;
    QString Attribute(const QString& name) const;
    bool HasAttribute(const QString& name) const;
    // The value of the first attribute, whatever its name (the currency of an amount).
    QString FirstAttribute() const;
    std::vector<std::pair<QString, QString>> AttributeList() const;
    TBCNode Select(const QString& path) const;
    TBCNode FirstChild(const QString& name = QString()) const;
    TBCNode NextSibling(const QString& name = QString()) const;
    std::vector<TBCNode> Children(const QString& name = QString()) const;
    int ChildCount(const QString& name) const;
    // The element and its content written out again (for the stored access-kind answer).
    QString Xml() const;

private:
    friend class TBCAntwort;
    TBCNode(const TBCAntwort* doc, int idx) : m_doc(doc), m_idx(idx) {}
    const TBCAntwort* m_doc = nullptr;
    int m_idx = -1;
};

QString XmlGetNodeText(const TBCNode& node, const QString& path, const QString& def = QString());
int XmlGetNodeInt(const TBCNode& node, const QString& path, int def);
double XmlGetNodeFloat(const TBCNode& node, const QString& path, double def);
bool XmlGetNodeBool(const TBCNode& node, const QString& path, bool def);
bool XmlNodeExists(const TBCNode& node, const QString& path);
QString XmlGetAttributeText(const TBCNode& node, const QString& path, const QString& attr);

// RC and RCText from BC_RESPONSE/Header; true for RC_OK, RC_WARNING and RC_PARTIALERROR.
bool ReadBCResponseHeader(const TBCAntwort& doc, tKeyValueBearbeitung& kv);
// The answer of one transaction: RC, RCText (without single quotes), UsedTan/TanText. The node is
// null when the answer has none for that ID.
bool ReadBTErgebnis(const TBCAntwort& doc, const QString& id, tKeyValueBearbeitung& kv, TBCNode& node);

// The per-kind readers: each takes the transaction node of ReadBTErgebnis and the same record. A
// reading error (an amount or date that cannot be read) is logged and makes the job fail; nothing
// is shown in the middle of a run.
bool ParseKontostand(const TBCNode& bt, tKeyValueBearbeitung& kv);
bool ParseUmsaetze(const TBCNode& bt, tKeyValueBearbeitung& kv);
bool ParseZahlung(const TBCNode& bt, tKeyValueBearbeitung& kv);
bool ParseSammelZahlung(const TBCNode& bt, tKeyValueBearbeitung& kv);
bool ParseSammelPositionen(const TBCNode& bt, tKeyValueBearbeitung& kv);
bool ParseTerminUeberwAnlegen(const TBCNode& bt, tKeyValueBearbeitung& kv);
bool ParseDauerauftragAnlegen(const TBCNode& bt, tKeyValueBearbeitung& kv);
bool ParseTerminUeberwBestand(const TBCNode& bt, tKeyValueBearbeitung& kv);
bool ParseDauerauftragBestand(const TBCNode& bt, tKeyValueBearbeitung& kv);
bool ParseTerminUeberwLoeschen(const TBCNode& bt, tKeyValueBearbeitung& kv);
bool ParseDauerauftragLoeschen(const TBCNode& bt, tKeyValueBearbeitung& kv);
bool ParseEuUeberweisung(const TBCNode& bt, tKeyValueBearbeitung& kv);
bool ParseMitteilungAnBank(const TBCNode& bt, tKeyValueBearbeitung& kv);
bool ParseDepotInhalt(const TBCNode& bt, tKeyValueBearbeitung& kv);

// The reader for an answer's kind element name (KONTOSTAND, UMSAETZE, ...); nullptr when unknown.
using TBCReader = bool (*)(const TBCNode&, tKeyValueBearbeitung&);
TBCReader ReaderFuerElement(const QString& kindElement);

// ---- admin requests (complete request texts) ----

QString BuildAccountSetup1Request(const QString& blz, int kontoTyp);
QString BuildAvailableBanksRequest(int kontoTyp);
QString BuildAccountSetup2Request(const tKeyValueBearbeitung& in);
QString BuildUploadAccountsRequest(const tKeyValueBearbeitung& in);

} // namespace px::online
