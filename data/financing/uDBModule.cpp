#include "data/financing/uDBModule.h"

#include "data/financing/uDaoWartung.h"
#include "data/financing/uFinanzSchema.h"
#include "data/financing/uZinskonditionen.h"
#include "data/uDzoDatabase.h"
#include "shell/base/MsgBox.h"

#include <QFileInfo>

namespace px::data::financing {

namespace {
std::unique_ptr<TDBMod>& Instance()
{
    static std::unique_ptr<TDBMod> mod;
    return mod;
}
const QString kMuster = QStringLiteral("Musterfälle können nicht gelöscht werden!");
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
    return *Instance();
}

bool DBModExists()
{
    return Instance() != nullptr;
}

void FreeDBMod()
{
    Instance().reset();
}

bool TDBMod::OpenDatabase(const QString& path)
{
    DBPfad = path;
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
    }
    try {
        m_db.Open(path, Passwort);
    } catch (const std::exception&) {
        OpenFailed = true;
        return true;
    }
    try {
        if (version != QLatin1String(kFinanzVersion)) {
            if (m_db.Value(QStringLiteral("SELECT count(*) FROM DBVersion")).toInt() == 0)
                m_db.Exec(QStringLiteral("INSERT INTO DBVersion (DBMainVersion) VALUES (?)"), {QString::fromLatin1(kFinanzVersion)});
            else
                m_db.Exec(QStringLiteral("UPDATE DBVersion SET DBMainVersion = ? WHERE rowid = (SELECT min(rowid) FROM DBVersion)"),
                          {QString::fromLatin1(kFinanzVersion)});
        }
        LoadGlobals();
        OpenZinskonditionen();
        EnsureDefaultUser();
    } catch (const std::exception&) {
        OpenFailed = true;
    }
    return true;
}

bool TDBMod::OpenZinskonditionen()
{
    m_zins.Close();
    ZinskondiPfad = EnsureZinskonditionen();
    if (ZinskondiPfad.isEmpty())
        ZinskondiPfad = ZinskonditionenPfad();
    try {
        m_zins.Open(ZinskondiPfad, QString());
        return m_zins.HasTable(QStringLiteral("HypoTarife"));
    } catch (const std::exception&) {
        m_zins.Close();
        return false;
    }
}

void TDBMod::LoadGlobals()
{
    const auto rows = m_db.Rows(QStringLiteral("SELECT GlobalCurrency, GlobalEUKurs, LastUser, LastObject, LastFPlan FROM DBVersion LIMIT 1"));
    if (rows.empty())
        return;
    const QVariantList& r = rows.front();
    const double kurs = r.value(1).toDouble();
    Waehrungsfaktor = r.value(0).toInt() != 0 && kurs > 0 ? kurs : 1.0;
    LocateUser(r.value(2).isNull() ? 0 : r.value(2).toInt());
    LocateObject(r.value(3).isNull() ? -1 : r.value(3).toInt());
    LocateFPlan(r.value(4).isNull() ? -1 : r.value(4).toInt());
}

void TDBMod::EnsureDefaultUser()
{
    if (m_db.Value(QStringLiteral("SELECT count(*) FROM User_Master WHERE UserIndex = 0")).toInt() > 0)
        return;
    TFinanzTransaction t(m_db);
    const QString def = QStringLiteral("default");
    m_db.Exec(QStringLiteral("INSERT INTO User_Master (UserIndex, Name) VALUES (0, ?)"), {def});
    m_db.Exec(QStringLiteral("INSERT INTO Object_Master (UserIndex, Bezeichnung) VALUES (0, ?)"), {def});
    const qint64 object = m_db.LastId();
    m_db.Exec(QStringLiteral("INSERT INTO FPlan_Master (ObjectIndex, Bezeichnung) VALUES (?, ?)"), {object, def});
    t.Commit();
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
    return key;
}

void TDBMod::SaveGlobals()
{
    m_db.Exec(QStringLiteral("UPDATE DBVersion SET LastUser = ?, LastObject = ?, LastFPlan = ? WHERE rowid = (SELECT min(rowid) FROM DBVersion)"),
              {AktUserIndex, AktObjectIndex, AktFPlanIndex});
}

bool TDBMod::LocateUser(int user)
{
    if (m_db.Value(QStringLiteral("SELECT count(*) FROM User_Master WHERE UserIndex = ?"), {user}).toInt() == 0)
        return false;
    AktUserIndex = user;
    return true;
}

bool TDBMod::LocateObject(int object)
{
    const QVariant user = m_db.Value(QStringLiteral("SELECT UserIndex FROM GetIndexByObject WHERE ObjectIndex = ?"), {object});
    if (!user.isValid())
        return false;
    AktUserIndex = user.toInt();
    AktObjectIndex = object;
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
    return true;
}

void TDBMod::SelectUserObjectPlan(int user, int object, int plan)
{
    if (user == -1)
        return;
    LocateUser(user);
    if (object == -1)
        return;
    LocateObject(object);
    if (plan == -1)
        return;
    LocateFPlan(plan);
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
}

void TDBMod::DeleteLebens(int index)
{
    TFinanzTransaction t(m_db);
    DeleteLebensRows(index);
    t.Commit();
}

void TDBMod::DeleteBauspar(int index)
{
    TFinanzTransaction t(m_db);
    DeleteBausparRows(index);
    t.Commit();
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
    if (KreditVerknuepfung)
        KreditVerknuepfung(index, -1, -1, -1, -1, -1);
    return true;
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
        for (const QVariantList& r : m_db.Rows(QStringLiteral("SELECT FPlanIndex FROM FPlan_Master WHERE ObjectIndex = ?"), {index})) {
            plans.push_back(r.value(0).toInt());
            DeleteFPlanRows(plans.back());
        }
        m_db.Exec(QStringLiteral("DELETE FROM Object_Details WHERE ObjectIndex = ?"), {index});
        m_db.Exec(QStringLiteral("DELETE FROM Object_Posten WHERE ObjectIndex = ?"), {index});
        m_db.Exec(QStringLiteral("DELETE FROM Object_Master WHERE ObjectIndex = ?"), {index});
        t.Commit();
    }
    if (KreditVerknuepfung)
        for (int p : plans)
            KreditVerknuepfung(p, -1, -1, -1, -1, -1);
    return true;
}

void TDBMod::ReplaceAbloeseDBIndex(int oldIndex, int newIndex)
{
    TFinanzTransaction t(m_db);
    for (const char* table : {"Hypoth", "Bauspar", "Lebens"})
        m_db.Exec(QStringLiteral("UPDATE %1 SET AbloeseDBIndex = ? WHERE AbloeseDBIndex = ?").arg(QLatin1String(table)), {newIndex, oldIndex});
    t.Commit();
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
    hooks.financeClose = [] { FreeDBMod(); };
}

} // namespace px::data::financing
