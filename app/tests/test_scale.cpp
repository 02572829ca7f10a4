// The program at QT_SCALE_FACTOR=1.5 on a screen 1000 pixels wide (the offscreen platform's screen
// is set by a configuration file): the window fits the screen at the first start and when a file
// stored a larger window.
#include "app/CompositionRoot.h"
#include "base/MsgBox.h"
#include "data/database/uDbOnlineBackup.h"
#include "data/database/uDzoDatabase.h"
#include "entities/settings/uObjUser.h"
#include "platform/Clock.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;
using namespace px::shell;

namespace {

// Read by the platform when the application starts, so set before main() runs.
const bool kBildschirm = [] {
    qputenv("QT_SCALE_FACTOR", "1.5");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PX_SCREEN_CONFIG);
    return true;
}();

void Warten()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(Skalierung, WindowFitsA1000PixelScreenAtScaleOneAndAHalf)
{
    ASSERT_TRUE(kBildschirm);
    const QScreen* s = QGuiApplication::primaryScreen();
    ASSERT_NE(s, nullptr);
    // The configured screen, in device-independent pixels at the scale factor.
    EXPECT_EQ(s->name(), QStringLiteral("Bildschirm-1000"));
    EXPECT_DOUBLE_EQ(s->devicePixelRatio(), 1.5);
    EXPECT_NEAR(s->geometry().width() * s->devicePixelRatio(), 1000, 2);

    QTemporaryDir dir;
    platform::setFixedNow(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    app::InstallProgramServices();
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    TFormMain w;
    app::InstallMainWindow(w);
    ScopedMsgBoxHandler scoped(boxes);
    SetLoginPrompter([](const TLoginRequest&) { return TLoginAnswer{}; });
    w.show();
    // The start's own commands (opening the start file, the entry dialog) are not what this looks at.
    QCoreApplication::removePostedEvents(&w, TMenuCommandEvent::EventType());
    Warten();
    const QRect frei = w.screen()->availableGeometry();
    EXPECT_TRUE(frei.contains(w.frameGeometry())) << "first start: " << w.frameGeometry().width() << "x" << w.frameGeometry().height();

    // A file that stored a window of a larger screen.
    ASSERT_TRUE(OpenBeispielDatenbank());
    QCoreApplication::removePostedEvents(&w, TMenuCommandEvent::EventType());
    ObjUser().SetVollbild(false);
    ObjUser().SetFensterLinks(300);
    ObjUser().SetFensterTop(200);
    ObjUser().SetFensterBreite(1100);
    ObjUser().SetFensterHoehe(760);
    ObjUser().Speichern();
    ASSERT_TRUE(CheckpointDatenbank(GlobalDatabase));
    const QString gross = dir.filePath(QStringLiteral("Gross"));
    ASSERT_TRUE(QFile::copy(BeispielDatenbank() + QStringLiteral(".pxd"), gross + QStringLiteral(".pxd")));
    ASSERT_TRUE(OpenDatenbankDialog(gross, QString(), true, false, false));
    QCoreApplication::removePostedEvents(&w, TMenuCommandEvent::EventType());
    Warten();
    EXPECT_TRUE(frei.contains(w.frameGeometry())) << "stored window: " << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
                                                   << w.frameGeometry().width() << "x" << w.frameGeometry().height();

    CloseDatenbankUI(true, false);
    SetLoginPrompter(nullptr);
    app::RemoveMainWindow();
    platform::resetClock();
}
