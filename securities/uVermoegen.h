#pragma once
// The wealth overview without widgets: the positions at a date, their order by a column, the cell
// texts and the footer sums.
#include "entities/securities/uDzoDepotOrder.h"

#include <QString>
#include <vector>

namespace px::securities {

// Columns of the overview, in display order (WPID, currency and factor are kept in the row).
enum TVmSpalte {
    vsName, vsIsin, vsWkn, vsStueckzahl, vsMittKaufkurs, vsKursDatum, vsAktuellerKurs, vsKaufWert, vsKursWert, vsGewinnAbsolut,
    vsZinsUndDivi, vsGewinnProzent, vsTendenz, vsAnzahl
};
const char* SpaltenFeld(int spalte);
QString SpaltenTitel(int spalte);

// The positions held at the date (depot 0: every securities depot) and the total value in euros.
struct TVermoegen {
    std::vector<TVermoegensZeile> Zeilen;
    double Gesamtwert = 0;
};
TVermoegen BerechneVermoegen(int depotId, double datum);

// Sorted by the column: 1 ascending, 2 descending, 0 keeps the list's own order.
void SortiereZeilen(std::vector<TVermoegensZeile>& zeilen, int spalte, int zustand);

// Sums of the footer in cents; the per-cent footer is the gain on the purchase value.
struct TVmSummen {
    std::int64_t KaufWert = 0, KursWert = 0, Gewinn = 0, ZinsUndDivi = 0;
    double GewinnProzent() const { return KaufWert == 0 ? 0 : double(Gewinn) * 100.0 / double(KaufWert); }
};
TVmSummen Summen(const std::vector<TVermoegensZeile>& zeilen);

// Texts as the grid shows them; every amount keeps its sign.
QString KursText(double kurs, double kursfaktor, const QString& waehrung);
QString BetragText(double betrag);
QString EuroText(std::int64_t cent);
QString ProzentText(double prozent);

} // namespace px::securities
