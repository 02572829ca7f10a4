#include "entities/online/uDzoOnlineHistory.h"

#include "data/database/uDzoDatabase.h"
#include "entities/uDzoSql.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"

namespace px {

TDzoOnlineHistory::TDzoOnlineHistory(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("OnlineHistory"));
    KeyField = QStringLiteral("ID");
    SetOrderBy(QStringLiteral("ID"));
    SetWhere(QString());
    SetLoadByID(false);
}

void TDzoOnlineHistory::DeleteAelterAls(int tage)
{
    try {
        entities::ExecBound(m_tempSql, QStringLiteral("DELETE FROM OnlineHistory  WHERE Datum<:grenze;"),
                            {entities::BindDate(QStringLiteral("grenze"), todayDayNumber() - tage)});
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("DzoOnlineHistory: DELETE-SQL-Fehler!"), mtError, mbOk);
    }
    Refresh();
}

TDZOBankmitteilungen::TDZOBankmitteilungen(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Bankpostfach"));
    KeyField = QStringLiteral("PostID");
    SetOrderBy(QStringLiteral("Datum"));
    SetWhere(QString());
    SetLoadByID(false);
}

void AddOnlineHistory(const QString& konto, const QString& aktion, const QString& mText, const QString& fehlerStatus)
{
    auto* h = GlobalDzoAs<TDzoOnlineHistory>(GlobalDzo::OnlineHistory);
    if (!h) {
        MsgBox(QStringLiteral("Objekt OnlineHistory existiert nicht!"), mtInformation, mbOk);
        return;
    }
    h->New();
    h->SetDatum(nowDayNumber());
    h->SetAktion(aktion);
    h->SetKonto(konto);
    h->SetMText(mText.left(255));
    h->SetFehlerStatus(fehlerStatus);
    h->Post();
}

} // namespace px
