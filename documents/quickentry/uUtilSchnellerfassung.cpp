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
#include "shell/main/uMainCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

void Schreib(const QString& name, const QString* wert)
{
    platform::Registry r(platform::RegRoot::CurrentUser);
    if (!r.openKey(SchnellerfassungSchluessel(), true))
        return;
    if (wert)
        r.writeString(name, *wert);
    else
        r.deleteValue(name);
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

void SetTransferdatei(const QString& pfad) { Schreib(QStringLiteral("Transferdatei"), &pfad); }

bool IsSchnellerfassungDB()
{
    const QString id = ObjUser().GetSchnelleingabeGUID();
    return GlobalDatabase && !id.isEmpty() && Lies(QStringLiteral("DBID")) == id;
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
    return true;
}

void SchnellerfassungDeaktivieren() { Schreib(QStringLiteral("DBID"), nullptr); }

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

bool SchnellerfassungStarterAnlegen(QString& fehler)
{
    const QString programm = platform::programDir() + QStringLiteral("PXBSE");
    const QByteArray home = qgetenv("PENNOX_HOME");
    const QString anwendungen = home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
                                               : QDir(QString::fromLocal8Bit(home)).filePath(QStringLiteral("applications"));
    const QString schreibtisch = home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                                                : QDir(QString::fromLocal8Bit(home)).filePath(QStringLiteral("Desktop"));
    const QByteArray eintrag = QStringLiteral("[Desktop Entry]\nType=Application\nName=Schnellerfassung\nComment=Belege, Dokumente, Tankquittungen und "
                                              "Merkzettel erfassen\nExec=%1\nTerminal=false\nCategories=Office;Finance;\n")
                                   .arg(DesktopExec(programm))
                                   .toUtf8();
    for (const QString& ordner : {anwendungen, schreibtisch}) {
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
    shell::RegisterMainAction(shell::action::SchnellerfassungEinlesen, [](int) { return SchnellerfassungEinlesen(); });
    shell::RegisterMainAction(shell::action::SchnellerfassungVorhanden, [](int) { return SchnellerfassungVorhanden() ? 1 : 0; });
}

} // namespace px::documents
