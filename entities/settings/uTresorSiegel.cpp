/*
 * Seals the vault password with AES-GCM under a random key of the user's own and opens such seals
 * again. The key lives in the keyring or, where that fails, in the user's settings.
 * NutzerSchluessel finds it, moves it to the keyring when it can and creates one only when asked.
 * An empty key stands for failure throughout, so callers must test for it before sealing.
 */
#include "entities/settings/uTresorSiegel.h"

#include "data/crypto/uDefaultPasswords.h"
#include "platform/AesGcm.h"
#include "platform/Keyring.h"
#include "platform/Registry.h"
#include "base/Globals.h"

#include <QFile>

namespace px::entities {

namespace {

const TNutzerSchluessel& Siegel()
{
    static const TNutzerSchluessel s{QStringLiteral("Siegelschluessel"), QStringLiteral("Pennox: Schlüssel des Datentresor-Kennworts"),
                                     kProductBaseKey + QStringLiteral("\\Datentresor"), QStringLiteral("Siegelschluessel")};
    return s;
}

// fromHex skips characters that are not hex digits, so the length check is what turns away damaged
// text. An empty result means no key.
QByteArray usable(const QByteArray& hex)
{
    const QByteArray key = QByteArray::fromHex(hex);
    return key.size() == platform::kAesGcmKeyBytes ? key : QByteArray();
}

QByteArray keyringKey(const TNutzerSchluessel& s)
{
    QByteArray hex;
    return platform::keyring::lookup(s.keyringName, hex) ? usable(hex) : QByteArray();
}

QByteArray settingsKey(const TNutzerSchluessel& s)
{
    using namespace platform;
    return usable(regReadString(RegRoot::CurrentUser, s.settingsKey, s.settingsValue).toLatin1());
}

// Into the keyring, read back: only a key the keyring really kept counts.
bool keepInKeyring(const TNutzerSchluessel& s, const QByteArray& key)
{
    return platform::keyring::store(s.keyringName, s.label, key.toHex()) && keyringKey(s) == key;
}

// The fallback where no keyring runs: the user's settings file, readable by the user only.
bool keepInSettings(const TNutzerSchluessel& s, const QByteArray& key)
{
    using namespace platform;
    if (!regWriteString(RegRoot::CurrentUser, s.settingsKey, s.settingsValue, QString::fromLatin1(key.toHex())))
        return false;
    QFile::setPermissions(Registry::storeFile(RegRoot::CurrentUser), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return settingsKey(s) == key;
}

} // namespace

QByteArray NutzerSchluessel(const TNutzerSchluessel& s, bool create)
{
    using namespace platform;
    QByteArray key = keyringKey(s);
    if (!key.isEmpty())
        return key;
    key = settingsKey(s);
    if (!key.isEmpty()) {
        // The settings value is deleted only after the keyring has given the same key back; until
        // then it stays and is used from there.
        if (keepInKeyring(s, key)) {
            Registry reg(RegRoot::CurrentUser);
            if (reg.openKey(s.settingsKey, false))
                reg.deleteValue(s.settingsValue);
        }
        return key;
    }
    // Opening passes false, because a fresh key could not open an existing seal.
    if (!create)
        return QByteArray();
    key = randomBytes(kAesGcmKeyBytes);
    // A key that neither store gives back is dropped, as a seal made with it could not be opened
    // in a later run.
    return keepInKeyring(s, key) || keepInSettings(s, key) ? key : QByteArray();
}

bool IsTresorSiegel(const QString& stored)
{
    // More than two characters are needed, so bare braces "{}" are no seal.
    return stored.size() > 2 && stored.startsWith(QLatin1Char('{')) && stored.endsWith(QLatin1Char('}'));
}

QString SealTresorKennwort(const QString& plain)
{
    if (plain.isEmpty())
        return QString();
    const QByteArray key = NutzerSchluessel(Siegel(), true);
    if (key.isEmpty())
        return QString();
    const QByteArray sealed = platform::sealAesGcm(key, plain.toUtf8());
    return QLatin1Char('{') + QString::fromLatin1(sealed.toHex()) + QLatin1Char('}');
}

bool OpenTresorSiegel(const QString& stored, QString& plain)
{
    // Cleared first, so a failed opening leaves the caller with empty text.
    plain.clear();
    if (!IsTresorSiegel(stored))
        return false;
    const QByteArray raw = QByteArray::fromHex(stored.mid(1, stored.size() - 2).toLatin1());
    QByteArray out;
    // A seal made while no keyring ran is under the settings file's key.
    const QByteArray key = NutzerSchluessel(Siegel(), false);
    if (!platform::openAesGcm(key, raw, out)) {
        const QByteArray fallback = settingsKey(Siegel());
        // A second try makes sense only with a different key, as when the keyring holds one of its
        // own beside the one in the settings.
        if (fallback.isEmpty() || fallback == key || !platform::openAesGcm(fallback, raw, out))
            return false;
    }
    plain = QString::fromUtf8(out);
    out.fill('\0');
    return true;
}

QString TresorAltSchluessel()
{
    // An empty registry value also falls back to the built-in key, so the result is never empty.
    const QString v = platform::regReadString(platform::RegRoot::LocalMachine, DefaultPasswordsKey(), QStringLiteral("TresorAltSchluessel"),
                                              QStringLiteral("Tr3s0rK4y9"));
    return v.isEmpty() ? QStringLiteral("Tr3s0rK4y9") : v;
}

} // namespace px::entities
