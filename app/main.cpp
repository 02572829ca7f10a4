// The main program: reads its command line and settings, makes sure it runs once per user, shows
// the main window and runs until it closes (or until SIGTERM/SIGINT ask it to close).
#include "app/CompositionRoot.h"
#include "shell/automation/uPX_Auftrag.h"
#include "base/ExceptionLog.h"
#include "data/log/UJQDebugTextRtf.h"
#include "base/Globals.h"
#include "base/MsgBox.h"
#include "base/Startup.h"
#include "shell/dbfile/uDBArchiv.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dbfile/uDbState.h"
#include "shell/main/frmMain.h"
#include "shell/main/frmTransparentHint.h"
#include "shell/main/uSingleInstance.h"
#include "shell/net/uInternet.h"
#include "platform/CoreDumps.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <exception>
#include <sys/socket.h>
#include <unistd.h>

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

// A termination signal closes the main window through the event loop, so the database is closed
// as on a normal end.
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &c, 1);
}

void installSignalHandlers()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

// Once a termination signal came, nobody answers: every question is answered as its Escape key
// answers it (no password offer, no detour to the online centre), so no dialog stops the end.
class SignalEndMsgBoxHandler : public px::MsgBoxHandler {
public:
    int show(const px::MsgBoxRequest& request) override { return px::MsgBoxEscapeResult(request.buttons); }
    bool interactive() const override { return false; }
};

// Ends the program on a termination signal. A dialog waiting for an answer is dismissed first;
// while a command is still running the window refuses to close, so this asks again shortly.
void requestEnd(QWidget& w)
{
    px::setMsgBoxHandler(std::make_shared<SignalEndMsgBoxHandler>());
    // Questions of their own (those with "nicht mehr anzeigen") come up while the window closes:
    // each is dismissed as it appears.
    static QTimer* abweisen = nullptr;
    if (!abweisen) {
        abweisen = new QTimer(qApp);
        abweisen->setInterval(100);
        QObject::connect(abweisen, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        abweisen->start();
    }
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    if (w.close() || !w.isVisible())
        return;
    QTimer::singleShot(100, &w, [&w] { requestEnd(w); });
}

// The display went away (the desktop's session ended): Qt reports its broken connection and ends
// the process at once, with the window and the data file still open, and static objects torn
// down under live ones. The file is closed here as "Beenden" closes it (saved, packed, backed
// up), without the window, and the process ends before that teardown.
QtMessageHandler g_qtAusgabe = nullptr;

void endeOhneAnzeige()
{
    static bool begonnen = false;
    if (begonnen)
        return;
    begonnen = true;
    px::setMsgBoxHandler(nullptr);
    px::shell::DbFileHooks() = px::shell::TDbFileHooks{};
    px::shell::CloseDatenbankUI(false, false);
    px::shell::WarteAufAutoBackup();
    px::shell::DoneDatentresor();
    px::ShutdownDebugLog();
    std::fflush(nullptr);
    ::_exit(1);
}

void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (g_qtAusgabe)
        g_qtAusgabe(type, context, text);
    if (type == QtWarningMsg && text.contains(QLatin1String("connection broke")))
        endeOhneAnzeige();
}

void installDisplayLossEnd()
{
    g_qtAusgabe = qInstallMessageHandler(onQtMessage);
}

} // namespace

int main(int argc, char** argv)
{
    // The data file's password and the banking secrets pass through this process.
    px::platform::disableCoreDumps();
    PennoxApplication app(argc, argv);
    app.setApplicationName(QString::fromLatin1(px::kProductName));
    app.setApplicationVersion(QStringLiteral(PX_VERSION));
    px::shell::startProgram(app.arguments());
    px::SetupDebugLogForProgram(QStringLiteral("pennox"));
    px::app::InstallProgramServices();
    const QStringList arguments = app.arguments().mid(1); // the real command line, case kept

    int rc = 0;
    {
        px::shell::TSingleInstance instance;
        if (instance.IsAlreadyRunning(arguments)) {
            px::setMsgBoxHandler(nullptr);
            px::ShutdownDebugLog();
            px::shell::endProgram();
            return 0;
        }
        installSignalHandlers();
        installDisplayLossEnd();
        px::shell::LoadInternet();
        px::shell::TFormMain w(arguments);
        px::app::InstallMainWindow(w);
        if (qEnvironmentVariableIsSet("PENNOX_TRACE")) {
            QObject::connect(&w, &px::shell::TFormMain::traced, [](const QString& line) {
                std::fprintf(stdout, "%s\n", line.toUtf8().constData());
                std::fflush(stdout);
            });
        }
        // Other programs reach the order object on the session bus; without a bus the program runs on.
        QString busFehler;
        if (!px::shell::RegisterPXAuftrag(QDBusConnection::sessionBus(), &w, &busFehler))
            qWarning("Automation object not on the session bus: %s", qPrintable(busFehler));
        QObject::connect(&instance, &px::shell::TSingleInstance::handOver, &w, &px::shell::TFormMain::HandOver);
        QObject::connect(&instance, &px::shell::TSingleInstance::messageReceived, &w, &px::shell::TFormMain::ProgramMessage);
        QSocketNotifier* notifier = nullptr;
        if (g_signalPipe[0] >= 0) {
            notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &w);
            QObject::connect(notifier, &QSocketNotifier::activated, &w, [&w] {
                char c;
                [[maybe_unused]] const auto n = ::read(g_signalPipe[0], &c, 1);
                requestEnd(w);
            });
        }
        if (!w.StartOk()) {
            rc = 1;
        } else {
            px::shell::TutorTippWindow();
            w.show();
            rc = app.exec();
        }
        // The data file is closed through the user interface: packed and backed up.
        px::shell::CloseDatenbankUI(false, !qEnvironmentVariableIsSet("PENNOX_QUIT_AFTER_START"));
        // The backup copy begun as the window closed ends before the process does.
        px::shell::WarteAufAutoBackup();
        px::shell::DoneDatentresor();
        px::app::RemoveMainWindow();
        instance.Release();
    }
    px::shell::UnloadInternet();
    px::setMsgBoxHandler(nullptr);
    px::ShutdownDebugLog();
    px::shell::endProgram();
    return rc;
}
