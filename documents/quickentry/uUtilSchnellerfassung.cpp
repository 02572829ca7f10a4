#include "documents/quickentry/uUtilSchnellerfassung.h"

#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "documents/quickentry/uSchnellerfassung.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/Registry.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>
#include <memory>

namespace px::documents {

using namespace px::entities;

namespace {

QString Lies(const QString& name)
{
    platform::Registry r(platform::RegRoot::CurrentUser);
    return r.openKey(SchnellerfassungSchluessel(), false) ? r.readString(name) : QString();
}

bool Schreib(const QString& name, const QString* wert)
{
    platform::Registry r(platform::RegRoot::CurrentUser);
    if (!r.openKey(SchnellerfassungSchluessel(), true))
        return false;
    if (wert)
        r.writeString(name, *wert);
    else
        r.deleteValue(name);
    return true;
}

bool HatDBID()
{
    platform::Registry r(platform::RegRoot::CurrentUser);
    return r.openKey(SchnellerfassungSchluessel(), false) && r.valueExists(QStringLiteral("DBID"));
}

} // namespace

QString SchnellerfassungSchluessel() { return QStringLiteral("\\Software\\Veltrum Data Service GmbH\\Schnellerfassung"); }

QString Transferdatei() { return Lies(QStringLiteral("Transferdatei")); }

bool TransferdateiZulaessig(const QString& pfad, QString& fehler)
{
    // The program writes this file (the master lists, the reset after an import): never a file of another kind.
    if (QFileInfo(pfad).suffix().compare(QLatin1String("bse"), Qt::CaseInsensitive) == 0)
        return true;
    fehler = QStringLiteral("Die Transferdatei muss die Endung \".bse\" haben; \"%1\" wird nicht verwendet.").arg(pfad);
    return false;
}

bool SetTransferdatei(const QString& pfad)
{
    const QString ordner = QFileInfo(pfad).absolutePath();
    if (pfad.trimmed().isEmpty() || QFileInfo(pfad).fileName().startsWith(QLatin1Char('.')) || !QDir().mkpath(ordner))
        return false;
    return Schreib(QStringLiteral("Transferdatei"), &pfad);
}

bool IsSchnellerfassungDB()
{
    const QString id = ObjUser().GetSchnelleingabeGUID();
    return GlobalDatabase && !id.isEmpty() && Lies(QStringLiteral("DBID")) == id;
}

bool IsAndereSchnellerfassungDB()
{
    return HatDBID() && Lies(QStringLiteral("DBID")) != ObjUser().GetSchnelleingabeGUID();
}

bool SchnellerfassungAktivieren(QString& fehler)
{
    if (!GlobalDatabase) {
        fehler = QStringLiteral("Es ist keine Datenbank geöffnet.");
        return false;
    }
    const QString datei = Transferdatei();
    if (datei.isEmpty()) {
        fehler = QStringLiteral("Es ist keine Transferdatei eingestellt.");
        return false;
    }
    if (!TransferdateiZulaessig(datei, fehler))
        return false;
    if (ObjUser().GetSchnelleingabeGUID().isEmpty()) {
        ObjUser().SetSchnelleingabeGUID(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
        ObjUser().Speichern();
    }
    // Records still waiting belong to the database that had the link: they are not overwritten.
    TTransferDaten vorhanden;
    QString grund;
    if (QFileInfo::exists(datei)) {
        // The master lists are written over this name: never over a device or a file that cannot be read.
        QByteArray bytes;
        if (!platform::readRegularFile(datei, kTransferMaxBytes, bytes, grund)) {
            fehler = QStringLiteral("Die Transferdatei kann nicht gelesen werden. ") + grund;
            return false;
        }
        if (TransferLesen(bytes, vorhanden, grund) && vorhanden.AnzahlErfasst() > 0 && !IsSchnellerfassungDB()) {
            fehler = QStringLiteral("Die Transferdatei enthält noch Daten einer anderen Datenbank.");
            return false;
        }
    }
    if (!BSE_StammdatenSchreiben(GlobalDatabase, datei, fehler))
        return false;
    const QString id = ObjUser().GetSchnelleingabeGUID();
    Schreib(QStringLiteral("DBID"), &id);
    SchnellerfassungMenuePflegen();
    return true;
}

bool SchnellerfassungDeaktivieren()
{
    // Another database's link stays; only the open database gives its own up.
    if (!IsSchnellerfassungDB()) {
        SchnellerfassungMenuePflegen();
        return false;
    }
    const bool ok = Schreib(QStringLiteral("DBID"), nullptr);
    SchnellerfassungMenuePflegen();
    return ok;
}

void SchnellerfassungMenuePflegen()
{
    QWidget* haupt = shell::MainWindow();
    QAction* a = haupt ? haupt->findChild<QAction*>(QStringLiteral("mSchnellerfassungAktivieren")) : nullptr;
    if (!a)
        return;
    const bool verbunden = IsSchnellerfassungDB();
    a->setCheckable(true);
    a->setChecked(verbunden);
    a->setText(verbunden ? QStringLiteral("Schnell&erfassung deaktivieren") : QStringLiteral("Schnell&erfassung aktivieren..."));
    // The menu shows the state of the database open when it opens (another program may have moved the link).
    auto* menue = qobject_cast<QMenu*>(a->parent());
    if (menue && !menue->property("pxSchnellerfassungGepflegt").toBool()) {
        menue->setProperty("pxSchnellerfassungGepflegt", true);
        QObject::connect(menue, &QMenu::aboutToShow, menue, [] { SchnellerfassungMenuePflegen(); });
    }
}

int SchnellerfassungEinlesen()
{
    if (!IsSchnellerfassungDB() || Transferdatei().isEmpty())
        return 0;
    QString fehler;
    if (!TransferdateiZulaessig(Transferdatei(), fehler)) {
        MsgBox(fehler, mtWarning, mbOk);
        return -1;
    }
    const int n = BSE_DatenEinlesen(GlobalDatabase, Transferdatei(), ObjUser().GetDokumentePfad(), fehler);
    if (n < 0) {
        MsgBox(fehler, mtWarning, mbOk);
        return -1;
    }
    return n > 0 ? 1 : 0;
}

bool SchnellerfassungVorhanden()
{
    if (!GlobalDatabase)
        return false;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    return OpenBound(q.get(),
                     QStringLiteral("SELECT 1 FROM BSE_Buchung UNION ALL SELECT 1 FROM BSE_Dokument UNION ALL SELECT 1 FROM BSE_Tankquittung "
                                    "UNION ALL SELECT 1 FROM BSE_Merkzettel"),
                     {});
}

QString DesktopExec(const QString& programm)
{
    QString innen;
    for (const QChar c : programm) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            innen += QLatin1Char('\\');
        innen += c;
    }
    QString wert = QLatin1Char('"') + innen + QLatin1Char('"');
    // The key file's own escapes come on top: a backslash is written twice; a percent sign is a field code.
    wert.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    wert.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return wert;
}

QString SchnellerfassungProgramm() { return platform::programDir() + QStringLiteral("PXBSE"); }

bool SchnellerfassungInstallieren(const QString& zielText, bool startmenue, bool desktop, QString& fehler)
{
    // A folder (one that exists, or a path ending in "/") gets the program under its own name.
    QString ziel = zielText.trimmed();
    if (!ziel.isEmpty() && (ziel.endsWith(QLatin1Char('/')) || QFileInfo(ziel).isDir()))
        ziel = QDir(ziel).filePath(QFileInfo(SchnellerfassungProgramm()).fileName());
    const QFileInfo info(ziel);
    const QString quelle = SchnellerfassungProgramm();
    if (ziel.trimmed().isEmpty() || info.fileName().isEmpty() || !QDir().mkpath(info.absolutePath())) {
        fehler = QStringLiteral("Das Verzeichnis \"%1\" konnte nicht angelegt werden.").arg(info.absolutePath());
        return false;
    }
    const QString programm = info.absoluteFilePath();
    // The installed program needs no copy; another place gets the program's file, replaced whole.
    if (QDir::cleanPath(QFileInfo(quelle).absoluteFilePath()) != QDir::cleanPath(programm)) {
        const QString neu = programm + QStringLiteral(".neu");
        QFile::remove(neu);
        if (!QFile::copy(quelle, neu) ||
            !QFile::setPermissions(neu, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther) ||
            (QFile::exists(programm) && !QFile::remove(programm)) || !QFile::rename(neu, programm)) {
            QFile::remove(neu);
            fehler = QStringLiteral("Das Programm konnte nicht nach \"%1\" kopiert werden.").arg(programm);
            return false;
        }
    }
    // A launcher that fails does not undo the installation.
    QString grund;
    SchnellerfassungStarterAnlegen(programm, startmenue, desktop, grund);
    return true;
}

bool SchnellerfassungStarterAnlegen(QString& fehler) { return SchnellerfassungStarterAnlegen(SchnellerfassungProgramm(), true, true, fehler); }

bool SchnellerfassungStarterAnlegen(const QString& programm, bool startmenue, bool desktop, QString& fehler)
{
    const QByteArray home = qgetenv("PENNOX_HOME");
    const QString anwendungen = home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
                                               : QDir(QString::fromLocal8Bit(home)).filePath(QStringLiteral("applications"));
    const QString schreibtisch = home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                                                : QDir(QString::fromLocal8Bit(home)).filePath(QStringLiteral("Desktop"));
    const QByteArray eintrag = QStringLiteral("[Desktop Entry]\nType=Application\nName=Schnellerfassung\nComment=Belege, Dokumente, Tankquittungen und "
                                              "Merkzettel erfassen\nExec=%1\nTerminal=false\nCategories=Office;Finance;\n")
                                   .arg(DesktopExec(programm))
                                   .toUtf8();
    for (const QString& ordner : {startmenue ? anwendungen : QString(), desktop ? schreibtisch : QString()}) {
        if (ordner.isEmpty())
            continue;
        QDir().mkpath(ordner);
        const QString datei = QDir(ordner).filePath(QStringLiteral("pennox-schnellerfassung.desktop"));
        QSaveFile f(datei);
        if (!f.open(QIODevice::WriteOnly) || f.write(eintrag) != eintrag.size() || !f.commit()) {
            fehler = QStringLiteral("Der Starter \"%1\" konnte nicht angelegt werden.").arg(datei);
            return false;
        }
        QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    return true;
}

void InstallSchnellerfassung()
{
    SchnellerfassungMenuePflegen();
    shell::RegisterMainAction(shell::action::SchnellerfassungEinlesen, [](int) { return SchnellerfassungEinlesen(); });
    shell::RegisterMainAction(shell::action::SchnellerfassungVorhanden, [](int) { return SchnellerfassungVorhanden() ? 1 : 0; });
}

} // namespace px::documents
