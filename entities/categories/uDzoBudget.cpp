#include "entities/categories/uDzoBudget.h"

#include "entities/uDzoSql.h"

#include <cmath>

namespace px {

using entities::BindDate;
using entities::BindInt;
using entities::OpenBound;

TDZOBudget::TDZOBudget(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Budget"));
    KeyField = QStringLiteral("BudgetID");
    SetLoadByID(false);
}

// The period's days as the statements compare them: from the start of the first day to the
// start of the last one.
double TDZOBudget::GetSummeBetrag(int art, double von, double bis)
{
    OpenBound(m_tempSql, QStringLiteral("SELECT  Sum(Betrag) AS [SummeBetrag] FROM Budget WHERE (((Start)>=:von) AND ((Start)<=:bis) AND ((Art)=:art));"),
              {BindDate(QStringLiteral("von"), std::floor(von)), BindDate(QStringLiteral("bis"), std::floor(bis)), BindInt(QStringLiteral("art"), art)});
    const TVXField f = m_tempSql->GetDataSet()->Field(0);
    const double v = f.IsNull() ? 0 : f.AsFloat();
    m_tempSql->Close();
    return v;
}

TVXDataSet* TDZOBudget::QtArtenImZeitraum(double von, double bis)
{
    OpenBound(m_tempSql, QStringLiteral("SELECT  Art FROM Budget WHERE (((Start)>=:von) AND ((Start)<=:bis)) GROUP BY Art;"),
              {BindDate(QStringLiteral("von"), std::floor(von)), BindDate(QStringLiteral("bis"), std::floor(bis))});
    return m_tempSql->GetDataSet();
}

double TDZOBudget::GetBetragImZeitraum(double von, double bis)
{
    // The budget calculation takes this as the total of the one-off amounts of the period.
    OpenBound(m_tempSql, QStringLiteral("SELECT Sum(Betrag) FROM Budget WHERE (((Start)>=:von) AND ((Start)<=:bis));"),
              {BindDate(QStringLiteral("von"), std::floor(von)), BindDate(QStringLiteral("bis"), std::floor(bis))});
    const TVXField f = m_tempSql->GetDataSet()->Field(0);
    const double v = f.IsNull() ? 0 : f.AsFloat();
    m_tempSql->Close();
    return v;
}

TDzoSparziele::TDzoSparziele(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Sparziele"));
    KeyField = QStringLiteral("ID");
    SetLoadByID(false);
}

} // namespace px
