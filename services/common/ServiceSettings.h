#pragma once
// Where the service libraries find their settings files: the user's config folder first, else the
// installation's machine-wide config, else the default installed with the program. Never beside
// the library.
#include <QString>

namespace px::services {

QString ServiceIniPath(const QString& fileName);

// The switches of "netbank.ini" [Logging], read once when the library loads.
struct NetbankLogSwitches {
    bool kvbLog = false;
    bool ceptScreen = false;
};
NetbankLogSwitches ReadNetbankLogSwitches();

// The version text of a file version: "6.1.0.12" -> "06.01.00" (three parts, a one-character part
// with a leading zero); a version without parts gives "00.00.00".
QString VersionText(const QString& fileVersion);
// The folder of the loaded library that holds this code, with a trailing separator.
QString LibraryFolder();

} // namespace px::services
