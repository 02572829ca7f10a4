/*
 * Keeps the coupled fields of a loan block consistent while a form edits its own copy. FormKopie
 * makes that copy; after an input changes, the form passes the block and the changed TKreditFeld
 * to the fee functions, or calls the date functions once the new date is stored. The functions
 * hold no state of their own: they read the block and write the dependent fields back into it.
 * Dates travel as day numbers, and distances from the contract date are counted in the 30/360
 * calendar. At the end the engine's figures are gathered into a THypoUeberblick, to which
 * RechneEffektivzinsen adds the two rates.
 */
#include "financing/calculators/forms/uKreditFormRegeln.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/engine/uHypo.h"

#include <QDate>
#include <algorithm>
#include <limits>

namespace px {

namespace {

// A list without a selection (-1) or an unknown index counts as 2, the end of the period.
int dueType(int position) { return position == 0 || position == 1 || position == 3 ? position : 2; }
// An index outside 1 to 4 falls back to 0, monthly.
int rhythmus(int rhythm) { return rhythm >= 1 && rhythm <= 4 ? rhythm : 0; }

// Day counts are computed in 32 bits; the block's fields hold at most 32,767.
std::int16_t tageFeld(std::int32_t days)
{
    // Clamping comes before the narrowing cast, which would otherwise wrap: 40,000 days become
    // 32,767 and -5 become 0.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(days, 0, std::numeric_limits<std::int16_t>::max()));
}

// Negative for a date before the contract; callers that store the result pass it through tageFeld.
std::int32_t tageSeitVertrag(const TKreditHypoObject& k, double date) { return DateToDay360(date) - DateToDay360(k.VertragAbDate); }

} // namespace

double AlignDueDate(double date, int position, int rhythm)
{
    return CalcErsteFaelligkeit(dueType(position), rhythmus(rhythm), date);
}

double FirstDueAfter(double date, int position, int rhythm)
{
    // If the aligned date is not later than the given one, the search starts again from the
    // following day.
    const double a = AlignDueDate(date, position, rhythm);
    if (a > date)
        return a;
    double next = date + 1;
    const QDate d = dateFromDayNumber(next);
    // A 31st or a 29 February is skipped as a starting day, so the search begins on the first of
    // the next month: 30 January leads to 1 February, and 28 February 2024 to 1 March.
    if (d.day() == 31 || (d.month() == 2 && d.day() == 29))
        next += 1;
    return AlignDueDate(next, position, rhythm);
}

double Ohne31(double date)
{
    const QDate d = dateFromDayNumber(date);
    // An invalid date comes back unchanged, as does a date on another day of the month.
    return d.isValid() && d.day() == 31 ? toDayNumber(QDate(d.year(), d.month(), 30)) : date;
}

QString EffZinsText(const std::optional<double>& rate)
{
    if (!rate)
        return QStringLiteral("–");
    return germanLocale().toString(*rate, 'f', 3) + QStringLiteral(" %");
}

// ------------------------------------------------------------------ fees

void KoppleGebuehrHaken(TKreditHypoObject& k, TKreditFeld f)
{
    // Each pair: the "mitfinanziert" box, its partner, and which of the two changed.
    const auto paar = [f](bool& finanziert, bool& partner, TKreditFeld fin, TKreditFeld par) {
        // Only these two transitions act. Ticking "mitfinanziert" or clearing the partner leaves
        // the other box alone, so a fee can be financed without its partner box.
        if (f == fin && !finanziert)
            partner = false;
        if (f == par && partner)
            finanziert = true;
    };
    // The four pairs are tried in turn; since their fields differ, one change touches at most one
    // pair.
    paar(k.KreditgebMitFinanz, k.KreditGebAbschlag, TKreditFeld::KreditGebFinanziert, TKreditFeld::KreditGebAbschlag);
    paar(k.CAPgebMitFinanz, k.CAPGebAbschlag, TKreditFeld::CapFinanziert, TKreditFeld::CapAbschlag);
    paar(k.EinGebMitFinaz, k.EinGebZuschlag, TKreditFeld::EinGebFinanziert, TKreditFeld::EinGebZuschlag);
    paar(k.EinGebMitFinaz2, k.EinGebZuschlag2, TKreditFeld::EinGebFinanziert2, TKreditFeld::EinGebZuschlag2);
}

void FolgeGebuehrPaar(TKreditHypoObject& k, TKreditFeld f, const TGebuehrRegeln& r)
{
    // One call works in one direction only: a typed amount yields the rate, a typed rate yields
    // the amount. The value just entered is therefore never overwritten by its own rounded
    // counterpart.
    const double n = k.NominalBetrag;
    // A rate derived from an amount divides by the nominal amount: without one it stays 0.
    const auto anteil = [n](double betrag) { return n > 0 ? betrag * 100.0 / n : 0.0; };
    const auto betrag = [n, &r](double prozent) {
        const double b = n * prozent / 100.0;
        // With rounding on, 1.5 % of 33,333.33 gives 499.99995 and is kept as 500.00.
        return r.BetragAufCent ? RoundTo2Dec(b) : b;
    };
    // A new nominal amount keeps the rates and moves the amounts: 2 % on 100,000 is 2,000, and on
    // 150,000 it becomes 3,000.
    const bool alle = f == TKreditFeld::NominalBetrag;
    if (alle || f == TKreditFeld::DisagioProz)
        k.DisagioBetrag = betrag(k.DisagioProzent);
    if (f == TKreditFeld::DisagioBetrag)
        k.DisagioProzent = anteil(k.DisagioBetrag);
    if (alle || f == TKreditFeld::KreditGebProz)
        k.KreditGebuehrDEM = betrag(k.KreditGebuehrProz);
    if (f == TKreditFeld::KreditGebDEM)
        k.KreditGebuehrProz = anteil(k.KreditGebuehrDEM);
    // Without the cap rule the cap fields stay as they are, even after a new nominal amount.
    if (!r.Cap)
        return;
    if (alle || f == TKreditFeld::CapProz)
        k.CAPGebuehrDEM = betrag(k.CAPGebuehrProz);
    if (f == TKreditFeld::CapDEM)
        k.CAPGebuehrProz = anteil(k.CAPGebuehrDEM);
}

double Auszahlungsbetrag(const TKreditHypoObject& k, const TGebuehrRegeln& r)
{
    // Only deductions whose box is ticked count: 100,000 with a ticked discount of 5,000 and a
    // ticked fee of 1,000 pays out 94,000. The rules switch cap and one-off fees off altogether,
    // so values left in those fields don't reduce the payout.
    double a = k.NominalBetrag;
    if (k.MitFinanziert)
        a -= k.DisagioBetrag;
    if (k.KreditGebAbschlag)
        a -= k.KreditGebuehrDEM;
    if (r.Cap && k.CAPGebAbschlag)
        a -= k.CAPGebuehrDEM;
    if (r.EinGebAbschlag && k.EinGebZuschlag)
        a -= k.EinGeb;
    if (r.EinGebAbschlag && k.EinGebZuschlag2)
        a -= k.EinGeb2;
    return a;
}

// ------------------------------------------------------------------ dates

std::unique_ptr<TKreditHypoObject> FormKopie(const TKreditHypoObject& block)
{
    std::unique_ptr<TKreditBase> c = block.Clone();
    // The downcast is unchecked and relies on Clone returning the block's own type; release hands
    // ownership over to the new pointer.
    std::unique_ptr<TKreditHypoObject> k(static_cast<TKreditHypoObject*>(c.release()));
    k->LfdGebBeginn = std::max(k->LfdGebBeginn, k->VertragAbDate);
    k->LfdGebBeginn2 = std::max(k->LfdGebBeginn2, k->VertragAbDate);
    return k;
}

double MinVerrechnung(const TKreditHypoObject& k) { return FirstDueAfter(k.VertragAbDate, k.VMNTermin, k.Termin); }

void FolgeVertragsdatum(TKreditHypoObject& k)
{
    // Dates are only pushed forward, so a start already later than the contract date stays. The
    // settlement date is raised but not aligned here; RichteVerrechnungAus does that.
    k.LfdGebBeginn = std::max(k.LfdGebBeginn, k.VertragAbDate);
    k.LfdGebBeginn2 = std::max(k.LfdGebBeginn2, k.VertragAbDate);
    k.VerrechnungsDate = std::max(k.VerrechnungsDate, MinVerrechnung(k));
}

void RichteVerrechnungAus(TKreditHypoObject& k)
{
    // The date is raised to the minimum before it is aligned, so that alignment starts from a
    // permitted date.
    k.VerrechnungsDate = AlignDueDate(std::max(k.VerrechnungsDate, MinVerrechnung(k)), k.VMNTermin, k.Termin);
}

// A date before the contract is stored as 0; 15 March on a contract of 15 January gives 60.
std::int16_t TageAbVertrag(const TKreditHypoObject& k, double date) { return tageFeld(tageSeitVertrag(k, date)); }

double DatumNachVertrag(const TKreditHypoObject& k, std::int32_t days) { return Day360ToDate(DateToDay360(k.VertragAbDate) + days); }

double ZinsfreiEnde(const TKreditHypoObject& k) { return DatumNachVertrag(k, k.BZinsfreieMonate * 30); }

// The division drops incomplete months: 100 days are stored as 3, and ZinsfreiEnde then reads back
// the date 90 days after the contract, not the one entered.
void SetZinsfreiEnde(TKreditHypoObject& k, double date) { k.BZinsfreieMonate = tageFeld(tageSeitVertrag(k, date) / 30); }

// ------------------------------------------------------------------ payouts, checks, overview

void NormalisiereTeilauszahlungen(TTeilZRaster& teil, double vertrag, double auszahlung)
{
    // The limits and the basis must be set before Normalisieren runs on them. An upper limit of 0
    // means none.
    teil.ErstesDatum = teil.UntereGrenze = vertrag;
    teil.ObereGrenze = 0;
    teil.Tag31Auf30 = true;
    teil.Basis = auszahlung;
    teil.Normalisieren();
}

std::optional<TEingabeFehler> PruefeBezeichnungUndBetrag(const TKreditHypoObject& k)
{
    // The name is checked first, so a block lacking both reports only the name. A name of blanks
    // counts as empty.
    if (k.Bezeichnung.trimmed().isEmpty())
        return TEingabeFehler{QStringLiteral("Bitte geben Sie eine Bezeichnung ein."), QStringLiteral("EDBezeichnung")};
    if (k.NominalBetrag == 0)
        return TEingabeFehler{QStringLiteral("Bitte geben Sie den Darlehensbetrag ein."), QStringLiteral("EDNominalBetrag")};
    return std::nullopt;
}

THypoUeberblick UeberblickAusKennzahlen(const TKreditHypoObject& k, THypo& h, const THypoKennzahlen& kz)
{
    // The engine and the key figures must come from the same calculation, because the figures are
    // drawn from both. Fields not set here, such as the present value and the effective rates,
    // keep their defaults.
    THypoUeberblick u;
    // The name is at most 50 characters: the line never grows past "Kredit " and those.
    u.Ergebnis = (QStringLiteral("Kredit ") + k.Bezeichnung).left(57) + QStringLiteral(" vom ") + kz.ErstesDatum
                 + QStringLiteral(" bis ") + kz.LetztesDatum;
    u.Nominalbetrag = kz.DarlehenMitDisagio;
    u.Darlehensbetrag = h.GetDarlehensbetrag();
    u.NominalZins = k.NominalZins;
    u.Auszahlung = kz.Auszahlungen;
    u.Restschuld = kz.LetzteZahlung;
    u.RestschuldAm = kz.LetztesDatum;
    u.Gebuehren = kz.Gebuehren;
    u.Sonderzahlungen = kz.Sonderzahlungen;
    u.BereitZinsen = kz.BereitZinsen;
    u.Aufwand = kz.Zahlungen;
    u.Zinsen = kz.Zinsen;
    u.LaufzeitMonate = kz.LaufzeitMonate;
    static const char* const usancen[] = {"360 / 360 (GE)", "aktuell / 365 (UK)", "aktuell / 360 (FR)", "aktuell / 365,25 (DK)",
                                          "aktuell / aktuell (US)"};
    u.Kontofuehrung = h.UseUsance >= 0 && h.UseUsance <= 4 ? QString::fromUtf8(usancen[h.UseUsance]) : QStringLiteral("?");
    return u;
}

void RechneEffektivzinsen(THypoUeberblick& u, THypo& h)
{
    const TFinanzSettings& fs = FinanzSettings();
    // Call this after UeberblickAusKennzahlen, which returns a new struct with both rates empty.
    // The two calls differ in the first flag, and only the second follows the GlobalAIBD365
    // setting.
    u.EffZinsAlt = h.CalcEffZins(true, false, fs.GlobalNoTeilAusz);
    u.EffZins = h.CalcEffZins(false, fs.GlobalAIBD365, fs.GlobalNoTeilAusz);
    // The analyses leave rows of their own behind; the engine shows the plan again.
    h.CalcPlan();
}

} // namespace px
