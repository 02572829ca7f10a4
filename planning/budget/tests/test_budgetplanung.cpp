// The budget entry without widgets: suggestions from past bookings, the rounding of suggestions,
// the automatic budget on the shared test database, edits, resets and transfer budgets.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "planning/budget/uBudgetPlanung.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDateTime>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {

double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

TEST(BudgetVorschlag, FromPastBookings)
{
    const double heute = Tag(2024, 6, 20);
    struct Fall {
        const char* name;
        double erste, letzte;
        int anzahl;
        std::int64_t summe, errechnet, vorschlag;
        int zeitraum;
        bool einzeln;
    } faelle[] = {
        {"13 monthly bookings", Tag(2023, 6, 10), Tag(2024, 6, 10), 13, -65000, -5000, -5000, 1, false},
        {"two yearly bookings", Tag(2023, 6, 1), Tag(2024, 6, 1), 2, -120000, -60000, -60000, 6, false},
        {"three bookings in one month far back", Tag(2022, 1, 5), Tag(2022, 1, 20), 3, -9000, -9000, 0, 1, true},
        {"a single booking", Tag(2024, 5, 1), Tag(2024, 5, 1), 1, -4000, -4000, 0, 1, true},
        {"twice a month", Tag(2024, 1, 2), Tag(2024, 6, 16), 12, 120000, 20000, 20000, 1, false},
        // A household's salary: booked in two months it is proposed monthly; its first month alone is
        // a single booking and proposes nothing, as the rule says.
        {"salary of two months", Tag(2024, 5, 1), Tag(2024, 6, 1), 2, 640000, 320000, 320000, 1, false},
        {"salary of the first month", Tag(2024, 6, 1), Tag(2024, 6, 1), 1, 320000, 320000, 0, 1, true},
    };
    for (const Fall& f : faelle) {
        const TBudgetVorschlag v = TBudgetPlanung::Vorschlag(f.erste, f.letzte, f.anzahl, f.summe, heute);
        EXPECT_EQ(v.Budgeterrechnet, f.errechnet) << f.name;
        EXPECT_EQ(v.Budgetvorschlag, f.vorschlag) << f.name;
        EXPECT_EQ(v.Zeitraum, f.zeitraum) << f.name;
        EXPECT_EQ(v.Einzeln, f.einzeln) << f.name;
    }
}

TEST(BudgetVorschlag, RundeBudget)
{
    struct Fall {
        int zeitraum;
        double betrag;
        std::int64_t erwartet;
    } faelle[] = {
        {1, -123.40, -12500}, {1, 123.40, 12000}, {1, 7.30, 700}, {1, -7.30, -750}, {1, 0.99, 0},   {1, -0.5, 0},
        {1, 20.0, 2000},      {1, 35.70, 3500},   {1, -35.70, -3600}, {3, 300, 10000}, {6, -3600, -60000}, {0, 100, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TBudgetPlanung::RundeBudget(f.zeitraum, f.betrag), f.erwartet) << f.zeitraum << " " << f.betrag;
    EXPECT_EQ(ZeitraumText(1), QStringLiteral("Monatlich"));
    EXPECT_EQ(ZeitraumText(-1), QStringLiteral("Angepasst"));
    EXPECT_EQ(ZeitraumText(5), QString());
}

struct Budgetplanung : test::TestDbFixture {
    void SetUp() override
    {
        test::TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2024, 12, 31), QTime(10, 30)));
    }
    void TearDown() override
    {
        platform::resetClock();
        test::TestDbFixture::TearDown();
    }
    static const TBudgetZeile* Zeile(const TBudgetPlanung& p, int kat)
    {
        for (const TBudgetZeile& z : p.Zeilen())
            if (z.KategorieID == kat)
                return &z;
        return nullptr;
    }
    static int Zahl(const QString& sql) { return scalar(sql).toInt(); }
    static double Wert(const QString& sql) { return scalar(sql).toDouble(); }
};

TEST_F(Budgetplanung, AutobudgetFillsBothPagesFromBookings)
{
    TBudgetPlanung p(GlobalDatabase);
    p.Laden(1, false);
    EXPECT_TRUE(p.Zeilen().empty());

    p.Autobudget(1);
    const TBudgetZeile* gehalt = Zeile(p, db::Gehalt);
    ASSERT_TRUE(gehalt);
    EXPECT_EQ(gehalt->Budgetgesetzt, 250000);
    EXPECT_EQ(gehalt->Zeitraumgesetzt, 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT BEM FROM Kategorie WHERE KategorieID = %1").arg(db::Gehalt)), 2500.0);
    EXPECT_EQ(p.GetMonatsSumme(), 250000);

    p.Autobudget(-1);
    const TBudgetZeile* miete = Zeile(p, db::Miete);
    ASSERT_TRUE(miete);
    EXPECT_EQ(miete->Budgetgesetzt, -80000);
    EXPECT_EQ(miete->Zeitraumgesetzt, 1);
    // Only categories of the own main tree: no split head, no transfer.
    EXPECT_FALSE(Zeile(p, 1));
    EXPECT_FALSE(Zeile(p, 2));
    // A single booking (the kitchen) gets no budget and is not listed.
    EXPECT_FALSE(Zeile(p, db::Einrichtung));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE KategorieID = %1 AND BAM <> 0").arg(db::Einrichtung)), 0);
    std::int64_t monat = 0;
    for (size_t i = 0; i < p.Zeilen().size(); ++i) {
        const TBudgetZeile& z = p.Zeilen()[i];
        EXPECT_LT(z.Budgetgesetzt, 0) << z.Kategoriename.toStdString();
        if (i > 0) {
            EXPECT_LE(QString::localeAwareCompare(p.Zeilen()[i - 1].Kategoriename, z.Kategoriename), 0);
        }
        monat += z.Budgetgesetzt / z.Zeitraumgesetzt;
    }
    EXPECT_NEAR(double(p.GetMonatsSumme()), double(monat), double(p.Zeilen().size()));

    // A second pass takes no suggestion over a budget already set.
    p.SetPeriodisch(db::Miete, 90000, 1);
    p.Autobudget(-1);
    EXPECT_EQ(Zeile(p, db::Miete)->Budgetgesetzt, -90000);
}

// A household that began booking last month: its one salary is its monthly income, and its rent
// its monthly expense; with a longer history a single booking stays a one-off without a budget.
TEST_F(Budgetplanung, AutobudgetOfANewHouseholdTakesItsFirstMonth)
{
    exec(QStringLiteral("DELETE FROM Buchung"));
    const auto buche = [](int id, QDate valuta, double betrag, int kategorie) {
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Standort, SplittID, KategorieID1, Art) "
                            "VALUES (%1, %2, %3, %3, %4, 3, 0, %5, 0)")
                 .arg(id)
                 .arg(db::Giro)
                 .arg(toDayNumber(valuta) + 0.5, 0, 'f', 4)
                 .arg(betrag, 0, 'f', 2)
                 .arg(kategorie));
    };
    buche(9801, QDate(2024, 11, 29), 2345.67, db::Gehalt);
    buche(9802, QDate(2024, 12, 2), -812.5, db::Miete);
    TBudgetPlanung p(GlobalDatabase);
    p.Autobudget(1);
    const TBudgetZeile* gehalt = Zeile(p, db::Gehalt);
    ASSERT_TRUE(gehalt);
    EXPECT_EQ(gehalt->Budgetgesetzt, 234500);
    EXPECT_EQ(gehalt->Zeitraumgesetzt, 1);
    EXPECT_EQ(p.GetMonatsSumme(), 234500);
    p.Autobudget(-1);
    const TBudgetZeile* miete = Zeile(p, db::Miete);
    ASSERT_TRUE(miete);
    EXPECT_EQ(miete->Budgetgesetzt, -81500);

    // The same salary in a household that has booked since the year before: a one-off.
    exec(QStringLiteral("UPDATE Kategorie SET BEM = NULL, ZeitraumBEM = NULL WHERE KategorieID = %1").arg(db::Gehalt));
    buche(9803, QDate(2023, 3, 1), -10, db::Miete);
    p.Autobudget(1);
    EXPECT_FALSE(Zeile(p, db::Gehalt));
}

TEST_F(Budgetplanung, EditsKeepSignAndPeriod)
{
    TBudgetPlanung p(GlobalDatabase);
    p.Laden(-1, false);
    p.SetPeriodisch(db::Miete, 120000, 12);
    ASSERT_TRUE(Zeile(p, db::Miete));
    EXPECT_EQ(Zeile(p, db::Miete)->Budgetgesetzt, -120000);
    EXPECT_EQ(p.GetMonatsSumme(), -10000);

    // Individual months: stored negative, the amount cleared, a twelfth of the year per month.
    const std::int64_t monate[12] = {0, 0, 5000, 0, 0, 0, 0, 0, 0, 0, 0, 7000};
    p.SetAngepasst(db::Miete, monate);
    EXPECT_EQ(Zeile(p, db::Miete)->Zeitraumgesetzt, -1);
    EXPECT_EQ(Zeile(p, db::Miete)->BAMMonat[2], -5000);
    EXPECT_EQ(Wert(QStringLiteral("SELECT BAM12 FROM Kategorie WHERE KategorieID = %1").arg(db::Miete)), -70.0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT BAM FROM Kategorie WHERE KategorieID = %1").arg(db::Miete)), 0.0);
    EXPECT_EQ(p.GetMonatsSumme(), -1000);

    // 0 keeps the period but the row is gone on the next load.
    p.SetPeriodisch(db::Miete, 0, 3);
    EXPECT_FALSE(Zeile(p, db::Miete));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT ZeitraumBAM FROM Kategorie WHERE KategorieID = %1").arg(db::Miete)), 3);

    // The income page never lists expense budgets.
    p.SetPeriodisch(db::Supermarkt, 40000, 1);
    TBudgetPlanung ein(GlobalDatabase);
    ein.Laden(1, false);
    EXPECT_FALSE(Zeile(ein, db::Supermarkt));
}

TEST_F(Budgetplanung, TransferBudgets)
{
    TBudgetPlanung p(GlobalDatabase);
    p.Laden(-1, false);
    EXPECT_EQ(p.NeuerTransfer(db::Giro, QStringLiteral("Giro"), db::Giro, QStringLiteral("Giro")), 0);
    const int id = p.NeuerTransfer(db::Giro, QStringLiteral("Giro"), db::Sparbuch, QStringLiteral("Sparbuch"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = %1").arg(id)).toString(),
              QStringLiteral("Transfer Giro -> Sparbuch"));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT BaumID FROM Kategorie WHERE KategorieID = %1").arg(id)), -2);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT KategorieIDBaum2 FROM Kategorie WHERE KategorieID = %1").arg(id)), db::Giro);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT KategorieIDBaum3 FROM Kategorie WHERE KategorieID = %1").arg(id)), db::Sparbuch);
    p.SetPeriodisch(id, 20000, 1);
    ASSERT_TRUE(Zeile(p, id));
    EXPECT_EQ(Zeile(p, id)->Budgetgesetzt, -20000);

    // Resetting deletes the transfer budget's category and clears an ordinary budget.
    p.SetPeriodisch(db::Miete, 80000, 1);
    p.Zuruecksetzen({id, db::Miete});
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE KategorieID = %1").arg(id)), 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ZeitraumBAM FROM Kategorie WHERE KategorieID = %1").arg(db::Miete)).isNull());
    EXPECT_TRUE(p.Zeilen().empty());
}

} // namespace
