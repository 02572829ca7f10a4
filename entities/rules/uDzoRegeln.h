#pragma once
// The booking rules (table Regeln) in their order of application: the rules page's list, the two
// built-in switches, positions and moves, and the clean-up when accounts, categories or payees go.
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <memory>

namespace px {

class TDzoRegeln : public TStandardDzo {
public:
    explicit TDzoRegeln(TVXDatabase* db);
    ~TDzoRegeln() override;
    QString ClassName() const override { return QStringLiteral("TDzoRegeln"); }

    PX_DZO_INT(SortID)
    PX_DZO_INT(TypNr)
    PX_DZO_BOOL(Aktiv)
    PX_DZO_INT(KontoID)
    PX_DZO_TEXT(T1)
    PX_DZO_TEXT(T2)
    PX_DZO_TEXT(T3)
    PX_DZO_INT(E1)
    PX_DZO_TEXT(Benennung)
    PX_DZO_BOOL(SystemRegel)
    PX_DZO_TEXT(RegelFlag)

    // The rules of the account and those of all accounts (0: every rule), with KtoName.
    TVXDataSet* QtRegelListe(int kontoId);
    // Type 1: automatic rules on; type 2 variant 1 take-over on, 2 with categories, 3 with splits.
    bool IsTypAktiv(int typ, int variante);
    int GetNextSortID();
    bool MoveRegel(bool hoch, int regelId);
    void IsErsteOderLetzte(int regelId, bool& erste, bool& letzte);
    void DeleteByKonto(int kontoId);
    void DeleteByKategorieID(int kategorieId);
    void DeleteByAdressID(int adressId);

private:
    std::unique_ptr<TVXSqlBase> m_stmt;
};

} // namespace px
