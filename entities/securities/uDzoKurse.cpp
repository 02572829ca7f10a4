/*
 * Stores dated quotes per security in table Kurs and works out what a security or currency was
 * worth at a date. SaveKurs resolves the entry through TDzoWertpapiere, inserts or updates the
 * day's row, then passes the quote back so that the entry's current values follow. In the other
 * direction TDzoWertpapiere reads latest quotes and currency rates from here. Dates are day
 * numbers whose fraction is the time, so day lookups run from the floored day up to, but not
 * including, the next. Several lookups share m_tempSql, so one result must be read before the next
 * query runs.
 */
#include "entities/securities/uDzoKurse.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <algorithm>
#include <cmath>

namespace px {

using entities::BindDate;
using entities::BindFloat;
using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::FirstFloat;
using entities::NamedSql;
using entities::OpenBound;

namespace {

// Only '#' and ASCII letters count as a prefix; digits and umlauts do not.
bool IstCodeVorsatz(QChar c)
{
    return c == QLatin1Char('#') || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

} // namespace

// Callers test the result for null before they use it.
TDzoKurse* DzoKurse() { return GlobalDzoAs<TDzoKurse>(GlobalDzo::Kurse); }

// A gap ends the list: with Id_1, Id_2 and Id_4 only the first two are read. A record without Id_1
// gives an empty list and still true, so callers must cope with no IDs.
bool ReadKvbIds(const tKeyValueBearbeitung& kv, QList<int>& ids)
{
    ids.clear();
    for (int i = 1; kv.KeyExistsIdx(QStringLiteral("Id"), i); ++i) {
        const int id = kv.GetIntegerIdx(QStringLiteral("Id"), i);
        // One bad ID voids the whole list, so a delete cannot run on just part of the request.
        if (id == tKeyValueBearbeitung::NoInteger) {
            ids.clear();
            return false;
        }
        ids << id;
    }
    return true;
}

// Runs after the delete and the Refresh. For the IDs 4 and 7 it tries 8, then 3, then the first
// row. The isEmpty test has to come first: max_element on an empty list returns end(), which must
// not be dereferenced.
int SeekNachLoeschen(TBaseDzo* dzo, const QList<int>& ids)
{
    if (ids.isEmpty() || (!dzo->Seek(*std::max_element(ids.begin(), ids.end()) + 1) && !dzo->Seek(*std::min_element(ids.begin(), ids.end()) - 1)))
        dzo->First();
    return dzo->GetID();
}

// The class name in front keeps these query names apart from those of other table objects on the
// same database.
TDzoKurse::TDzoKurse(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Kurs"));
    KeyField = QStringLiteral("KursID");
    SetLoadByID(false);
    const QString n = ClassName();
    m_qHistorie = NamedSql(db, n + QStringLiteral("-Historie"));
    m_qInsert = NamedSql(db, n + QStringLiteral("-Insert"));
    m_qTag = NamedSql(db, n + QStringLiteral("-Tag"));
    m_qUpdate = NamedSql(db, n + QStringLiteral("-Update"));
    m_qVorher = NamedSql(db, n + QStringLiteral("-Vorher"));
    m_qNachher = NamedSql(db, n + QStringLiteral("-Nachher"));
    m_qTendenz = NamedSql(db, n + QStringLiteral("-Tendenz"));
    // Every quote is looked up by security and day (the valuation at a date, the day's quote, the
    // trend): without the index each lookup scans the whole history of all securities.
    entities::EnsureIndexes(db, {"CREATE INDEX IF NOT EXISTS IX_Kurs_WertpapierDatum ON Kurs (WertpapierID, Kursdatum)"}, n);
}

// The queries are closed while the members still own them; the unique_ptrs free them only after
// this body has run.
TDzoKurse::~TDzoKurse()
{
    for (auto* q : {&m_qHistorie, &m_qInsert, &m_qTag, &m_qUpdate, &m_qVorher, &m_qNachher, &m_qTendenz})
        if (*q)
            (*q)->Close();
}

// Only the day of datum is stored, so a second call for the same day replaces the first quote
// instead of adding a row. In that case just the value changes; the row keeps its currency and
// type.
bool TDzoKurse::SaveKurs(int wpid, const QString& code, const QString& isin, double datum, double kurs, const QString& waehrung)
{
    TDzoWertpapiere* wp = DzoWertpapiere();
    if (!wp)
        return false;
    // Lookups must see every entry, whatever the securities page filters.
    const QString filter = wp->Where();
    // Puts the filter back on every way out, early returns and exceptions included. An empty
    // filter was never changed, so there is nothing to restore.
    struct Wiederherstellen {
        TDzoWertpapiere* wp;
        QString filter;
        ~Wiederherstellen()
        {
            if (!filter.isEmpty())
                wp->SetWhere(filter);
        }
    } wiederherstellen{wp, filter};
    if (!filter.isEmpty())
        wp->SetWhere(QString());

    const double tag = std::floor(datum);
    QString c = code;
    // One leading '#' or letter is dropped before the lookup: '#123456' is searched as '123456'.
    // Codes of up to three characters stay whole, so 'USD' does not become 'SD'.
    if (c.size() > 3 && IstCodeVorsatz(c.at(0)))
        c = c.mid(1);
    // The final false forbids creating an entry: an unknown code gives -1 and ends at the next
    // test. A hit also moves the securities' current row to that entry.
    if (wpid == 0)
        wpid = wp->FindOrCreate(c, isin, QString(), QString(), false);
    if (wpid <= 0 || !wp->Exists(wpid))
        return false; // a quote of no entry would only sit in the table unused

    // The quote row and the entry's current quote are written in one transaction and committed
    // together. The new key, MAX + 1, is read inside it too.
    TVXTransaction tx(m_db);
    const int kursId = GetKursIDImZeitraum(wpid, tag, tag + 1);
    if (kursId < 0)
        InsertKurs(GetMaxKursID() + 1, wpid, tag, kurs, waehrung, 4);
    else
        UpdateKursWert(kursId, kurs);
    wp->SetAktKursFallsNeuer(wpid, waehrung, tag, kurs);
    tx.Commit();
    // An edit in progress must not lose its row to a reload, so Refresh is left out while the edit
    // lock is held.
    if (!HasEditLock())
        Refresh();
    return true;
}

// Returns -1 when no quote lies in the range; von is included, bis is not. For day 45000 SaveKurs
// passes 45000 and 45001, so a row at 45000.7 is found and one at 45001 is not.
int TDzoKurse::GetKursIDImZeitraum(int wpid, double von, double bis)
{
    return int(FirstFloat(m_qTag.get(),
                          QStringLiteral("SELECT KursID FROM Kurs WHERE ((WertpapierID= :WPID)AND    (Kursdatum>=DateValue(:FromDate))AND    "
                                         "(Kursdatum<DateValue(:ToDate)))"),
                          {BindInt(QStringLiteral("WPID"), wpid), BindDate(QStringLiteral("FromDate"), von), BindDate(QStringLiteral("ToDate"), bis)},
                          -1));
}

// Does not look for an existing quote of that day, and needs a kursId that is still free. SaveKurs
// settles both before the call.
void TDzoKurse::InsertKurs(int kursId, int wpid, double datum, double kurs, const QString& waehrung, int typ)
{
    ExecBound(m_qInsert.get(),
              QStringLiteral("INSERT INTO Kurs(KursID, WertpapierID, Kursdatum, Kurs, KursWaehrung, KursTyp) VALUES(:KID, :WPID, :KDat, :Kurs, "
                             ":KWaeh, :KType);"),
              {BindInt(QStringLiteral("KID"), kursId), BindInt(QStringLiteral("WPID"), wpid), BindDate(QStringLiteral("KDat"), datum),
               BindFloat(QStringLiteral("Kurs"), RoundTo(5, kurs)), BindText(QStringLiteral("KWaeh"), waehrung), BindInt(QStringLiteral("KType"), typ)});
}

// Rounds the same way as InsertKurs, so a quote is stored alike whether it came first or replaced
// another.
void TDzoKurse::UpdateKursWert(int kursId, double kurs)
{
    ExecBound(m_qUpdate.get(), QStringLiteral("UPDATE Kurs SET Kurs= :KursVal WHERE KursID= :KursID"),
              {BindFloat(QStringLiteral("KursVal"), RoundTo(5, kurs)), BindInt(QStringLiteral("KursID"), kursId)});
}

// SaveKurs adds 1 to get the next key, so the number of a deleted newest row can be given out
// again.
int TDzoKurse::GetMaxKursID()
{
    if (!OpenBound(m_tempSql, QStringLiteral("Select MAX(KursID) from Kurs"), {})) {
        m_tempSql->Close();
        return 1;
    }
    const int v = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return v;
}

// 0 means no quote; TDzoWertpapiere::UpdateAktKurse relies on that to set a currency to 1.
double TDzoKurse::GetLetztesKursdatum(int wpid)
{
    return FirstFloat(m_tempSql, QStringLiteral("SELECT Max(Kurs.Kursdatum) AS MaxKursdatum FROM Kurs WHERE (WertpapierID=:id)"),
                      {BindInt(QStringLiteral("id"), wpid)}, 0);
}

// Asks the same as GetLetztesKursdatum, but through a query of its own, so a result open in
// m_tempSql is left alone. Without a quote it answers with the day 69 days ago, not 0.
double TDzoKurse::GetMaxKursdatum(int wpid)
{
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    const double v = FirstFloat(q.get(), QStringLiteral("SELECT Max(Kurs.Kursdatum) AS MaxKursdatum FROM Kurs WHERE (WertpapierID=:id)"),
                                {BindInt(QStringLiteral("id"), wpid)}, 0);
    return v > 0 ? v : todayDayNumber() - 69;
}

bool TDzoKurse::ExistsKursAm(int wpid, double datum) { return GetKursIDAm(wpid, datum) > 0; }

// Covers the whole day of datum. No quote gives 0 here, while GetKursIDImZeitraum gives -1, so the
// two results need different tests.
int TDzoKurse::GetKursIDAm(int wpid, double datum)
{
    const double tag = std::floor(datum);
    return int(FirstFloat(m_tempSql, QStringLiteral("SELECT KursID FROM Kurs WHERE (WertpapierID=:id) AND (Kursdatum>=:von) AND (Kursdatum<:bis)"),
                          {BindInt(QStringLiteral("id"), wpid), BindDate(QStringLiteral("von"), tag), BindDate(QStringLiteral("bis"), tag + 1)}, 0));
}

// The inner SELECT finds the latest quote date, the outer one the row on exactly that date.
// Because of the join, an ID without an entry in Wertpapiere yields the default even if quotes for
// it exist.
double TDzoKurse::GetAktKurs(int wpid, bool devise)
{
    return FirstFloat(m_tempSql,
                      QStringLiteral("SELECT Kurs.Kurs AS WpKurs FROM Wertpapiere INNER JOIN Kurs ON (Wertpapiere.WPID=Kurs.WertpapierID) "
                                     "WHERE (Wertpapiere.WPID=:id) AND (Kurs.Kursdatum=(SELECT Max(K2.Kursdatum) FROM Kurs AS K2 "
                                     "WHERE K2.WertpapierID=:id2))"),
                      {BindInt(QStringLiteral("id"), wpid), BindInt(QStringLiteral("id2"), wpid)}, devise ? 0.0 : 1.0);
}

// WKN and Waehrung must both equal the code. A security that is merely traded in that currency has
// another WKN and so does not match. Among several matches the lowest WPID wins.
double TDzoKurse::GetDevisenKurs(const QString& code)
{
    return FirstFloat(m_tempSql,
                      QStringLiteral("SELECT Kurs.Kurs AS DevisenKurs FROM Wertpapiere INNER JOIN Kurs ON (Wertpapiere.WPID=Kurs.WertpapierID) "
                                     "WHERE (Wertpapiere.WKN=:c1) AND (Wertpapiere.Waehrung=:c2) AND (Kurs.Kursdatum=(SELECT Max(K2.Kursdatum) "
                                     "FROM Kurs AS K2 WHERE K2.WertpapierID=Wertpapiere.WPID)) ORDER BY Wertpapiere.WPID"),
                      {BindText(QStringLiteral("c1"), code), BindText(QStringLiteral("c2"), code)}, 1.0);
}

// Row 0 is the newest quote, row 1 the one before: 105 after 100 gives 2, 95 after 100 gives 1.
int TDzoKurse::GetKursTendenz(int wpid)
{
    int tendenz = 0;
    if (OpenBound(m_qTendenz.get(), QStringLiteral("SELECT Kurs.KursDatum, Kurs.Kurs AS WpKurs FROM Kurs  WHERE (WertpapierId=:id) ORDER BY KursDatum DESC LIMIT 2"),
                  {BindInt(QStringLiteral("id"), wpid)}) &&
        m_qTendenz->GetRecordCount() >= 2) {
        const TVXDataSet* d = m_qTendenz->GetDataSet();
        const double neu = d->FieldAt(0, 1).AsFloat(), alt = d->FieldAt(1, 1).AsFloat();
        tendenz = neu > alt ? 2 : neu < alt ? 1 : 0;
    }
    m_qTendenz->Close();
    return tendenz;
}

// geschaetzt turns false only when the day has a quote of its own. In t1 and t2 a 0 marks a
// missing neighbour.
double TDzoKurse::GetKursAmDatum(int wpid, bool& geschaetzt, double datum)
{
    geschaetzt = true;
    if (wpid == 0 || datum <= 0)
        return 1;
    const double tag = std::floor(datum);
    auto id = BindInt(QStringLiteral("id"), wpid);
    // The latest quote up to the day's end: on that day it is the day's own, else the left neighbour.
    double t1 = 0, q1 = 0, t2 = 0, q2 = 0;
    if (OpenBound(m_qVorher.get(), QStringLiteral("SELECT Kursdatum, Kurs FROM Kurs WHERE (WertpapierID=:id) AND (Kursdatum<:d) ORDER BY Kursdatum DESC LIMIT 1"),
                  {id, BindDate(QStringLiteral("d"), tag + 1)})) {
        t1 = std::floor(m_qVorher->GetDataSet()->Field(0).AsFloat());
        q1 = m_qVorher->GetDataSet()->Field(1).AsFloat();
        m_qVorher->Close();
        if (t1 == tag) {
            geschaetzt = false;
            return q1;
        }
    }
    if (OpenBound(m_qNachher.get(), QStringLiteral("SELECT Kursdatum, Kurs FROM Kurs WHERE (WertpapierID=:id) AND (Kursdatum>=:d) ORDER BY Kursdatum ASC LIMIT 1"),
                  {id, BindDate(QStringLiteral("d"), tag + 1)})) {
        t2 = std::floor(m_qNachher->GetDataSet()->Field(0).AsFloat());
        q2 = m_qNachher->GetDataSet()->Field(1).AsFloat();
    }
    m_qVorher->Close();
    m_qNachher->Close();
    if (t1 == 0 && t2 == 0)
        return 1;
    if (t1 != 0 && t2 != 0) {
        // Straight line between the neighbours: 100 on day 10 and 110 on day 20 give 100 + 10 * 3
        // / 10 = 103 for day 13. The divisor is at least 1, because t1 lies before the requested
        // day and t2 after it.
        const double k = RoundTo(5, q1 + (q2 - q1) * (tag - t1) / (t2 - t1));
        return k == 0 ? 1 : k;
    }
    // Outside the stored span nothing is extrapolated: the nearest quote holds unchanged, before
    // the first as well as after the last.
    if (t2 != 0)
        return q2 > 0 ? q2 : 1;
    return q1 > 0 ? q1 : 1;
}

// A given wpid wins over the code, which is searched among currency entries only. If that finds
// nothing, the result is 1 and geschaetzt stays true.
double TDzoKurse::GetKursZumDatum(const QString& code, int wpid, double datum, bool& geschaetzt)
{
    geschaetzt = true;
    if ((code.isEmpty() && wpid <= 0) || datum <= 0)
        return 1;
    if (wpid <= 0) {
        TDzoWertpapiere* wp = DzoWertpapiere();
        wpid = wp ? wp->GetWaehrungWPID(code) : 0;
    }
    return wpid > 0 ? GetKursAmDatum(wpid, geschaetzt, datum) : 1;
}

// Without alle only the last 180 days are read. The set stays open in m_qHistorie for the caller,
// and the next call replaces it. Null means an error that the user has already been shown.
TVXDataSet* TDzoKurse::QtKursHistorie(bool alle, int wpid)
{
    try {
        if (alle)
            OpenBound(m_qHistorie.get(), QStringLiteral("SELECT * FROM Kurs WHERE (WertpapierID=:id) ORDER BY Kursdatum DESC;"),
                      {BindInt(QStringLiteral("id"), wpid)});
        else
            OpenBound(m_qHistorie.get(), QStringLiteral("SELECT * FROM Kurs WHERE (WertpapierID=:id) AND (Kursdatum>=:ab) ORDER BY Kursdatum DESC;"),
                      {BindInt(QStringLiteral("id"), wpid), BindDate(QStringLiteral("ab"), todayDayNumber() - 180)});
        return m_qHistorie->GetDataSet();
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("PortFolio Wertpapiere: SQL!\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
        return nullptr;
    }
}

int TDzoKurse::DeleteByKvbIds(const tKeyValueBearbeitung& kv)
{
    QList<int> ids;
    if (!ReadKvbIds(kv, ids)) {
        MsgBox(QStringLiteral("Kurse löschen: ungültige ID"), mtError, mbOk);
        return GetID();
    }
    {
        // The block ends the transaction before Refresh reads the table again.
        TVXTransaction tx(m_db);
        for (int id : ids)
            ExecBound(m_tempSql, QStringLiteral("DELETE * FROM Kurs WHERE KursID=:id"), {BindInt(QStringLiteral("id"), id)});
        tx.Commit();
    }
    Refresh();
    return SeekNachLoeschen(this, ids);
}

// Has neither a transaction nor a Refresh, because TDzoWertpapiere::DeleteByKvbIds calls it per
// security inside its own transaction.
void TDzoKurse::DeleteByWertpapier(int wpid)
{
    ExecBound(m_tempSql, QStringLiteral("DELETE * FROM Kurs WHERE WertpapierID=:id"), {BindInt(QStringLiteral("id"), wpid)});
}

// The date is floored, so quotes of that day itself stay whatever their time.
void TDzoKurse::DeleteAelterAls(int wpid, double datum)
{
    ExecBound(m_tempSql, QStringLiteral("DELETE * FROM Kurs WHERE (WertpapierID=:id) AND (Kursdatum<:d)"),
              {BindInt(QStringLiteral("id"), wpid), BindDate(QStringLiteral("d"), std::floor(datum))});
    Refresh();
}

void TDzoKurse::DeleteDoppelteKurse(int wpid)
{
    // Of several quotes on one of the last 180 days the newest stays: the latest time, then the
    // latest entered.
    const double heute = std::floor(todayDayNumber());
    // CAST cuts off the time, so k covers the same day as the row under test, which goes if a
    // later k exists. Quotes at 9:00, 12:00 and again 12:00 leave the 12:00 row with the larger
    // KursID. From heute - 179 to before heute + 1 makes 180 days, today included.
    ExecBound(m_tempSql,
              QStringLiteral("DELETE FROM Kurs WHERE (WertpapierID=:id) AND (Kursdatum>=:von) AND (Kursdatum<:bis) AND EXISTS "
                             "(SELECT 1 FROM Kurs k WHERE k.WertpapierID=Kurs.WertpapierID "
                             "AND k.Kursdatum>=CAST(Kurs.Kursdatum AS INTEGER) AND k.Kursdatum<CAST(Kurs.Kursdatum AS INTEGER)+1 "
                             "AND (k.Kursdatum>Kurs.Kursdatum OR (k.Kursdatum=Kurs.Kursdatum AND k.KursID>Kurs.KursID)))"),
              {BindInt(QStringLiteral("id"), wpid), BindDate(QStringLiteral("von"), heute - 179), BindDate(QStringLiteral("bis"), heute + 1)});
    Refresh();
}

} // namespace px
