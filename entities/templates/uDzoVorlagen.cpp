#include "entities/templates/uDzoVorlagen.h"

#include "data/jet/uJetSqlite.h"

namespace px {

using namespace entities;

TDzoVorlagen::TDzoVorlagen(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Vorlagen"));
    KeyField = QStringLiteral("VorlagenID");
    SetLoadByID(false);
}

TVXDataSet* TDzoVorlagen::QtAutovervollstaendigung(const QString& prefix, int typ)
{
    OpenBound(m_tempSql,
              QStringLiteral("SELECT VorlagenID AS DatensatzID, Vorlagentext AS Bezeichnung FROM Vorlagen "
                             "WHERE (Vorlagentext LIKE :muster) AND (VorlagenTyp=:typ) ORDER BY Vorlagentext;"),
              {BindText(QStringLiteral("muster"), jet::JetLikeEscape(prefix) + QLatin1Char('*')), BindInt(QStringLiteral("typ"), typ)});
    return m_tempSql->GetDataSet();
}

bool TDzoVorlagen::SeekVorlage(const QString& text, int typ)
{
    const bool found = OpenBound(m_tempSql, QStringLiteral("SELECT VorlagenID FROM Vorlagen WHERE (Vorlagentext=:text) AND (Vorlagentyp=:typ);"),
                                 {BindText(QStringLiteral("text"), text), BindInt(QStringLiteral("typ"), typ)});
    const int id = found ? m_tempSql->GetDataSet()->Field(0).AsInteger() : 0;
    m_tempSql->Close();
    return found && Seek(id);
}

void TDzoVorlagen::MerkeVorlage(const QString& text, int typ)
{
    if (SeekVorlage(text, typ) || text.trimmed().isEmpty())
        return;
    New();
    SetVorlagentext(text);
    SetVorlagenTyp(typ);
    Post();
}

} // namespace px
