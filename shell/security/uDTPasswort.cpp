#include "shell/security/uDTPasswort.h"

#include "data/crypto/uDefaultPasswords.h"
#include "entities/settings/uObjUser.h"
#include "platform/Registry.h"
#include "platform/Tresor.h"
#include "base/MsgBox.h"
#include "shell/dbfile/uDatentresor.h"

#include <QDir>

namespace px::shell {

namespace tr = platform::tresor;

namespace {
const QString kZuKurz = QStringLiteral(
    "Der Datentresorname muss mindestens 3 Stellen lang sein!\r\nBitte korrigieren Sie Ihre Eingabe oder wählen einen \r\nbestehenden Datentresor aus.");
const QString kZuLang = QStringLiteral("Der Datentresor kann nicht verwendet werden.\r\nDer Datentresorname darf max. 23 Zeichen lang sein!");
const QString kVergeben = QStringLiteral(
    "Sie haben die Option \"Neuen Datentresor erstellen\" ausgewählt und es \r\nexistiert bereits ein Tresor mit dem vergebenem Namen \r\n"
    "Bitte korrigieren Sie Ihre Eingabe oder wählen einen \r\nbestehenden Datentresor aus.");
const QString kUngleich = QStringLiteral(
    "Die doppelte Eingabe des Kennwortes stimmt nicht überein. \r\nBitte wiederholen Sie die Eingabe des Kennwortes.");
const QString kLaenge = QStringLiteral(
    "Das vergebene Datentresorkennwort muss aus Sicherheitsgründen eine \r\nMindestlänge von 8 Zeichen (max. 23 Zeichen) haben.\r\n"
    "Bitte wiederholen Sie Ihre Eingabe!");
const QString kKeinTresor = QStringLiteral("Bitte wählen Sie einen existierenden Datentresor aus.");

TDTPasswortPruefung refuse(const QString& text, bool leeren = false) { return {false, text, leeren}; }

// Lengths as the vault's fixed records count them.
int bytes(const QString& s) { return int(s.toUtf8().size()); }
} // namespace

QStringList LadeDatentresore()
{
    QStringList out;
    platform::Registry reg(platform::RegRoot::CurrentUser);
    if (!reg.openKeyReadOnly(QStringLiteral("\\Software\\Korvani\\Trandor\\DT")))
        return out;
    for (const QString& name : reg.keyNames())
        if (name.toLower() != QLatin1String("standard") && !tr::vaultFile(name).isEmpty())
            out << name;
    return out;
}

bool IsNameFrei(const QString& name, const QStringList& vorhandene) { return !vorhandene.contains(name, Qt::CaseInsensitive); }

TDTPasswortPruefung PruefeDTPasswort(const TDTPasswortEingabe& e, const QStringList& vorhandene)
{
    auto kennwort = [&]() -> TDTPasswortPruefung {
        if (e.kennwort1 != e.kennwort2)
            return refuse(kUngleich, true);
        if (e.kennwort1.size() < 8 || bytes(e.kennwort1) > tr::kMaxVaultPassword)
            return refuse(kLaenge, true);
        return {true, QString(), false};
    };
    if (e.neu) {
        if (e.name.size() < 3 || bytes(e.name) > tr::kMaxVaultName)
            return refuse(kZuKurz);
        if (!IsNameFrei(e.name, vorhandene))
            return refuse(kVergeben);
        return kennwort();
    }
    if (e.name.isEmpty())
        return refuse(kKeinTresor);
    // Cutting a longer list text to the record's length could pick another vault.
    if (bytes(e.name) > tr::kMaxVaultName)
        return refuse(kZuLang);
    // A locked vault keeps the password the program stored for it: there is nothing to type.
    return e.ablage && !KennwortGesperrt(e.name) ? kennwort() : TDTPasswortPruefung{true, QString(), false};
}

bool KennwortGesperrt(const QString& listName)
{
    TObjUser& user = ObjUser();
    return listName.compare(user.GetDatentresorname(), Qt::CaseInsensitive) == 0
        && user.GetDatentresorKennwort().startsWith(DefaultDatenbankPasswort());
}

bool UebernehmeDTPasswort(const TDTPasswortEingabe& e, const QString& dbFolder, QString* statusText)
{
    TObjUser& user = ObjUser();
    if (e.neu) {
        TresorClose();
        const int rc = DatentresorAnmelden(e.name, QDir(dbFolder).filePath(QStringLiteral("DT")), e.kennwort1);
        if (rc != 0) {
            MsgBox(QStringLiteral("Beim Anlegen des Datentresors ist ein Fehler aufgetreten!"), mtWarning, mbOk);
            return false;
        }
        user.SetDatentresorname(e.name);
        user.SetDatentresorKennwort(e.ablage ? e.kennwort1 : QString());
        if (statusText)
            *statusText = QStringLiteral("Datentresorname: ") + e.name
                + (e.ablage ? QStringLiteral(" - Kennwort hinterlegt!") : QStringLiteral(" - Kennwort nicht hinterlegt!"));
    } else {
        // Whether its password is locked is asked before the name changes: it is the user's own
        // vault with the password the program made, which stays stored.
        const bool gesperrt = KennwortGesperrt(e.name);
        user.SetDatentresorname(e.name);
        if (e.ablage) {
            if (!gesperrt)
                user.SetDatentresorKennwort(e.kennwort1);
            if (TresorIsOpen())
                TresorClose();
            TresorOpen(false);
            if (!TresorIsOpen())
                MsgBox(QStringLiteral("Der Datentresor \"") + e.name + QStringLiteral("\" konnte nicht geöffnet werden:\r\n")
                           + LetzteTresorMeldung(),
                       mtWarning, mbOk);
        } else {
            user.SetDatentresorKennwort(QString());
        }
        if (statusText)
            *statusText = QStringLiteral("Datentresor: - Name: ") + e.name
                + (e.ablage ? QStringLiteral(" - Kennwort: Hinterlegt!") : QStringLiteral(" - Kennwort: Nicht hinterlegt!"));
    }
    user.Speichern();
    return true;
}

} // namespace px::shell
