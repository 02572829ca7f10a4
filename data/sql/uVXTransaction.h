#pragma once
// One way to change data: a scoped transaction. It begins on construction (a savepoint when another
// one is already running), commits on Commit(), and rolls back whatever it began when it is left
// without Commit() — also when an exception passes through.
#include "data/sql/uVXSqlBase.h"

namespace px {

class TVXTransaction {
public:
    explicit TVXTransaction(TVXDatabase* db);
    ~TVXTransaction();
    TVXTransaction(const TVXTransaction&) = delete;
    TVXTransaction& operator=(const TVXTransaction&) = delete;

    void Commit();
    void Rollback();
    bool Active() const { return m_active; }

private:
    TVXDatabase* m_db;
    int m_depth;
    bool m_active = true;
};

} // namespace px
