#include "data/financing/uFinanzDb.h"

#include "data/crypto/uDefaultPasswords.h"

#include <sqlcipher/sqlite3.h>

namespace px::data::financing {

namespace {

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

void Prepare(const jet::SqliteEngine& engine, Stmt& st, const QString& sql, const QVariantList& args)
{
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(engine.Handle(), text.constData(), int(text.size()), &st.s, nullptr);
    if (rc != SQLITE_OK)
        engine.Raise(rc);
    for (int i = 0; i < args.size(); ++i) {
        const QVariant& v = args[i];
        const int n = i + 1;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(st.s, n);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::UChar:
            case QMetaType::SChar:
                rc = sqlite3_bind_int64(st.s, n, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(st.s, n, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                // Binary columns (the conditions blocks) stay bytes.
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(st.s, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray b = v.toString().toUtf8();
                rc = sqlite3_bind_text(st.s, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            engine.Raise(rc);
    }
}

QVariant Column(sqlite3_stmt* s, int c)
{
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, c)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, c));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c)));
    default:
        return QVariant();
    }
}

} // namespace

QString EffectivePassword(const QString& password)
{
    return password.isEmpty() ? DefaultDatenbankPasswort() : password;
}

void TFinanzDb::Open(const QString& file, const QString& password)
{
    m_engine.Open(file, EffectivePassword(password));
}

void TFinanzDb::Exec(const QString& sql, const QVariantList& args)
{
    Stmt st;
    Prepare(m_engine, st, sql, args);
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        m_engine.Raise(rc);
}

std::vector<QVariantList> TFinanzDb::Rows(const QString& sql, const QVariantList& args)
{
    Stmt st;
    Prepare(m_engine, st, sql, args);
    std::vector<QVariantList> rows;
    const int n = sqlite3_column_count(st.s);
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row << Column(st.s, c);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        m_engine.Raise(rc);
    return rows;
}

QVariant TFinanzDb::Value(const QString& sql, const QVariantList& args)
{
    const auto rows = Rows(sql, args);
    return rows.empty() || rows.front().isEmpty() ? QVariant() : rows.front().front();
}

qint64 TFinanzDb::LastId() const
{
    return sqlite3_last_insert_rowid(m_engine.Handle());
}

bool TFinanzDb::HasTable(const QString& name)
{
    return Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {name}).toInt() > 0;
}

QStringList TFinanzDb::Columns(const QString& table)
{
    QStringList out;
    // PRAGMA takes no bound values; the name is quoted as an identifier.
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    for (const QVariantList& r : Rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted)))
        out << r.value(1).toString();
    return out;
}

TFinanzTransaction::TFinanzTransaction(TFinanzDb& db) : m_db(db)
{
    m_db.Exec(QStringLiteral("SAVEPOINT px_fin"));
}

TFinanzTransaction::~TFinanzTransaction()
{
    if (m_open) {
        sqlite3_exec(m_db.Handle(), "ROLLBACK TO px_fin", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db.Handle(), "RELEASE px_fin", nullptr, nullptr, nullptr);
    }
}

void TFinanzTransaction::Commit()
{
    m_db.Exec(QStringLiteral("RELEASE px_fin"));
    m_open = false;
}

} // namespace px::data::financing
