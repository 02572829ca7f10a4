#pragma once
// What the contacts exchange gives the program: the assistant's contacts page and row, and the
// address book's contacts export and import; the handheld exchange's review list; the page of the
// other home-banking program. Called once by the import and export install.

namespace px::exchange {

void InstallKontakte();
bool KontakteInstalliert();
// The assistant's page and importer of the other home-banking program.
bool Banking4Installiert();
// The handheld exchange's review list is there.
bool MobilInstalliert();

} // namespace px::exchange
