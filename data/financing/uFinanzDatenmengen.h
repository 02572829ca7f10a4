#pragma once
// The datasets of the financing data module that screens and report layouts bind to: the module's
// connection as the SQL layer's database, table cursors linked master to detail, and the stored
// queries run by name with their parameters bound.
#include "data/sql/uVXSqlADO.h"

#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

namespace px::data::financing {

class TFinanzDb;

// The connection "Pennox6" as the SQL layer sees it: statements run on the module's own engine (one
// connection, one key), so what the module writes is seen at once and no second lock competes.
// Results are read whole (the financing tables are small). Transactions are savepoints, so they nest
// with the module's own.
class TFinanzVXDatabase : public TVXDatabaseAdo {
public:
    explicit TFinanzVXDatabase(TFinanzDb& db) : m_db(db) {}
    ~TFinanzVXDatabase() override { FreeStatements(); }
    // Takes the module's open file; raises when it is not open.
    void Connect();

protected:
    std::unique_ptr<TVXEngineDatabase> CreateEngine() const override;

private:
    TFinanzDb& m_db;
};

// A cursor over one financing table. A detail shows the rows whose link column equals the master's
// current key and follows the master as it moves; a row added to it gets that key.
class TFinanzTabelle {
public:
    TFinanzTabelle(TVXDatabase* db, const QString& name, const QString& table, const QString& key);
    ~TFinanzTabelle();

    void SetMaster(TFinanzTabelle* master, const QString& linkColumn, const QString& masterKey);
    const QString& Name() const { return m_name; }
    const QString& TableName() const { return m_table; }
    const QString& KeyColumn() const { return m_key; }
    TFinanzTabelle* Master() const { return m_master; }

    void Open();
    void Close();
    bool Active() const;
    // Reads again and stands on the same key (the first row when it is gone); the details follow.
    void Refresh();
    // Grids bind to this; it stays the table's.
    TVXDataSet* DataSet();
    TVXSqlBase* Sql() { return m_sql.get(); }
    // No current rows (also while closed).
    bool IsEmpty() const;
    int RecordCount() const;

    // Cursor moves; the details follow.
    void First();
    void Next();
    bool Eof() const;
    void MoveTo(int row);
    // After something else (a grid) moved the dataset's cursor.
    void Scrolled();
    bool Locate(const QString& column, const QVariant& value);
    // A column of the current row; invalid without one.
    QVariant Value(const QString& column) const;
    // The current row's key; -1 without a row.
    int KeyValue() const;

    // Only rows whose column equals the value; an empty column name removes the filter.
    void SetFilter(const QString& column, const QVariant& value);
    void ClearFilter() { SetFilter(QString(), QVariant()); }

    // Adds a row (the link column set from the master) and stands on it; gives its key. Column names
    // must be columns of the table.
    qint64 Insert(QVariantMap values);
    // Changes columns of the current row.
    void Edit(const QVariantMap& values);
    // Deletes the current row; false when refused or without a row.
    bool Delete();

    // May fill values of a new row (a key the program assigns).
    std::function<void(TFinanzTabelle&, QVariantMap&)> BeforeInsert;
    // When set, deletes the current row in its place (with what hangs below it); false: refused.
    std::function<bool(TFinanzTabelle&)> OnDelete;
    bool ReadOnly = false;

private:
    void Reopen(bool force);
    void FollowMaster();
    void DetailsFollow();
    QVariant MasterKey() const;
    void CheckColumns(const QVariantMap& values);
    void CheckWritable() const;

    TVXDatabase* m_db;
    QString m_name, m_table, m_key;
    TFinanzTabelle* m_master = nullptr;
    QString m_link, m_masterKey;
    QString m_filterColumn;
    QVariant m_filterValue;
    QVariant m_openedFor; // the master key the rows were read for
    std::vector<TFinanzTabelle*> m_details;
    std::unique_ptr<TVXSqlBase> m_sql;
    std::unique_ptr<TVXSqlBase> m_work;
};

// A stored query run by name: the caller sets the name, clears the parameters and adds them in
// order as the screens do; Open binds every value into the query's statement (never into its text).
// Unknown names, missing or extra parameters and a zero currency factor are refused.
class TFinanzAbfrage {
public:
    TFinanzAbfrage(TVXDatabase* db, const QString& name);
    ~TFinanzAbfrage();

    const QString& Name() const { return m_name; }
    void SetStoredProcName(const QString& query);
    const QString& StoredProcName() const { return m_query; }
    void ClearParams() { m_params.clear(); }
    // "?" stands for the query's key parameter (a plan, object or block key, or the currency factor
    // of the template lists). Dates may come as text "DD.MM.YYYY" or as day numbers.
    void AddParam(const QString& name, TFieldType type, const QVariant& value);
    void Open();
    void Close();
    bool Active() const;
    TVXDataSet* DataSet();
    TVXSqlBase* Sql() { return m_sql.get(); }
    bool IsEmpty() const;

private:
    TVXDatabase* m_db;
    QString m_name;
    QString m_query;
    std::vector<std::pair<QString, QVariant>> m_params;
    std::unique_ptr<TVXSqlBase> m_sql;
};

// Every stored query the program runs by name, with its parameters.
QStringList FinanzAbfrageNamen();

} // namespace px::data::financing
