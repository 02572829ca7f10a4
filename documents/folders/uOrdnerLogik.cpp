/*
 * Reads and changes the rows of DokumentOrdner for the folder tree and the name dialog. Queries go
 * through bound SQL, changes through the table object inside a transaction that is committed as
 * the last step before success is returned. A std::exception during a change is logged and becomes
 * -1 or false, so callers only look at the result. The check functions return a message for the
 * user and change nothing; the writing functions do not repeat them, so a caller has to check
 * first.
 */
#include "documents/folders/uOrdnerLogik.h"

#include "base/ExceptionLog.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/documents/uDzoDokumentOrdner.h"
#include "entities/uDzoSql.h"

#include <memory>

namespace px::documents {

using entities::BindInt;
using entities::BindText;
using entities::OpenBound;

namespace {

std::unique_ptr<TDzoDokumentOrdner> Tabelle(TVXDatabase* db) { return TBaseDzo::Create<TDzoDokumentOrdner>(db); }

// OpenBound answers whether the query found a row. Names are compared only among the children of
// one parent, so the same name may occur below two different parents.
bool NameVergeben(TVXDatabase* db, const QString& name, int parent, int ausserId)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    const bool belegt = OpenBound(q.get(), QStringLiteral("SELECT 1 FROM DokumentOrdner WHERE Name = :n AND Parent = :p AND DokumentOrdnerID <> :id"),
                                  {BindText(QStringLiteral("n"), name), BindInt(QStringLiteral("p"), parent), BindInt(QStringLiteral("id"), ausserId)});
    q->Close();
    return belegt;
}

} // namespace

QList<TOrdnerZeile> LadeOrdner(TVXDatabase* db)
{
    QList<TOrdnerZeile> r;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    OpenBound(q.get(), QStringLiteral("SELECT DokumentOrdnerID, Name, Parent, SysFlags, SystemOrdner FROM DokumentOrdner ORDER BY DokumentOrdnerID"), {});
    TVXDataSet* ds = q->GetDataSet();
    // The columns arrive as ID, Name, Parent, SysFlags, SystemOrdner, but the struct starts with
    // its three integers, hence the index order 0, 2, 3, 1, 4. LeseOrdner maps them the same way;
    // a new column must be added to both.
    for (int i = 0; i < ds->RecordCount(); ++i)
        r << TOrdnerZeile{ds->FieldAt(i, 0).AsInteger(), ds->FieldAt(i, 2).AsInteger(), ds->FieldAt(i, 3).AsInteger(), ds->FieldAt(i, 1).AsString(),
                          ds->FieldAt(i, 4).AsBoolean()};
    q->Close();
    return r;
}

bool LeseOrdner(TVXDatabase* db, int id, TOrdnerZeile& zeile)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    if (!OpenBound(q.get(), QStringLiteral("SELECT DokumentOrdnerID, Name, Parent, SysFlags, SystemOrdner FROM DokumentOrdner WHERE DokumentOrdnerID = :id"),
                   {BindInt(QStringLiteral("id"), id)}))
        return false;
    TVXDataSet* ds = q->GetDataSet();
    zeile = TOrdnerZeile{ds->Field(0).AsInteger(), ds->Field(2).AsInteger(), ds->Field(3).AsInteger(), ds->Field(1).AsString(), ds->Field(4).AsBoolean()};
    q->Close();
    return true;
}

QString NeuerOrdnerVorschlag(TVXDatabase* db, int parent)
{
    const QString basis = QStringLiteral("Neuer Ordner");
    QString name = basis;
    // With "Neuer Ordner" and "Neuer Ordner (2)" taken, n = 2 builds a name that is refused, n = 3
    // builds "Neuer Ordner (3)" and the loop ends.
    for (int n = 2; NameVergeben(db, name, parent, 0); ++n)
        name = basis + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    return name;
}

QString OrdnerNamePruefen(TVXDatabase* db, const QString& name, int parent, int ausserId)
{
    if (name.trimmed().isEmpty() || NameVergeben(db, name, parent, ausserId))
        return QStringLiteral("Ein Ordner mit diesem Namen existiert bereits");
    return {};
}

int OrdnerAnlegen(TVXDatabase* db, const QString& name, int parent)
{
    if (parent < OrdnerWurzel)
        return -1;
    try {
        TVXTransaction tx(db);
        auto t = Tabelle(db);
        t->New();
        // The ID is taken from the new record before Post, so it must already be set by New; it is
        // returned only after the commit.
        const int id = t->GetID();
        t->SetName(name.left(OrdnerNameLaenge));
        t->SetParent(parent);
        // No flags and no system mark: OrdnerLoeschenPruefen will not refuse this folder as a
        // system folder.
        t->SetSysFlags(0);
        t->SetSystemOrdner(false);
        t->Post();
        tx.Commit();
        return id;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("NeuerOrdner"));
    }
    return -1;
}

bool OrdnerNameSpeichern(TVXDatabase* db, int id, const QString& name)
{
    try {
        TVXTransaction tx(db);
        auto t = Tabelle(db);
        if (!t->Seek(id))
            return false;
        t->Edit();
        t->SetName(name.left(OrdnerNameLaenge));
        t->Post();
        tx.Commit();
        return true;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("OrdnerUmbenennen"));
    }
    return false;
}

// The first reason that applies wins: a folder with both documents and subfolders is refused
// because of its documents.
QString OrdnerLoeschenPruefen(TVXDatabase* db, int id)
{
    TOrdnerZeile z;
    if (id < OrdnerWurzel || !LeseOrdner(db, id, z))
        return QStringLiteral("Der Ordner wurde nicht gefunden.");
    if (z.systemOrdner)
        return QStringLiteral("Dieser Ordner kann nicht gelöscht werden");
    auto t = Tabelle(db);
    if (t->HasDokumente(id) > 0)
        return QStringLiteral("Dieser Ordner kann nicht gelöscht werden, da er noch Dokumente enthält");
    if (t->HasUnterordner(id) > 0)
        return QStringLiteral("Dieser Ordner kann nicht gelöscht werden, da er noch weitere Ordner enthält");
    return {};
}

// Deletes without asking for contents or the system mark; OrdnerLoeschenPruefen has to come first.
bool OrdnerLoeschen(TVXDatabase* db, int id)
{
    try {
        TVXTransaction tx(db);
        auto t = Tabelle(db);
        if (!t->Seek(id))
            return false;
        t->Delete();
        tx.Commit();
        return true;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("OrdnerLoeschen"));
    }
    return false;
}

bool OrdnerVerschieben(TVXDatabase* db, int id, int neuerParent)
{
    // The root itself cannot move but may be the target, therefore <= for the folder and < for the
    // new parent.
    if (id <= OrdnerWurzel || neuerParent < OrdnerWurzel)
        return false;
    try {
        TVXTransaction tx(db);
        // A refused move leaves before the commit.
        if (!Tabelle(db)->MoveOrdner(id, neuerParent))
            return false;
        tx.Commit();
        return true;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFrameDokumentOrdner.Verschieben"));
    }
    return false;
}

void TOrdnerAuswahl::Setze(int id, bool an)
{
    // Removing first keeps an ID from appearing twice and moves a folder ticked again to the end:
    // 4, 7, 9 becomes 7, 9, 4 after Setze(4, true).
    m_ids.removeAll(id);
    if (an)
        m_ids.append(id);
}

} // namespace px::documents
