#pragma once
// A bound on the page cache of the database's SQLite engine while a guard lives: a large import
// lets the pages it wrote go out to the journal instead of holding them all, so that its memory
// follows its input. The cache size the connection had comes back afterwards.
#include "data/sql/uVXSqlBase.h"

namespace px {

class TVXCacheGrenze {
public:
    // kib: the most the cache may hold; a smaller cache already set stays. Nothing happens on an
    // engine that is not SQLite.
    TVXCacheGrenze(TVXDatabase* db, qint64 kib);
    ~TVXCacheGrenze();
    TVXCacheGrenze(const TVXCacheGrenze&) = delete;
    TVXCacheGrenze& operator=(const TVXCacheGrenze&) = delete;
    bool Active() const { return m_handle != nullptr; }

private:
    void* m_handle = nullptr;
    qint64 m_vorher = 0;
};

} // namespace px
