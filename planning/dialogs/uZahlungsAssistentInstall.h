#pragma once
// The commands that open the regular-payments assistant: the menu item "mRegelmBuch" (the payments
// page's "cmRegelmBuch", the overview's and the start page's links run it) and the two command texts
// of the introduction pages.

namespace px::planning {

void InstallZahlungsAssistent();
bool ZahlungsAssistentInstalliert();

} // namespace px::planning
