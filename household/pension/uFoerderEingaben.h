#pragma once
// The calculator's input set for the household of the subsidy assistant, without widgets: which
// persons hold a contract and fill the slots, their eligibility, church tax and tax rates, the
// children with their assignment, and the contribution variant shown for each slot.
#include "household/pension/uAVProxy.h"
#include "household/pension/uFoerderStand.h"

#include <array>

namespace px::household {

// The calculator's lists the household's indexes refer to.
struct TFoerderListen {
    rente::TPersonengruppen Gruppen;
    rente::TKurzinfoliste Laender;
};

// False without an occupational group; else the group's eligibility.
bool IstFoerderwuerdig(const TFoerderStand& s, const TFoerderListen& l, int person);
// The own-contract box counts for person 2 only in a household of two.
bool HatVertrag(const TFoerderStand& s, int person);
// The person in each slot (person 1 first), -1 for an unused slot.
std::array<int, 2> SlotPersonen(const TFoerderStand& s);
// The chosen state's ID when church tax is ticked for the person, else 0.
int KirchensteuerIDVon(const TFoerderStand& s, const TFoerderListen& l, int person);
// Own-contract holders with their modes and incomes, the tax table and the children.
rente::TEingaben AssistentEingaben(rente::TAVProxy& av, const TFoerderStand& s, const TFoerderListen& l);
// The contribution mode whose variant a slot shows: its own person's when eligible, else the other's.
int VarianteFuerSlot(const rente::TEingaben& e, int slot);

// The comparison's input set for the contract holder shown (slot 0 or 1) and that holder's variant.
struct TVergleichsEingaben {
    rente::TEingaben Eingaben;
    rente::TFoerderung Variante;
    int Jahre = 0;
};
struct TVergleichsOptionen {
    int Zahlweise = 4;  // TMM_ZAHLWEISE ordinal: monatlich
    int Bezugsform = 1; // TMM_BEZUGSFORM ordinal: Dynamik
};
// A contract holder whose override flag is set (by slot) pays the page's own contribution.
TVergleichsEingaben VergleichsEingaben(rente::TAVProxy& av, const TFoerderStand& s, const TFoerderListen& l, const TFoerderSeitenwerte& w,
                                       int slot, const TVergleichsOptionen& o = {});

} // namespace px::household
