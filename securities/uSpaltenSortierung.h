#pragma once
// How every portfolio list sorts by a column: numbers by their value, the rest by text in the
// user's language; the order among equal values stays the list's own.
#include <QString>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace px::securities {

// Below zero, zero or above zero as x sorts before, with or after y; the kind of x decides.
inline int VergleicheSortWerte(const QVariant& x, const QVariant& y)
{
    if (x.typeId() == QMetaType::Double) {
        const double p = x.toDouble(), q = y.toDouble();
        return p < q ? -1 : p > q ? 1 : 0;
    }
    return QString::localeAwareCompare(x.toString(), y.toString());
}

// State 1 ascending, 2 descending; 0 or a column outside 0..anzahl-1 keeps the order. wert(zeile,
// spalte) gives the value a row sorts by in that column.
template <typename Zeile, typename Wert>
void SortiereNachSpalte(std::vector<Zeile>& zeilen, int spalte, int zustand, int anzahl, Wert wert)
{
    if (zustand == 0 || spalte < 0 || spalte >= anzahl)
        return;
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Zeile& a, const Zeile& b) {
        const int c = VergleicheSortWerte(wert(a, spalte), wert(b, spalte));
        return zustand == 2 ? c > 0 : c < 0;
    });
}

} // namespace px::securities
