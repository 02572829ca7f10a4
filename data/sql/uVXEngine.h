#pragma once
// What the back-ends need of a database engine: open a file, run and fetch statements with named
// parameters, transactions. The SQLite (Jet) engine and the Firebird engine implement it.
#include "data/sql/uVXSqlBase.h"

#include <memory>
#include <stdexcept>

namespace px {

// A failure reported by an engine: its own error number and whether it broke a unique key.
class EngineFailure : public std::runtime_error {
public:
    EngineFailure(int nativeCode, const QString& message, bool uniqueViolation)
        : std::runtime_error(message.toStdString()), native(nativeCode), text(message), unique(uniqueViolation) {}
    int native;
    QString text;
    bool unique;
};

class TVXEngineQuery {
public:
    virtual ~TVXEngineQuery() = default;
    virtual void SetSql(const QString& sql) = 0;
    virtual void Prepare() = 0;
    virtual void Exec(const std::vector<TVXParam>& params) = 0;
    virtual void Fetch(TVXDataSet& into, const std::vector<TVXParam>& params) = 0;
};

class TVXEngineDatabase {
public:
    virtual ~TVXEngineDatabase() = default;
    // Opens the file; the password is handed to the engine, never placed in SQL text.
    virtual void Open(const QString& file, const QString& user, const QString& password) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual std::unique_ptr<TVXEngineQuery> CreateQuery() = 0;
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual void ExecDirect(const QString& sql) = 0;
    virtual void* Native() const = 0;
    // Moves what a write-ahead journal holds into the file; engines without one have nothing to do.
    virtual bool Checkpoint(QString* /*reason*/) { return true; }
};

// The Jet engine on SQLite (SQLCipher) and the Firebird engine (embedded or server by the file name).
std::unique_ptr<TVXEngineDatabase> CreateJetEngine();
std::unique_ptr<TVXEngineDatabase> CreateFirebirdEngine();

} // namespace px
