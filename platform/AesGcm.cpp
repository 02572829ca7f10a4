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
    const QByteArray nonce = randomBytes(kNonceBytes);
    CryptoPP::GCM<CryptoPP::AES>::Encryption enc;
    enc.SetKeyWithIV(bytes(key), size_t(key.size()), bytes(nonce), size_t(nonce.size()));
    std::string out;
    CryptoPP::AuthenticatedEncryptionFilter f(enc, new CryptoPP::StringSink(out), false, kTagBytes);
    f.ChannelPut(CryptoPP::AAD_CHANNEL, bytes(associated), size_t(associated.size()));
    f.ChannelMessageEnd(CryptoPP::AAD_CHANNEL);
    f.ChannelPut(CryptoPP::DEFAULT_CHANNEL, bytes(plain), size_t(plain.size()));
    f.ChannelMessageEnd(CryptoPP::DEFAULT_CHANNEL);
    return nonce + QByteArray(out.data(), qsizetype(out.size()));
}

bool openAesGcm(const QByteArray& key, const QByteArray& sealed, QByteArray& plain, const QByteArray& associated)
{
    plain.clear();
    if (key.size() != kAesGcmKeyBytes || sealed.size() < kNonceBytes + kTagBytes)
        return false;
    try {
        CryptoPP::GCM<CryptoPP::AES>::Decryption dec;
        dec.SetKeyWithIV(bytes(key), size_t(key.size()), bytes(sealed), kNonceBytes);
        const qsizetype cipherLen = sealed.size() - kNonceBytes - kTagBytes;
        CryptoPP::AuthenticatedDecryptionFilter f(dec, nullptr,
                                                  CryptoPP::AuthenticatedDecryptionFilter::MAC_AT_BEGIN
                                                      | CryptoPP::AuthenticatedDecryptionFilter::THROW_EXCEPTION,
                                                  kTagBytes);
        f.ChannelPut(CryptoPP::DEFAULT_CHANNEL, bytes(sealed) + kNonceBytes + cipherLen, kTagBytes);
        f.ChannelPut(CryptoPP::AAD_CHANNEL, bytes(associated), size_t(associated.size()));
        f.ChannelPut(CryptoPP::DEFAULT_CHANNEL, bytes(sealed) + kNonceBytes, size_t(cipherLen));
        f.ChannelMessageEnd(CryptoPP::AAD_CHANNEL);
        f.ChannelMessageEnd(CryptoPP::DEFAULT_CHANNEL);
        if (!f.GetLastResult())
            return false;
        f.SetRetrievalChannel(CryptoPP::DEFAULT_CHANNEL);
        const size_t n = size_t(f.MaxRetrievable());
        plain.resize(qsizetype(n));
        if (n > 0)
            f.Get(reinterpret_cast<CryptoPP::byte*>(plain.data()), n);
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
