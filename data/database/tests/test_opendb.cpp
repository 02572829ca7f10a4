#include "data/database/tests/DbTestSupport.h"
#include "data/database/uDbOnlineBackup.h"
#include "data/database/uDzoDbUpdate.h"
#include "data/database/uDzoSchema.h"
#include "data/database/uVXDzoIni.h"
#include "data/sql/uVXSqlADO.h"
#include "data/sql/uVXTransaction.h"
#include "platform/Registry.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "base/ProgramPaths.h"
#include "testsupport/Leftovers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <chrono>
#include <csignal>
#include <thread>

using namespace px;
using namespace px::test;

namespace {

void writeUserIni(const QString& text)
{
    QDir().mkpath(platform::configDir());
    QFile f(platform::joinPath(platform::configDir(), QStringLiteral("pennox.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toLatin1());
}

struct OpenDb : DbCase {};

} // namespace

TEST_F(OpenDb, CreationRemovesLeftoversOfKilledCreations)
{
    const QString killed = LeftoverName(platform::ownedTempTemplate(file()), DeadPid());
    const QString older = dir.filePath(QStringLiteral(".haushalt.pxd.Qw3rTz"));
    ASSERT_TRUE(MakeOldLeftover(killed) && MakeOldLeftover(older));
    ASSERT_TRUE(CreateDatenbank(file(), QString()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("haushalt.pxd")});
}

TEST_F(OpenDb, NewFileOpensAtTheCurrentVersionAndASecondOpenIsRefused)
{
    ASSERT_TRUE(CreateDatenbank(file(), QString()));
    EXPECT_FALSE(CreateDatenbank(file(), QString())) << "an existing file is never overwritten";
    EXPECT_EQ(messages().value(0), QStringLiteral("Die Datei \"%1\" existiert bereits.").arg(file()));
    clearMessages();

    ASSERT_TRUE(OpenDatenbank(file(), QString(), true)) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(DatabaseOpen);
    ASSERT_NE(GlobalDatabase, nullptr);
    for (int i = 0; i < kGlobalDzoCount; ++i)
        ASSERT_NE(GlobalDzoObject(GlobalDzo(i)), nullptr) << GlobalDzoDescription(GlobalDzo(i)).className;
    EXPECT_TRUE(GlobalDzoObject(GlobalDzo::Buchung)->GetActive());
    EXPECT_FALSE(GlobalDzoObject(GlobalDzo::KontoIntern)->GetActive());
    EXPECT_EQ(GlobalDzoObject(GlobalDzo::Version)->KeyField, QStringLiteral("VersionID"));

    TVXDatabase* first = GlobalDatabase;
    EXPECT_FALSE(OpenDatenbank(file(QStringLiteral("other.pxd")), QString(), true));
    EXPECT_EQ(messages().value(0), QStringLiteral("Die Datenbank ist bereits geöffnet!"));
    EXPECT_EQ(GlobalDatabase, first);
    EXPECT_TRUE(QFileInfo::exists(file() + QStringLiteral(".lock")));

    CloseDatenbank();
    EXPECT_FALSE(DatabaseOpen);
    EXPECT_EQ(GlobalDatabase, nullptr);
    EXPECT_EQ(GlobalDzoObject(GlobalDzo::Buchung), nullptr);
    EXPECT_FALSE(QFileInfo::exists(file() + QStringLiteral(".lock")));
    EXPECT_EQ(scalar(file(), QStringLiteral("SELECT DBVersion FROM Version")), DbUpdateChain().TargetVersion());
}

TEST_F(OpenDb, FileLockedByAnotherProgramIsRefused)
{
    ASSERT_TRUE(CopyMigratedFile(file()));
    QLockFile other(file() + QStringLiteral(".lock"));
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_FALSE(OpenDatenbank(file(), QString(), true));
    EXPECT_EQ(GlobalDatabase, nullptr);
    EXPECT_TRUE(messages().value(0).contains(QStringLiteral("bereits von einem anderen Programm")));
    other.unlock();
    EXPECT_TRUE(OpenDatenbank(file(), QString(), true));
}

TEST_F(OpenDb, AnOpenWaitsForAnotherProgramsWriteAndNamesTheLockWhenItStaysHeld)
{
    ASSERT_TRUE(CopyMigratedFile(file()));
    // Another program in the middle of its write keeps the file to itself.
    auto hold = [&] {
        auto other = ConnectJet(QStringLiteral("ADO"), file());
        for (const char* sql : {"PRAGMA locking_mode=EXCLUSIVE", "UPDATE Version SET DBVersion = DBVersion"}) {
            std::unique_ptr<TVXSqlBase> q(other->CreateSql());
            q->SetSqlText(QLatin1String(sql));
            q->ExecSql();
        }
        return other;
    };
    auto writer = hold();
    std::thread ends([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        writer.reset();
    });
    QString why;
    auto db = ConnectFromIni(file(), QString(), QStringLiteral("T"), &why);
    ends.join();
    EXPECT_NE(db, nullptr) << why.toStdString();
    db.reset();

    writer = hold();
    why.clear();
    EXPECT_EQ(ConnectFromIni(file(), QString(), QStringLiteral("T"), &why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("wird gerade von einem anderen Programm bearbeitet"))) << why.toStdString();
    EXPECT_FALSE(why.contains(QStringLiteral("Passwort"))) << why.toStdString();
}

TEST_F(OpenDb, IniPlaceholdersAreReplacedButThePasswordNeverEntersParameterText)
{
    writeUserIni(QStringLiteral("[DZOAllgemein]\r\nDefault=7\r\n[DZO7]\r\nDBType=ado\r\nDatabaseName=@alias@\r\nLeer=\r\n"
                                "Connection=Provider=x;Data Source=@DBNAME@;Jet OLEDB:Database Password=@Password@\r\n"
                                "Ordner=@Path@\r\n"));
    // Path and password are handed to the engine as they are: a ';' or a placeholder in the path
    // and blanks around the password stay what they are.
    const QString path = file(QStringLiteral("Haus;Data Source=x @Password@.pxd"));
    const QString secret = QStringLiteral(" geheim;42 ");
    ASSERT_TRUE(CreateDatenbank(path, secret)) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList(QFileInfo(path).fileName()));
    ASSERT_TRUE(OpenDatenbank(path, secret, true)) << messages().join(QLatin1Char('|')).toStdString();
    const QStringList params = GlobalDatabase->Params();
    EXPECT_EQ(params, QStringList({QStringLiteral("DatabaseName=PX4DZO"),
                                   QStringLiteral("Connection=Provider=x;Data Source=%1;Jet OLEDB:Database Password=@Password@").arg(path),
                                   QStringLiteral("Ordner=%1/").arg(dir.path())}));
    EXPECT_FALSE(params.join(QString()).contains(QStringLiteral("geheim")));
    CloseDatenbank();

    // The password is the file's key exactly: neither a trimmed nor a cut-off one opens it.
    for (const QString& wrong : {QStringLiteral("geheim;42"), QStringLiteral(" geheim"), QString()}) {
        SCOPED_TRACE(wrong.toStdString());
        clearMessages();
        EXPECT_FALSE(OpenDatenbank(path, wrong, true));
        EXPECT_EQ(GlobalDatabase, nullptr);
        EXPECT_TRUE(messages().value(0).contains(QStringLiteral("kann nicht geöffnet werden. Ist das Passwort richtig?")))
            << messages().value(0).toStdString();
        EXPECT_FALSE(messages().value(0).contains(QStringLiteral("geheim")));
    }
}

TEST_F(OpenDb, EveryRefusalSaysWhyAndLeavesNothingOpen)
{
    ASSERT_TRUE(CopyMigratedFile(file()));
    const QString userIni = platform::joinPath(platform::configDir(), QStringLiteral("pennox.ini"));
    struct Case {
        const char* name;
        QString ini;      // empty: the installed default
        QString open;     // the file to open
        QString password;
        QString says;     // part of the message
    };
    const Case cases[] = {
        {"missing file", {}, file(QStringLiteral("fehlt.pxd")), {}, QStringLiteral("existiert nicht")},
        {"wrong password", {}, file(), QStringLiteral("falsch"), QStringLiteral("Ist das Passwort richtig?")},
        {"missing section", QStringLiteral("[DZOAllgemein]\r\nDefault=9\r\n[DZO1]\r\nDBType=ADO\r\n"), file(), {},
         QStringLiteral("keinen Abschnitt [DZO9]")},
        {"unknown back-end", QStringLiteral("[DZOAllgemein]\r\nDefault=1\r\n[DZO1]\r\nDBType=XYZ\r\n"), file(), {},
         QStringLiteral("Datenbankart \"XYZ\"")},
        {"oversized ini", QStringLiteral("[DZOAllgemein]\r\nDefault=1\r\n;") + QString(9 * 1024 * 1024, QLatin1Char('x')), file(), {},
         QStringLiteral("zu groß")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearMessages();
        QFile::remove(userIni);
        if (!c.ini.isEmpty())
            writeUserIni(c.ini);
        EXPECT_FALSE(OpenDatenbank(c.open, c.password, true));
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().value(0).contains(c.says)) << messages().value(0).toStdString();
        EXPECT_FALSE(DatabaseOpen);
        EXPECT_EQ(GlobalDatabase, nullptr);
        EXPECT_FALSE(QFileInfo::exists(c.open + QStringLiteral(".lock")));
        EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("fehlt.pxd")))) << "opening never creates a file";
    }
    QFile::remove(userIni);
    clearMessages();
    EXPECT_TRUE(OpenDatenbank(file(), QString(), true)) << messages().join(QLatin1Char('|')).toStdString();
}

namespace {

// Records when each global object is built and freed.
QStringList* g_events = nullptr;

class RecordingDzo : public TPlainDzo {
public:
    RecordingDzo(TVXDatabase* db, GlobalDzo which)
        : TPlainDzo(db, QString::fromLatin1(GlobalDzoDescription(which).className), QString::fromLatin1(GlobalDzoDescription(which).table),
                    QString::fromLatin1(GlobalDzoDescription(which).key))
    {
        *g_events << QStringLiteral("+") + ClassName();
    }
    ~RecordingDzo() override { *g_events << QStringLiteral("-") + ClassName(); }
};

} // namespace

TEST_F(OpenDb, GlobalObjectsAreCreatedAndFreedInTheirOrders)
{
    QStringList events;
    g_events = &events;
    for (int i = 0; i < kGlobalDzoCount; ++i)
        SetGlobalDzoFactory(GlobalDzo(i), [i](TVXDatabase* db) { return TBaseDzo::Create<RecordingDzo>(db, GlobalDzo(i)); });
    bool afterCreate = false;
    DatabaseHooks().afterCreate = [&] { afterCreate = GlobalDzoObject(GlobalDzo::Info) != nullptr; };
    ASSERT_TRUE(CreateDatenbank(file(), QString()));
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    CloseDatenbank();
    for (int i = 0; i < kGlobalDzoCount; ++i)
        SetGlobalDzoFactory(GlobalDzo(i), {});
    DatabaseHooks().afterCreate = nullptr;
    g_events = nullptr;
    EXPECT_TRUE(afterCreate);

    ASSERT_EQ(events.size(), 2 * kGlobalDzoCount);
    EXPECT_EQ(events.mid(0, 3), QStringList({"+TDzoVersion", "+TDzoKontoIntern", "+TDZOAdressen"}));
    EXPECT_EQ(events.value(kGlobalDzoCount - 1), QStringLiteral("+TDzoInfo"));
    const QStringList freed = events.mid(kGlobalDzoCount);
    EXPECT_EQ(freed.mid(0, 4), QStringList({"-TDzoVdSwhZaehler", "-TDzoVdSwhGrundwerte", "-TDzoVdSwhDaten", "-TDzoVDAutoTyp"}));
    EXPECT_EQ(freed.mid(15, 4), QStringList({"-TDZOBankverbindungsListe", "-TDzoVersion", "-TDzoAusgangskorbListe", "-TDzoRegeln"}));
    EXPECT_EQ(freed.mid(39, 4), QStringList({"-TDZOBudget", "-TDzoScreenParser", "-TDzoSparziele", "-TDZOFoerderrente"}));
    EXPECT_EQ(freed.last(), QStringLiteral("-TDzoInfo"));
    QStringList created = events.mid(0, kGlobalDzoCount), gone;
    for (const QString& e : freed)
        gone << QStringLiteral("+") + e.mid(1);
    std::sort(created.begin(), created.end());
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(created, gone) << "every object is freed exactly once";
}

TEST_F(OpenDb, FinanceHookRefusalAndRecentListAfterSuccessOnly)
{
    ASSERT_TRUE(CreateDatenbank(file(), QString()));
    DatabaseHooks().financeOpen = [](const QString&, const QString&) -> bool { throw EVXError("E", "kaputt"); };
    EXPECT_FALSE(OpenDatenbank(file(), QString(), true));
    EXPECT_EQ(messages().value(0), QStringLiteral("Fehler beim Update der Datenbank!"));
    EXPECT_EQ(GlobalDatabase, nullptr);

    DatabaseHooks().financeOpen = nullptr;
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    CloseDatenbank();

    // Without the update flag neither the financing tables nor the schema are touched.
    int financeCalls = 0;
    DatabaseHooks().financeOpen = [&](const QString&, const QString&) { return ++financeCalls > 0; };
    EXPECT_TRUE(OpenDatenbank(file(), QString(), false));
    CloseDatenbank();
    EXPECT_EQ(financeCalls, 0);

    // The module asked first on the open connection: a file it can leave for later opens without
    // it, any other through financeOpen as before.
    for (const bool later : {true, false}) {
        SCOPED_TRACE(later ? "left for later" : "opened at once");
        financeCalls = 0;
        bool sawConnection = false;
        DatabaseHooks().financeDefer = [&](TVXDatabase* db, const QString& f, const QString&) {
            std::unique_ptr<TVXSqlBase> q(db->CreateSql());
            q->SetSqlText(QStringLiteral("SELECT count(*) FROM Version"));
            q->Open();
            sawConnection = f == file() && !q->GetEof();
            return later;
        };
        ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
        EXPECT_TRUE(sawConnection);
        EXPECT_EQ(financeCalls, later ? 0 : 1);
        CloseDatenbank();
    }
    DatabaseHooks().financeDefer = nullptr;
    DatabaseHooks().financeOpen = nullptr;

    const QString newer = file(QStringLiteral("neuer.pxd"));
    ASSERT_TRUE(CreateDatenbank(newer, QString()));
    exec(newer, QStringLiteral("UPDATE Version SET DBVersion=\"99.1\""));
    const QStringList before = GetLastOpenDBStringList();
    EXPECT_FALSE(OpenDatenbank(newer, QString(), true));
    EXPECT_EQ(GetLastOpenDBStringList(), before) << "a refused file does not enter the recent list";
    CloseDatenbank();
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    EXPECT_TRUE(GetLastOpenDBStringList().contains(file()));
}

TEST_F(OpenDb, CloseWithNothingOpenOnlyClearsTheFlag)
{
    DatabaseOpen = true;
    CloseDatenbank();
    EXPECT_FALSE(DatabaseOpen);
    EXPECT_EQ(GlobalDatabase, nullptr);
}

TEST(DzoIni, ReadParamsTakesEveryNonEmptyKeyButDbType)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[DZOAllgemein]\r\nDefault=2\r\n[DZO2]\r\nDBType=BDE\r\nDriverName=MSACCESS\r\nLeer=\r\nDATABASE NAME=@path@@DBName@\r\n");
    f.close();
    TVXDzoIni ini(path);
    EXPECT_EQ(ini.GetDefault(), QStringLiteral("2"));
    EXPECT_EQ(ini.GetDbType(), QStringLiteral("BDE"));
    ini.Placeholders << QStringLiteral("DBName=a.pxd") << QStringLiteral("Path=/x/");
    QStringList params;
    ini.ReadParams(ini.GetDefault(), params);
    EXPECT_EQ(params, QStringList({QStringLiteral("DriverName=MSACCESS"), QStringLiteral("DATABASE NAME=/x/a.pxd")}));

    // One pass: what a placeholder brings in is never searched again.
    struct Case { const char* value; const char* result; };
    const Case cases[] = {
        {"@DBName@", "/home/@Path@ und @Password@.pxd"},
        {"a@b@DBName@", "a@b/home/@Path@ und @Password@.pxd"},
        {"@Path@@@dbname@", "/x/@/home/@Path@ und @Password@.pxd"},
        {"@", "@"},
        {"ohne", "ohne"},
    };
    ini.Placeholders = QStringList({QStringLiteral("DBName=/home/@Path@ und @Password@.pxd"), QStringLiteral("Path=/x/"),
                                    QStringLiteral("Password=geheim")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ini.ReplacePlaceholders(QString::fromUtf8(c.value)), QString::fromUtf8(c.result));
    }
}

namespace {

void setModified(const QString& path, const QDateTime& when)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

TEST_F(OpenDb, LockFileNamingNoLiveProcessOfOursIsTakenOver)
{
    ASSERT_TRUE(CopyMigratedFile(file()));
    const QString lock = file() + QStringLiteral(".lock");
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-3600);
    struct Case {
        const char* name;
        QByteArray content;
        bool old;
        bool opens;
    };
    const Case cases[] = {
        {"empty after a power loss", "", true, true},
        {"garbage", "\xff\xfe kaputt\n", true, true},
        {"another host", "4711\npennox\nanderer-rechner\n", true, true},
        {"process gone", "999999999\npennox\n" + host + "\n", false, true},
        {"empty and just being written", "", false, false},
        {"another host, fresh", "4711\npennox\nanderer-rechner\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearMessages();
        {
            QFile f(lock);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.content);
        }
        if (c.old)
            setModified(lock, longAgo);
        EXPECT_EQ(OpenDatenbank(file(), QString(), true), c.opens);
        if (c.opens) {
            EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
            CloseDatenbank();
            EXPECT_FALSE(QFileInfo::exists(lock));
        } else {
            EXPECT_TRUE(messages().value(0).contains(QStringLiteral("Sperrdatei: ") + lock)) << messages().value(0).toStdString();
            EXPECT_TRUE(QFileInfo::exists(lock)) << "a lock that may be alive is left alone";
        }
        QFile::remove(lock);
    }

    // A live lock of this host is never taken over, however old it is.
    QLockFile other(lock);
    ASSERT_TRUE(other.tryLock(0));
    setModified(lock, longAgo);
    clearMessages();
    EXPECT_FALSE(OpenDatenbank(file(), QString(), true));
    EXPECT_TRUE(messages().value(0).contains(QStringLiteral("löschen Sie die Sperrdatei")));
    EXPECT_TRUE(messages().value(0).contains(QStringLiteral("Prozess %1").arg(QCoreApplication::applicationPid())));
}

TEST_F(OpenDb, FailureAfterConnectingUndoesTheWholeOpening)
{
    ASSERT_TRUE(CreateDatenbank(file(), QString()));
    int financeClosed = 0;
    DatabaseHooks().financeOpen = [](const QString&, const QString&) { return true; };
    DatabaseHooks().financeClose = [&] { ++financeClosed; };
    SetGlobalDzoFactory(GlobalDzo::Info, [](TVXDatabase*) -> std::unique_ptr<TBaseDzo> { throw EVXError("EVXError", "Info fehlt"); });
    EXPECT_FALSE(OpenDatenbank(file(), QString(), true));
    SetGlobalDzoFactory(GlobalDzo::Info, {});
    DatabaseHooks().financeOpen = nullptr;
    DatabaseHooks().financeClose = nullptr;

    EXPECT_TRUE(messages().value(0).contains(QStringLiteral("Info fehlt"))) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(DatabaseOpen);
    EXPECT_EQ(GlobalDatabase, nullptr);
    EXPECT_EQ(GlobalDzoObject(GlobalDzo::Version), nullptr);
    EXPECT_EQ(financeClosed, 1);
    EXPECT_FALSE(QFileInfo::exists(file() + QStringLiteral(".lock")));

    // A migration that refuses the file ends as clean.
    const QString newer = file(QStringLiteral("neuer.pxd"));
    ASSERT_TRUE(CreateDatenbank(newer, QString()));
    exec(newer, QStringLiteral("UPDATE Version SET DBVersion=\"99.1\""));
    EXPECT_FALSE(OpenDatenbank(newer, QString(), true));
    EXPECT_FALSE(DatabaseOpen);
    EXPECT_FALSE(QFileInfo::exists(newer + QStringLiteral(".lock")));

    clearMessages();
    EXPECT_TRUE(OpenDatenbank(file(), QString(), true)) << messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(OpenDb, ProgramEndingWithTheDatabaseOpenEndsClean)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(CopyMigratedFile(file()));
    EXPECT_EXIT(
        {
            if (!OpenDatenbank(file(), QString(), true))
                std::_Exit(3);
            GlobalDzoObject(GlobalDzo::KontoIntern)->Requery(true);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {

// A back-end that kills its process at a given statement: a kill at any point of a creation.
int g_killAt = 0;
int g_statements = 0;

class KillingSql : public TVXSqlADO {
public:
    using TVXSqlADO::TVXSqlADO;

protected:
    void DoExecSql() override
    {
        if (++g_statements == g_killAt)
            raise(SIGKILL);
        TVXSqlADO::DoExecSql();
    }
};

class KillingAdo : public TVXDatabaseAdo {
public:
    TVXSqlBase* CreateSql() override { return new KillingSql(this); }
};

} // namespace

TEST_F(OpenDb, CreationKilledAtAnyPointLeavesNoDataFile)
{
    // The killed child is a fork of this process: it works on this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    static const bool registered = [] {
        RegisteredDatabases().Register(QStringLiteral("KILLADO"), [] { return std::make_unique<KillingAdo>(); });
        return true;
    }();
    ASSERT_TRUE(registered);
    writeUserIni(QStringLiteral("[DZOAllgemein]\r\nDefault=1\r\n[DZO1]\r\nDBType=KILLADO\r\nDatabaseName=@Alias@\r\n"));
    // How many statements a creation runs.
    g_killAt = 0;
    g_statements = 0;
    ASSERT_TRUE(CreateDatenbank(file(QStringLiteral("zaehlen.pxd")), QString()));
    const int total = g_statements;
    ASSERT_GT(total, 10);

    for (int killAt : {1, total / 2, total}) {
        SCOPED_TRACE(killAt);
        EXPECT_EXIT(
            {
                g_killAt = killAt;
                g_statements = 0;
                CreateDatenbank(file(), QString());
                std::_Exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_FALSE(QFileInfo::exists(file()));
    }
    g_killAt = 0;
    clearMessages();
    ASSERT_TRUE(CreateDatenbank(file(), QString())) << messages().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true)) << messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(OpenDb, CommittedChangeSurvivesAKillAndTheFileAloneHoldsItAfterACheckpoint)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    ASSERT_TRUE(CreateDatenbank(file(), QString()));
    EXPECT_EQ(scalar(file(), QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
    EXPECT_EQ(scalar(file(), QStringLiteral("PRAGMA synchronous")), QStringLiteral("2")) << "every commit is synced";
    const QString insert = QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp) VALUES (%1, 'Konto %1', 101)");
    EXPECT_EXIT(
        {
            if (!OpenDatenbank(file(), QString(), true))
                std::_Exit(3);
            TVXTransaction tx(GlobalDatabase);
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            q->SetSqlText(insert.arg(77));
            q->ExecSql();
            tx.Commit();
            raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_TRUE(QFileInfo::exists(file() + QStringLiteral("-wal"))) << "the kill left the journal behind";
    // A crash-left journal goes into the file before the file is packed or copied on its own.
    QString why;
    ASSERT_TRUE(CheckpointDatendatei(file(), QString(), &why)) << why.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file() + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(file() + QStringLiteral("-shm")));
    ASSERT_TRUE(QFile::copy(file(), file(QStringLiteral("kopie1.pxd"))));
    EXPECT_EQ(scalar(file(QStringLiteral("kopie1.pxd")), QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 77")),
              QStringLiteral("Konto 77"));

    // The same for the open file, while it stays open.
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    {
        TVXTransaction tx(GlobalDatabase);
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(insert.arg(78));
        q->ExecSql();
        tx.Commit();
    }
    // A table object reading on demand holds a read open; the checkpoint makes way for it.
    GlobalDzoObject(GlobalDzo::KontoIntern)->Requery(true);
    ASSERT_TRUE(CheckpointDatenbank(GlobalDatabase, &why)) << why.toStdString();
    ASSERT_TRUE(QFile::copy(file(), file(QStringLiteral("kopie2.pxd"))));
    EXPECT_EQ(scalar(file(QStringLiteral("kopie2.pxd")), QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE KontoID IN (77, 78)")),
              QStringLiteral("2"));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("kopie2.pxd")) + QStringLiteral("-wal")));
}

TEST_F(OpenDb, OpeningAgainWritesNeitherTheDataFileNorTheSettingsStore)
{
    ASSERT_TRUE(CreateDatenbank(file(), QString()));
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    CloseDatenbank();
    const QDateTime alt(QDate(2001, 1, 1), QTime(12, 0));
    const QStringList files{file(), platform::Registry::storeFile(platform::RegRoot::CurrentUser)};
    for (const QString& f : files) {
        QFile h(f);
        ASSERT_TRUE(h.open(QIODevice::ReadWrite)) << f.toStdString();
        ASSERT_TRUE(h.setFileTime(alt, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    GlobalDzoObject(GlobalDzo::Buchung)->First();
    CloseDatenbank();
    for (const QString& f : files)
        EXPECT_EQ(QFileInfo(f).lastModified(), alt) << f.toStdString();
}
