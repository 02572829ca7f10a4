#pragma once
// The quick-entry link of the open database: its settings (values "Transferdatei" and "DBID" under
// "\Software\Veltrum Data Service GmbH\Schnellerfassung"), activation and deactivation, and the
// main window's actions for reading new records.
#include <QString>

namespace px::documents {

QString SchnellerfassungSchluessel();
// The transfer file's path; empty when never set.
QString Transferdatei();
// The transfer file is one of the kind ".bse": a name of another kind (".exe" among them) is refused
// with the reason, whoever put it into the settings.
bool TransferdateiZulaessig(const QString& pfad, QString& fehler);
// Creates the file's folder with its parents and names the file; false (nothing written) when the
// folder cannot be made.
bool SetTransferdatei(const QString& pfad);
// True when the link belongs to the open database.
bool IsSchnellerfassungDB();
// True when another database holds the link (also when the open one has no ID yet).
bool IsAndereSchnellerfassungDB();
// Links the open database (a GUID made on first use, kept in the user settings) and writes the
// master lists into the transfer file; another database loses the link. False with the reason.
bool SchnellerfassungAktivieren(QString& fehler);
// Removes the link when it belongs to the open database; false otherwise.
bool SchnellerfassungDeaktivieren();
// The main menu's item: checked, and reading "Schnellerfassung deaktivieren", while the open
// database holds the link; kept so each time its menu opens.
void SchnellerfassungMenuePflegen();
// The installed quick-entry program.
QString SchnellerfassungProgramm();
// Puts the quick-entry program at the path (copied there unless it is the installed one) and
// writes its launchers in the applications menu and on the desktop as asked. False with the
// reason when the folder cannot be made or the copy fails; no launcher is written then.
bool SchnellerfassungInstallieren(const QString& ziel, bool startmenue, bool desktop, QString& fehler);
// Reads new records when the open database is linked: 1 when rows were taken, 0 none, -1 failed
// (the reason went to the message box).
int SchnellerfassungEinlesen();
// True when holding rows wait for the transfer window.
bool SchnellerfassungVorhanden();
// The Exec= value of a desktop entry that starts the program: quoted and escaped as the freedesktop
// desktop entry standard asks.
QString DesktopExec(const QString& programm);
// The launchers of the quick-entry program (the menu's applications folder and the desktop; below
// PENNOX_HOME when set), each when asked. False with the reason when one could not be written.
bool SchnellerfassungStarterAnlegen(const QString& programm, bool startmenue, bool desktop, QString& fehler);
bool SchnellerfassungStarterAnlegen(QString& fehler);
// Registers the main window's actions; called once by the documents' installation.
void InstallSchnellerfassung();

} // namespace px::documents
