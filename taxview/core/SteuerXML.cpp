/*
 * Turns a tax case record and its items into XML bytes and back, for two kinds of document: user
 * data with items nested under their fields, and a plain list of items. Building goes through
 * Schreiber into m_bytes, which SaveXML writes out plain or encrypted; LoadXML checks a file and
 * fills m_bytes again. User data is read back from a DOM tree, with Felder as the one field list
 * for both directions. Items are read by SchnellLeser or, where that declines, by the stream
 * reader, and kept in m_gelesen. That result belongs to the current bytes, so building new bytes
 * drops it. Inner failures travel as XmlFehler and become result codes in the public methods.
 */
#include "taxview/core/SteuerXML.h"

#include "taxview/core/CryptUtils.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/core/uSteuerLog.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QDomDocument>
#include <QXmlStreamReader>
#include <bit>
#include <string>
#include <string_view>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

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

// Escape produces ISO-8859-1 bytes to match this encoding. SchnellLeser compares the text byte for
// byte, so a file with a differently written declaration takes the slower general reader.
const char* const kDeklaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

struct Abschnitt {
    const char* name;
    int minimum; // files of older versions hold fewer elements
};
// The position here is the section number that Felder passes to its callback, so both must keep
// the same order. The minimum counts child elements: "einnahmen" is written with sixteen but
// accepted from twelve on.
constexpr Abschnitt kAbschnitte[] = {{"grunddaten", 10},        {"einnahmen", 12},      {"werbungskosten", 34},
                                     {"weitereeinkuenfte", 8}, {"sonderausgaben", 8}, {"weitereabzuege", 4}};

// Calls f(section, element, id (-1 none), field, isDate, withItems) for every field of the user data
// file in the file's order.
template <typename Fall, typename F>
void Felder(Fall& fall, F&& f)
{
    // Fall is deduced as const when writing and as mutable when reading, so one list serves both
    // directions and a field added here is both written and read. The callback sees each field
    // with its real type and picks the conversion from that.
    auto& g = fall.grunddaten;
    auto& e = fall.einnahmen;
    auto& w = fall.werbungskosten;
    auto& k = fall.weitereeinkuenfte;
    auto& s = fall.sonderausgaben;
    auto& a = fall.weitereabzuege;
    f(0, "steuerjahr", -1, g.steuerjahr, false, false);
    f(0, "familienstand", -1, g.familienstand, false, false);
    f(0, "alleinestehend", -1, g.alleinestehend, false, false);
    // Ids 0 and 1 tell the two persons of a case apart. Items count persons from 1, so
    // PutUserDataToXML maps id 1 to person 2 and any other id to person 1.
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
    // Reading matches tags by this exact text, so the spelling is part of the file format even
    // where it differs from the field's name.
    f(4, "steufreiagbeitrag", -1, s.steuerfreiagbeitrag, false, false);
    f(5, "agbelastungen", -1, a.agbelastungen, false, true);
    f(5, "andereabzuege", -1, a.andereabzuege, false, false);
    f(5, "vorauszahlungen", -1, a.vorauszahlungen, false, true);
    f(5, "progressionsvb", -1, a.progressionsvb, false, true);
}

// Built once, on first use. Because group separators are rejected, "1.234,50" is an error instead
// of being read as 1234.5.
const QLocale& Zahlen()
{
    static const QLocale l = [] {
        QLocale g = GermanFormats();
        g.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return g;
    }();
    return l;
}

// Fifteen significant digits without trailing zeros: 1234.5 becomes "1234,5" and 100 becomes
// "100". The second form has no comma, so on reading FestBetrag declines it and Betrag falls back
// to the locale.
QString BetragText(double v)
{
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Throws XmlFehler for text that is no whole number, empty text included, or that does not fit an
// int. The callers do not handle it field by field, so one bad number ends the reading of the
// document.
int Ganzzahl(const QString& text)
{
    // Digits with an optional minus, as the files write them: the value the general reader gives.
    const qsizetype n = text.size();
    const bool minus = n > 0 && text.at(0) == u'-';
    // Nine digits always fit.
    if (n > 0 && n - (minus ? 1 : 0) <= 9) {
        const char16_t* p = QStringView(text).utf16();
        qint64 v = 0;
        qsizetype i = minus ? 1 : 0;
        // A lone minus leaves no digit to read, so this starts as false and the text goes on to
        // the general conversion, which refuses it.
        bool ziffern = i < n;
        for (; i < n && ziffern; ++i) {
            ziffern = p[i] >= u'0' && p[i] <= u'9';
            v = v * 10 + (p[i] - u'0');
        }
        if (ziffern)
            return int(minus ? -v : v);
    }
    // Longer numbers, a plus sign and surrounding blanks arrive here. toInt checks the range:
    // 2147483647 passes, 2147483648 fails.
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        throw XmlFehler{kXmlInvalid, QStringLiteral("keine Zahl: \"%1\"").arg(text)};
    return v;
}

// "-123,45" as the files write amounts: the same correctly rounded value the locale's reader gives,
// without its conversions.
template <typename Zeichen>
bool FestBetrag(const Zeichen* text, qsizetype n, double& v)
{
    // The shortest accepted form is digit, comma, digit, such as "0,5". The upper bound keeps the
    // copy inside buf.
    if (n < 3 || n > 40)
        return false;
    char buf[41];
    qsizetype komma = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<std::make_unsigned_t<Zeichen>>(text[i]);
        if (c >= '0' && c <= '9') {
            buf[i] = char(c);
        } else if (c == ',' && komma < 0) {
            komma = i;
            buf[i] = '.';
        } else if (c == '-' && i == 0) {
            buf[i] = '-';
        } else {
            return false;
        }
    }
    // For "-123,45" ganz is 1, komma is 4 and n is 7, and buf holds "-123.45". Text without a
    // comma leaves komma at -1 and is refused by the next check.
    const qsizetype ganz = buf[0] == '-' ? 1 : 0;
    // Digits on both sides of the comma; a leading zero only as the whole integer part.
    if (komma <= ganz || komma == n - 1 || (buf[ganz] == '0' && komma != ganz + 1))
        return false;
    // from_chars ignores the locale and expects a dot, which is why the comma was replaced in buf.
    // It must also consume the whole text, otherwise trailing characters would be dropped
    // silently.
    const auto r = std::from_chars(buf, buf + n, v);
    return r.ec == std::errc() && r.ptr == buf + n;
}

bool FestBetrag(const QString& text, double& v)
{
    return FestBetrag(QStringView(text).utf16(), text.size(), v);
}

// Digits with an optional minus, at most nine of them: the value Ganzzahl gives; false for
// anything else.
bool FestGanzzahl(const char* p, qsizetype n, int& v)
{
    const qsizetype start = n > 0 && p[0] == '-' ? 1 : 0;
    // The largest value let through is 999999999, which fits an int, so the loop below cannot
    // overflow.
    if (n - start < 1 || n - start > 9)
        return false;
    int w = 0;
    for (qsizetype i = start; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        w = w * 10 + (p[i] - '0');
    }
    v = start ? -w : w;
    return true;
}

// Tries the fixed form first and leaves the rest, such as "100" or "1e+15", to the locale. Text
// that neither accepts throws, and that includes empty text.
double Betrag(const QString& text)
{
    if (double schnell = 0; FestBetrag(text, schnell))
        return schnell;
    bool ok = false;
    const double v = Zahlen().toDouble(text, &ok);
    if (!ok)
        throw XmlFehler{kXmlInvalid, QStringLiteral("kein Betrag: \"%1\"").arg(text)};
    return v;
}

// Raises no error of its own, unlike Ganzzahl and Betrag: blank text gives 0 and text without a
// "T" gives -1, so a malformed date of that kind does not reject the document.
double Datum(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    if (!text.contains(QLatin1Char('T')))
        return -1;
    return ISOToDateTime(text);
}

// Local times go through the time-zone rules, which are slow to ask; an items file holds a few
// hundred distinct days among thousands of items, so each pass asks once per text or day number.
class DatumsCache {
public:
    double Lesen(const QString& text)
    {
        auto it = m_gelesen.constFind(text);
        if (it == m_gelesen.cend())
            it = m_gelesen.insert(text, Datum(text));
        return *it;
    }
    // The reference points into the hash, and a later insertion may move its entries. Use it
    // before the next call, as AddItems does.
    const QString& Schreiben(double tag)
    {
        // The key is the bit pattern of the day number, so lookup needs no floating-point
        // comparison and even a NaN finds its entry again. 0.0 and -0.0 merely get an entry each.
        const quint64 bits = std::bit_cast<quint64>(tag);
        auto it = m_geschrieben.constFind(bits);
        if (it == m_geschrieben.cend())
            it = m_geschrieben.insert(bits, DateTimeToISO(tag));
        return *it;
    }

private:
    QHash<QString, double> m_gelesen;
    QHash<quint64, QString> m_geschrieben;
};

// Only a missing attribute is an error here. One that is present but empty is returned, and the
// number readers then refuse it while Datum takes it as 0.
QString Attribut(const QDomElement& e, const char* name)
{
    const QString n = QString::fromLatin1(name);
    if (!e.hasAttribute(n))
        throw XmlFehler{kXmlInvalid, QStringLiteral("%1 ohne Attribut %2").arg(e.tagName(), n)};
    return e.attribute(n);
}

// The bytes being written, straight into the array the document keeps: a file of thousands of
// items is not copied once more at the end.
class Puffer {
public:
    explicit Puffer(qsizetype erwartet)
    {
        // The size of the array serves as capacity. The bytes written so far end at m_p, and what
        // lies behind is filler until Fertig cuts it off.
        m_b.resize(std::max<qsizetype>(erwartet, 256));
        m_p = m_b.data();
        m_ende = m_p + m_b.size();
    }
    void operator+=(char c)
    {
        Platz(1);
        *m_p++ = c;
    }
    void operator+=(std::string_view s)
    {
        Platz(s.size());
        std::memcpy(m_p, s.data(), s.size());
        m_p += s.size();
    }
    // Hands the array over and clears the pointers, so nothing may be appended afterwards.
    QByteArray Fertig()
    {
        m_b.resize(m_p - m_b.constData());
        m_p = m_ende = nullptr;
        return std::move(m_b);
    }

private:
    void Platz(size_t n)
    {
        // Resizing may move the array, so the used length is taken first and both pointers are
        // rebuilt from it. At least doubling keeps repeated appends cheap: with 256 bytes, 250 of
        // them used, a request for 300 grows to 550, because twice the size would be only 512.
        if (size_t(m_ende - m_p) < n) {
            const qsizetype benutzt = m_p - m_b.constData();
            m_b.resize(std::max(m_b.size() * 2, benutzt + qsizetype(n)));
            m_p = m_b.data() + benutzt;
            m_ende = m_b.data() + m_b.size();
        }
    }
    QByteArray m_b;
    char* m_p = nullptr;
    char* m_ende = nullptr;
};

// Text and attribute values: markup characters escaped, everything outside ISO-8859-1 as a
// character reference, so the bytes are ISO-8859-1 whatever the text holds.
void Escape(Puffer& out, QStringView text, bool attribute)
{
    const char16_t* p = text.utf16();
    const char16_t* end = p + text.size();
    // Characters that can be copied as they are. The quote is left out although element text keeps
    // it, because the switch below has to tell text from attributes.
    const auto schlicht = [](char16_t c) { return c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"'; };
    while (p < end) {
        if (schlicht(*p)) {
            // A run of printable ASCII in one piece.
            char lauf[64];
            // Collects up to 64 characters on the stack and appends them together, which saves a
            // capacity check per character. A longer run simply takes several turns of the outer
            // loop.
            size_t n = 0;
            for (; p < end && n < sizeof lauf && schlicht(*p); ++p)
                lauf[n++] = char(*p);
            out += std::string_view(lauf, n);
            continue;
        }
        const char16_t c = *p++;
        switch (c) {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        // Attribute values are delimited by double quotes, so one inside would end the value
        // early. In element text it has no such meaning.
        case '"': out += attribute ? "&quot;" : "\""; continue;
        default: break;
        }
        // A surrogate pair is one character and must become one reference: D83D DE00 gives number
        // 128512. References to the two halves would name characters that XML does not allow.
        if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            out += "&#" + std::to_string(QChar::surrogateToUcs4(c, *p)) + ';';
            // The euro sign, U+20AC, has no place in ISO-8859-1 and becomes reference 8364. Tabs
            // and line breaks in attributes are written as references too, because an XML reader
            // turns raw ones into spaces.
            ++p;
        } else if (c > 0xFF || (attribute && (c == '\t' || c == '\n' || c == '\r'))) {
            out += "&#" + std::to_string(uint(c)) + ';';
        } else {
            // Up to 0xFF the code point equals the ISO-8859-1 byte, so a narrowing cast is the
            // whole conversion.
            out += char(c);
        }
    }
}

// Writes the files' XML straight into their bytes: attributes in the order given, an element
// without content closed as "<name/>".
class Schreiber {
public:
    explicit Schreiber(qsizetype erwartet = 0) : m_out(erwartet)
    {
        m_out += kDeklaration;
        m_namen.reserve(8);
    }
    // Leaves the start tag unfinished so that Attribut can still add to it. The next content or
    // child closes it through Schliesse.
    void Start(std::string_view name)
    {
        Schliesse();
        m_out += '<';
        m_out += name;
        m_offen = true;
        m_namen.push_back(name);
    }
    // Must follow Start directly, before any text or child, since the attribute is appended to the
    // tag still open; this is not checked. An empty value stops the whole build with XmlFehler.
    void Attribut(std::string_view name, const QString& value)
    {
        if (value.isEmpty())
            throw XmlFehler{kXmlAttribute, QStringLiteral("Fehler: %1").arg(int(kXmlAttribute))};
        m_out += ' ';
        m_out += name;
        m_out += "=\"";
        Escape(m_out, value, true);
        m_out += '"';
    }
    void Text(QStringView text)
    {
        if (text.isEmpty())
            return;
        Schliesse();
        Escape(m_out, text, false);
    }
    // Text known to need no escaping (numbers).
    void Roh(std::string_view ascii)
    {
        if (ascii.empty())
            return;
        Schliesse();
        m_out += ascii;
    }
    // Needs a matching Start, because taking a name from the empty list is undefined.
    void Ende()
    {
        const std::string_view name = m_namen.back();
        m_namen.pop_back();
        // Still open means that neither text nor a child came since Start, so the tag can be
        // finished as an empty element. After a nested element has ended, the flag is false and
        // the parent gets a normal end tag.
        if (m_offen) {
            m_out += "/>";
            m_offen = false;
            return;
        }
        m_out += "</";
        m_out += name;
        m_out += '>';
    }
    // "<name>text</name>", or "<name/>" for no text, in one piece.
    void Element(std::string_view name, QStringView text)
    {
        // The parent's start tag has to be finished before the child's bytes follow. The child is
        // complete when this returns, so it never enters m_namen and needs no Ende.
        Schliesse();
        if (text.isEmpty()) {
            Leer(name);
            return;
        }
        Auf(name);
        Escape(m_out, text, false);
        Zu(name);
    }
    void Zahl(std::string_view name, std::string_view ascii)
    {
        Schliesse();
        if (ascii.empty()) {
            Leer(name);
            return;
        }
        Auf(name);
        m_out += ascii;
        Zu(name);
    }
    void Zahl(std::string_view name, qint64 v)
    {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars has
        // room for every input.
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        Zahl(name, std::string_view(buf, size_t(r.ptr - buf)));
    }
    // Ends whatever is still open, innermost first. The builders rely on this and never close the
    // root themselves.
    QByteArray Fertig()
    {
        while (!m_namen.empty())
            Ende();
        return m_out.Fertig();
    }

private:
    void Schliesse()
    {
        if (m_offen) {
            m_out += '>';
            m_offen = false;
        }
    }
    void Auf(std::string_view name)
    {
        m_out += '<';
        m_out += name;
        m_out += '>';
    }
    void Zu(std::string_view name)
    {
        m_out += "</";
        m_out += name;
        m_out += '>';
    }
    void Leer(std::string_view name)
    {
        m_out += '<';
        m_out += name;
        m_out += "/>";
    }
    Puffer m_out;
    // Views, not copies: a name passed to Start must stay valid until its Ende. The callers pass
    // literals or names from constant tables.
    std::vector<std::string_view> m_namen;
    // True while the last start tag lacks its closing bracket. Attributes are possible only in
    // that state, and Schliesse or Ende leaves it.
    bool m_offen = false;
};

// Two decimals and a comma, as Qt formats them: correctly rounded, exact halves away from zero
// (the standard library takes them to the even neighbour).
std::string FestZahlAllgemein(double v)
{
    std::string s = QByteArray::number(v, 'f', 2).toStdString();
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

// The result is a view into buf or, on the general path, into lang. Both must outlive it, and the
// next call with the same buffers overwrites it, so AddItems writes each amount out before
// formatting another.
std::string_view FestZahl(double v, char (&buf)[48], std::string& lang)
{
    // Amounts that round to nothing keep Qt's sign rules.
    if (std::isfinite(v) && std::fabs(v) < 1e15 && std::fabs(v) >= 0.005) {
        // Counts half cents. 0.125 gives exactly 25, an odd number, and is a true tie. 0.015 also
        // gives 3 after rounding, but its stored value lies just below; fma exposes the remainder,
        // the branch is skipped and to_chars yields "0,01".
        const double h = v * 200;
        // v * 200 an odd whole number exactly: a half cent.
        if (h == std::trunc(h) && h * 0.5 != std::trunc(h * 0.5) && std::fma(v, 200, -h) == 0) {
            // Adding one before halving moves the tie away from zero: 25 half cents become 13
            // cents and 0.125 is written "0,13", where to_chars would give 0.12. Working on the
            // absolute value treats negative amounts alike, and the 1e15 limit keeps the count
            // within long long.
            const long long cent = (static_cast<long long>(std::fabs(h)) + 1) / 2;
            char* q = buf;
            if (v < 0)
                *q++ = '-';
            q = std::to_chars(q, buf + sizeof buf, cent / 100).ptr;
            *q++ = ',';
            *q++ = char('0' + cent % 100 / 10);
            *q++ = char('0' + cent % 10);
            return std::string_view(buf, size_t(q - buf));
        }
        // Below 1e15 the text needs at most about twenty characters, so buf suffices. With two
        // fixed decimals the dot is always third from the end, which is where the comma goes.
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
        if (r.ec == std::errc()) {
            r.ptr[-3] = ',';
            return std::string_view(buf, size_t(r.ptr - buf));
        }
    }
    // Reached by amounts under half a cent, by those from 1e15 up, and by infinities and NaN.
    // Their length is not bounded by buf, hence the string.
    lang = FestZahlAllgemein(v);
    return lang;
}

// Serves both documents. Person 0 writes every item and keeps the "items" element even for an
// empty list, as an items file needs it. Another person writes only that person's items of one
// category and leaves the element out when there are none.
void AddItems(Schreiber& w, const TSteuerItemList* items, bool classify, int person, int kategorie, DatumsCache& daten)
{
    if (!items)
        return;
    if (person != 0 && CountSteuerItems(items, kategorie, person) == 0)
        return;
    w.Start("items");
    for (const TSteuerItem& original : *items) {
        if (person != 0 && (original.kategorieid != kategorie || original.steuerrelevanz != person))
            continue;
        // Classification may change the item, so it works on a copy and the caller's list stays as
        // it is.
        TSteuerItem i = original;
        if (classify)
            ClassifySteuerItem(i);
        w.Start("item");
        w.Zahl("dbid", i.dbid);
        w.Zahl("pxid", i.pxid);
        w.Zahl("kategorieid", i.kategorieid);
        w.Element("kategoriename", i.kategoriename.left(kMaxKategorieName));
        w.Element("buchungstag", daten.Schreiben(i.buchungstag));
        char zahl[48];
        std::string lang;
        w.Zahl("betrag", FestZahl(i.betrag, zahl, lang));
        w.Zahl("steuerrelevanz", i.steuerrelevanz);
        w.Zahl("abschreibungmoeglich", std::string_view(i.abschreibungmoeglich ? "1" : "0"));
        // Without depreciation an item has exactly eight children, the minimum that reading
        // accepts, and with it eleven. The flag must be written before these three, because
        // SetzeFeld ignores them until it has seen it.
        if (i.abschreibungmoeglich) {
            w.Zahl("abschreibungnutzen", std::string_view(i.abschreibungnutzen ? "1" : "0"));
            w.Zahl("abschreibungbetrag", FestZahl(i.abschreibungbetrag, zahl, lang));
            w.Zahl("abschreibungdauer", i.abschreibungdauer);
        }
        w.Ende();
    }
    w.Ende();
}

// Anderes stands for an unknown element name: it sets nothing but still counts as a child of the
// item.
enum class ItemFeld : std::uint8_t {
    Dbid,
    Kategorieid,
    Pxid,
    Steuerrelevanz,
    Abschreibungmoeglich,
    Kategoriename,
    Buchungstag,
    Betrag,
    Abschreibungnutzen,
    Abschreibungdauer,
    Abschreibungbetrag,
    Anderes,
};

// In the order the files write them.
constexpr std::pair<std::string_view, ItemFeld> kItemFelder[] = {
    {"dbid", ItemFeld::Dbid},
    {"pxid", ItemFeld::Pxid},
    {"kategorieid", ItemFeld::Kategorieid},
    {"kategoriename", ItemFeld::Kategoriename},
    {"buchungstag", ItemFeld::Buchungstag},
    {"betrag", ItemFeld::Betrag},
    {"steuerrelevanz", ItemFeld::Steuerrelevanz},
    {"abschreibungmoeglich", ItemFeld::Abschreibungmoeglich},
    {"abschreibungnutzen", ItemFeld::Abschreibungnutzen},
    {"abschreibungbetrag", ItemFeld::Abschreibungbetrag},
    {"abschreibungdauer", ItemFeld::Abschreibungdauer},
};

ItemFeld FeldMitNamen(QStringView n)
{
    for (const auto& [name, feld] : kItemFelder)
        if (n == QLatin1StringView(name.data(), qsizetype(name.size())))
            return feld;
    return ItemFeld::Anderes;
}

// naechstes: where the name is looked for first, left behind the name found.
ItemFeld FeldMitNamen(std::string_view n, size_t& naechstes)
{
    constexpr size_t kAnzahl = std::size(kItemFelder);
    for (size_t k = 0; k < kAnzahl; ++k) {
        // The search starts behind the last hit, so names in written order match at the first
        // comparison. After "abschreibungdauer" the start is 11 and wraps to 0, the place of
        // "dbid". After an item without depreciation it is 8, and "dbid" is found at the fourth
        // comparison.
        const size_t i = (naechstes + k) % kAnzahl;
        if (n == kItemFelder[i].first) {
            naechstes = i + 1;
            return kItemFelder[i].second;
        }
    }
    // A miss leaves naechstes alone, so an unknown element does not disturb the order for the next
    // lookup.
    return ItemFeld::Anderes;
}

// One child element of an item, in the file's order: the depreciation fields count only after
// "abschreibungmoeglich" said so.
void SetzeFeld(TSteuerItem& item, ItemFeld feld, const QString& t, DatumsCache& daten)
{
    switch (feld) {
    case ItemFeld::Dbid: item.dbid = Ganzzahl(t); break;
    case ItemFeld::Kategorieid: item.kategorieid = Ganzzahl(t); break;
    case ItemFeld::Pxid: item.pxid = Ganzzahl(t); break;
    // Only the low byte is kept, so 257 is stored as 1.
    case ItemFeld::Steuerrelevanz: item.steuerrelevanz = std::uint8_t(Ganzzahl(t)); break;
    // The low byte alone decides: 256 reads as false and -1 as true. FeldSchnell applies the same
    // mask, and the two must agree.
    case ItemFeld::Abschreibungmoeglich: item.abschreibungmoeglich = (Ganzzahl(t) & 0xFF) != 0; break;
    case ItemFeld::Kategoriename: item.SetKategorieName(t); break;
    case ItemFeld::Buchungstag: item.buchungstag = daten.Lesen(t); break;
    case ItemFeld::Betrag: item.betrag = Betrag(t); break;
    case ItemFeld::Abschreibungnutzen:
        // Tested before the text is parsed, so an unreadable value in an item without depreciation
        // raises no error. The same holds for the two cases below.
        if (item.abschreibungmoeglich)
            item.abschreibungnutzen = (Ganzzahl(t) & 0xFF) != 0;
        break;
    case ItemFeld::Abschreibungdauer:
        if (item.abschreibungmoeglich)
            item.abschreibungdauer = Ganzzahl(t);
        break;
    case ItemFeld::Abschreibungbetrag:
        if (item.abschreibungmoeglich)
            item.abschreibungbetrag = Betrag(t);
        break;
    case ItemFeld::Anderes: break;
    }
}

// Items with fewer than eight child elements are skipped.
constexpr int kMinItemKinder = 8;

int ChildElementCount(const QDomNode& n)
{
    int count = 0;
    for (QDomNode c = n.firstChild(); !c.isNull(); c = c.nextSibling())
        count += c.isElement() ? 1 : 0;
    return count;
}

void LogItems(int created, qsizetype total)
{
    Log(QStringLiteral("GetSteuerItems: creating %1 Steueritems (%2)").arg(created).arg(total));
}

// The items below a user data field (the tree's "item" elements anywhere below it) into out.
void GetSteuerItems(TSteuerItemList& out, const QDomElement& parent, DatumsCache& daten)
{
    // Finds items at any depth, including one nested in another, which then counts as an item in
    // its own right.
    const QDomNodeList nodes = parent.elementsByTagName(QStringLiteral("item"));
    int created = 0;
    for (int n = 0; n < nodes.count(); ++n) {
        const QDomElement e = nodes.item(n).toElement();
        if (ChildElementCount(e) < kMinItemKinder)
            continue;
        TSteuerItem item;
        // Stands when the item has no "dbid" element. The two other item readers start from the
        // same value.
        item.dbid = -1;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            SetzeFeld(item, FeldMitNamen(c.tagName()), c.text(), daten);
        // Appended as read. Unlike the readers of an items file, this path does not call
        // ClassifySteuerItem.
        out.append(item);
        ++created;
    }
    if (nodes.count() > 0)
        LogItems(created, out.size());
}

// The items file's items, read in one pass as the tree reader would see them: every "item" element
// below the first "items" element, in document order, a child's text being all text below it
// (whitespace-only runs left out). True when there was an "item" element. The reader stands on the
// "items" element's start and is left on its end.
bool LiesItems(QXmlStreamReader& r, TSteuerItemList& out)
{
    // One "item" element that is still open: its depth, its slot in plaetze, the number of its
    // direct children, whether one of these is open, and the text gathered for each.
    struct Rahmen {
        int tiefe;
        size_t platz;
        int kinder = 0;
        bool kindOffen = false;
        std::vector<std::pair<ItemFeld, QString>> felder;
    };
    // A stack, because an item may lie inside another; the innermost one is at the back.
    std::vector<Rahmen> stapel;
    DatumsCache daten;
    // A slot is taken at the start tag and filled at the end tag. An inner item ends before its
    // outer one, so appending at the end tag would lose document order.
    std::vector<std::optional<TSteuerItem>> plaetze;
    int tiefe = 0;
    bool fertig = false;
    while (!fertig && !r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++tiefe;
            const QStringView name = r.qualifiedName();
            for (Rahmen& f : stapel) {
                // Only direct children count and become fields. Deeper elements open no field, but
                // their text still goes to the direct child around them.
                if (tiefe == f.tiefe + 1) {
                    ++f.kinder;
                    f.felder.emplace_back(FeldMitNamen(name), QString());
                    f.kindOffen = true;
                }
            }
            // Comes after the loop above so that a nested item is first recorded as a child of the
            // outer one and only then gets a frame of its own.
            if (name == u"item") {
                stapel.push_back(Rahmen{tiefe, plaetze.size(), 0, false, {}});
                stapel.back().felder.reserve(12);
                plaetze.emplace_back();
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (r.isWhitespace())
                break;
            for (Rahmen& f : stapel)
                if (f.kindOffen)
                    f.felder.back().second += r.text();
            break;
        case QXmlStreamReader::EndElement:
            // Depth 0 means that this end tag belongs to "items" itself, whose start the caller
            // had already consumed.
            if (tiefe == 0) {
                fertig = true;
                break;
            }
            if (!stapel.empty() && stapel.back().tiefe == tiefe) {
                Rahmen& f = stapel.back();
                // The fields are converted only now, once the number of children is known. An
                // unreadable number in an item that is skipped anyway therefore raises no error.
                if (f.kinder >= kMinItemKinder) {
                    TSteuerItem item;
                    item.dbid = -1;
                    for (const auto& [feld, text] : f.felder)
                        SetzeFeld(item, feld, text, daten);
                    ClassifySteuerItem(item);
                    plaetze[f.platz] = std::move(item);
                }
                stapel.pop_back();
            }
            // The frame of an item that just ended is already gone, so this reaches only the items
            // around it and stops their open child from collecting more text.
            for (Rahmen& f : stapel)
                if (tiefe == f.tiefe + 1)
                    f.kindOffen = false;
            --tiefe;
            break;
        default: break;
        }
    }
    // Slots of skipped items are still empty and are passed over.
    for (auto& p : plaetze)
        if (p)
            out.append(std::move(*p));
    // Tells whether an "item" element occurred, not whether one was kept; GetItemsFromXML writes
    // its log line accordingly.
    return !plaetze.empty();
}

} // namespace

// The items of an items file, read while it is loaded.
struct TItemsGelesen {
    bool itemsDatei = false; // root "taxviewer" with "items" as its first node
    bool mitItem = false;    // an "item" element was there
    TSteuerItemList items;
    QString fehler; // why the items cannot be read
    bool dtd = false;
};

namespace {

// One pass over the whole document; stops at a document type.
TItemsGelesen Durchlauf(QXmlStreamReader& r)
{
    TItemsGelesen g;
    // True until the first start element. Afterwards the loop only runs through the remaining
    // tokens, so that a syntax error further down is still found.
    bool wurzel = true;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::DTD) {
            g.dtd = true;
            break;
        }
        if (t != QXmlStreamReader::StartElement || !wurzel)
            continue;
        wurzel = false;
        if (r.qualifiedName() != u"taxviewer")
            continue;
        // The root's first node must be the items element.
        while (!r.atEnd() && r.readNext() == QXmlStreamReader::Characters && r.isWhitespace()) {
        }
        // The loop above stops on the first token that is not white space. An empty root, other
        // text or a comment ends up here as well, and the document then does not count as an items
        // file.
        if (!r.isStartElement() || r.qualifiedName() != u"items")
            continue;
        g.itemsDatei = true;
        try {
            g.mitItem = LiesItems(r, g.items);
        } catch (const XmlFehler& f) {
            // Items read before the failure are dropped, so the result is all or nothing. The
            // outer loop goes on, because the rest of the document must still prove well-formed.
            g.items.clear();
            g.fehler = f.text;
        }
    }
    return g;
}

// The items file exactly as this program writes it, read without the general reader: the
// declaration, "<taxviewer><items>", "<item>" elements whose children hold text or nothing, and the
// closing tags, with no other markup and no white space between tags; text of printable ASCII and
// Latin-1 letters, the five predefined entities and decimal character references. Such a file is
// well-formed, and its items come out as the general reader gives them. Anything else, and an item
// that cannot be read, gives nothing: the general reader then reads the file and says why.
class SchnellLeser {
public:
    // Keeps pointers into bytes, so the array must outlive the reader. Lesen moves the position
    // forward and is meant for a single call; its result owns its data.
    explicit SchnellLeser(const QByteArray& bytes) : m_p(bytes.constData()), m_ende(bytes.constData() + bytes.size()) {}

    std::optional<TItemsGelesen> Lesen()
    {
        if (!Wort(kDeklaration) || !Wort("<taxviewer>"))
            return std::nullopt;
        TItemsGelesen g;
        g.itemsDatei = true;
        // Schreiber closes an empty list in this short form, which is a valid file with no items.
        if (Wort("<items/>")) {
            if (!Wort("</taxviewer>") || m_p != m_ende)
                return std::nullopt;
            return g;
        }
        if (!Wort("<items>"))
            return std::nullopt;
        // A field that cannot be read sends the file to the general reader, which also knows
        // whether its item counted.
        try {
            while (Wort("<item>")) {
                g.mitItem = true;
                TSteuerItem item;
                item.dbid = -1;
                int kinder = 0;
                // Stops at an end tag and at anything that is not a tag. White space between tags
                // thus fails the check for the item's end tag and sends the file to the general
                // reader.
                while (m_p + 1 < m_ende && m_p[0] == '<' && m_p[1] != '/') {
                    ItemFeld feld;
                    bool mitText = false;
                    if (!Kind(feld, mitText))
                        return std::nullopt;
                    // An empty element is set from empty text: that is fine for a name or a date,
                    // while a number or an amount throws and hands the file over.
                    if (!mitText)
                        SetzeFeld(item, feld, QString(), m_daten);
                    else if (m_bezug || !FeldSchnell(item, feld))
                        SetzeFeld(item, feld, Text(), m_daten);
                    ++kinder;
                }
                if (!Wort("</item>"))
                    return std::nullopt;
                // A short item is skipped, yet mitItem stays true, just as LiesItems reports it.
                if (kinder < kMinItemKinder)
                    continue;
                ClassifySteuerItem(item);
                g.items.append(std::move(item));
            }
        } catch (const XmlFehler&) {
            return std::nullopt;
        }
        // Nothing may follow the root, so even a single trailing line break makes the general
        // reader take over.
        if (!Wort("</items>") || !Wort("</taxviewer>") || m_p != m_ende)
            return std::nullopt;
        return g;
    }

private:
    // Moves on only after a full match. A failed try leaves the position untouched, so the caller
    // can test the next alternative from the same place.
    bool Wort(const char* w)
    {
        const size_t n = std::strlen(w);
        if (size_t(m_ende - m_p) < n || std::memcmp(m_p, w, n) != 0)
            return false;
        m_p += n;
        return true;
    }

    // "<name>text</name>" or "<name/>", the name of lower-case letters; the text's bytes kept in
    // m_anfang..m_schluss, m_bezug when they hold a reference.
    bool Kind(ItemFeld& feld, bool& mitText)
    {
        const char* name = ++m_p;
        while (m_p < m_ende && *m_p >= 'a' && *m_p <= 'z')
            ++m_p;
        const qsizetype laenge = m_p - name;
        // The longest known name has 20 characters. Unknown names up to 24 letters pass and end as
        // Anderes; one with a digit or capital stops the scan early and fails at the bracket
        // check.
        if (laenge == 0 || laenge > 24 || m_p >= m_ende)
            return false;
        const std::string_view nameText(name, size_t(laenge));
        // An item inside an item is read by the general reader.
        if (nameText == "item")
            return false;
        feld = FeldMitNamen(nameText, m_naechstesFeld);
        if (*m_p == '/') {
            ++m_p;
            return Wort(">");
        }
        if (*m_p++ != '>')
            return false;
        const char* anfang = m_p;
        bool nurLeer = true, bezug = false;
        while (m_p < m_ende && *m_p != '<') {
            // Bytes whose treatment could differ from a plain copy are refused. A raw carriage
            // return, for instance, is turned into a line feed by an XML reader.
            const uchar c = uchar(*m_p++);
            if (c == '&')
                bezug = true;
            else if (c == '>' || c == '\r' || (c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7F && c < 0xA0))
                return false;
            else if (c != ' ' && c != '\t' && c != '\n')
                nurLeer = false;
        }
        const char* schluss = m_p;
        // The length is tested first, so the comparison cannot run past the end. For "betrag", six
        // letters, the end tag takes nine bytes and its closing bracket is at offset 8.
        if (m_p + 2 + laenge + 1 > m_ende || m_p[1] != '/' || std::memcmp(m_p + 2, name, size_t(laenge)) != 0 || m_p[2 + laenge] != '>')
            return false;
        m_p += 2 + laenge + 1;
        // The general reader leaves out a text of white space alone.
        if (nurLeer && !bezug)
            return true;
        // A reference is checked here, so that a file with a bad one goes to the general reader.
        if (bezug && !Entschluesseln(anfang, schluss, m_text))
            return false;
        mitText = true;
        m_anfang = anfang;
        m_schluss = schluss;
        m_bezug = bezug;
        return true;
    }

    // The field's text as the general reader gives it.
    const QString& Text()
    {
        // With a reference in the text, Kind has already put the decoded form into m_text, and it
        // must not be overwritten with the raw bytes.
        if (!m_bezug) {
            m_text.resize(0);
            m_text.append(QLatin1StringView(m_anfang, m_schluss - m_anfang));
        }
        return m_text;
    }

    // The field set from its bytes, as SetzeFeld does from its text, where they have the form the
    // program writes; false to leave it to SetzeFeld.
    bool FeldSchnell(TSteuerItem& item, ItemFeld feld)
    {
        const char* p = m_anfang;
        const qsizetype n = m_schluss - m_anfang;
        int zahl = 0;
        switch (feld) {
        case ItemFeld::Dbid:
        case ItemFeld::Kategorieid:
        case ItemFeld::Pxid:
        case ItemFeld::Steuerrelevanz:
        case ItemFeld::Abschreibungmoeglich:
        case ItemFeld::Abschreibungnutzen:
        case ItemFeld::Abschreibungdauer:
            if (!FestGanzzahl(p, n, zahl))
                return false;
            switch (feld) {
            case ItemFeld::Dbid: item.dbid = zahl; break;
            case ItemFeld::Kategorieid: item.kategorieid = zahl; break;
            case ItemFeld::Pxid: item.pxid = zahl; break;
            case ItemFeld::Steuerrelevanz: item.steuerrelevanz = std::uint8_t(zahl); break;
            case ItemFeld::Abschreibungmoeglich: item.abschreibungmoeglich = (zahl & 0xFF) != 0; break;
            case ItemFeld::Abschreibungnutzen:
                if (item.abschreibungmoeglich)
                    item.abschreibungnutzen = (zahl & 0xFF) != 0;
                break;
            case ItemFeld::Abschreibungdauer:
                if (item.abschreibungmoeglich)
                    item.abschreibungdauer = zahl;
                break;
            default: break;
            }
            return true;
        // When this returns false, the caller falls back to SetzeFeld, which also takes amounts
        // such as "100" or throws.
        case ItemFeld::Betrag: return FestBetrag(p, n, item.betrag);
        case ItemFeld::Abschreibungbetrag: {
            double v = 0;
            if (!FestBetrag(p, n, v))
                return false;
            if (item.abschreibungmoeglich)
                item.abschreibungbetrag = v;
            return true;
        }
        case ItemFeld::Buchungstag: {
            // "yyyy-MM-ddTHH:mm:ss": its digits are the key of the day read before.
            static constexpr char kForm[] = "dddd-dd-ddTdd:dd:dd";
            if (n != 19)
                return false;
            // The 14 digits form one number that fits 64 bits: "2024-03-15T00:00:00" gives
            // 20240315000000.
            quint64 schluessel = 0;
            for (int i = 0; i < 19; ++i) {
                if (kForm[i] != 'd') {
                    if (p[i] != kForm[i])
                        return false;
                } else if (p[i] >= '0' && p[i] <= '9') {
                    schluessel = schluessel * 10 + quint64(p[i] - '0');
                } else {
                    return false;
                }
            }
            // This lookup needs no QString. Only a day not met before is converted to text and
            // passed to m_daten.
            auto it = m_tage.constFind(schluessel);
            if (it == m_tage.cend())
                it = m_tage.insert(schluessel, m_daten.Lesen(QString::fromLatin1(p, n)));
            item.buchungstag = *it;
            return true;
        }
        // SetKategorieName runs once on a probe item and its result is shared by the following
        // items with the same name. m_letzterName starts empty, but Kind reports empty text as no
        // text, so the first name never matches before m_name is set.
        case ItemFeld::Kategoriename:
            // The items of a category follow one another and share its name.
            if (std::string_view(p, size_t(n)) != m_letzterName) {
                m_letzterName = std::string_view(p, size_t(n));
                TSteuerItem probe;
                probe.SetKategorieName(QString::fromLatin1(p, n));
                m_name = std::move(probe.kategoriename);
            }
            item.kategoriename = m_name;
            return true;
        case ItemFeld::Anderes: return true;
        }
        return false;
    }

    // The text with its references resolved into text; false for a reference the reader does not
    // take.
    static bool Entschluesseln(const char* anfang, const char* schluss, QString& text)
    {
        text.resize(0);
        for (const char* q = anfang; q < schluss;) {
            if (*q != '&') {
                // Copies everything up to the next ampersand in one piece, or up to the end if
                // there is none.
                const char* amp = static_cast<const char*>(std::memchr(q, '&', size_t(schluss - q)));
                const char* bis = amp ? amp : schluss;
                text.append(QLatin1StringView(q, bis - q));
                q = bis;
                continue;
            }
            const char* semi = static_cast<const char*>(std::memchr(q, ';', size_t(schluss - q)));
            if (!semi)
                return false;
            // The part between ampersand and semicolon, without either. An empty one matches no
            // name and is refused by Zeichenbezug.
            const QByteArrayView ref(q + 1, semi - q - 1);
            q = semi + 1;
            if (ref == "amp")
                text.append(QLatin1Char('&'));
            else if (ref == "lt")
                text.append(QLatin1Char('<'));
            else if (ref == "gt")
                text.append(QLatin1Char('>'));
            else if (ref == "quot")
                text.append(QLatin1Char('"'));
            else if (ref == "apos")
                text.append(QLatin1Char('\''));
            else if (!Zeichenbezug(ref, text))
                return false;
        }
        return true;
    }

    // "#" and decimal digits naming a character XML allows (no carriage return).
    static bool Zeichenbezug(QByteArrayView ref, QString& text)
    {
        // Seven digits are enough for the highest code point, 1114111, and keep c from
        // overflowing. Hexadecimal references are refused and left to the general reader.
        if (ref.size() < 2 || ref.size() > 8 || ref[0] != '#')
            return false;
        char32_t c = 0;
        for (qsizetype i = 1; i < ref.size(); ++i) {
            if (ref[i] < '0' || ref[i] > '9')
                return false;
            c = c * 10 + char32_t(ref[i] - '0');
        }
        // Leaves out the surrogate range D800 to DFFF, which names no characters, as well as FFFE
        // and FFFF.
        const bool erlaubt = c == 0x9 || c == 0xA || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!erlaubt)
            return false;
        const char32_t eins[1] = {c};
        text.append(QString::fromUcs4(eins, 1));
        return true;
    }

    const char* m_p;
    const char* m_ende;
    DatumsCache m_daten;
    QHash<quint64, double> m_tage;
    // Points into the bytes of the file, as m_anfang and m_schluss do.
    std::string_view m_letzterName;
    size_t m_naechstesFeld = 0;
    QString m_name;
    // Kept from field to field: its buffer is reused.
    QString m_text;
    // These and m_bezug describe the last field only if Kind reported text for it; otherwise they
    // still hold those of an earlier field.
    const char* m_anfang = nullptr;
    const char* m_schluss = nullptr;
    bool m_bezug = false;
};

bool WritePlain(const QString& file, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure at
    // any step leaves the previous file in place. The permissions are narrowed to the owner before
    // any content is written.
    QSaveFile f(file);
    return f.open(QIODevice::WriteOnly) && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && f.write(bytes) == bytes.size() && f.commit();
}


} // namespace

// With nothing loaded or built this is the declaration alone, so saving then writes a file without
// a root element.
QByteArray TXMLSteuer::ToBytes() const
{
    return m_bytes.isEmpty() ? QByteArray(kDeklaration) : m_bytes;
}

// m_bytes and m_gelesen are assigned only directly before success is returned. After any failure
// the object still holds its previous document.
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
        // The size is checked before readAll, so an oversized file is never pulled into memory.
        if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxDataFileBytes)
            return kXmlReadError;
        bytes = f.readAll();
    }
    // The whole file must be well-formed, and without a document type: nothing of it may define
    // entities or name outside resources. An items file's items are read in the same pass.
    if (std::optional<TItemsGelesen> schnell = SchnellLeser(bytes).Lesen()) {
        m_bytes = bytes;
        m_gelesen = std::make_shared<const TItemsGelesen>(std::move(*schnell));
        return kXmlOk;
    }
    QXmlStreamReader scan(bytes);
    // Prefixes stay part of the name and need no declaration. GetItemsFromXML and the DOM reading
    // use the same setting, so names compare alike everywhere.
    scan.setNamespaceProcessing(false);
    TItemsGelesen gelesen = Durchlauf(scan);
    // Asked first, because the pass stopped at the document type and the reader has no error to
    // report for the part it did not see.
    if (gelesen.dtd) {
        Log(QStringLiteral("XML-Parser error: DTD nicht erlaubt"));
        return kXmlParseError;
    }
    if (scan.hasError()) {
        Log(QStringLiteral("XML-Parser error: %1(line %2)\n").arg(scan.errorString().trimmed()).arg(scan.lineNumber()));
        return kXmlParseError;
    }
    m_bytes = bytes;
    m_gelesen = std::make_shared<const TItemsGelesen>(std::move(gelesen));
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
    if (!fall)
        return kXmlNoData;
    try {
        Schreiber w;
        DatumsCache daten;
        w.Start("taxviewer");
        int offen = -1;
        Felder(*fall, [&](int section, const char* name, int id, const auto& field, bool isDate, bool withItems) {
            using T = std::remove_cv_t<std::remove_reference_t<decltype(field)>>;
            // Every section holds fields, so each opens with its first one.
            if (section != offen) {
                // Sections lie side by side under the root, so the previous one has to end before
                // the next starts. The last one is closed by Fertig.
                if (offen >= 0)
                    w.Ende();
                w.Start(kAbschnitte[section].name);
                offen = section;
            }
            w.Start(name);
            if (id >= 0)
                w.Attribut("id", QString::number(id));
            int refid = 0;
            if constexpr (std::is_same_v<T, TSteuerBetrag>) {
                // The refid doubles as the category number: the items written below this field are
                // those whose kategorieid equals it and whose steuerrelevanz equals the person.
                refid = field.refid;
                w.Attribut("refid", QString::number(field.refid));
                w.Attribut("value", BetragText(field.value));
            } else if constexpr (std::is_same_v<T, double>) {
                w.Attribut("value", isDate ? DateTimeToISO(field) : BetragText(field));
            } else if constexpr (std::is_same_v<T, bool>) {
                w.Attribut("value", QString::number(field ? 1 : 0));
            } else {
                w.Attribut("value", QString::number(qlonglong(field)));
            }
            if (withItems)
                AddItems(w, items, false, id == 1 ? 2 : 1, refid, daten);
            w.Ende();
        });
        m_bytes = w.Fertig();
        // The parsed items belong to the previous bytes. If they were kept, GetItemsFromXML would
        // return them for the new document.
        m_gelesen.reset();
    } catch (const XmlFehler& f) {
        Log(f.text);
        // An empty attribute value is a fault of the build, so it is reported as kXmlBuildError;
        // other codes pass through. m_bytes keeps its previous content, as it is assigned only
        // after the last field.
        return f.code == kXmlAttribute ? kXmlBuildError : f.code;
    }
    return kXmlOk;
}

int TXMLSteuer::PutItemsToXML(const TSteuerItemList* items)
{
    Log(QStringLiteral("building items data xml tree"));
    if (!items)
        return kXmlNoData;
    try {
        // About what an item takes in the file.
        Schreiber w(items->size() * 300);
        w.Start("taxviewer");
        DatumsCache daten;
        // Person 0 selects every item and makes the category argument irrelevant. Items are
        // classified on writing here and once more on reading.
        AddItems(w, items, true, 0, 0, daten);
        m_bytes = w.Fertig();
        m_gelesen.reset();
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
        QDomDocument doc;
        // With nothing loaded or built the tree stays empty, and the missing root is reported as
        // kXmlInvalid below.
        if (!m_bytes.isEmpty())
            doc.setContent(m_bytes, false);
        const QDomElement root = doc.documentElement();
        if (root.isNull() || root.tagName() != QLatin1String("taxviewer"))
            throw XmlFehler{kXmlInvalid, QStringLiteral("Fehler: %1").arg(int(kXmlInvalid))};
        // Everything is read into copies that are handed over only at the end, so a failure leaves
        // fall, items and year untouched. Fields the document lacks keep the values they had in
        // fall.
        TSteuerfall neu = *fall;
        TSteuerItemList neueItems;
        DatumsCache daten;
        for (int s = 0; s < int(std::size(kAbschnitte)); ++s) {
            // Takes the first element of that name anywhere in the document. "werbungskosten" is
            // both a section and a field inside "weitereeinkuenfte"; this finds the section
            // because it is written earlier, so the order of the sections matters.
            const QDomElement section =
                doc.elementsByTagName(QString::fromLatin1(kAbschnitte[s].name)).item(0).toElement();
            if (section.isNull() || ChildElementCount(section) < kAbschnitte[s].minimum)
                throw XmlFehler{kXmlInvalid, QStringLiteral("Fehler: %1").arg(int(kXmlInvalid))};
            for (QDomElement c = section.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
                const QString tag = c.tagName();
                int childId = -2; // read once, when a field of this name has an id
                // The full field list is walked for each child element and only the entry with the
                // same section, tag and id takes the value. An element that matches none is
                // ignored, while an id that is missing where one is needed is an error.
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
                        // Optional: without it the field keeps the refid it had in fall, whereas a
                        // missing "value" rejects the document.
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
                    // Items are collected only if the caller passed a list. They stay as separate
                    // entries in neueItems and are not added up into the field's amount.
                    if (withItems && items)
                        GetSteuerItems(neueItems, c, daten);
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
    // After LoadXML the items are already there. After a build they are parsed on the first call
    // and kept, so later calls append them again without parsing.
    if (!m_gelesen) {
        // Built here, not loaded: its own bytes are read as a file's.
        if (std::optional<TItemsGelesen> schnell = SchnellLeser(m_bytes).Lesen()) {
            m_gelesen = std::make_shared<const TItemsGelesen>(std::move(*schnell));
        } else {
            QXmlStreamReader r(m_bytes);
            r.setNamespaceProcessing(false);
            m_gelesen = std::make_shared<const TItemsGelesen>(Durchlauf(r));
        }
    }
    const TItemsGelesen& g = *m_gelesen;
    // Also the outcome for a user data document, whose root does not have "items" as its first
    // node.
    if (!g.itemsDatei)
        return kXmlInvalid;
    if (!g.fehler.isEmpty()) {
        Log(g.fehler);
        return kXmlInvalid;
    }
    if (g.mitItem)
        LogItems(int(g.items.size()), g.items.size());
    items->append(g.items);
    return kXmlOk;
}

} // namespace px::taxview
