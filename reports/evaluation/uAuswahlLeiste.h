#pragma once
// The texts of the evaluation's selection bar, without widgets: what the account and the category
// boxes show for a report row, and when the period fields fit.
#include <QList>
#include <QString>
#include <functional>
#include <utility>

namespace px::reports {

// (KontoID, Kontoname) in the account table's order; breite measures a text in the box's font.
QString KontoAuswahlText(const QList<std::pair<int, QString>>& konten, const QString& kontoListe,
                         const std::function<int(const QString&)>& breite, int boxBreite);

// " (inkl. "Keine", Splitbuchungen, Umbuchungen)" or empty.
QString KategorieSuffix(bool keine, bool split, bool umbuchung);
// kategorien: (KategorieID, name) of tree 1 in its order.
QString KategorieAuswahlText(const QList<std::pair<int, QString>>& kategorien, const QString& kategorie1, bool keine, bool split,
                             bool umbuchung, const std::function<int(const QString&)>& breite, int boxBreite);

// Whether the period's date fields fit into a bar of this width beside the account box.
inline bool ZeitraumDetailsPassen(int kontoBreite, int leistenBreite) { return kontoBreite + 725 < leistenBreite; }

// The period change of the bar: the dates the row takes for the new code (old code for the free
// period, whose dates the user then edits).
std::pair<double, double> ZeitraumDaten(int code, double datumMin, double datumMax);

} // namespace px::reports
