#include "shell/security/uBioMaus.h"

#include "data/database/DBStatus.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/sql/uVXEngine.h"
#include "entities/settings/uObjUser.h"
#include "platform/BioMaus.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "base/ExceptionLog.h"
#include "base/Globals.h"
#include "base/MsgBox.h"
#include "base/ProgramPaths.h"
#include "shell/dbfile/uDbState.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <stdexcept>

namespace px::shell {

namespace bm = platform::biomaus;

namespace {
const QString kAnwendung = QStringLiteral("Pennox4");
QString& datenbankname()
{
    static QString name;
    return name;
}

QString libraryFolder() { return GetCommonFilesDir() + QStringLiteral("Veltrum Data Service/"); }

// The device, or none after the message of a missing library.
std::shared_ptr<bm::Device> geraet()
{
    std::shared_ptr<bm::Device> d = bm::device();
    if (!d)
        MsgBox(QStringLiteral("Die DLL:") + bm::libraryName() + QStringLiteral("\r\nkonnte nicht im Verzeichnis:") + libraryFolder()
                   + QStringLiteral("\r\ngefunden werden!"),
               mtError, mbOk);
    return d;
}

QString absolut(const QString& archiv) { return QDir(BiometrieOrdner()).filePath(archiv); }

QString archivSchluessel() { return kProductKey + QStringLiteral("\\Biometrie"); }

QString dateiSchluessel(const QString& base)
{
    // A path is no valid key name; its hash is.
    const QByteArray pfad = QDir::cleanPath(QFileInfo(base).absoluteFilePath()).toUtf8();
    return archivSchluessel() + QLatin1Char('\\') + QString::fromLatin1(QCryptographicHash::hash(pfad, QCryptographicHash::Sha1).toHex());
}

QString dateiPfad(const QString& base) { return QDir::cleanPath(QFileInfo(base).absoluteFilePath()); }

// Every remembered file that uses the archive folder loses its entry.
void vergissArchiv(const QString& archiv)
{
    platform::Registry reg;
    if (!reg.openKeyReadOnly(archivSchluessel()))
        return;
    const QStringList keys = reg.keyNames();
    for (const QString& k : keys) {
        if (platform::regReadString(platform::RegRoot::CurrentUser, archivSchluessel() + QLatin1Char('\\') + k, QStringLiteral("Archiv"))
            == archiv)
            reg.deleteKey(archivSchluessel() + QLatin1Char('\\') + k);
    }
}

// The user's archive folder and password hash as stored in a data file that is not open.
bool benutzerdaten(const QString& dataFile, QString& archiv, QString& hash)
{
    if (!QFileInfo(dataFile).isFile())
        return false;
    try {
        const std::unique_ptr<TVXEngineDatabase> db = CreateJetEngine();
        db->Open(dataFile, QString(), DefaultDatenbankPasswort());
        auto q = db->CreateQuery();
        q->SetSql(QStringLiteral("SELECT Gruppe, Eintrag, Wert FROM Userdaten"));
        q->Prepare();
        TVXDataSet ds;
        q->Fetch(ds, {});
        for (int row = 0; row < ds.RecordCount(); ++row) {
            if (ds.FieldAt(row, 0).AsString().compare(QLatin1String("User"), Qt::CaseInsensitive) != 0)
                continue;
            const QString eintrag = ds.FieldAt(row, 1).AsString();
            if (eintrag.compare(QLatin1String("BiometrieMouse"), Qt::CaseInsensitive) == 0)
                archiv = ds.FieldAt(row, 2).AsString();
            else if (eintrag.compare(QLatin1String("Passwort"), Qt::CaseInsensitive) == 0)
                hash = ds.FieldAt(row, 2).AsString();
        }
        db->Close();
        return true;
    } catch (const std::exception&) {
        // A file that does not open this way is left to the password prompt.
        return false;
    }
}
} // namespace

bool IsBioMausInstalliert()
{
    return bm::device() != nullptr
        || platform::Registry(platform::RegRoot::LocalMachine).keyExists(QStringLiteral("\\Software\\Veltrum Data Service GmbH\\DivUrezi"));
}

QString BiometrieOrdner() { return platform::joinPath(platform::dataDir(), QStringLiteral("Biometrie")); }

QString NeuerBiometrieArchivPfad()
{
    QDir dir(BiometrieOrdner());
    dir.mkpath(QStringLiteral("."));
    int n = 1;
    while (dir.exists(QStringLiteral("Archiv_%1").arg(n)))
        ++n;
    const QString name = QStringLiteral("Archiv_%1").arg(n);
    dir.mkdir(name);
    return dir.filePath(name);
}

bool BioMausNeuerBenutzer(QString& archiv, const QString& user, const QString& text)
{
    const std::shared_ptr<bm::Device> d = geraet();
    if (!d)
        return false;
    const bool neu = archiv.isEmpty();
    QString ordner = neu ? NeuerBiometrieArchivPfad() : absolut(archiv);
    d->setCaption(QStringLiteral("Neuen Benutzer aufnehmen"));
    const bool ok = d->newUser(ordner, user, kAnwendung, text);
    archiv = QDir(BiometrieOrdner()).relativeFilePath(ordner);
    if (!ok) {
        if (neu)
            DeleteBiometrieDaten(archiv);
        archiv.clear();
    }
    return ok;
}

bool BioMausVerifizieren(const QString& archiv, const QString& user, QString& text)
{
    const std::shared_ptr<bm::Device> d = geraet();
    text.clear();
    if (!d)
        return false;
    if (archiv.isEmpty()) {
        // Without an archive no finger can match; the device is not asked.
        MsgBox(QStringLiteral("uDivUrezi: Der Archivpfad darf nicht leer sein!"), mtError, mbOk);
        return false;
    }
    d->setCaption(QStringLiteral("Benutzer verifizieren"));
    QString out;
    if (!d->verifyingUser(absolut(archiv), user, kAnwendung, out))
        return false;
    text = out;
    return true;
}

bool BioMausChangeUserData(const QString& archiv, const QString& user, const QString& text)
{
    const std::shared_ptr<bm::Device> d = geraet();
    if (!d)
        return false;
    if (archiv.isEmpty()) {
        MsgBox(QStringLiteral("uDivUrezi: Der Archivpfad darf nicht leer sein!"), mtError, mbOk);
        return false;
    }
    return d->changeUserData(absolut(archiv), user, kAnwendung, text);
}

bool DeleteBiometrieDaten(const QString& archiv)
{
    if (archiv.isEmpty() || archiv.contains(QStringLiteral("..")))
        return false;
    vergissArchiv(archiv);
    QDir dir(absolut(archiv));
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(f);
    return QDir(BiometrieOrdner()).rmdir(archiv);
}

bool IsBioMausBenutzer() { return !ObjUser().GetBiometrieMouse().isEmpty(); }

void SetBioMausDatenbankname(const QString& name) { datenbankname() = name; }

bool BioMausLogin()
{
    QString text;
    return BioMausVerifizieren(ObjUser().GetBiometrieMouse(), datenbankname(), text) && !text.isEmpty()
        && text == ObjUser().GetPasswort();
}

bool BioMausRegistrieren()
{
    QString archiv;
    if (!BioMausNeuerBenutzer(archiv, datenbankname(), ObjUser().GetPasswort()))
        return false;
    ObjUser().SetBiometrieMouse(archiv);
    if (!DbState().name.isEmpty())
        MerkeBiometrieArchiv(DbState().Base(), archiv);
    return true;
}

void MerkeBiometrieArchiv(const QString& base, const QString& archiv)
{
    if (base.isEmpty() || archiv.isEmpty())
        return;
    platform::Registry reg;
    if (!reg.openKey(dateiSchluessel(base), true) || !reg.writeString(QStringLiteral("Datei"), dateiPfad(base))
        || !reg.writeString(QStringLiteral("Archiv"), archiv))
        LogException(QStringLiteral("Registry"), QStringLiteral("Der biometrische Archivordner konnte nicht gespeichert werden: ") + dateiPfad(base),
                     QStringLiteral("MerkeBiometrieArchiv"));
}

QString GemerktesBiometrieArchiv(const QString& base)
{
    const QString key = dateiSchluessel(base);
    if (platform::regReadString(platform::RegRoot::CurrentUser, key, QStringLiteral("Datei")) != dateiPfad(base))
        return {};
    return platform::regReadString(platform::RegRoot::CurrentUser, key, QStringLiteral("Archiv"));
}

void VergissBiometrieArchiv(const QString& base) { platform::Registry().deleteKey(dateiSchluessel(base)); }

bool BioMausLoginFuerDatei(const QString& base, QString& hash)
{
    hash.clear();
    const QString dataFile = base + QStringLiteral(".pxd");
    const QString archive = base + QStringLiteral(".pxz");
    SetBioMausDatenbankname(QFileInfo(base).fileName());
    if (!QFileInfo::exists(archive)) {
        QString archiv, gespeichert;
        if (!benutzerdaten(dataFile, archiv, gespeichert) || archiv.isEmpty() || gespeichert.isEmpty())
            return false;
        QString text;
        if (!BioMausVerifizieren(archiv, datenbankname(), text) || text != gespeichert)
            return false;
        hash = text;
        return true;
    }

    const QString archiv = GemerktesBiometrieArchiv(base);
    if (archiv.isEmpty())
        return false;
    QString text;
    if (!BioMausVerifizieren(archiv, datenbankname(), text) || text.isEmpty())
        return false;
    // Unpacked under a name of its own beside the target; it takes the data file's place only when
    // its record agrees with the finger.
    const QFileInfo target(dataFile);
    QTemporaryFile unpacked(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!unpacked.open())
        return false;
    unpacked.close();
    if (DBStatus::ExtractArchiv(archive, text, unpacked.fileName()) != 0)
        return false;
    QString archivDatei, gespeichert;
    if (!benutzerdaten(unpacked.fileName(), archivDatei, gespeichert) || archivDatei != archiv || gespeichert != text)
        return false;
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(unpacked.fileName()).toStdString(), QFile::encodeName(dataFile).toStdString(), ec);
    if (ec)
        return false;
    unpacked.setAutoRemove(false);
    QFile::remove(archive);
    hash = text;
    return true;
}

void InstallBioMausAnmeldung()
{
    TDbFileHooks& hooks = DbFileHooks();
    hooks.loginWithoutPassword = [](const QString& base, QString& hash) { return BioMausLoginFuerDatei(base, hash); };
    hooks.afterCreate = [] {
        SetBioMausDatenbankname(DbState().name);
        // Only a file with a password of its own can be secured by a finger.
        if (ObjUser().GetPasswort() == HashPasswordDES(DefaultDatenbankPasswort()) || !IsBioMausInstalliert())
            return;
        if (MsgBox(QStringLiteral("Möchten Sie eine biometrische Absicherung für diese Datei einrichten?"), mtConfirmation, mbYesNo)
                == mrYes
            && BioMausRegistrieren())
            ObjUser().Speichern();
    };
    hooks.passwordChanged = [](bool removed) {
        const QString archiv = ObjUser().GetBiometrieMouse();
        if (archiv.isEmpty())
            return;
        SetBioMausDatenbankname(DbState().name);
        if (removed) {
            DeleteBiometrieDaten(archiv);
            VergissBiometrieArchiv(DbState().Base());
            ObjUser().SetBiometrieMouse(QString());
        } else if (BioMausChangeUserData(archiv, datenbankname(), ObjUser().GetPasswort())) {
            MerkeBiometrieArchiv(DbState().Base(), archiv);
        }
    };
}

} // namespace px::shell
