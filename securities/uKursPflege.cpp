/*
 * Reads and maintains the stored quotes of securities and currencies. KursHistorie loads one
 * entry's rows newest first and hands them to SetzeTendenzen, which relies on that order.
 * InvertiereKurse and BereinigeKurse both collect what they need first, then write inside one
 * transaction and refresh the shared quote object after the commit. Without an open database the
 * history is empty, the inversion reports an error and the thinning does nothing.
 */
#include "securities/uKursPflege.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoKurse.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/uDzoSql.h"

#include <QSet>

#include <cmath>
#include <memory>

namespace px::securities {

using entities::BindDate;
using entities::BindFloat;
using entities::BindInt;

std::vector<TKursZeile> KursHistorie(int wpid, bool alle)
{
    std::vector<TKursZeile> zeilen;
    if (!GlobalDatabase || wpid <= 0)
        return zeilen;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // KursID breaks the tie between quotes of one day, so the order stays fixed and the row with
    // the higher ID counts as the newer one. The short form includes the day exactly 180 days
    // back.
    const bool da = alle ? entities::OpenBound(q.get(),
                                               QStringLiteral("SELECT KursID, Kursdatum, Kurs, KursWaehrung FROM Kurs WHERE WertpapierID=:id "
                                                              "ORDER BY Kursdatum DESC, KursID DESC"),
                                               {BindInt(QStringLiteral("id"), wpid)})
                         : entities::OpenBound(q.get(),
                                               QStringLiteral("SELECT KursID, Kursdatum, Kurs, KursWaehrung FROM Kurs WHERE WertpapierID=:id "
                                                              "AND Kursdatum>=:ab ORDER BY Kursdatum DESC, KursID DESC"),
                                               {BindInt(QStringLiteral("id"), wpid), BindDate(QStringLiteral("ab"), std::floor(todayDayNumber()) - 180)});
    if (da) {
        const TVXDataSet* d = q->GetDataSet();
        zeilen.reserve(size_t(d->RecordCount()));
        // The trend starts at 0 because it needs the following row, which is not loaded yet at
        // this point.
        for (int r = 0; r < d->RecordCount(); ++r)
            zeilen.push_back({d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsFloat(), d->FieldAt(r, 2).AsFloat(), d->FieldAt(r, 3).AsString(), 0});
    }
    q->Close();
    SetzeTendenzen(zeilen);
    return zeilen;
}

// The rates 12, 10, 10, 11 give the trends 2, 0, 1, 0: 12 is above 10, 10 equals 10, 10 is below
// 11, and the oldest row is compared with itself.
void SetzeTendenzen(std::vector<TKursZeile>& zeilen)
{
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const double jetzt = zeilen[i].Kurs;
        const double vorher = i + 1 < zeilen.size() ? zeilen[i + 1].Kurs : jetzt;
        zeilen[i].Tendenz = jetzt > vorher ? 2 : jetzt < vorher ? 1 : 0;
    }
}

bool InvertiereKurse(const QList<int>& kursIds, QString& fehler)
{
    fehler.clear();
    if (!GlobalDatabase) {
        fehler = QStringLiteral("Keine Datenbank geöffnet.");
        return false;
    }
    struct Neu {
        int id;
        int wpid;
        double kurs;
    };
    // The new values are computed from the stored rates before any update, so an ID listed twice
    // is still inverted once: both entries carry the same result.
    QList<Neu> neu;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // All rates are checked before the first one changes.
    for (int id : kursIds) {
        if (!entities::OpenBound(q.get(), QStringLiteral("SELECT WertpapierID, Kurs FROM Kurs WHERE KursID=:id"), {BindInt(QStringLiteral("id"), id)})) {
            q->Close();
            fehler = QStringLiteral("Der Kurs %1 ist nicht mehr vorhanden.").arg(id);
            return false;
        }
        const int wpid = q->GetDataSet()->FieldAt(0, 0).AsInteger();
        const double kurs = q->GetDataSet()->FieldAt(0, 1).AsFloat();
        q->Close();
        if (kurs == 0) {
            fehler = QStringLiteral("Ein Kurs von 0 kann nicht invertiert werden.");
            return false;
        }
        // A rate of 1.25 becomes 0.8, and 3 becomes 0.33333.
        neu << Neu{id, wpid, RoundTo(5, 1.0 / kurs)};
    }
    QSet<int> wpids;
    {
        // The block ends the transaction before the refreshes below, which must read the new
        // rates.
        TVXTransaction tx(GlobalDatabase);
        for (const Neu& n : neu) {
            entities::ExecBound(q.get(), QStringLiteral("UPDATE Kurs SET Kurs=:k WHERE KursID=:id"),
                                {BindFloat(QStringLiteral("k"), n.kurs), BindInt(QStringLiteral("id"), n.id)});
            wpids.insert(n.wpid);
        }
        tx.Commit();
    }
    if (TDzoKurse* k = DzoKurse())
        k->Refresh();
    if (TDzoWertpapiere* w = DzoWertpapiere()) {
        // One entry concerned is updated by its ID; with several, or none for an empty selection,
        // 0 is passed instead of a single ID.
        w->Refresh();
        // The currency's rate moves the rate of every security in that currency too.
        w->UpdateAktKurse(wpids.size() == 1 ? *wpids.begin() : 0);
    }
    return true;
}

void BereinigeKurse(const std::function<void(const QString&)>& schritt)
{
    TDzoKurse* kurse = DzoKurse();
    if (!GlobalDatabase || !kurse)
        return;
    struct Eintrag {
        int wpid;
        QString name;
        bool benutzt;
    };
    // The entries are copied out and the query closed before the deletions begin, so no result set
    // stays open across the transaction.
    QList<Eintrag> eintraege;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (entities::OpenBound(q.get(),
                            QStringLiteral("SELECT WPID, Wertpapiername, (SELECT Count(*) FROM DepotOrder d WHERE d.WertpapierID=w.WPID) "
                                           "FROM Wertpapiere w ORDER BY WPID"),
                            {})) {
        const TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r)
            {
            const bool benutzt = d->FieldAt(r, 2).AsInteger() > 0;
            eintraege << Eintrag{d->FieldAt(r, 0).AsInteger(), benutzt ? d->FieldAt(r, 1).AsString() : QString(), benutzt};
        }
    }
    q->Close();
    // Computed once, so every entry is cut at the same day even when the run passes midnight.
    const double grenze = std::floor(todayDayNumber()) - 180;
    TVXTransaction tx(GlobalDatabase);
    for (const Eintrag& e : eintraege) {
        // Called before the entry's deletions and for unused entries too, so a caller can count
        // the steps. The transaction is already open at this point.
        if (schritt)
            schritt(e.name);
        if (!e.benutzt)
            continue;
        // Old quotes go first, which leaves the search for duplicates just the days that are kept.
        kurse->DeleteAelterAls(e.wpid, grenze);
        kurse->DeleteDoppelteKurse(e.wpid);
    }
    tx.Commit();
    kurse->Refresh();
}

} // namespace px::securities
