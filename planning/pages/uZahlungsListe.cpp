#include "planning/pages/uZahlungsListe.h"

#include "base/CalendarDates.h"
#include "base/NumberDate.h"
#include "entities/uDzoSql.h"

#include <cmath>

namespace px::planning {

using entities::BindInt;

QList<TZahlungsZeile> ZahlungsListe(TVXDatabase* db, int ansicht, int kontoId)
{
    QList<TZahlungsZeile> out;
    if (!db)
        return out;
    QString sql = QStringLiteral(
        "SELECT TerminID, KontoID, Art, Empfaenger, Inhaberkontoname, Kategorie1, Verwendungszweck1bis8, BetragEUR, NextTermin,"
        " LetzteAusfuehrung, WocheMonat, Turnus, Nachfragen, NochFaellige, Extern, AnfangsTag, StartDatum FROM Termine"
        " WHERE SplittID = 0 AND (Art <> 39 OR BetragEUR <> 0)");
    switch (ansicht) {
    case Ansicht::Bankseitig: sql += QStringLiteral(" AND Art IN (11, 13)"); break;
    case Ansicht::Intern: sql += QStringLiteral(" AND Art IN (10, 12)"); break;
    case Ansicht::Planung: sql += QStringLiteral(" AND Art >= 35 AND Art <= 38"); break;
    default: break;
    }
    QList<entities::TBoundValue> werte;
    if (kontoId > 0) {
        sql += QStringLiteral(" AND KontoId = :konto");
        werte << BindInt(QStringLiteral("konto"), kontoId);
    }
    sql += QStringLiteral(" ORDER BY NextTermin, TerminID");
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    entities::OpenBound(q.get(), sql, werte);
    TVXDataSet* ds = q->GetDataSet();
    out.reserve(ds->RecordCount());
    for (int r = 0; r < ds->RecordCount(); ++r) {
        TZahlungsZeile z;
        z.TerminID = ds->FieldAt(r, 0).AsInteger();
        z.KontoID = ds->FieldAt(r, 1).AsInteger();
        z.Art = ds->FieldAt(r, 2).AsInteger();
        z.Empfaenger = ds->FieldAt(r, 3).AsString();
        z.Kontoname = ds->FieldAt(r, 4).AsString();
        z.Kategorie = ds->FieldAt(r, 5).AsString();
        z.Verwendungszweck = ds->FieldAt(r, 6).AsString();
        z.Extern = ds->FieldAt(r, 14).AsBoolean();
        z.Betrag = z.Extern ? -ds->FieldAt(r, 7).AsFloat() : ds->FieldAt(r, 7).AsFloat();
        z.NextTermin = ds->FieldAt(r, 8).AsFloat();
        z.LetzteAusfuehrung = ds->FieldAt(r, 9).AsFloat();
        const int turnus = ds->FieldAt(r, 11).AsInteger();
        // An occurrence booked ahead within the lead time is not executed yet: the last one is the
        // step before it, none before the schedule's start.
        if (std::floor(z.LetzteAusfuehrung) > todayDayNumber()) {
            const double davor = turnus > 0 ? PrevTerminDatum(ds->FieldAt(r, 10).AsBoolean(), turnus, ds->FieldAt(r, 15).AsInteger(),
                                                              z.LetzteAusfuehrung)
                                            : 0;
            z.LetzteAusfuehrung = davor > 0 && std::floor(davor) >= std::floor(ds->FieldAt(r, 16).AsFloat()) ? davor : 0;
        }
        z.Intervall = ds->FieldAt(r, 10).AsBoolean() ? turnus : turnus + 100;
        z.Nachfragen = ds->FieldAt(r, 12).AsBoolean();
        z.Ausfuehrung = z.Nachfragen ? ds->FieldAt(r, 13).AsInteger() : (z.Extern ? -2 : -1);
        out << z;
    }
    return out;
}

} // namespace px::planning
