/*
 * Stores vehicles and fuel receipts and keeps the figures derived from the receipts in step with
 * them. Saving or deleting a receipt through the object first reads the stored row, then changes
 * it, then repairs the neighbours and recalculates consumption and price per kilometre. Those
 * figures belong to a stretch, the receipts after one full tank up to and including the next, so
 * one change can rewrite several rows. Recalculations read through m_stmt and write through
 * m_tempSql. The statistics only read, and they use m_tempSql as well, so their result has to be
 * used before the next call.
 */
#include "entities/consumption/uDzoVDAuto.h"

#include "data/sql/uVXTransaction.h"
#include "entities/documents/uDzoDokumentZuordnung.h"

#include <cmath>
#include <vector>

namespace px {

using namespace entities;

namespace {
// The names are given without the colon that marks them in the SQL texts.
const QString kID = QStringLiteral("id");
const QString kFz = QStringLiteral("fz");
} // namespace

// -------------------------------------------------------------------------------------- vehicles

TDzoVDAutoTyp::TDzoVDAutoTyp(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("VD_Auto_Typ"));
    KeyField = QStringLiteral("AutoID");
    SetLoadByID(false);
}

// Getter and setter both cut off the time of day, so a value stored with a time by other means
// still reads as a whole day.
double TDzoVDAutoTyp::GetFahrleistungGiltAb()
{
    return std::floor(PropByName(QStringLiteral("FahrleistungGiltAb"))->GetAsDateTime());
}

void TDzoVDAutoTyp::SetFahrleistungGiltAb(double tag)
{
    PropByName(QStringLiteral("FahrleistungGiltAb"))->SetAsDateTime(std::floor(tag));
}

// Compares the whole name as a bound value, so quotation marks in it are harmless. Without a match
// the result is 0.
int TDzoVDAutoTyp::GetAutoIDByName(const QString& name)
{
    const int id = OpenBound(m_tempSql, QStringLiteral("SELECT AutoID FROM VD_Auto_Typ WHERE Name = :name"), {BindText(QStringLiteral("name"), name)})
                       ? m_tempSql->GetDataSet()->Field(0).AsInteger()
                       : 0;
    m_tempSql->Close();
    return id;
}

// Removes the vehicle row only; its receipts are deleted separately by DeleteByAutoTypID.
void TDzoVDAutoTyp::DeleteByID(int autoId)
{
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM VD_Auto_Typ WHERE AutoID = :id"), {BindInt(kID, autoId)});
    Refresh();
}

TVXDataSet* TDzoVDAutoTyp::QtAlle()
{
    OpenBound(m_tempSql, QStringLiteral("SELECT * FROM VD_Auto_Typ"), {});
    return m_tempSql->GetDataSet();
}

// --------------------------------------------------------------------------------- fuel receipts

TDzoVDAutoBenzin::TDzoVDAutoBenzin(TVXDatabase* db) : TStandardDzo(db), m_stmt(db->CreateSql())
{
    SetTableName(QStringLiteral("VD_Auto_Benzin"));
    // AutoID is the key of the receipt here, not of the vehicle as in VD_Auto_Typ. The vehicle is
    // in AutoTypID.
    KeyField = QStringLiteral("AutoID");
    SetLoadByID(false);
}

TDzoVDAutoBenzin::~TDzoVDAutoBenzin()
{
    m_stmt->Close();
}

// Reads the stored row, not the object's fields, so InternalUpdate can still see the state before
// a change. It uses m_stmt and therefore mustn't run while rows of that statement are being read.
// Without a row, b stays untouched.
bool TDzoVDAutoBenzin::ReadBeleg(int id, Beleg& b)
{
    if (!OpenBound(m_stmt.get(), QStringLiteral("SELECT AutoTypID, KilometerGesamt, Tageskilometer FROM VD_Auto_Benzin WHERE AutoID = :id"),
                   {BindInt(kID, id)}))
        return false;
    const TVXDataSet* ds = m_stmt->GetDataSet();
    b = Beleg{id, ds->Field(0).AsInteger(), ds->Field(1).AsFloat(), ds->Field(2).AsFloat()};
    m_stmt->Close();
    return true;
}

// No gap repair is needed, since none of the vehicle's receipts remain.
void TDzoVDAutoBenzin::DeleteByAutoTypID(int fahrzeug)
{
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM VD_Auto_Benzin WHERE AutoTypID = :fz"), {BindInt(kFz, fahrzeug)});
    Refresh();
}

void TDzoVDAutoBenzin::DeleteByIDListe(const QString& auswahl)
{
    // A text that isn't a list of keys deletes nothing.
    QList<int> ids;
    if (!ParseKommaIds(auswahl, ids) || ids.isEmpty())
        return;
    // Each deletion and the repair after it belong together, so all of them are committed as one.
    TVXTransaction tx(m_db);
    for (int id : ids) {
        // The row is read inside the loop because an earlier deletion may have changed it. If
        // receipts of 200 and 400 km go one after the other, the second is read with 600 km and
        // passes all of them on.
        Beleg b;
        if (!ReadBeleg(id, b))
            continue;
        ExecBound(m_tempSql, QStringLiteral("DELETE FROM VD_Auto_Benzin WHERE AutoID = :id"), {BindInt(kID, id)});
        RepairGap(b, true);
    }
    tx.Commit();
    Refresh();
}

// Repairs the neighbours of a receipt that is no longer at its old place; weg holds its former
// values. Neighbours are the nearest receipts of the same vehicle with a strictly higher or lower
// odometer reading. With uebernehmen the next receipt also takes over the distance.
void TDzoVDAutoBenzin::RepairGap(const Beleg& weg, bool uebernehmen)
{
    const QString nextSql = QStringLiteral("SELECT AutoID FROM VD_Auto_Benzin WHERE AutoTypID = :fz AND KilometerGesamt > :km "
                                           "ORDER BY KilometerGesamt, Kaufdatum");
    int next = 0, prev = 0;
    if (OpenBound(m_stmt.get(), nextSql, {BindInt(kFz, weg.fahrzeug), BindFloat(QStringLiteral("km"), weg.total)}))
        next = m_stmt->GetDataSet()->Field(0).AsInteger();
    if (OpenBound(m_stmt.get(),
                  QStringLiteral("SELECT AutoID FROM VD_Auto_Benzin WHERE AutoTypID = :fz AND KilometerGesamt < :km "
                                 "ORDER BY KilometerGesamt DESC, Kaufdatum DESC"),
                  {BindInt(kFz, weg.fahrzeug), BindFloat(QStringLiteral("km"), weg.total)}))
        prev = m_stmt->GetDataSet()->Field(0).AsInteger();
    m_stmt->Close();
    // The distance has to be moved before the recalculation, which sums Tageskilometer.
    if (uebernehmen && next > 0)
        ExecBound(m_tempSql, QStringLiteral("UPDATE VD_Auto_Benzin SET Tageskilometer = Tageskilometer + :km WHERE AutoID = :id"),
                  {BindFloat(QStringLiteral("km"), weg.tageskm), BindInt(kID, next)});
    // Both sides are recalculated because a missing full tank joins two stretches, and the
    // neighbours may also lie in different ones. A value of 0 means there is no neighbour on that
    // side.
    if (prev > 0)
        RecalcLiterPro100(prev);
    if (next > 0)
        RecalcLiterPro100(next);
}

void TDzoVDAutoBenzin::InternalUpdate()
{
    Beleg vorher;
    // The old row has to be read before the base class overwrites it. For a receipt not stored yet
    // there is none, and the repair is skipped.
    const bool hatte = ReadBeleg(GetID(), vorher);
    TStandardDzo::InternalUpdate();
    // A receipt moved to another place leaves its former neighbours' stretches to be recomputed too.
    if (hatte && (vorher.fahrzeug != GetAutoTypID() || vorher.total != GetKilometerGesamt()))
        RepairGap(vorher, false);
    // This covers the new place. The repair above passes false because a moved receipt keeps its
    // distance.
    RecalcLiterPro100(GetID());
}

void TDzoVDAutoBenzin::InternalDelete()
{
    Beleg b;
    // After the base class has deleted the row, vehicle, reading and distance could no longer be
    // found.
    const bool hatte = ReadBeleg(GetID(), b);
    TStandardDzo::InternalDelete();
    if (hatte)
        RepairGap(b, true);
}

double TDzoVDAutoBenzin::GetMaxGesamtKmVor(int fahrzeug, int belegAusser, double datum, double uhrzeit)
{
    // Joins the day of one value with the time of the other: day 100 and time 0.5 give 100.5.
    // Whole days in uhrzeit are dropped.
    const double moment = std::floor(datum) + (uhrzeit - std::floor(uhrzeit));
    OpenBound(m_tempSql,
              QStringLiteral("SELECT MAX(KilometerGesamt) AS MaxGesamtKM FROM VD_Auto_Benzin WHERE Kaufdatum < :t AND AutoID <> :id AND AutoTypID = :fz"),
              {BindDate(QStringLiteral("t"), moment), BindInt(kID, belegAusser), BindInt(kFz, fahrzeug)});
    const double km = m_tempSql->GetRecordCount() > 0 ? m_tempSql->GetDataSet()->Field(0).AsFloat() : 0.0;
    m_tempSql->Close();
    return km;
}

// Tells whether another receipt of the vehicle lies strictly between the old and the new date. The
// two halves of the condition cover a move back and a move forward, so the order of the dates
// doesn't matter.
bool TDzoVDAutoBenzin::HasEintragZwischen(int fahrzeug, int beleg, double alt, double neu)
{
    const bool found = OpenBound(m_tempSql,
                                 QStringLiteral("SELECT 1 FROM VD_Auto_Benzin WHERE AutoTypID = :fz AND AutoID <> :id "
                                                "AND ((KaufDatum < :dtOld AND KaufDatum > :dtNew) OR (KaufDatum > :dtOld2 AND KaufDatum < :dtNew2))"),
                                 {BindInt(kFz, fahrzeug), BindInt(kID, beleg), BindDate(QStringLiteral("dtOld"), alt),
                                  BindDate(QStringLiteral("dtNew"), neu), BindDate(QStringLiteral("dtOld2"), alt), BindDate(QStringLiteral("dtNew2"), neu)});
    m_tempSql->Close();
    return found;
}

// Compares a new reading with the point where the next receipt began its distance. It returns 2
// when no receipt follows or the reading fits exactly, 1 when kilometres are left between them,
// and 0 when the reading is too high. At the very same time, only a receipt with a higher reading
// counts as following.
int TDzoVDAutoBenzin::HasKmKonflikt(int fahrzeug, int belegAusser, double neuerStand, double zeitpunkt)
{
    if (!OpenBound(m_tempSql,
                   QStringLiteral("SELECT TagesKilometer, KilometerGesamt FROM VD_Auto_Benzin WHERE AutoTypID = :fz AND AutoID <> :id "
                                  "AND KaufDatum >= :dtDate AND (KilometerGesamt > :KMStand OR KaufDatum > :dtDate2) "
                                  "ORDER BY KaufDatum, KilometerGesamt"),
                   {BindInt(kFz, fahrzeug), BindInt(kID, belegAusser), BindDate(QStringLiteral("dtDate"), zeitpunkt),
                    BindFloat(QStringLiteral("KMStand"), neuerStand), BindDate(QStringLiteral("dtDate2"), zeitpunkt)}))
        return 2;
    const TVXDataSet* ds = m_tempSql->GetDataSet();
    // Total minus own distance is where the next receipt started. With 1600, 400 and a new reading
    // of 1400 this gives -200, so the result is 0.
    const double d = ds->Field(1).AsFloat() - ds->Field(0).AsFloat() - neuerStand;
    m_tempSql->Close();
    // Readings are doubles, so a tiny rounding difference still counts as equal.
    if (std::fabs(d) < 1e-9)
        return 2;
    return d > 0 ? 1 : 0;
}

// Rebuilds the odometer readings from the first receipt at or after start by adding up the
// distances. Consumption figures aren't touched here.
void TDzoVDAutoBenzin::RecalcKilometerGesamt(int fahrzeug, double start)
{
    OpenBound(m_stmt.get(),
              QStringLiteral("SELECT AutoID, KaufDatum, TagesKilometer, KilometerGesamt FROM VD_Auto_Benzin WHERE AutoTypID = :fz "
                             "AND KaufDatum >= :dtStart ORDER BY KaufDatum, KilometerGesamt"),
              {BindInt(kFz, fahrzeug), BindDate(QStringLiteral("dtStart"), start)});
    const TVXDataSet* ds = m_stmt->GetDataSet();
    struct Row {
        int id;
        double tageskm;
    };
    std::vector<Row> rows;
    double total = 0;
    for (int r = 0; r < ds->RecordCount(); ++r) {
        // The first row is the base and keeps its own reading; only the later ones are rewritten.
        // With 1250 as base and 400 km next, the second becomes 1650.
        if (r == 0)
            total = ds->FieldAt(r, 3).AsFloat();
        else
            rows.push_back({ds->FieldAt(r, 0).AsInteger(), ds->FieldAt(r, 2).AsFloat()});
    }
    // The rows have been copied, so the statement can be closed before the updates change the same
    // table.
    m_stmt->Close();
    TVXTransaction tx(m_db);
    for (const Row& row : rows) {
        total += row.tageskm;
        ExecBound(m_tempSql, QStringLiteral("UPDATE VD_Auto_Benzin SET KilometerGesamt = :KMStand WHERE AutoID = :nBenzinID"),
                  {BindFloat(QStringLiteral("KMStand"), total), BindInt(QStringLiteral("nBenzinID"), row.id)});
    }
    tx.Commit();
    Refresh();
}

// Recalculates the stretch the receipt lies in and, for a full tank, also the one after it. With 0
// the object's current record is used, otherwise the stored row. An id that isn't in the table
// changes nothing.
void TDzoVDAutoBenzin::RecalcLiterPro100(int beleg)
{
    const int id = beleg == 0 ? GetID() : beleg;
    int fahrzeug = 0;
    if (beleg == 0) {
        fahrzeug = GetAutoTypID();
    } else {
        Beleg b;
        if (!ReadBeleg(id, b))
            return;
        fahrzeug = b.fahrzeug;
    }
    // The vehicle's receipts in odometer order, walked like the stretch boundaries are found.
    struct Row {
        int id;
        double total;
        bool voll;
    };
    std::vector<Row> rows;
    OpenBound(m_stmt.get(), QStringLiteral("SELECT AutoID, KilometerGesamt, VollGetankt FROM VD_Auto_Benzin WHERE AutoTypID = :fz "
                                           "ORDER BY KilometerGesamt, Kaufdatum, AutoID"),
              {BindInt(kFz, fahrzeug)});
    const TVXDataSet* ds = m_stmt->GetDataSet();
    int i = -1;
    for (int r = 0; r < ds->RecordCount(); ++r) {
        rows.push_back({ds->FieldAt(r, 0).AsInteger(), ds->FieldAt(r, 1).AsFloat(), ds->FieldAt(r, 2).AsBoolean()});
        if (rows.back().id == id)
            i = r;
    }
    m_stmt->Close();
    if (i < 0)
        return;
    double a = rows[size_t(i)].total;
    const bool voll = rows[size_t(i)].voll;
    // Walks back to the receipt just after the previous full tank, or to the very first one. With
    // 1000 full, 1200 partial and 1600 full, starting at 1600, the walk meets 1000, steps forward
    // again, and the stretch begins at 1200.
    size_t j = size_t(i);
    while (j > 0) {
        --j;
        if (rows[j].voll) {
            ++j;
            break;
        }
    }
    const double b = rows[j].total;
    // The value -1 stands for no later full tank.
    double c = -1;
    for (size_t k = size_t(i) + 1; k < rows.size(); ++k)
        if (rows[k].voll) {
            c = rows[k].total;
            break;
        }
    // A partial fill doesn't end a stretch, so its end is the next full tank, or -1 while that is
    // still to come.
    if (!voll)
        a = c;

    // The same condition selects the rows to sum and the rows to update, so every receipt of the
    // stretch gets the same figures: 45 litres over 600 km write 7.5 to each. Without any distance
    // nothing is written, which avoids dividing by 0.
    auto strecke = [this, fahrzeug](const QString& cond, double von, double bis) {
        const QString where = QStringLiteral(" WHERE ") + cond + QStringLiteral(" AND KilometerGesamt <= :bis AND AutoTypID = :fz");
        OpenBound(m_stmt.get(), QStringLiteral("SELECT SUM(TagesKilometer), SUM(Liter), SUM(GesamtEur) FROM VD_Auto_Benzin") + where,
                  {BindFloat(QStringLiteral("von"), von), BindFloat(QStringLiteral("bis"), bis), BindInt(kFz, fahrzeug)});
        const TVXDataSet* s = m_stmt->GetDataSet();
        const double km = s->Field(0).AsFloat(), liter = s->Field(1).AsFloat(), eur = s->Field(2).AsFloat();
        m_stmt->Close();
        if (km > 0)
            ExecBound(m_tempSql, QStringLiteral("UPDATE VD_Auto_Benzin SET PreisKm = :pk, LiterPro100 = :lp") + where,
                      {BindFloat(QStringLiteral("pk"), eur / km), BindFloat(QStringLiteral("lp"), liter * 100.0 / km),
                       BindFloat(QStringLiteral("von"), von), BindFloat(QStringLiteral("bis"), bis), BindInt(kFz, fahrzeug)});
    };
    // The first stretch includes its lower bound, since b is already the first receipt after the
    // full tank. The second one excludes a, the full tank that closed the stretch before.
    if (a > -1) {
        strecke(QStringLiteral("KilometerGesamt >= :von"), b, a);
        if (voll && c > -1)
            strecke(QStringLiteral("KilometerGesamt > :von"), a, c);
    } else {
        // An open stretch has no closing full tank, so its consumption can't be known yet, and
        // figures left from before are cleared.
        ExecBound(m_tempSql, QStringLiteral("UPDATE VD_Auto_Benzin SET PreisKm = 0, LiterPro100 = 0 WHERE KilometerGesamt >= :von AND AutoTypID = :fz"),
                  {BindFloat(QStringLiteral("von"), b), BindInt(kFz, fahrzeug)});
    }
}

// Builds the query shared by all statistics. The where part must be empty or end in AND and a
// blank, because the vehicle condition follows directly. A selection of receipts replaces the date
// limit, so bis then has no effect.
TVXDataSet* TDzoVDAutoBenzin::Statistik(const QString& select, const QString& where, int fahrzeug, const QString& auswahl, double bis)
{
    QList<int> ids;
    if (!ParseKommaIds(auswahl, ids))
        ids = {-1}; // a selection that isn't keys selects nothing
    QString sql = select + QStringLiteral(" FROM VD_Auto_Benzin WHERE ") + where + QStringLiteral("AutoTypID = :fz");
    if (!auswahl.trimmed().isEmpty()) {
        // Only the parsed numbers enter the SQL, not the text of the selection.
        sql += QStringLiteral(" AND AutoID IN (") + JoinIds(ids) + QStringLiteral(")");
        OpenBound(m_tempSql, sql, {BindInt(kFz, fahrzeug)});
    } else {
        sql += QStringLiteral(" AND KaufDatum <= :dtMaxDate");
        OpenBound(m_tempSql, sql, {BindInt(kFz, fahrzeug), BindDate(QStringLiteral("dtMaxDate"), bis)});
    }
    return m_tempSql->GetDataSet();
}

// Weights consumption by distance: 200 km at 6 and 600 km at 8 give 6000 / 800 = 7.5, not 7. The
// conditions leave out receipts without figures, which would pull the average and the minimum
// down.
TVXDataSet* TDzoVDAutoBenzin::GetVerbrauchStatistik(int fahrzeug, const QString& auswahl, double bis)
{
    return Statistik(QStringLiteral("SELECT SUM(LiterPro100 * Tageskilometer) / SUM(Tageskilometer) AS Avgliter, MAX(LiterPro100) AS MaxLiter, "
                                    "MIN(LiterPro100) AS MinLiter"),
                     QStringLiteral("Tageskilometer > 0 AND LiterPro100 > 0 AND "), fahrzeug, auswahl, bis);
}

// The average is total cost over total litres, so large fills weigh more, while minimum and
// maximum come from the single prices.
TVXDataSet* TDzoVDAutoBenzin::GetPreisStatistik(int fahrzeug, const QString& auswahl, double bis)
{
    return Statistik(QStringLiteral("SELECT SUM(GesamtEur) / SUM(Liter) AS AvgPreisProLiter, MIN(Preis) AS MinPreisProLiter, "
                                    "MAX(Preis) AS maxpreisproliter"),
                     QStringLiteral("Liter > 0 AND "), fahrzeug, auswahl, bis);
}

// The factor 100 turns the stored price per kilometre into hundredths, such as cents. The average
// is again weighted by distance.
TVXDataSet* TDzoVDAutoBenzin::GetKmPreisStatistik(int fahrzeug, const QString& auswahl, double bis)
{
    return Statistik(QStringLiteral("SELECT SUM(TagesKiloMeter * PreisKM * 100) / SUM(TagesKilometer) AS AvgPreisProKm, "
                                    "MIN(PreisKM * 100) AS MinPreisProKm, MAX(PreisKM * 100) AS MaxPreisProKm"),
                     QStringLiteral("TagesKilometer > 0 AND PreisKM > 0 AND "), fahrzeug, auswahl, bis);
}

// The value is copied before the statement is closed. With no matching receipts the aggregate is
// empty and reads as 0.
double TDzoVDAutoBenzin::Wert(const QString& select, int fahrzeug, const QString& auswahl, double bis)
{
    TVXDataSet* ds = Statistik(select, QString(), fahrzeug, auswahl, bis);
    const double v = ds->RecordCount() > 0 ? ds->Field(0).AsFloat() : 0.0;
    m_tempSql->Close();
    return v;
}

// Takes the span between lowest and highest reading, not the sum of distances, so a single receipt
// gives 0, and a selection also counts the kilometres between its receipts.
double TDzoVDAutoBenzin::GetGefahreneKm(int fahrzeug, const QString& auswahl, double bis)
{
    return Wert(QStringLiteral("SELECT MAX(KilometerGesamt) - MIN(KilometerGesamt) AS MaxGesamtKm"), fahrzeug, auswahl, bis);
}

double TDzoVDAutoBenzin::GetSummeEur(int fahrzeug, const QString& auswahl, double bis)
{
    return Wert(QStringLiteral("SELECT SUM(GesamtEur) AS SumEur"), fahrzeug, auswahl, bis);
}

double TDzoVDAutoBenzin::GetSummeLiter(int fahrzeug, const QString& auswahl, double bis)
{
    return Wert(QStringLiteral("SELECT SUM(Liter) AS SumGesamtliter"), fahrzeug, auswahl, bis);
}

} // namespace px
