// The summary's and overview's texts, periods and stored view settings.
#include "base/NumberDate.h"
#include "planning/budget/uBudgetAnsicht.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace px;
using namespace px::planning;

TEST(BudgetAnsicht, SettingsRoundTripAndDefaults)
{
    const TBudgetEinstellungen leer = TBudgetEinstellungen::Lesen(QString());
    EXPECT_EQ(leer.Text(), QStringLiteral("AdWIC=5,CEA=Kreis,Zi=0,RB=0,CBV=0,CBG=0"));
    EXPECT_TRUE(leer.Kreis());

    TBudgetEinstellungen e;
    e.AnzahlKategorien = 12;
    e.Diagrammtyp = QStringLiteral("Balken");
    e.Zeitraum = 4;
    e.Ausgaben = e.NurVerfehlte = e.Grafik = true;
    const TBudgetEinstellungen z = TBudgetEinstellungen::Lesen(e.Text());
    EXPECT_EQ(z.Text(), e.Text());
    EXPECT_FALSE(z.Kreis());

    // Unreadable numbers keep their defaults, the count is held to 1-1000.
    const TBudgetEinstellungen k = TBudgetEinstellungen::Lesen(QStringLiteral("AdWIC=x,Zi=,RB=1,AdWIC=5000,CBG"));
    EXPECT_EQ(k.AnzahlKategorien, 1000);
    EXPECT_EQ(k.Zeitraum, 0);
    EXPECT_TRUE(k.Ausgaben);
    EXPECT_FALSE(k.Grafik);
}

TEST(BudgetAnsicht, PeriodsOfTheOverview)
{
    const double heute = toDayNumber(QDate(2024, 5, 15)) + 0.55;
    struct Fall {
        int index, monate;
        QDate ende;
    };
    const Fall faelle[] = {{0, 1, {2024, 5, 31}},  {1, 1, {2024, 4, 30}},  {2, 12, {2024, 12, 31}}, {3, 12, {2023, 12, 31}},
                           {4, 3, {2024, 6, 30}},  {5, 3, {2024, 3, 31}},  {6, 1, {2024, 6, 30}},   {7, 1, {2024, 5, 31}},
                           {-1, 1, {2024, 5, 31}}};
    for (const Fall& f : faelle) {
        const TUebersichtZeitraum z = UebersichtZeitraum(f.index, heute);
        EXPECT_EQ(z.Monate, f.monate) << f.index;
        EXPECT_EQ(dateFromDayNumber(z.Ende), f.ende) << f.index;
    }
    // January: the last quarter and the last month lie in the year before.
    const double januar = toDayNumber(QDate(2025, 1, 10));
    EXPECT_EQ(dateFromDayNumber(UebersichtZeitraum(5, januar).Ende), QDate(2024, 12, 31));
    EXPECT_EQ(dateFromDayNumber(UebersichtZeitraum(1, januar).Ende), QDate(2024, 12, 31));
    EXPECT_EQ(UebersichtZeitraumNamen().size(), 7);
}

TEST(BudgetAnsicht, StatusTexts)
{
    // Nothing missed: the balanced text in the normal font.
    const QString ausgeglichen = BudgetStatusText(0, 0, 0, false);
    EXPECT_TRUE(ausgeglichen.startsWith(QStringLiteral("<font><br>")));
    EXPECT_TRUE(ausgeglichen.contains(QStringLiteral("Sie haben im aktuellen Monat ")));
    EXPECT_TRUE(ausgeglichen.endsWith(QStringLiteral("ein ausgeglichenes Budget erreicht.</font>")));
    // Expenses missed but the whole still within: red, with the closing about the total budget.
    const QString innerhalb = BudgetStatusText(3, 0, 2, true);
    EXPECT_TRUE(innerhalb.startsWith(QStringLiteral("<font color=\"#FF0000\">")));
    EXPECT_TRUE(innerhalb.contains(QStringLiteral("Sie hatten im letztem Jahr ")));
    EXPECT_TRUE(innerhalb.contains(BudgetEinzug() + QStringLiteral("zu hohe Ausgaben ")));
    EXPECT_TRUE(innerhalb.endsWith(QStringLiteral(" sind aber in Summe innerhalb Ihres Gesamtbudgets.</font>")));
    // Both missed: the expense line joins with "und"; "within" only counts when something was missed.
    const QString beide = BudgetStatusText(6, 1, 1, false);
    EXPECT_TRUE(beide.contains(QStringLiteral("in einigen Kategorien zu wenig Einnahmen <br>") + BudgetEinzug() + QStringLiteral("und zu hohe Ausgaben ")));
    EXPECT_TRUE(beide.endsWith(QStringLiteral(".</font>")));
    EXPECT_TRUE(BudgetStatusText(0, 0, 0, true).endsWith(QStringLiteral("erreicht.</font>")));
    // Plain text for the PDF: no tags, breaks as CR LF, the text kept.
    const QString text = BudgetHtmlZuText(beide + QStringLiteral("<A HREF=\"Sparziel\">Liste</a><BR>"));
    EXPECT_FALSE(text.contains(QLatin1Char('<')));
    EXPECT_FALSE(text.contains(QLatin1Char('&')));
    EXPECT_TRUE(text.contains(QStringLiteral("Einnahmen \r\nund zu hohe Ausgaben .Liste\r\n")));
}

TEST(BudgetAnsicht, SummaryTexts)
{
    const QString einrichtung = ZusammenfassungText(300000, -250000, true);
    EXPECT_TRUE(einrichtung.contains(QStringLiteral("monatlich bei 3000,00 €.")));
    EXPECT_TRUE(einrichtung.contains(QStringLiteral("monatlich bei 2500,00 €.")));
    EXPECT_TRUE(einrichtung.contains(QStringLiteral("über die Schaltfläche \"Fertigstellen\"")));
    const QString spaeter = ZusammenfassungText(300000, -250000, false);
    EXPECT_FALSE(spaeter.contains(QStringLiteral("Fertigstellen")));
    EXPECT_TRUE(spaeter.contains(QStringLiteral("grafische Zusammenfassung.<br><br>")));
    // Over budget: the red heading, the difference and the two links.
    const QString drueber = ZusammenfassungText(200000, -212345, false);
    EXPECT_TRUE(drueber.contains(QStringLiteral("<font color=\"#FF0000\"><b>Budget: Ausgaben überschreiten Einnahmen!</b></font>")));
    EXPECT_TRUE(drueber.contains(QStringLiteral("Sie monatlich 123,45 € mehr aus")));
    EXPECT_TRUE(drueber.contains(QStringLiteral("<a href=\"Einnahmen1\">ändern</a>")));
    EXPECT_TRUE(drueber.contains(QStringLiteral("<a href=\"Ausgaben1\">anpassen?</a>")));
}
