// The planner's small dialogs: "&Ok" of a one-off amount without category or amount and of a transfer
// between the same account says why and stays open; the distribution dialog's period and months.
#include "planning/budget/frmBudgetDialoge.h"
#include "planning/budget/frmPlanspielmodus.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QRadioButton>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {

struct BudgetDialoge : test::TestDbFixture {};

TEST_F(BudgetDialoge, OneOffAmountNeedsCategoryAndAmount)
{
    TFormEinmalBetrag dlg;
    // The amount is valid here, so the missing category alone causes the refusal.
    dlg.SetBetrag(100);
    dlg.Pruefen();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // Exactly one box per refused attempt; the ASSERT also guards the last() call below against an
    // empty list.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bitte wählen Sie eine Kategorie aus."));
    dlg.SetKategorie(db::Urlaub, QStringLiteral("Urlaub"));
    dlg.SetBetrag(0);
    dlg.Pruefen();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bitte geben Sie einen Betrag ein."));
    // A negative amount passes the check, and Betrag() hands back its magnitude: -10000 goes in,
    // 10000.0 comes out.
    dlg.SetBetrag(-10000);
    dlg.Pruefen();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Betrag(), 10000.0);
    EXPECT_EQ(dlg.KategorieText(), QStringLiteral("Urlaub"));
}

TEST_F(BudgetDialoge, TransferNeedsTwoAccounts)
{
    TFormTransfer dlg;
    // Index 1 is selected further down, so the fixture must supply at least two accounts.
    ASSERT_GT(dlg.cbVon->count(), 1);
    dlg.cbVon->setCurrentIndex(0);
    dlg.cbNach->setCurrentIndex(0);
    dlg.Pruefen();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Sie müßen zwei unterschiedliche Konten wählen."));
    dlg.cbNach->setCurrentIndex(1);
    dlg.Pruefen();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_NE(dlg.VonKonto(), dlg.NachKonto());
}

TEST_F(BudgetDialoge, DistributionPeriodAndMonths)
{
    TFormBudgetZeit dlg;
    EXPECT_EQ(dlg.Zeitraum(), 1);
    dlg.SetZeitraum(12);
    EXPECT_EQ(dlg.Zeitraum(), 12);
    // 5 is not accepted as a period, so the call leaves the earlier 12 standing instead of
    // clearing the choice.
    dlg.SetZeitraum(5);
    EXPECT_EQ(dlg.Zeitraum(), 12);
    // Individual months with all twelve empty take the amount; a filled month keeps its value.
    dlg.edMonat->setValue(50);
    dlg.rbAngepasst->setChecked(true);
    EXPECT_TRUE(dlg.Angepasst());
    EXPECT_FALSE(dlg.edMonat->isEnabled());
    for (QDoubleSpinBox* e : dlg.edMonate)
        EXPECT_EQ(e->value(), 50.0);
    // One changed month is enough to stop the refill. After switching to periodic, entering 80 and
    // switching back, March keeps 7 and January keeps its earlier 50.
    dlg.edMonate[2]->setValue(7);
    dlg.rbPeriodisch->setChecked(true);
    dlg.edMonat->setValue(80);
    dlg.rbAngepasst->setChecked(true);
    EXPECT_EQ(dlg.edMonate[2]->value(), 7.0);
    EXPECT_EQ(dlg.edMonate[0]->value(), 50.0);
}

TEST_F(BudgetDialoge, SavingsGoalRateAndInvertedDates)
{
    // The rate depends on today's date, so the clock is pinned. From 10 July, the months July to
    // December remain: 1200 EUR / 6 = 200 EUR, which Rate() returns as 20000 cents.
    platform::setFixedNow(QDateTime(QDate(2024, 7, 10), QTime(10, 0)));
    TFormSparziele dlg;
    dlg.edStart->setDate(QDate(2024, 1, 1));
    dlg.edEnde->setDate(QDate(2024, 12, 31));
    dlg.edZiel->setValue(1200);
    EXPECT_EQ(dlg.Rate(), 20000);
    EXPECT_EQ(dlg.LabelRate->text(), QStringLiteral("Sie benötigen dafür 200.00 EUR pro Monat"));
    // A start after the end moves the end to the start.
    dlg.edStart->setDate(QDate(2025, 3, 1));
    EXPECT_EQ(dlg.edEnde->date(), QDate(2025, 3, 1));
    // Start and end now share one month, so the whole goal of 120000 cents falls due in it.
    EXPECT_EQ(dlg.Rate(), 120000);
    // The fixed time is global state and would leak into later tests. EXPECT failures do not leave
    // the function, so this line is still reached after one.
    platform::resetClock();
}

} // namespace
