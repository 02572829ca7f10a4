/*
 * Checks process-wide routines: the cursor stack, the drawing lock, message pumping, the help
 * pane, small text and question helpers, and picture loading. Much of what they touch is state
 * shared by the whole program, so the order of calls within a test matters. Callbacks that record
 * calls into local lists are replaced by empty ones before those lists go out of scope, and the
 * data folder's environment variable is put back at the end.
 */
#include "shell/dialogs/tests/DialogDriver.h"

#include "entities/settings/uObjUser.h"
#include "base/Globals.h"
#include "base/MsgBox.h"
#include "base/ProgramPaths.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QLineEdit>

using namespace px;
using namespace px::shell;

TEST(CursorStack, PopsBeyondThePushesEndWithTheDefaultCursor)
{
    // Two pushes meet three pops, so the last pop finds the stack already empty.
    PushCursor(Qt::WaitCursor);
    PushCursor(Qt::BusyCursor);
    EXPECT_EQ(CurrentCursor(), Qt::BusyCursor);
    PopCursor();
    EXPECT_EQ(CurrentCursor(), Qt::WaitCursor);
    PopCursor();
    PopCursor();
    EXPECT_EQ(CurrentCursor(), Qt::ArrowCursor);
    // An arrow pushed as an override would also pass the check above; null shows that Qt holds no
    // override at all.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(LockUpdate, SuppressionLeavesDrawingUnlocked)
{
    QWidget main;
    SetLockSuppression(true);
    LockUpdate(&main);
    EXPECT_TRUE(main.updatesEnabled());
    EXPECT_EQ(LockedWindow(), nullptr);
    // Suppression outlasts the call that set it, so it has to end before the same window can be
    // locked below.
    SetLockSuppression(false);

    LockUpdate(&main);
    EXPECT_FALSE(main.updatesEnabled());
    // Null ends the lock and gives the locked window its drawing back.
    LockUpdate(nullptr);
    EXPECT_TRUE(main.updatesEnabled());
}

TEST(ProcessMessagesMain, KeysAreLostOtherEventsRun)
{
    QLineEdit edit;
    edit.show();
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    // The event queue takes ownership of the posted event, so nothing here deletes it.
    QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    ProcessMessagesMain();
    // A key merely left in the queue would reach the edit in this second pass, so the empty text
    // shows it was dropped, not postponed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(edit.text(), QString());
}

TEST(HelpPane, SameTopicNavigatesOnce)
{
    QStringList shown;
    SetHelpPaneNavigator([&](const QString& a) { shown << a; });
    // Forgets the last topic, so that the first call below counts as a change.
    ResetHelpTopic();
    ShowHelpTopic(QStringLiteral("Buchungscenter"));
    ShowHelpTopic(QStringLiteral("Buchungscenter"));
    ShowHelpTopic(QString());
    ShowHelpTopic(QStringLiteral("Finanzierungen"));
    // This topic becomes the last one without adding an address to the list. The next call
    // therefore differs from the last topic and navigates again, which gives the second of the two
    // addresses.
    EXPECT_EQ(LastHelpTopic(), QStringLiteral("Finanzierungen"));
    ShowHelpTopic(QStringLiteral("Buchungscenter"));
    SetHelpPaneNavigator({});
    const QString address = Globals().paneHelpFile + QStringLiteral("::/Buchungscenter.htm");
    EXPECT_EQ(shown, (QStringList{address, address}));
}

TEST(SmallRoutines, ScrambleLargeFontsAndSampleDatabase)
{
    // The lowest bit of each character flips: a (0x61) becomes ` (0x60), b (0x62) becomes c (0x63)
    // and c becomes b. A second pass flips the bits back, so one routine works both ways.
    EXPECT_EQ(ScrambleTextBit0(QStringLiteral("abc")), QStringLiteral("`cb"));
    EXPECT_EQ(ScrambleTextBit0(QStringLiteral("`cb")), QStringLiteral("abc"));
    EXPECT_EQ(ScrambleTextBit0(ScrambleTextBit0(QStringLiteral("Größe €"))), QStringLiteral("Größe €"));

    EXPECT_TRUE(IsLargeFontsDpi(120));
    EXPECT_FALSE(IsLargeFontsDpi(96));
    // A higher value does not count as large, so the check is not simply "above 96".
    EXPECT_FALSE(IsLargeFontsDpi(144));

    QList<int> posted;
    SetDeferredCommandPoster([&](int code, const QString&) { posted << code; });
    // Two answers are scripted for three calls: the third runs with the flag off and must return
    // true without asking, which the count of two requests confirms.
    auto messages = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes, mrNo});
    {
        ScopedMsgBoxHandler scoped(messages);
        ObjUser().SetValue(QStringLiteral("IsBeispielDB"), true);
        EXPECT_TRUE(AskBeispielDB());
        EXPECT_TRUE(AskBeispielDB());
        ObjUser().SetValue(QStringLiteral("IsBeispielDB"), false);
        EXPECT_TRUE(AskBeispielDB());
    }
    SetDeferredCommandPoster({});
    EXPECT_EQ(posted, QList<int>{18});
    // Stops the test here on a wrong count, as the next line indexes the list.
    ASSERT_EQ(messages->requests().size(), 2);
    EXPECT_EQ(messages->requests()[0].buttons, mbYesNoCancel);
}

TEST(SmallRoutines, PicturesComeOnlyFromTheDataFolder)
{
    QTemporaryDir data;
    ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("Bilder")));
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QDir(data.path()).filePath(QStringLiteral("Bilder/logo.png"))));
    {
        // The inner block closes the file, so its text is on disk before the loaders read it.
        QFile broken(QDir(data.path()).filePath(QStringLiteral("kaputt.png")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("kein Bild");
    }
    QTemporaryDir outside;
    ASSERT_TRUE(red.save(QDir(outside.path()).filePath(QStringLiteral("fremd.png"))));
    const QByteArray old = qgetenv("PENNOX_DATA_DIR");
    qputenv("PENNOX_DATA_DIR", data.path().toLocal8Bit());
    struct Case {
        const char* name;
        QString file;
        bool loads;
    } cases[] = {
        {"relative name", QStringLiteral("Bilder/logo.png"), true},
        {"backslashes of the old names", QStringLiteral("Bilder\\logo.png"), true},
        {"missing file", QStringLiteral("Bilder/fehlt.png"), false},
        {"not a picture", QStringLiteral("kaputt.png"), false},
        {"leaves the folder", QStringLiteral("../") + QFileInfo(outside.path()).fileName() + QStringLiteral("/fremd.png"), false},
        {"absolute path", QDir(outside.path()).filePath(QStringLiteral("fremd.png")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image;
        QIcon icon;
        EXPECT_EQ(LoadImageFromFile(image, c.file), c.loads);
        EXPECT_EQ(LoadIconFromFile(icon, c.file), c.loads);
        EXPECT_EQ(image.size(), c.loads ? QSize(4, 3) : QImage().size()) << "a refused file leaves the target as it was";
        EXPECT_EQ(icon.isNull(), !c.loads);
    }
    // qgetenv gives an empty array for an unset variable, so that state is restored by removing
    // it.
    if (old.isEmpty())
        qunsetenv("PENNOX_DATA_DIR");
    else
        qputenv("PENNOX_DATA_DIR", old);
    // The user running the program is known to the system here.
    EXPECT_FALSE(GetWindowsUserName().isEmpty());
}
