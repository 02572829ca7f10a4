/*
 * Reads, updates and deletes rows of the two work tables, and holds the statements that the inbox
 * tables share. Reads by account go through a named query that each object keeps, while single
 * lookups, updates and deletes share the inherited m_tempSql. A returned dataset belongs to its
 * query, so it lasts only until that query is used again. Table and column names are put into the
 * SQL text, and values are bound as parameters.
 */
#include "entities/online/uDzoEingangskorbTemp.h"

#include "entities/uDzoSql.h"

namespace px {

using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::NamedSql;
using entities::OpenBound;

namespace eingangskorb {

// Close comes first so that Open runs the statement again with the new values. It also ends the
// dataset handed out by the previous call on the same query: reading account 5 and then account 7
// leaves only the rows of account 7 usable.
TVXDataSet* OeffneAbErsterZeile(TVXSqlBase& q, std::initializer_list<std::pair<const char*, int>> werte)
{
    q.Close();
    for (const auto& [name, wert] : werte)
        q.SetParam(QString::fromLatin1(name), wert, TFieldType::ftInteger);
    q.Open();
    q.First();
    return q.GetDataSet();
}

// Filters by EkId alone, so every copy of the entry changes, whatever its account or kind.
// Placeholders cannot stand for table or column names, so these are inserted with arg and must
// remain constants from the code.
void SetzeEmpfaenger(TVXSqlBase* q, const char* tabelle, const char* adressSpalte, int ekId, int adressId, const QString& name)
{
    ExecBound(q, QStringLiteral("UPDATE %1 SET %2=:a, EmpfName=:n WHERE EkId=:ek;").arg(QLatin1String(tabelle), QLatin1String(adressSpalte)),
              {BindInt(QStringLiteral("a"), adressId), BindText(QStringLiteral("n"), name), BindInt(QStringLiteral("ek"), ekId)});
}

void LoescheKonto(TVXSqlBase* q, const char* tabelle, int kontoId, std::optional<int> vorgang)
{
    // The test is whether a kind was given, not whether it is nonzero: a kind of 0 still deletes
    // only rows with Vorgang 0, while nullopt deletes every row of the account.
    if (vorgang)
        ExecBound(q, QStringLiteral(" DELETE FROM %1  WHERE (KontoId=:k) AND   (Vorgang=:v);").arg(QLatin1String(tabelle)),
                  {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("v"), *vorgang)});
    else
        ExecBound(q, QStringLiteral(" DELETE FROM %1  WHERE (KontoId=:k);").arg(QLatin1String(tabelle)), {BindInt(QStringLiteral("k"), kontoId)});
}

} // namespace eingangskorb

// ---- work table ----

TDzoEingangskorbTemp::TDzoEingangskorbTemp(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("EingangskorbTemp"));
    KeyField = QStringLiteral("TmpId");
    SetLoadByID(false);
    m_qKontoVorgang = NamedSql(db, ClassName() + QStringLiteral("-KontoVorgang"),
                               QStringLiteral(" SELECT * FROM EingangskorbTemp  WHERE (KontoId=:prmKontoId) AND   (Vorgang=:prmVorgang);"));
}

TDzoEingangskorbTemp::~TDzoEingangskorbTemp()
{
    if (m_qKontoVorgang)
        m_qKontoVorgang->Close();
}

void TDzoEingangskorbTemp::InitFields()
{
    // The base class runs first so that the defaults below have the last word.
    TStandardDzo::InitFields();
    SetKontoId(0);
    SetVorgang(0);
    SetHasChanged(false);
    SetEkDtBuchung(0);
    SetEkDtValuta(0);
    SetEmpfAdressId(0);
    SetBetrag(0);
    SetWaehrung(QStringLiteral("EUR"));
    SetOriginalWaehrung(QStringLiteral("EUR"));
    // The braced list compiles only while all its setters have the same signature; a field of
    // another type needs its own call.
    for (auto f : {&TDzoEingangskorbTemp::SetWechselKurs, &TDzoEingangskorbTemp::SetKaufKurs, &TDzoEingangskorbTemp::SetNennwert,
                   &TDzoEingangskorbTemp::SetStueckzahl, &TDzoEingangskorbTemp::SetCourtage, &TDzoEingangskorbTemp::SetSpesen,
                   &TDzoEingangskorbTemp::SetFremdSpesen, &TDzoEingangskorbTemp::SetGebuehren, &TDzoEingangskorbTemp::SetMwstSatz})
        (this->*f)(0.0);
    SetOrderTyp(0);
    SetTermin(0);
    SetErstmals(0);
    SetLetztmals(0);
    SetAusfuehrung(0);
    SetTurnus(0);
    // Starts at -1 rather than 0, so a test for zero does not recognise a fresh row.
    SetBestaetigung(-1);
    SetUmbuchen(false);
    SetGegenKontoId(0);
    SetSplitten(false);
    SetHypoSplit(false);
    SetSpUmBuchId(0);
    for (auto f : {&TDzoEingangskorbTemp::SetKategorieId1, &TDzoEingangskorbTemp::SetKategorieId2, &TDzoEingangskorbTemp::SetKategorieId3,
                   &TDzoEingangskorbTemp::SetKategorieId4, &TDzoEingangskorbTemp::SetKategorieId5})
        (this->*f)(0);
}

TVXDataSet* TDzoEingangskorbTemp::QtByKontoVorgang(int kontoId, int vorgang)
{
    return eingangskorb::OeffneAbErsterZeile(*m_qKontoVorgang, {{"prmKontoId", kontoId}, {"prmVorgang", vorgang}});
}

TVXDataSet* TDzoEingangskorbTemp::QtByTmpId(int tmpId)
{
    // The result stays open on m_tempSql. Read it before calling FindTmpId, ExistsEkId, an update
    // or a delete on this object, since they all reuse that query.
    OpenBound(m_tempSql, QStringLiteral(" SELECT * FROM EingangskorbTemp WHERE (TmpID=:id);"), {BindInt(QStringLiteral("id"), tmpId)});
    return m_tempSql->GetDataSet();
}

int TDzoEingangskorbTemp::FindTmpId(int ekId, int kontoId)
{
    int id = 0;
    // The row count is read only if the open succeeded. Exactly one match gives its TmpId; two
    // copies of an entry give 0, just like none, so 0 does not prove that the entry has no copy.
    if (OpenBound(m_tempSql, QStringLiteral(" SELECT TmpId FROM EingangskorbTemp  WHERE (EkId=:ek) AND   (KontoId=:k);"),
                  {BindInt(QStringLiteral("ek"), ekId), BindInt(QStringLiteral("k"), kontoId)})
        && m_tempSql->GetRecordCount() == 1)
        id = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return id;
}

void TDzoEingangskorbTemp::SetEmpfaengerByEkId(int ekId, int adressId, const QString& name)
{
    eingangskorb::SetzeEmpfaenger(m_tempSql, "EingangskorbTemp", "EmpfAdressId", ekId, adressId, name);
}

void TDzoEingangskorbTemp::DeleteByKonto(int kontoId)
{
    eingangskorb::LoescheKonto(m_tempSql, "EingangskorbTemp", kontoId);
}

void TDzoEingangskorbTemp::DeleteByKontoVorgang(int kontoId, int vorgang)
{
    eingangskorb::LoescheKonto(m_tempSql, "EingangskorbTemp", kontoId, vorgang);
}

bool TDzoEingangskorbTemp::ExistsEkId(int ekId, int vorgang)
{
    // Unlike FindTmpId, this ignores the account and also accepts several copies. The result is
    // kept in a variable so the query can be closed before returning.
    const bool found = OpenBound(m_tempSql, QStringLiteral(" SELECT TmpId FROM EingangskorbTemp  WHERE (EkId=:ek)AND(Vorgang=:v);"),
                                 {BindInt(QStringLiteral("ek"), ekId), BindInt(QStringLiteral("v"), vorgang)});
    m_tempSql->Close();
    return found;
}

// ---- settled entries ----

TDzoEkAbgeglichen::TDzoEkAbgeglichen(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("EkAbgeglichen"));
    KeyField = QStringLiteral("AbgId");
    SetLoadByID(false);
    m_qKonto = NamedSql(db, ClassName() + QStringLiteral("-Konto"), QStringLiteral(" SELECT * FROM EkAbgeglichen  WHERE (KontoId=:prmKontoId);"));
}

TDzoEkAbgeglichen::~TDzoEkAbgeglichen()
{
    if (m_qKonto)
        m_qKonto->Close();
}

void TDzoEkAbgeglichen::InitFields()
{
    TStandardDzo::InitFields();
    SetEkId(0);
    SetBuchungId(0);
    SetKontoId(0);
    SetDtBuchung(0);
    SetDtValuta(0);
    SetBetrag(0);
    SetWaehrung(QStringLiteral("EUR"));
    for (auto f : {&TDzoEkAbgeglichen::SetKategorieId1, &TDzoEkAbgeglichen::SetKategorieId2, &TDzoEkAbgeglichen::SetKategorieId3,
                   &TDzoEkAbgeglichen::SetKategorieId4, &TDzoEkAbgeglichen::SetKategorieId5, &TDzoEkAbgeglichen::SetEmpfAdrId,
                   &TDzoEkAbgeglichen::SetGegenKontoId, &TDzoEkAbgeglichen::SetSpUmBuchId, &TDzoEkAbgeglichen::SetZuweisung})
        (this->*f)(0);
    SetMwstSatz(0);
    SetHypoSplit(false);
    SetUmbuchen(false);
    SetSplitten(false);
    SetBestaetigung(-1);
}

TVXDataSet* TDzoEkAbgeglichen::QtByKonto(int kontoId)
{
    return eingangskorb::OeffneAbErsterZeile(*m_qKonto, {{"prmKontoId", kontoId}});
}

void TDzoEkAbgeglichen::SetEmpfaengerByEkId(int ekId, int adressId, const QString& name)
{
    // The address column is called EmpfAdrId here, but EmpfAdressId in EingangskorbTemp.
    eingangskorb::SetzeEmpfaenger(m_tempSql, "EkAbgeglichen", "EmpfAdrId", ekId, adressId, name);
}

void TDzoEkAbgeglichen::DeleteByKonto(int kontoId)
{
    // No kind is passed, so all settled entries of the account go.
    eingangskorb::LoescheKonto(m_tempSql, "EkAbgeglichen", kontoId);
}

void TDzoEkAbgeglichen::DeleteByKontoEkId(int kontoId, int ekId)
{
    // Both conditions must hold, so rows with the same EkId under another account stay.
    ExecBound(m_tempSql, QStringLiteral(" DELETE FROM EkAbgeglichen  WHERE  (KontoId=:k) AND    (EkId=:ek);"),
              {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("ek"), ekId)});
}

} // namespace px
