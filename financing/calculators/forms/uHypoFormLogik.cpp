#include "financing/calculators/forms/uHypoFormLogik.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QDate>
#include <algorithm>

namespace px {

namespace {

int dueType(int position) { return position == 0 || position == 1 || position == 3 ? position : 2; }
int rhythmus(int rhythm) { return rhythm >= 1 && rhythm <= 4 ? rhythm : 0; }

std::unique_ptr<TKreditHypoObject> neueKopie(bool tilg)
{
    if (tilg)
        return std::make_unique<TKreditTilgObject>(QStringLiteral("Temp"), false);
    return std::make_unique<TKreditHypoObject>(QStringLiteral("Temp"), true);
}

double plus360(double date, int days) { return Day360ToDate(DateToDay360(date) + days); }

} // namespace

double AlignDueDate(double date, int position, int rhythm)
{
    return CalcErsteFaelligkeit(dueType(position), rhythmus(rhythm), date);
}

double FirstDueAfter(double date, int position, int rhythm)
{
    const double a = AlignDueDate(date, position, rhythm);
    if (a > date)
        return a;
    double next = date + 1;
    const QDate d = dateFromDayNumber(next);
    if (d.day() == 31 || (d.month() == 2 && d.day() == 29))
        next += 1;
    return AlignDueDate(next, position, rhythm);
}

double Ohne31(double date)
{
    const QDate d = dateFromDayNumber(date);
    return d.isValid() && d.day() == 31 ? toDayNumber(QDate(d.year(), d.month(), 30)) : date;
}

QString EffZinsText(const std::optional<double>& rate)
{
    if (!rate)
        return QStringLiteral("–");
    return germanLocale().toString(*rate, 'f', 3) + QStringLiteral(" %");
}

THypoFormLogik::THypoFormLogik(bool tilgungsdarlehen) : m_tilg(tilgungsdarlehen), m_kopie(neueKopie(tilgungsdarlehen)) {}

std::unique_ptr<TKreditHypoObject> THypoFormLogik::Uebergeben()
{
    auto out = std::move(m_kopie);
    m_kopie = neueKopie(m_tilg);
    return out;
}

void THypoFormLogik::LoadBlock(const TKreditHypoObject& block)
{
    std::unique_ptr<TKreditBase> c = block.Clone();
    m_kopie.reset(static_cast<TKreditHypoObject*>(c.release()));
    TKreditHypoObject& k = *m_kopie;
    // A regular fee never starts before the contract.
    k.LfdGebBeginn = std::max(k.LfdGebBeginn, k.VertragAbDate);
    k.LfdGebBeginn2 = std::max(k.LfdGebBeginn2, k.VertragAbDate);
    if (k.TilgVerrechDate == 0)
        k.TilgVerrechDate = k.ErsteRateDate;
    Teil.Fuellen(k.TeilAuszahlungen);
    Sonder.clear();
    for (const TSonderzahlung& s : k.Sonderzahlungen)
        Sonder.push_back({s.Anzahl, s.Rhythmus, s.Betrag, s.Datum, s.Kommentar});
    Zinswechsel.clear();
    for (const TDatumWert& z : k.Zinswechsel)
        Zinswechsel.push_back({z.Datum, z.Wert});
    Tilgwechsel.clear();
    for (const TDatumWert& t : k.Tilgungswechsel)
        Tilgwechsel.push_back({t.Datum, t.Wert});
    const auto byDate = [](const TWechselZeile& a, const TWechselZeile& b) { return a.Datum < b.Datum; };
    std::stable_sort(Zinswechsel.begin(), Zinswechsel.end(), byDate);
    std::stable_sort(Tilgwechsel.begin(), Tilgwechsel.end(), byDate);
    auszahlung();
    // A block stored without its instalment gets the one its rates give.
    if (k.AnfangsTilgungDEM == 0 && k.AnfangstilgungProz > 0)
        calcRate(Feld::NominalZins);
    SyncDates(Datum::Vertrag);
    SyncDates(Datum::Verrechnung);
}

// ------------------------------------------------------------------ couplings

void THypoFormLogik::Kopplung(Feld f)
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
    switch (f) {
    case Feld::NominalZins:
    case Feld::Anfangstilgung:
    case Feld::RateMonat:
    case Feld::EinGeb:
    case Feld::EinGeb2:
    case Feld::EinGebFinanziert:
    case Feld::EinGebZuschlag:
    case Feld::EinGebFinanziert2:
    case Feld::EinGebZuschlag2:
        break;
    case Feld::DisagioFinanziert:
        syncFees(Feld::DisagioProz);
        break;
    case Feld::KreditGebFinanziert:
    case Feld::KreditGebAbschlag:
        syncFees(Feld::KreditGebDEM);
        break;
    case Feld::CapFinanziert:
    case Feld::CapAbschlag:
        syncFees(Feld::CapDEM);
        break;
    default:
        syncFees(f);
        break;
    }
    switch (f) {
    case Feld::DisagioBetrag:
    case Feld::DisagioProz:
    case Feld::DisagioFinanziert:
    case Feld::CapProz:
        break;
    case Feld::NominalBetrag:
        calcRate(Feld::NominalZins);
        break;
    case Feld::RateMonat:
        calcRate(Feld::RateMonat);
        break;
    default:
        calcRate(Feld::NominalZins);
        break;
    }
}

void THypoFormLogik::syncFees(Feld f)
{
    TKreditHypoObject& k = *m_kopie;
    const double n = k.NominalBetrag;
    // A rate derived from an amount divides by the nominal amount: without one it stays 0.
    const auto anteil = [n](double betrag) { return n > 0 ? betrag * 100.0 / n : 0.0; };
    const auto betrag = [n](double prozent) { return RoundTo2Dec(n * prozent / 100.0); };
    const bool alle = f == Feld::NominalBetrag;
    if (alle || f == Feld::DisagioProz)
        k.DisagioBetrag = betrag(k.DisagioProzent);
    if (f == Feld::DisagioBetrag)
        k.DisagioProzent = anteil(k.DisagioBetrag);
    if (alle || f == Feld::KreditGebProz)
        k.KreditGebuehrDEM = betrag(k.KreditGebuehrProz);
    if (f == Feld::KreditGebDEM)
        k.KreditGebuehrProz = anteil(k.KreditGebuehrDEM);
    if (!m_tilg) {
        if (alle || f == Feld::CapProz)
            k.CAPGebuehrDEM = betrag(k.CAPGebuehrProz);
        if (f == Feld::CapDEM)
            k.CAPGebuehrProz = anteil(k.CAPGebuehrDEM);
    }
    auszahlung();
}

void THypoFormLogik::auszahlung()
{
    const TKreditHypoObject& k = *m_kopie;
    double a = k.NominalBetrag;
    if (k.MitFinanziert)
        a -= k.DisagioBetrag;
    if (k.KreditGebAbschlag)
        a -= k.KreditGebuehrDEM;
    if (!m_tilg && k.CAPGebAbschlag)
        a -= k.CAPGebuehrDEM;
    m_auszahlung = a;
    Teil.Basis = a;
}

double THypoFormLogik::rateBasis() const
{
    const TKreditHypoObject& k = *m_kopie;
    double b = k.NominalBetrag;
    if (k.KreditgebMitFinanz && !k.KreditGebAbschlag)
        b += k.KreditGebuehrDEM;
    if (!m_tilg && k.CAPgebMitFinanz && !k.CAPGebAbschlag)
        b += k.CAPGebuehrDEM;
    if (k.EinGebMitFinaz && k.EinGebZuschlag)
        b += k.EinGeb;
    if (k.EinGebMitFinaz2 && k.EinGebZuschlag2)
        b += k.EinGeb2;
    return b;
}

void THypoFormLogik::calcRate(Feld f)
{
    TKreditHypoObject& k = *m_kopie;
    const double b = rateBasis();
    if (f == Feld::RateMonat) {
        if (b <= 0) {
            k.AnfangstilgungProz = 0;
            return;
        }
        // The repayment loan's monthly value is repayment only; the mortgage's holds the interest.
        const double zinsAnteil = m_tilg ? 0.0 : b / 100.0 * k.NominalZins;
        k.AnfangstilgungProz = 100.0 / b * (k.AnfangsTilgungDEM - zinsAnteil);
        return;
    }
    const double satz = m_tilg ? k.AnfangstilgungProz : k.NominalZins + k.AnfangstilgungProz;
    k.AnfangsTilgungDEM = b / 100.0 * satz;
}

// ------------------------------------------------------------------ dates

double THypoFormLogik::MinErsteRate() const
{
    return FirstDueAfter(m_kopie->VertragAbDate, m_kopie->VMNRatenTermin, m_kopie->RatenTermin);
}
double THypoFormLogik::MinVerrechnung() const
{
    return FirstDueAfter(m_kopie->VertragAbDate, m_kopie->VMNTermin, m_kopie->Termin);
}
double THypoFormLogik::MinTilgVerrechnung() const
{
    return FirstDueAfter(m_kopie->VertragAbDate, m_kopie->TMNTermin, m_kopie->TilgTermin);
}

void THypoFormLogik::tilgFreiMonate()
{
    m_kopie->TilgFreiMonate = static_cast<std::int16_t>(MonthDiff(m_kopie->ErsteRateDate, m_kopie->VertragAbDate));
}

void THypoFormLogik::SyncDates(Datum d, int freieMonate)
{
    TKreditHypoObject& k = *m_kopie;
    k.VertragAbDate = Ohne31(k.VertragAbDate);
    switch (d) {
    case Datum::Vertrag:
    case Datum::RatenTermin:
        k.LfdGebBeginn = std::max(k.LfdGebBeginn, k.VertragAbDate);
        k.LfdGebBeginn2 = std::max(k.LfdGebBeginn2, k.VertragAbDate);
        k.ErsteRateDate = AlignDueDate(std::max(k.ErsteRateDate, MinErsteRate()), k.VMNRatenTermin, k.RatenTermin);
        k.VerrechnungsDate = std::max(k.VerrechnungsDate, MinVerrechnung());
        k.TilgVerrechDate = std::max(k.TilgVerrechDate, MinTilgVerrechnung());
        if (k.VorfaelligDate > 0)
            k.VorfaelligDate = std::max(k.VorfaelligDate, MinAbloese());
        tilgFreiMonate();
        break;
    case Datum::Verrechnung:
        k.VerrechnungsDate = AlignDueDate(std::max(k.VerrechnungsDate, MinVerrechnung()), k.VMNTermin, k.Termin);
        tilgFreiMonate();
        break;
    case Datum::TilgVerrechnung:
        k.TilgVerrechDate = AlignDueDate(std::max(k.TilgVerrechDate, MinTilgVerrechnung()), k.TMNTermin, k.TilgTermin);
        break;
    case Datum::ErsteRate:
        k.ErsteRateDate = AlignDueDate(std::max(k.ErsteRateDate, MinErsteRate()), k.VMNRatenTermin, k.RatenTermin);
        tilgFreiMonate();
        break;
    case Datum::FreieMonate:
        k.ErsteRateDate = AlignDueDate(IncMonthFirstDay(freieMonate, k.VertragAbDate), k.VMNRatenTermin, k.RatenTermin);
        break;
    }
}

double THypoFormLogik::ZinsfestEnde() const { return plus360(m_kopie->VertragAbDate, m_kopie->Zinsfestschriebung); }

void THypoFormLogik::SetZinsfestEnde(double date)
{
    TKreditHypoObject& k = *m_kopie;
    const int days = std::max(0, DateToDay360(date) - DateToDay360(k.VertragAbDate));
    k.Zinsfestschriebung = static_cast<std::int16_t>(std::min(days, 32767));
    if (k.Variabel && !m_tilg)
        k.Abloesung = k.Zinsfestschriebung != 0;
}

double THypoFormLogik::ZinsfreiEnde() const { return plus360(m_kopie->VertragAbDate, m_kopie->BZinsfreieMonate * 30); }

void THypoFormLogik::SetZinsfreiEnde(double date)
{
    const int days = std::max(0, DateToDay360(date) - DateToDay360(m_kopie->VertragAbDate));
    m_kopie->BZinsfreieMonate = static_cast<std::int16_t>(days / 30);
}

// ------------------------------------------------------------------ tables

void THypoFormLogik::NormalizePayouts()
{
    const TKreditHypoObject& k = *m_kopie;
    Teil.ErstesDatum = Teil.UntereGrenze = k.VertragAbDate;
    Teil.ObereGrenze = 0;
    Teil.Tag31Auf30 = true;
    Teil.Basis = m_auszahlung;
    Teil.Normalisieren();
}

void THypoFormLogik::LimitGridDates()
{
    const double v = m_kopie->VertragAbDate;
    for (TSonderZeile& s : Sonder)
        if (s.Beginn > 0 && s.Beginn < v)
            s.Beginn = v;
    for (TWechselZeile& z : Zinswechsel)
        z.Datum = std::max(z.Datum, v);
    for (TWechselZeile& t : Tilgwechsel)
        t.Datum = std::max(t.Datum, v);
}

void THypoFormLogik::StoreTables()
{
    TKreditHypoObject& k = *m_kopie;
    k.TeilAuszahlungen = Teil.Teilzahlungen();
    k.Sonderzahlungen.clear();
    for (const TSonderZeile& s : Sonder)
        if (s.Anzahl && s.Betrag > 0)
            k.Sonderzahlungen.push_back({s.Beginn, s.Betrag, s.Periode.value_or(0), *s.Anzahl, s.Kommentar.left(255)});
    k.Zinswechsel.clear();
    for (const TWechselZeile& z : Zinswechsel)
        if (z.Satz >= 0 && z.Datum > 0)
            k.Zinswechsel.push_back({z.Datum, z.Satz, {}});
    k.Tilgungswechsel.clear();
    for (const TWechselZeile& t : Tilgwechsel)
        if (t.Satz >= 0 && t.Datum > 0)
            k.Tilgungswechsel.push_back({t.Datum, t.Satz, {}});
}

std::optional<TEingabeFehler> THypoFormLogik::CheckSpecialRepayments() const
{
    const QString grid = QStringLiteral("StringGridSonderZahlung");
    for (int i = 0; i < static_cast<int>(Sonder.size()); ++i) {
        const TSonderZeile& s = Sonder[i];
        if (s.Betrag <= 0)
            continue;
        if (!s.Anzahl || *s.Anzahl <= 0)
            return TEingabeFehler{QStringLiteral("Bitte gültige Anzahl der Zahlungen eingeben!"), grid, i, 0};
        if (!s.Periode)
            return TEingabeFehler{QStringLiteral("Bitte gültige Zahlungsperiode eingeben!"), grid, i, 1};
        if (s.Beginn <= 0)
            return TEingabeFehler{QStringLiteral("Bitte gültiges Datum eingeben!"), grid, i, 3};
        if (s.Beginn < m_kopie->VertragAbDate)
            return TEingabeFehler{QStringLiteral("Datum liegt vor dem Vetragsabschluß"), grid, i, 3};
    }
    return std::nullopt;
}

std::optional<TEingabeFehler> THypoFormLogik::CheckInputs() const
{
    const TKreditHypoObject& k = *m_kopie;
    if (k.Bezeichnung.trimmed().isEmpty())
        return TEingabeFehler{QStringLiteral("Bitte geben Sie eine Bezeichnung ein."), QStringLiteral("EDBezeichnung")};
    if (k.NominalBetrag == 0)
        return TEingabeFehler{QStringLiteral("Bitte geben Sie den Darlehensbetrag ein."), QStringLiteral("EDNominalBetrag")};
    if (!m_tilg && k.AnfangsTilgungDEM == 0)
        return TEingabeFehler{QStringLiteral("Bitte geben Sie die Rate ein."), QStringLiteral("EDAnfangsTilgungDEM")};
    return CheckSpecialRepayments();
}

// ------------------------------------------------------------------ preview

THypoUeberblick THypoFormLogik::CalcPreview()
{
    NormalizePayouts();
    LimitGridDates();
    StoreTables();
    TKreditHypoObject& k = *m_kopie;
    k.FillHypo();
    THypo& h = *k.Hypo;
    h.CalcPlan();
    const TFinanzSettings& fs = FinanzSettings();
    THypoUeberblick u;
    const THypoKennzahlen kz = h.GetKennzahlen();
    u.Ergebnis = QStringLiteral("Kredit %1 vom %2 bis %3").arg(k.Bezeichnung, kz.ErstesDatum, kz.LetztesDatum);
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
    u.Anfangsrate = h.CalcRate();
    const bool fest = m_tilg || !k.Variabel;
    if (h.ZinsFestSchreibung >= 1 && fest)
        u.FestJahre = h.ZinsFestSchreibung / 360.0;
    std::int32_t tag = 0;
    if (k.Abloesung) {
        u.RateNachCaption = QStringLiteral("Ablösebetrag");
        u.RateNach = h.GetTilgFreiZahlungen(tag);
    } else if (fest && (!m_tilg || h.ZinsFestSchreibung >= 1)) {
        u.RateNachCaption = QStringLiteral("Rate n. Zinsbindung");
        u.RateNach = h.GetRateBetrag();
    }
    static const char* const usancen[] = {"360 / 360 (GE)", "aktuell / 365 (UK)", "aktuell / 360 (FR)", "aktuell / 365,25 (DK)",
                                          "aktuell / aktuell (US)"};
    u.Kontofuehrung = h.UseUsance >= 0 && h.UseUsance <= 4 ? QString::fromUtf8(usancen[h.UseUsance]) : QStringLiteral("?");
    u.Barwert = h.CalcBarwert(fs.GlobalBarZins);
    u.EffZinsAlt = h.CalcEffZins(true, false, fs.GlobalNoTeilAusz);
    u.EffZins = h.CalcEffZins(false, fs.GlobalAIBD365, fs.GlobalNoTeilAusz);
    // The analyses leave their own rows behind; the overview's engine shows the plan.
    h.CalcPlan();
    return u;
}

} // namespace px
