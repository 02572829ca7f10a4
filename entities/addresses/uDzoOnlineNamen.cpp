#include "entities/addresses/uDzoOnlineNamen.h"

namespace px {

using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::OpenBound;

TDzoOnlineNamen::TDzoOnlineNamen(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("OnlineNamen"));
    KeyField = QStringLiteral("OnNaID");
    SetLoadByID(false);
    RequiredFields = {QStringLiteral("OnlineName"), QStringLiteral("AdressID")};
    entities::EnsureIndexes(db, {"CREATE INDEX IF NOT EXISTS IX_OnlineNamen_OnlineName ON OnlineNamen (OnlineName)"},
                            QStringLiteral("TDzoOnlineNamen.Create"));
}

void TDzoOnlineNamen::AddOnlineName(const QString& name, int adressId, bool gesucht)
{
    const QString n = name.isEmpty() ? QStringLiteral("Unbekannt") : name.trimmed();
    if (!gesucht && FindName(n))
        return;
    ExecBound(GetTempSql(), QStringLiteral("INSERT INTO OnlineNamen (OnNaID, OnlineName, AdressID) VALUES (:id, :name, :adr)"),
              {BindInt(QStringLiteral("id"), GetMaxID() + 1), BindText(QStringLiteral("name"), n), BindInt(QStringLiteral("adr"), adressId)});
    // A run adding names one by one reads only the row it stands on, not the cursor anew each time.
    if (!RefreshByKey(GetID()))
        Refresh();
}

bool TDzoOnlineNamen::FindName(const QString& name)
{
    int id = 0;
    if (OpenBound(GetTempSql(), QStringLiteral("SELECT OnNaID FROM OnlineNamen WHERE OnlineName = :name ORDER BY OnNaID"),
                  {BindText(QStringLiteral("name"), name)}))
        id = GetTempSql()->GetDataSet()->Field(0).AsInteger();
    GetTempSql()->Close();
    if (id > 0 && Seek(id))
        return true;
    Props().ClearValues();
    return false;
}

int TDzoOnlineNamen::GetMaxID()
{
    int v = 1;
    if (OpenBound(GetTempSql(), QStringLiteral("SELECT Max(OnNaID) AS MaxID FROM OnlineNamen"), {})) {
        const TVXField f = GetTempSql()->GetDataSet()->Field(0);
        if (!f.IsNull())
            v = f.AsInteger();
    }
    GetTempSql()->Close();
    return v;
}

TVXDataSet* TDzoOnlineNamen::QtByAdressID(int adressId)
{
    OpenBound(GetTempSql(),
              QStringLiteral("SELECT OnlineNamen.OnNaID, OnlineNamen.OnlineName FROM OnlineNamen INNER JOIN Adressen ON "
                             "OnlineNamen.AdressID = Adressen.AdressID WHERE OnlineNamen.AdressID = :adr ORDER BY OnlineNamen.OnlineName"),
              {BindInt(QStringLiteral("adr"), adressId)});
    return GetTempSql()->GetDataSet();
}

void TDzoOnlineNamen::DeleteByAdressID(int adressId)
{
    if (adressId <= 0)
        return;
    ExecBound(GetTempSql(), QStringLiteral("DELETE FROM OnlineNamen WHERE AdressID = :adr"), {BindInt(QStringLiteral("adr"), adressId)});
    Refresh();
}

void TDzoOnlineNamen::MoveToAdresse(int neueAdressId, int alteAdressId)
{
    ExecBound(GetTempSql(), QStringLiteral("UPDATE OnlineNamen SET AdressID = :neu WHERE AdressID = :alt"),
              {BindInt(QStringLiteral("neu"), neueAdressId), BindInt(QStringLiteral("alt"), alteAdressId)});
    Refresh();
}

void TDzoOnlineNamen::DeleteName(int adressId, const QString& name)
{
    ExecBound(GetTempSql(), QStringLiteral("DELETE FROM OnlineNamen WHERE AdressID = :adr AND OnlineName = :name"),
              {BindInt(QStringLiteral("adr"), adressId), BindText(QStringLiteral("name"), name)});
    Refresh();
}

} // namespace px
