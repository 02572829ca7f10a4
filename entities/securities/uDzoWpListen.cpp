/*
 * Ties each small table object to its table and key column while it is constructed and turns
 * loading by ID off. The name lists share one lookup that turns a name into its key.
 */
#include "entities/securities/uDzoWpListen.h"

#include "entities/uDzoSql.h"

namespace px {

TDzoNamensliste::TDzoNamensliste(TVXDatabase* db, const QString& className, const QString& table, const QString& key)
    : TStandardDzo(db), m_className(className)
{
    SetTableName(table);
    KeyField = key;
    SetLoadByID(false);
}

int TDzoNamensliste::GetIDByName(const QString& name)
{
    int id = 0;
    // Ordered by key, so a name held by rows 7 and 3 gives 3; without a hit, id stays 0, the
    // "none" of a security.
    if (entities::OpenBound(m_tempSql, QStringLiteral("SELECT %1 FROM %2 WHERE Name=:n ORDER BY %1").arg(KeyField, TableName()),
                            {entities::BindText(QStringLiteral("n"), name)}))
        id = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return id;
}

TDzoOrderProv::TDzoOrderProv(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("OrderProv"));
    KeyField = QStringLiteral("OrderProvID");
    SetLoadByID(false);
}

TDZOOrderProvisonen::TDZOOrderProvisonen(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("OrderProvisonen"));
    KeyField = QStringLiteral("OrderProvisonenID");
    SetLoadByID(false);
}

} // namespace px
