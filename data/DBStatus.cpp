#include "data/DBStatus.h"

#include "data/uDefaultPasswords.h"
#include "data/uDesCrypt.h"
#include "data/uObjCoding.h"
#include "data/uVXEngine.h"
#include "shell/base/MsgBox.h"
#include "shell/base/ProgramPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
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

// Writes entry 0 of the open archive with the password into the target.
Unpack unpackEntry(zip_t* za, const QByteArray& password, const QString& target)
{
    zip_file_t* zf = zip_fopen_index_encrypted(za, 0, 0, password.constData());
    if (!zf) {
        const int ze = zip_error_code_zip(zip_get_error(za));
        return (ze == ZIP_ER_WRONGPASSWD || ze == ZIP_ER_NOPASSWD) ? Unpack::WrongPassword : Unpack::Failed;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        zip_fclose(zf);
        return Unpack::Failed;
    }
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    Unpack result = Unpack::Ok;
    for (;;) {
        const zip_int64_t n = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0) {
            // Traditional encryption checks one byte of the password only; a wrong one that passes
            // it shows as a checksum error.
            const int ze = zip_error_code_zip(zip_file_get_error(zf));
            result = (ze == ZIP_ER_CRC || ze == ZIP_ER_WRONGPASSWD) ? Unpack::WrongPassword : Unpack::Failed;
            break;
        }
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n) {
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

QString ArchivPasswort(const QString& passwordHash)
{
    return passwordHash.isEmpty() ? DefaultArchivPasswort() : TObjCoding::MD5DezimalText(passwordHash);
}

int ExtractArchiv(const QString& archive, const QString& passwordHash, bool deleteArchive, const QString& targetFile)
{
    if (!QFileInfo::exists(archive))
        return -1;
    const QString target = targetFile.isEmpty() ? ChangeDbExt(archive, QStringLiteral(".pxd")) : targetFile;
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!za)
        return -1;
    int result = -1;
    if (zip_get_num_entries(za, 0) >= 1) {
        const char* name = zip_get_name(za, 0, ZIP_FL_ENC_GUESS);
        if (name && !unsafeEntryName(QString::fromUtf8(name))) {
            const QString first = ArchivPasswort(passwordHash);
            Unpack u = unpackEntry(za, first.toLatin1(), target);
            const QString fallback = DefaultArchivPasswort();
            if (u != Unpack::Ok && first != fallback)
                u = unpackEntry(za, fallback.toLatin1(), target);
            result = u == Unpack::Ok ? 0 : u == Unpack::WrongPassword ? kArchivFalschesPasswort : -1;
        }
    }
    zip_discard(za);
    if (result == 0 && deleteArchive && QFileInfo::exists(target) && !QFile::remove(archive))
        result = -1;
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

void TDBStatus::Connect(const QString& dataFile)
{
    Disconnect();
    m_dataFile = dataFile;
    // The engine would create a missing file; a status check must not.
    if (!QFileInfo(dataFile).isFile())
        throw EngineFailure(-1, QStringLiteral("Die Datei \"%1\" existiert nicht.").arg(dataFile), false);
    m_database = CreateJetEngine();
    m_database->Open(dataFile, QString(), DefaultDatenbankPasswort());
}

void TDBStatus::Check(const QString& path, const QString& password, bool keepUnpacked, int& status, QString& message,
                      QString& version)
{
    version.clear();
    status = kFehler;
    message = kUndefinierterFehler;
    const QString base = ChangeDbExt(path, QString());
    const QString archive = base + QStringLiteral(".pxz");
    QString dataFile = base + QStringLiteral(".pxd");
    // A check that keeps nothing unpacks into a folder of its own: a data file beside the archive
    // stays untouched.
    std::unique_ptr<QTemporaryDir> scratch;
    if (QFileInfo::exists(archive)) {
        if (!keepUnpacked) {
            scratch = std::make_unique<QTemporaryDir>();
            if (!scratch->isValid())
                return;
            dataFile = scratch->filePath(QFileInfo(dataFile).fileName());
        }
        const int rc = DBStatus::ExtractArchiv(archive, HashPasswordDES(password), keepUnpacked,
                                               keepUnpacked ? QString() : dataFile);
        if (rc == kArchivFalschesPasswort) {
            status = kPasswortFalsch;
            message = kMeldungFalsch;
        }
        if (rc < 0)
            return;
    }
    struct Cleanup {
        TDBStatus* self;
        ~Cleanup() { self->Disconnect(); }
    } cleanup{this};

    try {
        Connect(dataFile);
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
        Connect(ChangeDbExt(path, QStringLiteral(".pxd")));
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
        Connect(ChangeDbExt(path, QStringLiteral(".pxd")));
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
