#pragma once
// One way to change data: a scoped transaction. It begins on construction (a savepoint when another
// one is already running), commits on Commit(), and rolls back whatever it began when it is left
// without Commit() — also when an exception passes through.
#include "data/sql/uVXSqlBase.h"

namespace px {

class TVXTransaction {
public:
    // Beitreten: inside a running transaction no savepoint of its own (under the cipher a savepoint
    // encrypts the undo copy of every page it touches); left without Commit() it dooms the running
    // transaction instead, whose commit then rolls everything back. Without one it begins its own.
    enum Art { Eigene, Beitreten };
    explicit TVXTransaction(TVXDatabase* db, Art art = Eigene);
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
    bool m_beigetreten = false;
};

} // namespace px
