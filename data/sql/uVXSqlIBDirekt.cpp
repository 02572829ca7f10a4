/*
 * Rewrites to_char calls in statement text as casts, and sorts the connection parameters into a
 * name, a path and remaining entries. ApplyParams fills these members while the connection is
 * closed; EngineTarget then builds the target from them. Failures of connecting and of statements
 * are raised under the same error name.
 */
#include "data/sql/uVXSqlIBDirekt.h"

namespace px {

namespace {

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The index after a literal or quoted name that starts at i (doubled quotes stay inside).
qsizetype SkipQuoted(const QString& s, qsizetype i)
{
    const QChar quote = s.at(i);
    for (++i; i < s.size(); ++i) {
        if (s.at(i) != quote)
            continue;
        // In 'a''b' the scan passes both inner quotes and returns the index after the last one.
        // Without a closing quote the rest of the text counts as quoted.
        if (i + 1 < s.size() && s.at(i + 1) == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return s.size();
}

bool IsQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// The closing parenthesis of the one at open, -1 when the text ends first.
qsizetype MatchingParen(const QString& s, qsizetype open)
{
    // Quoted parts are jumped over, so a parenthesis inside a literal does not change the depth:
    // in (a, ')') the match is the last character.
    int depth = 0;
    for (qsizetype i = open; i < s.size();) {
        const QChar c = s.at(i);
        if (IsQuote(c)) {
            i = SkipQuoted(s, i);
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            return i;
        ++i;
    }
    return -1;
}

} // namespace

QString AdaptToCharToCastTokens(const QString& text)
{
    static const QString kWord = QStringLiteral("to_char");
    QString s = text;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (IsQuote(c)) {
            i = SkipQuoted(s, i);
            continue;
        }
        if (!IsWordChar(c)) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < s.size() && IsWordChar(s.at(end)))
            ++end;
        // The whole word is compared with its case, so TO_CHAR and my_to_char stay as they are.
        if (end - i == kWord.size() && QStringView(s).mid(i, end - i) == kWord) {
            qsizetype open = end;
            while (open < s.size() && s.at(open).isSpace())
                ++open;
            const qsizetype close = open < s.size() && s.at(open) == QLatin1Char('(') ? MatchingParen(s, open) : -1;
            if (close >= 0) {
                // The tail goes in first, since close is an index into the text before the change;
                // the shorter word would shift it by three. The call to_char(a) ends as cast(a as
                // Char(128)).
                s.insert(close, QStringLiteral(" as Char(128)"));
                s.replace(i, kWord.size(), QStringLiteral("cast"));
                // Calls inside the argument are rewritten in turn.
                i += 4;
                continue;
            }
        }
        i = end;
    }
    return s;
}

TVXSqlBase* TVXDatabaseIBDirekt::CreateSql()
{
    return new TVXSqlIBDirekt(this);
}

void TVXDatabaseIBDirekt::ApplyParams()
{
    if (GetConnected())
        return;
    m_componentParams.clear();
    m_path.clear();
    for (const QString& line : Params()) {
        // Only the first equals sign splits a line, so a value may contain more of them and keeps
        // its blanks. A line without one is a key with an empty value.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq > 0 ? line.left(eq).trimmed() : line.trimmed();
        const QString value = eq > 0 ? line.mid(eq + 1) : QString();
        if (key.compare(QLatin1String("DATABASENAME"), Qt::CaseInsensitive) == 0)
            m_databaseName = value;
        else if (key.compare(QLatin1String("DATABASEPATH"), Qt::CaseInsensitive) == 0)
            m_path = value;
        else
            m_componentParams << line;
    }
}

QString TVXDatabaseIBDirekt::ComponentParam(const QString& name) const
{
    for (const QString& line : m_componentParams) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

TVXDatabaseEngine::Target TVXDatabaseIBDirekt::EngineTarget() const
{
    // An empty path or password entry counts as not given and falls back to what SetDataFile
    // stored.
    const QString password = ComponentParam(QStringLiteral("password"));
    return {m_path.isEmpty() ? DataFile() : m_path, ComponentParam(QStringLiteral("user_name")),
            password.isEmpty() ? Key() : password};
}

EEngineError TVXDatabaseIBDirekt::ConnectError(const EngineFailure& e) const
{
    return EEngineError(QStringLiteral("EIBInterBaseError"), e.text, e.native, false);
}

void TVXSqlIBDirekt::AdaptSql()
{
    SetSqlText(AdaptToCharToCastTokens(SqlText()));
}

void TVXSqlIBDirekt::Fail(const QString& operation, const EngineFailure& e, bool withSql)
{
    const EEngineError err(QStringLiteral("EIBInterBaseError"), e.text, e.native, e.unique);
    RecordError(operation, err, e.unique ? -2 : -1, withSql);
    throw err;
}

} // namespace px
