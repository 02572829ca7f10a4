#include "financing/wizards/uTilgFreiLogik.h"

#include "base/NumberDate.h"
#include "financing/calculators/uFinanzHelfer.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QDate>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace px {

namespace {

std::unique_ptr<TKreditHypoObject> neueKopie() { return std::make_unique<TKreditTilgFreiObject>(QStringLiteral("Temp")); }

double plus360(double date, std::int32_t days) { return Day360ToDate(DateToDay360(date) + days); }

// Day counts are computed in 32 bits; the block's field holds at most 32,767 days.
std::int16_t tageFeld(std::int32_t days)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(days, 0, std::numeric_limits<std::int16_t>::max()));
}

} // namespace

// ------------------------------------------------------------------ rate table

TZinsTabelle::TZinsTabelle() : m_zeilen(kMinZeilen) {}

std::optional<double> TZinsTabelle::Satz(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    t = t.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    try {
        return StrToFloatClean(t);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

void TZinsTabelle::Fuellen(const std::vector<TDatumWert>& liste)
{
    m_zeilen.assign(std::max<std::size_t>(kMinZeilen, liste.size()), TZinsZeile{});
    for (std::size_t i = 0; i < liste.size(); ++i)
        m_zeilen[i] = {liste[i].Datum, germanLocale().toString(liste[i].Wert, 'f', 5)};
    Sortieren();
}

void TZinsTabelle::Sortieren()
{
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(), [](const TZinsZeile& a, const TZinsZeile& b) {
        if ((a.Datum == 0) != (b.Datum == 0))
            return b.Datum == 0;
        return a.Datum < b.Datum;
    });
}

int TZinsTabelle::FindeDatum(double datum) const
{
    for (int i = 0; i < ZeilenAnzahl(); ++i)
        if (m_zeilen[i].Datum != 0 && m_zeilen[i].Datum == datum)
            return i + 1;
    return 0;
}

bool TZinsTabelle::KannHinzufuegen(double datum, const QString& satz) const
{
    const std::optional<double> s = Satz(satz);
    return FindeDatum(datum) == 0 && s && *s >= 0;
}

bool TZinsTabelle::KannLoeschen(int aktuell) const
{
    return aktuell >= 1 && aktuell <= ZeilenAnzahl() && Zeile(aktuell).Datum != 0;
}

std::optional<bool> TZinsTabelle::KannAendern(int aktuell, double datum, const QString& satz) const
{
    const std::optional<double> s = Satz(satz);
    if (!KannLoeschen(aktuell) || !s || *s < 0)
        return std::nullopt;
    if (FindeDatum(datum) == 0)
        return true;
    const TZinsZeile& z = Zeile(aktuell);
    return datum == z.Datum && Satz(z.Satz) != s;
}

int TZinsTabelle::Hinzufuegen(double datum, const QString& satz)
{
    auto frei = std::find_if(m_zeilen.begin(), m_zeilen.end(), [](const TZinsZeile& z) { return z.Datum == 0; });
    if (frei == m_zeilen.end()) {
        m_zeilen.push_back({});
        frei = m_zeilen.end() - 1;
    }
    *frei = {datum, satz.trimmed()};
    return static_cast<int>(frei - m_zeilen.begin()) + 1;
}

void TZinsTabelle::Aendern(int row, double datum, const QString& satz)
{
    if (row >= 1 && row <= ZeilenAnzahl())
        m_zeilen[row - 1] = {datum, satz.trimmed()};
}

int TZinsTabelle::Loeschen(int row)
{
    if (row < 1 || row > ZeilenAnzahl())
        return row;
    m_zeilen.erase(m_zeilen.begin() + (row - 1));
    if (ZeilenAnzahl() < kMinZeilen)
        m_zeilen.push_back({});
    if (row == 1 || (row <= ZeilenAnzahl() && Zeile(row).Datum != 0))
        return row;
    return row - 1;
}

void TZinsTabelle::DatenBegrenzen(double vertrag)
{
    for (TZinsZeile& z : m_zeilen)
        if (z.Datum != 0 && z.Datum < vertrag)
            z.Datum = vertrag;
}

std::optional<TEingabeFehler> TZinsTabelle::Liste(std::vector<TDatumWert>& out) const
{
    out.clear();
    for (int row = 1; row <= ZeilenAnzahl(); ++row) {
        const TZinsZeile& z = Zeile(row);
        if (z.Datum == 0 || z.Satz.trimmed().isEmpty())
            continue;
        const std::optional<double> s = Satz(z.Satz);
        if (!s || *s < 0)
            return TEingabeFehler{QStringLiteral("Der Zinssatz \"%1\" in Zeile %2 der Zinswechsel ist keine gültige Zahl.")
                                      .arg(z.Satz.trimmed())
                                      .arg(row),
                                  QStringLiteral("StringGridZinsWechsel"), row - 1, 1};
        out.push_back({z.Datum, *s, {}});
    }
    return std::nullopt;
}

std::vector<TDatumWert> TZinsTabelle::LesbareListe() const
{
    std::vector<TDatumWert> out;
    for (int row = 1; row <= ZeilenAnzahl(); ++row) {
        const TZinsZeile& z = Zeile(row);
        const std::optional<double> s = Satz(z.Satz);
        if (z.Datum != 0 && s && *s >= 0)
            out.push_back({z.Datum, *s, {}});
    }
    return out;
}

// ------------------------------------------------------------------ the calculator's logic

TTilgFreiLogik::TTilgFreiLogik() : m_kopie(neueKopie()) {}

std::unique_ptr<TKreditHypoObject> TTilgFreiLogik::Uebergeben()
{
    auto out = std::move(m_kopie);
    m_kopie = neueKopie();
    return out;
}

void TTilgFreiLogik::LoadBlock(const TKreditHypoObject& block)
{
    std::unique_ptr<TKreditBase> c = block.Clone();
    m_kopie.reset(static_cast<TKreditHypoObject*>(c.release()));
    TKreditHypoObject& k = *m_kopie;
    // Whatever the caller's block was, the copy is an interest-only loan with lists of its own;
    // the tables carry the given lists until OK writes them back.
    k.Art = KreditLadeCode::TilgFrei;
    k.Hypo->SetMode(7);
    k.TeilAuszahlungen.clear();
    k.Zinswechsel.clear();
    k.Sonderzahlungen.clear();
    k.Tilgungswechsel.clear();
    k.LfdGebBeginn = std::max(k.LfdGebBeginn, k.VertragAbDate);
    k.LfdGebBeginn2 = std::max(k.LfdGebBeginn2, k.VertragAbDate);
    Teil.Fuellen(block.TeilAuszahlungen);
    Zinsen.Fuellen(block.Zinswechsel);
    auszahlung();
    SyncDates(Datum::Vertrag);
    SyncDates(Datum::Verrechnung);
}

void TTilgFreiLogik::Kopplung(Feld f)
{
    TKreditHypoObject& k = *m_kopie;
    switch (f) {
    case Feld::KreditGebFinanziert:
        if (!k.KreditgebMitFinanz)
            k.KreditGebAbschlag = false;
        break;
    case Feld::KreditGebAbschlag:
        if (k.KreditGebAbschlag)
            k.KreditgebMitFinanz = true;
        break;
    case Feld::CapFinanziert:
        if (!k.CAPgebMitFinanz)
            k.CAPGebAbschlag = false;
        break;
    case Feld::CapAbschlag:
        if (k.CAPGebAbschlag)
            k.CAPgebMitFinanz = true;
        break;
    case Feld::EinGebFinanziert:
        if (!k.EinGebMitFinaz)
            k.EinGebZuschlag = false;
        break;
    case Feld::EinGebZuschlag:
        if (k.EinGebZuschlag)
            k.EinGebMitFinaz = true;
        break;
    case Feld::EinGebFinanziert2:
        if (!k.EinGebMitFinaz2)
            k.EinGebZuschlag2 = false;
        break;
    case Feld::EinGebZuschlag2:
        if (k.EinGebZuschlag2)
            k.EinGebMitFinaz2 = true;
        break;
    default:
        break;
    }
    syncFees(f);
}

void TTilgFreiLogik::syncFees(Feld f)
{
    TKreditHypoObject& k = *m_kopie;
    const double n = k.NominalBetrag;
    // A value derived from a nominal amount of 0 is 0.
    const auto anteil = [n](double betrag) { return n != 0 ? betrag * 100.0 / n : 0.0; };
    const auto betrag = [n](double prozent) { return n * prozent / 100.0; };
    const bool alle = f == Feld::NominalBetrag;
    if (alle || f == Feld::DisagioProz)
        k.DisagioBetrag = betrag(k.DisagioProzent);
    if (f == Feld::DisagioBetrag)
        k.DisagioProzent = anteil(k.DisagioBetrag);
    if (alle || f == Feld::KreditGebProz)
        k.KreditGebuehrDEM = betrag(k.KreditGebuehrProz);
    if (f == Feld::KreditGebDEM)
        k.KreditGebuehrProz = anteil(k.KreditGebuehrDEM);
    if (alle || f == Feld::CapProz)
        k.CAPGebuehrDEM = betrag(k.CAPGebuehrProz);
    if (f == Feld::CapDEM)
        k.CAPGebuehrProz = anteil(k.CAPGebuehrDEM);
    auszahlung();
}

void TTilgFreiLogik::auszahlung()
{
    const TKreditHypoObject& k = *m_kopie;
    double a = k.NominalBetrag;
    if (k.MitFinanziert)
        a -= k.DisagioBetrag;
    if (k.KreditGebAbschlag)
        a -= k.KreditGebuehrDEM;
    if (k.CAPGebAbschlag)
        a -= k.CAPGebuehrDEM;
    if (k.EinGebZuschlag)
        a -= k.EinGeb;
    if (k.EinGebZuschlag2)
        a -= k.EinGeb2;
    m_auszahlung = a;
    Teil.Basis = a;
}

double TTilgFreiLogik::MinVerrechnung() const
{
    return FirstDueAfter(m_kopie->VertragAbDate, m_kopie->VMNTermin, m_kopie->Termin);
}

void TTilgFreiLogik::SyncDates(Datum d)
{
    TKreditHypoObject& k = *m_kopie;
    k.VertragAbDate = Ohne31(k.VertragAbDate);
    switch (d) {
    case Datum::Vertrag:
        // The end dates follow the contract date through the stored day counts.
        k.LfdGebBeginn = std::max(k.LfdGebBeginn, k.VertragAbDate);
        k.LfdGebBeginn2 = std::max(k.LfdGebBeginn2, k.VertragAbDate);
        k.VerrechnungsDate = std::max(k.VerrechnungsDate, MinVerrechnung());
        break;
    case Datum::Verrechnung:
        k.VerrechnungsDate = AlignDueDate(std::max(k.VerrechnungsDate, MinVerrechnung()), k.VMNTermin, k.Termin);
        break;
    }
}

double TTilgFreiLogik::LaufzeitEnde() const { return plus360(m_kopie->VertragAbDate, m_kopie->Zinsfestschriebung); }

void TTilgFreiLogik::SetLaufzeitEnde(double date)
{
    m_kopie->Zinsfestschriebung = tageFeld(DateToDay360(date) - DateToDay360(m_kopie->VertragAbDate));
}

// The commitment-free period is stored in months of 30 days, as the engine reads it.
double TTilgFreiLogik::ZinsfreiEnde() const { return plus360(m_kopie->VertragAbDate, m_kopie->BZinsfreieMonate * 30); }

void TTilgFreiLogik::SetZinsfreiEnde(double date)
{
    m_kopie->BZinsfreieMonate = tageFeld((DateToDay360(date) - DateToDay360(m_kopie->VertragAbDate)) / 30);
}

void TTilgFreiLogik::NormalizePayouts()
{
    Teil.ErstesDatum = Teil.UntereGrenze = m_kopie->VertragAbDate;
    Teil.ObereGrenze = 0;
    Teil.Tag31Auf30 = true;
    Teil.Basis = m_auszahlung;
    Teil.Normalisieren();
}

std::optional<TEingabeFehler> TTilgFreiLogik::CheckInputs() const
{
    const TKreditHypoObject& k = *m_kopie;
    if (k.Bezeichnung.trimmed().isEmpty())
        return TEingabeFehler{QStringLiteral("Bitte geben Sie eine Bezeichnung ein."), QStringLiteral("EDBezeichnung")};
    if (k.NominalBetrag == 0)
        return TEingabeFehler{QStringLiteral("Bitte geben Sie den Darlehensbetrag ein."), QStringLiteral("EDNominalBetrag")};
    return std::nullopt;
}

std::optional<TEingabeFehler> TTilgFreiLogik::GridsToLists()
{
    std::vector<TDatumWert> zinsen;
    if (auto fehler = Zinsen.Liste(zinsen))
        return fehler;
    TKreditHypoObject& k = *m_kopie;
    k.TeilAuszahlungen = Teil.Teilzahlungen();
    k.Zinswechsel = std::move(zinsen);
    k.Sonderzahlungen.clear();
    k.Tilgungswechsel.clear();
    return std::nullopt;
}

THypoUeberblick TTilgFreiLogik::Berechnen()
{
    NormalizePayouts();
    LimitGridDates();
    TKreditHypoObject& k = *m_kopie;
    k.Abloesung = true;
    k.TeilAuszahlungen = Teil.Teilzahlungen();
    k.Zinswechsel = Zinsen.LesbareListe();
    k.FillHypo();
    THypo& h = *k.Hypo;
    const TFinanzSettings& fs = FinanzSettings();
    THypoUeberblick u;
    // The present value computes the plan first; the other figures read the plan.
    u.Barwert = h.CalcBarwert(fs.GlobalBarZins);
    h.CalcPlan();
    const THypoKennzahlen kz = h.GetKennzahlen();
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
    double erste = 0, zweite = 0;
    h.GetLetzteRate(erste, zweite);
    u.Anfangsrate = erste;
    std::int32_t tag = 0;
    u.RateNachCaption = QStringLiteral("Ablösebetrag");
    u.RateNach = h.GetTilgFreiZahlungen(tag);
    static const char* const usancen[] = {"360 / 360 (GE)", "aktuell / 365 (UK)", "aktuell / 360 (FR)", "aktuell / 365,25 (DK)",
                                          "aktuell / aktuell (US)"};
    u.Kontofuehrung = h.UseUsance >= 0 && h.UseUsance <= 4 ? QString::fromUtf8(usancen[h.UseUsance]) : QStringLiteral("?");
    u.EffZinsAlt = h.CalcEffZins(true, false, fs.GlobalNoTeilAusz);
    u.EffZins = h.CalcEffZins(false, fs.GlobalAIBD365, fs.GlobalNoTeilAusz);
    // The analyses leave rows of their own; the engine shows the plan again.
    h.CalcPlan();
    return u;
}

} // namespace px
