/*
 * Gives engine failures the form of ADO's EOleException with HRESULT codes, rewrites to_char for
 * the Jet layer and creates this back-end's statements.
 */
#include "data/sql/uVXSqlADO.h"

#include <QRegularExpression>

namespace px {

QStringList AdaptToCharToStr(const QStringList& lines)
{
    static const QRegularExpression re(QStringLiteral("to_char"), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    out.reserve(lines.size());
    for (QString l : lines)
        out << l.replace(re, QStringLiteral("str"));
    return out;
}

void TVXDatabaseAdo::ApplyParams()
{
    m_databaseName = ParamValue(QStringLiteral("DatabaseName"));
}

EEngineError TVXDatabaseAdo::ConnectError(const EngineFailure& e) const
{
    return EEngineError(QStringLiteral("EOleException"), e.text, kHResultEFail, false);
}

TVXSqlBase* TVXDatabaseAdo::CreateSql()
{
    return new TVXSqlADO(this);
}

void TVXSqlADO::AdaptSql()
{
    SetSql(AdaptToCharToStr(GetSql()));
}

// The low byte of an extended SQLite code is the basic code: 257 & 0xff is 1, SQLITE_ERROR, which
// becomes kHResultErrorsInCommand. The error is recorded before the throw, with -2 for a broken
// unique key and -1 otherwise.
void TVXSqlADO::Fail(const QString& operation, const EngineFailure& e, bool withSql)
{
    // Only a broken unique key is a duplicate key; anything else must not be retried with a new key.
    const int native = e.unique ? kHResultEFail : ((e.native & 0xff) == 1 ? kHResultErrorsInCommand : kHResultEFail);
    const EEngineError err(QStringLiteral("EOleException"), e.text, native, e.unique);
    RecordError(operation, err, e.unique ? -2 : -1, withSql);
    throw err;
}

} // namespace px
