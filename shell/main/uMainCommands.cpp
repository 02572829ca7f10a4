#include "shell/main/uMainCommands.h"

#include "base/ExceptionLog.h"

#include <QHash>

namespace px::shell {

namespace {
CommandDispatcher g_dispatcher;
QHash<QString, MainAction>& actions()
{
    static QHash<QString, MainAction> a;
    return a;
}
QString g_pendingFile;
} // namespace

void SetCommandDispatcher(CommandDispatcher dispatcher) { g_dispatcher = std::move(dispatcher); }

bool DispatchCommand(const QString& component)
{
    LogUserAction(QStringLiteral("Befehl: ") + component);
    return g_dispatcher ? g_dispatcher(component) : false;
}

void RegisterMainAction(const QString& name, MainAction action)
{
    if (action)
        actions().insert(name, std::move(action));
    else
        actions().remove(name);
}

bool HasMainAction(const QString& name) { return actions().contains(name); }

int RunMainAction(const QString& name, int param, int fallback)
{
    const auto it = actions().constFind(name);
    if (it == actions().constEnd())
        return fallback;
    const MainAction a = it.value(); // the action may register others
    return a(param);
}

TShellDienste& ShellDienste()
{
    static TShellDienste dienste;
    return dienste;
}

void SetPendingFile(const QString& file) { g_pendingFile = file; }
QString PendingFile() { return g_pendingFile; }

} // namespace px::shell
