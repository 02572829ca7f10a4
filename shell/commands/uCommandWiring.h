#pragma once
// Connects the dispatcher, the page history and the work area to the main window, and registers
// the commands this part of the shell provides itself.
#include <QString>

namespace px::shell {

class TFormMain;

void InstallShellCommands(TFormMain& main);
// The start check of the broker component's vault library (skipped with "/NoTDCheck"): an
// outdated or missing library is told in the status bar and the user action log, never in a
// dialog that would hold up the start. Returns the notice, empty when there is none.
QString CheckTrandorBeimStart(TFormMain& main);
// The commands of the shell's own dialogs (options, update, entry page, support, about).
void RegisterShellCommands();

} // namespace px::shell
