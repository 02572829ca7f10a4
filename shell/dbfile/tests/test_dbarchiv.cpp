#include "data/database/DBStatus.h"
#include "data/database/uDzoSchema.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uObjCoding.h"
#include "shell/dbfile/tests/DbFileFixture.h"
#include "platform/TempFiles.h"
#include "shell/dbfile/uDBArchiv.h"
#include "testsupport/Leftovers.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

using namespace px;
using namespace px::shell;
using px::test::DbFileCase;

namespace {

void write(const QString& file, const QByteArray& content)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray unzipP(const QString& archive, const QString& password)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-P"), password, QStringLiteral("-p"), archive});
    p.waitForFinished(60000);
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

void setAge(const QString& file, int minutesAgo)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime));
}

} // namespace

TEST_F(DbFileCase, PackedFileReadsBackWithUnzipAndUnpacksAgain)
{
    const QString path = base(QStringLiteral("haushalt"));
    QByteArray content(300000, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = char((unsigned(i) * 7919u) % 251u);
    write(path + QStringLiteral(".pxd"), content);
    // Leftovers of killed packings (this build's and an older one's) go with the next packing.
    const QString archive = path + QStringLiteral(".pxz");
    ASSERT_TRUE(px::test::MakeOldLeftover(px::test::LeftoverName(platform::ownedTempTemplate(archive), px::test::DeadPid())));
    ASSERT_TRUE(px::test::MakeOldLeftover(base(QStringLiteral(".haushalt.pxz.Qw3rTz"))));

    struct Case {
        const char* name;
        QString hash;
        QString password;
    } cases[] = {
        {"user hash", QStringLiteral("abcdefghijk"), TObjCoding::MD5DezimalText(QStringLiteral("abcdefghijk"))},
        {"no hash", QString(), DefaultArchivPasswort()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PackDatenbankArchiv(path, c.hash));
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".pxd")));
        EXPECT_EQ(unzipP(path + QStringLiteral(".pxz"), c.password), content);
        EXPECT_TRUE(unzipP(path + QStringLiteral(".pxz"), QStringLiteral("falsch")).isEmpty());
        ASSERT_EQ(ExtractDatenbankArchiv(path + QStringLiteral(".pxz"), c.hash), 0);
        EXPECT_EQ(read(path + QStringLiteral(".pxd")), content);
        EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".pxz")));
    }
    // Nothing but the data file and its archive was ever left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("haushalt.pxd"), QStringLiteral("haushalt.pxz")}));
}

TEST_F(DbFileCase, UnpackingNeverReplacesADataFileNorDropsTheArchive)
{
    const QString path = base(QStringLiteral("haushalt"));
    const QByteArray good("die gute Datei");
    write(path + QStringLiteral(".pxd"), good);
    const QByteArray password = DBStatus::ArchivPasswort(QString()).toLatin1();
    struct Case {
        const char* label;
        std::vector<const char*> entries;
    } cases[] = {
        {"garbage entry", {"haushalt.pxd"}},
        {"good name then a bad one", {"haushalt.pxd", "../boese.pxd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(path + QStringLiteral(".pxz")).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_TRUE(za);
        static const char payload[] = "kein echter Inhalt";
        for (const char* name : c.entries) {
            const zip_int64_t idx = zip_file_add(za, name, zip_source_buffer(za, payload, sizeof payload - 1, 0), ZIP_FL_ENC_UTF_8);
            ASSERT_GE(idx, 0);
            ASSERT_EQ(zip_file_set_encryption(za, zip_uint64_t(idx), ZIP_EM_TRAD_PKWARE, password.constData()), 0);
        }
        ASSERT_EQ(zip_close(za), 0);

        EXPECT_LT(ExtractDatenbankArchiv(path + QStringLiteral(".pxz"), QString()), 0);
        EXPECT_EQ(read(path + QStringLiteral(".pxd")), good);
        EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".pxz")));
    }
}

TEST_F(DbFileCase, CraftedArchiveWritesNothingOutsideTheTarget)
{
    QDir(dir.path()).mkpath(QStringLiteral("daten"));
    const QString archive = base(QStringLiteral("daten/haushalt.pxz"));
    const QByteArray password = DBStatus::ArchivPasswort(QString()).toLatin1();
    struct Case {
        const char* label;
        std::vector<const char*> entries;
        bool unpacks;
    } cases[] = {
        {"parent entry first", {"../boese.pxd"}, false},
        {"absolute entry first", {"/tmp/px_boese_absolut.pxd"}, false},
        {"good entry then parent and absolute", {"haushalt.pxd", "../boese.pxd", "/tmp/px_boese_absolut.pxd"}, true},
        {"other name", {"irgendwas.pxd"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(archive);
        QFile::remove(base(QStringLiteral("daten/haushalt.pxd")));
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_TRUE(za);
        static const char payload[] = "kein echter Inhalt";
        for (const char* name : c.entries) {
            zip_source_t* src = zip_source_buffer(za, payload, sizeof payload - 1, 0);
            const zip_int64_t idx = zip_file_add(za, name, src, ZIP_FL_ENC_UTF_8);
            ASSERT_GE(idx, 0);
            ASSERT_EQ(zip_file_set_encryption(za, zip_uint64_t(idx), ZIP_EM_TRAD_PKWARE, password.constData()), 0);
        }
        ASSERT_EQ(zip_close(za), 0);

        const int rc = ExtractDatenbankArchiv(archive, QString());
        EXPECT_EQ(rc >= 0, c.unpacks);
        EXPECT_EQ(QFileInfo::exists(base(QStringLiteral("daten/haushalt.pxd"))), c.unpacks);
        EXPECT_FALSE(QFileInfo::exists(base(QStringLiteral("boese.pxd"))));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/px_boese_absolut.pxd")));
        EXPECT_FALSE(QFileInfo::exists(base(QStringLiteral("daten/irgendwas.pxd"))));
    }
}

TEST_F(DbFileCase, BackupSlots)
{
    const QString data = dir.path() + QStringLiteral("/");
    write(data + QStringLiteral("haushalt.pxd"), "neu");
    const QString backup = base(QStringLiteral("Backup"));
    QDir().mkpath(backup);
    auto slot = [&](int n, const char* ext) { return backup + QStringLiteral("/haushalt~%1%2").arg(n).arg(QLatin1String(ext)); };

    // All three taken: the oldest (slot 2, as .pxz) is replaced and its other form does not remain.
    write(slot(1, ".pxd"), "1");
    write(slot(2, ".pxz"), "2");
    write(slot(3, ".pxd"), "3");
    setAge(slot(1, ".pxd"), 30);
    setAge(slot(2, ".pxz"), 90);
    setAge(slot(3, ".pxd"), 10);
    EXPECT_EQ(WaehleBackupSlot(backup, QStringLiteral("haushalt"), 3), 2);
    ASSERT_TRUE(AutoBackup(data, QStringLiteral("haushalt"), backup, 3));
    EXPECT_EQ(read(slot(2, ".pxd")), "neu");
    EXPECT_FALSE(QFileInfo::exists(slot(2, ".pxz")));
    EXPECT_EQ(read(slot(1, ".pxd")), "1");
    EXPECT_EQ(read(slot(3, ".pxd")), "3");

    // A gap is filled first.
    QFile::remove(slot(2, ".pxd"));
    EXPECT_EQ(WaehleBackupSlot(backup, QStringLiteral("haushalt"), 3), 2);

    // Count 0: nothing written, nothing said.
    const QStringList before = QDir(backup).entryList(QDir::Files);
    EXPECT_TRUE(AutoBackup(data, QStringLiteral("haushalt"), backup, 0));
    EXPECT_EQ(QDir(backup).entryList(QDir::Files), before);
    EXPECT_TRUE(messages().isEmpty());

    // The options lowered the number: the new copy goes into a slot within it, then the copies beyond it go.
    write(slot(4, ".pxz"), "4");
    write(slot(5, ".pxd"), "5");
    write(base(QStringLiteral("Backup/haushalt~extra.pxd")), "fremd");
    ASSERT_TRUE(AutoBackup(data, QStringLiteral("haushalt"), backup, 2));
    EXPECT_EQ(read(slot(2, ".pxd")), "neu");
    for (int n : {3, 4, 5})
        EXPECT_FALSE(QFileInfo::exists(slot(n, ".pxd")) || QFileInfo::exists(slot(n, ".pxz"))) << n;
    EXPECT_TRUE(QFileInfo::exists(base(QStringLiteral("Backup/haushalt~extra.pxd")))) << "only numbered copies are ours";
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(slot(2, ".pxd")) & others, QFileDevice::Permissions()) << "a backup is for its owner only";

    // No source: a warning.
    EXPECT_FALSE(AutoBackup(data, QStringLiteral("fehlt"), backup, 3));
    EXPECT_TRUE(shown(QStringLiteral("Die Quelldatei für das automatische Backup konnte nicht gefunden werden!")));
}

TEST_F(DbFileCase, BackupImHintergrund)
{
    const QString data = dir.path() + QStringLiteral("/");
    QByteArray inhalt(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < inhalt.size(); ++i)
        inhalt[i] = char(i * 31 + i / 4096);
    write(data + QStringLiteral("haushalt.pxd"), inhalt);
    const QString backup = base(QStringLiteral("Backup"));
    const QString slot1 = backup + QStringLiteral("/haushalt~1.pxd");

    // The copy runs on after the call; waiting for it finds it whole under its name and nothing
    // else in the folder (the temporary file took the name).
    ASSERT_TRUE(AutoBackup(data, QStringLiteral("haushalt"), backup, 2, true));
    EXPECT_TRUE(WarteAufAutoBackup());
    EXPECT_EQ(read(slot1), inhalt);
    EXPECT_EQ(QDir(backup).entryList(QDir::Files), QStringList{QStringLiteral("haushalt~1.pxd")});
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(WarteAufAutoBackup()) << "nothing running";

    // A copy that fails in the background is told when it is waited for, and the slot's older copy
    // stays: here the oldest slot's name is taken by a folder.
    const QByteArray ordner = QFile::encodeName(backup + QStringLiteral("/haushalt~2.pxd"));
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(ordner)));
    const struct timespec alt[2] = {{std::time(nullptr) - 7200, 0}, {std::time(nullptr) - 7200, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, ordner.constData(), alt, 0), 0);
    ASSERT_TRUE(AutoBackup(data, QStringLiteral("haushalt"), backup, 2, true));
    EXPECT_FALSE(WarteAufAutoBackup());
    EXPECT_TRUE(shown(QStringLiteral("Während dem automatischen Backup ist ein Fehler aufgetreten, \r\ndie Datenbank konnte nicht gesichert werden.")));
    EXPECT_EQ(read(slot1), inhalt);
}

TEST_F(DbFileCase, SaveAsCopiesOrMovesButNeverOntoItself)
{
    neu(QStringLiteral("haushalt"));
    const QString old = base(QStringLiteral("haushalt"));
    const QByteArray before = read(old + QStringLiteral(".pxd"));
    EXPECT_FALSE(DatenbankSpeichernUnter(old + QStringLiteral(".pxd"), false));
    EXPECT_FALSE(DatenbankSpeichernUnter(base(QStringLiteral("HAUSHALT")), true));
    EXPECT_TRUE(DatabaseOpen);
    EXPECT_EQ(DbState().name, QStringLiteral("haushalt"));
    EXPECT_EQ(read(old + QStringLiteral(".pxd")), before);

    // Moving takes the file's own vault along.
    ASSERT_TRUE(DatenbankSpeichernUnter(base(QStringLiteral("woanders/neu")), true));
    EXPECT_EQ(DbState().name, QStringLiteral("neu"));
    EXPECT_FALSE(QFileInfo::exists(old + QStringLiteral(".pxd")));
    EXPECT_TRUE(QFileInfo::exists(base(QStringLiteral("woanders/neu.pxd"))));
    EXPECT_EQ(ObjUser().GetDatentresorname(), QStringLiteral("neu"));
    EXPECT_EQ(platform::tresor::vaultFile(QStringLiteral("neu")), base(QStringLiteral("woanders/DT/neu.trs")));
    EXPECT_TRUE(platform::tresor::vaultFile(QStringLiteral("haushalt")).isEmpty());
    TresorOpen(false);
    EXPECT_TRUE(TresorIsOpen());

    // Copying keeps the old file.
    ASSERT_TRUE(DatenbankSpeichernUnter(base(QStringLiteral("kopie")), false));
    EXPECT_TRUE(QFileInfo::exists(base(QStringLiteral("woanders/neu.pxd"))) || QFileInfo::exists(base(QStringLiteral("woanders/neu.pxz"))));
    EXPECT_EQ(DbState().name, QStringLiteral("kopie"));
}

TEST_F(DbFileCase, ClosingKeepsAsManyBackupsAsTheOptionsSetAndOnlyTheOwnerReadsTheFiles)
{
    neu(QStringLiteral("haushalt"));
    const QString pxd = base(QStringLiteral("haushalt.pxd"));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(pxd) & others, QFileDevice::Permissions()) << "the working file";
    const QString backup = base(QStringLiteral("Sicherungen"));
    ObjUser().SetBackupPfad(backup);
    ObjUser().SetDatenbankPacken(true);
    ObjUser().SetAnzBackupDateien(0);
    shell::CloseDatenbankUI(false, false);
    EXPECT_TRUE(QDir(backup).entryList({QStringLiteral("haushalt~*")}, QDir::Files).isEmpty()) << "0 means none";
    EXPECT_EQ(QFile::permissions(base(QStringLiteral("haushalt.pxz"))) & others, QFileDevice::Permissions());

    ASSERT_TRUE(shell::DatenbankOeffnen(base(QStringLiteral("haushalt")), QString(), false, false));
    EXPECT_EQ(QFile::permissions(pxd) & others, QFileDevice::Permissions()) << "unpacked again";
    ObjUser().SetAnzBackupDateien(1);
    shell::CloseDatenbankUI(false, false);
    const QStringList copies = QDir(backup).entryList({QStringLiteral("haushalt~*")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(QFile::permissions(backup + QLatin1Char('/') + copies[0]) & others, QFileDevice::Permissions()) << "the automatic backup";
}

TEST_F(DbFileCase, PackingTakesACrashLeftJournalIntoTheArchive)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const QString path = base(QStringLiteral("haushalt"));
    const QString file = path + QStringLiteral(".pxd");
    ASSERT_TRUE(CreateDatenbank(file, QString()));
    EXPECT_EXIT(
        {
            if (!OpenDatenbank(file, QString(), true))
                std::_Exit(3);
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            q->SetSqlText(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp) VALUES (77, 'Giro', 101)"));
            q->ExecSql();
            raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_TRUE(QFileInfo::exists(file + QStringLiteral("-wal")));

    ASSERT_TRUE(PackDatenbankArchiv(path, QString()));
    for (const char* rest : {".pxd", ".pxd-wal", ".pxd-shm"})
        EXPECT_FALSE(QFileInfo::exists(path + QLatin1String(rest))) << rest;
    ASSERT_EQ(ExtractDatenbankArchiv(path + QStringLiteral(".pxz"), QString()), 0);
    ASSERT_TRUE(OpenDatenbank(file, QString(), true));
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 77"));
    q->Open();
    ASSERT_EQ(q->GetRecordCount(), 1) << "the committed row is in the archive";
    EXPECT_EQ(q->GetDataSet()->Field(0).AsString(), QStringLiteral("Giro"));
    q.reset();
    CloseDatenbank();
}

TEST_F(DbFileCase, SaveAsTakesTheDocumentsFolderAlong)
{
    neu(QStringLiteral("haushalt"));
    const QString oldDocs = ObjUser().GetDokumentePfad();
    ASSERT_TRUE(QDir().mkpath(oldDocs + QStringLiteral("Belege/2024")));
    {
        QFile f(oldDocs + QStringLiteral("Belege/2024/rechnung.pdf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 Rechnung");
    }

    // Moving: the folder is in its new default place beside the file, and gone from the old one.
    ASSERT_TRUE(DatenbankSpeichernUnter(base(QStringLiteral("woanders/neu")), true));
    const QString movedDocs = ObjUser().GetDokumentePfad();
    EXPECT_EQ(QDir(movedDocs).absolutePath(), QDir(base(QStringLiteral("woanders/neu.Dokumente"))).absolutePath());
    EXPECT_EQ(read(movedDocs + QStringLiteral("Belege/2024/rechnung.pdf")), QByteArray("%PDF-1.4 Rechnung"));
    EXPECT_FALSE(QFileInfo::exists(oldDocs));

    // Copying: both files have their documents.
    ASSERT_TRUE(DatenbankSpeichernUnter(base(QStringLiteral("kopie")), false));
    EXPECT_EQ(QDir(ObjUser().GetDokumentePfad()).absolutePath(), QDir(base(QStringLiteral("kopie.Dokumente"))).absolutePath());
    EXPECT_EQ(read(ObjUser().GetDokumentePfad() + QStringLiteral("Belege/2024/rechnung.pdf")), QByteArray("%PDF-1.4 Rechnung"));
    EXPECT_TRUE(QFileInfo::exists(movedDocs + QStringLiteral("Belege/2024/rechnung.pdf")));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
}
