/*
 * Reads and changes rules by two routes. The move works on the table's own cursor, sorted by
 * SortID, while checks and deletions run as SQL on m_stmt, which each new query reuses, so a value
 * must be read before the next one opens. The rule list opens on the inherited m_tempSql and is
 * therefore not disturbed by those checks. The deletions bypass the cursor and so end with
 * Refresh.
 */
#include "entities/rules/uDzoRegeln.h"

namespace px {

using namespace entities;

TDzoRegeln::TDzoRegeln(TVXDatabase* db) : TStandardDzo(db), m_stmt(db->CreateSql())
{
    SetTableName(QStringLiteral("Regeln"));
    KeyField = QStringLiteral("RegelID");
    SetOrderBy(QStringLiteral("SortID"));
    SetLoadByID(false);
}

TDzoRegeln::~TDzoRegeln()
{
    m_stmt->Close();
}

TVXDataSet* TDzoRegeln::QtRegelListe(int kontoId)
{
    // The LEFT JOIN keeps rules whose account no longer exists; they show '...' as KtoName.
    // KontoID needs its table prefix because both tables have that column.
    QString sql = QStringLiteral(
        "SELECT RegelID, SortID, Aktiv, Benennung, Regeln.KontoID, SystemRegel, "
        "CASE WHEN Regeln.KontoID=0 THEN 'Alle Konten' WHEN KontoIntern.Kontoname IS NULL THEN '...' ELSE KontoIntern.Kontoname END AS KtoName "
        "FROM Regeln LEFT JOIN KontoIntern ON Regeln.KontoID = KontoIntern.KontoID ");
    if (kontoId != 0)
        sql += QStringLiteral("WHERE ((Regeln.KontoID=:konto) or (Regeln.KontoID=0)) ");
    sql += QStringLiteral("order by SortID asc;");
    if (kontoId != 0)
        OpenBound(m_tempSql, sql, {BindInt(QStringLiteral("konto"), kontoId)});
    else
        OpenBound(m_tempSql, sql, {});
    return m_tempSql->GetDataSet();
}

bool TDzoRegeln::IsTypAktiv(int typ, int variante)
{
    if (typ != 1 && typ != 2)
        return false;
    if (!OpenBound(m_stmt.get(), QStringLiteral("select Aktiv, T1, T2 from Regeln where TypNr=:typ;"), {BindInt(QStringLiteral("typ"), typ)}))
        return false;
    TVXDataSet* ds = m_stmt->GetDataSet();
    const bool aktiv = ds->Field(0).AsInteger() != 0;
    if (typ == 1)
        return aktiv;
    // Variants 2 and 3 also need text in T1 or T2, so an active rule with an empty T1 answers true
    // for variant 1 and false for variant 2.
    switch (variante) {
    case 1: return aktiv;
    case 2: return aktiv && !ds->Field(1).AsString().isEmpty();
    case 3: return aktiv && !ds->Field(2).AsString().isEmpty();
    default: return false;
    }
}

int TDzoRegeln::GetNextSortID()
{
    OpenBound(m_stmt.get(), QStringLiteral("SELECT Max(SortID) AS [MaxID] FROM Regeln ;"), {});
    return m_stmt->GetDataSet()->Field(0).AsInteger() + 1;
}

bool TDzoRegeln::MoveRegel(bool hoch, int regelId)
{
    if (!Seek(regelId))
        return false;
    if (hoch ? GetBof() : GetEof())
        return false;
    const int a = GetSortID();
    if (hoch)
        Prior();
    else
        Next();
    // Seek leaves the cursor on the rule; a neighbour exists only when the move landed elsewhere.
    if (GetEof() || GetID() == regelId)
        return false;
    // The two rules swap numbers: a rule at 3 moving down past one at 4 gives the neighbour 3 and
    // takes 4 itself.
    const int b = GetSortID();
    SetSortID(a);
    Post();
    Seek(regelId);
    SetSortID(b);
    Post();
    return true;
}

void TDzoRegeln::IsErsteOderLetzte(int regelId, bool& erste, bool& letzte)
{
    erste = letzte = false;
    if (!OpenBound(m_stmt.get(), QStringLiteral("select SortID from Regeln where (RegelID=:id);"), {BindInt(QStringLiteral("id"), regelId)}))
        return;
    // Copied now because the next query replaces this result on m_stmt.
    const int sort = m_stmt->GetDataSet()->Field(0).AsInteger();
    OpenBound(m_stmt.get(), QStringLiteral("SELECT Min(SortID) AS [MinSortID], Max(SortID) AS [MaxSortID] FROM Regeln;"), {});
    erste = sort == m_stmt->GetDataSet()->Field(0).AsInteger();
    letzte = sort == m_stmt->GetDataSet()->Field(1).AsInteger();
}

void TDzoRegeln::DeleteByKonto(int kontoId)
{
    ExecBound(m_stmt.get(), QStringLiteral("Delete * from Regeln where (KontoID=:id);"), {BindInt(QStringLiteral("id"), kontoId)});
    Refresh();
}

void TDzoRegeln::DeleteByKategorieID(int kategorieId)
{
    // E1 holds a category only for type 8; without the type test, a rule of types 9 to 11 whose
    // address has the same number would go too.
    ExecBound(m_stmt.get(), QStringLiteral("Delete * from Regeln where ((TypNr=8) and (E1=:id));"), {BindInt(QStringLiteral("id"), kategorieId)});
    Refresh();
}

void TDzoRegeln::DeleteByAdressID(int adressId)
{
    ExecBound(m_stmt.get(), QStringLiteral("DELETE * FROM Regeln WHERE (((Regeln.TypNr=9) or (Regeln.TypNr=10) or (Regeln.TypNr=11)) AND (E1=:id));"),
              {BindInt(QStringLiteral("id"), adressId)});
    Refresh();
}

} // namespace px
