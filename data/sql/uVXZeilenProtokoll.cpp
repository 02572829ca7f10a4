#include "data/sql/uVXZeilenProtokoll.h"

#include "data/sql/uVXSqlBDE.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstring>

namespace px {

TVXZeilenProtokoll::TVXZeilenProtokoll(TVXDatabase* db, const char* table) : m_table(table)
{
    // Every engine back-end but IBS (Firebird) runs on SQLite.
    if (!db || !db->GetConnected() || !dynamic_cast<TVXDatabaseEngine*>(db) || dynamic_cast<TVXDatabaseIBS*>(db))
        return;
    auto* h = static_cast<sqlite3*>(db->GetNativeConnection());
    if (!h)
        return;
    sqlite3_update_hook(h, &TVXZeilenProtokoll::Hook, this);
    m_handle = h;
}

TVXZeilenProtokoll::~TVXZeilenProtokoll() { Beenden(); }

void TVXZeilenProtokoll::Beenden()
{
    if (m_handle)
        sqlite3_update_hook(static_cast<sqlite3*>(m_handle), nullptr, nullptr);
    m_handle = nullptr;
}

void TVXZeilenProtokoll::Hook(void* self, int op, const char* db, const char* table, long long rowid)
{
    auto* p = static_cast<TVXZeilenProtokoll*>(self);
    if (std::strcmp(db, "main") != 0 || sqlite3_stricmp(table, p->m_table) != 0)
        return;
    if (op == SQLITE_INSERT) {
        // Rows mostly come in ascending runs: a run is noted as one range.
        if (!p->m_neu.empty() && p->m_neu.back().second + 1 == rowid)
            p->m_neu.back().second = rowid;
        else
            p->m_neu.emplace_back(rowid, rowid);
        p->m_kleinste = std::min<std::int64_t>(p->m_kleinste, rowid);
    } else if (rowid >= p->m_kleinste && !(op == SQLITE_UPDATE && s_nebensache > 0)) {
        // Any row from the first new one on, new or not: the cautious answer.
        p->m_beruehrt = true;
    }
}

std::vector<std::pair<std::int64_t, std::int64_t>> TVXZeilenProtokoll::Bereiche() const
{
    std::vector<std::pair<std::int64_t, std::int64_t>> bereiche = m_neu;
    std::sort(bereiche.begin(), bereiche.end());
    std::vector<std::pair<std::int64_t, std::int64_t>> r;
    for (const auto& [von, bis] : bereiche) {
        if (!r.empty() && von <= r.back().second + 1)
            r.back().second = std::max(r.back().second, bis);
        else
            r.emplace_back(von, bis);
    }
    return r;
}

} // namespace px
