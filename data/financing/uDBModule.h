#pragma once
// The financing data module: its own connection to the data file, bringing the financing tables up
// to the template, the current person, property and plan, settings, deleting.
#include "data/financing/uFinanzDb.h"

#include <QString>
#include <functional>
#include <memory>

namespace px::data::financing {

// Re-points or dissolves loan-account links: old plan, block, type -> new ones (-1 = none).
using TKreditVerknuepfung = std::function<void(int, int, int, int, int, int)>;
// What every new module takes as its KreditVerknuepfung (set once by the accounts layer).
TKreditVerknuepfung& DefaultKreditVerknuepfung();

class TDBMod {
public:
    TDBMod() : KreditVerknuepfung(DefaultKreditVerknuepfung()) {}
    ~TDBMod() { CloseDatabases(); }

    QString Passwort;
    QString DBPfad;
    bool OpenFailed = true;
    int AktUserIndex = 0;
    int AktObjectIndex = -1;
    int AktFPlanIndex = -1;
    QString AktFPlanName;
    // Stored amounts are DEM; shown ones are divided by this (1.0 in DEM mode).
    double Waehrungsfaktor = 1.0;
    TKreditVerknuepfung KreditVerknuepfung;

    // False only when the first connection or the alignment failed; callers go by OpenFailed.
    bool OpenDatabase(const QString& path);
    void CloseDatabases()
    {
        m_db.Close();
        m_zins.Close();
    }
    TFinanzDb& Db() { return m_db; }
    // The market conditions file; its failure leaves the financing tables open.
    bool OpenZinskonditionen();
    TFinanzDb& Zins() { return m_zins; }
    QString ZinskondiPfad;

    void LoadGlobals();
    // Writes the last selection back into the settings row.
    void SaveGlobals();
    void EnsureDefaultUser();
    // The next person key: the top of the first gap above 1 (0, 1, 2, 5 gives 4).
    int NeuerUserIndex();
    int AddUser(const QString& name, const QString& vorname = QString());

    bool LocateUser(int user);
    // Also finds an object of another person, who then becomes current.
    bool LocateObject(int object);
    bool LocateFPlan(int plan);
    // Own funds of a plan in shown amounts; 0 for an unknown plan.
    double GetFPlanEigenkapital(int plan);
    void SetFPlanEigenkapital(int plan, double value);
    // Each step stops at the first -1.
    void SelectUserObjectPlan(int user, int object, int plan);

    // A block, a plan or a property with everything below it, in one transaction.
    void DeleteHypoth(int index);
    void DeleteLebens(int index);
    void DeleteBauspar(int index);
    // False (with the message) for a sample case.
    bool DeleteFPlan(int index);
    bool DeleteObject(int index);
    void ReplaceAbloeseDBIndex(int oldIndex, int newIndex);

private:
    void DeleteHypothRows(int index);
    void DeleteLebensRows(int index);
    void DeleteBausparRows(int index);
    void DeleteFPlanRows(int index);
    bool IsMuster(const char* column, int key);

    TFinanzDb m_db;
    TFinanzDb m_zins;
};

// The one module of the process; created on demand, freed by FreeDBMod.
TDBMod& DBMod();
bool DBModExists();
void FreeDBMod();

// Puts the module into the database opening and closing.
void InstallFinanzHooks();

} // namespace px::data::financing
