#include "services/common/ServiceSettings.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

namespace px::services {

QString ServiceIniPath(const QString& fileName)
{
    const QString user = platform::joinPath(platform::configDir(), fileName);
    if (QFileInfo::exists(user))
        return user;
    const QString machine = platform::joinPath(platform::machineConfigDir(), fileName);
    if (QFileInfo::exists(machine))
        return machine;
    // The default shipped with the installation.
    return platform::joinPath(platform::installDataDir(), fileName);
}

NetbankLogSwitches ReadNetbankLogSwitches()
{
    const platform::IniFile ini(ServiceIniPath(QStringLiteral("netbank.ini")));
    NetbankLogSwitches s;
    s.kvbLog = ini.readBool(QStringLiteral("Logging"), QStringLiteral("KVBLOG"), false);
    s.ceptScreen = ini.readBool(QStringLiteral("Logging"), QStringLiteral("CeptScreen"), false);
    return s;
}

QString VersionText(const QString& fileVersion)
{
    QString rest = fileVersion;
    QStringList parts;
    for (int i = 0; i < 3; ++i) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        QString part = dot >= 0 ? rest.left(dot) : QString();
        if (dot >= 0)
            rest = rest.mid(dot + 1);
        if (part.size() == 1)
            part.prepend(QLatin1Char('0'));
        parts << part;
    }
    const QString text = parts.join(QLatin1Char('.'));
    return text == QLatin1String("..") ? QStringLiteral("00.00.00") : text;
}

QString LibraryFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) || !info.dli_fname)
        return {};
    const QString dir = QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

} // namespace px::services
