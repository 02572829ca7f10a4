// The household plan on the shared test database with a fixed clock: the planned monthly amounts,
// the real months, the average and its caption, the choice, the parents of categories with figures,
// and an error while building reported instead of a half-built page.
#include "planning/pages/frmHaushaltsplan.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QTreeWidget>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {

struct Haushaltsplan : px::test::TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        exec(QStringLiteral("DELETE FROM Termine"));
        exec(QStringLiteral("DELETE FROM Buchung"));
        // The last day of the previous month, this month's income and expense, a project category
        // of another tree with its parent, and a bonus-point account that never counts.
        Buchung(1, db::Giro, QDate(2024, 4, 30), -30, db::Tierfutter);
        Buchung(2, db::Giro, QDate(2024, 5, 10), -50, db::Tierarzt);
        Buchung(3, db::Giro, QDate(2024, 5, 2), 2000, db::Gehalt);
        Buchung(4, db::Bargeld, QDate(2024, 5, 3), -12, db::Kueche);
        Buchung(5, db::Punktekonto, QDate(2024, 5, 3), -999, db::Tierarzt);
        // id, category, amount, weekly, interval, end
        const struct {
            int id, kat;
            double betrag;
            bool woche;
            int turnus;
            QDate ende;
        } termine[] = {{1, db::Tierfutter, -10, true, 1, {}},      {2, db::Tierarzt, -30, false, 3, {}}, {3, db::Gehalt, 2500, false, 1, {}},
                       {4, db::Supermarkt, -99, false, 1, QDate(2024, 4, 30)}, {5, db::Drogerie, -10, true, 2, {}}};
        for (const auto& t : termine)
            exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, StartDatum, EndDatum, NextTermin, Turnus, WocheMonat, "
                                "AnfangsTag, BetragEUR, Extern, Status, KategorieID1) VALUES (%1, %2, 10, 0, %3, %4, %3, %5, %6, 1, %7, 0, 0, %8)")
                     .arg(t.id)
                     .arg(db::Giro)
                     .arg(toDayNumber(QDate(2024, 1, 1)))
                     .arg(t.ende.isValid() ? toDayNumber(t.ende) : 0)
                     .arg(t.turnus)
                     .arg(t.woche ? -1 : 0)
                     .arg(t.betrag, 0, 'f', 2)
                     .arg(t.kat));
    }
    void TearDown() override
    {
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    static void Buchung(int id, int konto, QDate valuta, double betrag, int kat)
    {
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, KategorieID1, Standort, Status, "
                            "SplittID, Art) VALUES (%1, %2, %3, %3, %4, 'EUR', %5, 3, 0, 0, 0)")
                 .arg(id)
                 .arg(konto)
                 .arg(toDayNumber(valuta))
                 .arg(betrag, 0, 'f', 2)
                 .arg(kat));
    }
    static THaushaltsZeile Zeile(const THaushaltsplan& p, int kat)
    {
        for (const THaushaltsZeile& z : p.Zeilen)
            if (z.KategorieID == kat)
                return z;
        return THaushaltsZeile{-1, -1, QStringLiteral("fehlt"), false, 0, 0, 0, 0};
    }
    static double Jetzt() { return toDayNumber(QDate(2024, 5, 15)) + 10.0 / 24; }
};

} // namespace

TEST_F(Haushaltsplan, PlannedAndRealFiguresPerCategory)
{
    const THaushaltsplan p = BerechneHaushaltsplan(GlobalDatabase, 0, Jetzt(), EAAuswahl::Beide);
    const struct {
        const char* name;
        int kat;
        double plan, aktuell, letzter;
    } faelle[] = {{"weekly: 365/84 weeks a month", db::Tierfutter, -43.45, 0, -30},
                  {"every three months, booked this month (bonus points left out)", db::Tierarzt, -10, -50, 0},
                  {"income", db::Gehalt, 2500, 2000, 0},
                  {"every two weeks", db::Drogerie, -21.73, 0, 0},
                  {"ended last month", db::Supermarkt, 0, 0, 0},
                  {"another tree's category", db::Kueche, 0, -12, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const THaushaltsZeile z = Zeile(p, f.kat);
        EXPECT_EQ(toCents(z.BetragMonatlichPlan), toCents(f.plan));
        EXPECT_EQ(toCents(z.BetragAktuellerMonat), toCents(f.aktuell));
        EXPECT_EQ(toCents(z.BetragLetzterMonat), toCents(f.letzter));
    }
    // Every category of the first tree is there; a category of another tree brings its parents.
    EXPECT_EQ(Zeile(p, db::Haustiere).KategorieID, db::Haustiere);
    EXPECT_EQ(Zeile(p, db::Kueche).SortierID, db::Hausbau);
    EXPECT_EQ(Zeile(p, db::Hausbau).KategorieID, db::Hausbau);
    EXPECT_TRUE(Zeile(p, db::Kueche).Zahlung);
    EXPECT_FALSE(Zeile(p, db::Supermarkt).Zahlung);
    EXPECT_EQ(p.SummePlan, toCents(-43.45 - 10 + 2500 - 21.73));
    EXPECT_EQ(p.SummeAktuell, toCents(-50 + 2000 - 12));

    // "nur Ausgaben": only negative figures and outgoing schedules.
    const THaushaltsplan aus = BerechneHaushaltsplan(GlobalDatabase, 0, Jetzt(), EAAuswahl::NurAusgaben);
    EXPECT_EQ(toCents(Zeile(aus, db::Gehalt).BetragMonatlichPlan), 0);
    EXPECT_EQ(toCents(Zeile(aus, db::Gehalt).BetragAktuellerMonat), 0);
    EXPECT_EQ(toCents(Zeile(aus, db::Tierarzt).BetragAktuellerMonat), -5000);
    EXPECT_EQ(aus.SummePlan, toCents(-43.45 - 10 - 21.73));
    const THaushaltsplan ein = BerechneHaushaltsplan(GlobalDatabase, 0, Jetzt(), EAAuswahl::NurEinnahmen);
    EXPECT_EQ(ein.SummePlan, toCents(2500));
    EXPECT_EQ(ein.SummeAktuell, toCents(2000));
}

TEST_F(Haushaltsplan, TheAverageFollowsTheDaysTheBookingsCover)
{
    // The latest booking is on 10 May; a booking 60 or 200 days before it sets the span.
    const struct {
        const char* name;
        int tage;
        bool sichtbar;
        const char* titel;
        double durchschnitt;
    } faelle[] = {{"60 days: hidden", 60, false, "", 0},
                  {"200 days: six months, divided by 200/30", 200, true, "Durchschnitt der letzten 6 Monate (real)", -15},
                  {"330 days: twelve months", 330, true, "Durchschnitt der letzten 12 Monate (real)", -100 / 11.0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = 9"));
        Buchung(9, db::Giro, QDate(2024, 5, 10).addDays(-f.tage), -100, db::Supermarkt);
        const THaushaltsplan p = BerechneHaushaltsplan(GlobalDatabase, 0, Jetzt(), EAAuswahl::Beide);
        EXPECT_EQ(p.SpanneTage, f.tage);
        EXPECT_EQ(p.DurchschnittSichtbar, f.sichtbar);
        if (f.sichtbar) {
            EXPECT_EQ(p.DurchschnittTitel, QString::fromUtf8(f.titel));
            EXPECT_EQ(toCents(Zeile(p, db::Supermarkt).BetragGesamt), toCents(RoundTo(2, f.durchschnitt)));
        }
    }
}

TEST_F(Haushaltsplan, PageShowsTheTreeAndReportsAnErrorWhileBuilding)
{
    TFormHaushaltsplan seite;
    seite.ShowPage(0);
    ASSERT_EQ(seite.cmbEAAuswahl->count(), 3);
    EXPECT_EQ(seite.cmbEAAuswahl->currentText(), QStringLiteral("Einnahmen und Ausgaben"));
    // Parents shown: the pet food under the pets, and the project category under its project.
    const auto finden = [&](int kat) -> QTreeWidgetItem* {
        const auto items = seite.TreeAusgaben->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem* i : items)
            if (i->data(TFormHaushaltsplan::Name, Qt::UserRole).toInt() == kat)
                return i;
        return nullptr;
    };
    QTreeWidgetItem* futter = finden(db::Tierfutter);
    ASSERT_TRUE(futter && futter->parent());
    EXPECT_EQ(futter->parent()->data(TFormHaushaltsplan::Name, Qt::UserRole).toInt(), db::Haustiere);
    QTreeWidgetItem* kueche = finden(db::Kueche);
    ASSERT_TRUE(kueche && kueche->parent());
    EXPECT_EQ(kueche->parent()->data(TFormHaushaltsplan::Name, Qt::UserRole).toInt(), db::Hausbau);
    EXPECT_TRUE(futter->isExpanded() || futter->childCount() == 0);
    EXPECT_TRUE(futter->parent()->isExpanded());
    // Negative figures are red; the footer sums the column; the span of 10 days hides the average.
    EXPECT_EQ(futter->text(TFormHaushaltsplan::Plan), QStringLiteral("-43,45"));
    EXPECT_EQ(futter->foreground(TFormHaushaltsplan::Plan).color(), QColor(Qt::red));
    EXPECT_EQ(seite.TreeSummen->topLevelItem(0)->text(TFormHaushaltsplan::Aktuell), QStringLiteral("1.938,00"));
    EXPECT_TRUE(seite.TreeAusgaben->isColumnHidden(TFormHaushaltsplan::Gesamt));

    // A query that fails leaves an empty tree and says so, instead of a half-built page.
    exec(QStringLiteral("DROP TABLE Termine"));
    Answers({mrOk});
    EXPECT_FALSE(seite.Berechne(0));
    EXPECT_EQ(seite.TreeAusgaben->topLevelItemCount(), 0);
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Der Haushaltsplan konnte nicht berechnet werden")));
}
