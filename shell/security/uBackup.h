#pragma once
// Backup files (".pxb"): one ZIP archive with the data file and what belongs to it, every entry
// under traditional ZIP encryption with a password formed from the user's password. Widget-free;
// the wizard TdlgBackupAssistent drives it.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace px::shell {

// The archive password for the password the user typed (may be empty): the installation's template
// with "-" + HashPasswordDES(password) + "-" in place of its hyphen.
QString BackupArchivPasswort(const QString& userPassword);

struct TExternesDokument {
    QString pfad;
    int dokumentID = 0;
};

// What goes into a backup. An empty field leaves its part out.
struct TBackupQuellen {
    QString datenbank;   // the ".pxd"; when it is the open data file it is copied online
    QString tdb;         // the banking component's data file of the database
    QString tresor;      // the vault file (".trs")
    QString ddbacOrdner; // the banking component's data folder (contacts only with "DDUSERS.DAT")
    QStringList dokumente;
    QList<TExternesDokument> dokumenteExtern;
};

// The documents of the open data file: linked files (Original set) with their keys, and the
// archive's stored copies. Rows whose path cannot be formed are left out.
void DokumenteErmitteln(QStringList& dokumente, QList<TExternesDokument>& dokumenteExtern);

// Entry names inside the archive (folders with "/"; "\" is read as a folder too).
inline constexpr char kDdbacPrefix[] = "DDBAC/";
inline constexpr char kDokumentePrefix[] = "Dokumente/";
inline constexpr char kExternPrefix[] = "Dokumente_Extern/";

// Called while the backup runs with the percentage done; false cancels it.
using TBackupFortschritt = std::function<bool(int percent)>;

enum class TBackupErgebnis { Ok, Abgebrochen, Fehler };

// Writes the archive to a temporary file beside target that replaces target only when complete;
// on failure or cancel target is as it was and no partial file is left. reason names the cause.
TBackupErgebnis BackupSchreiben(const TBackupQuellen& quellen, const QString& target, const QString& userPassword,
                                QString* reason, const TBackupFortschritt& fortschritt = {});

struct TBackupInhalt {
    QString datenbankEintrag; // entry name of the data file, without folder
    bool tresor = false, hbci = false, dokumenteExtern = false, dokumente = false;
    bool ok = false;
};
// Reads the entry list without extracting anything.
TBackupInhalt SicherungPruefen(const QString& archive);

// True when an entry name may be extracted: no absolute name, no "..", one of the known folders.
bool BackupEintragZulaessig(const QString& name);

struct TRestoreAuftrag {
    QString quelle;
    QString passwort;   // the password typed for the backup
    QString ziel;       // the data file to write (".pxd")
    bool tresor = false, dokumente = false, dokumenteExtern = false, hbci = false;
    QString hbciOrdner; // where banking contacts go
};
// The data file a restore writes for what the user typed: a folder (or a pattern such as "*.pxd")
// gets the archive's own file name, and the name ends in ".pxd". Empty when no name can be formed.
QString RestoreZiel(const QString& ziel, const QString& archivEintrag);

enum class TRestoreErgebnis { Ok, FalschesPasswort, Beschaedigt, UnzulaessigerName, Fehler };

// Unpacks into a temporary folder beside the target, checks the data file there (status check with
// the typed password) and only then puts the files in place; any failure leaves the target, its
// vault and its documents as they were. The vault is listed under the target's name and the
// restored file's settings are adjusted.
TRestoreErgebnis BackupZuruecklesen(const TRestoreAuftrag& auftrag, QString* reason);

// Removes in each folder what killed backups and restores left: their hidden work folders
// (".pxbackup.*", ".pxrestore.*" with a copy of the data file) and unfinished archives
// (".<name>.pxb.*"), each by its own name pattern and only when the process that made it is gone (a
// name without its process: untouched for a day). Nothing else in the folders is touched. Returns
// how many were removed.
int SicherungsresteEntfernen(const QStringList& folders);

} // namespace px::shell
