// Enciphered tax data files: the sealed format of new files, and the older Twofish files written by
// an implementation of this test's own (the cipher itself checked against its authors' vectors).
#include "taxview/core/CryptUtils.h"
#include "platform/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <cryptopp/sha.h>
#include <cryptopp/twofish.h>
#include <gtest/gtest.h>

using namespace px;
using namespace px::taxview;

namespace {

QByteArray hexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

const CryptoPP::byte* bytes(const QByteArray& b)
{
    return reinterpret_cast<const CryptoPP::byte*>(b.constData());
}

QByteArray twofishBlock(const QByteArray& key, const QByteArray& block)
{
    CryptoPP::Twofish::Encryption tf(bytes(key), size_t(key.size()));
    QByteArray out(16, '\0');
    tf.ProcessBlock(bytes(block), reinterpret_cast<CryptoPP::byte*>(out.data()));
    return out;
}

QByteArray cbcEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain)
{
    CryptoPP::CBC_Mode<CryptoPP::Twofish>::Encryption cbc(bytes(key), size_t(key.size()), bytes(iv));
    std::string out;
    CryptoPP::StringSource(std::string(plain.constData(), size_t(plain.size())), true,
                           new CryptoPP::StreamTransformationFilter(cbc, new CryptoPP::StringSink(out),
                                                                    CryptoPP::StreamTransformationFilter::NO_PADDING));
    return QByteArray(out.data(), qsizetype(out.size()));
}

// The older writer as its file format describes it, built from the mode objects of the library.
QByteArray legacyKey(const QByteArray& passphrase)
{
    std::string digest;
    CryptoPP::SHA1 sha;
    CryptoPP::StringSource(std::string(passphrase.constData(), size_t(passphrase.size())), true,
                           new CryptoPP::HashFilter(sha, new CryptoPP::StringSink(digest)));
    const QByteArray stage1 = QByteArray(digest.data(), 20) + QByteArray(12, char(0xFF));
    return cbcEncrypt(stage1, twofishBlock(stage1, QByteArray(16, char(0xFF))), stage1);
}

QByteArray legacyFile(const QByteArray& text, const QByteArray& passphrase)
{
    const QByteArray key = legacyKey(passphrase);
    QByteArray plain = text + QByteArray(1, '\0');
    plain.append(QByteArray((16 - plain.size() % 16) % 16, '\0'));
    return cbcEncrypt(key, twofishBlock(key, QByteArray(16, char(0xFF))), plain);
}

bool writeFile(const QString& file, const QByteArray& data)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readFile(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Twofish with 256-bit keys, from the known-answer tables of the cipher's authors (ecb_tbl.txt).
TEST(Twofish, AuthorsKnownAnswers256)
{
    struct Case { const char* key; const char* plain; const char* cipher; };
    const Case cases[] = {
        {"0000000000000000000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
         "57FF739D4DC92C1BD7FC01700CC8216F"},
        {"0123456789ABCDEFFEDCBA987654321000112233445566778899AABBCCDDEEFF", "00000000000000000000000000000000",
         "37527BE0052334B89F0CFCCAE87CFA20"},
        {"D43BB7556EA32E46F2A282B7D45B4E0D57FF739D4DC92C1BD7FC01700CC8216F", "90AFE91BB288544F2C32DC239B2635E6",
         "6CB4561C40BF0A9705931CB6D408E7FA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(twofishBlock(hexBytes(c.key), hexBytes(c.plain)).toHex().toUpper(), QByteArray(c.cipher));
    }
}

// The first stage of the key is the SHA-1 digest (FIPS 180 examples) followed by twelve 0xFF.
TEST(LegacyKey, FirstStageIsSha1PaddedWithFF)
{
    struct Case { QByteArray text; const char* digest; };
    const Case cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {QByteArray(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digest);
        unsigned char key[kFileKeyBytes];
        DeriveFileKey(c.text, key, false);
        const QByteArray k(reinterpret_cast<const char*>(key), kFileKeyBytes);
        EXPECT_EQ(k.left(20).toHex(), QByteArray(c.digest));
        EXPECT_EQ(k.mid(20), QByteArray(12, char(0xFF)));
    }
    unsigned char key[kFileKeyBytes];
    DeriveFileKey("pwT3m&7gxoaQ:+9hjcRzy>", key, true);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(key), kFileKeyBytes), legacyKey("pwT3m&7gxoaQ:+9hjcRzy>"));
}

TEST(LegacyFile, OlderFilesReadBack)
{
    QTemporaryDir dir;
    const QByteArray pass = LegacyPassphrase();
    ASSERT_EQ(pass, QByteArray("pwT3m&7gxoaQ:+9hjcRzy>"));
    struct Case { const char* name; QByteArray text; int size; };
    const Case cases[] = {{"15 Zeichen", "<?xml version=1", 16}, {"16 Zeichen", "0123456789abcdef", 32}, {"leer", "", 16},
                          {"Dokument", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><taxviewer>\xE4\xF6\xFC</taxviewer>", 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = legacyFile(c.text, pass);
        EXPECT_EQ(file.size(), c.size);
        const QString path = dir.filePath(QStringLiteral("steuer.xml"));
        ASSERT_TRUE(writeFile(path, file));
        bool enc = false;
        ASSERT_TRUE(IsEncryptedFile(path, enc));
        EXPECT_TRUE(enc);
        QByteArray text;
        EXPECT_TRUE(DecryptFromFile(path, text));
        EXPECT_EQ(text, c.text);
        // Another passphrase gives meaningless bytes, which never equal the text.
        EXPECT_TRUE(DecryptFromFile(path, text, nullptr, "anderes Kennwort"));
        EXPECT_NE(text, c.text);
    }
}

TEST(LegacyFile, TailRuleAndEdgeLengths)
{
    const QByteArray pass = "pwT3m&7gxoaQ:+9hjcRzy>";
    const QByteArray key = legacyKey(pass);
    const QByteArray iv = twofishBlock(key, QByteArray(16, char(0xFF)));
    // 20 bytes: one block in CBC, four bytes XORed with the encryption of the last cipher block.
    const QByteArray plain = "ABCDEFGHIJKLMNOPQRST";
    QByteArray file = cbcEncrypt(key, iv, plain.left(16));
    const QByteArray pad = twofishBlock(key, file);
    for (int i = 0; i < 4; ++i)
        file.append(char(plain[16 + i] ^ pad[i]));
    EXPECT_EQ(DecipherLegacy(file, pass), plain);
    // Fewer than 16 bytes: XOR with the encryption of the IV; no zero byte: every byte is text.
    const QByteArray padIv = twofishBlock(key, iv);
    QByteArray shortFile;
    for (int i = 0; i < 5; ++i)
        shortFile.append(char("Hallo"[i] ^ padIv[i]));
    EXPECT_EQ(DecipherLegacy(shortFile, pass), QByteArray("Hallo"));
    EXPECT_EQ(DecipherLegacy(QByteArray(), pass), QByteArray());
}

TEST(PlainFile, RecognisedByItsDeclaration)
{
    QTemporaryDir dir;
    struct Case { const char* name; QByteArray data; bool encrypted; };
    const Case cases[] = {
        {"Deklaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><taxviewer/>", false},
        {"BOM", "\xEF\xBB\xBF<?xml version=\"1.0\"?><taxviewer/>", false},
        {"ohne Deklaration", "<taxviewer/>", true},
        {"UTF-16", QByteArray("<\0?\0x\0m\0l\0 \0v\0", 14), true},
        {"leer", "", true},
        {"Deklaration nach 50 Bytes", QByteArray(40, ' ') + "<?xml version=\"1.0\"?>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("f.xml"));
        ASSERT_TRUE(writeFile(path, c.data));
        bool enc = !c.encrypted;
        ASSERT_TRUE(IsEncryptedFile(path, enc));
        EXPECT_EQ(enc, c.encrypted);
    }
    bool enc = false;
    EXPECT_FALSE(IsEncryptedFile(dir.filePath(QStringLiteral("fehlt.xml")), enc));
}

TEST(SealedFile, RoundTripAndTamperDetection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("steuer.xml"));
    const QByteArray text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><taxviewer a=\"&#8364; \xE4\"/>";
    ASSERT_TRUE(EncryptToFile(text, path));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    bool enc = false;
    ASSERT_TRUE(IsEncryptedFile(path, enc));
    EXPECT_TRUE(enc);
    QByteArray back;
    ASSERT_TRUE(DecryptFromFile(path, back));
    EXPECT_EQ(back, text);
    // A random nonce: the same text twice gives two different files.
    const QByteArray first = readFile(path);
    ASSERT_TRUE(EncryptToFile(text, path));
    EXPECT_NE(readFile(path), first);

    // Every changed byte after the format mark is refused; a changed mark makes the file an older
    // one, which deciphers to no XML at all.
    const QByteArray good = readFile(path);
    QByteArray noMark = good;
    noMark[0] = 'Q';
    ASSERT_TRUE(writeFile(path, noMark));
    EXPECT_TRUE(DecryptFromFile(path, back));
    EXPECT_FALSE(back.startsWith("<?xml"));
    for (int pos : {6, 7, 8, 20, int(good.size()) - 1}) {
        SCOPED_TRACE(pos);
        QByteArray bad = good;
        bad[pos] = char(bad[pos] ^ 0x01);
        ASSERT_TRUE(writeFile(path, bad));
        QString why;
        EXPECT_FALSE(DecryptFromFile(path, back, &why));
        EXPECT_TRUE(back.isEmpty());
        EXPECT_FALSE(why.isEmpty());
    }
    // Another user's key (here: a new key after the stored one is gone) is refused as well.
    ASSERT_TRUE(writeFile(path, good));
    platform::Registry reg(platform::RegRoot::CurrentUser);
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Veltrum Data Service GmbH\\Steuervorschau"), false));
    ASSERT_TRUE(reg.deleteValue(QStringLiteral("DateiSchluessel")));
    ASSERT_TRUE(EncryptToFile("anderer Schlüssel", dir.filePath(QStringLiteral("x.xml"))));
    EXPECT_FALSE(DecryptFromFile(path, back));
}

TEST(SealedFile, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    // A name so long that no temporary file can stand beside it: the write fails, also for root.
    const QString path = dir.filePath(QString(250, QLatin1Char('s')));
    ASSERT_TRUE(EncryptToFile("alt", path));
    const QByteArray old = readFile(path);
    ASSERT_FALSE(old.isEmpty());
    QString why;
    EXPECT_FALSE(EncryptToFile("neu", path, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(readFile(path), old);
    QByteArray back;
    ASSERT_TRUE(DecryptFromFile(path, back));
    EXPECT_EQ(back, QByteArray("alt"));
}
