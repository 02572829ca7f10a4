#include "shell/dbfile/uDBArchiv.h"

#include "data/database/DBStatus.h"
#include "data/database/uDbOnlineBackup.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uZipEntry.h"
#include "entities/settings/uObjUser.h"
#include "platform/Registry.h"
#include "platform/TempFiles.h"
#include "platform/Tresor.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/ProgramPaths.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dbfile/uDbState.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <zip.h>

#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace px::shell {

namespace {

QString withSep(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

bool CopyFileChecked(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const qint64 groesse = in.size();
    QSaveFile out(target);
    // Copies hold the household's data (working files, automatic backups): for the owner only.
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    QByteArray buf(1024 * 1024, Qt::Uninitialized);
    qint64 kopiert = 0;
    for (;;) {
        const qint64 n = in.read(buf.data(), buf.size());
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buf.constData(), n) != n) {
            out.cancelWriting();
            return false;
        }
        kopiert += n;
    }
    // A read back would only see the page cache: the check is that every byte of the source went
    // out. The commit syncs the temporary file to the disk before it takes the target's name.
    if (kopiert != groesse || !out.flush()) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    if (QFileInfo(target).size() != groesse) {
        QFile::remove(target);
        return false;
    }
    // The new name itself is on the disk once the folder is.
    const int ordner = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordner >= 0) {
        ::fsync(ordner);
        ::close(ordner);
    }
    return true;
}

int ExtractDatenbankArchiv(const QString& archive, const QString& passwordHash)
{
    if (QFileInfo::exists(ChangeDbExt(archive, QStringLiteral(".pxd"))))
        return -1;
    const int rc = DBStatus::ExtractArchiv(archive, passwordHash);
    if (rc >= 0)
        DbState().archived = true;
    return rc;
}

bool PackDatenbankArchiv(const QString& path, const QString& passwordHash)
{
    const QString base = ChangeDbExt(path, QString());
    const QString dataFile = base + QStringLiteral(".pxd");
    const QString archive = base + QStringLiteral(".pxz");
    if (!QFileInfo(dataFile).isFile())
        return false;
    // The archive must hold every committed change, and no journal may outlive the data file.
    QString why;
    if (!CheckpointDatendatei(dataFile, QString(), &why)) {
        MsgBox(why, mtError, mbOk);
        return false;
    }
    // The archive replaces the old one only when it reads back to the data file's bytes; then the
    // data file goes.
    if (!DBStatus::PackArchiv(dataFile, archive, passwordHash, &why)) {
        MsgBox(why, mtError, mbOk);
        return false;
    }
    DbState().archived = false;
    return QFile::remove(dataFile);
}

int WaehleBackupSlot(const QString& folder, const QString& name, int count)
{
    const QString base = withSep(folder) + name + QLatin1Char('~');
    auto copy = [&](int n, const char* ext) { return base + QString::number(n) + QLatin1String(ext); };
    int n = 1;
    while (n <= count && (QFileInfo::exists(copy(n, ".pxd")) || QFileInfo::exists(copy(n, ".pxz"))))
        ++n;
    if (n <= count)
        return n;
    int oldest = 1;
    QDateTime oldestTime;
    for (int i = 1; i <= count; ++i) {
        for (const char* ext : {".pxd", ".pxz"}) {
            const QFileInfo fi(copy(i, ext));
            if (!fi.exists())
                continue;
            const QDateTime t = fi.lastModified();
            if (t.isValid() && (!oldestTime.isValid() || t < oldestTime)) {
                oldestTime = t;
                oldest = i;
            }
            break;
        }
    }
    return oldest;
}

namespace {

const QString kBackupFehler =
    QStringLiteral("Während dem automatischen Backup ist ein Fehler aufgetreten, \r\ndie Datenbank konnte nicht gesichert werden.");

// The copy into the slot and the clearing of the copies beyond the count, without any message.
bool SicherungKopieren(const QString& source, const QString& backupFolder, const QString& name, int slot, int count)
{
    const QString ext = QLatin1Char('.') + QFileInfo(source).suffix();
    const QString other = ext == QLatin1String(".pxd") ? QStringLiteral(".pxz") : QStringLiteral(".pxd");
    const QString slotBase = withSep(backupFolder) + name + QLatin1Char('~') + QString::number(slot);
    // The new copy replaces the slot's copy only when complete; the slot's copy of the other form
    // goes only after that.
    if (!CopyFileChecked(source, slotBase + ext) || (QFileInfo::exists(slotBase + other) && !QFile::remove(slotBase + other)))
        return false;
    // With the new copy complete, copies beyond the number the options set (it was lowered) go.
    const QString prefix = name + QLatin1Char('~');
    for (const QFileInfo& fi : QDir(backupFolder).entryInfoList({prefix + QStringLiteral("*")}, QDir::Files)) {
        bool isNumber = false;
        const int n = fi.completeBaseName().mid(prefix.size()).toInt(&isNumber);
        const QString suffix = fi.suffix().toLower();
        if (isNumber && n > count && (suffix == QLatin1String("pxd") || suffix == QLatin1String("pxz")))
            QFile::remove(fi.absoluteFilePath());
    }
    return true;
}

// The copy the program's end leaves running once its window is gone. The process waits for it
// before it ends (at the latest when this object goes at exit), so a copy is never cut short.
struct THintergrundSicherung {
    std::thread faden;
    bool ok = true;
    ~THintergrundSicherung()
    {
        if (faden.joinable())
            faden.join();
    }
};

THintergrundSicherung& Hintergrund()
{
    static THintergrundSicherung h;
    return h;
}

} // namespace

bool WarteAufAutoBackup()
{
    THintergrundSicherung& h = Hintergrund();
    if (!h.faden.joinable())
        return true;
    h.faden.join();
    const bool ok = h.ok;
    h.ok = true;
    if (!ok)
        MsgBox(kBackupFehler, mtWarning, mbOk);
    return ok;
}

bool AutoBackup(const QString& dataFolder, const QString& name, const QString& backupFolder, int count, bool imHintergrund)
{
    // One copy at a time: a copy still running from before ends first.
    WarteAufAutoBackup();
    if (count <= 0 || backupFolder.isEmpty())
        return true;
    QString source = withSep(dataFolder) + name + QStringLiteral(".pxd");
    if (!QFileInfo::exists(source))
        source = withSep(dataFolder) + name + QStringLiteral(".pxz");
    if (!QFileInfo::exists(source)) {
        MsgBox(QStringLiteral("Die Quelldatei für das automatische Backup konnte nicht gefunden werden!"), mtWarning, mbOk);
        return false;
    }
    QString why;
    if (source.endsWith(QLatin1String(".pxd")) && !CheckpointDatendatei(source, QString(), &why)) {
        MsgBox(why, mtWarning, mbOk);
        return false;
    }
    if (!QDir().mkpath(backupFolder)) {
        MsgBox(QStringLiteral("Das Verzeichnis \"") + backupFolder + QStringLiteral("\" für das automatische Backup konnte nicht angelegt werden!")
                   + QStringLiteral("\r\n\r\n") + QStringLiteral("Sie können das Verzeichnis unter Extras->Optionen->Datenbank ändern."),
               mtWarning, mbOk);
        return false;
    }
    const int slot = WaehleBackupSlot(backupFolder, name, count);
    if (imHintergrund) {
        THintergrundSicherung& h = Hintergrund();
        h.ok = true;
        h.faden = std::thread([&h, source, backupFolder, name, slot, count] { h.ok = SicherungKopieren(source, backupFolder, name, slot, count); });
        return true;
    }
    if (!SicherungKopieren(source, backupFolder, name, slot, count)) {
        MsgBox(kBackupFehler, mtWarning, mbOk);
        return false;
    }
    return true;
}

bool CopyOrdner(const QString& source, const QString& target, bool move)
{
    const QDir from(source);
    if (!from.exists() || !QDir().mkpath(target))
        return false;
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    bool ok = true;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString to = QDir(target).filePath(from.relativeFilePath(path));
        if (it.fileInfo().isDir())
            ok = QDir().mkpath(to) && ok;
        else
            ok = QDir().mkpath(QFileInfo(to).absolutePath()) && CopyFileChecked(path, to) && ok;
    }
    if (ok && move)
        ok = QDir(source).removeRecursively();
    return ok;
}

bool DatenbankSpeichernUnter(const QString& newPathIn, bool move)
{
    TDbShellState& st = DbState();
    const QString newPath = QFileInfo(ChangeDbExt(newPathIn, QString())).absoluteFilePath();
    const QString oldBase = st.Base();
    if (!st.open || newPath.compare(oldBase, Qt::CaseInsensitive) == 0)
        return false;
    const QString oldName = st.name;
    const QString oldVault = st.folder + QStringLiteral("DT/") + oldName + QStringLiteral(".trs");
    const QString oldDocs = ObjUser().GetDokumentePfad();
    const QString newFolder = withSep(QFileInfo(newPath).absolutePath());
    const QString newName = QFileInfo(newPath).fileName();
    if (!QDir().mkpath(newFolder))
        return false;

    ObjUser().Speichern();
    // The copy is made from the closed file, so it holds every change.
    CloseDatenbank();
    TresorClose();
    const bool copied = CheckpointDatendatei(oldBase + QStringLiteral(".pxd"), QString())
                        && CopyFileChecked(oldBase + QStringLiteral(".pxd"), newPath + QStringLiteral(".pxd"))
                        && (!QFileInfo::exists(oldBase + QStringLiteral(".tdb"))
                            || CopyFileChecked(oldBase + QStringLiteral(".tdb"), newPath + QStringLiteral(".tdb")));
    if (!copied) {
        QFile::remove(newPath + QStringLiteral(".pxd"));
        OpenDatenbank(oldBase + QStringLiteral(".pxd"), QString());
        ObjUser().Laden();
        return false;
    }
    if (!OpenDatenbank(newPath + QStringLiteral(".pxd"), QString())) {
        OpenDatenbank(oldBase + QStringLiteral(".pxd"), QString());
        ObjUser().Laden();
        return false;
    }
    ObjUser().Laden();
    ObjUser().DatenbankDatei = newPath + QStringLiteral(".pxd");
    if (!move && ObjUser().GetDatenbankPacken())
        PackDatenbankArchiv(oldBase, ObjUser().GetPasswort());

    st.name = newName;
    st.folder = newFolder;
    SaveLastLogin(newName);
    WritePathValue(newFolder, QStringLiteral("AktuellerDbPfad"));
    WritePathValue(newFolder, QStringLiteral("PfadNeueDb"));
    WritePathValue(newFolder, QStringLiteral("PfadDbOeffnen"));

    // The documents follow the file into its default folder beside it.
    if (QFileInfo(oldDocs).isDir()) {
        ObjUser().SetDokumentPfad(QString());
        const QString newDocs = ObjUser().GetDokumentePfad();
        if (QDir(oldDocs).canonicalPath() != QDir(newDocs).canonicalPath() && !CopyOrdner(oldDocs, newDocs, move))
            MsgBox(QStringLiteral("Beim Verschieben des Dokumentordners von \r\n") + QDir::toNativeSeparators(oldDocs) + QStringLiteral("\r\n") +
                       QStringLiteral("nach") + QStringLiteral("\r\n") + QDir::toNativeSeparators(newDocs) + QStringLiteral("\r\n") +
                       QStringLiteral("ist ein Fehler aufgetreten.") + QStringLiteral("\r\n") +
                       QStringLiteral("Bitte prüfen Sie den Inhalt des Ordners manuell."),
                   mtInformation, mbOk);
    }

    // A moved file takes its vault along when the vault is the one made with it.
    if (move && ObjUser().GetDatentresorname().compare(oldName, Qt::CaseInsensitive) == 0
        && platform::tresor::vaultFile(oldName) == oldVault && QFileInfo::exists(oldVault)) {
        const QString newVault = newFolder + QStringLiteral("DT/") + newName + QStringLiteral(".trs");
        QDir().mkpath(newFolder + QStringLiteral("DT"));
        if (!QFileInfo::exists(newVault) && CopyFileChecked(oldVault, newVault)) {
            platform::Registry reg;
            const QString listKey = QStringLiteral("\\Software\\Korvani\\Trandor\\DT\\");
            if (reg.openKey(listKey + oldName, false) && reg.writeString(QStringLiteral("Filename"), newVault)) {
                QFile::remove(oldVault);
                if (platform::tresor::isValidVaultName(newName) && !reg.keyExists(listKey + newName)) {
                    platform::Registry to;
                    if (to.openKey(listKey + newName, true) && to.writeString(QStringLiteral("Filename"), newVault)) {
                        reg.deleteKey(listKey + oldName);
                        ObjUser().SetDatentresorname(newName);
                    }
                }
            }
        }
    }
    ObjUser().Speichern();
    if (move)
        QFile::remove(oldBase + QStringLiteral(".pxd"));
    if (DbFileHooks().statusBar)
        DbFileHooks().statusBar(QStringLiteral("Aktuelle Datei: ") + newName, DatentresorStatusText());
    return true;
}

} // namespace px::shell
