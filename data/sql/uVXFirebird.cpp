// The Firebird engine behind the IBS back-end, on the client library's C interface. A file name
// without a host is opened by the embedded engine.
#include "data/sql/uVXEngine.h"
#include "data/sql/uVXSqlBDE.h"


#include <ibase.h>

#include <QByteArray>
#include <cmath>
#include <cstring>

namespace px {

namespace {

constexpr int kMjdOfDayZero = 15018; // 30.12.1899 as Firebird's day count (17.11.1858 = 0)

class FbError : public EngineFailure {
public:
    using EngineFailure::EngineFailure;
};

[[noreturn]] void Throw(const ISC_STATUS* status)
{
    QString text;
    char buf[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p)) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromUtf8(buf);
    }
    bool unique = false;
    int first = 0;
    for (int i = 0; i < 20 && status[i] != isc_arg_end; i += 2) {
        if (status[i] == isc_arg_gds) {
            if (!first)
                first = int(status[i + 1]);
            if (status[i + 1] == isc_unique_key_violation || status[i + 1] == isc_no_dup)
                unique = true;
        } else if (status[i] == isc_arg_cstring) {
            ++i; // three words
        }
    }
    throw FbError(first, text, unique);
}

void Check(const ISC_STATUS* status)
{
    if (status[0] == 1 && status[1] != 0)
        Throw(status);
}

QByteArray Dpb(const QString& user, const QString& password)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    auto add = [&](char tag, const QByteArray& v) {
        dpb.append(tag);
        dpb.append(char(v.size()));
        dpb.append(v);
    };
    add(char(isc_dpb_user_name), (user.isEmpty() ? QStringLiteral("SYSDBA") : user).toUtf8());
    if (!password.isEmpty())
        add(char(isc_dpb_password), password.toUtf8());
    add(char(isc_dpb_lc_ctype), QByteArrayLiteral("UTF8"));
    return dpb;
}

// ":name" placeholders become "?"; the names are kept in order.
QString Positional(const QString& sql, QStringList& names)
{
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            names << sql.mid(i + 1, j - i - 1);
            out += QLatin1Char('?');
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

struct Sqlda {
    std::vector<char> mem;
    XSQLDA* da = nullptr;
    explicit Sqlda(int n) { Resize(n); }
    void Resize(int n)
    {
        mem.assign(XSQLDA_LENGTH(std::max(n, 1)), 0);
        da = reinterpret_cast<XSQLDA*>(mem.data());
        da->version = SQLDA_VERSION1;
        da->sqln = short(std::max(n, 1));
    }
};

class FbDatabase;
class FbRowSource;

class FbQuery : public TVXEngineQuery {
public:
    explicit FbQuery(FbDatabase* db) : m_db(db) {}
    ~FbQuery() override;
    void SetSql(const QString& sql) override
    {
        if (sql == m_sql && m_stmt)
            return;
        Free();
        m_sql = sql;
    }
    void Prepare() override;
    void Exec(const std::vector<TVXParam>& params) override;
    void Fetch(TVXDataSet& into, const std::vector<TVXParam>& params) override;

private:
    void Free();
    void Run(const std::vector<TVXParam>& params, TVXDataSet* into);

    FbDatabase* m_db;
    QString m_sql;
    QStringList m_names;
    isc_stmt_handle m_stmt = 0;
    Sqlda m_in{1};
    Sqlda m_out{1};
};

class FbDatabase : public TVXEngineDatabase {
public:
    ~FbDatabase() override { Close(); }
    void Open(const QString& file, const QString& user, const QString& password) override
    {
        Close();
        ISC_STATUS_ARRAY st;
        const QByteArray path = file.toUtf8();
        const QByteArray dpb = Dpb(user, password);
        isc_attach_database(st, short(path.size()), path.constData(), &m_db, short(dpb.size()), dpb.constData());
        if (st[0] == 1 && st[1]) {
            m_db = 0;
            Throw(st);
        }
    }
    void Close() override
    {
        DetachSources();
        ISC_STATUS_ARRAY st;
        if (m_tx)
            isc_rollback_transaction(st, &m_tx);
        m_tx = 0;
        m_explicit = false;
        if (m_db)
            isc_detach_database(st, &m_db);
        m_db = 0;
    }
    bool IsOpen() const override { return m_db != 0; }
    std::unique_ptr<TVXEngineQuery> CreateQuery() override { return std::make_unique<FbQuery>(this); }
    void StartTransaction() override
    {
        Begin();
        m_explicit = true;
    }
    void Commit() override
    {
        m_explicit = false;
        End(true);
    }
    void Rollback() override
    {
        m_explicit = false;
        End(false);
    }
    void ExecDirect(const QString& sql) override
    {
        const bool own = !m_explicit;
        Begin();
        ISC_STATUS_ARRAY st;
        const QByteArray b = sql.toUtf8();
        isc_dsql_execute_immediate(st, &m_db, &m_tx, 0, b.constData(), SQL_DIALECT_V6, nullptr);
        if (st[0] == 1 && st[1]) {
            if (own)
                End(false);
            Throw(st);
        }
        if (own)
            End(true);
    }
    void* Native() const override { return reinterpret_cast<void*>(uintptr_t(m_db)); }

    // Statements outside an explicit transaction run in one of their own.
    void Begin()
    {
        if (m_tx)
            return;
        ISC_STATUS_ARRAY st;
        static char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
        isc_start_transaction(st, &m_tx, 1, &m_db, short(sizeof tpb), tpb);
        Check(st);
    }
    void End(bool commit)
    {
        if (!m_tx)
            return;
        ISC_STATUS_ARRAY st;
        if (commit)
            isc_commit_transaction(st, &m_tx);
        else
            isc_rollback_transaction(st, &m_tx);
        if (st[0] == 1 && st[1]) {
            if (commit) {
                ISC_STATUS_ARRAY st2;
                isc_rollback_transaction(st2, &m_tx);
            }
            m_tx = 0;
            Throw(st);
        }
        m_tx = 0;
    }
    bool Explicit() const { return m_explicit; }
    // Open cursors end before the attachment does.
    void DetachSources();

    isc_db_handle m_db = 0;
    std::vector<FbRowSource*> m_sources;
    isc_tr_handle m_tx = 0;
    bool m_explicit = false;
};

FbQuery::~FbQuery()
{
    Free();
}

void FbQuery::Free()
{
    if (m_stmt) {
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &m_stmt, DSQL_drop);
        m_stmt = 0;
    }
}

void FbQuery::Prepare()
{
    if (m_stmt)
        return;
    const QString text = Positional(m_sql, m_names);
    ISC_STATUS_ARRAY st;
    isc_dsql_allocate_statement(st, &m_db->m_db, &m_stmt);
    Check(st);
    const bool own = !m_db->Explicit();
    m_db->Begin();
    const QByteArray b = text.toUtf8();
    m_out.Resize(1);
    isc_dsql_prepare(st, &m_db->m_tx, &m_stmt, 0, b.constData(), SQL_DIALECT_V6, m_out.da);
    if (st[0] == 1 && st[1]) {
        ISC_STATUS_ARRAY keep;
        std::memcpy(keep, st, sizeof st);
        Free();
        if (own)
            m_db->End(false);
        Throw(keep);
    }
    if (own)
        m_db->End(true);
    if (m_out.da->sqld > m_out.da->sqln) {
        const int n = m_out.da->sqld;
        m_out.Resize(n);
        isc_dsql_describe(st, &m_stmt, SQL_DIALECT_V6, m_out.da);
        Check(st);
    }
    m_in.Resize(std::max(1, int(m_names.size())));
    isc_dsql_describe_bind(st, &m_stmt, SQL_DIALECT_V6, m_in.da);
    Check(st);
    if (m_in.da->sqld > m_in.da->sqln) {
        const int n = m_in.da->sqld;
        m_in.Resize(n);
        isc_dsql_describe_bind(st, &m_stmt, SQL_DIALECT_V6, m_in.da);
        Check(st);
    }
}

void BindInput(XSQLDA* da, const QStringList& names, const std::vector<TVXParam>& params, std::vector<QByteArray>& buffers,
               std::vector<short>& nulls)
{
    const int n = da->sqld;
    buffers.assign(size_t(n), QByteArray());
    nulls.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& var = da->sqlvar[i];
        const QString name = names.value(i);
        const TVXParam* p = nullptr;
        for (const TVXParam& q : params)
            if (q.name.compare(name, Qt::CaseInsensitive) == 0)
                p = &q;
        const int target = var.sqltype & ~1;
        var.sqlind = &nulls[size_t(i)];
        if (!p || !p->bound || p->value.isNull()) {
            nulls[size_t(i)] = -1;
            var.sqltype = short(target | 1);
            buffers[size_t(i)].resize(std::max<int>(var.sqllen, 8));
            var.sqldata = buffers[size_t(i)].data();
            continue;
        }
        const TVXValue& v = p->value;
        QByteArray& buf = buffers[size_t(i)];
        const TVXValue::Kind kind = v.kind();
        const bool text = kind == TVXValue::Kind::Text || kind == TVXValue::Kind::Bytes;
        if (target == SQL_BOOLEAN) {
            const char b = (text ? v.text().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 : v.toDouble() != 0.0) ? 1 : 0;
            buf = QByteArray(1, b);
            var.sqltype = SQL_BOOLEAN | 1;
            var.sqllen = 1;
        } else if ((target == SQL_TIMESTAMP || target == SQL_TYPE_DATE || target == SQL_TYPE_TIME) && !text) {
            const double dn = v.toDouble();
            ISC_TIMESTAMP ts;
            const double day = std::floor(dn);
            ts.timestamp_date = ISC_DATE(int(day) + kMjdOfDayZero);
            ts.timestamp_time = ISC_TIME(std::llround((dn - day) * 86400.0 * 10000.0));
            buf = QByteArray(reinterpret_cast<const char*>(&ts), sizeof ts);
            var.sqltype = SQL_TIMESTAMP | 1;
            var.sqllen = sizeof ts;
        } else if (kind == TVXValue::Kind::Float) {
            const double d = v.toDouble();
            buf = QByteArray(reinterpret_cast<const char*>(&d), sizeof d);
            var.sqltype = SQL_DOUBLE | 1;
            var.sqllen = sizeof d;
            var.sqlscale = 0;
        } else if (!text) {
            const qint64 d = v.toInt();
            buf = QByteArray(reinterpret_cast<const char*>(&d), sizeof d);
            var.sqltype = SQL_INT64 | 1;
            var.sqllen = sizeof d;
            var.sqlscale = 0;
        } else {
            buf = kind == TVXValue::Kind::Bytes ? v.text().toLatin1() : v.text().toUtf8();
            var.sqltype = SQL_TEXT | 1;
            var.sqllen = short(buf.size());
            var.sqlsubtype = 0;
        }
        if (buf.isEmpty())
            buf.resize(1);
        var.sqldata = buf.data();
    }
}

TFieldType FbFieldType(const XSQLVAR& v, int& size)
{
    size = 0;
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
    case SQL_TEXT:
        size = v.sqllen / 4;
        return TFieldType::ftString;
    case SQL_SHORT: return v.sqlscale < 0 ? TFieldType::ftFloat : TFieldType::ftSmallint;
    case SQL_LONG: return v.sqlscale < 0 ? TFieldType::ftFloat : TFieldType::ftInteger;
    case SQL_INT64: return v.sqlscale < 0 ? TFieldType::ftFloat : TFieldType::ftLargeint;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return TFieldType::ftFloat;
    case SQL_TIMESTAMP: return TFieldType::ftDateTime;
    case SQL_TYPE_DATE: return TFieldType::ftDate;
    case SQL_TYPE_TIME: return TFieldType::ftTime;
    case SQL_BLOB: return v.sqlsubtype == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
    case SQL_BOOLEAN: return TFieldType::ftBoolean;
    default: return TFieldType::ftUnknown;
    }
}

QByteArray ReadBlob(isc_db_handle* db, isc_tr_handle* tx, ISC_QUAD id)
{
    ISC_STATUS_ARRAY st;
    isc_blob_handle h = 0;
    isc_open_blob2(st, db, tx, &h, &id, 0, nullptr);
    Check(st);
    QByteArray out;
    char buf[8192];
    unsigned short got = 0;
    for (;;) {
        const ISC_STATUS r = isc_get_segment(st, &h, &got, sizeof buf, buf);
        if (r != 0 && r != isc_segment)
            break;
        out.append(buf, got);
    }
    isc_close_blob(st, &h);
    return out;
}

// One column of the row just fetched; blobs are read in the transaction the row came from.
TVXValue DecodeValue(const XSQLVAR& var, isc_db_handle* db, isc_tr_handle* tx)
{
    if ((var.sqltype & 1) && *var.sqlind < 0)
        return TVXValue();
    const char* d = var.sqldata;
    const double scale = std::pow(10.0, var.sqlscale);
    switch (var.sqltype & ~1) {
    case SQL_VARYING: {
        short len;
        std::memcpy(&len, d, sizeof len);
        return TVXValue(QString::fromUtf8(d + 2, len));
    }
    case SQL_TEXT:
        return TVXValue(QString::fromUtf8(d, var.sqllen));
    case SQL_SHORT: {
        short v;
        std::memcpy(&v, d, sizeof v);
        return var.sqlscale < 0 ? TVXValue(v * scale) : TVXValue(qlonglong(v));
    }
    case SQL_LONG: {
        ISC_LONG v;
        std::memcpy(&v, d, sizeof v);
        return var.sqlscale < 0 ? TVXValue(v * scale) : TVXValue(qlonglong(v));
    }
    case SQL_INT64: {
        ISC_INT64 v;
        std::memcpy(&v, d, sizeof v);
        return var.sqlscale < 0 ? TVXValue(double(v) * scale) : TVXValue(qlonglong(v));
    }
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, d, sizeof v);
        return TVXValue(double(v));
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, d, sizeof v);
        return TVXValue(double(v));
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, d, sizeof ts);
        return TVXValue(double(int(ts.timestamp_date) - kMjdOfDayZero) + ts.timestamp_time / (86400.0 * 10000.0));
    }
    case SQL_TYPE_DATE: {
        ISC_DATE v;
        std::memcpy(&v, d, sizeof v);
        return TVXValue(double(int(v) - kMjdOfDayZero));
    }
    case SQL_TYPE_TIME: {
        ISC_TIME v;
        std::memcpy(&v, d, sizeof v);
        return TVXValue(double(v) / (86400.0 * 10000.0));
    }
    case SQL_BOOLEAN:
        return TVXValue(*d != 0);
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, d, sizeof id);
        const QByteArray b = ReadBlob(db, tx, id);
        return var.sqlsubtype == 1 ? TVXValue(QString::fromUtf8(b)) : TVXValue(b);
    }
    default:
        return TVXValue();
    }
}

// Output buffers of a described statement, and the fields they give.
void BindOutput(XSQLDA* da, std::vector<std::vector<char>>& bufs, std::vector<short>& nulls, std::vector<TVXFieldDef>& fields)
{
    const int cols = da->sqld;
    bufs.assign(size_t(cols), {});
    nulls.assign(size_t(cols), 0);
    fields.resize(size_t(cols));
    for (int c = 0; c < cols; ++c) {
        XSQLVAR& var = da->sqlvar[c];
        TVXFieldDef& f = fields[size_t(c)];
        f.name = QString::fromUtf8(var.aliasname, var.aliasname_length);
        f.type = FbFieldType(var, f.size);
        bufs[size_t(c)].assign(size_t(var.sqllen) + 2 + 8, 0);
        var.sqldata = bufs[size_t(c)].data();
        var.sqlind = &nulls[size_t(c)];
    }
}


// The rows of an on-demand result: a cursor of its own in a read-only read-committed transaction that
// lives as long as the cursor. Such a transaction locks nothing and holds back no garbage collection,
// and the back-end's own transactions begin and end as before: each row fetched shows what was
// committed when it is reached.
class FbRowSource : public TVXRowSource {
public:
    FbRowSource(FbDatabase* db, const QString& sql, const std::vector<TVXParam>& params)
        : m_db(db), m_text(Positional(sql, m_names)), m_params(params)
    {
        m_db->m_sources.push_back(this);
    }
    ~FbRowSource() override
    {
        if (!m_db)
            return;
        std::erase(m_db->m_sources, this);
        Detach();
    }
    void Start(TVXDataSet& into)
    {
        ISC_STATUS_ARRAY st;
        static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
        isc_start_transaction(st, &m_tx, 1, &m_db->m_db, short(sizeof tpb), tpb);
        Check(st);
        m_stmt = PrepareIn(m_text, m_in, m_out);
        BindOutput(m_out.da, m_outBufs, m_outNulls, into.fields);
        m_fields = &into.fields;
        BindInput(m_in.da, m_names, m_params, m_inBufs, m_inNulls);
        Execute();
    }
    bool Step() override
    {
        if (!m_open)
            return false;
        ISC_STATUS_ARRAY st;
        const ISC_STATUS r = isc_dsql_fetch(st, &m_stmt, SQL_DIALECT_V6, m_out.da);
        if (r == 100) {
            CloseCursor();
            return false;
        }
        if (r != 0)
            Throw(st);
        return true;
    }
    void Read(TVXDataSet& into) override
    {
        for (int c = 0; c < m_out.da->sqld; ++c)
            into.Add(DecodeValue(m_out.da->sqlvar[c], &m_db->m_db, &m_tx));
    }
    TVXField Peek(int col) override
    {
        m_peek = DecodeValue(m_out.da->sqlvar[col], &m_db->m_db, &m_tx);
        return TVXField(&(*m_fields)[size_t(col)], &m_peek);
    }
    void Restart() override
    {
        if (!m_db)
            return;
        CloseCursor();
        Execute();
    }
    int Count() override
    {
        if (!m_db)
            return 0;
        // The engine counts without handing the rows over.
        QString inner = m_text.trimmed();
        while (inner.endsWith(QLatin1Char(';')))
            inner = inner.chopped(1).trimmed();
        Sqlda in{1}, out{1};
        isc_stmt_handle stmt = PrepareIn(QStringLiteral("SELECT count(*) FROM (%1) px_all").arg(inner), in, out);
        std::vector<QByteArray> inBufs;
        std::vector<short> inNulls;
        BindInput(in.da, m_names, m_params, inBufs, inNulls);
        std::vector<std::vector<char>> outBufs;
        std::vector<short> outNulls;
        std::vector<TVXFieldDef> fields;
        BindOutput(out.da, outBufs, outNulls, fields);
        ISC_STATUS_ARRAY st;
        isc_dsql_execute(st, &m_tx, &stmt, SQL_DIALECT_V6, in.da->sqld > 0 ? in.da : nullptr);
        int n = 0;
        if (!(st[0] == 1 && st[1]) && isc_dsql_fetch(st, &stmt, SQL_DIALECT_V6, out.da) == 0)
            n = int(DecodeValue(out.da->sqlvar[0], &m_db->m_db, &m_tx).toInt());
        ISC_STATUS_ARRAY keep;
        std::memcpy(keep, st, sizeof st);
        ISC_STATUS_ARRAY st2;
        isc_dsql_free_statement(st2, &stmt, DSQL_drop);
        Check(keep);
        return n;
    }
    // Ends the cursor and its transaction; the source has no further rows.
    void Detach()
    {
        ISC_STATUS_ARRAY st;
        m_open = false;
        if (m_stmt)
            isc_dsql_free_statement(st, &m_stmt, DSQL_drop);
        m_stmt = 0;
        if (m_tx)
            isc_commit_transaction(st, &m_tx);
        m_tx = 0;
        m_db = nullptr;
    }

private:
    isc_stmt_handle PrepareIn(const QString& text, Sqlda& in, Sqlda& out)
    {
        ISC_STATUS_ARRAY st;
        isc_stmt_handle stmt = 0;
        isc_dsql_allocate_statement(st, &m_db->m_db, &stmt);
        Check(st);
        auto fail = [&] {
            ISC_STATUS_ARRAY keep, st2;
            std::memcpy(keep, st, sizeof st);
            isc_dsql_free_statement(st2, &stmt, DSQL_drop);
            Throw(keep);
        };
        const QByteArray b = text.toUtf8();
        out.Resize(1);
        isc_dsql_prepare(st, &m_tx, &stmt, 0, b.constData(), SQL_DIALECT_V6, out.da);
        if (st[0] == 1 && st[1])
            fail();
        if (out.da->sqld > out.da->sqln) {
            out.Resize(out.da->sqld);
            isc_dsql_describe(st, &stmt, SQL_DIALECT_V6, out.da);
            if (st[0] == 1 && st[1])
                fail();
        }
        in.Resize(std::max(1, int(m_names.size())));
        isc_dsql_describe_bind(st, &stmt, SQL_DIALECT_V6, in.da);
        if (st[0] == 1 && st[1])
            fail();
        if (in.da->sqld > in.da->sqln) {
            in.Resize(in.da->sqld);
            isc_dsql_describe_bind(st, &stmt, SQL_DIALECT_V6, in.da);
            if (st[0] == 1 && st[1])
                fail();
        }
        return stmt;
    }
    void Execute()
    {
        ISC_STATUS_ARRAY st;
        isc_dsql_execute(st, &m_tx, &m_stmt, SQL_DIALECT_V6, m_in.da->sqld > 0 ? m_in.da : nullptr);
        Check(st);
        m_open = true;
    }
    void CloseCursor()
    {
        if (!m_open)
            return;
        m_open = false;
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &m_stmt, DSQL_close);
    }

    FbDatabase* m_db;
    QStringList m_names;
    QString m_text;
    std::vector<TVXParam> m_params;
    isc_tr_handle m_tx = 0;
    isc_stmt_handle m_stmt = 0;
    bool m_open = false;
    Sqlda m_in{1};
    Sqlda m_out{1};
    std::vector<QByteArray> m_inBufs;
    std::vector<short> m_inNulls;
    std::vector<std::vector<char>> m_outBufs;
    std::vector<short> m_outNulls;
    const std::vector<TVXFieldDef>* m_fields = nullptr;
    TVXValue m_peek;
};

void FbDatabase::DetachSources()
{
    while (!m_sources.empty()) {
        FbRowSource* s = m_sources.back();
        m_sources.pop_back();
        s->Detach();
    }
}

void FbQuery::Run(const std::vector<TVXParam>& params, TVXDataSet* into)
{
    Prepare();
    std::vector<QByteArray> inBufs;
    std::vector<short> inNulls;
    BindInput(m_in.da, m_names, params, inBufs, inNulls);
    const bool own = !m_db->Explicit();
    m_db->Begin();
    ISC_STATUS_ARRAY st;
    auto fail = [&](const ISC_STATUS* s) {
        ISC_STATUS_ARRAY keep;
        std::memcpy(keep, s, sizeof keep);
        if (own)
            m_db->End(false);
        Throw(keep);
    };
    XSQLDA* in = m_in.da->sqld > 0 ? m_in.da : nullptr;
    const int cols = m_out.da->sqld;
    if (!into || cols == 0) {
        isc_dsql_execute(st, &m_db->m_tx, &m_stmt, SQL_DIALECT_V6, in);
        if (st[0] == 1 && st[1])
            fail(st);
        if (own)
            m_db->End(true);
        if (into)
            into->Clear();
        return;
    }
    into->Clear();
    std::vector<std::vector<char>> outBufs;
    std::vector<short> outNulls;
    BindOutput(m_out.da, outBufs, outNulls, into->fields);
    isc_dsql_execute(st, &m_db->m_tx, &m_stmt, SQL_DIALECT_V6, in);
    if (st[0] == 1 && st[1])
        fail(st);
    ISC_STATUS r;
    while ((r = isc_dsql_fetch(st, &m_stmt, SQL_DIALECT_V6, m_out.da)) == 0) {
        for (int c = 0; c < cols; ++c)
            into->Add(DecodeValue(m_out.da->sqlvar[c], &m_db->m_db, &m_db->m_tx));
    }
    if (r != 100)
        fail(st);
    isc_dsql_free_statement(st, &m_stmt, DSQL_close);
    if (own)
        m_db->End(true);
    into->Loaded();
    into->First();
}

void FbQuery::Exec(const std::vector<TVXParam>& params)
{
    Run(params, nullptr);
}

void FbQuery::Fetch(TVXDataSet& into, const std::vector<TVXParam>& params)
{
    // Inside an explicit transaction the rows must show its own changes not yet committed, which a
    // cursor of another transaction cannot see: such a result is read whole in that transaction.
    if (!into.OnDemand() || m_db->Explicit()) {
        Run(params, &into);
        return;
    }
    into.Clear();
    auto source = std::make_unique<FbRowSource>(m_db, m_sql, params);
    try {
        source->Start(into);
    } catch (...) {
        into.Clear();
        throw;
    }
    into.Attach(std::move(source));
    into.First();
}

} // namespace

std::unique_ptr<TVXEngineDatabase> CreateFirebirdEngine()
{
    return std::make_unique<FbDatabase>();
}

void CreateFirebirdDatabase(const QString& file, const QString& user, const QString& password)
{
    QString quoted = file;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    QString sql = QStringLiteral("CREATE DATABASE '%1' USER '%2'").arg(quoted, QString(user).replace(QLatin1Char('\''), QStringLiteral("''")));
    if (!password.isEmpty())
        sql += QStringLiteral(" PASSWORD '%1'").arg(QString(password).replace(QLatin1Char('\''), QStringLiteral("''")));
    sql += QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8");
    ISC_STATUS_ARRAY st;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const QByteArray b = sql.toUtf8();
    isc_dsql_execute_immediate(st, &db, &tr, 0, b.constData(), SQL_DIALECT_V6, nullptr);
    if (st[0] == 1 && st[1]) {
        try {
            Throw(st);
        } catch (const EngineFailure& e) {
            throw EEngineError(QStringLiteral("EDBEngineError"), e.text, e.native, false);
        }
    }
    isc_detach_database(st, &db);
}

} // namespace px
