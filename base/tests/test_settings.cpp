#include "base/Globals.h"
#include "base/MsgBox.h"
#include "base/ProgramOptions.h"
#include "base/ProgramPaths.h"
#include "base/Startup.h"
#include "base/uObjParam.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "testsupport/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace px;
using platform::RegRoot;

namespace {

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

QString docs() { return platform::documentsDir() + QLatin1Char('/'); }

} // namespace

TEST(StartCounter, CountsEveryStartAndReadsTheSwitches)
{
    test::TempHome home;
    EXPECT_EQ(GetStartCounter(), 0);
    shell::startProgram({QStringLiteral("pennox"), QStringLiteral("/modifybspdb"), QStringLiteral("/NoEh")});
    EXPECT_EQ(GetStartCounter(), 1);
    EXPECT_TRUE(Globals().modifyBspDB);
    EXPECT_FALSE(Globals().testMode);
    EXPECT_TRUE(IsNoEmbeddedHelp());
    EXPECT_FALSE(IsSplashEnabled());
    EXPECT_TRUE(Globals().helpFile.endsWith(QStringLiteral("/px6.chm")));
    GlobalStartup(); // a second call does nothing
    EXPECT_EQ(GetStartCounter(), 1);
    shell::endProgram();
    EXPECT_FALSE(Globals().started);

    int created = 0;
    int freed = 0;
    setBankingDriverHooks({[&] { ++created; throw std::runtime_error("kein Treiber"); }, [&] { ++freed; }});
    shell::startProgram({QStringLiteral("pennox")});
    EXPECT_EQ(GetStartCounter(), 2);
    EXPECT_EQ(created, 1); // the failure is only logged
    shell::endProgram();
    EXPECT_EQ(freed, 1);
    setBankingDriverHooks({});
}

TEST(RecentDatabases, OneFileIsListedOnceHoweverItsPathReads)
{
    test::TempHome home;
    QList<QList<RecentMenuEntry>> menus;
    setRecentFilesMenuRefresh([&](const QList<RecentMenuEntry>& e) { menus << e; });
    const QString dir = home.file(QStringLiteral("db"));
    SaveLastOpenDB(dir + QStringLiteral("/Haushalt.pxd"));
    SaveLastOpenDB(dir + QStringLiteral("/Anderes.pxd"));
    // The same file packed, and spelt with a doubled separator: still one entry, now the newest.
    SaveLastOpenDB(dir + QStringLiteral("/Haushalt.pxz"));
    SaveLastOpenDB(dir + QStringLiteral("//Haushalt.pxd"));
    ASSERT_FALSE(menus.isEmpty());
    ASSERT_EQ(menus.last().size(), 2);
    EXPECT_TRUE(menus.last()[0].hint.endsWith(QStringLiteral("Haushalt.pxd")));
    EXPECT_TRUE(menus.last()[1].hint.endsWith(QStringLiteral("Anderes.pxd")));
    platform::Registry reg;
    ASSERT_TRUE(reg.openKeyReadOnly(kProductKey + QStringLiteral("\\LastOpenDB")));
    EXPECT_EQ(reg.valueNames().size(), 2);
    // A list stored twice over before shows each file once.
    const QList<RecentMenuEntry> e = RecentMenuEntries({dir + QStringLiteral("/A.pxd"), dir + QStringLiteral("/A.pxz"), dir + QStringLiteral("/B.pxd")});
    ASSERT_EQ(e.size(), 2);
    EXPECT_TRUE(e[0].hint.endsWith(QStringLiteral("B.pxd")));
    EXPECT_TRUE(e[1].hint.endsWith(QStringLiteral("A.pxz")));
    setRecentFilesMenuRefresh({});
}

TEST(RecentDatabases, ListOfTwentyNewestLast)
{
    test::TempHome home;
    QList<QList<RecentMenuEntry>> menus;
    setRecentFilesMenuRefresh([&](const QList<RecentMenuEntry>& e) { menus << e; });
    const QString dir = home.file(QStringLiteral("db"));
    for (int i = 1; i <= 21; ++i)
        SaveLastOpenDB(QStringLiteral("%1/f%2.pxd").arg(dir).arg(i));
    platform::Registry reg;
    ASSERT_TRUE(reg.openKeyReadOnly(kProductKey + QStringLiteral("\\LastOpenDB")));
    EXPECT_EQ(reg.readString(QStringLiteral("DB1")), dir + QStringLiteral("/f2.pxd"));
    EXPECT_EQ(reg.readString(QStringLiteral("DB20")), dir + QStringLiteral("/f21.pxd"));
    EXPECT_FALSE(reg.valueExists(QStringLiteral("DB21")));

    SaveLastOpenDB(dir + QStringLiteral("/f5.pxd")); // again: moves to the end, no duplicate
    platform::Registry again;
    ASSERT_TRUE(again.openKeyReadOnly(kProductKey + QStringLiteral("\\LastOpenDB")));
    EXPECT_EQ(again.readString(QStringLiteral("DB20")), dir + QStringLiteral("/f5.pxd"));
    EXPECT_EQ(again.readString(QStringLiteral("DB4")), dir + QStringLiteral("/f6.pxd"));
    EXPECT_EQ(again.valueNames().size(), 20);

    ASSERT_EQ(menus.size(), 22);
    ASSERT_EQ(menus.last().size(), 5);
    EXPECT_EQ(menus.last()[0].caption, QStringLiteral("/.../f5.pxd"));
    EXPECT_EQ(menus.last()[0].hint, dir + QStringLiteral("/f5.pxd"));
    EXPECT_EQ(menus.last()[1].caption, QStringLiteral("/.../f21.pxd"));

    // Files still there are listed, a packed one by its new name; gone ones are skipped.
    touch(dir + QStringLiteral("/f5.pxd"));
    touch(dir + QStringLiteral("/f6.pxz"));
    EXPECT_EQ(GetLastOpenDBStringList(), QStringList({dir + QStringLiteral("/f6.pxz"), dir + QStringLiteral("/f5.pxd")}));

    // The template and the sample live with the program: never listed.
    SaveLastOpenDB(platform::installDataDir() + QStringLiteral("/demoPx2006.pxd"));
    EXPECT_EQ(menus.size(), 22);
    setRecentFilesMenuRefresh({});

    // Documents paths show in the short form.
    const QList<RecentMenuEntry> e = RecentMenuEntries({docs() + QStringLiteral("Finanzen/Haus.pxd")});
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].caption, QStringLiteral("Eigene Dateien/Finanzen/Haus.pxd"));
}

TEST(ProgramPaths, FoldersLoginAndShortForms)
{
    test::TempHome home;
    auto handler = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scope(handler);

    const QString db = GetDatenbankPfad();
    EXPECT_EQ(db, docs() + QStringLiteral("Pennox/"));
    EXPECT_TRUE(QFileInfo(db).isDir());
    EXPECT_EQ(platform::regReadString(RegRoot::CurrentUser, kProductKey, QStringLiteral("AktuellerDbPfad")), db);
    EXPECT_EQ(GetPfadNeueDb(), db);
    EXPECT_TRUE(WritePathValue(home.file(QStringLiteral("offen")), QStringLiteral("PfadDbOeffnen")));
    EXPECT_EQ(GetPfadNeueDb(), home.file(QStringLiteral("offen/")));
    EXPECT_EQ(GetPfadDbOeffnen(), home.file(QStringLiteral("offen/")));

    SaveLastLogin(QStringLiteral("Haushalt"));
    SaveLastLogin(QStringLiteral("demoPx2006"));
    SaveLastLogin(QStringLiteral("px6.pxv"));
    EXPECT_EQ(GetLastLogin(), QStringLiteral("Haushalt"));
    EXPECT_EQ(GetPreviousVersionLogin(), QString());
    const QString old = QStringLiteral("\\Software\\Veltrum Data Service GmbH\\Korvani Pennox\\2005");
    platform::regWriteString(RegRoot::CurrentUser, old, QStringLiteral("AktuellerDbPfad"), QStringLiteral("/alt"));
    platform::regWriteString(RegRoot::CurrentUser, old, QStringLiteral("LastLogin"), QStringLiteral("Haus"));
    EXPECT_EQ(GetPreviousVersionLogin(), QStringLiteral("/alt/Haus"));

    EXPECT_EQ(CompressDokumentePfad(docs() + QStringLiteral("Belege/a.pdf")), QStringLiteral("Eigene Dateien/Belege/a.pdf"));
    EXPECT_EQ(CompressDokumentePfad(QStringLiteral("/tmp/a.pdf")), QStringLiteral("/tmp/a.pdf"));
    EXPECT_EQ(CompressDokumentePfad(platform::documentsDir() + QStringLiteral("2/a.pdf")),
              platform::documentsDir() + QStringLiteral("2/a.pdf")); // a neighbour folder is not inside
    EXPECT_EQ(ExpandDokumentePfad(QStringLiteral("eigene dateien/Belege/a.pdf")), docs() + QStringLiteral("Belege/a.pdf"));
    EXPECT_EQ(ExpandDokumentePfad(QStringLiteral("/tmp/x/../a.pdf")), QStringLiteral("/tmp/a.pdf"));

    struct Case { const char* in; const char* suffix; const char* out; };
    const Case ext[] = {{"haus.PXD", ".bak", "haus.bak"}, {"haus.txt", ".bak", "haus.txt.bak"},
                        {"a.Chm", "", "a"}, {"px", ".pxd", "px.pxd"}};
    for (const Case& c : ext)
        EXPECT_EQ(ChangeDbExt(QString::fromLatin1(c.in), QString::fromLatin1(c.suffix)), QString::fromLatin1(c.out));
    EXPECT_EQ(ShortenPath(QStringLiteral("/home/a/Finanzen/Haus.pxd")), QStringLiteral("/.../Haus.pxd"));
    EXPECT_EQ(ShortenPath(QStringLiteral("//server/share/x.pxd")), QStringLiteral("//server/share/x.pxd"));
    EXPECT_EQ(ShortenPath(QStringLiteral("Haus.pxd")), QStringLiteral("Haus.pxd"));

    EXPECT_EQ(GetDatentresorDatei(QStringLiteral("Haupt")), QString());
    platform::regWriteString(RegRoot::CurrentUser, QStringLiteral("Software\\Korvani\\Trandor\\DT\\Haupt"),
                             QStringLiteral("Filename"), QStringLiteral("/v/t.tdb"));
    EXPECT_EQ(GetDatentresorDatei(QStringLiteral("Haupt")), QStringLiteral("/v/t.tdb"));
    EXPECT_EQ(GetDatentresorDatei(QStringLiteral("..\\DT\\Haupt")), QString());
    EXPECT_EQ(GetCommonFilesDir(), QString());
    EXPECT_TRUE(GetTrandorInstallPath().endsWith(QStringLiteral("/Trandor/")));
    EXPECT_TRUE(handler->requests().isEmpty());

    // The banking component's folder: the driver's once it tells one, else one of our data folder.
    EXPECT_EQ(GetBankingDataDir(), platform::dataDir() + QStringLiteral("/banking/"));
    setBankingDataDirProvider([] { return QStringLiteral("/opt/bank"); });
    EXPECT_EQ(GetBankingDataDir(), QStringLiteral("/opt/bank/"));
    setBankingDataDirProvider([] { return QString(); });
    EXPECT_EQ(GetBankingDataDir(), platform::dataDir() + QStringLiteral("/banking/"));
    setBankingDataDirProvider({});

    EXPECT_EQ(GetSpecialFolder(5), platform::documentsDir() + QStringLiteral("/"));
    EXPECT_EQ(GetSpecialFolder(26), platform::dataDir() + QStringLiteral("/"));
    EXPECT_EQ(GetSpecialFolder(28), GetSpecialFolder(26));
    EXPECT_EQ(GetSpecialFolder(0), QString()); // not one the program asks for yet
}

TEST(ProgramPaths, DatabaseFolderThatCannotBeCreatedIsReported)
{
    test::TempHome home;
    auto handler = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scope(handler);
    touch(docs() + QStringLiteral("Pennox")); // a file blocks the folder
    EXPECT_EQ(GetDatenbankPfad(), QString());
    ASSERT_EQ(handler->requests().size(), 1);
    EXPECT_EQ(handler->requests()[0].text,
              QStringLiteral("Das Verzeichnis \"") + docs() + QStringLiteral("Pennox/\"\r\nkonnte nicht angelegt werden!"));
    EXPECT_EQ(handler->requests()[0].kind, mtWarning);
}

// Every export starts in the documents folder until the user saves one elsewhere, then in that
// folder while it exists; a name without a folder goes where the dialog starts.
TEST(ProgramPaths, ExportFolder)
{
    test::TempHome home;
    EXPECT_EQ(GetExportPfad(), docs());
    EXPECT_EQ(ExportDateiPfad(QStringLiteral("giro.qif")), docs() + QStringLiteral("giro.qif"));
    const QString ordner = home.file(QStringLiteral("Ablage"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    SaveExportPfad(ordner + QStringLiteral("/giro.qif"));
    EXPECT_EQ(GetExportPfad(), ordner + QLatin1Char('/'));
    const struct {
        const char* ein;
        QString aus;
    } namen[] = {{"tabelle.xlsx", ordner + QStringLiteral("/tabelle.xlsx")},
                 {"*.mml", ordner + QStringLiteral("/*.mml")},
                 {"", ordner + QLatin1Char('/')},
                 {"/tmp/x/../b.asc", QStringLiteral("/tmp/b.asc")},
                 {"Eigene Dateien/Belege/c.pdf", docs() + QStringLiteral("Belege/c.pdf")}};
    for (const auto& n : namen)
        EXPECT_EQ(ExportDateiPfad(QString::fromUtf8(n.ein)), n.aus) << n.ein;
    ASSERT_TRUE(QDir(ordner).removeRecursively());
    EXPECT_EQ(GetExportPfad(), docs()) << "a removed folder is not offered again";
}

TEST(ProgramOptions, OnlineModeAndItsOlderPlace)
{
    const QString current = kProductBaseKey + QStringLiteral("\\DSAGB");
    const QString older = kProductBaseKey + QStringLiteral("\\4\\DSAGB");
    struct Case { const char* name; const char* currentValue; const char* olderValue; int expected; int storedAfter; };
    const Case cases[] = {
        {"fresh user", nullptr, nullptr, -1, -99},
        {"older value moves", nullptr, "1", 1, 1},
        {"out of range, no older", "7", nullptr, -1, 7},
        {"current wins", "0", "1", 0, 0},
        {"unreadable erases the section", "abc", "1", -1, -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        if (c.currentValue)
            platform::regWriteString(RegRoot::CurrentUser, current, QStringLiteral("Komfort"), QString::fromLatin1(c.currentValue));
        if (c.olderValue)
            platform::regWriteString(RegRoot::CurrentUser, older, QStringLiteral("Komfort"), QString::fromLatin1(c.olderValue));
        EXPECT_EQ(GetKomfortModus(), c.expected);
        EXPECT_EQ(platform::regReadInteger(RegRoot::CurrentUser, current, QStringLiteral("Komfort"), -99), c.storedAfter);
    }
    test::TempHome home;
    EXPECT_TRUE(SetKomfortModus(false));
    EXPECT_EQ(GetKomfortModus(), 0);
    EXPECT_TRUE(SetDontShowKomfort(true));
    EXPECT_EQ(platform::regReadInteger(RegRoot::CurrentUser, current, QStringLiteral("DontShowKomfort")), 1);
}

TEST(ProgramOptions, BookkeepingLinkAndHomeDir)
{
    test::TempHome home;
    auto handler = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scope(handler);
    EXPECT_FALSE(GetUseWithPx());
    const QString older = kProductBaseKey + QStringLiteral("\\4\\Buchhaltung");
    platform::regWriteInteger(RegRoot::CurrentUser, older, QStringLiteral("UseWithPx4"), 1);
    EXPECT_TRUE(GetUseWithPx());
    EXPECT_EQ(platform::regReadInteger(RegRoot::CurrentUser, kProductBaseKey + QStringLiteral("\\Buchhaltung"),
                                       QStringLiteral("UseWithPx"), -1),
              1);
    platform::regWriteString(RegRoot::CurrentUser, kProductBaseKey + QStringLiteral("\\Buchhaltung"),
                             QStringLiteral("UseWithPx"), QStringLiteral("kaputt"));
    EXPECT_FALSE(GetUseWithPx());
    ASSERT_EQ(handler->requests().size(), 1);
    EXPECT_EQ(handler->requests()[0].text, QStringLiteral("Registry: UseWithPx..."));

    const QString section = QStringLiteral("Korvani Pennox");
    {
        platform::IniFile ini(korvaniIniFile());
        ASSERT_TRUE(ini.writeString(section, QStringLiteral("homeDir"), QStringLiteral("/opt/anderes/")));
    }
    EXPECT_TRUE(SetHomeDir(true));
    platform::IniFile ini(korvaniIniFile());
    EXPECT_EQ(ini.readString(section, QStringLiteral("homeDir")), GetExePath());
    EXPECT_EQ(ini.readString(section, QStringLiteral("homeDirAlt")), QStringLiteral("/opt/anderes/"));
    EXPECT_TRUE(GetUseWithPx());
    EXPECT_TRUE(SetHomeDir(true)); // already registered: the older folder stays
    ini.reload();
    EXPECT_EQ(ini.readString(section, QStringLiteral("homeDirAlt")), QStringLiteral("/opt/anderes/"));
    EXPECT_TRUE(SetHomeDir(false));
    ini.reload();
    EXPECT_EQ(ini.readString(section, QStringLiteral("homeDir")), QStringLiteral("/opt/anderes/"));
    EXPECT_FALSE(GetUseWithPx());
}

TEST(ProgramOptions, InformationPagesAndWelcomeScreen)
{
    test::TempHome home;
    EXPECT_FALSE(GetDontShowHtmlInfo(3));
    EXPECT_TRUE(SetDontShowHtmlInfo(true, 3));
    EXPECT_TRUE(GetDontShowHtmlInfo(3));
    EXPECT_FALSE(GetDontShowHtmlInfo(4));
    SetWillkommenbildschirm(true);
    EXPECT_EQ(platform::regReadInteger(RegRoot::CurrentUser, kProductKey, QStringLiteral("Willkommenbildschirm")), 1);
}
