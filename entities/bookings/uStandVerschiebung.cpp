/*
 * Holds pending changes to running balances as one row per account and day, until they are written
 * into the bookings. StandVerschieben adds to a day's row; StandVerschiebungBis and StandAusdruck
 * sum the rows up to a day when a balance is read. StandVerschiebungEntfernen drops rows whose
 * amounts are already in Stand, while StandVerschiebungFalten writes them there first. An amount
 * may stand in Stand or in the table but not in both, or it counts twice. Only
 * StandVerschiebungFalten creates the table itself; the others need EnsureStandVerschiebung to
 * have run.
 */
#include "entities/bookings/uStandVerschiebung.h"

#include "data/sql/uVXTransaction.h"
#include "entities/uDzoSql.h"

#include <QList>

#include <cmath>
#include <memory>
#include <utility>

namespace px::entities {

namespace {
int Tag(double datum) { return int(std::floor(datum)); }
} // namespace

void EnsureStandVerschiebung(TVXDatabase* db)
{
    EnsureIndexes(db,
                  {"CREATE TABLE IF NOT EXISTS StandVerschiebung (KontoID INTEGER NOT NULL, AbTag INTEGER NOT NULL, Cent INTEGER NOT NULL, "
                   "PRIMARY KEY (KontoID, AbTag))"},
                  QStringLiteral("StandVerschiebung"));
}

std::int64_t StandVerschiebungBis(TVXSqlBase* q, int kontoId, double tag)
{
    std::int64_t cents = 0;
    if (OpenBound(q, QStringLiteral("SELECT Sum(Cent) FROM StandVerschiebung WHERE KontoID = :k AND AbTag <= :t"),
                  {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("t"), Tag(tag))})) {
        const TVXField f = q->GetDataSet()->Field(0);
        // Sum over no rows is NULL, so an account without entries up to that day keeps the 0.
        if (!f.IsNull())
            cents = std::llround(f.AsFloat());
    }
    q->Close();
    return cents;
}

void StandVerschieben(TVXSqlBase* q, int kontoId, double abTag, std::int64_t cents)
{
    if (cents == 0)
        return;
    const std::initializer_list<TBoundValue> werte = {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("t"), Tag(abTag))};
    // The row is created with 0 if the day has none, so the UPDATE below can add in either case.
    // Shifts of 500 and then -200 on the same day leave 300; a further -300 brings it to 0 and the
    // row goes.
    ExecBound(q, QStringLiteral("INSERT OR IGNORE INTO StandVerschiebung (KontoID, AbTag, Cent) VALUES (:k, :t, 0)"), werte);
    ExecBound(q, QStringLiteral("UPDATE StandVerschiebung SET Cent = Cent + :c WHERE KontoID = :k AND AbTag = :t"),
              {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("t"), Tag(abTag)),
               BindFloat(QStringLiteral("c"), double(cents))});
    // Shifts that cancel out leave no entry behind.
    ExecBound(q, QStringLiteral("DELETE FROM StandVerschiebung WHERE KontoID = :k AND AbTag = :t AND Cent = 0"), werte);
}

void StandVerschiebungEntfernen(TVXSqlBase* q, int kontoId, double nachTag)
{
    if (nachTag < 0)
        ExecBound(q, QStringLiteral("DELETE FROM StandVerschiebung WHERE KontoID = :k"), {BindInt(QStringLiteral("k"), kontoId)});
    else
        ExecBound(q, QStringLiteral("DELETE FROM StandVerschiebung WHERE KontoID = :k AND AbTag > :t"),
                  {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("t"), Tag(nachTag))});
}

void StandVerschiebungFalten(TVXDatabase* db)
{
    if (!db)
        return;
    EnsureStandVerschiebung(db);
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    // Each account's rows from the day before its earliest entry on, through the account's index: a
    // close without entries reads no booking, one with entries only the days they shift (the whole
    // table was read and deciphered at every close before).
    QList<std::pair<int, int>> konten;
    if (OpenBound(q.get(), QStringLiteral("SELECT KontoID, Min(AbTag) FROM StandVerschiebung GROUP BY KontoID"), {}))
        for (TVXDataSet* d = q->GetDataSet(); !d->Eof(); d->Next())
            konten.append({d->Field(0).AsInteger(), d->Field(1).AsInteger()});
    q->Close();
    if (konten.isEmpty())
        return;
    // The new balances and the emptied table must be stored together: if only the UPDATE were
    // kept, the next fold would add the same shifts again.
    TVXTransaction tx(db);
    // Entries of 500 on day 10 and -200 on day 12 turn a Stand of 100.00 into 105.00 on day 11 and
    // 103.00 on day 12. The lower bound on Valuta only narrows the range read; EXISTS decides by
    // day. Without EXISTS, a row before the first entry would get a NULL sum and lose its Stand.
    for (const auto& [konto, abTag] : konten)
        ExecBound(q.get(),
                  QStringLiteral("UPDATE Buchung SET Stand = ROUND(Stand * 100 + (SELECT Sum(sv.Cent) FROM StandVerschiebung sv "
                                 "WHERE sv.KontoID = Buchung.KontoID AND sv.AbTag <= CAST(Buchung.Valuta AS INTEGER))) / 100.0 "
                                 "WHERE KontoID = :k AND Valuta >= :ab AND Standort = 3 AND SplittID = 0 AND EXISTS (SELECT 1 FROM "
                                 "StandVerschiebung sv WHERE sv.KontoID = Buchung.KontoID AND sv.AbTag <= CAST(Buchung.Valuta AS INTEGER))"),
                  {BindInt(QStringLiteral("k"), konto), BindFloat(QStringLiteral("ab"), double(abTag) - 1)});
    ExecBound(q.get(), QStringLiteral("DELETE FROM StandVerschiebung"), {});
    tx.Commit();
}

QString StandAusdruck(const QString& t)
{
    // Must pick the same rows and days as the UPDATE in StandVerschiebungFalten, or balances would
    // change when the entries are folded in.
    return QStringLiteral("(CASE WHEN %1.Standort = 3 AND %1.SplittID = 0 THEN %1.Stand + IFNULL((SELECT Sum(sv.Cent) FROM StandVerschiebung sv "
                          "WHERE sv.KontoID = %1.KontoID AND sv.AbTag <= CAST(%1.Valuta AS INTEGER)), 0) / 100.0 ELSE %1.Stand END)")
        .arg(t);
}

} // namespace px::entities
