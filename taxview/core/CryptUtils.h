#pragma once
// Enciphered tax data files. New files are sealed with AES-256-GCM under a random key of the user's
// (keyring, else the user's settings file): "PXTAX\0" + format version + "\0", then nonce, cipher
// text and tag, with the eight header bytes authenticated. Files of older versions were Twofish-256
// in CBC mode under a key derived from a passphrase; they are still read, never written.
#include <QByteArray>
#include <QString>

namespace px::taxview {

constexpr int kFileKeyBytes = 32;
// Largest file the readers take.
constexpr qint64 kMaxDataFileBytes = 64ll * 1024 * 1024;

// The passphrase of the older files: an installation setting with the shipped value as default.
QByteArray LegacyPassphrase();

// The older files' key: SHA-1 of the passphrase padded with 0xFF to 32 bytes; with encrypt set that
// block is enciphered with itself as Twofish key in CBC mode (IV: the encryption of 16 bytes 0xFF).
void DeriveFileKey(const QByteArray& passphrase, unsigned char key[kFileKeyBytes], bool encrypt);
// Twofish-CBC deciphering of an older file's bytes, the text up to the first zero byte. Bytes after
// the last whole block are XORed with the encryption of the last whole cipher block (of the IV
// without one).
QByteArray DecipherLegacy(const QByteArray& data, const QByteArray& passphrase);

// False when the file cannot be read; encrypted is false when its first 50 bytes (up to a zero
// byte) hold an XML declaration.
bool IsEncryptedFile(const QString& file, bool& encrypted);
// Seals the text into the file (replaced only once the new one is complete, readable by the user
// only). False with the reason when no key can be kept or the file cannot be written.
bool EncryptToFile(const QByteArray& text, const QString& file, QString* reason = nullptr);
// Opens a sealed file, or deciphers an older one with the passphrase (the installation's when
// empty). False with the reason when the file cannot be read, is too large, or a sealed file was
// changed or sealed under another key.
bool DecryptFromFile(const QString& file, QByteArray& text, QString* reason = nullptr, const QByteArray& passphrase = {});

} // namespace px::taxview
