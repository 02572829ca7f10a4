#include "data/database/uDzoDatabase.h"
#include "data/database/uDatenbankSperre.h"

#include "data/database/uDatenbankDatei.h"
#include "data/database/uDzoDbUpdate.h"
#include "data/database/uVXDzoIni.h"
#include "data/jet/uJetSqlite.h"
#include "data/sql/uVXSqlEngine.h"
#include "platform/LockFiles.h"
#include "platform/Paths.h"
#include "base/MsgBox.h"
#include "base/ProgramPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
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

std::array<TDzoFactory, kGlobalDzoCount> g_factories;

// Opened right after creation; all others open on first use.
const GlobalDzo kOpenedAtOnce[] = {GlobalDzo::Dokumente, GlobalDzo::DokumentZuordnung, GlobalDzo::Buchung, GlobalDzo::Termine,
                                   GlobalDzo::Keywords, GlobalDzo::Info, GlobalDzo::BSE_Buchung, GlobalDzo::BSE_Dokument,
                                   GlobalDzo::BSE_Merkzettel, GlobalDzo::BSE_Tankquittung, GlobalDzo::TutorHistory};

// What an opening holds. One object, so that also a program that ends with a database still open
// frees the table objects before the connection they use, and the lock last.
struct OpenState {
    std::array<std::unique_ptr<TBaseDzo>, kGlobalDzoCount> objects;
    std::unique_ptr<TVXDatabase> connection;
    std::unique_ptr<QLockFile> lock;
    QString file;

    ~OpenState() { Free(); }
    void Free()
    {
        for (GlobalDzo g : GlobalDzoFreeOrder())
            objects[size_t(g)].reset();
        GlobalDatabase = nullptr;
        connection.reset();
        lock.reset();
        file.clear();
    }
};

OpenState& State()
{
    // The free order is built first, so that it outlives the state at program end.
    [[maybe_unused]] static const std::vector<GlobalDzo>& order = GlobalDzoFreeOrder();
    // So is the list every table object leaves when it is freed.
    [[maybe_unused]] static TDzoList& list = DzoList();
    static OpenState state;
    return state;
}

QString LockRefusal(QLockFile& lock, const QString& lockFile)
{
    QString text = QStringLiteral("Die Datenbank wird bereits von einem anderen Programm verwendet!\r\n\r\nSperrdatei: %1").arg(lockFile);
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app))
        text += QStringLiteral("\r\n(Programm %1, Prozess %2 auf Rechner %3)").arg(app, QString::number(pid), host);
    text += QStringLiteral("\r\n\r\nWenn kein anderes Programm die Datenbank geöffnet hat, löschen Sie die Sperrdatei und "
                           "versuchen Sie es erneut.");
    return text;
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
    return State().objects[size_t(which)].get();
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

std::unique_ptr<TVXDatabase> ConnectFromIni(const QString& file, const QString& password, const QString& alias, QString* reason)
{
    return ConnectFromIniFile(ProgramIniFile(), file, password, alias, reason);
}

std::unique_ptr<TVXDatabase> ConnectFromIniFile(const QString& iniFile, const QString& file, const QString& password,
                                                const QString& alias, QString* reason)
{
    auto fail = [&](const QString& text) -> std::unique_ptr<TVXDatabase> {
        if (reason)
            *reason = text;
        return nullptr;
    };
    if (!QFileInfo(iniFile).isFile())
        return fail(QStringLiteral("Die Einstellungsdatei \"%1\" fehlt.").arg(iniFile));
    TVXDzoIni ini(iniFile);
    if (!ini.ErrorText().isEmpty())
        return fail(ini.ErrorText());
    const QString section = ini.GetDefault();
    if (!ini.SectionExists(section))
        return fail(QStringLiteral("Die Einstellungsdatei \"%1\" enthält keinen Abschnitt [DZO%2].").arg(ini.FileName(), section));
    const QString type = ini.GetDbType();
    const TVXRegisteredDatabases::Entry* entry = RegisteredDatabases().FindByTypeName(type);
    if (!entry)
        return fail(QStringLiteral("Die Datenbankart \"%1\" im Abschnitt [DZO%2] der Einstellungsdatei \"%3\" ist unbekannt.")
                        .arg(type, section, ini.FileName()));
    std::unique_ptr<TVXDatabase> db = entry->create();
    QString folder = QFileInfo(file).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The password reaches the engine as a value of its own; it is never put into parameter text.
    ini.Placeholders << QStringLiteral("DBName=") + file << QStringLiteral("Alias=") + alias << QStringLiteral("Path=") + folder;
    ini.ReadParams(section, db->Params());
    if (auto* engine = dynamic_cast<TVXDatabaseEngine*>(db.get()))
        engine->SetDataFile(file, password);
    try {
        db->SetConnected(true);
    } catch (const std::exception& e) {
        const QString what = QString::fromUtf8(e.what());
        // A file another program kept locked past the wait: no question of the password.
        if (IsBelegtFehler(what))
            return fail(BelegtText(file, what));
        return fail(QStringLiteral("Die Datenbank \"%1\" kann nicht geöffnet werden. Ist das Passwort richtig?\n(%2)")
                        .arg(file, what));
    }
    return db;
}

bool IsBelegtFehler(const QString& engineText)
{
    return engineText.contains(QLatin1String("database is locked"));
}

QString BelegtText(const QString& file, const QString& engineText)
{
    const QString text = QStringLiteral("Die Datenbank \"%1\" wird gerade von einem anderen Programm bearbeitet und war "
                                        "auch nach %2 Sekunden nicht frei. Bitte versuchen Sie es später noch einmal.")
                             .arg(file)
                             .arg(jet::SqliteEngine::kBusyMs / 1000);
    return engineText.isEmpty() ? text : text + QStringLiteral("\n(%1)").arg(engineText);
}

namespace {
// A data file holds the household's figures: for its owner only, also when an older version or a
// copy left it readable for others. The owner's own rights (a read-only file) stay as they are.
void NurFuerEigentuemer(const QString& file)
{
    const QFileDevice::Permissions fremde = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (const QFileDevice::Permissions rechte = QFile::permissions(file); rechte & fremde)
        QFile::setPermissions(file, rechte & ~fremde);
}
} // namespace

QString DatenbankSperre(const QString& file)
{
    const QString lockFile = file + QStringLiteral(".lock");
    QLockFile lock(lockFile);
    lock.setStaleLockTime(0);
    if (lock.tryLock(0) || lock.error() != QLockFile::LockFailedError || platform::TakeOverUnknownLock(lock, lockFile))
        return {};
    return LockRefusal(lock, lockFile);
}

bool OpenDatenbank(const QString& file, const QString& password, bool update)
{
    if (GlobalDatabase) {
        MsgBox(QStringLiteral("Die Datenbank ist bereits geöffnet!"), mtError, mbOk);
        return false;
    }
    // The engine would create a missing file; a new data file comes from CreateDatenbank only.
    if (!QFileInfo(file).isFile()) {
        MsgBox(QStringLiteral("Die Datenbank \"%1\" existiert nicht.").arg(file), mtError, mbOk);
        return false;
    }
    NurFuerEigentuemer(file);
    OpenState& state = State();
    // Another program (or another instance) working on the file holds its lock. A folder where no
    // lock can be written (read-only media) does not keep the file from opening.
    const QString lockFile = file + QStringLiteral(".lock");
    auto lock = std::make_unique<QLockFile>(lockFile);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError && !platform::TakeOverUnknownLock(*lock, lockFile)) {
            MsgBox(LockRefusal(*lock, lockFile), mtError, mbOk);
            return false;
        }
        if (lock->error() != QLockFile::NoError)
            lock.reset();
    }
    state.lock = std::move(lock);
    // From here on a failure undoes everything this opening did.
    QString reason;
    bool financeDeferred = false;
    if (update && DatabaseHooks().financeOpen && DatabaseHooks().financeDefer) {
        state.connection = ConnectFromIni(file, password, QStringLiteral("PX4DZO"), &reason);
        if (!state.connection) {
            CloseDatenbank();
            MsgBox(reason, mtError, mbOk);
            return false;
        }
        try {
            financeDeferred = DatabaseHooks().financeDefer(state.connection.get(), file, password);
        } catch (const std::exception&) {
            financeDeferred = false;
        }
        // The alignment rewrites and compacts the file on connections of its own.
        if (!financeDeferred)
            state.connection.reset();
    }
    if (update && DatabaseHooks().financeOpen && !financeDeferred) {
        bool ok = false;
        try {
            ok = DatabaseHooks().financeOpen(file, password);
        } catch (const std::exception&) {
            ok = false;
        }
        if (!ok) {
            // The financing module fails on every file that does not open at all (wrong password,
            // damaged file); then the connection's own refusal is the reason to show.
            QString why;
            const bool opens = ConnectFromIni(file, password, QStringLiteral("PX4DZO"), &why) != nullptr;
            CloseDatenbank();
            MsgBox(opens ? QStringLiteral("Fehler beim Update der Datenbank!") : why, mtError, mbOk);
            return false;
        }
    }
    if (!state.connection)
        state.connection = ConnectFromIni(file, password, QStringLiteral("PX4DZO"), &reason);
    if (!state.connection) {
        CloseDatenbank();
        MsgBox(reason, mtError, mbOk);
        return false;
    }
    GlobalDatabase = state.connection.get();
    DatabaseOpen = true;
    state.file = QFileInfo(file).absoluteFilePath();
    if (update && !UpdateDatenbank(GlobalDatabase, file)) {
        CloseDatenbank();
        return false;
    }
    try {
        for (int i = 0; i < kGlobalDzoCount; ++i) {
            const TDzoFactory& f = g_factories[size_t(i)];
            if (f) {
                state.objects[size_t(i)] = f(GlobalDatabase);
            } else {
                const GlobalDzoInfo& d = kGlobals[size_t(i)];
                state.objects[size_t(i)] = TBaseDzo::Create<TPlainDzo>(GlobalDatabase, QString::fromLatin1(d.className),
                                                                       QString::fromLatin1(d.table), QString::fromLatin1(d.key));
            }
        }
        if (DatabaseHooks().afterCreate)
            DatabaseHooks().afterCreate();
        for (GlobalDzo g : kOpenedAtOnce)
            state.objects[size_t(g)]->Requery(true);
    } catch (const std::exception& e) {
        CloseDatenbank();
        MsgBox(QStringLiteral("Die Datenbank \"%1\" kann nicht geöffnet werden:\n%2").arg(file, QString::fromUtf8(e.what())), mtError, mbOk);
        return false;
    }
    // The migration may have written the file anew.
    NurFuerEigentuemer(file);
    // Only a file that really opened belongs in the recent list.
    SaveLastOpenDB(file);
    return true;
}

QString GeoeffneteDatenbankDatei() { return State().file; }

void CloseDatenbank()
{
    State().Free();
    if (DatabaseHooks().financeClose) {
        try {
            DatabaseHooks().financeClose();
        } catch (const std::exception&) {
            // The financing module closes its own connections; nothing of ours is left to undo.
        }
    }
    DatabaseOpen = false;
}

} // namespace px
