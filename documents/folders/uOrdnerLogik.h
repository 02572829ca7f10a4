#pragma once
// The folder tree's changes without widgets: name proposals and checks, creating, renaming,
// deleting and moving folders, and the order in which folders are ticked.
#include <QList>
#include <QString>

namespace px {
class TVXDatabase;
}

namespace px::documents {

constexpr int OrdnerWurzel = 1;
constexpr int OrdnerNameLaenge = 50;

struct TOrdnerZeile {
    int id = 0, parent = 0, sysFlags = 0;
    QString name;
    bool systemOrdner = false;
};

QList<TOrdnerZeile> LadeOrdner(TVXDatabase* db);
// One folder's row; false when it is missing.
bool LeseOrdner(TVXDatabase* db, int id, TOrdnerZeile& zeile);

// "Neuer Ordner", else "Neuer Ordner (n)" for the first n from 2 that no folder below the parent has.
QString NeuerOrdnerVorschlag(TVXDatabase* db, int parent);
// Empty when the name may be given to a folder below the parent; the folder itself (ausserId) does
// not count, so a rename to the unchanged name is accepted.
QString OrdnerNamePruefen(TVXDatabase* db, const QString& name, int parent, int ausserId);
// The new folder's ID, or -1.
int OrdnerAnlegen(TVXDatabase* db, const QString& name, int parent);
bool OrdnerNameSpeichern(TVXDatabase* db, int id, const QString& name);
// The refusal text of the delete command, empty when the folder may go.
QString OrdnerLoeschenPruefen(TVXDatabase* db, int id);
bool OrdnerLoeschen(TVXDatabase* db, int id);
// False for the root, a pseudo folder on either side, a target in the folder's own subtree, or a
// failure; the parent and the nested-set numbers change in one transaction.
bool OrdnerVerschieben(TVXDatabase* db, int id, int neuerParent);

// The chosen folders in the order they were ticked.
class TOrdnerAuswahl {
public:
    void Setze(int id, bool an);
    void Clear() { m_ids.clear(); }
    int Count() const { return int(m_ids.size()); }
    int At(int i) const { return m_ids.at(i); }
    const QList<int>& Ids() const { return m_ids; }

private:
    QList<int> m_ids;
};

} // namespace px::documents
