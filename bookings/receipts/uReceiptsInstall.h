#pragma once
// The main window's receipt commands ("Beleg", "mAusgabe", "mEinnahme", "mGutschrift").
namespace px::bookings {

void InstallReceipts();
// True when every receipt command is registered.
bool ReceiptsInstalliert();

} // namespace px::bookings
