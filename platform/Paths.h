#pragma once
// Where per-user and installed files live. PENNOX_HOME, when set, puts every per-user folder below it.
#include <QString>

namespace px::platform {

// Per-user folders; created on first use.
QString configDir();     // settings store, ini files the user changes
QString dataDir();       // downloaded tariffs, user data files
QString stateDir();      // logs: "dbUpdate.log", "PxException.txt", "Useraction.txt"
QString documentsDir();  // the user's documents folder ("Eigene Dateien")

// Read-only data installed with the program (templates, "gui.par", the default ini, ...).
// PENNOX_DATA_DIR overrides; otherwise the first folder that exists of <folder of the program>/../share/pennox,
// <folder of the module>/../share/pennox, pennox/ in each of $XDG_DATA_DIRS and share/pennox of the
// installation prefix.
QString installDataDir();
// The installation's machine-wide configuration (HKEY_LOCAL_MACHINE of the settings store).
QString machineConfigDir();
// Folder of the running program, with trailing separator.
QString programDir();
// Folder of the file that holds this code, with trailing separator: a service library's own folder
// inside the library, the program's folder elsewhere.
QString moduleDir();

// Joins a folder and a relative name with the platform separator.
QString joinPath(const QString& dir, const QString& name);
// The login name of the user running the program; empty when the system does not know it.
QString userName();

} // namespace px::platform
