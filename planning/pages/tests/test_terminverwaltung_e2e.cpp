// End to end on the sample database through the program's own wiring: deferred command 4 opens the
// payments page listing every schedule, a view narrows it, and a schedule kept by the program is
// deleted after "Ja"; a manual schedule skipped, a standing order held at the bank deleted with its
// deletion job, and the household plan reached from the menu.
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "testsupport/Lesbarkeit.h"
#include "../../../payments/tests/BeimZeigen.h"
#include "base/NumberDate.h"
#include "payments/frmNeuerAuftrag.h"
#include "planning/dialogs/frmTerminEingabe.h"
#include "payments/uAuftragModell.h"
#include "planning/pages/frmFrameTermin.h"
#include "planning/pages/frmHaushaltsplan.h"
#include "planning/pages/frmFrameZahlungenUebersicht.h"
#include "planning/pages/frmTerminVerwaltung.h"
#include "planning/pages/uTerminModell.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QFontMetrics>
#include <QHeaderView>

using namespace px;
using namespace px::planning;
using px::bookings::e2e::Wert;

namespace {
class ZahlungsverwaltungE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    // The sample runs up to the day it was built; deferred command 4 opens the page.
    TFormTerminVerwaltung* Oeffnen()
    {
        const QDate gebaut = dateFromDayNumber(Wert(QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE Standort = 3")).toDouble());
        platform::setFixedNow(QDateTime(gebaut, QTime(10, 0)));
        w->RunMenuCommand(4, 0);
        QApplication::processEvents();
        return FormTerminVerwaltung();
    }
};
} // namespace

TEST_F(ZahlungsverwaltungE2E, DeferredCommandFourListsEverySchedule)
{
    TFormTerminVerwaltung* seite = Oeffnen();
    ASSERT_NE(seite, nullptr);
    EXPECT_TRUE(seite->pnlFormWindow->isVisible());
    const int alle = Wert(QStringLiteral("SELECT Count(*) FROM Termine WHERE SplittID = 0 AND (Art <> 39 OR BetragEUR <> 0)")).toInt();
    ASSERT_GT(alle, 0);
    EXPECT_EQ(seite->FrameTermin->Modell->rowCount(), alle);
    // The overview: the months before this one hold the sample's bookings.
    EXPECT_NE(toCents(seite->FrameUebersicht->Werte().Real[2]), 0);

    // Deferred command 5 selects a schedule.
    const int termin = Wert(QStringLiteral("SELECT Min(TerminID) FROM Termine WHERE SplittID = 0 AND Art NOT IN (11, 13, 39)")).toInt();
    ASSERT_GT(termin, 0);
    w->RunMenuCommand(5, termin);
    QApplication::processEvents();
    EXPECT_EQ(seite->FrameTermin->AktuelleTerminID(), termin);

    // Delete it after "Ja" through the grid's Delete key.
    {
        const ScopedMsgBoxHandler ja(std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes}));
        QTest::keyClick(seite->FrameTermin->DBGridTermine, Qt::Key_Delete);
    }
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Termine WHERE TerminID = %1 OR SplittID = %1").arg(termin)).toInt(), 0);
    EXPECT_EQ(seite->FrameTermin->Modell->rowCount(), alle - 1);

    seite->cbWahl->setCurrentIndex(2);
    EXPECT_EQ(seite->FrameTermin->Modell->rowCount(),
              Wert(QStringLiteral("SELECT Count(*) FROM Termine WHERE SplittID = 0 AND Art IN (10, 12)")).toInt());
    seite->cbWahl->setCurrentIndex(0);
    QApplication::processEvents();
    px::bookings::e2e::Grab(w.get(), QStringLiteral("zahlungsverwaltung.png"));
    px::test::TLesbarkeitsOptionen kopf;
    kopf.kopfTexte = true; // its captions were cut
    px::test::ExpectLesbar(w.get(), QStringLiteral("Zahlungsverwaltung"), kopf);
}

TEST_F(ZahlungsverwaltungE2E, SkipDeleteAtTheBankAndTheHouseholdPlan)
{
    TFormTerminVerwaltung* seite = Oeffnen();
    ASSERT_NE(seite, nullptr);

    // The manual newspaper schedule is behind: skipping one occurrence leaves one less due, no booking.
    const int zeitung = Wert(QStringLiteral("SELECT TerminID FROM Termine WHERE Art = 10 AND Nachfragen <> 0 AND NochFaellige > 0")).toInt();
    ASSERT_GT(zeitung, 0);
    const int faellig = Wert(QStringLiteral("SELECT NochFaellige FROM Termine WHERE TerminID = %1").arg(zeitung)).toInt();
    const int buchungen = Wert(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt();
    w->RunMenuCommand(5, zeitung);
    QApplication::processEvents();
    ASSERT_TRUE(seite->Freigaben().Aussetzen);
    seite->OnAnchor(QStringLiteral("m_NichtAusfuehren"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT NochFaellige FROM Termine WHERE TerminID = %1").arg(zeitung)).toInt(), faellig - 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt(), buchungen);

    // The next one is executed: the payment dialog opens in execute mode and books it.
    ASSERT_GT(faellig - 1, 0);
    ASSERT_TRUE(seite->Freigaben().Ausfuehren);
    int modus = 0;
    {
        px::payments::test::BeimZeigen<payments::TFormNeuerAuftrag> skript([&](payments::TFormNeuerAuftrag& d) {
            modus = d.m.Modus;
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
        ASSERT_EQ(seite->FrameTermin->AktuelleTerminID(), zeitung);
        seite->OnAnchor(QStringLiteral("m_Ausfuehren"));
    }
    EXPECT_EQ(modus, payments::Modus::Ausfuehren);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt(), buchungen + 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT NochFaellige FROM Termine WHERE TerminID = %1").arg(zeitung)).toInt(), faellig - 2);

    // A reminder entered from the work area appears in the list.
    const int vorher = seite->FrameTermin->Modell->rowCount();
    {
        px::payments::test::BeimZeigen<TFormTerminEingabe> skript([&](TFormTerminEingabe& d) {
            d.EditText->setText(QStringLiteral("Reifen prüfen"));
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
        seite->OnAnchor(QStringLiteral("m_NeuerTermin"));
    }
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Termine WHERE Art = 27 AND Empfaenger = 'Reifen prüfen'")).toInt(), 1);
    EXPECT_EQ(seite->FrameTermin->Modell->rowCount(), vorher + 1);

    // A standing order held at the bank goes after "Ja" and leaves its deletion job in the outbox.
    const int bank = Wert(QStringLiteral("SELECT Min(TerminID) FROM Termine WHERE Art = 11 AND SplittID = 0")).toInt();
    ASSERT_GT(bank, 0);
    const int konto = Wert(QStringLiteral("SELECT KontoId FROM Termine WHERE TerminID = %1").arg(bank)).toInt();
    w->RunMenuCommand(5, bank);
    QApplication::processEvents();
    {
        const ScopedMsgBoxHandler ja(std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes, mrYes, mrYes}));
        QTest::keyClick(seite->FrameTermin->DBGridTermine, Qt::Key_Delete);
    }
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Termine WHERE TerminID = %1").arg(bank)).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE Vorgang = 44 AND KontoId = %1").arg(konto)).toInt(), 1);

    // The household plan from the menu: the categories with the sample's figures.
    EXPECT_EQ(shell::ExecuteProgrammbefehl(shell::TProgrammbefehle::Instance().FindComponent(QStringLiteral("mHaushaltsplan"))), shell::TCommandResult::Ran);
    QApplication::processEvents();
    TFormHaushaltsplan* plan = FormHaushaltsplan();
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->pnlFormWindow->isVisible());
    EXPECT_GT(plan->TreeAusgaben->topLevelItemCount(), 0);
    EXPECT_NE(plan->Daten().SummeLetzter, 0);
    px::bookings::e2e::Grab(w.get(), QStringLiteral("haushaltsplan.png"));
}

// Accounts, categories and payees read in full on the payments page, and every category name in the
// household plan, also after the columns were chosen anew.
TEST_F(ZahlungsverwaltungE2E, NamenUngekuerzt)
{
    TFormTerminVerwaltung* seite = Oeffnen();
    ASSERT_NE(seite, nullptr);
    seite->Standardansicht();
    QApplication::processEvents();
    QTableView* g = seite->FrameTermin->DBGridTermine;
    const QFontMetrics schrift(g->font());
    for (int c : {int(TTerminModell::Konto), int(TTerminModell::Kategorie), int(TTerminModell::Empfaenger)}) {
        ASSERT_FALSE(g->isColumnHidden(c));
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            const QString text = g->model()->index(r, c).data().toString();
            EXPECT_LE(schrift.horizontalAdvance(text) + 6, g->columnWidth(c)) << text.toStdString();
        }
    }

    EXPECT_EQ(shell::ExecuteProgrammbefehl(shell::TProgrammbefehle::Instance().FindComponent(QStringLiteral("mHaushaltsplan"))), shell::TCommandResult::Ran);
    QApplication::processEvents();
    TFormHaushaltsplan* plan = FormHaushaltsplan();
    ASSERT_NE(plan, nullptr);
    QTreeWidget* baum = plan->TreeAusgaben;
    baum->expandAll();
    QApplication::processEvents();
    for (QTreeWidgetItemIterator it(baum); *it; ++it) {
        const QRect zelle = baum->visualItemRect(*it);
        if (!zelle.isValid())
            continue;
        // The cell starts past the branch marks.
        const int rechts = zelle.left() + baum->fontMetrics().horizontalAdvance((*it)->text(0)) + 4;
        EXPECT_LE(rechts, baum->header()->sectionViewportPosition(0) + baum->columnWidth(0)) << (*it)->text(0).toStdString();
    }
}
