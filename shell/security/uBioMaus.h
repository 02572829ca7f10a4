#pragma once
// Login with the biometric mouse: the stored password hash is handed to the device at enrolment
// and must come back unchanged when a finger is recognised.
#include <QString>

namespace px::shell {

// The device's marker key, or an installed device.
bool IsBioMausInstalliert();
// Archive folders live in "Biometrie" of the user's data folder (never the program folder).
QString BiometrieOrdner();
QString NeuerBiometrieArchivPfad();
bool BioMausNeuerBenutzer(QString& archiv, const QString& user, const QString& text);
bool BioMausVerifizieren(const QString& archiv, const QString& user, QString& text);
bool BioMausChangeUserData(const QString& archiv, const QString& user, const QString& text);
bool DeleteBiometrieDaten(const QString& archiv);
bool IsBioMausBenutzer();
// The current database name, the user name towards the device.
void SetBioMausDatenbankname(const QString& name);
bool BioMausLogin();
bool BioMausRegistrieren();

// The login of a data file that is not open (base path without extension): its user's archive
// folder and password hash are read from the file, the finger must bring back that hash.
bool BioMausLoginFuerDatei(const QString& base);
// Connects the data file's opening, creation and password change to the mouse login.
void InstallBioMausAnmeldung();

} // namespace px::shell
