#define SQLITE_HAS_CODEC 1
#include "data/uJetSqlite.h"

#include "shell/base/NumberDate.h"

#include <sqlcipher/sqlite3.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QStringEncoder>
#include <cmath>
#include <cstring>

namespace px::jet {

SqliteError::SqliteError(int extendedCode, const QString& message)
    : EngineFailure(extendedCode, message,
                    extendedCode == SQLITE_CONSTRAINT_UNIQUE || extendedCode == SQLITE_CONSTRAINT_PRIMARYKEY),
      code(extendedCode)
{
}

// ====================================================================== tokenizer

namespace {

enum class Tok { Space, Comment, Ident, Bracket, Str, DStr, Num, Date, Param, Op };

struct Token {
    Tok type;
    QString text;
};

bool IsIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsIdentPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

bool LooksLikeDate(const QString& s)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*\d{1,4}[-/.]\d{1,2}[-/.]\d{1,4}(\s+\d{1,2}:\d{2}(:\d{2})?(\s*[AaPp][Mm])?)?\s*$|^\s*\d{1,2}:\d{2}(:\d{2})?(\s*[AaPp][Mm])?\s*$)"));
    return re.match(s).hasMatch();
}

std::vector<Token> Tokenize(const QString& s)
{
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        qsizetype j = i + 1;
        Tok t = Tok::Op;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace())
                ++j;
            t = Tok::Space;
        } else if (c == QLatin1Char('-') && j < n && s[j] == QLatin1Char('-')) {
            while (j < n && s[j] != QLatin1Char('\n'))
                ++j;
            t = Tok::Comment;
        } else if (c == QLatin1Char('/') && j < n && s[j] == QLatin1Char('*')) {
            const qsizetype e = s.indexOf(QStringLiteral("*/"), j + 1);
            j = e < 0 ? n : e + 2;
            t = Tok::Comment;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            t = c == QLatin1Char('\'') ? Tok::Str : Tok::DStr;
        } else if (c == QLatin1Char('[')) {
            const qsizetype e = s.indexOf(QLatin1Char(']'), j);
            j = e < 0 ? n : e + 1;
            t = Tok::Bracket;
        } else if (c == QLatin1Char('#')) {
            const qsizetype e = s.indexOf(QLatin1Char('#'), j);
            if (e > j && LooksLikeDate(s.mid(j, e - j))) {
                j = e + 1;
                t = Tok::Date;
            }
        } else if (c.isDigit() || (c == QLatin1Char('.') && j < n && s[j].isDigit())) {
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && s[k].isDigit()) {
                    j = k;
                    while (j < n && s[j].isDigit())
                        ++j;
                }
            }
            t = Tok::Num;
        } else if (IsIdentStart(c)) {
            while (j < n && IsIdentPart(s[j]))
                ++j;
            t = Tok::Ident;
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@')) && j < n && IsIdentStart(s[j])) {
            while (j < n && IsIdentPart(s[j]))
                ++j;
            t = Tok::Param;
        } else {
            static const char* twoChar[] = {"<>", "<=", ">=", "!=", "||", "==", "<<", ">>"};
            for (const char* op : twoChar)
                if (j < n && c == QLatin1Char(op[0]) && s[j] == QLatin1Char(op[1])) {
                    ++j;
                    break;
                }
        }
        out.push_back({t, s.mid(i, j - i)});
        i = j;
    }
    return out;
}

bool Is(const Token& t, const char* word)
{
    return t.type == Tok::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
bool IsOp(const Token& t, const char* op) { return t.type == Tok::Op && t.text == QLatin1String(op); }
bool IsName(const Token& t) { return t.type == Tok::Ident || t.type == Tok::Bracket || t.type == Tok::DStr; }

// Index of the next token that is neither blank nor comment, starting at i; size when none.
size_t NextSig(const std::vector<Token>& v, size_t i)
{
    while (i < v.size() && (v[i].type == Tok::Space || v[i].type == Tok::Comment))
        ++i;
    return i;
}

QString Join(const std::vector<Token>& v, size_t from = 0, size_t to = SIZE_MAX)
{
    QString s;
    for (size_t i = from; i < v.size() && i < to; ++i)
        s += v[i].text;
    return s;
}

QString Unquote(const Token& t)
{
    if (t.type == Tok::Bracket)
        return t.text.mid(1, t.text.size() - 2);
    if (t.type == Tok::DStr || t.type == Tok::Str) {
        QString inner = t.text.mid(1, t.text.size() - 2);
        inner.replace(QString(2, t.text[0]), QString(t.text[0]));
        return inner;
    }
    return t.text;
}

QString SqlQuote(const QString& text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString IdentQuote(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

double ParseJetDateLiteral(const QString& body)
{
    const QString s = body.trimmed();
    static const QRegularExpression re(QStringLiteral(R"(^(?:(\d{1,4})([-/.])(\d{1,2})[-/.](\d{1,4}))?\s*(?:(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?$)"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return 0;
    QDate d = dayZero();
    if (!m.captured(1).isEmpty()) {
        const int a = m.captured(1).toInt(), b = m.captured(3).toInt(), c = m.captured(4).toInt();
        const QString sep = m.captured(2);
        if (m.captured(1).size() == 4)
            d = QDate(a, b, c);                 // yyyy-mm-dd
        else if (sep == QLatin1String("."))
            d = QDate(c < 100 ? 2000 + c : c, b, a); // dd.mm.yyyy
        else
            d = QDate(c < 100 ? 2000 + c : c, a, b); // mm/dd/yyyy, as Jet reads it
    }
    double v = toDayNumber(d);
    if (!m.captured(5).isEmpty()) {
        int h = m.captured(5).toInt();
        const int mi = m.captured(6).toInt(), se = m.captured(7).toInt();
        const QString ap = m.captured(8).toLower();
        if (ap == QLatin1String("pm") && h < 12)
            h += 12;
        if (ap == QLatin1String("am") && h == 12)
            h = 0;
        v += (h * 3600 + mi * 60 + se) / 86400.0;
    }
    return v;
}

QString NumberLiteral(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v)) + QStringLiteral(".0");
    return QString::number(v, 'g', 17);
}

// Expression-level rewrites that apply to every statement.
void RewriteExpressions(std::vector<Token>& v)
{
    for (size_t i = 0; i < v.size(); ++i) {
        Token& t = v[i];
        switch (t.type) {
        case Tok::DStr:
            // Jet takes double-quoted text as a string; identifiers are bracketed.
            t = {Tok::Str, SqlQuote(Unquote(t))};
            break;
        case Tok::Date:
            t = {Tok::Num, NumberLiteral(ParseJetDateLiteral(t.text.mid(1, t.text.size() - 2)))};
            break;
        case Tok::Ident: {
            const size_t nx = NextSig(v, i + 1);
            const bool call = nx < v.size() && IsOp(v[nx], "(");
            if (Is(t, "TRUE"))
                t.text = QStringLiteral("-1");
            else if (Is(t, "FALSE"))
                t.text = QStringLiteral("0");
            else if (Is(t, "MOD"))
                t = {Tok::Op, QStringLiteral("%")};
            else if (Is(t, "DISTINCTROW"))
                t.text = QStringLiteral("DISTINCT");
            else if (call && Is(t, "LEFT"))
                t.text = QStringLiteral("jet_left");
            else if (call && Is(t, "RIGHT"))
                t.text = QStringLiteral("jet_right");
            else if (call && Is(t, "ISNULL"))
                t.text = QStringLiteral("jet_isnull"); // ISNULL is an SQLite operator
            break;
        }
        case Tok::Op:
            if (t.text == QLatin1String("!") && i > 0 && IsName(v[i - 1]) && i + 1 < v.size() && IsName(v[i + 1]))
                t.text = QStringLiteral(".");
            else if (t.text == QLatin1String("/"))
                t.text = QStringLiteral("* 1.0 /"); // Jet divides as real numbers even between whole ones
            break;
        default:
            break;
        }
    }
}

// "DELETE *" and "DELETE T.*" have no SQLite form: the target list goes.
void RewriteDeleteStar(std::vector<Token>& v)
{
    const size_t d = NextSig(v, 0);
    if (d >= v.size() || !Is(v[d], "DELETE"))
        return;
    const size_t f = [&] {
        for (size_t i = d + 1; i < v.size(); ++i)
            if (Is(v[i], "FROM"))
                return i;
        return v.size();
    }();
    if (f == v.size())
        return;
    v.erase(v.begin() + ptrdiff_t(d + 1), v.begin() + ptrdiff_t(f));
    v.insert(v.begin() + ptrdiff_t(d + 1), {Tok::Space, QStringLiteral(" ")});
}

// SQLite takes neither an alias nor table-qualified targets in UPDATE: "UPDATE T AS a SET a.C = 1
// WHERE a.D = 2" becomes "UPDATE T SET C = 1 WHERE T.D = 2".
void RewriteUpdate(std::vector<Token>& v)
{
    const size_t u = NextSig(v, 0);
    if (u >= v.size() || !Is(v[u], "UPDATE"))
        return;
    const size_t tbl = NextSig(v, u + 1);
    if (tbl >= v.size() || !IsName(v[tbl]))
        return;
    const QString table = Unquote(v[tbl]);
    QString alias;
    const size_t as = NextSig(v, tbl + 1);
    if (as < v.size() && Is(v[as], "AS")) {
        const size_t a = NextSig(v, as + 1);
        if (a >= v.size() || !IsName(v[a]))
            return;
        alias = Unquote(v[a]);
        v.erase(v.begin() + ptrdiff_t(tbl + 1), v.begin() + ptrdiff_t(a + 1));
    }
    auto names = [&](const Token& t) {
        const QString n = Unquote(t);
        return n.compare(table, Qt::CaseInsensitive) == 0 ||
               (!alias.isEmpty() && n.compare(alias, Qt::CaseInsensitive) == 0);
    };
    int depth = 0;
    bool inSet = false;
    bool atTarget = false;
    for (size_t i = tbl + 1; i < v.size(); ++i) {
        Token& t = v[i];
        if (IsOp(t, "("))
            ++depth;
        else if (IsOp(t, ")"))
            --depth;
        if (depth == 0 && Is(t, "SET")) {
            inSet = atTarget = true;
            continue;
        }
        if (depth == 0 && Is(t, "WHERE"))
            inSet = false;
        if (depth == 0 && inSet && IsOp(t, ",")) {
            atTarget = true;
            continue;
        }
        if (t.type == Tok::Space || t.type == Tok::Comment)
            continue;
        const bool qualified = IsName(t) && i + 2 < v.size() && IsOp(v[i + 1], ".") && IsName(v[i + 2]) && names(t);
        if (qualified && inSet && atTarget) {
            v.erase(v.begin() + ptrdiff_t(i), v.begin() + ptrdiff_t(i + 2));
        } else if (qualified && !alias.isEmpty() && Unquote(t).compare(alias, Qt::CaseInsensitive) == 0) {
            t = {Tok::Bracket, QLatin1Char('[') + table + QLatin1Char(']')};
        }
        atTarget = false;
    }
}

// "SELECT TOP n" becomes a LIMIT at the end of the statement.
void RewriteTop(std::vector<Token>& v)
{
    size_t s = NextSig(v, 0);
    if (s >= v.size() || !Is(v[s], "SELECT"))
        return;
    size_t t = NextSig(v, s + 1);
    if (t < v.size() && (Is(v[t], "DISTINCT")))
        t = NextSig(v, t + 1);
    if (t >= v.size() || !Is(v[t], "TOP"))
        return;
    const size_t n = NextSig(v, t + 1);
    if (n >= v.size() || v[n].type != Tok::Num)
        return;
    const QString count = v[n].text;
    size_t upTo = n + 1;
    if (upTo < v.size() && v[upTo].type == Tok::Space)
        ++upTo;
    v.erase(v.begin() + ptrdiff_t(t), v.begin() + ptrdiff_t(upTo));
    size_t end = v.size();
    while (end > 0 && (v[end - 1].type == Tok::Space || IsOp(v[end - 1], ";")))
        --end;
    v.insert(v.begin() + ptrdiff_t(end), {Tok::Op, QStringLiteral(" LIMIT ") + count});
}

// Splits tokens [from, to) at commas of depth 0.
std::vector<std::pair<size_t, size_t>> SplitTopLevel(const std::vector<Token>& v, size_t from, size_t to)
{
    std::vector<std::pair<size_t, size_t>> parts;
    int depth = 0;
    size_t start = from;
    for (size_t i = from; i < to; ++i) {
        if (IsOp(v[i], "("))
            ++depth;
        else if (IsOp(v[i], ")"))
            --depth;
        else if (depth == 0 && IsOp(v[i], ",")) {
            parts.push_back({start, i});
            start = i + 1;
        }
    }
    parts.push_back({start, to});
    return parts;
}

struct ColumnType {
    QString sqlite;   // the type in SQLite form
    bool counter = false;
};

ColumnType MapType(const QString& jetName, int size)
{
    const QString t = jetName.toUpper();
    auto text = [&](int n) {
        return QStringLiteral("VARCHAR(%1) COLLATE JETNOCASE").arg(n > 0 ? n : 255);
    };
    if (t == QLatin1String("TEXT") || t == QLatin1String("VARCHAR") || t == QLatin1String("CHAR") || t == QLatin1String("CHARACTER")
        || t == QLatin1String("NVARCHAR") || t == QLatin1String("NCHAR") || t == QLatin1String("ALPHANUMERIC")
        || t == QLatin1String("STRING"))
        return {text(size)};
    if (t == QLatin1String("MEMO") || t == QLatin1String("LONGTEXT") || t == QLatin1String("LONGCHAR") || t == QLatin1String("NOTE")
        || t == QLatin1String("NTEXT") || t == QLatin1String("MEMO_TEXT"))
        return {QStringLiteral("MEMO_TEXT COLLATE JETNOCASE")};
    if (t == QLatin1String("BYTE") || t == QLatin1String("INTEGER1") || t == QLatin1String("TINYINT")
        || t == QLatin1String("SHORT") || t == QLatin1String("SMALLINT") || t == QLatin1String("INTEGER2"))
        return {QStringLiteral("SMALLINT")};
    if (t == QLatin1String("LONG") || t == QLatin1String("INT") || t == QLatin1String("INTEGER") || t == QLatin1String("INTEGER4"))
        return {QStringLiteral("INT")}; // not "INTEGER": a key column must not become SQLite's row id
    if (t == QLatin1String("SINGLE") || t == QLatin1String("REAL") || t == QLatin1String("FLOAT4") || t == QLatin1String("DOUBLE")
        || t == QLatin1String("FLOAT") || t == QLatin1String("FLOAT8") || t == QLatin1String("NUMBER")
        || t == QLatin1String("IEEEDOUBLE") || t == QLatin1String("IEEESINGLE"))
        return {QStringLiteral("DOUBLE")};
    if (t == QLatin1String("CURRENCY") || t == QLatin1String("MONEY"))
        return {QStringLiteral("CURRENCY")};
    if (t == QLatin1String("DATETIME") || t == QLatin1String("DATE") || t == QLatin1String("TIME") || t == QLatin1String("TIMESTAMP"))
        return {QStringLiteral("DATETIME")};
    if (t == QLatin1String("BIT") || t == QLatin1String("YESNO") || t == QLatin1String("LOGICAL") || t == QLatin1String("LOGICAL1")
        || t == QLatin1String("BOOLEAN"))
        return {QStringLiteral("BOOLEAN")};
    if (t == QLatin1String("COUNTER") || t == QLatin1String("AUTOINCREMENT") || t == QLatin1String("IDENTITY"))
        return {QStringLiteral("INTEGER"), true};
    if (t == QLatin1String("BINARY") || t == QLatin1String("VARBINARY") || t == QLatin1String("LONGBINARY")
        || t == QLatin1String("OLEOBJECT") || t == QLatin1String("GENERAL") || t == QLatin1String("IMAGE"))
        return {QStringLiteral("BLOB")};
    if (t == QLatin1String("GUID") || t == QLatin1String("UNIQUEIDENTIFIER"))
        return {text(38)};
    if (t == QLatin1String("DECIMAL") || t == QLatin1String("NUMERIC") || t == QLatin1String("DEC"))
        return {QStringLiteral("DECIMAL")};
    return {jetName};
}

// Rewrites one column definition (tokens [from, to)); returns the text and whether it is a counter.
QString RewriteColumnDef(const std::vector<Token>& v, size_t from, size_t to, bool allowAutoKey, bool tableHasOtherPk,
                         bool* isCounter, QString* columnName)
{
    size_t nameIdx = NextSig(v, from);
    if (nameIdx >= to)
        return Join(v, from, to);
    if (columnName)
        *columnName = Unquote(v[nameIdx]);
    size_t typeIdx = NextSig(v, nameIdx + 1);
    if (typeIdx >= to || v[typeIdx].type != Tok::Ident)
        return Join(v, from, to);
    size_t after = typeIdx + 1;
    int size = 0;
    size_t p = NextSig(v, after);
    if (p < to && IsOp(v[p], "(")) {
        size_t close = p;
        while (close < to && !IsOp(v[close], ")"))
            ++close;
        size = Join(v, p + 1, close).split(QLatin1Char(',')).value(0).trimmed().toInt();
        after = close < to ? close + 1 : to;
    }
    ColumnType ct = MapType(v[typeIdx].text, size);
    QString rest;
    bool hasPk = false;
    for (size_t i = after; i < to; ++i) {
        // Jet's storage hints have no meaning here.
        if (Is(v[i], "WITH")) {
            const size_t nx = NextSig(v, i + 1);
            if (nx < to && (Is(v[nx], "COMPRESSION") || Is(v[nx], "COMP"))) {
                i = nx;
                continue;
            }
        }
        if (Is(v[i], "PRIMARY"))
            hasPk = true;
        rest += v[i].text;
        if (ct.counter && allowAutoKey && Is(v[i], "KEY") && hasPk)
            rest += QStringLiteral(" AUTOINCREMENT");
    }
    if (isCounter)
        *isCounter = ct.counter;
    QString type = ct.sqlite;
    if (ct.counter && allowAutoKey && !hasPk && !tableHasOtherPk)
        type = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    return Join(v, from, typeIdx) + type + rest;
}

// Index of the ")" that closes the "(" at `open`; size when it is missing.
size_t MatchingClose(const std::vector<Token>& v, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < v.size(); ++i) {
        if (IsOp(v[i], "("))
            ++depth;
        else if (IsOp(v[i], ")") && --depth == 0)
            return i;
    }
    return v.size();
}

QString RewriteCreateTable(std::vector<Token>& v, size_t open)
{
    const size_t close = MatchingClose(v, open);
    const auto parts = SplitTopLevel(v, open + 1, close);
    auto isConstraint = [&](size_t from) {
        const size_t s = NextSig(v, from);
        return s < v.size() && (Is(v[s], "CONSTRAINT") || Is(v[s], "PRIMARY") || Is(v[s], "UNIQUE") || Is(v[s], "FOREIGN")
                                || Is(v[s], "CHECK"));
    };
    // A table-level primary key over one counter column becomes the counter's own key.
    QStringList counters;
    for (const auto& [a, b] : parts) {
        if (isConstraint(a))
            continue;
        const size_t n = NextSig(v, a), t = NextSig(v, n + 1);
        if (t < b && v[t].type == Tok::Ident && MapType(v[t].text, 0).counter)
            counters << Unquote(v[n]).toLower();
    }
    QStringList out;
    bool dropPk = false;
    bool otherPk = false;
    for (const auto& [a, b] : parts) {
        if (!isConstraint(a))
            continue;
        bool pk = false;
        QStringList cols;
        size_t i = a;
        for (; i < b; ++i)
            if (Is(v[i], "PRIMARY"))
                pk = true;
            else if (pk && IsOp(v[i], "("))
                break;
        for (size_t k = i + 1; pk && k < b && !IsOp(v[k], ")"); ++k)
            if (IsName(v[k]))
                cols << Unquote(v[k]).toLower();
        if (pk && cols.size() == 1 && counters.contains(cols.front()))
            dropPk = true;
        else if (pk)
            otherPk = true;
    }
    for (const auto& [a, b] : parts) {
        if (isConstraint(a)) {
            bool pk = false;
            for (size_t i = a; i < b; ++i)
                pk = pk || Is(v[i], "PRIMARY");
            if (pk && dropPk)
                continue;
            out << Join(v, a, b);
        } else {
            out << RewriteColumnDef(v, a, b, true, otherPk, nullptr, nullptr);
        }
    }
    return Join(v, 0, open + 1) + out.join(QLatin1Char(',')) + Join(v, close);
}

} // namespace

QString SqliteColumnType(const QString& jetType)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*([A-Za-z_0-9]+)\s*(?:\(\s*(\d+)[^)]*\))?)"));
    const auto m = re.match(jetType);
    if (!m.hasMatch())
        return jetType;
    const ColumnType ct = MapType(m.captured(1), m.captured(2).toInt());
    return ct.sqlite + jetType.mid(m.capturedEnd());
}

Rewritten RewriteJetSql(const QString& jetSql)
{
    std::vector<Token> v = Tokenize(jetSql);
    RewriteExpressions(v);
    RewriteDeleteStar(v);
    RewriteUpdate(v);
    RewriteTop(v);
    Rewritten r;
    const size_t s0 = NextSig(v, 0);
    const size_t s1 = NextSig(v, s0 + 1);
    if (s1 < v.size() && Is(v[s0], "CREATE") && Is(v[s1], "TABLE")) {
        for (size_t i = s1; i < v.size(); ++i)
            if (IsOp(v[i], "(")) {
                r.sql = RewriteCreateTable(v, i);
                return r;
            }
    }
    if (s1 < v.size() && Is(v[s0], "CREATE") && (Is(v[s1], "INDEX") || Is(v[s1], "UNIQUE"))) {
        // Jet's index options (WITH PRIMARY, DISALLOW NULL, IGNORE NULL) have no SQLite form.
        for (size_t i = s1; i < v.size(); ++i)
            if (Is(v[i], "WITH")) {
                size_t end = v.size();
                while (end > i && IsOp(v[end - 1], ";"))
                    --end;
                v.erase(v.begin() + ptrdiff_t(i), v.begin() + ptrdiff_t(end));
                break;
            }
        r.sql = Join(v);
        return r;
    }
    if (s1 < v.size() && Is(v[s0], "DROP") && Is(v[s1], "INDEX")) {
        // "DROP INDEX name ON table": SQLite names indexes per database.
        for (size_t i = s1; i < v.size(); ++i)
            if (Is(v[i], "ON")) {
                if (i > 0 && v[i - 1].type == Tok::Space)
                    --i;
                size_t end = v.size();
                while (end > i && (IsOp(v[end - 1], ";") || v[end - 1].type == Tok::Space))
                    --end;
                v.erase(v.begin() + ptrdiff_t(i), v.begin() + ptrdiff_t(end));
                break;
            }
        r.sql = Join(v);
        return r;
    }
    if (s1 < v.size() && Is(v[s0], "ALTER") && Is(v[s1], "TABLE")) {
        const size_t tn = NextSig(v, s1 + 1);
        const size_t act = NextSig(v, tn + 1);
        if (act < v.size()) {
            const QString table = Unquote(v[tn]);
            size_t what = NextSig(v, act + 1);
            size_t end = v.size();
            while (end > what && (IsOp(v[end - 1], ";") || v[end - 1].type == Tok::Space))
                --end;
            if (Is(v[act], "ADD") && what < end && Is(v[what], "CONSTRAINT")) {
                const size_t nm = NextSig(v, what + 1);
                const size_t kind = NextSig(v, nm + 1);
                if (kind < end && (Is(v[kind], "UNIQUE") || Is(v[kind], "PRIMARY"))) {
                    size_t open = kind;
                    while (open < end && !IsOp(v[open], "("))
                        ++open;
                    r.sql = QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 %3")
                                .arg(IdentQuote(Unquote(v[nm])), IdentQuote(table), Join(v, open, end));
                    return r;
                }
                // Foreign keys and checks cannot be added to an SQLite table; Jet keeps them only as rules.
                r.sql = QStringLiteral("SELECT 0");
                return r;
            }
            if (Is(v[act], "DROP") && what < end && Is(v[what], "CONSTRAINT")) {
                const size_t nm = NextSig(v, what + 1);
                r.sql = QStringLiteral("DROP INDEX IF EXISTS %1").arg(IdentQuote(Unquote(v[nm])));
                return r;
            }
            if (Is(v[act], "ADD")) {
                size_t from = what;
                if (what < end && Is(v[what], "COLUMN"))
                    from = what + 1;
                QStringList stmts;
                for (const auto& [a, b] : SplitTopLevel(v, from, end))
                    stmts << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                 .arg(IdentQuote(table), RewriteColumnDef(v, a, b, false, true, nullptr, nullptr).trimmed());
                r.sql = stmts.join(QStringLiteral(";\n"));
                return r;
            }
            if (Is(v[act], "ALTER")) {
                size_t col = what;
                if (col < end && Is(v[col], "COLUMN"))
                    col = NextSig(v, col + 1);
                const size_t type = NextSig(v, col + 1);
                r.alterColumn = true;
                r.table = table;
                r.column = Unquote(v[col]);
                r.columnType = SqliteColumnType(Join(v, type, end).trimmed());
                r.sql = Join(v);
                return r;
            }
        }
    }
    r.sql = Join(v);
    return r;
}

TFieldType FieldTypeFromDecl(const QString& declType, int& size)
{
    size = 0;
    const QString t = declType.toUpper();
    static const QRegularExpression sizeRe(QStringLiteral(R"(\(\s*(\d+))"));
    if (t.startsWith(QLatin1String("MEMO")))
        return TFieldType::ftMemo;
    if (t.contains(QLatin1String("CHAR")) || t.startsWith(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"))) {
        const auto m = sizeRe.match(t);
        size = m.hasMatch() ? m.captured(1).toInt() : 255;
        return TFieldType::ftString;
    }
    if (t.startsWith(QLatin1String("SMALLINT")))
        return TFieldType::ftSmallint;
    if (t.startsWith(QLatin1String("BOOLEAN")) || t.startsWith(QLatin1String("BIT")))
        return TFieldType::ftBoolean;
    if (t.startsWith(QLatin1String("DATETIME")) || t == QLatin1String("DATE") || t == QLatin1String("TIME"))
        return TFieldType::ftDateTime;
    if (t.startsWith(QLatin1String("CURRENCY")))
        return TFieldType::ftCurrency;
    if (t.startsWith(QLatin1String("DECIMAL")) || t.startsWith(QLatin1String("NUMERIC")))
        return TFieldType::ftBCD;
    if (t.contains(QLatin1String("INT")))
        return TFieldType::ftInteger;
    if (t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")))
        return TFieldType::ftFloat;
    if (t.contains(QLatin1String("BLOB")))
        return TFieldType::ftBlob;
    return TFieldType::ftUnknown;
}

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

bool LikeAt(const QString& p, qsizetype pi, const QString& s, qsizetype si, QChar esc)
{
    while (pi < p.size()) {
        const QChar c = p[pi];
        if (!esc.isNull() && c == esc && pi + 1 < p.size()) {
            if (si >= s.size() || s[si] != p[pi + 1])
                return false;
            pi += 2;
            ++si;
            continue;
        }
        if (c == QLatin1Char('*') || c == QLatin1Char('%')) {
            while (pi < p.size() && (p[pi] == QLatin1Char('*') || p[pi] == QLatin1Char('%')))
                ++pi;
            if (pi == p.size())
                return true;
            for (qsizetype k = si; k <= s.size(); ++k)
                if (LikeAt(p, pi, s, k, esc))
                    return true;
            return false;
        }
        if (si >= s.size())
            return false;
        if (c == QLatin1Char('?') || c == QLatin1Char('_')) {
            ++pi;
        } else if (c == QLatin1Char('#')) {
            if (!s[si].isDigit())
                return false;
            ++pi;
        } else if (c == QLatin1Char('[')) {
            if (!ClassMatch(p, pi, s[si]))
                return false;
        } else {
            if (c != s[si])
                return false;
            ++pi;
        }
        ++si;
    }
    return si == s.size();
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
    return LikeAt(Fold(pattern), 0, Fold(text), 0, escape.isNull() ? QChar() : escape.toCaseFolded());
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
    const QChar esc = escText.isEmpty() ? QChar() : escText[0];
    sqlite3_result_int(ctx, JetLike(ArgText(a[0]), ArgText(a[1]), esc) ? 1 : 0);
}

struct FirstLast {
    sqlite3_value* value;
    bool set;
};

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
    // Fast path for plain ASCII texts.
    bool ascii = true;
    for (int i = 0; i < la && ascii; ++i)
        ascii = pa[i] < 128;
    for (int i = 0; i < lb && ascii; ++i)
        ascii = pb[i] < 128;
    if (ascii) {
        const int n = std::min(la, lb);
        for (int i = 0; i < n; ++i) {
            const int ca = std::tolower(pa[i]), cb = std::tolower(pb[i]);
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return la == lb ? 0 : (la < lb ? -1 : 1);
    }
    return JetCompare(QString::fromUtf8(reinterpret_cast<const char*>(pa), la),
                      QString::fromUtf8(reinterpret_cast<const char*>(pb), lb));
}

} // namespace

// ====================================================================== engine

SqliteEngine::~SqliteEngine()
{
    for (SqliteStatement* c : m_cursors)
        c->m_registered = false;
    Close();
}

void SqliteEngine::RemoveCursor(SqliteStatement* s)
{
    for (auto it = m_cursors.begin(); it != m_cursors.end(); ++it)
        if (*it == s) {
            m_cursors.erase(it);
            return;
        }
}

bool SqliteEngine::ParkCursors()
{
    bool any = false;
    for (SqliteStatement* c : m_cursors)
        if (c->m_stmt && c->m_pos > 0 && !c->m_parked) {
            sqlite3_reset(c->m_stmt);
            c->m_parked = true;
            any = true;
        }
    return any;
}

void SqliteEngine::Raise(int rc) const
{
    const int ext = m_db ? sqlite3_extended_errcode(m_db) : rc;
    const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw SqliteError(ext ? ext : rc, msg);
}

void SqliteEngine::Open(const QString& file, const QString& key)
{
    Close();
    const QByteArray path = file.toUtf8();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_db = db;
    if (rc != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        m_db = nullptr;
        throw SqliteError(rc, msg);
    }
    if (!key.isEmpty()) {
        const QByteArray k = key.toUtf8();
        rc = sqlite3_key(m_db, k.constData(), int(k.size()));
        if (rc != SQLITE_OK) {
            const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
            Close();
            throw SqliteError(rc, msg);
        }
    }
    // The key is only checked on the first read.
    rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int ext = sqlite3_extended_errcode(m_db);
        const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
        Close();
        throw SqliteError(ext, msg);
    }
    sqlite3_busy_timeout(m_db, 5000);
    m_file = file;
    RegisterJet();
}

void SqliteEngine::Close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void SqliteEngine::RegisterJet()
{
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    static const Fn fns[] = {
        {"iif", 3, fnIIf, true}, {"switch", -1, fnSwitch, true}, {"jet_isnull", 1, fnIsNull, true},
        {"nz", 1, fnNz, true}, {"nz", 2, fnNz, true}, {"datevalue", 1, fnDateValue, true},
        {"timevalue", 1, fnTimeValue, true}, {"format", 1, fnFormat, true}, {"format", 2, fnFormat, true},
        {"str", 1, fnStr, true}, {"int", 1, fnInt, true}, {"val", 1, fnVal, true}, {"mid", 2, fnMid, true},
        {"mid", 3, fnMid, true}, {"jet_left", 2, fnLeft, true}, {"jet_right", 2, fnRight, true},
        {"len", 1, fnLen, true}, {"instr", 2, fnInStr, true}, {"instr", 3, fnInStr, true},
        {"ucase", 1, fnUCase, true}, {"lcase", 1, fnLCase, true}, {"upper", 1, fnUCase, true},
        {"lower", 1, fnLCase, true}, {"day", 1, fnDay, true}, {"month", 1, fnMonth, true},
        {"year", 1, fnYear, true}, {"now", 0, fnNow, false}, {"date", 0, fnDate, false},
        {"like", 2, fnLike, true}, {"like", 3, fnLike, true},
    };
    for (const Fn& f : fns) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function(m_db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr);
    }
    sqlite3_create_function(m_db, "first", 1, SQLITE_UTF8, nullptr, nullptr, stepFirst, finalFirstLast);
    sqlite3_create_function(m_db, "last", 1, SQLITE_UTF8, nullptr, nullptr, stepLast, finalFirstLast);
    sqlite3_create_collation(m_db, "JETNOCASE", SQLITE_UTF8, nullptr, collateJet);
}

void SqliteEngine::ExecNative(const QString& sql)
{
    const QByteArray b = sql.toUtf8();
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, b.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw SqliteError(sqlite3_extended_errcode(m_db), msg);
    }
}

void SqliteEngine::Exec(const QString& jetSql)
{
    // Scripts and table rebuilds cannot run again after a partial failure: make way first.
    ParkCursors();
    const Rewritten r = RewriteJetSql(jetSql);
    if (r.alterColumn)
        AlterColumn(r);
    else
        ExecNative(r.sql);
}

void SqliteEngine::AlterColumn(const Rewritten& r)
{
    // SQLite cannot change a column's type: rebuild the table from its own CREATE text with the
    // column's type replaced, keeping rows, indexes and triggers.
    sqlite3_stmt* st = nullptr;
    auto fetchSql = [&](const char* q, const QString& arg) {
        QStringList out;
        const QByteArray b = QByteArray(q);
        if (sqlite3_prepare_v2(m_db, b.constData(), -1, &st, nullptr) != SQLITE_OK)
            Raise(SQLITE_ERROR);
        const QByteArray a = arg.toUtf8();
        sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    };
    const QStringList create = fetchSql("SELECT sql FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE", r.table);
    if (create.isEmpty())
        throw SqliteError(SQLITE_ERROR, QStringLiteral("no such table: %1").arg(r.table));
    const QStringList others = fetchSql(
        "SELECT sql FROM sqlite_master WHERE type IN ('index','trigger') AND tbl_name=?1 COLLATE NOCASE AND sql IS NOT NULL",
        r.table);

    std::vector<Token> v = Tokenize(create.front());
    size_t open = 0;
    while (open < v.size() && !IsOp(v[open], "("))
        ++open;
    const size_t close = MatchingClose(v, open);
    bool found = false;
    QStringList defs;
    for (const auto& [a, b] : SplitTopLevel(v, open + 1, close)) {
        const size_t n = NextSig(v, a);
        if (n < b && Unquote(v[n]).compare(r.column, Qt::CaseInsensitive) == 0) {
            // Keep the column's constraints (NOT NULL, DEFAULT, ...), replace its type.
            size_t t = NextSig(v, n + 1);
            size_t rest = t;
            if (t < b && v[t].type == Tok::Ident) {
                rest = t + 1;
                while (rest < b && (v[rest].type == Tok::Ident || v[rest].type == Tok::Space) && !Is(v[rest], "NOT")
                       && !Is(v[rest], "NULL") && !Is(v[rest], "DEFAULT") && !Is(v[rest], "PRIMARY") && !Is(v[rest], "UNIQUE")
                       && !Is(v[rest], "CONSTRAINT") && !Is(v[rest], "REFERENCES") && !Is(v[rest], "CHECK"))
                    ++rest;
                const size_t p = NextSig(v, rest);
                if (p < b && IsOp(v[p], "(")) {
                    size_t q = p;
                    while (q < b && !IsOp(v[q], ")"))
                        ++q;
                    rest = q + 1;
                    // the COLLATE of the old type follows its size
                    size_t c = NextSig(v, rest);
                    if (c < b && Is(v[c], "COLLATE"))
                        rest = NextSig(v, c + 1) + 1;
                }
            }
            defs << Join(v, a, n + 1) + QLatin1Char(' ') + r.columnType + QLatin1Char(' ') + Join(v, rest, b).trimmed();
            found = true;
        } else {
            defs << Join(v, a, b);
        }
    }
    if (!found)
        throw SqliteError(SQLITE_ERROR, QStringLiteral("no such column: %1").arg(r.column));
    const QString tmp = QStringLiteral("px_rebuild_") + r.table;
    const QString newCreate = QStringLiteral("CREATE TABLE %1 (%2)").arg(IdentQuote(tmp), defs.join(QLatin1Char(',')));
    ExecNative(QStringLiteral("SAVEPOINT px_alter"));
    try {
        ExecNative(newCreate);
        ExecNative(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(IdentQuote(tmp), IdentQuote(r.table)));
        ExecNative(QStringLiteral("DROP TABLE %1").arg(IdentQuote(r.table)));
        ExecNative(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(IdentQuote(tmp), IdentQuote(r.table)));
        for (const QString& s : others)
            ExecNative(s);
        ExecNative(QStringLiteral("RELEASE px_alter"));
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK TO px_alter; RELEASE px_alter;", nullptr, nullptr, nullptr);
        throw;
    }
}

// ====================================================================== statement

SqliteStatement::~SqliteStatement()
{
    if (m_registered)
        m_engine->RemoveCursor(this);
    Finalize();
}

void SqliteStatement::Finalize()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    m_paramIndex.clear();
    m_boundTo = nullptr;
}

void SqliteStatement::SetSql(const QString& jetSql, bool native)
{
    if (jetSql == m_jetSql && native == m_native && (m_stmt || m_multi))
        return;
    Finalize();
    m_jetSql = jetSql;
    m_native = native;
    m_multi = false;
}

void SqliteStatement::Prepare()
{
    if (m_stmt || m_multi)
        return;
    if (m_native) {
        m_rewritten = Rewritten();
        m_rewritten.sql = m_jetSql;
    } else {
        m_rewritten = RewriteJetSql(m_jetSql);
    }
    if (m_rewritten.alterColumn) {
        m_multi = true;
        return;
    }
    const QByteArray b = m_rewritten.sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_engine->Handle(), b.constData(), int(b.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        m_engine->Raise(rc);
    // Text after the first statement: run it all through Exec (DDL scripts).
    if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";") {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_multi = true;
    }
}

void SqliteStatement::Bind(const std::vector<TVXParam>& params, int boolTrue)
{
    if (!m_stmt)
        return;
    const int count = sqlite3_bind_parameter_count(m_stmt);
    if (m_boundTo != &params || int(m_paramIndex.size()) != count) {
        m_paramIndex.assign(size_t(count), -1);
        for (int i = 1; i <= count; ++i) {
            const char* nm = sqlite3_bind_parameter_name(m_stmt, i);
            if (!nm)
                continue;
            const QString name = QString::fromUtf8(nm + 1);
            for (size_t k = 0; k < params.size(); ++k)
                if (params[k].name.compare(name, Qt::CaseInsensitive) == 0) {
                    m_paramIndex[size_t(i - 1)] = int(k);
                    break;
                }
        }
        m_boundTo = &params;
    }
    m_texts.resize(size_t(count));
    for (int i = 1; i <= count; ++i) {
        const int k = m_paramIndex[size_t(i - 1)];
        if (k < 0 || !params[size_t(k)].bound || params[size_t(k)].value.isNull()) {
            sqlite3_bind_null(m_stmt, i);
            continue;
        }
        const TVXParam& p = params[size_t(k)];
        const TVXValue& v = p.value;
        switch (v.kind()) {
        case TVXValue::Kind::Null:
            sqlite3_bind_null(m_stmt, i);
            break;
        case TVXValue::Kind::Bool:
            sqlite3_bind_int(m_stmt, i, v.toInt() ? boolTrue : 0);
            break;
        case TVXValue::Kind::Int:
            sqlite3_bind_int64(m_stmt, i, v.toInt());
            break;
        case TVXValue::Kind::Float:
            sqlite3_bind_double(m_stmt, i, v.toDouble());
            break;
        case TVXValue::Kind::Bytes: {
            const QByteArray b = v.text().toLatin1();
            sqlite3_bind_blob(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case TVXValue::Kind::Text: {
            const QString& s = v.text();
            if (p.type == TFieldType::ftBoolean) {
                sqlite3_bind_int(m_stmt, i, (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.toInt() != 0) ? boolTrue : 0);
                break;
            }
            // The bytes live in the statement until the next bind, in a buffer that is reused: SQLite
            // need not copy them and no allocation happens per row.
            QByteArray& b = m_texts[size_t(i - 1)];
            b.resize(qsizetype(m_utf8.requiredSpace(s.size())));
            char* end = m_utf8.appendToBuffer(b.data(), s);
            const int len = int(end - b.constData());
            sqlite3_bind_text(m_stmt, i, b.constData(), len, SQLITE_STATIC);
            break;
        }
        }
    }
}

void SqliteStatement::Exec()
{
    if (m_multi) {
        m_engine->Exec(m_jetSql);
        return;
    }
    Prepare();
    int rc = sqlite3_step(m_stmt);
    // A statement refused for reads under way (a DROP, a VACUUM) changed nothing: make way, once.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW && (rc == SQLITE_LOCKED || rc == SQLITE_ERROR) && m_engine->ParkCursors()) {
        sqlite3_reset(m_stmt);
        rc = sqlite3_step(m_stmt);
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const SqliteError e(sqlite3_extended_errcode(m_engine->Handle()), QString::fromUtf8(sqlite3_errmsg(m_engine->Handle())));
        sqlite3_reset(m_stmt);
        throw e;
    }
    sqlite3_reset(m_stmt);
}

void SqliteStatement::Describe(TVXDataSet& into)
{
    Prepare();
    if (m_multi)
        throw SqliteError(SQLITE_MISUSE, QStringLiteral("Die Anweisung liefert keine Datensätze."));
    const int cols = sqlite3_column_count(m_stmt);
    into.fields.resize(size_t(cols));
    for (int c = 0; c < cols; ++c) {
        TVXFieldDef& f = into.fields[size_t(c)];
        f.name = QString::fromUtf8(sqlite3_column_name(m_stmt, c));
        const char* decl = sqlite3_column_decltype(m_stmt, c);
        if (decl)
            f.type = FieldTypeFromDecl(QString::fromUtf8(decl), f.size);
    }
    m_pos = 0;
    m_parked = false;
    if (!m_registered) {
        m_engine->AddCursor(this);
        m_registered = true;
    }
}

bool SqliteStatement::Step()
{
    int rc = m_parked ? SQLITE_ABORT : sqlite3_step(m_stmt);
    m_parked = false;
    if ((rc & 0xff) == SQLITE_ABORT) {
        // The engine or a rollback ended the read: run it again and step back to where it stood.
        sqlite3_reset(m_stmt);
        const qint64 target = m_pos;
        for (m_pos = 0; m_pos < target && (rc = sqlite3_step(m_stmt)) == SQLITE_ROW;)
            ++m_pos;
        if (m_pos == target)
            rc = sqlite3_step(m_stmt);
    }
    if (rc == SQLITE_ROW) {
        ++m_pos;
        return true;
    }
    if (rc == SQLITE_DONE)
        return false;
    const SqliteError e(sqlite3_extended_errcode(m_engine->Handle()), QString::fromUtf8(sqlite3_errmsg(m_engine->Handle())));
    Rewind();
    throw e;
}

void SqliteStatement::Rewind()
{
    if (m_stmt)
        sqlite3_reset(m_stmt);
    m_pos = 0;
    m_parked = false;
}

TVXValue SqliteStatement::Column(int c)
{
    sqlite3_value* val = sqlite3_column_value(m_stmt, c);
    switch (sqlite3_value_type(val)) {
    case SQLITE_NULL: return TVXValue();
    case SQLITE_INTEGER: return TVXValue(qlonglong(sqlite3_value_int64(val)));
    case SQLITE_FLOAT: return TVXValue(sqlite3_value_double(val));
    case SQLITE_BLOB:
        return TVXValue(QByteArray(static_cast<const char*>(sqlite3_value_blob(val)), sqlite3_value_bytes(val)));
    default:
        return TVXValue(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(val)), sqlite3_value_bytes(val)));
    }
}

void SqliteStatement::ReadRow(TVXDataSet& into)
{
    const int cols = int(into.fields.size());
    for (int c = 0; c < cols; ++c) {
        TVXFieldDef& f = into.fields[size_t(c)];
        // One value handle per cell: each column call looks the column up again. The handle is
        // unprotected, which is safe because a connection is only ever used by one thread.
        sqlite3_value* val = sqlite3_column_value(m_stmt, c);
        const int t = sqlite3_value_type(val);
        // A column without a declared type takes the type of its first value.
        if (f.type == TFieldType::ftUnknown && t != SQLITE_NULL) {
            f.type = t == SQLITE_INTEGER ? TFieldType::ftInteger
                   : t == SQLITE_FLOAT   ? TFieldType::ftFloat
                   : t == SQLITE_BLOB    ? TFieldType::ftBlob
                                         : TFieldType::ftString;
            if (f.type == TFieldType::ftString)
                f.size = 255;
        }
        switch (t) {
        case SQLITE_NULL:
            into.AddNull();
            break;
        case SQLITE_INTEGER:
            if (f.type == TFieldType::ftBoolean)
                into.AddBool(sqlite3_value_int64(val) != 0);
            else if (f.type == TFieldType::ftFloat || f.type == TFieldType::ftDateTime || f.type == TFieldType::ftCurrency)
                into.AddFloat(double(sqlite3_value_int64(val)));
            else
                into.AddInt(sqlite3_value_int64(val));
            break;
        case SQLITE_FLOAT:
            into.AddFloat(sqlite3_value_double(val));
            break;
        case SQLITE_BLOB:
            into.AddBytes(QByteArray(static_cast<const char*>(sqlite3_value_blob(val)), sqlite3_value_bytes(val)));
            break;
        default:
            into.AddText(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(val)), sqlite3_value_bytes(val)));
        }
    }
}

void SqliteStatement::Fetch(TVXDataSet& into)
{
    into.Clear();
    Describe(into);
    try {
        while (Step())
            ReadRow(into);
    } catch (...) {
        into.Clear();
        throw;
    }
    Rewind();
    into.Loaded();
    into.First();
}

} // namespace px::jet

// ====================================================================== engine interface

namespace px {

namespace {

// The rows of an on-demand result: a statement of its own that stays on its row between reads.
class JetRowSource : public TVXRowSource {
public:
    JetRowSource(jet::SqliteEngine* e, const QString& sql, const std::vector<TVXParam>& params)
        : m_engine(e), m_sql(sql), m_params(params), m_stmt(e)
    {
    }
    void Start(TVXDataSet& into)
    {
        m_stmt.SetSql(m_sql);
        m_stmt.Prepare();
        m_stmt.Bind(m_params, -1);
        m_stmt.Describe(into);
        m_fields = &into.fields;
    }
    bool Step() override { return m_stmt.Step(); }
    void Read(TVXDataSet& into) override { m_stmt.ReadRow(into); }
    TVXField Peek(int col) override
    {
        m_peek = m_stmt.Column(col);
        return TVXField(&(*m_fields)[size_t(col)], &m_peek);
    }
    void Restart() override { m_stmt.Rewind(); }
    int Count() override
    {
        // The engine counts a plain table without visiting its rows.
        QString inner = m_stmt.NativeSql().trimmed();
        while (inner.endsWith(QLatin1Char(';')))
            inner = inner.chopped(1).trimmed();
        jet::SqliteStatement count(m_engine);
        count.SetSql(QStringLiteral("SELECT count(*) FROM (%1)").arg(inner), true);
        count.Prepare();
        count.Bind(m_params, -1);
        TVXDataSet d;
        count.Fetch(d);
        return d.Field(0).AsInteger();
    }

private:
    jet::SqliteEngine* m_engine;
    QString m_sql;
    std::vector<TVXParam> m_params;
    jet::SqliteStatement m_stmt;
    const std::vector<TVXFieldDef>* m_fields = nullptr;
    TVXValue m_peek;
};

class JetQuery : public TVXEngineQuery {
public:
    explicit JetQuery(jet::SqliteEngine* e) : m_engine(e), m_stmt(e) {}
    void SetSql(const QString& sql) override
    {
        m_sql = sql;
        m_stmt.SetSql(sql);
    }
    void Prepare() override { m_stmt.Prepare(); }
    void Exec(const std::vector<TVXParam>& params) override
    {
        m_stmt.Prepare();
        m_stmt.Bind(params, -1);
        m_stmt.Exec();
    }
    void Fetch(TVXDataSet& into, const std::vector<TVXParam>& params) override
    {
        if (!into.OnDemand()) {
            m_stmt.Prepare();
            m_stmt.Bind(params, -1);
            m_stmt.Fetch(into);
            return;
        }
        into.Clear();
        auto source = std::make_unique<JetRowSource>(m_engine, m_sql, params);
        source->Start(into);
        into.Attach(std::move(source));
        into.First();
    }

private:
    jet::SqliteEngine* m_engine;
    QString m_sql;
    jet::SqliteStatement m_stmt;
};

class JetDatabase : public TVXEngineDatabase {
public:
    void Open(const QString& file, const QString&, const QString& password) override { m_engine.Open(file, password); }
    void Close() override { m_engine.Close(); }
    bool IsOpen() const override { return m_engine.IsOpen(); }
    std::unique_ptr<TVXEngineQuery> CreateQuery() override { return std::make_unique<JetQuery>(&m_engine); }
    void StartTransaction() override { m_engine.ExecNative(QStringLiteral("BEGIN")); }
    void Commit() override { m_engine.ExecNative(QStringLiteral("COMMIT")); }
    void Rollback() override { m_engine.ExecNative(QStringLiteral("ROLLBACK")); }
    void ExecDirect(const QString& sql) override { m_engine.ExecNative(sql); }
    void* Native() const override { return m_engine.Handle(); }

private:
    jet::SqliteEngine m_engine;
};

} // namespace

std::unique_ptr<TVXEngineDatabase> CreateJetEngine()
{
    return std::make_unique<JetDatabase>();
}

} // namespace px
