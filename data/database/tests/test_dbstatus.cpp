// The status check of a data file that is not open: plain and packed files, passwords, unpacking.
#include "data/jet/tests/JetFixture.h"
#include "data/database/DBStatus.h"
#include "data/crypto/uDesCrypt.h"
#include "data/crypto/uObjCoding.h"
#include "base/MsgBox.h"
#include "testsupport/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <zip.h>

using namespace px;

namespace {

// A data file at "<dir>/<name>.pxd" with the default file password, a version and the stored
// hash of the user's password.
void makeDataFile(const QString& file, const QString& version, const QString& userPassword)
{
    // Callers pass a path where no data file exists yet, so this connection creates the file, with
    // the given password as its file password.
    auto db = test::ConnectJet(QStringLiteral("ADO"), file, QStringLiteral("7K5r9W3d6"));
    // A failed ASSERT leaves just this helper. The calling test goes on and fails at its own
    // expectations.
    ASSERT_TRUE(db);
    auto run = [&](const QString& sql) {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(sql);
        q->ExecSql();
    };
    run(QStringLiteral("CREATE TABLE Version (VersionID INTEGER PRIMARY KEY, DBVersion TEXT(10))"));
    run(QStringLiteral("INSERT INTO Version (VersionID, DBVersion) VALUES (1, \"%1\")").arg(version));
    run(QStringLiteral("CREATE TABLE Userdaten (ID INTEGER PRIMARY KEY, Gruppe TEXT(50), Eintrag TEXT(50), Wert VARCHAR(255))"));
    // Same Eintrag as the next row but another Gruppe: a lookup that ignored Gruppe could pick up
    // "x" instead of the stored hash.
    run(QStringLiteral("INSERT INTO Userdaten (ID, Gruppe, Eintrag, Wert) VALUES (1, \"Drucken\", \"Passwort\", \"x\")"));
    // No user password is stored as the hash of the default password, not as an empty entry. That
    // is why an empty and a typed default password both give status 0.
    run(QStringLiteral("INSERT INTO Userdaten (ID, Gruppe, Eintrag, Wert) VALUES (2, \"User\", \"Passwort\", \"%1\")")
            .arg(HashPasswordDES(userPassword.isEmpty() ? QStringLiteral("7K5r9W3d6") : userPassword)));
}

// Packs the data file with the zip tool (traditional encryption) and removes it.
void pack(const QString& dataFile, const QString& archivePassword)
{
    const QString archive = QFileInfo(dataFile).path() + QLatin1Char('/') + QFileInfo(dataFile).completeBaseName() + QStringLiteral(".pxz");
    QProcess zip;
    // -j drops the folder, so the entry is called plainly "Haushalt.pxd". The arguments go in as a
    // list without a shell, so special characters in the password need no quoting.
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-P"), archivePassword, archive, dataFile});
    ASSERT_TRUE(zip.waitForFinished());
    ASSERT_EQ(zip.exitCode(), 0);
    ASSERT_TRUE(QFile::remove(dataFile));
}

QString readUserWert(const QString& file, const QString& entry)
{
    auto db = test::ConnectJet(QStringLiteral("ADO"), file, QStringLiteral("7K5r9W3d6"));
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Wert FROM Userdaten WHERE Gruppe = \"User\" AND Eintrag = :e"));
    q->SetParam(QStringLiteral("e"), entry, TFieldType::ftString);
    q->Open();
    // The marker tells a missing row from a row whose Wert is empty.
    return q->GetRecordCount() > 0 ? q->FieldByName(QStringLiteral("Wert")).AsString() : QStringLiteral("<none>");
}

struct Result {
    // No test expects 99, so a check that left the status unset would be noticed.
    int status = 99;
    QString message, version;
};

Result check(const QString& path, const QString& password, bool keep)
{
    Result r;
    RunDBStatus(path, password, keep, r.status, r.message, r.version);
    return r;
}

} // namespace

// Each test gets its own fixture and so its own temporary home. base() has no extension: passing
// it leaves the check to find the .pxd or the .pxz itself, while pxd() names the plain file
// directly.
class DBStatusTest : public ::testing::Test {
protected:
    test::TempHome home;
    QString base() const { return home.file(QStringLiteral("Haushalt")); }
    QString pxd() const { return base() + QStringLiteral(".pxd"); }
    QString pxz() const { return base() + QStringLiteral(".pxz"); }
};

TEST_F(DBStatusTest, PlainFilePasswords)
{
    makeDataFile(pxd(), QStringLiteral("7.12"), QString());
    Result r = check(pxd(), QString(), false);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.message, QStringLiteral("Das Passwort ist OK!"));
    EXPECT_EQ(r.version, QStringLiteral("7.12"));
    // The default password typed out is the same as none.
    EXPECT_EQ(check(base(), QStringLiteral("7K5r9W3d6"), false).status, 0);
    // A wrong password still reports the version, so the file was opened and read before the
    // stored hash refused the password.
    r = check(pxd(), QStringLiteral("falsch"), false);
    EXPECT_EQ(r.status, -4);
    EXPECT_EQ(r.message, QStringLiteral("Das Passwort ist nicht korrekt!"));
    EXPECT_EQ(r.version, QStringLiteral("7.12"));
}

TEST_F(DBStatusTest, MissingOrForeignFileIsUndefinedFailure)
{
    Result r = check(pxd(), QString(), false);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.message, QStringLiteral("Undefinierter Fehler beim Öffnen der Datenbank!"));
    EXPECT_TRUE(r.version.isEmpty());
    // Connecting can create a file, as makeDataFile shows; a status check on a missing path must
    // not leave one behind.
    EXPECT_FALSE(QFileInfo::exists(pxd()));

    QFile f(pxd());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keine Datenbank");
    f.close();
    EXPECT_EQ(check(pxd(), QString(), false).status, -1);
}

TEST_F(DBStatusTest, PackedFileWithUserPassword)
{
    makeDataFile(pxd(), QStringLiteral("6.04"), QStringLiteral("geheim"));
    // With a user password the archive password is derived from that password's hash, so "anders"
    // already fails at the archive. That too must come out as -4, like a wrong password on a plain
    // file.
    pack(pxd(), TObjCoding::MD5DezimalText(HashPasswordDES(QStringLiteral("geheim"))));

    Result r = check(base(), QStringLiteral("anders"), false);
    EXPECT_EQ(r.status, -4);
    EXPECT_EQ(r.message, QStringLiteral("Das Passwort ist nicht korrekt!"));
    EXPECT_FALSE(QFileInfo::exists(pxd()));

    r = check(base(), QStringLiteral("geheim"), false);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.version, QStringLiteral("6.04"));
    EXPECT_FALSE(QFileInfo::exists(pxd()));
    EXPECT_TRUE(QFileInfo::exists(pxz()));

    // With keep set, the unpacked data file takes the place of the archive; without it, as above,
    // the archive stays and no .pxd remains.
    r = check(base(), QStringLiteral("geheim"), true);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(QFileInfo::exists(pxd()));
    EXPECT_FALSE(QFileInfo::exists(pxz()));
}

TEST_F(DBStatusTest, PackedFileWithoutPasswordAndFileBesideIt)
{
    makeDataFile(pxd(), QStringLiteral("7.12"), QString());
    pack(pxd(), QStringLiteral("Wr7!pxd3Zt58qe%6vhcsfgaq"));
    // An older data file beside the archive must survive a check that keeps nothing.
    QFile beside(pxd());
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.write("alt");
    beside.close();

    Result r = check(base(), QString(), false);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.version, QStringLiteral("7.12"));
    // A typed password opens the archive through the built-in archive password as well; the
    // stored hash then decides.
    r = check(base(), QStringLiteral("geheim"), false);
    // The version in the next line can be read only from the unpacked file, so the -4 comes from
    // the stored hash and not from the archive.
    EXPECT_EQ(r.status, -4);
    EXPECT_EQ(r.version, QStringLiteral("7.12"));
    ASSERT_TRUE(beside.open(QIODevice::ReadOnly));
    EXPECT_EQ(beside.readAll(), QByteArray("alt"));
}

TEST_F(DBStatusTest, ArchiveEntryNamesAreNotTrusted)
{
    struct Case { const char* name; int expected; };
    const Case cases[] = {{"../boese.pxd", -1}, {"/tmp/boese.pxd", -1}, {"unterordner/Haushalt.pxd", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pxd());
        int err = 0;
        // ZIP_TRUNCATE drops the archive of the previous round, so each archive holds exactly one
        // entry.
        zip_t* za = zip_open(QFile::encodeName(pxz()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(za, nullptr);
        static const char content[] = "inhalt";
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so it must live until then. The size leaves out the terminating zero: 6
        // bytes.
        zip_source_t* src = zip_source_buffer(za, content, sizeof content - 1, 0);
        ASSERT_GE(zip_file_add(za, c.name, src, ZIP_FL_ENC_UTF_8), 0);
        ASSERT_EQ(zip_close(za), 0);
        // Unpacking alone does not look at the content, so "inhalt" is good enough for 0. The
        // entry in a subfolder loses its folder and lands as Haushalt.pxd beside the archive; the
        // other two names are refused with -1.
        EXPECT_EQ(DBStatus::ExtractArchiv(pxz(), QString()), c.expected);
        EXPECT_EQ(QFileInfo::exists(pxd()), c.expected == 0);
        EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("../boese.pxd"))));
    }
}

TEST_F(DBStatusTest, UserdatenWertAndStatements)
{
    makeDataFile(pxd(), QStringLiteral("7.12"), QString());
    // The quotes and the semicolon would end the literal if the value were pasted into the SQL
    // text; it has to come back character for character.
    const QString value = QStringLiteral("ein \"zitierter\" Wert; DROP TABLE Version");
    EXPECT_TRUE(SetUserdatenWert(pxd(), QStringLiteral("Passwort"), value));
    EXPECT_EQ(readUserWert(pxd(), QStringLiteral("Passwort")), value);

    EXPECT_TRUE(ExecuteSqlInDatendatei(base(), QStringLiteral("UPDATE Version SET DBVersion=\"7.11\"")));
    EXPECT_EQ(check(pxd(), QString(), false).version, QStringLiteral("7.11"));
    EXPECT_FALSE(ExecuteSqlInDatendatei(pxd(), QStringLiteral("UPDATE GibtsNicht SET X=1")));
    EXPECT_FALSE(SetUserdatenWert(home.file(QStringLiteral("fehlt.pxd")), QStringLiteral("Passwort"), value));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("fehlt.pxd"))));
}

namespace {

// An archive "<dir>/Haushalt.pxz" with the bytes as its one entry, under the built-in archive password.
void packBytes(const QString& archive, const QByteArray& bytes)
{
    QTemporaryDir work;
    const QString entry = work.filePath(QStringLiteral("Haushalt.pxd"));
    QFile f(entry);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // The zip tool adds to an existing archive, so the old one must go first to keep a single
    // entry.
    QFile::remove(archive);
    QProcess zip;
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-P"),
                                      QStringLiteral("Wr7!pxd3Zt58qe%6vhcsfgaq"), archive, entry});
    ASSERT_TRUE(zip.waitForFinished(60000));
    ASSERT_EQ(zip.exitCode(), 0);
}

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(DBStatusTest, KeepUnpackedReplacesTheDataFileOnlyWithAVerifiedOne)
{
    // The archive's entry in each case, built from a data file elsewhere.
    QTemporaryDir other;
    const QString withPassword = other.filePath(QStringLiteral("a.pxd"));
    makeDataFile(withPassword, QStringLiteral("7.12"), QStringLiteral("geheim"));
    const QString foreignKey = other.filePath(QStringLiteral("b.pxd"));
    {
        // A real database under another file password. The block ends the query and the connection
        // before the file's bytes are read below.
        auto db = test::ConnectJet(QStringLiteral("ADO"), foreignKey, QStringLiteral("fremd"));
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(QStringLiteral("CREATE TABLE Version (DBVersion TEXT(10))"));
        q->ExecSql();
    }
    const QString newer = other.filePath(QStringLiteral("c.pxd"));
    makeDataFile(newer, QStringLiteral("7.13"), QString());

    struct Case {
        const char* name;
        QByteArray entry;
        int status;
        bool replaces;
    };
    const Case cases[] = {
        {"no database", QByteArray("kein Datenbankinhalt"), -1, false},
        {"another key", bytesOf(foreignKey), -1, false},
        {"other user's password", bytesOf(withPassword), -4, false},
        {"good", bytesOf(newer), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "good" case replaces the data file, so each round builds a new one. Its version 7.12
        // differs from the 7.13 of the good entry, which shows whose version is reported.
        QFile::remove(pxd());
        makeDataFile(pxd(), QStringLiteral("7.12"), QString());
        const QByteArray before = bytesOf(pxd());
        packBytes(pxz(), c.entry);

        // The file beside the archive would accept the empty password. A status of -4 or -1
        // therefore shows that the archive's entry was judged, not that file.
        const Result r = check(base(), QString(), true);
        EXPECT_EQ(r.status, c.status);
        if (c.replaces) {
            EXPECT_EQ(r.version, QStringLiteral("7.13"));
            EXPECT_EQ(bytesOf(pxd()), c.entry);
            EXPECT_FALSE(QFileInfo::exists(pxz()));
        } else {
            EXPECT_EQ(bytesOf(pxd()), before) << "the data file beside the archive is untouched";
            EXPECT_TRUE(QFileInfo::exists(pxz())) << "the archive stays while its entry is not verified";
        }
        // The pattern and the Hidden flag also catch temporary files named after the data file.
        // One file is left after a replacement (.pxd), two otherwise (.pxd and .pxz).
        EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*Haushalt*")}, QDir::Files | QDir::Hidden).size(),
                  c.replaces ? 1 : 2) << "no unpacked file is left behind";
    }
}

TEST_F(DBStatusTest, UnpackingStopsAtItsLimit)
{
    makeDataFile(pxd(), QStringLiteral("7.12"), QString());
    const QByteArray before = bytesOf(pxd());
    // A few hundred kilobytes that unpack to more than the limit.
    packBytes(pxz(), QByteArray(DBStatus::kMinUnpackLimit + 1, '\0'));
    // Makes sure that the limit is tested on the unpacked size: the archive itself stays below one
    // megabyte.
    ASSERT_LT(QFileInfo(pxz()).size(), 1024 * 1024);

    const QString target = home.file(QStringLiteral("entpackt.pxd"));
    EXPECT_EQ(DBStatus::ExtractArchiv(pxz(), QString(), target), -1);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo::exists(pxz()));

    EXPECT_EQ(check(base(), QString(), true).status, -1);
    EXPECT_EQ(bytesOf(pxd()), before);
    EXPECT_TRUE(QFileInfo::exists(pxz()));
}

// Traditional encryption checks one byte of the password: one wrong password in 256 passes that check
// and fails only while the entry is read. It is still a wrong password, not a damaged file.
TEST_F(DBStatusTest, WrongPasswordPastTheCheckByteIsAWrongPassword)
{
    const QString richtig = DBStatus::ArchivPasswort(HashPasswordDES(QStringLiteral("richtig")));
    const QString standard = DBStatus::ArchivPasswort(QString());
    QByteArray inhalt;
    for (int i = 0; i < 2000; ++i)
        inhalt += "Buchung " + QByteArray::number(i * 7919 % 1013) + ";";
    // The header of each encryption is random: pack until the built-in password slips past its check.
    bool durch = false;
    // One try succeeds with a chance of 1 in 256, so a few hundred rounds are usual; 20000 misses
    // in a row are practically impossible.
    for (int versuch = 0; versuch < 20000 && !durch; ++versuch) {
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(pxz()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(za, nullptr);
        zip_source_t* src = zip_source_buffer(za, inhalt.constData(), zip_uint64_t(inhalt.size()), 0);
        const zip_int64_t idx = zip_file_add(za, "Haushalt.pxd", src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(idx, 0);
        ASSERT_EQ(zip_file_set_encryption(za, zip_uint64_t(idx), ZIP_EM_TRAD_PKWARE, richtig.toLatin1().constData()), 0);
        ASSERT_EQ(zip_close(za), 0);
        za = zip_open(QFile::encodeName(pxz()).constData(), ZIP_RDONLY, &err);
        ASSERT_NE(za, nullptr);
        // Opening the entry tests just the check byte. Nothing is read here, so the real failure
        // is left to ExtractArchiv below.
        if (zip_file_t* zf = zip_fopen_index_encrypted(za, 0, 0, standard.toLatin1().constData())) {
            zip_fclose(zf);
            durch = true;
        }
        zip_discard(za);
    }
    ASSERT_TRUE(durch);

    const QString target = home.file(QStringLiteral("entpackt.pxd"));
    EXPECT_EQ(DBStatus::ExtractArchiv(pxz(), QString(), target), kArchivFalschesPasswort);
    // This password is mostly refused at the check byte already, the built-in one above only while
    // reading. Both ways must give the same result and leave no target file.
    EXPECT_EQ(DBStatus::ExtractArchiv(pxz(), HashPasswordDES(QStringLiteral("falsch")), target), kArchivFalschesPasswort);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(DBStatus::ExtractArchiv(pxz(), HashPasswordDES(QStringLiteral("richtig")), target), 0);
    EXPECT_EQ(bytesOf(target), inhalt);
}
