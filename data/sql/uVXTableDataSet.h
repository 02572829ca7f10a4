#pragma once
// A dataset that can be changed: the rows of one base table with a primary key, read on demand,
// with edit, insert, delete, post and cancel of the current row. Every value reaches the engine as
// a bound parameter; table and column names are checked to be plain names before they enter SQL.
// A post or delete runs in one transaction: when it fails, it is rolled back, RC and RCText say why,
// and the row keeps what the user entered.
#include "data/sql/uVXSqlBase.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace px {

enum class TVXDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// Told of every change of the rows, with the model-style before and after calls.
class TVXDataSetObserver {
public:
    virtual ~TVXDataSetObserver() = default;
    virtual void RowAboutToBeInserted(int row) = 0;
    virtual void RowInserted(int row) = 0;
    virtual void RowAboutToBeRemoved(int row) = 0;
    virtual void RowRemoved(int row) = 0;
    // Values or the edit state of the row changed.
    virtual void RowChanged(int row) = 0;
    // The rows were read again (after a post or delete, or a new opening).
    virtual void AboutToReset() = 0;
    virtual void ResetDone() = 0;
};

class TVXTableDataSet;
using TVXTableEvent = std::function<void(TVXTableDataSet*)>;
// Asked before a change is written; false refuses it, with the reason for the user.
using TVXTableCheck = std::function<bool(TVXTableDataSet*, QString* reason)>;

class TVXTableDataSet {
public:
    // Result codes of Post and Delete.
    static constexpr int rcOk = 0, rcEngine = -1, rcDuplicateKey = -2, rcRefused = -3, rcVanished = -4;

    explicit TVXTableDataSet(TVXDatabase* db);
    ~TVXTableDataSet();
    TVXTableDataSet(const TVXTableDataSet&) = delete;
    TVXTableDataSet& operator=(const TVXTableDataSet&) = delete;

    // The base table and its key columns. Raises EVXError for names that are not plain names.
    void SetTable(const QString& table, const QStringList& keyFields);
    // The columns read; empty: all. The key columns are always read.
    void SetColumns(const QStringList& columns);
    // A filter written by the program; values go in through SetParam (":name" in the text).
    void SetWhere(const QString& where) { m_where = where; }
    void SetParam(const QString& name, const QVariant& value, TFieldType type);
    // Columns to sort by, each optionally followed by " DESC"; the key breaks ties.
    void SetOrderBy(const QStringList& columns);

    void Open();
    void Close();
    bool Active() const { return m_state != TVXDataSetState::dsInactive; }
    TVXDataSetState State() const { return m_state; }
    // Reads the rows again and stays on the current key (browse state only).
    void Refresh();

    // Reading.
    int RecordCount() const;
    int FieldCount() const { return int(m_fields.size()); }
    const std::vector<TVXFieldDef>& Fields() const { return m_fields; }
    int FieldIndex(const QString& name) const;
    // Any row's field; the row being edited or inserted shows the entered values.
    TVXField FieldAt(int row, int col) const;
    TVXField Field(int col) const { return FieldAt(m_row, col); }
    int RecNo() const { return m_row; }
    // Moves the cursor; a pending change is posted first (or dropped when nothing was entered).
    // False when that post failed: the cursor stays.
    bool MoveTo(int row);

    // A lookup on a key field: shown as the result column of the lookup table's row with that key.
    // Raises EVXError for names that are not plain names.
    void SetLookup(const QString& keyField, const QString& table, const QString& tableKey, const QString& resultField);
    struct TLookupRow {
        TVXValue key;
        QString text;
    };
    // The lookup table's rows by their texts, read once per opening; nullptr when the field has no lookup.
    const std::vector<TLookupRow>* LookupRows(int col) const;
    // The text for a row's key; empty without a matching row.
    QString LookupText(int row, int col) const;

    // Writing.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    bool CanModify() const { return Active() && !m_readOnly; }
    void SetFieldReadOnly(const QString& name, bool on);
    bool FieldReadOnly(int col) const { return col >= 0 && col < int(m_fieldReadOnly.size()) && m_fieldReadOnly[size_t(col)]; }
    // A value was entered since Edit or Insert.
    bool Modified() const { return m_modified; }
    void Edit();
    // A new empty row before the current one (Insert) or after the last (Append).
    void Insert();
    void Append();
    // Sets a field of the current row (entering edit mode); a null or empty value clears it. False
    // with the reason when the value does not fit the field.
    bool SetFieldValue(int col, const QVariant& value, QString* reason = nullptr);
    // Writes the pending change; rcOk or a negative code with RCText.
    int Post();
    // Posts when something was entered, else drops the pending row.
    int CheckBrowseMode();
    void Cancel();
    // Deletes the current row, or the given rows, in one transaction.
    int Delete();
    int DeleteRows(std::vector<int> rows);
    int RC() const { return m_rc; }
    const QString& RCText() const { return m_rcText; }

    // Events.
    TVXTableEvent OnNewRecord; // fills defaults of an inserted row
    TVXTableCheck BeforePost;
    TVXTableEvent AfterPost;
    TVXTableCheck BeforeDelete;
    TVXTableEvent AfterDelete;
    TVXTableEvent AfterCancel;

    void AddObserver(TVXDataSetObserver* o);
    void RemoveObserver(TVXDataSetObserver* o);

private:
    QString SelectText(const QString& extraWhere) const;
    void ReadRows();
    int FindKey(const std::vector<TVXValue>& key) const;
    std::vector<TVXValue> KeyOf(int row) const;
    std::vector<TVXValue> RowValues(int row) const;
    void BindKey(TVXSqlBase* sql, const std::vector<TVXValue>& key, const QString& prefix) const;
    QString KeyWhere(const QString& prefix) const;
    int Fail(int rc, const QString& text);
    void StartPending(int row, bool insert);
    void EndPending();
    void Reread(const std::vector<TVXValue>& stayOn, int fallbackRow);
    bool NewKeyNeeded() const;
    qlonglong NextKey();
    template <typename F>
    void Notify(F f)
    {
        for (TVXDataSetObserver* o : m_observers)
            f(o);
    }

    TVXDatabase* m_db;
    QString m_table;
    QStringList m_keyFields;
    QStringList m_columns;
    QString m_where;
    QStringList m_orderBy;
    std::vector<TVXParam> m_params;
    std::unique_ptr<TVXSqlBase> m_query;
    std::vector<TVXFieldDef> m_fields;
    std::vector<int> m_keyCols;
    std::vector<bool> m_fieldReadOnly;
    QStringList m_readOnlyNames;
    TVXDataSetState m_state = TVXDataSetState::dsInactive;
    bool m_readOnly = false;
    int m_row = 0;
    // The pending row: its values, which fields were entered, and its place.
    std::vector<TVXValue> m_buffer;
    std::vector<bool> m_entered;
    std::vector<TVXValue> m_originalKey;
    bool m_modified = false;
    int m_rc = rcOk;
    QString m_rcText;
    std::vector<TVXDataSetObserver*> m_observers;
    struct TLookup {
        QString keyField, table, tableKey, resultField;
        mutable bool read = false;
        mutable std::vector<TLookupRow> rows;
    };
    std::vector<TLookup> m_lookups;
    const TLookup* LookupOf(int col) const;
};

} // namespace px
