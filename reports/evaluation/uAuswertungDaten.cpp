/*
 * Holds a query result apart from its dataset, shortens the period when a result is too large, and
 * builds the category tree of an evaluation. BaueKategorieBaum adds the result's sums to the
 * categories in whole cents, passes them up to the ancestors and returns a flat list ordered by
 * level. SortiereKategorieBaum may then reorder that list by name. Index and Kinder work on
 * positions in the list, so positions obtained before a sort no longer hold after it.
 */
#include "reports/evaluation/uAuswertungDaten.h"

#include "base/NumberDate.h"
#include "data/sql/uVXSqlBase.h"

#include <QCollator>
#include <algorithm>

namespace px::reports {

// A null dataset gives an empty result. Each row gets exactly one value for each column name,
// which lets Wert check only the column and the row number.
TErgebnis TErgebnis::Kopie(const TVXDataSet* d)
{
    TErgebnis e;
    if (!d)
        return e;
    for (int c = 0; c < d->FieldCount(); ++c)
        e.spalten << d->fields[size_t(c)].name;
    const int n = d->RecordCount();
    e.zeilen.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        QVariantList z;
        z.reserve(e.spalten.size());
        for (int c = 0; c < e.spalten.size(); ++c)
            z << d->FieldAt(r, c).Value();
        e.zeilen.push_back(std::move(z));
    }
    return e;
}

QVariant TErgebnis::Wert(int zeile, const QString& name) const
{
    const int c = Spalte(name);
    if (c < 0 || zeile < 0 || zeile >= Anzahl())
        return QVariant();
    return zeilen[size_t(zeile)][c];
}

QString ZeitraumName(int code)
{
    static const char* const namen[] = {"Alle Buchungen", "Aktueller Monat", "Aktuelles Quartal", "Aktuelles Halbjahr",
                                        "Aktuelles Jahr", "Letzter Monat", "Letzte 2 Monate", "Letztes Quartal",
                                        "Letztes Halbjahr", "Letztes Jahr", "Letzte zwei Jahre", "Freier Zeitraum",
                                        "Letzten 12 Monate"};
    if (code < 0 || code > 12)
        return QStringLiteral("Freier Zeitraum");
    return QString::fromUtf8(namen[code]);
}

// The next shorter period for a code, or -1 when there is none. Each chain must end in -1, because
// CheckRecordLimit follows it in a loop: 0 goes to 4, 3, 2, 1 and stops, 9 goes to 8, 7, 6, 5 and
// stops.
int ZeitraumEnger(int code)
{
    static const int enger[] = {4, -1, 1, 2, 3, -1, 5, 6, 7, 8, 4, 4, 3};
    return code >= 0 && code <= 12 ? enger[code] : -1;
}

// Replaces the result in place and returns the period that belongs to it, so the caller must go on
// with the returned code. If code 4 and then 3 hold too many rows and 2 fits, it returns 2. A
// refusal, or a period that cannot be shortened, leaves the large result as it is.
int CheckRecordLimit(TErgebnis& ergebnis, int zeitraum, const std::function<bool(const QString&)>& frage,
                     const std::function<TErgebnis(int)>& lesen)
{
    bool gefragt = false;
    while (ergebnis.Anzahl() > kRecordLimit) {
        // The question is asked once, with the name of the first period; after a yes, further
        // steps go on without asking.
        if (!gefragt) {
            gefragt = true;
            if (!frage(ZeitraumName(zeitraum)))
                break;
        }
        const int neu = ZeitraumEnger(zeitraum);
        if (neu < 0)
            break;
        zeitraum = neu;
        ergebnis = lesen(zeitraum);
    }
    return zeitraum;
}

int TKategorieBaumDaten::Index(int id) const
{
    for (size_t i = 0; i < knoten.size(); ++i)
        if (knoten[i].id == id)
            return int(i);
    return -1;
}

// A negative index asks for the top level. Children come in list order, so the order set by a sort
// carries over to them.
QList<int> TKategorieBaumDaten::Kinder(int index) const
{
    QList<int> out;
    for (size_t i = 0; i < knoten.size(); ++i) {
        const int p = Index(knoten[i].sortierId);
        // A category whose parent is not in the list, or that is its own parent, counts as top
        // level, so it still appears.
        const bool oben = p < 0 || p == int(i);
        if (index < 0 ? oben : (!oben && p == index))
            out << int(i);
    }
    return out;
}

bool KeineZeile(int baum, const QString& kategorie1)
{
    if (baum != 1)
        return false;
    const QString l = kategorie1.trimmed();
    if (l.isEmpty())
        return true;
    // The first and last characters are taken as brackets and cut off. "(0,105)" gives "0" and
    // "105" and so asks for the row, "(100,105)" does not.
    for (const QString& t : l.mid(1, l.size() - 2).split(QLatin1Char(',')))
        if (t.trimmed() == QLatin1String("0"))
            return true;
    return false;
}

TKategorieBaumDaten BaueKategorieBaum(const QList<TKategorieQuelle>& kategorien, const TErgebnis& ergebnis, int baum, bool keine,
                                      bool aufsummierung, bool nurVerwendet)
{
    TKategorieBaumDaten d;
    // Maps an ID to its place in alle. It holds only until rows are erased or sorted, so all sums
    // must be worked out before that.
    QHash<int, size_t> pos;
    std::vector<TKategorieKnoten> alle;
    for (const TKategorieQuelle& q : kategorien) {
        // When an ID occurs twice, the first entry wins.
        if (pos.contains(q.id))
            continue;
        TKategorieKnoten k;
        k.id = q.id;
        k.sortierId = q.sortierId;
        k.name = q.name;
        pos.insert(q.id, alle.size());
        alle.push_back(k);
    }
    if (keine && !pos.contains(0)) {
        TKategorieKnoten k;
        k.id = 0;
        // The parent -1 ends the climb at once and keeps this row at the top level. Result rows
        // with an empty category land here, since a null value reads as 0.
        k.sortierId = -1;
        k.name = QStringLiteral("Keine");
        pos.insert(0, alle.size());
        alle.push_back(k);
    }
    // Set before unused rows are erased, so a category keeps this mark even if its children are
    // removed later.
    for (TKategorieKnoten& k : alle)
        k.hatKinder = std::any_of(alle.begin(), alle.end(), [&](const TKategorieKnoten& x) { return x.sortierId == k.id && x.id != k.id; });

    // Add the result's sums to their categories.
    const QString idSpalte = QStringLiteral("KategorieID%1").arg(baum);
    const int ci = ergebnis.Spalte(idSpalte), si = ergebnis.Spalte(QStringLiteral("SumBetragEUR")),
              ei = ergebnis.Spalte(QStringLiteral("Einnahmen")), ai = ergebnis.Spalte(QStringLiteral("Ausgaben"));
    if (ci >= 0)
        for (const QVariantList& z : ergebnis.zeilen) {
            const auto it = pos.constFind(z[ci].toInt());
            // Rows of a category that is not in the list are left out, also from the grand totals.
            if (it == pos.constEnd())
                continue;
            TKategorieKnoten& k = alle[*it];
            if (si >= 0)
                k.summe += toCents(z[si].toDouble());
            if (ei >= 0)
                k.einnahmen += toCents(z[ei].toDouble());
            if (ai >= 0)
                k.ausgaben += toCents(z[ai].toDouble());
        }

    // Each value climbs to every ancestor; a broken chain (a cycle) stops after as many steps as there are rows.
    for (TKategorieKnoten& k : alle) {
        int parent = k.sortierId, schritte = 0;
        while (parent >= 0 && schritte++ < int(alle.size())) {
            const auto it = pos.constFind(parent);
            if (it == pos.constEnd() || alle[*it].id == k.id)
                break;
            TKategorieKnoten& p = alle[*it];
            // Only the category's own sum climbs, not what it has collected itself, so nothing
            // counts twice and the order of the rows does not matter. If C under B under A has
            // 5.00, B and A each collect 500 cents, and C ends at level 2.
            p.summeKum += k.summe;
            p.einnahmenKum += k.einnahmen;
            p.ausgabenKum += k.ausgaben;
            ++k.ebene;
            parent = p.sortierId;
        }
    }
    for (TKategorieKnoten& k : alle) {
        // Grand totals add own sums only; with the collected ones, the 5.00 of C would count three
        // times.
        d.gesamtSumme += k.summe;
        d.gesamtEinnahmen += k.einnahmen;
        d.gesamtAusgaben += k.ausgaben;
        k.zeigeSumme = k.summe + (aufsummierung ? k.summeKum : 0);
        k.zeigeEinnahmen = k.einnahmen + (aufsummierung ? k.einnahmenKum : 0);
        k.zeigeAusgaben = k.ausgaben + (aufsummierung ? k.ausgabenKum : 0);
    }
    if (nurVerwendet)
        alle.erase(std::remove_if(alle.begin(), alle.end(),
                                  [](const TKategorieKnoten& k) {
                                      // All three values must be 0: income of 50.00 and expenses
                                      // of -50.00 cancel out in the sum, but the category was used
                                      // and stays. Categories with children stay in any case.
                                      return !k.hatKinder && k.zeigeSumme == 0 && k.zeigeEinnahmen == 0 && k.zeigeAusgaben == 0;
                                  }),
                   alle.end());
    // Being stable, the sort keeps the order of the given categories within a level.
    std::stable_sort(alle.begin(), alle.end(), [](const TKategorieKnoten& a, const TKategorieKnoten& b) { return a.ebene < b.ebene; });
    d.knoten = std::move(alle);
    return d;
}

// Sorts names upwards for 1 and downwards for 2; other values leave the order as built. It relies
// on the levels that BaueKategorieBaum has set.
void SortiereKategorieBaum(TKategorieBaumDaten& daten, int berichtSort)
{
    if (berichtSort != 1 && berichtSort != 2)
        return;
    // Compares names by the rules of the locale instead of by character codes, which would put
    // umlauts behind z.
    QCollator collator(germanLocale());
    // Levels stay in order (parents before children); siblings follow their names.
    std::stable_sort(daten.knoten.begin(), daten.knoten.end(), [&](const TKategorieKnoten& a, const TKategorieKnoten& b) {
        if (a.ebene != b.ebene)
            return a.ebene < b.ebene;
        const int c = collator.compare(a.name, b.name);
        return berichtSort == 1 ? c < 0 : c > 0;
    });
}

} // namespace px::reports
