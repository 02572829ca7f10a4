#pragma once
// What the account pages give the program: their commands, page actions and the shell services
// they fill. Called once by the composition root.

namespace px::accounts {

void InstallAccounts();

} // namespace px::accounts
