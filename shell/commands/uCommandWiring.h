#pragma once
// Connects the dispatcher, the page history and the work area to the main window, and registers
// the commands this part of the shell provides itself.
namespace px::shell {

class TFormMain;

void InstallShellCommands(TFormMain& main);
// The commands of the shell's own dialogs (options, update, entry page, support, about).
void RegisterShellCommands();

} // namespace px::shell
