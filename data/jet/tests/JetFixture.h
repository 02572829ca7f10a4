#pragma once
// A real database file in a temporary folder, reached through a registered back-end.
#include "data/sql/uVXSqlEngine.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace px::test {

inline std::unique_ptr<TVXDatabase> ConnectJet(const QString& type, const QString& file, const QString& password = QString(),
                                               const QString& driver = QStringLiteral("MSACCESS"))
{
    const TVXRegisteredDatabases::Entry* e = RegisteredDatabases().FindByTypeName(type);
    if (!e)
        return nullptr;
    std::unique_ptr<TVXDatabase> db = e->create();
    db->Params() << QStringLiteral("DatabaseName=PX4DZO");
    if (type.compare(QLatin1String("ADO"), Qt::CaseInsensitive) == 0)
        db->Params() << QStringLiteral("Connection=Provider=Microsoft.Jet.OLEDB.4.0");
    else
        db->Params() << QStringLiteral("DriverName=") + driver;
    // An empty password keys the file with the installation's data-file password.
    if (auto* engine = dynamic_cast<TVXDatabaseEngine*>(db.get()))
        engine->SetDataFile(file, password);
    db->SetConnected(true);
    return db;
}

struct JetDb {
    QTemporaryDir dir;
    std::unique_ptr<TVXDatabase> db;

    explicit JetDb(const QString& type = QStringLiteral("ADO"), const QString& password = QString())
    {
        db = ConnectJet(type, file(), password);
    }
    QString file() const { return dir.filePath(QStringLiteral("px.pxd")); }
    std::unique_ptr<TVXSqlBase> sql(const QString& text)
    {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(text);
        return q;
    }
    void exec(const QString& text) { sql(text)->ExecSql(); }
    QVariant scalar(const QString& text)
    {
        auto q = sql(text);
        q->Open();
        return q->GetRecordCount() > 0 ? q->GetDataSet()->Field(0).Value() : QVariant();
    }
};

} // namespace px::test
