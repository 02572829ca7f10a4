// The insurance-backed loan wizard: the page flow with its way back, the payout amount as the base
// of the partial payouts, the first settlement, the "Nein" that leaves no payouts, and the wizard
// driven through the shell's hook.
#include "financing/wizards/frmLVAssi.h"
#include "financing/wizards/WizardDienste.h"

#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "financing/calculators/payouts/TeilZGrid.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QScopeGuard>
#include <QTimer>
#include <gtest/gtest.h>

using namespace px;

namespace {

double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
QDate qd(double d) { return dateFromDayNumber(d); }

} // namespace

TEST(LVAssiLogik, PageFlowAndTheWayBack)
{
    TLVAssiLogik l;
    // A new wizard has no loan amount yet, and without one the first page cannot be left.
    EXPECT_FALSE(l.WeiterErlaubt());
    l.Nominal = 100000;
    l.Weiter();
    ASSERT_EQ(l.Seite(), 1);
    EXPECT_FALSE(l.WeiterErlaubt()); // the term ends on the contract date
    l.LaufzeitBis = l.Vertrag + 3650;
    l.Weiter();
    l.Weiter();
    l.Weiter();
    ASSERT_EQ(l.Seite(), 4);
    // "Nein": from 4 straight to 7, and back to 4.
    EXPECT_EQ(l.NaechsteSeite(), 7);
    l.Weiter();
    ASSERT_EQ(l.Seite(), 7);
    EXPECT_TRUE(l.LetzteSeite());
    // Reaching the last page is not enough to finish: its own conditions still have to be met.
    EXPECT_FALSE(l.WeiterErlaubt());
    l.Zurueck();
    EXPECT_EQ(l.Seite(), 4);
    l.Teilauszahlungen = true;
    l.Weiter();
    EXPECT_EQ(l.Seite(), 5);
    l.Weiter();
    l.Weiter();
    l.Zurueck();
    // With partial payouts switched on, the way back from 7 stops at 6, so the answer on page 4
    // decides both directions.
    EXPECT_EQ(l.Seite(), 6);
}

TEST(LVAssiLogik, PayoutBaseSettlementAndTheBlock)
{
    TLVAssiLogik l;
    l.Vertrag = dn(2026, 5, 31);
    // Writing Vertrag does not move the fields that depend on it, so this call has to follow.
    l.VertragGeaendert();
    l.Nominal = 100000;
    l.DisagioProz = 2;
    l.Kopplung(TLVAssiLogik::Feld::DisagioProz);
    EXPECT_DOUBLE_EQ(l.DisagioBetrag, 2000);
    EXPECT_DOUBLE_EQ(l.Auszahlungsbetrag(), 98000);
    l.Teil.Fuellen({{dn(2026, 5, 31), 60, {}}, {dn(2026, 9, 1), 40, QStringLiteral("Rohbau")}});
    // Turns the percentages into amounts on the payout of 98,000, not on the nominal 100,000: 60 %
    // is 58,800 and 40 % is 39,200. Zeile counts rows from 1.
    l.NormalizePayouts();
    EXPECT_DOUBLE_EQ(l.Teil.Zeile(1).Betrag, 58800);
    EXPECT_DOUBLE_EQ(l.Teil.Zeile(2).Betrag, 39200);
    // First settlement at month end: the 31st gives the 30th, February its last day.
    EXPECT_EQ(qd(l.ErsteVerrechnung()), QDate(2026, 5, 30));
    l.Vertrag = dn(2026, 2, 10);
    EXPECT_EQ(qd(l.ErsteVerrechnung()), QDate(2026, 2, 28));
    // With this setting the entered date is taken as it is: 17.3.2026, although the month end
    // after the contract date would be 28.2.2026.
    l.Termin = 3;
    l.VerrechnungDate = dn(2026, 3, 17);
    EXPECT_EQ(qd(l.ErsteVerrechnung()), QDate(2026, 3, 17));
    // The contract date moves "Zinsfrei bis" to it.
    l.ZinsfreiBis = dn(2027, 1, 1);
    l.Vertrag = dn(2026, 4, 1);
    l.VertragGeaendert();
    EXPECT_EQ(l.ZinsfreiBis, l.Vertrag);

    l.Name = QStringLiteral("Neues LV-Darlehen");
    l.LaufzeitBis = dn(2036, 4, 1);
    l.Zins = 4.5;
    l.Teilauszahlungen = false;
    // The table still holds the two rows filled above, so an empty list in the block can only come
    // from the answer "Nein".
    auto b = l.BuildBlock();
    // "Nein" leaves the payout list empty, whatever the table holds.
    EXPECT_TRUE(b->TeilAuszahlungen.empty());
    EXPECT_DOUBLE_EQ(b->NominalBetrag, 100000);
    // 1.4.2026 to 1.4.2036 is 3600 days in 30/360, stored as 120 months of term and, in days, as
    // the fixed interest period.
    EXPECT_EQ(b->LaufZeit, 120);
    EXPECT_EQ(b->ZinsFestSchreibung, 3600);
    EXPECT_TRUE(b->DisagioMitFinanz);
    EXPECT_DOUBLE_EQ(b->BeitragsBetrag, 0);
    // The payout the engine gets is the amount less the financed disagio, once.
    EXPECT_NEAR(b->Hypo->GetAuszahlungsSumme(), 98000, 0.01);
    l.Teilauszahlungen = true;
    l.Teil.Fuellen({{dn(2026, 4, 1), 60, {}}, {dn(2026, 9, 1), 40, {}}});
    l.NormalizePayouts();
    EXPECT_EQ(l.BuildBlock()->TeilAuszahlungen.size(), 2u);
}

TEST(LVAssiLogik, ConditionsOfABlockTickTheThreeFinancedBoxes)
{
    TLVAssiLogik l;
    l.Nominal = 100000;
    // Both the wizard's flags and those of the block start as false, so the ticks expected below
    // can only be set by LoadBlock itself.
    l.DisagioFinanziert = l.GebFinanziert = l.KtoFinanziert = false;
    TKreditLebenObject b(QStringLiteral("Tarif"));
    b.NominalZins = 3.4;
    b.ZinsFestSchreibung = 3600;
    b.DisagioProz = 1.5;
    b.DisagioMitFinanz = false;
    b.KreditgebMitFinanz = false;
    b.KontengebMitFin = false;
    b.Institut = QStringLiteral("Lebensversicherer AG");
    l.LoadBlock(b);
    EXPECT_TRUE(l.DisagioFinanziert);
    EXPECT_TRUE(l.GebFinanziert);
    EXPECT_TRUE(l.KtoFinanziert);
    // The block brings the percentage and the wizard the amount: 1.5 % of 100,000. Nominal
    // therefore has to be set before LoadBlock.
    EXPECT_DOUBLE_EQ(l.DisagioBetrag, 1500);
    EXPECT_EQ(DateToDay360(l.LaufzeitBis) - DateToDay360(l.Vertrag), 3600);
}

TEST(LVAssi, DrivenThroughTheHook)
{
    // Registers the wizard in the shell's table of hooks, which has to happen before ExecLVAssi is
    // called through it.
    InstallFinanzWizards();
    ASSERT_TRUE(shell::ShellDienste().ExecLVAssi);
    auto block = std::make_unique<TKreditLebenObject>(QStringLiteral("LV Neubau"));
    block->Bezeichnung = QStringLiteral("LV Neubau");
    block->NominalBetrag = 100000;
    block->DatumAuszahlung = dn(2026, 3, 1);
    // An arbitrary value that no step below enters, used to see that the finished block keeps what
    // the caller's block brought along.
    block->AbloeseDBIndex = 17;
    // ExecLVAssi does not return until the wizard closes, so the steps are queued first and run
    // inside its event loop.
    QTimer::singleShot(0, [] {
        TfrmLVAssi* f = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TfrmLVAssi*>(w); a && a->isVisible())
                f = a;
        ASSERT_NE(f, nullptr);
        // Whatever fails below, the wizard closes.
        const auto zu = qScopeGuard([f] {
            if (f->isVisible())
                f->btnAbbrechen->click();
        });
        EXPECT_TRUE(f->btnWeiter->isEnabled());
        f->EDDisagioProz->setText(QStringLiteral("2"));
        EXPECT_EQ(f->AuszahlungsBetragLB->text(), FormatFinanzBetrag(98000));
        f->btnWeiter->click();
        f->EDNominalZins->setText(QStringLiteral("4,5"));
        // Ten years after the payout date of 1.3.2026, which gives the term of 120 months checked
        // at the end.
        f->DPZinsfestschreibung->setDate(QDate(2036, 3, 1));
        ASSERT_TRUE(f->btnWeiter->isEnabled());
        f->btnWeiter->click();
        f->btnWeiter->click();
        f->btnWeiter->click();
        ASSERT_EQ(f->Seiten->currentIndex(), 4) << f->Logik().Seite();
        // Answers the question on page 4 with yes, so that Weiter leads to page 5 instead of 7.
        f->btnTeilAusZ->click();
        f->btnWeiter->click();
        ASSERT_EQ(f->Seiten->currentIndex(), 5);
        TTeilZModel* m = f->StringGridTeilZ->Model();
        // Only the first row is cut to 50 %, yet the block is expected to hold two payouts: the
        // remaining half must form the second one.
        ASSERT_TRUE(m->setData(m->index(0, TTeilZModel::Prozent), 50.0));
        f->btnWeiter->click();
        f->btnWeiter->click();
        ASSERT_EQ(f->Seiten->currentIndex(), 7);
        EXPECT_EQ(f->btnWeiter->text(), QStringLiteral("&Fertig"));
        f->btnWeiter->click();
    });
    ASSERT_TRUE(shell::ShellDienste().ExecLVAssi(block));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Bezeichnung, QStringLiteral("LV Neubau"));
    EXPECT_EQ(block->AbloeseDBIndex, 17);
    EXPECT_EQ(block->LaufZeit, 120);
    ASSERT_EQ(block->TeilAuszahlungen.size(), 2u);
    EXPECT_DOUBLE_EQ(block->TeilAuszahlungen[0].Wert, 50);
    EXPECT_NEAR(block->Hypo->GetAuszahlungsSumme(), 98000, 0.01);

    // Cancel leaves nothing.
    auto zweiter = std::make_unique<TKreditLebenObject>(QStringLiteral("LV"));
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TfrmLVAssi*>(w); a && a->isVisible())
                a->btnAbbrechen->click();
    });
    EXPECT_FALSE(shell::ShellDienste().ExecLVAssi(zweiter));
    // Cancelling empties the caller's pointer, unlike ExecLebensversicherungsForm, where the block
    // stays in place.
    EXPECT_FALSE(zweiter);
}

TEST(LVAssiFenster, InfoPanelShowsTheFocusedControlsHint)
{
    TfrmLVAssi f;
    f.show();
    // Keyboard focus takes effect only in the active window, so without this setFocus would not
    // reach the panel.
    QApplication::setActiveWindow(&f);
    auto* betrag = f.findChild<QWidget*>(QStringLiteral("EDNominalBetrag"));
    ASSERT_NE(betrag, nullptr);
    // Rules out that the comparison below passes with two empty texts.
    EXPECT_FALSE(betrag->toolTip().isEmpty());
    betrag->setFocus();
    EXPECT_EQ(f.apInfo->text(), betrag->toolTip().toHtmlEscaped());
    f.btnAbbrechen->setFocus();
    // With the focus on the cancel button the panel shows the general text about this kind of
    // loan.
    EXPECT_TRUE(f.apInfo->text().startsWith(QStringLiteral("Ein Versicherungsdarlehen ist ein Festdarlehen")));
}
