// Evaluation sums, category upkeep, account queries, provisional bookings and status marks.
#include "data/sql/uVXTransaction.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uBuchungMonatSumme.h"
#include "entities/bookings/uEinnahmeAusgabe.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/reports/uDzoBerichte.h"
#include "base/ExceptionLog.h"
#include "base/IdList.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace px {

using entities::BindDate;
using entities::BindFloat;
using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::NamedSql;
using entities::OpenBound;

namespace {

// Cuts a day number down to its whole day, so 45000.75 becomes 45000. Ranges built as ">=
// Tag(von)" and "< Tag(bis) + 1" therefore take in the last day whatever time of day the stored
// value carries.
double Tag(double datum) { return std::floor(datum); }

// The tree number is pasted into column names such as KategorieID3, which cannot be bound as
// parameters. This check has to run before the SQL text is put together; a number outside 1 to 5
// throws.
int Baum(int baum)
{
    if (baum < 1 || baum > 5)
        throw EVXError(QStringLiteral("Exception"), QStringLiteral("Bitte Baum angeben!"));
    return baum;
}

// "3,5" or "(3,5)" as a bracketed list of integers; anything else is refused.
QString KontenListe(const QString& text)
{
    const QString t = text.trimmed();
    QList<int> ids;
    // Brackets are added when the text does not start with one, so "3,5" and "(3,5)" parse alike.
    // An empty list is refused too, because "IN ()" would be no usable condition.
    if (!ParseIdList(t.startsWith(QLatin1Char('(')) ? t : QStringLiteral("(") + t + QStringLiteral(")"), ids) || ids.isEmpty())
        throw EConvertError(QStringLiteral("'%1' ist keine gültige Kontenliste").arg(text).toStdString());
    // The text is rebuilt from the parsed integers, so what callers paste behind IN holds numbers
    // and not the raw input.
    return FormatIdList(ids);
}

} // namespace

// ---- evaluation sums ----

double TDzoBuchung::GetKategorieSumme(int art, int katId, double von, double bis)
{
    // art picks one of three prepared statements: 1 net, 2 VAT part, 3 gross. Another value gives
    // 0 without a query.
    TVXSqlBase* q = art == 1 ? m_qNetto.get() : art == 2 ? m_qMwst.get() : art == 3 ? m_qBrutto.get() : nullptr;
    if (!q)
        return 0;
    q->Close();
    q->SetParam(QStringLiteral("DateMin"), Tag(von), TFieldType::ftFloat);
    // The parameter takes the day after bis: for bis = 45030.5 the value is 45031.
    q->SetParam(QStringLiteral("DateMaxPlus1"), Tag(bis) + 1, TFieldType::ftFloat);
    q->SetParam(QStringLiteral("KatId"), katId, TFieldType::ftInteger);
    q->Open();
    double v = 0;
    // A Sum over no rows still delivers one row, whose field is NULL, so the row count alone does
    // not show that there is a value.
    if (q->GetRecordCount() > 0 && !q->GetDataSet()->Field(0).IsNull())
        v = q->GetDataSet()->Field(0).AsFloat();
    q->Close();
    // The gross sum comes in whole cents; net and VAT part are rounded to cents.
    return art == 3 ? Euro(std::llround(v)) : RoundTo(2, v);
}

// Income and expenses of one category in one calendar month. Expenses come back as zero or a
// negative number, since the negative amounts are added with their sign. An invalid month such as
// 13 leaves both results at 0, while an invalid tree throws before they are set.
void TDzoBuchung::GetEinnahmenAusgabenMonat(int monat, int jahr, int baum, int katId, double& einnahmen, double& ausgaben)
{
    const int n = Baum(baum);
    einnahmen = ausgaben = 0;
    const QDate erster(jahr, monat, 1);
    if (!erster.isValid())
        return;
    // The range runs from the first of the month up to, but not including, the first of the next;
    // for December addMonths moves on to January of the following year. Amounts are rounded to
    // whole cents before they are added, so binary fractions do not pile up in the sum.
    if (OpenBound(m_tempSql,
                  QStringLiteral("SELECT Sum(IIf(BetragEUR < 0, Round(BetragEUR * 100), 0)) AS Ausgaben, Sum(IIf(BetragEUR > 0, "
                                 "Round(BetragEUR * 100), 0)) AS Einnahmen FROM Buchung WHERE (KategorieID%1 = :kat) AND (Valuta >= :von) "
                                 "AND (Valuta < :bis) AND (Standort > 1) AND %2;")
                      .arg(n)
                      .arg(entities::ZaehltAlsEinnahmeAusgabe()),
                  {BindInt(QStringLiteral("kat"), katId), BindDate(QStringLiteral("von"), toDayNumber(erster)),
                   BindDate(QStringLiteral("bis"), toDayNumber(erster.addMonths(1)))})) {
        const TVXDataSet* d = m_tempSql->GetDataSet();
        ausgaben = Euro(std::llround(d->Field(0).AsFloat()));
        einnahmen = Euro(std::llround(d->Field(1).AsFloat()));
    }
    // m_tempSql is shared by many methods of this class. The values have been copied out by now,
    // so it can be closed, unlike in the methods that hand its dataset to the caller.
    m_tempSql->Close();
}

// Credit and debit totals of a category over its whole history: there is no date range and no
// income/expense condition as in GetEinnahmenAusgabenMonat. haben comes before soll in the
// parameter list, and soll is zero or negative.
void TDzoBuchung::GetSollHabenByKategorie(int baum, int katId, double& haben, double& soll)
{
    const int n = Baum(baum);
    haben = soll = 0;
    if (OpenBound(m_tempSql,
                  QStringLiteral("SELECT Sum(IIf(BetragEUR > 0, Round(BetragEUR * 100), 0)) AS HabenBetragEUR, Sum(IIf(BetragEUR < 0, "
                                 "Round(BetragEUR * 100), 0)) AS SollBetragEUR FROM Buchung WHERE (KategorieID%1 = :kat) AND (Standort > 1);")
                      .arg(n),
                  {BindInt(QStringLiteral("kat"), katId)})) {
        const TVXDataSet* d = m_tempSql->GetDataSet();
        haben = Euro(std::llround(d->Field(0).AsFloat()));
        soll = Euro(std::llround(d->Field(1).AsFloat()));
    }
    m_tempSql->Close();
}

// One signed sum per category of the tree, with both end days included. The dataset sits on the
// shared m_tempSql, so read it before calling another method that runs on that statement.
TVXDataSet* TDzoBuchung::QtKategorieSummen(int baum, double von, double bis)
{
    const int n = Baum(baum);
    return OpenOn(m_tempSql,
                  QStringLiteral("SELECT KategorieID%1, Round(Sum(Round(BetragEUR * 100))) / 100 AS SBetragEUR FROM Buchung WHERE (Valuta >= "
                                 ":von) AND (Valuta < :bis) AND (Standort > 1) GROUP BY KategorieID%1;")
                      .arg(n),
                  {BindDate(QStringLiteral("von"), Tag(von)), BindDate(QStringLiteral("bis"), Tag(bis) + 1)});
}

// Expenses, income and first and last value date per category. von and bis are bound as given and
// bis is exclusive: to include 31 March, pass 1 April. Errors, an invalid tree among them, are
// logged and end in nullptr, so callers must check the result.
TVXDataSet* TDzoBuchung::QtGroupByKategorie(int kontoId, int baum, double von, double bis)
{
    try {
        const int n = Baum(baum);
        // Created on first use and then kept. With a statement of its own, the result is not
        // disturbed by queries on m_tempSql, but the next call of this method replaces it.
        if (!m_qGroup)
            m_qGroup = NamedSql(m_db, ClassName() + QStringLiteral("-GroupByKategorie"));
        QString sql = QStringLiteral("SELECT Buchung.KategorieID%1 AS KategorieID, Round(Sum(IIf(BetragEUR < 0, Round(BetragEUR * 100), 0))) / "
                                     "100 AS Ausgaben, Round(Sum(IIf(BetragEUR > 0, Round(BetragEUR * 100), 0))) / 100 AS Einnahmen, "
                                     "Min(Valuta) AS MinValuta, Max(Valuta) AS MaxValuta FROM Buchung INNER JOIN KontoIntern ON "
                                     "Buchung.KontoID = KontoIntern.KontoID WHERE (Valuta >= :dtVon) AND (Valuta < :dtBis) AND "
                                     "(Buchung.Standort = 3) AND (KontoIntern.KontoTyp <> 601) AND (Buchung.KategorieID1 NOT IN (1,2,3)) AND %2")
                          .arg(n)
                          .arg(entities::ZaehltAlsEinnahmeAusgabe());
        // A kontoId of 0 or less means no account filter. The konto value is bound below under the
        // same condition, so that text and parameters match.
        if (kontoId > 0)
            sql += QStringLiteral(" AND (Buchung.KontoID = :konto)");
        // Appended last because the optional account condition still belongs to the WHERE part.
        sql += QStringLiteral(" GROUP BY Buchung.KategorieID%1;").arg(n);
        if (kontoId > 0)
            OpenBound(m_qGroup.get(), sql,
                      {BindDate(QStringLiteral("dtVon"), von), BindDate(QStringLiteral("dtBis"), bis), BindInt(QStringLiteral("konto"), kontoId)});
        else
            OpenBound(m_qGroup.get(), sql, {BindDate(QStringLiteral("dtVon"), von), BindDate(QStringLiteral("dtBis"), bis)});
        return m_qGroup->GetDataSet();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TDzoBuchung.QtGroupByKategorie"));
        return nullptr;
    }
}

// Sums per category of tree 1 for one sign: einnahmen picks amounts above zero, otherwise those
// below, and expense sums stay negative. Both end days are included. The result lives on the
// shared m_tempSql.
TVXDataSet* TDzoBuchung::QtBudgetIstWerte(bool alleBuchungen, bool einnahmen, double von, double bis)
{
    // Budget actuals count real bookings only.
    QString sql = QStringLiteral("SELECT Buchung.KategorieID1, Kategorie.Kategoriename, Round(Sum(Round(Buchung.BetragEUR * 100))) / 100 AS "
                                 "SBetragEUR FROM (Buchung INNER JOIN Kategorie ON Buchung.KategorieID1 = Kategorie.KategorieID) INNER JOIN "
                                 "KontoIntern ON Buchung.KontoID = KontoIntern.KontoID WHERE (Buchung.Valuta >= :von) AND (Buchung.Valuta < "
                                 ":bis) AND (Buchung.BetragEUR %1 0) AND (KontoIntern.KontoTyp <> 601) AND (Buchung.Standort = 3) AND %2")
                      .arg(einnahmen ? QStringLiteral(">") : QStringLiteral("<"), entities::ZaehltAlsEinnahmeAusgabe());
    // Without alleBuchungen, bookings with a ZAst other than 0 drop out, which includes those that
    // GkBuchungExistiert finds by a negated number.
    if (!alleBuchungen)
        sql += QStringLiteral(" AND (Buchung.ZAst = 0)");
    sql += QStringLiteral(" GROUP BY Buchung.KategorieID1, Kategorie.Kategoriename;");
    return OpenOn(m_tempSql, sql, {BindDate(QStringLiteral("von"), Tag(von)), BindDate(QStringLiteral("bis"), Tag(bis) + 1)});
}

// Count, date span and average per month for categories of tree 1, joined with their budget
// columns. A katId above 0 restricts the result to that category; otherwise those with an ID above
// 99 are listed.
TVXDataSet* TDzoBuchung::QtKategorieStatistik(int monate, int katId, bool einnahmen)
{
    const QDate jetzt = dateFromDayNumber(nowDayNumber());
    // The period starts on 1 January two years back: on any day of 2024 that is 1 January 2022.
    // There is no upper limit, so later value dates count as well.
    const double start = toDayNumber(QDate(jetzt.year() - 2, 1, 1));
    QStringList budget;
    // Builds the names BEM1 to BEM12 and, below, BAM1 to BAM12. The finished list goes into both
    // SELECT and GROUP BY, because columns outside an aggregate have to be grouped; a column added
    // here reaches both places.
    for (int m = 1; m <= 12; ++m)
        budget << QStringLiteral("Kategorie.BEM%1").arg(m);
    for (int m = 1; m <= 12; ++m)
        budget << QStringLiteral("Kategorie.BAM%1").arg(m);
    budget << QStringLiteral("Kategorie.BEM") << QStringLiteral("Kategorie.BAM") << QStringLiteral("Kategorie.ZeitraumBEM")
           << QStringLiteral("Kategorie.ZeitraumBAM");
    const QString spalten = budget.join(QStringLiteral(", "));
    // The four texts are filled in by one arg call, which replaces both places of %1 in one pass
    // and does not search the inserted text for further markers.
    QString sql = QStringLiteral("SELECT Min(Buchung.Valuta) AS MinValuta, Max(Buchung.Valuta) AS MaxValuta, Count(*) AS AnzahlBuchungen, %1, "
                                 "Buchung.Kategorie1, Buchung.KategorieID1, Sum(Buchung.BetragEUR) / :teiler AS SummeBetragEUR FROM Buchung "
                                 "INNER JOIN Kategorie ON Buchung.KategorieID1 = Kategorie.KategorieID WHERE (Buchung.BetragEUR %2 0) AND "
                                 "(Buchung.Valuta >= :start) AND %4 GROUP BY Buchung.Kategorie1, Buchung.KategorieID1, %1 HAVING %3;")
                      .arg(spalten, einnahmen ? QStringLiteral(">") : QStringLiteral("<"),
                           katId > 0 ? QStringLiteral("Buchung.KategorieID1 = :kat") : QStringLiteral("Buchung.KategorieID1 > 99"),
                           entities::ZaehltAlsEinnahmeAusgabe());
    // The sum is divided by this number, so 1200 over 12 months gives 100. Zero or a negative
    // count becomes 1, which avoids a division by zero and yields the plain sum.
    const double teiler = monate > 0 ? monate : 1;
    if (katId > 0)
        return OpenOn(m_tempSql, sql,
                      {BindFloat(QStringLiteral("teiler"), teiler), BindDate(QStringLiteral("start"), start), BindInt(QStringLiteral("kat"), katId)});
    return OpenOn(m_tempSql, sql, {BindFloat(QStringLiteral("teiler"), teiler), BindDate(QStringLiteral("start"), start)});
}

// The bookings of one category without any date or Standort limit; rows with Art 0 or 1 are left
// out. The dataset is on the shared m_tempSql.
TVXDataSet* TDzoBuchung::QtByKategorie(int baum, int katId)
{
    const int n = Baum(baum);
    return OpenOn(m_tempSql,
                  QStringLiteral("SELECT BuchungID, Buchungsdatum, Inhaberkontoname, KontoID, Empfaengerkonto, Empfaenger, BetragEUR, Waehrung, "
                                 "Valuta, Verwendungszweck1bis8, Art, Standort, KategorieID1, KategorieID2, KategorieID3, KategorieID4, "
                                 "KategorieID5 FROM Buchung WHERE (Art > 1) AND (KategorieID%1 = :kat);")
                      .arg(n),
                  {BindInt(QStringLiteral("kat"), katId)});
}

// Bookings carry the category name next to its ID, so a new name has to be copied into them. The
// name is bound as a value, so quotes in it cannot break the statement. Refresh then reloads the
// object's own records.
void TDzoBuchung::RenameKategorie(int baum, int katId, const QString& name)
{
    const int n = Baum(baum);
    ExecBound(m_tempSql, QStringLiteral("UPDATE Buchung SET Kategorie%1 = :name WHERE KategorieID%1 = :kat;").arg(n),
              {BindText(QStringLiteral("name"), name), BindInt(QStringLiteral("kat"), katId)});
    Refresh();
}

// Detaches bookings from one category by writing ID 0 together with the name 'Keine'. ID and name
// must change in the same statement, or a booking would show a name that no longer fits its ID.
void TDzoBuchung::ClearKategorieByID(int baum, int katId)
{
    const int n = Baum(baum);
    ExecBound(m_tempSql, QStringLiteral("UPDATE Buchung SET KategorieID%1 = 0, Kategorie%1 = 'Keine' WHERE KategorieID%1 = :kat;").arg(n),
              {BindInt(QStringLiteral("kat"), katId)});
}

// Resets the given tree on the whole table, across accounts and dates, as there is no WHERE. The
// name becomes empty here and not 'Keine' as in ClearKategorieByID.
void TDzoBuchung::ClearKategorieStufe(int baum)
{
    const int n = Baum(baum);
    ExecBound(m_tempSql, QStringLiteral("UPDATE Buchung SET KategorieID%1 = 0, Kategorie%1 = '';").arg(n), {});
}

// ---- provisional bookings ----

TVXDataSet* TDzoBuchung::QtKursiveBuchungen(const QString& konten)
{
    QString sql = QStringLiteral("Select * from Buchung where (Standort=2) and (SplittID=0)");
    // A blank list means no account filter, while text that is not a list of integers makes
    // KontenListe throw.
    if (!konten.trimmed().isEmpty())
        sql += QStringLiteral(" and (KontoID in %1)").arg(KontenListe(konten));
    // The statement is made anew on each call and replaces the former one, so a dataset from an
    // earlier call must no longer be used.
    m_qKursiv = NamedSql(m_db, ClassName() + QStringLiteral("-Kursiv"));
    return OpenOn(m_qKursiv.get(), sql + QLatin1Char(';'), {});
}

int TDzoBuchung::GetAnzahlKursiv(int kontoId)
{
    m_qAnzahlKursiv->Close();
    m_qAnzahlKursiv->SetParam(QStringLiteral("pKtoId"), kontoId, TFieldType::ftInteger);
    m_qAnzahlKursiv->Open();
    // A missing result row counts as 0. The value is copied before Close, since the dataset
    // belongs to the statement.
    const int n = m_qAnzahlKursiv->GetRecordCount() > 0 ? m_qAnzahlKursiv->GetDataSet()->Field(0).AsInteger() : 0;
    m_qAnzahlKursiv->Close();
    return n;
}

void TDzoBuchung::DeleteKursiveByKonto(int kontoId)
{
    m_qDeleteKursiv->Close();
    m_qDeleteKursiv->SetParam(QStringLiteral("pKtoId"), kontoId, TFieldType::ftInteger);
    m_qDeleteKursiv->ExecSql();
    m_qDeleteKursiv->Close();
}

// Sums the provisional bookings of an account in whole cents. Split parts are not filtered out
// here, unlike in QtKursiveBuchungen. Account 0 gives 0 without a query.
double TDzoBuchung::GetSummeKursive(int kontoId)
{
    if (kontoId == 0)
        return 0;
    return SumCents(m_tempSql, QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) AS Summe FROM Buchung WHERE (KontoID = :konto) AND (Standort = 2);"),
                    {BindInt(QStringLiteral("konto"), kontoId)});
}

// Deletes provisional bookings whose value date lies before the day of datum; those on the day
// itself stay. With 45000.6 the limit is 45000, so a booking valued 45000 survives. Account 0
// deletes nothing.
void TDzoBuchung::DeleteKursiveVor(int kontoId, double datum)
{
    if (kontoId == 0)
        return;
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM Buchung WHERE (KontoID = :konto) AND (Standort = 2) AND (Valuta < :vor);"),
              {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("vor"), Tag(datum))});
}

// Runs on m_qZeitraum, which OpenBuchungenZeitraum and QtRealeNachValuta use as well: calling any
// of the three replaces the result of the others.
TVXDataSet* TDzoBuchung::QtKursiveSortiert(int kontoId)
{
    return OpenOn(m_qZeitraum.get(), QStringLiteral("SELECT * FROM Buchung WHERE (KontoID = :konto) AND (Standort = 2) ORDER BY Valuta;"),
                  {BindInt(QStringLiteral("konto"), kontoId)});
}

// The comparison with <> does not match NULL, so a booking without a Standort is not counted.
int TDzoBuchung::CountNichtKursive(int kontoId)
{
    return IntScalar(QStringLiteral("SELECT Count(*) AS AnzahlBuchungen FROM Buchung WHERE (KontoID = :konto) AND (Standort <> 2);"),
                     {BindInt(QStringLiteral("konto"), kontoId)}, 0);
}

// Filters the object's own record set instead of opening a separate query. The condition stays in
// place after the return, and the record set stands on its first record. The result is the number
// of records found.
int TDzoBuchung::FilterKursiveImZeitraum(int kontoId, bool status, double von, double bis)
{
    // The dates travel as values of the object's own statement, not in the condition's text.
    QString where = QStringLiteral("(KontoID = :fkKonto) AND (Standort = 2) AND (Buchungsdatum >= :fkVon) AND (Buchungsdatum < :fkBis)");
    // 1 and 11 are the two values that SetStatusBuchung and SetStatusKonto write for modus 1.
    if (status)
        where += QStringLiteral(" AND (Status IN (1, 11))");
    // The condition has to be set first, because it brings the three parameter names into the
    // statement. The values follow, and Refresh then runs the query with them.
    SetWhere(where);
    m_sql->Close();
    m_sql->SetParam(QStringLiteral("fkKonto"), kontoId, TFieldType::ftInteger);
    // The window opens 21 days before von and closes with the end of the day bis. For von = 45021
    // and bis = 45030 it covers 45000 up to, but not including, 45031.
    m_sql->SetParam(QStringLiteral("fkVon"), Tag(von) - 21, TFieldType::ftFloat);
    m_sql->SetParam(QStringLiteral("fkBis"), Tag(bis) + 1, TFieldType::ftFloat);
    Refresh();
    First();
    return GetRecordCount();
}

// ---- status marks ----

void TDzoBuchung::SetStatusBuchung(int buchungId, int modus)
{
    // modus is the new mark, 0 or 1; any other value changes nothing and raises no error.
    if (modus != 0 && modus != 1)
        return;
    // One transaction holds both updates, so they take effect together on Commit.
    TVXTransaction tx(m_db);
    ExecBound(m_tempSql, QStringLiteral("UPDATE Buchung SET Status = :m WHERE (BuchungID = :id) AND (Status < 10);"),
              {BindInt(QStringLiteral("m"), modus), BindInt(QStringLiteral("id"), buchungId)});
    // Status values from 10 up keep their offset: with modus 1 a status 0 becomes 1 and a status
    // 10 becomes 11. The first update writes values below 10, so this one cannot catch the same
    // row again.
    ExecBound(m_tempSql, QStringLiteral("UPDATE Buchung SET Status = :m WHERE (BuchungID = :id) AND (Status >= 10);"),
              {BindInt(QStringLiteral("m"), modus + 10), BindInt(QStringLiteral("id"), buchungId)});
    tx.Commit();
}

// Same rule as SetStatusBuchung, applied to the bookings of one account with the given Standort.
// Both statements need the same account and Standort conditions, or rows would be marked outside
// the selection.
void TDzoBuchung::SetStatusKonto(int kontoId, int standort, int modus)
{
    if (modus != 0 && modus != 1)
        return;
    TVXTransaction tx(m_db);
    ExecBound(m_tempSql, QStringLiteral("UPDATE Buchung SET Status = :m WHERE (KontoID = :konto) AND (Standort = :st) AND (Status < 10);"),
              {BindInt(QStringLiteral("m"), modus), BindInt(QStringLiteral("konto"), kontoId), BindInt(QStringLiteral("st"), standort)});
    ExecBound(m_tempSql, QStringLiteral("UPDATE Buchung SET Status = :m WHERE (KontoID = :konto) AND (Standort = :st) AND (Status >= 10);"),
              {BindInt(QStringLiteral("m"), modus + 10), BindInt(QStringLiteral("konto"), kontoId), BindInt(QStringLiteral("st"), standort)});
    tx.Commit();
}

// ---- collective orders ----

TVXDataSet* TDzoBuchung::QtBySammlerGuid(int kontoId, const QString& guid)
{
    // The prepared statement is closed before it gets new values and left open afterwards, because
    // the caller reads its dataset. The next call ends the use of that dataset.
    m_qSammler->Close();
    m_qSammler->SetParam(QStringLiteral("KtoID"), kontoId, TFieldType::ftInteger);
    m_qSammler->SetParam(QStringLiteral("SamGUID"), guid, TFieldType::ftString);
    m_qSammler->Open();
    m_qSammler->First();
    return m_qSammler->GetDataSet();
}

TVXDataSet* TDzoBuchung::QtBySammlerGuid2(int kontoId, const QString& guid)
{
    m_qSammlerIds->Close();
    // The parameter names differ from those in QtBySammlerGuid; they must match the text of this
    // particular statement. Having a separate statement lets both results stay open side by side.
    m_qSammlerIds->SetParam(QStringLiteral("pKtoId"), kontoId, TFieldType::ftInteger);
    m_qSammlerIds->SetParam(QStringLiteral("pSGuid"), guid, TFieldType::ftString);
    m_qSammlerIds->Open();
    m_qSammlerIds->First();
    return m_qSammlerIds->GetDataSet();
}

// Takes the account alone and has its own statement, so the caller can walk through the sums while
// opening single collective orders with the two methods above.
TVXDataSet* TDzoBuchung::QtSammlerSummenByKonto(int kontoId)
{
    m_qSammlerSummen->Close();
    m_qSammlerSummen->SetParam(QStringLiteral("KtoId"), kontoId, TFieldType::ftInteger);
    m_qSammlerSummen->Open();
    m_qSammlerSummen->First();
    return m_qSammlerSummen->GetDataSet();
}

void TDzoBuchung::SetSammlerGuidById(int buchungId, const QString& guid)
{
    ExecBound(m_tempSql, QStringLiteral("UPDATE Buchung SET SammlerGuid = :guid WHERE BuchungID = :id;"),
              {BindText(QStringLiteral("guid"), guid), BindInt(QStringLiteral("id"), buchungId)});
}

// ---- account queries ----

TVXDataSet* TDzoBuchung::OpenBuchungenZeitraum(int kontoId, bool nurReale, double von, double bis)
{
    // von is included and bis is not, and both are bound as given, without cutting them to whole
    // days. A caller who wants the last day has to pass the day after it.
    QString sql = QStringLiteral("SELECT * FROM Buchung WHERE (Valuta >= :von) AND (Valuta < :bis)");
    // Account 0 means no account filter; the konto value is then left out of the bound list below
    // too.
    if (kontoId != 0)
        sql += QStringLiteral(" AND (KontoID = :konto)");
    // Limits the result to Standort 3 and leaves out the parts of split bookings.
    if (nurReale)
        sql += QStringLiteral(" AND (Standort = 3) AND (SplittID = 0)");
    sql += QStringLiteral(" ORDER BY Valuta;");
    if (kontoId != 0)
        return OpenOn(m_qZeitraum.get(), sql,
                      {BindDate(QStringLiteral("von"), von), BindDate(QStringLiteral("bis"), bis), BindInt(QStringLiteral("konto"), kontoId)});
    return OpenOn(m_qZeitraum.get(), sql, {BindDate(QStringLiteral("von"), von), BindDate(QStringLiteral("bis"), bis)});
}

TVXDataSet* TDzoBuchung::QtRealeNachValuta(int kontoId, double datum)
{
    // Despite the > sign the day of datum is included for whole-day value dates: datum 45000.5
    // gives Valuta > 44999, so 45000 matches.
    return OpenOn(m_qZeitraum.get(),
                  QStringLiteral("SELECT * FROM Buchung WHERE (KontoID = :konto) AND (Standort = 3) AND (SplittID = 0) AND (Valuta > :ab) "
                                 "ORDER BY Valuta;"),
                  {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("ab"), Tag(datum) - 1)});
}

// Filters by booking date, not value date, from the day of datum on and without an upper limit.
// Callers must be ready for nullptr, which is returned when OpenBound reports false.
TVXDataSet* TDzoBuchung::QtFuerQIFExport(int kontoId, double datum)
{
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT * FROM Buchung WHERE (KontoID = :konto) AND (Buchungsdatum >= :ab) AND (SplittID = 0);"),
                   {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("ab"), Tag(datum))}))
        return nullptr;
    return m_tempSql->GetDataSet();
}

// Merges scheduled payments from Termine with orders from Ausgangskorb into one list sorted by
// date. A blank konten means no account filter. AuftragID comes from two different tables, so the
// same number can stand for two different entries.
TVXDataSet* TDzoBuchung::QtAnstehendeZahlungen(const QString& konten, int tage, bool nurAktive, bool mitArt3536)
{
    const QString liste = konten.trimmed().isEmpty() ? QString() : KontenListe(konten);
    // For external entries with Art 11 or 13 the sign is turned, so a stored 50 is shown as -50.
    // The column order must match the second SELECT, because UNION pairs columns by position.
    QString termine = QStringLiteral("SELECT TerminID AS AuftragID, Art, NextTermin AS Datum, IIf((Extern <> 0) AND (Art IN (11, 13)), -BetragEUR, "
                                     "BetragEUR) AS BetragDisp, Empfaenger, Inhaberkontoname, KontoID FROM Termine WHERE (BetragEUR <> 0) AND "
                                     "(SplittID = 0)");
    // The order basket has the fixed Art 2 in this list. nurAktive narrows AkAktiv to 2; otherwise
    // 4 is accepted as well.
    QString korb = QStringLiteral("SELECT AkID AS AuftragID, 2 AS Art, AkADatum AS Datum, AkBetrag AS BetragDisp, AkEmpfName AS Empfaenger, "
                                  "AkKontoName AS Inhaberkontoname, KontoID FROM Ausgangskorb WHERE (AkAktiv %1) AND (Vorgang IN (20, 30, 22, "
                                  "32)) AND (AkViewState = 1)")
                       .arg(nurAktive ? QStringLiteral("= 2") : QStringLiteral("IN (2, 4)"));
    if (!liste.isEmpty()) {
        termine += QStringLiteral(" AND (KontoID IN %1)").arg(liste);
        korb += QStringLiteral(" AND (KontoID IN %1)").arg(liste);
    }
    // tage = 0 means no date limit. Both halves use the same two parameter names, so binding start
    // and ende once serves the whole UNION.
    if (tage != 0) {
        termine += QStringLiteral(" AND (NextTermin >= :start) AND (NextTermin < :ende)");
        korb += QStringLiteral(" AND (AkADatum >= :start) AND (AkADatum < :ende)");
    }
    // This touches the schedule half alone, as the basket rows carry Art 2 and could not match 35
    // or 36.
    if (!mitArt3536)
        termine += QStringLiteral(" AND (Art NOT IN (35, 36))");
    // UNION without ALL merges rows that are equal in all seven columns. ORDER BY applies to the
    // combined result and uses the column name from the first SELECT.
    const QString sql = termine + QStringLiteral(" UNION ") + korb + QStringLiteral(" ORDER BY Datum;");
    if (!m_qAnstehend)
        m_qAnstehend = NamedSql(m_db, ClassName() + QStringLiteral("-Anstehend"));
    // The early start date keeps overdue entries in the list. The end is exclusive: with today =
    // 45000 and tage = 7 the limit is 45008, so entries due on 45007 are still shown.
    if (tage != 0)
        return OpenOn(m_qAnstehend.get(), sql,
                      {BindDate(QStringLiteral("start"), toDayNumber(QDate(1990, 1, 1))),
                       BindDate(QStringLiteral("ende"), todayDayNumber() + tage + 1)});
    return OpenOn(m_qAnstehend.get(), sql, {});
}

TVXDataSet* TDzoBuchung::QtKreditSonderzahlungen(int kontoId)
{
    return OpenOn(m_tempSql,
                  QStringLiteral("SELECT Valuta, BetragEUR, Art FROM Buchung WHERE (KontoID = :konto) AND (Art IN (30, 32)) AND (Standort > 1) "
                                 "AND (SplittID = 0);"),
                  {BindInt(QStringLiteral("konto"), kontoId)});
}

// Counts the account's rows without further conditions, so provisional bookings and split parts
// are included.
int TDzoBuchung::CountByKonto(int kontoId)
{
    return IntScalar(QStringLiteral("SELECT Count(*) AS AnzahlBuchungen FROM Buchung WHERE KontoID = :konto;"), {BindInt(QStringLiteral("konto"), kontoId)}, 0);
}

// Compares a half-open range instead of equality, so bookings with a time of day count as well:
// 45000.3 looks from 45000 up to, but not including, 45001.
int TDzoBuchung::CountByKontoDatum(int kontoId, double datum)
{
    return IntScalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE (KontoID = :konto) AND (Buchungsdatum >= :von) AND (Buchungsdatum < :bis);"),
                     {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("von"), Tag(datum)), BindDate(QStringLiteral("bis"), Tag(datum) + 1)},
                     0);
}

int TDzoBuchung::CountBuchungenFuerBericht()
{
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    // Without a report object the account list is empty, which the overload below treats as no
    // account filter.
    return CountBuchungenFuerBericht(berichte ? berichte->GetKonto() : QString());
}

// The month sums are used only when they are reported complete; otherwise the bookings themselves
// are counted. The two conditions must stay equivalent, with Teil = 0 standing where SplittID = 0
// does, or the count would depend on which table answered.
int TDzoBuchung::CountBuchungenFuerBericht(const QString& berichtKonten)
{
    // The kept month sums count the bookings too: a few hundred sums instead of every booking.
    QString sql = entities::BuchungMonatSummeVollstaendig(m_db)
                      ? QStringLiteral("SELECT Sum(Anzahl) AS Maxbuchungen FROM BuchungMonatSumme WHERE (Standort = 3) AND (Teil = 0)")
                      : QStringLiteral("SELECT Count(*) AS Maxbuchungen FROM Buchung WHERE (Standort = 3) AND (SplittID = 0)");
    if (!berichtKonten.trimmed().isEmpty())
        sql += QStringLiteral(" AND (KontoID IN %1)").arg(KontenListe(berichtKonten));
    return IntScalar(sql + QLatin1Char(';'), {}, 0);
}

// Tells whether the account already has a booking with this number and code. A database error is
// shown in a message box and also gives false, so callers cannot tell it from "not found".
bool TDzoBuchung::GkBuchungExistiert(int kontoId, int nummer, int code)
{
    try {
        bool gefunden = false;
        // ZAst is searched with the negated number: nummer 17 looks for -17.
        if (OpenBound(m_tempSql, QStringLiteral("SELECT BuchungID, SolZ, Art FROM Buchung WHERE (KontoID = :konto) AND (ZAst = :zast);"),
                      {BindInt(QStringLiteral("konto"), kontoId), BindFloat(QStringLiteral("zast"), -double(nummer))})) {
            const TVXDataSet* d = m_tempSql->GetDataSet();
            for (int r = 0; r < d->RecordCount() && !gefunden; ++r) {
                const int solz = int(d->FieldAt(r, 1).AsFloat());
                // A SolZ other than 0 decides alone; Art is compared only when SolZ is 0. A row
                // with SolZ 5 and Art 7 therefore matches code 5 but not code 7.
                gefunden = solz != 0 ? solz == code : d->FieldAt(r, 2).AsInteger() == code;
            }
        }
        m_tempSql->Close();
        return gefunden;
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("GkBuchungExistiert: SQL!\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
        return false;
    }
}

// The fallback 0 is also the ID that the clearing methods write, so the result does not separate a
// missing booking from one without a category.
int TDzoBuchung::GetKategorieID1ByID(int buchungId)
{
    return IntScalar(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = :id;"), {BindInt(QStringLiteral("id"), buchungId)}, 0);
}

int TDzoBuchung::GetGegenkontoIDByID(int buchungId)
{
    return IntScalar(QStringLiteral("SELECT GegenkontoID FROM Buchung WHERE BuchungID = :id;"), {BindInt(QStringLiteral("id"), buchungId)}, 0);
}

QString TDzoBuchung::GetVerwendungszweckByID(int buchungId)
{
    // An ID of 0 or less gives empty text without a query.
    if (buchungId <= 0)
        return QString();
    QString v;
    // The two purpose fields joined directly, as text (a missing one counts as empty).
    if (OpenBound(m_tempSql,
                  QStringLiteral("SELECT Trim(Nz(Verwendungszweck1bis8, '') || Nz(Verwendungszweck9bis16, '')) FROM Buchung WHERE BuchungID = :id;"),
                  {BindInt(QStringLiteral("id"), buchungId)}))
        v = m_tempSql->GetDataSet()->Field(0).AsString();
    m_tempSql->Close();
    return v;
}

// true means that the query ran, not that a booking was found: without a row the three output
// texts keep what the caller put in. false is returned after an exception, which is logged.
bool TDzoBuchung::GetEmpfaengerDaten(int buchungId, QString& empfaenger, QString& blz, QString& kontonummer)
{
    try {
        if (OpenBound(m_tempSql, QStringLiteral("SELECT Empfaenger, EmpfBLZ, EmpfKontonummer FROM Buchung WHERE BuchungID = :id;"),
                      {BindInt(QStringLiteral("id"), buchungId)})) {
            const TVXDataSet* d = m_tempSql->GetDataSet();
            empfaenger = d->Field(0).AsString();
            blz = d->Field(1).AsString();
            kontonummer = d->Field(2).AsString();
        }
        m_tempSql->Close();
        return true;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TDzoBuchung.GetEmpfaengerDaten"));
        return false;
    }
}

// Removes an account's bookings and the references that other bookings hold to it. The three steps
// share one transaction, so no state is committed in which bookings still name the account as
// counterpart after its own rows are gone.
void TDzoBuchung::DeleteByKonto(int kontoId)
{
    TVXTransaction tx(m_db);
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM Buchung WHERE KontoID = :konto;"), {BindInt(QStringLiteral("konto"), kontoId)});
    entities::StandVerschiebungEntfernen(m_tempSql, kontoId, -1);
    // The account's own rows are already deleted, so this reaches bookings of other accounts. They
    // stay with their amounts but lose the counterpart, their Art and the category of tree 1;
    // trees 2 to 5 are left as they were.
    ExecBound(m_tempSql,
              QStringLiteral("UPDATE Buchung SET GegenkontoID = 0, Art = 0, KategorieID1 = 0, Kategorie1 = 'Keine' WHERE GegenkontoID = :konto;"),
              {BindInt(QStringLiteral("konto"), kontoId)});
    tx.Commit();
    // Reloads the object's own records after the commit, so that deleted or changed bookings do
    // not linger in them.
    Refresh();
}

} // namespace px
