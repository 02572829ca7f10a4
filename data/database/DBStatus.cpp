#include "data/database/DBStatus.h"

#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/crypto/uObjCoding.h"
#include "data/database/uZipEntry.h"
#include "data/sql/uVXEngine.h"
#include "base/MsgBox.h"
#include "base/ProgramPaths.h"
#include "platform/TempFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>
#include <zip.h>

namespace px {

namespace {

const QString kUndefinierterFehler = QStringLiteral("Undefinierter Fehler beim Öffnen der Datenbank!");
const QString kMeldungOk = QStringLiteral("Das Passwort ist OK!");
const QString kMeldungFalsch = QStringLiteral("Das Passwort ist nicht korrekt!");

TVXParam textParam(const QString& name, const QString& value)
{
    TVXParam p;
    p.name = name;
    p.type = TFieldType::ftString;
    p.value = TVXValue(QString(value));
    p.bound = true;
    return p;
}

bool unsafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
        || (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return true;
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

enum class Unpack { Ok, WrongPassword, Failed };

// Writes entry 0 of the open archive with the password into the target, refusing more than
// maxBytes (a small archive can hold an entry of gigabytes).
Unpack unpackEntry(zip_t* za, const QByteArray& password, const QString& target, qint64 maxBytes)
{
    if (!ZipEntryReadable(za, 0))
        return Unpack::Failed;
    zip_file_t* zf = zip_fopen_index_encrypted(za, 0, 0, password.constData());
    if (!zf) {
        const int ze = zip_error_code_zip(zip_get_error(za));
        return (ze == ZIP_ER_WRONGPASSWD || ze == ZIP_ER_NOPASSWD) ? Unpack::WrongPassword : Unpack::Failed;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        zip_fclose(zf);
        return Unpack::Failed;
    }
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    Unpack result = Unpack::Ok;
    qint64 written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0) {
            const int ze = zip_error_code_zip(zip_file_get_error(zf));
            result = ZipReadErrorMeansWrongPassword(ze) ? Unpack::WrongPassword : Unpack::Failed;
            break;
        }
        if (n == 0)
            break;
        written += n;
        if (written > maxBytes || out.write(buffer.constData(), n) != n) {
            result = Unpack::Failed;
            break;
        }
    }
    zip_fclose(zf);
    if (result != Unpack::Ok) {
        out.cancelWriting();
        return result;
    }
    return out.commit() ? Unpack::Ok : Unpack::Failed;
}

} // namespace

namespace DBStatus {

qint64 MaxUnpackedSize(qint64 archiveSize)
{
    // Data files are keyed and hardly compress; a hundredfold leaves room for older ones.
    return std::max<qint64>(kMinUnpackLimit, archiveSize * 100);
}

QString ArchivPasswort(const QString& passwordHash)
{
    return passwordHash.isEmpty() ? DefaultArchivPasswort() : TObjCoding::MD5DezimalText(passwordHash);
}

QByteArray FileHash(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

namespace {

// The hash of the one entry of an archive read back with the password; empty when it does not read.
QByteArray entryHash(const QString& archive, const QByteArray& password)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!za)
        return {};
    QByteArray result;
    if (zip_get_num_entries(za, 0) == 1 && ZipEntryReadable(za, 0)) {
        if (zip_file_t* zf = zip_fopen_index_encrypted(za, 0, 0, password.constData())) {
            QCryptographicHash h(QCryptographicHash::Sha256);
            QByteArray buf(64 * 1024, Qt::Uninitialized);
            zip_int64_t n = 0;
            while ((n = zip_fread(zf, buf.data(), zip_uint64_t(buf.size()))) > 0)
                h.addData(QByteArrayView(buf.constData(), n));
            if (n == 0)
                result = h.result();
            zip_fclose(zf);
        }
    }
    zip_discard(za);
    return result;
}

} // namespace

bool PackArchiv(const QString& dataFile, const QString& archive, const QString& passwordHash, QString* why)
{
    auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    const QByteArray password = ArchivPasswort(passwordHash).toLatin1();
    const QByteArray sourceHash = FileHash(dataFile);
    if (sourceHash.isEmpty())
        return fail(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(dataFile));

    platform::removeStaleTemps(archive);
    QTemporaryFile temp(platform::ownedTempTemplate(archive));
    if (!temp.open())
        return fail(QStringLiteral("Das Archiv \"%1\" kann nicht angelegt werden.").arg(archive));
    temp.close();
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(temp.fileName()).constData(), ZIP_TRUNCATE, &err);
    if (!za)
        return fail(QStringLiteral("Das Archiv \"%1\" kann nicht angelegt werden.").arg(archive));
    zip_source_t* src = zip_source_file(za, QFile::encodeName(dataFile).constData(), 0, -1);
    const QByteArray entryName = QFileInfo(dataFile).fileName().toUtf8();
    zip_int64_t idx = src ? zip_file_add(za, entryName.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (idx < 0 && src)
        zip_source_free(src);
    const bool ok = idx >= 0 && zip_file_set_encryption(za, zip_uint64_t(idx), ZIP_EM_TRAD_PKWARE, password.constData()) == 0;
    if (!ok || zip_close(za) != 0) {
        const QString reason = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        return fail(reason);
    }
    if (entryHash(temp.fileName(), password) != sourceHash)
        return fail(QStringLiteral("Das Archiv \"%1\" gibt die Datei nicht unverändert wieder.").arg(archive));
    if (QFileInfo::exists(archive) && !QFile::remove(archive))
        return fail(QStringLiteral("Das Archiv \"%1\" kann nicht ersetzt werden.").arg(archive));
    if (!temp.rename(archive))
        return fail(QStringLiteral("Das Archiv \"%1\" kann nicht ersetzt werden.").arg(archive));
    temp.setAutoRemove(false);
    return true;
}

int ExtractArchiv(const QString& archive, const QString& passwordHash, const QString& targetFile)
{
    if (!QFileInfo::exists(archive))
        return -1;
    const QString target = targetFile.isEmpty() ? ChangeDbExt(archive, QStringLiteral(".pxd")) : targetFile;
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!za)
        return -1;
    int result = -1;
    const qint64 limit = MaxUnpackedSize(QFileInfo(archive).size());
    zip_stat_t st;
    zip_stat_init(&st);
    const bool tooLarge = zip_stat_index(za, 0, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(limit);
    if (zip_get_num_entries(za, 0) >= 1 && !tooLarge) {
        const char* name = zip_get_name(za, 0, ZIP_FL_ENC_GUESS);
        if (name && !unsafeEntryName(QString::fromUtf8(name))) {
            const QString first = ArchivPasswort(passwordHash);
            Unpack u = unpackEntry(za, first.toLatin1(), target, limit);
            const QString fallback = DefaultArchivPasswort();
            if (u != Unpack::Ok && first != fallback) {
                const Unpack zweiter = unpackEntry(za, fallback.toLatin1(), target, limit);
                // Either password refused counts as a wrong password, whatever the other one did.
                if (zweiter == Unpack::Ok || u != Unpack::WrongPassword)
                    u = zweiter;
            }
            result = u == Unpack::Ok ? 0 : u == Unpack::WrongPassword ? kArchivFalschesPasswort : -1;
        }
    }
    zip_discard(za);
    return result;
}

} // namespace DBStatus

TDBStatus::TDBStatus() = default;

TDBStatus::~TDBStatus()
{
    Disconnect();
}

void TDBStatus::Disconnect()
{
    if (m_database && m_database->IsOpen())
        m_database->Close();
    m_database.reset();
}

void TDBStatus::Connect(const QString& dataFile, const QString& password)
{
    Disconnect();
    // The engine would create a missing file; a status check must not.
    if (!QFileInfo(dataFile).isFile())
        throw EngineFailure(-1, QStringLiteral("Die Datei \"%1\" existiert nicht.").arg(dataFile), false);
    // A file is keyed with its user's password, or with the data-file password when it has none.
    m_database = CreateJetEngine();
    const QString fallback = DefaultDatenbankPasswort();
    const QString key = password.isEmpty() ? fallback : password;
    try {
        m_database->Open(dataFile, QString(), key);
    } catch (const EngineFailure&) {
        if (key == fallback)
            throw;
        m_database->Open(dataFile, QString(), fallback);
    }
}

void TDBStatus::Check(const QString& path, const QString& password, bool keepUnpacked, int& status, QString& message,
                      QString& version)
{
    version.clear();
    status = kFehler;
    message = kUndefinierterFehler;
    const QString base = ChangeDbExt(path, QString());
    const QString archive = base + QStringLiteral(".pxz");
    const QString dataFile = base + QStringLiteral(".pxd");
    QString checked = dataFile;
    // An archive is unpacked under a name of its own and checked there. To be kept, it is unpacked
    // beside the data file and takes its place (and the archive goes) only when it opened as a
    // data file with the password. A check that keeps nothing leaves the folder as it was.
    std::unique_ptr<QTemporaryFile> unpacked;
    if (QFileInfo::exists(archive)) {
        if (keepUnpacked)
            platform::removeStaleTemps(dataFile);
        unpacked = keepUnpacked ? std::make_unique<QTemporaryFile>(platform::ownedTempTemplate(dataFile))
                                : std::make_unique<QTemporaryFile>();
        if (!unpacked->open())
            return;
        unpacked->close();
        checked = unpacked->fileName();
        const int rc = DBStatus::ExtractArchiv(archive, HashPasswordDES(password), checked);
        if (rc == kArchivFalschesPasswort) {
            status = kPasswortFalsch;
            message = kMeldungFalsch;
        }
        if (rc < 0)
            return;
    }
    CheckFile(checked, password, status, message, version);
    if (!unpacked || !keepUnpacked || status != kPasswortOk)
        return;
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(checked).toStdString(), QFile::encodeName(dataFile).toStdString(), ec);
    if (ec) {
        status = kFehler;
        message = kUndefinierterFehler;
        return;
    }
    unpacked->setAutoRemove(false);
    QFile::remove(archive);
}

void TDBStatus::CheckFile(const QString& dataFile, const QString& password, int& status, QString& message, QString& version)
{
    struct Cleanup {
        TDBStatus* self;
        ~Cleanup() { self->Disconnect(); }
    } cleanup{this};

    try {
        Connect(dataFile, password);
        auto q = m_database->CreateQuery();
        q->SetSql(QStringLiteral("SELECT DBVersion FROM Version"));
        q->Prepare();
        TVXDataSet ds;
        q->Fetch(ds, {});
        if (ds.RecordCount() > 0) {
            ds.First();
            version = ds.Field(0).AsString();
        }
    } catch (const std::exception&) {
        return;
    }

    try {
        auto q = m_database->CreateQuery();
        q->SetSql(QStringLiteral("SELECT Gruppe, Eintrag, Wert FROM Userdaten"));
        q->Prepare();
        TVXDataSet ds;
        q->Fetch(ds, {});
        QString stored;
        for (int row = 0; row < ds.RecordCount(); ++row) {
            if (ds.FieldAt(row, 0).AsString().compare(QLatin1String("User"), Qt::CaseInsensitive) == 0
                && ds.FieldAt(row, 1).AsString().compare(QLatin1String("Passwort"), Qt::CaseInsensitive) == 0) {
                stored = ds.FieldAt(row, 2).AsString();
                break;
            }
        }
        const QString given = password.isEmpty() ? DefaultDatenbankPasswort() : password;
        if (stored == HashPasswordDES(given)) {
            status = kPasswortOk;
            message = kMeldungOk;
        } else {
            status = kPasswortFalsch;
            message = kMeldungFalsch;
        }
    } catch (const std::exception&) {
        // A table that cannot be read leaves the undefined failure standing.
    }
}

bool TDBStatus::SetUserdatenWert(const QString& path, const QString& entry, const QString& value)
{
    try {
        Connect(ChangeDbExt(path, QStringLiteral(".pxd")), QString());
        auto q = m_database->CreateQuery();
        q->SetSql(QStringLiteral("UPDATE Userdaten SET Wert = :pWert WHERE (Gruppe = \"User\") AND (Eintrag = :pEintrag)"));
        q->Prepare();
        q->Exec({textParam(QStringLiteral("pWert"), value), textParam(QStringLiteral("pEintrag"), entry)});
        Disconnect();
        return true;
    } catch (const std::exception&) {
        Disconnect();
        return false;
    }
}

bool TDBStatus::ExecuteSql(const QString& path, const QString& sql)
{
    try {
        Connect(ChangeDbExt(path, QStringLiteral(".pxd")), QString());
        auto q = m_database->CreateQuery();
        q->SetSql(sql);
        q->Prepare();
        q->Exec({});
        Disconnect();
        return true;
    } catch (const std::exception&) {
        Disconnect();
        return false;
    }
}

namespace {
// The module of RunDBStatus: kept for the next call when a check raised.
std::unique_ptr<TDBStatus>& statusModule()
{
    static std::unique_ptr<TDBStatus> module;
    return module;
}
} // namespace

void RunDBStatus(const QString& path, const QString& password, bool keepUnpacked, int& status, QString& message,
                 QString& version)
{
    auto& module = statusModule();
    if (!module)
        module = std::make_unique<TDBStatus>();
    try {
        module->Check(path, password, keepUnpacked, status, message, version);
    } catch (const std::exception&) {
        MsgBox(message, mtError, mbOk);
        return;
    }
    module.reset();
}

bool SetUserdatenWert(const QString& path, const QString& entry, const QString& value)
{
    TDBStatus module;
    return module.SetUserdatenWert(path, entry, value);
}

bool ExecuteSqlInDatendatei(const QString& path, const QString& sql)
{
    TDBStatus module;
    return module.ExecuteSql(path, sql);
}

} // namespace px
