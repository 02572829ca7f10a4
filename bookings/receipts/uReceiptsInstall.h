#pragma once
#include <QString>

// The main window's receipt commands ("Beleg", "mAusgabe", "mEinnahme", "mGutschrift").
namespace px::bookings {

void InstallReceipts();
// True when every receipt command is registered.
bool ReceiptsInstalliert();

// The booking centre's commands that these dialogs carry out: "mNeu" (a receipt for an offline
// account, else a new order), "mKorrektur" (the account's special booking) and "mErwarteteBuchung"
// (the focused booking as a regular payment). False for any other name.
bool BuchungscenterBelegBefehl(const QString& name, int kontoId, int buchungId);

} // namespace px::bookings
