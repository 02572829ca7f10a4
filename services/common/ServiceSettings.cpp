#include "services/common/ServiceSettings.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QFileInfo>

namespace px::services {

QString ServiceIniPath(const QString& fileName)
{
    const QString user = platform::joinPath(platform::configDir(), fileName);
    if (QFileInfo::exists(user))
        return user;
    return platform::joinPath(platform::machineConfigDir(), fileName);
}

NetbankLogSwitches ReadNetbankLogSwitches()
{
    const platform::IniFile ini(ServiceIniPath(QStringLiteral("netbank.ini")));
    NetbankLogSwitches s;
    s.kvbLog = ini.readBool(QStringLiteral("Logging"), QStringLiteral("KVBLOG"), false);
    s.ceptScreen = ini.readBool(QStringLiteral("Logging"), QStringLiteral("CeptScreen"), false);
    return s;
}

} // namespace px::services
