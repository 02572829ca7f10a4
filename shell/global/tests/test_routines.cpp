#include "shell/dialogs/tests/DialogDriver.h"

#include "entities/settings/uObjUser.h"
#include "base/Globals.h"
#include "base/MsgBox.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"

#include <QKeyEvent>
#include <QLineEdit>

using namespace px;
using namespace px::shell;

TEST(CursorStack, PopsBeyondThePushesEndWithTheDefaultCursor)
{
    PushCursor(Qt::WaitCursor);
    PushCursor(Qt::BusyCursor);
    EXPECT_EQ(CurrentCursor(), Qt::BusyCursor);
    PopCursor();
    EXPECT_EQ(CurrentCursor(), Qt::WaitCursor);
    PopCursor();
    PopCursor();
    EXPECT_EQ(CurrentCursor(), Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(LockUpdate, SuppressionLeavesDrawingUnlocked)
{
    QWidget main;
    SetLockSuppression(true);
    LockUpdate(&main);
    EXPECT_TRUE(main.updatesEnabled());
    EXPECT_EQ(LockedWindow(), nullptr);
    SetLockSuppression(false);

    LockUpdate(&main);
    EXPECT_FALSE(main.updatesEnabled());
    LockUpdate(nullptr);
    EXPECT_TRUE(main.updatesEnabled());
}

TEST(ProcessMessagesMain, KeysAreLostOtherEventsRun)
{
    QLineEdit edit;
    edit.show();
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    ProcessMessagesMain();
    QCoreApplication::processEvents();
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(edit.text(), QString());
}

TEST(HelpPane, SameTopicNavigatesOnce)
{
    QStringList shown;
    SetHelpPaneNavigator([&](const QString& a) { shown << a; });
    ResetHelpTopic();
    ShowHelpTopic(QStringLiteral("Buchungscenter"));
    ShowHelpTopic(QStringLiteral("Buchungscenter"));
    ShowHelpTopic(QString());
    ShowHelpTopic(QStringLiteral("Finanzierungen"));
    EXPECT_EQ(LastHelpTopic(), QStringLiteral("Finanzierungen"));
    ShowHelpTopic(QStringLiteral("Buchungscenter"));
    SetHelpPaneNavigator({});
    const QString address = Globals().paneHelpFile + QStringLiteral("::/Buchungscenter.htm");
    EXPECT_EQ(shown, (QStringList{address, address}));
}

TEST(SmallRoutines, ScrambleLargeFontsAndSampleDatabase)
{
    EXPECT_EQ(ScrambleTextBit0(QStringLiteral("abc")), QStringLiteral("`cb"));
    EXPECT_EQ(ScrambleTextBit0(QStringLiteral("`cb")), QStringLiteral("abc"));
    EXPECT_EQ(ScrambleTextBit0(ScrambleTextBit0(QStringLiteral("Größe €"))), QStringLiteral("Größe €"));

    EXPECT_TRUE(IsLargeFontsDpi(120));
    EXPECT_FALSE(IsLargeFontsDpi(96));
    EXPECT_FALSE(IsLargeFontsDpi(144));

    QList<int> posted;
    SetDeferredCommandPoster([&](int code, const QString&) { posted << code; });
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
    ASSERT_EQ(messages->requests().size(), 2);
    EXPECT_EQ(messages->requests()[0].buttons, mbYesNoCancel);
}
