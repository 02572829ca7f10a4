#pragma once
// The ADO back-end: the connection string names the data file and its password; the engine behind it
// is the Jet layer on SQLite.
#include "data/uVXEngine.h"
#include "data/uVXSqlBase.h"

namespace px {

// HRESULTs the back-end reports as native codes.
constexpr int kHResultEFail = int(0x80004005u);        // how Jet reports a duplicate key, among others
constexpr int kHResultErrorsInCommand = int(0x80040E14u);

class TVXDatabaseAdo : public TVXDatabase {
public:
    TVXDatabaseAdo();
    ~TVXDatabaseAdo() override;

    QString ClassName() const override { return QStringLiteral("TVXDatabaseAdo"); }
    QString GetTypeName() const override { return QStringLiteral("ADO"); }
    bool GetDialectFlag() const override { return true; }
    QString GetDatabaseName() const override { return m_databaseName; }
    bool GetConnected() const override { return m_engine->IsOpen(); }
    void* GetNativeConnection() const override { return m_engine->Native(); }
    TVXSqlBase* CreateSql() override;

    TVXEngineDatabase* Engine() const { return m_engine.get(); }
    const QString& ConnectionString() const { return m_connection; }
    // Value of one key of an ADO connection string ("Data Source", ...), without regard to case.
    static QString ConnectionValue(const QString& connection, const QStringList& keys);

protected:
    void DoSetConnected(bool value) override;
    void DoStartTransaction() override;
    void DoCommit() override;
    void DoRollback() override;
    void DoExecDirect(const QString& sql) override;

private:
    std::unique_ptr<TVXEngineDatabase> m_engine;
    QString m_databaseName;
    QString m_connection;
};

class TVXSqlADO : public TVXSqlBase {
public:
    explicit TVXSqlADO(TVXDatabaseAdo* db);
    ~TVXSqlADO() override;

    QString ClassName() const override { return QStringLiteral("TVXSqlADO"); }
    void AdaptSql() override;

protected:
    void DoOpen() override;
    void DoExecSql() override;
    void DoPrepare() override {}
    void DoClose() override;

private:
    [[noreturn]] void Fail(const QString& operation, const EngineFailure& e, bool withSql);
    TVXDatabaseAdo* m_adoDb;
    std::unique_ptr<TVXEngineQuery> m_query;
};

// Replaces every "to_char" by "str", without regard to case, line by line.
QStringList AdaptToCharToStr(const QStringList& lines);

} // namespace px
