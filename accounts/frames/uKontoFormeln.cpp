/*
 * Does the arithmetic behind the account pages and translates their choices into stored codes and
 * texts. The functions share no state and work from their arguments alone; a savings-plan test
 * picks between the two codings of the term unit. Reading, storing and listing that unit must stay
 * in step, because a unit's place in the list is its code plus 1.
 */
#include "accounts/frames/uKontoFormeln.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "online/uBCXml.h"

#include <QDate>
#include <QStringList>
#include <cfenv>
#include <cmath>

namespace px::accounts {

double VertragsEnde(int monate, double datum)
{
    const QDate start = dateFromDayNumber(datum);
    if (!start.isValid())
        return 0;
    const QDate ende = start.addMonths(monate);
    return ende.isValid() ? toDayNumber(ende) : 0;
}

double SparplanErgebnis(int monate, double zahlung, double zinssatz)
{
    if (monate == 0 || toCents(zahlung) == 0 || zinssatz == 0)
        return 0;
    const double i = zinssatz / 100.0;
    const double n = monate / 12.0;
    // Twelve payments p grow to p x (12 + 6.5 i) in a year, 6.5 being 12/12 + 11/12 + ... + 1/12;
    // the power compounds that over n years. 100 a month for 12 months at 6 % gives 100 x 206.5 x
    // 0.06 = 1239.00.
    const double wert = zahlung * (12.0 / i + 6.5) * (std::pow(1.0 + i, n) - 1.0) * 100.0;
    if (!std::isfinite(wert))
        return 0;
    // The default rounding mode gives ties to the even cent.
    return std::nearbyint(wert) / 100.0;
}

double KlKrGesamtBetrag(double anfangsZahlung, double laufzeit, double regelZahlung, double restZahlung)
{
    return anfangsZahlung + restZahlung + laufzeit * regelZahlung;
}

namespace {
bool IstSparplan(int kontoTyp) { return kontoTyp == KontoTyp::Sparplan; }
} // namespace

LaufzeitEinheit LaufzeitEinheitAusCode(int kontoTyp, int code)
{
    // Every code but 0 reads as months here, so -1 does not mean "none".
    if (IstSparplan(kontoTyp))
        return code == 0 ? LaufzeitEinheit::Jahre : LaufzeitEinheit::Monate;
    switch (code) {
    case 0: return LaufzeitEinheit::Monate;
    case 1: return LaufzeitEinheit::Jahre;
    case 2: return LaufzeitEinheit::Zahlungen;
    default: return LaufzeitEinheit::Keine;
    }
}

int LaufzeitTypCode(int kontoTyp, LaufzeitEinheit einheit)
{
    if (IstSparplan(kontoTyp))
        return einheit == LaufzeitEinheit::Jahre ? 0 : -1;
    switch (einheit) {
    case LaufzeitEinheit::Monate: return 0;
    case LaufzeitEinheit::Jahre: return 1;
    case LaufzeitEinheit::Zahlungen: return 2;
    case LaufzeitEinheit::Keine: break;
    }
    return -1;
}

QStringList LaufzeitEinheiten(int kontoTyp, bool mitZahlungen)
{
    // No blank entry in front: months stand at position 0 (code -1), years at 1 (code 0).
    if (IstSparplan(kontoTyp))
        return {QStringLiteral("Monat(e)"), QStringLiteral("Jahr(e)")};
    QStringList l{QString(), QStringLiteral("Monat(e)"), QStringLiteral("Jahr(e)")};
    if (mitZahlungen)
        l << QStringLiteral("Zahlung(en)");
    return l;
}

int LaufzeitInMonaten(double laufzeit, LaufzeitEinheit einheit)
{
    // The fraction goes before the conversion: 1.5 years give 12 months, not 18.
    const int ganz = int(std::trunc(laufzeit));
    switch (einheit) {
    case LaufzeitEinheit::Monate: return ganz;
    case LaufzeitEinheit::Jahre: return ganz * 12;
    default: return 0;
    }
}

QString GueltigBisText(const QString& monat, const QString& jahr)
{
    // Each part is padded on its own, so a year without a month gives two blanks and "03".
    return monat.rightJustified(2, QLatin1Char(' ')) + jahr.rightJustified(4, QLatin1Char(' ')).right(2);
}

QStringList GueltigBisJahre(int aktuellesJahr)
{
    QStringList l;
    for (int j = aktuellesJahr - 5; j <= aktuellesJahr + 15; ++j)
        l << QString::number(j);
    return l;
}

int WarnungTyp(bool unter, bool ueber) { return (unter ? 1 : 0) + (ueber ? 2 : 0); }

QString DefaultKontoname(const QString& typCaption, const QString& bankname, const std::function<bool(const QString&)>& existiert)
{
    const QString basis = typCaption + QLatin1Char(' ') + bankname;
    QString name = basis.trimmed();
    // Stops at " (9999)", which is returned even if taken; an empty callback skips the check.
    for (int n = 2; existiert && existiert(name) && n < 10000; ++n)
        name = (basis + QStringLiteral(" (%1)").arg(n)).trimmed();
    return name;
}

double GeldkartenBetragInEUR(const QString& text, const QString& waehrung)
{
    QString t = text;
    // "1.234,56" becomes "1234,56" before it is read.
    t.remove(QLatin1Char('.'));
    return online::BetragInEUR(waehrung, StrToFloatDefTS(t, 0));
}

} // namespace px::accounts
