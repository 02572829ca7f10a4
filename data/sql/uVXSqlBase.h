#pragma once
// The SQL layer: connection (TVXDatabase) and statement (TVXSqlBase) with timing, statistics, tracing
// and an error record; back-ends register their connection class by type name.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace px {

// Field types numbered as the data-access layer numbers them (they appear in messages).
enum class TFieldType : int {
    ftUnknown = 0, ftString = 1, ftSmallint = 2, ftInteger = 3, ftWord = 4, ftBoolean = 5, ftFloat = 6,
    ftCurrency = 7, ftBCD = 8, ftDate = 9, ftTime = 10, ftDateTime = 11, ftBytes = 12, ftVarBytes = 13,
    ftAutoInc = 14, ftBlob = 15, ftMemo = 16, ftGraphic = 17, ftFmtMemo = 18, ftFixedChar = 23,
    ftWideString = 24, ftLargeint = 25
};

// Base of the layer's exceptions; ClassName() stands where messages name the exception's class.
class EVXError : public std::runtime_error {
public:
    EVXError(const QString& className, const QString& message)
        : std::runtime_error(message.toStdString()), m_class(className), m_message(message) {}
    const QString& ClassName() const { return m_class; }
    const QString& Message() const { return m_message; }

private:
    QString m_class;
    QString m_message;
};

// An error of a database engine, with the engine's own number.
class EEngineError : public EVXError {
public:
    EEngineError(const QString& className, const QString& message, int nativeCode, bool duplicateKey)
        : EVXError(className, message), m_native(nativeCode), m_duplicate(duplicateKey) {}
    int NativeCode() const { return m_native; }
    bool IsDuplicateKey() const { return m_duplicate; }

private:
    int m_native;
    bool m_duplicate;
};

// True for names of values that must never appear in logs or error records (passwords, PINs, TANs, keys,
// "Geheimzahl"), in any case.
bool IsSecretName(const QString& name);
// The value as traces show it: masked for secret names.
QString TraceValue(const QString& name, const QString& value);

// One value of a result: kept compact and typed, so that walking a large result costs little.
class TVXValue {
public:
    enum class Kind : quint8 { Null, Int, Float, Bool, Text, Bytes };
    TVXValue() = default;
    explicit TVXValue(qlonglong v) : m_kind(Kind::Int) { m_num.i = v; }
    explicit TVXValue(double v) : m_kind(Kind::Float) { m_num.d = v; }
    explicit TVXValue(bool v) : m_kind(Kind::Bool) { m_num.i = v ? 1 : 0; }
    explicit TVXValue(QString&& v) : m_kind(Kind::Text), m_text(std::move(v)) {}
    explicit TVXValue(const QByteArray& v) : m_kind(Kind::Bytes), m_text(QString::fromLatin1(v)) {}
    explicit TVXValue(const QVariant& v);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    qlonglong toInt() const { return m_kind == Kind::Float ? qlonglong(m_num.d) : m_num.i; }
    double toDouble() const { return m_kind == Kind::Float ? m_num.d : double(m_num.i); }
    const QString& text() const { return m_text; }

private:
    Kind m_kind = Kind::Null;
    union {
        qlonglong i;
        double d;
    } m_num{0};
    QString m_text; // texts, and bytes one per character
};

// One column of the current row, or the type description of a result column.
struct TVXFieldDef {
    QString name;
    TFieldType type = TFieldType::ftUnknown;
    int size = 0;
};

// One cell of a materialised result: 16 bytes; texts live in the result's text list.
struct TVXCell {
    TVXValue::Kind kind = TVXValue::Kind::Null;
    union {
        qlonglong i;
        double d;
    } num{0};
};

class TVXField {
public:
    TVXField(const TVXFieldDef* def, const TVXValue* value) : m_def(def)
    {
        if (value) {
            m_kind = value->kind();
            if (m_kind == TVXValue::Kind::Float)
                m_num.d = value->toDouble();
            else
                m_num.i = value->toInt();
            m_text = &value->text();
        }
    }
    TVXField(const TVXFieldDef* def, const TVXCell* cell, const std::vector<QString>& texts) : m_def(def)
    {
        if (cell) {
            m_kind = cell->kind;
            m_num.i = cell->num.i;
            if (m_kind == TVXValue::Kind::Text || m_kind == TVXValue::Kind::Bytes)
                m_text = &texts[size_t(cell->num.i)];
        }
    }
    const QString& FieldName() const { return m_def->name; }
    TFieldType DataType() const { return m_def->type; }
    int Size() const { return m_def->size; }
    bool IsNull() const { return m_kind == TVXValue::Kind::Null; }
    TVXValue::Kind Kind() const { return m_kind; }
    QVariant Value() const;
    QString AsString() const { return m_kind == TVXValue::Kind::Text ? *m_text : AsStringSlow(); }
    int AsInteger() const { return m_kind == TVXValue::Kind::Int ? int(m_num.i) : AsIntegerSlow(); }
    qint64 AsLargeInt() const;
    double AsFloat() const { return m_kind == TVXValue::Kind::Float ? m_num.d : AsFloatSlow(); }
    double AsDateTime() const { return AsFloat(); } // day number
    bool AsBoolean() const;

private:
    QString AsStringSlow() const;
    int AsIntegerSlow() const;
    double AsFloatSlow() const;
    qlonglong IntValue() const { return m_kind == TVXValue::Kind::Float ? qlonglong(m_num.d) : m_num.i; }
    double DoubleValue() const { return m_kind == TVXValue::Kind::Float ? m_num.d : double(m_num.i); }
    const QString& Text() const;

    const TVXFieldDef* m_def;
    TVXValue::Kind m_kind = TVXValue::Kind::Null;
    union {
        qlonglong i;
        double d;
    } m_num{0};
    const QString* m_text = nullptr;
};

class TVXDataSet;

// Where an on-demand result gets its rows: an engine cursor that moves forward only and can start over.
class TVXRowSource {
public:
    virtual ~TVXRowSource() = default;
    // Moves to the next row; false at the end.
    virtual bool Step() = 0;
    // Appends the cells of the current row (one per field) to the set's last page.
    virtual void Read(TVXDataSet& into) = 0;
    // One column of the current row, without reading the rest of it.
    virtual TVXField Peek(int col) = 0;
    // Runs the statement again; the next Step gives the first row.
    virtual void Restart() = 0;
    // The number of rows of the whole result, asked of the engine without reading them.
    virtual int Count() = 0;
};

// A result with a cursor: what the statements hand to grids and the table objects. A materialised
// result holds every row; an on-demand result (table objects) holds a window of pages and reads
// further rows from its source as the cursor reaches them, so opening never reads the whole result.
class TVXDataSet {
public:
    static constexpr int kPageRows = 128;
    static constexpr int kWindowPages = 8; // rows kept of an on-demand result: 1,024

    std::vector<TVXFieldDef> fields;

    // Filling (engines): rows in pages whose storage is reserved once per page, so a large result
    // is never copied as it grows.
    void AddNull() { Slot(); }
    void AddInt(qlonglong v) { Slot() = Cell(TVXValue::Kind::Int, v); }
    void AddBool(bool v) { Slot() = Cell(TVXValue::Kind::Bool, v ? 1 : 0); }
    void AddFloat(double v)
    {
        TVXCell& c = Slot();
        c.kind = TVXValue::Kind::Float;
        c.num.d = v;
    }
    void AddText(QString&& v)
    {
        TVXCell& c = Slot(); // may start a page
        std::vector<QString>& texts = m_pages.back().texts;
        c = Cell(TVXValue::Kind::Text, qlonglong(texts.size()));
        texts.push_back(std::move(v));
    }
    void AddBytes(const QByteArray& v)
    {
        TVXCell& c = Slot();
        std::vector<QString>& texts = m_pages.back().texts;
        c = Cell(TVXValue::Kind::Bytes, qlonglong(texts.size()));
        texts.push_back(QString::fromLatin1(v));
    }
    void Add(const TVXValue& v);
    // Engines call this after filling all values of a materialised result.
    void Loaded();
    // Engines hand an on-demand result its source after setting the fields; the first page is read.
    void Attach(std::unique_ptr<TVXRowSource> source);

    // Clears rows and fields; the on-demand choice stays.
    void Clear();
    // A layout number no result had yet. An engine that fills the same columns again may give the
    // result the number it had for them before.
    static quint64 NewLayout();
    void SetLayout(quint64 layout) { m_layout = layout; }
    void SetOnDemand(bool on) { m_onDemand = on; }
    bool OnDemand() const { return m_onDemand; }
    // All rows of the result (an on-demand result asks its source once).
    int RecordCount() const;
    // The number of rows of an on-demand result known from elsewhere (kept sums): the source need
    // not count them.
    void SetKnownCount(int rows)
    {
        if (m_source && !m_done)
            m_rows = std::max(rows, m_read);
    }
    bool IsEmpty() const { return m_read == 0 && !HasRow(0); }
    int FieldCount() const { return int(fields.size()); }
    // Changes whenever the fields may have changed (a new result), so callers may keep what they
    // looked up by field name until then.
    quint64 Layout() const { return m_layout; }
    int RecNo() const { return m_row; } // 0-based
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    void First();
    void Last();
    void Next()
    {
        if (HasRow(m_row + 1)) {
            ++m_row;
            m_bof = false;
        } else {
            m_eof = true;
        }
    }
    void Prior();
    void MoveTo(int row);
    int FieldIndex(const QString& name) const; // -1 when missing
    TVXField Field(int index) const
    {
        const Page* p = HasRow(m_row) ? PageOf(m_row) : nullptr;
        return TVXField(&fields[size_t(index)], p ? &p->cells[size_t(m_row - p->first) * fields.size() + size_t(index)] : nullptr,
                        p ? p->texts : m_noTexts);
    }
    // The current row's field; raises when the name is not a column.
    TVXField FieldByName(const QString& name) const;
    // Any row's field; the row must exist.
    TVXField FieldAt(int row, int col) const
    {
        HasRow(row);
        const Page* p = PageOf(row);
        return TVXField(&fields[size_t(col)], &p->cells[size_t(row - p->first) * fields.size() + size_t(col)], p->texts);
    }
    // First row whose field equals the value (text without regard to case); -1.
    int Find(int col, const QVariant& value) const;

private:
    struct Page {
        int first = 0; // row number of the page's first row
        std::vector<TVXCell> cells;
        std::vector<QString> texts;
        int Rows(size_t cols) const { return cols ? int(cells.size() / cols) : 0; }
    };
    static TVXCell Cell(TVXValue::Kind k, qlonglong i)
    {
        TVXCell c;
        c.kind = k;
        c.num.i = i;
        return c;
    }
    TVXCell& Slot()
    {
        const size_t cols = fields.size();
        if (m_pages.empty() || m_pages.back().cells.size() >= cols * kPageRows)
            NewPage(m_pages.empty() ? 0 : m_pages.back().first + kPageRows);
        return m_pages.back().cells.emplace_back();
    }
    void NewPage(int first) const;
    // True when the row exists; brings it into the window when it is not there.
    bool HasRow(int row) const
    {
        if (row < 0)
            return false;
        if (row >= m_winFirst && row < m_read)
            return true;
        return Fetch(row);
    }
    bool Fetch(int row) const;
    bool ReadPage() const;
    void FinishTypes();
    void SkipTo(int row) const;
    void Restart() const;
    const Page* PageOf(int row) const
    {
        const size_t i = size_t(row - m_winFirst) / kPageRows;
        return &m_pages[i];
    }
    bool Matches(const TVXField& f, const QVariant& value, bool text) const;

    // The window of pages; a materialised result keeps all of them. Pages are full but the last.
    mutable std::vector<Page> m_pages;
    mutable std::unique_ptr<TVXRowSource> m_source;
    mutable int m_winFirst = 0;   // first row held
    mutable int m_read = 0;       // rows read so far (the source stands on row m_read - 1)
    mutable int m_rows = -1;      // all rows, once known
    mutable bool m_done = true;   // the source has no further rows
    int m_row = 0;
    bool m_bof = true;
    bool m_eof = true;
    bool m_onDemand = false;
    quint64 m_layout = 0;
    std::vector<QString> m_noTexts;
};

// A named parameter of a statement (":name" in its text).
// Values are held compact: dates become day numbers when they are set.
struct TVXParam {
    QString name;
    TFieldType type = TFieldType::ftUnknown;
    TVXValue value;
    bool bound = false;
};

struct TVXDzoError {
    QString Operation;
    QString SqlText;
    int Code = 0;       // 0 none, -1 engine error, -2 duplicate key
    QString Message;    // class name ": " message
    QString Params;
    int NativeCode = 0;
    void Clear() { *this = TVXDzoError(); }
};

struct TStatistik {
    QString Schluessel; // as first seen
    int Millisekunden = 0;
    int Aufrufe = 0;
    int Fehler = 0;
};

class TVXSqlBase;

class TVXDatabase {
public:
    TVXDatabase();
    virtual ~TVXDatabase();
    TVXDatabase(const TVXDatabase&) = delete;
    TVXDatabase& operator=(const TVXDatabase&) = delete;

    // Connection parameters, "Name=Value" lines; filled before connecting.
    QStringList& Params() { return m_params; }
    const QStringList& Params() const { return m_params; }
    QString ParamValue(const QString& name) const;

    bool Connected() const { return GetConnected(); }
    void SetConnected(bool value);
    virtual bool GetConnected() const = 0;
    virtual void* GetNativeConnection() const = 0;
    virtual bool GetDialectFlag() const { return false; }
    virtual QString GetDatabaseName() const { return ClassName(); }
    virtual QString GetDisplayName() const;
    virtual TVXSqlBase* CreateSql() = 0;
    virtual QString GetTypeName() const { return ClassName(); }
    virtual QString ClassName() const = 0;

    void ChangeOpenCount(bool up);
    int OpenCount() const { return m_openCount; }
    int MaxOpenCount() const { return m_maxOpenCount; }
    void DumpStatistics();

    void AddSql(TVXSqlBase* sql);
    void RemoveSql(TVXSqlBase* sql);

    bool Debug() const { return m_debug; }

    // Transactions: the outermost level begins and ends the engine's transaction, inner ones use
    // savepoints. Prefer TVXTransaction, which ends what it began.
    void StartTransaction();
    void Commit();
    void Rollback();
    int TransactionDepth() const { return m_txDepth; }
    // A step that failed inside an open transaction without a savepoint of its own: the outermost
    // level cannot be committed any more, its commit rolls everything back and throws.
    void MarkRollbackOnly();

protected:
    virtual void DoSetConnected(bool value) = 0;
    virtual void DoStartTransaction() = 0;
    virtual void DoCommit() = 0;
    virtual void DoRollback() = 0;
    // Runs a statement without result on the engine (savepoint commands).
    virtual void DoExecDirect(const QString& sql) = 0;
    // Frees every statement still registered; derived destructors call it while their engine is alive.
    void FreeStatements();

private:
    QStringList m_params;
    bool m_needsDebugUpdate = true;
    bool m_debug = false;
    int m_openCount = 0;
    int m_maxOpenCount = 0;
    std::vector<TVXSqlBase*> m_sqls;
    int m_txDepth = 0;
    bool m_rollbackOnly = false;
    bool m_dumped = false;
};

using TVXSqlEvent = std::function<void(TVXSqlBase*)>;

class TVXSqlBase {
public:
    explicit TVXSqlBase(TVXDatabase* db);
    virtual ~TVXSqlBase();
    TVXSqlBase(const TVXSqlBase&) = delete;
    TVXSqlBase& operator=(const TVXSqlBase&) = delete;

    TVXSqlEvent OnAfterClose, OnAfterExecSql, OnAfterScroll, OnAfterOpen;

    TVXDatabase* Database() const { return m_db; }
    // The class name and a process-wide running number until the owner names the statement.
    QString Name() const { return m_name.isEmpty() ? ClassName() + QString::number(m_number) : m_name; }
    void SetName(const QString& name) { m_name = name; }
    virtual QString ClassName() const = 0;

    void Open();
    void ExecSql();
    void Prepare();
    void Close();
    bool Locate(const QString& fieldName, const QVariant& value);
    virtual void Reset();
    virtual void ClearError();
    virtual QString GetDisplayName() const;

    // Statement text.
    virtual void SetSql(const QStringList& lines);
    void SetSqlText(const QString& text) { SetSql(text.split(QLatin1Char('\n'))); }
    virtual QStringList GetSql() const { return m_sql; }
    QString SqlText() const { return m_sql.join(QLatin1Char('\n')); }
    virtual void AdaptSql();
    // The text a bound open or change last set up, as given before the back-end adapted it: the next
    // one with the same text keeps the parsed and prepared statement. Any new text forgets it.
    const QString& SetUpFor() const { return m_setUpFor; }
    void MarkSetUpFor(const QString& text) { m_setUpFor = text; }

    // Parameters (":name" placeholders of the text; names without regard to case).
    virtual void ClearParams();
    virtual void SetParam(const QString& name, const QVariant& value, TFieldType type);
    // Numbers, booleans and texts skip the variant: rows of bulk changes set them by the thousand.
    template <typename T>
    void SetParam(const QString& name, const T& value, TFieldType type)
    {
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, qlonglong>)
            SetParamValue(name, TVXValue(qlonglong(value)), type);
        else if constexpr (std::is_same_v<T, double>)
            SetParamValue(name, TVXValue(value), type);
        else if constexpr (std::is_same_v<T, bool>)
            SetParamValue(name, TVXValue(value), type);
        else if constexpr (std::is_same_v<T, QString>)
            SetParamValue(name, TVXValue(QString(value)), type);
        else
            SetParam(name, QVariant(value), type);
    }
    void SetParamValue(const QString& name, TVXValue&& value, TFieldType type);
    // A statement run row after row looks each name up once: its place in Params() (-1: none),
    // valid while the text stays, and the value set there.
    int ParamIndex(const QString& name);
    void SetParamValueAt(int index, TVXValue&& value, TFieldType type);
    virtual QString GetParamsText() const;
    const std::vector<TVXParam>& Params() const { return m_params; }
    virtual bool GetParamCheck() const { return m_paramCheck; }
    virtual void SetParamCheck(bool v) { m_paramCheck = v; }

    // Cursor over the result.
    virtual bool GetActive() const { return m_active; }
    virtual bool GetBof() const { return !m_active || m_data.Bof(); }
    virtual bool GetEof() const { return !m_active || m_data.Eof(); }
    virtual int GetRecordCount() const { return m_active ? m_data.RecordCount() : -1; }
    // True when open with at least one row; cheaper than the row count of an on-demand result.
    bool HasRows() const { return m_active && !m_data.IsEmpty(); }
    // Table objects read their rows as the cursor reaches them instead of all at Open.
    void SetFetchOnDemand(bool on) { m_data.SetOnDemand(on); }
    virtual TVXDataSet* GetDataSet() { return &m_data; }
    virtual const std::vector<TVXFieldDef>& GetFields() const { return m_data.fields; }
    virtual TVXField FieldByName(const QString& name) const;
    virtual void First();
    virtual void Last();
    virtual void Next();
    virtual void Prior();

    const TVXDzoError& CurrentError() const { return m_error; }
    const TVXDzoError& LastError() const { return m_lastError; }
    const std::map<QString, TStatistik>& Statistics() const { return m_stats; }
    void DumpStatistics();
    static QString FormatError(const TVXSqlBase* sql, const std::exception& e);
    // Key of the statistics: the first word of the text, else the operation.
    static QString SqlStatKey(const QString& text, const QString& operation);
    bool Debug() const { return m_debug; }

protected:
    virtual void DoOpen() = 0;
    virtual void DoExecSql() = 0;
    virtual void DoPrepare() = 0;
    virtual void DoClose() = 0;
    virtual bool DoLocate(const QString& fieldName, const QVariant& value);
    // Derived destructors call this first: the statistics dump needs the class name.
    void BeforeDestroy();
    // Back-ends record an engine failure before it passes on.
    void RecordError(const QString& operation, const EEngineError& e, int code, bool withSql);
    void Scrolled();
    TVXParam* FindParam(const QString& name);
    // Re-reads the placeholders from the text, keeping values of names still there.
    void ParseParams();

    TVXDataSet m_data;
    bool m_active = false;
    std::vector<TVXParam> m_params;
    size_t m_paramHint = 0;
    bool m_paramsDirty = true;

private:
    void DecideDebug();
    bool Tracing() const;
    void TraceSqlText(bool withParams);
    void TraceFirstRow();
    void Count(const QString& key, int ms, bool failed);
    // The one frame around Open, ExecSql, Prepare and Close: while tracing, the call is timed, traced
    // and counted, and a failure is written and counted before it passes on.
    void Timed(const std::function<void()>& call, const std::function<void(int ms, bool failed)>& timing, const QString& callKey,
               const QString& failKey, bool failureAsError);

    TVXDatabase* m_db;
    QString m_name;
    int m_number = 0;
    QStringList m_sql;
    QString m_setUpFor;
    bool m_debug = false;
    bool m_needsDebugUpdate = true;
    bool m_paramCheck = true;
    std::map<QString, TStatistik> m_stats; // keys in lower case
    TVXDzoError m_error;
    TVXDzoError m_lastError;
};

using TVXDatabaseFactory = std::function<std::unique_ptr<TVXDatabase>()>;

class TVXRegisteredDatabases {
public:
    struct Entry {
        QString typeName;
        TVXDatabaseFactory create;
    };
    void Register(const QString& typeName, TVXDatabaseFactory factory);
    // The first class registered under the name (without regard to case), or none.
    const Entry* FindByTypeName(const QString& name) const;
    int Count() const { return int(m_entries.size()); }
    const Entry& Item(int i) const { return m_entries[size_t(i)]; }

private:
    std::vector<Entry> m_entries;
};

// The process-wide registry; created on first use with the back-ends BDE, ODA, IBS and ADO.
TVXRegisteredDatabases& RegisteredDatabases();

} // namespace px
