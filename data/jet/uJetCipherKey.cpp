#include "data/jet/uJetCipherKey.h"

#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>

#include <sqlcipher/sqlite3.h>

namespace px::jet {

namespace {

// SQLCipher 3's key derivation with its defaults, which the engine never changes.
constexpr unsigned kKdfIterations = 64000;
constexpr int kKeyBytes = 32;
constexpr int kSaltBytes = 16;

struct DerivedKeys {
    QMutex mutex;
    // Salt and a hash of the passphrase -> raw key; the passphrase itself is not kept.
    QHash<QByteArray, QByteArray> keys;
};

DerivedKeys& derivedKeys()
{
    static DerivedKeys d;
    return d;
}

QByteArray fileSalt(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return {};
    QByteArray salt(kSaltBytes, '\0');
    // A new, empty file reads short: its salt is still to be chosen.
    if (file->pMethods->xRead(file, salt.data(), kSaltBytes, 0) != SQLITE_OK)
        return {};
    // An unencrypted SQLite file has no salt; keying it fails either way.
    if (salt.startsWith("SQLite format 3"))
        return {};
    return salt;
}

} // namespace

QByteArray CipherKey(sqlite3* db, const QString& passphrase)
{
    const QByteArray pass = passphrase.toUtf8();
    if (pass.startsWith("x'") || pass.startsWith("X'"))
        return pass;
    const QByteArray salt = fileSalt(db);
    if (salt.isEmpty())
        return pass;
    const QByteArray id = salt + QCryptographicHash::hash(pass, QCryptographicHash::Sha256);
    DerivedKeys& d = derivedKeys();
    QMutexLocker lock(&d.mutex);
    if (const auto it = d.keys.constFind(id); it != d.keys.constEnd())
        return *it;
    QByteArray key(kKeyBytes, '\0');
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA1> kdf;
    kdf.DeriveKey(reinterpret_cast<CryptoPP::byte*>(key.data()), size_t(key.size()), 0,
                  reinterpret_cast<const CryptoPP::byte*>(pass.constData()), size_t(pass.size()),
                  reinterpret_cast<const CryptoPP::byte*>(salt.constData()), size_t(salt.size()), kKdfIterations);
    const QByteArray raw = "x'" + key.toHex().toUpper() + salt.toHex().toUpper() + "'";
    d.keys.insert(id, raw);
    return raw;
}

} // namespace px::jet
