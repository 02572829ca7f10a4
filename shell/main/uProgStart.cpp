/*
 * Runs the steps at the start and end of the program and packs the log files for the user.
 * ProgrammStart prepares the step log, fonts, bank list and window title, and gives up if the bank
 * directory is unusable. ProgrammEnde stores the window's place, closes the database and may
 * launch a fetched update. Both share the state behind ProgStartState. LogDateienZippen stands
 * apart from this sequence and builds its archive under a temporary name before replacing the old
 * one.
 */
#include "shell/main/uProgStart.h"
#include "platform/Clock.h"

#include "data/database/uDzoDatabase.h"
#include "entities/settings/uObjUser.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "base/ExceptionLog.h"
#include "base/Globals.h"
#include "base/GuiParams.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/ProgramOptions.h"
#include "base/ProgramPaths.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QTranslator>
#include <zip.h>

namespace px::shell {

TProgStartState& ProgStartState()
{
    // Created on the first call and handed out by reference, so a change made by one caller is
    // seen by the others.
    static TProgStartState s;
    return s;
}

// The rows are handed over only on Ok; on the other results the caller's list is left untouched.
// Pass null to check the file without keeping its contents. A list of exactly kMinBankRows entries
// is accepted.
TBankCheck CheckBankDirectory(const QString& file, QList<TBankRow>* rows)
{
    auto loaded = LoadBankDirectory(file);
    if (!loaded)
        return TBankCheck::Missing;
    if (loaded->size() < kMinBankRows)
        return TBankCheck::TooSmall;
    if (rows)
        *rows = std::move(*loaded);
    return TBankCheck::Ok;
}

// Gives an empty text for Ok, so callers should ask only after a failed check.
QString BankDirectoryMessage(TBankCheck result)
{
    const QString product = QString::fromLatin1(kProductName);
    if (result == TBankCheck::Missing)
        return QStringLiteral("Die Datei Banken.hb3 im Programmverzeichnis \r\nkonnte nicht gefunden bzw. geöffnet werden. "
                              "Bitte überprüfen\r\n") +
               QStringLiteral("Sie die Existenz der Datei bzw. führen Sie \"%1 reparieren\"").arg(product) +
               QStringLiteral("\r\naus. Diese Funktion finden Sie in der Programmgruppe.");
    if (result == TBankCheck::TooSmall)
        return QStringLiteral("Die Datei Banken.hb3 im Programmverzeichnis \r\nweist einen nicht korrekten Inhalt auf. "
                              "Bitte führen Sie \r\n") +
               QStringLiteral("\"%1 reparieren\" aus. Diese Funktion finden Sie ").arg(product) +
               QStringLiteral("\r\nin der Programmgruppe.");
    return {};
}

bool InstallGermanQt()
{
    const QLocale de(QLocale::German, QLocale::Germany);
    // Qt's default locale only: the C library's locale of the process stays as it is.
    QLocale::setDefault(de);
    // Remembers a successful installation, so repeated calls add no second translator. It stays
    // null after a failed load, and the next call tries again.
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    // The application object becomes the owner, so it must exist before this function is called.
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(de, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

bool ProgrammStart(TFormMain& main)
{
    TProgStartState& st = ProgStartState();
    // Later calls report success without repeating any of the set-up.
    if (!st.firstStart)
        return true;
    // Painting is held back while the window is being set up. Each return from here on must switch
    // it on again, or the window would stay frozen.
    main.setUpdatesEnabled(false);
    main.SetArbeitsPanelFarben();
    main.DateLabel()->setText(germanLocale().toString(platform::now().date(), QStringLiteral("dddd dd.MM.yyyy")));
    // An interim name, in force if the bank check ends the start early; the edition's postfix is
    // added further down.
    QApplication::setApplicationDisplayName(QString::fromLatin1(kProductName));
    st.updateFetched = false;
    // Must precede the first SchrittLog call; ProgrammEnde releases the log again.
    CreateSchrittLog();
    SchrittLog(QStringLiteral("Schritt 1 : LOG-Objekt erzeugt."));
    // The program formats with its own German locale (NumberDate); the user's locale stays as it is.
    SchrittLog(QStringLiteral("Schritt 2 : Ländereinstellungen, Datum, Betragstrennung gesetzt!"));
    SchrittLog(QStringLiteral("Schritt 3 : PX.ini angebunden."));
    // Tahoma stands for the desktop's sans font where it is not installed.
    QApplication::setFont(QFont(QStringLiteral("Tahoma"), 8), "QMenu");
    SchrittLog(QStringLiteral("Schritt 6 : Menu-Font auf Tahoma 8 gesetzt!"));
    const QString bankFile = QDir(platform::installDataDir()).filePath(kBankDirectoryFile);
    QList<TBankRow> rows;
    const TBankCheck check = CheckBankDirectory(bankFile, &rows);
    // Without a usable bank list the start stops here, before the settings, the last file's name
    // and the final title are set.
    if (check != TBankCheck::Ok) {
        MsgBox(BankDirectoryMessage(check), mtError, mbOk);
        main.setUpdatesEnabled(true);
        return false;
    }
    // The list is moved into the window, so rows must not be used afterwards.
    main.SetBanks(std::move(rows));
    SchrittLog(QStringLiteral("Schritt 13 :  BLZ-Liste erfolgreich in den Speicher geladen!"));
    // The bookkeeping program finds this one through the shared settings file when allowed.
    SetHomeDir(GetUseWithPx());
    SchrittLog(QStringLiteral("Schritt 14 :  Korvani.INI an Benutzung mit Buchhaltung anpassen!"));
    st.currentDatabaseName = GetLastLogin();
    // Qt puts the display name after every window's title; the main window's title is the open file's.
    QApplication::setApplicationDisplayName(kProduktTitel + guiText(QStringLiteral("EditionTitlePostfix")));
    main.setWindowTitle(QString());
    QDir().mkpath(QDir(platform::dataDir()).filePath(QStringLiteral("Updates")));
    main.setUpdatesEnabled(true);
    return true;
}

void ProgrammEnde(TFormMain& main)
{
    // The window's state has to be saved before the closing step below, since the user settings
    // are only touched while GlobalDatabase is set.
    TProgStartState& st = ProgStartState();
    // The window's state is kept as the user left it: maximised, or normal at its place.
    if (GlobalDatabase)
        ObjUser().SetVollbild(main.isMaximized());
    // A maximised window leaves the stored position and size alone, so the last normal place is
    // still known when the user restores it.
    if (GlobalDatabase && !main.isMaximized()) {
        ObjUser().SetFensterLinks(main.x());
        ObjUser().SetFensterTop(main.y());
        ObjUser().SetFensterBreite(main.width());
        ObjUser().SetFensterHoehe(main.height());
    }
    // Closing through the user interface (packing, backup, password offer) is provided by the
    // opening part; without it the database is closed plainly.
    // A scripted start ends without offering a password: nobody would answer the question.
    if (HasMainAction(action::CloseDatenbankUI))
        RunMainAction(action::CloseDatenbankUI, qEnvironmentVariableIsSet("PENNOX_QUIT_AFTER_START") ? 0 : 1);
    else
        CloseDatenbank();
    // Comes after closing the database, so that steps logged while closing still have a log to go
    // to.
    FreeSchrittLog();
    // A fetched update is installed by the update launcher beside the program once this one ends.
    if (st.updateFetched) {
        const QString launcher = platform::joinPath(platform::programDir(), QStringLiteral("pxupdate"));
        // A missing or non-executable launcher is passed over silently. The process is started
        // detached because it has to outlive this program.
        if (QFileInfo(launcher).isExecutable())
            QProcess::startDetached(launcher, {});
    }
}

QString LogZipFile()
{
    return QDir(platform::stateDir()).filePath(QStringLiteral("Log/Log.Zip"));
}

// Returns full paths, and only of logs that exist as files, so an empty list means there is
// nothing to pack.
QStringList LogZipEntries()
{
    QStringList files;
    const QDir state(platform::stateDir());
    for (const QString& name : {QStringLiteral("Useraction.txt"), QStringLiteral("PxException.txt"),
                                QStringLiteral("Web-copy.log"), QStringLiteral("dbUpdate.log")}) {
        if (QFileInfo(state.filePath(name)).isFile())
            files << state.filePath(name);
    }
    return files;
}

bool LogDateienZippen()
{
    const QStringList entries = LogZipEntries();
    if (entries.isEmpty()) {
        MsgBox(QStringLiteral("Es sind keine Logdateien vorhanden."), mtInformation, mbOk);
        return false;
    }
    const QString zipFile = LogZipFile();
    QDir().mkpath(QFileInfo(zipFile).absolutePath());
    // The new archive is built beside the old one, which therefore survives any failure while
    // packing. A leftover from an interrupted run is removed first.
    const QString tmp = zipFile + QStringLiteral(".neu");
    QFile::remove(tmp);
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(tmp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QString error;
    if (!z) {
        // There is no archive handle to ask when opening fails, so the message has to be made from
        // the bare error code.
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        error = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
    } else {
        for (const QString& f : entries) {
            // Start 0 and length -1 mean the whole file. libzip reads the contents only in
            // zip_close, so the logs must stay in place until then.
            zip_source_t* src = zip_source_file(z, QFile::encodeName(f).constData(), 0, -1);
            if (!src || zip_file_add(z, QFileInfo(f).fileName().toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
                // A successful zip_file_add takes over the source; after a failure it still
                // belongs to this code and must be freed here.
                if (src)
                    zip_source_free(src);
                // The text belongs to the archive handle, so it is copied before the handle is
                // discarded below.
                error = QString::fromUtf8(zip_strerror(z));
                break;
            }
        }
        if (error.isEmpty()) {
            // The archive is actually written here, so errors such as a full disk show up only
            // now. A failed zip_close leaves the handle open, hence the discard.
            if (zip_close(z) != 0) {
                error = QString::fromUtf8(zip_strerror(z));
                zip_discard(z);
            }
        } else {
            zip_discard(z);
        }
    }
    if (!error.isEmpty()) {
        QFile::remove(tmp);
        MsgBox(error, mtError, mbOk);
        return false;
    }
    // QFile::rename does not overwrite an existing file, so the old archive has to go first.
    QFile::remove(zipFile);
    if (!QFile::rename(tmp, zipFile)) {
        MsgBox(QStringLiteral("Log.Zip konnte nicht geschrieben werden."), mtError, mbOk);
        return false;
    }
    MsgBox(QStringLiteral("Die Logdateien wurden erzeugt und sind im Verzeichnis:\r\n") +
               QDir::toNativeSeparators(QFileInfo(zipFile).absolutePath()) +
               QStringLiteral("\r\nals \"Log.zip\" gesichert worden."),
           mtInformation, mbOk);
    // Reached only once the new archive is in place; any earlier failure leaves this log
    // untouched. The other packed logs are kept.
    QFile::remove(userActionLogPath());
    return true;
}

} // namespace px::shell
