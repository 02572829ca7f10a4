#pragma once
// What the payments page does to chosen schedules, without widgets: skipping a due occurrence,
// acknowledging a reminder, switching between manual and automatic execution, deleting (orders
// held at the bank through a deletion job), and which actions a selection offers.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace px {
class TVXDatabase;
}

namespace px::planning {

struct TZahlungsZeile;

// The questions of a deletion, asked before anything is written.
struct TLoeschFragen {
    // Once, when the first order held at the bank comes up; true goes on with those orders.
    std::function<bool(const QString& text)> externFortfahren;
    // Whether the account offers the deletion job (kind 11: standing, 13: scheduled order).
    std::function<bool(int kontoId, int art)> unterstuetzt;
    // Per order whose account does not offer it: create the job all the same?
    std::function<bool(const QString& text)> trotzdem;
};

struct TLoeschErgebnis {
    int geloescht = 0;
    int auftraege = 0;    // deletion jobs put into the outbox
    QStringList behalten; // orders kept because the outbox refused their deletion job, with its reason
};

// Deletes the schedules in one transaction. An order held at the bank gets its deletion job (44 or
// 54) and goes only when the job was written; a refused job keeps the row and is reported. A loan
// plan switches the account's automatic instalments off and takes all its plan rows along.
TLoeschErgebnis TermineLoeschen(TVXDatabase* db, const QList<int>& terminIds, const TLoeschFragen& fragen);

// Skips the due occurrence of each schedule: standing and planning standing orders count it as
// done, one-time orders go, reminders step on (or go after their last date). Returns the IDs that
// still exist.
QList<int> TermineAussetzen(TVXDatabase* db, const QList<int>& terminIds);

// Acknowledges one occurrence of a reminder; the last one before its end deletes it.
enum class TQuittung { Fehlt, Weiter, Geloescht };
TQuittung ErinnerungQuittieren(TVXDatabase* db, int terminId, double heute);

// Manual (true) or automatic execution for the schedules of kinds 10, 12 and 35 to 38; the count changed.
int NachfragenSetzen(TVXDatabase* db, const QList<int>& terminIds, bool manuell);

// Which actions the popup menu and the work area offer.
struct TFreigaben {
    bool Bearbeiten = false, Ausfuehren = false, Aussetzen = false, AlsAusgefuehrt = false, Manuell = false, Automatisch = false,
         Eigenschaften = false, Prognose = false, Loeschen = false;
};
// rows: the list has rows; selected: the number of selected rows; aktuell: the current row (or none).
TFreigaben ZahlungsFreigaben(bool rows, int selected, const TZahlungsZeile* aktuell);

} // namespace px::planning
