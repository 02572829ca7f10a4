#pragma once
// RC4 with hexadecimal text form (passwords kept in the user settings) and the decimal MD5 text
// (archive passwords).
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace px {

// The permutation followed by its copy taken right after the key schedule.
using TRC4State = std::array<std::uint8_t, 512>;

class ERC4Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises "RC4: Invalid key length" for a length below 1 or above 256.
void RC4Init(TRC4State& state, const void* key, int keyLength);
// Both indices start at 0 on every call.
void RC4Crypt(TRC4State& state, const void* in, void* out, std::size_t count);
void RC4Reset(TRC4State& state);
void RC4Burn(TRC4State& state);

// One byte per character of the texts (Latin-1).
QByteArray RC4EncryptText(const QString& key, const QString& plain);
// The text ends at the first zero byte.
QString RC4DecryptBuffer(const QString& key, const QByteArray& buffer);

QString ByteToHex(std::uint8_t b);
std::uint8_t HexToByte(const QString& pair);
// An empty key stands for the default data-file password.
QString RC4HexEncrypt(const QString& plain, const QString& key);
QString RC4HexDecrypt(const QString& hex, const QString& key);

class TObjCoding {
public:
    // The MD5 digest of the text's bytes, each digest byte as an unsigned decimal number, run together.
    static QString MD5DezimalText(const QString& text);
};

} // namespace px
