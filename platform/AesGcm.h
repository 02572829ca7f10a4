#pragma once
// Authenticated encryption (AES-256-GCM) of small secrets and files: one sealed form for everything
// the program keeps enciphered. Sealed = random 12-byte nonce + cipher text + 16-byte tag.
#include <QByteArray>

namespace px::platform {

constexpr int kAesGcmKeyBytes = 32;

// Random bytes from the operating system's cryptographic source.
QByteArray randomBytes(int count);
// Empty when the key does not have 32 bytes. The associated data is authenticated, not enciphered.
QByteArray sealAesGcm(const QByteArray& key, const QByteArray& plain, const QByteArray& associated = {});
// False when the key is wrong or the sealed bytes (or the associated data) were changed.
bool openAesGcm(const QByteArray& key, const QByteArray& sealed, QByteArray& plain, const QByteArray& associated = {});
// A 32-byte key from a password (scrypt, N = 2^log2N, r = 8, p = 1).
QByteArray deriveKeyScrypt(const QByteArray& password, const QByteArray& salt, int log2N);

} // namespace px::platform
