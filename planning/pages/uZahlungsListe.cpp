#include "planning/pages/uZahlungsListe.h"

#include "entities/uDzoSql.h"


namespace px::planning {

using entities::BindInt;

QList<TZahlungsZeile> ZahlungsListe(TVXDatabase* db, int ansicht, int kontoId)
{
    QList<TZahlungsZeile> out;
    if (!db)
        return out;
    QString sql = QStringLiteral(
        "SELECT TerminID, KontoID, Art, Empfaenger, Inhaberkontoname, Kategorie1, Verwendungszweck1bis8, BetragEUR, NextTermin,"
        " LetzteAusfuehrung, WocheMonat, Turnus, Nachfragen, NochFaellige, Extern FROM Termine"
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
        z.Intervall = ds->FieldAt(r, 10).AsBoolean() ? turnus : turnus + 100;
        z.Nachfragen = ds->FieldAt(r, 12).AsBoolean();
        z.Ausfuehrung = z.Nachfragen ? ds->FieldAt(r, 13).AsInteger() : (z.Extern ? -2 : -1);
        out << z;
    }
    return out;
}

} // namespace px::planning
