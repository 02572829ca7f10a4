#include "data/database/uDzoDbUpdate.h"

#include "data/sql/uVXTransaction.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "base/MsgBox.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <algorithm>

namespace px {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

double VersionOrder(const QString& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 1e9;
}

} // namespace

// --- chain -----------------------------------------------------------------------------------

void TDbUpdateChain::Insert(TDbUpdateStep step)
{
    const bool check = step.toVersion.isEmpty();
    if (!check) {
        for (const TDbUpdateStep& s : m_steps)
            if (!s.toVersion.isEmpty() && s.fromVersion == step.fromVersion)
                throw EVXError(QStringLiteral("EVXDzoError"),
                               QStringLiteral("Zweiter Aktualisierungsschritt ab Version %1").arg(step.fromVersion));
    }
    step.sequence = m_sequence++;
    auto before = [](const TDbUpdateStep& a, const TDbUpdateStep& b) {
        const double va = VersionOrder(a.fromVersion), vb = VersionOrder(b.fromVersion);
        if (va != vb)
            return va < vb;
        const bool ca = a.toVersion.isEmpty(), cb = b.toVersion.isEmpty();
        if (ca != cb)
            return ca;
        return a.sequence < b.sequence;
    };
    m_steps.insert(std::upper_bound(m_steps.begin(), m_steps.end(), step, before), std::move(step));
}

void TDbUpdateChain::AddStep(const QString& from, const QString& to, const QStringList& statements, TDbUpdateFunc run,
                             const QString& label)
{
    TDbUpdateStep s;
    s.fromVersion = from;
    s.toVersion = to;
    s.label = label.isEmpty() ? QStringLiteral("Update V%1 -> V%2").arg(from, to) : label;
    s.statements = statements;
    s.run = std::move(run);
    Insert(std::move(s));
}

void TDbUpdateChain::AddStep(const QString& from, const QString& to, TDbUpdateFunc run, const QString& label)
{
    AddStep(from, to, QStringList(), std::move(run), label);
}

void TDbUpdateChain::AddCheck(const QString& atVersion, const QString& label, TDbUpdateFunc run, bool withFirst)
{
    TDbUpdateStep s;
    s.fromVersion = atVersion;
    s.label = label;
    s.run = std::move(run);
    s.withFirst = withFirst;
    Insert(std::move(s));
}

QString TDbUpdateChain::TargetVersion() const
{
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
        if (!it->toVersion.isEmpty())
            return it->toVersion;
    return QStringLiteral("1");
}

const TDbUpdateChain& DbUpdateChain()
{
    static const TDbUpdateChain chain = [] {
        TDbUpdateChain c;
        AddDbUpdateSteps(c);
        return c;
    }();
    return chain;
}

// --- migration object ------------------------------------------------------------------------

TDzoDbUpdate::TDzoDbUpdate(TVXDatabase* db, const TDbUpdateChain* chain)
    : TStandardDzo(db), m_chain(chain ? chain : &DbUpdateChain())
{
    SetTableName(QStringLiteral("Version"));
    KeyField = QStringLiteral("VersionID");
    SetLoadByID(false);
    m_updateSql = db->CreateSql();
    m_updateSql->SetSqlText(QStringLiteral(" UPDATE KontoIntern SET Kontonummer= :pKtoNr  WHERE  (KontoID= :pKtoId) ;"));
    m_updateSql->AdaptSql();
    m_updateSql->Prepare();
    m_versionSql = db->CreateSql();
    m_versionSql->SetSqlText(QStringLiteral(" SELECT DBVersion FROM Version;"));
    m_versionSql->AdaptSql();
    m_versionSql->Prepare();
    m_log = &m_ownLog;
}

TDzoDbUpdate::~TDzoDbUpdate()
{
    try {
        m_updateSql->Close();
    } catch (...) {
    }
    delete m_updateSql;
    delete m_versionSql;
}

QString TDzoDbUpdate::GetDBVersion()
{
    m_versionSql->Open();
    QString v;
    if (m_versionSql->GetRecordCount() > 0)
        v = m_versionSql->GetDataSet()->Field(0).AsString();
    m_versionSql->Close();
    return v;
}

bool TDzoDbUpdate::ExecIgnoringFailure(const QString& sql)
{
    TVXTransaction tx(m_db);
    try {
        m_statement = sql;
        ExecTemp(sql);
        tx.Commit();
        return true;
    } catch (const EVXError&) {
        tx.Rollback();
        return false;
    }
}

int TDzoDbUpdate::MaxValue(const QString& table, const QString& column)
{
    if (!OpenTemp(QStringLiteral("SELECT MAX(%1) FROM %2;").arg(column, table)))
        return 0;
    const TVXField f = GetTempSql()->GetDataSet()->Field(0);
    return f.IsNull() ? 0 : f.AsInteger();
}

bool TDzoDbUpdate::RunEntry(const TDbUpdateStep& step)
{
    if (step.withFirst)
        First();
    if (GetDBVersion() != step.fromVersion)
        return true;
    AppendLog(kCrLf + step.label);
    TVXTransaction tx(m_db);
    try {
        for (const QString& s : step.statements) {
            m_statement = s;
            ExecTemp(s);
        }
        if (step.run)
            step.run(*this);
        if (!step.toVersion.isEmpty()) {
            m_statement = QStringLiteral("UPDATE Version SET DBVersion=\"%1\" WHERE DBVersion=\"%2\";").arg(step.toVersion, step.fromVersion);
            ExecTemp(m_statement);
            AppendLog(QStringLiteral(" durchgeführt"));
        }
        tx.Commit();
        return true;
    } catch (const EVXError& e) {
        tx.Rollback();
        AppendLog(QStringLiteral(" FEHLER: ") + e.Message());
        return false;
    }
}

bool TDzoDbUpdate::UpdateDB(QString& log)
{
    log.clear();
    m_log = &log;
    struct Restore {
        TDzoDbUpdate* self;
        ~Restore() { self->m_log = &self->m_ownLog; }
    } restore{this};
    const QString vorher = GetDBVersion();
    for (const TDbUpdateStep& step : m_chain->Steps())
        if (!RunEntry(step))
            return false;
    if (!CheckDBVersion(log))
        return false;
    if (GetDBVersion() != vorher && m_chain->AfterSteps()) {
        TVXTransaction tx(m_db);
        try {
            m_chain->AfterSteps()(*this);
            tx.Commit();
        } catch (const EVXError& e) {
            tx.Rollback();
            AppendLog(QStringLiteral(" FEHLER: ") + e.Message());
            return false;
        }
    }
    ErweitereUeberschuss();
    return true;
}

bool TDzoDbUpdate::CheckDBVersion(QString& log)
{
    const QString target = m_chain->TargetVersion();
    const QString found = GetDBVersion();
    if (found == target)
        return true;
    log += QStringLiteral(" Die Datenbank die Sie zu öffnen versuchen wurde bereits mit einer neueren Version von Pennox bearbeitet.")
        + kCrLf + QStringLiteral("Erwartet wurde eine Datenbank der Version ") + target + kCrLf
        + QStringLiteral("Gefunden wurde eine Datenbank der Version ") + found + kCrLf + kCrLf
        + QStringLiteral("Bitte aktualisieren Ihr Programm und versuchen Sie es erneut.");
    return false;
}

void TDzoDbUpdate::ErweitereUeberschuss()
{
    int tree = 0, income = 0, expense = 0;
    try {
        if (!OpenTemp(QStringLiteral("SELECT BaumID FROM Baum WHERE (Baumbezeichnung=\"Überschuss\");")))
            return;
        tree = GetTempSql()->FieldByName(QStringLiteral("BaumID")).AsInteger();
        if (tree <= 0)
            return;
        auto parent = [&](const QString& name) {
            if (!OpenTemp(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE((Kategoriename=\"%1\") AND   (BaumID=").arg(name)
                          + QString::number(tree) + QStringLiteral(") ") + QStringLiteral("     );")))
                return 0;
            return GetTempSql()->FieldByName(QStringLiteral("KategorieID")).AsInteger();
        };
        income = parent(QStringLiteral("Betriebseinnahmen"));
        expense = parent(QStringLiteral("Betriebsausgaben"));
        if (income <= 0 || expense <= 0)
            return;
        if (OpenTemp(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE (Kategoriename=\"Sachentnahmen\") AND   (BaumID=")
                     + QString::number(tree) + QStringLiteral(") ") + QStringLiteral("AND   (SortierID=") + QString::number(income)
                     + QStringLiteral(") ") + QStringLiteral(";")))
            return;
    } catch (const EVXError&) {
        // The chain has succeeded; a tree that can't be read is left as it is.
        return;
    }
    static const char* const kIncome[] = {"Sachentnahmen", "Private KFZ-Nutzung", "Private Telefon-Nutzung", "Sonstige Entnahmen",
                                          "Sonstige betriebliche Einnahmen", "Rücklagenauflösung §6b",
                                          "Rücklagenauflösung §7g Abs.3-6", "Rücklagenauflösung §7g Abs.7+8", "Gewinnzuschlag"};
    static const char* const kExpense[] = {"Personalkosten", "Geringfügige Wirtschaftsgüter", "Schuldzinsen", "Geschenke",
                                           "Bewirtungskosten", "Miete und Pacht für Gegenstände"};
    bool ok = true;
    auto insert = [&](const char* name, int parentId) {
        if (!ok)
            return;
        try {
            const int max = MaxValue(QStringLiteral("Kategorie"), QStringLiteral("KategorieID"));
            if (max <= 0) {
                ok = false;
                return;
            }
            ExecTemp(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename, Kategoriebezeichnung) VALUES (")
                     + QStringLiteral("%1,%2,%3,\"%4\",\"Textimport\");").arg(max + 1).arg(parentId).arg(tree).arg(QString::fromUtf8(name)));
        } catch (const EVXError&) {
            ok = false;
        }
    };
    for (const char* n : kIncome)
        insert(n, income);
    for (const char* n : kExpense)
        insert(n, expense);
    if (ok)
        MsgBox(QStringLiteral("Datenbank-Update:\r\n\r\nDer Kategorienbaum \"Überschuss\" wurde erweitert!"), mtInformation, mbOk);
    else
        MsgBox(QStringLiteral("Datenbank-Update:\r\n\r\nDer Kategorienbaum \"Überschuss\" konnnte nicht erweitert werden!"), mtWarning, mbOk);
}

// --- entry point -----------------------------------------------------------------------------

bool UpdateDatenbankOn(TVXDatabase* db, const QString& databaseFile, const TDbUpdateChain& chain)
{
    QString log;
    bool ok = false;
    {
        auto upd = TBaseDzo::Create<TDzoDbUpdate>(db, &chain);
        try {
            ok = upd->UpdateDB(log);
        } catch (const EVXError& e) {
            // The version itself could not be read (no table Version, no database).
            log += kCrLf + QStringLiteral(" FEHLER: ") + e.Message();
            ok = false;
        }
    }
    if (!ok) {
        MsgBox(QStringLiteral("Fehler bei der Aktualisierung der Datenbank:") + log, mtWarning, mbOk);
        return false;
    }
    if (!log.isEmpty()) {
        QFile f(platform::joinPath(platform::stateDir(), QStringLiteral("dbUpdate.log")));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const QLocale loc = QLocale::system();
            const QDateTime now = platform::now();
            const QString text = QStringLiteral("Datenbank: ") + databaseFile + kCrLf + QStringLiteral("[")
                + loc.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') + loc.toString(now.time(), QLocale::LongFormat)
                + QStringLiteral("]: ") + log + kCrLf;
            f.write(platform::encode(text, platform::CodePage::Windows1252));
        }
    }
    return true;
}

bool UpdateDatenbank(TVXDatabase* db, const QString& databaseFile)
{
    return UpdateDatenbankOn(db, databaseFile, DbUpdateChain());
}

} // namespace px
