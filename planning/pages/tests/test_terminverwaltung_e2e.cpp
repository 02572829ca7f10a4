// End to end on the sample database through the program's own wiring: deferred command 4 opens the
// payments page listing every schedule, a view narrows it, and a schedule kept by the program is
// deleted after "Ja".
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "base/NumberDate.h"
#include "planning/pages/frmFrameTermin.h"
#include "planning/pages/frmFrameZahlungenUebersicht.h"
#include "planning/pages/frmTerminVerwaltung.h"
#include "planning/pages/uTerminModell.h"
#include "shell/main/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>

using namespace px;
using namespace px::planning;
using px::bookings::e2e::Wert;

namespace {
class ZahlungsverwaltungE2E : public px::bookings::e2e::ProgrammAmBeispiel {};
} // namespace

TEST_F(ZahlungsverwaltungE2E, DeferredCommandFourListsEverySchedule)
{
    // The sample runs up to the day it was built.
    const QDate gebaut = dateFromDayNumber(Wert(QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE Standort = 3")).toDouble());
    platform::setFixedNow(QDateTime(gebaut, QTime(10, 0)));
    w->RunMenuCommand(4, 0);
    QApplication::processEvents();
    TFormTerminVerwaltung* seite = FormTerminVerwaltung();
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
}
