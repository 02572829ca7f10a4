#pragma once
// Tax items: the tax-relevant bookings of a year as the tax preview sees them, their tax categories
// (301..604), how a booking of the main program's categories becomes an item, the list operations and
// the depreciation rule. Lists hold values and are copied deeply by assignment; the operations take a
// pointer so that an absent list does nothing.
#include <QList>
#include <QString>
#include <cstdint>

namespace px::taxview {

struct TSteuerItem {
    std::int32_t dbid = 0;          // BuchungID
    std::uint8_t steuerrelevanz = 0; // 0 nobody, 1 taxpayer, 2 spouse
    std::int32_t kategorieid = 0;   // tax category, 0 none
    std::int32_t pxid = 0;          // the booking's category (KategorieID2)
    double buchungstag = 0;         // day number; for an acquisition its date
    QString kategoriename;          // at most kMaxKategorieName characters (SetKategorieName)
    double betrag = 0;              // expenses positive after classification
    bool abschreibungmoeglich = false;
    bool abschreibungnutzen = false;
    std::int32_t abschreibungdauer = 0; // months; 0 = "einmal"
    double abschreibungbetrag = 0;      // of the year last computed
    double ansetzbar = 0;               // of the year last computed
    bool geaendert = false;             // changed in the item dialog; only such items are written back

    void SetKategorieName(const QString& name);
    bool operator==(const TSteuerItem&) const = default;
};

using TSteuerItemList = QList<TSteuerItem>;

inline constexpr int kMaxKategorieName = 100;

enum TSteuerItemSort : int {
    sbt_name = 0, sbt_datum, sbt_preis, sbt_relevanz, sbt_ansetzbar, sbt_abschreibung, sbt_dbid,
    sbt_kategorie, sbt_pxkategorie,
};

QString GetSteuerKategorieName(int code);
// 0 "nein", 1 "Steuerplichtiger", 2 "Ehepartner"; other codes no text.
QString GetSteuerRelevanzName(int code);
QString GetSortTypeName(int key);

// Sets kategorieid, abschreibungmoeglich and the sign of betrag from pxid; true when a tax category
// was found.
bool ClassifySteuerItem(TSteuerItem& item);
// The main program's category IDs that have a tax category (the filter of the bookings query).
const QList<int>& SteuerPxKategorien();

// The booking column SteuerRelevanz holds 0 taxpayer, 1 spouse, anything else nobody.
std::uint8_t RelevanzAusDb(int column);
int RelevanzFuerDb(std::uint8_t relevanz);

TSteuerItem* FindSteuerItem(TSteuerItemList* list, std::int32_t dbid);
int CountSteuerItems(const TSteuerItemList* list, int kategorie, int relevanz);
// Sum of the deductible amounts of the year over the items of that category and person; refreshes
// their computed fields. Writes no report lines.
double SumSteuerItems(TSteuerItemList* list, int kategorie, int relevanz, int jahr);
// Computes abschreibungbetrag and ansetzbar of the item for the tax year and returns ansetzbar. level
// is a log level (uSteuerLog.h): the calculation passes the report level.
double CalcAnsetzbar(TSteuerItem& item, int jahr, std::uint8_t level);
// Exchange sort of neighbours over the whole list (equal neighbours change places when sorting up);
// returns the number of exchanges.
int SortSteuerItems(TSteuerItemList* list, TSteuerItemSort key, bool ascending);
// Replaces the destination by a copy of the source; returns the destination's count.
int CopySteuerListItems(const TSteuerItemList* source, TSteuerItemList* dest);
void KillListItems(TSteuerItemList* list);

} // namespace px::taxview
