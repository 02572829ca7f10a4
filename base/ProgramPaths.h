#pragma once
// Where things are: program and data folders, the user's documents folder and its short form
// "Eigene Dateien/...", the folders last used for databases, the last login and the recently
// opened databases. Folders are returned with a trailing separator. Settings live below the
// product key (Globals.h).
#include <QString>
#include <QStringList>
#include <functional>

namespace px {

inline const QString kEigeneDateien = QStringLiteral("Eigene Dateien");

QString GetExePath();
// The few special folders the program asks for: 5 documents, 26 and 28 application data;
// other numbers give the empty text.
QString GetSpecialFolder(int folder);
// HKEY_LOCAL_MACHINE ...\CurrentVersion "CommonFilesDir"; empty when it cannot be read.
QString GetCommonFilesDir();
// The documents folder; when unknown, with the fallback a "DB" folder of the user's data folder.
QString GetEigeneDateienPfad(bool fallback);
QString CompressDokumentePfad(const QString& path);
QString ExpandDokumentePfad(const QString& path);

// Where every export's save dialog starts: the folder of the last export while it exists, else
// the documents folder. A name given without a folder goes into it; other names stay as they are.
QString GetExportPfad();
QString ExportDateiPfad(const QString& name);
// Keeps the folder of a file the user chose for an export.
void SaveExportPfad(const QString& datei);

QString GetDatenbankPfad();
QString GetPfadDbOeffnen();
QString GetPfadNeueDb();
bool WritePathValue(const QString& folder, const QString& valueName);
void SaveLastLogin(const QString& databaseName);
QString GetLastLogin();
QString GetPreviousVersionLogin();

// Moves the file to the end of the recent list (at most 20, oldest first) and refreshes the menu.
void SaveLastOpenDB(const QString& file);
// The recent files (oldest first) that still exist, each as ".pxd" or its packed ".pxz".
QStringList GetLastOpenDBStringList();

// What the main window's five recent-file menu entries show, the newest first.
struct RecentMenuEntry {
    QString caption;
    QString hint;
};
QList<RecentMenuEntry> RecentMenuEntries(const QStringList& oldestFirst);
// The main window installs the menu refresh; SaveLastOpenDB calls it with the entries.
void setRecentFilesMenuRefresh(std::function<void(const QList<RecentMenuEntry>&)> refresh);

// An absolute path as "/.../file"; other paths unchanged.
QString ShortenPath(const QString& path);
// Replaces one of the program's own extensions (.pxd .pxz .pxv .mdb .mpd .ini .exe .chm, any case)
// by the suffix, else appends the suffix.
QString ChangeDbExt(const QString& fileName, const QString& suffix);

// The banking component's data folder: from its driver once one is installed, else a folder of
// the user's data folder.
QString GetBankingDataDir();
void setBankingDataDirProvider(std::function<QString()> provider);
// HKEY_LOCAL_MACHINE "Software\Korvani\Trandor" "InstallPath"; a folder of the user's data
// folder when it is not registered.
QString GetTrandorInstallPath();
// The vault file registered for the vault name; empty when not registered or the name is unusable.
QString GetDatentresorDatei(const QString& vaultName);
// The name of the user running the program (empty when unknown).
QString GetWindowsUserName();

} // namespace px
