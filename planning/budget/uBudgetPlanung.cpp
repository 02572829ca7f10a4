/*
 * Builds the budget list for either income or expenses, suggests amounts from past bookings and
 * writes budget changes to the category table. Laden sets the kind in m_art, and the later edits,
 * resets and totals choose the BEM or BAM columns and the sign by it, so the wanted kind has to be
 * loaded first. An edit goes to the database by SQL, then the global category object is refreshed
 * and the rows are loaded again. The automatic budget loads the rows with their suggestions,
 * stores these in one transaction and loads once more without the rows that still have no budget.
 */
#include "planning/budget/uBudgetPlanung.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/bookings/uEinnahmeAusgabe.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/uDzoSql.h"
#include "planning/budget/uObjBerechnungBudget.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace px::planning {

using entities::BindDate;
using entities::BindFloat;
using entities::BindInt;
using entities::BindText;
using entities::TBoundValue;

namespace {

double Euro(std::int64_t cents) { return double(cents) / 100.0; }

std::unique_ptr<TVXSqlBase> Abfrage(TVXDatabase* db, const QString& text, const QList<TBoundValue>& werte)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    entities::OpenBound(q.get(), text, werte);
    return q;
}

void Ausfuehren(TVXDatabase* db, const QString& text, const QList<TBoundValue>& werte)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    entities::ExecBound(q.get(), text, werte);
}

// The global category object shows the written rows from its next read on.
void KategorienNeuLesen()
{
    // Without a global category object there is nothing to refresh, and the edit still stands in
    // the database.
    if (auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie))
        k->Refresh();
}

// Copies the stored budgets of both kinds. The suggestion stays 0, which UebernehmeVorschlag takes
// as nothing to store.
TBudgetZeile ZeileAus(const TKategorieBudget& k)
{
    TBudgetZeile z;
    z.KategorieID = k.KategorieID;
    z.Kategoriename = k.Name;
    z.ZeitraumBEM = k.ZeitraumBEM;
    z.ZeitraumBAM = k.ZeitraumBAM;
    z.BEM = k.BEM;
    z.BAM = k.BAM;
    std::copy(std::begin(k.BEMMonat), std::end(k.BEMMonat), z.BEMMonat);
    std::copy(std::begin(k.BAMMonat), std::end(k.BAMMonat), z.BAMMonat);
    return z;
}

} // namespace

QString ZeitraumText(int zeitraum)
{
    switch (zeitraum) {
    case 1: return QStringLiteral("Monatlich");
    case 2: return QStringLiteral("Für zwei Monate");
    case 3: return QStringLiteral("Vierteljährlich");
    case 6: return QStringLiteral("Halbjährlich");
    case 12: return QStringLiteral("Jährlich");
    case 24: return QStringLiteral("Für zwei Jahre");
    // -1 marks a budget with its own amount for each calendar month.
    case -1: return QStringLiteral("Angepasst");
    default: return QString();
    }
}

TBudgetPlanung::TBudgetPlanung(TVXDatabase* db) : m_db(db) {}

// Divides the amount by the period and rounds the result down to steps of 0.50 up to 20 Euro, of 1
// up to 50 and of 5 above. An amount of 157.50 for 3 months is 52.50 a month and gives 5000 cents.
// Rounding goes towards minus infinity, so -52.50 becomes -55 Euro: income is suggested lower,
// expenses higher in size.
std::int64_t TBudgetPlanung::RundeBudget(int zeitraum, double betrag)
{
    if (zeitraum == 0)
        return 0;
    const double d = RoundTo(2, betrag / zeitraum);
    const double a = std::fabs(d);
    // Less than one Euro is not worth a budget and gives 0.
    if (a < 1)
        return 0;
    double r;
    // The tiny addend keeps a value that floating point left just under a step from falling to the
    // next lower one.
    if (a <= 20)
        r = std::floor(d * 2 + 1e-9) / 2;
    else if (a <= 50)
        r = std::floor(d + 1e-9);
    else
        r = std::floor(d / 5 + 1e-9) * 5;
    return toCents(r);
}

// Derives the usual distance between bookings from months per booking and picks the period nearest
// to it. Four bookings from January to October are 10 / 4 = 2.5 months apart and give a period of
// 3.
TBudgetVorschlag TBudgetPlanung::Vorschlag(double erste, double letzte, int anzahl, std::int64_t summe, double heute)
{
    TBudgetVorschlag v;
    const double von = std::floor(erste), bis = std::floor(letzte);
    int m = 1;
    // The months are counted only if the bookings span at least a third of the time that has
    // passed since the last one. Bookings over 30 days that ended 100 days ago fail this (90 <
    // 100) and are treated as a single event with m = 1.
    if (3 * (bis - von) >= std::floor(heute) - bis) {
        const QDate a = dateFromDayNumber(von), b = dateFromDayNumber(bis);
        m = (b.year() - a.year()) * 12 + b.month() - a.month() + 1;
    }
    v.Einzeln = anzahl == 1 || m == 1;
    // Without bookings the longest period is returned with no amounts, which also keeps the
    // divisions below from dividing by zero.
    if (anzahl <= 0) {
        v.Zeitraum = 24;
        return v;
    }
    const double x = double(m) / anzahl;
    v.Zeitraum = x < 1.6 ? 1 : x < 2.4 ? 2 : x < 3.6 ? 3 : x < 8.6 ? 6 : x < 14.6 ? 12 : 24;
    // Bookings per month. 24 bookings of 50 Euro in 12 months give a factor of 2, hence 100 Euro a
    // month.
    double f = double(anzahl) / m;
    if (f > 1 && v.Zeitraum > 1)
        f /= v.Zeitraum;
    // With fewer bookings than months, the average booking itself is the amount of one period and
    // must not be scaled down.
    if (f < 1)
        f = 1;
    const double schnitt = Euro(summe) / anzahl;
    v.Budgeterrechnet = toCents(RoundTo(2, schnitt) * f);
    // A single event keeps its calculated figure but gets no suggested amount; Laden adds one when
    // the history is short.
    if (!v.Einzeln)
        v.Budgetvorschlag = RundeBudget(v.Zeitraum, schnitt * v.Zeitraum * f);
    return v;
}

// Fills the fields for the budget in force from the columns of the loaded kind.
void TBudgetPlanung::Anhaengen(TBudgetZeile z)
{
    const bool ein = m_art > 0;
    z.Budgetgesetzt = ein ? z.BEM : z.BAM;
    z.Zeitraumgesetzt = ein ? z.ZeitraumBEM : z.ZeitraumBAM;
    // A period with amount 0 counts as no budget. -1 is left alone, because its amounts stand in
    // the month columns and the main amount is 0.
    if (z.Zeitraumgesetzt > 0 && z.Budgetgesetzt == 0)
        z.Zeitraumgesetzt = 0;
    m_zeilen.push_back(std::move(z));
}

// Works in two passes: first the categories with bookings of the kind, which get suggestions, then
// budgets that have no such bookings. The list of the first pass keeps a category from appearing
// twice.
void TBudgetPlanung::Laden(int art, bool alleBehalten)
{
    m_art = art >= 0 ? 1 : -1;
    const bool ein = m_art > 0;
    m_zeilen.clear();
    std::map<int, TKategorieBudget> budgets;
    for (const TKategorieBudget& k : LeseKategorieBudgets(m_db))
        budgets.emplace(k.KategorieID, k);

    // Bookings of the own main categories since 1 January of the year before last.
    const double heute = todayDayNumber();
    const QDate jetzt = dateFromDayNumber(heute);
    // The sign filter leaves refunds in an expense category out of the expense page. Each booking
    // is rounded to cents before summing, so fractions do not add up.
    auto q = Abfrage(m_db,
                     QStringLiteral("SELECT b.KategorieID1, Min(b.Valuta), Max(b.Valuta), Count(*), Sum(Round(b.BetragEUR * 100)) FROM Buchung b "
                                    "INNER JOIN Kategorie k ON b.KategorieID1 = k.KategorieID WHERE k.BaumID = 1 AND b.KategorieID1 >= :erste "
                                    "AND b.Valuta >= :start AND b.BetragEUR %1 0 AND %2 GROUP BY b.KategorieID1")
                         .arg(ein ? QStringLiteral(">") : QStringLiteral("<"), entities::ZaehltAlsEinnahmeAusgabe(QStringLiteral("b"))),
                     {BindInt(QStringLiteral("erste"), KategorieBuiltin::ErsteFreieID),
                      BindDate(QStringLiteral("start"), toDayNumber(QDate(jetzt.year() - 2, 1, 1)))});
    TVXDataSet* ds = q->GetDataSet();
    // A household that books only since last month has no history to tell a one-off from a monthly
    // amount: its month's salary is still its monthly income, not "a single booking" left without
    // a budget.
    double fruehste = 0;
    {
        auto erste = Abfrage(m_db, QStringLiteral("SELECT Min(Valuta) FROM Buchung WHERE Valuta > 0"), {});
        if (!erste->GetDataSet()->Eof() && !erste->GetDataSet()->Field(0).IsNull())
            fruehste = erste->GetDataSet()->Field(0).AsFloat();
    }
    // True when the earliest booking of all is not older than the first day of last month. On 15
    // May that is 1 April.
    const bool kurzeHistorie = fruehste > 0 && std::floor(fruehste) >= toDayNumber(QDate(jetzt.year(), jetzt.month(), 1).addMonths(-1));
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto k = budgets.find(ds->Field(0).AsInteger());
        const std::int64_t summe = std::llround(ds->Field(4).AsFloat());
        // Skips categories that were not read as budgets and sums without the sign of the kind.
        if (k == budgets.end() || (ein ? summe <= 0 : summe >= 0))
            continue;
        TBudgetZeile z = ZeileAus(k->second);
        TBudgetVorschlag v = Vorschlag(ds->Field(1).AsFloat(), ds->Field(2).AsFloat(), ds->Field(3).AsInteger(), summe, heute);
        // The whole sum is taken as one month's amount: a salary of 2347 Euro becomes a suggestion
        // of 2345.
        if (v.Einzeln && kurzeHistorie && v.Zeitraum == 1)
            v.Budgetvorschlag = RundeBudget(1, Euro(summe));
        z.Budgeterrechnet = v.Budgeterrechnet;
        z.Budgetvorschlag = v.Budgetvorschlag;
        z.Zeitraumvorschlag = v.Zeitraum;
        Anhaengen(z);
        // Whether a budget is in force is known only after Anhaengen, so the row is appended first
        // and then taken off again.
        if (m_zeilen.back().Zeitraumgesetzt == 0 && !alleBehalten)
            m_zeilen.pop_back();
    }
    q.reset();

    // Budgets without bookings, and on the expense page the transfer budgets.
    const auto gelistet = [this](int id) {
        return std::any_of(m_zeilen.begin(), m_zeilen.end(), [id](const TBudgetZeile& z) { return z.KategorieID == id; });
    };
    for (const auto& [id, k] : budgets) {
        const int zeitraum = ein ? k.ZeitraumBEM : k.ZeitraumBAM;
        const std::int64_t betrag = ein ? k.BEM : k.BAM;
        // Transfer budgets belong to the expense page and are listed there even while no amount is
        // set.
        if (k.BaumID == Baum::Transfer) {
            if (!ein && !gelistet(id))
                Anhaengen(ZeileAus(k));
            continue;
        }
        // Applies the same rule as Anhaengen: a positive period without an amount is no budget,
        // whereas -1 is kept with amount 0.
        if (k.BaumID != Baum::Standard || zeitraum == 0 || gelistet(id) || (zeitraum > 0 && betrag == 0))
            continue;
        Anhaengen(ZeileAus(k));
    }
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(),
                     [](const TBudgetZeile& a, const TBudgetZeile& b) { return QString::localeAwareCompare(a.Kategoriename, b.Kategoriename) < 0; });
}

// Leaves an existing amount or individual months untouched. A suggested amount of 0 is stored with
// its period, and the next load treats that as no budget. The caller has to refresh the category
// object and the rows.
void TBudgetPlanung::UebernehmeVorschlag(const TBudgetZeile& zeile)
{
    const bool ein = m_art > 0;
    const std::int64_t betrag = ein ? zeile.BEM : zeile.BAM;
    const int zeitraum = ein ? zeile.ZeitraumBEM : zeile.ZeitraumBAM;
    if (betrag != 0 || zeitraum == -1 || zeile.Zeitraumvorschlag == 0)
        return;
    const QString k = ein ? QStringLiteral("BEM") : QStringLiteral("BAM");
    Ausfuehren(m_db, QStringLiteral("UPDATE Kategorie SET %1 = :betrag, Zeitraum%1 = :zeitraum WHERE KategorieID = :id").arg(k),
               {BindFloat(QStringLiteral("betrag"), Euro(zeile.Budgetvorschlag)), BindInt(QStringLiteral("zeitraum"), zeile.Zeitraumvorschlag),
                BindInt(QStringLiteral("id"), zeile.KategorieID)});
}

void TBudgetPlanung::Autobudget(int art)
{
    // The rows without a budget are the ones to be filled, so they have to be kept in this first
    // load.
    Laden(art, true);
    {
        TVXTransaction tx(m_db);
        for (const TBudgetZeile& z : m_zeilen)
            UebernehmeVorschlag(z);
        tx.Commit();
    }
    KategorienNeuLesen();
    Laden(art, false);
}

// Adds the exact monthly shares and rounds once at the end. Three budgets of 100 cents for 3
// months give 100, not three times 33. Individual budgets count with a twelfth of their year.
std::int64_t TBudgetPlanung::GetMonatsSumme() const
{
    const bool ein = m_art > 0;
    double summe = 0;
    for (const TBudgetZeile& z : m_zeilen) {
        const int zeitraum = ein ? z.ZeitraumBEM : z.ZeitraumBAM;
        if (zeitraum == -1) {
            std::int64_t jahr = 0;
            for (int m = 0; m < 12; ++m)
                jahr += ein ? z.BEMMonat[m] : z.BAMMonat[m];
            summe += double(jahr) / 12;
        } else if (zeitraum != 0) {
            summe += double(ein ? z.BEM : z.BAM) / zeitraum;
        }
    }
    return std::llround(summe);
}

// Writes period, amount and the twelve month columns together, so nothing of the former kind of
// budget remains when it changes between periodic and individual.
void TBudgetPlanung::SchreibeBudget(int kategorieId, int zeitraum, std::int64_t betrag, const std::int64_t (&monate)[12])
{
    const QString k = m_art > 0 ? QStringLiteral("BEM") : QStringLiteral("BAM");
    QStringList sets{QStringLiteral("Zeitraum%1 = :zeitraum").arg(k), QStringLiteral("%1 = :betrag").arg(k)};
    QList<TBoundValue> werte{BindInt(QStringLiteral("zeitraum"), zeitraum), BindFloat(QStringLiteral("betrag"), Euro(betrag)),
                             BindInt(QStringLiteral("id"), kategorieId)};
    for (int m = 1; m <= 12; ++m) {
        // The second number fills both places, giving for example "BEM3 = :m3", which matches the
        // name bound below.
        sets << QStringLiteral("%1%2 = :m%2").arg(k).arg(m);
        werte << BindFloat(QStringLiteral("m%1").arg(m), Euro(monate[m - 1]));
    }
    Ausfuehren(m_db, QStringLiteral("UPDATE Kategorie SET %1 WHERE KategorieID = :id").arg(sets.join(QStringLiteral(", "))), werte);
    KategorienNeuLesen();
    Laden(m_art, false);
}

void TBudgetPlanung::SetPeriodisch(int kategorieId, std::int64_t betrag, int zeitraum)
{
    static const std::int64_t keine[12] = {};
    SchreibeBudget(kategorieId, zeitraum, m_art > 0 ? std::llabs(betrag) : -std::llabs(betrag), keine);
}

void TBudgetPlanung::SetAngepasst(int kategorieId, const std::int64_t (&monate)[12])
{
    std::int64_t werte[12];
    // The sign is set month by month, so mixed input still ends up with the sign of the kind.
    for (int m = 0; m < 12; ++m)
        werte[m] = m_art > 0 ? std::llabs(monate[m]) : -std::llabs(monate[m]);
    SchreibeBudget(kategorieId, -1, 0, werte);
}

// Sets the columns of the loaded kind to NULL; a budget of the other kind in the same category
// stays.
void TBudgetPlanung::Zuruecksetzen(const std::vector<int>& kategorien)
{
    const QString k = m_art > 0 ? QStringLiteral("BEM") : QStringLiteral("BAM");
    QStringList sets{QStringLiteral("Zeitraum%1 = NULL").arg(k), QStringLiteral("%1 = NULL").arg(k)};
    for (int m = 1; m <= 12; ++m)
        sets << QStringLiteral("%1%2 = NULL").arg(k).arg(m);
    {
        TVXTransaction tx(m_db);
        for (int id : kategorien) {
            // This deletes the row only if it is a transfer budget, and the UPDATE after it then
            // finds no row with that ID.
            Ausfuehren(m_db, QStringLiteral("DELETE FROM Kategorie WHERE KategorieID = :id AND BaumID = :transfer"),
                       {BindInt(QStringLiteral("id"), id), BindInt(QStringLiteral("transfer"), Baum::Transfer)});
            Ausfuehren(m_db, QStringLiteral("UPDATE Kategorie SET %1 WHERE KategorieID = :id").arg(sets.join(QStringLiteral(", "))),
                       {BindInt(QStringLiteral("id"), id)});
        }
        tx.Commit();
    }
    KategorienNeuLesen();
    Laden(m_art, false);
}

// Also returns 0 when the global category object is missing. The row list is not loaded again
// here, so the new budget shows up after the next Laden.
int TBudgetPlanung::NeuerTransfer(int vonKonto, const QString& vonName, int nachKonto, const QString& nachName)
{
    if (vonKonto == nachKonto)
        return 0;
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!kat)
        return 0;
    TVXTransaction tx(m_db);
    // Passing both names in one call replaces them in one pass, so a "%2" inside an account name
    // is not taken for a placeholder.
    const int id = kat->AddKategorie(0, Baum::Transfer, QStringLiteral("Transfer"), QStringLiteral("Transfer %1 -> %2").arg(vonName, nachName));
    // The two columns hold the accounts of a transfer budget; LeseKategorieBudgets reads them back
    // as source and target.
    Ausfuehren(m_db, QStringLiteral("UPDATE Kategorie SET KategorieIDBaum2 = :von, KategorieIDBaum3 = :nach WHERE KategorieID = :id"),
               {BindInt(QStringLiteral("von"), vonKonto), BindInt(QStringLiteral("nach"), nachKonto), BindInt(QStringLiteral("id"), id)});
    tx.Commit();
    KategorienNeuLesen();
    return id;
}

} // namespace px::planning
