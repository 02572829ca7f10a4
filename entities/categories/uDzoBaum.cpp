/*
 * Changes entries of the table Baum and finds the surplus and VAT trees by exact name and Fest
 * value. At Fest 0 a tree is a candidate, which the Has methods confirm by one telling category;
 * the Fix methods set Fest to 2, the value the Find methods require. The queries share m_tempSql,
 * so each result is read and closed before the next opens.
 */
#include "entities/categories/uDzoBaum.h"

#include "data/sql/uVXTransaction.h"
#include "entities/uDzoSql.h"

namespace px {

using entities::BindInt;
using entities::BindText;

namespace {
const QString kUeberschuss = QStringLiteral("Überschuss");
const QString kUeberschussAlt = QStringLiteral("Ueberschuss");
const QString kUmsatzsteuer = QStringLiteral("Umsatzsteuer");
} // namespace

TDzoBaum::TDzoBaum(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Baum"));
    KeyField = QStringLiteral("BaumID");
    SetLoadByID(false);
}

void TDzoBaum::SetBaumbezeichnung(int baumId, const QString& name)
{
    entities::ExecBound(m_tempSql, QStringLiteral("UPDATE Baum SET Baumbezeichnung=:name WHERE BaumID=:id;"),
                        {BindText(QStringLiteral("name"), name), BindInt(QStringLiteral("id"), baumId)});
}

void TDzoBaum::SetFest(int baumId, int wert) { ExecTemp(QStringLiteral("Update Baum Set Fest=%1 WHERE BaumID=%2;").arg(wert).arg(baumId)); }

// Returns 0 both for no match and for several, so an ambiguous name never picks a tree at random.
int TDzoBaum::SingleTree(const QString& name, int fest)
{
    // Names compare exactly (the column's own comparison ignores case).
    entities::OpenBound(m_tempSql, QStringLiteral("SELECT BaumID, Baumbezeichnung FROM Baum WHERE (Baumbezeichnung=:name) AND (Fest=:fest);"),
                        {BindText(QStringLiteral("name"), name), BindInt(QStringLiteral("fest"), fest)});
    int found = 0, count = 0;
    TVXDataSet* d = m_tempSql->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r)
        if (d->FieldAt(r, 1).AsString() == name) {
            ++count;
            found = d->FieldAt(r, 0).AsInteger();
        }
    m_tempSql->Close();
    return count == 1 ? found : 0;
}

// Reopens m_tempSql, so the caller must have finished with its own result. Names differing only in
// case are not counted.
int TDzoBaum::CountCategories(int baumId, const QString& name)
{
    entities::OpenBound(m_tempSql, QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE (BaumID=:baum) AND (Kategoriename=:name);"),
                        {BindInt(QStringLiteral("baum"), baumId), BindText(QStringLiteral("name"), name)});
    int count = 0;
    TVXDataSet* d = m_tempSql->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r)
        if (d->FieldAt(r, 0).AsString() == name)
            ++count;
    m_tempSql->Close();
    return count;
}

int TDzoBaum::FindUeberschussBaum() { return SingleTree(kUeberschuss, 2); }
int TDzoBaum::FindUmsatzsteuerBaum() { return SingleTree(kUmsatzsteuer, 2); }

bool TDzoBaum::HasUeberschussBaum()
{
    const int id = SingleTree(kUeberschussAlt, 0);
    return id > 0 && CountCategories(id, QStringLiteral("Betriebseinnahmen")) == 1;
}

bool TDzoBaum::HasUstSondervorauszahlung()
{
    const int id = SingleTree(kUmsatzsteuer, 0);
    return id > 0 && CountCategories(id, QStringLiteral("Anrechnung Sondervorauszahlung (KZ 39)")) == 1;
}

void TDzoBaum::FixUeberschussBaum()
{
    const int id = SingleTree(kUeberschussAlt, 0);
    if (id <= 0)
        return;
    // Both changes must land together: with Fest at 2 but the old spelling, neither the candidate
    // search nor FindUeberschussBaum would find the tree.
    TVXTransaction tx(m_db);
    SetFest(id, 2);
    SetBaumbezeichnung(id, kUeberschuss);
    tx.Commit();
    Refresh();
}

void TDzoBaum::FixUmsatzsteuerBaum()
{
    // The name is already right, so one update is enough; a second run finds nothing at Fest 0 and
    // returns.
    const int id = SingleTree(kUmsatzsteuer, 0);
    if (id <= 0)
        return;
    SetFest(id, 2);
    Refresh();
}

} // namespace px
