#include "entities/settings/uTresorSiegel.h"

#include "data/crypto/uDefaultPasswords.h"
#include "platform/AesGcm.h"
#include "platform/Keyring.h"
#include "platform/Registry.h"
#include "base/Globals.h"

#include <QFile>

namespace px::entities {

namespace {

QString SiegelKey() { return kProductBaseKey + QStringLiteral("\\Datentresor"); }
const QString kSiegelWert = QStringLiteral("Siegelschluessel");
// The name of the key in the desktop's keyring.
const QString kKeyringName = QStringLiteral("Siegelschluessel");

QByteArray usable(const QByteArray& hex)
{
    const QByteArray key = QByteArray::fromHex(hex);
    return key.size() == platform::kAesGcmKeyBytes ? key : QByteArray();
}

QByteArray keyringKey()
{
    QByteArray hex;
    return platform::keyring::lookup(kKeyringName, hex) ? usable(hex) : QByteArray();
}

QByteArray settingsKey()
{
    using namespace platform;
    return usable(regReadString(RegRoot::CurrentUser, SiegelKey(), kSiegelWert).toLatin1());
}

// Into the keyring, read back: only a key the keyring really kept counts.
bool keepInKeyring(const QByteArray& key)
{
    return platform::keyring::store(kKeyringName, QStringLiteral("Pennox: Schlüssel des Datentresor-Kennworts"), key.toHex())
        && keyringKey() == key;
}

// The fallback where no keyring runs: the user's settings file, readable by the user only.
bool keepInSettings(const QByteArray& key)
{
    using namespace platform;
    if (!regWriteString(RegRoot::CurrentUser, SiegelKey(), kSiegelWert, QString::fromLatin1(key.toHex())))
        return false;
    QFile::setPermissions(Registry::storeFile(RegRoot::CurrentUser), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return settingsKey() == key;
}

// The user's sealing key, from the keyring where one runs, else from the settings file. A key in
// the settings file moves to the keyring on first use. Made on first use when create is set;
// empty when nothing can keep one.
QByteArray SealKey(bool create)
{
    using namespace platform;
    QByteArray key = keyringKey();
    if (!key.isEmpty())
        return key;
    key = settingsKey();
    if (!key.isEmpty()) {
        if (keepInKeyring(key)) {
            Registry reg(RegRoot::CurrentUser);
            if (reg.openKey(SiegelKey(), false))
                reg.deleteValue(kSiegelWert);
        }
        return key;
    }
    if (!create)
        return QByteArray();
    key = randomBytes(kAesGcmKeyBytes);
    return keepInKeyring(key) || keepInSettings(key) ? key : QByteArray();
}

} // namespace

bool IsTresorSiegel(const QString& stored)
{
    return stored.size() > 2 && stored.startsWith(QLatin1Char('{')) && stored.endsWith(QLatin1Char('}'));
}

QString SealTresorKennwort(const QString& plain)
{
    if (plain.isEmpty())
        return QString();
    const QByteArray key = SealKey(true);
    if (key.isEmpty())
        return QString();
    const QByteArray sealed = platform::sealAesGcm(key, plain.toUtf8());
    return QLatin1Char('{') + QString::fromLatin1(sealed.toHex()) + QLatin1Char('}');
}

bool OpenTresorSiegel(const QString& stored, QString& plain)
{
    plain.clear();
    if (!IsTresorSiegel(stored))
        return false;
    const QByteArray raw = QByteArray::fromHex(stored.mid(1, stored.size() - 2).toLatin1());
    QByteArray out;
    // A seal made while no keyring ran is under the settings file's key.
    const QByteArray key = SealKey(false);
    if (!platform::openAesGcm(key, raw, out)) {
        const QByteArray fallback = settingsKey();
        if (fallback.isEmpty() || fallback == key || !platform::openAesGcm(fallback, raw, out))
            return false;
    }
    plain = QString::fromUtf8(out);
    out.fill('\0');
    return true;
}

QString TresorAltSchluessel()
{
    const QString v = platform::regReadString(platform::RegRoot::LocalMachine, DefaultPasswordsKey(), QStringLiteral("TresorAltSchluessel"),
                                              QStringLiteral("Tr3s0rK4y9"));
    return v.isEmpty() ? QStringLiteral("Tr3s0rK4y9") : v;
}

} // namespace px::entities
