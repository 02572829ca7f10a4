#pragma once
// A database file of the main program as a service library uses it: plain ("N.pxd") or packed
// ("N.pxz": one entry, traditional ZIP encryption under the archive password). A packed file is
// unpacked under the library's own hold of the main program's lock file ("N.pxd.lock"), so the main
// program never opens a half-unpacked file, and packed again under the same hold. Nothing is
// replaced or removed before its successor was checked: the unpacked file opens with its key, passes
// the engine's quick check and accepts the password before it takes its name and the archive goes;
// a new archive reads back to the file's bytes before it replaces the old one and the file goes.
#include <QString>
#include <memory>

class QLockFile;

namespace px::services {

enum class PackState : int { NotAvailable = -1, Plain = 1, Unpacked = 2 };

class PackedDatabase {
public:
    static constexpr int kOk = 0;
    static constexpr int kWrongPassword = -4;
    static constexpr int kFailed = -1;

    // folder: the database folder (absolute); name: the file name without folder and extension.
    PackedDatabase(QString folder, QString name);
    // Lets the lock go; a file unpacked here and not packed again stays unpacked.
    ~PackedDatabase();
    PackedDatabase(const PackedDatabase&) = delete;
    PackedDatabase& operator=(const PackedDatabase&) = delete;

    QString DbFileName() const;
    QString ArchiveFileName() const;
    QString LockFileName() const;
    bool PackedDbExists() const;
    bool DbExists() const;

    // Makes the file usable with the password (empty: the file has no user password): a plain file
    // is used in place, an archive is unpacked. Both forms at once are refused, unless another
    // program holds the file open (its live lock): then the open file is used and never packed.
    // rc: 0, -4 for a password the file refuses (nothing changed), -1 with the reason.
    PackState Prepare(const QString& password, int& rc, QString& why);
    // After the connection closed: packs a file unpacked here again. True for a plain file.
    bool Repack(QString& why);
    PackState State() const { return m_state; }
    bool HoldsLock() const;

    // The main program's archive password for the user's password (empty: the file password).
    static QString ArchivePassword(const QString& password);
    // Opens the file with its key (the password, else the file password), runs the quick
    // check when asked and compares the stored password hash: 0, -4 or -1.
    static int CheckFile(const QString& file, const QString& password, bool quickCheck, QString* why = nullptr);

private:
    bool TakeLock(QString& why);
    void ReleaseLock();
    int Unpack(QString& why);

    QString m_folder;
    QString m_name;
    QString m_password;
    PackState m_state = PackState::NotAvailable;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace px::services
