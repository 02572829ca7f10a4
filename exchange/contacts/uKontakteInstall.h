#pragma once
// What the contacts exchange gives the program: the assistant's contacts page and row, and the
// address book's contacts export and import. Called once by the import and export install.

namespace px::exchange {

void InstallKontakte();
bool KontakteInstalliert();

} // namespace px::exchange
