#pragma once
// Outside files as the readers take them: regular files only (a name that stands for a device, a
// pipe or a folder is refused before a byte is read) and never more than the reader's limit plus
// one byte, whatever the file claims about its size.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace px::platform {

class RegularFile {
public:
    RegularFile();
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // False with the reason (German, naming the file) when the name is no regular file, cannot be
    // opened, or the file is larger than maxBytes.
    bool open(const QString& path, qint64 maxBytes, QString& error);
    void close();
    qint64 size() const { return m_size; }
    // The open file from its start; it yields at most maxBytes + 1 bytes, so a reader that got more
    // than maxBytes knows the file grew past its limit while being read.
    QIODevice* device() const;
    // Back to the first byte for another pass.
    bool rewind();
    // Everything up to the limit; false with the reason when the file grew beyond it.
    bool readAll(QByteArray& out, QString& error);
    // The rest of the file in pieces of 1 MiB, each given to `piece` as it comes, so the file is never
    // held whole; false with the reason when the file grew past the limit.
    bool readPieces(const std::function<void(QByteArrayView)>& piece, QString& error);
    // "Die Datei ... ist zu groß" with the sizes, for a reader that finds the limit passed itself.
    QString tooLarge() const;

private:
    class Device;
    std::unique_ptr<Device> m_device;
    QString m_path;
    qint64 m_size = 0, m_max = 0;
};

// The whole regular file of at most maxBytes bytes; false with the reason.
bool readRegularFile(const QString& path, qint64 maxBytes, QByteArray& out, QString& error);

// "64 MB", "1,5 KB", "812 Bytes".
QString sizeText(qint64 bytes);

} // namespace px::platform
