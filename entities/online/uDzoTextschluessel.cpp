#include "entities/online/uDzoTextschluessel.h"

#include "entities/uDzoSql.h"

namespace px {

TDZOBankverbindungsListe::TDZOBankverbindungsListe(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Konto"));
    KeyField = QStringLiteral("KontoID");
    SetLoadByID(false);
    SetWhere(QString());
    SetOrderBy(QStringLiteral("Konto.KontoID"));
}

void TDZOBankverbindungsListe::InternalDefineSql()
{
    m_dataSql->Close();
    m_sql->Close();
    m_sql->Reset();
    QStringList lines{QStringLiteral("SELECT Konto.KontoID, Konto.Kontonummer As Kontonummer, "), QStringLiteral("Konto.BankID As BankID, "),
                      QStringLiteral("KontoIntern.Kontoname As Kontoname, "), QStringLiteral("Konto.AdressID As AdressID "),
                      QStringLiteral("FROM Konto "), QStringLiteral("LEFT OUTER JOIN KontoIntern "),
                      QStringLiteral("ON Konto.KontoID = KontoIntern.KontoID ")};
    if (!Where().isEmpty())
        lines << QStringLiteral("  where ") + Where();
    if (!OrderBy().isEmpty())
        lines << QStringLiteral("  order by ") + OrderBy();
    lines << QStringLiteral(";");
    m_sql->SetSql(lines);
    m_sql->AdaptSql();
    m_sql->Prepare();
}

void TInteger::GetZweistellig(QString& text) const { text = Zweistellig(); }

QString TInteger::Zweistellig() const
{
    return Value >= 0 && Value < 10 ? QStringLiteral("0") + QString::number(Value) : QString::number(Value);
}

TDZOTextschluessel::TDZOTextschluessel(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Textschluessels"));
    KeyField = QStringLiteral("ID");
    SetWhere(QString());
    SetLoadByID(false);
}

bool TDZOTextschluessel::GetTextschluesselListe(int auftragsTyp, QList<QPair<QString, TInteger>>& liste)
{
    liste.clear();
    try {
        if (entities::OpenBound(m_tempSql,
                                QStringLiteral("SELECT AuftragsTextschluessels.AuftragsTyp, AuftragsTextschluessels.Textschluessel, "
                                               "Textschluessels.Name FROM AuftragsTextschluessels INNER JOIN      Textschluessels ON "
                                               "AuftragsTextschluessels.Textschluessel = Textschluessels.Textschluessel WHERE AuftragsTyp = :typ;"),
                                {entities::BindInt(QStringLiteral("typ"), auftragsTyp)})) {
            const TVXDataSet* ds = m_tempSql->GetDataSet();
            for (int r = 0; r < ds->RecordCount(); ++r) {
                const TInteger key(ds->FieldAt(r, 1).AsString().trimmed().toInt());
                liste.append({key.Zweistellig() + QStringLiteral(" - ") + ds->FieldAt(r, 2).AsString(), key});
            }
        }
        m_tempSql->Close();
        return true;
    } catch (const std::exception&) {
        liste.clear();
        return false;
    }
}

} // namespace px
