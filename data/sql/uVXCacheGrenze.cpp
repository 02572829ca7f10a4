#include "data/sql/uVXCacheGrenze.h"

#include "data/sql/uVXSqlBDE.h"

#include <sqlcipher/sqlite3.h>

namespace px {

namespace {

// The cache size as the pragma gives it: pages when positive, KiB when negative.
bool CacheSize(sqlite3* h, qint64& wert)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA cache_size", -1, &st, nullptr) != SQLITE_OK)
        return false;
    const bool ok = sqlite3_step(st) == SQLITE_ROW;
    if (ok)
        wert = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return ok;
}

bool SetzeCacheSize(sqlite3* h, qint64 wert)
{
    const QByteArray sql = "PRAGMA cache_size=" + QByteArray::number(wert);
    return sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

TVXCacheGrenze::TVXCacheGrenze(TVXDatabase* db, qint64 kib)
{
    // Every engine back-end but IBS (Firebird) runs on SQLite.
    if (!db || kib <= 0 || !db->GetConnected() || !dynamic_cast<TVXDatabaseEngine*>(db) || dynamic_cast<TVXDatabaseIBS*>(db))
        return;
    auto* h = static_cast<sqlite3*>(db->GetNativeConnection());
    qint64 vorher = 0;
    if (!h || !CacheSize(h, vorher))
        return;
    // In KiB either way: a page count times the page size.
    qint64 vorherKib = -vorher;
    if (vorher > 0) {
        qint64 seite = 1024;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            seite = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        vorherKib = vorher * seite / 1024;
    }
    if (vorherKib <= kib || !SetzeCacheSize(h, -kib))
        return;
    m_handle = h;
    m_vorher = vorher;
}

TVXCacheGrenze::~TVXCacheGrenze()
{
    if (m_handle)
        SetzeCacheSize(static_cast<sqlite3*>(m_handle), m_vorher);
}

} // namespace px
