#include "data/financing/uDBModule.h"

#include "data/financing/uDaoWartung.h"
#include "data/financing/uFinanzSchema.h"
#include "data/financing/uZinskonditionen.h"
#include "data/database/uDzoDatabase.h"
#include "base/MsgBox.h"

#include <QFileInfo>
#include <utility>

namespace px::data::financing {

namespace {
std::unique_ptr<TDBMod>& Instance()
{
    static std::unique_ptr<TDBMod> mod;
    return mod;
}
const QString kMuster = QStringLiteral("Musterfälle können nicht gelöscht werden!");

// The module's datasets in the order they are opened: each master before its details.
struct TTabellenArt {
    const char* name;
    const char* table;
    const char* key;
    const char* master;
    const char* link;
};
constexpr TTabellenArt kTabellen[] = {
    {"TbUser_Master", "User_Master", "UserIndex", nullptr, nullptr},
    {"TBUser_Kids", "User_Kids", "ChildIndex", "TbUser_Master", "UserIndex"},
    {"TbAusgaben", "Ausgaben", "AusgabenIndex", "TbUser_Master", "UserIndex"},
    {"TbEigenkapital", "Eigenkapital", "Eigenkapitalindex", "TbUser_Master", "UserIndex"},
    {"TbEinnahmen", "Einnahmen", "EinnahmenPostenIndex", "TbUser_Master", "UserIndex"},
    {"TBObject_Master", "Object_Master", "ObjectIndex", "TbUser_Master", "UserIndex"},
    {"TBObject_Details", "Object_Details", "ObjectDetailsIndex", "TBObject_Master", "ObjectIndex"},
    {"TBObject_Posten", "Object_Posten", "ObjectPostenIndex", "TBObject_Master", "ObjectIndex"},
    {"TBFPlan_Master", "FPlan_Master", "FPlanIndex", "TBObject_Master", "ObjectIndex"},
    {"TbHypoth", "Hypoth", "HypothIndex", "TBFPlan_Master", "FPlanIndex"},
    {"TbHypoth_Sonder", "Hypoth_Sonder", "HypothSonderIndex", "TbHypoth", "HypothIndex"},
    {"TbHypoth_Foerder", "Hypoth_Foerder", "HypothFoerderIndex", "TbHypoth", "HypothIndex"},
    {"TbBauspar", "Bauspar", "BausparIndex", "TBFPlan_Master", "FPlanIndex"},
    {"TbBauspar_Foerder", "Bauspar_Foerder", "BausparFoerdIndex", "TbBauspar", "BausparIndex"},
    {"TbBauspar_Sonder", "Bauspar_Sonder", "BausparSonderIndex", "TbBauspar", "BausparIndex"},
    {"TbBSVor", "BSVor", "HypothIndex", "TbBauspar", "BausparIndex"},
    {"TbBSVor_Foerder", "BSVor_Foerder", "HypothFoerderIndex", "TbBSVor", "HypothIndex"},
    {"TbBSVor_Sonder", "BSVor_Sonder", "HypothSonderIndex", "TbBSVor", "HypothIndex"},
    {"TBLebens", "Lebens", "LebensIndex", "TBFPlan_Master", "FPlanIndex"},
    {"TbLebens_Foerder", "Lebens_Foerder", "FoerderIndex", "TBLebens", "LebensIndex"},
    {"TbDBVersion", "DBVersion", "rowid", nullptr, nullptr},
    {"TBMusterFaelle", "MusterFaelle", "rowid", nullptr, nullptr},
};

// The file OpenDatenbank opened without the module, for its first use.
struct TWartend {
    bool offen = false;
    QString datei, passwort;
};
TWartend& Wartend()
{
    static TWartend w;
    return w;
}
} // namespace

TKreditVerknuepfung& DefaultKreditVerknuepfung()
{
    static TKreditVerknuepfung hook;
    return hook;
}

TDBMod& DBMod()
{
    if (!Instance())
        Instance() = std::make_unique<TDBMod>();
    if (Wartend().offen)
        DBModOeffnen();
    return *Instance();
}

bool DBModExists()
{
    return Instance() != nullptr || Wartend().offen;
}

void FreeDBMod()
{
    Wartend() = {};
    Instance().reset();
}

void DBModOeffnen()
{
    TWartend w = std::exchange(Wartend(), {});
    if (!w.offen)
        return;
    // The opening's own hooks reach DBMod again; they find the module there and nothing waiting.
    if (!Instance())
        Instance() = std::make_unique<TDBMod>();
    TDBMod& mod = *Instance();
    mod.Passwort = w.passwort;
    mod.OpenDatabase(w.datei);
}

bool FinanzTabellenAktuell(TVXDatabase* db)
{
    if (!db)
        return false;
    // What the opening would otherwise write or fail on: the version, the default person, every
    // table and view the module opens or locates through.
    QStringList namen;
    for (const TTabellenArt& a : kTabellen)
        namen << QStringLiteral("'%1'").arg(QString::fromLatin1(a.table).toLower());
    for (const auto& view : FinanzAbfragen())
        namen << QStringLiteral("'%1'").arg(view.first.toLower());
    try {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT (SELECT DBMainVersion FROM DBVersion LIMIT 1), "
                                     "(SELECT count(*) FROM User_Master WHERE UserIndex = 0), "
                                     "(SELECT count(DISTINCT lower(name)) FROM sqlite_master WHERE type IN ('table', 'view') AND lower(name) IN (%1))")
                          .arg(namen.join(QLatin1Char(','))));
        q->Open();
        if (q->GetEof())
            return false;
        TVXDataSet* r = q->GetDataSet();
        return r->Field(0).AsString() == QLatin1String(kFinanzVersion) && r->Field(1).AsInteger() > 0
            && r->Field(2).AsInteger() == int(namen.size());
    } catch (const std::exception&) {
        // No such table: a file from before the financing module.
        return false;
    }
}

void TDBMod::CloseDatabases()
{
    if (AuswahlGeaendert())
        AuswahlGeaendert()(*this, 0);
    FreeDatenmengen();
    m_db.Close();
    m_zins.Close();
}

bool TDBMod::OpenDatabase(const QString& path)
{
    DBPfad = path;
    FreeDatenmengen();
    m_db.Close();
    try {
        m_db.Open(path, Passwort);
    } catch (const std::exception&) {
        OpenFailed = true;
        return false;
    }
    OpenFailed = false;
    QString version;
    try {
        if (m_db.HasTable(QStringLiteral("DBVersion")))
            version = m_db.Value(QStringLiteral("SELECT DBMainVersion FROM DBVersion LIMIT 1")).toString();
    } catch (const std::exception&) {
        version.clear();
    }
    if (version != QLatin1String(kFinanzVersion)) {
        m_db.Close();
        const QString vorlage = EnsureFinanzVorlage();
        if (vorlage.isEmpty() || !QFileInfo(vorlage).isFile()) {
            MsgBox(QStringLiteral("Fehler beim Aktualisieren der Datenbank!\r\n\r\nDie Datei: %1 konnte nicht geöffnet werden!")
                       .arg(FinanzVorlagePfad()),
                   mtError, mbOk);
            OpenFailed = true;
            return false;
        }
        if (!DatenbankStrukturAbgleichen(vorlage, QString(), path, Passwort)
            || !ExecuteSqlInDatenbank(path, Passwort, QStringLiteral("UPDATE Hypoth SET FPlanIndex = 7552 WHERE FPlanIndex IS NULL"))
            || !ExecuteSqlInDatenbank(path, Passwort, QStringLiteral("UPDATE Hypoth SET TilgSofort = 1"))) {
            OpenFailed = true;
            return false;
        }
        // A failed compaction leaves the aligned file as it is.
        CompactDatenbank(path, Passwort);
        // The aligned file anew; a current one stays on the connection that read its version.
        try {
            m_db.Open(path, Passwort);
        } catch (const std::exception&) {
            OpenFailed = true;
            return true;
        }
    }
    try {
        if (version != QLatin1String(kFinanzVersion)) {
            if (m_db.Value(QStringLiteral("SELECT count(*) FROM DBVersion")).toInt() == 0)
                m_db.Exec(QStringLiteral("INSERT INTO DBVersion (DBMainVersion) VALUES (?)"), {QString::fromLatin1(kFinanzVersion)});
            else
                m_db.Exec(QStringLiteral("UPDATE DBVersion SET DBMainVersion = ? WHERE rowid = (SELECT min(rowid) FROM DBVersion)"),
                          {QString::fromLatin1(kFinanzVersion)});
        }
        CreateDatenmengen();
        LoadGlobals();
        OpenZinskonditionen();
        EnsureDefaultUser();
    } catch (const std::exception&) {
        OpenFailed = true;
    }
    return true;
}

void TDBMod::CreateDatenmengen()
{
    FreeDatenmengen();
    m_vx = std::make_unique<TFinanzVXDatabase>(m_db);
    m_vx->Params() << QStringLiteral("DatabaseName=Pennox6");
    m_vx->Connect();
    TVXDatabase* db = m_vx.get();
    for (const TTabellenArt& a : kTabellen) {
        m_tabellen.push_back(std::make_unique<TFinanzTabelle>(db, QString::fromLatin1(a.name), QString::fromLatin1(a.table), QString::fromLatin1(a.key)));
        if (a.master) {
            TFinanzTabelle* m = Tabelle(QString::fromLatin1(a.master));
            m_tabellen.back()->SetMaster(m, QString::fromLatin1(a.link), m->KeyColumn());
        }
    }
    Tabelle(QStringLiteral("TBMusterFaelle"))->ReadOnly = true;
    TFinanzTabelle* user = Tabelle(QStringLiteral("TbUser_Master"));
    TFinanzTabelle* object = Tabelle(QStringLiteral("TBObject_Master"));
    TFinanzTabelle* plan = Tabelle(QStringLiteral("TBFPlan_Master"));
    TFinanzTabelle* hypoth = Tabelle(QStringLiteral("TbHypoth"));
    TFinanzTabelle* bauspar = Tabelle(QStringLiteral("TbBauspar"));
    TFinanzTabelle* lebens = Tabelle(QStringLiteral("TBLebens"));

    // New persons get their key by the gap rule; deleting through a cursor takes what hangs below
    // and refuses sample cases.
    user->BeforeInsert = [this](TFinanzTabelle&, QVariantMap& values) {
        if (!values.contains(QStringLiteral("UserIndex")))
            values.insert(QStringLiteral("UserIndex"), NeuerUserIndex());
    };
    user->OnDelete = [this](TFinanzTabelle& t) { return DeleteUser(t.KeyValue()); };
    object->OnDelete = [this](TFinanzTabelle& t) { return DeleteObject(t.KeyValue()); };
    plan->OnDelete = [this](TFinanzTabelle& t) { return DeleteFPlan(t.KeyValue()); };
    hypoth->OnDelete = [this](TFinanzTabelle& t) {
        DeleteHypoth(t.KeyValue());
        return true;
    };
    bauspar->OnDelete = [this](TFinanzTabelle& t) {
        DeleteBauspar(t.KeyValue());
        return true;
    };
    lebens->OnDelete = [this](TFinanzTabelle& t) {
        DeleteLebens(t.KeyValue());
        return true;
    };

    for (const char* name : {"STUebersicht", "STFpDetail", "STFpSumme", "STDefKredits", "STGetIndizes"})
        m_abfragen.push_back(std::make_unique<TFinanzAbfrage>(db, QString::fromLatin1(name)));
    Abfrage(QStringLiteral("STUebersicht"))->SetStoredProcName(QStringLiteral("FPlanUebersicht"));
    Abfrage(QStringLiteral("STFpDetail"))->SetStoredProcName(QStringLiteral("FPlanBausteine"));
    Abfrage(QStringLiteral("STFpSumme"))->SetStoredProcName(QStringLiteral("FPSumme"));
    m_work.reset(db->CreateSql());
    m_work->SetName(QStringLiteral("TQWork"));
    m_work2.reset(db->CreateSql());
    m_work2->SetName(QStringLiteral("TQWork2"));

    for (auto& t : m_tabellen)
        t->Open();
}

void TDBMod::FreeDatenmengen()
{
    // The statements go before the connection that would free them.
    m_abfragen.clear();
    m_tabellen.clear();
    m_work.reset();
    m_work2.reset();
    m_vx.reset();
}

TFinanzTabelle* TDBMod::Tabelle(const QString& name)
{
    for (auto& t : m_tabellen)
        if (t->Name().compare(name, Qt::CaseInsensitive) == 0)
            return t.get();
    return nullptr;
}

TFinanzAbfrage* TDBMod::Abfrage(const QString& name)
{
    for (auto& a : m_abfragen)
        if (a->Name().compare(name, Qt::CaseInsensitive) == 0)
            return a.get();
    return nullptr;
}

TVXDataSet* TDBMod::DataSource(const QString& name)
{
    static const std::pair<const char*, const char*> sources[] = {
        {"DSUser_Master", "TbUser_Master"}, {"DSObject_Master", "TBObject_Master"}, {"DSFPlan_Master", "TBFPlan_Master"},
        {"DSHypoth", "TbHypoth"},           {"DSLebens", "TBLebens"},               {"DSBauspar", "TbBauspar"},
        {"DSBSVor", "TbBSVor"},             {"DSUser_Kids", "TBUser_Kids"},
    };
    static const std::pair<const char*, const char*> queries[] = {
        {"DSUebersicht", "STUebersicht"}, {"DSFpDetail", "STFpDetail"}, {"DSFpSumme", "STFpSumme"}, {"DSDefKredits", "STDefKredits"}};
    for (const auto& [ds, table] : sources)
        if (name.compare(QLatin1String(ds), Qt::CaseInsensitive) == 0) {
            TFinanzTabelle* t = Tabelle(QString::fromLatin1(table));
            return t ? t->DataSet() : nullptr;
        }
    for (const auto& [ds, query] : queries)
        if (name.compare(QLatin1String(ds), Qt::CaseInsensitive) == 0) {
            TFinanzAbfrage* a = Abfrage(QString::fromLatin1(query));
            return a ? a->DataSet() : nullptr;
        }
    if (name.compare(QLatin1String("DSWork"), Qt::CaseInsensitive) == 0)
        return m_work ? m_work->GetDataSet() : nullptr;
    if (name.compare(QLatin1String("DSWork2"), Qt::CaseInsensitive) == 0)
        return m_work2 ? m_work2->GetDataSet() : nullptr;
    return nullptr;
}

void TDBMod::RefreshTables()
{
    // Refreshing a master refreshes its open details.
    for (auto& t : m_tabellen)
        if (!t->Master() && t->Active())
            t->Refresh();
}

void TDBMod::PositionCursors()
{
    TFinanzTabelle* user = Tabelle(QStringLiteral("TbUser_Master"));
    if (!user || !user->Active())
        return;
    user->Locate(QStringLiteral("UserIndex"), AktUserIndex);
    if (AktObjectIndex != -1)
        Tabelle(QStringLiteral("TBObject_Master"))->Locate(QStringLiteral("ObjectIndex"), AktObjectIndex);
    if (AktFPlanIndex != -1)
        Tabelle(QStringLiteral("TBFPlan_Master"))->Locate(QStringLiteral("FPlanIndex"), AktFPlanIndex);
}

bool TDBMod::OpenZinskonditionen()
{
    m_zins.Close();
    ZinskondiPfad = EnsureZinskonditionen();
    // Opening a file that is not there would leave an empty one behind, taken for the conditions
    // file at every later start.
    if (ZinskondiPfad.isEmpty()) {
        ZinskondiPfad = ZinskonditionenPfad();
        return false;
    }
    try {
        m_zins.Open(ZinskondiPfad, QString());
        return m_zins.HasTable(QStringLiteral("HypoTarife"));
    } catch (const std::exception&) {
        m_zins.Close();
        return false;
    }
}

std::function<void(TDBMod&)>& TDBMod::GlobaleGeladen()
{
    static std::function<void(TDBMod&)> hook;
    return hook;
}

std::function<void(TDBMod&, int)>& TDBMod::AuswahlGeaendert()
{
    static std::function<void(TDBMod&, int)> hook;
    return hook;
}

std::function<void(TDBMod&)>& TDBMod::GlobaleSpeichern()
{
    static std::function<void(TDBMod&)> hook;
    return hook;
}

void TDBMod::LoadGlobals()
{
    const auto rows = m_db.Rows(QStringLiteral(
        "SELECT GlobalCurrency, GlobalEUKurs, LastUser, LastObject, LastFPlan, GlobalPAngV, GlobalAIBD365, GlobalNoTeilAusz, "
        "GlobalBarZins, GlobalZinsNachFest, GlobalLeihwert, GlobalLeihGrenze, GlobalRateRestschuld, GlobalRundung "
        "FROM DBVersion LIMIT 1"));
    if (rows.empty())
        return;
    const QVariantList& r = rows.front();
    // An empty field keeps the default.
    auto flag = [&](int i, bool& into) {
        if (!r.value(i).isNull())
            into = r.value(i).toInt() != 0;
    };
    auto zahl = [&](int i, double& into) {
        if (!r.value(i).isNull())
            into = r.value(i).toDouble();
    };
    Globale.Currency = r.value(0).toInt();
    zahl(1, Globale.EUKurs);
    flag(5, Globale.PAngV);
    flag(6, Globale.AIBD365);
    flag(7, Globale.NoTeilAusz);
    zahl(8, Globale.BarZins);
    zahl(9, Globale.ZinsNachFest);
    zahl(10, Globale.Leihwert);
    zahl(11, Globale.LeihGrenze);
    flag(12, Globale.RateRestschuld);
    flag(13, Globale.Rundung);
    Waehrungsfaktor = Globale.Currency != 0 && Globale.EUKurs > 0 ? Globale.EUKurs : 1.0;
    if (GlobaleGeladen())
        GlobaleGeladen()(*this);
    LocateUser(r.value(2).isNull() ? 0 : r.value(2).toInt());
    LocateObject(r.value(3).isNull() ? -1 : r.value(3).toInt());
    LocateFPlan(r.value(4).isNull() ? -1 : r.value(4).toInt());
    if (AuswahlGeaendert())
        AuswahlGeaendert()(*this, kAuswahlPerson | kAuswahlObjekt);
}

void TDBMod::EnsureDefaultUser()
{
    if (m_db.Value(QStringLiteral("SELECT count(*) FROM User_Master WHERE UserIndex = 0")).toInt() == 0) {
        TFinanzTransaction t(m_db);
        const QString def = QStringLiteral("default");
        m_db.Exec(QStringLiteral("INSERT INTO User_Master (UserIndex, Name) VALUES (0, ?)"), {def});
        m_db.Exec(QStringLiteral("INSERT INTO Object_Master (UserIndex, Bezeichnung) VALUES (0, ?)"), {def});
        const qint64 object = m_db.LastId();
        m_db.Exec(QStringLiteral("INSERT INTO FPlan_Master (ObjectIndex, Bezeichnung) VALUES (?, ?)"), {object, def});
        t.Commit();
        RefreshTables();
        // A new file had no person to make current when its settings were read.
        if (AuswahlGeaendert() && AktUserIndex == 0)
            AuswahlGeaendert()(*this, kAuswahlPerson);
    }
    // The template keys: person 0's first property and that property's first plan.
    VorlageUser = 0;
    const QVariant object = m_db.Value(QStringLiteral("SELECT min(ObjectIndex) FROM Object_Master WHERE UserIndex = 0"));
    VorlageObject = object.isNull() ? -1 : object.toInt();
    const QVariant plan = m_db.Value(QStringLiteral("SELECT min(FPlanIndex) FROM FPlan_Master WHERE ObjectIndex = ?"), {VorlageObject});
    VorlageFPlan = plan.isNull() ? -1 : plan.toInt();
}

int TDBMod::NeuerUserIndex()
{
    int prev = 1;
    int candidate = 1;
    for (const QVariantList& r : m_db.Rows(QStringLiteral("SELECT UserIndex FROM User_Master ORDER BY UserIndex"))) {
        const int v = r.value(0).toInt();
        if (v - prev > 1) {
            candidate = v - 1;
            break;
        }
        prev = v;
        candidate = v + 1;
    }
    return candidate;
}

int TDBMod::AddUser(const QString& name, const QString& vorname)
{
    const int key = NeuerUserIndex();
    m_db.Exec(QStringLiteral("INSERT INTO User_Master (UserIndex, Name, Vorname) VALUES (?, ?, ?)"), {key, name, vorname});
    RefreshTables();
    return key;
}

void TDBMod::SaveGlobals()
{
    if (GlobaleSpeichern())
        GlobaleSpeichern()(*this);
    const TGlobale& g = Globale;
    m_db.Exec(QStringLiteral("UPDATE DBVersion SET LastUser = ?, LastObject = ?, LastFPlan = ?, GlobalCurrency = ?, GlobalBarZins = ?, "
                             "GlobalZinsNachFest = ?, GlobalPAngV = ?, GlobalAIBD365 = ?, GlobalNoTeilAusz = ?, GlobalEUKurs = ?, "
                             "GlobalLeihwert = ?, GlobalRateRestschuld = ?, GlobalLeihGrenze = ?, GlobalRundung = ? "
                             "WHERE rowid = (SELECT min(rowid) FROM DBVersion)"),
              {AktUserIndex, AktObjectIndex, AktFPlanIndex, g.Currency, g.BarZins, g.ZinsNachFest, g.PAngV ? -1 : 0, g.AIBD365 ? -1 : 0,
               g.NoTeilAusz ? -1 : 0, g.EUKurs, g.Leihwert, g.RateRestschuld ? -1 : 0, g.LeihGrenze, g.Rundung ? -1 : 0});
    RefreshTables();
}

bool TDBMod::LocateUser(int user)
{
    if (m_db.Value(QStringLiteral("SELECT count(*) FROM User_Master WHERE UserIndex = ?"), {user}).toInt() == 0)
        return false;
    AktUserIndex = user;
    PositionCursors();
    return true;
}

bool TDBMod::LocateObject(int object)
{
    const QVariant user = m_db.Value(QStringLiteral("SELECT UserIndex FROM GetIndexByObject WHERE ObjectIndex = ?"), {object});
    if (!user.isValid())
        return false;
    AktUserIndex = user.toInt();
    AktObjectIndex = object;
    PositionCursors();
    return true;
}

double TDBMod::GetFPlanEigenkapital(int plan)
{
    const QVariant v = m_db.Value(QStringLiteral("SELECT Eigenkapital FROM FPlan_Master WHERE FPlanIndex = ?"), {plan});
    return v.isValid() ? v.toDouble() / Waehrungsfaktor : 0;
}

void TDBMod::SetFPlanEigenkapital(int plan, double value)
{
    m_db.Exec(QStringLiteral("UPDATE FPlan_Master SET Eigenkapital = ? WHERE FPlanIndex = ?"), {value * Waehrungsfaktor, plan});
    RefreshTables();
}

bool TDBMod::LocateFPlan(int plan)
{
    const auto rows = m_db.Rows(QStringLiteral("SELECT FPlanIndex, UserIndex, ObjectIndex FROM GetIndexByFplan WHERE FPlanIndex = ?"), {plan});
    if (rows.empty())
        return false;
    AktFPlanIndex = plan;
    AktUserIndex = rows.front().value(1).toInt();
    AktObjectIndex = rows.front().value(2).toInt();
    AktFPlanName = m_db.Value(QStringLiteral("SELECT Bezeichnung FROM FPlan_Master WHERE FPlanIndex = ?"), {plan}).toString();
    PositionCursors();
    return true;
}

void TDBMod::SelectUserObjectPlan(int user, int object, int plan)
{
    int changed = 0;
    if (user != -1) {
        LocateUser(user);
        changed |= kAuswahlPerson;
        if (object != -1) {
            LocateObject(object);
            changed |= kAuswahlObjekt;
            if (plan != -1)
                LocateFPlan(plan);
        }
    }
    if (changed && AuswahlGeaendert())
        AuswahlGeaendert()(*this, changed);
}

void TDBMod::DeleteHypothRows(int index)
{
    m_db.Exec(QStringLiteral("DELETE FROM Hypoth_Sonder WHERE HypothIndex = ?"), {index});
    m_db.Exec(QStringLiteral("DELETE FROM Hypoth_Foerder WHERE HypothIndex = ?"), {index});
    m_db.Exec(QStringLiteral("DELETE FROM Hypoth WHERE HypothIndex = ?"), {index});
}

void TDBMod::DeleteLebensRows(int index)
{
    m_db.Exec(QStringLiteral("DELETE FROM Lebens_Foerder WHERE LebensIndex = ?"), {index});
    m_db.Exec(QStringLiteral("DELETE FROM Lebens WHERE LebensIndex = ?"), {index});
}

void TDBMod::DeleteBausparRows(int index)
{
    for (const QVariantList& r : m_db.Rows(QStringLiteral("SELECT HypothIndex FROM BSVor WHERE BausparIndex = ?"), {index})) {
        m_db.Exec(QStringLiteral("DELETE FROM BSVor_Sonder WHERE HypothIndex = ?"), {r.value(0)});
        m_db.Exec(QStringLiteral("DELETE FROM BSVor_Foerder WHERE HypothIndex = ?"), {r.value(0)});
    }
    m_db.Exec(QStringLiteral("DELETE FROM BSVor WHERE BausparIndex = ?"), {index});
    m_db.Exec(QStringLiteral("DELETE FROM Bauspar_Sonder WHERE BausparIndex = ?"), {index});
    m_db.Exec(QStringLiteral("DELETE FROM Bauspar_Foerder WHERE BausparIndex = ?"), {index});
    m_db.Exec(QStringLiteral("DELETE FROM Bauspar WHERE BausparIndex = ?"), {index});
}

void TDBMod::DeleteFPlanRows(int index)
{
    for (const QVariantList& r : m_db.Rows(QStringLiteral("SELECT HypothIndex FROM Hypoth WHERE FPlanIndex = ?"), {index}))
        DeleteHypothRows(r.value(0).toInt());
    for (const QVariantList& r : m_db.Rows(QStringLiteral("SELECT LebensIndex FROM Lebens WHERE FPlanIndex = ?"), {index}))
        DeleteLebensRows(r.value(0).toInt());
    for (const QVariantList& r : m_db.Rows(QStringLiteral("SELECT BausparIndex FROM Bauspar WHERE FPlanIndex = ?"), {index}))
        DeleteBausparRows(r.value(0).toInt());
    m_db.Exec(QStringLiteral("DELETE FROM FPlan_Master WHERE FPlanIndex = ?"), {index});
}

void TDBMod::DeleteHypoth(int index)
{
    TFinanzTransaction t(m_db);
    DeleteHypothRows(index);
    t.Commit();
    RefreshTables();
}

void TDBMod::DeleteLebens(int index)
{
    TFinanzTransaction t(m_db);
    DeleteLebensRows(index);
    t.Commit();
    RefreshTables();
}

void TDBMod::DeleteBauspar(int index)
{
    TFinanzTransaction t(m_db);
    DeleteBausparRows(index);
    t.Commit();
    RefreshTables();
}

bool TDBMod::IsMuster(const char* column, int key)
{
    return m_db.Value(QStringLiteral("SELECT count(*) FROM MusterFaelle WHERE %1 = ?").arg(QLatin1String(column)), {key}).toInt() > 0;
}

bool TDBMod::DeleteFPlan(int index)
{
    if (IsMuster("MusterFp", index)) {
        MessageBoxInfo(kMuster);
        return false;
    }
    {
        TFinanzTransaction t(m_db);
        DeleteFPlanRows(index);
        t.Commit();
    }
    LoesePlanVerknuepfungen({index});
    return true;
}

void TDBMod::DeleteObjectRows(int index, std::vector<int>& plans)
{
    for (const QVariantList& r : m_db.Rows(QStringLiteral("SELECT FPlanIndex FROM FPlan_Master WHERE ObjectIndex = ?"), {index})) {
        plans.push_back(r.value(0).toInt());
        DeleteFPlanRows(plans.back());
    }
    m_db.Exec(QStringLiteral("DELETE FROM Object_Details WHERE ObjectIndex = ?"), {index});
    m_db.Exec(QStringLiteral("DELETE FROM Object_Posten WHERE ObjectIndex = ?"), {index});
}

void TDBMod::LoesePlanVerknuepfungen(const std::vector<int>& plans)
{
    RefreshTables();
    if (KreditVerknuepfung)
        for (int p : plans)
            KreditVerknuepfung(p, -1, -1, -1, -1, -1);
}

bool TDBMod::DeleteObject(int index)
{
    if (IsMuster("MusterObj", index)) {
        MessageBoxInfo(kMuster);
        return false;
    }
    std::vector<int> plans;
    {
        TFinanzTransaction t(m_db);
        DeleteObjectRows(index, plans);
        m_db.Exec(QStringLiteral("DELETE FROM Object_Master WHERE ObjectIndex = ?"), {index});
        t.Commit();
    }
    LoesePlanVerknuepfungen(plans);
    return true;
}

bool TDBMod::DeleteUser(int index)
{
    if (IsMuster("MusterUser", index)) {
        MessageBoxInfo(kMuster);
        return false;
    }
    std::vector<int> plans;
    {
        TFinanzTransaction t(m_db);
        for (const QVariantList& o : m_db.Rows(QStringLiteral("SELECT ObjectIndex FROM Object_Master WHERE UserIndex = ?"), {index}))
            DeleteObjectRows(o.value(0).toInt(), plans);
        for (const char* table : {"Object_Master", "User_Kids", "Einnahmen", "Ausgaben", "Eigenkapital", "User_Master"})
            m_db.Exec(QStringLiteral("DELETE FROM %1 WHERE UserIndex = ?").arg(QLatin1String(table)), {index});
        t.Commit();
    }
    LoesePlanVerknuepfungen(plans);
    return true;
}

void TDBMod::ReplaceAbloeseDBIndex(int oldIndex, int newIndex)
{
    TFinanzTransaction t(m_db);
    for (const char* table : {"Hypoth", "Bauspar", "Lebens"})
        m_db.Exec(QStringLiteral("UPDATE %1 SET AbloeseDBIndex = ? WHERE AbloeseDBIndex = ?").arg(QLatin1String(table)), {newIndex, oldIndex});
    t.Commit();
    RefreshTables();
}

void InstallFinanzHooks()
{
    TDatabaseHooks& hooks = DatabaseHooks();
    hooks.financeOpen = [](const QString& file, const QString& password) {
        TDBMod& mod = DBMod();
        mod.Passwort = password;
        mod.OpenDatabase(file);
        return !mod.OpenFailed;
    };
    hooks.financeDefer = [](TVXDatabase* db, const QString& file, const QString& password) {
        if (!FinanzTabellenAktuell(db))
            return false;
        FreeDBMod();
        Wartend() = {true, file, password};
        return true;
    };
    hooks.financeClose = [] { FreeDBMod(); };
}

} // namespace px::data::financing
