#pragma once
// One-off amounts that add to a category's budget in a month (table Budget) and the savings goals
// (table Sparziele).
#include "entities/uDzoAccessors.h"

namespace px {

class TDZOBudget : public TStandardDzo {
public:
    explicit TDZOBudget(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDZOBudget"); }

    PX_DZO_TEXT(Beschreibung)
    PX_DZO_FLOAT(Betrag)
    PX_DZO_DATE(Start)
    int GetArt() { return PropByName(QStringLiteral("art"))->GetAsInteger(); }
    void SetArt(int v) { PropByName(QStringLiteral("art"))->SetAsInteger(v); }

    // Periods run from the first day to the second, both included (day numbers).
    double GetSummeBetrag(int art, double von, double bis);
    // The categories with amounts in the period; on the temporary query, left open.
    TVXDataSet* QtArtenImZeitraum(double von, double bis);
    // The total of all amounts in the period; 0 when there are none.
    double GetBetragImZeitraum(double von, double bis);
};

class TDzoSparziele : public TStandardDzo {
public:
    explicit TDzoSparziele(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoSparziele"); }

    PX_DZO_TEXT(Bezeichnung)
    PX_DZO_DATE(Start)
    PX_DZO_DATE(Ende)
    PX_DZO_FLOAT(Betrag)
    PX_DZO_FLOAT(Erreicht)
};

} // namespace px
