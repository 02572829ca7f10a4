/*
 * Holds the tax case and its items behind the window: it finds the paths and the database, loads,
 * calculates and saves. The constructor decides once whether the data come from the database or
 * from two XML files, and LoadData and SaveData follow that choice. Each full load ends with a
 * calculation and then the NachLaden callback. The database and file steps run through Schritt,
 * which turns exceptions into result codes, logs them and passes failures to HandleError. The year
 * is kept both in jahr and in the case's basic data, and the two have to move together.
 */
#include "taxview/ui/uSteuerKern.h"
#include "platform/Clock.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "platform/Paths.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/ui/uSteuerDialoge.h"

#include <QDate>
#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QProcess>

#include <dlfcn.h>
#include <exception>

namespace px::taxview {

namespace {

const QString kModulKey = QString::fromLatin1(kSteuerRegKey);

void Trace(const QString& line)
{
    WriteLog(line, kLevelLog, true);
}

// The year goes into the format and the suffix behind it, so 2006 with " usb" names the key of
// that year's USB edition.
QString ProduktKey(int jahr, const QString& suffix = {})
{
    return QString::fromLatin1(kProduktKeyFormat).arg(jahr) + suffix;
}

// The file this code was loaded from: the shared library, or the program that links it.
QString EigeneDatei()
{
    Dl_info info{};
    // The function only serves as an address inside this binary, from which dladdr finds the file.
    // When that fails the path stays empty.
    if (dladdr(reinterpret_cast<void*>(&SteuerFehlerText), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
    return {};
}

int AktuellesJahr()
{
    return dateFromDayNumber(todayDayNumber()).year();
}

} // namespace

// Gives the user's text for a result code. Codes without their own case, 0 included, get the
// general text, so callers test for 0 first.
QString SteuerFehlerText(int code)
{
    switch (code) {
    case -10: return QStringLiteral("taxview.dll konnte nicht geladen werden.");
    case -11: return QStringLiteral("Daten konnten nicht aus der Registry gelesen werden.");
    case -12: return QStringLiteral("Es ist ein Speicherfehler aufgetreten.");
    case -13: return QStringLiteral("Es ist eine Exception aufgetreten.");
    case -14: return QStringLiteral("Verzeichnis existiert nicht.");
    case -15: return QStringLiteral("Datei existiert nicht.");
    case -16: return QStringLiteral("Es ist unebkannter Fehler aufgetreten.");
    case -17: return QStringLiteral("Angegebene Datenbank nicht gefunden.");
    case -200: return QStringLiteral("MS-XML Parser nicht installiert.");
    case -201: return QStringLiteral("XML Verarbeitung konnten nicht durchgeführt werden.");
    case -202: return QStringLiteral("Es ist ein XML Fehler aufgetreten.");
    case -203:
    case -204: return QStringLiteral("Ungültiges XML.");
    case -205:
    case -209: return QStringLiteral("Es ist ein XML Exception aufgetreten.");
    case -206: return QStringLiteral("XML Datei konnte nicht gefunden werden.");
    case -207: return QStringLiteral("XML Datei konnte nicht gelesen werde.");
    case -208: return QStringLiteral("XML Ausgabedatei konnte nicht erstellt werden. Schreibschutz?");
    case -300: return QStringLiteral("DAO konnte nicht geladen werden.");
    case -301: return QStringLiteral("Datenbank konnte nicht gefunden werden.");
    case -302: return QStringLiteral("Datenbank konnte nicht geöffnet werden.");
    case -303: return QStringLiteral("Keine Benutzerdaten in der Datenbank gefunden.");
    case -304: return QStringLiteral("Beim Zugriff auf die Datenbank ist eine Exception aufgetreten.");
    case -306: return QStringLiteral("Ungültige Daten übergeben.");
    case -308: return QStringLiteral("Bei dem Zugriff auf die Datenbank ist ein Fehler aufgetreten.");
    default: return QStringLiteral("Es ist eine unbekannter Fehler aufgetreten.");
    }
}

// A given path is returned as it is, without a check that the file exists. Otherwise the library
// is expected beside the file this code runs from.
QString SteuerBibliothekPfad(const QString& vorgabe)
{
    if (!vorgabe.isEmpty())
        return vorgabe;
    return QFileInfo(EigeneDatei()).absolutePath() + QStringLiteral("/taxcalc.so");
}

// Only the two known extensions count, in any case: "Daten.MDB" stays, "Kunde" becomes
// "Kunde.pxd", and "Kunde.2006" becomes "Kunde.2006.pxd".
QString DbDateiName(const QString& ordner, const QString& name)
{
    QString datei = name;
    const int punkt = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = punkt >= 0 ? name.mid(punkt + 1).toLower() : QString();
    if (ext != QLatin1String("pxd") && ext != QLatin1String("mdb"))
        datei += QStringLiteral(".pxd");
    return QDir(ordner).filePath(datei);
}

// The order matters: the log comes first so that the later steps can write to it, then the paths,
// since the tutorial search, the database and the calculation library all use them.
TSteuerKern::TSteuerKern(const TSteuerStart& start) : m_start(start)
{
    jahr = AktuellesJahr();
    m_log = ErzeugeSteuerLog(start.instanz);
    m_logScope = std::make_unique<TLogScope>(m_log.get());
    WriteLog(QStringLiteral("********************* %1 *********************").arg(platform::now().date().toString(QStringLiteral("dd.MM.yyyy"))),
             kLogToFile, false);
    InitPaths();
    FindTutorial();
    InitSteuerfall(fall, jahr);
    Trace(QStringLiteral("main module: %1 version: %2").arg(optionen.modulDatei, optionen.modulVersion));
    Trace(QStringLiteral("creating objects"));
    m_xml = std::make_unique<TXMLSteuer>();
    // An empty password stands for the installation's data-file password.
    m_db = std::make_unique<TDAOSteuer>(optionen.datenbank, QString());
    if (m_db->DbFileFound()) {
        // A year stored in the database replaces the calendar year; 0 or less means there is none
        // to take.
        if (m_db->SteuerJahr() > 0)
            jahr = m_db->SteuerJahr();
        optionen.datenbankVersion = m_db->GetDBVersion();
    }
    if (!m_db->DbValid())
        HandleError(kDbCheckFailed, optionen.datenbank, true);
    // Without a database from the start the window works on its own files; a database that fails
    // later is reported, never swapped for the files.
    m_mitDateien = !m_db->DbFileFound();
    // The case was initialised with the calendar year, so the year is set again after the database
    // may have changed it.
    fall.grunddaten.steuerjahr = std::uint16_t(jahr);
    m_rechner = std::make_unique<TSteuerRechner>(optionen.steuerBibliothek);
    bibliothekGeladen = m_rechner->Geladen();
    // A library that does not load is only logged here, and the window can still open. CalcByAPI
    // refuses to run without it.
    if (bibliothekGeladen) {
        optionen.steuerBibliothekVersion = GetFileVersion(optionen.steuerBibliothek);
        WriteRegString(kModulKey, QStringLiteral("VersionOrvent"), optionen.steuerBibliothekVersion);
        Trace(QStringLiteral("external module (dynamic): %1 version: %2").arg(optionen.steuerBibliothek, optionen.steuerBibliothekVersion));
    } else {
        Trace(QStringLiteral("external module not loaded: %1").arg(m_rechner->LadeFehler()));
    }
    LogTicks(QStringLiteral("FormCreate"));
}

TSteuerKern::~TSteuerKern()
{
    Trace(QStringLiteral("freeing objects"));
    // Must happen before m_db is released. A core that was only used for a calculation leaves the
    // stored year as it was.
    if (!nurBerechnung && m_db && m_db->DbFileFound())
        m_db->SetLastSteuerJahr(jahr);
    KillListItems(&items);
    m_rechner.reset();
    m_db.reset();
    m_xml.reset();
    // The scope holds a plain pointer to the log, so it has to end before the log is destroyed.
    m_logScope.reset();
    m_log.reset();
}

// Fills the options from the start parameters and the registry. For the database a path given at
// the start comes first, then the location the main program has stored, then the one remembered as
// LastDB.
void TSteuerKern::InitPaths()
{
    optionen = TSteuerOptionen{};
    optionen.modulDatei = m_start.modulDatei.isEmpty() ? EigeneDatei() : m_start.modulDatei;
    const QFileInfo modul(optionen.modulDatei);
    // Tells whether the code runs as a shared library or inside a program. LoadData and
    // SetSteuerjahr use it to decide whether an error may be shown.
    optionen.istBibliothek = modul.suffix().toLower() == QLatin1String("so");
    optionen.modulOrdner = modul.absolutePath() + QLatin1Char('/');
    optionen.modulVersion = GetFileVersion(optionen.modulDatei);
    optionen.steuerBibliothek =
        m_start.steuerBibliothek.isEmpty() ? optionen.modulOrdner + QStringLiteral("taxcalc.so") : m_start.steuerBibliothek;
    // The files are the user's data, never written beside the module.
    optionen.benutzerDatei = platform::joinPath(platform::dataDir(), QStringLiteral("steuer.xml"));
    optionen.itemDatei = platform::joinPath(platform::dataDir(), QStringLiteral("steueritems.xml"));

    m_productKey = FindProductKey();
    WriteRegString(kModulKey, QStringLiteral("HomeDir"), optionen.modulOrdner);
    WriteRegString(kModulKey, QStringLiteral("VersionMain"), optionen.modulVersion);
    int v = 0;
    // v is reused for the three settings, so each takes it only if its own read succeeded. Missing
    // entries give mode 0, encryption on and warnings off.
    optionen.mode = ReadRegInteger(kModulKey, QStringLiteral("Mode"), v) ? v : 0;
    optionen.crypt = ReadRegInteger(kModulKey, QStringLiteral("Crypt"), v) ? v != 0 : true;
    optionen.warning = ReadRegInteger(kModulKey, QStringLiteral("Warning"), v) ? v != 0 : false;

    if (!m_start.datenbank.isEmpty()) {
        // A given path that fails the check leaves the database empty. It does not fall back to
        // LastDB, so the user never works on another database than the one asked for.
        if (CheckDBPath(m_start.datenbank)) {
            Trace(QStringLiteral("new db-location: %1").arg(m_start.datenbank));
            WriteRegString(kModulKey, QStringLiteral("LastDB"), m_start.datenbank);
            optionen.datenbank = m_start.datenbank;
        }
        return;
    }
    // A product name and version stored for the module override the key found by the search. This
    // has to come before GetDBLocation, which reads through m_productKey.
    QString name, version;
    if (ReadRegString(kModulKey, QStringLiteral("ProductName"), name) && ReadRegString(kModulKey, QStringLiteral("ProductVersion"), version) &&
        !name.isEmpty() && !version.isEmpty())
        m_productKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Veltrum Data Service GmbH\\") + name + QLatin1Char('\\') + version;
    QString pfad;
    // A location that is found is remembered for the next start; if none is found, the remembered
    // one is used. If that is missing too, the path stays empty.
    if (GetDBLocation(pfad))
        WriteRegString(kModulKey, QStringLiteral("LastDB"), pfad);
    else
        ReadRegString(kModulKey, QStringLiteral("LastDB"), pfad);
    optionen.datenbank = pfad;
}

// Takes the first folder that holds both parts, so the order of the list is the order of
// preference.
void TSteuerKern::FindTutorial()
{
    tutorial = TTutorial{};
    // The main program's folder from its key, else the installation's data (where the program keeps
    // its videos here), else the module's folder.
    QStringList ordner;
    QString home;
    if (ReadRegString(m_productKey, QStringLiteral("HomeDir"), home) && DirExists(home.trimmed()))
        ordner << home.trimmed();
    ordner << platform::installDataDir() << optionen.modulOrdner;
    for (const QString& o : ordner) {
        const QDir d(o);
        const QString player = d.filePath(QStringLiteral("Videos/tutorial"));
        const QString kapitel = d.filePath(QStringLiteral("Videos/vtx/kapitel_08.kap"));
        // The player has to be executable and the chapter file present. A folder with only one of
        // them is passed over and the next one tried.
        if (QFileInfo(player).isFile() && QFileInfo(player).isExecutable() && QFileInfo::exists(kapitel)) {
            tutorial.verfuegbar = true;
            tutorial.player = player;
            tutorial.kapitelDatei = kapitel;
            break;
        }
    }
    Trace(tutorial.verfuegbar ? QStringLiteral("tutorial: %1").arg(tutorial.player) : QStringLiteral("tutorial not found"));
}

// Returns whether the player could be started, not how it ended: it runs detached and may outlive
// the window.
bool TSteuerKern::StartTutorial() const
{
    if (!tutorial.verfuegbar)
        return false;
    // A program with its argument list, never through a shell.
    return QProcess::startDetached(tutorial.player, {QString::number(tutorial.kapitel)}, QFileInfo(tutorial.player).absolutePath());
}

// Looks for a product key with a LastopenDB entry, newest year first. All plain keys are tried
// before the " usb" ones, so a plain key of 2005 wins over a USB key of a later year. Without a
// match the key of 2006 is returned, whether it exists or not.
QString TSteuerKern::FindProductKey()
{
    for (const QString& suffix : {QString(), QStringLiteral(" usb")}) {
        for (int y = kProduktJahrBis; y >= 2005; --y) {
            const QString key = ProduktKey(y, suffix);
            QStringList namen;
            bool hat = false;
            if (RegKeyHasEntries(key, namen, hat, true) && hat &&
                namen.contains(QStringLiteral("LastopenDB"), Qt::CaseInsensitive))
                return key;
        }
    }
    return ProduktKey(2006);
}

// Joins the stored folder and file name and checks that both exist. Each failure is logged with
// its own code but never shown, and path is then empty, so the caller can go on to LastDB.
bool TSteuerKern::GetDBLocation(QString& path)
{
    path.clear();
    QString ordner, name;
    if (!ReadRegString(m_productKey, QStringLiteral("AktuellerDbPfad"), ordner) || ordner.trimmed().isEmpty()) {
        HandleError(kRcRegistry, QStringLiteral("db-path missing"), false);
        return false;
    }
    if (!ReadRegString(m_productKey, QStringLiteral("LastLogin"), name) || name.trimmed().isEmpty()) {
        HandleError(kRcRegistry, QStringLiteral("db-name missing"), false);
        return false;
    }
    ordner = ordner.trimmed();
    if (!QFileInfo(ordner).isDir()) {
        HandleError(kRcVerzeichnis, ordner, false);
        return false;
    }
    const QString datei = DbDateiName(ordner, name.trimmed());
    if (!QFileInfo(datei).isFile()) {
        HandleError(kRcDatei, datei, false);
        return false;
    }
    path = datei;
    Trace(QStringLiteral("db-location: %1").arg(datei));
    return true;
}

// Accepts only an existing file with a path of at most kMaxPfad characters. The length is tested
// first, so an overlong path never reaches the file system.
bool TSteuerKern::CheckDBPath(const QString& path)
{
    if (path.isEmpty()) {
        HandleError(kRcDbAngabe, QStringLiteral("CheckDBPath: no db specified"), false);
        return false;
    }
    if (path.size() > kMaxPfad || !QFileInfo(path).isFile()) {
        HandleError(kRcDbAngabe, path, false);
        return false;
    }
    return true;
}

// Year 0 and the present year are ignored, which avoids a needless reload. With a database, any
// other year loads the case and the items anew, so edits that were not saved are lost.
void TSteuerKern::SetSteuerjahr(int neu)
{
    if (neu == 0 || neu == jahr)
        return;
    jahr = neu;
    fall.grunddaten.steuerjahr = std::uint16_t(neu);
    LoadData(optionen.istBibliothek);
}

// Loads and calculates without a window. The flag is set first, so that the destructor does not
// store the year even when the call fails. The result only says whether loading worked; whether
// the case could be calculated is in berechenbar.
bool TSteuerKern::CalcByAPI()
{
    nurBerechnung = true;
    if (!bibliothekGeladen) {
        HandleError(kRcKeineBibliothek, optionen.steuerBibliothek, false);
        return false;
    }
    Trace(QStringLiteral("API call to calc..."));
    const bool r = LoadData(true);
    Trace(QStringLiteral("API call to calc result: %1").arg(r ? 1 : 0));
    return r;
}

QList<int> TSteuerKern::Jahre() const
{
    return m_db ? m_db->SteuerJahre() : QList<int>{};
}

// False as well when the library gives no range of years. The database calls get this answer
// together with the year.
bool TSteuerKern::JahrDesGesetzes(int j) const
{
    int von = 0, bis = 0;
    return m_rechner && m_rechner->Jahrbereich(von, bis) && j >= von && j <= bis;
}

// With 2005 and 2006 in the file and a law range of 2006 to 2008, the result is 2008, 2007, 2006,
// 2005. An empty list stays empty: without years from a database, none are offered from the law.
QList<int> TSteuerKern::WaehlbareJahre() const
{
    QList<int> jahre = Jahre();
    int von = 0, bis = 0;
    if (!jahre.isEmpty() && m_rechner && m_rechner->Jahrbereich(von, bis))
        // A year of the law that the file holds no row for yet gets one on its first save.
        for (int y = von; y <= bis; ++y)
            if (!jahre.contains(y))
                jahre << y;
    std::sort(jahre.begin(), jahre.end(), std::greater<int>());
    return jahre;
}

// Joins the years for callers that take one string, for example "2006|2005"; without years it is
// empty.
QString TSteuerKern::GetYearList() const
{
    QStringList t;
    for (int y : Jahre())
        t << QString::number(y);
    return t.join(QLatin1Char('|'));
}

// The XML files are only for work in the window, so a windowless or silent call without a database
// fails with kDbNotFound. The box is held back only for a silent call into the shared library.
bool TSteuerKern::LoadData(bool silent)
{
    if (!m_mitDateien)
        return LoadAllDB();
    if (m_start.ohneFenster || silent) {
        HandleError(kDbNotFound, optionen.datenbank, !(optionen.istBibliothek && silent));
        return false;
    }
    return LoadAllXML();
}

bool TSteuerKern::SaveData()
{
    return m_mitDateien ? SaveAllXML() : SaveAllDB();
}

bool TSteuerKern::ZeigeSpeicherFehler() const
{
    // A failed save is always shown in the window: the user would believe the data are saved.
    return !m_start.ohneFenster;
}

// Runs one step and returns true for code 0. An exception is caught here and becomes -13, so it
// never reaches the caller. With mode 0, a load that returns -302 is only logged, while a save
// with the same code is also shown if there is a window.
bool TSteuerKern::Schritt(const QString& name, bool speichern, const QString& text, const std::function<int()>& work)
{
    Trace(name + QStringLiteral("..."));
    int code = 0;
    try {
        code = work();
    } catch (const std::exception& e) {
        Trace(name + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        code = -13;
    } catch (...) {
        code = -13;
    }
    Trace(speichern ? QStringLiteral("%1: (%2)").arg(name).arg(code) : QStringLiteral("%1: Ergebnis %2").arg(name).arg(code));
    LogTicks(name);
    HandleError(code, code != 0 ? text : QString(), optionen.mode == 1 || (speichern && ZeigeSpeicherFehler()));
    return code == 0;
}

bool TSteuerKern::DoLoadUserDB()
{
    return Schritt(QStringLiteral("DoLoadUserDB"), false, QString(), [this] {
        // The case is reset before the read, so nothing of the year shown before remains in it.
        InitSteuerfall(fall, jahr);
        TSteuerfall key = fall;
        const int rc = m_db->GetUserFromDB(fall, key, JahrDesGesetzes(jahr));
        // Taken over even when the read failed, because DoLoadSteuerDB asks for the items of
        // exactly this year.
        fall.grunddaten.steuerjahr = key.grunddaten.steuerjahr;
        return rc;
    });
}

bool TSteuerKern::DoLoadSteuerDB()
{
    return Schritt(QStringLiteral("DoLoadSteuerDB"), false, QString(), [this] {
        // Emptied before the read, so that items of another year cannot mix with the new ones.
        KillListItems(&items);
        return m_db->GetItemsFromDB(&items, fall.grunddaten.steuerjahr);
    });
}

bool TSteuerKern::DoSaveUserDB()
{
    return Schritt(QStringLiteral("DoSaveUserDB"), true, optionen.datenbank, [this] { return m_db->PutUserToDB(fall, jahr, JahrDesGesetzes(jahr)); });
}

bool TSteuerKern::DoSaveSteuerDB()
{
    return Schritt(QStringLiteral("DoSaveSteuerDB"), true, optionen.datenbank,
                   [this] { return m_db->PutItemsToDB(&items, fall.grunddaten.steuerjahr); });
}

bool TSteuerKern::LoadUserXML()
{
    return Schritt(QStringLiteral("LoadUserXML"), false, optionen.benutzerDatei, [this] {
        int rc = m_xml->LoadXML(optionen.benutzerDatei);
        if (rc != 0)
            return rc;
        // Read into a separate case that replaces the present one only on success, so a damaged
        // file leaves the user's data as they are.
        TSteuerfall neu;
        InitSteuerfall(neu, jahr);
        int gelesen = jahr;
        rc = m_xml->GetUserDataFromXML(&neu, nullptr, gelesen);
        if (rc == 0) {
            fall = neu;
            // The year of the file wins: with jahr at 2006 and a file of 2005, both jahr and the
            // case end at 2005. A year of 0 keeps the present one.
            if (gelesen > 0)
                jahr = gelesen;
            fall.grunddaten.steuerjahr = std::uint16_t(jahr);
        }
        return rc;
    });
}

bool TSteuerKern::SaveUserXML()
{
    return Schritt(QStringLiteral("SaveUserXML"), true, optionen.benutzerDatei, [this] {
        const int rc = m_xml->PutUserDataToXML(&fall, &items);
        // The file is only written when the document could be built, so a failure there keeps the
        // former file.
        return rc != 0 ? rc : m_xml->SaveXML(optionen.benutzerDatei, optionen.crypt);
    });
}

bool TSteuerKern::LoadItemsXML()
{
    return Schritt(QStringLiteral("LoadItemsXML"), false, optionen.itemDatei, [this] {
        const int rc = m_xml->LoadXML(optionen.itemDatei);
        if (rc != 0)
            return rc;
        TSteuerItemList neu;
        const int g = m_xml->GetItemsFromXML(&neu);
        // As with the case, the present list is given up only after a complete read.
        if (g == 0)
            items = neu;
        return g;
    });
}

bool TSteuerKern::SaveItemsXML()
{
    // An empty list is not written, so the former file stays.
    if (items.isEmpty())
        return true;
    return Schritt(QStringLiteral("SaveItemsXML"), true, optionen.itemDatei, [this] {
        const int rc = m_xml->PutItemsToXML(&items);
        return rc != 0 ? rc : m_xml->SaveXML(optionen.itemDatei, optionen.crypt);
    });
}

// Loads the case first, since it settles the year the items are read for. The items are read even
// when the case failed, and calculation and callback follow in any event, so the window always
// shows the state now held.
bool TSteuerKern::LoadAllDB()
{
    bool a = false, b = false;
    {
        // Both reads share one session; the inner block ends it before the calculation and the
        // callback run.
        const TDAOSteuer::Sitzung sitzung(*m_db);
        a = DoLoadUserDB();
        b = DoLoadSteuerDB();
    }
    DoSteuerberechnung();
    if (NachLaden)
        NachLaden();
    return a && b;
}

// Both files are read before the one calculation. A missing item file makes the result false but
// does not undo the case that was read.
bool TSteuerKern::LoadAllXML()
{
    const bool a = LoadUserXML();
    const bool b = LoadItemsXML();
    DoSteuerberechnung();
    if (NachLaden)
        NachLaden();
    return a && b;
}

bool TSteuerKern::SaveAllDB()
{
    // The row, the items and the year shown: all or nothing.
    return Schritt(QStringLiteral("SaveAllDB"), true, optionen.datenbank, [this] { return m_db->SaveYear(fall, &items, jahr, JahrDesGesetzes(jahr)); });
}

// The two files are saved one after the other, and the second is tried even if the first failed.
// Unlike SaveAllDB, one of them can therefore be new while the other is still the old one.
bool TSteuerKern::SaveAllXML()
{
    const bool a = SaveUserXML();
    const bool b = SaveItemsXML();
    return a && b;
}

// Calculates from the case and items as they now stand. A case that cannot be calculated gives 0
// in ergebnis2, so no figure of an earlier run remains. The callback comes last, when all result
// fields are set.
void TSteuerKern::DoSteuerberechnung()
{
    letzteBerechnung = m_rechner->DoSteuerberechnung(fall, items);
    berechenbar = letzteBerechnung.berechenbar;
    ergebnis1 = 0;
    ergebnis2 = berechenbar ? letzteBerechnung.ergebnis2 : 0;
    if (NachBerechnung)
        NachBerechnung();
}

// Logs a failure and, if asked, shows it. Code 0 returns at once, so Schritt can pass on every
// result without testing it.
void TSteuerKern::HandleError(int code, const QString& text, bool show)
{
    if (code == 0)
        return;
    const QString meldung = SteuerFehlerText(code);
    // The silent exports never show a box; their failures reach the log and the result code.
    if (show && !m_start.ohneFenster)
        MyMessageDlg(meldung, mtError, mbOk);
    const QString zusatz = text.isEmpty() ? QString() : QStringLiteral("(") + text + QStringLiteral(")");
    // A missing XML file, -206, is logged as a warning, everything else as an error. Message and
    // detail are filled in by one arg call, so a percent sign with a digit in a path is not taken
    // for a placeholder.
    WriteLog(QStringLiteral("%1 %2: %3 %4").arg(code == -206 ? QStringLiteral("Warning") : QStringLiteral("Error")).arg(code).arg(meldung, zusatz),
             kLevelLog, true);
}

} // namespace px::taxview
