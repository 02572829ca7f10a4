/*
 * Holds the rules and database steps behind the category pages. One part works on values alone:
 * column captions, chart range, name and cycle checks, and the periods of the cash-flow table.
 * LadeCashFlow fetches categories and sums for these periods, CashFlowZeilen accumulates them over
 * the tree, and EntferneNullZeilen can then thin out the rows. Deleting and saving run in one
 * transaction each, across the table objects gathered in TObjekte; their result carries a code, 0
 * for success, and a message.
 */
#include "bookings/categories/uKategorienLogik.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/financing/uKreditKonten.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/rules/uDzoRegeln.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/uDzoSql.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>

namespace px::bookings {

int KategorienLayoutZeile(int baum) { return std::abs(baum) == 1 ? 23 : 24; }

QString SpaltenPraefix(int spalte, const QString& caption, int baum)
{
    const bool zuordnung = spalte >= KatSpalte::Steuer && spalte <= KatSpalte::MwStSatz;
    if (!zuordnung)
        return caption;
    QString bare = caption;
    // All leading underscores are removed before one is put back, so a caption that is passed
    // through repeatedly does not collect them. "Steuer" and "_Steuer" both give "_Steuer" for
    // tree 2 and "Steuer" for tree 1.
    while (bare.startsWith(QLatin1Char('_')))
        bare.remove(0, 1);
    return std::abs(baum) == 1 ? bare : QStringLiteral("_") + bare;
}

// Adds a tenth to the smallest and largest amount and keeps 0 within the range. Amounts -50 and 20
// give -55 to 22; 20 and 40 give 0 to 44, and an empty list gives 0 to 0.
TAchse KategorieAchse(const std::vector<double>& betraege)
{
    double lo = betraege.empty() ? 0 : betraege.front(), hi = lo;
    for (double b : betraege) {
        lo = std::min(lo, b);
        hi = std::max(hi, b);
    }
    // Rounded to cents so 1.1 x 20 gives 22, not 22.000000000000004.
    const auto cent = [](double v) { return double(std::llround(v * 100)) / 100.0; };
    return {std::min(0.0, cent(1.1 * lo)), std::max(0.0, cent(1.1 * hi))};
}

// "Keine" is refused in any letter case, as is a blank name. The previous name then comes back
// with false, so the caller can put it back in place.
TNamensPruefung PruefeKategorienamen(const QString& text, const QString& vorher)
{
    const QString name = text.trimmed();
    if (name.isEmpty() || name.toUpper() == QLatin1String("KEINE"))
        return {vorher, false};
    return {name, true};
}

// Walks from the new parent up to the root and looks for the category being moved. With 3 below 2
// below 1, moving 1 below 3 visits 3, 2, 1 and returns true. parentVon must give a negative number
// for a top-level category, or the walk does not end there.
bool WaereZyklus(int id, int neuerParent, const std::function<int(int)>& parentVon)
{
    std::set<int> gesehen;
    for (int p = neuerParent; p >= 0; p = parentVon(p)) {
        if (p == id)
            return true;
        // A loop already in the data ends the walk instead of hanging it.
        if (!gesehen.insert(p).second)
            return true;
    }
    return false;
}

// ---- cash-flow periods ----

namespace {

const char* const kMonate[] = {"Januar ", "Februar ", "März ", "April ", "Mai ", "Juni ",
                               "Juli ", "August ", "September ", "Oktober ", "November ", "Dezember "};

// Month index start + offset reduced by whole years; a remainder of 0 is December of the year before.
QDate MonatsAnfangVon(int startMonat, int startJahr, int offset)
{
    // Start month 11 with offset 3 gives 14, which becomes February of the next year.
    int m = startMonat + offset;
    int j = startJahr;
    while (m > 12) {
        m -= 12;
        ++j;
    }
    if (m <= 0) {
        m += 12;
        --j;
    }
    return QDate(j, m, 1);
}

// Counts calendar months and ignores the days: 31 January to 1 February is 1. The result is
// negative when b lies in an earlier month than a.
int MonateZwischen(const QDate& a, const QDate& b) { return (b.year() * 12 + b.month()) - (a.year() * 12 + a.month()); }

// The first month of the quarter: 5 gives 4, 12 gives 10.
int QuartalsMonat(int monat) { return ((monat - 1) / 3) * 3 + 1; }

} // namespace

// k counts quarters from the start, which should be the first month of one. From October 2023, k =
// 1 gives month 13, that is January 2024, and so "1.Quartal 2024".
QString QuartalText(int k, int startMonat, int startJahr)
{
    const QDate d = MonatsAnfangVon(startMonat, startJahr, 3 * k);
    return QStringLiteral("%1.Quartal %2").arg((d.month() - 1) / 3 + 1).arg(d.year());
}

QString MonatText(int k, int startMonat, int startJahr)
{
    const QDate d = MonatsAnfangVon(startMonat, startJahr, k);
    // The month names end with a blank, so the year can follow directly.
    return QString::fromUtf8(kMonate[d.month() - 1]) + QString::number(d.year());
}

// Builds the consecutive columns of the cash-flow table between the first and last booking date.
// In each branch n is the index of the last period, not the count, and it is at least 1, so there
// are two periods or more. An art below 2 means years, and one above 3 the last months.
TPerioden CashFlowPerioden(int art, const QDate& erste, const QDate& letzte)
{
    TPerioden out;
    if (art < 2)
        art = 1;
    const int y2 = letzte.year();
    if (art == 1) {
        out.suffix = QStringLiteral(" (Alle Jahre)");
        out.rechtsbuendig = true;
        // At most eleven years are shown: for 2010 to 2024, start is 2014 and n is 10. When both
        // dates fall in 2024, the list holds 2024 and 2025.
        const int start = std::max(erste.year(), y2 - 10);
        const int n = std::max(1, y2 - start);
        for (int k = 0; k <= n; ++k)
            out.liste.push_back({QDate(start + k, 1, 1), QDate(start + k, 12, 31), QString::number(start + k)});
        return out;
    }
    QDate start, ende;
    int n = 1, schritt = 1;
    if (art == 2) {
        out.suffix = QStringLiteral(" (Alle Quartale)");
        start = QDate(std::max(erste.year(), y2 - 10), QuartalsMonat(erste.month()), 1);
        ende = QDate(y2, QuartalsMonat(letzte.month()), 1);
        // Both ends are quarter starts, so the distance is a multiple of 3. February 2023 to
        // August 2024 becomes January 2023 to July 2024, 18 months, and n is 6.
        n = std::max(1, int(std::lround(MonateZwischen(start, ende) / 3.0)));
        schritt = 3;
    } else if (art == 3) {
        out.suffix = QStringLiteral(" (Alle Monate)");
        start = QDate(std::max(erste.year(), y2 - 5), erste.month(), 1);
        ende = QDate(y2, letzte.month(), 1);
        n = std::max(1, MonateZwischen(start, ende));
    } else {
        out.suffix = QStringLiteral(" (Die letzten 12 Monate)");
        ende = QDate(y2, letzte.month(), 1);
        // 360 days before the first of a month is the 6th or 7th of the same month a year earlier.
        // Setting the day to 1 thus gives a start exactly one year before ende, and n is 12.
        const QDate vor = ende.addDays(-360);
        start = QDate(vor.year(), vor.month(), 1);
        n = std::max(1, MonateZwischen(start, ende));
    }
    for (int k = 0; k <= n; ++k) {
        const QDate von = MonatsAnfangVon(start.month(), start.year(), schritt * k);
        // The last day is found from the start of the next period, which covers months of
        // different length and leap years: February 2024 ends on the 29th.
        const QDate bis = von.addMonths(schritt).addDays(-1);
        // The text functions get k and not the month offset, because QuartalText multiplies by 3
        // itself.
        out.liste.push_back({von, bis, art == 2 ? QuartalText(k, start.month(), start.year()) : MonatText(k, start.month(), start.year())});
    }
    return out;
}

std::vector<TCashFlowZeile> CashFlowZeilen(const std::vector<TKategorieEintrag>& kategorien,
                                           const std::vector<std::vector<std::pair<int, double>>>& summenJePeriode)
{
    TAddTreeList liste;
    std::vector<TCashFlowZeile> zeilen;
    std::set<int> eltern;
    // The parents are collected over all rows first, so that the flag for having children does not
    // depend on the order of the list.
    for (const TKategorieEintrag& k : kategorien) {
        liste.AddOrUpdate(k.name, k.id, k.parent, 0);
        eltern.insert(k.parent);
    }
    for (const TKategorieEintrag& k : kategorien)
        zeilen.push_back({k.name, k.id, k.parent, eltern.count(k.id) > 0, {}});
    for (const auto& summen : summenJePeriode) {
        // One list serves all periods. Its values must be reset before the next sums are set, and
        // accumulated before they are read, or amounts of the previous period would mix in.
        liste.ResetValues();
        for (const auto& [id, betrag] : summen)
            liste.SetValueByID(id, betrag);
        liste.Accumulate();
        for (TCashFlowZeile& z : zeilen)
            z.werte.push_back(double(std::llround(liste.GetSummeByID(z.id) * 100)) / 100.0);
    }
    return zeilen;
}

std::vector<TCashFlowZeile> LadeCashFlow(int baum, const TPerioden& perioden)
{
    std::vector<TKategorieEintrag> kategorien;
    std::vector<std::vector<std::pair<int, double>>> summen;
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    if (!GlobalDatabase || !buchung)
        return {};
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (entities::OpenBound(q.get(),
                            QStringLiteral("SELECT KategorieID, SortierID, Kategoriename FROM Kategorie WHERE BaumID = :baum ORDER BY KategorieID"),
                            {entities::BindInt(QStringLiteral("baum"), baum)})) {
        const TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r)
            kategorien.push_back({d->FieldAt(r, 2).AsString(), d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsInteger()});
    }
    // The rows have been copied out of the data set by now; d must not be used after this.
    q->Close();
    for (const TPeriode& p : perioden.liste) {
        std::vector<std::pair<int, double>> s;
        if (TVXDataSet* d = buchung->QtKategorieSummen(baum, toDayNumber(p.von), toDayNumber(p.bis)))
            for (int r = 0; r < d->RecordCount(); ++r)
                s.emplace_back(d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsFloat());
        buchung->GetTempSql()->Close();
        // A period without a result still adds an empty list, so the value at index i of a row
        // belongs to the period at index i.
        summen.push_back(std::move(s));
    }
    return CashFlowZeilen(kategorien, summen);
}

// Keeps a row when one of its values is not 0 in cents, along with all its ancestors. A parent
// whose children have 50 and -50 sums to 0 but stays. An amount of 0.004 counts as 0.
void EntferneNullZeilen(std::vector<TCashFlowZeile>& zeilen)
{
    QHash<int, int> parentVon;
    for (const TCashFlowZeile& z : zeilen)
        parentVon.insert(z.id, z.parent);
    std::set<int> bleibt;
    for (const TCashFlowZeile& z : zeilen) {
        const bool nichtNull = std::any_of(z.werte.begin(), z.werte.end(), [](double v) { return std::llround(v * 100) != 0; });
        if (!nichtNull)
            continue;
        // Children of a branch that sums to 0 keep their parent row.
        for (int id = z.id; id >= 0 && bleibt.insert(id).second;)
            id = parentVon.value(id, -1);
    }
    zeilen.erase(std::remove_if(zeilen.begin(), zeilen.end(), [&](const TCashFlowZeile& z) { return !bleibt.count(z.id); }), zeilen.end());
}

// ---- delete and save ----

namespace {

// The pointers are looked up when the struct is created and may be null, so Da must be asked
// before they are used.
struct TObjekte {
    TDzoKategorie* kategorie = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    TDzoBuchung* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    TDZOTermine* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
    TDzoRegeln* regeln = GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln);
    TDzoBerichte* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    bool Da() const { return GlobalDatabase && kategorie && buchung && termine && regeln && berichte; }
};

const QString kKeineDatenbank = QStringLiteral("Es ist keine Datenbank geöffnet.");

// The table objects read their rows again after a rollback took back what they had written.
void NeuLesen(const TObjekte& o)
{
    o.kategorie->SetWhere(QString());
    o.kategorie->First();
}

} // namespace

// Asks for the IDs of the branch, deletes those categories, then removes them from bookings,
// schedules, rules and reports. A code other than 0 from the first or last table step rolls
// everything back. The IDs stay in the result even then, so callers have to look at rc and not at
// ids.
TLoeschErgebnis LoescheKategorie(int baum, int kategorieId, const std::function<void(const QString&)>& nachSchritt)
{
    TLoeschErgebnis out;
    const TObjekte o;
    if (!o.Da())
        return {-1, kKeineDatenbank, {}};
    // The callback runs while the transaction is open. An std::exception thrown from it ends up in
    // the handler below, just like a database error.
    const auto schritt = [&](const char* name) {
        if (nachSchritt)
            nachSchritt(QString::fromLatin1(name));
    };
    try {
        TVXTransaction tx(GlobalDatabase);
        tKeyValueBearbeitung req, ans;
        req.AddString(QStringLiteral("Aktion"), QStringLiteral("GetSubIDs"));
        req.AddInteger(QStringLiteral("KategorieID"), kategorieId);
        o.kategorie->KvbFunktion(req, ans);
        // The answer numbers its keys from 1 and the first missing number ends the list; the
        // requests further down count in the same way.
        for (int i = 1; ans.KeyExistsIdx(QStringLiteral("KategorieID"), i); ++i)
            out.ids.push_back(ans.GetIntegerIdx(QStringLiteral("KategorieID"), i));

        tKeyValueBearbeitung del, delAns;
        del.AddString(QStringLiteral("Aktion"), QStringLiteral("Delete"));
        for (size_t i = 0; i < out.ids.size(); ++i)
            del.AddIntegerIdx(QStringLiteral("KategorieID"), out.ids[i], int(i) + 1);
        del.AddInteger(QStringLiteral("BaumID"), baum);
        o.kategorie->KvbFunktion(del, delAns);
        // An answer without RC counts as a failure because of the default of -1.
        out.rc = delAns.GetIntegerDef(QStringLiteral("RC"), -1);
        if (out.rc != 0) {
            out.rcText = delAns.GetString(QStringLiteral("RCText"));
            tx.Rollback();
            NeuLesen(o);
            return out;
        }
        schritt("Kategorie");
        for (int id : out.ids) {
            o.buchung->ClearKategorieByID(baum, id);
            schritt("Buchung");
            o.termine->ClearKategorieByID(baum, id);
            schritt("Termine");
            o.regeln->DeleteByKategorieID(id);
            schritt("Regeln");
            // The interest and repayment categories of the accounts are cleared for tree 1 only.
            if (baum == 1) {
                entities::ClearZinskategorie(GlobalDatabase, id);
                entities::ClearTilgungskategorie(GlobalDatabase, id);
                schritt("KontoIntern");
            }
        }
        tKeyValueBearbeitung ber, berAns;
        ber.AddString(QStringLiteral("Aktion"), QStringLiteral("Kategorie"));
        for (size_t i = 0; i < out.ids.size(); ++i)
            ber.AddIntegerIdx(QStringLiteral("CutID"), out.ids[i], int(i) + 1);
        o.berichte->KvbFunktion(ber, berAns);
        out.rc = berAns.GetIntegerDef(QStringLiteral("RC"), -1);
        if (out.rc != 0) {
            out.rcText = berAns.GetString(QStringLiteral("RCText"));
            tx.Rollback();
            NeuLesen(o);
            return out;
        }
        schritt("Berichte");
        tx.Commit();
    } catch (const std::exception& e) {
        // The IDs may already be filled here, so the code is what marks the failure.
        out.rc = -1;
        out.rcText = QStringLiteral("Die Kategorie wurde nicht gelöscht:\r\n") + QString::fromUtf8(e.what());
        NeuLesen(o);
    }
    return out;
}

// Writes the category and, when umbenennen is set, passes the new name on to bookings and
// schedules in the same transaction, so both succeed or neither. The code is the one from the Edit
// action, or -1 when no database is open or an exception ended the work.
TSpeichernErgebnis SpeichereKategorie(const TKategorieDaten& daten, bool umbenennen)
{
    const TObjekte o;
    if (!o.Da())
        return {-1, kKeineDatenbank};
    try {
        TVXTransaction tx(GlobalDatabase);
        tKeyValueBearbeitung req, ans;
        req.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
        req.AddInteger(QStringLiteral("KategorieID"), daten.id);
        req.AddInteger(QStringLiteral("BaumID"), daten.baum);
        req.AddString(QStringLiteral("Kategoriename"), daten.name);
        // The four assignments belong to trees 2 to 5: zuordnung[0] goes to KategorieIDBaum2,
        // zuordnung[3] to KategorieIDBaum5.
        for (int i = 0; i < 4; ++i)
            req.AddInteger(QStringLiteral("KategorieIDBaum%1").arg(i + 2), daten.zuordnung[i]);
        req.AddFloat(QStringLiteral("MwstSatz"), daten.mwst);
        o.kategorie->KvbFunktion(req, ans);
        const int rc = ans.GetIntegerDef(QStringLiteral("RC"), -1);
        if (rc != 0) {
            tx.Rollback();
            NeuLesen(o);
            return {rc, ans.GetString(QStringLiteral("RCText"))};
        }
        // The renaming waits for a successful Edit, so a refused name does not reach the bookings.
        if (umbenennen) {
            o.buchung->RenameKategorie(daten.baum, daten.id, daten.name);
            o.termine->RenameKategorie(daten.baum, daten.id, daten.name);
        }
        tx.Commit();
        return {0, QString()};
    } catch (const std::exception& e) {
        NeuLesen(o);
        return {-1, QStringLiteral("Die Kategorie wurde nicht gespeichert:\r\n") + QString::fromUtf8(e.what())};
    }
}

} // namespace px::bookings
