#include "data/crypto/uDesCrypt.h"

#include "base/MsgBox.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <crypt.h>
#include <cstring>
#include <memory>

namespace px {

namespace {

// The salt of every stored hash; changing it would invalidate them all.
constexpr char kHashSalt[] = "Px";

bool isCryptChar(char c)
{
    return c == '.' || c == '/' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

QString UnixCrypt(const QString& key, const QString& salt)
{
    char k[9] = {};
    for (int i = 0; i < key.size() && i < 8; ++i) {
        const char16_t u = key.at(i).unicode();
        if (u == 0)
            break;
        // crypt(3) keeps 7 bits; a character whose low 7 bits are zero ends the key just as a zero does.
        k[i] = char(u & 0x7F);
        if (k[i] == 0)
            break;
    }
    char shown[2];
    char s[3] = {'.', '.', 0};
    for (int i = 0; i < 2; ++i) {
        const char16_t u = i < salt.size() ? salt.at(i).unicode() : u'.';
        shown[i] = char(u & 0xFF);
        // A character outside the alphabet brings no salt bits; libcrypt would refuse it.
        s[i] = (u < 0x80 && isCryptChar(char(u))) ? char(u) : '.';
    }
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* out = crypt_r(k, s, data.get());
    QString result = (out && std::strlen(out) == 13 && out[0] != '*') ? QString::fromLatin1(out) : QString();
    std::memset(data.get(), 0, sizeof(crypt_data));
    std::memset(k, 0, sizeof k);
    if (result.isEmpty())
        return result;
    result[0] = QChar::fromLatin1(shown[0]);
    result[1] = QChar::fromLatin1(shown[1]);
    return result;
}

bool TDESCrypt::Crypt()
{
    if (m_key.isEmpty() || m_salt.isEmpty())
        return false;
    m_crypted = UnixCrypt(m_key, m_salt);
    return true;
}

QString HashPasswordDES(const QString& text)
{
    QString hash;
    const QString salt = QString::fromLatin1(kHashSalt);
    for (int pos = 0; pos < text.size(); pos += 8)
        hash += UnixCrypt(text.mid(pos, 8), salt).mid(2, 11);
    return hash;
}

bool GetDiskFreeBytes(const QString& path, qint64& total, qint64& free)
{
    QString dir = QFileInfo(path).absoluteFilePath();
    // The file itself need not exist yet: ask for the nearest existing folder.
    while (!dir.isEmpty() && !QFileInfo::exists(dir)) {
        const QString up = QFileInfo(dir).absolutePath();
        if (up == dir)
            break;
        dir = up;
    }
    QStorageInfo info(dir);
    if (!info.isValid() || !info.isReady() || info.bytesTotal() <= 0) {
        total = free = 2147483647;
        return false;
    }
    total = info.bytesTotal() / 512 * 512;
    // What this process can write, not the blocks reserved for the administrator.
    free = info.bytesAvailable() / 512 * 512;
    return true;
}

void CheckFreeDiskSpace(const QString& path, qint64 needed)
{
    qint64 total = 0, free = 0;
    GetDiskFreeBytes(path, total, free);
    if (free >= needed)
        return;
    MsgBox(QStringLiteral("Auf dem Laufwerk ") + path + QStringLiteral(": ist nicht genügend Speicherplatz verfügbar!\r\n")
               + QStringLiteral("Benötigt  : ") + QString::number(needed) + QStringLiteral(" Bytes\r\n")
               + QStringLiteral("Verfügbar: ") + QString::number(free) + QStringLiteral(" Bytes"),
           mtError, mbOk);
    throw EAbort();
}

void CopyDatei(const QString& source, const QString& target)
{
    if (source == target)
        return;
    const QFileInfo src(source), dst(target);
    if (src.exists() && dst.exists() && src.canonicalFilePath() == dst.canonicalFilePath())
        return;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(source, in.errorString()));
    CheckFreeDiskSpace(QFileInfo(target).absolutePath(), in.size());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden: %2").arg(target, out.errorString()));
    QByteArray buffer(40000, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            throw EInOutError(QStringLiteral("Lesefehler in \"%1\": %2").arg(source, in.errorString()));
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            throw EInOutError(QStringLiteral("Schreibfehler in \"%1\": %2").arg(target, out.errorString()));
    }
    if (!out.commit())
        throw EInOutError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(target, out.errorString()));
}

} // namespace px
