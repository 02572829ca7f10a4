#pragma once
// The shell's view of the one open data file: its name and folder, whether the shell considers it
// open, and whether it came out of an archive. Main-window pieces the opening reaches are hooks.
#include <QString>
#include <functional>

namespace px::shell {

struct TDbShellState {
    QString name;   // file name without folder and extension
    QString folder; // with trailing separator
    bool open = false;
    bool archived = false; // unpacked from ".pxz" and not packed again yet
    QString Base() const { return folder + name; }
};
TDbShellState& DbState();

// What the main window does around opening and closing; each may be left empty.
struct TDbFileHooks {
    std::function<void(const QString& panel0, const QString& panel1)> statusBar;
    // After a file was opened (neu: it was just created) and before the settings are saved.
    std::function<void(bool neu)> afterOpen;
    // Before a file is closed (page history cleared, start page freed).
    std::function<void()> beforeClose;
    // Ends the program (cancel of the login dialog at start).
    std::function<void()> endProgram;
    // A login without a typed password (the biometric mouse) for a data file that refused the
    // empty one: true opens it and gives the file's password hash. A packed file is left unpacked.
    std::function<bool(const QString& base, QString& passwordHash)> loginWithoutPassword;
    // After a new data file was created and its settings saved.
    std::function<void()> afterCreate;
    // A password change went through (removed: the file has no password now); before the settings
    // are saved.
    std::function<void(bool removed)> passwordChanged;
};
TDbFileHooks& DbFileHooks();

// Folder of the installed read-only data (template, sample database).
QString VorlagenDatenbank();
// The sample database the user works with: a copy of the installed one in the user's data folder,
// made when missing (installed files are never written). Base path without extension; empty when
// none is installed.
QString BeispielDatenbank();
bool BeispielDatenbankInstalliert();
// The user's copy of the sample database is the open file.
bool BeispielDatenbankOffen();

} // namespace px::shell
