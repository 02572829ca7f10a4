#include "documents/quickentry/uTransferDatei.h"

#include "entities/quickentry/uDzoBSE.h"
#include "platform/CodePage.h"

#include <QStringList>
#include <algorithm>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace px::documents {

namespace {

const QString kWurzel = QStringLiteral("Schnellerfassung");
const QString kSatz = QStringLiteral("Datensatz");

const QStringList& BekannteListen()
{
    static const QStringList l{QStringLiteral("Fahrzeuge"), QStringLiteral("Konten"),    QStringLiteral("ZahlungsArten"),  QStringLiteral("Kategorien"),
                               QStringLiteral("Empfänger"), QStringLiteral("DokumentArt"), QStringLiteral("Belege"),       QStringLiteral("Dokumente"),
                               QStringLiteral("Tankquittungen"), QStringLiteral("Merkzettel")};
    return l;
}

bool Fehler(QString& fehler, const QString& text)
{
    fehler = text;
    return false;
}

// A document record: its extension and its embedded file must be acceptable.
bool DokumentPruefen(const TTransferSatz& s, QString& fehler)
{
    const bool original = s.Wert(QStringLiteral("Original")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                          s.Wert(QStringLiteral("Original")) == QLatin1String("-1");
    const QString ext = s.Wert(QStringLiteral("DateiExt"));
    if ((!original || !ext.isEmpty()) && !IstBseDateiExt(ext))
        return Fehler(fehler, QStringLiteral("Die Dateiendung \"%1\" eines Dokuments ist nicht zulässig.").arg(ext.left(40)));
    if (s.Hat(QStringLiteral("Datei"))) {
        QByteArray daten;
        if (!DecodeBseDatei(s.Wert(QStringLiteral("Datei")).toLatin1(), daten))
            return Fehler(fehler, QStringLiteral("Die Datei eines Dokuments ist beschädigt oder zu groß."));
    }
    return true;
}

} // namespace

QString TTransferSatz::Wert(const QString& name) const
{
    for (const auto& [n, w] : felder)
        if (n == name)
            return w;
    return {};
}

bool TTransferSatz::Hat(const QString& name) const
{
    for (const auto& f : felder)
        if (f.first == name)
            return true;
    return false;
}

const TTransferListe* TTransferDaten::Liste(const QString& name) const
{
    for (const TTransferListe& l : listen)
        if (l.name == name)
            return &l;
    return nullptr;
}

TTransferListe& TTransferDaten::ListeAnlegen(const QString& name)
{
    for (TTransferListe& l : listen)
        if (l.name == name)
            return l;
    listen.append(TTransferListe{name, {}});
    return listen.last();
}

int TTransferDaten::AnzahlErfasst() const
{
    int n = 0;
    for (const TTransferListe& l : listen)
        if (IstErfassungsliste(l.name))
            n += int(l.saetze.size());
    return n;
}

bool IstErfassungsliste(const QString& name)
{
    return name == QLatin1String("Belege") || name == QLatin1String("Dokumente") || name == QLatin1String("Tankquittungen") ||
           name == QLatin1String("Merkzettel");
}

bool TransferLesen(const QByteArray& bytes, TTransferDaten& daten, QString& fehler)
{
    daten = {};
    if (bytes.size() > kTransferMaxBytes)
        return Fehler(fehler, QStringLiteral("Die Transferdatei ist zu groß."));
    TTransferDaten d;
    QXmlStreamReader x(bytes);
    // Entities are XML's own five and character references; nothing is fetched or expanded.
    x.setNamespaceProcessing(false);
    int tiefe = 0;
    TTransferListe* liste = nullptr;
    TTransferSatz satz;
    QString feld, text;
    bool wurzel = false;
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::DTD:
            return Fehler(fehler, QStringLiteral("Die Transferdatei enthält eine Dokumenttypdefinition."));
        case QXmlStreamReader::EntityReference:
            return Fehler(fehler, QStringLiteral("Die Transferdatei enthält einen unbekannten Verweis."));
        case QXmlStreamReader::StartElement: {
            const QString name = x.name().toString();
            ++tiefe;
            if (tiefe == 1) {
                if (name != kWurzel)
                    return Fehler(fehler, QStringLiteral("Die Datei ist keine Transferdatei der Schnellerfassung."));
                wurzel = true;
            } else if (tiefe == 2) {
                if (!BekannteListen().contains(name))
                    return Fehler(fehler, QStringLiteral("Die Transferdatei enthält die unbekannte Liste \"%1\".").arg(name.left(40)));
                liste = &d.ListeAnlegen(name);
            } else if (tiefe == 3) {
                if (name != kSatz)
                    return Fehler(fehler, QStringLiteral("Die Transferdatei enthält das unbekannte Element \"%1\".").arg(name.left(40)));
                satz = {};
            } else if (tiefe == 4) {
                feld = name;
                text.clear();
            } else {
                return Fehler(fehler, QStringLiteral("Die Transferdatei ist zu tief verschachtelt."));
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (tiefe == 4) {
                text += x.text();
                if (text.size() > kTransferMaxBytes)
                    return Fehler(fehler, QStringLiteral("Die Transferdatei ist zu groß."));
            }
            break;
        case QXmlStreamReader::EndElement:
            if (tiefe == 4) {
                satz.felder.append({feld, text});
            } else if (tiefe == 3 && liste) {
                if (liste->name == QLatin1String("Dokumente") && !DokumentPruefen(satz, fehler))
                    return false;
                liste->saetze.append(satz);
            }
            --tiefe;
            break;
        default:
            break;
        }
    }
    if (x.hasError())
        return Fehler(fehler, QStringLiteral("Die Transferdatei ist beschädigt: %1").arg(x.errorString()));
    if (!wurzel)
        return Fehler(fehler, QStringLiteral("Die Datei ist keine Transferdatei der Schnellerfassung."));
    daten = std::move(d);
    return true;
}

QByteArray TransferSchreiben(const TTransferDaten& daten)
{
    QString xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartElement(kWurzel);
    for (const TTransferListe& l : daten.listen) {
        w.writeStartElement(l.name);
        for (const TTransferSatz& s : l.saetze) {
            w.writeStartElement(kSatz);
            for (const auto& [name, wert] : s.felder)
                w.writeTextElement(name, wert);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    // What ISO-8859-1 cannot hold travels as character references.
    // Most files hold nothing beyond ISO-8859-1: they go out as they are.
    const bool nurLatin1 = std::all_of(xml.cbegin(), xml.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (nurLatin1)
        return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n") + xml.toLatin1() + '\n';
    QString text;
    text.reserve(xml.size());
    for (qsizetype i = 0; i < xml.size(); ++i) {
        const char32_t c = xml[i].isHighSurrogate() && i + 1 < xml.size() ? QChar::surrogateToUcs4(xml[i], xml[i + 1]) : xml[i].unicode();
        if (c > 0xFF) {
            text += QStringLiteral("&#%1;").arg(quint32(c));
            if (c > 0xFFFF)
                ++i;
        } else {
            text += xml[i];
        }
    }
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n") + platform::encode(text, platform::CodePage::Latin1) + '\n';
}

QByteArray LeereTransferdatei()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Schnellerfassung></Schnellerfassung>");
}

TTransferListe ZahlungsArten()
{
    TTransferListe l{QStringLiteral("ZahlungsArten"), {}};
    const char* namen[] = {"Bar", "EC-Karte", "Kreditkarte", "Rechnung"};
    for (int i = 0; i < 4; ++i)
        l.saetze.append(TTransferSatz{{{QStringLiteral("ID"), QString::number(i + 1)}, {QStringLiteral("Name"), QString::fromLatin1(namen[i])}}});
    return l;
}

} // namespace px::documents
