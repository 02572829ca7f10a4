/*
 * Translates the stored household into the calculator's input set and narrows it to one contract
 * holder for the comparison. SlotPersonen packs the contract holders to the front, and
 * AssistentEingaben fills persons, taxes and children along these slots. VergleichsEingaben starts
 * from that set, applies the page's amounts, runs the subsidy calculation and then moves the shown
 * holder into slot 0. Person and slot numbers are therefore different things and must not be
 * mixed.
 */
#include "household/pension/uFoerderEingaben.h"

#include "household/pension/uFoerderPruefung.h"

#include <algorithm>

namespace px::household {

using namespace rente;

bool IstFoerderwuerdig(const TFoerderStand& s, const TFoerderListen& l, int person)
{
    const int g = s.Beruf[size_t(person)];
    return g >= 0 && g < int(l.Gruppen.size()) && l.Gruppen[size_t(g)].Foerderwuerdig;
}

bool HatVertrag(const TFoerderStand& s, int person)
{
    return s.bVertrag[size_t(person)] && (person == 0 || AnzahlPersonen(s) == 2);
}

// If only person 2 holds a contract the result is {1, -1}: that person moves up into slot 0.
std::array<int, 2> SlotPersonen(const TFoerderStand& s)
{
    std::array<int, 2> r{-1, -1};
    size_t n = 0;
    for (int p = 0; p < 2; ++p)
        if (HatVertrag(s, p))
            r[n++] = p;
    return r;
}

// Returns the list entry's ID, not the stored index; an index outside the list counts as no church
// tax.
int KirchensteuerIDVon(const TFoerderStand& s, const TFoerderListen& l, int person)
{
    if (person == 1 && AnzahlPersonen(s) != 2)
        return 0;
    const int i = s.KirchensteuerID[size_t(person)];
    return i >= 0 && i < int(l.Laender.size()) ? l.Laender[size_t(i)].ID : 0;
}

TEingaben AssistentEingaben(TAVProxy& av, const TFoerderStand& s, const TFoerderListen& l)
{
    TEingaben e;
    e.Annahme1 = 6.0;
    e.Annahme2 = 5.0;
    e.Vertragsbeginn = s.Vertragsbeginn;
    const std::array<int, 2> belegung = SlotPersonen(s);
    e.AnzahlPersonen = int(std::count_if(belegung.begin(), belegung.end(), [](int p) { return p >= 0; }));
    const bool steuer = s.bSteuerlicheBetrachtung;
    for (size_t slot = 0; slot < 2; ++slot) {
        const int i = belegung[slot];
        if (i < 0)
            continue;
        const size_t k = size_t(i);
        TPersonendaten& p = e.Personen[slot];
        p.Geschlecht = s.Geschlecht[k];
        p.Geburtsdatum = s.Geburtsdatum[k];
        p.Foerderwuerdig = IstFoerderwuerdig(s, l, i);
        p.IndividualBeitrag = 0;
        // Stored modes 2 Mindestbetrag, 3 Maximalbetrag, 4 individual amount.
        p.BeitragsArt = s.BeitragsArt[k] == 2 ? 1 : s.BeitragsArt[k] == 3 ? 2 : 3;
        // Stored modes other than 2 and 3 also arrive here as mode 3; a negative amount is raised
        // to 0.
        if (p.BeitragsArt == 3)
            p.IndividualBeitrag = std::max(0.0, s.IndividualBeitrag[k]);
        p.Einkommen.Brutto = s.Bruttoeinkommen[k];
        p.Einkommen.ZuVersteuern = s.SteuerEinkommen[k];
        p.KirchensteuerID = KirchensteuerIDVon(s, l, i);
        p.Rentenbeginn = s.Rentenbeginn[k];
        p.HatVertrag = true;
        p.Steuersatz = steuer ? av.Steuersatz(s.SteuerEinkommen[k], 0) : 0;
    }
    // Depends on the household, not on the number of contracts, so a sole contract holder is also
    // assessed on the joint income. That income is stored at index 2 and goes entirely to slot 0,
    // with 0 in slot 1, so that it isn't counted twice.
    if (s.bSplittingTabelle && AnzahlPersonen(s) == 2) {
        e.Steuertabelle = 1;
        const double satz = steuer ? av.Steuersatz(s.SteuerEinkommen[2], 1) : 0;
        e.Personen[0].Einkommen.ZuVersteuern = s.SteuerEinkommen[2];
        e.Personen[1].Einkommen.ZuVersteuern = 0;
        // Jointly assessed spouses deduct at the one rate of their joint income.
        e.Personen[0].Steuersatz = satz;
        if (e.AnzahlPersonen == 2)
            e.Personen[1].Steuersatz = satz;
    } else {
        e.Steuertabelle = 0;
    }
    const int kinder = AnzahlKinder(s);
    for (int i = 0; i < kinder; ++i) {
        const TFoerderKind& k = s.Kinder[size_t(i)];
        TKind c;
        c.Geburtsdatum = k.Geburtsdatum;
        c.KindergeldBis = k.Endalter;
        // The assignment names a slot, so 1 is possible only when both slots are filled; with one
        // holder every child goes to slot 0.
        c.Zuordnung = k.ZuordnungPerson1 == 1 ? 0 : (e.AnzahlPersonen == 2 ? 1 : 0);
        e.Kinder.Liste.push_back(c);
    }
    e.Rentenbeginn = e.Personen[0].Rentenbeginn;
    return e;
}

// The clamp keeps the result within 0 to 3, since the caller uses it as an index into the
// calculated variants.
int VarianteFuerSlot(const TEingaben& e, int slot)
{
    const TPersonendaten& p = e.Personen[size_t(slot)];
    if (p.Foerderwuerdig || e.AnzahlPersonen < 2)
        return std::clamp(p.BeitragsArt, 0, 3);
    return std::clamp(e.Personen[size_t(1 - slot)].BeitragsArt, 0, 3);
}

TVergleichsEingaben VergleichsEingaben(TAVProxy& av, const TFoerderStand& s, const TFoerderListen& l, const TFoerderSeitenwerte& w, int slot,
                                       const TVergleichsOptionen& o)
{
    TVergleichsEingaben r;
    TEingaben& e = r.Eingaben;
    e = AssistentEingaben(av, s, l);
    for (size_t i = 0; i < size_t(e.AnzahlPersonen); ++i) {
        if (w.IndividualBetragNutzen[i]) {
            e.Personen[i].BeitragsArt = 3;
            e.Personen[i].IndividualBeitrag = w.BeitragPerson[i];
        }
    }
    e.Zahlweise = 1;
    const TFoerderungen f = av.Foerderrechner(e);
    // A request for slot 1 falls back to slot 0 when there is just one contract holder.
    const int gezeigt = slot == 1 && e.AnzahlPersonen == 2 ? 1 : 0;
    r.Variante = f.Varianten[size_t(VarianteFuerSlot(e, gezeigt))][size_t(gezeigt)];
    r.Jahre = f.Jahre[size_t(gezeigt)];
    // Must come after Foerderrechner, which needs both holders in their own slots. Rentenbeginn is
    // then taken again from slot 0, as it may now belong to the other person.
    if (gezeigt == 1)
        e.Personen[0] = e.Personen[1];
    e.Rentenbeginn = e.Personen[0].Rentenbeginn;
    e.Zulagen = r.Variante.Zulagen;
    e.Zulagen.Endbetrag = 0;
    e.Eigenbeitrag = e.Zulagen.Eigenbeitrag[0];
    // Replaces the 1 set for the subsidy calculation; the chosen payment mode applies to the
    // comparison alone.
    e.Zahlweise = o.Zahlweise;
    e.Rentenoptionen.Garantiezeit = 10;
    e.Rentenoptionen.Rentenzahlweise = 4;
    e.Rentenoptionen.Bezugsform = o.Bezugsform;
    e.Wertentwicklung = w.RisikoNeigung == 2 ? 7 : w.RisikoNeigung == 1 ? 5 : 3;
    return r;
}

} // namespace px::household
