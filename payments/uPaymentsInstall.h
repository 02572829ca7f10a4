#pragma once
// What the payment pages give the program: their commands, page actions and the shell services
// they fill. Called once by the composition root.

namespace px::payments {

void InstallPayments();

} // namespace px::payments
