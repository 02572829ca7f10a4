// Jet statements run on an in-memory engine with the Jet functions registered: whatever the rewrite
// and the functions make of any text, the engine answers or refuses, never crashes.
#define SQLITE_HAS_CODEC 1
#include "data/jet/uJetSqlite.h"

#include <sqlcipher/sqlite3.h>

#include <cstdint>

namespace {

int StopLongRuns(void* steps)
{
    return ++*static_cast<int*>(steps) > 2000; // progress calls, 100 VM steps each
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static px::jet::SqliteEngine* engine = [] {
        auto* e = new px::jet::SqliteEngine;
        e->Open(QStringLiteral(":memory:"), QString());
        sqlite3* db = e->Handle();
        // Nothing outside memory, nothing huge.
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 1 << 16);
        e->Exec(QStringLiteral("CREATE TABLE T (ID COUNTER PRIMARY KEY, Name TEXT(20), Betrag CURRENCY, "
                               "Datum DATETIME, Flag YESNO, Notiz MEMO)"));
        e->Exec(QStringLiteral("INSERT INTO T (Name, Betrag, Datum, Flag, Notiz) VALUES "
                               "('Müller', 12.5, #01/02/2006#, TRUE, 'x'), (NULL, -3, 0, FALSE, NULL)"));
        e->ExecNative(QStringLiteral("SAVEPOINT fuzz"));
        return e;
    }();
    int steps = 0;
    sqlite3_progress_handler(engine->Handle(), 100, StopLongRuns, &steps);
    try {
        engine->Exec(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const px::EngineFailure&) {
    }
    sqlite3_progress_handler(engine->Handle(), 0, nullptr, nullptr);
    // Back to the two rows for the next input, whatever this one changed or left open.
    sqlite3_exec(engine->Handle(), "ROLLBACK TO fuzz", nullptr, nullptr, nullptr);
    if (sqlite3_get_autocommit(engine->Handle()))
        sqlite3_exec(engine->Handle(), "SAVEPOINT fuzz", nullptr, nullptr, nullptr);
    return 0;
}
