#include "data/uDzoDatabase.h"

#include "data/uDzoDbUpdate.h"
#include "data/uVXDzoIni.h"
#include "platform/Paths.h"
#include "shell/base/MsgBox.h"
#include "shell/base/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <array>

namespace px {

TVXDatabase* GlobalDatabase = nullptr;
bool DatabaseOpen = false;

namespace {

const std::array<GlobalDzoInfo, kGlobalDzoCount> kGlobals = {{
    {"TDzoVersion", "Version", "VersionID"},
    {"TDzoKontoIntern", "KontoIntern", "KontoID"},
    {"TDZOAdressen", "Adressen", "AdressID"},
    {"TDzoOnlineNamen", "OnlineNamen", "OnNaID"},
    {"TDZOBankverbindungsListe", "Konto", "KontoID"},
    {"TDzoBuchung", "Buchung", "BuchungID"},
    {"TDzoKategorie", "Kategorie", "KategorieID"},
    {"TDzoBaum", "Baum", "BaumID"},
    {"TDZOTermine", "Termine", "TerminID"},
    {"TDzoAusgangskorb", "Ausgangskorb", "AkID"},
    {"TDzoAusgangskorbListe", "Ausgangskorb", "AKID"},
    {"TDzoRegeln", "Regeln", "RegelID"},
    {"TDzoOnlineHistory", "OnlineHistory", "ID"},
    {"TDZODruckvorlagen", "Druckvorlagen", "DruckIndex"},
    {"TDzoBerichte", "Berichte", "BerichtID"},
    {"TDzoVorlagen", "Vorlagen", "VorlagenID"},
    {"TDZOBankmitteilungen", "Bankpostfach", "PostID"},
    {"TDzoVDAutoTyp", "VD_Auto_Typ", "AutoID"},
    {"TDzoVDAutoBenzin", "VD_Auto_Benzin", "AutoID"},
    {"TDzoVDNebenkosten", "VD_Nebenkosten", "VerbrauchID"},
    {"TDzoVDNebenkostenDaten", "VD_NebenkostenDaten", "VerbrauchID"},
    {"TDzoUserDaten", "Userdaten", "UserdatenID"},
    {"TDZOBranchen", "Branchen", "BranchenID"},
    {"TDZOLaender", "Laender", "LaenderID"},
    {"TDZOPlaetze", "Plaetze", "PlaetzeID"},
    {"TDZOSegmente", "Segmente", "SegmenteID"},
    {"TDZODepotOrder", "DepotOrder", "DOID"},
    {"TDzoWertpapiere", "Wertpapiere", "WPID"},
    {"TDzoOrderProv", "OrderProv", "OrderProvID"},
    {"TDZOOrderProvisonen", "OrderProvisonen", "OrderProvisonenID"},
    {"TDzoEingangsKorb", "Eingangskorb", "EkID"},
    {"TDzoEingangskorbTemp", "EingangskorbTemp", "TmpId"},
    {"TDzoEkAbgeglichen", "EkAbgeglichen", "AbgId"},
    {"TDzoNichtMehrZeigen", "NichtMehrZeigen", "HwID"},
    {"TDzoKurse", "Kurs", "KursID"},
    {"TDzoZinsStaffel", "Zinsstaffel", "ZsId"},
    {"TDZOBudget", "Budget", "BudgetID"},
    {"TDzoScreenParser", "ScreenParser", "SpID"},
    {"TDzoSparziele", "Sparziele", "ID"},
    {"TDzoVdSwhZaehler", "VdSwhZaehler", "ZaehlerID"},
    {"TDzoVdSwhGrundwerte", "VdSwhGrundwerte", "GrundwerteID"},
    {"TDzoVdSwhDaten", "VdSwhDaten", "AbleseID"},
    {"TDZOFoerderrente", "Foerderrente", "ID"},
    {"TdzoDokumente", "Dokumente", "DokumentID"},
    {"TdzoDokumentInOrdner", "DokumentInOrdner", "DokumentInOrdnerID"},
    {"TdzoDokumentKeyword", "Dokument_Keyword", "Dokument_KeywordID"},
    {"TDzoDokumentOrdner", "DokumentOrdner", "DokumentOrdnerID"},
    {"TdzoKeywords", "Keywords", "KeywordsID"},
    {"TDzoDokumentZuordnung", "Dokument_Zuordnung", "Dokument_ZuordnungID"},
    {"TDzoDokumentArt", "DokumentArt", "DokumentArtID"},
    {"TDZOTextschluessel", "Textschluessels", "ID"},
    {"TDzoBSE_Merkzettel", "BSE_Merkzettel", "BSE_MerkzettelID"},
    {"TDzoBSE_Tankquittung", "BSE_Tankquittung", "BSE_TankquittungID"},
    {"TDzoBSE_Buchung", "BSE_Buchung", "BSE_BuchungID"},
    {"TDzoBSE_Dokument", "BSE_Dokument", "BSE_DokumentID"},
    {"TDzoUserHistory", "UserHistory", "UserHistoryID"},
    {"TDzoTutorHistory", "TutorHistory", "TutorHistoryID"},
    {"TDzoGehaltsrechner", "Gehaltsrechner", "JobID"},
    {"TDzoInfo", "Info", "InfoID"},
}};

std::array<std::unique_ptr<TBaseDzo>, kGlobalDzoCount> g_objects;
std::array<TDzoFactory, kGlobalDzoCount> g_factories;
std::unique_ptr<TVXDatabase> g_connection;
std::unique_ptr<QLockFile> g_lock;

// Opened right after creation; all others open on first use.
const GlobalDzo kOpenedAtOnce[] = {GlobalDzo::Dokumente, GlobalDzo::DokumentZuordnung, GlobalDzo::Buchung, GlobalDzo::Termine,
                                   GlobalDzo::Keywords, GlobalDzo::Info, GlobalDzo::BSE_Buchung, GlobalDzo::BSE_Dokument,
                                   GlobalDzo::BSE_Merkzettel, GlobalDzo::BSE_Tankquittung, GlobalDzo::TutorHistory};

void FreeConnection()
{
    GlobalDatabase = nullptr;
    g_connection.reset();
    g_lock.reset();
}

} // namespace

const GlobalDzoInfo& GlobalDzoDescription(GlobalDzo which)
{
    return kGlobals[size_t(which)];
}

const std::vector<GlobalDzo>& GlobalDzoFreeOrder()
{
    static const std::vector<GlobalDzo> order = [] {
        using G = GlobalDzo;
        std::vector<G> o = {G::VdSwhZaehler, G::VdSwhGrundwerte, G::VdSwhDaten, G::VDAutoTyp, G::VDAutoBenzin, G::VDNebenkosten,
                            G::VDNebenkostenDaten, G::Ausgangskorb, G::Termine, G::Kategorie, G::Baum, G::KontoIntern,
                            G::Buchung, G::Adressen, G::OnlineNamen, G::BankverbindungsListe, G::Version};
        for (int i = int(G::AusgangskorbListe); i <= int(G::Bankmitteilungen); ++i)
            o.push_back(G(i));
        for (int i = int(G::UserDaten); i <= int(G::Sparziele); ++i)
            o.push_back(G(i));
        for (int i = int(G::Foerderrente); i <= int(G::Info); ++i)
            o.push_back(G(i));
        return o;
    }();
    return order;
}

TBaseDzo* GlobalDzoObject(GlobalDzo which)
{
    return g_objects[size_t(which)].get();
}

void SetGlobalDzoFactory(GlobalDzo which, TDzoFactory factory)
{
    g_factories[size_t(which)] = std::move(factory);
}

TDatabaseHooks& DatabaseHooks()
{
    static TDatabaseHooks hooks;
    return hooks;
}

QString ProgramIniFile()
{
    const QString user = platform::joinPath(platform::configDir(), QStringLiteral("pennox.ini"));
    if (QFileInfo::exists(user))
        return user;
    return platform::joinPath(platform::installDataDir(), QStringLiteral("pennox.ini"));
}

std::unique_ptr<TVXDatabase> ConnectFromIni(const QString& file, const QString& password, const QString& alias)
{
    TVXDzoIni ini(ProgramIniFile());
    const TVXRegisteredDatabases::Entry* entry = RegisteredDatabases().FindByTypeName(ini.GetDbType());
    if (!entry)
        return nullptr;
    std::unique_ptr<TVXDatabase> db = entry->create();
    QString folder = QFileInfo(file).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    ini.Placeholders << QStringLiteral("DBName=") + file << QStringLiteral("Alias=") + alias << QStringLiteral("Path=") + folder
                     << QStringLiteral("Password=") + password;
    ini.ReadParams(ini.GetDefault(), db->Params());
    try {
        db->SetConnected(true);
    } catch (const std::exception&) {
        return nullptr;
    }
    return db;
}

bool OpenDatenbank(const QString& file, const QString& password, bool update)
{
    if (GlobalDatabase) {
        MsgBox(QStringLiteral("Die Datenbank ist bereits geöffnet!"), mtError, mbOk);
        return false;
    }
    // The engine would create a missing file; a new data file comes from CreateDatenbank only.
    if (!QFileInfo::exists(file))
        return false;
    // Another program (or another instance) working on the file holds its lock. A folder where no
    // lock can be written (read-only media) does not keep the file from opening.
    auto lock = std::make_unique<QLockFile>(file + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError) {
            MsgBox(QStringLiteral("Die Datenbank wird bereits von einem anderen Programm verwendet!"), mtError, mbOk);
            return false;
        }
        lock.reset();
    }
    if (update && DatabaseHooks().financeOpen) {
        bool ok = false;
        try {
            ok = DatabaseHooks().financeOpen(file, password);
        } catch (const std::exception&) {
            ok = false;
        }
        if (!ok) {
            MsgBox(QStringLiteral("Fehler beim Update der Datenbank!"), mtError, mbOk);
            return false;
        }
    }
    g_connection = ConnectFromIni(file, password, QStringLiteral("PX4DZO"));
    if (!g_connection)
        return false;
    g_lock = std::move(lock);
    GlobalDatabase = g_connection.get();
    DatabaseOpen = true;
    if (update && !UpdateDatenbank(GlobalDatabase, file)) {
        FreeConnection();
        return false;
    }
    for (int i = 0; i < kGlobalDzoCount; ++i) {
        const TDzoFactory& f = g_factories[size_t(i)];
        if (f) {
            g_objects[size_t(i)] = f(GlobalDatabase);
        } else {
            const GlobalDzoInfo& d = kGlobals[size_t(i)];
            g_objects[size_t(i)] = TBaseDzo::Create<TPlainDzo>(GlobalDatabase, QString::fromLatin1(d.className),
                                                               QString::fromLatin1(d.table), QString::fromLatin1(d.key));
        }
    }
    if (DatabaseHooks().afterCreate)
        DatabaseHooks().afterCreate();
    for (GlobalDzo g : kOpenedAtOnce)
        g_objects[size_t(g)]->Requery(true);
    // Only a file that really opened belongs in the recent list.
    SaveLastOpenDB(file);
    return true;
}

void CloseDatenbank()
{
    for (GlobalDzo g : GlobalDzoFreeOrder())
        g_objects[size_t(g)].reset();
    FreeConnection();
    if (DatabaseHooks().financeClose) {
        try {
            DatabaseHooks().financeClose();
        } catch (const std::exception&) {
        }
    }
    DatabaseOpen = false;
}

} // namespace px
