#pragma once
// The engine behind the ADO, BDE and ODA back-ends: an SQLite file through SQLCipher, made to accept
// the Jet statements the program writes (functions, LIKE, collation, DDL types and dialect rewrites).
#include "data/jet/uJetFunctions.h"
#include "data/jet/uJetRewrite.h"
#include "data/sql/uVXEngine.h"

#include <QString>
#include <QStringEncoder>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace px::jet {

class StatementCache;

// A failure of the engine: SQLite's extended result code and message.
class SqliteError : public EngineFailure {
public:
    SqliteError(int extendedCode, const QString& message);
    int code;
};

// One open database file.
class SqliteEngine {
public:
    SqliteEngine() = default;
    ~SqliteEngine();
    SqliteEngine(const SqliteEngine&) = delete;
    SqliteEngine& operator=(const SqliteEngine&) = delete;

    // Opens (creating when missing) the file; a non-empty key goes to sqlite3_key. A wrong key or a
    // file that is no database raises.
    void Open(const QString& file, const QString& key);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    sqlite3* Handle() const { return m_db; }
    const QString& FileName() const { return m_file; }

    // Runs Jet statements that return no rows (several separated by ";").
    void Exec(const QString& jetSql);
    // Runs SQLite text as it is.
    void ExecNative(const QString& sql);
    [[noreturn]] void Raise(int rc) const;
    // Writes every committed page of the write-ahead journal into the file itself, so the file alone
    // holds all committed data (before it is copied, packed or compacted); false with the reason.
    bool Checkpoint(QString* reason);

    // Reads under way (row-by-row statements) stop where they stand and run again at their next
    // step, so that a table rebuild or VACUUM is not refused for them; true when one was stopped.
    bool ParkCursors();
    void AddCursor(class SqliteStatement* s) { m_cursors.push_back(s); }
    void RemoveCursor(class SqliteStatement* s);
    // Finalizes the prepared statements kept for reuse (before a table rebuild or a close).
    void DropStatements();
    size_t CachedStatements() const;
    // How long a statement waits for another program's write before it gives up.
    static constexpr int kBusyMs = 5000;

private:
    void RegisterJet();
    void SetJournal();
    static constexpr qint64 kCacheKiB = 256 * 1024;
    void AlterColumn(const Rewritten& r);

    sqlite3* m_db = nullptr;
    QString m_file;
    std::vector<class SqliteStatement*> m_cursors;
    // Idle prepared statements of this connection by their text; a new one at each open.
    std::shared_ptr<StatementCache> m_cache;
    friend class SqliteStatement;
};

// A prepared statement on the engine with named parameters (Jet text, rewritten once).
class SqliteStatement {
public:
    explicit SqliteStatement(SqliteEngine* engine) : m_engine(engine) {}
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Jet text, rewritten at Prepare; native text is taken as it stands.
    void SetSql(const QString& jetSql, bool native = false);
    void Prepare();
    void Finalize();
    // Binds parameters by name; booleans as bool_true/0 (Jet: -1), dates as day numbers.
    void Bind(const std::vector<TVXParam>& params, int boolTrue);
    void Exec();
    // All rows at once.
    void Fetch(TVXDataSet& into);

    // Row by row: the columns of the result, then Step and ReadRow until Step gives false. A read
    // that a rollback aborted runs again and steps back to where it stood.
    void Describe(TVXDataSet& into);
    bool Step();
    void ReadRow(TVXDataSet& into);
    TVXValue Column(int col);
    void Rewind();
    const QString& NativeSql() const { return m_rewritten.sql; }

private:
    SqliteEngine* m_engine;
    QString m_jetSql;
    Rewritten m_rewritten;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<int> m_paramIndex;
    std::vector<QByteArray> m_texts;   // bound texts, alive until the next bind
    QStringEncoder m_utf8{QStringEncoder::Utf8}; // sqlite index i+1 -> position in the caller's parameter list
    const std::vector<TVXParam>* m_boundTo = nullptr;
    bool m_multi = false;          // text with several statements or a rebuild: run through Exec
    bool m_native = false;
    qint64 m_pos = 0;              // rows stepped since the statement started
    bool m_parked = false;         // stopped by the engine: runs again up to m_pos at the next step
    bool m_registered = false;     // in the engine's list of cursors
    std::weak_ptr<StatementCache> m_cache; // where m_stmt goes back when it is let go
    // The columns as last described, and what they were made from: a result read again with the
    // same names and declared types takes them without decoding names and types once more.
    std::vector<TVXFieldDef> m_described;
    std::vector<QByteArray> m_describedFrom; // name and declared type per column
    std::vector<const char*> m_describedAt;  // where the statement keeps them
    sqlite3_stmt* m_describedStmt = nullptr;
    quint64 m_describedLayout = 0;
    bool DescribedAgain(int cols);
    void DescribeColumns(TVXDataSet& into);
    friend class SqliteEngine;
};

} // namespace px::jet
