#pragma once
// Where the service libraries find their settings files: the user's config folder first, else the
// installation's read-only config. Never beside the library.
#include <QString>

namespace px::services {

QString ServiceIniPath(const QString& fileName);

// The switches of "netbank.ini" [Logging], read once when the library loads.
struct NetbankLogSwitches {
    bool kvbLog = false;
    bool ceptScreen = false;
};
NetbankLogSwitches ReadNetbankLogSwitches();

} // namespace px::services
