#pragma once
// What the securities give the program: the portfolio pages behind the portfolio command and the
// shell's hook, the order dialog and the quote update. Called once by the composition root.

namespace px::securities {

void InstallSecurities();
// True when the portfolio page, its command and the shell's hook are in place.
bool SecuritiesInstalliert();

} // namespace px::securities
