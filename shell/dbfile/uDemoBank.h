#pragma once
// The demo bank contact the sample database's accounts need for online requests.
#include <QString>

namespace px::shell {

// The contact section written to "DDUSERS.dat", line by line (gateway address from the setting).
QStringList DemoBankKontaktZeilen();
// The gateway host of the demo bank: an installation setting.
QString DemoBankGateway();
// True when the sample database is not open or everything needed exists now; false (accounts set
// offline) when a file could not be written.
bool CheckVeltrumBankHbci();

} // namespace px::shell
