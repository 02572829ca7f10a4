#pragma once
// The "IBD" back-end: an InterBase-style database reached directly on the Firebird client (the
// embedded engine for a file name without a host). Its parameters: DatabaseName (the name the
// connection answers), DatabasePath (where the engine connects: "host:file" or a file) and the
// client's own entries ("user_name", "password", "lc_ctype", ...), kept as given. Every statement
// outside an explicit transaction runs in one of its own that commits or rolls back with it.
#include "data/sql/uVXSqlEngine.h"

namespace px {

class TVXDatabaseIBDirekt : public TVXDatabaseEngine {
public:
    ~TVXDatabaseIBDirekt() override { FreeStatements(); }
    QString ClassName() const override { return QStringLiteral("TVXDatabaseIBDirekt"); }
    QString GetTypeName() const override { return QStringLiteral("IBD"); }
    bool GetDialectFlag() const override { return false; }
    TVXSqlBase* CreateSql() override;

    // What the last connecting took over: the engine's database and its remaining parameters.
    const QString& ComponentDatabaseName() const { return m_path; }
    const QStringList& ComponentParams() const { return m_componentParams; }

protected:
    void ApplyParams() override;
    Target EngineTarget() const override;
    EEngineError ConnectError(const EngineFailure& e) const override;
    std::unique_ptr<TVXEngineDatabase> CreateEngine() const override { return CreateFirebirdEngine(); }

private:
    QString ComponentParam(const QString& name) const;

    QString m_path;
    QStringList m_componentParams;
};

class TVXSqlIBDirekt : public TVXSqlEngine {
public:
    explicit TVXSqlIBDirekt(TVXDatabaseIBDirekt* db) : TVXSqlEngine(db, false, true) {}
    ~TVXSqlIBDirekt() override { BeforeDestroy(); }
    QString ClassName() const override { return QStringLiteral("TVXSqlIBDirekt"); }
    void AdaptSql() override;

protected:
    [[noreturn]] void Fail(const QString& operation, const EngineFailure& e, bool withSql) override;
};

// to_char(x) -> cast(x as Char(128)), only in this spelling, on whole words outside string literals
// and quoted names; the inserted text goes before the parenthesis that closes the call, counted
// with its nesting. A call without its closing parenthesis stays as written.
QString AdaptToCharToCastTokens(const QString& text);

} // namespace px
