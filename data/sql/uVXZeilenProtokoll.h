#pragma once
// The rows a table of a SQLite connection gains while a protocol is switched on: their row ids, and
// whether one of them changed or went again since. Nothing is noted on an engine that is not
// SQLite. One protocol at a time on a connection.
#include "data/sql/uVXSqlBase.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace px {

class TVXZeilenProtokoll {
public:
    TVXZeilenProtokoll(TVXDatabase* db, const char* table);
    ~TVXZeilenProtokoll();
    TVXZeilenProtokoll(const TVXZeilenProtokoll&) = delete;
    TVXZeilenProtokoll& operator=(const TVXZeilenProtokoll&) = delete;

    bool Active() const { return m_handle != nullptr; }
    // Stops noting; called while the connection is still open.
    void Beenden();
    // The new rows as ranges of consecutive row ids, ascending.
    std::vector<std::pair<std::int64_t, std::int64_t>> Bereiche() const;
    // A row noted as new was changed or deleted afterwards.
    bool Beruehrt() const { return m_beruehrt; }

    // While one lives, rows changed in place count as untouched: their writer vouches that it leaves
    // what the protocol is kept for alone (a running balance written, say).
    class TNebensache {
    public:
        TNebensache() { ++s_nebensache; }
        ~TNebensache() { --s_nebensache; }
        TNebensache(const TNebensache&) = delete;
        TNebensache& operator=(const TNebensache&) = delete;
    };

private:
    static void Hook(void* self, int op, const char* db, const char* table, long long rowid);
    void* m_handle = nullptr;
    const char* m_table;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_neu;
    std::int64_t m_kleinste = INT64_MAX;
    bool m_beruehrt = false;
    static inline int s_nebensache = 0;
};

} // namespace px
