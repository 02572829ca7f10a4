#pragma once
// Choosing, checking, creating, opening and closing the one data file from the user interface.
#include "shell/dbfile/uDbState.h"

#include <QString>
#include <functional>

namespace px::shell {

// What the login dialog is shown with and what it answers (modal result 1 OK, 2 cancel, 5 "Neu").
struct TLoginRequest {
    QString fileText; // the path in its stored form, or a folder followed by "*.px?"
    bool allowNew = false;
    bool exitOnCancel = false;
};
struct TLoginAnswer {
    int result = 2;
    QString fileText;
    QString password;
};
using LoginPrompter = std::function<TLoginAnswer(const TLoginRequest&)>;
// The program installs the dialog (TFormDBLogin); tests install scripted answers. Returns the
// previous one.
LoginPrompter SetLoginPrompter(LoginPrompter prompter);

bool OpenDatenbankDialog(const QString& path, const QString& password, bool tryFirst, bool exitOnCancel, bool allowNew);
bool DatenbankOeffnen(const QString& path, const QString& password, bool neu, bool meldungen);
// path in and out: empty picks a free "DefaultDB" name in the folder for new files.
bool NeueDatenbankAnlegen(QString& path);
// The first free name "DefaultDB", "DefaultDB0", "DefaultDB1", ... in folder (with separator): no
// ".pxd", no ".pxz" and no vault of that name. Returns folder + name.
QString FreierDatenbankName(const QString& folder);
// beimBeenden, at the program's end, is called once the pages have left and the settings are stored
// (it lets the window go); the backup copy then runs on in the background (WarteAufAutoBackup).
void CloseDatenbankUI(bool keinPacken, bool kennwortAnbieten, const std::function<void()>& beimBeenden = {});

// The start of the program: the command-line file, else the last one, else the previous version's,
// else a new data file. True when a data file is open afterwards.
bool OpenDatabaseAtStart(const QString& commandLineFile);

// The "Demo-Datenbank" command: the user's copy of the sample database, tried first.
bool OpenBeispielDatenbank();
// The open file's data vault, open afterwards: the one already open, else the file's own; a file
// that has none (the sample, a file from before vaults) gets one as a new file does. False when no
// vault can be opened.
bool DatentresorSicherstellen();
// "Datentresor öffnen": the open file's vault (made as above when it has none) in its
// administration window; a vault that does not open says why.
void DatentresorVerwalten();

// The status bar's second panel for the open file: its vault's name and whether the vault's
// password is stored.
QString DatentresorStatusText();

// The safety copy made before an old schema is migrated (base + ".backup").
QString SicherungskopieBasis(const QString& base);
// The schema version text as a number ("06.04.00" gives 6.04).
double VersionsNummer(const QString& version);

} // namespace px::shell
