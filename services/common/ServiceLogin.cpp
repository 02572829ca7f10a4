#include "services/common/ServiceLogin.h"

#include "base/Globals.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace px::services {

namespace {

QString Canonical(const QString& folder)
{
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : c;
}

// The file name without ".pxd" or ".pxz"; false for any other extension.
bool StripExtension(QString& name)
{
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".pxd")) || lower.endsWith(QLatin1String(".pxz")))
        name.chop(4);
    return !name.isEmpty() && !name.contains(QLatin1Char('.'));
}

} // namespace

QString ConfiguredDatabaseFolder()
{
    return platform::regReadString(platform::RegRoot::CurrentUser, kProductKey, QStringLiteral("AktuellerDbPfad"));
}

QStringList RecentDatabaseFiles(bool* listExists)
{
    QStringList out;
    platform::Registry reg;
    const bool exists = reg.openKeyReadOnly(kProductKey + QStringLiteral("\\LastOpenDB"));
    if (listExists)
        *listExists = exists;
    if (!exists)
        return out;
    for (int i = 1; i <= 20; ++i) {
        const QString v = reg.readString(QStringLiteral("DB%1").arg(i));
        if (!v.isEmpty())
            out << v;
    }
    return out;
}

bool ResolveLogin(const QString& login, const QString& lastFolder, ResolvedLogin& out, QString& why)
{
    const QString given = login.trimmed();
    const QString unified = QString(given).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (given.isEmpty() || unified.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        why = QStringLiteral("Der Datenbankname \"%1\" ist nicht zulässig.").arg(given);
        return false;
    }
    const qsizetype slash = unified.lastIndexOf(QLatin1Char('/'));
    QString name = unified.mid(slash + 1);
    if (!StripExtension(name)) {
        why = QStringLiteral("Der Datenbankname \"%1\" ist nicht zulässig.").arg(given);
        return false;
    }
    const QString configured = ConfiguredDatabaseFolder();
    QString folder;
    if (slash < 0) {
        folder = !lastFolder.isEmpty() ? lastFolder : configured;
        if (folder.isEmpty()) {
            why = QStringLiteral("Es ist kein Datenbankordner eingestellt.");
            return false;
        }
        folder = Canonical(folder);
    } else {
        folder = Canonical(unified.left(slash));
        bool allowed = !configured.isEmpty() && folder == Canonical(configured);
        if (!allowed) {
            for (const QString& recent : RecentDatabaseFiles()) {
                QString recentName = QFileInfo(recent).fileName();
                if (StripExtension(recentName) && recentName == name && Canonical(QFileInfo(recent).absolutePath()) == folder) {
                    allowed = true;
                    break;
                }
            }
        }
        if (!allowed) {
            why = QStringLiteral("Die Datenbank \"%1\" liegt weder im Datenbankordner noch in der Liste der zuletzt geöffneten Dateien.").arg(given);
            return false;
        }
    }
    out.folder = folder;
    out.name = name;
    return true;
}

} // namespace px::services
