#pragma once
// Looks into a data file that is not the open database: does the password fit, which schema version
// does it carry; writes a user setting or runs a statement in it. Each call uses a connection of its
// own to the engine and closes it again.
#include <QString>
#include <memory>

namespace px {

class TVXEngineDatabase;

// Results of unpacking a packed data file (".pxz").
constexpr int kArchivFalschesPasswort = -10151;

class TDBStatus {
public:
    static constexpr int kPasswortOk = 0;
    static constexpr int kPasswortFalsch = -4;
    static constexpr int kFehler = -1;

    TDBStatus();
    ~TDBStatus();
    TDBStatus(const TDBStatus&) = delete;
    TDBStatus& operator=(const TDBStatus&) = delete;

    // The check behind RunDBStatus; the path may carry ".pxd", ".pxz" or no extension.
    void Check(const QString& path, const QString& password, bool keepUnpacked, int& status, QString& message,
               QString& version);
    bool SetUserdatenWert(const QString& path, const QString& entry, const QString& value);
    bool ExecuteSql(const QString& path, const QString& sql);

private:
    // Opens the file with the password as key, else with the data-file password.
    void Connect(const QString& dataFile, const QString& password);
    void CheckFile(const QString& dataFile, const QString& password, int& status, QString& message, QString& version);
    void Disconnect();

    std::unique_ptr<TVXEngineDatabase> m_database;
};

void RunDBStatus(const QString& path, const QString& password, bool keepUnpacked, int& status, QString& message,
                 QString& version);
bool SetUserdatenWert(const QString& path, const QString& entry, const QString& value);
bool ExecuteSqlInDatendatei(const QString& path, const QString& sql);

namespace DBStatus {
// Unpacks the archive's one entry into the archive's path with ".pxd" (through a temporary file that
// replaces the target only when complete). The password is MD5DezimalText of the hash, or the
// installation's archive password when the hash is empty; that one is tried as well when the first
// fails. Entry names are not used for the target, but an absolute name or one with ".." is refused.
// 0 on success, kArchivFalschesPasswort for a wrong password, -1 for other failures. The archive
// always stays: only a check that opened the unpacked file may let it go (TDBStatus::Check).
// A target given puts the file there instead.
int ExtractArchiv(const QString& archive, const QString& passwordHash, const QString& target = QString());
// The archive password for a password hash.
QString ArchivPasswort(const QString& passwordHash);
// Packs dataFile as the one entry of archive (named after the data file, encrypted under the
// archive password of the hash). The archive is written under a name of its own beside the target
// and takes its place only once it reads back to the data file's bytes; the data file stays. False
// with the reason when anything failed; then the old archive, if any, is unchanged.
bool PackArchiv(const QString& dataFile, const QString& archive, const QString& passwordHash, QString* why = nullptr);
// The SHA-256 of a file's bytes; empty when it cannot be read.
QByteArray FileHash(const QString& file);
// The most an archive of this size may unpack to; an entry that declares or yields more is refused.
constexpr qint64 kMinUnpackLimit = 64 * 1024 * 1024;
qint64 MaxUnpackedSize(qint64 archiveSize);
} // namespace DBStatus

} // namespace px
