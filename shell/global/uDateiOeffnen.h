#pragma once
// Opening a file with the program the desktop links to its type, and saying so where there is none:
// the desktop's opener would otherwise start, find nothing and say nothing.
#include <QString>

namespace px::shell {

// The desktop entry of the program that opens files of this file's type, found as the desktop's
// opener finds it: the users' and the system's "mimeapps.list", then the installed programs'
// "mimeinfo.cache", for the file's type (in a desktop session also its other names and the types it
// belongs to). Empty when there is none.
QString VerknuepftesProgramm(const QString& datei);

// Hands a file to its program. The result as the shell's open verb gives it: 42 handed on, 2 the
// file does not exist, 31 no program is linked to its type (or it could not be started).
int DateiMitProgrammOeffnen(const QString& datei);

inline constexpr const char* kKeinProgrammVerknuepft = "Mit diesem Dokument ist kein Programm verknüpft";

} // namespace px::shell
