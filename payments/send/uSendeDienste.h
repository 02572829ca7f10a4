#pragma once
// The send run behind the shell's hook.
namespace px::payments {

void InstallSendeLauf();
bool SendeLaufInstalliert();

} // namespace px::payments
