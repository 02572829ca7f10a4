/*
 * Compares two periods of one report and maps its codes to captions and column names.
 * LeseVergleich runs the report row once per period, hands both results to BaueVergleich and then
 * fills in the titles. BaueVergleich matches the rows by item id through the column names chosen
 * for the kind, so both results must be grouped the same way.
 */
#include "reports/overview/uVergleich.h"

#include "data/database/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"

#include <cmath>
#include <unordered_map>

namespace px::reports {

QString GetZeitraumText(int code)
{
    static const char* const namen[] = {"Alle Einträge",   "Aktueller Monat",  "Aktuelles Quartal",     "Aktuelles Halbjahr", "Aktuelles Jahr",
                                        "Letzter Monat",   "Letzte 2 Monate",  "Letztes Quartal",       "Letztes Halbjahr",   "Letztes Jahr",
                                        "Letzte 2 zwei Jahre", "Freier Zeitraum", "Letzten 12 Monate"};
    // The table has 13 entries, so 0 to 12 are exactly the valid indexes.
    if (code < 0 || code > 12)
        return QString();
    return QString::fromUtf8(namen[code]);
}

QString VergleichIdSpalte(int art)
{
    return art == 1 ? QStringLiteral("KategorieID1") : art == 2 ? QStringLiteral("EmpfAdressID") : QStringLiteral("KontoID");
}

QString VergleichNameSpalte(int art)
{
    return art == 1 ? QStringLiteral("Kategorie1") : art == 2 ? QStringLiteral("Empfaenger") : QStringLiteral("Inhaberkontoname");
}

namespace {
// Rounds instead of truncating: 19.99 * 100 is slightly below 1999 as a double and would otherwise
// lose a cent.
qint64 Cent(const QVariant& v) { return std::llround(v.toDouble() * 100.0); }
} // namespace

TVergleich BaueVergleich(const TErgebnis& e1, const TErgebnis& e2, int art)
{
    TVergleich v;
    const QString idSp = VergleichIdSpalte(art), nameSp = VergleichNameSpalte(art), summe = QStringLiteral("SumBetragEUR");
    // A result without rows skips the column check, so an empty period is no error. On failure
    // only fehler is set and zeilen stays empty.
    for (const TErgebnis* e : {&e1, &e2})
        if (e->Anzahl() > 0 && !(e->Hat(idSp) && e->Hat(nameSp) && e->Hat(summe))) {
            v.fehler = QStringLiteral("Die Gruppierung dieser Auswertung liefert keine Spalten %1 und %2; "
                                      "bitte passen Sie die Auswertung an oder setzen Sie sie zurück.")
                           .arg(idSp, nameSp);
            return v;
        }
    // Maps an item id to its position in zeilen. Positions stay valid while the list grows,
    // pointers might not.
    std::unordered_map<int, int> index;
    for (int r = 0; r < e1.Anzahl(); ++r) {
        TVergleichZeile z;
        z.id = e1.Wert(r, idSp).toInt();
        z.bezeichnung = e1.Wert(r, nameSp).toString();
        z.zeitraum1 = Cent(e1.Wert(r, summe));
        z.differenz = z.zeitraum1;
        z.hat1 = true;
        index.emplace(z.id, int(v.zeilen.size()));
        v.zeilen.append(z);
    }
    for (int r = 0; r < e2.Anzahl(); ++r) {
        const int id = e2.Wert(r, idSp).toInt();
        const qint64 s = Cent(e2.Wert(r, summe));
        const auto it = index.find(id);
        if (it != index.end()) {
            TVergleichZeile& z = v.zeilen[it->second];
            z.zeitraum2 = s;
            // The difference stays signed until the end: 12000 and 15000 give -3000 here, and the
            // last loop turns that into 3000.
            z.differenz -= s;
            z.hat2 = true;
        } else {
            // Items found only in the second period follow those of the first, with hat1 left
            // false.
            TVergleichZeile z;
            z.id = id;
            z.bezeichnung = e2.Wert(r, nameSp).toString();
            z.zeitraum2 = s;
            z.differenz = -s;
            z.hat2 = true;
            index.emplace(id, int(v.zeilen.size()));
            v.zeilen.append(z);
        }
    }
    for (auto& z : v.zeilen)
        z.differenz = std::llabs(z.differenz);
    return v;
}

TVergleich LeseVergleich(int berichtId, int art)
{
    TVergleich leer;
    auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    // An unknown report gives an empty comparison without a fehler text.
    if (!b || !b->Seek(berichtId))
        return leer;
    const int h = b->GetHorizontal(), h2 = b->GetHorizontal2(), vertikal = b->GetVertikal(), einAus = b->GetBetragEinAus();
    const int z1 = b->GetZeitraum(), z2 = b->GetZeitraum2();
    // Groups only: a stored second grouping goes to the query switched off, the row keeps it.
    const int h2Abfrage = (h < 7 && h2 == 1) ? 0 : h2;
    TErgebnis e[2];
    for (int n = 0; n < 2; ++n) {
        TBerichtFilter filter;
        // Seeks again before each step, so that neither call depends on where the previous one
        // left the row.
        b->Seek(berichtId);
        b->BuildFilterSqlEx(berichtId, n == 1, filter, false);
        b->Seek(berichtId);
        e[n] = TErgebnis::Kopie(b->QtBericht(filter, vertikal, einAus, h2Abfrage, h));
    }
    TVergleich v = BaueVergleich(e[0], e[1], art);
    v.titel1 = GetZeitraumText(z1);
    v.titel2 = GetZeitraumText(z2);
    b->Seek(berichtId);
    return v;
}

} // namespace px::reports
