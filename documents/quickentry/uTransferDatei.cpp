#include "documents/quickentry/uTransferDatei.h"

#include "entities/quickentry/uDzoBSE.h"
#include "platform/CodePage.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>
#include <QVarLengthArray>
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

// Standard Base64 straight from a field's text into a buffer of its decoded size: no copy of the
// text, no growth of the buffer. Padding only at the end; anything else refuses the text.
bool Base64Lesen(QStringView text, QByteArray& aus, qsizetype maxBytes)
{
    static constexpr auto kWert = [] {
        std::array<signed char, 128> t{};
        t.fill(-1);
        for (int i = 0; i < 26; ++i) {
            t[size_t('A' + i)] = static_cast<signed char>(i);
            t[size_t('a' + i)] = static_cast<signed char>(26 + i);
        }
        for (int i = 0; i < 10; ++i)
            t[size_t('0' + i)] = static_cast<signed char>(52 + i);
        t['+'] = 62;
        t['/'] = 63;
        return t;
    }();
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype zeichen = n;
    if (n >= 4 && n % 4 == 0 && p[n - 1] == u'=')
        zeichen -= p[n - 2] == u'=' ? 2 : 1;
    const qsizetype rest = zeichen % 4;
    if (rest == 1)
        return false;
    const qsizetype laenge = zeichen / 4 * 3 + (rest ? rest - 1 : 0);
    if (laenge > maxBytes)
        return false;
    aus.resize(laenge);
    auto* o = reinterpret_cast<uchar*>(aus.data());
    auto wert = [&](qsizetype i, quint32& v) {
        const char16_t c = p[i];
        if (c >= 128 || kWert[c] < 0)
            return false;
        v = (v << 6) | quint32(kWert[c]);
        return true;
    };
    qsizetype i = 0;
    for (; i + 4 <= zeichen; i += 4) {
        quint32 v = 0;
        if (!wert(i, v) || !wert(i + 1, v) || !wert(i + 2, v) || !wert(i + 3, v))
            return false;
        *o++ = uchar(v >> 16);
        *o++ = uchar(v >> 8);
        *o++ = uchar(v);
    }
    if (rest) {
        quint32 v = 0;
        for (qsizetype k = 0; k < rest; ++k)
            if (!wert(i + k, v))
                return false;
        v <<= 6 * (4 - rest);
        *o++ = uchar(v >> 16);
        if (rest == 3)
            *o++ = uchar(v >> 8);
    }
    return true;
}

// A document record: its extension and its embedded file must be acceptable; the file is decoded
// here once.
bool DokumentPruefen(TTransferSatz& s, QString& fehler)
{
    const bool original = s.Wert(QStringLiteral("Original")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                          s.Wert(QStringLiteral("Original")) == QLatin1String("-1");
    const QString ext = s.Wert(QStringLiteral("DateiExt"));
    if ((!original || !ext.isEmpty()) && !IstBseDateiExt(ext))
        return Fehler(fehler, QStringLiteral("Die Dateiendung \"%1\" eines Dokuments ist nicht zulässig.").arg(ext.left(40)));
    for (const auto& [name, wert] : s.felder)
        if (name == QLatin1String("Datei") && !Base64Lesen(wert, s.datei, kBseMaxDateiBytes))
            return Fehler(fehler, QStringLiteral("Die Datei eines Dokuments ist beschädigt oder zu groß."));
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

// The lists and records of a file as its elements arrive; both readers feed it, so a file is
// judged alike whichever reads it.
struct TAufbau {
    TTransferDaten d;
    int tiefe = 0;
    TTransferListe* liste = nullptr;
    TTransferSatz satz;
    QString feld, text;
    int feldTyp = -1;
    bool wurzel = false;

    bool Start(const QString& name, QString& fehler)
    {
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
            feldTyp = -1;
            text.clear();
        } else {
            return Fehler(fehler, QStringLiteral("Die Transferdatei ist zu tief verschachtelt."));
        }
        return true;
    }

    bool Zeichen(QStringView t, QString& fehler)
    {
        if (text.size() + t.size() > kTransferMaxBytes)
            return Fehler(fehler, QStringLiteral("Die Transferdatei ist zu groß."));
        text += t;
        return true;
    }

    // A field's whole text at once: kept as it is, without a further copy.
    bool Feldtext(QString&& t, QString& fehler)
    {
        if (!text.isEmpty())
            return Zeichen(t, fehler);
        if (t.size() > kTransferMaxBytes)
            return Fehler(fehler, QStringLiteral("Die Transferdatei ist zu groß."));
        text = std::move(t);
        return true;
    }

    bool Ende(QString& fehler)
    {
        if (tiefe == 4) {
            if (feldTyp >= 0) {
                while (satz.datentypen.size() < satz.felder.size())
                    satz.datentypen.append(-1);
                satz.datentypen.append(feldTyp);
            }
            satz.felder.append({feld, std::move(text)});
            text = QString();
        } else if (tiefe == 3 && liste) {
            if (liste->name == QLatin1String("Dokumente") && !DokumentPruefen(satz, fehler))
                return false;
            liste->saetze.append(std::move(satz));
            satz = {};
        }
        --tiefe;
        return true;
    }

    bool Fertig(TTransferDaten& daten, QString& fehler)
    {
        if (!wurzel)
            return Fehler(fehler, QStringLiteral("Die Datei ist keine Transferdatei der Schnellerfassung."));
        daten = std::move(d);
        return true;
    }
};

// The file as the two programs write it, straight from its ISO-8859-1 bytes: the declaration they
// write, elements without attributes, text with XML's own entities and character references. At
// the first thing outside that (a comment, a DTD, an attribute, a syntax fault ...) it gives up
// and the XML reader reads the whole file from its start.
class TSchnellLeser
{
public:
    enum class Ergebnis { Gelesen, Abgelehnt, Fremd };

    TSchnellLeser(const QByteArray& bytes, TAufbau& aufbau)
        : m_p(bytes.constData()), m_ende(bytes.constData() + bytes.size()), m_a(aufbau)
    {
    }

    Ergebnis Lesen(QString& fehler)
    {
        static constexpr char kDeklaration[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
        constexpr qsizetype n = sizeof(kDeklaration) - 1;
        if (m_ende - m_p < n || std::memcmp(m_p, kDeklaration, n) != 0)
            return Ergebnis::Fremd;
        m_p += n;
        while (m_p < m_ende) {
            if (*m_p != '<') {
                if (!TextLesen(fehler))
                    return m_ergebnis;
                continue;
            }
            ++m_p;
            if (m_p < m_ende && *m_p == '/') {
                ++m_p;
                const char* name = m_p;
                if (!NameUeberspringen() || m_p >= m_ende || *m_p != '>' || m_offen.isEmpty())
                    return Ergebnis::Fremd;
                const auto [anfang, laenge] = m_offen.last();
                if (laenge != m_p - name || std::memcmp(anfang, name, size_t(laenge)) != 0)
                    return Ergebnis::Fremd;
                ++m_p;
                m_offen.removeLast();
                if (!m_a.Ende(fehler))
                    return Ergebnis::Abgelehnt;
                if (m_offen.isEmpty())
                    m_wurzelZu = true;
                continue;
            }
            const char* name = m_p;
            if (m_wurzelZu || !NameUeberspringen() || m_p >= m_ende)
                return Ergebnis::Fremd;
            const qsizetype laenge = m_p - name;
            // A field of the master data carries its column's type code: ' Datatype="n"'.
            int typ = -1;
            if (*m_p == ' ' && m_a.tiefe == 3 && !DatentypLesen(typ))
                return Ergebnis::Fremd;
            bool leer = false;
            if (*m_p == '/') {
                ++m_p;
                leer = true;
            }
            if (m_p >= m_ende || *m_p != '>')
                return Ergebnis::Fremd;
            ++m_p;
            if (!m_a.Start(Name(name, laenge), fehler))
                return Ergebnis::Abgelehnt;
            m_a.feldTyp = typ;
            if (leer) {
                if (!m_a.Ende(fehler))
                    return Ergebnis::Abgelehnt;
                if (m_offen.isEmpty())
                    m_wurzelZu = true;
            } else {
                m_offen.append({name, laenge});
            }
        }
        return m_wurzelZu ? Ergebnis::Gelesen : Ergebnis::Fremd;
    }

private:
    static bool NamensAnfang(uchar c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    }
    static bool NamensZeichen(uchar c) { return NamensAnfang(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7; }
    static bool Leerraum(uchar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // ' Datatype="digits"' (one to three digits); anything else is left to the XML reader.
    bool DatentypLesen(int& typ)
    {
        static constexpr char kAttribut[] = " Datatype=\"";
        constexpr qsizetype n = sizeof(kAttribut) - 1;
        if (m_ende - m_p < n || std::memcmp(m_p, kAttribut, n) != 0)
            return false;
        const char* p = m_p + n;
        int wert = 0, ziffern = 0;
        while (p < m_ende && *p >= '0' && *p <= '9' && ziffern < 3) {
            wert = wert * 10 + (*p - '0');
            ++p;
            ++ziffern;
        }
        if (ziffern == 0 || p >= m_ende || *p != '"')
            return false;
        m_p = p + 1;
        typ = wert;
        return true;
    }

    bool NameUeberspringen()
    {
        if (m_p >= m_ende || !NamensAnfang(uchar(*m_p)))
            return false;
        ++m_p;
        while (m_p < m_ende && NamensZeichen(uchar(*m_p)))
            ++m_p;
        return true;
    }

    // The few element names of a file as shared strings: no allocation per element.
    QString Name(const char* name, qsizetype laenge)
    {
        const QByteArrayView v(name, laenge);
        for (const auto& [bytes, text] : m_namen)
            if (bytes == v)
                return text;
        QString text = QString::fromLatin1(name, laenge);
        if (m_namen.size() < 64)
            m_namen.append({v.toByteArray(), text});
        return text;
    }

    // Text up to the next tag; only a field's text counts, elsewhere only blanks may stand.
    bool TextLesen(QString& fehler)
    {
        const char* anfang = m_p;
        const auto* lt = static_cast<const char*>(std::memchr(m_p, '<', size_t(m_ende - m_p)));
        const char* ende = lt ? lt : m_ende;
        bool einfach = true;
        for (const char* q = anfang; q < ende; ++q) {
            const uchar c = uchar(*q);
            if (c < 0x20 ? c != '\t' && c != '\n' : c == '&' || c == ']') {
                einfach = false;
                break;
            }
        }
        m_p = ende;
        if (m_a.tiefe != 4) {
            for (const char* q = anfang; q < ende; ++q)
                if (!Leerraum(uchar(*q)))
                    return Aufgeben(Ergebnis::Fremd);
            return true;
        }
        QString text;
        if (einfach)
            text = QString::fromLatin1(anfang, ende - anfang);
        else if (!Entschluesseln(anfang, ende, text))
            return Aufgeben(Ergebnis::Fremd);
        if (!m_a.Feldtext(std::move(text), fehler))
            return Aufgeben(Ergebnis::Abgelehnt);
        return true;
    }

    bool Aufgeben(Ergebnis e)
    {
        m_ergebnis = e;
        return false;
    }

    static bool XmlZeichen(char32_t c)
    {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    }

    // Entities, character references and line ends as XML reads them.
    static bool Entschluesseln(const char* p, const char* ende, QString& text)
    {
        text.reserve(ende - p);
        while (p < ende) {
            const uchar c = uchar(*p);
            if (c == '\r') {
                text += QLatin1Char('\n');
                p += (p + 1 < ende && p[1] == '\n') ? 2 : 1;
                continue;
            }
            if (c < 0x20 && c != '\t' && c != '\n')
                return false;
            if (c == ']' && ende - p >= 3 && p[1] == ']' && p[2] == '>')
                return false;
            if (c != '&') {
                text += QLatin1Char(char(c));
                ++p;
                continue;
            }
            const auto* semi = static_cast<const char*>(std::memchr(p, ';', size_t(std::min<qsizetype>(ende - p, 12))));
            if (!semi)
                return false;
            const QByteArrayView ref(p + 1, semi - p - 1);
            char32_t z = 0;
            if (ref == "lt")
                z = '<';
            else if (ref == "gt")
                z = '>';
            else if (ref == "amp")
                z = '&';
            else if (ref == "quot")
                z = '"';
            else if (ref == "apos")
                z = '\'';
            else if (ref.size() >= 2 && ref[0] == '#') {
                const bool hex = ref[1] == 'x';
                const QByteArrayView ziffern = ref.sliced(hex ? 2 : 1);
                if (ziffern.isEmpty())
                    return false;
                for (char d : ziffern) {
                    const int w = d >= '0' && d <= '9' ? d - '0' : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10 : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
                    if (w < 0)
                        return false;
                    z = z * (hex ? 16 : 10) + char32_t(w);
                    if (z > 0x10FFFF)
                        return false;
                }
                if (!XmlZeichen(z))
                    return false;
            } else {
                return false;
            }
            if (z > 0xFFFF) {
                const char32_t u[] = {z};
                text += QString::fromUcs4(u, 1);
            } else {
                text += QChar(char16_t(z));
            }
            p = semi + 1;
        }
        return true;
    }

    const char* m_p;
    const char* m_ende;
    TAufbau& m_a;
    QVarLengthArray<std::pair<const char*, qsizetype>, 8> m_offen;
    QVarLengthArray<std::pair<QByteArray, QString>, 32> m_namen;
    Ergebnis m_ergebnis = Ergebnis::Fremd;
    bool m_wurzelZu = false;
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

bool TransferLesenXml(const QByteArray& bytes, TTransferDaten& daten, QString& fehler)
{
    daten = {};
    if (bytes.size() > kTransferMaxBytes)
        return Fehler(fehler, QStringLiteral("Die Transferdatei ist zu groß."));
    TAufbau a;
    QXmlStreamReader x(bytes);
    // Entities are XML's own five and character references; nothing is fetched or expanded.
    x.setNamespaceProcessing(false);
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::DTD:
            return Fehler(fehler, QStringLiteral("Die Transferdatei enthält eine Dokumenttypdefinition."));
        case QXmlStreamReader::EntityReference:
            return Fehler(fehler, QStringLiteral("Die Transferdatei enthält einen unbekannten Verweis."));
        case QXmlStreamReader::StartElement:
            if (!a.Start(x.name().toString(), fehler))
                return false;
            if (a.tiefe == 4) {
                bool zahl = false;
                const int typ = x.attributes().value(QLatin1String("Datatype")).toInt(&zahl);
                a.feldTyp = zahl && typ >= 0 && typ < 1000 ? typ : -1;
            }
            break;
        case QXmlStreamReader::Characters:
            if (a.tiefe == 4 && !a.Zeichen(x.text(), fehler))
                return false;
            break;
        case QXmlStreamReader::EndElement:
            if (!a.Ende(fehler))
                return false;
            break;
        default:
            break;
        }
    }
    if (x.hasError())
        return Fehler(fehler, QStringLiteral("Die Transferdatei ist beschädigt: %1").arg(x.errorString()));
    return a.Fertig(daten, fehler);
}

bool TransferLesen(const QByteArray& bytes, TTransferDaten& daten, QString& fehler)
{
    daten = {};
    if (bytes.size() > kTransferMaxBytes)
        return Fehler(fehler, QStringLiteral("Die Transferdatei ist zu groß."));
    TAufbau a;
    switch (TSchnellLeser(bytes, a).Lesen(fehler)) {
    case TSchnellLeser::Ergebnis::Gelesen:
        return a.Fertig(daten, fehler);
    case TSchnellLeser::Ergebnis::Abgelehnt:
        return false;
    case TSchnellLeser::Ergebnis::Fremd:
        break;
    }
    return TransferLesenXml(bytes, daten, fehler);
}

QByteArray TransferSchreiben(const TTransferDaten& daten)
{
    // The layout is the one of an auto-formatting XML stream writer, written straight as
    // ISO-8859-1: a document of 20 MB must not pass through a UTF-16 copy of the whole file.
    qsizetype umfang = 256;
    for (const TTransferListe& l : daten.listen)
        for (const TTransferSatz& s : l.saetze)
            for (const auto& [name, wert] : s.felder)
                umfang += 2 * name.size() + wert.size() + 38;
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
            for (qsizetype i = 0; i < s.felder.size(); ++i) {
                const auto& [name, wert] = s.felder[i];
                aus.Roh("\n            <");
                aus.Name(name);
                if (const int typ = s.Datentyp(i); typ >= 0) {
                    aus.Roh(" Datatype=\"");
                    aus.Name(QString::number(typ));
                    aus.Roh("\"");
                }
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
