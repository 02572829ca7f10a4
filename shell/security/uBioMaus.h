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

// Per user, the settings store keeps the archive folder of each data file (base path without
// extension) that has biometric login: a packed file's own record cannot be read without its
// password. Only the folder is kept; the password hash stays in the device archive and the file.
void MerkeBiometrieArchiv(const QString& base, const QString& archiv);
QString GemerktesBiometrieArchiv(const QString& base);
void VergissBiometrieArchiv(const QString& base);

// The login of a data file that is not open (base path without extension). An unpacked file names
// its user's archive folder and password hash itself; a packed one is found through the remembered
// folder, unpacked with the hash the finger brings back and kept unpacked only when its own record
// names the same folder and hash. On success hash is the file's password hash.
bool BioMausLoginFuerDatei(const QString& base, QString& hash);
// Connects the data file's opening, creation and password change to the mouse login.
void InstallBioMausAnmeldung();

} // namespace px::shell
