// The pension gap calculator against the textbook annuity formulas (sums written out here), its
// wizard's page checks, and the summary of the page.
#include "household/pension/frmAltersvorsorge.h"
#include "household/pension/uAltersvorsorgeRechner.h"

#include "controls/set/uVeltrumControls.h"

#include <QDateEdit>
#include <QLineEdit>
#include <cmath>
#include <gtest/gtest.h>

using namespace px::household;

namespace {

const QDate kHeute(2025, 6, 1);

TAltersvorsorgeRechner Beispiel()
{
    TAltersvorsorgeRechner r;
    r.SetHeute(kHeute);
    r.Geburtsdatum = QDate(1980, 1, 1); // 45 today, 20 years to 65
    r.Einkommen = 2000;
    r.Rentenanspruch = 1200;
    return r;
}

} // namespace

TEST(Altersvorsorge, FutureValuesAndCapital)
{
    TAltersvorsorgeRechner r = Beispiel();
    EXPECT_EQ(r.Laufzeit(), 20);
    EXPECT_DOUBLE_EQ(r.EinkommenZukunft(), 3612.22);
    EXPECT_DOUBLE_EQ(r.RentenanspruchZukunft(), std::round(1200 * std::pow(1.008, 20) * 100) / 100);
    EXPECT_DOUBLE_EQ(r.RentenlueckeAktuell(), 800);
    const double luecke = r.RentenlueckeZukunft();
    EXPECT_NEAR(r.KapitalOhneVerzehr(), luecke * 12 / 0.045, 1e-6);

    // Present value of 240 monthly payments of the gap at 4.5 % / 12, paid at the end of each month.
    const double i = 0.045 / 12;
    double barwert = 0;
    for (int k = 1; k <= 240; ++k)
        barwert += luecke / std::pow(1 + i, k);
    EXPECT_NEAR(r.KapitalMitVerzehr(), barwert, 1e-6);
    // 240 savings at the start of each month grow to the capital needed.
    double endwert = 0;
    for (int k = 1; k <= 240; ++k)
        endwert += r.Sparrate() * std::pow(1 + i, k);
    EXPECT_NEAR(endwert, barwert, 1e-6);

    r.Eigenkapital = 50000;
    double mitEigen = 0;
    for (int k = 1; k <= 240; ++k)
        mitEigen += r.Sparrate() * std::pow(1 + i, k);
    EXPECT_NEAR(mitEigen + 50000, barwert, 1e-6);
    r.Eigenkapital = barwert + 1000;
    EXPECT_LT(r.Sparrate(), 0);
}

TEST(Altersvorsorge, EdgeCases)
{
    TAltersvorsorgeRechner r = Beispiel();
    r.Zinssatz = 0;
    EXPECT_EQ(r.KapitalOhneVerzehr(), 0);
    EXPECT_EQ(r.KapitalMitVerzehr(), 0);
    EXPECT_EQ(r.Sparrate(), 0);

    r = Beispiel();
    r.RentenEintrittsAlter = 40;
    EXPECT_EQ(r.Laufzeit(), 0);
    EXPECT_EQ(r.EinkommenZukunft(), 0);
    EXPECT_EQ(r.RentenanspruchZukunft(), 0);
    EXPECT_EQ(r.Sparrate(), 0);

    EXPECT_TRUE(AltersvorsorgeZusammenfassung(TAltersvorsorgeRechner{}).endsWith(QStringLiteral("Rentenlücke jetzt berechnen</A>")));
    const QString s = AltersvorsorgeZusammenfassung(Beispiel());
    EXPECT_TRUE(s.contains(QStringLiteral("65 Jahren</A>")));
    EXPECT_TRUE(s.contains(QStringLiteral("4,50%</A>")));
    EXPECT_EQ(VorsorgeProdukte().size(), 14);
}

TEST(Altersvorsorge, WizardPageChecks)
{
    TdlgAltersVorsorgeRechner d;
    TAltersvorsorgeRechner r = Beispiel();
    r.RentenEintrittsAlter = 40;
    d.Rechner().SetHeute(kHeute);
    d.Fuellen(r);
    d.Rechner().SetHeute(kHeute);
    d.show();
    EXPECT_EQ(d.edLaufzeit->text(), QStringLiteral("0"));
    EXPECT_FALSE(d.NextPage());
    d.edEintrittsalter->setText(QStringLiteral("65"));
    EXPECT_EQ(d.edLaufzeit->text(), QStringLiteral("20"));
    ASSERT_TRUE(d.NextPage());
    EXPECT_EQ(d.edEinkommenZukunft->text(), QStringLiteral("3.612,22 €"));
    d.edAnspruch->setText(QStringLiteral("0"));
    EXPECT_FALSE(d.NextPage());
    d.edAnspruch->setText(QStringLiteral("1.200,00 €"));
    ASSERT_TRUE(d.NextPage());
    EXPECT_TRUE(d.btnFertigstellen->isEnabled());
    d.edZinssatz->setText(QStringLiteral("0"));
    EXPECT_EQ(d.edMitVerzehr->text(), QStringLiteral("0,00 €"));
    EXPECT_FALSE(d.btnFertigstellen->isEnabled());
    d.edZinssatz->setText(QStringLiteral("4,5 %"));
    EXPECT_TRUE(d.btnFertigstellen->isEnabled());
}
