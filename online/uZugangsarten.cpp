#include "online/uZugangsarten.h"

#include "base/AccountTexts.h"

namespace px::online {

const QStringList& BekannteZugangsarten()
{
    static const QStringList keys{QStringLiteral("PIN-TAN_Mirondo"),     QStringLiteral("PIN-TAN_Internet"), QStringLiteral("PIN-TAN_Web"),
                                  QStringLiteral("PIN-TAN_OpenVeltrum"), QStringLiteral("PIN-TAN_OpenConsors"), QStringLiteral("HBCI"),
                                  QStringLiteral("HBCI_PLUS")};
    return keys;
}

bool ReadZugangsArten(const TBCNode& zugangsArten, tKeyValueBearbeitung& kv)
{
    int n = 0;
    for (const QString& key : BekannteZugangsarten())
        if (!zugangsArten.FirstChild(key).IsNull())
            kv.AddStringIdx(QStringLiteral("ZugangsArt"), key, ++n);
    kv.AddString(QStringLiteral("XmlZugangsArt"), zugangsArten.Xml());
    return true;
}

void ReadZugangsArtenXml(const QString& xml, tKeyValueBearbeitung& kv)
{
    TBCAntwort doc;
    if (doc.Laden(xml))
        ReadZugangsArten(doc.Wurzel().FirstChild(QStringLiteral("ZugangsArten")), kv);
}

QString GetZugangsartGVsXml(const QString& xml, const QString& key)
{
    TBCAntwort doc;
    if (!doc.Laden(xml))
        return QString();
    return doc.Wurzel().Select(QStringLiteral("ZugangsArten/") + key + QStringLiteral("/GVs")).Xml();
}

QString GetZugangsartParamsXml(const QString& xml, const QString& key, int& anzahl)
{
    anzahl = 0;
    TBCAntwort doc;
    if (!doc.Laden(xml))
        return QString();
    QString out;
    for (const TBCNode& p : doc.Wurzel().Select(QStringLiteral("ZugangsArten/") + key).Children(QStringLiteral("Params"))) {
        out += p.Xml();
        ++anzahl;
    }
    return out;
}

void ReadZugangsartParams(const QString& paramsXml, tKeyValueBearbeitung& kv, bool behalten)
{
    if (!behalten)
        kv.Clear();
    kv.AddInteger(QStringLiteral("ParamAnzahl"), 0);
    TBCAntwort doc;
    if (!doc.Laden(QStringLiteral("<Parameter>") + paramsXml + QStringLiteral("</Parameter>")))
        return;
    int n = 0;
    for (const TBCNode& p : doc.Wurzel().FirstChild(QStringLiteral("Parameter")).Children(QStringLiteral("Params"))) {
        ++n;
        kv.AddStringIdx(QStringLiteral("Label"), XmlGetNodeText(p, QStringLiteral("ParamName")), n);
        kv.AddStringIdx(QStringLiteral("Type"), XmlGetNodeText(p, QStringLiteral("ParamType"), QStringLiteral("an")), n);
        kv.AddIntegerIdx(QStringLiteral("LaengeMax"), XmlGetNodeInt(p, QStringLiteral("MaxLength"), 30), n);
        kv.AddBooleanIdx(QStringLiteral("Pflichtfeld"), !XmlNodeExists(p, QStringLiteral("Optional")), n);
        kv.AddBooleanIdx(QStringLiteral("Crypt"), XmlNodeExists(p, QStringLiteral("Crypted")), n);
        kv.AddStringIdx(QStringLiteral("Default"), XmlGetNodeText(p, QStringLiteral("DefaultValue")), n);
    }
    kv.SetInteger(QStringLiteral("ParamAnzahl"), n);
}

int GetGvKAZ(const QString& gvsXml, int def)
{
    TBCAntwort doc;
    if (!doc.Laden(gvsXml))
        return def;
    return XmlGetNodeInt(doc.Wurzel(), QStringLiteral("GVs/KAZ"), def);
}

bool ZugangsartHasGVs(const QString& xml, const QString& keyOderBeschreibung)
{
    if (keyOderBeschreibung == QLatin1String("Online, Serverabfrage ") ||
        keyOderBeschreibung == QLatin1String("Online, Sicherheitsmedium unbekannt, Serverabfrage"))
        return false;
    const QString key = ZugangsartSchluessel(keyOderBeschreibung, true);
    TBCAntwort doc;
    // A text that does not load is an offer without content.
    if (!doc.Laden(xml))
        return false;
    return XmlNodeExists(doc.Wurzel(), QStringLiteral("ZugangsArten/") + key + QStringLiteral("/GVs"));
}

TAvailableBanks::TAvailableBanks(const TBCNode& availableBanks)
{
    for (TBCNode b = availableBanks.FirstChild(); !b.IsNull(); b = b.NextSibling())
        m_banks.push_back({XmlGetNodeText(b, QStringLiteral("BLZ")), XmlGetNodeText(b, QStringLiteral("Name")),
                           XmlGetNodeText(b, QStringLiteral("FullName")), XmlGetNodeText(b, QStringLiteral("Waehrung"))});
}

} // namespace px::online
