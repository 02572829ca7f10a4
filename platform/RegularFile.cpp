#include "platform/RegularFile.h"

#include <QFile>
#include <QIODevice>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace px::platform {

// Reads the descriptor up to the limit plus one byte; sequential, so QIODevice buffers for readLine.
class RegularFile::Device : public QIODevice {
public:
    Device(int fd, qint64 limit) : m_fd(fd), m_limit(limit) {}
    ~Device() override
    {
        QIODevice::close();
        ::close(m_fd);
    }
    bool isSequential() const override { return true; }
    bool Rewind()
    {
        QIODevice::close();
        if (::lseek(m_fd, 0, SEEK_SET) != 0)
            return false;
        m_gelesen = 0;
        return open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 maxlen) override
    {
        const qint64 rest = m_limit - m_gelesen;
        if (rest <= 0)
            return -1;
        const size_t n = size_t(std::min(maxlen, rest));
        for (;;) {
            const ssize_t r = ::read(m_fd, data, n);
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0) {
                setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
                return -1;
            }
            if (r == 0)
                return -1;
            m_gelesen += r;
            return r;
        }
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    int m_fd;
    qint64 m_limit, m_gelesen = 0;
};

RegularFile::RegularFile() = default;
RegularFile::~RegularFile() = default;

bool RegularFile::open(const QString& path, qint64 maxBytes, QString& error)
{
    close();
    m_path = path;
    m_max = maxBytes;
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a pipe behind the name does not hold the open until a writer comes.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(path)
                                : QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = S_ISDIR(st.st_mode) ? QStringLiteral("\"%1\" ist ein Ordner, keine Datei.").arg(path)
                                    : QStringLiteral("\"%1\" ist keine gewöhnliche Datei und wird nicht gelesen.").arg(path);
        return false;
    }
    m_size = qint64(st.st_size);
    if (m_size > maxBytes) {
        ::close(fd);
        error = tooLarge();
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_device = std::make_unique<Device>(fd, maxBytes + 1);
    if (!m_device->open(QIODevice::ReadOnly)) {
        m_device.reset();
        error = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(path);
        return false;
    }
    return true;
}

void RegularFile::close()
{
    m_device.reset();
    m_size = 0;
}

QIODevice* RegularFile::device() const { return m_device.get(); }

bool RegularFile::rewind() { return m_device && m_device->Rewind(); }

QString RegularFile::tooLarge() const
{
    return QStringLiteral("Die Datei \"%1\" ist mit %2 zu groß; gelesen werden Dateien bis %3.")
        .arg(m_path, sizeText(std::max(m_size, m_max + 1)), sizeText(m_max));
}

bool RegularFile::readAll(QByteArray& out, QString& error)
{
    out.clear();
    if (!m_device) {
        error = QStringLiteral("Die Datei \"%1\" ist nicht geöffnet.").arg(m_path);
        return false;
    }
    out.reserve(qsizetype(std::min(m_size, m_max) + 1));
    char puffer[65536];
    for (;;) {
        const qint64 n = m_device->read(puffer, sizeof puffer);
        if (n <= 0)
            break;
        out.append(puffer, qsizetype(n));
    }
    if (out.size() > m_max) {
        m_size = out.size();
        out.clear();
        error = tooLarge();
        return false;
    }
    return true;
}

bool RegularFile::readPieces(const std::function<void(QByteArrayView)>& piece, QString& error)
{
    if (!m_device) {
        error = QStringLiteral("Die Datei \"%1\" ist nicht geöffnet.").arg(m_path);
        return false;
    }
    constexpr qint64 kStueck = 1 << 20;
    QByteArray puffer(kStueck, Qt::Uninitialized);
    qint64 gesamt = 0;
    for (;;) {
        const qint64 n = m_device->read(puffer.data(), kStueck);
        if (n <= 0)
            break;
        gesamt += n;
        if (gesamt > m_max) {
            error = tooLarge();
            return false;
        }
        piece(QByteArrayView(puffer.constData(), n));
    }
    return true;
}

bool readRegularFile(const QString& path, qint64 maxBytes, QByteArray& out, QString& error)
{
    out.clear();
    RegularFile f;
    return f.open(path, maxBytes, error) && f.readAll(out, error);
}

QString sizeText(qint64 bytes)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    if (bytes < 1024)
        return QStringLiteral("%1 Bytes").arg(bytes);
    const double kb = double(bytes) / 1024.0;
    if (kb < 1024)
        return de.toString(kb, 'f', kb < 10 ? 1 : 0) + QStringLiteral(" KB");
    const double mb = kb / 1024.0;
    if (mb < 1024)
        return de.toString(mb, 'f', mb < 10 || mb != std::floor(mb) ? 1 : 0).replace(QStringLiteral(",0"), QString()) + QStringLiteral(" MB");
    return de.toString(mb / 1024.0, 'f', 1).replace(QStringLiteral(",0"), QString()) + QStringLiteral(" GB");
}

} // namespace px::platform
