/*
 * Computes utility meter consumption and costs from three related tables: meters, dated tariff
 * rows and dated readings. Each reading stores the consumption since the previous reading of its
 * meter, so edits and deletions must repair the neighbouring rows, and a meter's first reading is
 * reset to 0. Period sums read those stored values, while GetKosten spreads them evenly over the
 * days between readings and prices each day with the tariff valid on it. The methods share scratch
 * statements, so a method takes its values out of a result before the same statement is opened
 * again. Several methods show a database error in a message box and return 0 or false, while
 * others let it pass to the caller.
 */
#include "entities/consumption/uDzoVdSwh.h"

#include "data/sql/uVXTransaction.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <vector>

namespace px {

using namespace entities;

namespace {

// Parameter names without the colon; they have to match the :id and :z placeholders in the SQL
// texts below.
const QString kID = QStringLiteral("id");
const QString kZ = QStringLiteral("z");

// Drops the time of day, so 45000.75 becomes 45000. The date comparisons and day counts below rely
// on both sides being whole days.
double Tag(double d)
{
    return std::floor(d);
}

// Shows a caught error to the user. An EVXError supplies its text through Message(); any other
// exception has its what() text read as UTF-8. The calling method then goes on to return its
// fallback value.
void Warnung(const std::exception& e)
{
    const auto* vx = dynamic_cast<const EVXError*>(&e);
    MsgBox(vx ? vx->Message() : QString::fromUtf8(e.what()), mtWarning, mbOk);
}

// Whole months from s to e, one more when s's day of month lies before e's.
int Monate(double s, double e)
{
    // Only the day of month decides on the extra month, and nothing is subtracted when it is
    // smaller. 15 Jan to 15 Mar gives 2, 15 Jan to 20 Mar gives 3, 20 Jan to 15 Mar gives 2, and
    // 31 Jan to 1 Feb gives 1.
    const QDate a = dateFromDayNumber(s), b = dateFromDayNumber(e);
    return 12 * (b.year() - a.year()) + b.month() - a.month() + (a.day() < b.day() ? 1 : 0);
}

} // namespace

// ---------------------------------------------------------------------------------------- meters

TDzoVdSwhZaehler::TDzoVdSwhZaehler(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("VdSwhZaehler"));
    KeyField = QStringLiteral("ZaehlerID");
    SetLoadByID(false);
}

// The base class goes first, then the meter fields get their starting values; type 0 is "Strom".
void TDzoVdSwhZaehler::InitFields()
{
    TStandardDzo::InitFields();
    SetZaehlerTyp(0);
    SetBeschreibung(QString());
    SetEinheit(QString());
}

// Returns 0 when no meter has this description. If several share it, the first row delivered wins,
// as the query sets no order.
int TDzoVdSwhZaehler::GetZaehlerIDByBeschreibung(const QString& name)
{
    const int id = OpenBound(m_tempSql, QStringLiteral("SELECT ZaehlerID FROM VdSwhZaehler WHERE Beschreibung = :name"),
                             {BindText(QStringLiteral("name"), name)})
                       ? m_tempSql->GetDataSet()->Field(0).AsInteger()
                       : 0;
    m_tempSql->Close();
    return id;
}

// Readings and tariff rows go before the meter they refer to, all in one transaction, so that no
// rows are left behind for a meter that is gone. Errors are not caught here and reach the caller
// before Refresh runs.
void TDzoVdSwhZaehler::DeleteZaehler(int zaehler)
{
    TVXTransaction tx(m_db);
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM VdSwhDaten WHERE ZaehlerID = :z"), {BindInt(kZ, zaehler)});
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM VdSwhGrundwerte WHERE ZaehlerID = :z"), {BindInt(kZ, zaehler)});
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM VdSwhZaehler WHERE ZaehlerID = :z"), {BindInt(kZ, zaehler)});
    tx.Commit();
    Refresh();
}

// ---------------------------------------------------------------------------------- tariff values

TDzoVdSwhGrundwerte::TDzoVdSwhGrundwerte(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("VdSwhGrundwerte"));
    KeyField = QStringLiteral("GrundwerteID");
    SetLoadByID(false);
}

// A new tariff row starts with today's date, unlike a new reading, whose date starts at 0.
void TDzoVdSwhGrundwerte::InitFields()
{
    TStandardDzo::InitFields();
    SetZaehlerID(0);
    SetDatum(todayDayNumber());
    SetZaehlerstand(0);
    SetPreisProJahr(0);
    SetAbschlagProMonat(0);
    SetPreisProEinheit(0);
}

void TDzoVdSwhGrundwerte::DeleteByID(int grundwert)
{
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM VdSwhGrundwerte WHERE GrundwerteID = :id"), {BindInt(kID, grundwert)});
    Refresh();
}

// Tells whether another tariff row of the meter lies on the same day. Int(Datum) ignores a stored
// time of day, and the row with the key grundwert is left out so that a row being edited doesn't
// collide with itself. After an error the answer is false, the same as for a free day.
bool TDzoVdSwhGrundwerte::IsDatumBelegt(int zaehler, int grundwert, double datum)
{
    try {
        const bool found = OpenBound(m_tempSql, QStringLiteral("SELECT 1 FROM VdSwhGrundwerte WHERE ZaehlerID = :z AND Int(Datum) = :d AND GrundwerteID <> :id"),
                                     {BindInt(kZ, zaehler), BindDate(QStringLiteral("d"), Tag(datum)), BindInt(kID, grundwert)});
        m_tempSql->Close();
        return found;
    } catch (const std::exception& e) {
        Warnung(e);
        return false;
    }
}

// Splits the period at the tariff dates and multiplies each part's months by the instalment valid
// in it. With 50 a month from last October, 60 from 1 April, and a period from 1 January to 1
// July, the parts are 3 months at 50 and 3 at 60, giving 330. After an error the message is shown
// and the sum reached so far is returned.
double TDzoVdSwhGrundwerte::GetAbschlagSumme(int zaehler, double von, double bis)
{
    double summe = 0;
    try {
        von = Tag(von);
        bis = Tag(bis);
        OpenBound(m_tempSql, QStringLiteral("SELECT MAX(Datum) FROM VdSwhGrundwerte WHERE ZaehlerID = :z AND Datum <= :von"),
                  {BindInt(kZ, zaehler), BindDate(QStringLiteral("von"), von)});
        // The tariff already running at von usually started earlier. Its date becomes the lower
        // bound of the next query, so that this row is included and covers the start of the
        // period.
        const double m0 = m_tempSql->GetDataSet()->Field(0).AsFloat();
        OpenBound(m_tempSql,
                  QStringLiteral("SELECT Datum, AbschlagProMonat FROM VdSwhGrundwerte WHERE ZaehlerID = :z "
                                 "AND Datum >= :m0 AND Datum <= :bis ORDER BY Datum"),
                  {BindInt(kZ, zaehler), BindDate(QStringLiteral("m0"), m0), BindDate(QStringLiteral("bis"), bis)});
        const TVXDataSet* ds = m_tempSql->GetDataSet();
        double s = von;
        for (int r = 0; r < ds->RecordCount(); ++r) {
            // A row that began before von counts only from von; later rows count from their own
            // date.
            s = std::max(s, Tag(ds->FieldAt(r, 0).AsFloat()));
            double e = bis;
            // A row ends where the next one begins, and the last one at bis. Since the end of one
            // part is the start of the next, no day is counted in two parts.
            if (r + 1 < ds->RecordCount())
                e = std::min(bis, Tag(ds->FieldAt(r + 1, 0).AsFloat()));
            summe += ds->FieldAt(r, 1).AsFloat() * Monate(s, e);
        }
        m_tempSql->Close();
    } catch (const std::exception& e) {
        Warnung(e);
    }
    return summe;
}

// Walks the tariff rows in the same way as GetAbschlagSumme, but counts days instead of months. A
// yearly price of 120 over 73 days gives 120 * 73 / 365 = 24. The divisor stays 365 in leap years
// too, so a span of 366 days costs slightly more than the yearly price.
double TDzoVdSwhGrundwerte::GetGrundpreisSumme(int zaehler, double von, double bis)
{
    double summe = 0;
    try {
        von = Tag(von);
        bis = Tag(bis);
        OpenBound(m_tempSql, QStringLiteral("SELECT MAX(Datum) FROM VdSwhGrundwerte WHERE ZaehlerID = :z AND Datum <= :von"),
                  {BindInt(kZ, zaehler), BindDate(QStringLiteral("von"), von)});
        const double m0 = m_tempSql->GetDataSet()->Field(0).AsFloat();
        OpenBound(m_tempSql,
                  QStringLiteral("SELECT Datum, PreisProJahr FROM VdSwhGrundwerte WHERE ZaehlerID = :z AND Datum >= :m0 AND Datum <= :bis ORDER BY Datum"),
                  {BindInt(kZ, zaehler), BindDate(QStringLiteral("m0"), m0), BindDate(QStringLiteral("bis"), bis)});
        const TVXDataSet* ds = m_tempSql->GetDataSet();
        double s = von;
        for (int r = 0; r < ds->RecordCount(); ++r) {
            s = std::max(s, Tag(ds->FieldAt(r, 0).AsFloat()));
            double e = bis;
            if (r + 1 < ds->RecordCount())
                e = std::min(bis, Tag(ds->FieldAt(r + 1, 0).AsFloat()));
            // The end day itself isn't counted: from day 100 to day 110 is 10 days.
            summe += ds->FieldAt(r, 1).AsFloat() * std::trunc(e - s) / 365.0;
        }
        m_tempSql->Close();
    } catch (const std::exception& e) {
        Warnung(e);
    }
    return summe;
}

// -------------------------------------------------------------------------------------- readings

TDzoVdSwhDaten::TDzoVdSwhDaten(TVXDatabase* db) : TStandardDzo(db), m_q1(db->CreateSql()), m_q2(db->CreateSql())
{
    SetTableName(QStringLiteral("VdSwhDaten"));
    KeyField = QStringLiteral("AbleseID");
    SetOrderBy(QStringLiteral("Datum"));
    SetLoadByID(false);
}

TDzoVdSwhDaten::~TDzoVdSwhDaten()
{
    m_q1->Close();
    m_q2->Close();
}

void TDzoVdSwhDaten::InitFields()
{
    TStandardDzo::InitFields();
    SetZaehlerID(0);
    SetDatum(0);
    SetZaehlerstand(0);
    SetVerbrauch(0);
    SetGesamtEur(0);
    SetVersorgerablese(false);
}

double TDzoVdSwhDaten::GetDatum()
{
    return PropByName(QStringLiteral("Datum"))->GetAsDateTime();
}

// Stores whole days only. The queries compare Datum directly with whole-day bounds, so a reading
// with a time of day on the last day of a period would fall outside Datum <= :bis.
void TDzoVdSwhDaten::SetDatum(double tag)
{
    PropByName(QStringLiteral("Datum"))->SetAsDateTime(Tag(tag));
}

// Finds the meter's first reading strictly after the date, or 0 when there is none. It runs on
// m_q2 because InternalUpdate calls it while its own result in m_q1 is still open.
int TDzoVdSwhDaten::NextAblesung(int zaehler, double datum)
{
    const int id = OpenBound(m_q2.get(), QStringLiteral("SELECT AbleseID FROM VdSwhDaten WHERE Datum > :d AND ZaehlerID = :z ORDER BY Datum"),
                             {BindDate(QStringLiteral("d"), datum), BindInt(kZ, zaehler)})
                       ? m_q2->GetDataSet()->Field(0).AsInteger()
                       : 0;
    m_q2->Close();
    return id;
}

// Keeps the total consumption unchanged when a reading in the middle goes. With readings 100, 150
// and 180, the last two hold 50 and 30; deleting 150 gives the last one 80, which is 180 - 100. An
// unknown key changes nothing.
void TDzoVdSwhDaten::DeleteAblesung(int ablesung)
{
    try {
        if (!OpenBound(m_q1.get(), QStringLiteral("SELECT Datum, Verbrauch, ZaehlerID FROM VdSwhDaten WHERE AbleseID = :id"), {BindInt(kID, ablesung)})
            || m_q1->GetRecordCount() != 1) {
            m_q1->Close();
            return;
        }
        const double datum = m_q1->GetDataSet()->Field(0).AsFloat();
        const double verbrauch = m_q1->GetDataSet()->Field(1).AsFloat();
        const int zaehler = m_q1->GetDataSet()->Field(2).AsInteger();
        m_q1->Close();
        // Handing over the consumption and deleting the row belong together: either one alone
        // would count the amount twice or lose it.
        TVXTransaction tx(m_db);
        if (const int next = NextAblesung(zaehler, datum))
            ExecBound(m_tempSql, QStringLiteral("UPDATE VdSwhDaten SET Verbrauch = Verbrauch + :v WHERE AbleseID = :id"),
                      {BindFloat(QStringLiteral("v"), verbrauch), BindInt(kID, next)});
        ExecBound(m_tempSql, QStringLiteral("DELETE FROM VdSwhDaten WHERE AbleseID = :id"), {BindInt(kID, ablesung)});
        // If the deleted reading was the first, its successor is now the first and must hold 0.
        // ResetErsterVerbrauch swallows its own errors, so a failure there doesn't stop the
        // commit.
        ResetErsterVerbrauch(zaehler);
        tx.Commit();
        Refresh();
    } catch (const std::exception& e) {
        Warnung(e);
    }
}

// Rebuilds the consumption from the stored meter values, so the row must already hold its new date
// and value. The previous reading is the one with the latest earlier date on the same meter;
// without one the consumption becomes 0.
void TDzoVdSwhDaten::RecalcVerbrauch(int ablesung)
{
    if (!OpenBound(m_q1.get(), QStringLiteral("SELECT ZaehlerID, Datum, Zaehlerstand FROM VdSwhDaten WHERE AbleseID = :id"), {BindInt(kID, ablesung)}))
        return;
    const int zaehler = m_q1->GetDataSet()->Field(0).AsInteger();
    const double datum = m_q1->GetDataSet()->Field(1).AsFloat();
    const double stand = m_q1->GetDataSet()->Field(2).AsFloat();
    m_q1->Close();
    double verbrauch = 0;
    if (OpenBound(m_q1.get(), QStringLiteral("SELECT Zaehlerstand FROM VdSwhDaten WHERE ZaehlerID = :z AND Datum < :d AND AbleseID <> :id ORDER BY Datum DESC"),
                  {BindInt(kZ, zaehler), BindDate(QStringLiteral("d"), datum), BindInt(kID, ablesung)}))
        verbrauch = stand - m_q1->GetDataSet()->Field(0).AsFloat();
    m_q1->Close();
    ExecBound(m_tempSql, QStringLiteral("UPDATE VdSwhDaten SET Verbrauch = :v WHERE AbleseID = :id"),
              {BindFloat(QStringLiteral("v"), verbrauch), BindInt(kID, ablesung)});
}

void TDzoVdSwhDaten::InternalUpdate()
{
    // A reading moved to another date or value changes the intervals on both sides of its old and
    // of its new place.
    int zaehlerAlt = 0, nextAlt = 0;
    double datumAlt = 0, standAlt = 0;
    // The old meter, date, value and successor have to be read before the base class update,
    // because afterwards the table holds the new state and the old place can no longer be found.
    const int id = GetID();
    const bool hatte = OpenBound(m_q1.get(), QStringLiteral("SELECT ZaehlerID, Datum, Zaehlerstand FROM VdSwhDaten WHERE AbleseID = :id"), {BindInt(kID, id)});
    if (hatte) {
        zaehlerAlt = m_q1->GetDataSet()->Field(0).AsInteger();
        datumAlt = m_q1->GetDataSet()->Field(1).AsFloat();
        standAlt = m_q1->GetDataSet()->Field(2).AsFloat();
        nextAlt = NextAblesung(zaehlerAlt, datumAlt);
    }
    m_q1->Close();
    TStandardDzo::InternalUpdate();
    // A row that wasn't stored before, or an edit that leaves meter, date and value alone,
    // triggers no recalculation. A consumption changed on its own therefore stays as entered.
    if (!hatte || (zaehlerAlt == GetZaehlerID() && datumAlt == GetDatum() && standAlt == GetZaehlerstand()))
        return;
    // Up to three rows change. Take readings 100, 150, 180 and 220 on days 10, 20, 30 and 40, and
    // move the second to day 35 with value 200. It gets 200 - 180 = 20, its old successor gets 180
    // - 100 = 80, and its new successor gets 220 - 200 = 20.
    RecalcVerbrauch(id);
    if (nextAlt > 0 && nextAlt != id)
        RecalcVerbrauch(nextAlt);
    const int nextNeu = NextAblesung(GetZaehlerID(), GetDatum());
    if (nextNeu > 0 && nextNeu != nextAlt)
        RecalcVerbrauch(nextNeu);
    // The move may have given either meter a different first reading, so both are reset when the
    // meter was changed.
    ResetErsterVerbrauch(zaehlerAlt);
    ResetErsterVerbrauch(GetZaehlerID());
}

// Returns the value of the latest reading before the day, leaving out ablesungAusser so that a
// reading being edited isn't its own predecessor. The result 0 stands for no earlier reading as
// well as for an error.
double TDzoVdSwhDaten::GetLetzterStandVor(int zaehler, int ablesungAusser, double datum)
{
    try {
        const double v = OpenBound(m_q1.get(),
                                   QStringLiteral("SELECT Zaehlerstand AS LetzterStand FROM VdSwhDaten WHERE Datum < :d AND ZaehlerID = :z "
                                                  "AND AbleseID <> :id ORDER BY Datum DESC"),
                                   {BindDate(QStringLiteral("d"), Tag(datum)), BindInt(kZ, zaehler), BindInt(kID, ablesungAusser)})
                             ? m_q1->GetDataSet()->Field(0).AsFloat()
                             : 0.0;
        m_q1->Close();
        return v;
    } catch (const std::exception& e) {
        const auto* vx = dynamic_cast<const EVXError*>(&e);
        MessageBoxInfo(QStringLiteral("Fehler: ") + (vx ? vx->Message() : QString::fromUtf8(e.what())));
        return 0;
    }
}

double TDzoVdSwhDaten::GetStartDatumVersorger(int zaehler, double datum)
{
    OpenBound(m_tempSql,
              QStringLiteral("SELECT MAX(Datum) AS StartDatum, Count(1) AS Gefunden FROM VdSwhDaten WHERE ZaehlerID = :z "
                             "AND Versorgerablese <> 0 AND Datum < :d"),
              {BindInt(kZ, zaehler), BindDate(QStringLiteral("d"), Tag(datum))});
    double start = 0;
    // MAX without GROUP BY delivers a row even when nothing matches, so the count decides whether
    // a supplier reading was found.
    if (m_tempSql->GetDataSet()->Field(1).AsInteger() > 0) {
        start = m_tempSql->GetDataSet()->Field(0).AsFloat();
    } else {
        OpenBound(m_tempSql, QStringLiteral("SELECT MIN(Datum) AS StartDatum FROM VdSwhDaten WHERE ZaehlerID = :z"), {BindInt(kZ, zaehler)});
        start = m_tempSql->GetDataSet()->Field(0).AsFloat();
    }
    m_tempSql->Close();
    return start;
}

// The reading on von is excluded and the one on bis included, because a stored consumption covers
// the time up to its reading. Adjoining periods can thus be added without counting a reading
// twice.
double TDzoVdSwhDaten::GetVerbrauchSumme(int zaehler, double von, double bis)
{
    OpenBound(m_tempSql, QStringLiteral("SELECT SUM(Verbrauch) AS SumVerbrauch FROM VdSwhDaten WHERE Datum > :von AND Datum <= :bis AND ZaehlerID = :z"),
              {BindDate(QStringLiteral("von"), Tag(von)), BindDate(QStringLiteral("bis"), Tag(bis)), BindInt(kZ, zaehler)});
    const double v = m_tempSql->GetDataSet()->Field(0).AsFloat();
    m_tempSql->Close();
    return v;
}

// Scales the consumption to 30 days. With von on day 100 and readings of 40 on day 130 and 50 on
// day 160, it is 90 / 60 * 30 = 45. The days run to the last reading found, not to bis; without
// readings the result is 0.
double TDzoVdSwhDaten::GetMonatsVerbrauch(int zaehler, double von, double bis)
{
    OpenBound(m_tempSql,
              QStringLiteral("SELECT SUM(Verbrauch) AS GesamtVerbrauch, MIN(Datum) AS MinDate, MAX(Datum) AS MaxDate FROM VdSwhDaten "
                             "WHERE Datum > :von AND Datum <= :bis AND ZaehlerID = :z"),
              {BindDate(QStringLiteral("von"), Tag(von)), BindDate(QStringLiteral("bis"), Tag(bis)), BindInt(kZ, zaehler)});
    const TVXDataSet* ds = m_tempSql->GetDataSet();
    double v = 0;
    if (ds->RecordCount() > 0 && !ds->Field(2).IsNull()) {
        // The readings bound the days their consumption covers, as the costs and the base price
        // count them: from one reading's day to the next is that many days, not one more.
        const double n = std::trunc(ds->Field(2).AsFloat() - Tag(von));
        if (n > 0)
            v = ds->Field(0).AsFloat() / n * 30;
    }
    m_tempSql->Close();
    return v;
}

double TDzoVdSwhDaten::GetMaxDatum(int zaehler)
{
    try {
        OpenBound(m_tempSql, QStringLiteral("SELECT MAX(Datum) AS MaxDatum FROM VdSwhDaten WHERE ZaehlerID = :z"), {BindInt(kZ, zaehler)});
        const double v = m_tempSql->GetDataSet()->Field(0).AsFloat();
        m_tempSql->Close();
        return v;
    } catch (const std::exception& e) {
        const auto* vx = dynamic_cast<const EVXError*>(&e);
        MessageBoxInfo(QStringLiteral("meiner: ") + (vx ? vx->Message() : QString::fromUtf8(e.what())));
        return 0;
    }
}

int TDzoVdSwhDaten::GetMinStandNach(int zaehler, double datum)
{
    OpenBound(m_tempSql, QStringLiteral("SELECT MIN(Zaehlerstand) AS MinZaehlerstand FROM VdSwhDaten WHERE Datum > :d AND ZaehlerID = :z"),
              {BindDate(QStringLiteral("d"), Tag(datum)), BindInt(kZ, zaehler)});
    const double v = m_tempSql->GetDataSet()->Field(0).AsFloat();
    m_tempSql->Close();
    // In the default rounding mode 12.5 becomes 12 and 13.5 becomes 14.
    return int(std::nearbyint(v)); // halves to the even number
}

// Needs an exact match of the stored value. Returns 0 when there is none, and the first row
// delivered when several match.
int TDzoVdSwhDaten::GetAbleseIDByStand(int zaehler, double stand)
{
    const int id = OpenBound(m_tempSql, QStringLiteral("SELECT AbleseID AS NextAbleseID FROM VdSwhDaten WHERE Zaehlerstand = :s AND ZaehlerID = :z"),
                             {BindFloat(QStringLiteral("s"), stand), BindInt(kZ, zaehler)})
                       ? m_tempSql->GetDataSet()->Field(0).AsInteger()
                       : 0;
    m_tempSql->Close();
    return id;
}

// Overwrites the consumption of one reading. The meter is looked up first because the reset needs
// it; that reset turns the value back to 0 if the reading is the meter's first.
void TDzoVdSwhDaten::SetVerbrauchByAbleseID(int ablesung, double verbrauch)
{
    try {
        if (!OpenBound(m_tempSql, QStringLiteral("SELECT ZaehlerID FROM VdSwhDaten WHERE AbleseID = :id"), {BindInt(kID, ablesung)}))
            return;
        const int zaehler = m_tempSql->GetDataSet()->Field(0).AsInteger();
        ExecBound(m_tempSql, QStringLiteral("UPDATE VdSwhDaten SET Verbrauch = :v WHERE AbleseID = :id"),
                  {BindFloat(QStringLiteral("v"), verbrauch), BindInt(kID, ablesung)});
        ResetErsterVerbrauch(zaehler);
        Refresh();
    } catch (const std::exception&) {
        // Best effort: the meter page recomputes what it shows.
    }
}

// Works like the tariff check of the same name, but on the readings: the row with the key ablesung
// is ignored, and an error is shown and answered with false.
bool TDzoVdSwhDaten::IsDatumBelegt(int zaehler, int ablesung, double datum)
{
    try {
        const bool found = OpenBound(m_tempSql, QStringLiteral("SELECT 1 FROM VdSwhDaten WHERE ZaehlerID = :z AND Int(Datum) = :d AND AbleseID <> :id"),
                                     {BindInt(kZ, zaehler), BindDate(QStringLiteral("d"), Tag(datum)), BindInt(kID, ablesung)});
        m_tempSql->Close();
        return found;
    } catch (const std::exception& e) {
        Warnung(e);
        return false;
    }
}

// True when the meter has no reading before the day, which includes a meter without readings. A
// failed query gives false without a message.
bool TDzoVdSwhDaten::IsErsteAblesung(int zaehler, double datum)
{
    try {
        const bool found = OpenBound(m_tempSql, QStringLiteral("SELECT 1 FROM VdSwhDaten WHERE ZaehlerID = :z AND Datum < :d"),
                                     {BindInt(kZ, zaehler), BindDate(QStringLiteral("d"), Tag(datum))});
        m_tempSql->Close();
        return !found;
    } catch (const std::exception&) {
        return false;
    }
}

// Nothing comes before the first reading, so it can have no consumption. Every reading on the
// earliest date is set to 0; for a meter without readings MIN yields NULL and no row matches.
void TDzoVdSwhDaten::ResetErsterVerbrauch(int zaehler)
{
    try {
        ExecBound(m_tempSql,
                  QStringLiteral("UPDATE VdSwhDaten SET Verbrauch = 0 WHERE ZaehlerID = :z AND Datum = (SELECT MIN(Datum) FROM VdSwhDaten WHERE ZaehlerID = :z2)"),
                  {BindInt(kZ, zaehler), BindInt(QStringLiteral("z2"), zaehler)});
    } catch (const std::exception&) {
        // The first reading keeps its value; nothing depends on it being reset at once.
    }
}

// Note that bis comes before von in the parameters. Take readings on days 100, 110 (consumption
// 50) and 130 (consumption 60), a price of 0.30 from day 90 and 0.40 from day 116, and a period
// from 105 to 120. Days 106 to 110 cost 5 * 5 * 0.30 = 7.50, days 111 to 115 cost 5 * 3 * 0.30 =
// 4.50, and days 116 to 120 cost 5 * 3 * 0.40 = 6, in total 18.
double TDzoVdSwhDaten::GetKosten(int zaehler, bool mitGrundpreis, double bis, double von)
{
    try {
        von = Tag(von);
        bis = Tag(bis);
        OpenBound(m_q1.get(), QStringLiteral("SELECT MAX(Datum) FROM VdSwhDaten WHERE ZaehlerID = :z AND Datum < :von"),
                  {BindInt(kZ, zaehler), BindDate(QStringLiteral("von"), von)});
        // The readings just outside the period are needed too, since a period may begin or end in
        // the middle of an interval whose daily rate depends on both its ends. The null test tells
        // a missing neighbour from a date of 0.
        const TVXField f1 = m_q1->GetDataSet()->Field(0);
        const bool hatD1 = !f1.IsNull();
        const double d1 = f1.AsFloat();
        OpenBound(m_q1.get(), QStringLiteral("SELECT MIN(Datum) FROM VdSwhDaten WHERE ZaehlerID = :z AND Datum > :bis"),
                  {BindInt(kZ, zaehler), BindDate(QStringLiteral("bis"), bis)});
        const TVXField f2 = m_q1->GetDataSet()->Field(0);
        const bool hatD2 = !f2.IsNull();
        const double d2 = f2.AsFloat();
        m_q1->Close();

        struct Ablesung {
            double datum, verbrauch;
        };
        std::vector<Ablesung> ab;
        {
            // An open end stands as a bound far away, so the statement keeps its parameters.
            OpenBound(m_q1.get(), QStringLiteral("SELECT Datum, Verbrauch FROM VdSwhDaten WHERE ZaehlerID = :z AND Datum >= :d1 AND Datum <= :d2 ORDER BY Datum"),
                      {BindInt(kZ, zaehler), BindDate(QStringLiteral("d1"), hatD1 ? d1 : -1e9), BindDate(QStringLiteral("d2"), hatD2 ? d2 : 1e9)});
            const TVXDataSet* ds = m_q1->GetDataSet();
            for (int r = 0; r < ds->RecordCount(); ++r)
                ab.push_back({Tag(ds->FieldAt(r, 0).AsFloat()), ds->FieldAt(r, 1).AsFloat()});
            m_q1->Close();
        }
        // A daily rate needs two readings to span an interval.
        if (ab.size() < 2)
            return 0;
        struct Tarif {
            double datum, proEinheit, proJahr;
        };
        std::vector<Tarif> tarife;
        OpenBound(m_q2.get(), QStringLiteral("SELECT Datum, PreisProEinheit, PreisProJahr FROM VdSwhGrundwerte WHERE ZaehlerID = :z ORDER BY Datum"),
                  {BindInt(kZ, zaehler)});
        const TVXDataSet* ts = m_q2->GetDataSet();
        for (int r = 0; r < ts->RecordCount(); ++r)
            tarife.push_back({Tag(ts->FieldAt(r, 0).AsFloat()), ts->FieldAt(r, 1).AsFloat(), ts->FieldAt(r, 2).AsFloat()});
        m_q2->Close();
        if (tarife.empty())
            return 0;

        // Spreads the consumption of reading i evenly over the days since p, the date of the
        // reading before it.
        auto rate = [&ab](size_t i, double p) {
            const double tage = ab[i].datum - p;
            // Two neighbouring readings on the same day leave no days to divide by. The exception
            // is caught at the end of GetKosten, which shows it and returns 0.
            if (tage <= 0)
                throw EVXError(QStringLiteral("EZeroDivide"), QStringLiteral("Gleitkommadivision durch Null"));
            return ab[i].verbrauch / tage;
        };
        // Days beyond the known readings aren't estimated: the sum stops at the last reading even
        // if bis is later, and starts no earlier than the first.
        const double letzter = std::min(ab.back().datum, bis);
        const double erster = std::max(ab.front().datum, von);
        double p = ab[0].datum;
        size_t cur = 1;
        double proTag = rate(cur, p);
        // The oldest tariff serves as the starting value, so days before its date are priced with
        // it as well.
        double preis = tarife[0].proEinheit;
        double grund = mitGrundpreis ? tarife[0].proJahr / 365.0 : 0.0;
        size_t ti = 0;
        double summe = 0;
        // The start day belongs to the time before it, so counting begins one day later. All
        // bounds are whole days, which keeps the comparison with letzter exact.
        for (double t = erster + 1; t <= letzter; t += 1) {
            // Moves on to the latest tariff that has begun by day t; a new price applies from its
            // own date. On the first pass this may skip several old rows.
            while (ti < tarife.size() && tarife[ti].datum <= t) {
                preis = tarife[ti].proEinheit;
                grund = mitGrundpreis ? tarife[ti].proJahr / 365.0 : 0.0;
                ++ti;
            }
            // The strict comparison leaves a reading's own day in the interval that ends with it;
            // the next interval starts the day after. The size check keeps cur on the last
            // reading.
            while (cur + 1 < ab.size() && ab[cur].datum < t) {
                p = ab[cur].datum;
                ++cur;
                proTag = rate(cur, p);
            }
            summe += proTag * preis + grund;
        }
        return summe;
    } catch (const std::exception& e) {
        Warnung(e);
        return 0;
    }
}

// Leaves out the base price. An error while finding the start date reaches the caller, whereas
// GetKosten handles its own.
double TDzoVdSwhDaten::GetKostenSeitVersorger(int zaehler, double datum)
{
    return GetKosten(zaehler, false, datum, GetStartDatumVersorger(zaehler, datum));
}

// Starts at the latest reading strictly before the day, so on a reading day the whole interval
// ending there is priced. Because GetKosten stops at the last reading, a cost above 0 needs a
// reading on or after the day. A failed lookup gives 0 without a message.
double TDzoVdSwhDaten::GetKostenSeitLetzterAblesung(int zaehler, bool mitGrundpreis, double datum)
{
    try {
        OpenBound(m_tempSql, QStringLiteral("SELECT MAX(Datum) AS MaxDatum FROM VdSwhDaten WHERE ZaehlerID = :z AND Datum < :d"),
                  {BindInt(kZ, zaehler), BindDate(QStringLiteral("d"), Tag(datum))});
        const double letzte = m_tempSql->GetDataSet()->Field(0).AsFloat();
        m_tempSql->Close();
        return GetKosten(zaehler, mitGrundpreis, datum, letzte);
    } catch (const std::exception&) {
        return 0;
    }
}

// ------------------------------------------------------------------------------- running costs

TDzoVDNebenkosten::TDzoVDNebenkosten(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("VD_Nebenkosten"));
    KeyField = QStringLiteral("VerbrauchID");
    SetLoadByID(false);
}

TDzoVDNebenkostenDaten::TDzoVDNebenkostenDaten(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("VD_NebenkostenDaten"));
    KeyField = QStringLiteral("VerbrauchID");
    SetLoadByID(false);
}

} // namespace px
