#pragma once
// The engine behind the ADO, BDE and ODA back-ends: an SQLite file through SQLCipher, made to accept
// the Jet statements the program writes (functions, LIKE, collation, DDL types and dialect rewrites).
#include "data/uJetFunctions.h"
#include "data/uJetRewrite.h"
#include "data/uVXEngine.h"

#include <QString>
#include <QStringEncoder>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace px::jet {

// A failure of the engine: SQLite's extended result code and message.
class SqliteError : public EngineFailure {
public:
    SqliteError(int extendedCode, const QString& message);
    bool IsUniqueViolation() const { return unique; }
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

private:
    void RegisterJet();
    void AlterColumn(const Rewritten& r);

    sqlite3* m_db = nullptr;
    QString m_file;
};

// A prepared statement on the engine with named parameters (Jet text, rewritten once).
class SqliteStatement {
public:
    explicit SqliteStatement(SqliteEngine* engine) : m_engine(engine) {}
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void SetSql(const QString& jetSql);
    void Prepare();
    void Finalize();
    // Binds parameters by name; booleans as bool_true/0 (Jet: -1), dates as day numbers.
    void Bind(const std::vector<TVXParam>& params, int boolTrue);
    void Exec();
    void Fetch(TVXDataSet& into);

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
};

} // namespace px::jet
