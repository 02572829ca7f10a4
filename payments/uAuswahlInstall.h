#pragma once
// The shell services of the choosers and the bank search, and the menu command "mBankauswahl".
// Called once by the payment pages' install.

namespace px::payments {

void InstallAuswahlDienste();
// True when every service and command above is installed (the composition root's check).
bool AuswahlDiensteInstalliert();

} // namespace px::payments
