#include "exchange/tablecapture/uHTMLTable.h"

#include "platform/CodePage.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <optional>

namespace px::exchange {

namespace {

const QHash<QString, char32_t>& Entitaeten()
{
    static const QHash<QString, char32_t> t = [] {
        QHash<QString, char32_t> h{{QStringLiteral("amp"), U'&'},      {QStringLiteral("lt"), U'<'},       {QStringLiteral("gt"), U'>'},
                                   {QStringLiteral("quot"), U'"'},     {QStringLiteral("apos"), U'\''},    {QStringLiteral("euro"), 0x20AC},
                                   {QStringLiteral("ndash"), 0x2013},  {QStringLiteral("mdash"), 0x2014},  {QStringLiteral("hellip"), 0x2026},
                                   {QStringLiteral("lsquo"), 0x2018},  {QStringLiteral("rsquo"), 0x2019},  {QStringLiteral("sbquo"), 0x201A},
                                   {QStringLiteral("ldquo"), 0x201C},  {QStringLiteral("rdquo"), 0x201D},  {QStringLiteral("bdquo"), 0x201E},
                                   {QStringLiteral("thinsp"), 0x2009}, {QStringLiteral("ensp"), 0x2002},   {QStringLiteral("emsp"), 0x2003},
                                   {QStringLiteral("minus"), 0x2212},  {QStringLiteral("bull"), 0x2022},   {QStringLiteral("trade"), 0x2122}};
        // The names of the characters 160 to 255, in their order.
        static const char* const latin1 =
            "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr deg plusmn sup2 sup3 acute micro para "
            "middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest Agrave Aacute Acirc Atilde Auml Aring AElig Ccedil Egrave Eacute "
            "Ecirc Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc Otilde Ouml times Oslash Ugrave Uacute Ucirc Uuml Yacute "
            "THORN szlig agrave aacute acirc atilde auml aring aelig ccedil egrave eacute ecirc euml igrave iacute icirc iuml eth ntilde "
            "ograve oacute ocirc otilde ouml divide oslash ugrave uacute ucirc uuml yacute thorn yuml";
        char32_t c = 160;
        for (const QString& n : QString::fromLatin1(latin1).split(QLatin1Char(' ')))
            h.insert(n, c++);
        return h;
    }();
    return t;
}

void AppendCodepoint(QString& out, char32_t c)
{
    if (c == 0xA0)
        c = U' ';
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 32 && c != U'\t' && c != U'\n' && c != U'\r')
        c = U' ';
    const char32_t a[1] = {c};
    out += QString::fromUcs4(a, 1);
}

// Text between tags with every named and numeric entity decoded; an unknown one stays as written.
QString Dekodiere(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c != QLatin1Char('&')) {
            AppendCodepoint(out, c.unicode());
            continue;
        }
        const qsizetype semi = s.indexOf(QLatin1Char(';'), i + 1);
        if (semi < 0 || semi - i > 12) {
            out += c;
            continue;
        }
        const QStringView name = s.mid(i + 1, semi - i - 1);
        bool ok = false;
        char32_t wert = 0;
        if (name.startsWith(QLatin1Char('#'))) {
            const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
            const uint v = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            wert = v;
        } else {
            auto it = Entitaeten().constFind(name.toString());
            ok = it != Entitaeten().cend();
            if (ok)
                wert = *it;
        }
        if (!ok) {
            out += c;
            continue;
        }
        AppendCodepoint(out, wert);
        i = semi;
    }
    return out;
}

QString Sauber(const QString& roh)
{
    QString v = roh.simplified();
    v.replace(QStringLiteral(" <BR>"), QStringLiteral("<BR>"));
    v.replace(QStringLiteral("<BR> "), QStringLiteral("<BR>"));
    return v;
}

// One row as the HTML gives it; a row with more cells than a capture takes refuses the capture.
struct THtmlLeser {
    THTMLTable& t;
    bool inRow = false, inCell = false;
    QStringList row;
    QString cell;
    int colspan = 1, zeilen = 0, zuVieleIn = 0;

    void CellEnde()
    {
        if (!inCell)
            return;
        inCell = false;
        // A cell spanning columns keeps the later cells of its row under their headers.
        for (int k = 0; k < colspan; ++k) {
            if (row.size() >= THTMLTable::kMaxZellen) {
                if (zuVieleIn == 0)
                    zuVieleIn = zeilen + 1;
                break;
            }
            row.append(k == 0 ? Sauber(cell) : QString());
        }
        cell.clear();
    }
    void RowEnde()
    {
        CellEnde();
        if (!inRow)
            return;
        inRow = false;
        bool leer = true;
        for (const QString& c : std::as_const(row))
            leer = leer && c.isEmpty();
        if (!leer && zuVieleIn == 0) {
            ++zeilen;
            if (zeilen <= THTMLTable::kMaxZeilen)
                t.AppendRow(row);
        }
        row.clear();
    }
};

int Colspan(QStringView tag)
{
    static const QRegularExpression re(QStringLiteral("colspan\\s*=\\s*[\"']?(\\d{1,3})"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(tag.toString());
    if (!m.hasMatch())
        return 1;
    return qBound(1, m.captured(1).toInt(), 100);
}

} // namespace

// ---- HTML ----

void THTMLTable::ParseHtml(const QString& html)
{
    Clear();
    if (html.size() > kMaxBytes) {
        Ablehnen(QStringLiteral("Die kopierte Tabelle ist mit %1 Zeichen zu groß; übernommen werden Tabellen bis %2 Zeichen.")
                     .arg(html.size())
                     .arg(kMaxBytes));
        return;
    }
    QStringView text(html);
    // A fragment copied on Windows names its part; the Linux clipboard holds the whole document.
    qsizetype s = text.indexOf(QLatin1String("<!--StartFragment-->"), 0, Qt::CaseInsensitive);
    qsizetype sl = 20;
    if (s < 0) {
        s = text.indexOf(QLatin1String("<!--StartFragment -->"), 0, Qt::CaseInsensitive);
        sl = 21;
    }
    const qsizetype e = text.indexOf(QLatin1String("<!--EndFragment-->"), 0, Qt::CaseInsensitive);
    if (s >= 0 && e > s)
        text = text.mid(s + sl, e - s - sl);

    THtmlLeser l{*this, false, false, {}, {}, 1, 0, 0};
    int tiefe = 0;
    bool tabelleGesehen = false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text[i] != QLatin1Char('<')) {
            qsizetype j = text.indexOf(QLatin1Char('<'), i);
            if (j < 0)
                j = n;
            if (l.inCell)
                l.cell += Dekodiere(text.mid(i, j - i));
            i = j;
            continue;
        }
        if (text.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype ende = text.indexOf(QLatin1String("-->"), i + 4);
            i = ende < 0 ? n : ende + 3;
            continue;
        }
        const qsizetype j = text.indexOf(QLatin1Char('>'), i);
        if (j < 0)
            break;
        const QStringView tag = text.mid(i, j - i + 1);
        i = j + 1;
        qsizetype p = 1;
        const bool schliessend = p < tag.size() && tag[p] == QLatin1Char('/');
        if (schliessend)
            ++p;
        qsizetype q = p;
        while (q < tag.size() && tag[q].isLetterOrNumber())
            ++q;
        const QString name = tag.mid(p, q - p).toString().toLower();
        if (!schliessend && (name == QLatin1String("script") || name == QLatin1String("style"))) {
            const qsizetype ende = text.indexOf(QLatin1String("</") + name, i, Qt::CaseInsensitive);
            i = ende < 0 ? n : ende;
            continue;
        }
        if (name == QLatin1String("table")) {
            if (!schliessend) {
                ++tiefe;
                tabelleGesehen = true;
            } else if (--tiefe <= 0) {
                l.RowEnde();
                // The first table only.
                break;
            }
            continue;
        }
        // Rows and cells of a table inside a cell are that cell's text.
        if (tiefe > 1) {
            if (l.inCell && (name == QLatin1String("td") || name == QLatin1String("th") || name == QLatin1String("tr")))
                l.cell += QLatin1Char(' ');
            continue;
        }
        if (name == QLatin1String("tr")) {
            l.RowEnde();
            if (!schliessend)
                l.inRow = true;
        } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
            if (schliessend) {
                l.CellEnde();
            } else {
                l.CellEnde();
                l.inRow = true;
                l.inCell = true;
                l.colspan = Colspan(tag);
            }
        } else if (name == QLatin1String("br")) {
            if (l.inCell)
                l.cell += kUmbruch;
        } else if (l.inCell && (name == QLatin1String("div") || name == QLatin1String("p") || name == QLatin1String("li"))) {
            l.cell += QLatin1Char(' ');
        }
    }
    Q_UNUSED(tabelleGesehen);
    l.RowEnde();
    if (l.zuVieleIn > 0)
        Ablehnen(QStringLiteral("Die Tabelle wurde nicht übernommen: ihre Zeile %1 hat mehr als %2 Zellen.").arg(l.zuVieleIn).arg(kMaxZellen));
    else if (l.zeilen > kMaxZeilen)
        Ablehnen(QStringLiteral("Die Tabelle wurde nicht übernommen: sie hat mehr als %1 Zeilen.").arg(kMaxZeilen));
}

// ---- CSV ----

QString THTMLTable::DecodeCsv(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return d(bytes);
    }
    const QByteArrayView b = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    if (b.isValidUtf8())
        return QString::fromUtf8(b);
    return platform::decode(b.toByteArray(), platform::CodePage::Windows1252);
}

namespace {

constexpr char kZellenEnde = '\x1f';

bool IstTrenner(char c) { return c == ';' || c == '\t'; }

// The physical lines of a CSV file, byte by byte: how many separators outside quotes each holds (a
// quote may run on over lines), whether it is blank and whether it ends with a separator; and the
// comment lines ("#") it starts with.
struct TZeilenZaehler {
    QList<int> trenner;
    QList<bool> leer, endetMitTrenner;
    int kommentare = 0;
    bool inQ = false, zeileLeer = true, imKommentar = true, zeilenAnfang = true, endet = false;
    int n = 0;

    void Byte(char c)
    {
        if (zeilenAnfang) {
            zeilenAnfang = false;
            if (imKommentar && c == '#') {
                ++kommentare;
                imKommentar = true;
                kommentarZeile = true;
            } else {
                imKommentar = false;
            }
        }
        if (c == '\n') {
            ZeileEnde();
            return;
        }
        if (kommentarZeile || c == '\r')
            return;
        if (c != ' ' && c != '\t') {
            zeileLeer = false;
            endet = false;
        }
        if (c == '"')
            inQ = !inQ;
        else if (!inQ && IstTrenner(c))
            ++n;
        // A line that ends with ";" has its last field before it (blanks and tabs aside).
        if (c == ';')
            endet = true;
    }
    void ZeileEnde()
    {
        if (!kommentarZeile) {
            trenner << n;
            leer << zeileLeer;
            endetMitTrenner << (endet && !zeileLeer);
        }
        kommentarZeile = false;
        zeilenAnfang = true;
        n = 0;
        zeileLeer = true;
        endet = false;
    }
    void Ende()
    {
        if (!zeilenAnfang)
            ZeileEnde();
    }
    bool kommentarZeile = false;
};

// Lines before the table: the blank ones and those with fewer than half the separators of the
// table's lines (an account block above the column titles). The table's lines hold the largest
// number of separators that two lines or more share (its title line and a row at least).
int Vorspann(const TZeilenZaehler& z)
{
    QHash<int, int> haeufig;
    for (qsizetype i = 0; i < z.trenner.size(); ++i)
        if (!z.leer[i])
            ++haeufig[z.trenner[i]];
    int m = 0;
    for (auto it = haeufig.cbegin(); it != haeufig.cend(); ++it)
        if (it.value() >= 2)
            m = std::max(m, it.key());
    qsizetype i = 0;
    while (i < z.trenner.size() && (z.leer[i] || 2 * z.trenner[i] < m))
        ++i;
    return i < z.trenner.size() ? int(i) : 0;
}

// How a file's bytes become the UTF-8 the records are read in.
enum class TKodierung { Utf8, Windows1252, Utf16LE, Utf16BE };

// A byte order mark of UTF-16 names the file's code page; without one the bytes are UTF-8 or,
// when they are not valid UTF-8, Windows-1252.
TKodierung Utf16Bom(QByteArrayView anfang)
{
    if (anfang.startsWith("\xFF\xFE"))
        return TKodierung::Utf16LE;
    if (anfang.startsWith("\xFE\xFF"))
        return TKodierung::Utf16BE;
    return TKodierung::Utf8;
}

// The bytes of a file piece by piece, as UTF-8: Windows-1252 carried over piece by piece, UTF-16
// through one decoder, which keeps a character split between two pieces.
template <class F>
bool Stuecke(platform::RegularFile& f, TKodierung k, QString& fehler, F f_)
{
    if (!f.rewind()) {
        fehler = QStringLiteral("Die Datei kann nicht noch einmal gelesen werden.");
        return false;
    }
    bool erstes = true;
    std::optional<QStringDecoder> utf16;
    if (k == TKodierung::Utf16LE || k == TKodierung::Utf16BE)
        utf16.emplace(k == TKodierung::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    const bool gelesen = f.readPieces(
        [&](QByteArrayView stueck) {
            if (utf16) {
                // The decoder drops the byte order mark.
                const QString text = (*utf16)(stueck);
                f_(QByteArrayView(text.toUtf8()));
                return;
            }
            if (erstes && stueck.startsWith("\xEF\xBB\xBF"))
                stueck = stueck.sliced(3);
            erstes = false;
            if (k == TKodierung::Utf8)
                f_(stueck);
            else
                f_(QByteArrayView(platform::decode(stueck.toByteArray(), platform::CodePage::Windows1252).toUtf8()));
        },
        fehler);
    if (gelesen && utf16 && utf16->hasError()) {
        fehler = QStringLiteral("Die Datei wurde nicht übernommen: sie ist als UTF-16 gekennzeichnet, ihre Bytes sind aber kein UTF-16 "
                                "(oder sie endet mitten in einem Zeichen).");
        return false;
    }
    return gelesen;
}

// Line ends as the readers count them: CR LF and a CR alone, as older programs end lines, become LF.
struct TZeilenEnden {
    bool cr = false;
    template <class F>
    void operator()(char c, F&& weiter)
    {
        if (c == '\r') {
            cr = true;
            weiter('\n');
            return;
        }
        const bool nachCr = cr;
        cr = false;
        if (c == '\n' && nachCr)
            return;
        weiter(c);
    }
};

} // namespace

// The records of the table's lines, byte by byte, into the table's rows.
class TCsvSatzLeser {
public:
    // trenner: the separators of each line after the leading comments (kommentare of them).
    TCsvSatzLeser(THTMLTable& t, int s, int soll, int zeile, const QList<int>& trenner, int kommentare)
        : m_t(t), m_s(s), m_soll(soll), m_zeile(zeile), m_satzZeile(zeile), m_zeilenTrenner(trenner), m_kommentare(kommentare)
    {
    }

    bool Byte(char c)
    {
        if (c == '\r')
            return true;
        if (m_quoted) {
            if (m_quoteEnde) {
                m_quoteEnde = false;
                if (c == '"') {
                    m_feld += c;
                    return true;
                }
                m_quoted = false;
            } else if (c == '"') {
                m_quoteEnde = true;
                return true;
            } else {
                if (c == '\n') {
                    // The quote that first runs over a line end is where a stray quote is.
                    if (m_offenSeit == 0)
                        m_offenSeit = m_quoteZeile;
                    ++m_zeile;
                }
                m_feld += c == '\n' || c == kZellenEnde ? ' ' : c;
                return true;
            }
        }
        if (c == '"') {
            m_quoted = true;
            m_quoteZeile = m_zeile;
        } else if (IstTrenner(c)) {
            m_felder.append(m_feld);
            m_feld.clear();
            ++m_trenner;
        } else if (c == '\n') {
            // A line break before the record has its separators continues the record, unless the
            // next line brings more than the record lacks: that line is a record of its own, and
            // this one stays short rather than swallow it.
            const qsizetype naechste = qsizetype(m_zeile) - m_kommentare;
            const bool kurz = m_trenner < m_s && naechste < m_zeilenTrenner.size() && m_trenner + m_zeilenTrenner[naechste] > m_s;
            ++m_zeile;
            if (m_trenner >= m_s || kurz) {
                if (!SatzEnde(kurz))
                    return false;
                m_satzZeile = m_zeile;
            } else {
                m_feld += ' ';
            }
        } else {
            m_feld += c == kZellenEnde ? ' ' : c;
        }
        return true;
    }
    bool Ende()
    {
        // A quote still open at the end would have taken every later line into one field.
        if (m_quoted && !m_quoteEnde) {
            m_t.Ablehnen(QStringLiteral("Die Datei wurde nicht übernommen: das Anführungszeichen in Zeile %1 wird bis zum Ende der Datei nicht "
                                        "geschlossen.")
                             .arg(m_offenSeit > 0 ? m_offenSeit : m_quoteZeile));
            return false;
        }
        // A record that lacks separators at the end of the file was cut off there: short, as the
        // same record is before a whole one.
        if (!m_feld.isEmpty() || !m_felder.isEmpty())
            return SatzEnde(m_trenner < m_s);
        return true;
    }

private:
    bool SatzEnde(bool kurz = false)
    {
        m_felder.append(m_feld);
        m_feld.clear();
        m_trenner = 0;
        m_offenSeit = 0;
        bool leer = true;
        for (const QByteArray& f : std::as_const(m_felder))
            leer = leer && f.trimmed().isEmpty();
        if (!leer) {
            // Empty fields past the first line's count are the line's trailing separators.
            while (m_felder.size() > m_soll && m_felder.last().isEmpty())
                m_felder.removeLast();
            const int anzahl = int(m_felder.size());
            if (anzahl > THTMLTable::kMaxZellen) {
                m_t.Ablehnen(QStringLiteral("Zeile %1 der Datei hat %2 Felder; gelesen werden Zeilen bis %3 Felder.")
                                 .arg(m_satzZeile)
                                 .arg(anzahl)
                                 .arg(THTMLTable::kMaxZellen));
                return false;
            }
            if (m_t.m_rows.size() >= size_t(THTMLTable::kMaxZeilen)) {
                m_t.Ablehnen(QStringLiteral("Die Datei hat mehr als %1 Zeilen.").arg(THTMLTable::kMaxZeilen));
                return false;
            }
            m_bytes.clear();
            for (const QByteArray& f : std::as_const(m_felder)) {
                m_bytes += f;
                m_bytes += kZellenEnde;
            }
            for (int k = anzahl; k < m_soll; ++k)
                m_bytes += kZellenEnde;
            THTMLTable::TZeile r;
            const int zellen = std::max(anzahl, m_soll);
            m_t.SetzeBytes(r, m_bytes);
            r.felder = quint32(anzahl);
            r.kurz = kurz ? 1u : 0u;
            r.quellZeile = m_satzZeile;
            r.namen = m_t.StandardNamen(zellen);
            m_t.m_rows.push_back(std::move(r));
        }
        m_felder.clear();
        return true;
    }

    THTMLTable& m_t;
    const int m_s, m_soll;
    QList<QByteArray> m_felder;
    QByteArray m_feld, m_bytes;
    int m_trenner = 0, m_zeile, m_satzZeile, m_quoteZeile = 0, m_offenSeit = 0;
    bool m_quoted = false, m_quoteEnde = false;
    const QList<int>& m_zeilenTrenner;
    const int m_kommentare;
};

int THTMLTable::TZeile::Zellen() const { return int(std::count(daten, daten + laenge, kZellenEnde)); }

const char* THTMLTable::TSpeicher::Ablegen(QByteArrayView b)
{
    const size_t n = size_t(b.size());
    if (n == 0)
        return nullptr;
    char* ziel;
    if (n > kStueck / 4) {
        // A long row gets a piece of its own; the current piece stays open.
        m_einzeln.emplace_back(new char[n]);
        ziel = m_einzeln.back().get();
    } else {
        if (n > m_frei) {
            m_stuecke.emplace_back(new char[kStueck]);
            m_pos = m_stuecke.back().get();
            m_frei = kStueck;
        }
        ziel = m_pos;
        m_pos += n;
        m_frei -= n;
    }
    std::memcpy(ziel, b.data(), n);
    m_belegt += qint64(n);
    return ziel;
}

void THTMLTable::TSpeicher::Clear()
{
    m_stuecke.clear();
    m_einzeln.clear();
    m_pos = nullptr;
    m_frei = 0;
    m_belegt = 0;
}

void THTMLTable::Verdichten()
{
    if (m_speicher.Belegt() <= 2 * m_genutzt + qint64(1 << 20))
        return;
    TSpeicher neu;
    for (TZeile& z : m_rows)
        z.daten = neu.Ablegen(z.Bytes());
    m_speicher = std::move(neu);
}

void THTMLTable::Clear()
{
    m_rows.clear();
    m_speicher.Clear();
    m_genutzt = 0;
    m_namenListen.clear();
    m_standardNamen.clear();
    m_fehler.clear();
    m_uebersprungen = 0;
    m_sollFelder = 0;
}

void THTMLTable::Ablehnen(const QString& grund)
{
    m_rows.clear();
    m_speicher.Clear();
    m_genutzt = 0;
    m_fehler = grund;
}

namespace {

// The first line of the table and how it reads: the lines left out, the separators that make a
// record, the cells of a record; false when the file holds no separated lines.
struct TTabellenAnfang {
    int weg = 0, s = 0, soll = 0, ersteZeile = 0;
};

bool Anfang(const TZeilenZaehler& z, int ueberspringen, TTabellenAnfang& a)
{
    const int n = int(z.trenner.size());
    // Vorspann looks at the lines after the comments only.
    a.weg = ueberspringen < 0 ? Vorspann(z) : std::min(ueberspringen, n);
    if (a.weg >= n)
        return false;
    a.s = z.trenner[a.weg];
    if (a.s == 0)
        return false;
    // A ";" that ends the line closes its last field when every line of the table ends so; where
    // some do not (a last column empty in some rows only), it separates an empty last field.
    bool alleEnden = true;
    for (int i = a.weg; i < n && alleEnden; ++i)
        alleEnden = z.leer[i] || z.trenner[i] != a.s || z.endetMitTrenner[i];
    a.soll = alleEnden ? a.s : a.s + 1;
    a.ersteZeile = z.kommentare + a.weg + 1;
    return true;
}

} // namespace

// First the lines and where the table starts, then the records: the text is never held whole.
void THTMLTable::LiesCsv(int ueberspringen, const TCsvDurchgang& durchgang)
{
    QString fehler;
    TZeilenZaehler z;
    TZeilenEnden enden;
    if (!durchgang(
            true,
            [&](QByteArrayView b) {
                for (const char c : b)
                    enden(c, [&](char e) { z.Byte(e); });
            },
            fehler)) {
        Ablehnen(fehler);
        return;
    }
    z.Ende();
    TTabellenAnfang a;
    if (!Anfang(z, ueberspringen, a))
        return;
    m_uebersprungen = a.weg;
    m_sollFelder = a.soll;
    m_rows.reserve(size_t(z.trenner.size() - a.weg));
    TCsvSatzLeser leser(*this, a.s, a.soll, a.ersteZeile, z.trenner, z.kommentare);
    int zeile = 1;
    bool weiter = true;
    enden = TZeilenEnden{};
    if (!durchgang(
            false,
            [&](QByteArrayView b) {
                for (const char c : b) {
                    if (!weiter)
                        return;
                    enden(c, [&](char e) {
                        if (zeile < a.ersteZeile) {
                            if (e == '\n')
                                ++zeile;
                            return;
                        }
                        weiter = weiter && leser.Byte(e);
                    });
                }
            },
            fehler)) {
        Ablehnen(fehler);
        return;
    }
    if (weiter)
        leser.Ende();
}

void THTMLTable::LoadCsvFile(const QString& fileName, int ueberspringen)
{
    Clear();
    platform::RegularFile f;
    QString fehler;
    if (!f.open(fileName, kMaxBytes, fehler)) {
        Ablehnen(fehler);
        return;
    }
    // The lines are counted on the bytes as they are (UTF-16 decoded), which tells the code page
    // the records are read in.
    const TKodierung bom = Utf16Bom(f.device() ? QByteArrayView(f.device()->peek(2)) : QByteArrayView());
    bool utf8 = true;
    QByteArray rest;
    LiesCsv(ueberspringen, [&](bool erster, const std::function<void(QByteArrayView)>& stueck, QString& grund) {
        if (bom != TKodierung::Utf8)
            return Stuecke(f, bom, grund, stueck);
        if (!erster)
            return Stuecke(f, utf8 && rest.isEmpty() ? TKodierung::Utf8 : TKodierung::Windows1252, grund, stueck);
        return Stuecke(f, TKodierung::Utf8, grund, [&](QByteArrayView b) {
            stueck(b);
            if (utf8)
                utf8 = platform::utf8PieceValid(rest, b);
        });
    });
}

void THTMLTable::LoadCsvText(const QString& roh, int ueberspringen) { LoadCsvUtf8(roh.toUtf8(), ueberspringen); }

void THTMLTable::LoadCsvUtf8(const QByteArray& t, int ueberspringen)
{
    Clear();
    const QByteArrayView b = t.startsWith("\xEF\xBB\xBF") ? QByteArrayView(t).sliced(3) : QByteArrayView(t);
    LiesCsv(ueberspringen, [b](bool, const std::function<void(QByteArrayView)>& stueck, QString&) {
        stueck(b);
        return true;
    });
}

// ---- rows ----

int THTMLTable::NamenListe(const QList<TSpaltenName>& namen)
{
    m_namenListen.append(namen);
    return int(m_namenListen.size()) - 1;
}

int THTMLTable::StandardNamen(int n)
{
    auto it = m_standardNamen.constFind(n);
    if (it != m_standardNamen.cend())
        return *it;
    QList<TSpaltenName> l;
    for (int i = 0; i < n; ++i)
        l.append({QStringLiteral("Spalte_%1").arg(i + 1), 0});
    const int idx = NamenListe(l);
    m_standardNamen.insert(n, idx);
    return idx;
}

QStringList THTMLTable::Werte(const TZeile& z) const
{
    QStringList l;
    l.reserve(z.Zellen());
    const char* p = z.daten;
    const char* e = p + z.laenge;
    while (p < e) {
        const char* t = static_cast<const char*>(std::memchr(p, kZellenEnde, size_t(e - p)));
        if (!t)
            t = e;
        l.append(QString::fromUtf8(p, qsizetype(t - p)));
        p = t + 1;
    }
    return l;
}

void THTMLTable::SetzeBytes(TZeile& z, const QByteArray& bytes)
{
    m_genutzt += bytes.size() - z.laenge;
    z.daten = m_speicher.Ablegen(bytes);
    z.laenge = qint32(bytes.size());
}

void THTMLTable::Setze(TZeile& z, const QStringList& werte)
{
    QByteArray b;
    for (const QString& w : werte) {
        QByteArray u = w.toUtf8();
        u.replace(kZellenEnde, ' ');
        b += u;
        b += kZellenEnde;
    }
    SetzeBytes(z, b);
}

void THTMLTable::AppendRow(const QStringList& werte, int felder, int quellZeile)
{
    TZeile z;
    Setze(z, werte);
    z.felder = quint32(std::max(felder, 0));
    z.quellZeile = quellZeile;
    z.namen = StandardNamen(z.Zellen());
    m_rows.push_back(std::move(z));
}

// Changes every row's cells and names; rows whose names were one list before share one list after
// (the change of names may depend on an extra key, such as a row's number of parts). f gets the
// row, a copy of its names and the key, and says whether the names changed.
template <class F>
void THTMLTable::Aendern(F f)
{
    QHash<QPair<int, int>, int> neu;
    for (TZeile& z : m_rows) {
        int schluessel = 0;
        QList<TSpaltenName> namen = m_namenListen[z.namen];
        if (!f(z, namen, schluessel))
            continue;
        const QPair<int, int> k(z.namen, schluessel);
        auto it = neu.constFind(k);
        z.namen = it != neu.cend() ? *it : *neu.insert(k, NamenListe(namen));
    }
    Verdichten();
}

// ---- queries ----

int THTMLTable::ColCountOfRow(int row) const { return row >= 0 && row < RowCount() ? m_rows[size_t(row)].Zellen() : 0; }

bool THTMLTable::ZuLang(int row) const
{
    // The cells as the commands have left them: every column command treats all rows alike.
    return row > 0 && row < RowCount() && m_rows[size_t(row)].felder > 0 && m_rows[size_t(row)].Zellen() > m_rows.front().Zellen();
}

bool THTMLTable::ZuKurz(int row) const { return row >= 0 && row < RowCount() && m_rows[size_t(row)].kurz != 0; }

int THTMLTable::FelderDerZeile(int row) const { return row >= 0 && row < RowCount() ? int(m_rows[size_t(row)].felder) : 0; }

int THTMLTable::QuellZeile(int row) const { return row >= 0 && row < RowCount() ? m_rows[size_t(row)].quellZeile : 0; }

QString THTMLTable::Name(int row, int col) const
{
    if (row < 0 || row >= RowCount())
        return QString();
    const QList<TSpaltenName>& n = Namen(m_rows[size_t(row)]);
    return col >= 0 && col < n.size() ? n[col].Name : QString();
}

QByteArrayView THTMLTable::Zelle(const TZeile& z, int col)
{
    const char* p = z.daten;
    const char* e = p + z.laenge;
    for (int k = 0; k < col && p < e; ++k) {
        p = static_cast<const char*>(std::memchr(p, kZellenEnde, size_t(e - p)));
        if (!p)
            return {};
        ++p;
    }
    const char* t = static_cast<const char*>(std::memchr(p, kZellenEnde, size_t(e - p)));
    return QByteArrayView(p, qsizetype((t ? t : e) - p));
}

QString THTMLTable::Value(int row, int col) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_rows[size_t(row)].Zellen())
        return QString();
    return QString::fromUtf8(Zelle(m_rows[size_t(row)], col));
}

bool THTMLTable::RowUtf8(int row, QByteArray& out) const
{
    if (row < 0 || row >= RowCount())
        return false;
    const QByteArrayView b = m_rows[size_t(row)].Bytes();
    // Cells were written from text or checked as UTF-8 when read; bytes that are not (a caller's
    // own) go the way through text, which replaces what cannot be read, as does a byte order mark,
    // which the text of a cell leaves out at its start.
    if (!b.isValidUtf8() || b.indexOf(QByteArrayView("\xEF\xBB\xBF")) >= 0)
        return false;
    out.append(b.data(), b.isEmpty() ? 0 : b.size() - 1);
    return true;
}

QStringList THTMLTable::RowValues(int row) const
{
    if (row < 0 || row >= RowCount())
        return {};
    return Werte(m_rows[size_t(row)]);
}

qint64 THTMLTable::Umfang() const
{
    qint64 n = 0;
    for (const TZeile& z : m_rows)
        n += z.laenge;
    return n;
}

QList<TSpaltenName> THTMLTable::ColumnNames() const
{
    if (m_rows.empty())
        return {};
    return Namen(m_rows.front());
}

bool THTMLTable::HasColumnName(const QString& name) const
{
    if (m_rows.empty())
        return false;
    for (const TSpaltenName& c : Namen(m_rows.front()))
        if (c.Name == name)
            return true;
    return false;
}

bool THTMLTable::AllColumnsNamed() const
{
    if (m_rows.empty() || Namen(m_rows.front()).isEmpty())
        return false;
    for (const TSpaltenName& c : Namen(m_rows.front()))
        if (c.Name.startsWith(QLatin1String("Spalte")))
            return false;
    return true;
}

QChar THTMLTable::Dezimalzeichen(int col) const
{
    TDezimalWahl w;
    for (int r = 0; r < RowCount(); ++r)
        if (col >= 0 && col < m_rows[size_t(r)].Zellen())
            w.Zaehle(Value(r, col));
    return w.Ergebnis();
}

// ---- operations ----

void THTMLTable::DeleteColumn(int col)
{
    Aendern([&](TZeile& z, QList<TSpaltenName>& namen, int&) {
        if (col < 0 || col >= z.Zellen())
            return false;
        QStringList w = Werte(z);
        w.removeAt(col);
        Setze(z, w);
        if (col < namen.size())
            namen.removeAt(col);
        return true;
    });
}

void THTMLTable::ConcatColumns(int first, int second)
{
    if (first == second)
        return;
    Aendern([&](TZeile& z, QList<TSpaltenName>& namen, int&) {
        if (first < 0 || second < 0 || first >= z.Zellen() || second >= z.Zellen())
            return false;
        QStringList w = Werte(z);
        w[first] += w[second];
        w.removeAt(second);
        Setze(z, w);
        if (second < namen.size())
            namen.removeAt(second);
        return true;
    });
}

void THTMLTable::RemoveLineBreaks(int col)
{
    for (TZeile& z : m_rows) {
        if (col < 0 || col >= z.Zellen())
            continue;
        QStringList w = Werte(z);
        w[col].remove(kUmbruch, Qt::CaseInsensitive);
        Setze(z, w);
    }
    Verdichten();
}

void THTMLTable::SplitColumn(int col)
{
    Aendern([&](TZeile& z, QList<TSpaltenName>& namen, int& teileAnzahl) {
        if (col < 0 || col >= z.Zellen())
            return false;
        QStringList w = Werte(z);
        if (!w[col].contains(kUmbruch))
            return false;
        const QStringList teile = w[col].split(kUmbruch);
        const QString name = col < namen.size() ? namen[col].Name : QString();
        w[col] = teile.first();
        int n = 1;
        for (int k = 1; k < teile.size(); ++k, ++n) {
            const bool letzter = k == teile.size() - 1;
            if (letzter && teile[k].isEmpty())
                break;
            const QString neu = letzter ? QStringLiteral("Kopie_%1").arg(n) : name + QStringLiteral("_kopie_%1").arg(n);
            w.insert(col + n, teile[k]);
            namen.insert(std::min<qsizetype>(col + n, namen.size()), {neu, 0});
        }
        Setze(z, w);
        teileAnzahl = int(teile.size()) * 2 + (teile.last().isEmpty() ? 1 : 0);
        return true;
    });
}

void THTMLTable::AppendText(int col, const QString& text)
{
    for (TZeile& z : m_rows) {
        if (col < 0 || col >= z.Zellen())
            continue;
        QStringList w = Werte(z);
        w[col] += text;
        Setze(z, w);
    }
    Verdichten();
}

void THTMLTable::AddColumn(const QString& name, const QString& value)
{
    Aendern([&](TZeile& z, QList<TSpaltenName>& namen, int&) {
        QStringList w = Werte(z);
        w.append(value);
        Setze(z, w);
        while (namen.size() < w.size() - 1)
            namen.append({QStringLiteral("Spalte_%1").arg(namen.size() + 1), 0});
        namen.append({name, 0});
        return true;
    });
}

void THTMLTable::SetName(int col, const QString& name, int checkerArt)
{
    // An amount column reads every cell with the decimal mark its cells agree on.
    std::unique_ptr<TChecker> checker =
        TCheckerFactory::CreateChecker(checkerArt, checkerArt == CheckerArt::Betrag ? Dezimalzeichen(col) : QChar());
    const bool pruefen = checker && checker->Aktiv();
    // Only the named cell is read; a row is written again when its cell was repaired. Rows that
    // shared a list of names share the renamed one.
    QHash<int, int> neu;
    for (TZeile& z : m_rows) {
        if (col < 0 || col >= z.Zellen())
            continue;
        if (pruefen) {
            const QByteArrayView b = Zelle(z, col);
            const QString vorher = QString::fromUtf8(b);
            QString v = vorher;
            checker->IsValid(v);
            if (v != vorher) {
                QStringList w = Werte(z);
                w[col] = v;
                Setze(z, w);
            }
        }
        auto it = neu.constFind(z.namen);
        if (it == neu.cend()) {
            QList<TSpaltenName> namen = m_namenListen[z.namen];
            while (namen.size() <= col)
                namen.append({QStringLiteral("Spalte_%1").arg(namen.size() + 1), 0});
            namen[col] = {name, checkerArt};
            it = neu.insert(z.namen, NamenListe(namen));
        }
        z.namen = *it;
    }
    Verdichten();
}

void THTMLTable::CopyColumn(int col)
{
    Aendern([&](TZeile& z, QList<TSpaltenName>& namen, int&) {
        if (col < 0 || col >= z.Zellen())
            return false;
        QStringList w = Werte(z);
        w.append(w[col]);
        Setze(z, w);
        const QString name = col < namen.size() ? namen[col].Name : QString();
        while (namen.size() < w.size() - 1)
            namen.append({QStringLiteral("Spalte_%1").arg(namen.size() + 1), 0});
        namen.append({name + QStringLiteral("_kopie"), 0});
        return true;
    });
}

void THTMLTable::NegateColumn(int col)
{
    for (TZeile& z : m_rows) {
        if (col < 0 || col >= z.Zellen())
            continue;
        QStringList w = Werte(z);
        QString& v = w[col];
        if (v.trimmed().isEmpty())
            continue;
        const bool minus = v.contains(QLatin1Char('-'));
        v.remove(QLatin1Char('-'));
        v.remove(QLatin1Char('+'));
        v = (minus ? QStringLiteral("+") : QStringLiteral("-")) + v.trimmed();
        Setze(z, w);
    }
    Verdichten();
}

void THTMLTable::SetValue(int row, int col, const QString& value)
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_rows[size_t(row)].Zellen())
        return;
    TZeile& z = m_rows[size_t(row)];
    QStringList w = Werte(z);
    w[col] = value;
    Setze(z, w);
    // A short row the user has filled in is his, no longer the file's.
    z.kurz = 0;
    Verdichten();
}

void THTMLTable::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    m_genutzt -= m_rows[size_t(row)].laenge;
    m_rows.erase(m_rows.begin() + row);
    Verdichten();
}

} // namespace px::exchange
