/*
 * Computes expense and income sums per category in small steps. The first turn only determines the
 * highest booking key, the following ones add up key ranges in m_summen, and then each turn passes
 * out one category. LiesScheibe moves m_bisId towards m_maxId and sets m_gelesen at the end, which
 * switches Schritt over to handing out.
 */
#include "bookings/categories/uKategorieSummen.h"

#include "data/sql/uVXSqlBase.h"
#include "entities/uDzoSql.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <memory>

namespace px::bookings {

using entities::BindInt;

// The tree number becomes part of a column name, KategorieID1 to KategorieID5, so it is clamped to
// that range.
TKategorieSummenLauf::TKategorieSummenLauf(TVXDatabase* db, int baum, QList<int> ids, int zielMs)
    : m_db(db), m_baum(std::clamp(baum, 1, 5)), m_ids(std::move(ids)), m_zielMs(std::max(1, zielMs))
{
}

void TKategorieSummenLauf::LiesScheibe()
{
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    if (!m_begonnen) {
        m_begonnen = true;
        // The end is fixed once: bookings that get a higher key during the run are not counted. On
        // an empty table Max is null, which gives 0 and ends the reading.
        m_maxId = entities::OpenBound(q.get(), QStringLiteral("SELECT Max(rowid) FROM Buchung"), {}) &&
                          !q->GetDataSet()->Field(0).IsNull()
                      ? q->GetDataSet()->Field(0).AsInteger()
                      : 0;
        m_gelesen = m_maxId <= 0;
        return;
    }
    QElapsedTimer t;
    t.start();
    const std::int64_t bis = std::min(m_maxId, m_bisId + m_scheibe);
    const QString sql =
        QStringLiteral("SELECT KategorieID%1, Sum(CASE WHEN BetragEUR < 0 THEN Round(BetragEUR * 100) ELSE 0 END), "
                       "Sum(CASE WHEN BetragEUR > 0 THEN Round(BetragEUR * 100) ELSE 0 END) FROM Buchung "
                       "WHERE (rowid > :von) AND (rowid <= :bis) AND (Standort > 1) GROUP BY KategorieID%1")
            .arg(m_baum);
    if (entities::OpenBound(q.get(), sql, {BindInt(QStringLiteral("von"), int(m_bisId)), BindInt(QStringLiteral("bis"), int(bis))})) {
        const TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r) {
            // A category can turn up in several slices, so the partial sums are added in whole
            // cents.
            TSollHaben& s = m_summen[d->FieldAt(r, 0).AsInteger()];
            s.sollCent += std::llround(d->FieldAt(r, 1).AsFloat());
            s.habenCent += std::llround(d->FieldAt(r, 2).AsFloat());
        }
    }
    m_bisId = bis;
    m_gelesen = m_bisId >= m_maxId;
    // The next slice is sized so that it takes about the aimed time on this machine and file.
    const double ms = std::max(0.05, double(t.nsecsElapsed()) / 1e6);
    // If 2000 keys took 4 ms and 12 are aimed at, the next slice covers 6000. The lower bound of
    // 0.05 ms avoids a division by zero.
    m_scheibe = std::clamp<std::int64_t>(std::int64_t(double(m_scheibe) * m_zielMs / ms), 500, 1000000);
}

bool TKategorieSummenLauf::Schritt(const std::function<void(int, const TSollHaben&)>& empfaenger)
{
    if (AktuelleDatenbank && AktuelleDatenbank() != m_db) {
        // Emptying the list and setting m_gelesen makes Fertig true, so later calls do not touch
        // m_db either.
        m_ids.clear();
        m_gelesen = true;
        return false;
    }
    if (Fertig())
        return false;
    if (!m_gelesen) {
        LiesScheibe();
        return true;
    }
    const int id = m_ids.takeFirst();
    // A category without bookings gets zeros. The call that passes out the last category already
    // returns false.
    if (empfaenger)
        empfaenger(id, m_summen.value(id));
    return !Fertig();
}

} // namespace px::bookings
