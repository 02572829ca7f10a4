#pragma once
// Opening and closing the one database: connection from the program's ini file, schema migration,
// the global table objects and the lock file beside the data file ("<file>.lock").
#include "data/dzo/uBaseDZO.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace px {

// The open connection, or none; True from a successful connect until the close.
extern TVXDatabase* GlobalDatabase;
extern bool DatabaseOpen;

// The global table objects, in their creation order.
enum class GlobalDzo : int {
    Version, KontoIntern, Adressen, OnlineNamen, BankverbindungsListe, Buchung, Kategorie, Baum, Termine,
    Ausgangskorb, AusgangskorbListe, Regeln, OnlineHistory, Druckvorlagen, Berichte, Vorlagen, Bankmitteilungen,
    VDAutoTyp, VDAutoBenzin, VDNebenkosten, VDNebenkostenDaten, UserDaten, Branchen, Laender, Plaetze, Segmente,
    DepotOrder, Wertpapiere, OrderProv, OrderProvisonen, EingangsKorb, EingangskorbTemp, EkAbgeglichen,
    NichtMehrZeigen, Kurse, ZinsStaffel, Budget, ScreenParser, Sparziele, VdSwhZaehler, VdSwhGrundwerte,
    VdSwhDaten, Foerderrente, Dokumente, DokumentInOrdner, DokumentKeyword, DokumentOrdner, Keywords,
    DokumentZuordnung, DokumentArt, Textschluessel, BSE_Merkzettel, BSE_Tankquittung, BSE_Buchung, BSE_Dokument,
    UserHistory, TutorHistory, Gehaltsrechner, Info,
    Count
};
constexpr int kGlobalDzoCount = int(GlobalDzo::Count);

struct GlobalDzoInfo {
    const char* className;
    const char* table;
    const char* key;
};
const GlobalDzoInfo& GlobalDzoDescription(GlobalDzo which);
const std::vector<GlobalDzo>& GlobalDzoFreeOrder();

// The global object, or none while no database is open.
TBaseDzo* GlobalDzoObject(GlobalDzo which);
template <typename T>
T* GlobalDzoAs(GlobalDzo which)
{
    return dynamic_cast<T*>(GlobalDzoObject(which));
}

// The class of a global object: a table's own class registers its factory here (at program start);
// without one the object is a plain table object of its table and key.
using TDzoFactory = std::function<std::unique_ptr<TBaseDzo>(TVXDatabase*)>;
void SetGlobalDzoFactory(GlobalDzo which, TDzoFactory factory);

// Hooks of the neighbours of the opening.
struct TDatabaseHooks {
    // The financing data module opens the file on its own connection and aligns its tables (update
    // flag set); False or an exception refuses the open.
    std::function<bool(const QString& file, const QString& password)> financeOpen;
    // In place of financeOpen, asked on the open connection first: true when the module has nothing
    // to align or write in the file; it then opens on first use instead of before the first screen.
    std::function<bool(TVXDatabase* db, const QString& file, const QString& password)> financeDefer;
    // Closes and frees the financing data module.
    std::function<void()> financeClose;
    // After the global objects exist: the accounts object adjusts old loan accounts.
    std::function<void()> afterCreate;
};
TDatabaseHooks& DatabaseHooks();

// The program's ini file: "pennox.ini" in the settings folder, else the installed default.
QString ProgramIniFile();

// The configured connection, connected, or none; then the reason, when asked for, says why. The file
// and the password go to the engine as values of their own (an empty password stands for the
// installation's data-file password).
std::unique_ptr<TVXDatabase> ConnectFromIni(const QString& file, const QString& password, const QString& alias,
                                            QString* reason = nullptr);
// The same through the connection settings of another ini file (a service library's own).
std::unique_ptr<TVXDatabase> ConnectFromIniFile(const QString& iniFile, const QString& file, const QString& password,
                                                const QString& alias, QString* reason = nullptr);
// A file that another program kept locked past the engine's wait: the engine's words for it, and
// the text that tells the user so (engineText, when given, in brackets below it).
bool IsBelegtFehler(const QString& engineText);
QString BelegtText(const QString& file, const QString& engineText = {});
// True when the database is open afterwards. Without the update flag neither the financing tables
// nor the schema are updated. All or nothing: a failure shows its reason through the message box
// and leaves nothing open, no lock held.
bool OpenDatenbank(const QString& file, const QString& password, bool update = true);
// Frees everything the opening created; harmless when nothing is open.
void CloseDatenbank();

} // namespace px
