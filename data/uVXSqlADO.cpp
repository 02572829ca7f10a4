/*
 * Runs the ADO flavour of database and statement on the Jet engine. Connecting picks file and
 * password out of the connection string and opens the engine. A statement holds a query made by
 * that engine, hands it the SQL when m_paramsDirty is set, then fetches rows into m_data or
 * executes. Engine failures on connect, open and execute leave as EEngineError under the name
 * EOleException.
 */
#include "data/uVXSqlADO.h"

#include <QRegularExpression>

namespace px {

// The loop copies each line, so the caller's list stays as it was. Case is ignored: "TO_CHAR(x)"
// becomes "str(x)".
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
    // Statements hold queries made by m_engine, so they are released before it closes.
    FreeStatements();
    m_engine->Close();
}

// Walks the pairs from left to right and returns the value of the first one whose key matches, or
// an empty string. In 'Mode=1;Data Source="a;b.mdb"' the first pass stops at the ';' after 1, the
// second yields a;b.mdb.
QString TVXDatabaseAdo::ConnectionValue(const QString& connection, const QStringList& keys)
{
    // OLE DB form: "Key=Value;Key=\"quoted; value\"": a ';' inside quotes belongs to the value and a
    // doubled quote stands for one.
    qsizetype i = 0;
    const qsizetype n = connection.size();
    while (i < n) {
        const qsizetype eq = connection.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        const QString k = connection.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        while (j < n && connection[j].isSpace())
            ++j;
        QString v;
        if (j < n && (connection[j] == QLatin1Char('"') || connection[j] == QLatin1Char('\''))) {
            const QChar q = connection[j++];
            while (j < n) {
                if (connection[j] == q) {
                    if (j + 1 < n && connection[j + 1] == q) {
                        v += q;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                v += connection[j++];
            }
            // Text between the closing quote and the next ';' is dropped, so the next key starts
            // cleanly.
            while (j < n && connection[j] != QLatin1Char(';'))
                ++j;
        } else {
            const qsizetype end = connection.indexOf(QLatin1Char(';'), j);
            v = connection.mid(j, (end < 0 ? n : end) - j).trimmed();
            j = end < 0 ? n : end;
        }
        // Position in the string decides, not the order of keys: with {Password, Pwd},
        // "Pwd=a;Password=b" gives a.
        for (const QString& want : keys)
            if (k.compare(want, Qt::CaseInsensitive) == 0)
                return v;
        i = j + 1;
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
    // Must happen here: once this destructor ends, a base destructor can no longer dispatch to
    // this DoClose.
    if (GetActive())
        DoClose();
}

void TVXSqlADO::AdaptSql()
{
    SetSql(AdaptToCharToStr(GetSql()));
}

// Does not return. The low byte of the engine's code is its primary code, so 257 (0x101) counts as
// 1 and reports kHResultErrorsInCommand, unless the failure is a unique violation.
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
        // The flag is cleared after SetSql succeeds, so text that was refused is handed over again
        // next time.
        if (m_paramsDirty) {
            m_query->SetSql(SqlText());
            m_paramsDirty = false;
        }
        m_query->Fetch(m_data, m_params);
    } catch (const EngineFailure& e) {
        // Takes back the count raised above. m_active is still false here, so a later DoClose
        // would return early and leave the count too high.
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
    // Keeps a repeated close from lowering the open count twice for one open.
    if (!m_active)
        return;
    Database()->ChangeOpenCount(false);
    m_active = false;
    m_data.Clear();
}

} // namespace px
