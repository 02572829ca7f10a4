#include "entities/settings/uTresorSiegel.h"

#include "data/uDefaultPasswords.h"
#include "platform/Registry.h"
#include "shell/base/Globals.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>

namespace px::entities {

namespace {

constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

QString SiegelKey() { return kProductBaseKey + QStringLiteral("\\Datentresor"); }

// The user's sealing key; made on first use. Empty when the store cannot keep one.
QByteArray SealKey(bool create)
{
    using namespace platform;
    QByteArray key = QByteArray::fromHex(regReadString(RegRoot::CurrentUser, SiegelKey(), QStringLiteral("Siegelschluessel")).toLatin1());
    if (key.size() == kKeyBytes || !create)
        return key.size() == kKeyBytes ? key : QByteArray();
    key.resize(kKeyBytes);
    CryptoPP::AutoSeededRandomPool rng;
    rng.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(key.data()), size_t(key.size()));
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
    QByteArray nonce(kNonceBytes, Qt::Uninitialized);
    CryptoPP::AutoSeededRandomPool rng;
    rng.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(nonce.data()), size_t(nonce.size()));
    CryptoPP::GCM<CryptoPP::AES>::Encryption enc;
    enc.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(key.constData()), size_t(key.size()),
                     reinterpret_cast<const CryptoPP::byte*>(nonce.constData()), size_t(nonce.size()));
    const QByteArray in = plain.toUtf8();
    std::string out;
    CryptoPP::StringSource(reinterpret_cast<const CryptoPP::byte*>(in.constData()), size_t(in.size()), true,
                           new CryptoPP::AuthenticatedEncryptionFilter(enc, new CryptoPP::StringSink(out), false, kTagBytes));
    return QLatin1Char('{') + QString::fromLatin1((nonce + QByteArray(out.data(), qsizetype(out.size()))).toHex()) + QLatin1Char('}');
}

bool OpenTresorSiegel(const QString& stored, QString& plain)
{
    plain.clear();
    if (!IsTresorSiegel(stored))
        return false;
    const QByteArray raw = QByteArray::fromHex(stored.mid(1, stored.size() - 2).toLatin1());
    const QByteArray key = SealKey(false);
    if (key.isEmpty() || raw.size() < kNonceBytes + kTagBytes)
        return false;
    try {
        CryptoPP::GCM<CryptoPP::AES>::Decryption dec;
        dec.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(key.constData()), size_t(key.size()),
                         reinterpret_cast<const CryptoPP::byte*>(raw.constData()), kNonceBytes);
        std::string out;
        CryptoPP::StringSource(reinterpret_cast<const CryptoPP::byte*>(raw.constData() + kNonceBytes), size_t(raw.size() - kNonceBytes), true,
                               new CryptoPP::AuthenticatedDecryptionFilter(dec, new CryptoPP::StringSink(out),
                                                                           CryptoPP::AuthenticatedDecryptionFilter::DEFAULT_FLAGS, kTagBytes));
        plain = QString::fromUtf8(out.data(), qsizetype(out.size()));
        return true;
    } catch (const CryptoPP::Exception&) {
        return false;
    }
}

QString TresorAltSchluessel()
{
    const QString v = platform::regReadString(platform::RegRoot::LocalMachine, DefaultPasswordsKey(), QStringLiteral("TresorAltSchluessel"),
                                              QStringLiteral("Tr3s0rK4y9"));
    return v.isEmpty() ? QStringLiteral("Tr3s0rK4y9") : v;
}

} // namespace px::entities
