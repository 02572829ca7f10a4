// The main program: reads its command line and settings, installs the exception reporter and shows
// the main window.
#include "shell/base/ExceptionLog.h"
#include "shell/base/Globals.h"
#include "shell/base/Startup.h"
#include "shell/automation/uPX_Auftrag.h"
#include "shell/dialogs/uMessageBox.h"
#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QMainWindow>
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
        // Other programs reach the order object on the session bus; without a bus the program runs on.
        QString busFehler;
        if (!px::shell::RegisterPXAuftrag(QDBusConnection::sessionBus(), &w, &busFehler))
            qWarning("Automation object not on the session bus: %s", qPrintable(busFehler));
        w.show();
        rc = app.exec();
    }
    px::setMsgBoxHandler(nullptr);
    px::shell::endProgram();
    return rc;
}
