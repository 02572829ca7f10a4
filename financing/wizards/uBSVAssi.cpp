/*
 * Holds the state of a building-savings wizard and turns it into a TKreditBauObject, without any
 * widgets. Weiter checks the page, notes it in m_herkunft and lets Betreten run the entry rules of
 * the next one, while Zurueck only pops that history. The setters keep coupled values in W in
 * step, and the allocation date passes through SetZuteilung, which moves the due dates and the
 * pre-loan period along. CalcZuteilung builds a trial block from W to find the earliest
 * allocation, and BuildBaustein delivers the finished block from the same values.
 */
#include "financing/wizards/uBSVAssi.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"

#include <algorithm>

namespace px {

namespace {
double monatsende(double date) { return CalcErsteFaelligkeit(2, 0, date); }
} // namespace

TBSVAssiLogik::TBSVAssiLogik()
{
    const double heute = todayDayNumber();
    W.Vertrag = W.Beginn = W.Zuteilung = W.VVon = heute;
    // SetKonstVertrag applies the same offset, so both places must change together.
    W.KBis = Day360ToDate(DateToDay360(heute) + 1825);
    W.RateDatum = W.VerrDatum = monatsende(heute);
    W.VBis = heute;
}

// Does not check whether the page may be reached; Weiter does that before. Entering Alt clears the
// fee and the savings rate each time, even after going back and forward again.
void TBSVAssiLogik::Betreten(int seite)
{
    m_seite = seite;
    switch (seite) {
    case Alt:
        W.AbschlussProz = W.Abschluss = 0;
        W.Sparrate = 0;
        AltGeaendert();
        break;
    case Spar:
        CalcZuteilung();
        break;
    case Kredit:
        // Runs before CalcZuteilung because the trial block built there takes over Promille and
        // VZins.
        HebeBeitrag();
        CalcZuteilung();
        break;
    case Konst2:
        W.VBetrag = W.Summe;
        // The target date must lie after the contract date before the model is calculated.
        if (W.KBis <= W.Vertrag)
            W.KBis = W.Vertrag + 1;
        CalcKonstantModell();
        break;
    default:
        break;
    }
}

// The default branch relies on the numbering of Seite: Spar 4 leads to Kredit 5, then Zahlung and
// Verrechnung, and Voraus 9 to Fertig 10. Renumbering the pages changes the route.
int TBSVAssiLogik::Naechste() const
{
    switch (m_seite) {
    case Art:
        return W.Vertragsart == TBSVAssiWerte::Konstant ? Konst : W.Vertragsart == TBSVAssiWerte::Alt ? Alt : Neu;
    case Konst:
        return Konst2;
    case Alt:
        // An existing contract that has reached its minimum skips the savings page: with a sum of
        // 50000 and 40 percent, a balance of 20000 leads to Kredit and 19999 to Spar.
        return W.Summe > 0 && W.Sofort >= W.Mindest ? Kredit : Spar;
    case Neu:
        return Spar;
    case Verrechnung:
        return W.Vertragsart == TBSVAssiWerte::Konstant ? Fertig : Sofort;
    case Sofort:
        return W.Vorfinanzierung ? Voraus : Fertig;
    case Konst2:
        return Kredit;
    case Fertig:
        return -1;
    default:
        return m_seite + 1;
    }
}

bool TBSVAssiLogik::WeiterErlaubt() const
{
    switch (m_seite) {
    case Konst:
        return W.Summe > 0 && W.MindestProz > 0;
    case Alt:
    case Neu:
        return W.Summe > 0;
    case Spar:
        return W.Sparrate > 0 && W.Sparzins > 0;
    case Kredit:
        return W.NominalZins > 0 && W.Promille > 0;
    case Voraus:
        return W.VBetrag > 0;
    case Fertig:
        return !W.Name.trimmed().isEmpty();
    case Konst2:
        // KGerechnet stays false if no savings rate was found, which holds the wizard on this
        // page.
        return W.KSparzins > 0 && W.VZins > 0 && W.KGerechnet;
    default:
        return true;
    }
}

void TBSVAssiLogik::Weiter()
{
    const int n = Naechste();
    if (n < 0 || !WeiterErlaubt())
        return;
    // Must come before Betreten, which overwrites m_seite.
    m_herkunft.push_back(m_seite);
    Betreten(n);
}

// Sets the page without Betreten, so the entry rules do not overwrite what was entered. The
// history is needed because Kredit can follow Alt, Spar or Konst2.
void TBSVAssiLogik::Zurueck()
{
    if (m_herkunft.empty())
        return;
    const int s = m_herkunft.back();
    m_herkunft.pop_back();
    m_seite = s;
}

// The percentages stay and the amounts follow: 50000 with 1 and 40 percent gives 500 and 20000. A
// pre-loan amount entered earlier is replaced by the sum.
void TBSVAssiLogik::SetSumme(double summe)
{
    W.Summe = summe;
    W.Abschluss = summe * W.AbschlussProz / 100.0;
    W.Mindest = summe * W.MindestProz / 100.0;
    W.VBetrag = summe;
    SetVertrag(W.Vertrag);
    if (m_seite == Alt)
        AltGeaendert();
}

void TBSVAssiLogik::SetAbschlussProz(double p)
{
    W.AbschlussProz = p;
    W.Abschluss = W.Summe * p / 100.0;
}

// Without a sum the percentage becomes 0, which avoids the division but makes a later SetSumme set
// the amount to 0 as well. SetMindest behaves the same way, so the sum comes first.
void TBSVAssiLogik::SetAbschluss(double betrag)
{
    W.Abschluss = betrag;
    W.AbschlussProz = W.Summe != 0 ? betrag * 100.0 / W.Summe : 0;
}

void TBSVAssiLogik::SetMindestProz(double p)
{
    W.MindestProz = p;
    W.Mindest = W.Summe * p / 100.0;
    if (m_seite == Alt)
        AltGeaendert();
}

void TBSVAssiLogik::SetMindest(double betrag)
{
    W.Mindest = betrag;
    W.MindestProz = W.Summe != 0 ? betrag * 100.0 / W.Summe : 0;
    if (m_seite == Alt)
        AltGeaendert();
}

// Dates are only pushed later: an earlier contract date leaves Beginn and VVon where they are.
void TBSVAssiLogik::SetVertrag(double date)
{
    W.Vertrag = date;
    if (W.Beginn < date)
        W.Beginn = monatsende(date);
    if (W.VVon < date)
        W.VVon = date;
}

void TBSVAssiLogik::SetKonstVertrag(double date)
{
    SetVertrag(date);
    W.KBis = Day360ToDate(DateToDay360(date) + 1825);
}

// Unlike CalcZuteilung alone, which keeps a later allocation date, this also pulls the date back
// when the minimum is reached sooner.
void TBSVAssiLogik::SparGeaendert()
{
    CalcZuteilung();
    W.Zuteilung = monatsende(W.ZuteilungMin);
    SetZuteilung(W.Zuteilung);
}

// ZuteilungMin must be up to date, since an earlier date is raised to it. At position 3 the due
// dates are the user's own and are only moved up to the first possible one; at other positions
// they are replaced by it. The pre-loan ends at the allocation.
void TBSVAssiLogik::SetZuteilung(double date)
{
    W.Zuteilung = std::max(date, W.ZuteilungMin);
    const double erste = monatsende(W.Zuteilung);
    W.RateDatum = std::max(W.RateDatum, erste);
    W.VerrDatum = std::max(W.VerrDatum, erste);
    if (W.RatePos != 3)
        W.RateDatum = erste;
    if (W.VerrPos != 3)
        W.VerrDatum = erste;
    W.VVon = std::min(W.VVon, W.Zuteilung);
    W.VBis = W.Zuteilung;
}

void TBSVAssiLogik::HebeBeitrag()
{
    // The sum cancels out, leaving Promille against rate / 1.2. At 9 percent a 6 is raised to 7.5:
    // on 50000 both the contribution and the monthly interest are then 375.
    if (W.Summe / 1000.0 * W.Promille < W.Summe * W.NominalZins / 1200.0)
        W.Promille = W.NominalZins / 1.2;
    W.VZins = W.NominalZins;
}

void TBSVAssiLogik::AltGeaendert()
{
    // The floor is set along with the date, so an older, later floor cannot hold the allocation
    // back.
    W.Zuteilung = W.ZuteilungMin = monatsende(W.Vertrag);
    SetZuteilung(W.Zuteilung);
}

double TBSVAssiLogik::CalcZuteilung()
{
    auto b = baustein(false);
    // If the balance does not reach the minimum, the search gives no date and the contract date
    // becomes the floor.
    const std::optional<double> d = b->SparHypo->FindDatumBySaldo(0, W.Mindest);
    W.ZuteilungMin = d ? std::max(*d, W.Vertrag) : W.Vertrag;
    SetZuteilung(W.Zuteilung);
    return W.ZuteilungMin;
}

bool TBSVAssiLogik::CalcKonstantModell()
{
    // Cleared first, so that an early return leaves no results of a former run.
    W.KSparrate = W.KRate = W.KZinsen = 0;
    W.KGerechnet = false;
    if (W.KSparzins <= 0 || W.VZins <= 0 || W.Summe <= 0)
        return false;
    TKreditBauObject t(QStringLiteral("Temp"));
    t.BausparVertragDate = W.Vertrag;
    t.BausparSumme = W.Summe;
    t.MindestGuthabenProz = W.MindestProz;
    t.MindestGuthabenDEM = W.Mindest;
    t.Sparzins = W.KSparzins;
    t.BeginnDate = monatsende(W.Vertrag);
    // Only a working value; the rate sought comes from FindRateByZieldatum below.
    t.MtlSparrate = 1;
    t.AbschlussGebuehrDEM = W.Abschluss;
    t.AbschlussGebuehrProz = W.AbschlussProz;
    t.AblGebmf = W.AblGebmf;
    t.KtoGebuehrSpar = W.KtoGebSpar;
    t.mitfinaziert = W.Mitfinanziert;
    t.Soforteinzahlung = W.Sofort;
    t.Ende = t.ZuteilungLautBSK = std::max(W.KBis, t.BeginnDate);
    t.FillHypo();
    // The first fill runs to the target date. If the minimum is reached at some date, the end
    // moves there and the plan is filled again before the rate is sought.
    if (const std::optional<double> d = t.SparHypo->FindDatumBySaldo(0, W.Mindest))
        t.Ende = t.ZuteilungLautBSK = std::max(*d, t.BeginnDate);
    t.FillHypo();
    // The target is passed as a 360-day count, unlike the day numbers used for the other dates.
    const std::optional<double> rate = t.SparHypo->FindRateByZieldatum(DateToDay360(W.KBis), W.Mindest);
    if (!rate)
        return false;
    W.KSparrate = *rate;
    // A sum of 50000 at 6 percent costs 250 a month; with a savings rate of 300 the total is 550,
    // or 11 per thousand.
    W.KZinsen = W.VZins * W.Summe / 1200.0;
    W.KRate = W.KZinsen + W.KSparrate;
    W.Promille = W.KRate * 1000.0 / W.Summe;
    W.Sparzins = W.KSparzins;
    W.Sparrate = W.KSparrate;
    W.Beginn = std::max(t.BeginnDate, W.Vertrag);
    W.Vorfinanzierung = true;
    W.VBetrag = W.Summe;
    W.VVon = W.Vertrag;
    W.VBis = W.KBis;
    // The floor is set before SetZuteilung, which would otherwise raise the date to an older,
    // later one.
    W.ZuteilungMin = W.KBis;
    W.Zuteilung = W.KBis;
    SetZuteilung(W.KBis);
    W.KGerechnet = true;
    return true;
}

// With ende false the block ends at the provisional allocation, which is what CalcZuteilung needs
// while the real date is still unknown. With ende true the end moves to the date the minimum is
// reached. W is not changed.
std::unique_ptr<TKreditBauObject> TBSVAssiLogik::baustein(bool ende) const
{
    auto b = std::make_unique<TKreditBauObject>(W.Name.isEmpty() ? QStringLiteral("Bausparvertrag") : W.Name);
    b->Infos = W.Infos.left(32000);
    b->AltKredit = W.Vertragsart == TBSVAssiWerte::Alt;
    b->BausparSumme = W.Summe;
    b->BausparVertragDate = W.Vertrag;
    b->AbschlussGebuehrProz = W.AbschlussProz;
    b->AbschlussGebuehrDEM = W.Abschluss;
    b->MindestGuthabenProz = W.MindestProz;
    b->MindestGuthabenDEM = W.Mindest;
    b->Soforteinzahlung = W.Sofort;
    b->AblGebmf = W.AblGebmf;
    b->Bezeichnung = W.Name.left(50);
    b->Bausparnummer = W.Institut.left(50);
    b->Verwendungszweck = W.Zweck;
    b->Tarif = W.Tarif.left(50);
    b->BeginnDate = W.Beginn;
    b->MtlSparrate = W.Sparrate;
    b->Sparzins = W.Sparzins;
    b->KtoGebuehrSpar = W.KtoGebSpar;
    b->mitfinaziert = W.Mitfinanziert;
    b->ZuteilungLautBSK = W.Zuteilung;
    b->NominalZins = W.NominalZins;
    b->MinTilBetrag = W.Promille;
    b->DarlGebuehr = W.DarlGebuehr;
    b->KtoGebuehrKredit = W.KtoGebKredit;
    b->Reschuldvers = W.Restschuld;
    // Clamped before the cast, because a value outside the byte range would wrap: 300 would become
    // 44.
    b->RateSchuessig = static_cast<std::uint8_t>(std::clamp(W.RatePos, 0, 3));
    b->RatenPeriode = static_cast<std::uint8_t>(std::clamp(W.RateRhythmus, 0, 4));
    b->Ratentermin = W.RatePos == 3 ? W.RateDatum : monatsende(W.Zuteilung);
    b->VerrechSchuessig = static_cast<std::uint8_t>(std::clamp(W.VerrPos, 0, 3));
    b->VerrechPeriode = static_cast<std::uint8_t>(std::clamp(W.VerrRhythmus, 0, 4));
    b->Zinsverech = W.VerrPos == 3 ? W.VerrDatum : monatsende(W.Zuteilung);
    b->UseVorausdarlehen = W.Vorfinanzierung;
    TKreditTilgFreiObject& v = *b->Vorausdarlehen;
    v.Name = v.Bezeichnung = b->Bezeichnung + QStringLiteral("(VoD)");
    v.Hypo->SetName(v.Name);
    v.NominalBetrag = W.Vertragsart == TBSVAssiWerte::Konstant ? W.Summe : W.VBetrag;
    v.NominalZins = W.VZins;
    v.VertragAbDate = W.VVon;
    // A period that ends before it starts counts as 0 days. The days are capped to fit 16 bits,
    // and the months are rounded down: 1825 days give 60.
    const std::int32_t tage = std::max(0, DateToDay360(W.VBis) - DateToDay360(W.VVon));
    v.Zinsfestschriebung = static_cast<std::int16_t>(std::min(tage, 32767));
    v.TilgFreiMonate = static_cast<std::int16_t>(tage / 30);
    v.VerrechnungsDate = monatsende(W.VVon);
    // The savings rate runs until the end of saving: until it is known, up to the allocation.
    b->Ende = std::max(W.Beginn, W.Zuteilung);
    b->FillHypo();
    if (ende) {
        // Searches the plan filled just above; without a hit the provisional end stays.
        if (const std::optional<double> d = b->SparHypo->FindDatumBySaldo(0, W.Mindest))
            b->Ende = std::max(*d, W.Vertrag);
        b->FillHypo();
    }
    return b;
}

std::unique_ptr<TKreditBauObject> TBSVAssiLogik::BuildBaustein() const { return baustein(true); }

// Fee and minimum amounts are recalculated from the percentages, not copied. The setters do not
// run, so the savings rate, allocation, due dates and pre-loan keep their present values.
void TBSVAssiLogik::LoadFromBaustein(const TKreditBauObject& b)
{
    W.Infos = b.Infos;
    W.Summe = b.BausparSumme;
    W.Vertrag = b.BausparVertragDate;
    W.AbschlussProz = b.AbschlussGebuehrProz;
    W.Abschluss = b.BausparSumme * b.AbschlussGebuehrProz / 100.0;
    W.MindestProz = b.MindestGuthabenProz;
    W.Mindest = b.BausparSumme * b.MindestGuthabenProz / 100.0;
    W.AblGebmf = b.AblGebmf;
    W.Name = b.Bezeichnung;
    W.Institut = b.Bausparnummer;
    W.Tarif = b.Tarif;
    W.Sparzins = b.Sparzins;
    W.KtoGebSpar = b.KtoGebuehrSpar;
    W.NominalZins = b.NominalZins;
    W.DarlGebuehr = b.DarlGebuehr;
    W.RateRhythmus = b.RatenPeriode;
    W.VerrRhythmus = b.VerrechPeriode;
    W.KtoGebKredit = b.KtoGebuehrKredit;
    W.Restschuld = b.Reschuldvers;
}

} // namespace px
