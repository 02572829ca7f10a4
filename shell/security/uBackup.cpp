/*
 * Packs a data file and the files belonging to it into one encrypted zip archive, and puts such an
 * archive back in place. Writing collects pairs of entry name and file, lets libzip pack them into
 * a temporary archive beside the target and renames that at the end. Reading back checks the entry
 * names, unpacks into a work folder beside the data file, tests the database there and only then
 * replaces files. Both directions first clear leftovers of earlier runs and derive the archive
 * password in the same way. Failures come back as a result code with a German text for the user.
 */
#include "shell/security/uBackup.h"

#include "data/database/DBStatus.h"
#include "data/database/uDbOnlineBackup.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uZipEntry.h"
#include "data/sql/uVXSqlEngine.h"
#include "entities/documents/uDzoDokumente.h"
#include "platform/TempFiles.h"
#include "platform/Tresor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <zip.h>

namespace px::shell {

namespace {

// Accepts a null pointer, so callers who want no text need no check of their own. The constant
// false lets a failing function set the text and return in one statement.
bool setReason(QString* reason, const QString& why)
{
    if (reason)
        *reason = why;
    return false;
}

// Entry names may use either slash. After this step the checks and splits need to know only one:
// "a\b" becomes "a/b".
QString normalised(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

// The cast gives null both for no database and for another kind of engine, and either counts as
// not open. Paths are made absolute and compared without regard to case, so "C:/A.pxd" and
// "c:/a.pxd" are the same file.
bool isOpenDataFile(const QString& path)
{
    auto* engine = dynamic_cast<TVXDatabaseEngine*>(GlobalDatabase);
    return engine && engine->GetConnected()
        && QFileInfo(engine->DataFile()).absoluteFilePath().compare(QFileInfo(path).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

// The progress of libzip's packing, mapped onto the part of the work that is left.
struct Packen {
    // Points to the caller's callback and is called without a null check, so the two libzip
    // callbacks may be registered only if a callback was given.
    const TBackupFortschritt* fortschritt;
    int from = 0;
    int percent = 0;
    bool cancelled = false;
    // Only stores the value; the caller hears of it through cancel. With from at 50 and half of
    // the packing done, the result is 50 + int(0.5 * 50) = 75.
    static void progress(zip_t*, double done, void* self)
    {
        auto* p = static_cast<Packen*>(self);
        p->percent = p->from + int(done * (100 - p->from));
    }
    // Passes on the percentage and asks whether to continue. A refusal is remembered, so the
    // caller is not asked again, and the flag later tells a cancel from a real packing error. A
    // return value other than 0 makes libzip stop.
    static int cancel(zip_t*, void* self)
    {
        auto* p = static_cast<Packen*>(self);
        if (!p->cancelled && !(*p->fortschritt)(p->percent))
            p->cancelled = true;
        return p->cancelled ? 1 : 0;
    }
};

// The work folders beside a backup's target and a restore's data file.
constexpr char kBackupArbeit[] = "pxbackup";
constexpr char kRestoreArbeit[] = "pxrestore";

// Discards an archive that is still open when its scope ends, without writing changes, so early
// returns need no cleanup. After a successful zip_close the pointer must be set to null, because
// libzip has freed the handle by then.
struct ZipCloser {
    zip_t* za = nullptr;
    ~ZipCloser()
    {
        if (za)
            zip_discard(za);
    }
};

} // namespace

// Returns how many leftovers were removed. Work folders are found by fixed names, unfinished
// archives by the name of the target they were meant for, which is read from the files present.
int SicherungsresteEntfernen(const QStringList& folders)
{
    // An unfinished archive is named after its target; libzip's own work file adds six characters.
    static const QRegularExpression archiv(QStringLiteral("^\\.(.+\\.pxb)\\."), QRegularExpression::CaseInsensitiveOption);
    int removed = 0;
    QStringList seen;
    for (const QString& f : folders) {
        const QString folder = QDir::cleanPath(QDir(f).absolutePath());
        // An empty string must be skipped, because Qt takes it as the current directory, which
        // would then be searched. The cleaned absolute path makes "x" and "x/" count as one
        // folder.
        if (f.isEmpty() || seen.contains(folder) || !QFileInfo(folder).isDir())
            continue;
        seen << folder;
        removed += platform::removeStaleTemps(folder + QLatin1Char('/') + QLatin1String(kBackupArbeit), {QStringLiteral(".pxbackup-??????")});
        removed += platform::removeStaleTemps(folder + QLatin1Char('/') + QLatin1String(kRestoreArbeit), {QStringLiteral(".pxrestore-??????")});
        // One target can have left several files. The names are gathered first, each once, so that
        // a target is cleaned by a single call: ".haushalt.pxb.abcdef" yields "haushalt.pxb".
        QStringList targets;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QRegularExpressionMatch m = archiv.match(name);
            if (m.hasMatch() && !targets.contains(m.captured(1)))
                targets << m.captured(1);
        }
        for (const QString& t : targets)
            removed += platform::removeStaleTemps(folder + QLatin1Char('/') + t, {QLatin1Char('.') + t + QStringLiteral(".??????.??????")});
    }
    return removed;
}

// Puts the hash of the user's password in place of the first hyphen of the template, with a hyphen
// on either side: a template "a-b" and a hash H give "a-H-b". Writing and reading back both use
// this, so changing it would make existing backups unreadable.
QString BackupArchivPasswort(const QString& userPassword)
{
    QString v = DefaultBackupVorlage();
    const int at = v.indexOf(QLatin1Char('-'));
    return v.replace(at, 1, QLatin1Char('-') + HashPasswordDES(userPassword) + QLatin1Char('-'));
}

// An existing backup stays untouched until the new archive is complete. Until then every return
// drops the work folder and the temporary archive through their destructors. Both the reason and
// the progress callback may be empty; a callback that returns false cancels.
TBackupErgebnis BackupSchreiben(const TBackupQuellen& q, const QString& target, const QString& userPassword, QString* reason,
                                const TBackupFortschritt& fortschritt)
{
    auto fehler = [reason](const QString& why) {
        setReason(reason, why);
        return TBackupErgebnis::Fehler;
    };
    auto abgebrochen = [reason] {
        setReason(reason, QStringLiteral("Die Datensicherung wurde abgebrochen."));
        return TBackupErgebnis::Abgebrochen;
    };
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return fehler(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht erstellt werden").arg(folder));
    if (!QFileInfo(q.datenbank).isFile())
        return fehler(QStringLiteral("Die Datei \"%1\" existiert nicht.").arg(q.datenbank));

    // Done before this run creates its own temporary files. The data file's folder is included
    // because a restore puts its work folder there.
    SicherungsresteEntfernen({folder, QFileInfo(q.datenbank).absolutePath()});
    // Work folder and archive lie in the target's folder, so the final step is a rename within one
    // folder and not a copy that could stop halfway.
    QTemporaryDir work(platform::ownedTempTemplate(folder + QLatin1Char('/') + QLatin1String(kBackupArbeit)));
    QTemporaryFile archive(platform::ownedTempTemplate(target));
    if (!work.isValid() || !archive.open())
        return fehler(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.").arg(target));
    // Opening was needed only to create the file and settle its unique name. From here on libzip
    // writes under that name.
    archive.close();

    // (entry name, file) in archive order
    QList<QPair<QString, QString>> files;
    QString dbFile = q.datenbank;
    int share = 0; // percentage already done before packing
    if (isOpenDataFile(q.datenbank)) {
        // Never a plain copy of a file a writer may be changing.
        dbFile = work.filePath(QFileInfo(q.datenbank).fileName());
        QString why;
        bool cancelled = false;
        // The copy of the data file is the first half of the work, packing the second.
        const bool copied = OnlineBackup(GlobalDatabase, dbFile, &why, [&](int percent) {
            // The copy reports 0 to 100 and is shown as 0 to 50, so 80 percent copied appears as
            // 40. The flag is examined before the copy's result, so a cancel is not reported as an
            // error.
            cancelled = fortschritt && !fortschritt(percent / 2);
            return !cancelled;
        });
        if (cancelled)
            return abgebrochen();
        if (!copied)
            return fehler(why);
        share = 50;
    } else {
        QString why;
        // A file that is not open here is packed from its own place once the checkpoint has
        // succeeded. The share stays 0, so packing alone covers the whole range up to 100.
        if (!CheckpointDatendatei(q.datenbank, QString(), &why))
            return fehler(why);
    }
    // The entry always ends in .pxd, whatever the source is called, because both the check and the
    // restore find the database by that ending.
    files << qMakePair(QFileInfo(q.datenbank).completeBaseName() + QStringLiteral(".pxd"), dbFile);
    if (!q.tdb.isEmpty() && QFileInfo(q.tdb).isFile())
        files << qMakePair(QFileInfo(q.tdb).fileName(), q.tdb);
    if (!q.tresor.isEmpty() && QFileInfo(q.tresor).isFile())
        files << qMakePair(QFileInfo(q.tresor).fileName(), q.tresor);
    // The folder is taken only if DDUSERS.DAT is present; without it no banking files are packed,
    // even if others exist.
    if (!q.ddbacOrdner.isEmpty() && QFileInfo::exists(QDir(q.ddbacOrdner).filePath(QStringLiteral("DDUSERS.DAT")))) {
        const QFileInfoList list = QDir(q.ddbacOrdner).entryInfoList(
            {QStringLiteral("*.upd"), QStringLiteral("*.bpd"), QStringLiteral("DDUSERS.DAT")},
            QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo& fi : list)
            files << qMakePair(QLatin1String(kDdbacPrefix) + fi.fileName(), fi.absoluteFilePath());
    }
    // A document whose file is gone is left out (the wizard counts it as not found); every
    // other file must be there.
    for (const QString& d : q.dokumente)
        if (QFileInfo(d).isFile())
            files << qMakePair(QLatin1String(kDokumentePrefix) + QFileInfo(d).fileName(), d);
    // These documents come from different places and could share a name, so the entry is named
    // after the ID: number 12 from "Rechnung.pdf" becomes "12.pdf" below the prefix. The restore
    // sets the same name in the database, so both must change together.
    for (const TExternesDokument& d : q.dokumenteExtern) {
        if (!QFileInfo(d.pfad).isFile())
            continue;
        const QString suffix = QFileInfo(d.pfad).suffix();
        files << qMakePair(QLatin1String(kExternPrefix) + QString::number(d.dokumentID)
                               + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix),
                           d.pfad);
    }

    int err = 0;
    // The temporary file already exists but is empty, so ZIP_TRUNCATE makes libzip start a new
    // archive instead of reading it as one.
    ZipCloser z{zip_open(QFile::encodeName(archive.fileName()).constData(), ZIP_TRUNCATE, &err)};
    if (!z.za)
        return fehler(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.").arg(target));
    const QByteArray password = BackupArchivPasswort(userPassword).toUtf8();
    QStringList seen;
    for (int i = 0; i < files.size(); ++i) {
        const auto& [name, file] = files.at(i);
        // Entry names are compared without regard to case, so the archive also unpacks cleanly
        // where "A" and "a" are one file. The first file listed under a name wins.
        if (seen.contains(name, Qt::CaseInsensitive))
            continue;
        seen << name;
        // Checked before adding, so that the message can name the file that is missing.
        if (!QFileInfo(file).isFile())
            return fehler(QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(file));
        zip_source_t* src = zip_source_file(z.za, QFile::encodeName(file).constData(), 0, -1);
        const QByteArray entry = name.toUtf8();
        // On success the archive takes over the source. After a failure it still belongs to the
        // caller, so it is freed by hand below.
        const zip_int64_t idx = src ? zip_file_add(z.za, entry.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (idx < 0 && src)
            zip_source_free(src);
        // Encryption is set for each entry on its own. The time of the source file is kept as
        // well, since the entry would otherwise not carry it.
        if (idx < 0 || zip_file_set_encryption(z.za, zip_uint64_t(idx), ZIP_EM_TRAD_PKWARE, password.constData()) != 0
            || zip_file_set_mtime(z.za, zip_uint64_t(idx), QFileInfo(file).lastModified().toSecsSinceEpoch(), 0) != 0)
            return fehler(QString::fromUtf8(zip_strerror(z.za)));
    }
    // libzip reads and packs the files while closing: progress and cancel are asked from there.
    Packen packen{&fortschritt, share};
    if (fortschritt) {
        // The precision of 0.01 limits progress calls to steps of about one percent. The state
        // lives on the stack, hence no function to free it, and it has to outlast zip_close.
        zip_register_progress_callback_with_state(z.za, 0.01, &Packen::progress, nullptr, &packen);
        zip_register_cancel_callback_with_state(z.za, &Packen::cancel, nullptr, &packen);
    }
    // When closing fails the handle stays valid, so the error text can still be read and the
    // closer discards the archive afterwards.
    if (zip_close(z.za) != 0) {
        if (packen.cancelled)
            return abgebrochen();
        return fehler(QString::fromUtf8(zip_strerror(z.za)));
    }
    z.za = nullptr;
    // Last chance to cancel. It comes before the old backup is removed, so a refusal here still
    // leaves that one in place.
    if (fortschritt && !fortschritt(100))
        return abgebrochen();
    // Qt's rename does not overwrite an existing file, so the old backup has to go first.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return fehler(QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden.").arg(target));
    if (!archive.rename(target))
        return fehler(archive.errorString());
    // Without this the temporary file object would delete the finished backup under its new name
    // when it goes out of scope.
    archive.setAutoRemove(false);
    return TBackupErgebnis::Ok;
}

// Splits the documents into those packed under their own file name and those packed under their
// ID. Both lists are cleared first, so they are empty and not stale when there is no document
// table or no database.
void DokumenteErmitteln(QStringList& dokumente, QList<TExternesDokument>& dokumenteExtern)
{
    dokumente.clear();
    dokumenteExtern.clear();
    auto* doks = GlobalDzoAs<TdzoDokumente>(GlobalDzo::Dokumente);
    if (!doks || !GlobalDatabase)
        return;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT DokumentID, Original FROM Dokumente ORDER BY DokumentID"));
    q->Open();
    for (; !q->GetEof(); q->Next()) {
        const int id = q->FieldByName(QStringLiteral("DokumentID")).AsInteger();
        QString pfad;
        doks->GetDokumentPfad(id, pfad);
        // A document without a path has nothing to pack and appears in neither list.
        if (pfad.isEmpty())
            continue;
        if (q->FieldByName(QStringLiteral("Original")).AsBoolean())
            dokumenteExtern.append({pfad, id});
        else
            dokumente << pfad;
    }
}

// Accepts a plain file name, or one of the three known folders with one name below it. Refused are
// absolute paths, drive letters, empty parts, "." and "..", so "../x", "C:x" and "a/b/c" all fail.
// An entry for a folder itself fails too, as its trailing slash leaves an empty part.
bool BackupEintragZulaessig(const QString& raw)
{
    const QString name = normalised(raw);
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& p : parts)
        if (p.isEmpty() || p == QLatin1String("..") || p == QLatin1String("."))
            return false;
    if (parts.size() == 1)
        return true;
    if (parts.size() != 2)
        return false;
    // The known prefixes end in a slash, so one is added before comparing.
    const QString dir = parts.first() + QLatin1Char('/');
    for (const char* known : {kDdbacPrefix, kDokumentePrefix, kExternPrefix})
        if (dir.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Tells which parts an archive holds, so that they can be offered for restoring. It reads only the
// entry names, which zip leaves unencrypted, and therefore needs no password. An archive that
// cannot be opened returns the untouched result.
TBackupInhalt SicherungPruefen(const QString& archive)
{
    TBackupInhalt out;
    int err = 0;
    ZipCloser z{zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err)};
    if (!z.za)
        return out;
    const zip_int64_t n = zip_get_num_entries(z.za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString name = normalised(QString::fromUtf8(zip_get_name(z.za, zip_uint64_t(i), ZIP_FL_ENC_GUESS))).toLower();
        // Folders are tested before endings, so "dokumente/x.trs" counts as a document and not as
        // a vault. The first .pxd outside these folders is taken as the database, and its name is
        // kept in its original case.
        if (name.startsWith(QLatin1String("ddbac/")))
            out.hbci = true;
        else if (name.startsWith(QLatin1String("dokumente_extern/")))
            out.dokumenteExtern = true;
        else if (name.startsWith(QLatin1String("dokumente/")))
            out.dokumente = true;
        else if (name.endsWith(QLatin1String(".trs")))
            out.tresor = true;
        else if (name.endsWith(QLatin1String(".pxd")) && out.datenbankEintrag.isEmpty())
            out.datenbankEintrag = normalised(QString::fromUtf8(zip_get_name(z.za, zip_uint64_t(i), ZIP_FL_ENC_GUESS)));
    }
    out.ok = !out.datenbankEintrag.isEmpty();
    return out;
}

namespace {

// Extracts entry i to file; wrong password and damage (CRC) come from libzip.
TRestoreErgebnis extract(zip_t* za, zip_uint64_t i, const QByteArray& password, const QString& file, qint64& budget,
                         QString* reason)
{
    // Tested before opening, so an entry that fails here is reported as damage without any file
    // being created.
    if (!ZipEntryReadable(za, i)) {
        setReason(reason, QStringLiteral("Die Datensicherung ist beschädigt."));
        return TRestoreErgebnis::Beschaedigt;
    }
    zip_file_t* zf = zip_fopen_index_encrypted(za, i, 0, password.constData());
    if (!zf) {
        // Only the two password codes count as a wrong password; any other reason for not opening
        // the entry is treated as damage.
        const int ze = zip_error_code_zip(zip_get_error(za));
        setReason(reason, QString::fromUtf8(zip_strerror(za)));
        return ze == ZIP_ER_WRONGPASSWD || ze == ZIP_ER_NOPASSWD ? TRestoreErgebnis::FalschesPasswort
                                                                  : TRestoreErgebnis::Beschaedigt;
    }
    // Documents and banking files go to subfolders of the work folder that do not exist before
    // their first entry.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    TRestoreErgebnis result = TRestoreErgebnis::Ok;
    // Restored files hold the household's data: for the owner only.
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        setReason(reason, out.errorString());
        result = TRestoreErgebnis::Fehler;
    }
    QByteArray buffer(65536, Qt::Uninitialized);
    while (result == TRestoreErgebnis::Ok) {
        const zip_int64_t got = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()));
        if (got < 0) {
            const int ze = zip_error_code_zip(zip_file_get_error(zf));
            setReason(reason, QString::fromUtf8(zip_file_strerror(zf)));
            // A wrong password that slips past the check byte of traditional encryption (one in 256)
            // shows as a CRC failure: reported as damage, which refuses the restore all the same.
            result = ze == ZIP_ER_WRONGPASSWD ? TRestoreErgebnis::FalschesPasswort : TRestoreErgebnis::Beschaedigt;
            break;
        }
        // Zero marks the end of the entry. The loop is left by break and not by return, so that
        // the entry is closed in one place below.
        if (got == 0)
            break;
        // The budget is shared by all entries of a restore and is charged before writing. With
        // 100000 left, a first block of 65536 leaves 34464 and a second gives -31072, so that
        // block is no longer written and the restore stops.
        budget -= got;
        if (budget < 0) {
            setReason(reason, QStringLiteral("Die Datensicherung ist größer als erwartet."));
            result = TRestoreErgebnis::Beschaedigt;
        } else if (out.write(buffer.constData(), got) != got) {
            setReason(reason, out.errorString());
            result = TRestoreErgebnis::Fehler;
        }
    }
    zip_fclose(zf);
    return result;
}

// Moves every file of from into to (created), replacing files of the same name.
bool moveInto(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    // Takes only files directly in the folder. The move stops at the first failure, and files
    // moved up to then stay at their new place.
    const QFileInfoList list = QDir(from).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : list) {
        const QString dest = QDir(to).filePath(fi.fileName());
        if (QFileInfo::exists(dest) && !QFile::remove(dest))
            return false;
        if (!QFile::rename(fi.absoluteFilePath(), dest))
            return false;
    }
    return true;
}

// Replaces target by ready: the old file is kept aside until the new one is in place.
bool replaceFile(const QString& ready, const QString& target)
{
    // The old file waits as "haushalt.pxd.alt". One left by an earlier run is deleted first,
    // because the rename would fail on an existing name. If the new file cannot be moved in, the
    // old one gets its name back.
    const QString aside = target + QStringLiteral(".alt");
    QFile::remove(aside);
    const bool had = QFileInfo::exists(target);
    if (had && !QFile::rename(target, aside))
        return false;
    if (!QFile::rename(ready, target)) {
        if (had)
            QFile::rename(aside, target);
        return false;
    }
    if (had)
        QFile::remove(aside);
    return true;
}

} // namespace

QString RestoreZiel(const QString& ziel, const QString& archivEintrag)
{
    const QString t = ziel.trimmed();
    if (t.isEmpty())
        return {};
    const QFileInfo fi(t);
    QString folder = fi.absolutePath();
    QString name = fi.fileName();
    // A folder, or a pattern the user left standing, takes the archive's own file name.
    if (fi.isDir() || t.endsWith(QLatin1Char('/')) || t.endsWith(QDir::separator())) {
        folder = fi.absoluteFilePath();
        name.clear();
    }
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
        name.clear();
    QString base = QFileInfo(name).completeBaseName();
    if (base.isEmpty())
        base = QFileInfo(archivEintrag).completeBaseName();
    if (base.isEmpty())
        return {};
    // Cleaning the path removes the double slash that arises when the folder already ends in one.
    return QDir::cleanPath(folder + QLatin1Char('/') + base + QStringLiteral(".pxd"));
}

// Works in two phases. Up to the test of the unpacked database only the work folder is written, so
// a failure leaves the existing files alone. After that the parts are put in place one by one, and
// a failure there leaves those already replaced in their new state.
TRestoreErgebnis BackupZuruecklesen(const TRestoreAuftrag& a, QString* reason)
{
    // A target such as ".pxd" has no base name, and the side files are all named after that base.
    if (QFileInfo(a.ziel).completeBaseName().isEmpty() || QFileInfo(a.ziel).isDir()) {
        setReason(reason, QStringLiteral("\"%1\" ist kein gültiger Dateiname für die Datenbank.").arg(a.ziel));
        return TRestoreErgebnis::Fehler;
    }
    int err = 0;
    // ZIP_CHECKCONS adds libzip's consistency checks on opening, so a contradictory archive is
    // refused before any entry is read.
    ZipCloser z{zip_open(QFile::encodeName(a.quelle).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err)};
    if (!z.za) {
        setReason(reason, QStringLiteral("Die Datei \"%1\" ist keine gültige Datensicherung.").arg(a.quelle));
        return TRestoreErgebnis::Beschaedigt;
    }
    const zip_int64_t n = zip_get_num_entries(z.za, 0);
    // All names are checked before anything is written, including those of parts that were not
    // chosen. A single bad name refuses the whole archive.
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(z.za, zip_uint64_t(i), ZIP_FL_ENC_GUESS));
        if (!BackupEintragZulaessig(name)) {
            setReason(reason, QStringLiteral("Die Datensicherung enthält den unzulässigen Eintrag \"%1\".").arg(name));
            return TRestoreErgebnis::UnzulaessigerName;
        }
    }

    const QFileInfo target(a.ziel);
    const QString folder = target.absolutePath();
    const QString base = target.completeBaseName();
    if (!QDir().mkpath(folder)) {
        setReason(reason, QStringLiteral("Das Verzeichnis \"%1\" konnte nicht erstellt werden").arg(folder));
        return TRestoreErgebnis::Fehler;
    }
    SicherungsresteEntfernen({folder});
    QTemporaryDir work(platform::ownedTempTemplate(folder + QLatin1Char('/') + QLatin1String(kRestoreArbeit)));
    if (!work.isValid()) {
        setReason(reason, QStringLiteral("Das Verzeichnis \"%1\" konnte nicht erstellt werden").arg(folder));
        return TRestoreErgebnis::Fehler;
    }
    const QByteArray password = BackupArchivPasswort(a.passwort).toUtf8();
    // Upper limit for everything unpacked together, derived from the size of the archive.
    qint64 budget = DBStatus::MaxUnpackedSize(QFileInfo(a.quelle).size());
    bool haveDb = false;
    int dokumente = 0, extern_ = 0, hbci = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString name = normalised(QString::fromUtf8(zip_get_name(z.za, zip_uint64_t(i), ZIP_FL_ENC_GUESS)));
        const QString leaf = name.section(QLatin1Char('/'), -1);
        const QString lower = name.toLower();
        QString file; // only names we chose, never the entry's own path
        // Picks a destination for each wanted entry. Only the first .pxd is taken, as in
        // SicherungPruefen, so the check and the restore agree on the database.
        if (!name.contains(QLatin1Char('/'))) {
            if (lower.endsWith(QLatin1String(".pxd")) && !haveDb)
                file = work.filePath(QStringLiteral("db.pxd")), haveDb = true;
            else if (lower.endsWith(QLatin1String(".tdb")))
                file = work.filePath(QStringLiteral("db.tdb"));
            else if (lower.endsWith(QLatin1String(".trs")) && a.tresor)
                file = work.filePath(QStringLiteral("db.trs"));
        } else if (lower.startsWith(QLatin1String("dokumente_extern/"))) {
            // Both kinds of documents share one folder here because they end up together in the
            // one document folder beside the data file.
            if (a.dokumenteExtern)
                file = work.filePath(QStringLiteral("dok/") + leaf), ++extern_;
        } else if (lower.startsWith(QLatin1String("dokumente/"))) {
            if (a.dokumente)
                file = work.filePath(QStringLiteral("dok/") + leaf), ++dokumente;
        } else if (a.hbci) {
            // Only the third known folder can reach this branch, as the name check has let no
            // other through.
            file = work.filePath(QStringLiteral("ddbac/") + leaf), ++hbci;
        }
        // Parts that were not chosen and unknown plain files are passed over without an error.
        if (file.isEmpty())
            continue;
        const TRestoreErgebnis r = extract(z.za, zip_uint64_t(i), password, file, budget, reason);
        if (r != TRestoreErgebnis::Ok)
            return r;
    }
    if (!haveDb) {
        setReason(reason, QStringLiteral("Die Datensicherung enthält keine Datenbank."));
        return TRestoreErgebnis::Beschaedigt;
    }
    // A chosen part with no entry in the archive ends the restore here, while the existing files
    // are still untouched.
    if ((a.dokumente && dokumente == 0) || (a.dokumenteExtern && extern_ == 0) || (a.hbci && hbci == 0)) {
        setReason(reason, QStringLiteral("Die Datensicherung enthält die gewählten Teile nicht."));
        return TRestoreErgebnis::Fehler;
    }

    // The unpacked file must be a data file that opens before anything is replaced.
    int status = TDBStatus::kFehler;
    QString message, version;
    RunDBStatus(work.filePath(QStringLiteral("db.pxd")), a.passwort, false, status, message, version);
    // Both signs are needed: the status must not be an error and a version must have been read
    // from the file.
    if (status == TDBStatus::kFehler || version.isEmpty()) {
        setReason(reason, QStringLiteral("Die Datenbank in der Datensicherung ist beschädigt oder mit einem anderen Kennwort geschützt."));
        return TRestoreErgebnis::Beschaedigt;
    }

    if (!replaceFile(work.filePath(QStringLiteral("db.pxd")), a.ziel)) {
        setReason(reason, QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden.").arg(a.ziel));
        return TRestoreErgebnis::Fehler;
    }
    // The packed form belongs to the state before the restore and must not remain beside the new
    // data file.
    QFile::remove(folder + QLatin1Char('/') + base + QStringLiteral(".pxz"));
    // From here each step runs only if the one before succeeded, and the first failure leads to
    // the common message below.
    bool ok = true;
    if (QFileInfo::exists(work.filePath(QStringLiteral("db.tdb"))))
        ok = replaceFile(work.filePath(QStringLiteral("db.tdb")), folder + QLatin1Char('/') + base + QStringLiteral(".tdb"));
    if (ok && a.tresor && QFileInfo::exists(work.filePath(QStringLiteral("db.trs")))) {
        // The vault is moved, then registered, then named in the restored data file. The chained
        // conditions keep that order, so the name is written only once the vault is in place.
        const QString trs = folder + QStringLiteral("/DT/") + base + QStringLiteral(".trs");
        ok = QDir().mkpath(folder + QStringLiteral("/DT")) && replaceFile(work.filePath(QStringLiteral("db.trs")), trs)
            && platform::tresor::registerVault(base, trs) && SetUserdatenWert(a.ziel, QStringLiteral("Datentresorname"), base);
    }
    if (ok && (a.dokumente || a.dokumenteExtern)) {
        ok = moveInto(work.filePath(QStringLiteral("dok")), folder + QLatin1Char('/') + base + QStringLiteral(".Dokumente"))
            && SetUserdatenWert(a.ziel, QStringLiteral("DokumentPfad"), QString());
        // Sets the names the external documents were packed under: ID 12 with the extension ".pdf"
        // becomes "12.pdf". The second update clears the mark by which the first one selects its
        // rows, so the two must not be swapped.
        if (ok && a.dokumenteExtern
            && !(ExecuteSqlInDatendatei(a.ziel, QStringLiteral("UPDATE Dokumente SET Dateiname = Trim( Str( DokumentID)) || DateiExt WHERE Original = -1"))
                 && ExecuteSqlInDatendatei(a.ziel, QStringLiteral("UPDATE Dokumente SET Original = 0")))) {
            setReason(reason, QStringLiteral("Die Eigenschaften der Dokumente in der Datenbank konnten nicht gesetzt werden"));
            return TRestoreErgebnis::Fehler;
        }
    }
    // Goes to the folder given in the order, not beside the data file, and replaces files of the
    // same name there.
    if (ok && a.hbci)
        ok = moveInto(work.filePath(QStringLiteral("ddbac")), a.hbciOrdner);
    if (!ok) {
        setReason(reason, QStringLiteral("Die Datensicherung konnte nicht vollständig zurückgelesen werden."));
        return TRestoreErgebnis::Fehler;
    }
    // Success only once the file in its place opens with the typed password.
    RunDBStatus(a.ziel, a.passwort, false, status, message, version);
    if (status == TDBStatus::kFehler || version.isEmpty()) {
        setReason(reason, QStringLiteral("Die zurückgelesene Datenbank \"%1\" lässt sich nicht öffnen.").arg(a.ziel));
        return TRestoreErgebnis::Fehler;
    }
    return TRestoreErgebnis::Ok;
}

} // namespace px::shell
