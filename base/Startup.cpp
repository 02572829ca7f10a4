/*
 * Brackets the life of the process: startProgram hooks the reporter in before it builds the
 * parameter and GUI objects and runs the global start-up, and endProgram undoes these steps in
 * reverse, so failures in between can still be logged. The message hook passes on to the handler
 * found at installation, which is kept in file-wide state and put back on removal.
 */
#include "base/Startup.h"

#include "base/ExceptionLog.h"
#include "base/Globals.h"
#include "base/GuiParams.h"
#include "base/uObjParam.h"
#include "platform/Paths.h"

#include <QtGlobal>
#include <cstdlib>
#include <exception>

namespace px::shell {

namespace {

QtMessageHandler g_previousHandler = nullptr;
std::terminate_handler g_previousTerminate = nullptr;
bool g_installed = false;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A critical message raised while reporting one must not report itself again.
    static bool reporting = false;
    if ((type == QtCriticalMsg || type == QtFatalMsg) && !reporting) {
        reporting = true;
        // Qt leaves the function name null where message context is not compiled in; the category
        // then stands in, as in "Qt.default".
        const QString where = context.function ? QString::fromUtf8(context.function)
                                               : QStringLiteral("Qt.") + QString::fromUtf8(context.category);
        LogException(type == QtFatalMsg ? QStringLiteral("QtFatal") : QStringLiteral("QtCritical"), message, where);
        reporting = false;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        qt_message_output(type, context, message);
}

// The exception is rethrown only to learn its type and text; none is current when std::terminate
// was called directly. A terminate handler must not return, hence the abort.
[[noreturn]] void terminateHandler()
{
    const QString context = QStringLiteral("std.terminate");
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            LogException(e, context);
        } catch (...) {
            LogException(QStringLiteral("Exception"), QStringLiteral("unbekannte Ausnahme"), context);
        }
    } else {
        LogException(QStringLiteral("Exception"), QStringLiteral("terminate"), context);
    }
    std::abort();
}

} // namespace

// A second installation would record messageHandler as its own predecessor, and each message would
// then call itself without end; the flag prevents that.
void installExceptionReporter()
{
    if (g_installed)
        return;
    g_installed = true;
    g_previousHandler = qInstallMessageHandler(messageHandler);
    g_previousTerminate = std::set_terminate(terminateHandler);
}

void removeExceptionReporter()
{
    if (!g_installed)
        return;
    g_installed = false;
    qInstallMessageHandler(g_previousHandler);
    std::set_terminate(g_previousTerminate);
    g_previousHandler = nullptr;
    g_previousTerminate = nullptr;
}

void startProgram(const QStringList& arguments)
{
    installExceptionReporter();
    createObjParam(arguments, platform::programDir());
    createObjGUI();
    GlobalStartup();
}

void endProgram()
{
    GlobalShutdown();
    freeObjGUI();
    freeObjParam();
    removeExceptionReporter();
}

} // namespace px::shell
