/*
 * Decides whether a booking counts as income or expense, once as SQL text for queries and once as
 * a test on values in memory. Both forms take the balance kinds from one array, so a kind added
 * there reaches both and they cannot drift apart.
 */
#include "entities/bookings/uEinnahmeAusgabe.h"

#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"

namespace px::entities {

namespace {
constexpr int kKorrektur = 3;
constexpr int kSaldoArten[] = {kKorrektur, BuchungsArt::Eroeffnungssaldo, BuchungsArt::Archiv, BuchungsArt::KreditRate};
} // namespace

QString SaldoArtenSql()
{
    QStringList l;
    for (int a : kSaldoArten)
        l << QString::number(a);
    return QLatin1Char('(') + l.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool IstSaldoArt(int art)
{
    for (int a : kSaldoArten)
        if (a == art)
            return true;
    return false;
}

QString ZaehltAlsEinnahmeAusgabe(const QString& kategorieSpalte, const QString& artSpalte)
{
    // IFNULL lets a booking without category or kind count: a bare NULL would make the condition
    // NULL, and a WHERE would drop the row.
    return QStringLiteral("(IFNULL(%1, 0) <> %2 AND IFNULL(%3, 0) NOT IN %4)")
        .arg(kategorieSpalte)
        .arg(KategorieBuiltin::Umbuchung)
        .arg(artSpalte, SaldoArtenSql());
}

QString ZaehltAlsEinnahmeAusgabe(const QString& tabelle)
{
    const QString t = tabelle.isEmpty() ? QString() : tabelle + QLatin1Char('.');
    return ZaehltAlsEinnahmeAusgabe(t + QStringLiteral("KategorieID1"), t + QStringLiteral("Art"));
}

bool ZaehltAlsEinnahmeAusgabe(int kategorieId1, int art) { return kategorieId1 != KategorieBuiltin::Umbuchung && !IstSaldoArt(art); }

} // namespace px::entities
