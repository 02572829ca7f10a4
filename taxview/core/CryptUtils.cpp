/*
 * Turns tax data text into sealed files and back. Saving fetches the user's key, seals the text
 * and replaces the file in one step. Loading reads the whole file, and its first bytes choose
 * between the sealed format and the older passphrase cipher; a file that begins with kMagic is not
 * tried as an older one. Apart from constants and the key's description, which is built once, no
 * state outlives a call.
 */
#include "taxview/core/CryptUtils.h"

#include "data/crypto/uDefaultPasswords.h"
#include "entities/settings/uTresorSiegel.h"
#include "platform/AesGcm.h"

#include <QFile>
#include <QSaveFile>
#include <cryptopp/misc.h>
#include <cryptopp/secblock.h>
#include <cryptopp/sha.h>
#include <cryptopp/twofish.h>
#include <cstring>

namespace px::taxview {

namespace {

constexpr int kBlock = 16;
// The explicit lengths matter: without them the constructor would stop at the first zero byte and
// drop it along with what follows.
const QByteArray kMagic("PXTAX\0", 6);
const QByteArray kHeader("PXTAX\0\1\0", 8);

// Sealing and opening pass this same description, so both look for the key in the same place.
const entities::TNutzerSchluessel& DateiSchluessel()
{
    static const entities::TNutzerSchluessel s{
        QStringLiteral("SteuerDateiSchluessel"), QStringLiteral("Pennox: Schlüssel der Steuervorschau-Dateien"),
        QStringLiteral("\\Software\\Veltrum Data Service GmbH\\Steuervorschau"), QStringLiteral("DateiSchluessel")};
    return s;
}

void Xor(unsigned char* a, const unsigned char* b)
{
    for (int i = 0; i < kBlock; ++i)
        a[i] ^= b[i];
}

// The fixed IV of the older files: 16 bytes 0xFF enciphered under the key in use.
void LegacyIv(const CryptoPP::Twofish::Encryption& tf, unsigned char iv[kBlock])
{
    std::memset(iv, 0xFF, kBlock);
    tf.ProcessBlock(iv);
}

bool ReadAll(const QString& file, QByteArray& data, QString* reason)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = f.errorString();
        return false;
    }
    // The size is checked before reading, so an oversized file costs no memory.
    if (f.size() > kMaxDataFileBytes) {
        if (reason)
            *reason = QStringLiteral("Die Datei ist zu groß.");
        return false;
    }
    data = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (reason)
            *reason = f.errorString();
        return false;
    }
    return true;
}

} // namespace

// The key is derived from bytes, so the encoding is part of the old format: an ü is one byte in
// Latin-1 but two in UTF-8.
QByteArray LegacyPassphrase()
{
    return DefaultSteuerXmlPasswort().toLatin1();
}

// SHA-1 fills the first 20 bytes, the other 12 stay 0xFF. The cipher takes its key schedule from
// that block before the block is overwritten, so both halves are enciphered under the unenciphered
// key: first half XOR IV, then second half XOR the new first half.
void DeriveFileKey(const QByteArray& passphrase, unsigned char key[kFileKeyBytes], bool encrypt)
{
    std::memset(key, 0xFF, kFileKeyBytes);
    CryptoPP::SHA1 sha;
    sha.CalculateDigest(key, reinterpret_cast<const CryptoPP::byte*>(passphrase.constData()), size_t(passphrase.size()));
    if (!encrypt)
        return;
    CryptoPP::Twofish::Encryption tf(key, kFileKeyBytes);
    unsigned char iv[kBlock];
    LegacyIv(tf, iv);
    Xor(key, iv);
    tf.ProcessBlock(key);
    Xor(key + kBlock, key);
    tf.ProcessBlock(key + kBlock);
    CryptoPP::SecureWipeBuffer(iv, kBlock);
}

QByteArray DecipherLegacy(const QByteArray& data, const QByteArray& passphrase)
{
    CryptoPP::SecByteBlock key(kFileKeyBytes);
    DeriveFileKey(passphrase, key.data(), true);
    CryptoPP::Twofish::Encryption enc(key.data(), key.size());
    CryptoPP::Twofish::Decryption dec(key.data(), key.size());
    CryptoPP::SecByteBlock buf(reinterpret_cast<const CryptoPP::byte*>(data.constData()), size_t(data.size()));
    unsigned char prev[kBlock], cur[kBlock];
    LegacyIv(enc, prev);
    const size_t whole = buf.size() / kBlock * kBlock;
    for (size_t i = 0; i < whole; i += kBlock) {
        // The block is deciphered in place, so its cipher bytes are saved first; the next block is
        // XORed with them.
        std::memcpy(cur, buf.data() + i, kBlock);
        dec.ProcessBlock(buf.data() + i);
        Xor(buf.data() + i, prev);
        std::memcpy(prev, cur, kBlock);
    }
    // With 37 bytes, whole is 32 and the last 5 are XORed with the start of the enciphered second
    // cipher block.
    if (whole < buf.size()) {
        enc.ProcessBlock(prev);
        for (size_t i = whole; i < buf.size(); ++i)
            buf[i] ^= prev[i - whole];
    }
    CryptoPP::SecureWipeBuffer(prev, kBlock);
    CryptoPP::SecureWipeBuffer(cur, kBlock);
    if (buf.empty())
        return QByteArray();
    const auto* begin = reinterpret_cast<const char*>(buf.data());
    const void* zero = std::memchr(begin, 0, buf.size());
    return QByteArray(begin, zero ? int(static_cast<const char*>(zero) - begin) : int(buf.size()));
}

bool IsEncryptedFile(const QString& file, bool& encrypted)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A sealed file is cut to "PXTAX" here and so counts as encrypted, as does an empty file.
    QByteArray head = f.read(50);
    if (const int zero = head.indexOf('\0'); zero >= 0)
        head.truncate(zero);
    encrypted = !head.contains("<?xml version=");
    return true;
}

bool EncryptToFile(const QByteArray& text, const QString& file, QString* reason)
{
    const QByteArray key = entities::NutzerSchluessel(DateiSchluessel(), true);
    if (key.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("Es kann kein Schlüssel für die Verschlüsselung gespeichert werden.");
        return false;
    }
    const QByteArray sealed = platform::sealAesGcm(key, text, kHeader);
    QSaveFile f(file);
    // The chain stops at the first failure, and without commit QSaveFile leaves the existing file
    // as it was. Permissions are narrowed before the first byte is written.
    const bool ok = !sealed.isEmpty() && f.open(QIODevice::WriteOnly)
                 && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && f.write(kHeader) == kHeader.size()
                 && f.write(sealed) == sealed.size() && f.commit();
    if (!ok && reason)
        *reason = f.errorString();
    return ok;
}

bool DecryptFromFile(const QString& file, QByteArray& text, QString* reason, const QByteArray& passphrase)
{
    text.clear();
    QByteArray data;
    if (!ReadAll(file, data, reason))
        return false;
    // True on this path means the bytes went through the older cipher, not that the passphrase
    // fitted.
    if (!data.startsWith(kMagic)) {
        text = DecipherLegacy(data, passphrase.isEmpty() ? LegacyPassphrase() : passphrase);
        return true;
    }
    // Magic present but another version: refused here, before any key is fetched.
    if (!data.startsWith(kHeader)) {
        if (reason)
            *reason = QStringLiteral("Die Datei hat ein unbekanntes Format.");
        return false;
    }
    const QByteArray key = entities::NutzerSchluessel(DateiSchluessel(), false);
    // The sealed part read where it lies, not copied.
    const QByteArray sealed = QByteArray::fromRawData(data.constData() + kHeader.size(), data.size() - kHeader.size());
    if (key.isEmpty() || !platform::openAesGcm(key, sealed, text, kHeader)) {
        text.clear();
        if (reason)
            *reason = QStringLiteral("Die Datei wurde verändert oder mit einem anderen Schlüssel verschlüsselt.");
        return false;
    }
    return true;
}

} // namespace px::taxview
