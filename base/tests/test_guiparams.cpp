#include "base/Globals.h"
#include "base/GuiParams.h"
#include "base/MsgBox.h"
#include "base/uObjParam.h"

#include "platform/Paths.h"
#include "testsupport/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace px;

namespace {

// Returns void because ASSERT_TRUE leaves the function with a plain return; a failure here ends
// only the helper, not the calling test.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class GuiParTest : public ::testing::Test {
protected:
    QString readPath() const { return home.file(QStringLiteral("installed-gui.par")); }
    QString writePath() const { return home.file(QStringLiteral("user-gui.par")); }
    // Pickers installed by a test capture its locals by reference, and those are gone by now, so
    // they are removed before anything else runs.
    void TearDown() override
    {
        setDesignPickers({}, {});
        GlobalShutdown();
        freeObjGUI();
        freeObjParam();
    }
    test::TempHome home;
};

} // namespace

TEST_F(GuiParTest, ColoursAndDerivedKeys)
{
    // The six-digit FF0000 is accepted as a colour, and the later FAHINTERGRUND1 line must not
    // override it; the last line has no equals sign and must be passed over.
    writeFile(readPath(), "fahintergrund1=FF0000\r\nfaHintergrund2=xyz\r\nfa_Hintergrund=00123456\r\n"
                          "fa_WillkommenText=00000001\r\nFAHINTERGRUND1=00000000\r\nfa_textfarbe=00ABCDEF\r\n"
                          "fa_TitelEnd=\r\nKommentar ohne Gleichheitszeichen\r\n");
    TObjGUI gui(readPath(), writePath());
    ASSERT_TRUE(gui.Active());
    readColorTable(gui);
    EXPECT_EQ(faColor(QStringLiteral("faHintergrund1")), 0x00FF0000u);   // any case, first line wins
    EXPECT_EQ(faColor(QStringLiteral("faHintergrund2")), 0x00FFFFFFu);   // not hexadecimal: default
    EXPECT_EQ(faColor(QStringLiteral("fa_TitelEnd")), 0x00F7DFD6u);      // empty: default
    EXPECT_EQ(faColor(QStringLiteral("fa_WillkommenMitte")), 0x00123456u); // missing derived key
    EXPECT_EQ(faColor(QStringLiteral("fa_WillkommenText")), 0x00000000u);  // 1 means "the base key"
    EXPECT_EQ(faColor(QStringLiteral("fa_textfarbeMar")), 0x00ABCDEFu);
    EXPECT_EQ(faColor(QStringLiteral("faTabelleHeader")), 0x00E6A17Au);
    EXPECT_EQ(colorKeys().size(), 85);

    // Reading the table again from an inactive object must replace what the first file set:
    // faHintergrund1 goes from 0x00FF0000 to its default.
    TObjGUI none(home.file(QStringLiteral("missing")), writePath());
    EXPECT_FALSE(none.Active());
    readColorTable(none);
    EXPECT_EQ(faColor(QStringLiteral("faHintergrund1")), 0x00D8E9ECu);
    EXPECT_EQ(faColor(QStringLiteral("fa_WillkommenMitte")), 0x00FFFFFFu);
}

TEST_F(GuiParTest, TextValues)
{
    writeFile(readPath(), "Edition=Pennox Plus\r\nInfoSupportLink=\r\nNewDBEntry1=UPDATE A SET B=1\r\n"
                          "NewDBEntry2=UPDATE C SET D=2\r\nNewDBEntry4=nicht mehr\r\n");
    const TObjGUI gui(readPath(), writePath());
    EXPECT_EQ(gui.GetValue(QStringLiteral("edition"), QStringLiteral("x")), QStringLiteral("Pennox Plus"));
    // With a file loaded, GetValue gives the empty text for a missing key and ignores the default,
    // while GetValueDef uses the default for missing and empty keys alike.
    EXPECT_EQ(gui.GetValue(QStringLiteral("UrlProdukt"), QStringLiteral("x")), QString());
    EXPECT_EQ(gui.GetValueDef(QStringLiteral("UrlProdukt"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(gui.GetValueDef(QStringLiteral("InfoSupportLink"), QStringLiteral("d")), QStringLiteral("d"));
    // Numbering stops at the first gap: entry 3 is missing, so entry 4 is not returned.
    EXPECT_EQ(newDbEntries(gui), QStringList({"UPDATE A SET B=1", "UPDATE C SET D=2"}));
    const TObjGUI none(QString(), writePath());
    EXPECT_EQ(none.GetValue(QStringLiteral("Edition"), QStringLiteral("x")), QStringLiteral("x"));
}

TEST_F(GuiParTest, DesignModeWritesTheUsersCopy)
{
    const QByteArray original = "FA_ROT=00000011\r\nfa_Gruen=00000022\r\n";
    writeFile(readPath(), original);
    // One answer per GetColor call on gui below, in order; after the No for fa_Gruen the picker is
    // not called, so presets ends with two colours for three questions.
    auto handler = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes, mrNo, mrYes});
    ScopedMsgBoxHandler scope(handler);
    QList<PxColor> presets;
    setDesignPickers([&](PxColor preset) { presets << preset; return std::optional<PxColor>(0x00ABCDEF); }, {});

    TObjGUI gui(readPath(), writePath());
    gui.SetDesignMode(true);
    // The entry is written in another case than the key: it is still the one replaced.
    EXPECT_EQ(gui.GetColor(QStringLiteral("fa_ROT"), 0x003818D9), 0x00ABCDEFu);
    EXPECT_EQ(gui.GetColor(QStringLiteral("fa_Gruen"), 0x0020B942), 0x00000022u); // answered No
    EXPECT_EQ(gui.GetColor(QStringLiteral("fa_Neu"), 0x00000033), 0x00ABCDEFu);  // appended
    EXPECT_EQ(presets, QList<PxColor>({0x003818D9, 0x00000033}));                // preset: the default
    EXPECT_EQ(handler->requests()[0].text, QStringLiteral("Neuer Farbwert für: fa_ROT"));
    // The user copy holds the installed lines plus the changes; a changed key takes the spelling
    // used in the call, so FA_ROT becomes fa_ROT.
    EXPECT_EQ(readFile(writePath()), QByteArray("fa_ROT=00ABCDEF\nfa_Gruen=00000022\nfa_Neu=00ABCDEF\n"));
    EXPECT_EQ(readFile(readPath()), original); // the installed file stays as it is

    // Without a loaded file design mode asks nothing: the default comes back, the count stays at 3
    // and no user copy appears.
    TObjGUI noFile(home.file(QStringLiteral("missing")), home.file(QStringLiteral("never")));
    noFile.SetDesignMode(true);
    EXPECT_EQ(noFile.GetColor(QStringLiteral("fa_ROT"), 7), 7u);
    EXPECT_EQ(handler->requests().size(), 3);
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("never"))));
}

TEST_F(GuiParTest, StartupAsksOnlyInDesignModeAndIconsResolveInTheDataFolder)
{
    const QString data = home.file(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/icons")));
    // The destructor clears the variable even when an ASSERT leaves the test early, so later tests
    // do not see this folder.
    struct DataDir {
        explicit DataDir(const QString& d) { qputenv("PENNOX_DATA_DIR", d.toLocal8Bit()); }
        ~DataDir() { qunsetenv("PENNOX_DATA_DIR"); }
    } dataDir(data);
    writeFile(data + QStringLiteral("/gui.par"), "icon=icons/px.png\r\nfa_ROT=00000011\r\n");
    writeFile(data + QStringLiteral("/icons/px.png"), "png");
    writeFile(data + QStringLiteral("/icons/neu.png"), "png");
    auto handler = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scope(handler);
    int picks = 0;
    // The colour picker only counts and returns no colour; the icon picker answers with a full
    // path below the folder it is given.
    setDesignPickers([&](PxColor) { ++picks; return std::optional<PxColor>(); },
                     [&](const QString& folder) { return folder + QStringLiteral("/icons/neu.png"); });

    createObjParam({QStringLiteral("pennox")}, home.path());
    createObjGUI();
    GlobalStartup();
    EXPECT_TRUE(handler->requests().isEmpty()); // no "/Design": no questions
    EXPECT_EQ(faColor(QStringLiteral("fa_ROT")), 0x00000011u);
    EXPECT_EQ(ObjGUI().LoadIcon(QStringLiteral("Programmicon (Title)")), data + QStringLiteral("/icons/px.png"));
    GlobalShutdown();

    createObjParam({QStringLiteral("pennox"), QStringLiteral("/design")}, home.path());
    createObjGUI();
    GlobalStartup();
    EXPECT_EQ(picks, static_cast<int>(colorKeys().size())); // one question per key, all answered Yes
    EXPECT_EQ(ObjGUI().LoadIcon(QStringLiteral("Programmicon (Title)")), data + QStringLiteral("/icons/neu.png"));
    EXPECT_EQ(handler->requests().last().text, QStringLiteral("Neues Icon für: Programmicon (Title)"));
    // The full path from the picker is stored relative to the data folder, the same form as the
    // installed entry "icons/px.png".
    EXPECT_TRUE(readFile(userGuiParFile()).startsWith("ICON=icons/neu.png\n"));
}

TEST_F(GuiParTest, TextEntriesFallBackToBuiltInsAndColoursChangeWhileRunning)
{
    EXPECT_EQ(guiText(QStringLiteral("Edition")), QString::fromLatin1(kProductName)); // no file read yet
    const QString data = home.file(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkpath(data));
    // The variable is needed only while createObjGUI finds and reads the file, so it is cleared
    // right after.
    qputenv("PENNOX_DATA_DIR", data.toLocal8Bit());
    writeFile(data + QStringLiteral("/gui.par"), "Edition=Pennox Plus\r\nEditionTitlePostfix= Beta\r\n");
    createObjGUI();
    qunsetenv("PENNOX_DATA_DIR");
    // Names match in any case, the leading space of " Beta" is kept, and the last three entries,
    // absent from the file, give the built-in texts.
    const struct {
        const char* name;
        QString expected;
    } cases[] = {
        {"edition", QStringLiteral("Pennox Plus")},
        {"EditionTitlePostfix", QStringLiteral(" Beta")},
        {"UrlOnlineUpdate", kMakerHomePage},
        {"UrlWebService", kMakerHomePage},
        {"InfoSupportText", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(guiText(QLatin1String(c.name)), c.expected);
    }

    readColorTable(ObjGUI());
    const PxColor before = faColor(QStringLiteral("fa_Hintergrund"));
    setFaColor(QStringLiteral("fa_Hintergrund"), 0x00112233u);
    EXPECT_EQ(faColor(QStringLiteral("fa_Hintergrund")), 0x00112233u);
    EXPECT_NE(before, 0x00112233u);
}
