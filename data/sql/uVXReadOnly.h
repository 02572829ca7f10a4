#pragma once
// Reading only: while a guard lives, statements prepared on the database's SQLite engine may read
// tables and call functions and nothing else. For SQL text that comes with data, not with the program.
#include "data/sql/uVXSqlBase.h"

namespace px {

class TVXReadOnlyGuard {
public:
    explicit TVXReadOnlyGuard(TVXDatabase* db);
    ~TVXReadOnlyGuard();
    TVXReadOnlyGuard(const TVXReadOnlyGuard&) = delete;
    TVXReadOnlyGuard& operator=(const TVXReadOnlyGuard&) = delete;
    // False when the engine cannot be limited (not SQLite, not connected): run nothing then.
    bool Active() const { return m_handle != nullptr; }

private:
    void* m_handle = nullptr;
};

// Opens the statement under a guard; false (and the statement stays closed) when the engine cannot
// be limited. A statement that does more than read fails to prepare and raises as usual.
bool OpenReadOnly(TVXDatabase* db, TVXSqlBase* query);

} // namespace px
