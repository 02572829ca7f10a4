/*
 * Loads the rows of a category tree and builds the items of a tree widget from them. The rows come
 * as a flat list with parent IDs; the widget gets its nesting in a second pass, and afterwards the
 * ID stored in an item is the link back to the category, which FindeKategorie and KategorieIdVon
 * use.
 */
#include "bookings/categories/uKategorieBaum.h"

#include "data/database/uDzoDatabase.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/settings/uObjUser.h"

#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace px::bookings {

std::vector<TKategorieZeile> LadeKategorien(int baumId, bool mitKeine, bool nachName)
{
    std::vector<TKategorieZeile> zeilen;
    auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!k)
        return zeilen;
    TVXDataSet* d = k->QtBaumListe(baumId, mitKeine, nachName);
    if (!d)
        return zeilen;
    zeilen.reserve(size_t(d->RecordCount()));
    for (int r = 0; r < d->RecordCount(); ++r)
        zeilen.push_back({d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsInteger(), d->FieldAt(r, 2).AsString()});
    return zeilen;
}

bool KategorienNachName() { return ObjUser().GetKategorieAuswahlAlphaOrder(); }

void FuelleKategorienBaum(QTreeWidget* tree, const std::vector<TKategorieZeile>& zeilen)
{
    // Clearing deletes the old items, so item pointers kept from an earlier fill are invalid
    // afterwards.
    tree->clear();
    QHash<int, QTreeWidgetItem*> items;
    QHash<int, int> parentVon;
    std::vector<QTreeWidgetItem*> reihe;
    reihe.reserve(zeilen.size());
    // All items are created before one is attached, since a child may come ahead of its parent in
    // the list.
    for (const TKategorieZeile& z : zeilen) {
        auto* item = new QTreeWidgetItem(QStringList{z.name});
        item->setData(0, Qt::UserRole, z.id);
        items.insert(z.id, item);
        parentVon.insert(z.id, z.parent);
        reihe.push_back(item);
    }
    // A row whose parent is not listed, or whose ancestors loop back to it, stands at the top.
    auto inSchleife = [&](int id) {
        int a = parentVon.value(id, -1);
        // The step limit ends walks into a loop that does not contain the row itself. If 1 hangs
        // below 2, and 2 and 3 name each other, the walk from 1 never meets 1 again; 1 stays below
        // 2, while 2 and 3 go to the top.
        for (size_t schritte = 0; a > 0 && items.contains(a) && schritte <= zeilen.size(); ++schritte) {
            if (a == id)
                return true;
            a = parentVon.value(a, -1);
        }
        return false;
    };
    for (size_t i = 0; i < zeilen.size(); ++i) {
        QTreeWidgetItem* parent = zeilen[i].parent > 0 ? items.value(zeilen[i].parent, nullptr) : nullptr;
        if (parent && !inSchleife(zeilen[i].id))
            parent->addChild(reihe[i]);
        else
            tree->addTopLevelItem(reihe[i]);
    }
}

QTreeWidgetItem* FindeKategorie(QTreeWidget* tree, int id)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (KategorieIdVon(*it) == id)
            return *it;
    return nullptr;
}

int KategorieIdVon(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toInt() : 0; }

} // namespace px::bookings
