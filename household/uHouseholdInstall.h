#pragma once
// What the household extras give the program: the address list and details, the new-address
// command and the tax-preview information. Called once by the composition root.

namespace px::household {

void InstallHousehold();
// True once the commands and services of the household extras are filled.
bool HouseholdInstalliert();
// True once the salary assistant's command and hook and the pension page's command are filled.
bool GehaltsAssistentInstalliert();

} // namespace px::household
