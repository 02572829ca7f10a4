#include "testsupport/CachedFile.h"

#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <QTemporaryDir>

namespace px::test {

namespace {

// What tells one build of the program from the next.
QByteArray programStamp()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return QByteArray::number(exe.lastModified().toMSecsSinceEpoch()) + ' ' + QByteArray::number(exe.size());
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool current(const QString& file, const QByteArray& stamp)
{
    return QFileInfo::exists(file) && readAll(file + QStringLiteral(".stamp")) == stamp;
}

QString make(const QString& dir, const QString& file, const FileMaker& maker, const QByteArray& stamp)
{
    // Made in a folder of its own and renamed into place, so side files (lock, journal) stay behind.
    QTemporaryDir work(dir + QStringLiteral("/.make-XXXXXX"));
    if (!work.isValid())
        return {};
    const QString made = work.filePath(QFileInfo(file).fileName());
    {
        TempHome home;
        if (!maker(made) || !QFileInfo::exists(made))
            return {};
    }
    QSaveFile stampFile(file + QStringLiteral(".stamp"));
    if (!QFile::rename(made, file) || !stampFile.open(QIODevice::WriteOnly) || stampFile.write(stamp) != stamp.size()
        || !stampFile.commit())
        return {};
    return file;
}

} // namespace

QString CachedFile(const QString& name, const FileMaker& maker)
{
    static QHash<QString, QString> known;
    if (const auto it = known.constFind(name); it != known.constEnd())
        return *it;

    const QString root = qEnvironmentVariableIsEmpty("PX_TEST_CACHE") ? QStringLiteral(PX_TEST_CACHE_DIR)
                                                                     : qEnvironmentVariable("PX_TEST_CACHE");
    const QString dir = root + QLatin1Char('/') + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString file = dir + QLatin1Char('/') + name;
    const QByteArray stamp = programStamp();
    QString result;
    if (current(file, stamp)) {
        result = file;
    } else if (!QDir().mkpath(dir) || !QFileInfo(dir).isWritable()) {
        // A cache that cannot be written (a read-only build tree): made once for this process only.
        static QTemporaryDir own;
        result = make(own.path(), own.filePath(name), maker, stamp);
    } else {
        QLockFile lock(file + QStringLiteral(".lock"));
        // Making a file may take longer than any age limit: only a lock of a dead process is stale.
        lock.setStaleLockTime(0);
        if (!lock.lock())
            return {};
        if (current(file, stamp)) {
            result = file;
        } else {
            QFile::remove(file + QStringLiteral(".stamp"));
            QFile::remove(file);
            result = make(dir, file, maker, stamp);
        }
    }
    if (!result.isEmpty())
        known.insert(name, result);
    return result;
}

bool CopyCachedFile(const QString& name, const FileMaker& maker, const QString& target)
{
    const QString cached = CachedFile(name, maker);
    return !cached.isEmpty() && QFile::copy(cached, target);
}

} // namespace px::test
