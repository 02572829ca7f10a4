// Password hash, RC4, MD5 and the block copy against published vectors and the system's crypt(3).
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/crypto/uMD5.h"
#include "data/crypto/uObjCoding.h"
#include "platform/Registry.h"
#include "base/MsgBox.h"
#include "testsupport/TestHome.h"

#include <QFile>
#include <QTemporaryDir>
#include <crypt.h>
#include <cstring>
#include <gtest/gtest.h>

using namespace px;

namespace {

QString systemCrypt(const char* key, const char* salt)
{
    crypt_data d;
    std::memset(&d, 0, sizeof d);
    return QString::fromLatin1(crypt_r(key, salt, &d));
}

QByteArray hexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

} // namespace

TEST(UnixCrypt, MatchesSystemCrypt)
{
    struct Case { const char* key; const char* salt; };
    const Case cases[] = {{"test", "ab"}, {"password", "Px"}, {"abcdefgh", "./"}, {"a", "zz"}, {"", "ab"}, {"7K5r9W3d6", "9Z"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString r = UnixCrypt(QString::fromLatin1(c.key), QString::fromLatin1(c.salt));
        EXPECT_EQ(r.size(), 13);
        EXPECT_EQ(r, systemCrypt(QByteArray(c.key).left(8).constData(), c.salt));
    }
    // A published value of the traditional algorithm.
    EXPECT_EQ(UnixCrypt(QStringLiteral("test"), QStringLiteral("ab")), QStringLiteral("abgOeLfPimXQo"));
}

TEST(UnixCrypt, SevenBitsEightCharactersAndForeignSalt)
{
    // Only 7 bits per character and only 8 characters count.
    EXPECT_EQ(UnixCrypt(QStringLiteral("ä"), QStringLiteral("ab")), UnixCrypt(QStringLiteral("d"), QStringLiteral("ab")));
    EXPECT_EQ(UnixCrypt(QStringLiteral("abcdefghXYZ"), QStringLiteral("ab")), UnixCrypt(QStringLiteral("abcdefgh"), QStringLiteral("ab")));
    // A salt character outside the alphabet brings no bits but stands in the result.
    const QString r = UnixCrypt(QStringLiteral("secret"), QStringLiteral("!a"));
    ASSERT_EQ(r.size(), 13);
    EXPECT_EQ(r.left(2), QStringLiteral("!a"));
    EXPECT_EQ(r.mid(2), UnixCrypt(QStringLiteral("secret"), QStringLiteral(".a")).mid(2));
}

TEST(TDESCrypt, EmptyKeyOrSaltKeepsResult)
{
    TDESCrypt c;
    EXPECT_FALSE(c.Crypt());
    c.SetKey(QStringLiteral("geheimXYZ"));
    c.SetSalt(QStringLiteral("abc"));
    EXPECT_EQ(c.GetKey(), QStringLiteral("geheimXY"));
    EXPECT_EQ(c.GetSalt(), QStringLiteral("ab"));
    ASSERT_TRUE(c.Crypt());
    const QString first = c.GetCrypted();
    EXPECT_EQ(first, UnixCrypt(QStringLiteral("geheimXY"), QStringLiteral("ab")));
    c.SetSalt(QString());
    EXPECT_FALSE(c.Crypt());
    EXPECT_EQ(c.GetCrypted(), first);
}

TEST(HashPasswordDES, BlocksOfEight)
{
    EXPECT_EQ(HashPasswordDES(QString()), QString());
    const QString h8 = HashPasswordDES(QStringLiteral("abcdefgh"));
    const QString h9 = HashPasswordDES(QStringLiteral("abcdefghi"));
    EXPECT_EQ(h8.size(), 11);
    EXPECT_EQ(h9.size(), 22);
    EXPECT_EQ(h9.left(11), h8);
    EXPECT_EQ(h9.mid(11), HashPasswordDES(QStringLiteral("i")));
    EXPECT_EQ(HashPasswordDES(QStringLiteral("ä")), HashPasswordDES(QStringLiteral("d")));
    EXPECT_NE(HashPasswordDES(QStringLiteral("abc")), HashPasswordDES(QStringLiteral("abd")));
    EXPECT_EQ(HashPasswordDES(QStringLiteral("7K5r9W3d6")), HashPasswordDES(QStringLiteral("7K5r9W3d6")));
}

TEST(RC4, Rfc6229AndClassicVectors)
{
    struct Case { const char* key; int offset; const char* stream; };
    // RFC 6229: key stream for 40-bit and 128-bit keys at offsets 0 and 16.
    const Case cases[] = {
        {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
        {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QByteArray key = hexBytes(c.key);
        TRC4State st;
        RC4Init(st, key.constData(), int(key.size()));
        QByteArray zero(c.offset + 16, '\0'), out(zero.size(), '\0');
        RC4Crypt(st, zero.constData(), out.data(), size_t(zero.size()));
        EXPECT_EQ(out.mid(c.offset).toHex(), QByteArray(c.stream));
        // Reset restores the permutation: the next call yields the same stream again.
        RC4Reset(st);
        QByteArray again(zero.size(), '\0');
        RC4Crypt(st, zero.constData(), again.data(), size_t(zero.size()));
        EXPECT_EQ(again, out);
        RC4Burn(st);
        EXPECT_TRUE(std::all_of(st.begin(), st.end(), [](std::uint8_t b) { return b == 0xFF; }));
    }
    EXPECT_EQ(RC4HexEncrypt(QStringLiteral("Plaintext"), QStringLiteral("Key")), QStringLiteral("BBF316E8D940AF0AD3"));
    EXPECT_EQ(RC4HexEncrypt(QStringLiteral("Attack at dawn"), QStringLiteral("Secret")), QStringLiteral("45A01F645FC35B383552544B9BF5"));
}

TEST(RC4, InvalidKeyLength)
{
    TRC4State st;
    const QByteArray big(257, 'k');
    EXPECT_THROW(RC4Init(st, big.constData(), 0), ERC4Error);
    try {
        RC4Init(st, big.constData(), 257);
        FAIL();
    } catch (const ERC4Error& e) {
        EXPECT_STREQ(e.what(), "RC4: Invalid key length");
    }
    EXPECT_NO_THROW(RC4Init(st, big.constData(), 256));
}

TEST(RC4, HexTextRoundTrips)
{
    test::TempHome home;
    const QString plain = QStringLiteral("Kontopasswort ÄÖÜ 123");
    const QString hex = RC4HexEncrypt(plain, QStringLiteral("schluessel"));
    EXPECT_EQ(hex.size(), plain.size() * 2);
    EXPECT_EQ(RC4HexDecrypt(hex, QStringLiteral("schluessel")), plain);
    EXPECT_EQ(RC4HexDecrypt(hex.toLower(), QStringLiteral("schluessel")), plain);
    EXPECT_EQ(RC4HexDecrypt(hex + QLatin1Char('F'), QStringLiteral("schluessel")), plain);
    EXPECT_EQ(RC4HexEncrypt(QString(), QString()), QString());
    // An empty key is the default data-file password.
    const QString withDefault = RC4HexEncrypt(plain, QString());
    EXPECT_EQ(withDefault, RC4HexEncrypt(plain, QStringLiteral("7K5r9W3d6")));
    EXPECT_EQ(RC4HexDecrypt(withDefault, QString()), plain);
}

TEST(DefaultPasswords, InstallationSettingWithBuiltInDefault)
{
    test::TempHome home;
    EXPECT_EQ(DefaultDatenbankPasswort(), QStringLiteral("7K5r9W3d6"));
    EXPECT_EQ(DefaultArchivPasswort(), QStringLiteral("Wr7!pxd3Zt58qe%6vhcsfgaq"));
    ASSERT_TRUE(platform::regWriteString(platform::RegRoot::LocalMachine, DefaultPasswordsKey(), QStringLiteral("DatenbankPasswort"),
                                         QStringLiteral("anders")));
    EXPECT_EQ(DefaultDatenbankPasswort(), QStringLiteral("anders"));
    EXPECT_EQ(RC4HexEncrypt(QStringLiteral("x"), QString()), RC4HexEncrypt(QStringLiteral("x"), QStringLiteral("anders")));
}

TEST(MD5, Rfc1321Suite)
{
    struct Case { const char* text; const char* digest; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = MD5Buffer(c.text, std::strlen(c.text));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(d.data()), 16).toHex(), QByteArray(c.digest));
    }
}

TEST(MD5, FinalTwiceAndContinue)
{
    tMD5 md5;
    md5.Update("mess", 4);
    const auto a = md5.Final();
    EXPECT_EQ(md5.Final(), a);
    EXPECT_EQ(a, MD5Buffer("mess", 4));
    md5.Update("age digest", 10);
    EXPECT_EQ(md5.Final(), MD5Buffer("message digest", 14));
}

TEST(MD5, DezimalText)
{
    EXPECT_EQ(TObjCoding::MD5DezimalText(QStringLiteral("abc")), QStringLiteral("14418015260210791762141506312540225127114"));
    // The digest of the empty text holds a zero byte: written as the single digit 0.
    EXPECT_EQ(TObjCoding::MD5DezimalText(QString()), QStringLiteral("2122914021714301784233128915223624866126"));
}

TEST(DiskSpace, QueryAndCheck)
{
    QTemporaryDir dir;
    qint64 total = 0, free = 0;
    ASSERT_TRUE(GetDiskFreeBytes(dir.path(), total, free));
    EXPECT_GT(total, 0);
    EXPECT_EQ(total % 512, 0);
    EXPECT_EQ(free % 512, 0);
    EXPECT_NO_THROW(CheckFreeDiskSpace(dir.filePath(QStringLiteral("neu/datei.pxd")), 1));

    auto handler = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(handler);
    EXPECT_THROW(CheckFreeDiskSpace(dir.path(), total + (qint64(1) << 40)), EAbort);
    ASSERT_EQ(handler->requests().size(), 1);
    EXPECT_EQ(handler->requests().at(0).kind, int(mtError));
    EXPECT_TRUE(handler->requests().at(0).text.contains(QStringLiteral("ist nicht genügend Speicherplatz verfügbar!")));
}

TEST(CopyDatei, CopiesReplacesAndRefusesItself)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("quelle.pxd"));
    const QString dst = dir.filePath(QStringLiteral("ziel.pxd"));
    QByteArray content(100003, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        QFile g(dst);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("alt");
    }
    CopyDatei(src, dst);
    QFile d(dst);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_EQ(d.readAll(), content);

    // Onto itself, also under another spelling of the path: the file stays whole.
    CopyDatei(src, src);
    CopyDatei(src, dir.path() + QStringLiteral("/./quelle.pxd"));
    EXPECT_EQ(QFileInfo(src).size(), content.size());

    // A missing source raises and leaves the target as it was.
    EXPECT_THROW(CopyDatei(dir.filePath(QStringLiteral("fehlt.pxd")), dst), EInOutError);
    EXPECT_EQ(QFileInfo(dst).size(), content.size());
    EXPECT_THROW(CopyDatei(src, dir.filePath(QStringLiteral("gibtsnicht/ziel.pxd"))), EInOutError);
}
