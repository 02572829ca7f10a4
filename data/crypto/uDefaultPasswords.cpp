#include "data/crypto/uDefaultPasswords.h"

#include "platform/Registry.h"
#include "base/Globals.h"

namespace px {

QString DefaultPasswordsKey()
{
    return kProductBaseKey + QStringLiteral("\\Sicherheit");
}

namespace {
QString readSetting(const char* name, const char* def)
{
    const QString v = platform::regReadString(platform::RegRoot::LocalMachine, DefaultPasswordsKey(),
                                              QString::fromLatin1(name), QString::fromLatin1(def));
    return v.isEmpty() ? QString::fromLatin1(def) : v;
}
} // namespace

QString DefaultDatenbankPasswort()
{
    return readSetting("DatenbankPasswort", "7K5r9W3d6");
}

QString DefaultArchivPasswort()
{
    return readSetting("ArchivPasswort", "Wr7!pxd3Zt58qe%6vhcsfgaq");
}

QString DefaultBackupVorlage()
{
    const QString v = readSetting("BackupVorlage", "Pb7q-Xs4k");
    // Anything but one hyphen would make backups unreadable by other installations.
    return v.count(QLatin1Char('-')) == 1 ? v : QStringLiteral("Pb7q-Xs4k");
}

QString DefaultSteuerXmlPasswort()
{
    return readSetting("SteuerXmlPasswort", "pwT3m&7gxoaQ:+9hjcRzy>");
}

} // namespace px
