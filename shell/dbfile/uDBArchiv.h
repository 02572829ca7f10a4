#pragma once
// The packed form of a data file (".pxz": one entry, traditional ZIP encryption under the archive
// password), the automatic backup copies and copying or moving the open file elsewhere.
#include <QString>

namespace px::shell {

// Unpacks base + ".pxz" into base + ".pxd" (the data layer's unpacking: one entry, never a name from
// the archive). 0 on success, negative on failure; the archive flag is set on success. Nothing
// unchecked replaces data: an existing data file is refused and the archive always stays; taking
// an archive's place goes through the status check (RunDBStatus with the keep flag).
int ExtractDatenbankArchiv(const QString& archive, const QString& passwordHash);
// Packs path + ".pxd" into path + ".pxz" and removes the ".pxd" once the archive is complete and
// reads back to the same bytes.
bool PackDatenbankArchiv(const QString& path, const QString& passwordHash);
// The backup slot to use for name in folder: the first free of 1..count, else the oldest.
int WaehleBackupSlot(const QString& folder, const QString& name, int count);
// The automatic backup copy into its slot. In the background (the program's end, its window gone)
// the copy runs on and WarteAufAutoBackup waits for it and tells of a failure; a failure found
// before the copy starts is told at once.
bool AutoBackup(const QString& dataFolder, const QString& name, const QString& backupFolder, int count, bool imHintergrund = false);
// Waits for a backup copy running in the background; false (after the message) when it failed.
bool WarteAufAutoBackup();
// Copies (move false) or moves the open data file to newPath and opens it there.
bool DatenbankSpeichernUnter(const QString& newPath, bool move);
// Copies a file through a temporary file beside the target that replaces it only when complete (every
// byte of the source written and on the disk); false leaves the target as it was.
bool CopyFileChecked(const QString& source, const QString& target);
// Copies a folder with everything below it (folders created, files replaced); with move the source
// is removed only once every file has been copied. Links are not followed.
bool CopyOrdner(const QString& source, const QString& target, bool move);

} // namespace px::shell
