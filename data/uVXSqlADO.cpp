#include "data/uVXSqlADO.h"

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

TVXDatabaseAdo::TVXDatabaseAdo()
    : m_engine(CreateJetEngine())
{
}

TVXDatabaseAdo::~TVXDatabaseAdo()
{
    FreeStatements();
    m_engine->Close();
}

QString TVXDatabaseAdo::ConnectionValue(const QString& connection, const QStringList& keys)
{
    for (const QString& part : connection.split(QLatin1Char(';'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString k = part.left(eq).trimmed();
        for (const QString& want : keys)
            if (k.compare(want, Qt::CaseInsensitive) == 0) {
                QString v = part.mid(eq + 1).trimmed();
                if (v.size() >= 2 && (v.startsWith(QLatin1Char('"')) || v.startsWith(QLatin1Char('\''))) && v.endsWith(v[0]))
                    v = v.mid(1, v.size() - 2);
                return v;
            }
    }
    return {};
}

void TVXDatabaseAdo::DoSetConnected(bool value)
{
    if (value == m_engine->IsOpen())
        return;
    if (!value) {
        m_engine->Close();
        return;
    }
    m_databaseName = ParamValue(QStringLiteral("DatabaseName"));
    m_connection = ParamValue(QStringLiteral("Connection"));
    QString file = ConnectionValue(m_connection, {QStringLiteral("Data Source")});
    if (file.isEmpty())
        file = m_databaseName;
    const QString password = ConnectionValue(
        m_connection, {QStringLiteral("Jet OLEDB:Database Password"), QStringLiteral("Password"), QStringLiteral("Pwd")});
    try {
        m_engine->Open(file, QString(), password);
    } catch (const EngineFailure& e) {
        throw EEngineError(QStringLiteral("EOleException"), e.text, kHResultEFail, false);
    }
}

TVXSqlBase* TVXDatabaseAdo::CreateSql()
{
    return new TVXSqlADO(this);
}

void TVXDatabaseAdo::DoStartTransaction() { m_engine->StartTransaction(); }
void TVXDatabaseAdo::DoCommit() { m_engine->Commit(); }
void TVXDatabaseAdo::DoRollback() { m_engine->Rollback(); }
void TVXDatabaseAdo::DoExecDirect(const QString& sql) { m_engine->ExecDirect(sql); }

TVXSqlADO::TVXSqlADO(TVXDatabaseAdo* db)
    : TVXSqlBase(db), m_adoDb(db), m_query(db->Engine()->CreateQuery())
{
}

TVXSqlADO::~TVXSqlADO()
{
    BeforeDestroy();
    if (GetActive())
        DoClose();
}

void TVXSqlADO::AdaptSql()
{
    SetSql(AdaptToCharToStr(GetSql()));
}

void TVXSqlADO::Fail(const QString& operation, const EngineFailure& e, bool withSql)
{
    // Only a broken unique key is a duplicate key; anything else must not be retried with a new key.
    const int native = e.unique ? kHResultEFail : ((e.native & 0xff) == 1 ? kHResultErrorsInCommand : kHResultEFail);
    const EEngineError err(QStringLiteral("EOleException"), e.text, native, e.unique);
    RecordError(operation, err, e.unique ? -2 : -1, withSql);
    throw err;
}

void TVXSqlADO::DoOpen()
{
    if (GetActive())
        DoClose();
    Database()->ChangeOpenCount(true);
    try {
        if (m_paramsDirty) {
            m_query->SetSql(SqlText());
            m_paramsDirty = false;
        }
        m_query->Fetch(m_data, m_params);
    } catch (const EngineFailure& e) {
        Database()->ChangeOpenCount(false);
        m_data.Clear();
        Fail(QStringLiteral("Open"), e, true);
    }
    m_active = true;
    m_data.First();
    Scrolled();
}

void TVXSqlADO::DoExecSql()
{
    try {
        if (m_paramsDirty) {
            m_query->SetSql(SqlText());
            m_paramsDirty = false;
        }
        m_query->Exec(m_params);
    } catch (const EngineFailure& e) {
        Fail(QStringLiteral("ExecSql"), e, true);
    }
}

void TVXSqlADO::DoClose()
{
    if (!m_active)
        return;
    Database()->ChangeOpenCount(false);
    m_active = false;
    m_data.Clear();
}

} // namespace px
