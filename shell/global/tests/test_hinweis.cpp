// The notices shown while work runs, the grids' shared hint window and clearing a category tree.
#include "entities/categories/uDzoKategorie.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Registry.h"
#include "base/ProgramOptions.h"
#include "shell/dialogs/frmHinweisTerminate.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uGridHint.h"
#include "shell/global/uHinweis.h"
#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace px;
using namespace px::shell;
using namespace px::test;

// Follows one notice through three calls that show it and one that closes it. The title decides
// the variant: "Online-Verbindung" gets the mode appended and the progress bar AktionOnline, while
// "Datenbankaktualisierung" stays as it is and has AktionWarten.
TEST(Hinweis, ShowsWithoutWaitingAndTheHourglassFollowsTheWindow)
{
    SetKomfortModus(true);
    ShowHinweis(true, QStringLiteral("Online-Verbindung"), QStringLiteral("Abruf der Zugangsarten vom Server"));
    TFormHinweis* w = HinweisFenster();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The caller goes on working while the notice is up, so it must not block as a dialog would.
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Online-Verbindung (Komfort)"));
    EXPECT_EQ(w->Zeile1(), QStringLiteral("Bitte warten..."));
    EXPECT_EQ(w->Zeile2(), QStringLiteral("Abruf der Zugangsarten vom Server"));
    // Asks for the visibility relative to the window, which tells whether the bar itself was
    // hidden.
    EXPECT_TRUE(w->findChild<QProgressBar*>(QStringLiteral("AktionOnline"))->isVisibleTo(w));
    EXPECT_FALSE(w->findChild<QProgressBar*>(QStringLiteral("AktionWarten"))->isVisibleTo(w));
    EXPECT_EQ(CurrentCursor(), Qt::WaitCursor);

    // Showing again changes the texts of the same window; one hourglass stays pushed.
    SetKomfortModus(false);
    // The mode was changed before this call, but this title carries no mode; the next call shows
    // the new one as "(Standard)".
    ShowHinweis(true, QStringLiteral("Datenbankaktualisierung"), QStringLiteral("Schritt 2"));
    EXPECT_EQ(HinweisFenster(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Datenbankaktualisierung"));
    EXPECT_EQ(w->Zeile2(), QStringLiteral("Schritt 2"));
    EXPECT_TRUE(w->findChild<QProgressBar*>(QStringLiteral("AktionWarten"))->isVisibleTo(w));
    ShowHinweis(true, QStringLiteral("Online-Verbindung"), QStringLiteral("Schritt 3"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Online-Verbindung (Standard)"));

    QPointer<TFormHinweis> weg(w);
    ShowHinweis(false, {}, {});
    EXPECT_EQ(HinweisFenster(), nullptr);
    // A single closing brings the arrow back after three showings. Had each showing pushed a
    // cursor, two hourglasses would remain.
    EXPECT_EQ(CurrentCursor(), Qt::ArrowCursor);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(weg.isNull());
    // Closing what is not open takes nobody's hourglass.
    PushCursor(Qt::BusyCursor);
    ShowHinweis(false, {}, {});
    EXPECT_EQ(CurrentCursor(), Qt::BusyCursor);
    // Balances the push above, so the next test starts with an empty cursor stack.
    PopCursor();
}

TEST(Hinweis, AClosedNoticeTakesNoDialogOpenedAfterItAlong)
{
    // The closed notice can still be the active window; a dialog on the stack with the active window as
    // parent must outlive it.
    ShowHinweis(true, QStringLiteral("Vermögensübersicht..."), QStringLiteral("Die Daten werden berechnet..."));
    QPointer<TFormHinweis> w(HinweisFenster());
    ASSERT_FALSE(w.isNull());
    // Creates the critical state on purpose: the notice is the active window at the moment it is
    // closed.
    QApplication::setActiveWindow(w);
    ShowHinweis(false, {}, {});
    // Checked without sending any posted events, so the window has to be deleted within the call.
    // A deletion left pending would run inside exec() below and take a child dialog with it.
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
    QDialog dlg(QApplication::activeWindow());
    // The timer fires once exec() has started its event loop. An accept() before that would have
    // no running dialog to close.
    QTimer::singleShot(0, &dlg, [&dlg] { dlg.accept(); });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
}

TEST(Hinweis, TheTransferNoticeOffersToAbort)
{
    int abgebrochen = 0;
    // The function holds a reference to the local counter, so it has to be taken back before the
    // test ends.
    SetHinweisAbbruch([&] { ++abgebrochen; });
    ShowHinweisTerminate(true, QStringLiteral("Online-Verbindung"), QStringLiteral("Verbindung mit dem Bankrechner"));
    TFormHinweisTerminate* w = HinweisTerminateFenster();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(CurrentCursor(), Qt::ArrowCursor) << "the cursor is left alone";
    EXPECT_FALSE(w->isModal());
    // The click calls the function once, then disables the button and changes the second line, so
    // a user cannot ask for the same abort twice while the transfer winds down.
    QTest::mouseClick(w->BtnTerminate(), Qt::LeftButton);
    EXPECT_EQ(abgebrochen, 1);
    EXPECT_FALSE(w->BtnTerminate()->isEnabled());
    EXPECT_EQ(w->Zeile2(), QStringLiteral("Übertragung wird abgebrochen. Bitte warten..."));
    ShowHinweisTerminate(false, {}, {});
    EXPECT_EQ(HinweisTerminateFenster(), nullptr);
    SetHinweisAbbruch({});
}

// Each case shows a hint, triggers one reason to hide it and checks that window, node and column
// are all reset. Node and column identify the grid cell the hint belongs to.
TEST(GridHint, ShowsTheTextAndHidesOnPauseFocusLossAndPanels)
{
    QWidget main;
    main.setObjectName(QStringLiteral("FormMain"));
    auto* hilfe = new QWidget(&main);
    // The hint recognizes the help panel by this object name; innen lies inside it, so the case
    // also covers the panel's children.
    hilfe->setObjectName(QStringLiteral("panelHilfe"));
    auto* innen = new QWidget(hilfe);
    SetMainWindow(&main);

    ShowGridHint(QStringLiteral("Miete Maerz Wohnung 3"), QPoint(100, 120), 300, 42, 7);
    QLabel* w = GridHintWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->text(), QStringLiteral("Miete Maerz Wohnung 3"));
    EXPECT_EQ(w->pos(), QPoint(100, 120));
    // The width passed in is an upper limit; a short text may give a narrower window.
    EXPECT_LE(w->width(), 300);
    EXPECT_EQ(GridHintNode(), 42);
    EXPECT_EQ(GridHintSpalte(), 7);

    const struct {
        const char* name;
        std::function<void()> ausloeser;
    } cases[] = {
        {"an empty text", [] { ShowGridHint(QString(), QPoint(), 300, 43, 7); }},
        {"entering the help panel", [&] {
             // Sent straight to the widget, so the case depends neither on the mouse pointer nor
             // on a visible main window.
             QEvent e(QEvent::Enter);
             QApplication::sendEvent(innen, &e);
         }},
        {"the main window loses the focus", [&] {
             QEvent e(QEvent::WindowDeactivate);
             QApplication::sendEvent(&main, &e);
         }},
        {"the pause ends", [] {
             ASSERT_TRUE(GridHintPause()->isActive());
             EXPECT_EQ(GridHintPause()->interval(), kGridHintPauseMs);
             // Restarts the running timer with 0 ms, after its real interval was checked, so that
             // the next processEvents ends the pause at once and the test need not wait.
             GridHintPause()->start(0);
             QCoreApplication::processEvents();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowGridHint(QStringLiteral("Text"), QPoint(10, 10), 200, 5, 2);
        ASSERT_NE(GridHintWindow(), nullptr);
        c.ausloeser();
        EXPECT_EQ(GridHintWindow(), nullptr);
        // -1 stands for no cell, both for the node and for the column.
        EXPECT_EQ(GridHintNode(), -1);
        EXPECT_EQ(GridHintSpalte(), -1);
    }
    // Other widgets' events leave it alone.
    ShowGridHint(QStringLiteral("Text"), QPoint(10, 10), 200, 5, 2);
    // The same kind of event that hides the hint in the help panel, now on the main window itself.
    QEvent e(QEvent::Enter);
    QApplication::sendEvent(&main, &e);
    EXPECT_NE(GridHintWindow(), nullptr);
    HideGridHint();
    // main lives on the stack, so the global pointer to it is taken back before the function
    // returns.
    SetMainWindow(nullptr);
}

namespace {
// Adds nothing to EntitiesDb; it gives the tests a suite name of their own.
struct Baeume : EntitiesDb {};
} // namespace

// Uses one category of the standard tree and one of tree 3 in every table concerned, clears tree 3
// and then tree 1, and checks after each step what went and what stayed. Tree 3 comes first
// because its checks still need Hobby, which goes with tree 1.
TEST_F(Baeume, ClearingATreeRemovesEveryUseOfIt)
{
    auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    const int hobby = k->AddKategorie(-1, Baum::Standard, QString(), QStringLiteral("Hobby"));
    const int projekt = k->AddKategorie(-1, 3, QString(), QStringLiteral("Projekt A"));
    const int giro = konto(QStringLiteral("Giro"));
    // The account type passed here makes this the loan account; giro is the counterpart without
    // it.
    const int kredit = konto(QStringLiteral("Kredit"), 304);
    // Ties Hobby to a category of tree 3, an assignment that has to be reset although Hobby itself
    // stays.
    exec(QStringLiteral("UPDATE Kategorie SET KategorieIDBaum3=%1 WHERE KategorieID=%2").arg(projekt).arg(hobby));
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, KategorieID1, Kategorie1, KategorieID3, Kategorie3) "
                        "VALUES (900, %1, %2, 'Hobby', %3, 'Projekt A')")
             .arg(giro)
             .arg(hobby)
             .arg(projekt));
    exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoID, KategorieID1, Kategorie1, KategorieID3, Kategorie3) "
                        "VALUES (900, %1, %2, 'Hobby', %3, 'Projekt A')")
             .arg(giro)
             .arg(hobby)
             .arg(projekt));
    // Reports keep their categories as text with the ID in brackets, not as a number, so clearing
    // them means NULL and not 0.
    exec(QStringLiteral("INSERT INTO Berichte (BerichtID, Kategorie1, Kategorie3) VALUES (900, '(%1)', '(%2)')")
             .arg(hobby)
             .arg(projekt));
    // Both accounts get the same interest and repayment category, so the later difference between
    // them comes from the kind of account alone.
    exec(QStringLiteral("UPDATE KontoIntern SET ZinskategorieID=%1, TilgungskategorieID=%1 WHERE KontoID IN (%2, %3)")
             .arg(hobby)
             .arg(giro)
             .arg(kredit));
    // Returns the first value as text. The queries join ID and name with '/', so "0/" proves ID 0
    // and an empty name at once; a NULL name would make the whole expression NULL and the text
    // empty.
    auto wert = [](const QString& sql) { return scalar(sql).toString(); };

    ClearBaumZuordnung(3);
    const struct {
        const char* name;
        QString sql, expected;
    } nach3[] = {
        {"booking loses tree 3", QStringLiteral("SELECT KategorieID3 || '/' || Kategorie3 FROM Buchung WHERE BuchungID=900"), QStringLiteral("0/")},
        {"booking keeps tree 1", QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID=900"), QString::number(hobby)},
        {"schedule loses tree 3", QStringLiteral("SELECT KategorieID3 || '/' || Kategorie3 FROM Termine WHERE TerminID=900"), QStringLiteral("0/")},
        {"report loses tree 3", QStringLiteral("SELECT Count(*) FROM Berichte WHERE BerichtID=900 AND Kategorie3 IS NULL"), QStringLiteral("1")},
        {"the tree's categories go", QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID=3"), QStringLiteral("0")},
        {"assignments to it are reset", QStringLiteral("SELECT KategorieIDBaum3 FROM Kategorie WHERE KategorieID=%1").arg(hobby), QStringLiteral("0")},
        {"loan categories stay", QStringLiteral("SELECT ZinskategorieID FROM KontoIntern WHERE KontoID=%1").arg(kredit), QString::number(hobby)},
    };
    for (const auto& c : nach3) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wert(c.sql), c.expected);
    }

    // Clearing the first tree also touches the loan accounts, which the clearing of tree 3 left
    // alone.
    ClearBaumZuordnung(1);
    // The rows with the IDs 0, 1 and 2 must survive, so emptying the tree cannot mean emptying the
    // Kategorie table.
    const struct {
        const char* name;
        QString sql, expected;
    } nach1[] = {
        {"booking loses tree 1", QStringLiteral("SELECT KategorieID1 || '/' || Kategorie1 FROM Buchung WHERE BuchungID=900"), QStringLiteral("0/")},
        {"loan account loses both", QStringLiteral("SELECT ZinskategorieID || '/' || TilgungskategorieID FROM KontoIntern WHERE KontoID=%1").arg(kredit),
         QStringLiteral("0/0")},
        {"other accounts keep theirs", QStringLiteral("SELECT ZinskategorieID FROM KontoIntern WHERE KontoID=%1").arg(giro), QString::number(hobby)},
        {"the tree's categories go", QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID=1"), QStringLiteral("0")},
        {"the pseudo categories stay", QStringLiteral("SELECT Count(*) FROM Kategorie WHERE KategorieID IN (0, 1, 2)"), QStringLiteral("3")},
    };
    for (const auto& c : nach1) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wert(c.sql), c.expected);
    }
    ClearBaumZuordnung(6); // no such tree: nothing happens
    // Holds for all three calls: none of them asks or informs the user.
    EXPECT_TRUE(boxes->requests().isEmpty());
}
