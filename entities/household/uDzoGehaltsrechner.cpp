/*
 * Finds stored salary calculator profiles by exact name, giving either the rows or the key. Both
 * lookups run on the object's one temporary query, so a dataset handed out is only good until the
 * next lookup. Failures are logged and not thrown.
 */
#include "entities/household/uDzoGehaltsrechner.h"

#include "base/ExceptionLog.h"

namespace px {

using namespace entities;

TDzoGehaltsrechner::TDzoGehaltsrechner(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Gehaltsrechner"));
    KeyField = QStringLiteral("JobID");
    SetLoadByID(false);
}

TVXDataSet* TDzoGehaltsrechner::getVoreinstellungByName(const QString& name)
{
    try {
        OpenBound(m_tempSql, QStringLiteral("SELECT * FROM Gehaltsrechner WHERE Name = :name;"), {BindText(QStringLiteral("name"), name)});
        return m_tempSql->GetDataSet();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TDzoGehaltsrechner.getVoreinstellungByName"));
        return nullptr;
    }
}

// The result -1 stands for both an unknown name and a failed query; only the log tells them apart.
int TDzoGehaltsrechner::getIDByName(const QString& name)
{
    try {
        if (!OpenBound(m_tempSql, QStringLiteral("SELECT JobID FROM Gehaltsrechner WHERE Name = :name;"), {BindText(QStringLiteral("name"), name)}))
            return -1;
        return m_tempSql->GetDataSet()->Field(0).AsInteger();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TDzoGehaltsrechner.getIDByName"));
        return -1;
    }
}

} // namespace px
