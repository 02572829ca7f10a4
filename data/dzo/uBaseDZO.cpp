/*
 * Keeps objects that stand on one row of a table and let its columns be read, changed, inserted
 * and deleted through a property bag. Scrolling the main cursor, or reading a row by key, leads
 * through GetFields and InternalGetFields to the bag's LoadValues, with RecordSource choosing the
 * statement to read from. A reported change takes an edit lock for the table in the global list;
 * Post writes the modified properties, refreshes the other objects of that table, gives up the
 * lock and then brings its own row up to date. AfterConstruction has to run before an object is
 * used, because statement names, bag and SQL depend on the finished subclass.
 */
#include "data/dzo/uBaseDZO.h"

#include "base/ExceptionLog.h"
#include "data/log/UJQDebugBase.h"

#include <QDomElement>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

namespace px {

namespace {

// The one place that holds the wait function for insert retries. It is a local static, so it
// exists from the first call on and can be replaced through SetDzoRetrySleep.
std::function<void(int)>& RetrySleep()
{
    static std::function<void(int)> sleep = [](int ms) { QThread::msleep(ulong(ms)); };
    return sleep;
}

EVXError DzoError(const QString& code, const QString& text)
{
    return EVXError(QStringLiteral("EVXDzoError"), code + QStringLiteral(": ") + text);
}

// Table names are equal regardless of case. TDzoList::Add sorts by the same comparison, so objects
// of one table end up next to each other.
bool SameTable(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// An empty function restores the real sleep, so that InternalAppend can call the stored one
// without testing it.
void SetDzoRetrySleep(std::function<void(int)> sleep)
{
    RetrySleep() = sleep ? std::move(sleep) : [](int ms) { QThread::msleep(ulong(ms)); };
}

// ---------------------------------------------------------------------------------------------

TBaseDzo::TBaseDzo(TVXDatabase* db)
    : m_db(db), m_props(std::make_unique<TVXProps>(QString()))
{
    KeyField = QStringLiteral("id");
    // Thrown before any statement is created: the destructor does not run for an object whose
    // constructor threw, so nothing would delete them.
    if (!db)
        throw DzoError(QStringLiteral("uBaseDzo03"),
                       QStringLiteral("Zum Anlegen von %1 muss eine gültige Database existieren!").arg(ClassName()));
    BindBag();
    m_sql = db->CreateSql();
    m_dataSql = db->CreateSql();
    m_tempSql = db->CreateSql();
    m_internSql = db->CreateSql();
    // Opening a table object must not read its whole table.
    m_sql->SetFetchOnDemand(true);
    m_sql->OnAfterClose = [this](TVXSqlBase* s) { AfterCloseQuery(s); };
    m_sql->OnAfterOpen = [this](TVXSqlBase* s) { AfterOpenQuery(s); };
    m_sql->OnAfterScroll = [this](TVXSqlBase* s) { AfterScrollQuery(s); };
}

// Gives up a held edit lock without refreshing the others, since nothing was written, and leaves
// the list before the statements go, so no other object can reach this one through it any more.
TBaseDzo::~TBaseDzo()
{
    if (m_editLock) {
        ClearModifiedQuietly();
        DzoList().Unlock(this, false);
        m_editLock = false;
    }
    DzoList().Remove(this);
    // Detached before closing, because a close would otherwise run AfterCloseQuery, and with it
    // user callbacks, on an object that is being torn down.
    m_sql->OnAfterClose = nullptr;
    m_sql->OnAfterOpen = nullptr;
    m_sql->OnAfterScroll = nullptr;
    // m_keySql is created on demand and may be null. Exceptions stop here because a destructor
    // must not let them out, and one failed close must not keep the rest from being closed.
    for (TVXSqlBase* s : {m_keySql, m_internSql, m_tempSql, m_dataSql, m_sql}) {
        try {
            if (s)
                s->Close();
        } catch (...) {
        }
    }
    for (TVXSqlBase* s : {m_keySql, m_internSql, m_tempSql, m_dataSql, m_sql})
        delete s;
}

// Replaces the bag built in the constructor, so properties defined earlier are gone and the
// callbacks are bound anew. m_constructing is cleared before InternalInit, so a Where or OrderBy
// set there already rebuilds the SQL. The table name must be known by now, as the base
// InternalDefineProps throws without it.
void TBaseDzo::AfterConstruction()
{
    // The names can only be given once the subclass is complete.
    const QString cls = ClassName();
    m_sql->SetName(cls);
    m_dataSql->SetName(cls + QStringLiteral("-Data"));
    m_tempSql->SetName(cls + QStringLiteral("-Temp"));
    m_internSql->SetName(cls + QStringLiteral("-Intern"));
    m_props = std::make_unique<TVXProps>(cls + QStringLiteral("-Props"));
    BindBag();
    m_constructing = false;
    InternalInit();
    InternalDefineProps();
    InternalDefineSql();
}

void TBaseDzo::ClearModifiedQuietly()
{
    // Forgetting changes is no change: no edit lock, and allowed on a read-only bag.
    m_props->LockLoad(true);
    m_props->ClearModified();
    m_props->LockLoad(false);
}

// Before a reported change the bag calls Edit, which throws if another object holds the table's
// lock. OnChange is tested at call time, so it may be assigned or removed later.
void TBaseDzo::BindBag()
{
    m_props->OnBeforeChange = [this](TVXProp*) { Edit(); };
    m_props->OnChange = [this](TVXProp* p) {
        if (OnChange)
            OnChange(this, p);
    };
}

// The filter is asked once and its answer kept in m_debug until m_debugNeedsUpdate is set again.
void TBaseDzo::DecideDebug()
{
    if (!m_debugNeedsUpdate)
        return;
    m_debugNeedsUpdate = false;
    if (DebugFilter())
        m_debug = DebugFilter()->Check(ClassName());
}

bool TBaseDzo::Tracing() const
{
    return m_debug && DebugActive() && (!m_db || m_db->Debug()) && DebugLevelEnabled(QStringLiteral("B"));
}

void TBaseDzo::Trace(const QString& step) const
{
    if (!Tracing())
        return;
    DebugTrace(QStringLiteral("%1/%2: ").arg(ClassName(), m_tableName) + step);
}

// The first name given stays for good: the list is sorted by it on entry, and a later change would
// leave the object among the wrong neighbours in CollectSameTable.
void TBaseDzo::SetTableName(const QString& name)
{
    if (!m_tableName.isEmpty())
        return;
    m_tableName = name;
    DzoList().Add(this);
}

void TBaseDzo::SetWhere(const QString& where)
{
    if (where == m_where)
        return;
    m_where = where;
    WhereChanged();
}

// Remembers which condition the values belong to. With an unchanged text only the values are bound
// again and the statement stays; a new text goes through the plain setter, which has the SQL built
// anew.
void TBaseDzo::SetWhere(const QString& where, const std::vector<TVXParam>& werte)
{
    m_werteWhere = where;
    m_whereWerte = werte;
    if (where == m_where)
        BindWhereWerte(m_sql);
    else
        SetWhere(where);
}

// Values apply only while the condition they were given for is still in force, so a later plain
// SetWhere with another text puts them out of use. Names the statement does not contain are
// skipped.
void TBaseDzo::BindWhereWerte(TVXSqlBase* sql) const
{
    if (!sql || m_whereWerte.empty() || m_where != m_werteWhere)
        return;
    for (const TVXParam& w : m_whereWerte) {
        const bool daIm = std::any_of(sql->Params().begin(), sql->Params().end(),
                                      [&](const TVXParam& p) { return p.name.compare(w.name, Qt::CaseInsensitive) == 0; });
        if (daIm)
            sql->SetParamValue(w.name, TVXValue(w.value), w.type);
    }
}

void TBaseDzo::SetOrderBy(const QString& orderBy)
{
    if (orderBy == m_orderBy)
        return;
    m_orderBy = orderBy;
    OrderByChanged();
}

void TBaseDzo::SetLoadByID(bool on)
{
    if (on == m_loadByID)
        return;
    m_loadByID = on;
    LoadByIDChanged();
}

void TBaseDzo::WhereChanged()
{
    // During construction the setters only store their value; AfterConstruction then defines the
    // SQL once, with the subclass in place. The same goes for OrderBy and LoadByID.
    if (!m_constructing)
        InternalDefineSql();
}

void TBaseDzo::OrderByChanged()
{
    if (!m_constructing)
        InternalDefineSql();
}

void TBaseDzo::LoadByIDChanged()
{
    if (!m_constructing)
        InternalDefineSql();
}

// Does not return to the former row: closing m_sql runs AfterCloseQuery, which forgets the key and
// empties the bag. Refresh is the one that keeps the position.
void TBaseDzo::Requery(bool open)
{
    DecideDebug();
    m_sql->Close();
    m_dataSql->Close();
    if (open)
        m_sql->Open();
}

// --- reading ---------------------------------------------------------------------------------

void TBaseDzo::CheckActive()
{
    if (m_sql->GetActive())
        return;
    DecideDebug();
    // Reading before opening is tolerated but reported for a traced class, so that the caller can
    // be found; the statement is opened either way.
    if (m_debug && DebugActive())
        DebugError(QStringLiteral("%1/%2: CheckActive wurde aktiv!").arg(ClassName(), m_tableName));
    m_sql->Open();
}

void TBaseDzo::First()
{
    Trace(QStringLiteral("First"));
    CheckActive();
    DoMove(false, [this] {
        // An absolute move needs a current result but not the old position, so m_keyed is simply
        // dropped instead of being searched for as in Next and Prior.
        ReadCursorAgain();
        m_keyed = -1;
        m_sql->First();
    });
}

void TBaseDzo::Last()
{
    Trace(QStringLiteral("Last"));
    CheckActive();
    DoMove(false, [this] {
        ReadCursorAgain();
        m_keyed = -1;
        m_sql->Last();
    });
}

void TBaseDzo::Next()
{
    Trace(QStringLiteral("Next"));
    CheckActive();
    DoMove(false, [this] {
        // After a Seek by key the cursor has not moved. If it still stands on the first row while
        // key 7 is shown, Next would lead to the second row instead of the one after 7, so the
        // cursor is brought to 7 first.
        ResolveKeyed();
        m_sql->Next();
    });
}

void TBaseDzo::Prior()
{
    Trace(QStringLiteral("Prior"));
    CheckActive();
    DoMove(false, [this] {
        ResolveKeyed();
        m_sql->Prior();
    });
}

bool TBaseDzo::Seek(int id)
{
    Trace(QStringLiteral("Seek zu ID %1").arg(id));
    CheckActive();
    bool found = false;
    DoMove(false, [&] { found = LocateKey(id); });
    return found;
}

// The key statement fits only while the main cursor runs exactly the text it was derived from. If
// that text was set in another way, it differs from m_keyedFor and LocateKey falls back on
// searching the cursor.
bool TBaseDzo::Keyable() const
{
    // Parameters of the cursor's statement would have to be carried over: such objects search.
    return !m_loadByID && !m_keySqlLines.isEmpty() && m_sql->GetSql() == m_keyedFor && m_sql->Params().empty();
}

// Finds a row either by searching the cursor or, when Keyable allows it, by reading just that row
// through m_keySql. In the second case the cursor stays where it is and m_keyed marks the row as
// current until ResolveKeyed makes the cursor follow.
bool TBaseDzo::LocateKey(int id)
{
    if (!Keyable()) {
        ResolveKeyed();
        return m_sql->Locate(KeyField, QVariant(id));
    }
    if (!m_sql->GetActive())
        m_sql->Open();
    if (!m_keySql) {
        m_keySql = m_db->CreateSql();
        m_keySql->SetName(ClassName() + QStringLiteral("-Key"));
    }
    // Set up again only when the text differs; further seeks bind a new key to the statement
    // already prepared.
    if (m_keySql->GetSql() != m_keySqlLines) {
        m_keySql->Close();
        m_keySql->Reset();
        m_keySql->SetSql(m_keySqlLines);
        m_keySql->AdaptSql();
        m_keySql->Prepare();
    }
    auto lesen = [this](int key) {
        m_keySql->Close();
        m_keySql->SetParam(KeyField, key, TFieldType::ftInteger);
        m_keySql->Open();
        return m_keySql->HasRows();
    };
    // A key not in the result leaves the object where it stands, as a search would.
    if (!lesen(id)) {
        // The failed read replaced the rows in m_keySql, from which RecordSource serves the
        // current row while m_keyed is set, so the former row is read back.
        if (m_keyed >= 0)
            lesen(m_keyed);
        return false;
    }
    // Set before GetFields, because both RecordSource and GetID go by it.
    m_keyed = id;
    // As a scroll onto the row would.
    GetFields();
    return true;
}

// Moves the cursor onto the keyed row and hands the role of record source back to it. It must run
// before anything that depends on the cursor's place, such as Next, Prior, a delete or handing out
// the statement.
void TBaseDzo::ResolveKeyed()
{
    ReadCursorAgain();
    if (m_keyed < 0)
        return;
    const int id = m_keyed;
    m_keyed = -1;
    // The values of the row are loaded already; unposted changes stay.
    m_quietScroll = true;
    // The flag has to fall on failure too; left set, later scrolls would move the cursor without
    // loading their row.
    try {
        m_sql->Locate(KeyField, QVariant(id));
    } catch (...) {
        m_quietScroll = false;
        throw;
    }
    m_quietScroll = false;
}

// RefreshByKey reads only the posted row and marks the cursor stale. The full read is put off to
// here, until a move, a record count or access to the statement needs the whole result.
void TBaseDzo::ReadCursorAgain()
{
    if (!m_cursorStale)
        return;
    m_cursorStale = false;
    // The keyed row keeps its values, unposted changes too; the cursor follows it when a move needs it.
    m_quietReread = true;
    try {
        m_sql->Close();
        m_sql->Open();
    } catch (...) {
        m_quietReread = false;
        throw;
    }
    m_quietReread = false;
}

// With LoadByID the cursor's statement in TBaseDzoPos selects keys only, so the values come from
// m_dataSql.
TVXSqlBase* TBaseDzo::RecordSource() const
{
    if (m_loadByID)
        return m_dataSql;
    return m_keyed >= 0 ? m_keySql : m_sql;
}

void TBaseDzo::SetKeyedSql(const QStringList& mainLines, const QStringList& keyLines)
{
    m_keyedFor = mainLines;
    m_keySqlLines = keyLines;
}

// Fetches the key on first use and keeps it; -1 stands for not known. A new row keeps the key from
// InitFields and never takes that of the row under the cursor. An empty result or a NULL key
// leaves -1.
int TBaseDzo::GetID()
{
    if (m_id == -1 && !m_isNew) {
        if (m_keyed >= 0) {
            m_id = m_keyed;
        } else if (m_sql->HasRows()) {
            const TVXField f = m_sql->FieldByName(KeyField);
            m_id = f.IsNull() ? -1 : f.AsInteger();
        }
    }
    return m_id;
}

TVXProp* TBaseDzo::PropByName(const QString& column)
{
    if (m_props->GetCount() == 0)
        DefineProps();
    return m_props->PropByName(column);
}

bool TBaseDzo::GetActive() const { return m_sql->GetActive(); }
// The keyed row is a row of the result: the cursor stands on neither end.
bool TBaseDzo::GetEof() const { return m_keyed < 0 && m_sql->GetEof(); }
bool TBaseDzo::GetBof() const { return m_keyed < 0 && m_sql->GetBof(); }
// Without the repeated read a row just inserted through PostByKey would be missing from the count.
int TBaseDzo::GetRecordCount() const
{
    const_cast<TBaseDzo*>(this)->ReadCursorAgain();
    return m_sql->GetRecordCount();
}

TVXSqlBase* TBaseDzo::GetSql() const
{
    const_cast<TBaseDzo*>(this)->ResolveKeyed();
    return m_sql;
}

TVXSqlBase* TBaseDzo::GetRecordSql() const
{
    const_cast<TBaseDzo*>(this)->ResolveKeyed();
    return m_loadByID ? m_dataSql : m_sql;
}

// Takes the definitions from an open statement if there is one. Otherwise it opens a query for key
// -1, which matters only for its columns. That query uses m_internSql and so displaces a prepared
// insert; InternalAppend notices the changed text and sets its own again.
void TBaseDzo::DefineProps()
{
    if (m_props->GetCount() > 0)
        return;
    CheckTableName();
    TVXSqlBase* rec = m_loadByID ? m_dataSql : m_sql;
    if (rec->GetActive()) {
        m_props->DefineFromFields(rec, m_tableName, KeyField);
        return;
    }
    m_internSql->Close();
    m_internSql->Reset();
    m_internSql->SetSqlText(QStringLiteral("select * from %1 where %2 = -1").arg(m_tableName, KeyField));
    m_internSql->AdaptSql();
    m_internSql->Open();
    m_props->DefineFromFields(m_internSql, m_tableName, KeyField);
    m_internSql->Close();
}

void TBaseDzo::InternalDefineProps()
{
    Trace(QStringLiteral("InternalDefineProps"));
    CheckTableName();
    m_props->ClearDefinition();
}

// Loads the row that became current. A new, unposted row is left alone, so a scroll cannot
// overwrite its values. Setting m_id to -1 makes GetID read the key of the new row.
void TBaseDzo::GetFields()
{
    Trace(QStringLiteral("GetFields"));
    m_prevId = m_id;
    if (m_isNew)
        return;
    m_id = -1;
    // ClearValues marks whatever held a value as modified, so the flags must be cleared after it,
    // not before.
    m_props->ClearValues();
    ClearModifiedQuietly();
    // Under the lock the load is only noted; LockGetFields makes up for it once, however many
    // scrolls there were.
    if (m_getFieldsLock == 0) {
        InternalGetFields();
        DoAfterGetFields();
    } else {
        m_getFieldsPending = true;
    }
}

void TBaseDzo::InternalGetFields()
{
    Trace(QStringLiteral("InternalGetFields; Rufe LoadValues"));
    if (m_props->GetCount() == 0)
        DefineProps();
    m_props->LoadValues(RecordSource());
}

void TBaseDzo::DoAfterGetFields()
{
    if (OnAfterGetFields) {
        Trace(QStringLiteral("DoAfterGetFields"));
        OnAfterGetFields(this);
    }
}

void TBaseDzo::AfterCloseQuery(TVXSqlBase* sql)
{
    if (m_quietReread)
        return;
    // The next open reads the result afresh anyway, so no repeated read is owed any more.
    m_cursorStale = false;
    if (Tracing())
        Trace(QStringLiteral("AfterCloseQuery %1").arg(sql->Name()));
    m_keyed = -1;
    m_prevId = m_id;
    m_id = -1;
    m_props->ClearValues();
    ClearModifiedQuietly();
    DoAfterGetFields();
}

void TBaseDzo::AfterOpenQuery(TVXSqlBase*) {}

void TBaseDzo::AfterScrollQuery(TVXSqlBase* sql)
{
    if (Tracing())
        Trace(QStringLiteral("AfterScrollQuery %1").arg(sql->Name()));
    if (m_quietScroll || m_quietReread)
        return;
    // A real scroll makes the cursor decide again which row is current.
    m_keyed = -1;
    GetFields();
}

// --- writing ---------------------------------------------------------------------------------

void TBaseDzo::CheckModifiable() const
{
    if (m_props->ReadOnly())
        throw DzoError(QStringLiteral("uBaseDzo01"), QStringLiteral("DZO %1 kann nicht geändert werden !").arg(ClassName()));
}

void TBaseDzo::CheckTableName() const
{
    if (m_tableName.isEmpty())
        throw DzoError(QStringLiteral("uBaseDzo02"),
                       QStringLiteral("DZO %1 hat keinen TableName, keine automatischen Updates möglich !").arg(ClassName()));
}

void TBaseDzo::CheckRequiredFields()
{
    QStringList missing;
    // A field the bag does not know counts as missing, just like an empty one; that would include
    // the key column, which DefineFromFields leaves out. The message lists all required fields,
    // not only the missing ones.
    for (const QString& f : RequiredFields) {
        TVXProp* p = m_props->FindProp(f);
        if (!p || p->GetAsString().isEmpty())
            missing << f;
    }
    if (!missing.isEmpty())
        throw DzoError(QStringLiteral("uBaseDzo04"), QStringLiteral("%1: es müssen zumindest die Felder \"%2\" gefüllt sein")
                                                         .arg(m_tableName, RequiredFields.join(QLatin1Char(','))));
}

// Can be called any number of times; only the first call takes the lock. The flag is set after
// Lock, so it stays false when another object holds the table.
void TBaseDzo::Edit()
{
    if (m_editLock)
        return;
    Trace(QStringLiteral("Edit"));
    DzoList().Lock(this);
    m_editLock = true;
}

void TBaseDzo::ReleaseEditLock(bool refreshOthers)
{
    if (!m_editLock)
        return;
    m_editLock = false;
    DzoList().Unlock(this, refreshOthers);
}

// Counts nested locks. After two calls with true, the first false lowers the count to 1 and the
// second runs the pending load, if any. A surplus false leaves the count at 0.
void TBaseDzo::LockGetFields(bool on)
{
    if (Tracing())
        Trace(QStringLiteral("LockGetFields %1 (OldCount %2)").arg(int(on)).arg(m_getFieldsLock));
    if (on) {
        ++m_getFieldsLock;
        return;
    }
    if (m_getFieldsLock < 2) {
        m_getFieldsLock = 0;
        if (m_getFieldsPending) {
            m_getFieldsPending = false;
            GetFields();
        }
    } else {
        --m_getFieldsLock;
    }
}

// Works like LockGetFields, for Refresh: several refreshes requested under the lock become a
// single one at the end.
void TBaseDzo::LockRefresh(bool on)
{
    if (Tracing())
        Trace(QStringLiteral("LockRefresh %1 (OldCount %2)").arg(int(on)).arg(m_refreshLock));
    if (on) {
        ++m_refreshLock;
        return;
    }
    if (m_refreshLock < 2) {
        m_refreshLock = 0;
        if (m_refreshPending) {
            m_refreshPending = false;
            Refresh();
        }
    } else {
        --m_refreshLock;
    }
}

// Frames each change of position: posts or gives up the current edit, runs the move, then loads
// the resulting row once. On an exception the count is lowered by hand, because
// LockGetFields(false) would run the pending load and overwrite the values that are to be kept.
void TBaseDzo::DoMove(bool post, const std::function<void()>& move)
{
    Trace(QStringLiteral("DoMove"));
    LockGetFields(true);
    try {
        if (!m_props->ReadOnly() && post) {
            DoPost();
        } else {
            // Must happen before the move: while m_isNew is set, GetFields returns early and the
            // target row would not be loaded.
            ReleaseEditLock(false);
            m_isNew = false;
        }
        if (move)
            move();
    } catch (...) {
        // The row is loaded later; a failed post keeps values, is-new flag and lock.
        m_getFieldsLock = std::max(0, m_getFieldsLock - 1);
        throw;
    }
    LockGetFields(false);
}

// With nothing modified, DoMove takes the other branch: no statement is run, and the edit lock and
// is-new flag are dropped.
void TBaseDzo::Post()
{
    Trace(QStringLiteral("Post"));
    CheckModifiable();
    DoMove(GetModified(), {});
}

void TBaseDzo::DoPost()
{
    Trace(QStringLiteral("DoPost"));
    CheckModifiable();
    if (m_isNew)
        InternalAppend();
    else
        InternalUpdate();
    // The changes are in the table now. Clearing the flags before the refreshes below keeps them
    // from being written a second time.
    ClearModifiedQuietly();
    ReleaseEditLock(true);
    m_isNew = false;
    if (m_loadByID)
        return;
    // Reading one row replaces the full refresh if PostByKey asked for it. When that is not
    // possible, the normal refresh follows.
    if (m_postByKey && RefreshByKey(GetID())) {
        m_postedByKey = true;
        return;
    }
    Refresh();
}

// Returns false when the short way cannot be taken, and the caller then refreshes fully. That
// includes a row that no longer meets the where condition after the change, since the key
// statement carries the condition too and finds nothing.
bool TBaseDzo::RefreshByKey(int id)
{
    if (id < 0 || m_loadByID || !Keyable() || !m_sql->GetActive() || m_refreshLock > 0)
        return false;
    // As a refresh: edits are dropped and the next new key is asked for again.
    CheckBrowseMode();
    m_lastId = -1;
    m_cursorStale = true;
    return LocateKey(id);
}

// True means the row was read again by key and the cursor is still to follow; false means a full
// refresh or no write at all. The request flag is reset on failure too, so a later plain Post does
// not inherit it.
bool TBaseDzo::PostByKey()
{
    m_postedByKey = false;
    m_postByKey = true;
    try {
        Post();
    } catch (...) {
        m_postByKey = false;
        throw;
    }
    m_postByKey = false;
    return m_postedByKey;
}

void TBaseDzo::New()
{
    Trace(QStringLiteral("New"));
    CheckModifiable();
    // Ends the previous edit and runs an outstanding load while m_isNew is still false; after that
    // the flag protects the new values.
    DoMove(false, {});
    m_isNew = true;
    InitFields();
    // Clearing values runs no callbacks, so the lock has to be taken explicitly rather than with
    // the first value set.
    Edit();
}

void TBaseDzo::InitFields()
{
    Trace(QStringLiteral("InitFields"));
    DefineProps();
    m_props->ClearValues();
    m_id = GetNewID();
    DoAfterGetFields();
}

// A PresetID of 1 or more wins. Otherwise the highest key is asked for once and counted on from
// there: with Max 41 the calls give 42, 43 and so on. An empty table yields NULL, treated as 0, so
// the first key is 1. Refresh resets m_lastId, and the next call queries again.
int TBaseDzo::GetNewID()
{
    Trace(QStringLiteral("GetNewID"));
    if (PresetID >= 1)
        return PresetID;
    if (AlwaysQueryMaxID || m_lastId < 0) {
        // A statement of its own: the intern statement keeps the insert that follows prepared.
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT Max(%1) FROM %2;").arg(KeyField, m_tableName));
        q->AdaptSql();
        q->Open();
        const TVXDataSet* ds = q->GetDataSet();
        m_lastId = ds->RecordCount() > 0 && !ds->Field(0).IsNull() ? ds->Field(0).AsInteger() : 0;
        q->Close();
    }
    ++m_lastId;
    return m_lastId;
}

// Names only modified columns of the given table, besides the key. With Betrag and Name changed in
// T and the key ID, the lines are "INSERT INTO T", "(ID,Betrag,Name)", "VALUES" and
// "(:ID,:Betrag,:Name)". Without such a column the list is empty.
QStringList TBaseDzo::BuildInsertSql(const QString& table) const
{
    // Built for every new row: room for all columns at once instead of growing name by name.
    QString cols, vals;
    const qsizetype room = 16 + 24 * qsizetype(m_props->GetCount());
    cols.reserve(room);
    vals.reserve(room);
    cols.append(QLatin1Char('(')).append(KeyField);
    vals.append(QLatin1String("(:")).append(KeyField);
    bool any = false;
    for (int i = 0; i < m_props->GetCount(); ++i) {
        const TVXProp* p = m_props->GetItem(i);
        if (!p->Modified() || !SameTable(p->TableName(), table))
            continue;
        any = true;
        cols.append(QLatin1Char(',')).append(p->FieldName());
        vals.append(QLatin1String(",:")).append(p->FieldName());
    }
    if (!any)
        return {};
    return {QStringLiteral("INSERT INTO ") + table, cols + QLatin1Char(')'), QStringLiteral("VALUES"), vals + QLatin1Char(')'), QString()};
}

// With Betrag and Name changed in T it gives "UPDATE T SET", "Betrag = :Betrag,", "Name = :Name"
// and an empty line; the caller appends the where clause. An empty list means there is nothing to
// write to this table.
QStringList TBaseDzo::BuildUpdateSql(const QString& table) const
{
    QStringList sets;
    for (int i = 0; i < m_props->GetCount(); ++i) {
        const TVXProp* p = m_props->GetItem(i);
        if (p->Modified() && SameTable(p->TableName(), table))
            sets << p->FieldName() + QStringLiteral(" = :") + p->FieldName();
    }
    if (sets.isEmpty())
        return {};
    QStringList lines{QStringLiteral("UPDATE ") + table + QStringLiteral(" SET")};
    for (int i = 0; i < sets.size(); ++i)
        lines << sets[i] + (i + 1 < sets.size() ? QStringLiteral(",") : QString());
    lines << QString();
    return lines;
}

void TBaseDzo::InternalSetParams(TVXSqlBase* sql, bool withKey)
{
    Trace(QStringLiteral("InternalSetParams"));
    if (sql == m_internSql)
        BindeAenderungen(sql, withKey);
}

// Uses the same selection as the two statement builders, modified and belonging to this table, so
// that each bound parameter has its place in the text and none is left unbound.
void TBaseDzo::BindeAenderungen(TVXSqlBase* sql, bool withKey)
{
    if (withKey)
        sql->SetParam(KeyField, m_id, TFieldType::ftInteger);
    const std::vector<bool>& imTisch = ImTisch();
    for (int i = 0; i < m_props->GetCount(); ++i) {
        const TVXProp* p = m_props->GetItem(i);
        if (p->Modified() && imTisch[size_t(i)])
            sql->SetParam(p->FieldName(), p->Value(), p->FieldType());
    }
}

// Keeps the last insert text together with a flag for each property telling whether it was
// included. If the next row changes the same columns the text is returned as it is; one further
// column, say Datum, makes a flag differ and the text is built anew. ImTisch comes first because
// it may discard the cached text.
const QStringList& TBaseDzo::InsertSql()
{
    const std::vector<bool>& imTisch = ImTisch();
    const auto eingefuegt = [&](size_t i) { return imTisch[i] && m_props->GetItem(int(i))->Modified(); };
    bool gleich = !m_einfuegenText.isEmpty() && m_insertSpalten.size() == imTisch.size();
    for (size_t i = 0; gleich && i < imTisch.size(); ++i)
        gleich = m_insertSpalten[i] == eingefuegt(i);
    if (!gleich) {
        m_insertSpalten.resize(imTisch.size());
        for (size_t i = 0; i < imTisch.size(); ++i)
            m_insertSpalten[i] = eingefuegt(i);
        m_einfuegenText = BuildInsertSql(m_tableName);
    }
    return m_einfuegenText;
}

// Compares table names once rather than for every row. A different property count or table name
// rebuilds the flags and drops the insert text that was built from them.
const std::vector<bool>& TBaseDzo::ImTisch()
{
    const int n = m_props->GetCount();
    if (m_imTisch.size() != size_t(n) || m_imTischName != m_tableName) {
        m_imTisch.assign(size_t(n), false);
        for (int i = 0; i < n; ++i)
            m_imTisch[size_t(i)] = SameTable(m_props->GetItem(i)->TableName(), m_tableName);
        m_imTischName = m_tableName;
        m_insertSpalten.clear();
        m_einfuegenText.clear();
    }
    return m_imTisch;
}

// Inserts the new row and, if its key was taken in the meantime, tries again with a fresh one.
// Each round binds the parameters anew, which is how the changed m_id reaches the statement.
void TBaseDzo::InternalAppend()
{
    Trace(QStringLiteral("InternalAppend"));
    if (!m_props->GetModified())
        return;
    CheckTableName();
    CheckRequiredFields();
    int attemptsLeft = RetryLimit;
    for (;;) {
        m_internSql->Close();
        const QStringList& text = InsertSql();
        if (text == m_internSql->GetSql()) {
            // Row after row with the same columns: the statement and its parameter list stay.
            m_internSql->ClearError();
            m_internSql->ClearParams();
        } else {
            m_internSql->Reset();
            m_internSql->SetSql(text);
        }
        InternalSetParams(m_internSql, true);
        try {
            m_internSql->ExecSql();
            // A preset key serves one insert; the next row gets a generated key unless it is
            // preset again.
            PresetID = -1;
            return;
        } catch (const EEngineError& e) {
            // Only a broken unique key is worth a new key; anything else would fail again.
            if (m_internSql->CurrentError().Code != -2 || !e.IsDuplicateKey())
                throw;
            // A new key cannot help when another unique column holds the value already.
            if (!KeyTaken(m_id))
                throw;
            // Limits the attempts, not the repetitions: with a RetryLimit of 3 the third failure
            // throws. A negative limit repeats without end.
            if (RetryLimit >= 0 && --attemptsLeft <= 0)
                throw;
            // Waits between 25 and 250 ms in steps of 25, at random, so that writers competing for
            // the same key do not meet again at once.
            const int ms = 25 * (1 + int(QRandomGenerator::global()->bounded(10)));
            RetrySleep()(ms);
            const int oldId = m_id;
            // Both are reset so that GetNewID asks the table again; a remaining PresetID would
            // return the very key that was refused.
            m_lastId = -1;
            PresetID = -1;
            m_id = GetNewID();
            if (Tracing())
                Trace(QStringLiteral("Einfügefehler; ID versucht %1, neue ID %2; %3 ms geschlafen").arg(oldId).arg(m_id).arg(ms));
        }
    }
}

bool TBaseDzo::KeyTaken(int id)
{
    // A statement of its own: the intern statement keeps the error record of the failed insert.
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Count(*) FROM %1 WHERE %2 = :id;").arg(m_tableName, KeyField));
    q->AdaptSql();
    q->SetParam(QStringLiteral("id"), id, TFieldType::ftInteger);
    q->Open();
    const TVXDataSet* ds = q->GetDataSet();
    return ds->RecordCount() > 0 && ds->Field(0).AsInteger() > 0;
}

void TBaseDzo::InternalUpdate()
{
    Trace(QStringLiteral("InternalUpdate"));
    if (!m_props->GetModified())
        return;
    CheckTableName();
    CheckRequiredFields();
    m_internSql->Close();
    m_internSql->Reset();
    QStringList lines = BuildUpdateSql(m_tableName);
    if (lines.isEmpty())
        return;
    // The key as a parameter: the same changes to another row are the same statement, prepared once.
    lines << QStringLiteral(" WHERE") << QStringLiteral("(%1 = :pxZeilenSchluessel)").arg(KeyField);
    m_internSql->SetSql(lines);
    // The key is not bound under its column name here; it follows under the separate name used in
    // the where clause.
    InternalSetParams(m_internSql, false);
    m_internSql->SetParam(QStringLiteral("pxZeilenSchluessel"), GetID(), TFieldType::ftInteger);
    m_internSql->ExecSql();
}

// Takes the table's edit lock first, so it throws when another object is editing. Loading is held
// back throughout, so the scrolls of the delete and the refresh end in one load of the final row.
void TBaseDzo::Delete()
{
    Trace(QStringLiteral("Delete"));
    CheckModifiable();
    Edit();
    LockGetFields(true);
    try {
        InternalDelete();
        ReleaseEditLock(true);
        Refresh();
    } catch (...) {
        m_getFieldsLock = std::max(0, m_getFieldsLock - 1);
        throw;
    }
    LockGetFields(false);
}

void TBaseDzo::InternalDelete()
{
    Trace(QStringLiteral("InternalDelete"));
    CheckTableName();
    // The row after the deleted one is found from the cursor's place.
    ResolveKeyed();
    m_internSql->Close();
    m_internSql->Reset();
    m_internSql->SetSql({QStringLiteral("DELETE from ") + m_tableName,
                         QStringLiteral(" WHERE (%1 = %2)").arg(KeyField).arg(GetID())});
    m_internSql->ExecSql();
    // Steps to the following row so that the refresh after it returns there. With keys 3, 5 and 8,
    // deleting 5 moves to 8, and InternalRefresh locates 8 again.
    if (m_sql->GetActive())
        m_sql->Next();
}

// Discards unposted changes of an object that is being edited, so a refresh requested from
// elsewhere also ends the edit.
void TBaseDzo::CheckBrowseMode()
{
    if (m_editLock) {
        ClearModifiedQuietly();
        ReleaseEditLock(false);
    }
}

void TBaseDzo::Refresh()
{
    Trace(QStringLiteral("Refresh"));
    CheckBrowseMode();
    // Under a refresh lock only the reading is put off; the edit has been dropped already.
    // m_lastId then stays too, so new keys go on being counted without a query.
    if (m_refreshLock == 0) {
        m_lastId = -1;
        InternalRefresh();
    } else {
        m_refreshPending = true;
    }
}

void TBaseDzo::InternalRefresh()
{
    Trace(QStringLiteral("InternalRefresh"));
    m_dataSql->Close();
    if (m_sql->GetActive()) {
        // Read before the close, because AfterCloseQuery resets the key. If the row has gone
        // meanwhile, the object stays where the open left it.
        const int id = GetID();
        m_sql->Close();
        m_sql->Open();
        if (id >= 0 && m_sql->HasRows())
            LocateKey(id);
    } else {
        m_sql->Open();
    }
}

// --- TBaseDzoPos -----------------------------------------------------------------------------

bool TBaseDzoPos::OpenTemp(const QString& sql)
{
    // The result stays open in m_tempSql for the caller to read until the next OpenTemp or
    // ExecTemp replaces it.
    m_tempSql->Close();
    m_tempSql->Reset();
    m_tempSql->SetSqlText(sql);
    m_tempSql->AdaptSql();
    m_tempSql->Prepare();
    m_tempSql->Open();
    m_tempSql->First();
    return m_tempSql->GetRecordCount() > 0;
}

void TBaseDzoPos::ExecTemp(const QString& sql)
{
    m_tempSql->Close();
    m_tempSql->Reset();
    m_tempSql->SetSqlText(sql);
    m_tempSql->AdaptSql();
    m_tempSql->Prepare();
    m_tempSql->ExecSql();
    m_tempSql->Close();
}

int TBaseDzoPos::GetTempRecordCount() const
{
    return m_tempSql->GetRecordCount();
}

// Builds the main statement and the statement that reads one of its rows by key, then reopens the
// cursor if it was open. Table T, key ID and condition C give "SELECT * from T where C" and
// "SELECT * from T where (ID = :ID) and (C)". The brackets matter: an OR inside the condition
// would otherwise let rows with other keys through.
void TBaseDzoPos::DefineSql()
{
    const bool wasOpen = m_sql->GetActive();
    m_sql->Close();
    m_dataSql->Close();
    QStringList lines;
    if (LoadByID())
        lines << QStringLiteral("SELECT %1 FROM %2").arg(KeyField, TableName());
    else
        lines << QStringLiteral("SELECT * from %1").arg(TableName());
    if (!Where().isEmpty())
        lines << QStringLiteral("  where ") + Where();
    if (!OrderBy().isEmpty())
        lines << QStringLiteral("  order by ") + OrderBy();
    lines << QStringLiteral(";");
    m_sql->SetSql(lines);
    // The current row is read again by its key and the same condition.
    QStringList keyLines;
    if (!LoadByID()) {
        keyLines << QStringLiteral("SELECT * from %1").arg(TableName()) << QStringLiteral("  where (%1 = :%1)").arg(KeyField);
        if (!Where().isEmpty())
            keyLines << QStringLiteral("  and (%1)").arg(Where());
        keyLines << QStringLiteral(";");
    }
    m_sql->AdaptSql();
    // Takes the text back after AdaptSql, which may have altered it; Keyable later compares with
    // what the cursor really runs.
    SetKeyedSql(m_sql->GetSql(), keyLines);
    m_sql->Prepare();
    BindWhereWerte(m_sql);
    if (LoadByID()) {
        m_dataSql->SetSqlText(QStringLiteral("select * from %1 where (%2 = :%2);").arg(TableName(), KeyField));
        m_dataSql->AdaptSql();
        m_dataSql->Prepare();
    }
    if (wasOpen)
        m_sql->Open();
}

void TBaseDzoPos::LoadDataSql()
{
    if (!LoadByID())
        return;
    // Closed before the key is checked, so that without a valid key no row of the previous record
    // remains readable.
    m_dataSql->Close();
    const int id = GetID();
    if (id < 0)
        return;
    m_dataSql->SetParam(KeyField, id, TFieldType::ftInteger);
    m_dataSql->Open();
}

// --- TStandardDzo ----------------------------------------------------------------------------

void TStandardDzo::InternalGetFields()
{
    // Has to come first: with LoadByID the base method loads from m_dataSql, which must hold the
    // current row by then.
    LoadDataSql();
    TBaseDzoPos::InternalGetFields();
}

// A column without an element keeps its value, while an empty element clears it. If a text cannot
// be converted the result is false, and the properties set before it keep their new values.
bool TStandardDzo::ReadXmlRecord(const QDomElement& record)
{
    try {
        DefineProps();
        for (int i = 0; i < Props().GetCount(); ++i) {
            TVXProp* p = Props().GetItem(i);
            const QDomElement child = record.firstChildElement(p->FieldName());
            if (!child.isNull())
                p->SetAsString(child.text());
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Takes each child element as one record, whatever its name. An unreadable record is dropped by
// the following New and only makes the result false, whereas a failing Post ends the import; rows
// posted before it are not undone here.
bool TStandardDzo::ImportXml(const QDomElement& element)
{
    bool ok = true;
    try {
        CheckActive();
        for (QDomElement rec = element.firstChildElement(); !rec.isNull(); rec = rec.nextSiblingElement()) {
            New();
            if (ReadXmlRecord(rec))
                Post();
            else
                ok = false;
        }
        // A failed last record must not stay pending.
        if (IsNew())
            DoMove(false, {});
    } catch (const std::exception&) {
        return false;
    }
    return ok;
}

TPlainDzo::TPlainDzo(TVXDatabase* db, const QString& className, const QString& table, const QString& key)
    : TStandardDzo(db), m_className(className)
{
    // Enters the object in the global list. Table and key must both be set before
    // AfterConstruction, which the constructor does not call, because the statements are built
    // from them.
    SetTableName(table);
    KeyField = key;
}

// --- TDzoList --------------------------------------------------------------------------------

TDzoList& DzoList()
{
    static TDzoList list;
    return list;
}

// Inserts behind existing objects of the same table and keeps the list sorted without regard to
// case; CollectSameTable depends on that order.
void TDzoList::Add(TBaseDzo* dzo)
{
    auto pos = std::upper_bound(m_items.begin(), m_items.end(), dzo, [](TBaseDzo* a, TBaseDzo* b) {
        return a->TableName().compare(b->TableName(), Qt::CaseInsensitive) < 0;
    });
    m_items.insert(pos, dzo);
}

void TDzoList::Remove(TBaseDzo* dzo)
{
    m_items.erase(std::remove(m_items.begin(), m_items.end(), dzo), m_items.end());
    m_locks.erase(std::remove(m_locks.begin(), m_locks.end(), dzo), m_locks.end());
}

TBaseDzo* TDzoList::LockHolder(const QString& table) const
{
    for (TBaseDzo* d : m_locks)
        if (SameTable(d->TableName(), table))
            return d;
    return nullptr;
}

bool TDzoList::CanLock(TBaseDzo* dzo) const
{
    TBaseDzo* holder = LockHolder(dzo->TableName());
    return !holder || holder == dzo;
}

// The lock covers a table, not a row: two objects of one table cannot be edited together even on
// different rows. Repeating it for the holder has no effect.
void TDzoList::Lock(TBaseDzo* dzo)
{
    TBaseDzo* holder = LockHolder(dzo->TableName());
    if (holder == dzo)
        return;
    if (holder)
        throw DzoError(QStringLiteral("uBaseDzo05"), QStringLiteral("Der Datensatz ist bereits von einem anderen DZO gesperrt !"));
    m_locks.push_back(dzo);
}

// The others are refreshed while the lock is still held, and it is given up even when one of those
// refreshes fails.
void TDzoList::Unlock(TBaseDzo* dzo, bool refreshOthers)
{
    auto release = [&] { m_locks.erase(std::remove(m_locks.begin(), m_locks.end(), dzo), m_locks.end()); };
    if (refreshOthers) {
        try {
            RefreshOthers(dzo, false);
        } catch (...) {
            release();
            throw;
        }
    }
    release();
}

std::vector<TBaseDzo*> TDzoList::CollectSameTable(TBaseDzo* dzo) const
{
    std::vector<TBaseDzo*> out;
    // Every post asks this: a listed object's table mates stand next to it in the sorted list (a
    // table name never changes once listed), so only they are compared.
    const auto da = std::find(m_items.begin(), m_items.end(), dzo);
    if (da == m_items.end()) {
        for (TBaseDzo* d : m_items)
            if (d != dzo && SameTable(d->TableName(), dzo->TableName()))
                out.push_back(d);
        return out;
    }
    // Widens the range from the object's own place in both directions. In A, B, B, C, starting at
    // the second B, von moves to the first B and bis stops at C.
    auto von = da;
    while (von != m_items.begin() && SameTable((*(von - 1))->TableName(), dzo->TableName()))
        --von;
    auto bis = da + 1;
    while (bis != m_items.end() && SameTable((*bis)->TableName(), dzo->TableName()))
        ++bis;
    for (auto it = von; it != bis; ++it)
        if (*it != dzo)
            out.push_back(*it);
    return out;
}

void TDzoList::RefreshOthers(TBaseDzo* dzo, bool sameKeyOnly)
{
    for (TBaseDzo* d : CollectSameTable(dzo)) {
        // Only an object that loads by ID and stands on another key can be skipped; one that reads
        // full rows may show the changed row anywhere in its result.
        if (sameKeyOnly && d->LoadByID() && d->GetID() != dzo->GetID())
            continue;
        d->Refresh();
    }
}

// Locks the given objects and those sharing their tables, each just once even if two arguments
// belong to the same table, because the destructor releases each once and the lock is counted.
TRefreshSperre::TRefreshSperre(std::initializer_list<TBaseDzo*> objekte)
{
    for (TBaseDzo* d : objekte) {
        if (!d)
            continue;
        if (std::find(m_objekte.begin(), m_objekte.end(), d) == m_objekte.end())
            m_objekte.push_back(d);
        for (TBaseDzo* o : DzoList().CollectSameTable(d))
            if (std::find(m_objekte.begin(), m_objekte.end(), o) == m_objekte.end())
                m_objekte.push_back(o);
    }
    for (TBaseDzo* d : m_objekte)
        d->LockRefresh(true);
}

TRefreshSperre::~TRefreshSperre()
{
    // Only those still there: an object may have gone during the run.
    std::vector<TBaseDzo*> da;
    // The stored pointers are only compared until they are found in the list, never followed,
    // since their objects may have been destroyed.
    for (int i = 0; i < DzoList().Count(); ++i)
        if (std::find(m_objekte.begin(), m_objekte.end(), DzoList().GetItem(i)) != m_objekte.end())
            da.push_back(DzoList().GetItem(i));
    for (TBaseDzo* d : da) {
        try {
            // Releasing can run a pending refresh, which may throw. A destructor must not pass
            // that on, and the remaining objects still need their release.
            d->LockRefresh(false);
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("TRefreshSperre"));
        }
    }
}

// Lets GetNewID count on from one query instead of asking for the maximum before every row. This
// lasts only while m_lastId survives, that is, as long as no refresh resets it. The objects must
// outlive this one, as the destructor writes to them without a check.
TSchluesselZaehler::TSchluesselZaehler(std::initializer_list<TBaseDzo*> objekte)
{
    for (TBaseDzo* d : objekte)
        if (d) {
            m_vorher.push_back({d, d->AlwaysQueryMaxID});
            d->AlwaysQueryMaxID = false;
        }
}

TSchluesselZaehler::~TSchluesselZaehler()
{
    for (const auto& [d, war] : m_vorher)
        d->AlwaysQueryMaxID = war;
}

} // namespace px
