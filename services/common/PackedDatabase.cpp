#include "services/common/PackedDatabase.h"

#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/crypto/uObjCoding.h"
#include "data/database/DBStatus.h"
#include "data/database/uDbOnlineBackup.h"
#include "platform/LockFiles.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"

#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryFile>
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>

#include <filesystem>

namespace px::services {

namespace {

QString FileKey(const QString& password)
{
    return password.isEmpty() ? DefaultDatenbankPasswort() : password;
}

// A connection of its own, keyed; closed when it goes. It writes nothing, but only a connection that
// may write takes the journal files of a journalled file away when it closes.
struct RawDb {
    sqlite3* db = nullptr;
    ~RawDb()
    {
        if (db)
            sqlite3_close_v2(db);
    }
    bool Open(const QString& file, const QString& key)
    {
        if (db) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return false;
        sqlite3_busy_timeout(db, 2000);
        const QByteArray k = key.toUtf8();
        if (sqlite3_key(db, k.constData(), int(k.size())) != SQLITE_OK)
            return false;
        // A wrong key shows at the first read.
        return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The first column of the first row as text; ok false when the statement fails.
    QString Text(const char* sql, bool& ok, const QString& bind = {})
    {
        ok = false;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            return {};
        if (!bind.isNull()) {
            const QByteArray b = bind.toUtf8();
            sqlite3_bind_text(st, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        QString out;
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            ok = true;
        } else if (rc == SQLITE_DONE) {
            ok = true;
        }
        sqlite3_finalize(st);
        return out;
    }
};

bool Refuse(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

// The data file as the archive's source: its CRC-32 is taken as libzip reads it, so the check of
// the new archive needs no further pass over the file.
struct CrcSource {
    QFile file;
    zip_error_t error;
    quint32 crc = 0;
    zip_uint64_t size = 0;
    bool whole = false;

    static zip_int64_t Callback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto* self = static_cast<CrcSource*>(state);
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            self->crc = quint32(crc32(0, nullptr, 0));
            self->size = 0;
            self->whole = false;
            if (!self->file.open(QIODevice::ReadOnly)) {
                zip_error_set(&self->error, ZIP_ER_OPEN, errno);
                return -1;
            }
            return 0;
        case ZIP_SOURCE_READ: {
            const qint64 n = self->file.read(static_cast<char*>(data), qint64(std::min<zip_uint64_t>(len, 1u << 30)));
            if (n < 0) {
                zip_error_set(&self->error, ZIP_ER_READ, EIO);
                return -1;
            }
            self->crc = quint32(crc32(self->crc, static_cast<const Bytef*>(data), uInt(n)));
            self->size += zip_uint64_t(n);
            self->whole = n == 0;
            return n;
        }
        case ZIP_SOURCE_CLOSE:
            self->file.close();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            const QFileInfo info(self->file.fileName());
            st->size = zip_uint64_t(info.size());
            st->mtime = info.lastModified().toSecsSinceEpoch();
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&self->error, data, len);
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
                                                  ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

// Packs the data file into a new archive beside the old one, reads the new entry back through its
// password (libzip compares each byte read against the stored CRC) and checks that CRC and size
// against those taken while packing; only then does the new archive replace the old one.
bool PackVerified(const QString& dataFile, const QString& archive, const QString& passwordHash, QString& why)
{
    const QByteArray password = DBStatus::ArchivPasswort(passwordHash).toLatin1();
    platform::removeStaleTemps(archive);
    QTemporaryFile temp(platform::ownedTempTemplate(archive));
    if (!temp.open())
        return Refuse(&why, QStringLiteral("Das Archiv \"%1\" kann nicht angelegt werden.").arg(archive));
    temp.close();
    CrcSource source;
    source.file.setFileName(dataFile);
    zip_error_init(&source.error);
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(temp.fileName()).constData(), ZIP_TRUNCATE, &err);
    if (!za) {
        zip_error_fini(&source.error);
        return Refuse(&why, QStringLiteral("Das Archiv \"%1\" kann nicht angelegt werden.").arg(archive));
    }
    zip_source_t* src = zip_source_function(za, &CrcSource::Callback, &source);
    const QByteArray entryName = QFileInfo(dataFile).fileName().toUtf8();
    const zip_int64_t idx = src ? zip_file_add(za, entryName.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (idx < 0 && src)
        zip_source_free(src);
    // A data file is keyed: compressing it gains nothing, so it is stored as it is.
    const bool added = idx >= 0 && zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_STORE, 0) == 0 &&
                       zip_file_set_encryption(za, zip_uint64_t(idx), ZIP_EM_TRAD_PKWARE, password.constData()) == 0;
    if (!added || zip_close(za) != 0) {
        why = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        zip_error_fini(&source.error);
        return false;
    }
    zip_error_fini(&source.error);
    if (!source.whole || zip_uint64_t(QFileInfo(dataFile).size()) != source.size)
        return Refuse(&why, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(dataFile));

    bool same = false;
    if (zip_t* check = zip_open(QFile::encodeName(temp.fileName()).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err)) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_get_num_entries(check, 0) == 1 && zip_stat_index(check, 0, 0, &st) == 0 && (st.valid & ZIP_STAT_CRC) &&
            (st.valid & ZIP_STAT_SIZE) && st.crc == source.crc && st.size == source.size) {
            if (zip_file_t* zf = zip_fopen_index_encrypted(check, 0, 0, password.constData())) {
                QByteArray buffer(256 * 1024, Qt::Uninitialized);
                zip_int64_t n = 0;
                zip_uint64_t total = 0;
                while ((n = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()))) > 0)
                    total += zip_uint64_t(n);
                same = n == 0 && total == source.size;
                zip_fclose(zf);
            }
        }
        zip_discard(check);
    }
    if (!same)
        return Refuse(&why, QStringLiteral("Das Archiv \"%1\" gibt die Datei nicht unverändert wieder.").arg(archive));
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temp.fileName()).toStdString(), QFile::encodeName(archive).toStdString(), ec);
    if (ec)
        return Refuse(&why, QStringLiteral("Das Archiv \"%1\" kann nicht ersetzt werden.").arg(archive));
    temp.setAutoRemove(false);
    return true;
}

// The archive must hold exactly the expected file, with no folder part.
bool ArchiveHoldsOnly(const QString& archive, const QString& entry, QString& why)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!za)
        return Refuse(&why, QStringLiteral("Das Archiv \"%1\" kann nicht gelesen werden.").arg(archive));
    bool ok = zip_get_num_entries(za, 0) == 1;
    if (ok) {
        const char* raw = zip_get_name(za, 0, ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        ok = !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name.compare(entry, Qt::CaseInsensitive) == 0;
    }
    zip_discard(za);
    return ok || Refuse(&why, QStringLiteral("Das Archiv \"%1\" enthält nicht nur die Datei \"%2\".").arg(archive, entry));
}

} // namespace

PackedDatabase::PackedDatabase(QString folder, QString name) : m_folder(std::move(folder)), m_name(std::move(name)) {}

PackedDatabase::~PackedDatabase()
{
    ReleaseLock();
}

QString PackedDatabase::DbFileName() const { return platform::joinPath(m_folder, m_name + QStringLiteral(".pxd")); }
QString PackedDatabase::ArchiveFileName() const { return platform::joinPath(m_folder, m_name + QStringLiteral(".pxz")); }
QString PackedDatabase::LockFileName() const { return DbFileName() + QStringLiteral(".lock"); }
bool PackedDatabase::PackedDbExists() const { return QFileInfo(ArchiveFileName()).isFile(); }
bool PackedDatabase::DbExists() const { return QFileInfo(DbFileName()).isFile(); }
bool PackedDatabase::HoldsLock() const { return m_lock && m_lock->isLocked(); }

QString PackedDatabase::ArchivePassword(const QString& password)
{
    return TObjCoding::MD5DezimalText(HashPasswordDES(FileKey(password)));
}

int PackedDatabase::CheckFile(const QString& file, const QString& password, bool quickCheck, QString* why)
{
    RawDb raw;
    if (!raw.Open(file, FileKey(password)) && !raw.Open(file, DefaultDatenbankPasswort())) {
        Refuse(why, QStringLiteral("Die Datenbank \"%1\" kann nicht geöffnet werden.").arg(file));
        return kFailed;
    }
    bool ok = false;
    if (quickCheck && raw.Text("PRAGMA quick_check", ok) != QLatin1String("ok")) {
        Refuse(why, QStringLiteral("Die Datenbank \"%1\" ist beschädigt.").arg(file));
        return kFailed;
    }
    const QString stored = raw.Text("SELECT Wert FROM Userdaten WHERE Gruppe = 'User' COLLATE NOCASE "
                                    "AND Eintrag = 'Passwort' COLLATE NOCASE",
                                    ok);
    if (!ok) {
        Refuse(why, QStringLiteral("Die Datenbank \"%1\" kann nicht gelesen werden.").arg(file));
        return kFailed;
    }
    if (stored != HashPasswordDES(FileKey(password))) {
        Refuse(why, QStringLiteral("Das Passwort ist nicht korrekt!"));
        return kWrongPassword;
    }
    return kOk;
}

bool PackedDatabase::TakeLock(QString& why)
{
    if (HoldsLock())
        return true;
    m_lock = std::make_unique<QLockFile>(LockFileName());
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0) || (m_lock->error() == QLockFile::LockFailedError && platform::TakeOverUnknownLock(*m_lock, LockFileName())))
        return true;
    m_lock.reset();
    return Refuse(&why, QStringLiteral("Die Datenbank wird von einem anderen Programm verwendet (%1).").arg(LockFileName()));
}

void PackedDatabase::ReleaseLock()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

PackState PackedDatabase::Prepare(const QString& password, int& rc, QString& why)
{
    m_password = password;
    m_state = PackState::NotAvailable;
    rc = kFailed;
    why.clear();
    if (PackedDbExists()) {
        if (DbExists()) {
            // The main program has it open (and keeps its archive meanwhile): use the open file.
            QString locked;
            if (TakeLock(locked)) {
                ReleaseLock();
                why = QStringLiteral("Die Datenbank \"%1\" liegt gepackt und entpackt vor.").arg(m_name);
                return m_state;
            }
            rc = CheckFile(DbFileName(), password, false, &why);
            if (rc == kOk)
                m_state = PackState::Plain;
            return m_state;
        }
        rc = Unpack(why);
        if (rc == kOk)
            m_state = PackState::Unpacked;
        return m_state;
    }
    if (!DbExists()) {
        why = QStringLiteral("Die Datenbank \"%1\" existiert nicht.").arg(DbFileName());
        return m_state;
    }
    rc = CheckFile(DbFileName(), password, false, &why);
    if (rc == kOk)
        m_state = PackState::Plain;
    return m_state;
}

int PackedDatabase::Unpack(QString& why)
{
    if (!TakeLock(why))
        return kFailed;
    const QString archive = ArchiveFileName();
    const QString target = DbFileName();
    if (!ArchiveHoldsOnly(archive, m_name + QStringLiteral(".pxd"), why)) {
        ReleaseLock();
        return kFailed;
    }
    platform::removeStaleTemps(target);
    QTemporaryFile temp(platform::ownedTempTemplate(target));
    if (!temp.open()) {
        ReleaseLock();
        Refuse(&why, QStringLiteral("Im Ordner \"%1\" kann keine Datei angelegt werden.").arg(m_folder));
        return kFailed;
    }
    temp.close();
    const int extracted = DBStatus::ExtractArchiv(archive, HashPasswordDES(FileKey(m_password)), temp.fileName());
    int rc = extracted == 0 ? CheckFile(temp.fileName(), m_password, true, &why)
                            : extracted == kArchivFalschesPasswort ? kWrongPassword : kFailed;
    if (extracted == kArchivFalschesPasswort)
        why = QStringLiteral("Das Passwort ist nicht korrekt!");
    else if (extracted != 0)
        why = QStringLiteral("Das Archiv \"%1\" kann nicht entpackt werden.").arg(archive);
    if (rc == kOk) {
        std::error_code ec;
        std::filesystem::rename(QFile::encodeName(temp.fileName()).toStdString(), QFile::encodeName(target).toStdString(), ec);
        if (ec) {
            rc = kFailed;
            why = QStringLiteral("Die Datei konnte nicht bearbeitet werden!");
        } else {
            temp.setAutoRemove(false);
            // The checked file stands; the archive's place is taken by the next packing.
            QFile::remove(archive);
        }
    }
    if (rc != kOk)
        ReleaseLock();
    return rc;
}

bool PackedDatabase::Repack(QString& why)
{
    switch (m_state) {
    case PackState::Plain:
        return true;
    case PackState::Unpacked:
        break;
    default:
        return Refuse(&why, QStringLiteral("Die Datenbank \"%1\" ist nicht geöffnet.").arg(m_name));
    }
    if (!HoldsLock() && !TakeLock(why))
        return false;
    const QString file = DbFileName();
    bool ok = CheckpointDatendatei(file, QString(), &why)
              && PackVerified(file, ArchiveFileName(), HashPasswordDES(FileKey(m_password)), why);
    if (ok && !QFile::remove(file))
        ok = Refuse(&why, QStringLiteral("Die Datei \"%1\" kann nicht entfernt werden.").arg(file));
    ReleaseLock();
    return ok;
}

} // namespace px::services
