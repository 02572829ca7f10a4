#pragma once
// The ADO back-end on the Jet layer (SQLite). The connection string stays what the ini configures
// (provider and the like); the data file and its key come as values of their own (SetDataFile).
#include "data/sql/uVXSqlEngine.h"

namespace px {

// HRESULTs the back-end reports as native codes.
constexpr int kHResultEFail = int(0x80004005u);        // how Jet reports a duplicate key, among others
constexpr int kHResultErrorsInCommand = int(0x80040E14u);

class TVXDatabaseAdo : public TVXDatabaseEngine {
public:
    // Frees the statements while the type name still answers (the statistics name it).
    ~TVXDatabaseAdo() override { FreeStatements(); }
    QString ClassName() const override { return QStringLiteral("TVXDatabaseAdo"); }
    QString GetTypeName() const override { return QStringLiteral("ADO"); }
    bool GetDialectFlag() const override { return true; }
    TVXSqlBase* CreateSql() override;

protected:
    void ApplyParams() override;
    EEngineError ConnectError(const EngineFailure& e) const override;
};

class TVXSqlADO : public TVXSqlEngine {
public:
    explicit TVXSqlADO(TVXDatabaseAdo* db) : TVXSqlEngine(db, true, false) {}
    // The statistics name the class, which only the leaf still knows.
    ~TVXSqlADO() override { BeforeDestroy(); }

    QString ClassName() const override { return QStringLiteral("TVXSqlADO"); }
    void AdaptSql() override;

protected:
    [[noreturn]] void Fail(const QString& operation, const EngineFailure& e, bool withSql) override;
};

// Replaces every "to_char" by "str", without regard to case, line by line.
QStringList AdaptToCharToStr(const QStringList& lines);

} // namespace px
