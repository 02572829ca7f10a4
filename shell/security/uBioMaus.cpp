#include "shell/security/uBioMaus.h"

#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/sql/uVXEngine.h"
#include "entities/settings/uObjUser.h"
#include "platform/BioMaus.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "shell/base/MsgBox.h"
#include "shell/base/ProgramPaths.h"
#include "shell/dbfile/uDbState.h"

#include <QDir>
#include <QFileInfo>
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
    return true;
}

bool BioMausLoginFuerDatei(const QString& base)
{
    QString archiv, hash;
    if (!benutzerdaten(base + QStringLiteral(".pxd"), archiv, hash) || archiv.isEmpty() || hash.isEmpty())
        return false;
    SetBioMausDatenbankname(QFileInfo(base).fileName());
    QString text;
    return BioMausVerifizieren(archiv, datenbankname(), text) && text == hash;
}

void InstallBioMausAnmeldung()
{
    TDbFileHooks& hooks = DbFileHooks();
    hooks.loginWithoutPassword = [](const QString& base) { return BioMausLoginFuerDatei(base); };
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
            ObjUser().SetBiometrieMouse(QString());
        } else {
            BioMausChangeUserData(archiv, datenbankname(), ObjUser().GetPasswort());
        }
    };
}

} // namespace px::shell
