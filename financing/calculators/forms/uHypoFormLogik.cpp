#include "financing/calculators/forms/uHypoFormLogik.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QDate>
#include <algorithm>

namespace px {

namespace {

std::unique_ptr<TKreditHypoObject> neueKopie(bool tilg)
{
    if (tilg)
        return std::make_unique<TKreditTilgObject>(QStringLiteral("Temp"), false);
    return std::make_unique<TKreditHypoObject>(QStringLiteral("Temp"), true);
}

} // namespace

THypoFormLogik::THypoFormLogik(bool tilgungsdarlehen) : m_tilg(tilgungsdarlehen), m_kopie(neueKopie(tilgungsdarlehen)) {}

std::unique_ptr<TKreditHypoObject> THypoFormLogik::Uebergeben()
{
    auto out = std::move(m_kopie);
    m_kopie = neueKopie(m_tilg);
    return out;
}

void THypoFormLogik::LoadBlock(const TKreditHypoObject& block)
{
    m_kopie = FormKopie(block);
    TKreditHypoObject& k = *m_kopie;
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
    KoppleGebuehrHaken(*m_kopie, f);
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

// The repayment loan has no interest cap; the mortgage keeps its amounts in cents.
TGebuehrRegeln THypoFormLogik::regeln() const { return {.Cap = !m_tilg, .BetragAufCent = true, .EinGebAbschlag = false}; }

void THypoFormLogik::syncFees(Feld f)
{
    FolgeGebuehrPaar(*m_kopie, f, regeln());
    auszahlung();
}

void THypoFormLogik::auszahlung()
{
    m_auszahlung = px::Auszahlungsbetrag(*m_kopie, regeln());
    Teil.Basis = m_auszahlung;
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
        k.AnfangstilgungProz = 100.0 / b * (k.AnfangsTilgungDEM - ZinsAnteilRate());
        return;
    }
    const double satz = m_tilg ? k.AnfangstilgungProz : k.NominalZins + k.AnfangstilgungProz;
    k.AnfangsTilgungDEM = b / 100.0 * satz;
}

double THypoFormLogik::ZinsAnteilRate() const
{
    return m_tilg ? 0.0 : rateBasis() / 100.0 * m_kopie->NominalZins;
}

// ------------------------------------------------------------------ dates

double THypoFormLogik::MinErsteRate() const
{
    return FirstDueAfter(m_kopie->VertragAbDate, m_kopie->VMNRatenTermin, m_kopie->RatenTermin);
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
        FolgeVertragsdatum(k);
        k.ErsteRateDate = AlignDueDate(std::max(k.ErsteRateDate, MinErsteRate()), k.VMNRatenTermin, k.RatenTermin);
        k.TilgVerrechDate = std::max(k.TilgVerrechDate, MinTilgVerrechnung());
        if (k.VorfaelligDate > 0)
            k.VorfaelligDate = std::max(k.VorfaelligDate, MinAbloese());
        tilgFreiMonate();
        break;
    case Datum::Verrechnung:
        RichteVerrechnungAus(k);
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

double THypoFormLogik::ZinsfestEnde() const { return DatumNachVertrag(*m_kopie, m_kopie->Zinsfestschriebung); }

void THypoFormLogik::SetZinsfestEnde(double date)
{
    TKreditHypoObject& k = *m_kopie;
    k.Zinsfestschriebung = TageAbVertrag(k, date);
    if (k.Variabel && !m_tilg)
        k.Abloesung = k.Zinsfestschriebung != 0;
}

// ------------------------------------------------------------------ tables

void THypoFormLogik::NormalizePayouts()
{
    NormalisiereTeilauszahlungen(Teil, m_kopie->VertragAbDate, m_auszahlung);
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
    if (auto fehler = PruefeBezeichnungUndBetrag(k))
        return fehler;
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
    THypoUeberblick u = UeberblickAusKennzahlen(k, h, h.GetKennzahlen());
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
    u.Barwert = h.CalcBarwert(fs.GlobalBarZins);
    RechneEffektivzinsen(u, h);
    return u;
}

} // namespace px
