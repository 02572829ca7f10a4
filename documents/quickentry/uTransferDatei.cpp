#include "documents/quickentry/uTransferDatei.h"

#include "entities/quickentry/uDzoBSE.h"
#include "platform/CodePage.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <QXmlStreamReader>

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

// ISO-8859-1 output without an intermediate string; what ISO-8859-1 cannot hold travels as a
// character reference.
class TLatin1Puffer
{
public:
    explicit TLatin1Puffer(qsizetype umfang) { m_daten.resize(umfang); }

    void Roh(const char* text)
    {
        const qsizetype n = qsizetype(std::strlen(text));
        Platz(n);
        std::memcpy(m_daten.data() + m_pos, text, size_t(n));
        m_pos += n;
    }
    void Name(const QString& name) { Schreiben(name, false); }
    void Text(const QString& text) { Schreiben(text, true); }
    QByteArray Fertig()
    {
        m_daten.truncate(m_pos);
        return std::move(m_daten);
    }

private:
    // Room for the rest of a value plus the longest reference.
    void Platz(qsizetype n)
    {
        if (m_pos + n + 16 > m_daten.size())
            m_daten.resize(std::max(m_daten.size() * 2, m_pos + n + 16));
    }

    void Schreiben(const QString& s, bool text)
    {
        const QChar* z = s.constData();
        const qsizetype n = s.size();
        Platz(n);
        char* p = m_daten.data() + m_pos;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = z[i].unicode();
            if (c >= 0x20 && c <= 0xFF && c != '<' && c != '>' && c != '&' && c != '"') {
                *p++ = char(c);
                continue;
            }
            const char* ersatz = nullptr;
            char32_t zeichen = c;
            if (text) {
                switch (c) {
                case '<': ersatz = "&lt;"; break;
                case '>': ersatz = "&gt;"; break;
                case '&': ersatz = "&amp;"; break;
                case '"': ersatz = "&quot;"; break;
                case '\t':
                case '\n':
                case '\r': *p++ = char(c); continue;
                default:
                    // Control characters and the two non-characters are not XML: the stream writer drops them.
                    if (c < 0x20 || c >= 0xFFFE)
                        continue;
                }
            } else if (c < 0x100) {
                *p++ = char(c);
                continue;
            }
            m_pos = p - m_daten.data();
            if (ersatz) {
                Roh(ersatz);
            } else {
                if (z[i].isHighSurrogate() && i + 1 < n && z[i + 1].isLowSurrogate()) {
                    zeichen = QChar::surrogateToUcs4(z[i], z[i + 1]);
                    ++i;
                } else if (z[i].isSurrogate()) {
                    // Half a pair would make the file unreadable.
                    Platz(n - i);
                    p = m_daten.data() + m_pos;
                    continue;
                }
                const QByteArray ref = "&#" + QByteArray::number(quint32(zeichen)) + ';';
                Platz(ref.size());
                std::memcpy(m_daten.data() + m_pos, ref.constData(), size_t(ref.size()));
                m_pos += ref.size();
            }
            Platz(n - i);
            p = m_daten.data() + m_pos;
        }
        m_pos = p - m_daten.data();
    }

    QByteArray m_daten;
    qsizetype m_pos = 0;
};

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
    // The layout is the one of an auto-formatting XML stream writer, written straight as
    // ISO-8859-1: a document of 20 MB must not pass through a UTF-16 copy of the whole file.
    qsizetype umfang = 256;
    for (const TTransferListe& l : daten.listen)
        for (const TTransferSatz& s : l.saetze)
            for (const auto& [name, wert] : s.felder)
                umfang += 2 * name.size() + wert.size() + 24;
    TLatin1Puffer aus(umfang);
    aus.Roh("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n\n<");
    aus.Name(kWurzel);
    if (daten.listen.isEmpty()) {
        aus.Roh("/>\n");
        return aus.Fertig();
    }
    aus.Roh(">");
    for (const TTransferListe& l : daten.listen) {
        aus.Roh("\n    <");
        aus.Name(l.name);
        if (l.saetze.isEmpty()) {
            aus.Roh("/>");
            continue;
        }
        aus.Roh(">");
        for (const TTransferSatz& s : l.saetze) {
            aus.Roh("\n        <");
            aus.Name(kSatz);
            if (s.felder.isEmpty()) {
                aus.Roh("/>");
                continue;
            }
            aus.Roh(">");
            for (const auto& [name, wert] : s.felder) {
                aus.Roh("\n            <");
                aus.Name(name);
                aus.Roh(">");
                aus.Text(wert);
                aus.Roh("</");
                aus.Name(name);
                aus.Roh(">");
            }
            aus.Roh("\n        </");
            aus.Name(kSatz);
            aus.Roh(">");
        }
        aus.Roh("\n    </");
        aus.Name(l.name);
        aus.Roh(">");
    }
    aus.Roh("\n</");
    aus.Name(kWurzel);
    aus.Roh(">\n");
    return aus.Fertig();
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
