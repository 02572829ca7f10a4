#pragma once
// The categories (table Kategorie) in their trees: listings, names and paths, changes, the
// key=value actions, budgets, signs and start-page flags; and the lists that add amounts up a
// category tree.
#include "data/dzo/uKeyValue.h"
#include "entities/uDzoAccessors.h"

#include <QStringList>
#include <vector>

namespace px {

// Trees (BaumID) and built-in categories.
namespace Baum {
constexpr int Keine = 0, Standard = 1, Steuer = 2, Transfer = -2;
}
namespace KategorieBuiltin {
constexpr int Keine = 0, Splittbuchung = 1, Umbuchung = 2, ErsteFreieID = 100;
}

class TDzoKategorie : public TStandardDzo {
public:
    explicit TDzoKategorie(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoKategorie"); }
    static const QString StandardFilter; // "BaumID> -1"

    PX_DZO_INT(BaumID)
    PX_DZO_FLOAT(Budget)
    PX_DZO_INT(KategorieIDBaum2)
    PX_DZO_INT(KategorieIDBaum3)
    PX_DZO_INT(KategorieIDBaum4)
    PX_DZO_INT(KategorieIDBaum5)
    PX_DZO_TEXT(Kategoriename)
    PX_DZO_FLOAT(MwStSatz)
    PX_DZO_INT(SortierID)
    PX_DZO_INT(ZeitraumMonat)
    PX_DZO_FLOAT(BAM)
    PX_DZO_FLOAT(BEM)
    PX_DZO_INT(ZeitraumBAM)
    PX_DZO_INT(ZeitraumBEM)
    void SetKategoriebezeichnung(const QString& v) { PropByName(QStringLiteral("Kategoriebezeichnung"))->SetAsString(v); }
    // Month 1..12 of the expense (BAM) or income (BEM) budget.
    double GetBAMMonat(int monat) { return PropByName(QStringLiteral("BAM%1").arg(monat))->GetAsFloat(); }
    void SetBAMMonat(int monat, double v) { PropByName(QStringLiteral("BAM%1").arg(monat))->SetAsFloat(v); }
    double GetBEMMonat(int monat) { return PropByName(QStringLiteral("BEM%1").arg(monat))->GetAsFloat(); }
    void SetBEMMonat(int monat, double v) { PropByName(QStringLiteral("BEM%1").arg(monat))->SetAsFloat(v); }

    // ---- tree listings (datasets of the temporary query) ----
    TVXDataSet* QtBaumMitZuordnungen(int baumId, bool alias);
    TVXDataSet* QtBaumListe(int baumId, bool mitKeine, bool nachName);
    TVXDataSet* QtHauptUndSonderKategorien();
    TVXDataSet* QtHauptKategorien();
    TVXDataSet* QtBaum1UndMinus2();
    TVXDataSet* QtBaumMinus2();
    // Names beginning with the prefix (taken literally); none when nothing matches.
    TVXDataSet* QtAutovervollstaendigung(const QString& prefix, int baumId);
    void ListBenutzteKategorien(int ebene, QStringList& liste);

    // ---- lookups ----
    bool IsBaumLeer(int baumId);
    bool ExistsKategorieSortierID(int id);
    int CountByNamePrefix(const QString& prefix, int baumId);
    bool SeekByNamePrefix(const QString& prefix, int baumId, QString& name);
    // -1 when there is none; parent -2 means any parent.
    int FindKategorieID(const QString& name, int baumId, int parent);
    // "Unbekannt" when missing; the row sought stays current.
    QString GetKategorieName(int id);
    // Top, separator, ..., own name; longer than the limit: top + " ... " + own name.
    QString GetKategoriePfad(int id, const QString& trenner = QStringLiteral(" : "), int limit = 50);
    struct TBaumZuordnungen {
        int id[4] = {0, 0, 0, 0};   // trees 2..5
        QString name[4];
        double mwstSatz = 0;
    };
    TBaumZuordnungen GetBaumZuordnungen(int id);

    // ---- changes ----
    int AddKategorie(int parent, int baumId, const QString& bezeichnung, const QString& name);
    int FindOrCreateKategoriePfad(const QString& hauptName, const QString& unterName);
    void DeleteBaum(int baumId);
    void ClearBaumReferenz(int baumId, int id);
    void DeleteTransferKategorien(int kontoId);
    void RenameTransferKategorien(int kontoId);

    // ---- key=value actions ("Aktion" New, Edit, Delete, Read, GetSubIDs) ----
    void KvbFunktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    static QString GetRCText(int rc);

    // ---- budgets, signs, start page ----
    int SetBudget(int id, int zeitraum, bool einnahmen, double betrag);
    void ClearKategorieBudget(int id, bool einnahmen, bool transfer);
    double GetBudgetFuerMonat(int id, bool ausgaben, QString& zeitraumText, double datum);
    static QString ZeitraumText(int zeitraum);
    TVXDataSet* QtBudgetiert(bool einnahmen);
    TVXDataSet* QtTransferBudgets(bool flag);
    // The budget columns and tree of every category with an income or expense budget, in all trees.
    TVXDataSet* QtBudgetAlle();
    int GetVorzeichen(int id);
    void SetVorzeichen(int id, int vorzeichen);
    TVXDataSet* QtStartseitenKategorien(bool alle);
    void SetStartseite(int id, bool setzen, bool an);

private:
    TVXDataSet* OpenLines(const QStringList& lines);
    void SetRC(tKeyValueBearbeitung& answer, int rc);
    void KvbNewEdit(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer, bool neu);
    void KvbDelete(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void KvbRead(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
    void KvbGetSubIDs(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);
};

// The (ID, parent) pairs of a tree walked by the sub-ID expansion.
class TAddTreeListSubID {
public:
    struct Item {
        int id;
        int parentId;
    };
    void Add(int id, int parentId) { m_items.push_back({id, parentId}); }
    int Count() const { return int(m_items.size()); }
    const Item& At(int i) const { return m_items[size_t(i)]; }

private:
    std::vector<Item> m_items;
};

// Amounts added up a category tree: one item per category, each item's total is its own value plus
// the values of all its descendants.
class TAddTreeList {
public:
    void AddOrUpdate(const QString& name, int id, int parentId, double value);
    void SetValueByID(int id, double value);
    void Accumulate();
    void BuildTexte();
    int GetEbeneByID(int id) const;
    double GetSummeByID(int id) const;
    int GetCount() const { return int(m_items.size()); }
    void GetItem(int index, QString& name, QString& text, int& id, int& parentId, double& total) const;
    void ResetValues();
    void Clear() { m_items.clear(); }

private:
    struct Item {
        QString name, text;
        int id = 0;
        int parentId = -1;
        double value = 0, sum = 0;
    };
    int IndexOf(int id) const;
    // The index of each ancestor, nearest first; stops at a missing parent or a loop.
    std::vector<int> Ancestors(int index) const;
    std::vector<Item> m_items;
};

} // namespace px
