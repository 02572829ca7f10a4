/*
 * Creates the engine on first use, connects it to a target and runs statements as queries of that
 * engine. DoSetConnected takes the parameters over and then asks EngineTarget where to connect. A
 * statement keeps one query object, fetches rows into m_data and hands engine failures to the
 * back-end through Fail.
 */
#include "data/sql/uVXSqlEngine.h"

#include "data/crypto/uDefaultPasswords.h"

namespace px {

TVXDatabaseEngine::~TVXDatabaseEngine()
{
    // Statements go before the engine they run on (the back-end's destructor has usually freed them).
    FreeStatements();
    if (m_engine)
        m_engine->Close();
}

void TVXDatabaseEngine::SetDataFile(const QString& file, const QString& key)
{
    m_dataFile = file;
    m_key = key;
}

TVXEngineDatabase* TVXDatabaseEngine::Engine()
{
    if (!m_engine)
        m_engine = CreateEngine();
    return m_engine.get();
}

TVXDatabaseEngine::Target TVXDatabaseEngine::EngineTarget() const
{
    return {m_dataFile, QString(), m_key.isEmpty() ? DefaultDatenbankPasswort() : m_key};
}

void TVXDatabaseEngine::DoSetConnected(bool value)
{
    if (value == GetConnected())
        return;
    if (!value) {
        Engine()->Close();
        return;
    }
    // ApplyParams has to run before EngineTarget, because a back-end may build the target from the
    // values just taken over.
    ApplyParams();
    const Target t = EngineTarget();
    try {
        if (t.file.isEmpty())
            throw EngineFailure(-1, QStringLiteral("Es ist keine Datendatei angegeben."), false);
        Engine()->Open(t.file, t.user, t.password);
    } catch (const EngineFailure& e) {
        throw ConnectError(e);
    }
}

TVXSqlEngine::TVXSqlEngine(TVXDatabaseEngine* db, bool reopen, bool prepares)
    : TVXSqlBase(db), m_engineDb(db), m_reopen(reopen), m_prepares(prepares)
{
}

TVXSqlEngine::~TVXSqlEngine()
{
    if (GetActive())
        DoClose();
}

TVXEngineQuery* TVXSqlEngine::Query()
{
    if (!m_query)
        m_query = m_engineDb->Engine()->CreateQuery();
    // The text is handed over only while m_paramsDirty is set; further runs use the query as it
    // is.
    if (m_paramsDirty) {
        m_query->SetSql(SqlText());
        m_paramsDirty = false;
    }
    return m_query.get();
}

void TVXSqlEngine::DoOpen()
{
    if (GetActive()) {
        if (!m_reopen)
            return;
        DoClose();
    }
    try {
        Query()->Fetch(m_data, m_params);
    } catch (const EngineFailure& e) {
        // Fail does not return, so a failed run leaves no rows behind and never reaches the
        // counting of open statements.
        m_data.Clear();
        Fail(QStringLiteral("Open"), e, true);
    }
    m_active = true;
    Database()->ChangeOpenCount(true);
    m_data.First();
    Scrolled();
}

void TVXSqlEngine::DoExecSql()
{
    try {
        Query()->Exec(m_params);
    } catch (const EngineFailure& e) {
        Fail(QStringLiteral("ExecSql"), e, true);
    }
}

void TVXSqlEngine::DoPrepare()
{
    if (!m_prepares)
        return;
    try {
        Query()->Prepare();
    } catch (const EngineFailure& e) {
        Fail(QStringLiteral("Prepare"), e, true);
    }
}

void TVXSqlEngine::DoClose()
{
    if (!m_active)
        return;
    // The check above and this flag let the open count go down once for each successful open,
    // however often DoClose is called.
    m_active = false;
    m_data.Clear();
    Database()->ChangeOpenCount(false);
}

} // namespace px
