#include "data/jet/uJetFunctions.h"

#include "base/NumberDate.h"

#include <sqlcipher/sqlite3.h>

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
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
// matched against a text of ASCII bytes without making a string of it: a search runs it on every
// field of every booking.
struct CompiledLike {
    QByteArray pattern; // as given, UTF-8
    QChar escape;
    QString folded;
    std::vector<LikeElem> pat;
};

bool LikeCompiled(const CompiledLike& c, const char* text, int bytes)
{
    bool ascii = true;
    for (int i = 0; i < bytes && ascii; ++i)
        ascii = static_cast<unsigned char>(text[i]) < 128;
    if (ascii)
        return LikeRun(c.pat, c.folded, bytes, [text](qsizetype i) {
            const char ch = text[i];
            return QChar(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        });
    const QString folded = QString::fromUtf8(text, bytes).toCaseFolded();
    return LikeRun(c.pat, c.folded, folded.size(), [&folded](qsizetype i) { return folded[i]; });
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

void fnLike(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    // SQLite calls like(pattern, text[, escape]).
    if (IsNullArg(a[0]) || IsNullArg(a[1]))
        return sqlite3_result_null(ctx);
    const QString escText = n > 2 ? ArgText(a[2]) : QString();
    const QChar esc = escText.isEmpty() ? QChar() : escText[0].toCaseFolded();
    auto* kept = static_cast<CompiledLike*>(sqlite3_get_auxdata(ctx, 0));
    std::unique_ptr<CompiledLike> neu;
    const auto* musterText = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
    const QByteArrayView muster(musterText, sqlite3_value_bytes(a[0]));
    if (!kept || kept->escape != esc || kept->pattern != muster) {
        neu = std::make_unique<CompiledLike>();
        neu->pattern = muster.toByteArray();
        neu->escape = esc;
        neu->folded = Fold(QString::fromUtf8(neu->pattern));
        neu->pat = CompileLike(neu->folded, esc);
        kept = neu.get();
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(a[1]));
    const int bytes = sqlite3_value_bytes(a[1]);
    sqlite3_result_int(ctx, LikeCompiled(*kept, text ? text : "", text ? bytes : 0) ? 1 : 0);
    // Kept for the next row while the pattern stays the same; SQLite may drop it at once.
    if (neu)
        sqlite3_set_auxdata(ctx, 0, neu.release(), [](void* p) { delete static_cast<CompiledLike*>(p); });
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
    return JetCompare(QString::fromUtf8(reinterpret_cast<const char*>(pa), la),
                      QString::fromUtf8(reinterpret_cast<const char*>(pb), lb));
}

} // namespace px::jet
