/*
 * Reads an account's planned and real bookings into plain row lists that no longer depend on a
 * data set. LeseKursive sends its own query through a temporary SQL object; LeseKandidaten lets
 * the global booking object open the period and looks the columns up by name. Both give an empty
 * list when the global object they need is absent, and both take the shown payee from
 * EmpfaengerOderZweck.
 */
#include "bookings/planned/uKursivListen.h"

#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/uDzoSql.h"
#include "entities/uEntities.h"

#include <cmath>
#include <memory>

namespace px::bookings {

namespace {

TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }

// A payee of blanks alone counts as none. simplified() then reduces line breaks and runs of blanks
// in the purpose to single blanks: "Miete    Mai" is shown as "Miete Mai".
QString EmpfaengerOderZweck(const TVXDataSet* d, int r, int empf, int z1)
{
    const QString e = d->FieldAt(r, empf).AsString().trimmed();
    return e.isEmpty() ? d->FieldAt(r, z1).AsString().simplified() : e;
}

} // namespace

QList<TKursivZeile> LeseKursive(int kontoId)
{
    QList<TKursivZeile> zeilen;
    if (!GlobalDatabase)
        return zeilen;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // The loop below reads these columns by position, 0 to 8, so a column added in the middle
    // shifts the rest. BuchungID as the second sort key keeps bookings with the same value date in
    // a fixed order.
    entities::OpenBound(q.get(),
                        QStringLiteral("SELECT b.BuchungID, b.Valuta, b.Empfaenger, b.Verwendungszweck1bis8, b.BetragEUR, b.EmpfBLZ, "
                                       "b.EmpfKontonummer, b.SammlerGuid, (SELECT Count(*) FROM Buchung t WHERE t.SplittID = b.BuchungID) "
                                       "FROM Buchung b WHERE b.KontoID = :konto AND b.Standort = 2 AND b.SplittID = 0 ORDER BY b.Valuta, b.BuchungID"),
                        {entities::BindInt(QStringLiteral("konto"), kontoId)});
    const TVXDataSet* d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r) {
        TKursivZeile z;
        z.id = d->FieldAt(r, 0).AsInteger();
        // Drops the time of day: 45000.75 becomes 45000. LeseKandidaten keeps the fraction.
        z.valuta = std::floor(d->FieldAt(r, 1).AsFloat());
        z.empfaenger = EmpfaengerOderZweck(d, r, 2, 3);
        z.empfaengerEcht = d->FieldAt(r, 2).AsString().trimmed();
        z.betrag = d->FieldAt(r, 4).AsFloat();
        z.blz = d->FieldAt(r, 5).AsString();
        z.kto = d->FieldAt(r, 6).AsString();
        z.guid = d->FieldAt(r, 7).AsString();
        z.hatSplitts = d->FieldAt(r, 8).AsInteger() > 0;
        zeilen << z;
    }
    return zeilen;
}

QList<TKandidatZeile> LeseKandidaten(int kontoId, double von, double bis)
{
    QList<TKandidatZeile> zeilen;
    TDzoBuchung* b = Buchungen();
    if (!b)
        return zeilen;
    const TVXDataSet* d = b->OpenBuchungenZeitraum(kontoId, true, von, bis);
    if (!d)
        return zeilen;
    const int id = d->FieldIndex(QStringLiteral("BuchungID")), valuta = d->FieldIndex(QStringLiteral("Valuta")),
              datum = d->FieldIndex(QStringLiteral("Buchungsdatum")), empf = d->FieldIndex(QStringLiteral("Empfaenger")),
              zweck = d->FieldIndex(QStringLiteral("Verwendungszweck1bis8")), betrag = d->FieldIndex(QStringLiteral("BetragEUR")),
              blz = d->FieldIndex(QStringLiteral("EmpfBLZ")), kto = d->FieldIndex(QStringLiteral("EmpfKontonummer")),
              kat = d->FieldIndex(QStringLiteral("KategorieID1"));
    for (int r = 0; r < d->RecordCount(); ++r) {
        TKandidatZeile z;
        z.id = d->FieldAt(r, id).AsInteger();
        z.valuta = d->FieldAt(r, valuta).AsFloat();
        z.buchungsdatum = d->FieldAt(r, datum).AsFloat();
        z.empfaenger = EmpfaengerOderZweck(d, r, empf, zweck);
        z.empfaengerEcht = d->FieldAt(r, empf).AsString().trimmed();
        z.betrag = d->FieldAt(r, betrag).AsFloat();
        z.blz = d->FieldAt(r, blz).AsString();
        z.kto = d->FieldAt(r, kto).AsString();
        // Category 1 marks a split head here, while LeseKursive counts the parts instead.
        z.splitt = d->FieldAt(r, kat).AsInteger() == 1;
        zeilen << z;
    }
    return zeilen;
}

} // namespace px::bookings
