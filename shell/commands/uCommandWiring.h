#pragma once
// Connects the dispatcher, the page history and the work area to the main window, and registers
// the commands this part of the shell provides itself.
#include <QString>
#include <functional>

namespace px::shell {

class TFormMain;

void InstallShellCommands(TFormMain& main);
// Greys the menu items whose function this installation cannot run (a program of the platform that
// is not here); called once every page has registered its commands.
void MenueFreischalten(TFormMain& main);
// The bar button a page's history name belongs to; empty for a page without one.
QString BarButtonForPage(const QString& historyName);
// What Ctrl+P prints on a page without a print of its own: the first print its work area offers
// (empty when none); SeiteDruckbar when the page has either.
QString ErsterSeitenDruck();
bool SeiteDruckbar();
// The start check of the broker component's vault library (skipped with "/NoTDCheck"): an
// outdated or missing library is told in the status bar and the user action log, never in a
// dialog that would hold up the start. Returns the notice, empty when there is none.
QString CheckTrandorBeimStart(TFormMain& main);
// The save dialog of "Datei sichern unter" (start folder, proposed name) -> chosen path or empty.
using SaveAsDialog = std::function<QString(const QString& folder, const QString& name)>;
void SetSaveAsDialog(SaveAsDialog dialog);
// The name proposed for saving the open file: the login name for a "DefaultDB" file, else the
// file's name, "_" and today's date.
QString SichernUnterVorschlag(const QString& datenbankName);
// "mSichernUnter" (move false) and "mUmbenennen" (move true); true when the file now lives there.
bool DatenbankSichernUnter(bool move);
// "Datei › Neu...": asks for the new file's name and folder (the folder for new files and the next
// free "DefaultDB" name proposed), refuses an existing file and creates and opens the chosen one.
void SetNeueDatenbankDialog(SaveAsDialog dialog);
bool NeueDatenbankMitDialog();
// The commands of the shell's own dialogs (options, update, entry page, support, about).
void RegisterShellCommands();

} // namespace px::shell
