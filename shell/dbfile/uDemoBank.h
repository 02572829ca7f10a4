#pragma once
// The demo bank contact the sample database's accounts need for online requests.
#include <QString>

namespace px::shell {

// The demo bank and the quote service of the installed scenario, as the user is told them.
inline constexpr char kDemoBankBlz[] = "33355555";
inline constexpr char kDemoBankBenutzer[] = "12345678";
inline constexpr char kDemoBankPin[] = "12345";
inline constexpr char kDemoBankGirokonto[] = "12345678";
inline constexpr char kDemoKursdienstBenutzer[] = "demo";
inline constexpr char kDemoKursdienstKennwort[] = "demo";

// The demo bank's two parameter files, beside the sample file.
inline constexpr const char* kDemoBankDateien[] = {"280_33355555_12345678_220.upd", "280_33355555_220.bpd"};

// The contact section written to "DDUSERS.dat", line by line (gateway address from the setting).
QStringList DemoBankKontaktZeilen();
// The gateway host of the demo bank: an installation setting.
QString DemoBankGateway();
// True when the sample database is not open or everything needed exists now; false when a file
// could not be found or written: the accounts are then set offline and the user is told why and
// how to get the demo bank back. Accounts a failed check set offline come back online at the first
// check that succeeds.
bool CheckVeltrumBankHbci();
// The message of a failed check: its cause and the way back (abhilfe: the step that mends the cause).
QString DemoBankOfflineText(const QString& ursache, const QString& abhilfe);

} // namespace px::shell
