/*
 * Keeps the report definitions stored in table Berichte and draws counts and totals for report
 * filters from monthly sums. A key-value request enters through KvbFunktion, which picks a handler
 * by its Aktion, and the handler leaves RC and RCText in the answer. Many methods work on the
 * dataset's current row, so a Seek has to come first, and several leave the row position or the
 * filter changed. Others send single statements through the shared m_tempSql; what these write
 * goes past the loaded rows, and what they read must be taken before its next use. TBerichtFilter
 * stands apart: it holds a condition with its bound values and applies it or evaluates it.
 */
#include "entities/reports/uDzoBerichte.h"

#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uBuchungMonatSumme.h"
#include "base/AccountTexts.h"
#include "base/IdList.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace px {

using namespace entities;

namespace {

// KvbNewEdit may write these columns a second time, by direct UPDATE after Post. They hold lists
// and free text that can grow past 255 characters.
const QString kLongTextColumns[] = {
    QStringLiteral("BerichtBeschreibung"), QStringLiteral("Empfaenger"), QStringLiteral("Konto"),
    QStringLiteral("Art"), QStringLiteral("Standort"), QStringLiteral("Kategorie1"), QStringLiteral("Kategorie2"),
    QStringLiteral("Kategorie3"), QStringLiteral("Kategorie4"), QStringLiteral("Kategorie5"), QStringLiteral("Mwst"),
    QStringLiteral("Freitext")};

// The request keys of "New" and "Edit", in the order they are taken.
const char* const kKvbColumns[] = {
    "BerichtTitel", "BerichtTyp", "BerichtBeschreibung", "DetailberichtArt", "Felder", "Sort", "Anzeige",
    "Felderbreite", "DiagrammLegende", "b3D", "LegendePosition", "Linienanzeigen", "Restsumme", "BerichtForm",
    "BerichtIcon", "Vertikal", "Horizontal", "Horizontal2", "Datum", "DatumMax", "DatumMin", "Zeitraum", "Datum2",
    "DatumMax2", "DatumMin2", "Zeitraum2", "ArtKonto", "Ansicht", "BetragFilterBuchung", "BetragWaehrung",
    "BetragEinAus", "BetragTyp", "BetragMin", "BetragMax", "Gesamtverlauf", "EmpfaengerFilter", "Empfaenger", "Konto",
    "ZeigeKategorieKeine", "ZeigeUmbuchung", "ZeigeSplitbuchung", "Kategorie1", "Kategorie2", "Kategorie3",
    "Kategorie4", "Kategorie5", "Art", "Standort", "Mwst", "Freitext", "Freitexttyp", "BuchNummerVon",
    "BuchNummerBis", "BerichtSort", "Gestuft", "Marks"};

// Tests the shape of the name, not whether the table has such a column: "Kategorie1" passes, "1a"
// and "a b" do not. Column names cannot be bound as parameters, so UpdateColumn and
// ClearTextColumn check them here before putting them into the statement text.
bool IsKnownColumn(const QString& column)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
    return re.match(column).hasMatch();
}

void SetRC(tKeyValueBearbeitung& answer, int rc, const QString& text)
{
    answer.SetInteger(QStringLiteral("RC"), rc);
    answer.SetString(QStringLiteral("RCText"), text);
}

// The result can be null; callers test it before use.
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

} // namespace

namespace berichte {

// Does not return: it throws, so callers need no branch after it. The quoted text is cut to 80
// characters to keep the message short when a long list is refused.
void Refuse(const QString& what, const QString& text)
{
    throw EVXError(QStringLiteral("EVXDzoError"),
                   QStringLiteral("uDzoBerichte01: %1 des Berichts ist ungültig: \"%2\"").arg(what, text.left(80)));
}

// Turns a stored list into ids. Blank text gives an empty list, " (3,5) " gives 3 and 5, and "3,5"
// without the brackets is refused with an exception.
QList<int> ParsedList(const QString& liste, const QString& column)
{
    QList<int> ids;
    const QString t = liste.trimmed();
    if (t.isEmpty())
        return ids;
    if (!t.startsWith(QLatin1Char('(')) || !t.endsWith(QLatin1Char(')')) || !ParseIdList(t, ids))
        Refuse(column, liste);
    return ids;
}

QString ListSql(const QList<int>& ids)
{
    return FormatIdList(ids);
}

} // namespace berichte

// Counts the bookings of the filter without reading them all: whole months come from
// BuchungMonatSumme, the cut days at either end from Buchung. A result of -1 means that the count
// could not be obtained this way, which is different from 0, a real count of no bookings.
int TBerichtFilter::AnzahlAusSummen(TVXDatabase* db) const
{
    // An empty konten list is accepted just when alleKonten is set, because otherwise there is no
    // account to put into the IN list below. Incomplete monthly sums would give too small a count,
    // so they end the attempt as well.
    if (!zaehlbar || (!alleKonten && konten.isEmpty()) || !entities::BuchungMonatSummeVollstaendig(db))
        return -1;
    // The whole months of the period from the sums; the days of the months it cuts from the bookings.
    double von = -1e9, bis = 1e9;
    QList<std::pair<double, double>> teile;
    // Without a period the wide limits of plus and minus 1e9 stay in place and teile stays empty,
    // so the whole count comes from the sums.
    if (valutaBis > valutaVon) {
        const QDate a = dateFromDayNumber(valutaVon), b = dateFromDayNumber(valutaBis);
        // The date condition must occur word for word in sql, since the partial counts below swap
        // it by text replacement. If it were missing, they would count over the full period.
        if (!a.isValid() || !b.isValid() || datumBedingung.isEmpty() || !sql.contains(datumBedingung))
            return -1;
        // The end day is exclusive. For 15 January to 10 April, von becomes 1 February and bis 1
        // April: February and March come from the sums, while 15 to 31 January and 1 to 9 April go
        // into teile. A start on the first of a month needs no leading part.
        const QDate ersterA(a.year(), a.month(), 1), ersterB(b.year(), b.month(), 1);
        von = toDayNumber(ersterA == a ? a : ersterA.addMonths(1));
        bis = toDayNumber(ersterB);
        // No whole month lies inside. From 15 January to 10 February both limits are 1 February,
        // so the sums have nothing to add.
        if (von >= bis)
            return -1;
        if (valutaVon < von)
            teile.append({valutaVon, von});
        if (bis < valutaBis)
            teile.append({bis, valutaBis});
    }
    QString summen = QStringLiteral("SELECT Sum(Anzahl) FROM BuchungMonatSumme WHERE Teil = 0 AND Monat >= :pxVon AND Monat < :pxBis AND "
                                 "KontoID IN (SELECT KontoID FROM KontoIntern WHERE KontoIntern.Kontotyp <> 601)");
    // The account and location lists are formatted from integers, so they go into the text
    // directly and only the two limits are bound.
    if (!alleKonten)
        summen += QStringLiteral(" AND KontoID IN ") + FormatIdList(konten);
    summen += standorte.isEmpty() ? QStringLiteral(" AND Standort > 1") : QStringLiteral(" AND Standort IN ") + FormatIdList(standorte);
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    if (!OpenBound(q.get(), summen, {BindFloat(QStringLiteral("pxVon"), von), BindFloat(QStringLiteral("pxBis"), bis)}))
        return -1;
    // Sum over no rows yields NULL, which here means no bookings.
    qint64 anzahl = q->GetDataSet()->Field(0).IsNull() ? 0 : q->GetDataSet()->Field(0).AsInteger();
    q->Close();
    // Each part reuses the filter's condition with the date term replaced by its own half-open
    // range. The start is included and the end is not, so a day on the border between a part and
    // the whole months is counted once.
    for (const auto& [tagVon, tagBis] : teile) {
        QString teil = sql;
        teil.replace(datumBedingung, QStringLiteral("(([Buchung].[Valuta]>=:pxTeilVon) AND ([Buchung].[Valuta]<:pxTeilBis))"));
        QList<TBoundValue> werte = params;
        werte << BindFloat(QStringLiteral("pxTeilVon"), tagVon) << BindFloat(QStringLiteral("pxTeilBis"), tagBis);
        if (!OpenBound(q.get(), QStringLiteral("SELECT Count(*) FROM Buchung WHERE ") + teil, werte))
            return -1;
        anzahl += q->GetDataSet()->Field(0).AsInteger();
        q->Close();
    }
    return int(anzahl);
}

// Returns the total in hundredths of a euro, each row rounded before adding so that fractions do
// not build up. An empty optional means the sums cannot answer; 0 is a valid total, also when no
// row matches.
std::optional<std::int64_t> TBerichtFilter::SummeAusSummen(TVXDatabase* db) const
{
    if (!monatsSummen || !entities::BuchungMonatSummeVollstaendig(db))
        return std::nullopt;
    const entities::TMonatsQuelleWerte w = entities::MonatsQuelleWerte(valutaVon, valutaBis);
    QList<TBoundValue> werte = params;
    werte << BindFloat(QStringLiteral("pxMs1"), w.ms1) << BindFloat(QStringLiteral("pxMs2"), w.ms2);
    // The parameter names count from 1 while w.me counts from 0: w.me[0] is bound as pxMe1 and
    // w.me[3] as pxMe4.
    for (int i = 0; i < 4; ++i)
        werte << BindFloat(QStringLiteral("pxMe%1").arg(i + 1), w.me[i]);
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    // Both pieces go in with one arg call, so a percent marker inside the inserted condition is
    // not taken for a placeholder.
    if (!OpenBound(q.get(),
                   QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM %1 WHERE (KontoID NOT IN (SELECT KontoID FROM KontoIntern WHERE "
                                  "KontoTyp = 601)) AND %2")
                       .arg(entities::MonatsQuelle(), sql),
                   werte))
        return std::nullopt;
    const TVXField f = q->GetDataSet()->Field(0);
    return f.IsNull() ? 0 : std::llround(f.AsFloat());
}

// Returns the condition with a plus before the date column, so with column V the term V>=5 becomes
// +V>=5. The comparison gives the same result, but the term is now an expression and no longer a
// bare column, a form for which engines such as SQLite do not use the column's index. Mentions of
// the column outside datumBedingung stay as they are.
QString TBerichtFilter::OhneDatumsIndex() const
{
    if (datumBedingung.isEmpty())
        return sql;
    return QString(sql).replace(datumBedingung, QString(datumBedingung).replace(datumSpalte, QLatin1Char('+') + datumSpalte));
}

// The parameter sql hides the member of the same name: the values go to the statement passed in,
// which must already carry the matching placeholders.
void TBerichtFilter::Bind(TVXSqlBase* sql) const
{
    for (const TBoundValue& v : params)
        sql->SetParam(v.name, v.value, v.type);
}

// Hands the condition over together with its values and then refreshes, so that dzo shows the rows
// of this filter.
void TBerichtFilter::Anwenden(TBaseDzo* dzo) const
{
    std::vector<TVXParam> werte;
    for (const TBoundValue& v : params)
        werte.push_back(TVXParam{v.name, v.type, TVXValue(v.value), true});
    dzo->SetWhere(sql, werte);
    dzo->Refresh();
}

TDzoBerichte::TDzoBerichte(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Berichte"));
    KeyField = QStringLiteral("BerichtID");
    SetLoadByID(false);
}

TDzoBerichte::~TDzoBerichte() = default;

// A NULL in the column reads as 1, the same value InitFields gives a new report.
int TDzoBerichte::GetDatum2()
{
    TVXProp* p = PropByName(QStringLiteral("Datum2"));
    return p->IsNull() ? 1 : p->GetAsInteger();
}

// baum becomes part of the column name, so it has to be 1 to 5, the Kategorie columns used here.
QString TDzoBerichte::GetKategorie(int baum)
{
    return PropByName(QStringLiteral("Kategorie%1").arg(baum))->GetAsString();
}

// Sets the defaults on top of those of the base class. Felder, Sort and Felderbreite match in
// length, with six entries each.
void TDzoBerichte::InitFields()
{
    TStandardDzo::InitFields();
    SetBerichtTyp(3);
    SetFelder(QStringLiteral("(2,4,8,9,23,26)"));
    SetSort(QStringLiteral("(1,0,0,0,0,0)"));
    SetAnzeige(0);
    SetFelderbreite(QStringLiteral("(50,100,100,60,60,60)"));
    SetDiagrammLegende(1);
    Setb3D(false);
    SetLegendePosition(3);
    SetLinienanzeigen(true);
    SetRestsumme(0);
    SetBerichtForm(0);
    SetBerichtIcon(1);
    SetVertikal(0);
    SetHorizontal(7);
    SetHorizontal2(2);
    SetDetailBerichtArt(0);
    SetStandardFilter();
    SetBerichtSort(0);
    SetGestuft(true);
    SetMarks(0);
    SetZeigeKategorieKeine(true);
    SetZeigeSplitbuchung(true);
    SetZeigeUmbuchung(true);
    // The second period is preset here and not in SetStandardFilter, so calling that method alone
    // leaves the second period untouched.
    SetZeitraum2(4);
    SetDatumMin2(0);
    SetDatumMax2(0);
    SetDatum2(1);
    SetAnsicht(0);
    SetArtKonto(0);
}

// Resets the first period, the amount filter and the filter modes in the current row. It does not
// post, and it leaves the lists themselves, such as Konto, Empfaenger and the Kategorie columns,
// as they are.
void TDzoBerichte::SetStandardFilter()
{
    SetDatum(1);
    SetDatumMin(0);
    SetDatumMax(0);
    SetZeitraum(4);
    SetBetragFilterBuchung(false);
    SetBetragWaehrung(QStringLiteral("EUR"));
    SetBetragEinAus(2);
    SetBetragTyp(0);
    SetBetragMin(0);
    SetBetragMax(0);
    SetGesamtverlauf(1);
    SetEmpfaengerFilter(0);
    SetFreitexttyp(QStringLiteral("(1,2,3,4)"));
}

// ---------------------------------------------------------------- action entry point

void TDzoBerichte::KvbFunktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    answer.Clear();
    // Stays as the answer if Aktion matches none of the names below; a handler replaces it with
    // its own result.
    SetRC(answer, -1, QStringLiteral("ungültiger Funktionsaufruf"));
    // "Bericht" deletes whole reports, while "Konto", "Empfaenger" and "Kategorie" cut ids out of
    // the reports that list them.
    const QString aktion = request.GetString(QStringLiteral("Aktion"));
    if (aktion == QLatin1String("New"))
        KvbNewEdit(request, answer, true);
    else if (aktion == QLatin1String("Edit"))
        KvbNewEdit(request, answer, false);
    else if (aktion == QLatin1String("Bericht"))
        KvbBericht(request, answer);
    else if (aktion == QLatin1String("Konto"))
        KvbRemove(request, answer, QStringLiteral("Konto"));
    else if (aktion == QLatin1String("Empfaenger"))
        KvbRemove(request, answer, QStringLiteral("Empfaenger"));
    else if (aktion == QLatin1String("Kategorie"))
        KvbRemove(request, answer, QStringLiteral("Kategorie"));
}

// Creates a report or changes the current one. For an edit the caller must already have moved to
// the report: the row is taken from GetID, and a BerichtID in the request is not looked at.
void TDzoBerichte::KvbNewEdit(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer, bool neu)
{
    if (neu) {
        if (!request.KeyExists(QStringLiteral("BerichtTitel")) || !request.KeyExists(QStringLiteral("BerichtTyp"))) {
            SetRC(answer, -1, QStringLiteral("Es muss ein Berichttitel und ein Berichttyp vergeben sein!"));
            return;
        }
        if (request.GetString(QStringLiteral("BerichtTitel")).isEmpty()) {
            SetRC(answer, -1, QStringLiteral("Ungültiger Berichttitel"));
            return;
        }
    }
    try {
        if (neu)
            New();
        // Read before Post because the direct updates, the Seek and the answer further down all
        // refer to this row.
        const int id = GetID();
        for (const char* c : kKvbColumns) {
            const QString name = QString::fromLatin1(c);
            TVXProp* p = PropByName(name);
            if (!neu) {
                // Matches DatumMin, DatumMax, DatumMin2 and DatumMax2, but not Datum or Datum2.
                const bool eigenerZeitraum = name.startsWith(QLatin1String("DatumM"));
                if (eigenerZeitraum && name.endsWith(QLatin1Char('2'))) {
                    // On an edit, explicit dates count only with period 11. The period in the
                    // request goes before the stored one, because Zeitraum2 comes after its dates
                    // in kKvbColumns and has not been set yet. A request with DatumMin2 and
                    // Zeitraum2=4 therefore leaves DatumMin2 unchanged.
                    if (request.GetIntegerDef(QStringLiteral("Zeitraum2"), GetZeitraum2()) != 11)
                        continue;
                } else if (eigenerZeitraum) {
                    // The first period follows the same rule, except that reports of type 20 take
                    // its dates whatever the period is.
                    if (request.GetIntegerDef(QStringLiteral("Zeitraum"), GetZeitraum()) != 11
                        && request.GetIntegerDef(QStringLiteral("BerichtTyp"), GetBerichtTyp()) != 20)
                        continue;
                }
            }
            // A key that is absent leaves its property alone, so an edit can carry just the fields
            // it changes.
            if (!request.KeyExists(name))
                continue;
            // The type of the property decides how the text is read. Numbers and dates pass their
            // present value as the default; dates travel as floating-point day numbers.
            switch (p->GetVarType()) {
            case TVXValueType::Text:
                p->SetAsString(request.GetString(name));
                break;
            case TVXValueType::Integer:
                p->SetAsInteger(request.GetIntegerDef(name, p->GetAsInteger()));
                break;
            case TVXValueType::Boolean:
                p->SetAsBoolean(request.GetBoolean(name));
                break;
            case TVXValueType::Float:
                p->SetAsFloat(request.GetFloat(name, p->GetAsFloat()));
                break;
            case TVXValueType::DateTime:
                p->SetAsDateTime(request.GetFloat(name, p->GetAsDateTime()));
                break;
            }
        }
        // InitFields presets period 4 but leaves its dates at 0. If the request names no period,
        // the real start and end dates are worked out here so that the new report is stored with
        // them.
        if (neu && GetBerichtTyp() == 3) {
            if (!request.KeyExists(QStringLiteral("Zeitraum"))) {
                SetZeitraum(4);
                SetDatumMin(ZeitraumDatum(4, true));
                SetDatumMax(ZeitraumDatum(4, false));
            }
            if (!request.KeyExists(QStringLiteral("Zeitraum2"))) {
                SetZeitraum2(4);
                SetDatumMin2(ZeitraumDatum(4, true));
                SetDatumMax2(ZeitraumDatum(4, false));
            }
        }
        Post();
        // Long lists pass by statement; an edit leaves the lists it does not carry as they are.
        for (const QString& col : kLongTextColumns) {
            const bool has = request.KeyExists(col);
            if (!has && !neu)
                continue;
            const QString v = request.GetString(col);
            // Post has already stored values of 1 to 255 characters. What remains is a longer
            // value, an empty one, or a column that a new report's request does not mention: a
            // list of 300 characters is written here, one of 40 is not.
            if (!has || v.isEmpty() || v.size() > 255)
                UpdateColumn(id, col, v);
        }
        // The updates above went past the dataset, so the row is found again and reloaded to show
        // them.
        Seek(id);
        Refresh();
        if (id < 1) {
            SetRC(answer, -1, QStringLiteral("Bericht konnte nicht angelegt werden"));
            return;
        }
        SetRC(answer, 0, QStringLiteral("Bericht erfolgreich angelegt"));
        answer.SetInteger(QStringLiteral("BerichtID"), id);
    } catch (const std::exception&) {
        SetRC(answer, -1, QStringLiteral("Exception beim Anlegen des Berichtes"));
    }
}

// A report hidden by the current filter could not be found, so the filter is dropped first. It is
// not put back afterwards.
void TDzoBerichte::SeekFilterFree(int berichtId)
{
    if (!Where().isEmpty())
        SetWhere(QString());
    Seek(berichtId);
}

// Deletes the reports listed as BerichtID 1, 2, 3 and so on, stopping at the first missing index.
// Each entry gets its own RC, and a failure does not stop the rest: for the ids 5, 0 and 7, with 5
// and 7 present, the second entry reports -1 and so does the overall RC.
void TDzoBerichte::KvbBericht(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    bool alle = true;
    for (int i = 1; request.KeyExistsIdx(QStringLiteral("BerichtID"), i); ++i) {
        const int id = request.GetIntegerIdx(QStringLiteral("BerichtID"), i);
        if (id <= 0) {
            answer.SetIntegerIdx(QStringLiteral("RC"), -1, i);
            answer.SetStringIdx(QStringLiteral("RCText"), QStringLiteral("Zu löschender Bericht nicht gefunden"), i);
            alle = false;
            continue;
        }
        // Lifts the filter so that hidden reports can be deleted too; Delete acts on the current
        // row and must follow a successful Seek.
        SetWhere(QString());
        if (!Seek(id)) {
            answer.SetIntegerIdx(QStringLiteral("RC"), -1, i);
            answer.SetStringIdx(QStringLiteral("RCText"),
                                QStringLiteral("Bericht-ID %1 konnte nicht gefunden werden").arg(id), i);
            alle = false;
            continue;
        }
        Delete();
        answer.SetIntegerIdx(QStringLiteral("RC"), 0, i);
        answer.SetStringIdx(QStringLiteral("RCText"), QStringLiteral("Bericht erfolgreich gelöscht"), i);
    }
    if (alle)
        SetRC(answer, 0, QStringLiteral("Berichte erfolgreich gelöscht"));
    else
        SetRC(answer, -1, QStringLiteral("Mind. 1 Bericht nicht gelöscht"));
}

void TDzoBerichte::KvbRemove(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer, const QString& column)
{
    if (RemoveIdFromReports(request, column))
        SetRC(answer, 0, QStringLiteral("Berichte erfolgreich gelöscht und modifiziert"));
    else
        SetRC(answer, -1, QStringLiteral("Mind. 1 Bericht nicht gelöscht oder modifiziert"));
}

// Cuts each CutID out of the id lists of all reports. The result is false for an unsupported
// column or an id below 1; the remaining ids are still handled, and a row skipped by the catch
// does not change the result.
bool TDzoBerichte::RemoveIdFromReports(const tKeyValueBearbeitung& request, const QString& column)
{
    QStringList spalten;
    if (column == QLatin1String("Kategorie")) {
        for (int b = 1; b <= 5; ++b)
            spalten << QStringLiteral("Kategorie%1").arg(b);
    } else if (column == QLatin1String("Konto") || column == QLatin1String("Empfaenger")) {
        // Only these fixed names reach the statement text below, where the column is inserted
        // directly.
        spalten << column;
    } else {
        return false;
    }
    const int merk = GetActive() && !GetEof() ? GetID() : -1;
    bool ok = true;
    for (int i = 1; request.KeyExistsIdx(QStringLiteral("CutID"), i); ++i) {
        const int id = request.GetIntegerIdx(QStringLiteral("CutID"), i);
        if (id <= 0) {
            ok = false;
            continue;
        }
        if (column == QLatin1String("Konto")) {
            // Reports of types 3, 8 and 4 that hold nothing but this account are deleted: for
            // account 7 that means "(7)", while "(7,9)" merely loses the 7. This must run before
            // the cutting, which would change the very text compared here.
            SetWhere(QStringLiteral("(BerichtTyp IN (3,8,4)) AND (Konto = '(%1)')").arg(id));
            First();
            // There is no Next here: the loop relies on Delete moving on to the following row.
            while (!GetEof())
                Delete();
        }
        for (const QString& spalte : spalten) {
            SetWhere(QStringLiteral("(%1 <> '')").arg(spalte));
            for (First(); !GetEof(); Next()) {
                try {
                    const QString liste = PropByName(spalte)->GetAsString();
                    if (!IdInList(liste, id))
                        continue;
                    // The row is remembered and sought again after Post, so that Next goes on from
                    // it even if posting moved the position.
                    const int row = GetID();
                    Edit();
                    PropByName(spalte)->SetAsString(RemoveIdFromList(liste, id));
                    Post();
                    Seek(row);
                } catch (const std::exception&) {
                    // A row with an unreadable list stays as it is; the others are still cleaned.
                    Refresh();
                }
            }
        }
    }
    // Ends with no filter at all, whichever one was set before; only the row position is sought
    // again.
    SetWhere(QString());
    if (merk > 0)
        Seek(merk);
    return ok;
}

// ---------------------------------------------------------------- single statements

void TDzoBerichte::UpdateColumn(int berichtId, const QString& column, const QString& value)
{
    // The text "-1" is a marker for leaving the column unchanged, so it can never be stored
    // through this method.
    if (value == QLatin1String("-1"))
        return;
    if (!IsKnownColumn(column))
        berichte::Refuse(QStringLiteral("Spalte"), column);
    // The value is bound, so quotes in it need no escaping. Loaded rows show the change only after
    // a Refresh.
    ExecBound(m_tempSql, QStringLiteral("UPDATE Berichte SET %1 = :wert WHERE BerichtID = :id").arg(column),
              {BindText(QStringLiteral("wert"), value), BindInt(QStringLiteral("id"), berichtId)});
}

// Stores an empty string, whereas ClearKategorieSpalte stores NULL. The test for <> '' in
// RemoveIdFromReports passes over both.
void TDzoBerichte::ClearTextColumn(int berichtId, const QString& column)
{
    if (!IsKnownColumn(column))
        berichte::Refuse(QStringLiteral("Spalte"), column);
    ExecBound(m_tempSql, QStringLiteral("UPDATE Berichte SET %1 = '' WHERE BerichtID = :id").arg(column),
              {BindInt(QStringLiteral("id"), berichtId)});
}

void TDzoBerichte::ClearKategorieSpalte(int baum)
{
    if (baum < 1 || baum > 5)
        return;
    // There is no WHERE, so this empties the category column in every report.
    ExecTemp(QStringLiteral("Update Berichte set Kategorie%1=NULL;").arg(baum));
}

// Gives 0 when the query cannot be opened. With several reports of one type it takes the first row
// returned, in no defined order.
int TDzoBerichte::GetBerichtIDByTyp(int typ)
{
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT BerichtID FROM Berichte WHERE (BerichtTyp=:typ);"),
                   {BindInt(QStringLiteral("typ"), typ)}))
        return 0;
    return m_tempSql->GetDataSet()->Field(0).AsInteger();
}

// berichtId is set even when the Seek fails, so callers should go by the return value.
bool TDzoBerichte::SeekByTyp(int typ, int& berichtId)
{
    berichtId = GetBerichtIDByTyp(typ);
    return Seek(berichtId);
}

// Group 1 stands for a fixed set of report types, and groups 3 and 4 are themselves the type
// number. With other values the title alone decides.
bool TDzoBerichte::SeekByTitel(const QString& titel, int gruppe)
{
    QString sql = QStringLiteral("SELECT BerichtID FROM Berichte WHERE (Berichttitel = :titel)");
    if (gruppe == 1)
        sql += QStringLiteral(" AND (Berichttyp IN (1,2,6,50,51,52,53,57,54,55,56,7))");
    else if (gruppe == 3 || gruppe == 4)
        sql += QStringLiteral(" AND (Berichttyp=%1)").arg(gruppe);
    if (!OpenBound(m_tempSql, sql + QLatin1Char(';'), {BindText(QStringLiteral("titel"), titel)}))
        return false;
    return Seek(m_tempSql->GetDataSet()->Field(0).AsInteger());
}

// Returns the single account of a type 4 report, otherwise 0. "(17)" gives 17; "(17,18)" gives 0,
// because what is left after removing the brackets is not one number.
int TDzoBerichte::GetDepotKontoID(int berichtId)
{
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT BerichtTyp, Konto FROM Berichte WHERE BerichtID = :id"),
                   {BindInt(QStringLiteral("id"), berichtId)}))
        return 0;
    if (m_tempSql->GetDataSet()->Field(0).AsInteger() != 4)
        return 0;
    QString t = m_tempSql->GetDataSet()->Field(1).AsString();
    // If the bracket is absent, the count of 0 makes remove do nothing, although indexOf returned
    // -1.
    t.remove(t.indexOf(QLatin1Char('(')), t.contains(QLatin1Char('(')) ? 1 : 0);
    t.remove(t.indexOf(QLatin1Char(')')), t.contains(QLatin1Char(')')) ? 1 : 0);
    bool ok = false;
    const int id = t.trimmed().toInt(&ok);
    return ok && id > 0 ? id : 0;
}

namespace {

// Blank text plus 5 gives "(5)", and "(3,4)" plus 5 gives "(3,4,5)". Duplicates are not looked
// for, so callers ask ListHolds first.
QString AppendId(const QString& liste, int id)
{
    if (liste.trimmed().isEmpty())
        return QStringLiteral("(%1)").arg(id);
    QString t = liste;
    const qsizetype p = t.lastIndexOf(QLatin1Char(')'));
    if (p < 0)
        return t + QStringLiteral(",%1)").arg(id);
    return t.left(p) + QStringLiteral(",%1)").arg(id);
}

// Blank or unreadable lists count as not holding the id, so RemoveKontoFromBlock passes over such
// a row instead of failing on it.
bool ListHolds(const QString& liste, int id)
{
    try {
        return !liste.trimmed().isEmpty() && IdInList(liste, id);
    } catch (const EConvertError&) {
        return false;
    }
}

const QString kBlockHinweis = QStringLiteral(
    "Das Konto/Depot wurde in einem nicht sichtbaren Block erstellt.\r\nZur Anzeige des Kontos/Depots auf der "
    "Startseite wählen Sie \r\nStartseite anpassen und verschieben das Konto/Depot \r\nin einen sichtbaren Block.");

} // namespace

// Enters an account in the Konto list of the report that serves as the block for its account type.
// With hinweis set, the user is told when that block is not visible.
void TDzoBerichte::AddKontoToBlock(bool hinweis, int kontoId)
{
    TDzoKontoIntern* konten = Konten();
    if (!konten)
        return;
    // The account object is shared globally, so its position is noted here and sought again at the
    // end.
    const int kontoMerk = konten->GetActive() && !konten->GetEof() ? konten->GetID() : -1;
    if (!konten->Seek(kontoId))
        return;
    const int block = GetBlockTypByKontoTyp(konten->GetKontoTyp());
    if (OpenBound(m_tempSql, QStringLiteral("SELECT BerichtID,Anzeige FROM Berichte WHERE (BerichtTyp=:typ);"),
                  {BindInt(QStringLiteral("typ"), block)})) {
        // Both values are copied out at once because m_tempSql may be used again by other calls.
        const int id = m_tempSql->GetDataSet()->Field(0).AsInteger();
        const int anzeige = m_tempSql->GetDataSet()->Field(1).AsInteger();
        if (hinweis && anzeige == 0)
            MsgBox(kBlockHinweis, mtInformation, mbOk);
        QString filter;
        // The block may be missing from the rows loaded under the current filter. The filter is
        // then saved, lifted for a second Seek and put back at the end; an empty saved filter
        // means there is nothing to restore.
        if (!Seek(id)) {
            filter = Where();
            SetWhere(QString());
            Refresh();
            if (hinweis)
                MsgBox(kBlockHinweis, mtInformation, mbOk);
            Seek(id);
        }
        // The comparison of ids stands in for the untested result of the second Seek, so that no
        // other report is changed. ListHolds prevents a duplicate entry.
        if (GetID() == id && !ListHolds(GetKonto(), kontoId)) {
            SetKonto(AppendId(GetKonto(), kontoId));
            Post();
        }
        if (!filter.isEmpty()) {
            SetWhere(filter);
            Refresh();
        }
    }
    if (kontoMerk > 0)
        konten->Seek(kontoMerk);
}

void TDzoBerichte::AddNeuesKonto(int berichtId, int kontoId)
{
    TDzoKontoIntern* konten = Konten();
    if (!konten)
        return;
    const int kontoMerk = konten->GetActive() && !konten->GetEof() ? konten->GetID() : -1;
    // The order matters: Seek(berichtId) has to make the report current before GetKonto reads its
    // list. Accounts of type Punktekonto are not entered.
    if (konten->Seek(kontoId) && konten->GetKontoTyp() != KontoTyp::Punktekonto && Seek(berichtId)
        && !ListHolds(GetKonto(), kontoId)) {
        SetKonto(AppendId(GetKonto(), kontoId));
        Post();
    }
    if (kontoMerk > 0)
        konten->Seek(kontoMerk);
}

// Looks only through the rows loaded under the current filter and changes the first report of type
// 6 that lists the account. It returns straight after Post, leaving that report as the current
// row.
void TDzoBerichte::RemoveKontoFromBlock(int kontoId)
{
    for (First(); !GetEof(); Next()) {
        if (GetBerichtTyp() == 6 && ListHolds(GetKonto(), kontoId)) {
            const QString neu = RemoveIdFromList(GetKonto(), kontoId);
            Edit();
            SetKonto(neu);
            Post();
            return;
        }
    }
}

int TDzoBerichte::CountAnsicht7()
{
    OpenTemp(QStringLiteral("SELECT Count(1) FROM Berichte WHERE Ansicht=7"));
    return m_tempSql->GetDataSet()->Field(0).AsInteger();
}

// Only a value of 0, which AddKontoToBlock treats as hidden, is raised to 1000; another position
// is kept. The dataset needs a Refresh to show the change.
void TDzoBerichte::ShowBerichtTyp53()
{
    if (OpenTemp(QStringLiteral("SELECT Anzeige FROM Berichte WHERE (BerichtTyp=53);"))
        && m_tempSql->GetDataSet()->Field(0).AsInteger() == 0)
        ExecTemp(QStringLiteral("UPDATE Berichte SET Anzeige=1000 WHERE BerichtTyp=53"));
}

} // namespace px
