#pragma once
// The program's composition root: every hook, store and service the layers declare is filled here,
// when pennox starts and when a test starts the program's wiring in its own process.
#include <QString>
#include <functional>
#include <vector>

namespace px::shell {
class TFormMain;
}

namespace px::app {

// What needs no main window: dialogs behind the layers' services, the financing settings, the
// table objects' classes. Runs before the single-instance check.
void InstallProgramServices();
// Everything bound to the main window and to the open database (installed on open, removed on close).
void InstallMainWindow(shell::TFormMain& w);
// Empties what InstallMainWindow filled, before the window goes.
void RemoveMainWindow();

// The simulated bank's PIN and TAN entry: a password field on the user-interface thread, which the
// request (running on the driver's worker thread) waits for. False when the user broke it off.
bool BankGeheimnisEingabe(const QString& was, QString& wert);

// One line per hook: its setter or field, who fills it, and how to see that it is filled. Three
// kinds: filled here with a probe; filled by its installer or its layer's real default where the
// layer offers no way to look (no probe, installer named); waiting for a later subsystem (waitsFor).
struct THookEntry {
    const char* hook;
    const char* installer;
    std::function<bool()> filled; // empty: not filled by this build
    const char* waitsFor = nullptr;
};
const std::vector<THookEntry>& HookTable();

// Actions of the main window whose pages are not in this build: they answer "nicht verfügbar"
// (the name shown after the dispatcher's text) until a page registers its own.
struct TUnavailableAction {
    QString action;
    QString caption;
    bool background; // polled without a user's request: logged, never a message box
};
const std::vector<TUnavailableAction>& UnavailableActions();

} // namespace px::app
