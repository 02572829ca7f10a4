#pragma once
// The dialogs the category pages open: the new-category wizard and the category trees dialog. The
// booking pages' installer puts them in; without them the pages say the function is not there.
#include <QString>
#include <functional>

namespace px::bookings {

struct TKategorienDienste {
    // (tree, as a category, parent to preselect, proposed name) -> the new ID, 0 when none was made.
    std::function<int(int baum, bool alsKategorie, int parent, const QString& name)> KatNeu;
    // The category trees dialog; true when it closed with OK.
    std::function<bool()> BaumDetails;
    // The category picker (tree, preset, offer "Neu") -> the chosen ID, -1 for a new one, 0 none.
    std::function<int(int baum, int vorauswahl, bool neu)> Auswahl;
};
TKategorienDienste& KategorienDienste();

// ExecKatNeu through the installed dialog; 0 (after saying so) when there is none.
int RunKatNeu(int baum, bool alsKategorie, int parent, const QString& name);

} // namespace px::bookings
