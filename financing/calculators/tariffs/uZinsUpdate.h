#pragma once
// Update of the market conditions (mortgage, insurance-loan and building-savings tariffs, PEX index)
// from the configured update address; the command "mZinskonditionen". The tariff data are outside
// input: the archive is checked against the information file's SHA-256 before anything is unpacked,
// only the known table files are taken, and every table is replaced in one transaction.
#include <QString>
#include <functional>

class QWidget;

namespace px {

// What one update works with; every path is absolute.
struct TZinsUpdateOrte {
    QString server;    // base address of the update server (https), or "file:" and a folder of the same layout
    QString kennwort;  // archive password from the configuration; empty when the server sets none
    QString ordner;    // downloads and unpacked files
    QString zielDatei; // the user's conditions file
};

// The configured orte: "UrlZinskonditionen" and "ZinsUpdateKennwort" of the settings, the folder
// "updates" below the user's data folder and the user's copy of the conditions file.
TZinsUpdateOrte ZinsUpdateOrte();
// The user's conditions file, copied from the installed one (or made) when it is not there yet.
QString ZinskonditionenBenutzerDatei();

// Section "Zinskonditionen" of "raz.ini".
struct TZinsUpdateInfo {
    QString update, updateDatum, sha256;
    QString hypoAnbieter, hypoInfo, hypoDatum;
    QString lvAnbieter, lvInfo, lvDatum;
    QString bsvAnbieter, bsvInfo, bsvDatum;
    QString Bericht() const;
};
TZinsUpdateInfo LeseZinsUpdateInfo(const QString& iniFile);
// A file name the server may name: letters, digits, ".", "_", "-" only, and not "." or "..".
bool GueltigerUpdateName(const QString& name);

enum class TZinsUpdateStatus { Ok, KeineVerbindung, KeinUpdate, Fehlgeschlagen };
struct TZinsUpdateErgebnis {
    TZinsUpdateStatus status = TZinsUpdateStatus::Fehlgeschlagen;
    QString bericht;   // the report text for the user (after an import)
    QString grund;     // why it failed, for the log and the message
    double datum = 0;  // UpdateDatum as a program day number; 0 when missing or unreadable
};

// Unpacks the archive (after checking its SHA-256) and imports its tables into the conditions file.
// False with a reason when the archive is refused or a table could not be replaced; a table that
// failed keeps its previous rows. The archive and the unpacked files are removed in every case.
bool ImportZinsUpdate(const QString& archiv, const QString& sha256, const TZinsUpdateOrte& orte, QString* grund = nullptr);
// Download and import without any dialog (the conditions file must not be open elsewhere for the
// compaction; callers close their connection first).
TZinsUpdateErgebnis LadeZinsUpdate(const TZinsUpdateOrte& orte);

// Asks, downloads the information file and the archive, imports, reports. True after an import;
// only then is "LastZinsUpdate" stored.
bool UpdateZinskonditionen(QWidget* parent = nullptr);
// Registers "mZinskonditionen" with the command dispatcher.
void InstallZinsUpdate();
bool ZinsUpdateInstalliert();

} // namespace px
