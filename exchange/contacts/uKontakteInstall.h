#pragma once
// What the contacts exchange gives the program: the assistant's contacts page and row, and the
// address book's contacts export and import; and the handheld exchange's review list. Called once
// by the import and export install.

namespace px::exchange {

void InstallKontakte();
bool KontakteInstalliert();
// The handheld exchange's review list is there.
bool MobilInstalliert();

} // namespace px::exchange
