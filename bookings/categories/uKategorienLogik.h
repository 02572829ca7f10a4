#pragma once
// What the categories page, its cash-flow view and the category details page decide without a
// widget: column captions per tree, the chart's value axis, the name check of a rename, the periods
// of the cash-flow view and their sums, moves that would make a loop, and the delete cascade.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

// Reads and writes go to the open database (GlobalDatabase) through its table objects.
namespace px::bookings {

// ---- tree view columns ----

// Column tags of the tree view (also the IDs in stored layouts).
namespace KatSpalte {
constexpr int Bezeichnung = 0, Steuer = 1, Baum3 = 2, Baum4 = 3, Baum5 = 4, MwStSatz = 5, Summe = 6, Soll = 7, Haben = 8, Anzahl = 9;
}
// The report row that keeps the column layout of a tree: 23 for tree 1, 24 for the others.
int KategorienLayoutZeile(int baum);
// The caption of a column for a tree: the assignment and VAT columns lose a leading "_" in tree 1
// and get one in trees 2 to 5 (the column chooser does not offer "_" captions).
QString SpaltenPraefix(int spalte, const QString& caption, int baum);

// ---- details page ----

struct TAchse {
    double min = 0, max = 0;
};
// The value axis of the bar chart: from the lower of 0 and 1.1 x the smallest amount to the higher
// of 0 and 1.1 x the largest.
TAchse KategorieAchse(const std::vector<double>& betraege);

// A name typed for a category: trimmed; empty or "keine" in any case gives the remembered name and
// nothing to save (ok false).
struct TNamensPruefung {
    QString name;
    bool ok = false;
};
TNamensPruefung PruefeKategorienamen(const QString& text, const QString& vorher);

// ---- moves ----

// Whether making neuerParent the parent of id would put id below itself (parents by ID, -1 top).
bool WaereZyklus(int id, int neuerParent, const std::function<int(int id)>& parentVon);

// ---- cash-flow view ----

// Period kinds: 1 all years, 2 all quarters, 3 all months, 4 the last 12 months (below 2 counts as 1).
struct TPeriode {
    QDate von, bis;
    QString caption;
};
struct TPerioden {
    QString suffix;         // appended to the page header
    bool rechtsbuendig = false; // header alignment: years right, the others centred
    std::vector<TPeriode> liste; // n + 1 periods, n >= 1
};
TPerioden CashFlowPerioden(int art, const QDate& erste, const QDate& letzte);
QString QuartalText(int k, int startMonat, int startJahr);
QString MonatText(int k, int startMonat, int startJahr);

// One row of the cash-flow view: a category with the sum of each period (own plus descendants).
struct TCashFlowZeile {
    QString name;
    int id = 0;
    int parent = -1;
    bool hatKinder = false;
    std::vector<double> werte;
};
struct TKategorieEintrag {
    QString name;
    int id = 0;
    int parent = -1;
};
// The rows for the categories (in their order) from the own sums per period (category -> amount);
// every category gets a row.
std::vector<TCashFlowZeile> CashFlowZeilen(const std::vector<TKategorieEintrag>& kategorien,
                                           const std::vector<std::vector<std::pair<int, double>>>& summenJePeriode);
// The categories of a tree in key order and the own sums of each period read from the bookings.
std::vector<TCashFlowZeile> LadeCashFlow(int baum, const TPerioden& perioden);
// "Verwendete": drops the rows whose periods are all 0; a row keeps its place while a row below it
// stays, so no category loses its parent.
void EntferneNullZeilen(std::vector<TCashFlowZeile>& zeilen);

// ---- delete ----

struct TLoeschErgebnis {
    int rc = 0;
    QString rcText;
    std::vector<int> ids; // the category and its descendants, in the order deleted
};
// Deletes a category with its branch and clears it everywhere (bookings, scheduled payments, rules,
// loan accounts of tree 1, report definitions), all in one transaction: a failure anywhere leaves
// every table as it was. nachSchritt (tests) runs after each step and may throw.
TLoeschErgebnis LoescheKategorie(int baum, int kategorieId,
                                 const std::function<void(const QString& schritt)>& nachSchritt = {});

// Carries a new name into the bookings and scheduled payments of the category after a successful
// edit, in one transaction with it. The request's RC and RCText come back; a failed edit renames nothing.
struct TSpeichernErgebnis {
    int rc = 0;
    QString rcText;
};
struct TKategorieDaten {
    int id = 0;
    int baum = 1;
    QString name;
    int zuordnung[4] = {0, 0, 0, 0};
    double mwst = 0;
};
TSpeichernErgebnis SpeichereKategorie(const TKategorieDaten& daten, bool umbenennen);

} // namespace px::bookings
