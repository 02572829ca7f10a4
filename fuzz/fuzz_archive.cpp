// A packed data file (".pxz") on any bytes: unpacked into a file of its own or refused, never a
// crash and never a leak (LeakSanitizer watches the libzip error paths).
#include "data/database/DBStatus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("d.pxz"));
    const QString target = dir.filePath(QStringLiteral("d.pxd"));
    {
        QFile f(archive);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    px::DBStatus::ExtractArchiv(archive, QString(), target);
    px::DBStatus::ExtractArchiv(archive, QStringLiteral("abcdefgh"), target);
    QFile::remove(target);
    // Nothing but the archive and the one target may appear.
    if (QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size() > 1)
        std::abort();
    return 0;
}
