#define SQLITE_HAS_CODEC 1
#include "data/jet/uJetSqlite.h"

#include "base/NumberDate.h"
#include "data/jet/uJetCipherKey.h"

#include <sqlcipher/sqlite3.h>

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace px::jet {

SqliteError::SqliteError(int extendedCode, const QString& message)
    : EngineFailure(extendedCode, message,
                    extendedCode == SQLITE_CONSTRAINT_UNIQUE || extendedCode == SQLITE_CONSTRAINT_PRIMARYKEY),
      code(extendedCode)
{
}

// ====================================================================== statement cache

// Statements a connection prepared and let go, kept reset and unbound for the next user of the same
// text: row-by-row work prepares each of its statements once per connection instead of once per row.
// A statement in use is never here, so a nested use of the same text prepares one of its own.
class StatementCache {
public:
    ~StatementCache() { Clear(); }

    sqlite3_stmt* Take(const QString& sql, bool native, Rewritten& rewritten)
    {
        for (size_t i = m_idle.size(); i-- > 0;) {
            Entry& e = m_idle[i];
            if (e.native == native && e.sql == sql) {
                sqlite3_stmt* st = e.stmt;
                rewritten = std::move(e.rewritten);
                m_idle.erase(m_idle.begin() + qsizetype(i));
                return st;
            }
        }
        return nullptr;
    }

    void Put(const QString& sql, bool native, const Rewritten& rewritten, sqlite3_stmt* st)
    {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (m_idle.size() >= kCapacity) {
            sqlite3_finalize(m_idle.front().stmt);
            m_idle.erase(m_idle.begin());
        }
        m_idle.push_back({sql, native, rewritten, st});
    }

    void Clear()
    {
        for (Entry& e : m_idle)
            sqlite3_finalize(e.stmt);
        m_idle.clear();
    }

    size_t Size() const { return m_idle.size(); }

    // The field type of a declared column type: a connection sees few distinct ones, read anew at
    // every open of a statement.
    TFieldType DeclType(const char* decl, int& size)
    {
        const QByteArray key = QByteArray::fromRawData(decl, qsizetype(std::strlen(decl)));
        const auto it = m_decls.constFind(key);
        if (it != m_decls.constEnd()) {
            size = it->second;
            return it->first;
        }
        const TFieldType t = FieldTypeFromDecl(QString::fromUtf8(key), size);
        m_decls.insert(QByteArray(decl), {t, size});
        return t;
    }

private:
    QHash<QByteArray, std::pair<TFieldType, int>> m_decls;
    static constexpr size_t kCapacity = 64;
    struct Entry {
        QString sql;
        bool native;
        Rewritten rewritten;
        sqlite3_stmt* stmt;
    };
    std::vector<Entry> m_idle; // least recently let go first
};

// ====================================================================== engine

SqliteEngine::~SqliteEngine()
{
    for (SqliteStatement* c : m_cursors)
        c->m_registered = false;
    Close();
}

void SqliteEngine::RemoveCursor(SqliteStatement* s)
{
    for (auto it = m_cursors.begin(); it != m_cursors.end(); ++it)
        if (*it == s) {
            m_cursors.erase(it);
            return;
        }
}

bool SqliteEngine::ParkCursors()
{
    bool any = false;
    for (SqliteStatement* c : m_cursors)
        if (c->m_stmt && c->m_pos > 0 && !c->m_parked) {
            sqlite3_reset(c->m_stmt);
            c->m_parked = true;
            any = true;
        }
    return any;
}

void SqliteEngine::Raise(int rc) const
{
    const int ext = m_db ? sqlite3_extended_errcode(m_db) : rc;
    const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw SqliteError(ext ? ext : rc, msg);
}

void SqliteEngine::Open(const QString& file, const QString& key)
{
    Close();
    const QByteArray path = file.toUtf8();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_db = db;
    if (rc != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        m_db = nullptr;
        throw SqliteError(rc, msg);
    }
    // Set before the first read: a writer of another program holds the file for a moment, and the key
    // check would otherwise fail at once as if the key were wrong.
    sqlite3_busy_timeout(m_db, kBusyMs);
    if (!key.isEmpty()) {
        const QByteArray k = CipherKey(m_db, key);
        rc = sqlite3_key(m_db, k.constData(), int(k.size()));
        if (rc != SQLITE_OK) {
            const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
            Close();
            throw SqliteError(rc, msg);
        }
    }
    // The key is only checked on the first read.
    rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int ext = sqlite3_extended_errcode(m_db);
        const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
        Close();
        throw SqliteError(ext, msg);
    }
    m_file = file;
    m_cache = std::make_shared<StatementCache>();
    SetJournal();
    RegisterJet();
}

void SqliteEngine::SetJournal()
{
    // A commit is durable when it returns, at the cost of one sync of the write-ahead journal; the
    // mode stays in the file, so later opens write nothing. A file that cannot change its mode
    // (read-only media) keeps the one it has.
    sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // Savepoints keep their undo pages in memory, not in a file each time (SQLCipher still encrypts
    // them, which is why long runs go without one per row where they can).
    sqlite3_exec(m_db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    // Pages are decrypted once: the cache may hold a household's whole file and what a large import
    // adds to it within its one transaction, whose pages would otherwise go out to the journal and
    // be read and decrypted again (it fills only as pages are read or written).
    sqlite3_exec(m_db, QByteArray("PRAGMA cache_size=-" + QByteArray::number(kCacheKiB)).constData(), nullptr, nullptr, nullptr);
}

bool SqliteEngine::Checkpoint(QString* reason)
{
    if (!m_db)
        return true;
    // A read under way on this connection would block the checkpoint.
    ParkCursors();
    int log = 0, done = 0;
    const int rc = sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_TRUNCATE, &log, &done);
    // Another reader may keep the journal from being emptied; what counts is that every committed
    // page reached the file.
    if (rc == SQLITE_OK || (rc == SQLITE_BUSY && log >= 0 && done == log))
        return true;
    if (reason)
        *reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

void SqliteEngine::DropStatements()
{
    if (m_cache)
        m_cache->Clear();
}

size_t SqliteEngine::CachedStatements() const
{
    return m_cache ? m_cache->Size() : 0;
}

void SqliteEngine::Close()
{
    // Statements still out are finalized by their owners, not given back to a closed connection.
    DropStatements();
    m_cache.reset();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void SqliteEngine::RegisterJet()
{
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    static const Fn fns[] = {
        {"iif", 3, fnIIf, true}, {"switch", -1, fnSwitch, true}, {"jet_isnull", 1, fnIsNull, true},
        {"nz", 1, fnNz, true}, {"nz", 2, fnNz, true}, {"datevalue", 1, fnDateValue, true},
        {"timevalue", 1, fnTimeValue, true}, {"format", 1, fnFormat, true}, {"format", 2, fnFormat, true},
        {"str", 1, fnStr, true}, {"int", 1, fnInt, true}, {"val", 1, fnVal, true}, {"mid", 2, fnMid, true},
        {"mid", 3, fnMid, true}, {"jet_left", 2, fnLeft, true}, {"jet_right", 2, fnRight, true},
        {"len", 1, fnLen, true}, {"instr", 2, fnInStr, true}, {"instr", 3, fnInStr, true},
        {"ucase", 1, fnUCase, true}, {"lcase", 1, fnLCase, true}, {"upper", 1, fnUCase, true},
        {"lower", 1, fnLCase, true}, {"day", 1, fnDay, true}, {"month", 1, fnMonth, true},
        {"year", 1, fnYear, true}, {"now", 0, fnNow, false}, {"date", 0, fnDate, false},
        {"like", 2, fnLike, true}, {"like", 3, fnLike, true}, {"jet_likeany", -1, fnLikeAny, true},
    };
    for (const Fn& f : fns) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function(m_db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr);
    }
    sqlite3_create_function(m_db, "first", 1, SQLITE_UTF8, nullptr, nullptr, stepFirst, finalFirstLast);
    sqlite3_create_function(m_db, "last", 1, SQLITE_UTF8, nullptr, nullptr, stepLast, finalFirstLast);
    sqlite3_create_collation(m_db, "JETNOCASE", SQLITE_UTF8, nullptr, collateJet);
}

void SqliteEngine::ExecNative(const QString& sql)
{
    const QByteArray b = sql.toUtf8();
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, b.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw SqliteError(sqlite3_extended_errcode(m_db), msg);
    }
}

void SqliteEngine::Exec(const QString& jetSql)
{
    // Scripts and table rebuilds cannot run again after a partial failure: make way first.
    ParkCursors();
    DropStatements();
    const Rewritten r = RewriteJetSql(jetSql);
    if (r.alterColumn)
        AlterColumn(r);
    else
        ExecNative(r.sql);
}

void SqliteEngine::AlterColumn(const Rewritten& r)
{
    // SQLite cannot change a column's type: rebuild the table from its own CREATE text with the
    // column's type replaced, keeping rows, indexes and triggers.
    sqlite3_stmt* st = nullptr;
    auto fetchSql = [&](const char* q, const QString& arg) {
        QStringList out;
        const QByteArray b = QByteArray(q);
        if (sqlite3_prepare_v2(m_db, b.constData(), -1, &st, nullptr) != SQLITE_OK)
            Raise(SQLITE_ERROR);
        const QByteArray a = arg.toUtf8();
        sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    };
    const QStringList create = fetchSql("SELECT sql FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE", r.table);
    if (create.isEmpty())
        throw SqliteError(SQLITE_ERROR, QStringLiteral("no such table: %1").arg(r.table));
    const QStringList others = fetchSql(
        "SELECT sql FROM sqlite_master WHERE type IN ('index','trigger') AND tbl_name=?1 COLLATE NOCASE AND sql IS NOT NULL",
        r.table);

    std::vector<Token> v = Tokenize(create.front());
    size_t open = 0;
    while (open < v.size() && !IsOp(v[open], "("))
        ++open;
    const size_t close = MatchingClose(v, open);
    bool found = false;
    QStringList defs;
    for (const auto& [a, b] : SplitTopLevel(v, open + 1, close)) {
        const size_t n = NextSig(v, a);
        if (n < b && Unquote(v[n]).compare(r.column, Qt::CaseInsensitive) == 0) {
            // Keep the column's constraints (NOT NULL, DEFAULT, ...), replace its type.
            size_t t = NextSig(v, n + 1);
            size_t rest = t;
            if (t < b && v[t].type == Tok::Ident) {
                rest = t + 1;
                while (rest < b && (v[rest].type == Tok::Ident || v[rest].type == Tok::Space) && !Is(v[rest], "NOT")
                       && !Is(v[rest], "NULL") && !Is(v[rest], "DEFAULT") && !Is(v[rest], "PRIMARY") && !Is(v[rest], "UNIQUE")
                       && !Is(v[rest], "CONSTRAINT") && !Is(v[rest], "REFERENCES") && !Is(v[rest], "CHECK"))
                    ++rest;
                const size_t p = NextSig(v, rest);
                if (p < b && IsOp(v[p], "(")) {
                    size_t q = p;
                    while (q < b && !IsOp(v[q], ")"))
                        ++q;
                    rest = q + 1;
                    // the COLLATE of the old type follows its size
                    size_t c = NextSig(v, rest);
                    if (c < b && Is(v[c], "COLLATE"))
                        rest = NextSig(v, c + 1) + 1;
                }
            }
            defs << Join(v, a, n + 1) + QLatin1Char(' ') + r.columnType + QLatin1Char(' ') + Join(v, rest, b).trimmed();
            found = true;
        } else {
            defs << Join(v, a, b);
        }
    }
    if (!found)
        throw SqliteError(SQLITE_ERROR, QStringLiteral("no such column: %1").arg(r.column));
    const QString tmp = QStringLiteral("px_rebuild_") + r.table;
    const QString newCreate = QStringLiteral("CREATE TABLE %1 (%2)").arg(IdentQuote(tmp), defs.join(QLatin1Char(',')));
    ExecNative(QStringLiteral("SAVEPOINT px_alter"));
    try {
        ExecNative(newCreate);
        ExecNative(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(IdentQuote(tmp), IdentQuote(r.table)));
        ExecNative(QStringLiteral("DROP TABLE %1").arg(IdentQuote(r.table)));
        ExecNative(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(IdentQuote(tmp), IdentQuote(r.table)));
        for (const QString& s : others)
            ExecNative(s);
        ExecNative(QStringLiteral("RELEASE px_alter"));
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK TO px_alter; RELEASE px_alter;", nullptr, nullptr, nullptr);
        throw;
    }
}

// ====================================================================== statement

SqliteStatement::~SqliteStatement()
{
    if (m_registered)
        m_engine->RemoveCursor(this);
    Finalize();
}

void SqliteStatement::Finalize()
{
    if (m_stmt) {
        if (const auto cache = m_cache.lock())
            cache->Put(m_jetSql, m_native, m_rewritten, m_stmt);
        else
            sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    // Another statement may later lie at the same address: its column texts are compared anew.
    m_describedStmt = nullptr;
    m_cache.reset();
    m_paramIndex.clear();
    m_boundTo = nullptr;
}

void SqliteStatement::SetSql(const QString& jetSql, bool native)
{
    if (jetSql == m_jetSql && native == m_native && (m_stmt || m_multi))
        return;
    Finalize();
    m_jetSql = jetSql;
    m_native = native;
    m_multi = false;
}

void SqliteStatement::Prepare()
{
    if (m_stmt || m_multi)
        return;
    m_cache = m_engine->m_cache;
    if (const auto cache = m_cache.lock()) {
        m_stmt = cache->Take(m_jetSql, m_native, m_rewritten);
        if (m_stmt)
            return;
    }
    if (m_native) {
        m_rewritten = Rewritten();
        m_rewritten.sql = m_jetSql;
    } else {
        m_rewritten = RewriteJetSql(m_jetSql);
    }
    if (m_rewritten.alterColumn) {
        m_multi = true;
        return;
    }
    const QByteArray b = m_rewritten.sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_engine->Handle(), b.constData(), int(b.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        m_engine->Raise(rc);
    // Text after the first statement: run it all through Exec (DDL scripts).
    if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";") {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_multi = true;
    }
}

void SqliteStatement::Bind(const std::vector<TVXParam>& params, int boolTrue)
{
    if (!m_stmt)
        return;
    const int count = sqlite3_bind_parameter_count(m_stmt);
    if (m_boundTo != &params || int(m_paramIndex.size()) != count) {
        m_paramIndex.assign(size_t(count), -1);
        for (int i = 1; i <= count; ++i) {
            const char* nm = sqlite3_bind_parameter_name(m_stmt, i);
            if (!nm)
                continue;
            const QString name = QString::fromUtf8(nm + 1);
            for (size_t k = 0; k < params.size(); ++k)
                if (params[k].name.compare(name, Qt::CaseInsensitive) == 0) {
                    m_paramIndex[size_t(i - 1)] = int(k);
                    break;
                }
        }
        m_boundTo = &params;
    }
    m_texts.resize(size_t(count));
    for (int i = 1; i <= count; ++i) {
        const int k = m_paramIndex[size_t(i - 1)];
        if (k < 0 || !params[size_t(k)].bound || params[size_t(k)].value.isNull()) {
            sqlite3_bind_null(m_stmt, i);
            continue;
        }
        const TVXParam& p = params[size_t(k)];
        const TVXValue& v = p.value;
        switch (v.kind()) {
        case TVXValue::Kind::Null:
            sqlite3_bind_null(m_stmt, i);
            break;
        case TVXValue::Kind::Bool:
            sqlite3_bind_int(m_stmt, i, v.toInt() ? boolTrue : 0);
            break;
        case TVXValue::Kind::Int:
            sqlite3_bind_int64(m_stmt, i, v.toInt());
            break;
        case TVXValue::Kind::Float:
            sqlite3_bind_double(m_stmt, i, v.toDouble());
            break;
        case TVXValue::Kind::Bytes: {
            const QByteArray b = v.text().toLatin1();
            sqlite3_bind_blob(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case TVXValue::Kind::Text: {
            const QString& s = v.text();
            if (p.type == TFieldType::ftBoolean) {
                sqlite3_bind_int(m_stmt, i, (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.toInt() != 0) ? boolTrue : 0);
                break;
            }
            // The bytes live in the statement until the next bind, in a buffer that is reused: SQLite
            // need not copy them and no allocation happens per row.
            QByteArray& b = m_texts[size_t(i - 1)];
            b.resize(qsizetype(m_utf8.requiredSpace(s.size())));
            char* end = m_utf8.appendToBuffer(b.data(), s);
            const int len = int(end - b.constData());
            sqlite3_bind_text(m_stmt, i, b.constData(), len, SQLITE_STATIC);
            break;
        }
        }
    }
}

void SqliteStatement::Exec()
{
    if (m_multi) {
        m_engine->Exec(m_jetSql);
        return;
    }
    Prepare();
    int rc = sqlite3_step(m_stmt);
    // A statement refused for reads under way (a DROP, a VACUUM, or a write while the reads still see
    // the file as it was before another connection committed) changed nothing: make way, once.
    const bool veraltet = (rc & 0xff) == SQLITE_BUSY && sqlite3_extended_errcode(m_engine->Handle()) == SQLITE_BUSY_SNAPSHOT;
    if (rc != SQLITE_DONE && rc != SQLITE_ROW && (rc == SQLITE_LOCKED || rc == SQLITE_ERROR || veraltet) && m_engine->ParkCursors()) {
        sqlite3_reset(m_stmt);
        rc = sqlite3_step(m_stmt);
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const SqliteError e(sqlite3_extended_errcode(m_engine->Handle()), QString::fromUtf8(sqlite3_errmsg(m_engine->Handle())));
        sqlite3_reset(m_stmt);
        throw e;
    }
    sqlite3_reset(m_stmt);
}

void SqliteStatement::Describe(TVXDataSet& into)
{
    Prepare();
    if (m_multi)
        throw SqliteError(SQLITE_MISUSE, QStringLiteral("Die Anweisung liefert keine Datensätze."));
    DescribeColumns(into);
    m_pos = 0;
    m_parked = false;
    if (!m_registered) {
        m_engine->AddCursor(this);
        m_registered = true;
    }
}

void SqliteStatement::DescribeColumns(TVXDataSet& into)
{
    const int cols = sqlite3_column_count(m_stmt);
    if (!DescribedAgain(cols)) {
        m_described.assign(size_t(cols), TVXFieldDef());
        m_describedFrom.resize(size_t(2 * cols));
        m_describedAt.resize(size_t(2 * cols));
        const auto cache = m_cache.lock();
        for (int c = 0; c < cols; ++c) {
            TVXFieldDef& f = m_described[size_t(c)];
            const char* name = sqlite3_column_name(m_stmt, c);
            f.name = QString::fromUtf8(name);
            const char* decl = sqlite3_column_decltype(m_stmt, c);
            if (decl)
                f.type = cache ? cache->DeclType(decl, f.size) : FieldTypeFromDecl(QString::fromUtf8(decl), f.size);
            m_describedFrom[size_t(2 * c)] = QByteArray(name ? name : "");
            m_describedFrom[size_t(2 * c + 1)] = decl ? QByteArray(decl) : QByteArray();
            m_describedAt[size_t(2 * c)] = name;
            m_describedAt[size_t(2 * c + 1)] = decl;
        }
        m_describedStmt = m_stmt;
        m_describedLayout = TVXDataSet::NewLayout();
    }
    into.fields = m_described;
    // The same columns keep their layout number, so that those who looked them up by name need not again.
    into.SetLayout(m_describedLayout);
}

bool SqliteStatement::Step()
{
    int rc = m_parked ? SQLITE_ABORT : sqlite3_step(m_stmt);
    m_parked = false;
    if ((rc & 0xff) == SQLITE_ABORT) {
        // The engine or a rollback ended the read: run it again and step back to where it stood.
        sqlite3_reset(m_stmt);
        const qint64 target = m_pos;
        for (m_pos = 0; m_pos < target && (rc = sqlite3_step(m_stmt)) == SQLITE_ROW;)
            ++m_pos;
        if (m_pos == target)
            rc = sqlite3_step(m_stmt);
    }
    if (rc == SQLITE_ROW) {
        ++m_pos;
        return true;
    }
    if (rc == SQLITE_DONE)
        return false;
    const SqliteError e(sqlite3_extended_errcode(m_engine->Handle()), QString::fromUtf8(sqlite3_errmsg(m_engine->Handle())));
    Rewind();
    throw e;
}

void SqliteStatement::Rewind()
{
    if (m_stmt)
        sqlite3_reset(m_stmt);
    m_pos = 0;
    m_parked = false;
}

TVXValue SqliteStatement::Column(int c)
{
    sqlite3_value* val = sqlite3_column_value(m_stmt, c);
    switch (sqlite3_value_type(val)) {
    case SQLITE_NULL: return TVXValue();
    case SQLITE_INTEGER: return TVXValue(qlonglong(sqlite3_value_int64(val)));
    case SQLITE_FLOAT: return TVXValue(sqlite3_value_double(val));
    case SQLITE_BLOB:
        return TVXValue(QByteArray(static_cast<const char*>(sqlite3_value_blob(val)), sqlite3_value_bytes(val)));
    default:
        return TVXValue(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(val)), sqlite3_value_bytes(val)));
    }
}

void SqliteStatement::ReadRow(TVXDataSet& into)
{
    const int cols = int(into.fields.size());
    for (int c = 0; c < cols; ++c) {
        TVXFieldDef& f = into.fields[size_t(c)];
        // One value handle per cell: each column call looks the column up again. The handle is
        // unprotected, which is safe because a connection is only ever used by one thread.
        sqlite3_value* val = sqlite3_column_value(m_stmt, c);
        const int t = sqlite3_value_type(val);
        // A column without a declared type takes the type of its first value.
        if (f.type == TFieldType::ftUnknown && t != SQLITE_NULL) {
            f.type = t == SQLITE_INTEGER ? TFieldType::ftInteger
                   : t == SQLITE_FLOAT   ? TFieldType::ftFloat
                   : t == SQLITE_BLOB    ? TFieldType::ftBlob
                                         : TFieldType::ftString;
            if (f.type == TFieldType::ftString)
                f.size = 255;
        }
        switch (t) {
        case SQLITE_NULL:
            into.AddNull();
            break;
        case SQLITE_INTEGER:
            if (f.type == TFieldType::ftBoolean)
                into.AddBool(sqlite3_value_int64(val) != 0);
            else if (f.type == TFieldType::ftFloat || f.type == TFieldType::ftDateTime || f.type == TFieldType::ftCurrency)
                into.AddFloat(double(sqlite3_value_int64(val)));
            else
                into.AddInt(sqlite3_value_int64(val));
            break;
        case SQLITE_FLOAT:
            into.AddFloat(sqlite3_value_double(val));
            break;
        case SQLITE_BLOB:
            into.AddBytes(QByteArray(static_cast<const char*>(sqlite3_value_blob(val)), sqlite3_value_bytes(val)));
            break;
        default:
            into.AddText(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(val)), sqlite3_value_bytes(val)));
        }
    }
}

bool SqliteStatement::DescribedAgain(int cols)
{
    if (m_described.size() != size_t(cols))
        return false;
    const bool selbe = m_stmt == m_describedStmt;
    for (int c = 0; c < cols; ++c) {
        const char* name = sqlite3_column_name(m_stmt, c);
        const char* decl = sqlite3_column_decltype(m_stmt, c);
        // The statement keeps its texts where they were until it is prepared anew.
        if (selbe && name == m_describedAt[size_t(2 * c)] && decl == m_describedAt[size_t(2 * c + 1)])
            continue;
        const QByteArray& n = m_describedFrom[size_t(2 * c)];
        const QByteArray& d = m_describedFrom[size_t(2 * c + 1)];
        if (!name || n != name || (decl ? d.isNull() || d != decl : !d.isNull()))
            return false;
        m_describedAt[size_t(2 * c)] = name;
        m_describedAt[size_t(2 * c + 1)] = decl;
    }
    m_describedStmt = m_stmt;
    return true;
}

void SqliteStatement::Fetch(TVXDataSet& into)
{
    into.Clear();
    Describe(into);
    try {
        for (bool erste = true; Step(); erste = false) {
            // A change of the table's columns prepares the statement anew at its first step.
            if (erste && sqlite3_column_count(m_stmt) != into.FieldCount()) {
                into.Clear();
                DescribeColumns(into);
            }
            ReadRow(into);
        }
    } catch (...) {
        into.Clear();
        throw;
    }
    Rewind();
    into.Loaded();
    into.First();
}

} // namespace px::jet

// ====================================================================== engine interface

namespace px {

namespace {

// The rows of an on-demand result: a statement of its own that stays on its row between reads.
// The statement without its closing ORDER BY, when it has one outside brackets, quotes and
// sub-selects and no LIMIT follows it (there the order decides which rows are left).
QString WithoutFinalOrder(const QString& sql)
{
    const std::vector<jet::Token> v = jet::Tokenize(sql);
    int tiefe = 0;
    size_t order = v.size();
    bool limit = false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (jet::IsOp(v[i], "("))
            ++tiefe;
        else if (jet::IsOp(v[i], ")"))
            --tiefe;
        else if (tiefe == 0 && jet::Is(v[i], "ORDER") && jet::NextSig(v, i + 1) < v.size() && jet::Is(v[jet::NextSig(v, i + 1)], "BY")) {
            order = i;
            limit = false;
        } else if (tiefe == 0 && order < v.size() && jet::Is(v[i], "LIMIT"))
            limit = true;
    }
    return order == v.size() || limit ? sql : jet::Join(v, 0, order).trimmed();
}

class JetRowSource : public TVXRowSource {
public:
    JetRowSource(jet::SqliteEngine* e, const QString& sql, const std::vector<TVXParam>& params)
        : m_engine(e), m_sql(sql), m_params(params), m_stmt(e)
    {
    }
    void Start(TVXDataSet& into)
    {
        m_stmt.SetSql(m_sql);
        m_stmt.Prepare();
        m_stmt.Bind(m_params, -1);
        m_stmt.Describe(into);
        m_fields = &into.fields;
    }
    bool Step() override { return m_stmt.Step(); }
    void Read(TVXDataSet& into) override { m_stmt.ReadRow(into); }
    TVXField Peek(int col) override
    {
        m_peek = m_stmt.Column(col);
        return TVXField(&(*m_fields)[size_t(col)], &m_peek);
    }
    void Restart() override { m_stmt.Rewind(); }
    int Count() override
    {
        // The engine counts a plain table without visiting its rows.
        QString inner = m_stmt.NativeSql().trimmed();
        while (inner.endsWith(QLatin1Char(';')))
            inner = inner.chopped(1).trimmed();
        // An ordered statement would be read whole, row by row, only to be counted.
        inner = WithoutFinalOrder(inner);
        jet::SqliteStatement count(m_engine);
        count.SetSql(QStringLiteral("SELECT count(*) FROM (%1)").arg(inner), true);
        count.Prepare();
        count.Bind(m_params, -1);
        TVXDataSet d;
        count.Fetch(d);
        return d.Field(0).AsInteger();
    }

private:
    jet::SqliteEngine* m_engine;
    QString m_sql;
    std::vector<TVXParam> m_params;
    jet::SqliteStatement m_stmt;
    const std::vector<TVXFieldDef>* m_fields = nullptr;
    TVXValue m_peek;
};

class JetQuery : public TVXEngineQuery {
public:
    explicit JetQuery(jet::SqliteEngine* e) : m_engine(e), m_stmt(e) {}
    void SetSql(const QString& sql) override
    {
        m_sql = sql;
        m_stmt.SetSql(sql);
    }
    void Prepare() override { m_stmt.Prepare(); }
    void Exec(const std::vector<TVXParam>& params) override
    {
        m_stmt.Prepare();
        m_stmt.Bind(params, -1);
        m_stmt.Exec();
    }
    void Fetch(TVXDataSet& into, const std::vector<TVXParam>& params) override
    {
        if (!into.OnDemand()) {
            m_stmt.Prepare();
            m_stmt.Bind(params, -1);
            m_stmt.Fetch(into);
            return;
        }
        into.Clear();
        auto source = std::make_unique<JetRowSource>(m_engine, m_sql, params);
        source->Start(into);
        into.Attach(std::move(source));
        into.First();
    }

private:
    jet::SqliteEngine* m_engine;
    QString m_sql;
    jet::SqliteStatement m_stmt;
};

class JetDatabase : public TVXEngineDatabase {
public:
    void Open(const QString& file, const QString&, const QString& password) override { m_engine.Open(file, password); }
    void Close() override { m_engine.Close(); }
    bool IsOpen() const override { return m_engine.IsOpen(); }
    std::unique_ptr<TVXEngineQuery> CreateQuery() override { return std::make_unique<JetQuery>(&m_engine); }
    void StartTransaction() override { m_engine.ExecNative(QStringLiteral("BEGIN")); }
    void Commit() override { m_engine.ExecNative(QStringLiteral("COMMIT")); }
    void Rollback() override { m_engine.ExecNative(QStringLiteral("ROLLBACK")); }
    void ExecDirect(const QString& sql) override { m_engine.ExecNative(sql); }
    void* Native() const override { return m_engine.Handle(); }
    bool Checkpoint(QString* reason) override { return m_engine.Checkpoint(reason); }

private:
    jet::SqliteEngine m_engine;
};

} // namespace

std::unique_ptr<TVXEngineDatabase> CreateJetEngine()
{
    return std::make_unique<JetDatabase>();
}

} // namespace px
