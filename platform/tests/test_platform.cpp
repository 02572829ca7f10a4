#include "platform/Clock.h"
#include "platform/CoreDumps.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace px::platform;

namespace {
const QString kProductKey = QStringLiteral("\\Software\\Veltrum Data Service GmbH\\Korvani Pennox\\2006");
}

TEST(Paths, FollowPennoxHome)
{
    px::test::TempHome home;
    for (const QString& dir : {configDir(), dataDir(), stateDir(), documentsDir(), machineConfigDir()}) {
        EXPECT_TRUE(dir.startsWith(home.path())) << dir.toStdString();
        EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
    }
}

TEST(Registry, RoundTripThroughFreshHome)
{
    px::test::TempHome home;
    {
        Registry r;
        EXPECT_FALSE(r.openKey(kProductKey, false));
        ASSERT_TRUE(r.openKey(kProductKey, true));
        EXPECT_TRUE(r.writeInteger(QStringLiteral("StartCounter"), 41));
        EXPECT_TRUE(r.writeString(QStringLiteral("AktuellerDbPfad"), QStringLiteral("/home/x/Pennox, Daten/")));
        EXPECT_TRUE(r.writeBool(QStringLiteral("Willkommenbildschirm"), true));
        ASSERT_TRUE(r.openKey(QStringLiteral("LastOpenDB"), true)); // relative to the open key
        EXPECT_TRUE(r.writeString(QStringLiteral("DB1"), QStringLiteral("/a/ä.pxd")));
    }
    // A new store object (as another deliverable would have) sees the same values.
    Registry r;
    ASSERT_TRUE(r.openKeyReadOnly(kProductKey));
    EXPECT_EQ(r.readInteger(QStringLiteral("StartCounter")), 41);
    EXPECT_EQ(r.readString(QStringLiteral("AktuellerDbPfad")), QStringLiteral("/home/x/Pennox, Daten/"));
    EXPECT_TRUE(r.readBool(QStringLiteral("Willkommenbildschirm")));
    EXPECT_EQ(r.keyNames(), QStringList{QStringLiteral("LastOpenDB")});
    EXPECT_EQ(regReadString(RegRoot::CurrentUser, kProductKey + QStringLiteral("\\LastOpenDB"), QStringLiteral("DB1")),
              QStringLiteral("/a/ä.pxd"));
    bool ok = true;
    EXPECT_EQ(r.readInteger(QStringLiteral("AktuellerDbPfad"), -2, &ok), -2);
    EXPECT_FALSE(ok);
    EXPECT_EQ(r.readInteger(QStringLiteral("Missing"), -2), -2);

    EXPECT_TRUE(r.deleteValue(QStringLiteral("StartCounter")));
    EXPECT_FALSE(r.valueExists(QStringLiteral("StartCounter")));
    EXPECT_TRUE(r.deleteKey(kProductKey + QStringLiteral("\\LastOpenDB")));
    EXPECT_FALSE(r.keyExists(kProductKey + QStringLiteral("\\LastOpenDB")));
    // The two roots are separate stores.
    EXPECT_FALSE(Registry(RegRoot::LocalMachine).keyExists(kProductKey));
}

TEST(Registry, ReplacedKeyKeepsOnlyTheNewValues)
{
    px::test::TempHome home;
    const QString key = kProductKey + QStringLiteral("\\LastOpenDB");
    {
        Registry r;
        ASSERT_TRUE(r.openKey(key, true));
        for (const char* name : {"DB1", "DB2", "DB3"})
            ASSERT_TRUE(r.writeString(QString::fromLatin1(name), QStringLiteral("alt")));
        ASSERT_TRUE(r.openKey(QStringLiteral("Unter"), true));
        ASSERT_TRUE(r.writeString(QStringLiteral("x"), QStringLiteral("1")));
        ASSERT_TRUE(regWriteString(RegRoot::CurrentUser, kProductKey, QStringLiteral("Nachbar"), QStringLiteral("bleibt")));
    }
    Registry r;
    ASSERT_TRUE(r.replaceKey(key, {{QStringLiteral("DB1"), QStringLiteral("/a.pxd")}, {QStringLiteral("DB2"), QStringLiteral("/b.pxd")}}));
    EXPECT_EQ(r.currentPath(), QString(key).mid(1));
    EXPECT_EQ(r.readString(QStringLiteral("DB2")), QStringLiteral("/b.pxd"));
    // A fresh store object reads the file: the longer list and the subkey are gone, the neighbour stays.
    Registry fresh;
    ASSERT_TRUE(fresh.openKeyReadOnly(key));
    EXPECT_EQ(fresh.valueNames(), (QStringList{QStringLiteral("DB1"), QStringLiteral("DB2")}));
    EXPECT_EQ(fresh.readString(QStringLiteral("DB1")), QStringLiteral("/a.pxd"));
    EXPECT_TRUE(fresh.keyNames().isEmpty());
    EXPECT_EQ(regReadString(RegRoot::CurrentUser, kProductKey, QStringLiteral("Nachbar")), QStringLiteral("bleibt"));
    // With no values the key stays, empty.
    ASSERT_TRUE(r.replaceKey(key, {}));
    EXPECT_TRUE(Registry().keyExists(key));
    EXPECT_TRUE(r.valueNames().isEmpty());
}

TEST(Registry, EmptyKeyExists)
{
    px::test::TempHome home;
    Registry r;
    ASSERT_TRUE(r.openKey(QStringLiteral("\\Software\\Empty"), true));
    EXPECT_TRUE(r.valueNames().isEmpty());
    EXPECT_TRUE(Registry().keyExists(QStringLiteral("\\Software\\Empty")));
    // The unnamed default value is a value like any other.
    EXPECT_TRUE(r.writeString(QString(), QStringLiteral("d")));
    EXPECT_EQ(r.readString(QString()), QStringLiteral("d"));
}

TEST(Registry, AnUnchangedValueLeavesTheFileUntouched)
{
    px::test::TempHome home;
    Registry r;
    ASSERT_TRUE(r.openKey(kProductKey, true));
    ASSERT_TRUE(r.writeString(QStringLiteral("LastLogin"), QStringLiteral("/a/b.pxd")));
    ASSERT_TRUE(r.writeInteger(QStringLiteral("StartCounter"), 3));
    const QDateTime alt(QDate(2001, 1, 1), QTime(12, 0));
    auto altern = [&] {
        QFile f(Registry::storeFile(RegRoot::CurrentUser));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(alt, QFileDevice::FileModificationTime));
    };
    altern();
    EXPECT_TRUE(r.writeString(QStringLiteral("LastLogin"), QStringLiteral("/a/b.pxd")));
    EXPECT_TRUE(r.writeInteger(QStringLiteral("StartCounter"), 3));
    EXPECT_TRUE(regWriteString(RegRoot::CurrentUser, kProductKey, QStringLiteral("LastLogin"), QStringLiteral("/a/b.pxd")));
    EXPECT_EQ(QFileInfo(Registry::storeFile(RegRoot::CurrentUser)).lastModified(), alt);
    // A changed value is written at once.
    EXPECT_TRUE(r.writeInteger(QStringLiteral("StartCounter"), 4));
    EXPECT_NE(QFileInfo(Registry::storeFile(RegRoot::CurrentUser)).lastModified(), alt);
    EXPECT_EQ(regReadInteger(RegRoot::CurrentUser, kProductKey, QStringLiteral("StartCounter")), 4);
}

TEST(IniFile, KeepsLayoutAndIgnoresCase)
{
    px::test::TempHome home;
    const QString path = home.file(QStringLiteral("korvani.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; Kommentar\r\n[Korvani Pennox]\r\nhomeDir=C:\\Prog\\\r\n\r\n[Debug]\r\nDebugLevel=EFO\xe4\r\n");
    }
    IniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("korvani pennox"), QStringLiteral("HOMEDIR")), QStringLiteral("C:\\Prog\\"));
    EXPECT_EQ(ini.readString(QStringLiteral("Debug"), QStringLiteral("DebugLevel")), QStringLiteral("EFOä"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Debug"), QStringLiteral("Missing"), 7), 7);
    ASSERT_TRUE(ini.writeString(QStringLiteral("Korvani Pennox"), QStringLiteral("homeDirAlt"), QStringLiteral("x")));
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("Neu"), QStringLiteral("A"), 5));
    IniFile again(path);
    EXPECT_EQ(again.sections(), (QStringList{QStringLiteral("Korvani Pennox"), QStringLiteral("Debug"), QStringLiteral("Neu")}));
    EXPECT_EQ(again.readSection(QStringLiteral("Korvani Pennox")),
              (QStringList{QStringLiteral("homeDir"), QStringLiteral("homeDirAlt")}));
    EXPECT_EQ(again.readInteger(QStringLiteral("neu"), QStringLiteral("a")), 5);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("; Kommentar\r\n"));
    EXPECT_TRUE(bytes.contains("DebugLevel=EFO\xe4\r\n")); // still Windows-1252
}

struct CodePageCase {
    const char* name;
    CodePage cp;
    QString text;
    QByteArray bytes;
};

TEST(CodePage, Table)
{
    const CodePageCase cases[] = {
        {"cp1252 euro and umlaut", CodePage::Windows1252, QStringLiteral("€ Müße"), QByteArray("\x80 M\xfc\xdf" "e")},
        {"latin1", CodePage::Latin1, QStringLiteral("Gebühr"), QByteArray("Geb\xfchr")},
        {"cp437", CodePage::Cp437, QStringLiteral("Äöü"), QByteArray("\x8e\x94\x81")},
        {"cp850", CodePage::Cp850, QStringLiteral("ÄÖÜß"), QByteArray("\x8e\x99\x9a\xe1")},
        {"utf16le", CodePage::Utf16LE, QStringLiteral("Aä"), QByteArray("A\0\xe4\0", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encode(c.text, c.cp), c.bytes);
        EXPECT_EQ(decode(c.bytes, c.cp), c.text);
    }
    // What the code page cannot hold becomes '?', and the rest survives.
    EXPECT_EQ(encode(QStringLiteral("a€b"), CodePage::Latin1), QByteArray("a?b"));
    EXPECT_EQ(encode(QStringLiteral("x\U0001F600y"), CodePage::Windows1252), QByteArray("x?y"));
}

TEST(Clock, FixedAndReset)
{
    const QDateTime t(QDate(2005, 3, 1), QTime(12, 0));
    setFixedNow(t);
    EXPECT_EQ(now(), t);
    resetClock();
    EXPECT_NE(now(), t);
}

TEST(IniFile, OversizedFileIsRefusedWithAReasonAndNeverWrittenOver)
{
    px::test::TempHome home;
    const QString path = home.file(QStringLiteral("gross.ini"));
    auto writeWithValueOf = [&](qint64 valueSize) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[A]\r\nk=");
        f.write(QByteArray(valueSize, 'x'));
        f.write("\r\n");
    };
    const qint64 frame = qint64(sizeof("[A]\r\nk=\r\n") - 1);

    writeWithValueOf(IniFile::kMaxFileSize - frame); // exactly at the limit: read
    {
        IniFile ini(path);
        EXPECT_TRUE(ini.errorString().isEmpty());
        EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("k")).size(), IniFile::kMaxFileSize - frame);
    }

    writeWithValueOf(IniFile::kMaxFileSize - frame + 1);
    IniFile ini(path);
    EXPECT_TRUE(ini.errorString().contains(path)) << ini.errorString().toStdString();
    EXPECT_TRUE(ini.errorString().contains(QStringLiteral("zu groß")));
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_FALSE(ini.writeString(QStringLiteral("A"), QStringLiteral("neu"), QStringLiteral("1")));
    EXPECT_EQ(QFileInfo(path).size(), IniFile::kMaxFileSize + 1) << "the refused file stays as it was";

    // A missing file is no error: it reads empty and can be written.
    IniFile fresh(home.file(QStringLiteral("neu.ini")));
    EXPECT_TRUE(fresh.errorString().isEmpty());
    EXPECT_TRUE(fresh.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1")));
}

TEST(IniFile, RepeatedKeysAndSectionsReadTheFirstOne)
{
    px::test::TempHome home;
    const QString path = home.file(QStringLiteral("doppelt.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[A]\r\nk=1\r\nK=2\r\n[a]\r\nk=3\r\nx=4\r\n");
    }
    IniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("1"));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("A"), QStringLiteral("x")));
    EXPECT_EQ(ini.readSectionValues(QStringLiteral("A")), (QStringList{QStringLiteral("k=1"), QStringLiteral("K=2")}));
    ASSERT_TRUE(ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("neu")));
    ASSERT_TRUE(ini.deleteKey(QStringLiteral("A"), QStringLiteral("k")));
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("2")) << "the second one comes forward";
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("2")) << "and stays so on disk";
}

TEST(IniFile, KeysMatchWithoutCaseOnlyWhereTheyDifferInCase)
{
    px::test::TempHome home;
    const QString path = home.file(QStringLiteral("schluessel.ini"));
    const QString lang = QStringLiteral("Schluessel_der_einen_Verbindung_mit_mehr_als_vierundsechzig_Zeichen_Laenge");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Ämter]\r\nGröße=1\r\n%1=2\r\na@=3\r\na[=4\r\n\U00010400x=5\r\n").arg(lang).toUtf8());
    }
    const IniFile ini(path, CodePage::Utf8);
    struct Fall {
        QString key;
        QString value; // empty: no such key
    };
    const Fall faelle[] = {
        {QStringLiteral("gRÖßE"), QStringLiteral("1")},
        {lang.toUpper(), QStringLiteral("2")},
        {QStringLiteral("A@"), QStringLiteral("3")},
        // Beside the letters, ASCII has pairs 0x20 apart that are no case pair.
        {QStringLiteral("a`"), QString()},
        {QStringLiteral("a{"), QString()},
        // A letter beyond the basic plane, as two halves in UTF-16, and its small form.
        {QString::fromUcs4(U"\U00010428X"), QStringLiteral("5")},
        {QStringLiteral("GRÖSSE"), QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.key.toStdString());
        EXPECT_EQ(ini.readString(QStringLiteral("äMTER"), f.key, QStringLiteral("-")), f.value.isEmpty() ? QStringLiteral("-") : f.value);
    }
}

TEST(IniFile, ASectionReadKeyByKeyGivesTheFirstOfRepeatedKeys)
{
    px::test::TempHome home;
    const QString path = home.file(QStringLiteral("folge.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[A]\r\nk=1\r\nx=2\r\nK=3\r\nx=4\r\ny=5\r\n[B]\r\ny=6\r\n");
    }
    IniFile ini(path);
    QStringList gelesen;
    for (const QString& key : ini.readSection(QStringLiteral("A")))
        gelesen << key + QLatin1Char('=') + ini.readString(QStringLiteral("A"), key);
    EXPECT_EQ(gelesen, (QStringList{QStringLiteral("k=1"), QStringLiteral("x=2"), QStringLiteral("K=1"), QStringLiteral("x=2"),
                                    QStringLiteral("y=5")}));
    EXPECT_EQ(ini.readString(QStringLiteral("B"), QStringLiteral("y")), QStringLiteral("6")) << "the next section's own key";
    // After a change the file reads as it now stands.
    ASSERT_TRUE(ini.writeString(QStringLiteral("A"), QStringLiteral("neu"), QStringLiteral("7")));
    ASSERT_TRUE(ini.deleteKey(QStringLiteral("A"), QStringLiteral("k")));
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("3"));
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("neu")), QStringLiteral("7"));
}

TEST(IniFile, ManySmallSectionsAreReadLean)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's own bookkeeping grows with every allocation; the plain build checks the bound";
#endif
    // 300,000 sections (4 MB, under the size cap): once a table per section, 1.3 GB.
    px::test::TempHome home;
    const QString path = home.file(QStringLiteral("viele.ini"));
    constexpr int kSections = 300000;
    {
        QByteArray text;
        for (int i = 0; i < kSections; ++i)
            text += "[S" + QByteArray::number(i) + "]\r\nk=" + QByteArray::number(i) + "\r\n";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const IniFile ini(path);
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(ini.sections().size(), kSections);
    EXPECT_EQ(ini.readString(QStringLiteral("s299999"), QStringLiteral("K")), QStringLiteral("299999"));
    // Text, entries and two tables stay well below this, with a sanitizer's overhead too.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 400L * 1024) << "KB";
}

// In a process of its own: afterwards the process may not be dumped or read, and neither may the
// programs it starts.
TEST(CoreDumps, SwitchedOffForTheProcess)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit some = {4096, RLIM_INFINITY};
        ::setrlimit(RLIMIT_CORE, &some);
        if (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 1 || !disableCoreDumps())
            ::_exit(2);
        rlimit now{};
        ::getrlimit(RLIMIT_CORE, &now);
        ::_exit(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 && now.rlim_cur == 0 && now.rlim_max == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
