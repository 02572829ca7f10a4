/*
 * Limits an SQLite connection to reading while a guard object lives: NurLesen is the authorizer
 * that SQLite asks about each action while it compiles a statement, and the guard installs and
 * removes it.
 */
#include "data/sql/uVXReadOnly.h"

#include "data/sql/uVXSqlBDE.h"

#include <sqlcipher/sqlite3.h>

namespace px {

namespace {

int NurLesen(void*, int action, const char*, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

} // namespace

TVXReadOnlyGuard::TVXReadOnlyGuard(TVXDatabase* db)
{
    // Every engine back-end but IBS (Firebird) runs on SQLite.
    if (!db || !db->GetConnected() || !dynamic_cast<TVXDatabaseEngine*>(db) || dynamic_cast<TVXDatabaseIBS*>(db))
        return;
    auto* h = static_cast<sqlite3*>(db->GetNativeConnection());
    if (h && sqlite3_set_authorizer(h, &NurLesen, nullptr) == SQLITE_OK)
        m_handle = h;
}

TVXReadOnlyGuard::~TVXReadOnlyGuard()
{
    if (m_handle)
        sqlite3_set_authorizer(static_cast<sqlite3*>(m_handle), nullptr, nullptr);
}

bool OpenReadOnly(TVXDatabase* db, TVXSqlBase* query)
{
    // The guard has to outlive Open, because SQLite asks the authorizer at compile time; its
    // destructor lifts the limit even when Open throws.
    TVXReadOnlyGuard guard(db);
    if (!guard.Active())
        return false;
    query->Open();
    return true;
}

} // namespace px
