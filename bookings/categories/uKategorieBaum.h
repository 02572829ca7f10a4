#pragma once
// The rows of one category tree as the dialogs list them, and a tree widget filled from them.
#include <QString>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace px::bookings {

struct TKategorieZeile {
    int id = 0;
    int parent = -1; // SortierID
    QString name;
};

// The categories of the tree (with the tree-independent rows of BaumID 0, such as "Keine", when
// mitKeine), ordered by name when nachName, else as stored.
std::vector<TKategorieZeile> LadeKategorien(int baumId, bool mitKeine, bool nachName);
// The user's setting "KategorieAuswahlAlphaOrder" (sort by name).
bool KategorienNachName();

// Fills the tree: a row hangs below its parent when the parent is listed, else at the top. Each
// item keeps the ID as Qt::UserRole of column 0. Names are shown as plain text.
void FuelleKategorienBaum(QTreeWidget* tree, const std::vector<TKategorieZeile>& zeilen);
// The item of the ID; nullptr when the tree does not hold it.
QTreeWidgetItem* FindeKategorie(QTreeWidget* tree, int id);
// The ID of an item (0 for none).
int KategorieIdVon(const QTreeWidgetItem* item);

} // namespace px::bookings
