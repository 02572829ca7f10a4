/*
 * Keeps the table BuchungSuche, a copy of the text columns of every booking keyed by date and
 * booking number, in step with Buchung through three triggers. EnsureBuchungSuche builds table and
 * triggers when one is missing, and BuchungSucheVollstaendig tells whether all are there. A batch
 * calls BuchungSucheAufschieben to drop the insert trigger and, before its commit,
 * BuchungSucheNachtragen to copy the new rows and restore it.
 */
#include "entities/bookings/uBuchungSuche.h"

#include "base/ExceptionLog.h"
#include "data/sql/uVXSqlBDE.h"
#include "data/sql/uVXSqlEngine.h"
#include "data/sql/uVXTransaction.h"

#include <memory>

namespace px::entities {

namespace {

// Rows of an undated booking must still have a key.
QString Valuta(const QString& x) { return QStringLiteral("IFNULL(%1.Valuta, -1e9)").arg(x); }

// The row of booking x, in the table's column order.
QString Zeile(const QString& x)
{
    // Inserts name no columns, so this order must match the CREATE TABLE in EnsureBuchungSuche:
    // Valuta, BuchungID, then the fields.
    QStringList teile{Valuta(x), x + QStringLiteral(".BuchungID")};
    for (const QString& f : BuchungSucheFelder())
        teile << x + QLatin1Char('.') + f;
    return teile.join(QStringLiteral(", "));
}

// The two key columns and every field of BuchungSucheFelder; a field missing here could change
// without its copied row following.
const char* const kGesucht[] = {"BuchungID", "Valuta", "Verwendungszweck1bis8", "Verwendungszweck9bis16", "Notiz", "Empfaenger",
                                "Kategorie1", "Kategorie2", "Kategorie3", "Kategorie4", "Kategorie5"};

// Only a change of these moves or changes a row; texts compare byte for byte, so that no collation
// of the program is needed by whoever writes bookings.
QString Geaendert()
{
    // IS NOT also compares nulls: a Notiz going from NULL to a text counts as changed, where <>
    // would give NULL and the trigger would not fire.
    QStringList teile;
    for (const char* f : kGesucht)
        teile << QStringLiteral("OLD.%1 IS NOT NEW.%1 COLLATE BINARY").arg(QLatin1String(f));
    return teile.join(QStringLiteral(" OR "));
}

// Looks the row up by the same substitute date it was stored under, so an undated booking is found
// at -1e9.
QString Weg(const QString& x)
{
    return QStringLiteral("DELETE FROM BuchungSuche WHERE Valuta = %1 AND BuchungID = %2.BuchungID;").arg(Valuta(x), x);
}

QString Dazu(const QString& x) { return QStringLiteral("INSERT OR REPLACE INTO BuchungSuche VALUES (%1);").arg(Zeile(x)); }

QString NeuAusloeser() { return QStringLiteral("CREATE TRIGGER BuchungSuche_Neu AFTER INSERT ON Buchung BEGIN %1 END").arg(Dazu(QStringLiteral("NEW"))); }

// The change trigger deletes under the old key before it inserts under the new one: a booking
// moved from day 45000 to 45010 would otherwise leave its old row behind.
QStringList Ausloeser()
{
    QStringList spalten;
    for (const char* f : kGesucht)
        spalten << QLatin1String(f);
    return {NeuAusloeser(),
            QStringLiteral("CREATE TRIGGER BuchungSuche_Weg AFTER DELETE ON Buchung BEGIN %1 END").arg(Weg(QStringLiteral("OLD"))),
            QStringLiteral("CREATE TRIGGER BuchungSuche_Geaendert AFTER UPDATE OF %1 ON Buchung WHEN %2 BEGIN %3 %4 END")
                .arg(spalten.join(QStringLiteral(", ")), Geaendert(), Weg(QStringLiteral("OLD")), Dazu(QStringLiteral("NEW")))};
}

// Counts 4 when complete, the table and its three triggers. A table whose declaration lacks
// Kategorie5 is not counted, so it is built anew.
const char* const kDa = "SELECT Count(*) FROM sqlite_master WHERE (type = 'table' AND name = 'BuchungSuche' AND sql LIKE '%Kategorie5 %') OR "
                        "(type = 'trigger' AND name IN ('BuchungSuche_Neu', 'BuchungSuche_Weg', 'BuchungSuche_Geaendert'))";

bool Sqlite(TVXDatabase* db) { return dynamic_cast<TVXDatabaseEngine*>(db) && !dynamic_cast<TVXDatabaseIBS*>(db); }

void Exec(TVXSqlBase* q, const QString& sql)
{
    q->Close();
    q->SetSqlText(sql);
    q->ExecSql();
}

// The first field of the first row as a number, 0 when there is no row or it is null.
int Zahl(TVXSqlBase* q, const QString& sql)
{
    q->Close();
    q->SetSqlText(sql);
    q->Open();
    const int n = q->GetRecordCount() > 0 && !q->GetDataSet()->Field(0).IsNull() ? q->GetDataSet()->Field(0).AsInteger() : 0;
    q->Close();
    return n;
}

} // namespace

void EnsureBuchungSuche(TVXDatabase* db)
{
    if (!Sqlite(db))
        return;
    try {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        if (Zahl(q.get(), QLatin1String(kDa)) == 4)
            return;
        // The triggers belong to Buchung and would outlive a dropped BuchungSuche, so they are
        // dropped by name before being created again.
        TVXTransaction tx(db);
        for (const char* a : {"BuchungSuche_Neu", "BuchungSuche_Weg", "BuchungSuche_Geaendert"})
            Exec(q.get(), QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(a)));
        Exec(q.get(), QStringLiteral("DROP TABLE IF EXISTS BuchungSuche"));
        QString spalten;
        for (const QString& f : BuchungSucheFelder())
            spalten += f + QStringLiteral(" TEXT COLLATE BINARY, ");
        Exec(q.get(), QStringLiteral("CREATE TABLE BuchungSuche (Valuta DOUBLE NOT NULL, BuchungID INTEGER NOT NULL, %1PRIMARY KEY (Valuta, BuchungID)) "
                                     "WITHOUT ROWID")
                          .arg(spalten));
        // In the order of the bookings, which mostly is that of their dates: the table grows at its end.
        Exec(q.get(), QStringLiteral("INSERT OR REPLACE INTO BuchungSuche SELECT %1 FROM Buchung b").arg(Zeile(QStringLiteral("b"))));
        for (const QString& a : Ausloeser())
            Exec(q.get(), a);
        tx.Commit();
    } catch (const std::exception& e) {
        // A file that cannot take it (read-only) is searched through its bookings.
        LogException(e, QStringLiteral("BuchungSuche"));
    }
}

// Also false between BuchungSucheAufschieben and BuchungSucheNachtragen, as only 3 of the 4
// objects exist then.
bool BuchungSucheVollstaendig(TVXDatabase* db)
{
    if (!db || !Sqlite(db))
        return false;
    try {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        return Zahl(q.get(), QLatin1String(kDa)) == 4;
    } catch (const std::exception&) {
        return false;
    }
}

// The order here is the column order of the table and of the rows written to it.
const QStringList& BuchungSucheFelder()
{
    static const QStringList felder{QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("Verwendungszweck9bis16"), QStringLiteral("Notiz"),
                                    QStringLiteral("Empfaenger"), QStringLiteral("Kategorie1"), QStringLiteral("Kategorie2"),
                                    QStringLiteral("Kategorie3"), QStringLiteral("Kategorie4"), QStringLiteral("Kategorie5")};
    return felder;
}

// True only when the trigger was there and is now dropped; the caller then owes a
// BuchungSucheNachtragen in the same transaction, or new bookings stay uncopied.
bool BuchungSucheAufschieben(TVXSqlBase* q)
{
    if (Zahl(q, QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE type = 'trigger' AND name = 'BuchungSuche_Neu'")) != 1)
        return false;
    Exec(q, QStringLiteral("DROP TRIGGER BuchungSuche_Neu"));
    return true;
}

// The ranges are rowids with both ends included. Rows are read as they stand now, so one deleted
// again meanwhile is simply not found.
void BuchungSucheNachtragen(TVXDatabase* db, const std::vector<std::pair<std::int64_t, std::int64_t>>& bereiche)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    // Built anew meanwhile (a bookings object opened in the transaction): every row is there.
    if (Zahl(q.get(), QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE type = 'trigger' AND name = 'BuchungSuche_Neu'")) != 0)
        return;
    // A row changed meanwhile is there already, by the change trigger: the same row again.
    for (const auto& [von, bis] : bereiche)
        Exec(q.get(), QStringLiteral("INSERT OR REPLACE INTO BuchungSuche SELECT %1 FROM Buchung b WHERE b.rowid BETWEEN %2 AND %3")
                          .arg(Zeile(QStringLiteral("b")))
                          .arg(von)
                          .arg(bis));
    // Needed even when there are no ranges, since the trigger was dropped beforehand.
    Exec(q.get(), NeuAusloeser());
}

} // namespace px::entities
