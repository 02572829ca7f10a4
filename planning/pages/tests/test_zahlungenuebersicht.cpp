// The planned payments overview: monthly amounts of the schedules, the real surplus of the three
// months before the current one, and the comment.
#include "planning/pages/frmFrameZahlungenUebersicht.h"

#include "base/NumberDate.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

// Checks the two free functions without a database or a page: MonatsBetrag turns a schedule's
// amount and rhythm into a monthly figure, ZahlungenHinweis words the comparison of real and
// planned surplus.
TEST(ZahlungenUebersicht, MonthlyAmountsAndTheComment)
{
    // A weekly 10 comes to 43.45 a month, about 4.345 weeks, and 20 every second week comes to the
    // same; 300 every third month gives 100. A turnus of 0 or -1 has no monthly share, so its
    // expected value is 0 whatever the amount.
    const struct {
        double betrag;
        bool woche;
        int turnus;
        double monat;
    } faelle[] = {{-600, false, 1, -600}, {-10, true, 1, -43.45}, {-300, false, 3, -100}, {-20, true, 2, -43.45}, {-999, false, 0, 0}, {-400, false, -1, 0}};
    // Both sides are compared in whole cents, so binary fractions such as that of 43.45 cannot
    // fail the test.
    for (const auto& f : faelle)
        EXPECT_EQ(toCents(RoundTo(2, MonatsBetrag(f.betrag, f.woche, f.turnus))), toCents(f.monat)) << f.betrag << " " << f.turnus;
    // The real average comes first, the planned surplus second: 1500 against 1900 is 400 under,
    // and 2000 against 1900 below is 100 over.
    const QString unter = ZahlungenHinweis(1500, 1900);
    EXPECT_TRUE(unter.contains(QStringLiteral("Überschuss von 1.500,00 €. Dies liegt 400,00 € unter Ihrem geplanten"))) << unter.toStdString();
    EXPECT_TRUE(ZahlungenHinweis(2000, 1900).contains(QStringLiteral("100,00 € über ")));
    // A negative surplus is wrapped in red font markup inside the text itself. The link targets
    // mNeu and mPrognose are part of the expected result as well.
    const QString rot = ZahlungenHinweis(-20, 100);
    EXPECT_TRUE(rot.contains(QStringLiteral("<FONT COLOR=\"#FF0000\">-20,00 €</FONT>")));
    EXPECT_TRUE(rot.contains(QStringLiteral("<a href=\"mNeu\">")) && rot.contains(QStringLiteral("<a href=\"mPrognose\">")));
}

struct ZahlungenUebersichtFrame : px::test::TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        // The clock is fixed before any page loads, because the three months shown are counted
        // back from today. With 15 May they are February, March and April.
        platform::setFixedNow(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        // Leaves only the schedules inserted below, so that the expected sums can be worked out
        // from this table alone.
        exec(QStringLiteral("DELETE FROM Termine"));
        const struct {
            int id;
            double betrag;
            bool woche;
            int turnus;
        } termine[] = {{1, -600, false, 1}, {2, 2500, false, 1}, {3, -10, true, 1}, {4, -300, false, 3}, {5, -999, false, 0}, {6, -400, false, -1}};
        // All of these start on 1 January and have EndDatum 0, which stands for no end.
        for (const auto& t : termine)
            exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, StartDatum, EndDatum, NextTermin, Turnus, WocheMonat, "
                                "AnfangsTag, BetragEUR, Extern, Status) VALUES (%1, %2, 10, 0, %3, 0, %3, %4, %5, 1, %6, 0, 0)")
                     .arg(t.id)
                     .arg(db::Festgeld)
                     .arg(toDayNumber(QDate(2024, 1, 1)))
                     .arg(t.turnus)
                     .arg(t.woche ? -1 : 0)
                     .arg(t.betrag, 0, 'f', 2));
        // An ended schedule and another account's do not count.
        exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, StartDatum, EndDatum, Turnus, WocheMonat, BetragEUR, Extern) "
                            "VALUES (7, %1, 10, 0, %2, %3, 1, 0, -77, 0), (8, %4, 10, 0, %2, 0, 1, 0, -88, 0)")
                 .arg(db::Festgeld)
                 .arg(toDayNumber(QDate(2024, 1, 1)))
                 .arg(toDayNumber(QDate(2024, 4, 30)))
                 .arg(db::Giro));
        // The rows sit on the edges of the window: 31 January and 1 May fall just outside, 31
        // March and 1 April on either side of a month change. Rows that name no art get 9.
        const struct {
            int id;
            QDate valuta;
            double betrag;
            int standort, kategorie, art = 9;
        } buchungen[] = {{9101, QDate(2024, 2, 10), 1000, 3, 131},  {9102, QDate(2024, 3, 31), 1500, 3, 131}, {9103, QDate(2024, 4, 1), 2000, 3, 131},
                         {9104, QDate(2024, 4, 2), 999, 3, 1},      {9105, QDate(2024, 4, 3), 555, 2, 131},  {9106, QDate(2024, 5, 1), 444, 3, 131},
                         {9107, QDate(2024, 1, 31), 333, 3, 131},
                         // An opening balance and a transfer to another own account are no surplus.
                         {9108, QDate(2024, 4, 30), 7700, 3, 0, 4}, {9109, QDate(2024, 3, 12), -250, 3, 2, 15}};
        // Half a day is added to each Valuta. The booking of 31 March thus lies at noon, and a
        // month whose upper limit was midnight of its last day would lose it.
        for (const auto& b : buchungen)
            exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Standort, SplittID, KategorieID1, Art) "
                                "VALUES (%1, %2, %3, %3, %4, %5, 0, %6, %7)")
                     .arg(b.id)
                     .arg(db::Festgeld)
                     .arg(toDayNumber(b.valuta) + 0.5, 0, 'f', 4)
                     .arg(b.betrag, 0, 'f', 2)
                     .arg(b.standort)
                     .arg(b.kategorie)
                     .arg(b.art));
    }
    void TearDown() override
    {
        // The fixed time is set through a free function and not held by the fixture, so it has to
        // be released here or it would reach later tests.
        platform::resetClock();
        TestDbFixture::TearDown();
    }
};

TEST_F(ZahlungenUebersichtFrame, PlannedAgainstTheRealSurplusOfTheThreeMonthsBefore)
{
    TFrameZahlungenUebersicht f;
    f.LoadDaten(db::Festgeld);
    const TZahlungenUebersicht& w = f.Werte();
    EXPECT_EQ(toCents(w.Einnahmen), 250000);
    // Expenses are 600 + 43.45 + 100 = 743.45; the schedules with turnus 0 and -1 add nothing.
    // Against an income of 2500 that leaves 1756.55.
    EXPECT_EQ(toCents(w.Ausgaben), -74345);
    EXPECT_EQ(toCents(w.Ueberschuss), 175655);
    EXPECT_EQ(f.dfEinnahmen->text(), QStringLiteral("2.500,00 €"));
    EXPECT_EQ(f.dfAusgaben->text(), QStringLiteral("-743,45 €"));
    EXPECT_TRUE(f.dfAusgaben->styleSheet().contains(QStringLiteral("#FF0000")));
    EXPECT_FALSE(f.dfEinnahmen->styleSheet().contains(QStringLiteral("#FF0000")));
    // On 15 May: February, March and April; split parents, provisional bookings, opening balances and
    // transfers between own accounts left out.
    EXPECT_EQ(f.lblMonat[0]->text(), QStringLiteral("Februar:"));
    EXPECT_EQ(f.lblMonat[1]->text(), QStringLiteral("März:"));
    EXPECT_EQ(f.lblMonat[2]->text(), QStringLiteral("April:"));
    EXPECT_EQ(toCents(w.Real[0]), 100000);
    EXPECT_EQ(toCents(w.Real[1]), 150000);
    EXPECT_EQ(toCents(w.Real[2]), 200000);
    // (1000 + 1500 + 2000) / 3 = 1500, which is 256.55 below the planned 1756.55.
    EXPECT_EQ(toCents(w.Durchschnitt), 150000);
    EXPECT_TRUE(w.Hinweis.contains(QStringLiteral("256,55 € unter"))) << w.Hinweis.toStdString();
    EXPECT_TRUE(f.lblHinweis->text().contains(QStringLiteral("Finanzprognose")));
    // All accounts: the other account's schedule counts too.
    f.LoadDaten(0);
    // The 88 a month of the Giro account joins in, while the schedule that ended on 30 April stays
    // out here too.
    EXPECT_EQ(toCents(f.Werte().Ausgaben), -74345 - 8800);
}
