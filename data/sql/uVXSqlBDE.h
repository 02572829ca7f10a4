#pragma once
// The BDE back-ends: "BDE" and "ODA" reach the data file (SetDataFile) through the Jet layer on
// SQLite, "IBS" a Firebird database. Parameters follow the BDE's names ("DatabaseName", "DriverName",
// "SERVER NAME", "USER NAME", "PASSWORD").
#include "data/sql/uVXSqlEngine.h"

namespace px {

// Jet's number for a duplicate value in a unique index.
constexpr int kJetDuplicateKey = 3022;

class TVXDatabaseBDE : public TVXDatabaseEngine {
public:
    // Frees the statements while the type name still answers (the statistics name it).
    ~TVXDatabaseBDE() override { FreeStatements(); }
    QString ClassName() const override { return QStringLiteral("TVXDatabaseBDE"); }
    QString GetTypeName() const override { return QStringLiteral("BDE"); }
    bool GetDialectFlag() const override { return true; }
    TVXSqlBase* CreateSql() override;

    const QString& DriverName() const { return m_driverName; }

protected:
    void ApplyParams() override;
    EEngineError ConnectError(const EngineFailure& e) const override;
    QString EngineParam(const QString& name) const;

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

// A Firebird database: server, database, user and password are what the ini configures
// ("SERVER NAME" or "DATABASE NAME", "USER NAME", "PASSWORD"); without them the data file and its key.
class TVXDatabaseIBS : public TVXDatabaseBDE {
public:
    QString ClassName() const override { return QStringLiteral("TVXDatabaseIBS"); }
    QString GetTypeName() const override { return QStringLiteral("IBS"); }
    bool GetDialectFlag() const override { return false; }
    TVXSqlBase* CreateSql() override;

protected:
    Target EngineTarget() const override;
    std::unique_ptr<TVXEngineDatabase> CreateEngine() const override { return CreateFirebirdEngine(); }
};

class TVXSqlBDEBase : public TVXSqlEngine {
public:
    explicit TVXSqlBDEBase(TVXDatabaseBDE* db) : TVXSqlEngine(db, false, true), m_bdeDb(db) {}
    void SetParam(const QString& name, const QVariant& value, TFieldType type) override;

protected:
    [[noreturn]] void Fail(const QString& operation, const EngineFailure& e, bool withSql) override;

private:
    TVXDatabaseBDE* m_bdeDb;
};

class TVXSqlBDE : public TVXSqlBDEBase {
public:
    using TVXSqlBDEBase::TVXSqlBDEBase;
    // The statistics name the class, which only the leaf still knows.
    ~TVXSqlBDE() override { BeforeDestroy(); }
    QString ClassName() const override { return QStringLiteral("TVXSqlBDE"); }
    void AdaptSql() override;
};

class TVXSqlIBS : public TVXSqlBDE {
public:
    using TVXSqlBDE::TVXSqlBDE;
    ~TVXSqlIBS() override { BeforeDestroy(); }
    QString ClassName() const override { return QStringLiteral("TVXSqlIBS"); }
    void AdaptSql() override;
};

// to_char(x) -> cast(x as Char(128)).
QString AdaptToCharToCast(const QString& text);
// Creates an empty Firebird database file (UTF8); raises EEngineError when it cannot.
void CreateFirebirdDatabase(const QString& file, const QString& user = QStringLiteral("SYSDBA"),
                            const QString& password = QString());

} // namespace px
