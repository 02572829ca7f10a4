// The main program: reads its command line and settings, installs the exception reporter and shows
// the main window.
#include "shell/base/ExceptionLog.h"
#include "shell/base/Globals.h"
#include "shell/base/Startup.h"
#include "shell/dbfile/frmDBLogin.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dialogs/uMessageBox.h"
#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <QFileInfo>
#include <algorithm>
#include <exception>

namespace {

// Exceptions must not cross the event loop: whatever an event handler lets through is reported
// here, with no context, and the program goes on.
class PennoxApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            px::LogException(e, QString());
        } catch (...) {
            px::LogException(QStringLiteral("Exception"), QString(), QString());
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    PennoxApplication app(argc, argv);
    app.setApplicationName(QString::fromLatin1(px::kProductName));
    px::shell::startProgram(app.arguments());
    px::shell::InstallMessageBoxDialog();
    int rc = 0;
    {
        QMainWindow w;
        w.setWindowTitle(QString::fromLatin1(px::kProductName));
        w.resize(1024, 700);
        px::shell::SetMainWindow(&w);
        auto& hooks = px::shell::DbFileHooks();
        hooks.statusBar = [&w](const QString& p0, const QString& p1) { w.statusBar()->showMessage(p1.isEmpty() ? p0 : p0 + QStringLiteral("    ") + p1); };
        hooks.endProgram = [&w] { QTimer::singleShot(0, &w, &QWidget::close); };
        px::shell::SetLoginPrompter(px::shell::ShowLoginDialog);
        // PENNOX_QUIT_AFTER_START=1 ends the program once the start database is open (exit code 0)
        // or could not be opened (exit code 1): for checks of the start on a fresh machine.
        const bool quitAfterStart = qEnvironmentVariableIntValue("PENNOX_QUIT_AFTER_START") == 1;
        QStringList files = app.arguments().mid(1);
        files.erase(std::remove_if(files.begin(), files.end(), [](const QString& a) { return a.startsWith(QLatin1Char('/')) && !QFileInfo(a).isFile(); }),
                    files.end());
        const QString commandLineFile = files.isEmpty() ? QString() : files.first();
        w.show();
        QTimer::singleShot(0, &w, [&] {
            const bool opened = px::shell::OpenDatabaseAtStart(commandLineFile);
            if (quitAfterStart)
                QCoreApplication::exit(opened ? 0 : 1);
        });
        rc = app.exec();
        px::shell::CloseDatenbankUI(false, !quitAfterStart);
        px::shell::DoneDatentresor();
        px::shell::SetLoginPrompter(nullptr);
        hooks = px::shell::TDbFileHooks{};
    }
    px::setMsgBoxHandler(nullptr);
    px::shell::endProgram();
    return rc;
}
