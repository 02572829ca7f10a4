#include "shell/dbfile/uDBLogin.h"

#include "data/database/DBStatus.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDatenbankSperre.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "entities/settings/uObjUser.h"
#include "entities/uEntities.h"
#include "platform/AesGcm.h"
#include "platform/Paths.h"
#include "platform/Tresor.h"
#include "base/ExceptionLog.h"
#include "base/Globals.h"
#include "base/GuiParams.h"
#include "base/MsgBox.h"
#include "base/ProgramPaths.h"
#include "shell/dbfile/uDBArchiv.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dbfile/uDemoBank.h"
#include "shell/dbfile/uKennwort.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/security/uBackup.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <stdexcept>

namespace px::shell {

namespace {

const QString kBereitsGeoeffnet = QStringLiteral("Die Datenbank ist bereits geöffnet.");
const QString kNichtGeoeffnet = QStringLiteral("Die Datenbank konnte nicht geöffnet werden!\r\n(ungültige DB-Version oder defekte DB)");
constexpr const char* kProgrammVersion = "06.00.00";

LoginPrompter& prompter()
{
    static LoginPrompter p;
    return p;
}

QString withSep(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString stripExt(const QString& path)
{
    return ChangeDbExt(path, QString());
}

bool sameFile(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

void postCommand(int code, int param)
{
    PostDeferredCommand(code, QString::number(param));
}

void statusBar(const QString& p0, const QString& p1)
{
    if (DbFileHooks().statusBar)
        DbFileHooks().statusBar(p0, p1);
}

// A random whole number from 0 to 1,999,999,999 from the operating system's cryptographic source.
quint32 zufallsZahl()
{
    for (;;) {
        const QByteArray r = platform::randomBytes(4);
        const quint32 v = quint32(quint8(r[0])) | quint32(quint8(r[1])) << 8 | quint32(quint8(r[2])) << 16
                          | quint32(quint8(r[3]) & 0x7F) << 24;
        if (v <= 1999999999u)
            return v;
    }
}

bool dateiVorhanden(const QString& base)
{
    return QFileInfo::exists(base + QStringLiteral(".pxd")) || QFileInfo::exists(base + QStringLiteral(".pxz"));
}

// The user's last file at start. Its name is kept without a folder and the sample (whose name is
// never kept) leaves its own folder as the current one, so the name is looked for in the
// open-folder first, then among the recent files, then in the default folder.
QString letzteDatei(const QString& name)
{
    const QString erste = withSep(GetPfadDbOeffnen()) + name;
    if (dateiVorhanden(erste))
        return erste;
    const QStringList zuletzt = GetLastOpenDBStringList();
    for (qsizetype i = zuletzt.size() - 1; i >= 0; --i) {
        const QString base = stripExt(zuletzt[i]);
        if (QFileInfo(base).fileName().compare(name, Qt::CaseInsensitive) == 0)
            return base;
    }
    const QString standard = GetEigeneDateienPfad(true) + QStringLiteral("Pennox/") + name;
    return dateiVorhanden(standard) ? standard : erste;
}

bool hatKonten()
{
    if (!GlobalDatabase)
        return false;
    try {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT COUNT(*) AS Anzahl FROM KontoIntern"));
        q->Open();
        return q->HasRows() && q->FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

TDbShellState& DbState()
{
    static TDbShellState s;
    return s;
}

TDbFileHooks& DbFileHooks()
{
    static TDbFileHooks h;
    return h;
}

QString VorlagenDatenbank()
{
    return platform::joinPath(platform::installDataDir(), QStringLiteral("px6.pxv"));
}

bool BeispielDatenbankInstalliert()
{
    const QString base = platform::joinPath(platform::installDataDir(), QStringLiteral("beispieldatenbank/demoPx2006"));
    return QFileInfo::exists(base + QStringLiteral(".pxd")) || QFileInfo::exists(base + QStringLiteral(".pxz"));
}

bool BeispielDatenbankOffen()
{
    const QString own = platform::joinPath(platform::dataDir(), QStringLiteral("beispieldatenbank/demoPx2006"));
    return DbState().open && sameFile(DbState().Base(), own);
}

QString BeispielDatenbank()
{
    const QString installed = platform::joinPath(platform::installDataDir(), QStringLiteral("beispieldatenbank"));
    const QString own = platform::joinPath(platform::dataDir(), QStringLiteral("beispieldatenbank"));
    const QString base = own + QStringLiteral("/demoPx2006");
    const bool vorhanden = QFileInfo::exists(base + QStringLiteral(".pxd")) || QFileInfo::exists(base + QStringLiteral(".pxz"));
    if (!BeispielDatenbankInstalliert())
        return vorhanden ? base : QString();
    if (!QDir().mkpath(own))
        return {};
    // The whole folder: the data file, the demo bank's parameter files and the document folders
    // beside it. A copy made earlier gets what it lacks of them; nothing of it is replaced, and its
    // data file (packed or not) never.
    for (const QFileInfo& fi : QDir(installed).entryInfoList(QDir::Files)) {
        const bool datei = fi.suffix().compare(QLatin1String("pxd"), Qt::CaseInsensitive) == 0;
        const QString ziel = own + QLatin1Char('/') + fi.fileName();
        if ((!datei || !vorhanden) && !QFileInfo::exists(ziel))
            CopyFileChecked(fi.absoluteFilePath(), ziel);
    }
    for (const QFileInfo& ordner : QDir(installed).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString ziel = own + QLatin1Char('/') + ordner.fileName();
        if (QFileInfo::exists(ziel) || !QDir().mkpath(ziel))
            continue;
        for (const QFileInfo& fi : QDir(ordner.absoluteFilePath()).entryInfoList(QDir::Files))
            CopyFileChecked(fi.absoluteFilePath(), ziel + QLatin1Char('/') + fi.fileName());
    }
    return base;
}

LoginPrompter SetLoginPrompter(LoginPrompter p)
{
    LoginPrompter previous = std::move(prompter());
    prompter() = std::move(p);
    return previous;
}

QString SicherungskopieBasis(const QString& base)
{
    return base + QStringLiteral(".backup");
}

double VersionsNummer(const QString& version)
{
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    bool ok = false;
    const double v = (parts.value(0) + QLatin1Char('.') + parts.value(1)).toDouble(&ok);
    return ok ? v : 0.0;
}

QString FreierDatenbankName(const QString& folder)
{
    QString candidate = folder + QStringLiteral("DefaultDB");
    for (int i = 0;; ++i) {
        const QString name = QFileInfo(candidate).fileName();
        if (!QFileInfo::exists(candidate + QStringLiteral(".pxd")) && !QFileInfo::exists(candidate + QStringLiteral(".pxz"))
            && platform::tresor::vaultFile(name).isEmpty())
            return candidate;
        candidate = folder + QStringLiteral("DefaultDB") + QString::number(i);
    }
}

bool NeueDatenbankAnlegen(QString& path)
{
    const QString vorlage = VorlagenDatenbank();
    if (!QFileInfo::exists(vorlage)) {
        MsgBox(QStringLiteral("Die Vorlagen-Datenbank \"px6.pxv\" wurde nicht im Pennox-Verzeichnis gefunden.\r\nBitte überprüfen Sie dies und versuchen es anschließend erneut!"),
               mtWarning, mbOk);
        return false;
    }
    if (DbState().open || DatabaseOpen)
        CloseDatenbankUI(false, true);

    if (path.trimmed().isEmpty())
        path = FreierDatenbankName(withSep(GetPfadNeueDb()));
    path = QFileInfo(stripExt(path)).absoluteFilePath();
    const QString folder = withSep(QFileInfo(path).absolutePath());
    if (!QDir().mkpath(folder))
        throw std::runtime_error(("Ordner " + folder + " kann nicht erzeugen werden.").toStdString());
    const QString file = path + QStringLiteral(".pxd");
    // A new file never takes the place of an existing one.
    if (QFileInfo::exists(file) || !CopyFileChecked(vorlage, file) || !OpenDatenbank(file, QString(), true)) {
        MsgBox(QStringLiteral("Die Datenbank konnte nicht erstellt werden."), mtError, mbOk);
        return false;
    }
    // The statements for new files come from the installed parameter file only: a user's copy of
    // "gui.par" may change colours and texts, never data.
    const TObjGUI installed(installedGuiParFile(), QString());
    for (const QString& sql : newDbEntries(installed)) {
        try {
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            q->SetSqlText(sql);
            q->AdaptSql();
            q->ExecSql();
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("NeueDatenbankAnlegen.NewDBEntry"));
        }
    }

    DbState().open = true;
    DbState().name = QFileInfo(path).fileName();
    DbState().folder = folder;
    DbState().archived = false;
    TObjUser& user = ObjUser();
    user.DatenbankDatei = file;
    user.Laden();
    user.SetPasswort(HashPasswordDES(DefaultDatenbankPasswort()));
    user.SetErstelltMitVersion(QString::fromLatin1(kProgrammVersion));

    const QString vaultName = QFileInfo(path).fileName();
    QString vaultPassword = DefaultDatenbankPasswort() + QString::number(zufallsZahl());
    if (DatentresorAnmelden(vaultName, folder + QStringLiteral("DT"), vaultPassword) != 0) {
        user.SetDatentresorname(QString());
        user.SetDatentresorKennwort(QString());
        MsgBox(QStringLiteral("Es konnte kein Datentresor erstellt werden!"), mtInformation, mbOk);
    } else {
        user.SetDatentresorname(vaultName);
        user.SetDatentresorKennwort(vaultPassword);
    }
    vaultPassword.fill(QLatin1Char('\0'));

    user.SetDatenbankPacken(true);
    user.SetAnzBackupDateien(5);
    user.SetBackupPfad(QString());
    const QString backup = user.GetBackupPfad();
    if (!QDir().mkpath(backup))
        MsgBox(QStringLiteral("Das Backupverzeichnis \"") + CompressDokumentePfad(backup) + QStringLiteral("\"") + QStringLiteral("\r\n")
                   + QStringLiteral("konnte nicht angelegt werden!"),
               mtWarning, mbOk);
    user.Speichern();
    if (DbFileHooks().afterCreate)
        DbFileHooks().afterCreate();
    return true;
}

bool DatenbankOeffnen(const QString& pathIn, const QString& passwordIn, bool neu, bool meldungen)
{
    // A backup copy still running reads a file this may open and change.
    WarteAufAutoBackup();
    QString path = pathIn.isEmpty() ? QString() : QFileInfo(stripExt(pathIn)).absoluteFilePath();
    const QString password = passwordIn.isEmpty() ? DefaultDatenbankPasswort() : passwordIn;
    auto meldung = [&](const QString& text, int kind) {
        if (meldungen)
            MsgBox(text, kind, mbOk);
    };

    if (neu || (path.isEmpty() && !DbState().open)) {
        if (!NeueDatenbankAnlegen(path))
            return false;
    } else {
        const QString dataFile = path + QStringLiteral(".pxd");
        const QString archive = path + QStringLiteral(".pxz");
        const QString file = QFileInfo::exists(archive) ? archive : dataFile;
        // The open file stays open (and its flag set) until the new one has passed its checks: its
        // close then packs it and makes its backup copy as every close does.
        if (!QFileInfo::exists(file)) {
            meldung(QStringLiteral("Die Datei \"") + path + QStringLiteral(".pxd\" wurde nicht gefunden!"), mtError);
            return false;
        }
        if (!QFileInfo(file).isWritable()) {
            meldung(QStringLiteral("Die Datei \"") + file + QStringLiteral("\" ist schreibgeschützt!"), mtError);
            return false;
        }
        // Another program working on the file: its lock is checked before anything is unpacked,
        // and the open file is kept.
        if (const QString sperre = DatenbankSperre(dataFile); !sperre.isEmpty()) {
            meldung(sperre, mtError);
            return false;
        }
        const bool fromArchive = file == archive;
        int status = -1;
        QString message;
        QString version;
        RunDBStatus(path, password, true, status, message, version);
        if (fromArchive && status == 0 && !QFileInfo::exists(archive))
            DbState().archived = true;
        // The archive password of a packed file: from the typed password, or the hash a login
        // without one brought back.
        QString archivHash = HashPasswordDES(password);
        QString bioHash;
        if (status == -4 && passwordIn.isEmpty() && DbFileHooks().loginWithoutPassword
            && DbFileHooks().loginWithoutPassword(path, bioHash)) {
            archivHash = bioHash;
            if (fromArchive) {
                DbState().archived = !QFileInfo::exists(archive);
                int ignored = 0;
                RunDBStatus(path, password, false, ignored, message, version); // its version only
            }
            status = 0;
        }
        if (status == -4) {
            meldung(QStringLiteral("Das eingegebene Kennwort ist nicht korrekt. Bitte wiederholen Sie die Eingabe!\r\n\r\nVielleicht haben Sie sich vertippt, oder das Kennwort verwechselt!"),
                    mtInformation);
            return false;
        }
        if (version == QLatin1String("04.00.00") || version == QLatin1String("04.00.01")) {
            meldung(QStringLiteral("Dies ist keine offizielle Version der Pennox Datenbank (\"") + version
                        + QStringLiteral("\"). Bitte legen Sie eine neue ") + QString::fromLatin1(kProductName) + QStringLiteral(" Datei an. "),
                    mtInformation);
            return false;
        }
        if (status != 0) {
            meldung(kNichtGeoeffnet, mtError);
            return false;
        }
        if (!QFileInfo::exists(dataFile)) {
            meldung(QStringLiteral("Die Datei \"") + path + QStringLiteral(".pxd\" wurde nicht gefunden!"), mtError);
            return false;
        }
        // An old schema is migrated on opening: a complete, checked copy comes first.
        if (VersionsNummer(version) < 6.9) {
            const QString copyBase = SicherungskopieBasis(path);
            bool copied = false;
            try {
                copied = !QFileInfo::exists(copyBase + QStringLiteral(".pxd")) && !QFileInfo::exists(copyBase + QStringLiteral(".pxz"))
                         && CopyFileChecked(dataFile, copyBase + QStringLiteral(".pxd"));
            } catch (const std::exception& e) {
                LogException(e, QStringLiteral("DBLogin.Sicherungskopie erstellen"));
            }
            if (copied) {
                MsgBox(QStringLiteral("Es wurde eine Sicherungskopie erstellt:\r\n") + copyBase, mtInformation, mbOk);
                if (DbState().archived)
                    PackDatenbankArchiv(copyBase, archivHash);
            } else {
                const int answer = MsgBox(
                    QStringLiteral("Es konnte keine Sicherungskopie erstellt werden. Die Datenbank muss zum öffnen aktualisiert werden.\r\nSoll die Datenbank trotzdem geöffnet werden?\r\nDiese Datenbank kann dann nicht mehr mit einer älteren Version von Pennox bearbeitet werden!"),
                    mtConfirmation, mbYesNoCancel);
                if (answer != mrYes) {
                    if (DbState().archived)
                        PackDatenbankArchiv(path, archivHash);
                    return false;
                }
            }
        }
        if (DatabaseOpen)
            CloseDatenbankUI(false, true);
        if (!OpenDatenbank(dataFile, QString(), true)) {
            meldung(kNichtGeoeffnet, mtError);
            return false;
        }
        ObjUser().DatenbankDatei = dataFile;
        try {
            ObjUser().Laden();
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("DatenbankOeffnen.Laden"));
        }
        DbState().name = QFileInfo(path).fileName();
        DbState().folder = withSep(QFileInfo(path).absolutePath());
        DbState().open = true;
    }
    if (!DbState().open)
        return false;

    TDbShellState& st = DbState();
    SaveLastLogin(st.name);
    WritePathValue(st.folder, QStringLiteral("AktuellerDbPfad"));
    TObjUser& user = ObjUser();
    user.DatenbankDatei = st.Base() + QStringLiteral(".pxd");
    user.Laden();
    // What killed backups and restores left beside the file and in its backup folders.
    const QString letzteSicherung = user.GetLastBackupFilename();
    SicherungsresteEntfernen({st.folder, st.folder + QStringLiteral("Backup"),
                              letzteSicherung.isEmpty() ? QString() : QFileInfo(letzteSicherung).absolutePath()});
    user.SetLastBackupCount(user.GetLastBackupCount() + 1);
    user.SetTotalLoginCount(user.GetTotalLoginCount() + 1);
    const int hinweis = user.GetSteuerHinweisNichtAnzeigen();
    user.SetSteuerHinweisNichtAnzeigen(hinweis == 0 ? 11 : hinweis + 1);
    statusBar(QStringLiteral("Aktuelle Datei: ") + st.name, DatentresorStatusText());
    if (user.GetIsBeispielDB())
        CheckVeltrumBankHbci();
    else
        WritePathValue(st.folder, QStringLiteral("PfadDbOeffnen"));
    if (DbFileHooks().afterOpen)
        DbFileHooks().afterOpen(neu);
    postCommand(7, neu ? 1 : 0);
    user.Speichern();
    postCommand(12, 1);
    postCommand(11, 1);
    return true;
}

void CloseDatenbankUI(bool keinPacken, bool kennwortAnbieten, const std::function<void()>& beimBeenden)
{
    TDbShellState& st = DbState();
    TObjUser& user = ObjUser();
    if (kennwortAnbieten && st.open && user.GetPasswort() == HashPasswordDES(DefaultDatenbankPasswort()) && !user.GetIsBeispielDB()
        && hatKonten()) {
        // Named by its file, so the user knows which file is meant and can stop the question for it.
        if (MsgNichtMehrZeigen(QStringLiteral("Kennwort"),
                               QStringLiteral("Die Datei \"") + st.name + QStringLiteral(".pxd\" ist nicht durch ein Kennwort geschützt. ") +
                                   QStringLiteral("Sie sollten Ihre Daten auf jeden Fall durch ein Kennwort schützen!\r\nMöchten Sie jetzt ein "
                                                  "Kennwort vergeben?"),
                               false))
            ExecPasswortDialog(true);
    }
    if (DbFileHooks().beforeClose)
        DbFileHooks().beforeClose();
    const QString hash = user.GetPasswort();
    const bool packen = user.GetDatenbankPacken();
    const QString backupPfad = user.GetBackupPfad();
    const int backups = user.GetAnzBackupDateien();
    const bool wasOpen = st.open;
    if (st.open) {
        try {
            user.Speichern();
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("CloseDatenbankUI.Speichern"));
        }
        st.open = false;
    }
    statusBar(QStringLiteral("Aktuelle Datei:"), QString());
    // What is left asks nothing unless it fails: the program's end lets its window go first.
    if (beimBeenden)
        beimBeenden();
    // Whatever reads the closed file finds its running balances in the rows.
    if (GlobalDatabase) {
        try {
            entities::StandVerschiebungFalten(GlobalDatabase);
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("CloseDatenbankUI.StandVerschiebungFalten"));
        }
    }
    CloseDatenbank();
    TresorClose();
    if (!wasOpen || st.name.isEmpty())
        return;
    if (packen && !keinPacken)
        PackDatenbankArchiv(st.Base(), hash);
    AutoBackup(st.folder, st.name, backupPfad, backups, bool(beimBeenden));
}

QString DatentresorStatusText()
{
    TObjUser& user = ObjUser();
    const bool hinterlegt = !user.GetDatentresorKennwort().isEmpty();
    return QStringLiteral("Datentresorname: ") + user.GetDatentresorname()
        + (hinterlegt ? QStringLiteral(" - Kennwort hinterlegt!") : QStringLiteral(" - Kennwort nicht hinterlegt!"));
}

bool OpenDatenbankDialog(const QString& pathIn, const QString& password, bool tryFirst, bool exitOnCancel, bool allowNew)
{
    const QString path = pathIn.isEmpty() ? QString() : QFileInfo(stripExt(pathIn)).absoluteFilePath();
    if (!path.isEmpty() && DbState().open && sameFile(path, DbState().Base())) {
        MsgBox(kBereitsGeoeffnet, mtInformation, mbOk);
        return false;
    }
    if (!path.isEmpty() && tryFirst && DatenbankOeffnen(path, password, false, false))
        return true;

    TLoginRequest request;
    request.allowNew = allowNew;
    request.exitOnCancel = exitOnCancel;
    request.fileText = path.isEmpty() ? CompressDokumentePfad(withSep(GetPfadDbOeffnen()) + QStringLiteral("*.px?"))
                                      : CompressDokumentePfad(path + QStringLiteral(".pxd"));
    if (!prompter())
        return false;
    bool opened = false;
    while (!opened) {
        const TLoginAnswer answer = prompter()(request);
        if (answer.result == mrOk) {
            const QString chosen = stripExt(ExpandDokumentePfad(answer.fileText.trimmed()));
            if (DbState().open && sameFile(chosen, DbState().Base())) {
                MsgBox(kBereitsGeoeffnet, mtInformation, mbOk);
                return false;
            }
            if (chosen.contains(QLatin1Char('*')) || chosen.contains(QLatin1Char('?')) || chosen.isEmpty()) {
                MsgBox(QStringLiteral("Bitte wählen Sie einen Dateinamen aus."), mtInformation, mbOk);
                continue;
            }
            request.fileText = answer.fileText;
            opened = DatenbankOeffnen(chosen, answer.password, false, true);
        } else if (answer.result == 5 && allowNew) {
            return DatenbankOeffnen(QString(), QString(), true, true);
        } else {
            if (exitOnCancel && DbFileHooks().endProgram)
                DbFileHooks().endProgram();
            return false;
        }
    }
    return opened;
}

bool OpenBeispielDatenbank()
{
    const QString sample = BeispielDatenbank();
    return !sample.isEmpty() && OpenDatenbankDialog(sample, QString(), true, false, false);
}

bool DatentresorSicherstellen()
{
    if (platform::tresor::DT_IsOpen() == platform::tresor::DT_ISOPEN)
        return true;
    if (!DbState().open || !GlobalDatabase || !DatentresorGeladen())
        return false;
    TObjUser& user = ObjUser();
    // A vault named by the file but known on this machine no more (a file restored without its
    // vault) is replaced by a new one as a file without a vault gets.
    if (const QString eigener = user.GetDatentresorname().trimmed(); !eigener.isEmpty() && !platform::tresor::vaultFile(eigener).isEmpty()) {
        TresorOpen(false);
        return TresorIsOpen();
    }
    QString name = DbState().name.left(platform::tresor::kMaxVaultName).trimmed();
    for (int i = 0; !platform::tresor::isValidVaultName(name) || !platform::tresor::vaultFile(name).isEmpty(); ++i) {
        if (i > 99)
            return false;
        name = DbState().name.left(platform::tresor::kMaxVaultName - 2).trimmed() + QString::number(i);
    }
    QString kennwort = DefaultDatenbankPasswort() + QString::number(zufallsZahl());
    const bool angelegt = DatentresorAnmelden(name, DbState().folder + QStringLiteral("DT"), kennwort) == 0;
    if (angelegt) {
        user.SetDatentresorname(name);
        user.SetDatentresorKennwort(kennwort);
        user.Speichern();
        statusBar(QString(), DatentresorStatusText());
    }
    kennwort.fill(QLatin1Char('\0'));
    if (!angelegt)
        return false;
    TresorOpen(false);
    return TresorIsOpen();
}

void DatentresorVerwalten()
{
    DatentresorSicherstellen();
    TresorOpen(true);
}

bool OpenDatabaseAtStart(const QString& commandLineFile)
{
    entities::RegisterGlobalDzoFactories();
    InitDatentresor();
    bool opened = false;
    if (!commandLineFile.isEmpty()) {
        opened = OpenDatenbankDialog(commandLineFile, QString(), true, true, true);
    } else if (const QString last = GetLastLogin(); !last.isEmpty()) {
        opened = OpenDatenbankDialog(letzteDatei(last), QString(), true, true, true);
    } else if (const QString previous = GetPreviousVersionLogin(); !previous.isEmpty()) {
        opened = OpenDatenbankDialog(previous, QString(), false, true, true);
    } else {
        // The first start makes the data file and its vault, which takes a moment: the user sees why.
        ShowFortschritt(QStringLiteral("Willkommen bei Pennox"), QStringLiteral("Ihre Datenbank wird angelegt ..."), 0, 0);
        const auto fertig = qScopeGuard([] { HideFortschritt(); });
        opened = DatenbankOeffnen(QString(), QString(), true, true);
    }
    return opened && DbState().open;
}

} // namespace px::shell
