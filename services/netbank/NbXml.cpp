#include "services/netbank/NbXml.h"

#include "base/XmlLimits.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <cmath>

namespace px::services::netbank {

namespace {

constexpr int kMaxPurposeKey = 13;
const TXmlLimits kAnswerLimits{64, 4 << 20};

void Text(QXmlStreamWriter& w, const QString& name, const QString& value)
{
    if (value.isEmpty())
        w.writeEmptyElement(name);
    else
        w.writeTextElement(name, value);
}

// name, or name_index for an indexed entry.
QString Key(const QString& name, int index)
{
    return index == 0 ? name : name + QLatin1Char('_') + QString::number(index);
}

// One order element from the keys of order `index` (0: the plain keys of a single order).
bool WriteOrder(QXmlStreamWriter& w, const QString& element, const tKeyValueBearbeitung& r, int index)
{
    QString amount;
    if (!AmountToXml(r.GetString(Key(QStringLiteral("Betrag"), index)), amount))
        return false;
    w.writeStartElement(element);
    w.writeStartElement(QStringLiteral("Empfaenger"));
    Text(w, QStringLiteral("Name"), r.GetString(Key(QStringLiteral("EzName"), index)));
    Text(w, QStringLiteral("BLZ"), r.GetString(Key(QStringLiteral("EzBlz"), index)));
    Text(w, QStringLiteral("KontoNummer"), r.GetString(Key(QStringLiteral("EzKontoNr"), index)));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("Betrag"));
    w.writeAttribute(QStringLiteral("Waehrung"), r.GetString(Key(QStringLiteral("BWaehrung"), index)));
    w.writeCharacters(amount);
    w.writeEndElement();
    // Every purpose line present is sent in order, also after a missing one.
    for (int line = 0; line <= kMaxPurposeKey; ++line) {
        const QString value = r.GetString(Key(QStringLiteral("VZweck%1").arg(line), index));
        if (!value.isEmpty())
            w.writeTextElement(QStringLiteral("Zweck"), value);
    }
    w.writeEndElement();
    return true;
}

QString Serialised(const QDomNode& node)
{
    QString out;
    QTextStream s(&out);
    node.save(s, -1);
    return out;
}

} // namespace

QString NewLoginRequest(const QString& userName, const QString& password)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("BC_REQUEST"));
    w.writeStartElement(QStringLiteral("Login"));
    w.writeTextElement(QStringLiteral("Client"), QStringLiteral("PX.exe"));
    if (!userName.isEmpty())
        w.writeTextElement(QStringLiteral("UserName"), userName);
    if (!password.isEmpty())
        w.writeTextElement(QStringLiteral("Password"), password);
    w.writeEndElement();
    w.writeEndElement();
    return out;
}

QString NewLogoutRequest()
{
    return QStringLiteral("<BC_REQUEST><Logout/></BC_REQUEST>");
}

bool AmountToXml(const QString& text, QString& out)
{
    static const QRegularExpression german(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    const QString t = text.trimmed();
    if (!german.match(t).hasMatch())
        return false;
    QString plain = t;
    plain.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e13)
        return false;
    const long long cents = std::llround(value * 100.0 + (value >= 0 ? 1e-9 : -1e-9));
    out = QString::asprintf("%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100, std::llabs(cents) % 100);
    return true;
}

std::int32_t BuildOrderRequest(const tKeyValueBearbeitung& r, QString& xml)
{
    xml.clear();
    const QString aktion = r.GetString(QStringLiteral("Aktion"));
    const bool single = aktion == QLatin1String("UEB") || aktion == QLatin1String("LAS");
    const bool collective = aktion == QLatin1String("SUB") || aktion == QLatin1String("SLA");
    if (!single && !collective)
        return kRcBadKind;
    const bool debit = aktion == QLatin1String("LAS") || aktion == QLatin1String("SLA");
    const QString order = debit ? QStringLiteral("LASTSCHRIFT") : QStringLiteral("UEBERWEISUNG");

    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("BC_REQUEST"));
    w.writeStartElement(QStringLiteral("BusinessTransaction"));
    w.writeStartElement(QStringLiteral("Ausgangskonto"));
    Text(w, QStringLiteral("BLZ"), r.GetString(QStringLiteral("Blz")));
    Text(w, QStringLiteral("KontoNummer"), r.GetString(QStringLiteral("KontoNr")));
    Text(w, QStringLiteral("KontoTyp"), r.GetString(QStringLiteral("KontoTyp")));
    Text(w, QStringLiteral("Waehrung"), r.GetString(QStringLiteral("Waehrung")));
    Text(w, QStringLiteral("ZugangsArt"), r.GetString(QStringLiteral("ZugangsArt")));
    w.writeEndElement();
    if (single) {
        if (!WriteOrder(w, order, r, 0))
            return kRcBadAmount;
    } else {
        w.writeStartElement(debit ? QStringLiteral("SAMMELLASTSCHRIFT") : QStringLiteral("SAMMELUEBERWEISUNG"));
        const int count = r.GetIntegerDef(QStringLiteral("Anzahl"), 0);
        for (int n = 1; n <= count; ++n)
            if (!WriteOrder(w, order, r, n))
                return kRcBadAmount;
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    xml = out;
    return 0;
}

QString AddNoValidation(const QString& xml)
{
    if (CheckXmlLimits(xml, kAnswerLimits) != TXmlCheck::Ok)
        return xml;
    QDomDocument doc;
    if (!doc.setContent(xml))
        return xml;
    QDomElement bt = doc.documentElement().firstChildElement(QStringLiteral("BusinessTransaction"));
    if (doc.documentElement().tagName() != QLatin1String("BC_REQUEST") || bt.isNull())
        return xml;
    bt.appendChild(doc.createElement(QStringLiteral("NoValidation")));
    return Serialised(doc.documentElement());
}

void ParseResponse(const QString& text, tKeyValueBearbeitung& rec)
{
    rec.Clear();
    rec.AddInteger(QStringLiteral("RC"), -1);
    QString why;
    QDomDocument doc;
    QString error;
    int line = 0, column = 0;
    const TXmlCheck check = CheckXmlLimits(text, kAnswerLimits, &why);
    if (check != TXmlCheck::Ok || text.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive)
        || !doc.setContent(text, &error, &line, &column)) {
        const int code = check == TXmlCheck::Ok ? line : int(check);
        rec.SetInteger(QStringLiteral("RC"), -1);
        rec.AddString(QStringLiteral("RCText"), QStringLiteral("XML-Parser Error %1: %2Evtl. handelt es sich um ein Verbindungsproblem (Server).")
                                                    .arg(code)
                                                    .arg(error.isEmpty() ? why : error));
        return;
    }
    const QDomElement root = doc.documentElement();
    const QDomElement header = root.tagName() == QLatin1String("BC_RESPONSE") ? root.firstChildElement(QStringLiteral("Header")) : QDomElement();
    if (header.isNull())
        return;
    const QString ergebnis = header.firstChildElement(QStringLiteral("Ergebnis")).text();
    rec.SetString(QStringLiteral("RC"), ergebnis);
    QString meldung = header.firstChildElement(QStringLiteral("Meldung")).text();
    const auto accepted = [](const QString& rc) { return rc == QLatin1String("RC_OK") || rc == QLatin1String("RC_WARNING"); };
    if (!accepted(ergebnis)) {
        // The header only counts the refused orders; why the bank refused each stands with the order.
        QStringList reasons;
        for (QDomElement bt = root.firstChildElement(QStringLiteral("BusinessTransaction")); !bt.isNull();
             bt = bt.nextSiblingElement(QStringLiteral("BusinessTransaction"))) {
            const QString reason = bt.attribute(QStringLiteral("Meldung"));
            if (!accepted(bt.attribute(QStringLiteral("Ergebnis"))) && !reason.isEmpty() && !reasons.contains(reason))
                reasons << reason;
        }
        if (!reasons.isEmpty())
            meldung = meldung.isEmpty() ? reasons.join(QLatin1Char('\n')) : meldung + QStringLiteral(":\n") + reasons.join(QLatin1Char('\n'));
    }
    if (!meldung.isEmpty())
        rec.AddString(QStringLiteral("RCText"), meldung);
    if (!accepted(ergebnis))
        return;

    const QDomElement admin = root.firstChildElement(QStringLiteral("AdminTransaction"));
    const QDomElement arten = admin.firstChildElement(QStringLiteral("AccountSetup"))
                                  .firstChildElement(QStringLiteral("AccountSetup1"))
                                  .firstChildElement(QStringLiteral("ZugangsArten"));
    if (!arten.isNull()) {
        static const std::pair<const char*, const char*> kinds[] = {
            {"PIN-TAN_Mirondo", "PIN/TAN Mirondo"},         {"PIN-TAN_Internet", "PIN/TAN Internet"},
            {"PIN-TAN_Web", "PIN/TAN Web"},                 {"PIN-TAN_OpenVeltrum", "PIN/TAN OpenVeltrum"},
            {"PIN-TAN_OpenConsors", "PIN/TAN OpenConsors"}, {"HBCI", "HBCI"},
            {"HBCI_PLUS", "HBCI PIN/TAN"},
        };
        int n = 0;
        for (const auto& [element, display] : kinds)
            if (!arten.firstChildElement(QString::fromLatin1(element)).isNull())
                rec.AddStringIdx(QStringLiteral("ZugangsArt"), QString::fromLatin1(display), ++n);
        rec.AddString(QStringLiteral("XmlZugangsArt"), Serialised(arten));
    }
    const QDomElement upload = admin.firstChildElement(QStringLiteral("UploadAccounts"));
    int n = 0;
    for (QDomElement a = upload.firstChildElement(QStringLiteral("Account")); !a.isNull(); a = a.nextSiblingElement(QStringLiteral("Account"))) {
        ++n;
        const QDomElement gvs = a.firstChildElement(QStringLiteral("GVs"));
        if (!gvs.isNull())
            rec.AddStringIdx(QStringLiteral("Gvs"), Serialised(gvs), n);
        const QDomElement meldungN = a.firstChildElement(QStringLiteral("Meldung"));
        if (!meldungN.isNull())
            rec.AddStringIdx(QStringLiteral("Meldung"), meldungN.text(), n);
    }
    if (n > 0)
        rec.AddInteger(QStringLiteral("Anzahl"), n);
}

} // namespace px::services::netbank
