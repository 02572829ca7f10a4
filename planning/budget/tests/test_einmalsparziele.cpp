// One-off budget amounts and savings goals: the stored sign and the refusals, the proposed date, the
// savings rates, the chart curve against the free capital, and the rows written to the test database.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "planning/budget/uBudgetEinmalSparziele.h"
#include "planning/budget/uObjBerechnungBudget.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QTime>
#include <algorithm>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {

// Day number of midnight; tests add a fraction for the time of day, such as 13.0 / 24 for 13:00.
double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

TEST(Sparziele, Rates)
{
    // Today is passed in as a value, so these cases need no fixed clock.
    const double juli = Tag(2024, 7, 10);
    struct Fall {
        const char* name;
        std::int64_t ziel, erreicht;
        double start, ende;
        std::int64_t rate;
    } faelle[] = {
        {"whole year viewed in July", 120000, 0, Tag(2024, 1, 1), Tag(2024, 12, 31), 20000},
        {"part already saved", 120000, 60000, Tag(2024, 1, 1), Tag(2024, 12, 31), 10000},
        {"starting later", 30000, 0, Tag(2024, 10, 15), Tag(2024, 12, 31), 10000},
        {"end passed", 50000, 10000, Tag(2024, 1, 1), Tag(2024, 6, 30), 40000},
        {"start after end", 50000, 0, Tag(2024, 12, 1), Tag(2024, 9, 30), 50000},
        {"a third rounded", 10000, 0, Tag(2024, 7, 1), Tag(2024, 9, 30), 3333},
    };
    // The expected rates are the missing amount divided by the calendar months from the later of
    // start and today through the end month, both included. The start on 15 October therefore
    // counts October to December as three months: 30000 / 3 = 10000. When the end has passed or
    // lies before the start, the whole remainder is due at once, as in 50000 - 10000 = 40000.
    for (const Fall& f : faelle)
        EXPECT_EQ(BerechneSparrate(f.ziel, f.erreicht, f.ende, f.start, juli), f.rate) << f.name;
}

TEST(Sparziele, OverlappingGoalsAgainstFreeCapital)
{
    std::vector<TSparziel> ziele(2);
    // Both goals cost 10000 a month and overlap only in March, which gives the peak of 20000.
    ziele[0] = {1, QStringLiteral("Auto"), Tag(2024, 1, 1), Tag(2024, 3, 31), 30000, 0, 10000};
    ziele[1] = {2, QStringLiteral("Urlaub"), Tag(2024, 3, 1), Tag(2024, 5, 31), 30000, 0, 10000};
    const TSparKurve k = SparKurve(SparWerte(ziele));
    EXPECT_EQ(k.Spitze, 20000);
    EXPECT_TRUE(k.UeberKapital(15000));
    // Capital equal to the peak still suffices; only a peak above it counts as over.
    EXPECT_FALSE(k.UeberKapital(20000));
    EXPECT_EQ(k.Von, Tag(2024, 1, 1));
    EXPECT_EQ(k.Bis, Tag(2024, 5, 31));
    ASSERT_EQ(k.Punkte.size(), 8u);
    // The curve drops back to zero after the last goal ends.
    EXPECT_EQ(k.Punkte.back().second, 0);
    EXPECT_EQ(FreiesKapitalText(15000), QStringLiteral("Sie haben <b>150,00 €</b> an monatlich frei verfügbaren Kapital."));
    EXPECT_EQ(FreiesKapitalText(123456), QStringLiteral("Sie haben <b>1234,56 €</b> an monatlich frei verfügbaren Kapital."));
    // A single cent below zero already switches to the text for missing capital.
    EXPECT_EQ(FreiesKapitalText(-1), QStringLiteral("Ihre Ausgaben übersteigen Ihrer Einnahmen. Sie haben kein frei verfügbares Kapital."));
}

TEST(EinmalBetrag, RefusalsAndProposedDate)
{
    EXPECT_FALSE(EinmalBetragFehler(0, 100).isEmpty());
    EXPECT_FALSE(EinmalBetragFehler(db::Miete, 0).isEmpty());
    // Only an amount of exactly 0 is refused; the sign does not matter.
    EXPECT_TRUE(EinmalBetragFehler(db::Miete, -100).isEmpty());
    // A time after noon proposes the next day and a time before noon the same day, in both cases
    // as a whole day number without a time.
    EXPECT_EQ(EinmalBetragVorschlagDatum(Tag(2024, 5, 2) + 13.0 / 24), Tag(2024, 5, 3));
    EXPECT_EQ(EinmalBetragVorschlagDatum(Tag(2024, 5, 2) + 11.0 / 24), Tag(2024, 5, 2));
}

struct EinmalSparziele : test::TestDbFixture {};

TEST_F(EinmalSparziele, OneOffAmountRaisesTheBudgetOfItsMonth)
{
    TEinmalBetraege e;
    e.Laden();
    EXPECT_TRUE(e.Zeilen().empty());
    // Category 0 means none chosen, so saving is refused despite a valid amount and date.
    TEinmalBetrag ohne{0, QStringLiteral("Keine"), 0, Tag(2024, 6, 1), 100000};
    EXPECT_FALSE(e.Speichern(ohne));
    // ID 0 marks a new entry; Speichern writes the generated ID back into z, which the queries
    // below rely on.
    TEinmalBetrag z{0, QStringLiteral("Urlaub"), db::Urlaub, Tag(2024, 6, 2) + 13.0 / 24, 1000000};
    ASSERT_TRUE(e.Speichern(z));
    EXPECT_GT(z.ID, 0);
    // The positive 1000000 cents are stored in EUR and turned negative for this expense category;
    // the list returns the same sign in cents.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Betrag FROM Budget WHERE BudgetID = %1").arg(z.ID)).toDouble(), -10000.0);
    ASSERT_EQ(e.Zeilen().size(), 1u);
    EXPECT_EQ(e.Zeilen()[0].Betrag, -1000000);

    TObjBerechnungBudget b(GlobalDatabase);
    b.CalcMonatsTabelle(1, Tag(2024, 6, 30));
    std::vector<TBudgetAuswertung> aus;
    b.FillAuswertung(1, false, true, aus, false, true, Tag(2024, 6, 30));
    // The evaluation lists this entry under the negated category ID and with a positive budget,
    // unlike the stored row.
    const auto it = std::find_if(aus.begin(), aus.end(), [](const TBudgetAuswertung& a) { return a.KategorieID == -db::Urlaub; });
    // Must stay an ASSERT, because the next line dereferences the iterator.
    ASSERT_NE(it, aus.end());
    EXPECT_EQ(it->Budgetiert, 1000000);

    // Edited and deleted straight away.
    z.Betrag = 500;
    z.KategorieID = db::Miete;
    // z still carries its ID, so this changes the existing row. The count of 0 after deleting that
    // one ID confirms that no second row was added.
    ASSERT_TRUE(e.Speichern(z));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Art FROM Budget WHERE BudgetID = %1").arg(z.ID)).toInt(), db::Miete);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Betrag FROM Budget WHERE BudgetID = %1").arg(z.ID)).toDouble(), -5.0);
    e.Loeschen({z.ID});
    EXPECT_TRUE(e.Zeilen().empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Budget")).toInt(), 0);
}

TEST_F(EinmalSparziele, GoalsStoredAndListedByName)
{
    const double heute = Tag(2024, 7, 10);
    TSparziele s;
    TSparziel urlaub{0, QStringLiteral("Urlaub"), Tag(2024, 1, 1), Tag(2024, 12, 31), 120000, 0, 0};
    TSparziel auto_{0, QStringLiteral("Auto"), Tag(2024, 7, 1), Tag(2025, 6, 30), 1200000, 0, 0};
    s.Speichern(urlaub, heute);
    s.Speichern(auto_, heute);
    // Speichern fills in the monthly rate of the object passed to it: July to December is six
    // months, 120000 / 6 = 20000.
    EXPECT_EQ(urlaub.Monatlich, 20000);
    ASSERT_EQ(s.Zeilen().size(), 2u);
    // Auto was saved second but comes first, since the list is sorted by name. Its twelve months
    // give 1200000 / 12 = 100000.
    EXPECT_EQ(s.Zeilen()[0].Bezeichnung, QStringLiteral("Auto"));
    EXPECT_EQ(s.Zeilen()[0].Monatlich, 100000);
    urlaub.Erreicht = 60000;
    s.Speichern(urlaub, heute);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Erreicht FROM Sparziele WHERE ID = %1").arg(urlaub.ID)).toDouble(), 600.0);
    // Saving again recalculates the rate from what is still missing: (120000 - 60000) / 6 = 10000.
    EXPECT_EQ(s.Zeilen()[1].Monatlich, 10000);
    s.Loeschen({auto_.ID});
    ASSERT_EQ(s.Zeilen().size(), 1u);
    EXPECT_EQ(s.Zeilen()[0].ID, urlaub.ID);
}

} // namespace
