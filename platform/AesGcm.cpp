#include "platform/AesGcm.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>
#include <cryptopp/scrypt.h>

namespace px::platform {

namespace {
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

const CryptoPP::byte* bytes(const QByteArray& a) { return reinterpret_cast<const CryptoPP::byte*>(a.constData()); }
} // namespace

QByteArray randomBytes(int count)
{
    QByteArray out(count, Qt::Uninitialized);
    CryptoPP::AutoSeededRandomPool rng;
    rng.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(out.data()), size_t(out.size()));
    return out;
}

QByteArray sealAesGcm(const QByteArray& key, const QByteArray& plain, const QByteArray& associated)
{
    if (key.size() != kAesGcmKeyBytes)
        return {};
    // One buffer, filled in place: files of megabytes pass without copies.
    QByteArray out(kNonceBytes + plain.size() + kTagBytes, Qt::Uninitialized);
    auto* o = reinterpret_cast<CryptoPP::byte*>(out.data());
    CryptoPP::AutoSeededRandomPool rng;
    rng.GenerateBlock(o, kNonceBytes);
    CryptoPP::GCM<CryptoPP::AES>::Encryption enc;
    enc.SetKeyWithIV(bytes(key), size_t(key.size()), o, kNonceBytes);
    enc.EncryptAndAuthenticate(o + kNonceBytes, o + kNonceBytes + plain.size(), kTagBytes, o, kNonceBytes, bytes(associated),
                               size_t(associated.size()), bytes(plain), size_t(plain.size()));
    return out;
}

bool openAesGcm(const QByteArray& key, const QByteArray& sealed, QByteArray& plain, const QByteArray& associated)
{
    plain.clear();
    if (key.size() != kAesGcmKeyBytes || sealed.size() < kNonceBytes + kTagBytes)
        return false;
    try {
        const qsizetype cipherLen = sealed.size() - kNonceBytes - kTagBytes;
        const CryptoPP::byte* s = bytes(sealed);
        QByteArray out(cipherLen, Qt::Uninitialized);
        CryptoPP::GCM<CryptoPP::AES>::Decryption dec;
        dec.SetKeyWithIV(bytes(key), size_t(key.size()), s, kNonceBytes);
        if (!dec.DecryptAndVerify(reinterpret_cast<CryptoPP::byte*>(out.data()), s + kNonceBytes + cipherLen, kTagBytes, s, kNonceBytes,
                                  bytes(associated), size_t(associated.size()), s + kNonceBytes, size_t(cipherLen)))
            return false;
        plain = std::move(out);
        return true;
    } catch (const CryptoPP::Exception&) {
        plain.clear();
        return false;
    }
}

QByteArray deriveKeyScrypt(const QByteArray& password, const QByteArray& salt, int log2N)
{
    QByteArray key(kAesGcmKeyBytes, Qt::Uninitialized);
    CryptoPP::Scrypt scrypt;
    scrypt.DeriveKey(reinterpret_cast<CryptoPP::byte*>(key.data()), size_t(key.size()), bytes(password), size_t(password.size()),
                     bytes(salt), size_t(salt.size()), CryptoPP::word64(1) << log2N, 8, 1);
    return key;
}

} // namespace px::platform
