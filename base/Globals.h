#pragma once
// Process-wide settings fixed once at start-up, before the main window exists: test switches,
// help files, the product's registry keys, the colour table and the start counter.
#include <QString>
#include <functional>

namespace px {

inline constexpr const char* kProductName = "Korvani Pennox";
// Per-version settings (recent databases, folders, start counter, notices).
inline const QString kProductKey = QStringLiteral("\\Software\\Veltrum Data Service GmbH\\Korvani Pennox\\2006");
// Settings shared by every version (online mode, bookkeeping link).
inline const QString kProductBaseKey = QStringLiteral("\\Software\\Veltrum Data Service GmbH\\Korvani Pennox");

struct GlobalSettings {
    bool started = false;
    bool testMode = false;       // "/vntest": caught exceptions are also shown
    bool modifyBspDB = false;    // "/ModifyBspDB": the sample database counts as an ordinary one
    QString helpFile;            // "px6.chm"
    QString paneHelpFile;        // "p6f.chm", the embedded help pane
};
const GlobalSettings& Globals();

// Runs once (a second call does nothing): reads the switches of the parameter object, switches the
// colour file to design mode for "/Design", reads the colour table, runs the banking driver hook
// and counts the start.
void GlobalStartup();
// Runs the banking driver's shutdown hook and clears the settings (GlobalStartup may run again).
void GlobalShutdown();

// The banking-component driver is created at start-up and freed at shutdown by whoever provides
// it. Until one is installed nothing happens; a failing create is ignored (the later check of the
// banking component reports it).
struct BankingDriverHooks {
    std::function<void()> create;
    std::function<void()> destroy;
};
void setBankingDriverHooks(BankingDriverHooks hooks);

// "StartCounter" below the product key; 0 when it cannot be read.
int GetStartCounter();
// Raises the start counter (1 on a first start); false when the store cannot be written.
bool IncStartCounter();
bool IsSplashEnabled();
// The handheld switches ("PXMobil" below the product key, 1 = on): kind 1 a PDA with Pocket PC
// ("PDA"), kind 2 a Nokia communicator ("Nokia"). Any other kind, a missing value or a store that
// cannot be read is off; the setter answers false when the store cannot be written.
bool IsMobilGeraetAktiv(int kind);
bool SetMobilGeraete(bool nokia, bool pda);
// The handheld exchange folder ("Austauschordner" below "PXMobil"); without one, "Mobil" in the
// user's data folder. An empty value stores "none", so the default applies again.
QString MobilAustauschordner();
void SetMobilAustauschordner(const QString& ordner);
// Where the contacts are kept, a vCard file or a folder of them ("Quelle" below "\Kontakte"); without
// one, "Kontakte.vcf" in the documents folder.
QString KontakteQuelle();
void SetKontakteQuelle(const QString& pfad);
// "/NOEH": the embedded help pane stays hidden.
bool IsNoEmbeddedHelp();

} // namespace px
