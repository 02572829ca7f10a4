/*
 * Drives the command dispatcher and its neighbouring helpers with real calls and checks what they
 * ran, returned and told the user. The dispatcher is one shared instance, so the fixture empties
 * it, fills it with recording stubs and empties it again after each test. A call goes in as a
 * component name, a source kind and a link text, and comes out as a result code, an entry in the
 * list of actions run and possibly a message box, which a scripted handler catches. The later
 * tests use no fixture and work on files in temporary folders.
 */
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "shell/commands/uProgrammbefehle.h"
#include "base/uObjParam.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

using namespace px;
using namespace px::shell;

// GoogleTest finds this through argument-dependent lookup because QString lives in the global
// namespace; failed comparisons then show readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

// Every feature command runs a stub page that records which action ran.
class Dispatcher : public ::testing::Test {
protected:
    // Stubs are registered for rows of kind Feature only. The two history callbacks are set
    // separately and write their own markers, so a test can tell them from a page command.
    void SetUp() override
    {
        d.ResetForTests();
        // Each stub takes its own copy of the row name but holds the fixture by pointer.
        for (const TCommandRow& row : CommandTable())
            if (row.kind == TCommandActionKind::Feature)
                d.RegisterCommand(row.name, [this, n = row.name] { ran << n; });
        d.SetHistory([this] { ran << QStringLiteral("<zurück>"); }, [this] { ran << QStringLiteral("<vor>"); });
    }
    // The stubs and history callbacks point into this fixture, so they must be gone from the
    // shared instance before the fixture is destroyed.
    void TearDown() override { d.ResetForTests(); }

    TProgrammbefehle& d = TProgrammbefehle::Instance();
    QStringList ran;
    // Declared before the scoped handler because members are initialised in declaration order and
    // the scope needs a finished handler.
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped{boxes};
};

struct CommandCase {
    const char* label;
    TCommandSourceKind kind;
    const char* component;
    const char* text;
    const char* expectedAction; // "" for none
    TCommandResult result;
};

// Walks through the lookup rules. An alias can lead to another command, as mKategorienuebersicht
// runs btnKategorien. The source kind decides which names count: btnKategorien runs as a bar
// button but gives NoMatch as a menu item. A component name is also tried in lower case against
// table A, while a link text is taken as written, so mKontoAbgleich runs only as a component.
TEST_F(Dispatcher, CommandsReachTheirPages)
{
    using S = TCommandSourceKind;
    using R = TCommandResult;
    const CommandCase cases[] = {
        {"bar button", S::BarButton, "btnKategorien", "", "btnKategorien", R::Ran},
        {"menu item alias of bar button", S::MenuItem, "mKategorienuebersicht", "", "btnKategorien", R::Ran},
        {"bookings button runs the bookings menu command", S::BarButton, "btnBuchungscenter", "", "mBuchungsCenter", R::Ran},
        {"second alias level", S::MenuItem, "mFinanzierungen", "", "btnFinanzierung", R::Ran},
        {"depot menu", S::MenuItem, "mDepotCenter", "", "btnDepotCenter", R::Ran},
        {"link text of table A", S::None, "", "kontoauszügeholen", "kontoauszügeholen", R::Ran},
        {"component with capitals lowered into table A", S::MenuItem, "mKontoAbgleich", "", "mkontoabgleich", R::Ran},
        {"the same name as text does not match table A", S::None, "", "mKontoAbgleich", "", R::NoMatch},
        {"menu name is case-sensitive", S::MenuItem, "mkategorienuebersicht", "", "", R::NoMatch},
        {"bar button table is not searched for menu items", S::MenuItem, "btnKategorien", "", "", R::NoMatch},
        {"history forward", S::MenuItem, "mVor", "", "<vor>", R::Ran},
        {"history back button", S::BarButton, "btnZurueck", "", "<zurück>", R::Ran},
        {"button with nothing to do", S::BarButton, "btnWeiterHistory", "", "", R::Ran},
        {"other component", S::Other, "btnKategorien", "", "", R::NoMatch},
        {"unknown menu item", S::MenuItem, "mGibtEsNicht", "", "", R::NoMatch},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The list is shared by all cases, so it is emptied to keep one case's action out of the
        // next comparison.
        ran.clear();
        const TCommandResult r = d.ExecuteProgrammbefehl({QString::fromUtf8(c.component), c.kind, {}}, QString::fromUtf8(c.text));
        EXPECT_EQ(r, c.result);
        // An empty expectation is checked on its own because a list holding one empty string is
        // not an empty list. btnWeiterHistory shows why the result code is compared too: it
        // reports Ran with nothing recorded.
        if (*c.expectedAction)
            EXPECT_EQ(ran, QStringList{QString::fromUtf8(c.expectedAction)});
        else
            EXPECT_TRUE(ran.isEmpty()) << ran.join(',').toStdString();
    }
    // Checked once after the loop, which also shows that an unmatched command stays silent instead
    // of raising a message.
    EXPECT_TRUE(boxes->requests().isEmpty());
}

// Tells two refusals apart. A known command without a registered page returns Unavailable and
// names its menu path; an area not yet released counts as Ran, because showing its notice is its
// whole action.
TEST_F(Dispatcher, MissingPageAndUnreleasedAreaSaySo)
{
    d.UnregisterCommand(QStringLiteral("mOptionen"));
    EXPECT_EQ(d.ExecuteProgrammbefehl({QStringLiteral("mOptionen"), TCommandSourceKind::MenuItem, {}}, {}),
              TCommandResult::Unavailable);
    EXPECT_EQ(d.ExecuteProgrammbefehl({QStringLiteral("mBankpostfach"), TCommandSourceKind::MenuItem, {}}, {}),
              TCommandResult::Ran);
    // Fatal on purpose: the next lines index both requests.
    ASSERT_EQ(boxes->requests().size(), 2);
    EXPECT_EQ(boxes->requests()[0].text, kNichtVerfuegbar + QStringLiteral("Extras › Optionen"));
    EXPECT_EQ(boxes->requests()[1].text, kNochNichtFreigegeben);
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(Dispatcher, MenuAndButtonClicksAreLoggedAlsoWithoutMatch)
{
    // Set up before logging is switched on, so that the click log is written under a temporary
    // home.
    px::test::TempHome home;
    // The setting is shared beyond this test, so the old value is kept and put back once both
    // clicks are made.
    const bool logging = ObjParam().Logging();
    ObjParam().SetLogging(true);
    d.ExecuteProgrammbefehl({QStringLiteral("mGibtEsNicht"), TCommandSourceKind::MenuItem, {}}, {});
    d.ExecuteProgrammbefehl({QStringLiteral("btnKategorien"), TCommandSourceKind::BarButton, {}}, {});
    ObjParam().SetLogging(logging);
    QFile log(userActionLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Menu klick: mGibtEsNicht")));
    EXPECT_TRUE(text.contains(QStringLiteral("Menubutton klick: btnKategorien")));
}

// The path travels in the third field of the command source, not in the item name or the link
// text, and must reach the callback unchanged.
TEST_F(Dispatcher, RecentDatabaseItemOpensItsExpandedPath)
{
    QString opened;
    d.SetOpenRecentDatabase([&](const QString& p) { opened = p; });
    d.ExecuteProgrammbefehl({QStringLiteral("ElMenuItem3"), TCommandSourceKind::MenuItem, QStringLiteral("/daten/haus.pxd")}, {});
    EXPECT_EQ(opened, QStringLiteral("/daten/haus.pxd"));
}

// The result says whether the link was taken as a command. The prefix may sit behind a page
// address and a trailing slash is dropped, so the first case yields mUeberweisung; case does not
// matter either. The close link returns true without running anything. An ordinary page link
// returns false, and so does a command link that comes from an outside page.
TEST_F(Dispatcher, LinksRunCommandsOnlyFromBuiltinPages)
{
    struct LinkCase {
        const char* address;
        TLinkOrigin origin;
        bool result;
        const char* expected;
    };
    const LinkCase cases[] = {
        {"file:///x/startseite.htm#programmbefehl_mUeberweisung/", TLinkOrigin::BuiltinPage, true, "mUeberweisung"},
        {"programmbefehl_MUEBERWEISUNG", TLinkOrigin::BuiltinPage, true, "mUeberweisung"},
        {"programmbefehl_kontoauszügeholen", TLinkOrigin::BuiltinPage, true, "kontoauszügeholen"},
        {"programmbefehl_btnkategorien", TLinkOrigin::BuiltinPage, true, "btnKategorien"},
        {"programmbefehl_close", TLinkOrigin::BuiltinPage, true, ""},
        {"startseite2.htm", TLinkOrigin::BuiltinPage, false, ""},
        {"https://example.org/programmbefehl_mUeberweisung", TLinkOrigin::OutsidePage, false, ""},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.address);
        ran.clear();
        EXPECT_EQ(d.ProgrammbefehlLink(QString::fromUtf8(c.address), c.origin), c.result);
        if (*c.expected)
            EXPECT_EQ(ran, QStringList{QString::fromUtf8(c.expected)});
        else
            EXPECT_TRUE(ran.isEmpty());
    }
}

TEST_F(Dispatcher, LinkWhoseCommandThrowsReportsFalse)
{
    px::test::TempHome home;
    // The exception has to be caught inside the link call: the test expects a plain false and no
    // message box.
    d.RegisterCommand(QStringLiteral("mInfo"), [] { throw std::runtime_error("kaputt"); });
    EXPECT_FALSE(d.ProgrammbefehlLink(QStringLiteral("programmbefehl_mInfo"), TLinkOrigin::BuiltinPage));
    EXPECT_TRUE(boxes->requests().isEmpty());
}

// The comparison ignores case, since prgEnde ends the program, and other anchors leave the counter
// at 0.
TEST_F(Dispatcher, DefaultAnchorEndsOnlyOnPrgende)
{
    int ended = 0;
    d.SetEndProgram([&] { ++ended; });
    d.DefaultAnchor(QStringLiteral("LNKSONSTIGES"));
    d.DefaultAnchor(QStringLiteral("mIrgendwas"));
    EXPECT_EQ(ended, 0);
    d.DefaultAnchor(QStringLiteral("prgEnde"));
    EXPECT_EQ(ended, 1);
}

// Fields compare as numbers, so 1.10 is above 1.9 and 1.01 equals 1.1. Missing fields count as 0,
// a comma separates like a dot, text after a field's digits is ignored, and a field without digits
// is 0, which makes x.1 equal to 0.1.
TEST(VersionTexts, CompareAsNumbersPerField)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } const cases[] = {
        {"1.10", "1.9", 1},   {"1.9", "1.10", -1},  {"1.2", "1.2.0", 0},      {"1,10", "1.2", 1},
        {"6.0.3.12", "6.0.3.9", 1}, {"6.0.3 Korvani Pennox", "6.0.3", 0}, {"", "0", 0},
        {"x.1", "0.1", 0},    {"2", "10", -1},     {"1.01", "1.1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareVersionTexts(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected);
    }
}

TEST(VersionTexts, VaultLibraryNeedsUpdateBelowOnePointTwo)
{
    // With false as first argument the answer is yes whatever the version text says.
    EXPECT_TRUE(TrandorNeedsUpdate(false, QStringLiteral("9.0")));
    EXPECT_TRUE(TrandorNeedsUpdate(true, QStringLiteral("1.1.5")));
    EXPECT_FALSE(TrandorNeedsUpdate(true, QStringLiteral("1.10"))); // ten is above two
    EXPECT_FALSE(TrandorNeedsUpdate(true, QStringLiteral("1,2")));
}

TEST(Trandor, OutdatedComponentOnlyPointsToTheDownload)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("dt"));
    QDir(dir.path()).mkpath(QStringLiteral("updates"));
    // An installer lying in the settings' folder must never run.
    QFile marker(dir.filePath(QStringLiteral("ran")));
    QFile inst(dir.filePath(QStringLiteral("updates/Trandorinstall.exe")));
    ASSERT_TRUE(inst.open(QIODevice::WriteOnly));
    // The script would create the marker one folder above its own, exactly where the test looks
    // for it.
    inst.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/../ran\"\n");
    inst.close();
    // Without the execute permission the script could not start anyway, and a missing marker would
    // prove nothing.
    inst.setPermissions(inst.permissions() | QFile::ExeOwner);
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    // The dt folder is still empty here, so the missing library alone makes the component count as
    // outdated.
    EXPECT_TRUE(CheckTrandorKomponente(dir.path(), QStringLiteral("https://example.org/trandor")));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.endsWith(QStringLiteral("https://example.org/trandor")));
    EXPECT_FALSE(marker.exists());

    QFile lib(dir.filePath(QStringLiteral("dt/tresor.dll")));
    ASSERT_TRUE(lib.open(QIODevice::WriteOnly));
    lib.close();
    QFile ver(dir.filePath(QStringLiteral("dt/tresor.dll.version")));
    ASSERT_TRUE(ver.open(QIODevice::WriteOnly));
    ver.write("1.10.0.3");
    ver.close();
    EXPECT_FALSE(CheckTrandorKomponente(dir.path(), {}));
    // An empty component folder reports nothing to update.
    EXPECT_FALSE(CheckTrandorKomponente({}, {}));
}

TEST(ExecuteDokument, StartsProgramsWithAnArgumentList)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    QFile script(dir.filePath(QStringLiteral("helper")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Writes each argument followed by a bar, so a split or expanded argument would change the
    // pattern of bars.
    script.write(("#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > '" + out + "'\n").toUtf8());
    // Closing flushes the script and releases the write handle; Linux refuses to execute a file
    // that is still open for writing.
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    const QStringList args{QStringLiteral("-v"), QStringLiteral("6.0 Beta; rm -rf x"), QStringLiteral("$(id)")};
    // The output is read straight afterwards, so with true as last argument the call must not
    // return before the helper has finished.
    EXPECT_TRUE(ExecuteDokument(QStringLiteral("helper"), dir.path(), args, true));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("-v|6.0 Beta; rm -rf x|$(id)|"));

    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    // An empty name fails silently, while an unknown document fails with a message. The single
    // request expected below belongs to the second call.
    EXPECT_FALSE(ExecuteDokument({}, dir.path(), {}, false));
    EXPECT_FALSE(ExecuteDokument(QStringLiteral("fehlt.xyz"), dir.path(), {}, false));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.startsWith(QStringLiteral("Für das angegebene Dokument (fehlt.xyz)")));
}

TEST(UpdateCfg, DownloadFlagOfTheNamedSection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("update.cfg"));
    EXPECT_FALSE(IsUpdateDownloaded(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Key 1 of Updateinfo names the section to read, here PX6 with DOWNLOAD=1. The 0 in the other
    // section must not count.
    f.write("[Updateinfo]\n1=PX6\n[PX6]\nDOWNLOAD=1\n[Fehler]\nDOWNLOAD=0\n");
    f.close();
    EXPECT_TRUE(IsUpdateDownloaded(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The flag is still set but no section points to it any more, so the answer turns to false.
    // The path is the same as before, so the file has to be read afresh.
    f.write("[PX6]\nDOWNLOAD=1\n");
    f.close();
    EXPECT_FALSE(IsUpdateDownloaded(path));
}

} // namespace
