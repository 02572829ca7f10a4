/*
 * Builds and runs the SQL that feeds the reports. Small lookups of accounts, categories and payees
 * mostly go through Paare, which returns ID and text pairs. Counts and sums over Buchung go
 * through Oeffne, which takes the condition text already placed in the SQL and binds the values of
 * the same TBerichtFilter to it. The grouped results are copied into a TErgebnis, because the
 * query that owns the rows ends with the statement. Oeffne needs GlobalDatabase to be set, whereas
 * Paare returns an empty list without it.
 */
#include "reports/evaluation/uAuswertungAbfragen.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uEntities.h"

#include <QDate>
#include <memory>

namespace px::reports::abfragen {

namespace {

// A bare condition without WHERE, so it can be inserted into the account queries below.
const QString kGeldkonten = KontoTyp::GeldkontoBedingung();

// Reads column 0 as the ID and column 1 as text, so every statement passed in must select two
// columns; callers that want only IDs select '' as the second. A query that fails to open gives
// the same empty list as one without rows.
QList<TIdName> Paare(const QString& sql, std::initializer_list<entities::TBoundValue> werte = {})
{
    QList<TIdName> out;
    if (!GlobalDatabase)
        return out;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (entities::OpenBound(q.get(), sql, werte))
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            out.append({q->GetDataSet()->FieldAt(r, 0).AsInteger(), q->GetDataSet()->FieldAt(r, 1).AsString()});
    return out;
}

QList<int> Ids(const QList<TIdName>& paare)
{
    QList<int> out;
    for (const auto& p : paare)
        out << p.first;
    return out;
}

QString NameOderUnbekannt(const QList<TIdName>& p) { return p.isEmpty() ? QStringLiteral("Unbekannt") : p.first().second; }

// An empty condition drops the WHERE altogether, so the query then covers every booking.
QString Wo(const QString& bedingung) { return bedingung.isEmpty() ? QString() : QStringLiteral(" WHERE ") + bedingung; }

// For bookings of 100 and -30 the signed sum is 70 and the unsigned one 130.
QString Summe(bool mitVorzeichen)
{
    return mitVorzeichen ? QStringLiteral("Sum(Buchung.BetragEUR)") : QStringLiteral("Sum(Abs(Buchung.BetragEUR))");
}

// Ausgaben are negated and thus come out positive: bookings of 100 and -30 give Einnahmen 100 and
// Ausgaben 30. ELSE 0 keeps a side without bookings at 0 instead of NULL.
const QString kEinnahmenAusgaben = QStringLiteral("Sum(CASE WHEN Buchung.BetragEUR>0 THEN Buchung.BetragEUR ELSE 0 END) AS Einnahmen, "
                                                  "Sum(CASE WHEN Buchung.BetragEUR<0 THEN -Buchung.BetragEUR ELSE 0 END) AS Ausgaben");

// Parameters are set after Prepare and before Open. The filter binds its own; werte supplies the
// placeholders that the caller's extra columns bring along. The caller owns the query and must
// keep it alive while reading its data set.
std::unique_ptr<TVXSqlBase> Oeffne(const QString& sql, const TBerichtFilter& filter, const QList<entities::TBoundValue>& werte = {})
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Prepare();
    filter.Bind(q.get());
    for (const entities::TBoundValue& w : werte)
        q->SetParam(w.name, w.value, w.type);
    q->Open();
    return q;
}

} // namespace

QList<TIdName> Geldkonten(bool nachName)
{
    return Paare(QStringLiteral("SELECT KontoID, Kontoname FROM KontoIntern WHERE %1 ORDER BY %2")
                     .arg(kGeldkonten, nachName ? QStringLiteral("Kontoname") : QStringLiteral("KontoID")));
}

QList<int> GeldkontoIds() { return Ids(Paare(QStringLiteral("SELECT KontoID, '' FROM KontoIntern WHERE %1 ORDER BY KontoID").arg(kGeldkonten))); }

QList<int> KontenOhnePunkte()
{
    return Ids(Paare(QStringLiteral("SELECT KontoID, '' FROM KontoIntern WHERE Kontotyp <> %1 ORDER BY KontoID").arg(KontoTyp::Punktekonto)));
}

QString EmpfaengerName(int adressId)
{
    return NameOderUnbekannt(
        Paare(QStringLiteral("SELECT AdressID, SpeichernUnter FROM Adressen WHERE AdressID = :id"), {entities::BindInt(QStringLiteral("id"), adressId)}));
}

QString KategorieName(int kategorieId)
{
    return NameOderUnbekannt(Paare(QStringLiteral("SELECT KategorieID, Kategoriename FROM Kategorie WHERE KategorieID = :id"),
                                   {entities::BindInt(QStringLiteral("id"), kategorieId)}));
}

double ErsteValuta()
{
    std::unique_ptr<TVXSqlBase> s(GlobalDatabase->CreateSql());
    const double d = entities::FirstFloat(s.get(), QStringLiteral("SELECT Min(Valuta) FROM Buchung"), {}, 0);
    // A minimum of 0 or less counts as no date and is replaced by 1 January 2001.
    return d > 0 ? d : toDayNumber(QDate(2001, 1, 1));
}

// Tells whether the period covers all bookings, with von included and bis excluded: for bookings
// from day 100 to day 200, the period 100 to 201 holds them all, 100 to 200 does not. Two zeros
// give false.
bool HaeltAlleBuchungen(double von, double bis)
{
    if (von == 0 && bis == 0)
        return false;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT (SELECT Min(Valuta) FROM Buchung), (SELECT Max(Valuta) FROM Buchung)"));
    q->Open();
    const TVXDataSet* d = q->GetDataSet();
    // Min is NULL when there are no bookings, which gives false. Once Min has a value, Max has one
    // too, so a single check is enough.
    return d->RecordCount() > 0 && !d->FieldAt(0, 0).IsNull() && d->FieldAt(0, 0).AsFloat() >= von && d->FieldAt(0, 1).AsFloat() < bis;
}

QList<TIdName> KategorienNachName(int baum)
{
    return Paare(QStringLiteral("SELECT KategorieID, Kategoriename FROM Kategorie WHERE BaumID = :b ORDER BY Kategoriename"),
                 {entities::BindInt(QStringLiteral("b"), baum)});
}

// SortierID passes through Paare as text and is turned back into a number here; text that is not a
// number becomes 0.
QHash<int, int> SortierIds(int baum)
{
    QHash<int, int> out;
    for (const auto& [id, s] : Paare(QStringLiteral("SELECT KategorieID, SortierID FROM Kategorie WHERE BaumID = :b"), {entities::BindInt(QStringLiteral("b"), baum)}))
        out.insert(id, s.toInt());
    return out;
}

QList<TIdName> KategorienNachId(int baum)
{
    return Paare(QStringLiteral("SELECT KategorieID, Kategoriename FROM Kategorie WHERE BaumID = :b ORDER BY KategorieID"),
                 {entities::BindInt(QStringLiteral("b"), baum)});
}

QList<TIdName> EmpfaengerNachName() { return Paare(QStringLiteral("SELECT AdressID, SpeichernUnter FROM Adressen ORDER BY SpeichernUnter")); }

QList<TIdName> KontenFuerBerichtTyp(int typ)
{
    // The money accounts remain the choice for every typ not handled below.
    QString bedingung = kGeldkonten;
    if (typ == 20)
        bedingung = QStringLiteral("KontoTyp <> %1").arg(KontoTyp::Punktekonto);
    else if (typ == 23)
        bedingung = QStringLiteral("KontoTyp = 303");
    else if (typ == 24)
        bedingung = QStringLiteral("KontoTyp = 304");
    return Paare(QStringLiteral("SELECT KontoID, Kontoname FROM KontoIntern WHERE ") + bedingung + QStringLiteral(" ORDER BY KontoID"));
}

// Trees that don't exist leave no gap, so a position in the list does not reliably tell the
// BaumID.
QStringList BaumNamenDreiBisFuenf()
{
    QStringList out;
    for (const auto& p : Paare(QStringLiteral("SELECT BaumID, Baumbezeichnung FROM Baum WHERE BaumID BETWEEN 3 AND 5 ORDER BY BaumID")))
        out << p.second;
    return out;
}

// Reads three columns and therefore runs its own loop instead of using Paare, with the same empty
// result when there is no database or the query fails.
QList<TKategorieMitEltern> KategorienMitEltern(int baum)
{
    QList<TKategorieMitEltern> out;
    if (!GlobalDatabase)
        return out;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (entities::OpenBound(q.get(), QStringLiteral("SELECT KategorieID, SortierID, Kategoriename FROM Kategorie WHERE BaumID = :baum ORDER BY Kategoriename"),
                            {entities::BindInt(QStringLiteral("baum"), baum)}))
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            out.append({q->GetDataSet()->FieldAt(r, 0).AsInteger(), q->GetDataSet()->FieldAt(r, 1).AsInteger(), q->GetDataSet()->FieldAt(r, 2).AsString()});
    return out;
}

int ZaehleBuchungen(const TBerichtFilter& filter)
{
    const auto q = Oeffne(QStringLiteral("SELECT Count(*) FROM Buchung") + Wo(filter.sql), filter);
    return q->GetDataSet()->RecordCount() > 0 ? q->GetDataSet()->Field(0).AsInteger() : 0;
}

// Entry i of the result belongs to zaehler[i], and a missing row still yields a 0 for each. The
// expressions must be aggregates, since there is no GROUP BY, and zaehler must not be empty or the
// SELECT would have no columns.
QList<int> ZaehleJe(const TBerichtFilter& filter, const QStringList& zaehler, const QList<entities::TBoundValue>& werte)
{
    const auto q = Oeffne(QStringLiteral("SELECT ") + zaehler.join(QLatin1Char(',')) + QStringLiteral(" FROM Buchung") + Wo(filter.sql), filter, werte);
    QList<int> anzahl;
    for (qsizetype i = 0; i < zaehler.size(); ++i)
        anzahl << (q->GetDataSet()->RecordCount() > 0 ? q->GetDataSet()->Field(int(i)).AsInteger() : 0);
    return anzahl;
}

// Gives one row per day and account. The cast cuts the fraction off the date, so 45000.25 and
// 45000.75 fall on the same day. The filter text is appended after arg() has run, so a percent
// sign in it is not taken for a placeholder.
TErgebnis KontoVerlauf(const TBerichtFilter& filter, bool valuta, bool mitVorzeichen)
{
    const QString d = valuta ? QStringLiteral("Buchung.Valuta") : QStringLiteral("Buchung.Buchungsdatum");
    const QString sql = QStringLiteral("SELECT CAST(%1 AS INTEGER) AS Datum, Buchung.KontoID AS KontoID, %2 AS SumBetragEUR, %3 FROM Buchung")
                            .arg(d, Summe(mitVorzeichen), kEinnahmenAusgaben) +
                        Wo(filter.sql) + QStringLiteral(" GROUP BY CAST(%1 AS INTEGER), Buchung.KontoID ORDER BY 1, 2").arg(d);
    return TErgebnis::Kopie(Oeffne(sql, filter)->GetDataSet());
}

TErgebnis BaumSummen(const TBerichtFilter& filter, int baum, bool mitVorzeichen, bool ohneDatumsIndex, const QStringList& zaehler,
                     const QList<entities::TBoundValue>& werte)
{
    // The tree number becomes part of the column name: baum 2 groups by Buchung.KategorieID2 and
    // returns it as KategorieID2.
    const QString id = QStringLiteral("Buchung.KategorieID%1").arg(baum);
    // The tree adds every row to its category's node by ID, so grouping on the ID alone gives the same
    // sums without sorting on the names; the count serves the lower area's record limit.
    QString sql = QStringLiteral("SELECT %1 AS KategorieID%2, %3 AS SumBetragEUR, %4, Count(*) AS Anzahl").arg(id).arg(baum).arg(Summe(mitVorzeichen), kEinnahmenAusgaben);
    // Extra counters come after Anzahl, so the five fixed columns keep positions 0 to 4 and the
    // first counter is column 5.
    if (!zaehler.isEmpty())
        sql += QLatin1Char(',') + zaehler.join(QLatin1Char(','));
    // Both condition texts are run with the same filter.Bind, so they have to use the same
    // parameters.
    sql += QStringLiteral(" FROM Buchung") + Wo(ohneDatumsIndex ? filter.OhneDatumsIndex() : filter.sql) + QStringLiteral(" GROUP BY ") + id;
    return TErgebnis::Kopie(Oeffne(sql, filter, werte)->GetDataSet());
}

} // namespace px::reports::abfragen
