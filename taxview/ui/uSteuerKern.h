#pragma once
// What the tax preview's main form holds while an export runs, without any widget: start-up (log,
// paths, settings, where the database is, the income-tax library), the year's record and items,
// loading, saving, computing, and turning result codes into messages. The form shows it; the silent
// exports use it alone.
#include "taxview/core/SteuerDB.h"
#include "taxview/core/SteuerXML.h"
#include "taxview/core/uSteuerBerechnung.h"
#include "taxview/core/uSteuerItems.h"
#include "taxview/core/uSteuerLog.h"
#include "taxview/core/uSteuerfall.h"
#include "taxview/ui/uSteuerOptionen.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace px::taxview {

// Result codes of the main form beside those of the data steps.
inline constexpr int kRcRegistry = -11;
inline constexpr int kRcSpeicher = -12;
inline constexpr int kRcVerzeichnis = -14;
inline constexpr int kRcDatei = -15;
inline constexpr int kRcDbAngabe = -17;

// The product key of one program year; the search runs from kProduktJahrBis down to 2005.
inline constexpr const char* kProduktKeyFormat = "HKEY_CURRENT_USER\\Software\\Veltrum Data Service GmbH\\Korvani Pennox\\%1";
inline constexpr int kProduktJahrBis = 2020;
// Paths longer than this are refused, never cut (a cut path may name another file).
inline constexpr int kMaxPfad = 387;

struct TSteuerStart {
    int instanz = 1;
    // The silent exports: no message box ever, failures reach the log and the result code.
    bool ohneFenster = false;
    QString datenbank;        // the caller's database; empty: found through the settings
    QString modulDatei;       // empty: the module's own file
    QString steuerBibliothek; // empty: beside the module
};

// The message of a result code.
QString SteuerFehlerText(int code);
// The income-tax library the module loads: the one given, else "taxcalc.so" beside the module.
QString SteuerBibliothekPfad(const QString& vorgabe);
// The database file named by a folder and a login name ("Finanzen" -> "Finanzen.pxd").
QString DbDateiName(const QString& ordner, const QString& name);

class TSteuerKern {
public:
    explicit TSteuerKern(const TSteuerStart& start);
    ~TSteuerKern();
    TSteuerKern(const TSteuerKern&) = delete;
    TSteuerKern& operator=(const TSteuerKern&) = delete;

    // The key of the newest installed program year (2006 when none is found).
    static QString FindProductKey();
    bool GetDBLocation(QString& path);
    bool CheckDBPath(const QString& path);

    void SetSteuerjahr(int jahr);
    bool CalcByAPI();
    QString GetYearList() const;
    QString GetDBPath() const { return optionen.datenbank; }
    QList<int> Jahre() const;
    // The years the basic data page offers, newest first: those the file holds and every year the
    // law computes; none while the file holds no year.
    QList<int> WaehlbareJahre() const;
    // A year the calculation computes: the file's row of it may be made by the preview.
    bool JahrDesGesetzes(int jahr) const;

    bool LoadData(bool silent);
    bool SaveData();
    bool LoadAllDB();
    bool LoadAllXML();
    bool SaveAllDB();
    bool SaveAllXML();
    bool DoLoadUserDB();
    bool DoLoadSteuerDB();
    bool DoSaveUserDB();
    bool DoSaveSteuerDB();
    bool LoadUserXML();
    bool SaveUserXML();
    bool LoadItemsXML();
    bool SaveItemsXML();
    void DoSteuerberechnung();

    // Logs the code with its message; shows the message when asked and a window runs.
    void HandleError(int code, const QString& text, bool show);

    // The window works on the files "steuer.xml" and "steueritems.xml": no database was found at start.
    bool MitDateien() const { return m_mitDateien; }
    bool OhneFenster() const { return m_start.ohneFenster; }
    TLoggingObject& Log() { return *m_log; }

    // The tutorial player and its chapter (FindTutorial); available when both files are there.
    struct TTutorial {
        bool verfuegbar = false;
        QString player, kapitelDatei;
        int kapitel = 8;
    } tutorial;
    void FindTutorial();
    // Starts the player with its chapter as its only argument; false when it is not there.
    bool StartTutorial() const;

    TSteuerOptionen optionen;
    TSteuerfall fall;
    TSteuerItemList items;
    int jahr = 0;
    bool nurBerechnung = false;
    bool berechenbar = false;
    bool bibliothekGeladen = false;
    double ergebnis1 = 0;
    double ergebnis2 = 0;
    TBerechnungsErgebnis letzteBerechnung;

    // The form refreshes its page after each load and its labels after each run.
    std::function<void()> NachLaden;
    std::function<void()> NachBerechnung;

private:
    void InitPaths();
    // A load or save step: the code's log lines, the message and the step's result.
    bool Schritt(const QString& name, bool speichern, const QString& text, const std::function<int()>& work);
    bool ZeigeSpeicherFehler() const;

    TSteuerStart m_start;
    QString m_productKey;
    std::unique_ptr<TLoggingObject> m_log;
    std::unique_ptr<TLogScope> m_logScope;
    std::unique_ptr<TXMLSteuer> m_xml;
    std::unique_ptr<TDAOSteuer> m_db;
    std::unique_ptr<TSteuerRechner> m_rechner;
    bool m_mitDateien = false;
};

} // namespace px::taxview
