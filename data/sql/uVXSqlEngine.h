#pragma once
// What the back-ends on an engine (ADO, BDE, ODA, IBS) share: one engine per connection, its
// transactions, and statements that run on it. The data file and its key are handed over as values
// of their own (SetDataFile): never taken from or put into the text of a connection string.
#include "data/sql/uVXEngine.h"
#include "data/sql/uVXSqlBase.h"

#include <functional>

namespace px {

class TVXDatabaseEngine : public TVXDatabase {
public:
    ~TVXDatabaseEngine() override;

    QString GetDatabaseName() const override { return m_databaseName; }
    bool GetConnected() const override { return m_engine && m_engine->IsOpen(); }
    void* GetNativeConnection() const override { return m_engine ? m_engine->Native() : nullptr; }

    // The file the connection opens and its key. An empty key stands for the installation's
    // data-file password: a data file is never written without a key.
    void SetDataFile(const QString& file, const QString& key);
    const QString& DataFile() const { return m_dataFile; }
    TVXEngineDatabase* Engine();
    // Online copy of the open file into target (uDbOnlineBackup); SQLite engines only. progress
    // gets the percentage copied between batches of pages; false from it cancels the copy.
    bool BackupTo(const QString& target, QString* reason, const std::function<bool(int percent)>& progress = {});
    // The open file holds every committed change by itself afterwards (see TVXEngineDatabase).
    bool Checkpoint(QString* reason) { return !m_engine || m_engine->Checkpoint(reason); }

protected:
    struct Target {
        QString file, user, password;
    };
    // Where the engine connects: the data file with its key.
    virtual Target EngineTarget() const;
    // Takes the connection parameters over; called before each connect.
    virtual void ApplyParams() = 0;
    virtual std::unique_ptr<TVXEngineDatabase> CreateEngine() const { return CreateJetEngine(); }
    // The back-end's form of an engine failure while connecting.
    virtual EEngineError ConnectError(const EngineFailure& e) const = 0;
    QString Key() const { return m_key; }

    void DoSetConnected(bool value) override;
    void DoStartTransaction() override { Engine()->StartTransaction(); }
    void DoCommit() override { Engine()->Commit(); }
    void DoRollback() override { Engine()->Rollback(); }
    void DoExecDirect(const QString& sql) override { Engine()->ExecDirect(sql); }

    QString m_databaseName;

private:
    std::unique_ptr<TVXEngineDatabase> m_engine;
    QString m_dataFile;
    QString m_key;
};

class TVXSqlEngine : public TVXSqlBase {
public:
    // reopen: Open on an open statement runs it again (ADO) instead of doing nothing (BDE);
    // prepares: Prepare reaches the engine (BDE) or waits for the first run (ADO).
    TVXSqlEngine(TVXDatabaseEngine* db, bool reopen, bool prepares);
    ~TVXSqlEngine() override;

protected:
    void DoOpen() override;
    void DoExecSql() override;
    void DoPrepare() override;
    void DoClose() override;
    // Fills the error record and raises the back-end's error.
    [[noreturn]] virtual void Fail(const QString& operation, const EngineFailure& e, bool withSql) = 0;

private:
    TVXEngineQuery* Query();
    TVXDatabaseEngine* m_engineDb;
    std::unique_ptr<TVXEngineQuery> m_query;
    bool m_reopen;
    bool m_prepares;
};

} // namespace px
