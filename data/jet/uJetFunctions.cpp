#include "data/jet/uJetFunctions.h"

#include "base/NumberDate.h"

#include <sqlcipher/sqlite3.h>

#include <QDateTime>
#include <QVarLengthArray>
#include <algorithm>
#include <QRegularExpression>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace px::jet {

// ====================================================================== LIKE, collation, Format

namespace {

QString Fold(const QString& s)
{
    return s.toCaseFolded();
}

bool ClassMatch(const QString& p, qsizetype& pi, QChar c)
{
    // p[pi] is '['; on return pi is behind the closing bracket.
    qsizetype i = pi + 1;
    bool negate = false;
    if (i < p.size() && p[i] == QLatin1Char('!')) {
        negate = true;
        ++i;
    }
    bool hit = false;
    bool firstChar = true;
    while (i < p.size() && (p[i] != QLatin1Char(']') || firstChar)) {
        firstChar = false;
        const QChar lo = p[i];
        if (i + 2 < p.size() && p[i + 1] == QLatin1Char('-') && p[i + 2] != QLatin1Char(']')) {
            if (c >= lo && c <= p[i + 2])
                hit = true;
            i += 3;
        } else {
            if (c == lo)
                hit = true;
            ++i;
        }
    }
    pi = i < p.size() ? i + 1 : i;
    return hit != negate;
}

// One element of a compiled pattern: a star, or a matcher of one character.
struct LikeElem {
    enum Kind { Star, Any, Digit, Class, Literal } kind;
    QChar c;            // of a literal
    qsizetype at = 0;   // of a class: its "[" in the pattern
};

std::vector<LikeElem> CompileLike(const QString& p, QChar esc)
{
    std::vector<LikeElem> out;
    qsizetype pi = 0;
    while (pi < p.size()) {
        const QChar c = p[pi];
        if (!esc.isNull() && c == esc && pi + 1 < p.size()) {
            out.push_back({LikeElem::Literal, p[pi + 1]});
            pi += 2;
        } else if (c == QLatin1Char('*') || c == QLatin1Char('%')) {
            if (out.empty() || out.back().kind != LikeElem::Star)
                out.push_back({LikeElem::Star, c});
            ++pi;
        } else if (c == QLatin1Char('?') || c == QLatin1Char('_')) {
            out.push_back({LikeElem::Any, c});
            ++pi;
        } else if (c == QLatin1Char('#')) {
            out.push_back({LikeElem::Digit, c});
            ++pi;
        } else if (c == QLatin1Char('[')) {
            const qsizetype start = pi;
            ClassMatch(p, pi, QChar()); // only to find its end
            out.push_back({LikeElem::Class, c, start});
        } else {
            out.push_back({LikeElem::Literal, c});
            ++pi;
        }
    }
    return out;
}

bool ElemMatches(const LikeElem& e, const QString& p, QChar c)
{
    switch (e.kind) {
    case LikeElem::Any:
        return true;
    case LikeElem::Digit:
        return c.isDigit();
    case LikeElem::Class: {
        qsizetype pi = e.at;
        return ClassMatch(p, pi, c);
    }
    case LikeElem::Literal:
        return c == e.c;
    case LikeElem::Star:
        break;
    }
    return false;
}

// Greedy stars with one backtrack point: a later star makes every earlier choice final, so the
// work is bounded by pattern length times text length. at(i) gives the folded text's i-th character.
template <class At>
bool LikeRun(const std::vector<LikeElem>& pat, const QString& p, qsizetype n, At at)
{
    const size_t m = pat.size();
    size_t pi = 0;
    qsizetype si = 0;
    size_t starPi = SIZE_MAX;
    qsizetype starSi = 0;
    while (si < n) {
        if (pi < m && pat[pi].kind == LikeElem::Star) {
            starPi = ++pi;
            starSi = si;
        } else if (pi < m && ElemMatches(pat[pi], p, at(si))) {
            ++pi;
            ++si;
        } else if (starPi != SIZE_MAX) {
            pi = starPi;
            si = ++starSi;
        } else {
            return false;
        }
    }
    while (pi < m && pat[pi].kind == LikeElem::Star)
        ++pi;
    return pi == m;
}

bool LikeMatch(const QString& p, const QString& s, QChar esc)
{
    return LikeRun(CompileLike(p, esc), p, s.size(), [&s](qsizetype i) { return s[i]; });
}

// A pattern folded and compiled once per statement (SQLite keeps it beside the constant argument),
// matched against a text without making a string of it: a search runs it on every booking.
struct CompiledLike {
    QByteArray pattern; // as given, UTF-8
    QChar escape;
    QString folded;
    std::vector<LikeElem> pat;
    // Set when the pattern is "*text*" with nothing but plain characters in text: a substring.
    bool teilText = false;
    std::u16string nadel;
    // nadel in bytes when it is ASCII: ASCII folds to ASCII only, so an ASCII text is searched as it
    // is, and holds no other needle.
    bool nadelAscii = false;
    std::string nadel8;
};

void TeilTextErkennen(CompiledLike& c)
{
    const auto& p = c.pat;
    if (p.size() < 3 || p.front().kind != LikeElem::Star || p.back().kind != LikeElem::Star)
        return;
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        if (p[i].kind == LikeElem::Literal) {
            c.nadel.push_back(p[i].c.unicode());
            continue;
        }
        // "[x]", the way a plain text escapes its wildcards, is the character x.
        const qsizetype a = p[i].at;
        if (p[i].kind != LikeElem::Class || a + 2 >= c.folded.size() || c.folded[a + 1] == QLatin1Char('!')
            || c.folded[a + 2] != QLatin1Char(']'))
            return;
        c.nadel.push_back(c.folded[a + 1].unicode());
    }
    c.teilText = true;
    c.nadelAscii = std::all_of(c.nadel.begin(), c.nadel.end(), [](char16_t u) { return u < 0x80; });
    if (c.nadelAscii)
        c.nadel8.assign(c.nadel.begin(), c.nadel.end());
}

char AsciiKlein(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; }

// The fold of one code point as the text's fold has it: folding goes character by character, and
// a few characters fold to more than one. Kept per thread for the code points met.
const std::u16string& FoldOf(char32_t cp)
{
    thread_local std::unordered_map<char32_t, std::u16string> kept;
    auto it = kept.find(cp);
    if (it == kept.end()) {
        const QString f = QString::fromUcs4(&cp, 1).toCaseFolded();
        it = kept.emplace(cp, std::u16string(reinterpret_cast<const char16_t*>(f.utf16()), size_t(f.size()))).first;
    }
    return it->second;
}

// The folded UTF-16 of a UTF-8 text into out; false on a byte sequence that is not UTF-8 (the
// string conversion replaces those, and the caller takes that way).
bool FoldUtf8(const unsigned char* t, int bytes, std::u16string& out)
{
    out.clear();
    int i = 0;
    while (i < bytes) {
        const unsigned char b = t[i];
        if (b < 0x80) {
            out.push_back(char16_t(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b));
            ++i;
            continue;
        }
        int n = 0;
        char32_t cp = 0, min = 0;
        if ((b & 0xE0) == 0xC0) {
            n = 1, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            n = 2, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            n = 3, cp = b & 0x07, min = 0x10000;
        } else {
            return false;
        }
        if (i + n >= bytes)
            return false;
        for (int k = 1; k <= n; ++k) {
            if ((t[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (t[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        out += FoldOf(cp);
        i += n + 1;
    }
    return true;
}

bool LikeCompiled(const CompiledLike& c, const char* text, int bytes)
{
    if (c.teilText && std::all_of(text, text + bytes, [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
        if (!c.nadelAscii)
            return false;
        const int m = int(c.nadel8.size());
        for (int i = 0; i + m <= bytes; ++i) {
            int k = 0;
            while (k < m && AsciiKlein(text[i + k]) == c.nadel8[size_t(k)])
                ++k;
            if (k == m)
                return true;
        }
        return false;
    }
    thread_local std::u16string folded;
    if (!FoldUtf8(reinterpret_cast<const unsigned char*>(text), bytes, folded)) {
        const QString q = QString::fromUtf8(text, bytes).toCaseFolded();
        folded.assign(reinterpret_cast<const char16_t*>(q.utf16()), size_t(q.size()));
    }
    if (c.teilText)
        return std::u16string_view(folded).find(c.nadel) != std::u16string_view::npos;
    return LikeRun(c.pat, c.folded, qsizetype(folded.size()), [](qsizetype i) { return QChar(folded[size_t(i)]); });
}

// Primary sort key: lower case, accents and umlauts on their base letter, "ß" as "ss".
QString BaseKey(const QString& s)
{
    bool ascii = true;
    for (QChar c : s)
        if (c.unicode() > 127) {
            ascii = false;
            break;
        }
    if (ascii)
        return s.toLower();
    QString d = s.toCaseFolded().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c;
    }
    return out;
}

} // namespace

bool JetLike(const QString& pattern, const QString& text, QChar escape)
{
    return LikeMatch(Fold(pattern), Fold(text), escape.isNull() ? QChar() : escape.toCaseFolded());
}

QString JetLikeEscape(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('[')
            || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

int JetCompare(const QString& a, const QString& b)
{
    const int primary = BaseKey(a).compare(BaseKey(b));
    if (primary != 0)
        return primary < 0 ? -1 : 1;
    const int secondary = a.toCaseFolded().compare(b.toCaseFolded());
    return secondary < 0 ? -1 : (secondary > 0 ? 1 : 0);
}

QString JetFormatNumber(double value, const QString& format)
{
    QString f = format.section(QLatin1Char(';'), 0, 0);
    const QString named = f.toLower();
    if (named == QLatin1String("fixed"))
        f = QStringLiteral("0.00");
    else if (named == QLatin1String("standard"))
        f = QStringLiteral("#,##0.00");
    else if (named == QLatin1String("percent"))
        f = QStringLiteral("0.00%");
    else if (named == QLatin1String("currency") || named == QLatin1String("euro"))
        f = QStringLiteral("#,##0.00 €");
    else if (named.isEmpty() || named == QLatin1String("general number")) {
        QString s = QString::number(value, 'g', 15);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    // Split into literal prefix, number pattern and literal suffix.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < f.size(); ++i)
        if (f[i] == QLatin1Char('0') || f[i] == QLatin1Char('#') || f[i] == QLatin1Char('.') || f[i] == QLatin1Char(',')) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return f;
    const QString prefix = f.left(first);
    const QString pat = f.mid(first, last - first + 1);
    const QString suffix = f.mid(last + 1);
    if (prefix.contains(QLatin1Char('%')) || suffix.contains(QLatin1Char('%')))
        value *= 100.0;
    const qsizetype dot = pat.indexOf(QLatin1Char('.'));
    const QString intPat = dot < 0 ? pat : pat.left(dot);
    const QString fracPat = dot < 0 ? QString() : pat.mid(dot + 1);
    const int decimals = int(fracPat.count(QLatin1Char('0')) + fracPat.count(QLatin1Char('#')));
    const int minFrac = int(fracPat.count(QLatin1Char('0')));
    const int minInt = int(intPat.count(QLatin1Char('0')));
    const bool group = intPat.contains(QLatin1Char(','));
    const double r = RoundTo(decimals, value);
    QString digits = QString::number(std::fabs(r), 'f', decimals);
    QString ip = digits.section(QLatin1Char('.'), 0, 0);
    QString fp = decimals > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    while (fp.size() > minFrac && fp.endsWith(QLatin1Char('0')))
        fp.chop(1);
    if (ip == QLatin1String("0") && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(QLatin1Char('0'));
    if (group)
        for (qsizetype i = ip.size() - 3; i > 0; i -= 3)
            ip.insert(i, QLatin1Char('.'));
    QString out = ip;
    if (!fp.isEmpty())
        out += QLatin1Char(',') + fp;
    if (r < 0 && (ip + fp).contains(QRegularExpression(QStringLiteral("[1-9]"))))
        out.prepend(QLatin1Char('-'));
    return prefix + out + suffix;
}

QString JetFormatDate(double dayNumber, const QString& format)
{
    const QDateTime dt = dateTimeFromDayNumber(dayNumber);
    const QString named = format.toLower();
    QString f = format;
    if (named.isEmpty() || named == QLatin1String("general date"))
        f = std::fmod(dayNumber, 1.0) == 0.0 ? QStringLiteral("dd.mm.yyyy") : QStringLiteral("dd.mm.yyyy hh:nn:ss");
    else if (named == QLatin1String("short date"))
        f = QStringLiteral("dd.mm.yyyy");
    else if (named == QLatin1String("long date"))
        f = QStringLiteral("dddd, d. mmmm yyyy");
    else if (named == QLatin1String("short time"))
        f = QStringLiteral("hh:nn");
    else if (named == QLatin1String("long time"))
        f = QStringLiteral("hh:nn:ss");
    // Translate the VB pattern into Qt's, quoting literal text.
    QString qt;
    bool afterHour = false;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        qsizetype j = i;
        while (j < f.size() && f[j].toLower() == c)
            ++j;
        const qsizetype run = j - i;
        QString piece;
        if (c == QLatin1Char('d')) {
            piece = QString(int(std::min<qsizetype>(run, 4)), QLatin1Char('d'));
            afterHour = false;
        } else if (c == QLatin1Char('y')) {
            piece = run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            afterHour = false;
        } else if (c == QLatin1Char('m')) {
            piece = afterHour ? QString(int(std::min<qsizetype>(run, 2)), QLatin1Char('m'))
                              : QString(int(std::min<qsizetype>(run, 4)), QLatin1Char('M'));
            afterHour = false;
        } else if (c == QLatin1Char('n')) {
            piece = QString(int(std::min<qsizetype>(run, 2)), QLatin1Char('m'));
        } else if (c == QLatin1Char('h')) {
            piece = QString(int(std::min<qsizetype>(run, 2)), QLatin1Char('H'));
            afterHour = true;
        } else if (c == QLatin1Char('s')) {
            piece = QString(int(std::min<qsizetype>(run, 2)), QLatin1Char('s'));
        } else if (c == QLatin1Char('/')) {
            piece = QString(int(run), QLatin1Char('.'));
        } else {
            QString lit = f.mid(i, run);
            lit.replace(QLatin1Char('\''), QStringLiteral("''"));
            piece = QLatin1Char('\'') + lit + QLatin1Char('\'');
        }
        qt += piece;
        i = j;
    }
    return germanLocale().toString(dt, qt);
}

// ====================================================================== SQL functions

namespace {

QString ArgText(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void ResultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

bool IsNullArg(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

bool Truthy(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT: return sqlite3_value_double(v) != 0.0;
    default: {
        const QString t = ArgText(v).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        return t.toDouble() != 0.0;
    }
    }
}

// A date argument: a day number, or a date text ("DD.MM.YYYY", ISO) with an optional time.
bool DayNumberArg(sqlite3_value* v, double& out)
{
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        out = sqlite3_value_double(v);
        return true;
    }
    if (type != SQLITE_TEXT)
        return false;
    const QString t = ArgText(v).trimmed();
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$|^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const auto m = re.match(t);
    if (!m.hasMatch()) {
        static const QRegularExpression timeRe(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)"));
        const auto tm = timeRe.match(t);
        if (!tm.hasMatch())
            return false;
        out = (tm.captured(1).toInt() * 3600 + tm.captured(2).toInt() * 60 + tm.captured(3).toInt()) / 86400.0;
        return true;
    }
    QDate d;
    int h = 0, mi = 0, s = 0;
    if (!m.captured(1).isEmpty()) {
        int y = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            y += y < 30 ? 2000 : 1900;
        d = QDate(y, m.captured(2).toInt(), m.captured(1).toInt());
        h = m.captured(4).toInt(), mi = m.captured(5).toInt(), s = m.captured(6).toInt();
    } else {
        d = QDate(m.captured(7).toInt(), m.captured(8).toInt(), m.captured(9).toInt());
        h = m.captured(10).toInt(), mi = m.captured(11).toInt(), s = m.captured(12).toInt();
    }
    if (!d.isValid())
        return false;
    out = toDayNumber(d) + (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

void TypeMismatch(sqlite3_context* ctx)
{
    sqlite3_result_error(ctx, "Datentypen in Kriterienausdruck unverträglich.", -1);
}

void ResultNumber(sqlite3_context* ctx, double v)
{
    if (v == std::floor(v) && std::fabs(v) < 9e15)
        sqlite3_result_int64(ctx, sqlite3_int64(v));
    else
        sqlite3_result_double(ctx, v);
}
} // namespace

void fnIIf(sqlite3_context* ctx, int, sqlite3_value** a) { sqlite3_result_value(ctx, Truthy(a[0]) ? a[1] : a[2]); }

void fnSwitch(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    for (int i = 0; i + 1 < n; i += 2)
        if (Truthy(a[i])) {
            sqlite3_result_value(ctx, a[i + 1]);
            return;
        }
    sqlite3_result_null(ctx);
}

void fnIsNull(sqlite3_context* ctx, int, sqlite3_value** a) { sqlite3_result_int(ctx, IsNullArg(a[0]) ? -1 : 0); }

void fnNz(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (!IsNullArg(a[0]))
        sqlite3_result_value(ctx, a[0]);
    else if (n > 1)
        sqlite3_result_value(ctx, a[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void fnDateValue(sqlite3_context* ctx, int, sqlite3_value** a)
{
    double d = 0;
    if (IsNullArg(a[0]))
        return sqlite3_result_null(ctx);
    if (!DayNumberArg(a[0], d))
        return TypeMismatch(ctx);
    sqlite3_result_double(ctx, std::floor(d));
}

void fnTimeValue(sqlite3_context* ctx, int, sqlite3_value** a)
{
    double d = 0;
    if (IsNullArg(a[0]))
        return sqlite3_result_null(ctx);
    if (!DayNumberArg(a[0], d))
        return TypeMismatch(ctx);
    sqlite3_result_double(ctx, d - std::floor(d));
}

namespace {
void fnDatePart(sqlite3_context* ctx, sqlite3_value* v, int part)
{
    double d = 0;
    if (IsNullArg(v))
        return sqlite3_result_null(ctx);
    if (!DayNumberArg(v, d))
        return TypeMismatch(ctx);
    const QDate date = dateFromDayNumber(d);
    sqlite3_result_int(ctx, part == 0 ? date.day() : part == 1 ? date.month() : date.year());
}
} // namespace
void fnDay(sqlite3_context* ctx, int, sqlite3_value** a) { fnDatePart(ctx, a[0], 0); }
void fnMonth(sqlite3_context* ctx, int, sqlite3_value** a) { fnDatePart(ctx, a[0], 1); }
void fnYear(sqlite3_context* ctx, int, sqlite3_value** a) { fnDatePart(ctx, a[0], 2); }
void fnNow(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, nowDayNumber()); }
void fnDate(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, todayDayNumber()); }

void fnFormat(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (IsNullArg(a[0]))
        return sqlite3_result_null(ctx);
    const QString fmt = n > 1 ? ArgText(a[1]) : QString();
    const QString lf = fmt.toLower();
    const bool dateFormat = lf.contains(QRegularExpression(QStringLiteral("[dyhns]|^m+$|date|time")))
                            && !lf.contains(QLatin1Char('0')) && !lf.contains(QLatin1Char('#')) && lf != QLatin1String("standard")
                            && lf != QLatin1String("fixed") && lf != QLatin1String("percent") && lf != QLatin1String("general number");
    const int type = sqlite3_value_type(a[0]);
    if (dateFormat) {
        double d = 0;
        if (!DayNumberArg(a[0], d))
            return ResultText(ctx, ArgText(a[0]));
        return ResultText(ctx, JetFormatDate(d, fmt));
    }
    if (type == SQLITE_TEXT) {
        QString t = ArgText(a[0]).trimmed();
        bool ok = false;
        const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ResultText(ctx, ok && !fmt.isEmpty() ? JetFormatNumber(v, fmt) : ArgText(a[0]));
    }
    ResultText(ctx, JetFormatNumber(sqlite3_value_double(a[0]), fmt));
}

namespace {
double ParseVal(const QString& text)
{
    // Val: leading blanks skipped, then the longest number with "." as decimal point.
    QString t;
    for (QChar c : text)
        if (!c.isSpace())
            t += c;
    static const QRegularExpression re(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const auto m = re.match(t);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}
} // namespace

void fnStr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (IsNullArg(a[0]))
        return sqlite3_result_null(ctx);
    const int type = sqlite3_value_type(a[0]);
    double v = type == SQLITE_TEXT ? ParseVal(ArgText(a[0])) : sqlite3_value_double(a[0]);
    QString s = (type == SQLITE_INTEGER) ? QString::number(sqlite3_value_int64(a[0])) : QString::number(v, 'g', 15);
    if (v >= 0)
        s.prepend(QLatin1Char(' '));
    ResultText(ctx, s);
}

void fnInt(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (IsNullArg(a[0]))
        return sqlite3_result_null(ctx);
    const double v = sqlite3_value_type(a[0]) == SQLITE_TEXT ? ParseVal(ArgText(a[0])) : sqlite3_value_double(a[0]);
    ResultNumber(ctx, std::floor(v));
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (IsNullArg(a[0]))
        return TypeMismatch(ctx);
    ResultNumber(ctx, ParseVal(ArgText(a[0])));
}

void fnMid(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (IsNullArg(a[0]))
        return sqlite3_result_null(ctx);
    const QString s = ArgText(a[0]);
    const int start = sqlite3_value_int(a[1]);
    if (start < 1)
        return sqlite3_result_error(ctx, "Ungültiger Prozeduraufruf oder ungültiges Argument", -1);
    ResultText(ctx, n > 2 ? s.mid(start - 1, std::max(0, sqlite3_value_int(a[2]))) : s.mid(start - 1));
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (IsNullArg(a[0]))
        return sqlite3_result_null(ctx);
    ResultText(ctx, ArgText(a[0]).left(std::max(0, sqlite3_value_int(a[1]))));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (IsNullArg(a[0]))
        return sqlite3_result_null(ctx);
    ResultText(ctx, ArgText(a[0]).right(std::max(0, sqlite3_value_int(a[1]))));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (IsNullArg(a[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, int(ArgText(a[0]).size()));
}

void fnInStr(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    int start = 1;
    sqlite3_value* hay = a[0];
    sqlite3_value* needle = a[1];
    if (n == 3) {
        start = sqlite3_value_int(a[0]);
        hay = a[1];
        needle = a[2];
    }
    if (IsNullArg(hay) || IsNullArg(needle))
        return sqlite3_result_null(ctx);
    const QString h = ArgText(hay), nd = ArgText(needle);
    if (start < 1)
        return sqlite3_result_error(ctx, "Ungültiger Prozeduraufruf oder ungültiges Argument", -1);
    sqlite3_result_int(ctx, int(h.indexOf(nd, start - 1, Qt::CaseInsensitive) + 1));
}

void fnUCase(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (IsNullArg(a[0]))
        return sqlite3_result_null(ctx);
    ResultText(ctx, ArgText(a[0]).toUpper());
}

void fnLCase(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (IsNullArg(a[0]))
        return sqlite3_result_null(ctx);
    ResultText(ctx, ArgText(a[0]).toLower());
}

namespace {

// The pattern of argument 0 compiled, kept beside the statement while it stays the same.
const CompiledLike& Kompiliert(sqlite3_context* ctx, sqlite3_value* pattern, QChar esc, std::unique_ptr<CompiledLike>& neu)
{
    auto* kept = static_cast<CompiledLike*>(sqlite3_get_auxdata(ctx, 0));
    const auto* musterText = reinterpret_cast<const char*>(sqlite3_value_text(pattern));
    const QByteArrayView muster(musterText, sqlite3_value_bytes(pattern));
    if (kept && kept->escape == esc && kept->pattern == muster)
        return *kept;
    neu = std::make_unique<CompiledLike>();
    neu->pattern = muster.toByteArray();
    neu->escape = esc;
    neu->folded = Fold(QString::fromUtf8(neu->pattern));
    neu->pat = CompileLike(neu->folded, esc);
    TeilTextErkennen(*neu);
    return *neu;
}

// Kept for the next row; SQLite may drop it at once.
void Behalten(sqlite3_context* ctx, std::unique_ptr<CompiledLike>& neu)
{
    if (neu)
        sqlite3_set_auxdata(ctx, 0, neu.release(), [](void* p) { delete static_cast<CompiledLike*>(p); });
}

bool LikeWert(const CompiledLike& c, sqlite3_value* v)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return LikeCompiled(c, text ? text : "", text ? sqlite3_value_bytes(v) : 0);
}

} // namespace

void fnLike(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    // SQLite calls like(pattern, text[, escape]).
    if (IsNullArg(a[0]) || IsNullArg(a[1]))
        return sqlite3_result_null(ctx);
    const QString escText = n > 2 ? ArgText(a[2]) : QString();
    const QChar esc = escText.isEmpty() ? QChar() : escText[0].toCaseFolded();
    std::unique_ptr<CompiledLike> neu;
    const CompiledLike& c = Kompiliert(ctx, a[0], esc, neu);
    sqlite3_result_int(ctx, LikeWert(c, a[1]) ? 1 : 0);
    Behalten(ctx, neu);
}

void fnLikeAny(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (n < 1 || IsNullArg(a[0]))
        return sqlite3_result_null(ctx);
    std::unique_ptr<CompiledLike> neu;
    const CompiledLike& c = Kompiliert(ctx, a[0], QChar(), neu);
    bool treffer = false;
    for (int i = 1; i < n && !treffer; ++i)
        treffer = !IsNullArg(a[i]) && LikeWert(c, a[i]);
    sqlite3_result_int(ctx, treffer ? 1 : 0);
    Behalten(ctx, neu);
}

namespace {
struct FirstLast {
    sqlite3_value* value;
    bool set;
};
} // namespace

void stepFirst(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto* st = static_cast<FirstLast*>(sqlite3_aggregate_context(ctx, sizeof(FirstLast)));
    if (st && !st->set) {
        st->value = sqlite3_value_dup(a[0]);
        st->set = true;
    }
}

void stepLast(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto* st = static_cast<FirstLast*>(sqlite3_aggregate_context(ctx, sizeof(FirstLast)));
    if (!st)
        return;
    if (st->set)
        sqlite3_value_free(st->value);
    st->value = sqlite3_value_dup(a[0]);
    st->set = true;
}

void finalFirstLast(sqlite3_context* ctx)
{
    auto* st = static_cast<FirstLast*>(sqlite3_aggregate_context(ctx, 0));
    if (!st || !st->set)
        return sqlite3_result_null(ctx);
    sqlite3_result_value(ctx, st->value);
    sqlite3_value_free(st->value);
    st->set = false;
}

namespace {

// The primary key (BaseKey) and the case folding of each Latin-1 character alone. For a text of such
// characters both keys are its characters' keys in a row: folding takes one character at a time, and
// the decomposition puts only non-spacing marks behind a base letter, which the primary key drops.
struct TLatin1Schluessel {
    static constexpr int kMax = 3;
    char16_t basis[256][kMax], fold[256][kMax];
    unsigned char basisN[256], foldN[256];
    bool brauchbar = true;
};

const TLatin1Schluessel& Latin1Schluessel()
{
    static const TLatin1Schluessel t = [] {
        TLatin1Schluessel s{};
        auto setze = [&s](const QString& k, char16_t (&ziel)[TLatin1Schluessel::kMax], unsigned char& n) {
            if (k.size() > TLatin1Schluessel::kMax) {
                s.brauchbar = false;
                return;
            }
            n = static_cast<unsigned char>(k.size());
            std::copy(k.utf16(), k.utf16() + k.size(), ziel);
        };
        for (int c = 0; c < 256; ++c) {
            const QString z{QChar(char16_t(c))};
            setze(BaseKey(z), s.basis[c], s.basisN[c]);
            setze(z.toCaseFolded(), s.fold[c], s.foldN[c]);
        }
        return s;
    }();
    return t;
}

// Whether a UTF-8 text is all Latin-1, its code points then in out when given; false for any other
// character or a broken sequence.
bool Latin1Punkte(const unsigned char* p, int n, QVarLengthArray<unsigned char, 256>* out)
{
    if (out)
        out->clear();
    for (int i = 0; i < n; ++i) {
        if (p[i] < 0x80) {
            if (out)
                out->append(p[i]);
        } else if ((p[i] == 0xC2 || p[i] == 0xC3) && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            if (out)
                out->append(static_cast<unsigned char>(((p[i] & 0x03) << 6) | (p[i + 1] & 0x3F)));
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// The texts' keys compared as QString::compare compares them: unit by unit, then by length.
int SchluesselVergleich(const QVarLengthArray<unsigned char, 256>& a, const QVarLengthArray<unsigned char, 256>& b,
                        const char16_t (*k)[TLatin1Schluessel::kMax], const unsigned char* kn)
{
    qsizetype ia = 0, ib = 0;
    int ja = 0, jb = 0;
    for (;;) {
        while (ia < a.size() && ja == kn[a[ia]]) {
            ++ia;
            ja = 0;
        }
        while (ib < b.size() && jb == kn[b[ib]]) {
            ++ib;
            jb = 0;
        }
        if (ia == a.size() || ib == b.size())
            return ia == a.size() ? (ib == b.size() ? 0 : -1) : 1;
        const char16_t ca = k[a[ia]][ja++], cb = k[b[ib]][jb++];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
}

} // namespace

int collateJet(void*, int la, const void* a, int lb, const void* b)
{
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    // Fast path for plain ASCII texts, which GROUP BY and ORDER BY compare by the million: one
    // branch-free scan for a high bit, then lower case without the locale's table.
    unsigned char hoch = 0;
    for (int i = 0; i < la; ++i)
        hoch |= pa[i];
    for (int i = 0; i < lb; ++i)
        hoch |= pb[i];
    if (hoch < 128) {
        const auto klein = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c | 0x20 : int(c); };
        const int n = std::min(la, lb);
        for (int i = 0; i < n; ++i) {
            if (pa[i] == pb[i])
                continue;
            const int ca = klein(pa[i]), cb = klein(pb[i]);
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return la == lb ? 0 : (la < lb ? -1 : 1);
    }
    // Names with umlauts, which an index on them compares a dozen times per lookup: the characters'
    // keys from a table, without a QString or a normalisation per comparison.
    const TLatin1Schluessel& t = Latin1Schluessel();
    // Equal leading characters give equal keys: the comparison starts behind them.
    int gleich = 0;
    for (const int n = std::min(la, lb); gleich < n && pa[gleich] == pb[gleich];)
        ++gleich;
    while (gleich > 0 && ((gleich < la && (pa[gleich] & 0xC0) == 0x80) || (gleich < lb && (pb[gleich] & 0xC0) == 0x80)))
        --gleich;
    QVarLengthArray<unsigned char, 256> za, zb;
    // The shared part is only checked; the keys are compared from behind it.
    if (t.brauchbar && Latin1Punkte(pa, gleich, nullptr) && Latin1Punkte(pa + gleich, la - gleich, &za) && Latin1Punkte(pb + gleich, lb - gleich, &zb)) {
        if (const int primaer = SchluesselVergleich(za, zb, t.basis, t.basisN))
            return primaer;
        return SchluesselVergleich(za, zb, t.fold, t.foldN);
    }
    return JetCompare(QString::fromUtf8(reinterpret_cast<const char*>(pa), la),
                      QString::fromUtf8(reinterpret_cast<const char*>(pb), lb));
}

} // namespace px::jet
