#pragma once
// The online names (table OnlineNamen): how a bank names the other party of a turnover, each name
// linked to one address. One row per name; the first address that claimed a name keeps it.
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

namespace px {

class TDzoOnlineNamen : public TStandardDzo {
public:
    explicit TDzoOnlineNamen(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoOnlineNamen"); }

    PX_DZO_TEXT(OnlineName)
    PX_DZO_INT(AdressID)

    // The empty name is stored as "Unbekannt"; names are trimmed. gesucht: the caller has just looked
    // for the trimmed name among the online names and found none, so it is not looked for again.
    void AddOnlineName(const QString& name, int adressId, bool gesucht = false);
    // Positions on the name (letter case ignored); false and cleared values when there is none.
    bool FindName(const QString& name);
    int GetMaxID();
    TVXDataSet* QtByAdressID(int adressId);
    void DeleteByAdressID(int adressId);
    void MoveToAdresse(int neueAdressId, int alteAdressId);
    void DeleteName(int adressId, const QString& name);
    QString GetName() { return GetOnlineName(); }
};

} // namespace px
