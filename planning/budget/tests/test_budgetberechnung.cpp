// The budget calculation on the shared test database (bookings of 2024): the month budgets, the
// actuals without split heads and transfers, the evaluation rows and the chart points.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "planning/budget/frmFrameKategorieBudget.h"
#include "planning/budget/uObjBerechnungBudget.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QLabel>
#include <tuple>
#include <vector>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {

double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

// Budgets go into the database in euros, with expenses negative, while the calculation returns
// whole cents. A rent of -9600 with a period of 12 therefore comes back as -80000 per month.
struct Budgetberechnung : test::TestDbFixture {
    // The SET list goes into the statement as given, so a caller has to name both the amount
    // column and its matching period column.
    static void Budget(int kat, const QString& spalten) { exec(QStringLiteral("UPDATE Kategorie SET %1 WHERE KategorieID = %2").arg(spalten).arg(kat)); }
    // A transfer budget is a category row under BaumID -2 that holds the two account IDs in
    // KategorieIDBaum2 and KategorieIDBaum3. The period is fixed at one month, so betrag is a
    // monthly amount.
    static void Transferbudget(int id, const QString& name, int von, int nach, double betrag)
    {
        exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename, KategorieIDBaum2, KategorieIDBaum3, BAM, ZeitraumBAM) "
                            "VALUES (%1, %1, -2, '%2', %3, %4, %5, 1)")
                 .arg(id)
                 .arg(name)
                 .arg(von)
                 .arg(nach)
                 .arg(betrag));
    }
    // Compares the month number without the year, which is unambiguous only while the table spans
    // at most twelve months. The result points into the table of b, so use it before that table is
    // cleared or computed again.
    static const TBudgetMonat* Zeile(const TObjBerechnungBudget& b, int kat, int monat)
    {
        for (const TBudgetMonat& m : b.MonatsTabelle())
            if (m.KategorieID == kat && dateFromDayNumber(m.Monat).month() == monat)
                return &m;
        return nullptr;
    }
    // The sign of the key carries the kind of row: income rows have the plain category ID, expense
    // and transfer rows the negated one. A null result is also used below to prove that a row was
    // left out.
    static const TBudgetAuswertung* Auswertung(const std::vector<TBudgetAuswertung>& z, int schluessel)
    {
        for (const TBudgetAuswertung& a : z)
            if (a.KategorieID == schluessel)
                return &a;
        return nullptr;
    }
};

TEST(BudgetMonat, PeriodsAndIndividualMonths)
{
    // Amounts are in cents. A period above 0 divides the amount by that many months, down to whole
    // cents: -10000 / 3 gives -3333 and -100 / 24 gives -4. A period of -1 reads the individual
    // month instead, and 0 means no budget even if an amount is set.
    struct Fall {
        const char* name;
        int zeitraum;
        std::int64_t betrag, maerz;
        int monat;
        std::int64_t erwartet;
    } faelle[] = {
        {"yearly", 12, -120000, 0, 7, -10000},
        {"quarterly, a third rounded", 3, -10000, 0, 1, -3333},
        {"two years", 24, -100, 0, 1, -4},
        {"individual: March", -1, 0, -5000, 3, -5000},
        {"individual: April", -1, 0, -5000, 4, 0},
        {"no period", 0, -120000, 0, 5, 0},
    };
    for (const Fall& f : faelle) {
        TKategorieBudget k;
        k.ZeitraumBAM = f.zeitraum;
        k.BAM = f.betrag;
        // The month array starts with January at index 0, so index 2 is March, while
        // GetMonatsBudget takes months from 1 to 12.
        k.BAMMonat[2] = f.maerz;
        EXPECT_EQ(TObjBerechnungBudget::GetMonatsBudget(k, f.monat, false), f.erwartet) << f.name;
        // Only expense fields were filled, so asking for the income side has to give 0 in every
        // case.
        EXPECT_EQ(TObjBerechnungBudget::GetMonatsBudget(k, f.monat, true), 0) << f.name;
    }
    // The month of the end date counts as one of the twelve, so a year ending in May 2024 starts
    // in June 2023, not in May.
    EXPECT_EQ(TObjBerechnungBudget::Periodenanfang(12, Tag(2024, 5, 31)), Tag(2023, 6, 1));
}

TEST_F(Budgetberechnung, MonthTableCountsEveryRealBookingOnce)
{
    Budget(db::Miete, QStringLiteral("BAM = -9600, ZeitraumBAM = 12"));
    Budget(db::Gehalt, QStringLiteral("BEM = 2500, ZeitraumBEM = 1"));
    // Bonus points and planned rows are no actuals.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, KategorieID1, Kategorie1, Standort, "
                        "Status, SplittID, GegenkontoID, Art, Stand) VALUES (5000, %1, %2, %2, -999, 'EUR', %3, 'Supermarkt', 3, 0, 0, 0, 9, 0)")
             .arg(db::Punktekonto)
             .arg(Tag(2024, 5, 2))
             .arg(db::Supermarkt));
    TObjBerechnungBudget b(GlobalDatabase);
    // The budgets and the extra booking have to be in the database before this call, which builds
    // the table the checks below read.
    b.CalcMonatsTabelle(12, Tag(2024, 12, 31));
    ASSERT_FALSE(b.IsMonatsTabelleLeer());
    EXPECT_EQ(b.Monate, 12);
    EXPECT_EQ(dateFromDayNumber(b.MonatsTabelle().front().Monat), QDate(2024, 1, 1));
    EXPECT_EQ(b.MonatsTabelle().front().Kategorie, QStringLiteral("Keine"));

    // May: the supermarket's own booking and the split part, not the split head.
    const TBudgetMonat* markt = Zeile(b, db::Supermarkt, 5);
    ASSERT_TRUE(markt);
    // In cents: 106.25 booked directly plus 100.00 from the split. The -999 inserted above for the
    // same category and month would add another -99900 if it were counted.
    EXPECT_EQ(markt->IstAus, -10625 - 10000);
    EXPECT_EQ(Zeile(b, db::Drogerie, 5)->IstAus, -5000);
    // Both outcomes are accepted for these two categories: no row at all, or a row whose actuals
    // add up to 0.
    for (int kat : {1, 2}) {
        const TBudgetMonat* z = Zeile(b, kat, 5);
        if (z) {
            EXPECT_EQ(z->IstAus + z->IstEin, 0) << kat;
        }
    }
    EXPECT_EQ(Zeile(b, 123, 12)->IstAus, 0);
    EXPECT_EQ(Zeile(b, db::Miete, 3)->BudgetAus, -80000);
    EXPECT_EQ(Zeile(b, db::Miete, 3)->IstAus, -80000);
    EXPECT_EQ(Zeile(b, db::Gehalt, 8)->BudgetEin, 250000);
    EXPECT_EQ(Zeile(b, db::Gehalt, 8)->IstEin, 250000);

    // With true the sums cover the whole period, with false they are the average per month:
    // -960000 over 12 months becomes -80000.
    const TBudgetSummen jahr = b.CalcSummen(12, true);
    EXPECT_EQ(jahr.BudgetAus, -960000);
    EXPECT_EQ(jahr.BudgetEin, 12 * 250000);
    EXPECT_EQ(jahr.IstEin, 12 * 250000);
    const TBudgetSummen monat = b.CalcSummen(12, false);
    EXPECT_EQ(monat.BudgetAus, -80000);

    b.ClearMonatsTabelle();
    EXPECT_TRUE(b.IsMonatsTabelleLeer());
}

// The actuals of whole months come from the kept month sums; without them (a file whose sums
// cannot be kept) from the bookings: both give the same table, a booking on a month's first
// midnight and one on its last second included.
TEST_F(Budgetberechnung, MonthSumsAndBookingsGiveTheSameActuals)
{
    int id = 6000;
    // Day numbers carry the time as a fraction of a day, so 86399/86400 is 23:59:59. That booking
    // belongs to March, and the one a second later already to April.
    for (const double tag : {Tag(2024, 3, 1), Tag(2024, 3, 31) + 86399.0 / 86400.0, Tag(2024, 4, 1)}) {
        ++id;
        // Eight decimals keep the last second apart from the next midnight, as one second is only
        // about 0.0000116 of a day. The IDs run from 6001 to 6003, so the March 31 booking is the
        // positive one and the other two are negative.
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, KategorieID1, Kategorie1, Standort, "
                            "Status, SplittID, GegenkontoID, Art, Stand) VALUES (%1, %2, %3, %3, %4, 'EUR', %5, 'Drogerie', 3, 0, 0, 0, 9, 0)")
                 .arg(id)
                 .arg(db::Giro)
                 .arg(tag, 0, 'f', 8)
                 .arg(id % 2 ? -12.34 : 56.78)
                 .arg(db::Drogerie));
    }
    // Each call uses a fresh calculation object, so the second run cannot reuse a table from the
    // first. The tuples keep the table's order, so the comparison also covers the order and number
    // of rows.
    auto tabelle = [] {
        TObjBerechnungBudget b(GlobalDatabase);
        b.CalcMonatsTabelle(12, Tag(2024, 12, 31));
        std::vector<std::tuple<double, int, std::int64_t, std::int64_t>> t;
        for (const TBudgetMonat& m : b.MonatsTabelle())
            t.emplace_back(m.Monat, m.KategorieID, m.IstEin, m.IstAus);
        return t;
    };
    // This run has to come before the trigger is dropped, as it needs the kept month sums.
    const auto ausSummen = tabelle();
    exec(QStringLiteral("DROP TRIGGER BuchungMonatSumme_Neu"));
    const auto ausBuchungen = tabelle();
    // Two empty tables would also compare equal, so the comparison means something only with rows
    // present.
    ASSERT_FALSE(ausSummen.empty());
    EXPECT_EQ(ausSummen, ausBuchungen);
}

TEST_F(Budgetberechnung, EvaluationRows)
{
    Budget(db::Miete, QStringLiteral("BAM = -800, ZeitraumBAM = 1"));
    Budget(db::Gehalt, QStringLiteral("BEM = 2500, ZeitraumBEM = 1"));
    Budget(db::Supermarkt, QStringLiteral("BAM = -1200, ZeitraumBAM = 12"));
    Transferbudget(900, QStringLiteral("Sparen"), db::Giro, db::Sparbuch, -150);
    Transferbudget(901, QStringLiteral("Sparen extra"), db::Giro, db::Sparbuch, -50);
    // A one-off raise for a category without budget, on the end date's afternoon.
    exec(QStringLiteral("INSERT INTO Budget (BudgetID, Beschreibung, Betrag, Start, Art) VALUES (1, 'Urlaub', -10000, %1, %2)")
             .arg(Tag(2024, 7, 31) + 13.0 / 24)
             .arg(db::Urlaub));

    TObjBerechnungBudget b(GlobalDatabase);
    b.CalcMonatsTabelle(1, Tag(2024, 7, 31));
    std::vector<TBudgetAuswertung> ein, aus;
    b.FillAuswertung(1, true, true, ein, false, false, Tag(2024, 7, 31));
    ASSERT_EQ(ein.size(), 1u);
    EXPECT_EQ(ein[0].KategorieID, db::Gehalt);
    EXPECT_EQ(ein[0].Differenz, 0);

    b.FillAuswertung(1, false, true, aus, false, true, Tag(2024, 7, 31));
    // Rent met, the supermarket over its 100 (107 + 1.75), the pet food without budget.
    const TBudgetAuswertung* miete = Auswertung(aus, -db::Miete);
    ASSERT_TRUE(miete);
    EXPECT_EQ(miete->Differenz, 0);
    // The difference is budget minus actual, both as positive cents: 10000 - 10875 = -875. A
    // negative value means overspent.
    EXPECT_EQ(Auswertung(aus, -db::Supermarkt)->Differenz, 10000 - 10875);
    const TBudgetAuswertung* futter = Auswertung(aus, -db::Tierfutter);
    ASSERT_TRUE(futter);
    EXPECT_EQ(futter->Budgetiert, 0);
    EXPECT_EQ(futter->Differenz, -2700);
    // The two transfer budgets between the same accounts: one row, the transfer counted once.
    const TBudgetAuswertung* sparen = Auswertung(aus, -900);
    // The merged row keeps the key of budget 900, and 901 gets no row of its own. Budgeted are 150
    // + 50 = 200; the 200 transferred would show as 40000 if each budget counted it.
    ASSERT_TRUE(sparen);
    EXPECT_FALSE(Auswertung(aus, -901));
    EXPECT_EQ(sparen->Kategorie, QStringLiteral("Sparen (Summe)"));
    EXPECT_EQ(sparen->Aktuell, 20000);
    EXPECT_EQ(sparen->Budgetiert, 20000);
    // The transfer total keeps the expense sign, unlike the positive amounts in the row.
    EXPECT_EQ(b.SummeTransfer, -20000);
    // The one-off amount: flight 420 booked, 10,000 raised.
    const TBudgetAuswertung* urlaub = Auswertung(aus, -db::Urlaub);
    ASSERT_TRUE(urlaub);
    // The amount starts at 13:00 on July 31, later than the end date passed in, which is that
    // day's midnight. It still has to count, so the period includes its whole last day.
    EXPECT_EQ(urlaub->Budgetiert, 1000000);
    EXPECT_EQ(urlaub->Aktuell, 42000);
    EXPECT_EQ(b.EinmalImZeitraum, 1000000);
    // Categories with neither budget nor bookings stay out; the totals are the column totals.
    EXPECT_FALSE(Auswertung(aus, -db::Drogerie));
    // The sums run over the expense rows alone. They match the totals in b only because this run
    // replaced those of the income run before it.
    std::int64_t aktuell = 0, budgetiert = 0, differenz = 0;
    for (const TBudgetAuswertung& a : aus) {
        aktuell += a.Aktuell;
        budgetiert += a.Budgetiert;
        differenz += a.Differenz;
    }
    EXPECT_EQ(b.SummeAktuell, aktuell);
    EXPECT_EQ(b.SummeBudgetiert, budgetiert);
    EXPECT_EQ(b.SummeDifferenz, differenz);

    // Only the missed ones: met rows (difference 0 included) go, the totals follow.
    std::vector<TBudgetAuswertung> verfehlt;
    // Works on the month table computed above; only the rows and totals are built again. The
    // holiday row goes because 420 spent of 10,000 leaves a positive difference.
    b.FillAuswertung(1, false, true, verfehlt, true, true, Tag(2024, 7, 31));
    EXPECT_FALSE(Auswertung(verfehlt, -db::Miete));
    EXPECT_FALSE(Auswertung(verfehlt, -900));
    EXPECT_FALSE(Auswertung(verfehlt, -db::Urlaub));
    EXPECT_TRUE(Auswertung(verfehlt, -db::Supermarkt));
    EXPECT_TRUE(Auswertung(verfehlt, -db::Tierfutter));
    std::int64_t rest = 0;
    for (const TBudgetAuswertung& a : verfehlt)
        rest += a.Differenz;
    EXPECT_EQ(b.SummeDifferenz, rest);
}

TEST_F(Budgetberechnung, ChartPointsWithRest)
{
    // Eight expense budgets of 10 to 80 a month plus one cent on the smallest.
    const int kategorien[] = {121, 131, 143, 141, 191, 194, 172, 123};
    // The budgets fall from 80 to 10 in list order, and the last one becomes 10.01, so a lost cent
    // would show in the rest and in the total.
    for (int i = 0; i < 8; ++i)
        Budget(kategorien[i], QStringLiteral("BAM = %1, ZeitraumBAM = 1").arg(-(80 - 10 * i) - (i == 7 ? 0.01 : 0.0)));
    Budget(db::Gehalt, QStringLiteral("BEM = 2500, ZeitraumBEM = 1"));
    TObjBerechnungBudget b(GlobalDatabase);
    b.CalcMonatsTabelle(12, Tag(2024, 12, 31));
    // Asks for the five largest budgets; the other three are combined into a sixth point.
    b.FillDiagramme(true, 5);
    ASSERT_EQ(b.DiagrammAus().size(), 6u);
    EXPECT_EQ(b.DiagrammAus()[0].Betrag, 8000);
    EXPECT_EQ(b.DiagrammAus()[4].Betrag, 4000);
    EXPECT_EQ(b.DiagrammAus()[5].Name, QStringLiteral("Sonstiges"));
    // The rest is 30 + 20 + 10.01, which is 6001 cents. Chart points are positive, while
    // SummeBudgetAus below stays negative: 360.01 gives -36001.
    EXPECT_EQ(b.DiagrammAus()[5].Betrag, 3000 + 2000 + 1001);
    ASSERT_EQ(b.DiagrammEin().size(), 1u);
    EXPECT_EQ(b.DiagrammEin()[0].Betrag, 250000);
    EXPECT_EQ(b.SummeBudgetAus, -36001);

    // All eight shown: no rest; a changed N only redraws the same list.
    b.FillDiagramme(false, 8);
    EXPECT_EQ(b.DiagrammAus().size(), 8u);
    EXPECT_EQ(b.DiagrammAus().back().Betrag, 1001);
}

TEST_F(Budgetberechnung, EmptyPeriodGivesZeroRows)
{
    TObjBerechnungBudget b(GlobalDatabase);
    // No budget is set here and the bookings lie in 2024, so the sums have to be 0 and the rows
    // and chart points empty, without a failure.
    b.CalcMonatsTabelle(3, Tag(2030, 3, 31));
    EXPECT_EQ(b.CalcSummen(3, true).IstAus, 0);
    std::vector<TBudgetAuswertung> aus;
    b.FillAuswertung(3, true, true, aus, false, true, Tag(2030, 3, 31));
    EXPECT_TRUE(aus.empty());
    b.FillDiagramme(true, 5);
    EXPECT_TRUE(b.DiagrammAus().empty());
    EXPECT_TRUE(b.DiagrammEin().empty());
}

TEST_F(Budgetberechnung, CategoryFrameKeepsValuesOfAnUnknownCategory)
{
    exec(QStringLiteral("UPDATE Kategorie SET Budget = 1234.5, ZeitraumMonat = 12 WHERE KategorieID = %1").arg(db::Miete));
    TFrameKategorieBudget frame;
    frame.LoadKategorie(db::Miete);
    EXPECT_EQ(frame.BaumID, 1);
    EXPECT_DOUBLE_EQ(frame.Budget, 1234.5);
    EXPECT_EQ(frame.ZeitraumMonat, 12);
    EXPECT_EQ(frame.LabelBudget->text(), QStringLiteral("Budget: 1.234,50 € (Jährlich)"));
    // For an ID without a category only KategorieID changes; amount and period stay those of the
    // rent. A matching KategorieID is therefore no proof that the other values belong to it.
    frame.LoadKategorie(99999);
    EXPECT_EQ(frame.KategorieID, 99999);
    EXPECT_DOUBLE_EQ(frame.Budget, 1234.5);
    EXPECT_EQ(frame.ZeitraumMonat, 12);
}

} // namespace
