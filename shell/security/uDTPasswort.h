#pragma once
// Creating or choosing the user's data vault: the checks behind TFormDTPasswort and what its Ok
// does, without widgets.
#include <QString>
#include <QStringList>

namespace px::shell {

// The vaults listed for the current user (not "standard", not without a file).
QStringList LadeDatentresore();
bool IsNameFrei(const QString& name, const QStringList& vorhandene);

struct TDTPasswortEingabe {
    bool neu = true;   // RadioNeu, else RadioUebernehmen
    QString name;      // EditDTName, or the chosen list text
    QString kennwort1, kennwort2;
    bool ablage = false; // CheckPXAblage
};
struct TDTPasswortPruefung {
    bool ok = false;
    QString meldung;
    bool kennwortLeeren = false; // both password edits are emptied, focus on the first
};
TDTPasswortPruefung PruefeDTPasswort(const TDTPasswortEingabe& e, const QStringList& vorhandene);

// After a passed check: creates the vault in dbFolder + "DT" (neu) or takes the chosen one, stores
// name and (with ablage) password in the user settings. statusText gets the status-bar line.
// False when the vault could not be created (a warning was shown).
bool UebernehmeDTPasswort(const TDTPasswortEingabe& e, const QString& dbFolder, QString* statusText);

// True when the password edits are locked for the chosen vault: the user's own vault whose stored
// password the program generated.
bool KennwortGesperrt(const QString& listName);

} // namespace px::shell
