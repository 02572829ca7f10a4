/*
 * Binds the settings rows to their table and cleans them as soon as the object is built. The
 * constructor names table and key before RemoveDuplicates deletes surplus rows; that method reads
 * its counts through m_tempSql, the same temporary query UpdateWert uses.
 */
#include "entities/settings/uDzoUserDaten.h"

#include "entities/uDzoSql.h"

namespace px {

TDzoUserDaten::TDzoUserDaten(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Userdaten"));
    KeyField = QStringLiteral("UserdatenID");
    SetLoadByID(false);
    RemoveDuplicates();
}

int TDzoUserDaten::RemoveDuplicates()
{
    int passes = 0;
    int maxAnzahl;
    // Each pass drops only the highest id of a setting, so four copies need three passes
    // (maxAnzahl 4, 3, 2). A pass that saw at most two copies leaves none behind.
    do {
        ++passes;
        maxAnzahl = 1;
        QStringList ids;
        if (OpenTemp(QStringLiteral("SELECT MAX( UserDatenID) as ID, Count(1) as Anzahl FROM UserDaten GROUP BY Gruppe, Eintrag "
                                    "HAVING Count(1) > 1"))) {
            TVXDataSet* d = m_tempSql->GetDataSet();
            for (int r = 0; r < d->RecordCount(); ++r) {
                ids << QString::number(d->FieldAt(r, 0).AsInteger());
                maxAnzahl = std::max(maxAnzahl, d->FieldAt(r, 1).AsInteger());
            }
        }
        m_tempSql->Close();
        if (!ids.isEmpty())
            ExecTemp(QStringLiteral("DELETE FROM UserDaten WHERE UserDatenID IN (") + ids.join(QLatin1Char(',')) + QStringLiteral(")"));
    } while (maxAnzahl > 2);
    return passes;
}

void TDzoUserDaten::UpdateWert(const QString& gruppe, const QString& eintrag, const QString& wert)
{
    entities::ExecBound(m_tempSql, QStringLiteral("UPDATE Userdaten SET Wert=:Wert WHERE (Eintrag=:Eintrag) AND (Gruppe=:Gruppe)"),
                        {entities::BindText(QStringLiteral("Wert"), wert), entities::BindText(QStringLiteral("Eintrag"), eintrag),
                         entities::BindText(QStringLiteral("Gruppe"), gruppe)});
}

} // namespace px
