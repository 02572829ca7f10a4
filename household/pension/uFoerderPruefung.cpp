/*
 * Checks entries of the subsidy assistant, suggests taxable incomes and counts the persons,
 * contracts and children that apply. The household flags outrank stored data, so leftover entries
 * for a partner or children are not counted.
 */
#include "household/pension/uFoerderPruefung.h"

namespace px::household {

// Both limits are inclusive: on 1 June 2024, births from 1 June 1959 to 1 June 2009 pass.
bool GeburtsdatumGueltig(const QDate& geburt, const QDate& heute)
{
    return geburt.isValid() && geburt >= heute.addYears(-65) && geburt <= heute.addYears(-15);
}

int SteuerEinkommenVorschlag(int brutto)
{
    return brutto >= 5001 ? brutto - 5000 : 0;
}

// The 5000 comes off the sum once: 30000 and 20000 suggest 45000.
int SplittingVorschlag(int brutto1, int brutto2, bool person2Zaehlt)
{
    return SteuerEinkommenVorschlag(brutto1 + (person2Zaehlt ? brutto2 : 0));
}

// Reports the first failing check only. A birth up to nine months ahead is accepted, and an
// expired entitlement yields a Hinweis, not a Fehler.
TKindPruefung PruefeKind(const QString& name, const QDate& geburt, int kindergeldBis, const QDate& heute)
{
    TKindPruefung p;
    if (name.trimmed().isEmpty())
        p.Fehler = QStringLiteral("Bitte geben Sie einen Namen ein.");
    else if (kindergeldBis < 16 || kindergeldBis > 27)
        p.Fehler = QStringLiteral("Das gültige Alter für das Kindergeld liegt zwischen 16 und 27 Jahren.");
    else if (!geburt.isValid() || geburt > heute.addMonths(9))
        p.Fehler = QStringLiteral("Bitte geben Sie ein gültiges Geburtsdatum ein.");
    else if (geburt.addYears(kindergeldBis) < heute)
        p.Hinweis = name + QStringLiteral(" ist nicht mehr Kindergeld berechtigt und wird deshalb bei weiteren Auswertungen nicht berücksichtigt.");
    return p;
}

int AnzahlPersonen(const TFoerderStand& s)
{
    return s.bSingle || s.bAlleinerziehend ? 1 : 2;
}

int AnzahlVertraege(const TFoerderStand& s)
{
    return (s.bVertrag[0] ? 1 : 0) + (AnzahlPersonen(s) == 2 && s.bVertrag[1] ? 1 : 0);
}

int AnzahlKinder(const TFoerderStand& s)
{
    return s.bSingle || s.bEheOhneKinder ? 0 : int(s.Kinder.size());
}

} // namespace px::household
