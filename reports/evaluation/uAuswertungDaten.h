#pragma once
// The data behind an evaluation, without widgets: a frame's own copy of a grouping result (the report
// object keeps one current result for every host), the record limit that narrows the period for one
// showing, and the category tree with its own, rolled-up and footer sums in cents.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace px {
class TVXDataSet;
}

namespace px::reports {

// A grouping result copied out of the report object.
struct TErgebnis {
    QStringList spalten;
    std::vector<QVariantList> zeilen;

    static TErgebnis Kopie(const TVXDataSet* d);
    int Spalte(const QString& name) const { return spalten.indexOf(name); }
    bool Hat(const QString& name) const { return spalten.contains(name); }
    QVariant Wert(int zeile, const QString& name) const;
    int Anzahl() const { return int(zeilen.size()); }
};

// Period names as the record-limit question and the lower heading name them.
QString ZeitraumName(int code);
// The period the record limit narrows a code to; -1 where it stops (1, 5 and codes outside 0 to 12).
int ZeitraumEnger(int code);

constexpr int kRecordLimit = 2000;

// The record limit: while the result has more than 2000 rows, asks once (frage gets the period name;
// false ends) and narrows the period, reading the result again through lesen(code). Returns the code
// the result finally belongs to; the row itself is never changed here.
int CheckRecordLimit(TErgebnis& ergebnis, int zeitraum, const std::function<bool(const QString& zeitraumName)>& frage,
                     const std::function<TErgebnis(int zeitraum)>& lesen);

// ---- the category tree ----

struct TKategorieKnoten {
    int id = 0;
    int sortierId = -1;
    QString name;
    qint64 summe = 0, einnahmen = 0, ausgaben = 0;         // own bookings, cents
    qint64 summeKum = 0, einnahmenKum = 0, ausgabenKum = 0; // descendants, cents
    int ebene = 0;
    bool hatKinder = false;
    // Shown values: own, or own + descendants with the roll-up on.
    qint64 zeigeSumme = 0, zeigeEinnahmen = 0, zeigeAusgaben = 0;
};

struct TKategorieBaumDaten {
    std::vector<TKategorieKnoten> knoten; // ordered by level, parents before children
    qint64 gesamtSumme = 0, gesamtEinnahmen = 0, gesamtAusgaben = 0; // own values only
    // Index of the node with this category ID, -1 when missing.
    int Index(int id) const;
    // The children of a node (or the top level for -1) in tree order.
    QList<int> Kinder(int index) const;
    // The group footer of a node: own + descendants.
    qint64 FussSumme(int index) const { const auto& k = knoten[size_t(index)]; return k.summe + k.summeKum; }
    qint64 FussEinnahmen(int index) const { const auto& k = knoten[size_t(index)]; return k.einnahmen + k.einnahmenKum; }
    qint64 FussAusgaben(int index) const { const auto& k = knoten[size_t(index)]; return k.ausgaben + k.ausgabenKum; }
};

struct TKategorieQuelle {
    int id = 0;
    int sortierId = -1;
    QString name;
};

// Builds the tree of category tree n from its categories and the grouping result (ID column
// "KategorieID<n>"). keine: add the row "Keine" (ID 0); nurVerwendet drops leaves without sums.
TKategorieBaumDaten BaueKategorieBaum(const QList<TKategorieQuelle>& kategorien, const TErgebnis& ergebnis, int baum, bool keine,
                                      bool aufsummierung, bool nurVerwendet);

// Siblings by name in the report's sort code (1 ascending, 2 descending); 0 keeps the order read.
void SortiereKategorieBaum(TKategorieBaumDaten& daten, int berichtSort);

// Whether the row "Keine" belongs to the tree: tree 1 with an empty list or one that holds 0.
bool KeineZeile(int baum, const QString& kategorie1);

} // namespace px::reports
