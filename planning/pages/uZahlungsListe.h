#pragma once
// The payments page's list: every schedule of a view and account, as the grid shows it, and the
// deletion of chosen schedules.
#include "shell/start/StartBlocks.h"

#include <QList>
#include <QStringList>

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

struct TLoeschErgebnis {
    int geloescht = 0;
    QStringList behalten; // payees of schedules kept, with the reason
};
// Deletes the schedules with their split rows in one transaction. Orders held at the bank (11, 13)
// and loan plans (39) are kept: their deletion needs a job at the bank or the loan account.
TLoeschErgebnis TermineLoeschen(TVXDatabase* db, const QList<int>& terminIds);

} // namespace px::planning
