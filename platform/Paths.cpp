#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace px::platform {
namespace {

QString home() { return qEnvironmentVariable("PENNOX_HOME"); }

QString ensure(const QString& dir)
{
    QDir().mkpath(dir);
    return QDir::cleanPath(dir);
}

QString xdg(QStandardPaths::StandardLocation loc, const char* envName, const char* fallback)
{
    QString base = qEnvironmentVariable(envName);
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(loc);
        if (base.isEmpty())
            base = QDir::homePath() + QLatin1String(fallback);
    }
    return base;
}

} // namespace

QString configDir()
{
    if (!home().isEmpty())
        return ensure(home() + QStringLiteral("/config"));
    return ensure(xdg(QStandardPaths::GenericConfigLocation, "XDG_CONFIG_HOME", "/.config")
                  + QStringLiteral("/pennox"));
}

QString dataDir()
{
    if (!home().isEmpty())
        return ensure(home() + QStringLiteral("/data"));
    return ensure(xdg(QStandardPaths::GenericDataLocation, "XDG_DATA_HOME", "/.local/share")
                  + QStringLiteral("/pennox"));
}

QString stateDir()
{
    if (!home().isEmpty())
        return ensure(home() + QStringLiteral("/state"));
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return ensure(base + QStringLiteral("/pennox"));
}

QString documentsDir()
{
    if (!home().isEmpty())
        return ensure(home() + QStringLiteral("/documents"));
    QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (d.isEmpty())
        d = QDir::homePath();
    return QDir::cleanPath(d);
}

QString programDir()
{
    // A caller without a Qt application (a C program loading a service library) still has its
    // program file; the current folder is the caller's choice and names no installation.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!QCoreApplication::instance())
        dir = QFileInfo(dir).absolutePath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString moduleDir()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&moduleDir), &info) || !info.dli_fname)
        return programDir();
    QString dir = QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString installDataDir()
{
    const QString env = qEnvironmentVariable("PENNOX_DATA_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    // Beside the program first: the build tree and an installation moved as a whole.
    const QString besideProgram = QDir::cleanPath(programDir() + QStringLiteral("../share/pennox"));
    if (QFileInfo(besideProgram).isDir())
        return besideProgram;
    // A library loaded by a program of another installation: beside the library.
    const QString besideModule = QDir::cleanPath(moduleDir() + QStringLiteral("../share/pennox"));
    if (QFileInfo(besideModule).isDir())
        return besideModule;
    QString xdgDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (xdgDirs.isEmpty())
        xdgDirs = QStringLiteral("/usr/local/share:/usr/share");
    QStringList candidates;
    for (const QString& dir : xdgDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        candidates << QDir::cleanPath(dir + QStringLiteral("/pennox"));
    candidates << QDir::cleanPath(QStringLiteral(PX_INSTALL_DATADIR));
    for (const QString& dir : candidates)
        if (QFileInfo(dir).isDir())
            return dir;
    return besideProgram;
}

QString machineConfigDir()
{
    if (!home().isEmpty())
        return ensure(home() + QStringLiteral("/machine"));
    const QString env = qEnvironmentVariable("PENNOX_MACHINE_DIR");
    if (!env.isEmpty())
        return ensure(env);
    return QDir::cleanPath(programDir() + QStringLiteral("../etc/pennox"));
}

QString joinPath(const QString& dir, const QString& name)
{
    if (dir.isEmpty())
        return name;
    if (dir.endsWith(QLatin1Char('/')))
        return dir + name;
    return dir + QLatin1Char('/') + name;
}

QString userName()
{
    // The password database first: USER and LOGNAME may be unset or changed by the caller.
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    struct passwd pw;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
}

} // namespace px::platform
