#include "data/financing/uFinanzDatenmengen.h"

#include "data/financing/uFinanzDb.h"
#include "data/jet/uJetSqlite.h"
#include "base/NumberDate.h"

#include <QDate>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cmath>

namespace px::data::financing {

namespace {

EVXError DbError(const QString& message)
{
    return EVXError(QStringLiteral("EDatabaseError"), message);
}

class ModulQuery : public TVXEngineQuery {
public:
    explicit ModulQuery(jet::SqliteEngine* e) : m_stmt(e) {}
    void SetSql(const QString& sql) override { m_stmt.SetSql(sql); }
    void Prepare() override { m_stmt.Prepare(); }
    void Exec(const std::vector<TVXParam>& params) override
    {
        m_stmt.Prepare();
        m_stmt.Bind(params, -1);
        m_stmt.Exec();
    }
    void Fetch(TVXDataSet& into, const std::vector<TVXParam>& params) override
    {
        into.SetOnDemand(false);
        m_stmt.Prepare();
        m_stmt.Bind(params, -1);
        m_stmt.Fetch(into);
    }

private:
    jet::SqliteStatement m_stmt;
};

// The module's engine, borrowed: opening and closing stay the module's.
class ModulEngine : public TVXEngineDatabase {
public:
    explicit ModulEngine(TFinanzDb& db) : m_db(db) {}
    void Open(const QString&, const QString&, const QString&) override
    {
        if (!m_db.IsOpen())
            throw EngineFailure(-1, QStringLiteral("Die Finanzierungsdaten sind nicht geöffnet."), false);
    }
    void Close() override {}
    bool IsOpen() const override { return m_db.IsOpen(); }
    std::unique_ptr<TVXEngineQuery> CreateQuery() override { return std::make_unique<ModulQuery>(&m_db.Engine()); }
    void StartTransaction() override { m_db.Engine().ExecNative(QStringLiteral("SAVEPOINT px_finvx")); }
    void Commit() override { m_db.Engine().ExecNative(QStringLiteral("RELEASE px_finvx")); }
    void Rollback() override
    {
        m_db.Engine().ExecNative(QStringLiteral("ROLLBACK TO px_finvx"));
        m_db.Engine().ExecNative(QStringLiteral("RELEASE px_finvx"));
    }
    void ExecDirect(const QString& sql) override { m_db.Engine().ExecNative(sql); }
    void* Native() const override { return m_db.Handle(); }

private:
    TFinanzDb& m_db;
};

// Table and column names come from the program; anything but a plain name is refused.
QString Bracket(const QString& name)
{
    const bool plain = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
    if (!plain)
        throw DbError(QStringLiteral("'%1' ist kein gültiger Name.").arg(name));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

TFieldType TypeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return TFieldType::ftBoolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TFieldType::ftInteger;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldType::ftFloat;
    default:
        return TFieldType::ftString;
    }
}

} // namespace

// ---------------------------------------------------------------- connection

void TFinanzVXDatabase::Connect()
{
    if (!m_db.IsOpen())
        throw DbError(QStringLiteral("Die Finanzierungsdaten sind nicht geöffnet."));
    SetDataFile(m_db.FileName(), QString());
    SetConnected(true);
}

std::unique_ptr<TVXEngineDatabase> TFinanzVXDatabase::CreateEngine() const
{
    return std::make_unique<ModulEngine>(m_db);
}

// ---------------------------------------------------------------- tables

TFinanzTabelle::TFinanzTabelle(TVXDatabase* db, const QString& name, const QString& table, const QString& key)
    : m_db(db), m_name(name), m_table(table), m_key(key), m_sql(db->CreateSql()), m_work(db->CreateSql())
{
    m_sql->SetName(name);
    m_work->SetName(name + QStringLiteral("-Work"));
}

TFinanzTabelle::~TFinanzTabelle() = default;

void TFinanzTabelle::SetMaster(TFinanzTabelle* master, const QString& linkColumn, const QString& masterKey)
{
    m_master = master;
    m_link = linkColumn;
    m_masterKey = masterKey;
    master->m_details.push_back(this);
}

QVariant TFinanzTabelle::MasterKey() const
{
    if (!m_master)
        return QVariant();
    return m_master->Value(m_masterKey);
}

void TFinanzTabelle::Reopen(bool force)
{
    const QVariant masterKey = MasterKey();
    if (!force && Active() && m_openedFor == masterKey)
        return;
    QString sql = m_key.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0 ? QStringLiteral("SELECT rowid, * FROM ") + Bracket(m_table)
                                                                                   : QStringLiteral("SELECT * FROM ") + Bracket(m_table);
    QStringList where;
    if (m_master)
        where << Bracket(m_link) + QStringLiteral(" = :pMaster");
    if (!m_filterColumn.isEmpty())
        where << Bracket(m_filterColumn) + QStringLiteral(" = :pFilter");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + Bracket(m_key);
    m_sql->Close();
    m_sql->SetSqlText(sql);
    // Without a master row the link is null, which matches no row.
    if (m_master)
        m_sql->SetParam(QStringLiteral("pMaster"), masterKey, TFieldType::ftInteger);
    if (!m_filterColumn.isEmpty())
        m_sql->SetParam(QStringLiteral("pFilter"), m_filterValue, TypeOf(m_filterValue));
    m_sql->Open();
    m_openedFor = masterKey;
}

void TFinanzTabelle::Open()
{
    Reopen(false);
    DetailsFollow();
}

void TFinanzTabelle::Close()
{
    m_sql->Close();
    m_openedFor = QVariant();
}

bool TFinanzTabelle::Active() const
{
    return m_sql->GetActive();
}

void TFinanzTabelle::Refresh()
{
    const QVariant key = Active() ? Value(m_key) : QVariant();
    Reopen(true);
    if (key.isValid() && !key.isNull()) {
        const int row = m_sql->GetDataSet()->Find(m_sql->GetDataSet()->FieldIndex(m_key), key);
        if (row >= 0)
            m_sql->GetDataSet()->MoveTo(row);
    }
    for (TFinanzTabelle* d : m_details)
        if (d->Active())
            d->Refresh();
}

TVXDataSet* TFinanzTabelle::DataSet()
{
    return m_sql->GetDataSet();
}

bool TFinanzTabelle::IsEmpty() const
{
    return !m_sql->HasRows();
}

int TFinanzTabelle::RecordCount() const
{
    return Active() ? m_sql->GetRecordCount() : 0;
}

void TFinanzTabelle::FollowMaster()
{
    Reopen(false);
    DetailsFollow();
}

void TFinanzTabelle::DetailsFollow()
{
    for (TFinanzTabelle* d : m_details)
        if (d->Active())
            d->FollowMaster();
}

void TFinanzTabelle::First()
{
    m_sql->First();
    DetailsFollow();
}

void TFinanzTabelle::Next()
{
    m_sql->Next();
    DetailsFollow();
}

bool TFinanzTabelle::Eof() const
{
    return m_sql->GetEof();
}

void TFinanzTabelle::MoveTo(int row)
{
    m_sql->GetDataSet()->MoveTo(row);
    DetailsFollow();
}

void TFinanzTabelle::Scrolled()
{
    DetailsFollow();
}

bool TFinanzTabelle::Locate(const QString& column, const QVariant& value)
{
    if (!Active())
        Reopen(false);
    TVXDataSet* ds = m_sql->GetDataSet();
    const int col = ds->FieldIndex(column);
    if (col < 0)
        throw DbError(QStringLiteral("Feld '%1' nicht gefunden").arg(column));
    const int row = ds->Find(col, value);
    if (row < 0)
        return false;
    if (row != ds->RecNo() || ds->Eof())
        ds->MoveTo(row);
    DetailsFollow();
    return true;
}

QVariant TFinanzTabelle::Value(const QString& column) const
{
    if (!m_sql->HasRows())
        return QVariant();
    const TVXDataSet* ds = const_cast<TVXSqlBase*>(m_sql.get())->GetDataSet();
    const int col = ds->FieldIndex(column);
    if (col < 0)
        throw DbError(QStringLiteral("Feld '%1' nicht gefunden").arg(column));
    return ds->Field(col).Value();
}

int TFinanzTabelle::KeyValue() const
{
    const QVariant v = Value(m_key);
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

void TFinanzTabelle::SetFilter(const QString& column, const QVariant& value)
{
    m_filterColumn = column;
    m_filterValue = value;
    Reopen(true);
    DetailsFollow();
}

void TFinanzTabelle::CheckWritable() const
{
    if (ReadOnly)
        throw DbError(QStringLiteral("Die Tabelle %1 kann nicht geändert werden.").arg(m_table));
}

void TFinanzTabelle::CheckColumns(const QVariantMap& values)
{
    if (!Active())
        Reopen(false);
    const TVXDataSet* ds = m_sql->GetDataSet();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (ds->FieldIndex(it.key()) < 0 || it.key().compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
            throw DbError(QStringLiteral("Feld '%1' nicht gefunden").arg(it.key()));
}

qint64 TFinanzTabelle::Insert(QVariantMap values)
{
    CheckWritable();
    if (m_master) {
        const QVariant key = MasterKey();
        if (!key.isValid() || key.isNull())
            throw DbError(QStringLiteral("Kein Datensatz in %1 für den neuen Datensatz von %2.").arg(m_master->m_table, m_table));
        values.insert(m_link, key);
    }
    if (BeforeInsert)
        BeforeInsert(*this, values);
    CheckColumns(values);
    QStringList cols, marks;
    int n = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++n) {
        cols << Bracket(it.key());
        marks << QStringLiteral(":p%1").arg(n);
    }
    m_work->Close();
    m_work->SetSqlText(cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Bracket(m_table))
                                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(Bracket(m_table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    n = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++n)
        m_work->SetParam(QStringLiteral("p%1").arg(n), it.value(), TypeOf(it.value()));
    m_work->ExecSql();
    const qint64 key = values.contains(m_key) ? values.value(m_key).toLongLong()
                                              : sqlite3_last_insert_rowid(static_cast<sqlite3*>(m_db->GetNativeConnection()));
    Reopen(true);
    Locate(m_key, key);
    return key;
}

void TFinanzTabelle::Edit(const QVariantMap& values)
{
    CheckWritable();
    const QVariant key = Value(m_key);
    if (!key.isValid() || key.isNull())
        throw DbError(QStringLiteral("Kein aktueller Datensatz in %1.").arg(m_table));
    if (values.isEmpty())
        return;
    CheckColumns(values);
    QStringList sets;
    int n = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++n)
        sets << QStringLiteral("%1 = :p%2").arg(Bracket(it.key())).arg(n);
    m_work->Close();
    m_work->SetSqlText(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :pKey").arg(Bracket(m_table), sets.join(QStringLiteral(", ")), Bracket(m_key)));
    n = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++n)
        m_work->SetParam(QStringLiteral("p%1").arg(n), it.value(), TypeOf(it.value()));
    m_work->SetParam(QStringLiteral("pKey"), key, TFieldType::ftInteger);
    m_work->ExecSql();
    Refresh();
}

bool TFinanzTabelle::Delete()
{
    CheckWritable();
    const QVariant key = Value(m_key);
    if (!key.isValid() || key.isNull())
        return false;
    if (OnDelete) {
        if (!OnDelete(*this))
            return false;
    } else {
        m_work->Close();
        m_work->SetSqlText(QStringLiteral("DELETE FROM %1 WHERE %2 = :pKey").arg(Bracket(m_table), Bracket(m_key)));
        m_work->SetParam(QStringLiteral("pKey"), key, TFieldType::ftInteger);
        m_work->ExecSql();
    }
    Refresh();
    return true;
}

// ---------------------------------------------------------------- stored queries

namespace {

enum class PArt { Schluessel, Faktor, Datum, Ganzzahl };

struct ParamDef {
    const char* name; // "?" for the key parameter
    const char* placeholder;
    PArt art;
};

struct AbfrageDef {
    const char* name;
    const char* sql;
    std::vector<ParamDef> params;
};

const std::vector<AbfrageDef>& Abfragen()
{
    static const ParamDef uf{"Uf", "Uf", PArt::Faktor};
    static const ParamDef key{"?", "pKey", PArt::Schluessel};
    static const ParamDef datum{"DatumObjekt", "DatumObjekt", PArt::Datum};
    static const ParamDef faktorKey{"?", "Uf", PArt::Faktor};
    auto defs = [](const char* name, const char* view) {
        return AbfrageDef{name, view, {faktorKey}};
    };
    static const std::vector<AbfrageDef> all = [&] {
        std::vector<AbfrageDef> v = {
            {"FPlanUebersicht",
             "SELECT f.FPlanIndex, f.ObjectIndex, f.Bezeichnung, f.Eigenkapital / :Uf AS Eigenkapital, "
             "(SELECT total(b.Betrag) FROM FPlanBausteine b WHERE b.FPlanIndex = f.FPlanIndex AND IFNULL(b.Von, 0) <= :DatumObjekt) / :Uf "
             "AS Finanzsumme FROM FPlan_Master f WHERE f.ObjectIndex = :pKey AND (:Findex = -1 OR f.FPlanIndex = :Findex) "
             "ORDER BY f.FPlanIndex",
             {datum, uf, key, {"Findex", "Findex", PArt::Ganzzahl}}},
            {"FPlanBausteine",
             "SELECT FPlanIndex, DBIndex, Typ, KreditTyp, Art, Name, Institut, Betrag / :Uf AS Betrag, NominalZins, Von, "
             "AbloeseDBIndex, Abloesung FROM FPlanBausteine WHERE FPlanIndex = :pKey",
             {uf, key}},
            {"FPlanBausteine_ABL",
             "SELECT FPlanIndex, DBIndex, Typ, KreditTyp, Art, Name, Institut, Betrag / :Uf AS Betrag, NominalZins, Von, "
             "AbloeseDBIndex, Abloesung FROM FPlanBausteine_ABL WHERE FPlanIndex = :pKey",
             {uf, key}},
            {"FPlanKredite",
             "SELECT FPlanIndex, DBIndex, Name, KreditTyp AS iTyp, Typ, Institut, Betrag / :Uf AS Betrag, NominalZins, Von "
             "FROM FPlanKredite WHERE FPlanIndex = :pKey",
             {uf, key}},
            {"FPSumme",
             "SELECT total(FinanzSumme) / :Uf AS FinanzSumme FROM FPSumme WHERE FPlanIndex = :pKey AND IFNULL(Von, 0) <= :DatumObjekt",
             {datum, uf, key}},
            {"GetIndexByObject", "SELECT UserIndex, ObjectIndex FROM GetIndexByObject WHERE ObjectIndex = :pKey", {key}},
            {"GetIndexByFplan", "SELECT UserIndex, ObjectIndex, FPlanIndex FROM GetIndexByFplan WHERE FPlanIndex = :pKey", {key}},
        };
        v.push_back(defs("GetDefBauspar", "SELECT [Index], Bezeichnung, Betrag / :Uf AS Betrag, NominalZins, Von FROM GetDefBauspar ORDER BY [Index]"));
        v.push_back(defs("GetDefHypoFest", "SELECT [Index], Bezeichnung, Betrag / :Uf AS Betrag, NominalZins, Von FROM GetDefHypoFest ORDER BY [Index]"));
        v.push_back(defs("GetDefHypoVar", "SELECT [Index], Bezeichnung, Betrag / :Uf AS Betrag, NominalZins, Von FROM GetDefHypoVar ORDER BY [Index]"));
        v.push_back(defs("GetDefLv", "SELECT [Index], Bezeichnung, Betrag / :Uf AS Betrag, NominalZins, Von FROM GetDefLv ORDER BY [Index]"));
        v.push_back(defs("GetDefTilgung", "SELECT [Index], Bezeichnung, Betrag / :Uf AS Betrag, NominalZins, Von FROM GetDefTilgung ORDER BY [Index]"));
        v.push_back(defs("GetDefTilgFrei", "SELECT [Index], Bezeichnung, Betrag / :Uf AS Betrag, NominalZins, Von FROM GetDefTilgFrei ORDER BY [Index]"));
        return v;
    }();
    return all;
}

const AbfrageDef* FindAbfrage(const QString& name)
{
    for (const AbfrageDef& d : Abfragen())
        if (name.compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

} // namespace

QStringList FinanzAbfrageNamen()
{
    QStringList names;
    for (const AbfrageDef& d : Abfragen())
        names << QString::fromLatin1(d.name);
    return names;
}

TFinanzAbfrage::TFinanzAbfrage(TVXDatabase* db, const QString& name) : m_db(db), m_name(name), m_sql(db->CreateSql())
{
    m_sql->SetName(name);
}

TFinanzAbfrage::~TFinanzAbfrage() = default;

void TFinanzAbfrage::SetStoredProcName(const QString& query)
{
    if (m_sql->GetActive())
        Close();
    m_query = query;
}

void TFinanzAbfrage::AddParam(const QString& name, TFieldType, const QVariant& value)
{
    m_params.emplace_back(name, value);
}

void TFinanzAbfrage::Open()
{
    const AbfrageDef* def = FindAbfrage(m_query);
    if (!def)
        throw DbError(QStringLiteral("Die gespeicherte Abfrage '%1' gibt es nicht.").arg(m_query));
    for (const auto& given : m_params)
        if (std::none_of(def->params.begin(), def->params.end(),
                         [&](const ParamDef& p) { return given.first.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0; }))
            throw DbError(QStringLiteral("Die Abfrage '%1' hat keinen Parameter '%2'.").arg(m_query, given.first));
    m_sql->Close();
    m_sql->SetSqlText(QString::fromLatin1(def->sql));
    for (const ParamDef& p : def->params) {
        const QString name = QString::fromLatin1(p.name);
        auto it = std::find_if(m_params.begin(), m_params.end(),
                               [&](const auto& given) { return given.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == m_params.end() || !it->second.isValid() || it->second.isNull())
            throw DbError(QStringLiteral("Der Parameter '%1' der Abfrage '%2' fehlt.").arg(name, m_query));
        const QVariant& v = it->second;
        const QString placeholder = QString::fromLatin1(p.placeholder);
        bool ok = true;
        switch (p.art) {
        case PArt::Faktor: {
            const double f = v.toDouble(&ok);
            // Amounts are divided by it: a zero or missing factor would give no amounts at all.
            if (!ok || !std::isfinite(f) || f <= 0)
                throw DbError(QStringLiteral("Der Währungsfaktor '%1' der Abfrage '%2' ist ungültig.").arg(v.toString(), m_query));
            m_sql->SetParam(placeholder, f, TFieldType::ftFloat);
            break;
        }
        case PArt::Datum: {
            double day = 0;
            if (v.typeId() == QMetaType::QString) {
                const QDate d = parseDate(v.toString().trimmed());
                ok = d.isValid();
                day = ok ? toDayNumber(d) : 0;
            } else if (v.typeId() == QMetaType::QDate) {
                day = toDayNumber(v.toDate());
            } else {
                day = v.toDouble(&ok);
            }
            if (!ok)
                throw DbError(QStringLiteral("'%1' ist kein gültiges Datum (Abfrage '%2').").arg(v.toString(), m_query));
            m_sql->SetParam(placeholder, day, TFieldType::ftFloat);
            break;
        }
        case PArt::Schluessel:
        case PArt::Ganzzahl: {
            const qlonglong k = v.toLongLong(&ok);
            if (!ok)
                throw DbError(QStringLiteral("Der Parameter '%1' der Abfrage '%2' ist keine Zahl.").arg(name, m_query));
            m_sql->SetParam(placeholder, k, TFieldType::ftInteger);
            break;
        }
        }
    }
    m_sql->Open();
    m_sql->First();
}

void TFinanzAbfrage::Close()
{
    m_sql->Close();
}

bool TFinanzAbfrage::Active() const
{
    return m_sql->GetActive();
}

TVXDataSet* TFinanzAbfrage::DataSet()
{
    return m_sql->GetDataSet();
}

bool TFinanzAbfrage::IsEmpty() const
{
    return !m_sql->HasRows();
}

} // namespace px::data::financing
