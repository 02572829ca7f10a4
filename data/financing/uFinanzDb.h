#pragma once
// A connection of its own to a keyed data file for the financing tables and the file maintenance:
// statements with bound values, rows as variant lists, a scoped transaction.
#include "data/jet/uJetSqlite.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace px::data::financing {

class TFinanzDb {
public:
    // An empty password stands for the installation's data-file password.
    void Open(const QString& file, const QString& password);
    void Close() { m_engine.Close(); }
    bool IsOpen() const { return m_engine.IsOpen(); }
    sqlite3* Handle() const { return m_engine.Handle(); }
    const QString& FileName() const { return m_engine.FileName(); }
    jet::SqliteEngine& Engine() { return m_engine; }

    // SQLite text with "?" placeholders, every value bound.
    void Exec(const QString& sql, const QVariantList& args = {});
    std::vector<QVariantList> Rows(const QString& sql, const QVariantList& args = {});
    // The first column of the first row; an invalid variant when there is none.
    QVariant Value(const QString& sql, const QVariantList& args = {});
    qint64 LastId() const;
    bool HasTable(const QString& name);
    QStringList Columns(const QString& table);

private:
    jet::SqliteEngine m_engine;
};

QString EffectivePassword(const QString& password);

// Commits on Commit(); rolls back when left without it (also through an exception).
class TFinanzTransaction {
public:
    explicit TFinanzTransaction(TFinanzDb& db);
    ~TFinanzTransaction();
    TFinanzTransaction(const TFinanzTransaction&) = delete;
    TFinanzTransaction& operator=(const TFinanzTransaction&) = delete;
    void Commit();

private:
    TFinanzDb& m_db;
    bool m_open = true;
};

} // namespace px::data::financing
