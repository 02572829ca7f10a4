/*
 * Resolves the folders and files the program works with, taking remembered choices from the
 * settings store and falling back to platform folders. The getters for database folders lean on
 * one another, ending in GetDatenbankPfad, which may create and store a default. For display, the
 * documents folder is shortened to a fixed prefix that ExpandDokumentePfad turns back into a real
 * folder. The recent list lives under its own subkey, oldest first; SaveLastOpenDB rewrites it and
 * hands the newest entries to an installed callback.
 */
#include "base/ProgramPaths.h"

#include "base/ExceptionLog.h"
#include "base/Globals.h"
#include "base/MsgBox.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>

namespace px {

namespace {

using platform::RegRoot;

constexpr int kMaxRecent = 20;
// Holds the values DB1 to DB20, DB1 being the oldest file.
const QString kLastOpenKey = kProductKey + QStringLiteral("\\LastOpenDB");

// An empty folder stays empty, so callers can still test for "unknown"; adding the slash would
// turn it into the root folder.
QString withSep(const QString& dir)
{
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')))
        return dir;
    return dir + QLatin1Char('/');
}

QString readProductString(const QString& name)
{
    return platform::regReadString(RegRoot::CurrentUser, kProductKey, name);
}

std::function<void(const QList<RecentMenuEntry>&)>& menuRefresh()
{
    static std::function<void(const QList<RecentMenuEntry>&)> f;
    return f;
}

std::function<QString()>& bankingDirProvider()
{
    static std::function<QString()> f;
    return f;
}

// The separator after the folder stops a neighbour with the same beginning from matching:
// "/opt/app2/a.pxd" is not inside "/opt/app".
bool insideFolder(const QString& file, const QString& folder)
{
    return QFileInfo(file).absoluteFilePath().startsWith(withSep(QDir::cleanPath(folder)));
}

} // namespace

QString GetExePath() { return withSep(platform::programDir()); }

QString GetSpecialFolder(int folder)
{
    switch (folder) {
    case 5: // personal documents
        return withSep(platform::documentsDir());
    case 26: // application data
    case 28: // local application data
        return withSep(platform::dataDir());
    default:
        return {};
    }
}

QString GetCommonFilesDir()
{
    const QString v = platform::regReadString(RegRoot::LocalMachine,
                                              QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
                                              QStringLiteral("CommonFilesDir"));
    return withSep(v);
}

QString GetEigeneDateienPfad(bool fallback)
{
    const QString docs = platform::documentsDir();
    if (!docs.isEmpty())
        return withSep(docs);
    return fallback ? withSep(platform::dataDir()) + QStringLiteral("DB/") : QString();
}

// docs ends in a slash, so the prefix is cut with it and one slash put back: with documents in
// "/home/u/Documents/", "/home/u/Documents/a.pxd" becomes "Eigene Dateien/a.pxd".
QString CompressDokumentePfad(const QString& path)
{
    const QString docs = GetEigeneDateienPfad(false);
    // The file system tells letter case apart, so the folder does too.
    if (!docs.isEmpty() && path.startsWith(docs))
        return kEigeneDateien + QLatin1Char('/') + path.mid(docs.size());
    return path;
}

// The prefix counts only with a slash or backslash right after its 14 characters, so "Eigene
// Dateien2/a" is an ordinary path. For "Eigene Dateien/a.pxd" everything from index 15 is put
// behind the documents folder.
QString ExpandDokumentePfad(const QString& path)
{
    const qsizetype n = kEigeneDateien.size();
    if (path.size() > n && path.startsWith(kEigeneDateien, Qt::CaseInsensitive)
        && (path[n] == QLatin1Char('/') || path[n] == QLatin1Char('\\')))
        return GetEigeneDateienPfad(true) + path.mid(n + 1);
    if (path.isEmpty())
        return path;
    return QFileInfo(path).absoluteFilePath();
}

// The stored folder is tested on each call: one that no longer exists is passed over, but its
// value stays stored and counts again once the folder is back.
QString GetExportPfad()
{
    const QString letzter = readProductString(QStringLiteral("PfadExport"));
    if (!letzter.isEmpty() && QFileInfo(letzter).isDir())
        return withSep(letzter);
    return GetEigeneDateienPfad(true);
}

QString ExportDateiPfad(const QString& name)
{
    const QString n = name.trimmed();
    // A slash anywhere, or the documents prefix with a backslash, marks a name that has its own
    // folder; "sub/a.csv" is then resolved against the current folder, while "a.csv" goes below
    // the export folder.
    if (n.contains(QLatin1Char('/')) || n.startsWith(kEigeneDateien + QLatin1Char('\\'), Qt::CaseInsensitive))
        return ExpandDokumentePfad(n);
    return GetExportPfad() + n;
}

void SaveExportPfad(const QString& datei)
{
    if (!datei.isEmpty())
        WritePathValue(QFileInfo(datei).absolutePath(), QStringLiteral("PfadExport"));
}

// Asking for the folder can have effects: with nothing usable stored, the default folder is
// created and its path stored for later calls. If that fails, the user is told and nothing is
// stored, so the next call tries again.
QString GetDatenbankPfad()
{
    const QString current = withSep(readProductString(QStringLiteral("AktuellerDbPfad")));
    if (current.size() > 1)
        return current;
    const QString dir = GetEigeneDateienPfad(true) + QStringLiteral("Pennox/");
    if (!QDir().mkpath(dir)) {
        MsgBox(QStringLiteral("Das Verzeichnis \"") + dir + QStringLiteral("\"\r\nkonnte nicht angelegt werden!"),
               mtWarning, mbOk);
        return {};
    }
    WritePathValue(dir, QStringLiteral("AktuellerDbPfad"));
    return dir;
}

QString GetPfadDbOeffnen()
{
    const QString v = readProductString(QStringLiteral("PfadDbOeffnen"));
    return v.isEmpty() ? GetDatenbankPfad() : withSep(v);
}

QString GetPfadNeueDb()
{
    const QString v = readProductString(QStringLiteral("PfadNeueDb"));
    return v.isEmpty() ? GetPfadDbOeffnen() : withSep(v);
}

bool WritePathValue(const QString& folder, const QString& valueName)
{
    return platform::regWriteString(RegRoot::CurrentUser, kProductKey, valueName, withSep(folder));
}

void SaveLastLogin(const QString& databaseName)
{
    const QString base = QFileInfo(databaseName).completeBaseName();
    if (base.compare(QLatin1String("px6"), Qt::CaseInsensitive) == 0
        || base.compare(QLatin1String("demoPx2006"), Qt::CaseInsensitive) == 0)
        return;
    platform::regWriteString(RegRoot::CurrentUser, kProductKey, QStringLiteral("LastLogin"), databaseName);
}

QString GetLastLogin() { return readProductString(QStringLiteral("LastLogin")); }

// Swaps the last four characters of the product key for "2005" to reach the neighbouring settings
// key, opened read-only. Without a login there the result is empty, even if a folder is stored.
QString GetPreviousVersionLogin()
{
    QString key = kProductKey;
    key.chop(4);
    key += QStringLiteral("2005");
    platform::Registry reg;
    if (!reg.openKeyReadOnly(key))
        return {};
    const QString login = reg.readString(QStringLiteral("LastLogin"));
    if (login.isEmpty())
        return {};
    return withSep(reg.readString(QStringLiteral("AktuellerDbPfad"))) + login;
}

namespace {
// One file however its path was spelt: cleaned, and its packed form (".pxz") the same as its data
// file (".pxd"), the two the login opens for one name.
QString RecentKey(const QString& file)
{
    // Cutting the last letter leaves ".px" for both forms: "/a/x.pxd" and "/a/x.pxz" give the key
    // "/a/x.px". The key is for comparing only; the lists keep the path as given.
    QString k = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    if (k.endsWith(QLatin1String(".pxd"), Qt::CaseInsensitive) || k.endsWith(QLatin1String(".pxz"), Qt::CaseInsensitive))
        k.chop(1);
    return k;
}
} // namespace

// Walks from the back, so the newest comes first, and stops at five. A file met again under
// another spelling takes no slot: a, b, a yields a, b. The caption cuts absolute paths further
// than the hint.
QList<RecentMenuEntry> RecentMenuEntries(const QStringList& oldestFirst)
{
    QList<RecentMenuEntry> out;
    QStringList gesehen;
    for (qsizetype i = oldestFirst.size() - 1; i >= 0 && out.size() < 5; --i) {
        const QString key = RecentKey(oldestFirst[i]);
        if (gesehen.contains(key))
            continue;
        gesehen << key;
        const QString shortForm = CompressDokumentePfad(oldestFirst[i]);
        out << RecentMenuEntry{ShortenPath(shortForm), shortForm};
    }
    return out;
}

void setRecentFilesMenuRefresh(std::function<void(const QList<RecentMenuEntry>&)> refresh)
{
    menuRefresh() = std::move(refresh);
}

// Drops the file from the stored list under each of its spellings and appends it as the newest: a,
// b, c becomes b, c, a when a is opened. If the rewrite fails, the menu is not refreshed, as it
// would not match the store.
void SaveLastOpenDB(const QString& file)
{
    // The sample and the template are installed with the program; they never enter the list.
    if (insideFolder(file, platform::programDir()) || insideFolder(file, platform::installDataDir()))
        return;
    QStringList list;
    QStringList keys;
    bool doppelt = false;
    {
        platform::Registry reg;
        if (reg.openKeyReadOnly(kLastOpenKey)) {
            for (int i = 1; i <= kMaxRecent; ++i) {
                const QString v = reg.readString(QStringLiteral("DB%1").arg(i));
                if (v.isEmpty())
                    continue;
                // A list written before holds one file twice: its second spelling goes.
                if (keys.contains(RecentKey(v))) {
                    doppelt = true;
                    continue;
                }
                list << v;
                keys << RecentKey(v);
            }
        }
    }
    // After duplicates were dropped, an empty before list cannot equal the new one, which holds at
    // least the file, so the cleaned list is written even if the order did not change.
    const QStringList before = doppelt ? QStringList() : list;
    const QString key = RecentKey(file);
    list.removeIf([&key](const QString& v) { return RecentKey(v) == key; });
    list << file;
    while (list.size() > kMaxRecent)
        list.removeFirst();
    // Opening the file that already heads the list writes nothing (every write syncs the store).
    if (list == before) {
        if (menuRefresh())
            menuRefresh()(RecentMenuEntries(list));
        return;
    }
    // The key is rewritten whole, so no value of an older, longer list survives; one write of the
    // store, not one per entry.
    QList<QPair<QString, QString>> values;
    for (qsizetype i = 0; i < list.size(); ++i)
        values.append({QStringLiteral("DB%1").arg(i + 1), list[i]});
    platform::Registry reg;
    if (!reg.replaceKey(kLastOpenKey, values))
        return;
    if (menuRefresh())
        menuRefresh()(RecentMenuEntries(list));
}

// The stored path's last letter is replaced by d, then z, so an entry saved as ".pxd" is still
// found once only the ".pxz" exists, and the data file wins when both do. Entries with neither are
// left out but stay in the store. After a logged exception the list is empty, not partial.
QStringList GetLastOpenDBStringList()
{
    try {
        QStringList out;
        platform::Registry reg;
        if (!reg.openKeyReadOnly(kLastOpenKey))
            return out;
        for (int i = 1; i <= kMaxRecent; ++i) {
            QString v = reg.readString(QStringLiteral("DB%1").arg(i));
            if (v.isEmpty())
                continue;
            v.chop(1);
            for (const QChar last : {QLatin1Char('d'), QLatin1Char('z')}) {
                const QString candidate = v + last;
                if (QFileInfo(candidate).isFile()) {
                    if (!out.contains(candidate))
                        out << candidate;
                    break;
                }
            }
        }
        return out;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("GetLastOpenDBStringList"));
        return {};
    }
}

// "/home/u/a.pxd" becomes "/.../a.pxd". A file directly in the root, a path starting with two
// slashes and the "Eigene Dateien/..." form come back whole.
QString ShortenPath(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("//")))
        return path;
    const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
    if (last == 0)
        return path;
    return QStringLiteral("/.../") + path.mid(last + 1);
}

// The suffix brings its own dot: with ".mdb", "a.PXD" becomes "a.mdb" and "a.txt" becomes
// "a.txt.mdb".
QString ChangeDbExt(const QString& fileName, const QString& suffix)
{
    static const QStringList own = {
        QStringLiteral(".PXD"), QStringLiteral(".PXZ"), QStringLiteral(".PXV"), QStringLiteral(".MDB"),
        QStringLiteral(".MPD"), QStringLiteral(".INI"), QStringLiteral(".EXE"), QStringLiteral(".CHM"),
    };
    if (fileName.size() >= 4 && own.contains(fileName.right(4).toUpper()))
        return fileName.left(fileName.size() - 4) + suffix;
    return fileName + suffix;
}

void setBankingDataDirProvider(std::function<QString()> provider) { bankingDirProvider() = std::move(provider); }

QString GetBankingDataDir()
{
    if (bankingDirProvider()) {
        const QString d = bankingDirProvider()();
        if (!d.isEmpty())
            return withSep(d);
    }
    return withSep(platform::joinPath(platform::dataDir(), QStringLiteral("banking")));
}

QString GetTrandorInstallPath()
{
    const QString v = platform::regReadString(RegRoot::LocalMachine, QStringLiteral("Software\\Korvani\\Trandor"),
                                              QStringLiteral("InstallPath"));
    if (!v.isEmpty())
        return withSep(v);
    return withSep(platform::joinPath(platform::dataDir(), QStringLiteral("Trandor")));
}

QString GetDatentresorDatei(const QString& vaultName)
{
    // The name becomes part of a key path: it must not reach other keys.
    if (vaultName.isEmpty() || vaultName.contains(QLatin1Char('\\')) || vaultName.contains(QLatin1Char('/')))
        return {};
    return platform::regReadString(RegRoot::CurrentUser, QStringLiteral("Software\\Korvani\\Trandor\\DT\\") + vaultName,
                                   QStringLiteral("Filename"));
}

QString GetWindowsUserName() { return platform::userName(); }

} // namespace px
