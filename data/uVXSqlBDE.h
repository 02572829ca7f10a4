#pragma once
// The BDE back-ends: "BDE" and "ODA" reach the data file through the Jet layer on SQLite, "IBS" a
// Firebird database. Parameters follow the BDE's names ("DatabaseName", "DriverName", "DATABASE NAME",
// "SERVER NAME", "USER NAME", "PASSWORD").
#include "data/uVXEngine.h"
#include "data/uVXSqlBase.h"

namespace px {

// Jet's number for a duplicate value in a unique index.
constexpr int kJetDuplicateKey = 3022;

class TVXDatabaseBDE : public TVXDatabase {
public:
    TVXDatabaseBDE();
    ~TVXDatabaseBDE() override;

    QString ClassName() const override { return QStringLiteral("TVXDatabaseBDE"); }
    QString GetTypeName() const override { return QStringLiteral("BDE"); }
    bool GetDialectFlag() const override { return true; }
    QString GetDatabaseName() const override { return m_databaseName; }
    bool GetConnected() const override { return m_engine && m_engine->IsOpen(); }
    void* GetNativeConnection() const override { return m_engine ? m_engine->Native() : nullptr; }
    TVXSqlBase* CreateSql() override;

    const QString& DriverName() const { return m_driverName; }
    const QStringList& EngineParams() const { return m_engineParams; }
    TVXEngineDatabase* Engine();

protected:
    void DoSetConnected(bool value) override;
    void DoStartTransaction() override;
    void DoCommit() override;
    void DoRollback() override;
    void DoExecDirect(const QString& sql) override;
    virtual std::unique_ptr<TVXEngineDatabase> CreateEngine() const { return CreateJetEngine(); }
    virtual QString EngineErrorClass() const { return QStringLiteral("EDBEngineError"); }
    void ApplyParams();
    QString EngineParam(const QString& name) const;

    std::unique_ptr<TVXEngineDatabase> m_engine;
    QString m_databaseName;
    QString m_driverName;
    QStringList m_engineParams;
};

// Works through an engine alias named like the database that exists only while connected.
class TVXDatabaseODA : public TVXDatabaseBDE {
public:
    ~TVXDatabaseODA() override;
    QString ClassName() const override { return QStringLiteral("TVXDatabaseODA"); }
    QString GetTypeName() const override { return QStringLiteral("ODA"); }
    static bool AliasExists(const QString& name);

protected:
    void DoSetConnected(bool value) override;

private:
    QString m_alias;
};

class TVXDatabaseIBS : public TVXDatabaseBDE {
public:
    QString ClassName() const override { return QStringLiteral("TVXDatabaseIBS"); }
    QString GetTypeName() const override { return QStringLiteral("IBS"); }
    bool GetDialectFlag() const override { return false; }
    TVXSqlBase* CreateSql() override;

protected:
    std::unique_ptr<TVXEngineDatabase> CreateEngine() const override { return CreateFirebirdEngine(); }
};

class TVXSqlBDEBase : public TVXSqlBase {
public:
    explicit TVXSqlBDEBase(TVXDatabaseBDE* db);
    ~TVXSqlBDEBase() override;
    void SetParam(const QString& name, const QVariant& value, TFieldType type) override;

protected:
    void DoOpen() override;
    void DoExecSql() override;
    void DoPrepare() override;
    void DoClose() override;

private:
    TVXEngineQuery* Query();
    [[noreturn]] void Fail(const QString& operation, const EngineFailure& e, bool withSql);
    TVXDatabaseBDE* m_bdeDb;
    std::unique_ptr<TVXEngineQuery> m_query;
};

class TVXSqlBDE : public TVXSqlBDEBase {
public:
    using TVXSqlBDEBase::TVXSqlBDEBase;
    QString ClassName() const override { return QStringLiteral("TVXSqlBDE"); }
    void AdaptSql() override;
};

class TVXSqlIBS : public TVXSqlBDE {
public:
    using TVXSqlBDE::TVXSqlBDE;
    QString ClassName() const override { return QStringLiteral("TVXSqlIBS"); }
    void AdaptSql() override;
};

// to_char(x) -> cast(x as Char(128)).
QString AdaptToCharToCast(const QString& text);
// Creates an empty Firebird database file (UTF8); raises EEngineError when it cannot.
void CreateFirebirdDatabase(const QString& file, const QString& user = QStringLiteral("SYSDBA"),
                            const QString& password = QString());

} // namespace px
