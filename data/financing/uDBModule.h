#pragma once
// The financing data module: its own connection to the data file, bringing the financing tables up
// to the template, the current person, property and plan, settings, deleting.
#include "data/financing/uFinanzDatenmengen.h"
#include "data/financing/uFinanzDb.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace px::data::financing {

// Re-points or dissolves loan-account links: old plan, block, type -> new ones (-1 = none).
using TKreditVerknuepfung = std::function<void(int, int, int, int, int, int)>;
// What every new module takes as its KreditVerknuepfung (set once by the accounts layer).
TKreditVerknuepfung& DefaultKreditVerknuepfung();

class TDBMod {
public:
    TDBMod() : KreditVerknuepfung(DefaultKreditVerknuepfung()) {}
    ~TDBMod() { CloseDatabases(); }
    TDBMod(const TDBMod&) = delete;
    TDBMod& operator=(const TDBMod&) = delete;

    QString Passwort;
    QString DBPfad;
    bool OpenFailed = true;
    int AktUserIndex = 0;
    int AktObjectIndex = -1;
    int AktFPlanIndex = -1;
    QString AktFPlanName;
    // Stored amounts are DEM; shown ones are divided by this (1.0 in DEM mode).
    double Waehrungsfaktor = 1.0;
    // The settings row of DBVersion; the loan engine takes them as its program-wide settings.
    struct TGlobale {
        bool PAngV = true;
        bool AIBD365 = true;
        bool NoTeilAusz = false;
        double BarZins = 4.0;
        double ZinsNachFest = 8.5;
        int Currency = 0; // 0 DEM, otherwise EUR
        double Leihwert = 80.0;
        double LeihGrenze = 80.0;
        double EUKurs = 1.95583;
        bool RateRestschuld = false;
        bool Rundung = true;
    } Globale;
    // Block templates live under the default person: its property and plan "default".
    int VorlageUser = 0;
    int VorlageObject = -1;
    int VorlageFPlan = -1;
    // Called after the settings are read and before they are written, so the layer holding the
    // program-wide copy can take or give them.
    static std::function<void(TDBMod&)>& GlobaleGeladen();
    static std::function<void(TDBMod&)>& GlobaleSpeichern();
    // Told when a person (bit 1) or a property (bit 2) became current, or, with 0, when the file
    // was closed: the layer that holds the current person and property as objects (AktUser,
    // AktHaus) loads or frees them.
    enum { kAuswahlPerson = 1, kAuswahlObjekt = 2 };
    static std::function<void(TDBMod&, int)>& AuswahlGeaendert();
    TKreditVerknuepfung KreditVerknuepfung;

    // False only when the first connection or the alignment failed; callers go by OpenFailed.
    bool OpenDatabase(const QString& path);
    // Frees the datasets, then closes both files.
    void CloseDatabases();
    TFinanzDb& Db() { return m_db; }
    // The market conditions file; its failure leaves the financing tables open.
    bool OpenZinskonditionen();
    TFinanzDb& Zins() { return m_zins; }
    QString ZinskondiPfad;

    void LoadGlobals();
    // Writes the last selection and the settings back into the settings row.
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
    // A person with everything below it; false (with the message) for a sample case.
    bool DeleteUser(int index);
    void ReplaceAbloeseDBIndex(int oldIndex, int newIndex);

    // The datasets of the open file; null while none is open. Tables by their dataset names
    // ("TbUser_Master", "TBObject_Master", "TBFPlan_Master", "TbHypoth", ..., "TbDBVersion",
    // "TBMusterFaelle"), without regard to case. The cursors stand on the current person, property
    // and plan; the details show the rows of their master's current row.
    TFinanzTabelle* Tabelle(const QString& name);
    // "STUebersicht", "STFpDetail", "STFpSumme", "STDefKredits", "STGetIndizes".
    TFinanzAbfrage* Abfrage(const QString& name);
    // Free statements on the connection.
    TVXSqlBase* TQWork() { return m_work.get(); }
    TVXSqlBase* TQWork2() { return m_work2.get(); }
    // The dataset a data source shows ("DSUser_Master", "DSFPlan_Master", "DSFpDetail", ...); null
    // for a name that is none.
    TVXDataSet* DataSource(const QString& name);
    TVXDatabase* Verbindung() { return m_vx.get(); }
    // Reads the open tables again after rows changed past them, each keeping its row.
    void RefreshTables();

private:
    void DeleteHypothRows(int index);
    void DeleteLebensRows(int index);
    void DeleteBausparRows(int index);
    void DeleteFPlanRows(int index);
    // A property's plans and detail rows, not the property row; the plans deleted are added to plans.
    void DeleteObjectRows(int index, std::vector<int>& plans);
    // Re-reads the tables and dissolves the loan-account links of deleted plans.
    void LoesePlanVerknuepfungen(const std::vector<int>& plans);
    bool IsMuster(const char* column, int key);
    void CreateDatenmengen();
    void FreeDatenmengen();
    // Puts the cursors on the current person, property and plan.
    void PositionCursors();

    TFinanzDb m_db;
    TFinanzDb m_zins;
    std::unique_ptr<TFinanzVXDatabase> m_vx;
    std::vector<std::unique_ptr<TFinanzTabelle>> m_tabellen;
    std::vector<std::unique_ptr<TFinanzAbfrage>> m_abfragen;
    std::unique_ptr<TVXSqlBase> m_work, m_work2;
};

// The one module of the process; created on demand, freed by FreeDBMod. A file that OpenDatenbank
// left to it (its financing tables current) is opened on the first call.
TDBMod& DBMod();
// True also while the open file waits for the module's first use.
bool DBModExists();
void FreeDBMod();
// Opens the waiting file now, if there is one; what DBMod does first.
void DBModOeffnen();
// True when opening the file would change nothing in it: its financing tables at the module's
// version, every table and view of the module there, and the default person.
bool FinanzTabellenAktuell(TVXDatabase* db);

// Puts the module into the database opening and closing.
void InstallFinanzHooks();

} // namespace px::data::financing
