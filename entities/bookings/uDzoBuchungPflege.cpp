// Archiving, database care and the data of printed receipts.
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/bookings/uBuchungMonatSumme.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "base/ExceptionLog.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"

#include <QSet>
#include <QStringList>
#include <cmath>

namespace px {

using entities::BindDate;
using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::OpenBound;

namespace {

// Reads and deletes for archiving share their conditions, so a delete removes the rows that a read
// with the same account and date returned. The column list ends with FROM Buchung and a space, so
// each query can append its own WHERE.
const char* const kArchivSpalten =
    "SELECT BuchungID, KontoID, Vorgang, MWSTSatz, EmpfBLZ, EmpfKontonummer, Empfaenger, EmpfAdressID, Empfaengerkonto, Buchungsdatum, Valuta, "
    "BetragEUR, Inhaberkontoname, Standort, Art, Notiz, DateiAttachment, SplittID, Buchungsdatum AS Buchungsdatum2, Waehrung, Kurs, "
    "Verwendungszweck1bis8, Verwendungszweck9bis16, Status, BuchNummer, GegenkontoID, SolZ, ZAst, KategorieID1, KategorieID2, KategorieID3, "
    "KategorieID4, KategorieID5, Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5 FROM Buchung ";
// The archived bookings themselves (no split parts), up to the start of the cut-off day.
const char* const kArchivBedingung =
    "KontoID = :konto AND Buchungsdatum <= :bis AND Art <> 16 AND Standort <> 2 AND Standort <> 1 AND SplittID = 0";

// The same with the cut-off as an exact moment: the bookings before it.
const char* const kArchivBedingungVor =
    "KontoID = :konto AND Buchungsdatum < :bis AND Art <> 16 AND Standort <> 2 AND Standort <> 1 AND SplittID = 0";

std::unique_ptr<TVXSqlBase> Abfrage(TVXDatabase* db) { return std::unique_ptr<TVXSqlBase>(db->CreateSql()); }

// The archived bookings of the condition and the split parts of exactly those.
void LoescheArchivierte(TVXDatabase* db, const char* bedingung, const QList<entities::TBoundValue>& werte)
{
    // The condition for the split parts is listed ahead of the one for their parents, because its
    // subquery finds the parts through parents that must still be in the table. Both use the same
    // bound values.
    entities::BuchungenLoeschen(db,
                                {QStringLiteral("SplittID <> 0 AND SplittID IN (SELECT BuchungID FROM Buchung WHERE ") + QLatin1String(bedingung) +
                                     QStringLiteral(")"),
                                 QLatin1String(bedingung)},
                                werte);
}

// The file name part of a stored path, whichever separator it was written with.
QString DateiName(const QString& pfad)
{
    // Without a separator both searches give -1, so mid(0) returns the whole text. For
    // C:\Daten/2019.arc the later separator is the slash, which leaves 2019.arc. A path that ends
    // in a separator gives an empty name.
    const qsizetype i = std::max(pfad.lastIndexOf(QLatin1Char('\\')), pfad.lastIndexOf(QLatin1Char('/')));
    return pfad.mid(i + 1);
}

} // namespace

TVXDataSet* TDzoBuchung::QtArchivierbare(int kontoId, double datum)
{
    // The floor turns the date into midnight: 45000.75 becomes 45000.0, so a booking at exactly
    // 45000.0 is included and one at 45000.25 is not. DeleteArchivierte rounds in the same way,
    // which keeps reading and deleting in step.
    return OpenOn(GetTempSql(), QLatin1String(kArchivSpalten) + QStringLiteral("WHERE ") + QLatin1String(kArchivBedingung) + QStringLiteral(" ORDER BY Valuta"),
                  {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("bis"), std::floor(datum))});
}

// Needs the same account and date as QtArchivierbare, so that the parts belong to the parents
// returned there. The rows follow the parts' own Valuta and are not grouped by parent.
TVXDataSet* TDzoBuchung::QtArchivierbare2(int kontoId, double datum)
{
    // Parts go with their parents, whatever their own dates say.
    return OpenOn(m_qZeitraum.get(),
                  QLatin1String(kArchivSpalten) + QStringLiteral("WHERE SplittID <> 0 AND SplittID IN (SELECT BuchungID FROM Buchung WHERE ") +
                      QLatin1String(kArchivBedingung) + QStringLiteral(") ORDER BY Valuta"),
                  {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("bis"), std::floor(datum))});
}

void TDzoBuchung::DeleteArchivierte(int kontoId, double datum)
{
    {
        // The commit is reached only after both the deletion and the new running balances have
        // succeeded.
        TVXTransaction tx(m_db, TVXTransaction::Beitreten);
        LoescheArchivierte(m_db, kArchivBedingung, {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("bis"), std::floor(datum))});
        RecalcStand(kontoId, 0, true, false, 0, 0);
        tx.Commit();
    }
    Refresh();
}

TVXDataSet* TDzoBuchung::QtArchivierbareVor(int kontoId, double vor)
{
    return OpenOn(GetTempSql(), QLatin1String(kArchivSpalten) + QStringLiteral("WHERE ") + QLatin1String(kArchivBedingungVor) + QStringLiteral(" ORDER BY Valuta"),
                  {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("bis"), vor)});
}

TVXDataSet* TDzoBuchung::QtArchivierbare2Vor(int kontoId, double vor)
{
    return OpenOn(m_qZeitraum.get(),
                  QLatin1String(kArchivSpalten) + QStringLiteral("WHERE SplittID <> 0 AND SplittID IN (SELECT BuchungID FROM Buchung WHERE ") +
                      QLatin1String(kArchivBedingungVor) + QStringLiteral(") ORDER BY Valuta"),
                  {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("bis"), vor)});
}

// Covers the rows of QtArchivierbareVor and QtArchivierbare2Vor for the same arguments. Unlike
// DeleteArchivierte it does not call RecalcStand itself.
void TDzoBuchung::DeleteArchivierteVor(int kontoId, double vor)
{
    {
        TVXTransaction tx(m_db, TVXTransaction::Beitreten);
        LoescheArchivierte(m_db, kArchivBedingungVor, {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("bis"), vor)});
        tx.Commit();
    }
    Refresh();
}

void TDzoBuchung::DeleteArchivierteVor(const QList<int>& konten, double vor)
{
    // An empty list would produce KontoID IN (), which is not valid in standard SQL.
    if (konten.isEmpty())
        return;
    // The account numbers are the file's own integers; the rest of the condition is bound.
    QStringList ids;
    for (int k : konten)
        ids << QString::number(k);
    // For the accounts 3 and 7 this starts with KontoID IN (3,7). The rest repeats
    // kArchivBedingungVor, so a change to one must be made in the other too.
    const QString bedingung = QStringLiteral("KontoID IN (%1) AND Buchungsdatum < :bis AND Art <> 16 AND Standort <> 2 AND Standort <> 1 AND SplittID = 0")
                                  .arg(ids.join(QLatin1Char(',')));
    {
        TVXTransaction tx(m_db, TVXTransaction::Beitreten);
        // The temporary from toLatin1 lives until the end of the whole call, so the pointer stays
        // valid while LoescheArchivierte uses it.
        LoescheArchivierte(m_db, bedingung.toLatin1().constData(), {BindDate(QStringLiteral("bis"), vor)});
        tx.Commit();
    }
    Refresh();
}

// Searches the bookings with Art 16, which the archive conditions leave out, and deletes those
// whose attachment names the given file. If several match, all of them go.
void TDzoBuchung::DeleteArchivbuchung(const QString& datei)
{
    if (datei.isEmpty())
        return;
    QList<int> ids;
    QSet<int> konten;
    auto q = Abfrage(m_db);
    OpenBound(q.get(), QStringLiteral("SELECT BuchungID, KontoID, DateiAttachment FROM Buchung WHERE Art = 16"), {});
    const TVXDataSet* d = q->GetDataSet();
    // The same text first; else the same file name, never a mere ending of one.
    for (int pass = 0; pass < 2 && ids.isEmpty(); ++pass)
        for (int r = 0; r < d->RecordCount(); ++r) {
            const QString anhang = d->FieldAt(r, 2).AsString();
            // The first pass compares the full text, including case. If it finds nothing, the
            // second compares file names only: a stored D:\Alt\2019.arc matches E:/Neu/2019.ARC,
            // but old2019.arc does not.
            const bool gleich = pass == 0 ? anhang == datei : DateiName(anhang).compare(DateiName(datei), Qt::CaseInsensitive) == 0;
            // A datei that ends in a separator has an empty file name, which would equal that of a
            // booking without an attachment, so empty attachments are excluded.
            if (gleich && !anhang.isEmpty()) {
                ids << d->FieldAt(r, 0).AsInteger();
                // The set holds each account once, so several deleted bookings of one account lead
                // to a single recalculation.
                konten.insert(d->FieldAt(r, 1).AsInteger());
            }
        }
    q->Close();
    if (!ids.isEmpty()) {
        TVXTransaction tx(m_db);
        for (int id : ids)
            ExecBound(q.get(), QStringLiteral("DELETE FROM Buchung WHERE BuchungID = :id"), {BindInt(QStringLiteral("id"), id)});
        for (int konto : konten)
            RecalcStand(konto, 0, true, false, 0, 0);
        tx.Commit();
    }
    Refresh();
}

int TDzoBuchung::RepairSplitEmpfaenger()
{
    // Counts changes, not bookings: each corrected name adds one, and a group whose dates or
    // address are corrected adds one for the whole group.
    int anzahl = 0;
    auto q = Abfrage(m_db);
    // A second query object does the updates, because the first still holds the rows being walked
    // through.
    auto upd = Abfrage(m_db);
    TVXTransaction tx(m_db);
    // The left joins keep parts without an address or parent record; the joined columns are then
    // null and are tested below. The order by SplittID puts the parts of one parent next to each
    // other, which the test for a new group relies on.
    OpenBound(q.get(),
              QStringLiteral("SELECT B.BuchungID, B.SplittID, B.Empfaenger, A.SpeichernUnter, B.Valuta, B.Buchungsdatum, P.BuchungID, P.Valuta, "
                             "P.Buchungsdatum FROM (Buchung B LEFT JOIN Adressen A ON A.AdressID = B.EmpfAdressID) LEFT JOIN Buchung P ON "
                             "P.BuchungID = B.SplittID WHERE B.SplittID <> 0 ORDER BY B.SplittID, B.BuchungID"),
              {});
    const TVXDataSet* d = q->GetDataSet();
    int vorher = -1;
    // Dates are fractions of a day in floating point, so they are compared in whole seconds. A
    // part 0.000001 day after midnight, about 0.09 seconds, still counts as midnight.
    auto sekunden = [](double t) { return std::llround(t * 86400.0); };
    for (int r = 0; r < d->RecordCount(); ++r) {
        if (!d->FieldAt(r, 3).IsNull() && d->FieldAt(r, 2).AsString() != d->FieldAt(r, 3).AsString()) {
            ExecBound(upd.get(), QStringLiteral("UPDATE Buchung SET Empfaenger = :e WHERE BuchungID = :id"),
                      {BindText(QStringLiteral("e"), d->FieldAt(r, 3).AsString()), BindInt(QStringLiteral("id"), d->FieldAt(r, 0).AsInteger())});
            ++anzahl;
        }
        const int splitt = d->FieldAt(r, 1).AsInteger();
        if (splitt != vorher) {
            vorher = splitt;
            // Without a parent record there is no date to take over, and the parts keep theirs.
            if (!d->FieldAt(r, 6).IsNull() && d->FieldAt(r, 6).AsInteger() != 0) {
                // Parts carry the parent's day at midnight. A parent at 45000.63 gives 45000.0, so
                // a part that holds 45000.63 is corrected too.
                const double valuta = std::floor(d->FieldAt(r, 7).AsFloat());
                const double buchung = std::floor(d->FieldAt(r, 8).AsFloat());
                if (sekunden(valuta) != sekunden(d->FieldAt(r, 4).AsFloat()) || sekunden(buchung) != sekunden(d->FieldAt(r, 5).AsFloat())) {
                    ExecBound(upd.get(), QStringLiteral("UPDATE Buchung SET Valuta = :v, Buchungsdatum = :b WHERE SplittID = :id"),
                              {BindDate(QStringLiteral("v"), valuta), BindDate(QStringLiteral("b"), buchung), BindInt(QStringLiteral("id"), splitt)});
                    ++anzahl;
                }
            }
        }
    }
    // Follows the correction of names, because it overwrites address and name of the parts with
    // those of the parent, and these are the values that remain. Coalesce treats a missing address
    // like 0, so null against 0 is no difference.
    OpenBound(q.get(),
              QStringLiteral("SELECT P.BuchungID, P.EmpfAdressID, P.Empfaenger FROM Buchung P WHERE P.KategorieID1 = 1 AND EXISTS (SELECT 1 FROM "
                             "Buchung T WHERE T.SplittID = P.BuchungID AND Coalesce(T.EmpfAdressID, 0) <> Coalesce(P.EmpfAdressID, 0))"),
              {});
    d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r) {
        ExecBound(upd.get(), QStringLiteral("UPDATE Buchung SET EmpfAdressID = :a, Empfaenger = :e WHERE SplittID = :id"),
                  {BindInt(QStringLiteral("a"), d->FieldAt(r, 1).AsInteger()), BindText(QStringLiteral("e"), d->FieldAt(r, 2).AsString()),
                   BindInt(QStringLiteral("id"), d->FieldAt(r, 0).AsInteger())});
        ++anzahl;
    }
    q->Close();
    tx.Commit();
    Refresh();
    return anzahl;
}

int TDzoBuchung::RepairKategorieIDs(int baum)
{
    // The number becomes part of the column names, which run from Kategorie1 to Kategorie5.
    if (baum < 1 || baum > 5)
        return 0;
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    auto q = Abfrage(m_db);
    auto upd = Abfrage(m_db);
    // Every %1 is replaced, so baum 3 reads Kategorie3 and tests KategorieID3. The comparison with
    // KEINE ignores case. A null name is selected here as well and then skipped in the loop as
    // empty.
    OpenBound(q.get(),
              QStringLiteral("SELECT BuchungID, Kategorie%1 FROM Buchung WHERE KategorieID%1 = 0 AND Upper(Coalesce(Kategorie%1, '')) <> 'KEINE'").arg(baum),
              {});
    const TVXDataSet* d = q->GetDataSet();
    const int n = d->RecordCount();
    TVXTransaction tx(m_db);
    for (int r = 0; r < n && kat; ++r) {
        const QString name = d->FieldAt(r, 1).AsString();
        QString gefunden;
        // An empty name would match every category.
        if (name.isEmpty() || !kat->SeekByNamePrefix(name, baum, gefunden))
            continue;
        ExecBound(upd.get(), QStringLiteral("UPDATE Buchung SET KategorieID%1 = :k WHERE BuchungID = :id").arg(baum),
                  {BindInt(QStringLiteral("k"), kat->GetID()), BindInt(QStringLiteral("id"), d->FieldAt(r, 0).AsInteger())});
    }
    tx.Commit();
    q->Close();
    Refresh();
    // This is the number of bookings found without an ID, including those skipped because no
    // category matched.
    return n;
}

int TDzoBuchung::RepairSortierIDs(int baum)
{
    auto q = Abfrage(m_db);
    auto upd = Abfrage(m_db);
    // A SortierID refers to a category of the same tree, and -1 stands for none. Selected are the
    // entries that point to a category missing from that tree; the loop sets them back to -1.
    OpenBound(q.get(),
              QStringLiteral("SELECT K.KategorieID FROM Kategorie K WHERE K.BaumID = :baum AND K.SortierID <> -1 AND NOT EXISTS (SELECT 1 FROM "
                             "Kategorie S WHERE S.BaumID = K.BaumID AND S.KategorieID = K.SortierID)"),
              {BindInt(QStringLiteral("baum"), baum)});
    const TVXDataSet* d = q->GetDataSet();
    const int n = d->RecordCount();
    TVXTransaction tx(m_db);
    for (int r = 0; r < n; ++r)
        ExecBound(upd.get(), QStringLiteral("UPDATE Kategorie SET SortierID = -1 WHERE BaumID = :baum AND KategorieID = :id"),
                  {BindInt(QStringLiteral("baum"), baum), BindInt(QStringLiteral("id"), d->FieldAt(r, 0).AsInteger())});
    tx.Commit();
    q->Close();
    return n;
}

int TDzoBuchung::RepairEmpfaengerNamen()
{
    const QString wo = QStringLiteral(" WHERE EmpfAdressID <> 0 AND (Empfaenger IS NULL OR Empfaenger = '')");
    // Counted before the update, since the repaired rows no longer meet the condition afterwards.
    // The number includes bookings whose address record is missing, which the update leaves alone.
    const int n = IntScalar(QStringLiteral("SELECT Count(*) FROM Buchung") + wo, {}, 0);
    // Without the EXISTS test a missing address would make the subquery return null and turn an
    // empty name into null.
    ExecBound(GetTempSql(),
              QStringLiteral("UPDATE Buchung SET Empfaenger = (SELECT SpeichernUnter FROM Adressen WHERE Adressen.AdressID = Buchung.EmpfAdressID)") + wo +
                  QStringLiteral(" AND EXISTS (SELECT 1 FROM Adressen WHERE Adressen.AdressID = Buchung.EmpfAdressID)"),
              {});
    Refresh();
    return n;
}

int TDzoBuchung::RepairInhaberkontoname()
{
    const QString wo = QStringLiteral(" WHERE (Inhaberkontoname IS NULL OR Inhaberkontoname = '')");
    // As in RepairEmpfaengerNamen, the count also covers bookings that stay unchanged, here those
    // whose account is missing from KontoIntern.
    const int n = IntScalar(QStringLiteral("SELECT Count(*) FROM Buchung") + wo, {}, 0);
    ExecBound(GetTempSql(),
              QStringLiteral("UPDATE Buchung SET Inhaberkontoname = (SELECT Kontoname FROM KontoIntern WHERE KontoIntern.KontoID = Buchung.KontoID)") + wo +
                  QStringLiteral(" AND EXISTS (SELECT 1 FROM KontoIntern WHERE KontoIntern.KontoID = Buchung.KontoID)"),
              {});
    Refresh();
    return n;
}

void TDzoBuchung::SetValutaGleichBuchungsdatum()
{
    TVXTransaction tx(m_db);
    ExecBound(GetTempSql(), QStringLiteral("UPDATE Buchung SET Valuta = Buchungsdatum"), {});
    // The order of the bookings follows Valuta, so every running balance may change.
    RecalcAlleKontostaende();
    tx.Commit();
    Refresh();
}

int TDzoBuchung::DeleteStandort1()
{
    // While the Ausgangskorb holds entries nothing is deleted, so a result of 0 can mean this case
    // or that no booking had Standort 1.
    if (IntScalar(QStringLiteral("SELECT Count(*) FROM Ausgangskorb"), {}, 0) > 0)
        return 0;
    const int n = IntScalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Standort = 1"), {}, 0);
    ExecBound(GetTempSql(), QStringLiteral("DELETE FROM Buchung WHERE Standort = 1"), {});
    Refresh();
    return n;
}

int TDzoBuchung::CountBelegDruck()
{
    // The condition is that of GetBelegDaten, so on unchanged data the number equals the length of
    // the list returned there.
    return IntScalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BelegDruck = 1 AND Standort <> 1"), {}, 0);
}

void TDzoBuchung::ResetBelegDruck()
{
    TVXTransaction tx(m_db);
    ExecBound(GetTempSql(), QStringLiteral("UPDATE Buchung SET BelegDruck = 2 WHERE BelegDruck = 1 AND Standort <> 1"), {});
    // These bookings are marked whatever value they had. CountBelegDruck and GetBelegDaten pass
    // over them as long as their Standort is 1.
    ExecBound(GetTempSql(), QStringLiteral("UPDATE Buchung SET BelegDruck = 1 WHERE Standort = 1"), {});
    tx.Commit();
}

QList<TBelegDaten> TDzoBuchung::GetBelegDaten()
{
    QList<TBelegDaten> belege;
    auto q = Abfrage(m_db);
    // The fields are read by position below, so a column inserted in the middle shifts all later
    // indexes. The left join keeps a booking whose account is missing, with a null account number
    // and BLZ.
    OpenBound(q.get(),
              QStringLiteral("SELECT B.BuchungID, B.BuchNummer, B.Inhaberkontoname, K.Kontonummer, K.BLZ, B.Buchungsdatum, B.Valuta, B.BetragEUR, "
                             "B.Verwendungszweck1bis8, B.Verwendungszweck9bis16, B.Empfaenger, B.EmpfBLZ, B.EmpfKontonummer, B.Kategorie1, "
                             "B.Kategorie2, B.Kategorie3, B.Kategorie4, B.Kategorie5, B.Notiz, B.MWSTSatz, B.Kurs, B.Waehrung, B.Art, B.Vorgang, "
                             "B.KategorieID1 FROM Buchung B LEFT JOIN KontoIntern K ON K.KontoID = B.KontoID WHERE B.BelegDruck = 1 AND "
                             "B.Standort <> 1 ORDER BY B.BuchungID"),
              {});
    const TVXDataSet* d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r) {
        auto t = [&](int c) { return d->FieldAt(r, c).AsString(); };
        auto f = [&](int c) { return d->FieldAt(r, c).AsFloat(); };
        TBelegDaten b;
        b.BuchungID = d->FieldAt(r, 0).AsInteger();
        b.BuchNummer = t(1);
        b.Inhaberkontoname = t(2);
        b.Kontonummer = t(3);
        b.BLZ = t(4);
        b.Buchungsdatum = f(5);
        b.Valuta = f(6);
        b.BetragEUR = f(7);
        b.Verwendungszweck = t(8) + t(9);
        b.Empfaenger = t(10);
        b.EmpfBLZ = t(11);
        b.EmpfKontonummer = t(12);
        for (int n = 0; n < 5; ++n)
            b.Kategorie[n] = t(13 + n);
        b.Notiz = t(18);
        b.MwstSatz = f(19);
        b.Kurs = f(20);
        b.Waehrung = t(21);
        b.Art = d->FieldAt(r, 22).AsInteger();
        b.Vorgang = t(23);
        b.KategorieID1 = d->FieldAt(r, 24).AsInteger();
        // Net and VAT add up to the gross amount in cents.
        b.Mwst = RoundTo(2, MwstAusBrutto(b.BetragEUR, b.MwstSatz));
        // The net amount is the remainder in whole cents and is not rounded on its own: 100.00
        // gross with 15.97 VAT gives 10000 - 1597 = 8403 cents, so 84.03.
        b.Netto = double(toCents(b.BetragEUR) - toCents(b.Mwst)) / 100.0;
        b.Splitt = b.KategorieID1 == KategorieBuiltin::Splittbuchung;
        belege << b;
    }
    q->Close();
    for (TBelegDaten& b : belege) {
        if (!b.Splitt)
            continue;
        TVXDataSet* teile = OpenByBuchungID(b.BuchungID);
        for (int r = 0; r < teile->RecordCount(); ++r) {
            // Fields are looked up by name here, as this method does not determine the column
            // order of OpenByBuchungID.
            auto feld = [&](const char* name) { return teile->FieldAt(r, teile->FieldIndex(QString::fromLatin1(name))); };
            b.Teile << TBelegTeil{feld("Verwendungszweck1bis8").AsString(), feld("Kategorie1").AsString(), feld("Kategorie2").AsString(),
                                  feld("BetragEUR").AsFloat(), feld("MWSTSatz").AsFloat()};
        }
    }
    return belege;
}

} // namespace px
