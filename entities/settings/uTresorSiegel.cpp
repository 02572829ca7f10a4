#include "entities/settings/uTresorSiegel.h"

#include "data/crypto/uDefaultPasswords.h"
#include "platform/AesGcm.h"
#include "platform/Registry.h"
#include "base/Globals.h"

namespace px::entities {

namespace {

QString SiegelKey() { return kProductBaseKey + QStringLiteral("\\Datentresor"); }

// The user's sealing key; made on first use. Empty when the store cannot keep one.
QByteArray SealKey(bool create)
{
    using namespace platform;
    QByteArray key = QByteArray::fromHex(regReadString(RegRoot::CurrentUser, SiegelKey(), QStringLiteral("Siegelschluessel")).toLatin1());
    if (key.size() == kAesGcmKeyBytes || !create)
        return key.size() == kAesGcmKeyBytes ? key : QByteArray();
    key = randomBytes(kAesGcmKeyBytes);
    if (!regWriteString(RegRoot::CurrentUser, SiegelKey(), QStringLiteral("Siegelschluessel"), QString::fromLatin1(key.toHex())))
        return QByteArray();
    // Read back: only a key the store really kept can open the seal later.
    return SealKey(false) == key ? key : QByteArray();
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
    if (!platform::openAesGcm(SealKey(false), raw, out))
        return false;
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
