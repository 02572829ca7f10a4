#include "bookings/centre/uBuchungslisteErgebnis.h"

#include "data/sql/uVXSqlBDE.h"
#include "data/sql/uVXSqlEngine.h"
#include "entities/uDzoSql.h"

#include <memory>

namespace px::bookings {

namespace {

const QString kTabelle = QStringLiteral("temp.pxListenErgebnis");

int Zahl(TVXSqlBase* q, const QString& sql)
{
    if (!entities::OpenBound(q, sql, {}) || q->GetDataSet()->RecordCount() == 0)
        return -1;
    return q->GetDataSet()->Field(0).AsInteger();
}

// The search's condition with its text table narrowed to the kept bookings: the texts of a few rows
// are matched, not the period's. A condition without that table is matched row by row anyway.
QString NurGehaltene(const QString& sql)
{
    static const QString kTexte = QStringLiteral("FROM BuchungSuche WHERE ");
    QString s = sql;
    // The table is keyed by value date and booking: both narrowed, its key finds the rows.
    s.replace(kTexte, kTexte + QStringLiteral("[BuchungSuche].[Valuta] IN (SELECT IFNULL(Valuta, -1e9) FROM Buchung WHERE BuchungID IN (SELECT "
                                              "BuchungID FROM %1)) AND [BuchungSuche].[BuchungID] IN (SELECT BuchungID FROM %1) AND ")
                                   .arg(kTabelle));
    return s;
}

} // namespace

bool TListenErgebnis::Lohnt(TVXDatabase* db, const TBerichtFilter& suche)
{
    // Firebird keeps no temporary tables of this kind; the kept month sums count every other list.
    return db && dynamic_cast<TVXDatabaseEngine*>(db) && !dynamic_cast<TVXDatabaseIBS*>(db) && !suche.zaehlbar
        && suche.sql.contains(QLatin1String(":pxFreitext"));
}

void TListenErgebnis::Vergessen()
{
    m_db = nullptr;
    m_anzahl = 0;
    m_suche = m_kept = TBerichtFilter{};
}

bool TListenErgebnis::Fuelle(TVXDatabase* db, const TBerichtFilter& suche)
{
    Vergessen();
    if (!Lohnt(db, suche))
        return false;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    entities::ExecBound(q.get(), QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS pxListenErgebnis (BuchungID INTEGER PRIMARY KEY)"), {});
    entities::ExecBound(q.get(), QStringLiteral("DELETE FROM ") + kTabelle, {});
    QString sql = QStringLiteral("INSERT INTO %1 SELECT BuchungID FROM Buchung").arg(kTabelle);
    if (!suche.sql.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + suche.sql;
    entities::ExecBound(q.get(), sql, suche.params);
    const int n = Zahl(q.get(), QStringLiteral("SELECT Count(*) FROM ") + kTabelle);
    if (n < 0)
        return false;
    m_db = db;
    m_suche = suche;
    m_anzahl = n;
    m_kept.sql = QStringLiteral("BuchungID IN (SELECT BuchungID FROM %1)").arg(kTabelle);
    return true;
}

bool TListenErgebnis::Pruefe(TVXDatabase* db, const QList<int>& dazu)
{
    if (!Gehalten(db))
        return false;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    for (int id : dazu)
        if (id > 0)
            entities::ExecBound(q.get(), QStringLiteral("INSERT OR IGNORE INTO %1 VALUES (:pxID)").arg(kTabelle), {entities::BindInt(QStringLiteral("pxID"), id)});
    QString bleibt = QStringLiteral("SELECT BuchungID FROM Buchung WHERE BuchungID IN (SELECT BuchungID FROM %1)").arg(kTabelle);
    if (!m_suche.sql.trimmed().isEmpty())
        bleibt += QStringLiteral(" AND (") + NurGehaltene(m_suche.sql) + QLatin1Char(')');
    entities::ExecBound(q.get(), QStringLiteral("DELETE FROM %1 WHERE BuchungID NOT IN (%2)").arg(kTabelle, bleibt), m_suche.params);
    m_anzahl = std::max(0, Zahl(q.get(), QStringLiteral("SELECT Count(*) FROM ") + kTabelle));
    return true;
}

} // namespace px::bookings
