#include "entities/notices/uDzoUserHistory.h"

namespace px {

using namespace entities;

TDzoUserHistory::TDzoUserHistory(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("UserHistory"));
    KeyField = QStringLiteral("UserHistoryID");
    SetLoadByID(false);
}

bool TDzoUserHistory::SeekByFormular(const QString& formular)
{
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT UserHistoryID FROM UserHistory WHERE Formular = :f;"),
                   {BindText(QStringLiteral("f"), formular)}))
        return false;
    const int id = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return Seek(id);
}

TDzoTutorHistory::TDzoTutorHistory(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("TutorHistory"));
    KeyField = QStringLiteral("TutorHistoryID");
    SetLoadByID(false);
}

void TDzoTutorHistory::MarkTippGezeigt(int tippId)
{
    // Two rounds at most: a row of the tip written by another statement between the look-up and the
    // insert breaks the tip's unique key; it is then read again and raised like any existing row.
    for (int runde = 0;; ++runde) {
        OpenBound(m_tempSql, QStringLiteral("SELECT MAX(Anzahl) FROM TutorHistory;"), {});
        const int m = m_tempSql->GetDataSet()->Field(0).AsInteger();
        const bool vorhanden = OpenBound(m_tempSql, QStringLiteral("SELECT TutorHistoryID FROM TutorHistory WHERE TippID = :t;"),
                                         {BindInt(QStringLiteral("t"), tippId)});
        const int id = vorhanden ? m_tempSql->GetDataSet()->Field(0).AsInteger() : 0;
        m_tempSql->Close();
        bool gefunden = vorhanden && Seek(id);
        if (vorhanden && !gefunden) {
            // Written by another statement since this object last read its table.
            Refresh();
            gefunden = Seek(id);
        }
        if (gefunden) {
            Edit();
            SetAnzahl(GetAnzahl() == m ? m + 1 : m);
            Post();
            return;
        }
        New();
        SetTippID(tippId);
        SetAnzahl(m);
        try {
            Post();
            return;
        } catch (const EEngineError& e) {
            if (!e.IsDuplicateKey() || runde > 0)
                throw;
            Refresh();
        }
    }
}

} // namespace px
