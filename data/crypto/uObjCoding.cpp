#include "data/crypto/uObjCoding.h"

#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uMD5.h"

#include <algorithm>
#include <utility>

namespace px {

void RC4Init(TRC4State& state, const void* key, int keyLength)
{
    if (keyLength < 1 || keyLength > 256)
        throw ERC4Error("RC4: Invalid key length");
    const auto* k = static_cast<const std::uint8_t*>(key);
    for (int i = 0; i < 256; ++i)
        state[size_t(i)] = std::uint8_t(i);
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = std::uint8_t(j + state[size_t(i)] + k[i % keyLength]);
        std::swap(state[size_t(i)], state[j]);
    }
    std::copy(state.begin(), state.begin() + 256, state.begin() + 256);
}

void RC4Crypt(TRC4State& state, const void* in, void* out, std::size_t count)
{
    const auto* src = static_cast<const std::uint8_t*>(in);
    auto* dst = static_cast<std::uint8_t*>(out);
    std::uint8_t i = 0, j = 0;
    for (std::size_t n = 0; n < count; ++n) {
        i = std::uint8_t(i + 1);
        j = std::uint8_t(j + state[i]);
        std::swap(state[i], state[j]);
        dst[n] = src[n] ^ state[std::uint8_t(state[i] + state[j])];
    }
}

void RC4Reset(TRC4State& state)
{
    std::copy(state.begin() + 256, state.end(), state.begin());
}

void RC4Burn(TRC4State& state)
{
    // volatile: the wipe of a key schedule must not be optimised away.
    volatile std::uint8_t* p = state.data();
    for (std::size_t i = 0; i < state.size(); ++i)
        p[i] = 0xFF;
}

namespace {
QByteArray runRC4(const QString& key, const QByteArray& in)
{
    QByteArray k = key.toLatin1();
    TRC4State state;
    RC4Init(state, k.constData(), int(std::min<qsizetype>(k.size(), 256)));
    QByteArray out(in.size(), '\0');
    RC4Crypt(state, in.constData(), out.data(), size_t(in.size()));
    RC4Burn(state);
    k.fill('\0');
    return out;
}
} // namespace

QByteArray RC4EncryptText(const QString& key, const QString& plain)
{
    return runRC4(key, plain.toLatin1());
}

QString RC4DecryptBuffer(const QString& key, const QByteArray& buffer)
{
    const QByteArray plain = runRC4(key, buffer);
    const qsizetype zero = plain.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? plain : plain.left(zero));
}

QString ByteToHex(std::uint8_t b)
{
    static const char digits[] = "0123456789ABCDEF";
    return QString(QChar::fromLatin1(digits[b >> 4])) + QChar::fromLatin1(digits[b & 15]);
}

std::uint8_t HexToByte(const QString& pair)
{
    auto nibble = [](QChar c) -> int {
        const char16_t u = c.toUpper().unicode();
        if (u >= u'0' && u <= u'9')
            return u - u'0';
        if (u >= u'A' && u <= u'F')
            return u - u'A' + 10;
        return 0;
    };
    const int hi = pair.size() > 0 ? nibble(pair.at(0)) : 0;
    const int lo = pair.size() > 1 ? nibble(pair.at(1)) : 0;
    return std::uint8_t(hi * 16 + lo);
}

QString RC4HexEncrypt(const QString& plain, const QString& key)
{
    if (plain.isEmpty())
        return QString();
    const QByteArray cipher = RC4EncryptText(key.isEmpty() ? DefaultDatenbankPasswort() : key, plain);
    QString hex;
    hex.reserve(cipher.size() * 2);
    for (char c : cipher)
        hex += ByteToHex(std::uint8_t(c));
    return hex;
}

QString RC4HexDecrypt(const QString& hex, const QString& key)
{
    const qsizetype pairs = hex.size() / 2;
    if (pairs == 0)
        return QString();
    QByteArray bytes(pairs, '\0');
    for (qsizetype i = 0; i < pairs; ++i)
        bytes[i] = char(HexToByte(hex.mid(i * 2, 2)));
    return RC4DecryptBuffer(key.isEmpty() ? DefaultDatenbankPasswort() : key, bytes);
}

QString TObjCoding::MD5DezimalText(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const tMD5::Digest d = MD5Buffer(bytes.constData(), size_t(bytes.size()));
    QString out;
    for (std::uint8_t b : d)
        out += QString::number(b);
    return out;
}

} // namespace px
