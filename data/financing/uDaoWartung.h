#pragma once
// Maintenance of data files that need not be open: one statement on a closed file, renaming a
// table, bringing a file's structure in line with a template, and compaction.
#include <QString>

namespace px::data::financing {

// True when another live process holds the file's lock ("<file>.lock"); this process's own lock
// does not count. The reason names the lock file.
bool DatenbankAnderweitigOffen(const QString& file, QString* reason = nullptr);

bool ExecuteSqlInDatenbank(const QString& file, const QString& password, const QString& sql);
bool RenameTabelle(const QString& file, const QString& password, const QString& table, const QString& newName);
// Copies one table with its structure, indexes and (with rows) its rows into the target, replacing a
// table of the target name; other kinds (views) are passed over with True.
bool CopyTabelleAusDatenbank(const QString& sourceFile, const QString& sourcePassword, const QString& targetFile,
                             const QString& targetPassword, const QString& table, const QString& targetName, bool withRows);
// Gives the target the template's tables, columns, indexes and stored queries; a table the target
// lacks is copied with its rows; a column of another type is rebuilt with its values at the
// template's position; the target's own extra columns stay. All in one transaction.
bool DatenbankStrukturAbgleichen(const QString& templateFile, const QString& templatePassword, const QString& targetFile,
                                 const QString& targetPassword, QString* reason = nullptr);
// Writes a compacted, keyed copy beside the file, checks it (integrity and the rows of every table)
// and only then puts it in place of the file. A file open elsewhere or too little space is refused.
bool CompactDatenbank(const QString& file, const QString& password);

} // namespace px::data::financing
