#include "financing/wizards/uLVLogik.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace px {

namespace {

double plus360(double date, std::int32_t days) { return Day360ToDate(DateToDay360(date) + days); }

} // namespace

// ------------------------------------------------------------------ the calculator's logic

TLVLogik::TLVLogik() : m_kopie(std::make_unique<TKreditLebenObject>(QStringLiteral("Temp"))) {}

std::unique_ptr<TKreditLebenObject> TLVLogik::Uebergeben()
{
    auto out = std::move(m_kopie);
    m_kopie = std::make_unique<TKreditLebenObject>(QStringLiteral("Temp"));
    return out;
}

void TLVLogik::LoadBlock(const TKreditLebenObject& block)
{
    std::unique_ptr<TKreditBase> c = block.Clone();
    m_kopie.reset(static_cast<TKreditLebenObject*>(c.release()));
    TKreditLebenObject& k = *m_kopie;
    k.TeilAuszahlungen.clear();
    k.DatumAuszahlung = Ohne31(k.DatumAuszahlung);
    k.DatumVertragEnde = std::max(k.DatumVertragEnde, k.DatumAuszahlung);
    Teil.Fuellen(block.TeilAuszahlungen);
    // The stored premium dates stay as they are: the date rules below do not touch them.
    const double von = k.DatumBetragVon, bis = k.DatumBetragBis;
    UpdateTermine(Termin::Auszahlung);
    UpdateTermine(Termin::LaufZeit);
    k.DatumBetragVon = von;
    k.DatumBetragBis = std::max(bis, von);
    Teil.Basis = Auszahlungsbetrag();
}

void TLVLogik::Kopplung(Feld f)
{
    TKreditLebenObject& k = *m_kopie;
    const double n = k.NominalBetrag;
    // A value derived from a loan amount of 0 is 0.
    const auto anteil = [n](double betrag) { return n != 0 ? betrag * 100.0 / n : 0.0; };
    switch (f) {
    case Feld::DisagioProz:
    case Feld::DisagioFinanziert:
        k.DisagioDEM = n * k.DisagioProz / 100.0;
        break;
    case Feld::DisagioDEM:
        k.DisagioProz = anteil(k.DisagioDEM);
        break;
    case Feld::KreditGebDEM:
        k.KreditGebuehrProz = anteil(k.KreditGebuehrDEM);
        break;
    case Feld::KreditGebProz:
        k.KreditGebuehrDEM = n * k.KreditGebuehrProz / 100.0;
        break;
    case Feld::NominalBetrag:
        SyncFees();
        break;
    }
    Teil.Basis = Auszahlungsbetrag();
}

void TLVLogik::SyncFees()
{
    TKreditLebenObject& k = *m_kopie;
    k.DisagioDEM = k.NominalBetrag * k.DisagioProz / 100.0;
    k.KreditGebuehrDEM = k.NominalBetrag * k.KreditGebuehrProz / 100.0;
    Teil.Basis = Auszahlungsbetrag();
}

double TLVLogik::Auszahlungsbetrag() const
{
    const TKreditLebenObject& k = *m_kopie;
    return k.NominalBetrag - (k.DisagioMitFinanz ? k.DisagioDEM : 0.0);
}

double TLVLogik::calcTermin(double date) const { return AlignDueDate(date, m_kopie->VMNTermin, m_kopie->Termin); }

double TLVLogik::calcTerminNach(double date) const { return FirstDueAfter(date, m_kopie->VMNTermin, m_kopie->Termin); }

double TLVLogik::MinVertragsEnde() const { return calcTerminNach(m_kopie->DatumAuszahlung); }

double TLVLogik::MaxStart() const { return calcTermin(m_kopie->DatumVertragEnde); }

void TLVLogik::UpdateTermine(Termin t)
{
    TKreditLebenObject& k = *m_kopie;
    const std::int32_t aus = DateToDay360(k.DatumAuszahlung);
    switch (t) {
    case Termin::Auszahlung: {
        k.DatumAuszahlung = Ohne31(k.DatumAuszahlung);
        k.DatumBetragVon = k.DatumAuszahlung;
        if (k.DatumVertragEnde < MinVertragsEnde()) {
            k.DatumVertragEnde = MinVertragsEnde();
            k.DatumBetragBis = k.DatumVertragEnde;
        }
        k.DatumStart = std::clamp(calcTermin(k.DatumStart), MinVertragsEnde(), std::max(MinVertragsEnde(), MaxStart()));
        k.LaufZeit = (DateToDay360(k.DatumVertragEnde) - DateToDay360(k.DatumAuszahlung)) / 30;
        break;
    }
    case Termin::VertragsEnde:
        k.DatumVertragEnde = std::max(k.DatumVertragEnde, MinVertragsEnde());
        k.DatumBetragBis = k.DatumVertragEnde;
        k.DatumStart = std::min(k.DatumStart, std::max(MinVertragsEnde(), MaxStart()));
        k.LaufZeit = (DateToDay360(k.DatumVertragEnde) - aus) / 30;
        break;
    case Termin::Start:
        k.DatumStart = calcTermin(k.DatumStart);
        break;
    case Termin::LaufZeit: {
        // The term moves the contract end by whole months of 30 days and keeps the odd days.
        const std::int32_t rest = (DateToDay360(k.DatumVertragEnde) - aus) % 30;
        k.DatumVertragEnde = Day360ToDate(aus + std::max(0, k.LaufZeit) * 30 + std::max(0, rest));
        k.DatumBetragBis = std::max(k.DatumVertragEnde, k.DatumBetragVon);
        k.DatumStart = std::min(k.DatumStart, std::max(MinVertragsEnde(), MaxStart()));
        break;
    }
    }
}

double TLVLogik::ZinsfestEnde() const { return plus360(m_kopie->DatumAuszahlung, m_kopie->ZinsFestSchreibung); }

void TLVLogik::SetZinsfestEnde(double date)
{
    m_kopie->ZinsFestSchreibung = std::max(0, DateToDay360(date) - DateToDay360(m_kopie->DatumAuszahlung));
}

// The commitment-free period is kept in months of 30 days, as the engine reads it.
double TLVLogik::ZinsfreiEnde() const { return plus360(m_kopie->DatumAuszahlung, m_kopie->ZinsfreieMonate * 30); }

void TLVLogik::SetZinsfreiEnde(double date)
{
    const std::int32_t tage = std::max(0, DateToDay360(date) - DateToDay360(m_kopie->DatumAuszahlung));
    m_kopie->ZinsfreieMonate = static_cast<std::int16_t>(std::min(tage / 30, 32767));
}

void TLVLogik::NormalizePayouts()
{
    Teil.ErstesDatum = Teil.UntereGrenze = m_kopie->DatumAuszahlung;
    Teil.ObereGrenze = m_kopie->DatumVertragEnde;
    Teil.Tag31Auf30 = true;
    Teil.Basis = Auszahlungsbetrag();
    Teil.Normalisieren();
}

void TLVLogik::StoreLists()
{
    m_kopie->TeilAuszahlungen = Teil.Teilzahlungen();
}

bool TLVLogik::Vollstaendig() const
{
    const TKreditLebenObject& k = *m_kopie;
    return k.NominalBetrag > 0 && k.NominalZins > 0 && k.LaufZeit > 0;
}

std::optional<TEingabeFehler> TLVLogik::CheckEingaben() const
{
    const TKreditLebenObject& k = *m_kopie;
    if (k.Bezeichnung.trimmed().isEmpty())
        return TEingabeFehler{QStringLiteral("Bitte geben Sie eine Bezeichnung ein."), QStringLiteral("EDBezeichnung")};
    if (k.NominalBetrag == 0)
        return TEingabeFehler{QStringLiteral("Bitte geben Sie den Darlehensbetrag ein."), QStringLiteral("EDNominalBetrag")};
    if (k.NominalZins == 0)
        return TEingabeFehler{QStringLiteral("Bitte geben Sie den Nominalzins ein."), QStringLiteral("EDNominalZins")};
    if (k.LaufZeit == 0)
        return TEingabeFehler{QStringLiteral("Bitte geben Sie die Laufzeit ein."), QStringLiteral("EDLaufZeit")};
    return std::nullopt;
}

TLVUeberblick TLVLogik::ShowUebersicht()
{
    NormalizePayouts();
    StoreLists();
    TKreditLebenObject& k = *m_kopie;
    // The block's own builder: loan and premium events, the plan's engines.
    k.FillHypo();
    THypo& h = *k.Hypo;
    THypo& b = *k.BeitragHypo;
    h.CalcPlan();
    // The premiums must cover the loan's closing payment.
    const double ziel = h.Rows().IsEmpty() ? 0.0 : -h.Rows().Last().Zahlung;
    if (k.BeitragSumme > 0)
        b.FindZinsBySchlussrate(ziel);
    TLVUeberblick u;
    const TFinanzSettings& fs = FinanzSettings();
    if (k.BeitragSumme > 0)
        u.Beitragssumme = b.GetSummen().Zahlungen;
    u.Barwert = k.Plan.CalcBarwert(fs.GlobalBarZins);
    u.Kredit = QStringLiteral("Darlehen über %1 vom %2 bis %3")
                   .arg(germanLocale().toString(k.NominalBetrag, 'f', 2), formatDate(k.DatumAuszahlung), formatDate(k.DatumVertragEnde));
    const TFPlanKennzahlen kz = k.Plan.GetKennzahlen();
    u.Gesamtauszahlung = -kz.Auszahlungen;
    u.DisagioGebuehren = std::fabs(kz.Gebuehren);
    u.Gesamtaufwand = kz.Zahlungen;
    double a = 0, c = 0;
    h.GetLetzteRate(a, c);
    u.Rate = a;
    // Without a rate change there is no instalment after the fixed period.
    u.RateNach = h.IsVariabel() ? c : 0.0;
    u.ZinsNachFest = k.ZinsNachFest;
    u.NominalZins = k.NominalZins;
    u.ZinsFestMonate = k.ZinsFestSchreibung / 30;
    h.EnsurePlan();
    const std::int32_t letzter = h.Rows().IsEmpty() ? DateToDay360(k.DatumAuszahlung) : h.Rows().Last().Tag;
    u.RestlaufzeitMonate = std::max(0, (letzter - k.ZinsFestSchreibung - DateToDay360(k.DatumAuszahlung)) / 30);
    if (k.BeitragSumme > 0)
        u.Rendite = b.CalcEffZins(false, fs.GlobalAIBD365, fs.GlobalNoTeilAusz);
    u.Mischeffektivzins = k.Plan.CalcEffZins();
    u.Kreditzinsen = std::fabs(h.GetSummen().Zinsen);
    // The analyses leave rows of their own; the engines show their plans again.
    h.CalcPlan();
    b.CalcPlan();
    return u;
}

// ------------------------------------------------------------------ premium searches

TLVBeitragRechner::TLVBeitragRechner(bool rundung)
    : m_hypo(std::make_unique<THypo>(QStringLiteral("LV: Rendite"))), m_rundung(rundung)
{
    m_hypo->SetMode(4);
    m_hypo->RateRestschuld = FinanzSettings().GlobalRateRestschuld;
    m_hypo->SetRundung(rundung);
}

void TLVBeitragRechner::BuildSeries(const TLVBeitragWerte& w, double rate, double premium, double last, double closing)
{
    THypo& h = *m_hypo;
    h.ClearEvents();
    h.SetName(QStringLiteral("LV: Rendite"));
    h.AddEvent(0, 4, {}, rate, w.BeitragVon - 1, -1, 2);
    h.AddEvent(19, 4, {}, 0, w.BeitragVon, -1, 2);
    if (w.Sofort > 0)
        h.AddEvent(8, 4, QStringLiteral("Soforteinzahlung"), w.Sofort, w.BeitragVon, -1, 2);
    const int p = LVBeitragsPeriode(w.Rhythmus);
    const int k = 360 / p * std::max(0, w.DynJahre);
    const double faktor = 1 + w.DynProzent / 100.0;
    double aktuell = premium;
    int i = 0;
    const std::int32_t ende = DateToDay360(last);
    for (std::int32_t d = DateToDay360(w.BeitragVon); d <= ende; d += p) {
        h.AddEvent(8, 4, QStringLiteral("Beitrag"), aktuell, Day360ToDateEOM(d), -1, 2);
        ++i;
        if (k > 0 && faktor > 0 && i % k == 0)
            aktuell = premium * std::pow(faktor, i / k);
    }
    h.AddEvent(11, 4, QStringLiteral("Abschluß"), 0, closing, -1, 2);
}

double TLVBeitragRechner::BuildBeitragsplan(const TLVBeitragWerte& w)
{
    const int p = LVBeitragsPeriode(w.Rhythmus);
    double beitrag = w.Beitrag;
    if (beitrag <= 0)
        beitrag = w.Darlehen / std::max(1, (DateToDay360(w.BeitragBis) - DateToDay360(w.BeitragVon)) / p);
    BuildSeries(w, w.Rendite, beitrag, w.BeitragBis, w.Ablauf);
    const int idx = m_hypo->FindEventByKind(HypoCode::Nominalzins);
    const std::optional<double> nominal = m_hypo->CalcNomByEffZins(false, w.Rendite);
    const double r = nominal.value_or(w.Rendite);
    if (idx >= 0)
        m_hypo->EventRef(idx).Zins = r;
    m_hypo->CalcPlan();
    return r;
}

std::optional<double> TLVBeitragRechner::CalcRendite(const TLVBeitragWerte& w)
{
    BuildSeries(w, 0, w.Beitrag, w.BeitragBis, w.Ablauf);
    if (!m_hypo->FindZinsBySchlussrate(-w.Darlehen))
        return std::nullopt;
    const TFinanzSettings& fs = FinanzSettings();
    return m_hypo->CalcEffZins(false, fs.GlobalAIBD365, fs.GlobalNoTeilAusz);
}

double TLVBeitragRechner::CalcAblaufleistung(const TLVBeitragWerte& w, double premium, double rate)
{
    BuildSeries(w, rate, premium, w.BeitragBis, w.Ablauf);
    m_hypo->CalcPlan();
    return std::fabs(m_hypo->GetRestschuld(DateToDay360(w.Ablauf)));
}

double TLVBeitragRechner::CalcDarlehensbetrag(TLVBeitragWerte& w)
{
    BuildBeitragsplan(w);
    w.Darlehen = std::fabs(m_hypo->GetRestschuld(DateToDay360(w.Ablauf)));
    return w.Darlehen;
}

double TLVBeitragRechner::CalcBeitrag(TLVBeitragWerte& w)
{
    const double r = BuildBeitragsplan(w);
    const double ziel = w.Darlehen;
    double unten = 0, oben = ziel, x = ziel / 2;
    m_schritte = 0;
    // Unrounded, the value at maturity is linear in the premium: two plans give every step of the
    // search. Rounded to cents it is not, and each step computes its plan.
    const bool linear = !m_rundung;
    const double v0 = linear ? CalcAblaufleistung(w, 0, r) : 0.0;
    const double v1 = linear ? CalcAblaufleistung(w, 1, r) - v0 : 0.0;
    while (true) {
        const double v = linear ? v0 + x * v1 : CalcAblaufleistung(w, x, r);
        if (std::fabs(v - ziel) <= 0.01 || m_schritte >= kMaxHalbierungen)
            break;
        ++m_schritte;
        if (v > ziel) {
            oben = x;
            x = unten;
        }
        if (x >= oben)
            oben = x + 1;
        unten = x;
        x = (x + oben) / 2;
    }
    w.Beitrag = x;
    // The engine keeps the plan of the premium found.
    if (linear)
        CalcAblaufleistung(w, x, r);
    return x;
}

double TLVBeitragRechner::CalcLaufzeit(TLVBeitragWerte& w)
{
    const double r = BuildBeitragsplan(w);
    const double weit = w.BeitragVon + kLaufzeitTage;
    BuildSeries(w, r, w.Beitrag, weit, weit);
    m_hypo->CalcPlan();
    double ergebnis = weit;
    for (const THypoRec& row : m_hypo->Rows())
        if (std::fabs(row.Saldo) > w.Darlehen - 1) {
            ergebnis = Day360ToDate(row.Tag);
            break;
        }
    w.BeitragBis = ergebnis;
    w.Ablauf = std::max(w.Ablauf, ergebnis);
    BuildSeries(w, r, w.Beitrag, ergebnis, ergebnis);
    m_hypo->CalcPlan();
    return ergebnis;
}

} // namespace px
