#pragma once
// Plugs the account commands into account management and opens the points centre from the
// program (the start page's points block, a double-click on a points account).
#include "accounts/commands/uKontoBefehle.h"

class QTableView;

namespace px::shell {
class TObjArbeitsbereich;
}

namespace px::accounts {

// The sections and links of the commands, each enabled as the situation allows.
void KontoArbeitsbereich(const TKontoBefehlLage& lage, shell::TObjArbeitsbereich& bereich);
// The list as the grid shows it: the visible columns' titles and cell texts, top to bottom.
TKontenTabelle TabelleAusListe(const QTableView& liste);
// Shows the points centre on the account (0: the first points account).
void ZeigePunktecenter(int kontoId);

void InstallKontoBefehle();

} // namespace px::accounts
