#pragma once
// The payments page's list: every schedule of a view and account, as the grid shows it.
#include "shell/start/StartBlocks.h"

#include <QList>

namespace px {
class TVXDatabase;
}

namespace px::planning {

// Views of the page: 1 every kind, 2 held at the bank, 3 kept by the program, 4 planning only.
namespace Ansicht {
constexpr int Alle = 1, Bankseitig = 2, Intern = 3, Planung = 4;
}

struct TZahlungsZeile : shell::TTerminZeile {
    bool Nachfragen = false;
};

// Split rows never; loan plans (39) only with an amount; account 0: all.
QList<TZahlungsZeile> ZahlungsListe(TVXDatabase* db, int ansicht, int kontoId);

} // namespace px::planning
