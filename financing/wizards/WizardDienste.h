#pragma once
// The shell's hooks that the financing calculators and wizards of this library fill.

namespace px {

void InstallFinanzWizards();
bool FinanzWizardsInstalliert();

} // namespace px
