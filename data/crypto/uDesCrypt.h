#pragma once
// Password hash over the traditional DES-based crypt(3), the free-space check and the block copy.
#include <QString>
#include <QtGlobal>
#include <stdexcept>

namespace px {

// The platform's silent abort: callers treat it as a cancelled action and show nothing.
class EAbort : public std::runtime_error {
public:
    EAbort() : std::runtime_error("Operation aborted") {}
};

// A failed open, read, write or close of a file.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

// crypt(3): at most 8 key characters (7 bits each, up to the first zero character), 2 salt characters
// of the crypt alphabet; 13 characters, the salt first.
QString UnixCrypt(const QString& key, const QString& salt);

class TDESCrypt {
public:
    TDESCrypt() = default;
    void SetKey(const QString& key) { m_key = key.left(8); }
    void SetSalt(const QString& salt) { m_salt = salt.left(2); }
    QString GetKey() const { return m_key; }
    QString GetSalt() const { return m_salt; }
    // False, with the result unchanged, when key or salt is empty.
    bool Crypt();
    QString GetCrypted() const { return m_crypted; }

private:
    QString m_key, m_salt, m_crypted;
};

// 11 characters per started block of 8 characters; empty for the empty text.
QString HashPasswordDES(const QString& text);

// Total and free bytes of the file system holding the path (cut to whole 512-byte units). Without an
// answer both are 2147483647 and the result is false.
bool GetDiskFreeBytes(const QString& path, qint64& total, qint64& free);
// Returns when the file system of the path has room for the bytes (or cannot be asked); otherwise
// shows the message and raises EAbort.
void CheckFreeDiskSpace(const QString& path, qint64 needed);
// Copies the file through a temporary file beside the target that replaces the target at the end;
// nothing happens when both name the same file. Raises EInOutError or, when the target's file
// system is too full, EAbort before anything is written.
void CopyDatei(const QString& source, const QString& target);

} // namespace px
