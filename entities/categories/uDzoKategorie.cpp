/*
 * Lists, looks up and changes category rows, answers key=value requests about them, and adds
 * amounts up a category tree. A category's SortierID holds the KategorieID of its parent, with -1
 * at the top, and the path, sub-ID and sum code follows these links. Listings and lookups share
 * the object's one temporary query, so a returned dataset lasts only until the next such call,
 * while Seek, First and Next move the object's own current row under the filter set last.
 * KvbFunktion picks the handler for a request. TAddTreeList works in memory and needs Accumulate
 * and BuildTexte before its totals and texts are read.
 */
#include "entities/categories/uDzoKategorie.h"

#include "data/jet/uJetSqlite.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uDzoSql.h"

#include <functional>
#include <set>

namespace px {

using entities::BindInt;
using entities::BindText;
using entities::OpenBound;

// Leaves out the transfer categories, whose BaumID is -2, but keeps tree 0 with the built-in
// "none" entry.
const QString TDzoKategorie::StandardFilter = QStringLiteral("BaumID> -1");

namespace {
QString Num(int v) { return QString::number(v); }
// Numbers as the program's locale writes them (decimal comma).
QString FloatText(double v) { return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }
} // namespace

TDzoKategorie::TDzoKategorie(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Kategorie"));
    KeyField = QStringLiteral("KategorieID");
    SetWhere(StandardFilter);
    SetOrderBy(QStringLiteral("KategorieID"));
    SetLoadByID(false);
}

// The line break between the parts also separates the SQL words, so a part may end without a
// blank. The dataset belongs to the temporary query and must be read before that query is used
// again.
TVXDataSet* TDzoKategorie::OpenLines(const QStringList& lines)
{
    OpenTemp(lines.join(QLatin1Char('\n')));
    return m_tempSql->GetDataSet();
}

// ---- listings ----

TVXDataSet* TDzoKategorie::QtBaumMitZuordnungen(int baumId, bool alias)
{
    QStringList l;
    // The table is joined to itself four times, once per assignment column, to turn the IDs for
    // trees 2 to 5 into names. LEFT JOIN keeps categories without an assignment; their name column
    // is then null. The three constant zeros only reserve columns for amounts.
    l << (alias ? QStringLiteral("SELECT Kategorie.KategorieID As KategorieID, Kategorie.SortierID As SortierID, Kategorie.Kategoriename As Kategoriename,")
                : QStringLiteral("SELECT Kategorie.KategorieID, Kategorie.SortierID, Kategorie.Kategoriename,"))
      << QStringLiteral("Kategorie.MwstSatz, Kategorie_1.Kategoriename, Kategorie_2.Kategoriename,")
      << QStringLiteral("Kategorie_3.Kategoriename, Kategorie_4.Kategoriename, 0 As SumBetragEUR, 0 As Einnahmen, 0 As Ausgaben ")
      << QStringLiteral("FROM (((Kategorie LEFT JOIN Kategorie AS Kategorie_1")
      << QStringLiteral("ON Kategorie.KategorieIDBaum2 = Kategorie_1.KategorieID) LEFT JOIN Kategorie AS Kategorie_2")
      << QStringLiteral("ON Kategorie.KategorieIDBaum3 = Kategorie_2.KategorieID) LEFT JOIN Kategorie AS Kategorie_3")
      << QStringLiteral("ON Kategorie.KategorieIDBaum4 = Kategorie_3.KategorieID) LEFT JOIN Kategorie AS Kategorie_4")
      << QStringLiteral("ON Kategorie.KategorieIDBaum5 = Kategorie_4.KategorieID")
      << QStringLiteral("WHERE ((Kategorie.BaumID=") + Num(baumId) + QStringLiteral("))");
    // Only the alias form has a defined order. It is descending, so the top-level rows, whose
    // SortierID is -1, come after the rows that have a parent.
    if (alias)
        l << QStringLiteral("ORDER BY Kategorie.SortierID DESC,Kategorie.KategorieID DESC;");
    return OpenLines(l);
}

TVXDataSet* TDzoKategorie::QtBaumListe(int baumId, bool mitKeine, bool nachName)
{
    QStringList l;
    l << QStringLiteral("SELECT KategorieID, SortierID, Kategoriename") << QStringLiteral("FROM Kategorie ");
    // mitKeine adds the rows of tree 0, so that "no category" can be offered along with the tree.
    l << (mitKeine ? QStringLiteral("WHERE (BaumID=0 or BaumID=%1)").arg(baumId) : QStringLiteral("WHERE (BaumID=%1)").arg(baumId));
    if (nachName)
        l << QStringLiteral(" Order by Kategoriename");
    l << QStringLiteral(";");
    return OpenLines(l);
}

TVXDataSet* TDzoKategorie::QtHauptUndSonderKategorien()
{
    return OpenLines({QStringLiteral("SELECT KategorieID, SortierID, Kategoriename"), QStringLiteral("FROM Kategorie "),
                      QStringLiteral("WHERE (BaumID=0) or (BaumID=1) or (BaumID=-2)"), QStringLiteral(";")});
}

TVXDataSet* TDzoKategorie::QtHauptKategorien()
{
    // Here the extra row is picked by its own ID 0, not by tree 0 as in
    // QtHauptUndSonderKategorien.
    return OpenLines({QStringLiteral("SELECT KategorieID, SortierID, Kategoriename FROM Kategorie WHERE BaumID=1 OR KategorieID = 0")});
}

TVXDataSet* TDzoKategorie::QtBaum1UndMinus2()
{
    return OpenLines({QStringLiteral("Select * from Kategorie where (BaumID=1) or (BaumID=-2);")});
}

TVXDataSet* TDzoKategorie::QtBaumMinus2() { return OpenLines({QStringLiteral("Select * from Kategorie where (BaumID=-2);")}); }

// Category 0 is a candidate whatever the tree, but its name must match the prefix too. An empty
// prefix leaves just "*" as the pattern and so lists the whole tree, unlike CountByNamePrefix,
// which returns 0 for it. Callers must expect a null pointer when nothing matches.
TVXDataSet* TDzoKategorie::QtAutovervollstaendigung(const QString& prefix, int baumId)
{
    // The typed prefix matches only itself: its wildcards are escaped before the "*" is added.
    if (!OpenBound(m_tempSql,
                   QStringLiteral("SELECT KategorieID AS DatensatzID, Kategoriename AS Bezeichnung FROM Kategorie "
                                  "WHERE (Kategoriename LIKE :muster) AND ((BaumID=:baum) OR (KategorieID=0)) ORDER BY Kategoriename;"),
                   {BindText(QStringLiteral("muster"), jet::JetLikeEscape(prefix) + QLatin1Char('*')), BindInt(QStringLiteral("baum"), baumId)}))
        return nullptr;
    return m_tempSql->GetDataSet();
}

void TDzoKategorie::ListBenutzteKategorien(int ebene, QStringList& liste)
{
    // The level selects the booking's column: 3 joins on Buchung.KategorieID3, while anything
    // outside 2 to 5, such as 0 or 7, falls back to KategorieID1.
    const int n = ebene >= 2 && ebene <= 5 ? ebene : 1;
    if (OpenTemp(QStringLiteral("SELECT DISTINCT Kategorie.KategorieID FROM Buchung INNER JOIN Kategorie ON Buchung.KategorieID%1"
                                " = Kategorie.KategorieID")
                     .arg(n))) {
        TVXDataSet* d = m_tempSql->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r) {
            const int id = d->FieldAt(r, 0).AsInteger();
            // Built-in categories with IDs below 100 are left out. The IDs are appended, so
            // entries already in the caller's list stay.
            if (id >= KategorieBuiltin::ErsteFreieID)
                liste << Num(id);
        }
    }
    m_tempSql->Close();
}

// ---- lookups ----

bool TDzoKategorie::IsBaumLeer(int baumId)
{
    const bool rows = OpenTemp(QStringLiteral("select * from Kategorie where BaumID=%1;").arg(baumId));
    m_tempSql->Close();
    return !rows;
}

// Tells whether some category, in whichever tree, has this ID as its parent.
bool TDzoKategorie::ExistsKategorieSortierID(int id)
{
    const bool rows = OpenTemp(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE SortierID=%1").arg(id));
    m_tempSql->Close();
    return rows;
}

int TDzoKategorie::CountByNamePrefix(const QString& prefix, int baumId)
{
    // Without this check the pattern would be "*" alone and the whole tree would be counted.
    if (prefix.isEmpty())
        return 0;
    OpenBound(m_tempSql, QStringLiteral("SELECT Count(KategorieID) AS KATID FROM Kategorie WHERE (Kategoriename LIKE :muster) AND (BaumID=:baum)"),
              {BindText(QStringLiteral("muster"), jet::JetLikeEscape(prefix) + QLatin1Char('*')), BindInt(QStringLiteral("baum"), baumId)});
    const TVXField f = m_tempSql->GetDataSet()->Field(0);
    const int n = f.IsNull() ? 0 : f.AsInteger();
    m_tempSql->Close();
    return n;
}

bool TDzoKategorie::SeekByNamePrefix(const QString& prefix, int baumId, QString& name)
{
    // Cleared first, so the name is empty on both failure paths.
    name.clear();
    if (!OpenBound(m_tempSql,
                   QStringLiteral("SELECT KategorieID FROM Kategorie WHERE (Kategoriename LIKE :muster) AND (BaumID=:baum) ORDER BY KategorieID"),
                   {BindText(QStringLiteral("muster"), jet::JetLikeEscape(prefix) + QLatin1Char('*')), BindInt(QStringLiteral("baum"), baumId)}))
        return false;
    // The lowest matching KategorieID wins because of the ORDER BY. It is copied out before the
    // query closes; Seek then makes that category the current row, from which the name is read.
    const int id = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    if (!Seek(id))
        return false;
    name = GetKategoriename();
    return true;
}

// A parent of -2 drops the parent condition, whereas -1 is a real value to compare with and finds
// top-level categories only. The comparison is with the whole name, not a prefix.
int TDzoKategorie::FindKategorieID(const QString& name, int baumId, int parent)
{
    bool found;
    if (parent == -2)
        found = OpenBound(m_tempSql, QStringLiteral("SELECT KategorieID AS KATID FROM Kategorie WHERE (Kategoriename=:name) AND (BaumID=:baum)"),
                          {BindText(QStringLiteral("name"), name), BindInt(QStringLiteral("baum"), baumId)});
    else
        found = OpenBound(m_tempSql,
                          QStringLiteral("SELECT KategorieID AS KATID FROM Kategorie WHERE (Kategoriename=:name) AND (BaumID=:baum) "
                                         "AND (SortierID=:parent)"),
                          {BindText(QStringLiteral("name"), name), BindInt(QStringLiteral("baum"), baumId), BindInt(QStringLiteral("parent"), parent)});
    // The field is read only when a row was found. Real categories have IDs from 0 up, so callers
    // test for a result below 0.
    const int id = found ? m_tempSql->GetDataSet()->Field(0).AsInteger() : -1;
    m_tempSql->Close();
    return id;
}

QString TDzoKategorie::GetKategorieName(int id)
{
    // The standard filter stays set after the call, and the current row moves. A caller in the
    // middle of a walk or with its own filter must set both again.
    SetWhere(StandardFilter);
    return Seek(id) ? GetKategoriename() : QStringLiteral("Unbekannt");
}

// Walks from the category to the top and puts each parent's name in front: "Benzin" below "Auto"
// gives "Auto : Benzin". The walk moves the current row up the chain, so the caller must seek
// again before reading or changing the category itself.
QString TDzoKategorie::GetKategoriePfad(int id, const QString& trenner, int limit)
{
    if (!Seek(id))
        return QString();
    const QString eigener = GetKategoriename();
    QString text = eigener;
    QString top = eigener;
    // Starts with the category's own ID, so a row that names itself as parent ends the walk at
    // once.
    std::set<int> besucht{id};
    int parent = GetSortierID();
    // A broken chain (missing parent, or a loop in a damaged file) ends the walk.
    while (parent >= 0 && besucht.insert(parent).second && Seek(parent)) {
        top = GetKategoriename();
        text = top + trenner + text;
        parent = GetSortierID();
    }
    // A top-level category is its own name, however long.
    if (text.size() > limit && text != eigener)
        text = top + QStringLiteral(" ... ") + eigener;
    // The shortened form keeps only the top and the own name, and is not cut again, so two long
    // names can still exceed the limit.
    return text;
}

TDzoKategorie::TBaumZuordnungen TDzoKategorie::GetBaumZuordnungen(int id)
{
    TBaumZuordnungen z;
    SetWhere(StandardFilter);
    if (!Seek(id))
        return z;
    // All values are copied out before the names are looked up, because GetKategorieName seeks and
    // so changes the current row. Reading them inside the loop would take later IDs from an
    // assigned category instead.
    z.id[0] = GetKategorieIDBaum2();
    z.id[1] = GetKategorieIDBaum3();
    z.id[2] = GetKategorieIDBaum4();
    z.id[3] = GetKategorieIDBaum5();
    z.mwstSatz = GetMwStSatz();
    // ID 0 means no assignment and gets the fixed name without a lookup. If the category itself is
    // missing, the early return leaves the names empty instead.
    for (int i = 0; i < 4; ++i)
        z.name[i] = z.id[i] == 0 ? QStringLiteral("Keine") : GetKategorieName(z.id[i]);
    return z;
}

// ---- changes ----

int TDzoKategorie::AddKategorie(int parent, int baumId, const QString& bezeichnung, const QString& name)
{
    New();
    // The ID is already available after New and is kept for the caller before the row is posted.
    const int id = GetID();
    // A parent of 0 is stored as -1. The walks treat each value from 0 up as a parent, so a stored
    // 0 would make category 0 the top of the path.
    SetSortierID(parent == 0 ? -1 : parent);
    SetKategoriename(name);
    SetKategoriebezeichnung(bezeichnung);
    SetBaumID(baumId);
    Post();
    return id;
}

// The main category is looked up only at the top level and the sub category only below that main
// one, so the same sub name under another main category is not reused. Missing ones are created on
// the way. With an empty sub name the main category's ID is returned.
int TDzoKategorie::FindOrCreateKategoriePfad(const QString& hauptName, const QString& unterName)
{
    int id = FindKategorieID(hauptName, Baum::Standard, -1);
    if (id < 0)
        id = AddKategorie(-1, Baum::Standard, QString(), hauptName);
    if (unterName.isEmpty())
        return id;
    int unter = FindKategorieID(unterName, Baum::Standard, id);
    if (unter < 0)
        unter = AddKategorie(id, Baum::Standard, QString(), unterName);
    return unter;
}

void TDzoKategorie::DeleteBaum(int baumId)
{
    // Deleting the tree and resetting the assignments to it belong together; otherwise categories
    // could go on pointing to deleted rows. For tree 3, KategorieIDBaum3 becomes 0 in the whole
    // table.
    TVXTransaction tx(m_db);
    ExecTemp(QStringLiteral("Delete * from Kategorie where BaumID=%1;").arg(baumId));
    // Only trees 3 to 5 have an assignment column.
    if (baumId > 2 && baumId <= 5)
        ExecTemp(QStringLiteral("Update Kategorie set KategorieIDBaum%1=0;").arg(baumId));
    tx.Commit();
    // The statements above bypass the object's own rows, so these are read again.
    Refresh();
}

void TDzoKategorie::ClearBaumReferenz(int baumId, int id)
{
    // The first arg fills both %1 places, the second fills %2: tree 3 and ID 120 give "set
    // KategorieIDBaum3=0 where KategorieIDBaum3=120". Other trees are left alone.
    if (baumId > 2 && baumId <= 5)
        ExecTemp(QStringLiteral("Update Kategorie set KategorieIDBaum%1=0 where KategorieIDBaum%1=%2;").arg(baumId).arg(id));
}

void TDzoKategorie::DeleteTransferKategorien(int kontoId)
{
    // In transfer categories KategorieIDBaum2 and KategorieIDBaum3 hold the source and target
    // account, not categories. The BaumID condition is therefore essential: without it, ordinary
    // categories whose assignment happens to equal the account number would be deleted too.
    ExecTemp(QStringLiteral("Delete * from Kategorie where (BaumID=-2) and ((KategorieIDBaum2=%1) or (KategorieIDBaum3=%1));").arg(kontoId));
    Refresh();
}

void TDzoKategorie::RenameTransferKategorien(int kontoId)
{
    auto kontoname = [this](int id) {
        // Each lookup has its own query, independent of the walk over the categories. An account
        // that is not found yields an empty name.
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        OpenBound(q.get(), QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=:id;"), {BindInt(QStringLiteral("id"), id)});
        return q->GetRecordCount() > 0 ? q->GetDataSet()->Field(0).AsString() : QString();
    };
    TVXTransaction tx(m_db);
    // The walk changes only the name, which neither this filter nor the order by KategorieID
    // depends on, so Post does not shift the rows still to come.
    SetWhere(QStringLiteral("BaumID=-2"));
    First();
    while (!GetEof()) {
        const int quelle = GetKategorieIDBaum2();
        const int ziel = GetKategorieIDBaum3();
        if (quelle == kontoId || ziel == kontoId) {
            SetKategoriename(QStringLiteral("Transfer ") + kontoname(quelle) + QStringLiteral(" -> ") + kontoname(ziel));
            Post();
        }
        Next();
    }
    // Leaves the object without a filter, not with StandardFilter, so later walks include transfer
    // categories until a filter is set.
    SetWhere(QString());
    tx.Commit();
}

// ---- key=value actions ----

QString TDzoKategorie::GetRCText(int rc)
{
    switch (rc) {
    case 0: return QStringLiteral("OK");
    case -1: return QStringLiteral("Allgemeiner Fehler bei Kategorie (-1)");
    case -2: return QStringLiteral("KategorieID nicht vorhanden (-2)");
    case -3: return QStringLiteral("Es wurde kein Kategoriename angegeben (-3)");
    case -4: return QStringLiteral("Eine nicht unterstütze Funktion wurde bei Kategorie aufgerufen (-4)");
    case -5: return QStringLiteral("Es wurde keine KategorieID angegeben (-5)");
    default: return QString();
    }
}

void TDzoKategorie::SetRC(tKeyValueBearbeitung& answer, int rc)
{
    // A later result replaces the earlier pair.
    answer.RemoveKey(QStringLiteral("RC"));
    answer.RemoveKey(QStringLiteral("RCText"));
    answer.AddInteger(QStringLiteral("RC"), rc);
    answer.AddString(QStringLiteral("RCText"), GetRCText(rc));
}

void TDzoKategorie::KvbFunktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    // Emptied first, so that the answer holds only the pairs of this action. The action names are
    // compared with case; an unknown one gives -4.
    answer.Clear();
    const QString aktion = request.GetString(QStringLiteral("Aktion"));
    if (aktion == QLatin1String("New"))
        KvbNewEdit(request, answer, true);
    else if (aktion == QLatin1String("Edit"))
        KvbNewEdit(request, answer, false);
    else if (aktion == QLatin1String("Delete"))
        KvbDelete(request, answer);
    else if (aktion == QLatin1String("Read"))
        KvbRead(request, answer);
    else if (aktion == QLatin1String("GetSubIDs"))
        KvbGetSubIDs(request, answer);
    else
        SetRC(answer, -4);
}

void TDzoKategorie::KvbNewEdit(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer, bool neu)
{
    // The checks come before any change, so a refused request leaves the table as it was. For an
    // edit, Seek also makes the row current whose values serve as defaults below.
    if (neu) {
        if (request.GetString(QStringLiteral("Kategoriename")).isEmpty()) {
            SetRC(answer, -3);
            return;
        }
    } else {
        if (!request.KeyExists(QStringLiteral("KategorieID"))) {
            SetRC(answer, -5);
            return;
        }
        if (!Seek(request.GetInteger(QStringLiteral("KategorieID")))) {
            SetRC(answer, -2);
            return;
        }
    }
    // Defaults of a new row, else the row's current values.
    const int sortier = request.GetIntegerDef(QStringLiteral("SortierID"), neu ? -1 : GetSortierID());
    // All values are settled before New moves to another row. An edit therefore changes only what
    // the request names: with just KategorieID and Budget given, the parent, tree, name and
    // assignments are written back as they were.
    const int baum = request.GetIntegerDef(QStringLiteral("BaumID"), neu ? 1 : GetBaumID());
    const QString name = request.GetStringDef(QStringLiteral("Kategoriename"), neu ? QString() : GetKategoriename());
    int zuordnung[4];
    // Index 0 to 3 stands for the columns KategorieIDBaum2 to KategorieIDBaum5.
    for (int i = 0; i < 4; ++i)
        zuordnung[i] = request.GetIntegerDef(QStringLiteral("KategorieIDBaum%1").arg(i + 2),
                                             neu ? 0 : PropByName(QStringLiteral("KategorieIDBaum%1").arg(i + 2))->GetAsInteger());
    const double mwst = request.GetFloat(QStringLiteral("MwstSatz"), neu ? 0 : GetMwStSatz());
    const double budget = request.GetFloat(QStringLiteral("Budget"), neu ? 0 : GetBudget());
    const int monate = request.GetIntegerDef(QStringLiteral("ZeitraumMonat"), neu ? 1 : GetZeitraumMonat());
    // Set before the row is written. Nothing is caught here, so an exception from Post reaches the
    // caller, unlike in KvbDelete.
    SetRC(answer, 0);
    if (neu) {
        New();
        answer.AddInteger(QStringLiteral("KategorieID"), GetID());
    }
    // Same rule as in AddKategorie: 0 is stored as -1, the mark of the top level.
    SetSortierID(sortier == 0 ? -1 : sortier);
    SetBaumID(baum);
    SetKategoriename(name);
    for (int i = 0; i < 4; ++i)
        PropByName(QStringLiteral("KategorieIDBaum%1").arg(i + 2))->SetAsInteger(zuordnung[i]);
    SetMwStSatz(mwst);
    SetBudget(budget);
    SetZeitraumMonat(monate);
    Post();
}

void TDzoKategorie::KvbDelete(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    // Starts as success and is only ever replaced by an error, so one missing ID leaves -2 even if
    // later ones are deleted. With three IDs of which the second is missing, the first and third
    // go and the answer is -2.
    SetRC(answer, 0);
    const int baum = request.GetInteger(QStringLiteral("BaumID"));
    try {
        // The IDs are numbered from 1 and the loop ends at the first gap in the numbering.
        for (int i = 1; request.KeyExistsIdx(QStringLiteral("KategorieID"), i); ++i) {
            const int id = request.GetIntegerIdx(QStringLiteral("KategorieID"), i);
            if (!Seek(id)) {
                SetRC(answer, -2);
                continue;
            }
            // One transaction per category: the row and the references to it go together, and
            // categories committed before an exception stay deleted. The tree for the references
            // comes from the request, not from the row.
            TVXTransaction tx(m_db);
            Delete();
            ClearBaumReferenz(baum, id);
            tx.Commit();
        }
    } catch (const std::exception& e) {
        // Written out instead of calling SetRC, because the exception's message is added to the
        // fixed text.
        answer.RemoveKey(QStringLiteral("RC"));
        answer.RemoveKey(QStringLiteral("RCText"));
        answer.AddInteger(QStringLiteral("RC"), -1);
        answer.AddString(QStringLiteral("RCText"), GetRCText(-1) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

void TDzoKategorie::KvbRead(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    if (!request.KeyExists(QStringLiteral("KategorieID"))) {
        SetRC(answer, -5);
        return;
    }
    if (!Seek(request.GetInteger(QStringLiteral("KategorieID")))) {
        SetRC(answer, -2);
        return;
    }
    SetRC(answer, 0);
    answer.AddInteger(QStringLiteral("SortierID"), GetSortierID());
    answer.AddInteger(QStringLiteral("BaumID"), GetBaumID());
    answer.AddString(QStringLiteral("Kategoriename"), GetKategoriename());
    answer.AddInteger(QStringLiteral("KategorieIDBaum2"), GetKategorieIDBaum2());
    answer.AddInteger(QStringLiteral("KategorieIDBaum3"), GetKategorieIDBaum3());
    answer.AddInteger(QStringLiteral("KategorieIDBaum4"), GetKategorieIDBaum4());
    answer.AddInteger(QStringLiteral("KategorieIDBaum5"), GetKategorieIDBaum5());
    // Sent as text with a decimal comma, so 19.5 becomes "19,5".
    answer.AddString(QStringLiteral("MwstSatz"), FloatText(GetMwStSatz()));
    answer.AddString(QStringLiteral("Budget"), FloatText(GetBudget()));
    answer.AddInteger(QStringLiteral("ZeitraumMonat"), GetZeitraumMonat());
}

void TDzoKategorie::KvbGetSubIDs(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    if (!request.KeyExists(QStringLiteral("KategorieID"))) {
        SetRC(answer, -5);
        return;
    }
    const int start = request.GetInteger(QStringLiteral("KategorieID"));
    // The start category is entry 1 of the answer; its descendants follow from 2.
    answer.AddIntegerIdx(QStringLiteral("KategorieID"), start, 1);
    // The filter is lifted so that the start can lie in any tree, then narrowed to the start's
    // tree to collect the pairs.
    SetWhere(QString());
    if (Seek(start)) {
        SetWhere(QStringLiteral("BaumID=%1").arg(GetBaumID()));
        // The pairs are read once into memory, so the recursion below does not have to move the
        // current row.
        TAddTreeListSubID pairs;
        First();
        while (!GetEof()) {
            pairs.Add(GetID(), GetSortierID());
            Next();
        }
        int index = 2;
        // Lists each category at most once and ends the recursion if the parent links form a loop.
        std::set<int> besucht{start};
        // Depth first, children in key order; only categories of 100 and above are descended into.
        std::function<void(int)> expand = [&](int current) {
            for (int i = 0; i < pairs.Count(); ++i) {
                const TAddTreeListSubID::Item& p = pairs.At(i);
                if (p.parentId != current || !besucht.insert(p.id).second)
                    continue;
                answer.AddIntegerIdx(QStringLiteral("KategorieID"), p.id, index++);
                // The test is on the parent being expanded, so a start below 100 still gets its
                // direct children but nothing deeper. With 101 and 105 below 100, and 103 below
                // 101, the answer is 100, 101, 103, 105.
                if (current >= KategorieBuiltin::ErsteFreieID)
                    expand(p.id);
            }
        };
        expand(start);
    }
    // The object is left unfiltered on its first row, whatever was set before the call.
    SetWhere(QString());
    First();
}

// ---- tree sum list ----

int TAddTreeList::IndexOf(int id) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].id == id)
            return int(i);
    return -1;
}

// A loop that leads back to the item ends at p == index. If the chain runs into a loop that does
// not contain the item, that test never holds, and the limit by the number of items ends the walk.
std::vector<int> TAddTreeList::Ancestors(int index) const
{
    std::vector<int> out;
    int parent = m_items[size_t(index)].parentId;
    while (parent >= 0 && out.size() < m_items.size()) {
        const int p = IndexOf(parent);
        if (p < 0 || p == index)
            break;
        out.push_back(p);
        parent = m_items[size_t(p)].parentId;
    }
    return out;
}

// For a known ID only the value is replaced; the name and parent passed in are ignored. Sums and
// texts stay as they were until they are built again.
void TAddTreeList::AddOrUpdate(const QString& name, int id, int parentId, double value)
{
    const int i = IndexOf(id);
    if (i >= 0) {
        m_items[size_t(i)].value = value;
        return;
    }
    Item it;
    it.name = name;
    it.id = id;
    it.parentId = parentId;
    it.value = value;
    m_items.push_back(it);
}

void TAddTreeList::SetValueByID(int id, double value)
{
    const int i = IndexOf(id);
    if (i >= 0)
        m_items[size_t(i)].value = value;
}

void TAddTreeList::Accumulate()
{
    // Reset first, so that the method can be repeated after values change.
    for (Item& it : m_items)
        it.sum = 0;
    // Each value is added to all its ancestors, so the order of the items does not matter. With 10
    // at the top, 5 below it and 2 below that, the sums are 7, 2 and 0, and the totals 17, 7 and
    // 2.
    for (size_t i = 0; i < m_items.size(); ++i)
        for (int a : Ancestors(int(i)))
            m_items[size_t(a)].sum += m_items[i].value;
}

void TAddTreeList::BuildTexte()
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        QString text = m_items[i].name;
        // Ancestors come nearest first and each is put in front, so the top category ends up
        // leftmost.
        for (int a : Ancestors(int(i)))
            text = m_items[size_t(a)].name + QStringLiteral(" : ") + text;
        m_items[i].text = text;
    }
}

int TAddTreeList::GetEbeneByID(int id) const
{
    const int i = IndexOf(id);
    // Counts the ancestors found: 0 for a top-level item, but also for an unknown ID.
    return i < 0 ? 0 : int(Ancestors(i).size());
}

double TAddTreeList::GetSummeByID(int id) const
{
    const int i = IndexOf(id);
    // The sum covers descendants only, so the own value is added here. It is as of the last
    // Accumulate; an unknown ID gives 0.
    return i < 0 ? 0 : m_items[size_t(i)].value + m_items[size_t(i)].sum;
}

void TAddTreeList::GetItem(int index, QString& name, QString& text, int& id, int& parentId, double& total) const
{
    // The index is not checked and must lie between 0 and GetCount() - 1. The text is empty until
    // BuildTexte has run.
    const Item& it = m_items[size_t(index)];
    name = it.name;
    text = it.text;
    id = it.id;
    parentId = it.parentId;
    total = it.value + it.sum;
}

void TAddTreeList::ResetValues()
{
    // Items, names and the old sums remain, so Accumulate must run again once the new values are
    // set.
    for (Item& it : m_items)
        it.value = 0;
}

} // namespace px
