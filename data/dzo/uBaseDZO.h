#pragma once
// Table objects: one object per database table with a cursor, the current row as a property bag,
// New/Edit/Post/Delete, key generation, the retry of inserts on duplicate keys and the edit lock
// among objects of the same table.
#include "data/dzo/uVXProps.h"
#include "data/sql/uVXSqlBase.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QDomElement;

namespace px {

class TBaseDzo;
using TDzoNotifyEvent = std::function<void(TBaseDzo*)>;
using TDzoChangeEvent = std::function<void(TBaseDzo*, TVXProp*)>;

class TBaseDzo {
public:
    // Construction without a connection raises uBaseDzo03. Subclasses name their table and key in
    // their constructor; the virtual set-up runs in AfterConstruction(), which Create<T>() calls.
    explicit TBaseDzo(TVXDatabase* db);
    virtual ~TBaseDzo();
    TBaseDzo(const TBaseDzo&) = delete;
    TBaseDzo& operator=(const TBaseDzo&) = delete;

    template <typename T, typename... Args>
    static std::unique_ptr<T> Create(Args&&... args)
    {
        std::unique_ptr<T> p(new T(std::forward<Args>(args)...));
        p->AfterConstruction();
        return p;
    }
    // Clears the constructing flag and runs InternalInit, InternalDefineProps and InternalDefineSql.
    void AfterConstruction();

    virtual QString ClassName() const { return QStringLiteral("TBaseDzo"); }

    TDzoNotifyEvent OnAfterGetFields;
    TDzoChangeEvent OnChange;

    // Setup.
    void SetTableName(const QString& name);
    const QString& TableName() const { return m_tableName; }
    QString KeyField;
    int RetryLimit = 100;   // 0: one attempt; negative: no limit
    int PresetID = -1;
    bool AlwaysQueryMaxID = true;
    QStringList RequiredFields;
    void SetWhere(const QString& where);
    // A condition with values for its placeholders (":name"): outside text reaches the statement only
    // as these values. They stay with that text, so a condition put aside and set again later binds
    // them again; the caller refreshes.
    void SetWhere(const QString& where, const std::vector<TVXParam>& werte);
    // Binds them on a statement whose text holds the current condition (sums and searches under it).
    void BindWhereWerte(TVXSqlBase* sql) const;
    const QString& Where() const { return m_where; }
    void SetOrderBy(const QString& orderBy);
    const QString& OrderBy() const { return m_orderBy; }
    void SetLoadByID(bool on);
    bool LoadByID() const { return m_loadByID; }
    void Requery(bool open);

    // Reading.
    virtual void First();
    virtual void Last();
    virtual void Next();
    virtual void Prior();
    virtual bool Seek(int id);
    int GetID();
    virtual TVXProp* PropByName(const QString& column);
    bool GetActive() const;
    bool GetEof() const;
    bool GetBof() const;
    int GetRecordCount() const;
    bool GetModified() const { return m_props->GetModified(); }
    TVXDatabase* GetDatabase() const { return m_db; }
    TVXDataSet* GetDataSet() { return GetRecordSql()->GetDataSet(); }
    // The cursor as callers use it stands on the current row.
    TVXSqlBase* GetSql() const;
    TVXSqlBase* GetDataSql() const { return m_dataSql; }
    TVXSqlBase* GetTempSql() const { return m_tempSql; }
    TVXSqlBase* GetInternSql() const { return m_internSql; }
    virtual TVXSqlBase* GetRecordSql() const;
    TVXProps& Props() { return *m_props; }
    bool IsNew() const { return m_isNew; }
    bool HasEditLock() const { return m_editLock; }

    // Writing.
    void New();
    void Edit();
    void Post();
    virtual void Delete();
    void Refresh();
    void LockGetFields(bool on);
    void LockRefresh(bool on);
    void CheckRequiredFields();

    // DzoList's side of the edit lock.
    void ReleaseEditLock(bool refreshOthers);

protected:
    virtual void AfterCloseQuery(TVXSqlBase* sql);
    virtual void AfterOpenQuery(TVXSqlBase* sql);
    virtual void AfterScrollQuery(TVXSqlBase* sql);
    virtual void DoAfterGetFields();
    virtual int GetNewID();
    virtual QStringList BuildInsertSql(const QString& table) const;
    virtual QStringList BuildUpdateSql(const QString& table) const;
    virtual void InitFields();
    virtual void InternalInit() {}
    virtual void InternalAppend();
    // Whether a row with this key exists (after an insert broke a unique key: was it this one?).
    bool KeyTaken(int id);
    virtual void InternalDefineProps();
    virtual void InternalDefineSql() {}
    virtual void InternalDelete();
    virtual void WhereChanged();
    virtual void InternalGetFields();
    virtual void OrderByChanged();
    virtual void InternalRefresh();
    virtual void InternalSetParams(TVXSqlBase* sql, bool withKey);
    // The INSERT of the changed columns of the object's table: the same list while the same columns
    // are changed, as when an import inserts row after row.
    const QStringList& InsertSql();
    // The changed columns of the object's table bound to their parameters, the key first when asked.
    void BindeAenderungen(TVXSqlBase* sql, bool withKey);
    virtual void LoadByIDChanged();
    virtual void InternalUpdate();
    // Puts the object on the row with this key. Where the base built the statement itself, the row
    // is read by its key alone and the cursor follows only when a move needs it, so no row search
    // reads the rows before it.
    bool LocateKey(int id);
    // The statement DefineSql built: the key statement stands for it while nobody replaced it.
    void SetKeyedSql(const QStringList& mainLines, const QStringList& keyLines);

    // Posts as Post does; the object then stands on the row read back by its key, and the cursor is
    // read again only when a move or a caller of the cursor needs it: a run adding row after row to a
    // long table reads one row each, not the cursor's first page. InternalRefresh does not run: the
    // subclass does what its own adds. Where the row cannot be read by its key, or a hold defers the
    // re-reading, it is Post, and false.
    bool PostByKey();
    // Reads the row of this key again as a refresh would and puts the object on it; the cursor is read
    // again only when a move or a caller of the cursor needs it, and InternalRefresh does not run.
    // False where the row cannot be read by its key or a hold defers the re-reading: the caller refreshes.
    bool RefreshByKey(int id);

    void DefineProps();
    void CheckActive();
    void CheckModifiable() const;
    void CheckTableName() const;
    void DoMove(bool post, const std::function<void()>& move);
    void DoPost();
    void GetFields();
    void CheckBrowseMode();
    // Trace lines cost nothing unless the object traces: callers format them only then.
    bool Tracing() const;
    void Trace(const QString& step) const;

    TVXDatabase* m_db;
    TVXSqlBase* m_sql = nullptr;
    TVXSqlBase* m_dataSql = nullptr;
    TVXSqlBase* m_tempSql = nullptr;
    TVXSqlBase* m_internSql = nullptr;

private:
    // Which properties are columns of the object's table, and the insert last built for which set of
    // changed ones: rows of an import are inserted with the same columns one after another.
    const std::vector<bool>& ImTisch();
    QString m_imTischName;
    std::vector<bool> m_imTisch;
    std::vector<bool> m_insertSpalten;
    QStringList m_einfuegenText;

    bool m_debug = false;
    bool m_debugNeedsUpdate = true;
    bool m_getFieldsPending = false;
    bool m_refreshPending = false;
    QString m_where;
    QString m_werteWhere;
    std::vector<TVXParam> m_whereWerte;
    int m_id = -1;
    int m_prevId = -1;
    bool m_constructing = true;
    bool m_editLock = false;
    bool m_isNew = false;
    int m_lastId = -1;
    int m_getFieldsLock = 0;
    int m_refreshLock = 0;
    QString m_orderBy;
    std::unique_ptr<TVXProps> m_props;
    bool m_loadByID = false;
    QString m_tableName;
    // The row the object stands on by its key while the cursor has not followed it (-1: none).
    int m_keyed = -1;
    bool m_quietScroll = false;
    TVXSqlBase* m_keySql = nullptr;
    QStringList m_keyedFor;
    QStringList m_keySqlLines;
    void DecideDebug();
    void BindBag();
    void ClearModifiedQuietly();
    bool Keyable() const;
    // Moves the cursor onto the keyed row; the row's values are loaded already.
    void ResolveKeyed();
    // Reads the cursor again after RefreshByKey, keeping the keyed row and its loaded values.
    void ReadCursorAgain();
    // The cursor still holds the rows from before a RefreshByKey; any close of it ends that.
    bool m_cursorStale = false;
    // PostByKey asks DoPost to read the row back by its key, and hears whether it could.
    bool m_postByKey = false;
    bool m_postedByKey = false;
    // ReadCursorAgain's close and open leave the row and its values alone.
    bool m_quietReread = false;
    TVXSqlBase* RecordSource() const;
};

// Positioning and ad-hoc statements on the Temp statement.
class TBaseDzoPos : public TBaseDzo {
public:
    using TBaseDzo::TBaseDzo;
    QString ClassName() const override { return QStringLiteral("TBaseDzoPos"); }
    // True when the result has at least one row; it stays readable through GetTempSql().
    bool OpenTemp(const QString& sql);
    void ExecTemp(const QString& sql);
    int GetTempRecordCount() const;

protected:
    void DefineSql();
    void LoadDataSql();
};

// The standard SELECT over the table, with where and order-by texts.
class TStandardDzo : public TBaseDzoPos {
public:
    using TBaseDzoPos::TBaseDzoPos;
    QString ClassName() const override { return QStringLiteral("TStandardDzo"); }
    bool ImportXml(const QDomElement& element);
    bool ReadXmlRecord(const QDomElement& record);

protected:
    void InternalDefineSql() override { DefineSql(); }
    void InternalGetFields() override;
};

// A plain table object of one table and key column (used until a table gets its own class).
class TPlainDzo : public TStandardDzo {
public:
    TPlainDzo(TVXDatabase* db, const QString& className, const QString& table, const QString& key);
    QString ClassName() const override { return m_className; }

private:
    QString m_className;
};

// The registry of table objects by table name (without regard to case) and the edit lock.
class TDzoList {
public:
    void Add(TBaseDzo* dzo);
    void Remove(TBaseDzo* dzo);
    bool CanLock(TBaseDzo* dzo) const;
    void Lock(TBaseDzo* dzo);
    void Unlock(TBaseDzo* dzo, bool refreshOthers);
    // Every other object of the same table; in load-by-ID mode, with sameKeyOnly, only those on the same key.
    void RefreshOthers(TBaseDzo* dzo, bool sameKeyOnly);
    std::vector<TBaseDzo*> CollectSameTable(TBaseDzo* dzo) const;
    int Count() const { return int(m_items.size()); }
    TBaseDzo* GetItem(int i) const { return m_items[size_t(i)]; }
    TBaseDzo* LockHolder(const QString& table) const;

private:
    std::vector<TBaseDzo*> m_items; // sorted by table name, duplicates allowed
    std::vector<TBaseDzo*> m_locks;
};

TDzoList& DzoList();

// Holds back the re-reading of the given objects and of every other object of their tables while a
// run writes many rows: each of them reads its rows once, when the hold ends.
class TRefreshSperre {
public:
    explicit TRefreshSperre(std::initializer_list<TBaseDzo*> objekte);
    ~TRefreshSperre();
    TRefreshSperre(const TRefreshSperre&) = delete;
    TRefreshSperre& operator=(const TRefreshSperre&) = delete;

private:
    std::vector<TBaseDzo*> m_objekte;
};

// New keys of the given objects count up in memory while a run adds many rows (no MAX query each).
class TSchluesselZaehler {
public:
    explicit TSchluesselZaehler(std::initializer_list<TBaseDzo*> objekte);
    ~TSchluesselZaehler();
    TSchluesselZaehler(const TSchluesselZaehler&) = delete;
    TSchluesselZaehler& operator=(const TSchluesselZaehler&) = delete;

private:
    std::vector<std::pair<TBaseDzo*, bool>> m_vorher;
};

// The pause before an insert is retried with a new key (tests replace it; empty restores the real one).
void SetDzoRetrySleep(std::function<void(int)> sleep);

} // namespace px
