#pragma once
// Puts the inbox processing into the shell's service table for the pages that call it.
namespace px::online {

void InstallEingangskorbDienste();
void RemoveEingangskorbDienste();
bool EingangskorbDiensteInstalliert();

} // namespace px::online
