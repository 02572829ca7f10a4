/*
 * Turns Jet SQL text into SQL that SQLite accepts and translates column types between the two.
 * RewriteJetSql cuts the statement into tokens that together hold the whole text, passes that one
 * token list through the rewrites, which edit it in place, and joins it again, so untouched parts
 * keep their spacing and comments. The expression rewrites come first because later passes build
 * on their result; after that the leading words of the statement decide what else applies.
 * Malformed date literals and ALTER TABLE statements throw JetSyntaxError. In the other direction,
 * FieldTypeFromDecl derives a field type from a declared column type.
 */
#include "data/jet/uJetRewrite.h"

#include "base/NumberDate.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <cstdint>

namespace px::jet {

// ====================================================================== tokenizer

namespace {

bool IsIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsIdentPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Decides whether the text between two # signs is a date literal: a date, a time, or a date
// followed by a time, with optional seconds and AM/PM. It checks the shape only;
// ParseJetDateLiteral later rejects values such as month 13.
bool LooksLikeDate(const QString& s)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*\d{1,4}[-/.]\d{1,2}[-/.]\d{1,4}(\s+\d{1,2}:\d{2}(:\d{2})?(\s*[AaPp][Mm])?)?\s*$|^\s*\d{1,2}:\d{2}(:\d{2})?(\s*[AaPp][Mm])?\s*$)"));
    return re.match(s).hasMatch();
}

} // namespace

// Cuts the text into tokens without gaps or overlaps: j starts one past i and only moves forward,
// so every round consumes at least one character and joining the tokens restores the input.
// Nothing is rejected here; a string, bracket or block comment that is not closed runs to the end
// of the text.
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
            // The newline is left out of the comment and starts the next token, so code on the
            // following line is not swallowed.
            while (j < n && s[j] != QLatin1Char('\n'))
                ++j;
            t = Tok::Comment;
        } else if (c == QLatin1Char('/') && j < n && s[j] == QLatin1Char('*')) {
            const qsizetype e = s.indexOf(QStringLiteral("*/"), j + 1);
            j = e < 0 ? n : e + 2;
            t = Tok::Comment;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote is part of the text, so 'it''s' is one token; a single one ends it.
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
            // Only a pair of # signs around something date-like becomes a Date token. Otherwise
            // the # stays a one-character operator and scanning goes on right behind it.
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
                // The exponent belongs to the number only if a digit follows: "1e-3" is one token,
                // while "2em" gives the number 2 and the identifier em.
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
            // The marker and the name form one token, so a parameter called :left or :set is not
            // mistaken for a keyword by the rewrites, which compare identifiers.
            t = Tok::Param;
        } else {
            // Two-character operators must stay whole: split up, the "!" of "!=" would be a token
            // of its own, and that is the one RewriteExpressions turns into a dot.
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

// Only bare identifiers count as keywords. A column written [Set] or a string 'FROM' does not
// match, which is what lets the rewrites search for words without checking the context.
bool Is(const Token& t, const char* word)
{
    return t.type == Tok::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
bool IsOp(const Token& t, const char* op) { return t.type == Tok::Op && t.text == QLatin1String(op); }
bool IsName(const Token& t) { return t.type == Tok::Ident || t.type == Tok::Bracket || t.type == Tok::DStr; }

// Index of the next token at or after i that is neither space nor comment. At the end it returns
// v.size(), or i itself if that is already larger, so calls can be chained and only the last index
// needs a check against the size.
size_t NextSig(const std::vector<Token>& v, size_t i)
{
    while (i < v.size() && (v[i].type == Tok::Space || v[i].type == Tok::Comment))
        ++i;
    return i;
}

// The range is half-open, and an end beyond the list is cut off at its size.
QString Join(const std::vector<Token>& v, size_t from, size_t to)
{
    QString s;
    for (size_t i = from; i < v.size() && i < to; ++i)
        s += v[i].text;
    return s;
}

// Gives the bare name or text of a token. Doubled quotes shrink to one in both quoted forms, so
// 'it''s' yields it's; bracketed names have no such escape and only lose their brackets.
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

// Splits [from, to) at commas outside parentheses and returns half-open ranges without the commas,
// so DECIMAL(10,2) stays in one part. An empty range still gives one empty part, and two commas in
// a row give an empty part between them; callers have to expect that. The bounds must lie within
// v.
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

// The index passed in must be that of the opening parenthesis, since the count starts there.
// Without a partner the result is v.size(), which Join and the range loops can take as an end.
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

JetSyntaxError::JetSyntaxError(const QString& message)
    : EngineFailure(1 /* SQLITE_ERROR */, message, false)
{
}

namespace {

const QString kAlterSyntax = QStringLiteral("Syntaxfehler in ALTER TABLE-Anweisung.");

// Converts the text between the # signs to a day number: whole days from the date, the fraction
// from the time. Date and time are both optional in the pattern, and missing seconds count as 0
// because toInt gives 0 for an empty capture.
double ParseJetDateLiteral(const QString& body)
{
    const QString s = body.trimmed();
    static const QRegularExpression re(QStringLiteral(R"(^(?:(\d{1,4})([-/.])(\d{1,2})[-/.](\d{1,4}))?\s*(?:(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?$)"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        throw JetSyntaxError(QStringLiteral("Syntaxfehler in Datum: #%1#").arg(body));
    // A literal with only a time counts from day zero.
    QDate d = dayZero();
    if (!m.captured(1).isEmpty()) {
        const int a = m.captured(1).toInt(), b = m.captured(3).toInt(), c = m.captured(4).toInt();
        const QString sep = m.captured(2);
        // The length of the first number and the separator decide the order: 2024-03-04 and
        // 03/04/2024 are both 4 March, 03.04.2024 is 3 April. In the last two forms a year below
        // 100 gets 2000 added, so 99 means 2099.
        if (m.captured(1).size() == 4)
            d = QDate(a, b, c);                 // yyyy-mm-dd
        else if (sep == QLatin1String("."))
            d = QDate(c < 100 ? 2000 + c : c, b, a); // dd.mm.yyyy
        else
            d = QDate(c < 100 ? 2000 + c : c, a, b); // mm/dd/yyyy, as Jet reads it
        if (!d.isValid())
            throw JetSyntaxError(QStringLiteral("Syntaxfehler in Datum: #%1#").arg(body));
    }
    double v = toDayNumber(d);
    if (!m.captured(5).isEmpty()) {
        int h = m.captured(5).toInt();
        const int mi = m.captured(6).toInt(), se = m.captured(7).toInt();
        // With AM or PM the hour must be 1 to 12, without them 0 to 23; "13:00 PM" is an error.
        if (h > 23 || mi > 59 || se > 59 || (!m.captured(8).isEmpty() && (h < 1 || h > 12)))
            throw JetSyntaxError(QStringLiteral("Syntaxfehler in Datum: #%1#").arg(body));
        const QString ap = m.captured(8).toLower();
        // Twelve is the special case on both sides: 12:30 PM stays 12:30 and 12:30 AM becomes
        // 0:30, while 3 PM becomes 15.
        if (ap == QLatin1String("pm") && h < 12)
            h += 12;
        if (ap == QLatin1String("am") && h == 12)
            h = 0;
        // 18:00 gives 64800 / 86400 = 0.75.
        v += (h * 3600 + mi * 60 + se) / 86400.0;
    }
    return v;
}

// Writes a day number so that SQLite reads it as a real: 45000 becomes "45000.0", since without
// the point it would be an integer. The limit of 1e15 keeps the cast to qint64 in range; other
// values get 17 digits, enough to restore the same double.
QString NumberLiteral(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v)) + QStringLiteral(".0");
    return QString::number(v, 'g', 17);
}

// Expression-level rewrites that apply to every statement.
void RewriteExpressions(std::vector<Token>& v)
{
    // One token is replaced by one token here, even where the new text holds several words, so the
    // indexes stay valid and the loop can look ahead and back freely.
    for (size_t i = 0; i < v.size(); ++i) {
        Token& t = v[i];
        switch (t.type) {
        // Unquoting first and quoting again afterwards moves the escapes over: "O'Brien" becomes
        // 'O''Brien'. From here on a double-quoted token no longer passes for a name in the later
        // passes.
        case Tok::DStr:
            // Jet takes double-quoted text as a string; identifiers are bracketed.
            t = {Tok::Str, SqlQuote(Unquote(t))};
            break;
        case Tok::Date:
            t = {Tok::Num, NumberLiteral(ParseJetDateLiteral(t.text.mid(1, t.text.size() - 2)))};
            break;
        case Tok::Ident: {
            // LEFT and RIGHT are also join keywords, so they are renamed only when a parenthesis
            // follows: Left(A, 3) becomes jet_left(A, 3), LEFT JOIN stays as it is.
            const size_t nx = NextSig(v, i + 1);
            const bool call = nx < v.size() && IsOp(v[nx], "(");
            // Jet's True is -1, not 1, so comparisons with stored values need this number.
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
            // Only a "!" directly between two names is the Jet separator: [T]![C] becomes [T].[C].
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
    // "DELETE T.* FROM T WHERE A = 1" becomes "DELETE FROM T WHERE A = 1". A statement without
    // FROM is left alone.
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
    // The erase also took the space in front of FROM, so one is put back to keep the two words
    // apart.
    v.insert(v.begin() + ptrdiff_t(d + 1), {Tok::Space, QStringLiteral(" ")});
}

// SQLite takes neither an alias nor table-qualified targets in UPDATE: "UPDATE T AS a SET a.C = 1
// WHERE a.D = 2" becomes "UPDATE T SET C = 1 WHERE T.D = 2".
void RewriteUpdate(std::vector<Token>& v)
{
    // First removes the alias, then walks over the rest of the statement with three marks: the
    // parenthesis depth, whether the SET list is running, and whether the next token is the target
    // of an assignment. "UPDATE T AS a SET a.C = a.D + 1" becomes "UPDATE T SET C = [T].D + 1".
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
        // Takes out AS and the alias together with the space before them; the alias is kept in its
        // variable for the walk below.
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
        // A target can stand only right after SET or after a comma of the SET list itself. The
        // depth test keeps the commas in a call such as IIf(A, 1, 2) from counting as the start of
        // a new assignment.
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
        // Space must not use up the target mark, as it usually stands between SET or a comma and
        // the name.
        if (t.type == Tok::Space || t.type == Tok::Comment)
            continue;
        // The name, the dot and the column must be direct neighbours. A target loses its
        // qualifier; elsewhere the alias is exchanged for the table name, also inside parentheses,
        // while a qualifier that is already the table name can stay.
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
    // "SELECT TOP 5 A FROM T;" becomes "SELECT A FROM T LIMIT 5;". TOP is recognised only behind
    // the first SELECT and an optional DISTINCT, and only with a literal number.
    size_t s = NextSig(v, 0);
    if (s >= v.size() || !Is(v[s], "SELECT"))
        return;
    size_t t = NextSig(v, s + 1);
    // DISTINCTROW needs no test of its own, because RewriteExpressions has already made it
    // DISTINCT.
    if (t < v.size() && (Is(v[t], "DISTINCT")))
        t = NextSig(v, t + 1);
    if (t >= v.size() || !Is(v[t], "TOP"))
        return;
    const size_t n = NextSig(v, t + 1);
    if (n >= v.size() || v[n].type != Tok::Num)
        return;
    const QString count = v[n].text;
    // The space after the number goes too, otherwise two would be left before the column list.
    size_t upTo = n + 1;
    if (upTo < v.size() && v[upTo].type == Tok::Space)
        ++upTo;
    v.erase(v.begin() + ptrdiff_t(t), v.begin() + ptrdiff_t(upTo));
    // LIMIT has to stand before the closing semicolon, so the insert position moves back over
    // semicolons and spaces.
    size_t end = v.size();
    while (end > 0 && (v[end - 1].type == Tok::Space || IsOp(v[end - 1], ";")))
        --end;
    v.insert(v.begin() + ptrdiff_t(end), {Tok::Op, QStringLiteral(" LIMIT ") + count});
}


// The counter flag exists because a plain type name cannot say it: SQLite numbers rows only
// through a key clause, which RewriteColumnDef adds depending on the rest of the table.
struct ColumnType {
    QString sqlite;   // the type in SQLite form
    bool counter = false;
};

// Maps a Jet type name, in any case, to the type declared in SQLite. Only the text types use the
// size, where 0 or less means 255; a name not listed comes back unchanged.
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
    // The name is chosen for two readers: SQLite gives text affinity to a type containing TEXT,
    // and FieldTypeFromDecl recognises a memo by the leading MEMO.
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
    // Keeps the tokens up to the type, exchanges the type with its size, and copies what follows.
    // A definition without a name or a type identifier is returned as it stands. Both
    // out-parameters may be null, and isCounter is written only once a type has been read.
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
    // Only the first number in the parentheses counts, so (10,2) gives 10 and anything that is not
    // a number gives 0. The parentheses are skipped in the copy because MapType writes its own
    // size: TEXT(50) becomes VARCHAR(50) COLLATE JETNOCASE.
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
        // SQLite wants AUTOINCREMENT directly behind PRIMARY KEY, so it is added right after the
        // word KEY and before any further options.
        if (ct.counter && allowAutoKey && Is(v[i], "KEY") && hasPk)
            rest += QStringLiteral(" AUTOINCREMENT");
    }
    if (isCounter)
        *isCounter = ct.counter;
    QString type = ct.sqlite;
    // A counter without a key of its own gets one, since SQLite allows AUTOINCREMENT only on an
    // INTEGER PRIMARY KEY. It is held back if the table has another primary key, because a second
    // one would be an error.
    if (ct.counter && allowAutoKey && !hasPk && !tableHasOtherPk)
        type = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    return Join(v, from, typeIdx) + type + rest;
}


// Rewrites the column list that begins at the parenthesis at index open, in three rounds over its
// parts: find the counter columns, look at the table-level primary keys, then write the parts. The
// first two must be finished before the third, as a key usually stands behind the columns it
// affects. "(ID COUNTER, N TEXT(20), PRIMARY KEY (ID))" becomes "(ID INTEGER PRIMARY KEY
// AUTOINCREMENT, N VARCHAR(20) COLLATE JETNOCASE)".
QString RewriteCreateTable(std::vector<Token>& v, size_t open)
{
    const size_t close = MatchingClose(v, open);
    const auto parts = SplitTopLevel(v, open + 1, close);
    // A part is a constraint if its first word is one of these keywords; a column named [Check] is
    // in brackets and therefore remains a column.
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
        // Collects the names in the parentheses after PRIMARY, in lower case like the counters, so
        // that the comparison ignores case.
        for (size_t k = i + 1; pk && k < b && !IsOp(v[k], ")"); ++k)
            if (IsName(v[k]))
                cols << Unquote(v[k]).toLower();
        // Only a key over exactly one counter column can move into that column. A key over several
        // columns stays a table constraint, and the counter among them then gets no key of its
        // own.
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

// Same mapping for a type given as text. Without a size the second capture is empty and counts as
// 0, so "TEXT" gives VARCHAR(255); "TEXT(30) NOT NULL" gives VARCHAR(30) COLLATE JETNOCASE NOT
// NULL. The counter flag is not used, so a counter comes out as plain INTEGER.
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
    // This pass has to run first: it turns double-quoted text into strings before names are
    // examined, and DISTINCTROW into the DISTINCT that RewriteTop knows. The other three return at
    // once unless their own keyword opens the statement.
    RewriteExpressions(v);
    RewriteDeleteStar(v);
    RewriteUpdate(v);
    RewriteTop(v);
    Rewritten r;
    // The first two significant words choose the branch. For an empty statement both indexes lie
    // past the end, the size checks fail and the result is empty.
    const size_t s0 = NextSig(v, 0);
    const size_t s1 = NextSig(v, s0 + 1);
    if (s1 < v.size() && Is(v[s0], "CREATE") && Is(v[s1], "TABLE")) {
        // The first parenthesis opens the column list. Without one the statement falls through to
        // the end and is only joined.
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
                // The space before ON goes as well: "DROP INDEX I ON T;" becomes "DROP INDEX I;".
                // Changing i is harmless because the loop ends here.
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
        // If act lies within the list, tn does too, so this one size check covers both.
        if (act >= v.size() || !IsName(v[tn]))
            throw JetSyntaxError(kAlterSyntax);
        const QString table = Unquote(v[tn]);
        size_t what = NextSig(v, act + 1);
        size_t end = v.size();
        // From here on end excludes closing semicolons and spaces, so the ranges below can be
        // copied into new statements without them.
        while (end > what && (IsOp(v[end - 1], ";") || v[end - 1].type == Tok::Space))
            --end;
        if (Is(v[act], "ADD") && what < end && Is(v[what], "CONSTRAINT")) {
            const size_t nm = NextSig(v, what + 1);
            const size_t kind = NextSig(v, nm + 1);
            if (kind >= end || !IsName(v[nm]))
                throw JetSyntaxError(kAlterSyntax);
            // SQLite cannot add a key to an existing table, so both kinds become a unique index
            // with the name of the constraint: ADD CONSTRAINT U UNIQUE (A, B) on T gives CREATE
            // UNIQUE INDEX "U" ON "T" (A, B).
            if (Is(v[kind], "UNIQUE") || Is(v[kind], "PRIMARY")) {
                size_t open = kind;
                while (open < end && !IsOp(v[open], "("))
                    ++open;
                // The column list has to be the last thing in the statement; anything behind its
                // closing parenthesis is a syntax error.
                if (open >= end || MatchingClose(v, open) != end - 1)
                    throw JetSyntaxError(kAlterSyntax);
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
            if (nm >= end || !IsName(v[nm]))
                throw JetSyntaxError(kAlterSyntax);
            // Counterpart of ADD CONSTRAINT above. IF EXISTS is needed because foreign keys and
            // checks were accepted there without creating an index, and dropping them must not
            // fail.
            r.sql = QStringLiteral("DROP INDEX IF EXISTS %1").arg(IdentQuote(Unquote(v[nm])));
            return r;
        }
        if (Is(v[act], "ADD")) {
            size_t from = what;
            if (what < end && Is(v[what], "COLUMN"))
                from = what + 1;
            QStringList stmts;
            // SQLite adds one column per statement, so "ADD A LONG, B TEXT(10)" yields two ALTER
            // TABLE statements in one text, and whoever runs it must execute them all. Counters
            // get no key here, since ADD COLUMN does not accept a primary key.
            for (const auto& [a, b] : SplitTopLevel(v, from, end)) {
                const size_t name = NextSig(v, a);
                if (name >= b || !IsName(v[name]) || NextSig(v, name + 1) >= b)
                    throw JetSyntaxError(kAlterSyntax);
                stmts << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                             .arg(IdentQuote(table), RewriteColumnDef(v, a, b, false, true, nullptr, nullptr).trimmed());
            }
            r.sql = stmts.join(QStringLiteral(";\n"));
            return r;
        }
        if (Is(v[act], "ALTER")) {
            size_t col = what;
            if (col < end && Is(v[col], "COLUMN"))
                col = NextSig(v, col + 1);
            if (col >= end || !IsName(v[col]))
                throw JetSyntaxError(kAlterSyntax);
            const size_t type = NextSig(v, col + 1);
            if (type >= end || v[type].type != Tok::Ident)
                throw JetSyntaxError(kAlterSyntax);
            // SQLite has no statement that changes the type of a column. The result therefore
            // carries the table, the column and the new type separately, and sql still holds the
            // ALTER COLUMN statement, so alterColumn must be checked before running it.
            r.alterColumn = true;
            r.table = table;
            r.column = Unquote(v[col]);
            r.columnType = SqliteColumnType(Join(v, type, end).trimmed());
            r.sql = Join(v);
            return r;
        }
    }
    // Everything else ends here with the general rewrites applied, including ALTER TABLE actions
    // not handled above.
    r.sql = Join(v);
    return r;
}

// Derives the field type from a declared column type, ignoring case. The tests run from specific
// to general and their order matters. The size is set on every path but is other than 0 only for
// strings, where a missing length counts as 255, as in MapType.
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
    // Must come before the test for INT below, which SMALLINT would also pass.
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
    // Reached for an empty declaration as well, so callers must be ready for a column without a
    // known type.
    return TFieldType::ftUnknown;
}

} // namespace px::jet
