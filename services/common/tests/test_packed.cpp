#include "services/common/PackedDatabase.h"

#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/database/DBStatus.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <zip.h>

#include <gtest/gtest.h>

namespace px::services {
namespace {

const QString kName = QStringLiteral("Haushalt");

struct PackedFixture : ::testing::Test {
    QTemporaryDir dir;
    QString Pxd() const { return dir.filePath(kName + QStringLiteral(".pxd")); }
    QString Pxz() const { return dir.filePath(kName + QStringLiteral(".pxz")); }
    QStringList Listing() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    void SetUp() override { ASSERT_TRUE(test::CopyTestDb(Pxd())); }

    // A user password on the file: its hash in Userdaten, as the main program stores it.
    void SetPassword(const QString& password)
    {
        TDBStatus st;
        ASSERT_TRUE(st.SetUserdatenWert(Pxd(), QStringLiteral("Passwort"), HashPasswordDES(password)));
    }
    // Packs as the main program does (its archive password from the stored hash) and removes the file.
    void PackAsMainProgram(const QString& password)
    {
        const QString hash = HashPasswordDES(password.isEmpty() ? DefaultDatenbankPasswort() : password);
        ASSERT_TRUE(DBStatus::PackArchiv(Pxd(), Pxz(), hash));
        ASSERT_TRUE(QFile::remove(Pxd()));
    }
    // An archive holding the data file under another entry name.
    void PackUnder(const QByteArray& entry)
    {
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(Pxz()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_TRUE(za);
        zip_source_t* src = zip_source_file(za, QFile::encodeName(Pxd()).constData(), 0, -1);
        const zip_int64_t idx = zip_file_add(za, entry.constData(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(idx, 0);
        const QByteArray pw = PackedDatabase::ArchivePassword(QString()).toLatin1();
        zip_file_set_encryption(za, zip_uint64_t(idx), ZIP_EM_TRAD_PKWARE, pw.constData());
        ASSERT_EQ(zip_close(za), 0);
        ASSERT_TRUE(QFile::remove(Pxd()));
    }
};

TEST_F(PackedFixture, PlainFileIsUsedInPlaceAndLeftUnpacked)
{
    PackedDatabase db(dir.path(), kName);
    int rc = 1;
    QString why;
    EXPECT_EQ(db.Prepare(QString(), rc, why), PackState::Plain) << why.toStdString();
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(db.HoldsLock());
    EXPECT_TRUE(db.Repack(why));
    EXPECT_TRUE(QFileInfo::exists(Pxd()));
    EXPECT_FALSE(QFileInfo::exists(Pxz()));
}

TEST_F(PackedFixture, ArchiveIsUnpackedUnderTheLockAndPackedAgainVerified)
{
    SetPassword(QStringLiteral("geheim"));
    const QByteArray original = DBStatus::FileHash(Pxd());
    PackAsMainProgram(QStringLiteral("geheim"));

    PackedDatabase db(dir.path(), kName);
    int rc = 1;
    QString why;
    ASSERT_EQ(db.Prepare(QStringLiteral("geheim"), rc, why), PackState::Unpacked) << why.toStdString();
    EXPECT_EQ(DBStatus::FileHash(Pxd()), original);
    EXPECT_FALSE(QFileInfo::exists(Pxz()));
    EXPECT_TRUE(db.HoldsLock());
    // The main program cannot open the file meanwhile.
    QLockFile main(Pxd() + QStringLiteral(".lock"));
    EXPECT_FALSE(main.tryLock(0));

    ASSERT_TRUE(db.Repack(why)) << why.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Pxd()));
    EXPECT_FALSE(db.HoldsLock());
    EXPECT_EQ(Listing(), QStringList{kName + QStringLiteral(".pxz")});

    // Info-ZIP reads our archive with the main program's password.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-P"), PackedDatabase::ArchivePassword(QStringLiteral("geheim")),
                                          QStringLiteral("-d"), dir.filePath(QStringLiteral("aus")), Pxz()});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
    EXPECT_EQ(DBStatus::FileHash(dir.filePath(QStringLiteral("aus/") + kName + QStringLiteral(".pxd"))), original);
    // So does the main program, and the keyed file is stored as it is.
    const QString back = dir.filePath(QStringLiteral("zurueck.pxd"));
    EXPECT_EQ(DBStatus::ExtractArchiv(Pxz(), HashPasswordDES(QStringLiteral("geheim")), back), 0);
    EXPECT_EQ(DBStatus::FileHash(back), original);
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(Pxz()).constData(), ZIP_RDONLY, &err);
    ASSERT_TRUE(za);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(za, 0, 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_STORE);
    EXPECT_EQ(st.encryption_method, ZIP_EM_TRAD_PKWARE);
    zip_discard(za);
}

TEST_F(PackedFixture, ArchivesOfInfoZipOpenAndTheEmptyPasswordMatchesTheMainProgram)
{
    // Without a user password the file's stored hash is that of the file password.
    const QString stored = HashPasswordDES(DefaultDatenbankPasswort());
    EXPECT_EQ(PackedDatabase::ArchivePassword(QString()), DBStatus::ArchivPasswort(stored));

    QProcess zip;
    zip.setWorkingDirectory(dir.path());
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-P"), PackedDatabase::ArchivePassword(QString()),
                                      kName + QStringLiteral(".pxz"), kName + QStringLiteral(".pxd")});
    ASSERT_TRUE(zip.waitForFinished(30000));
    ASSERT_EQ(zip.exitCode(), 0);
    ASSERT_TRUE(QFile::remove(Pxd()));

    PackedDatabase db(dir.path(), kName);
    int rc = 1;
    QString why;
    EXPECT_EQ(db.Prepare(QString(), rc, why), PackState::Unpacked) << why.toStdString();
}

TEST_F(PackedFixture, RefusedArchivesChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(PackedFixture&)> make;
        const char* password;
        int rc;
    } cases[] = {
        {"both forms present", [](PackedFixture& f) { QFile::copy(f.Pxd(), f.Pxz()); }, "", PackedDatabase::kFailed},
        {"entry with a parent folder", [](PackedFixture& f) { f.PackUnder("../" + kName.toUtf8() + ".pxd"); }, "", PackedDatabase::kFailed},
        {"entry in a sub-folder", [](PackedFixture& f) { f.PackUnder("sub/" + kName.toUtf8() + ".pxd"); }, "", PackedDatabase::kFailed},
        {"entry of another name", [](PackedFixture& f) { f.PackUnder("Anders.pxd"); }, "", PackedDatabase::kFailed},
        {"corrupt archive",
         [](PackedFixture& f) {
             f.PackAsMainProgram(QString());
             QFile a(f.Pxz());
             a.open(QIODevice::ReadWrite);
             a.seek(a.size() / 2);
             a.write(QByteArray(4096, '\0'));
         },
         // Traditional encryption cannot tell a damaged entry from a wrong password.
         "", PackedDatabase::kWrongPassword},
        {"no database inside",
         [](PackedFixture& f) {
             QFile d(f.Pxd());
             d.open(QIODevice::WriteOnly | QIODevice::Truncate);
             d.write(QByteArray(8192, 'q'));
             d.close();
             f.PackAsMainProgram(QString());
         },
         "", PackedDatabase::kFailed},
        {"wrong password",
         [](PackedFixture& f) {
             f.SetPassword(QStringLiteral("geheim"));
             f.PackAsMainProgram(QStringLiteral("geheim"));
         },
         "falsch", PackedDatabase::kWrongPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Pxz());
        QFile::remove(Pxd());
        ASSERT_TRUE(test::CopyTestDb(Pxd()));
        c.make(*this);
        const QStringList before = Listing();
        const QByteArray archive = DBStatus::FileHash(Pxz());
        PackedDatabase db(dir.path(), kName);
        int rc = 0;
        QString why;
        EXPECT_EQ(db.Prepare(QString::fromUtf8(c.password), rc, why), PackState::NotAvailable);
        EXPECT_EQ(rc, c.rc);
        EXPECT_FALSE(why.isEmpty());
        EXPECT_FALSE(db.HoldsLock());
        EXPECT_EQ(Listing(), before);
        EXPECT_EQ(DBStatus::FileHash(Pxz()), archive);
    }
}

TEST_F(PackedFixture, ALiveMainProgramLockKeepsTheFileUnpacked)
{
    QFile::copy(Pxd(), Pxz());
    QLockFile main(Pxd() + QStringLiteral(".lock"));
    ASSERT_TRUE(main.tryLock(0));
    PackedDatabase db(dir.path(), kName);
    int rc = 1;
    QString why;
    // The open file is used where it lies, and never packed.
    EXPECT_EQ(db.Prepare(QString(), rc, why), PackState::Plain) << why.toStdString();
    EXPECT_TRUE(db.Repack(why));
    EXPECT_TRUE(QFileInfo::exists(Pxd()));

    // An archive alone while someone holds the lock is not unpacked.
    ASSERT_TRUE(QFile::remove(Pxd()));
    PackedDatabase other(dir.path(), kName);
    EXPECT_EQ(other.Prepare(QString(), rc, why), PackState::NotAvailable);
    EXPECT_TRUE(why.contains(QStringLiteral(".lock")));
    EXPECT_FALSE(QFileInfo::exists(Pxd()));
}

} // namespace
} // namespace px::services
