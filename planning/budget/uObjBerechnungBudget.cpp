/*
 * Compares budgets with actual bookings over a run of whole months. CalcMonatsTabelle comes first:
 * it reads the categories into m_budgets and adds a row for each month and category to m_monate.
 * The totals, the evaluation per category and the chart data are then drawn from these rows
 * without reading the monthly figures again; only one-off amounts and transfers are queried during
 * the evaluation. Amounts are cents with expenses negative until the evaluation and the charts
 * turn them into positive figures.
 */
#include "planning/budget/uObjBerechnungBudget.h"

#include "base/CalendarDates.h"
#include "base/NumberDate.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/bookings/uBuchungMonatSumme.h"
#include "entities/bookings/uEinnahmeAusgabe.h"
#include "entities/uDzoSql.h"

#include <QDate>
#include <QList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <unordered_map>

namespace px::planning {

using entities::BindDate;
using entities::BindInt;
using entities::TBoundValue;

namespace {

// Split heads and transfers between own accounts are no income or expense of their own: the parts
// of a split count, and transfers are measured by the transfer budgets.
constexpr int kKategorieSplitt = 1, kKategorieUmbuchung = 2;
// Compared with the account type, not with an account's ID; such accounts are left out of the
// actual amounts.
constexpr int kKontoBonuspunkte = 601;

std::int64_t Cents(const TVXField& f) { return f.IsNull() ? 0 : toCents(f.AsFloat()); }
int Zahl(const TVXField& f) { return f.IsNull() ? 0 : f.AsInteger(); }
// Sums of rounded cents come back as floating-point numbers.
std::int64_t Ganz(const TVXField& f) { return f.IsNull() ? 0 : std::llround(f.AsFloat()); }

std::unique_ptr<TVXSqlBase> Abfrage(TVXDatabase* db, const QString& text, const QList<TBoundValue>& werte)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    entities::OpenBound(q.get(), text, werte);
    return q;
}

// Puts the month index into the upper and the category into the lower 32 bits. The casts through
// 32 bits unsigned keep the sign bits of a negative ID out of the month half.
std::uint64_t Schluessel(int monat, int kategorie) { return (std::uint64_t(std::uint32_t(monat)) << 32) | std::uint32_t(kategorie); }

} // namespace

// Rounds halves away from zero: 200 / 3 has quotient 66 and remainder 2, and as 4 >= 3 the result
// is 67; -5 / 2 gives -3. A divisor of 0 gives 0.
std::int64_t GeteiltGerundet(std::int64_t betrag, std::int64_t teiler)
{
    if (teiler == 0)
        return 0;
    const std::int64_t q = betrag / teiler, r = betrag % teiler;
    if (2 * std::llabs(r) >= std::llabs(teiler))
        return q + (((betrag < 0) != (teiler < 0)) ? -1 : 1);
    return q;
}

TObjBerechnungBudget::TObjBerechnungBudget(TVXDatabase* db) : m_db(db) {}

// The month of the end date is itself the last of the n months. For n = 3 and 15 May the run
// starts on 1 March; n below 1 is treated as 1.
double TObjBerechnungBudget::Periodenanfang(int n, double ende)
{
    const QDate d = dateFromDayNumber(std::floor(ende));
    return toDayNumber(QDate(d.year(), d.month(), 1).addMonths(-(std::max(n, 1) - 1)));
}

// Spreads a periodic budget evenly, whatever the calendar month: 12000 for 12 months is 1000 in
// each. Only individual budgets look at the month, and a month outside 1 to 12 gives 0.
std::int64_t TObjBerechnungBudget::GetMonatsBudget(const TKategorieBudget& k, int monat, bool einnahmen)
{
    const int zeitraum = einnahmen ? k.ZeitraumBEM : k.ZeitraumBAM;
    if (zeitraum == -1)
        return (monat >= 1 && monat <= 12) ? (einnahmen ? k.BEMMonat : k.BAMMonat)[monat - 1] : 0;
    if (zeitraum <= 0)
        return 0;
    return GeteiltGerundet(einnahmen ? k.BEM : k.BAM, zeitraum);
}

// The fields are read by position, so a change to the column list has to be repeated in the
// indexes below: 0 to 8 are the fixed columns, 9 to 20 the months of BEM and 21 to 32 those of
// BAM.
std::vector<TKategorieBudget> LeseKategorieBudgets(TVXDatabase* db)
{
    QStringList spalten{QStringLiteral("KategorieID"), QStringLiteral("BaumID"), QStringLiteral("Kategoriename"),
                        QStringLiteral("BEM"),         QStringLiteral("ZeitraumBEM"), QStringLiteral("BAM"),
                        QStringLiteral("ZeitraumBAM"), QStringLiteral("KategorieIDBaum2"), QStringLiteral("KategorieIDBaum3")};
    for (int m = 1; m <= 12; ++m)
        spalten << QStringLiteral("BEM%1").arg(m);
    for (int m = 1; m <= 12; ++m)
        spalten << QStringLiteral("BAM%1").arg(m);
    auto q = Abfrage(db, QStringLiteral("SELECT %1 FROM Kategorie WHERE BaumID IN (0, 1, -2) ORDER BY KategorieID").arg(spalten.join(QStringLiteral(", "))),
                     {});
    std::vector<TKategorieBudget> liste;
    TVXDataSet* ds = q->GetDataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TKategorieBudget k;
        k.KategorieID = Zahl(ds->Field(0));
        k.BaumID = Zahl(ds->Field(1));
        k.Name = ds->Field(2).AsString().left(50);
        // Categories of tree 0 are listed by name only; their budget columns are ignored and stay
        // 0.
        if (k.BaumID != 0) {
            k.BEM = Cents(ds->Field(3));
            k.ZeitraumBEM = Zahl(ds->Field(4));
            k.BAM = Cents(ds->Field(5));
            k.ZeitraumBAM = Zahl(ds->Field(6));
            // Meaningful for transfer budgets, where NeuerTransfer stores the two accounts in
            // these columns.
            k.Quellkonto = Zahl(ds->Field(7));
            k.Zielkonto = Zahl(ds->Field(8));
            for (int m = 0; m < 12; ++m) {
                k.BEMMonat[m] = Cents(ds->Field(9 + m));
                k.BAMMonat[m] = Cents(ds->Field(21 + m));
            }
        }
        liste.push_back(k);
    }
    return liste;
}

// Builds the row templates for one month, starting with "Keine" under ID 0 for bookings without a
// category. Categories of tree 0 get a template but no entry in m_budgets.
void TObjBerechnungBudget::LeseKategorien(std::vector<TBudgetMonat>& liste)
{
    m_budgets.clear();
    liste.clear();
    TBudgetMonat keine;
    keine.Kategorie = QStringLiteral("Keine");
    liste.push_back(keine);
    for (TKategorieBudget& k : LeseKategorieBudgets(m_db)) {
        TBudgetMonat zeile;
        zeile.KategorieID = k.KategorieID;
        zeile.Kategorie = k.Name;
        liste.push_back(zeile);
        // The name has been copied into the template by now, so the entry can be moved.
        if (k.BaumID != 0)
            m_budgets.push_back(std::move(k));
    }
}

// Writes a row for each category in each month, even without any amount: 3 months and 20 templates
// give 60 rows. Budgets and actual amounts are looked up by category, the latter also by month
// index.
void TObjBerechnungBudget::CalcMonatsTabelle(int n, double ende)
{
    n = std::max(n, 1);
    Monate = n;
    std::vector<TBudgetMonat> kategorien;
    LeseKategorien(kategorien);

    const QDate erster = dateFromDayNumber(Periodenanfang(n, ende));
    // One grouped pass over the whole run: the month of a booking is found by its bound month starts.
    QList<TBoundValue> werte{BindDate(QStringLiteral("von"), toDayNumber(erster)), BindDate(QStringLiteral("bis"), toDayNumber(erster.addMonths(n))),
                             BindInt(QStringLiteral("bonus"), kKontoBonuspunkte), BindInt(QStringLiteral("splitt"), kKategorieSplitt)};
    // Turns the date into a month index from 0 to n - 1. For three months from 1 March, dates
    // before 1 April give 0, before 1 May 1, and the rest 2. The WHERE clause has already cut off
    // both ends, so the first and last month need no bound of their own.
    QString monat = QStringLiteral("0");
    if (n > 1) {
        monat = QStringLiteral("CASE");
        for (int i = 1; i < n; ++i) {
            monat += QStringLiteral(" WHEN b.Valuta < :g%1 THEN %2").arg(i).arg(i - 1);
            werte << BindDate(QStringLiteral("g%1").arg(i), toDayNumber(erster.addMonths(i)));
        }
        monat += QStringLiteral(" ELSE %1 END").arg(n - 1);
    }
    QString sql;
    // The run covers whole months: the kept month sums hold them, unless only the bookings without
    // ZAst count, which the sums do not tell apart.
    if (m_alleBuchungen && entities::BuchungMonatSummeVollstaendig(m_db)) {
        // The same month expression is used on the month column of the sums. Betrag is taken as
        // cents here, without the conversion that single bookings need.
        sql = QStringLiteral("SELECT %1 AS Monat, b.KategorieID1, Sum(CASE WHEN b.Vorzeichen > 0 THEN b.Betrag ELSE 0 END) AS Ein, "
                             "Sum(CASE WHEN b.Vorzeichen < 0 THEN b.Betrag ELSE 0 END) AS Aus "
                             "FROM BuchungMonatSumme b INNER JOIN KontoIntern k ON b.KontoID = k.KontoID "
                             "WHERE b.Monat >= :von AND b.Monat < :bis AND b.Standort = 3 AND k.KontoTyp <> :bonus "
                             "AND b.KategorieID1 <> :splitt AND %2 GROUP BY 1, b.KategorieID1")
                  .arg(QString(monat).replace(QLatin1String("b.Valuta"), QLatin1String("b.Monat")),
                       entities::ZaehltAlsEinnahmeAusgabe(QStringLiteral("b.KategorieID1"), QStringLiteral("b.ArtAusser")));
    } else {
        // Must return the same four columns in the same order as the query above, since one loop
        // reads either. Each booking is rounded to cents before it is added.
        sql = QStringLiteral("SELECT %1 AS Monat, b.KategorieID1, "
                             "Sum(CASE WHEN b.BetragEUR > 0 THEN Round(b.BetragEUR * 100) ELSE 0 END) AS Ein, "
                             "Sum(CASE WHEN b.BetragEUR < 0 THEN Round(b.BetragEUR * 100) ELSE 0 END) AS Aus "
                             "FROM Buchung b INNER JOIN KontoIntern k ON b.KontoID = k.KontoID "
                             "WHERE b.Valuta >= :von AND b.Valuta < :bis AND b.Standort = 3 AND k.KontoTyp <> :bonus "
                             "AND b.KategorieID1 <> :splitt AND %2")
                  .arg(monat, entities::ZaehltAlsEinnahmeAusgabe(QStringLiteral("b")));
        if (!m_alleBuchungen)
            sql += QStringLiteral(" AND b.ZAst = 0");
        sql += QStringLiteral(" GROUP BY 1, b.KategorieID1");
    }
    auto q = Abfrage(m_db, sql, werte);
    std::unordered_map<std::uint64_t, std::pair<std::int64_t, std::int64_t>> ist;
    TVXDataSet* ds = q->GetDataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto& e = ist[Schluessel(Zahl(ds->Field(0)), Zahl(ds->Field(1)))];
        e.first += Ganz(ds->Field(2));
        e.second += Ganz(ds->Field(3));
    }
    q.reset();

    // A key that two categories share ("Keine" and a main category 0) goes to the first of them.
    std::unordered_map<int, const TKategorieBudget*> budget;
    // The map points into m_budgets, which must not change while the map is in use.
    for (const TKategorieBudget& k : m_budgets)
        budget.emplace(k.KategorieID, &k);
    std::set<int> gesehen;
    std::vector<bool> erste(kategorien.size());
    // A later template with the same ID still gets its monthly rows, but with amounts of 0, so
    // that nothing is counted twice.
    for (size_t i = 0; i < kategorien.size(); ++i)
        erste[i] = gesehen.insert(kategorien[i].KategorieID).second;

    // New rows are placed behind those already in m_monate, month by month in template order.
    m_monate.reserve(m_monate.size() + size_t(n) * kategorien.size());
    for (int i = 0; i < n; ++i) {
        const QDate m = erster.addMonths(i);
        for (size_t j = 0; j < kategorien.size(); ++j) {
            TBudgetMonat zeile = kategorien[j];
            zeile.Monat = toDayNumber(m);
            if (auto b = budget.find(zeile.KategorieID); b != budget.end() && erste[j]) {
                zeile.BudgetEin = GetMonatsBudget(*b->second, m.month(), true);
                zeile.BudgetAus = GetMonatsBudget(*b->second, m.month(), false);
            }
            if (erste[j]) {
                // The index i is the one the month expression in the query produced, counted from
                // the first month.
                if (auto w = ist.find(Schluessel(i, zeile.KategorieID)); w != ist.end()) {
                    zeile.IstEin = w->second.first;
                    zeile.IstAus = w->second.second;
                }
            }
            m_monate.push_back(std::move(zeile));
        }
    }
}

// Adds up first and divides afterwards, so rounding happens once per total: 100, 100 and 101 over
// 3 months give 301 / 3 = 100. The plain totals are returned when no average is wanted or n is not
// positive.
TBudgetSummen TObjBerechnungBudget::CalcSummen(int n, bool keinDurchschnitt) const
{
    TBudgetSummen s;
    for (const TBudgetMonat& m : m_monate) {
        s.IstEin += m.IstEin;
        s.BudgetAus += m.BudgetAus;
        s.BudgetEin += m.BudgetEin;
        s.IstAus += m.IstAus;
    }
    if (!keinDurchschnitt && n > 0) {
        s.IstEin = GeteiltGerundet(s.IstEin, n);
        s.BudgetAus = GeteiltGerundet(s.BudgetAus, n);
        s.BudgetEin = GeteiltGerundet(s.BudgetEin, n);
        s.IstAus = GeteiltGerundet(s.IstAus, n);
    }
    return s;
}

// Counts only the outgoing side on the source account, so a transfer is not counted a second time
// through its incoming booking. The result is negative or 0, and bis itself is excluded. A sum
// over no bookings is NULL and becomes 0.
std::int64_t TObjBerechnungBudget::TransferSumme(int quelle, int ziel, double von, double bis)
{
    auto q = Abfrage(m_db,
                     QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE KontoID = :quelle AND GegenkontoID = :ziel AND "
                                    "KategorieID1 = :umbuchung AND BetragEUR < 0 AND Valuta >= :von AND Valuta < :bis"),
                     {BindInt(QStringLiteral("quelle"), quelle), BindInt(QStringLiteral("ziel"), ziel),
                      BindInt(QStringLiteral("umbuchung"), kKategorieUmbuchung), BindDate(QStringLiteral("von"), von),
                      BindDate(QStringLiteral("bis"), bis)});
    TVXDataSet* ds = q->GetDataSet();
    return ds->IsEmpty() ? 0 : Ganz(ds->Field(0));
}

// Merges the monthly rows into one row per category. Income uses the category ID as key and
// expenses the negated ID, so category 12 can have the rows 12 and -12. Rows already in ziel are
// continued. The monthly rows must cover the same n months up to ende, because one-off amounts and
// transfers are queried here for just that span.
void TObjBerechnungBudget::FillAuswertung(int n, bool einnahmen, bool kumulieren, std::vector<TBudgetAuswertung>& ziel, bool nurVerfehlt,
                                          bool ausgaben, double ende)
{
    const double von = Periodenanfang(n, ende);
    // The end date counts as a whole day: one-off amounts carry a time of day.
    const double bis = std::floor(ende) + 1;
    // Without kumulieren the three totals keep their former values, whereas the transfer total
    // starts at 0 on each call.
    if (kumulieren)
        SummeAktuell = SummeBudgetiert = SummeDifferenz = 0;
    SummeTransfer = 0;

    // One-off amounts per category of the period.
    std::unordered_map<int, std::int64_t> einmal;
    {
        // Art holds the category ID, as TEinmalBetraege stores it.
        auto q = Abfrage(m_db, QStringLiteral("SELECT Art, Sum(Round(Betrag * 100)) FROM Budget WHERE Start >= :von AND Start < :bis GROUP BY Art"),
                         {BindDate(QStringLiteral("von"), von), BindDate(QStringLiteral("bis"), bis)});
        std::int64_t summe = 0;
        TVXDataSet* ds = q->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const std::int64_t b = Ganz(ds->Field(1));
            einmal[Zahl(ds->Field(0))] += b;
            summe += b;
        }
        EinmalImZeitraum = std::llabs(summe);
    }

    // Transfer budgets between the same two accounts form one group under the first of them.
    struct Gruppe {
        int Fuehrer = 0, Mitglieder = 0;
        std::int64_t Ist = 0;
    };
    std::unordered_map<int, int> fuehrerVon;     // category -> its group's leader
    std::unordered_map<int, Gruppe> gruppen;     // leader -> group
    std::map<std::pair<int, int>, int> kontenpaar; // (source, target) -> leader
    // The budgets come sorted by ID, so the leader of a group is the member with the lowest ID.
    for (const TKategorieBudget& k : m_budgets) {
        if (k.BaumID != -2)
            continue;
        auto [it, neu] = kontenpaar.emplace(std::make_pair(k.Quellkonto, k.Zielkonto), k.KategorieID);
        fuehrerVon[k.KategorieID] = it->second;
        Gruppe& g = gruppen[it->second];
        g.Fuehrer = it->second;
        ++g.Mitglieder;
        // Transfers are measured once per pair of accounts. Asking again for a second budget
        // between the same accounts would double them.
        if (neu) {
            g.Ist = TransferSumme(k.Quellkonto, k.Zielkonto, von, bis);
            SummeTransfer += g.Ist;
        }
    }
    std::unordered_map<int, QString> namen;
    for (const TKategorieBudget& k : m_budgets)
        namen.emplace(k.KategorieID, k.Name);

    std::unordered_map<int, size_t> zeileVon;
    // Positions are kept instead of pointers, because ziel grows and may move its rows.
    for (size_t i = 0; i < ziel.size(); ++i)
        zeileVon.emplace(ziel[i].KategorieID, i);
    // A one-off sum covers the whole period, but its category comes up once per month. This set
    // lets it count only the first time.
    std::set<int> einmalGezaehlt;
    // Finds or adds the row for a key and tells whether it is new. The pointer holds only until
    // the next row is added.
    const auto zeileFuer = [&](int schluessel, const QString& name) -> std::pair<TBudgetAuswertung*, bool> {
        if (auto it = zeileVon.find(schluessel); it != zeileVon.end())
            return {&ziel[it->second], false};
        TBudgetAuswertung z;
        z.KategorieID = schluessel;
        z.Kategorie = name;
        zeileVon.emplace(schluessel, ziel.size());
        ziel.push_back(z);
        return {&ziel.back(), true};
    };
    // Adds just the change since the former state, as a row is visited once per month. When its
    // actual amount goes from 100 to 150, the total grows by 50.
    const auto buche = [&](TBudgetAuswertung& z, const TBudgetAuswertung& vorher) {
        if (!kumulieren)
            return;
        SummeAktuell += z.Aktuell - vorher.Aktuell;
        SummeBudgetiert += z.Budgetiert - vorher.Budgetiert;
        SummeDifferenz += z.Differenz - vorher.Differenz;
    };

    for (const TBudgetMonat& m : m_monate) {
        if (einnahmen && (m.BudgetEin != 0 || m.IstEin != 0)) {
            auto [z, neu] = zeileFuer(m.KategorieID, m.Kategorie);
            const TBudgetAuswertung vorher = neu ? TBudgetAuswertung{} : *z;
            z->Aktuell += std::llabs(m.IstEin);
            z->Budgetiert += std::llabs(m.BudgetEin);
            // Actual minus budget: 1800 against 2000 gives -200, so a negative value means the
            // target was missed.
            z->Differenz = std::llabs(z->Aktuell) - std::llabs(z->Budgetiert);
            buche(*z, vorher);
        }
        const auto e = einmal.find(m.KategorieID);
        // One-off amounts stored under ID 0 are not assigned to "Keine".
        const bool hatEinmal = e != einmal.end() && m.KategorieID != 0;
        if (ausgaben && (m.BudgetAus != 0 || m.IstAus != 0 || hatEinmal)) {
            const auto f = fuehrerVon.find(m.KategorieID);
            const int fuehrer = f != fuehrerVon.end() ? f->second : m.KategorieID;
            // A pointer to the group exists only for transfer budgets; for other categories the
            // leader is the category itself.
            const Gruppe* g = f != fuehrerVon.end() ? &gruppen[fuehrer] : nullptr;
            // The row of a group carries the leader's name and the group's transfers, whichever member
            // reaches it first.
            QString name = g ? namen[fuehrer] : m.Kategorie;
            if (g && g->Mitglieder > 1)
                name += QStringLiteral(" (Summe)");
            auto [z, neu] = zeileFuer(-fuehrer, name);
            const TBudgetAuswertung vorher = neu ? TBudgetAuswertung{} : *z;
            z->Aktuell += std::llabs(m.IstAus);
            z->Budgetiert += std::llabs(m.BudgetAus);
            // The transfers already cover the whole period and all members, so they are added when
            // the row is created and not again in later months.
            if (neu && g)
                z->Aktuell += std::llabs(g->Ist);
            if (hatEinmal && einmalGezaehlt.insert(m.KategorieID).second)
                z->Budgetiert += std::llabs(e->second);
            // The other way round than for income: a budget of 500 and spending of 620 give -120.
            // Negative thus means missed for both kinds, which the filter below relies on.
            z->Differenz = std::llabs(z->Budgetiert) - std::llabs(z->Aktuell);
            buche(*z, vorher);
        }
    }

    // Keeps the rows with a negative difference; a target met exactly is dropped. The dropped rows
    // also leave the totals, which then describe just the rows shown.
    if (nurVerfehlt) {
        std::vector<TBudgetAuswertung> rest;
        for (const TBudgetAuswertung& z : ziel) {
            if (z.Differenz < 0) {
                rest.push_back(z);
            } else if (kumulieren) {
                SummeAktuell -= z.Aktuell;
                SummeBudgetiert -= z.Budgetiert;
                SummeDifferenz -= z.Differenz;
            }
        }
        ziel.swap(rest);
    }
}

// Prepares the slices of both charts: the n largest monthly budgets and the rest as "Sonstiges".
// With neuAufbauen the averages are formed again from the monthly rows; without it the former ones
// are reused, which is enough when only n changes.
void TObjBerechnungBudget::FillDiagramme(bool neuAufbauen, int n)
{
    m_diagrammEin.clear();
    m_diagrammAus.clear();
    if (neuAufbauen) {
        m_summen.clear();
        std::unordered_map<int, size_t> index;
        for (const TBudgetMonat& m : m_monate) {
            // The map finds the sum of a category again in the following months, so the order is
            // that of its first appearance.
            auto [it, neu] = index.emplace(m.KategorieID, m_summen.size());
            if (neu)
                m_summen.push_back({m.Kategorie, m.KategorieID, 0, 0});
            m_summen[it->second].BudgetEin += m.BudgetEin;
            m_summen[it->second].BudgetAus += m.BudgetAus;
        }
        SummeBudgetEin = SummeBudgetAus = 0;
        for (TKategorieSumme& s : m_summen) {
            // The overall totals add these rounded averages instead of rounding a total of their
            // own, so the slices and the rest match them to the cent.
            s.BudgetEin = GeteiltGerundet(s.BudgetEin, std::max(Monate, 1));
            s.BudgetAus = GeteiltGerundet(s.BudgetAus, std::max(Monate, 1));
            SummeBudgetEin += s.BudgetEin;
            SummeBudgetAus += s.BudgetAus;
        }
    }
    // Sorting works on a copy; m_summen keeps its order for the next call.
    std::vector<TKategorieSumme> liste = m_summen;
    std::stable_sort(liste.begin(), liste.end(), [](const TKategorieSumme& a, const TKategorieSumme& b) { return a.BudgetEin > b.BudgetEin; });
    std::int64_t gezeigt = 0;
    for (int i = 0; i < n && i < int(liste.size()); ++i) {
        if (liste[size_t(i)].BudgetEin > 0) {
            m_diagrammEin.push_back({liste[size_t(i)].Name, liste[size_t(i)].BudgetEin});
            gezeigt += liste[size_t(i)].BudgetEin;
        }
    }
    // With budgets of 500, 300 and 100 and n = 2, 800 are shown and "Sonstiges" gets 100. No slice
    // is added when nothing is left.
    if (SummeBudgetEin - gezeigt >= 1)
        m_diagrammEin.push_back({QStringLiteral("Sonstiges"), SummeBudgetEin - gezeigt});

    // Expenses are negative, so ascending order puts the largest first. The slices get the amount
    // without its sign, while gezeigt stays negative to match the total.
    std::stable_sort(liste.begin(), liste.end(), [](const TKategorieSumme& a, const TKategorieSumme& b) { return a.BudgetAus < b.BudgetAus; });
    gezeigt = 0;
    for (int i = 0; i < n && i < int(liste.size()); ++i) {
        if (liste[size_t(i)].BudgetAus < 0) {
            m_diagrammAus.push_back({liste[size_t(i)].Name, -liste[size_t(i)].BudgetAus});
            gezeigt += liste[size_t(i)].BudgetAus;
        }
    }
    if (std::llabs(SummeBudgetAus - gezeigt) >= 1)
        m_diagrammAus.push_back({QStringLiteral("Sonstiges"), std::llabs(SummeBudgetAus - gezeigt)});
}

} // namespace px::planning
