#include "exchange/tablecapture/uHTMLTable.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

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

struct THtmlLeser {
    QList<THTMLTableRow>& rows;
    bool inRow = false, inCell = false;
    THTMLTableRow row;
    QString cell;
    int colspan = 1;

    void CellEnde()
    {
        if (!inCell)
            return;
        inCell = false;
        if (row.Cols.size() >= THTMLTable::kMaxZellen)
            return;
        row.Cols.append({QString(), Sauber(cell), 0});
        // A cell spanning columns keeps the later cells of its row under their headers.
        for (int k = 1; k < colspan && row.Cols.size() < THTMLTable::kMaxZellen; ++k)
            row.Cols.append({QString(), QString(), 0});
        cell.clear();
    }
    void RowEnde()
    {
        CellEnde();
        if (!inRow)
            return;
        inRow = false;
        bool leer = true;
        for (const THTMLTableCol& c : std::as_const(row.Cols))
            leer = leer && c.Value.isEmpty();
        if (!leer) {
            for (int k = 0; k < row.Cols.size(); ++k)
                row.Cols[k].Name = QStringLiteral("Spalte_%1").arg(k + 1);
            rows.append(row);
        }
        row = THTMLTableRow{};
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
    m_rows.clear();
    if (html.size() > kMaxBytes)
        return;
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

    THtmlLeser l{m_rows, false, false, {}, {}, 1};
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
}

// ---- CSV ----

QString THTMLTable::DecodeCsv(const QByteArray& bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = utf8(b);
    if (!utf8.hasError())
        return s;
    return platform::decode(b, platform::CodePage::Windows1252);
}

void THTMLTable::LoadCsvFile(const QString& fileName)
{
    m_rows.clear();
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxBytes)
        return;
    LoadCsvText(DecodeCsv(f.readAll()));
}

void THTMLTable::LoadCsvText(const QString& roh)
{
    m_rows.clear();
    QString text = roh;
    text.remove(QLatin1Char('\r'));
    // Leading comment lines go.
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char('#')) {
        const qsizetype nl = text.indexOf(QLatin1Char('\n'), start);
        start = nl < 0 ? text.size() : nl + 1;
    }
    const QStringView t = QStringView(text).mid(start);
    auto istTrenner = [](QChar c) { return c == QLatin1Char(';') || c == QLatin1Char('\t'); };
    // The first line fixes how many separators make a record.
    const qsizetype nl0 = t.indexOf(QLatin1Char('\n'));
    const QStringView erste = nl0 < 0 ? t : t.first(nl0);
    int s = 0;
    bool inQ = false;
    for (const QChar c : erste) {
        if (c == QLatin1Char('"'))
            inQ = !inQ;
        else if (!inQ && istTrenner(c))
            ++s;
    }
    if (s == 0)
        return;
    const bool ersteEndetMitTrenner = !erste.trimmed().isEmpty() && istTrenner(erste.trimmed().back());
    const int soll = ersteEndetMitTrenner ? s : s + 1;

    QStringList felder;
    QString feld;
    int trenner = 0;
    bool quoted = false;
    auto satzEnde = [&] {
        felder.append(feld);
        feld.clear();
        trenner = 0;
        bool leer = true;
        for (const QString& f : std::as_const(felder))
            leer = leer && f.trimmed().isEmpty();
        if (!leer && m_rows.size() < 10'000'000) {
            // Empty fields past the first line's count are the line's trailing separators.
            while (felder.size() > soll && felder.last().isEmpty())
                felder.removeLast();
            THTMLTableRow row;
            row.ZuLang = felder.size() > soll;
            while (felder.size() < soll)
                felder.append(QString());
            for (int k = 0; k < felder.size() && k < kMaxZellen; ++k)
                row.Cols.append({QStringLiteral("Spalte_%1").arg(k + 1), felder[k], 0});
            m_rows.append(std::move(row));
        }
        felder.clear();
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < t.size() && t[i + 1] == QLatin1Char('"')) {
                    feld += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                feld += c == QLatin1Char('\n') ? QLatin1Char(' ') : c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (istTrenner(c)) {
            felder.append(feld);
            feld.clear();
            ++trenner;
        } else if (c == QLatin1Char('\n')) {
            // A line break before the record has its separators continues the record.
            if (trenner >= s)
                satzEnde();
            else
                feld += QLatin1Char(' ');
        } else {
            feld += c;
        }
    }
    if (!feld.isEmpty() || !felder.isEmpty())
        satzEnde();
}

// ---- queries ----

int THTMLTable::ColCountOfRow(int row) const { return row >= 0 && row < RowCount() ? int(m_rows[row].Cols.size()) : 0; }

QString THTMLTable::Name(int row, int col) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_rows[row].Cols.size())
        return QString();
    return m_rows[row].Cols[col].Name;
}

QString THTMLTable::Value(int row, int col) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_rows[row].Cols.size())
        return QString();
    return m_rows[row].Cols[col].Value;
}

QStringList THTMLTable::RowValues(int row) const
{
    QStringList l;
    if (row >= 0 && row < RowCount())
        for (const THTMLTableCol& c : m_rows[row].Cols)
            l << c.Value;
    return l;
}

QList<TSpaltenName> THTMLTable::ColumnNames() const
{
    QList<TSpaltenName> l;
    if (!m_rows.isEmpty())
        for (const THTMLTableCol& c : m_rows.first().Cols)
            l.append({c.Name, c.CheckerArt});
    return l;
}

bool THTMLTable::HasColumnName(const QString& name) const
{
    if (m_rows.isEmpty())
        return false;
    for (const THTMLTableCol& c : m_rows.first().Cols)
        if (c.Name == name)
            return true;
    return false;
}

bool THTMLTable::AllColumnsNamed() const
{
    if (m_rows.isEmpty() || m_rows.first().Cols.isEmpty())
        return false;
    for (const THTMLTableCol& c : m_rows.first().Cols)
        if (c.Name.startsWith(QLatin1String("Spalte")))
            return false;
    return true;
}

// ---- operations ----

void THTMLTable::DeleteColumn(int col)
{
    for (THTMLTableRow& r : m_rows)
        if (col >= 0 && col < r.Cols.size())
            r.Cols.removeAt(col);
}

void THTMLTable::ConcatColumns(int first, int second)
{
    if (first == second)
        return;
    for (THTMLTableRow& r : m_rows)
        if (first >= 0 && second >= 0 && first < r.Cols.size() && second < r.Cols.size()) {
            r.Cols[first].Value += r.Cols[second].Value;
            r.Cols.removeAt(second);
        }
}

void THTMLTable::RemoveLineBreaks(int col)
{
    for (THTMLTableRow& r : m_rows)
        if (col >= 0 && col < r.Cols.size())
            r.Cols[col].Value.remove(kUmbruch, Qt::CaseInsensitive);
}

void THTMLTable::SplitColumn(int col)
{
    for (THTMLTableRow& r : m_rows) {
        if (col < 0 || col >= r.Cols.size() || !r.Cols[col].Value.contains(kUmbruch))
            continue;
        const QStringList teile = r.Cols[col].Value.split(kUmbruch);
        const QString name = r.Cols[col].Name;
        r.Cols[col].Value = teile.first();
        int n = 1;
        for (int k = 1; k < teile.size(); ++k, ++n) {
            const bool letzter = k == teile.size() - 1;
            if (letzter && teile[k].isEmpty())
                break;
            const QString neu = letzter ? QStringLiteral("Kopie_%1").arg(n) : name + QStringLiteral("_kopie_%1").arg(n);
            r.Cols.insert(col + n, {neu, teile[k], 0});
        }
    }
}

void THTMLTable::AppendText(int col, const QString& text)
{
    for (THTMLTableRow& r : m_rows)
        if (col >= 0 && col < r.Cols.size())
            r.Cols[col].Value += text;
}

void THTMLTable::AddColumn(const QString& name, const QString& value)
{
    for (THTMLTableRow& r : m_rows)
        r.Cols.append({name, value, 0});
}

void THTMLTable::SetName(int col, const QString& name, int checkerArt)
{
    std::unique_ptr<TChecker> checker = TCheckerFactory::CreateChecker(checkerArt);
    for (THTMLTableRow& r : m_rows)
        if (col >= 0 && col < r.Cols.size()) {
            r.Cols[col].Name = name;
            r.Cols[col].CheckerArt = checkerArt;
            if (checker)
                checker->IsValid(r.Cols[col].Value);
        }
}

void THTMLTable::CopyColumn(int col)
{
    for (THTMLTableRow& r : m_rows)
        if (col >= 0 && col < r.Cols.size())
            r.Cols.append({r.Cols[col].Name + QStringLiteral("_kopie"), r.Cols[col].Value, 0});
}

void THTMLTable::NegateColumn(int col)
{
    for (THTMLTableRow& r : m_rows) {
        if (col < 0 || col >= r.Cols.size() || r.Cols[col].Value.trimmed().isEmpty())
            continue;
        QString& v = r.Cols[col].Value;
        const bool minus = v.contains(QLatin1Char('-'));
        v.remove(QLatin1Char('-'));
        v.remove(QLatin1Char('+'));
        v = (minus ? QStringLiteral("+") : QStringLiteral("-")) + v.trimmed();
    }
}

void THTMLTable::SetValue(int row, int col, const QString& value)
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_rows[row].Cols.size())
        return;
    m_rows[row].Cols[col].Value = value;
}

void THTMLTable::DeleteRow(int row)
{
    if (row >= 0 && row < RowCount())
        m_rows.removeAt(row);
}

} // namespace px::exchange
