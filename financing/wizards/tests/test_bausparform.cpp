// The building-savings calculator window: page availability, the caller's block on cancel and OK,
// Enter in the grids, the tariff takeover and the small dialogs.
#include "financing/wizards/frmBauspDa.h"

#include "financing/wizards/tests/BausparVertrag.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "shell/commands/uHilfe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace px;

namespace {

// The blocks hold dates as double day numbers, so calendar dates in the fixtures go through
// toDayNumber first.
double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

// Builds a new block on each call and hands over ownership, so a test can change its copy without
// touching another's. The shared test contract supplies the rest, among it the sum of 100,000 and
// the savings rate of 400 that later checks rely on.
std::unique_ptr<TKreditBauObject> vertrag()
{
    auto b = test::BausparVertrag();
    b->Bausparnummer = QStringLiteral("Bausparkasse");
    b->Ratentermin = b->Zinsverech = dn(2028, 1, 30);
    // The fourth value is Anzahl: the cancel test expects this 2 to survive, and the OK test edits
    // it to 3.
    b->SonderzahlungenSpar = {{dn(2021, 6, 1), 1000, 4, 2, QStringLiteral("Bonus")}};
    return b;
}

// Finds the window that ExecBauspDaForm opens and does not hand out. It returns nullptr when no
// such form is visible, so callers assert on it before touching any widget.
TBauspDaForm* offeneForm()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TBauspDaForm*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

} // namespace

TEST(BausparForm, PageAvailability)
{
    // Each row pairs three release flags with the pages they should open. The flags build on each
    // other: in the last row the second and third are set but the first is not, and every page
    // stays shut.
    struct Fall {
        TBausparFreigabe f;
        bool spar, kredit, uebersicht;
    } faelle[] = {{{false, false, false}, false, false, false}, {{true, false, false}, true, false, false},
                  {{true, true, false}, true, true, false},     {{true, true, true}, true, true, true},
                  {{false, true, true}, false, false, false}};
    // Three expected values cover seven results, because pages open in pairs: Foerderung goes with
    // Spar, Sonder with Kredit, and both Voraus and OK with Uebersicht.
    for (const Fall& c : faelle) {
        const TBausparSeiten s = BausparSeiten(c.f);
        EXPECT_EQ(s.Spar, c.spar);
        EXPECT_EQ(s.Foerderung, c.spar);
        EXPECT_EQ(s.Kredit, c.kredit);
        EXPECT_EQ(s.Sonder, c.kredit);
        EXPECT_EQ(s.Uebersicht, c.uebersicht);
        EXPECT_EQ(s.Voraus, c.uebersicht);
        EXPECT_EQ(s.Ok, c.uebersicht);
    }

    // A new block: only the contract page until name, sum and minimum are there.
    TBauspDaForm f;
    TKreditBauObject neu(QString{});
    neu.Bezeichnung.clear();
    f.SetBaustein(neu);
    EXPECT_FALSE(f.SeiteSichtbar(TBausparRechner::Sparphase));
    EXPECT_FALSE(f.btnOk->isEnabled());
    // setText sends no key events, yet the next checks expect the pages to have changed already.
    // Availability therefore has to be worked out directly when a text changes, without waiting
    // for the event loop.
    f.EDInstitut->setText(QStringLiteral("Neu"));
    f.EDBausparsumme->setText(QStringLiteral("50.000"));
    EXPECT_TRUE(f.SeiteSichtbar(TBausparRechner::Sparphase));
    EXPECT_TRUE(f.SeiteSichtbar(TBausparRechner::Foerderung));
    EXPECT_FALSE(f.SeiteSichtbar(TBausparRechner::Kreditphase));
    // The minimum balance was never typed. Entering the sum fills it in with 40 %, here 50,000 *
    // 0.4 = 20,000, which is why two entries are enough to open the savings page.
    EXPECT_EQ(f.EDMinGuthaben->text(), QStringLiteral("20.000,00"));
    f.PageControl1->setCurrentIndex(TBausparRechner::Sparphase);
    f.EDSparzins->setText(QStringLiteral("1"));
    f.EDSparrate->setText(QStringLiteral("300"));
    EXPECT_TRUE(f.SeiteSichtbar(TBausparRechner::Kreditphase));
    // Interest and rate of the savings phase open the loan page only; the overview and OK wait for
    // the loan's own interest and contribution below.
    EXPECT_FALSE(f.SeiteSichtbar(TBausparRechner::Uebersicht));
    f.PageControl1->setCurrentIndex(TBausparRechner::Kreditphase);
    f.EDNominalzins->setText(QStringLiteral("3"));
    f.EDMinTilgBeitrag->setText(QStringLiteral("6"));
    EXPECT_TRUE(f.SeiteSichtbar(TBausparRechner::Uebersicht));
    EXPECT_TRUE(f.SeiteSichtbar(TBausparRechner::Vorausdarlehen));
    EXPECT_TRUE(f.btnOk->isEnabled());
    // The help page is looked up by the form's objectName, so renaming the form object changes
    // which page is found.
    EXPECT_TRUE(shell::HilfeSeite({}, f.objectName()).endsWith(QStringLiteral("hilfe_BauspDaForm.htm")));
}

TEST(BausparForm, CancelKeepsTheCallersBlockOkHandsTheEditedOneBack)
{
    std::unique_ptr<TKreditBauObject> block = vertrag();
    // Kept to compare identities later: after a cancel the caller must still hold the very same
    // object, not an equal one.
    TKreditBauObject* vorher = block.get();
    // Queued before the call below because ExecBauspDaForm returns only once the window is closed.
    // The timer fires inside the dialog's event loop, where the form is already visible.
    QTimer::singleShot(0, [] {
        TBauspDaForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Bausparvertrag"));
        EXPECT_TRUE(f->btnOk->isEnabled());
        // One edit in a grid and one in a plain field, so the cancel is checked for both ways in
        // which input reaches the form.
        f->GridSpar->item(0, BausparSpalte::Anzahl)->setText(QStringLiteral("5"));
        f->EDSparrate->setText(QStringLiteral("500"));
        f->btnAbbrechen->click();
    });
    EXPECT_FALSE(ExecBauspDaForm(block, 1, 0));
    ASSERT_EQ(block.get(), vorher);
    ASSERT_EQ(block->SonderzahlungenSpar.size(), 1u);
    EXPECT_EQ(block->SonderzahlungenSpar[0].Anzahl, 2);
    EXPECT_EQ(block->MtlSparrate, 400);

    // The second round runs on the same block, which still has the count 2 after the cancel, so a
    // 3 afterwards can only come from this edit.
    QTimer::singleShot(0, [] {
        TBauspDaForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        f->GridSpar->item(0, BausparSpalte::Anzahl)->setText(QStringLiteral("3"));
        f->PageControl1->setCurrentIndex(TBausparRechner::Uebersicht);
        EXPECT_FALSE(f->Wert(QStringLiteral("S:Zuteilungsbetrag"))->text().isEmpty());
        EXPECT_TRUE(f->Wert(QStringLiteral("G:Bausparsumme"))->text().startsWith(QStringLiteral("100.000,00")));
        // The target folder has to exist before the save, as writing the image does not create it.
        // PX_SCREENS_DIR must be a string literal, since it is joined with the file name at
        // compile time.
        QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
        EXPECT_TRUE(f->grab().save(QStringLiteral(PX_SCREENS_DIR "/bausparvertrag.png")));
        f->btnOk->click();
    });
    EXPECT_TRUE(ExecBauspDaForm(block, 1, 0));
    ASSERT_EQ(block->SonderzahlungenSpar.size(), 1u);
    EXPECT_EQ(block->SonderzahlungenSpar[0].Anzahl, 3);
    EXPECT_GT(block->KreditHypo->EventCount(), 0);
}

TEST(BausparForm, OkRefusedAtTheFirstGridFault)
{
    std::unique_ptr<TKreditBauObject> block = vertrag();
    // One answer is scripted for the one box expected. The handler is shared because the test
    // still reads its recorded requests after the dialog has closed.
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrOk});
    ScopedMsgBoxHandler scoped(boxes);
    QTimer::singleShot(0, [] {
        TBauspDaForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        f->GridSpar->item(0, BausparSpalte::Anzahl)->setText(QStringLiteral("0"));
        f->btnOk->click();
        // A refused OK leaves the window open and brings the page with the faulty grid to the
        // front. The cancel that follows is needed to end the modal call, which therefore returns
        // false.
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->PageControl1->currentIndex(), TBausparRechner::Sparphase);
        f->btnAbbrechen->click();
    });
    EXPECT_FALSE(ExecBauspDaForm(block, 1, 0));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().front().text, QStringLiteral("Bitte gültige Anzahl der Zahlungen eingeben!"));
}

TEST(BausparForm, EnterInTheGrids)
{
    TBauspDaForm f;
    // The block behind *vertrag() is destroyed at the end of this statement, so everything after
    // it relies on the form no longer needing the caller's object.
    f.SetBaustein(*vertrag());
    f.show();
    f.PageControl1->setCurrentIndex(TBausparRechner::Sparphase);
    // Enter in the count editor of a new row moves on to its period.
    f.GridSpar->setFocus();
    // The fixture fills row 0 only, so row 1 is the first free one.
    f.GridSpar->setCurrentCell(1, BausparSpalte::Anzahl);
    // A free cell may have no item, and editItem needs one to open an editor. An empty item is
    // therefore created first if the cell has none.
    f.GridSpar->editItem(f.GridSpar->item(1, 0) ? f.GridSpar->item(1, 0) : (f.GridSpar->setItem(1, 0, new QTableWidgetItem), f.GridSpar->item(1, 0)));
    auto* anzahl = f.GridSpar->findChild<QLineEdit*>(QStringLiteral("EdAnzahl"));
    ASSERT_NE(anzahl, nullptr);
    QTest::keyClicks(anzahl, QStringLiteral("4"));
    QTest::keyClick(anzahl, Qt::Key_Return);
    EXPECT_EQ(f.GridSpar->currentColumn(), BausparSpalte::Periode);
    EXPECT_EQ(f.GridSpar->item(1, 0)->text(), QStringLiteral("4"));

    // A premium year of three digits cannot be left with Enter.
    f.WohnungsBP->setChecked(true);
    f.PageControl1->setCurrentIndex(TBausparRechner::Foerderung);
    f.GridPraemie->setItem(0, 0, new QTableWidgetItem);
    f.GridPraemie->setCurrentCell(0, 0);
    f.GridPraemie->editItem(f.GridPraemie->item(0, 0));
    auto* jahr = f.GridPraemie->findChild<QLineEdit*>(QStringLiteral("EdJahr"));
    ASSERT_NE(jahr, nullptr);
    QTest::keyClicks(jahr, QStringLiteral("202"));
    QTest::keyClick(jahr, Qt::Key_Return);
    EXPECT_EQ(f.GridPraemie->currentColumn(), 0);
    EXPECT_TRUE(f.GridPraemie->findChild<QLineEdit*>(QStringLiteral("EdJahr")));
    // The refused Enter left the same editor open with its text, so this one digit turns "202"
    // into "2022" and the next Enter is accepted.
    QTest::keyClicks(jahr, QStringLiteral("2"));
    QTest::keyClick(jahr, Qt::Key_Return);
    EXPECT_EQ(f.GridPraemie->currentColumn(), 1);
    EXPECT_EQ(f.GridPraemie->item(0, 0)->text(), QStringLiteral("2022"));
}

// Backspace in an emptied count editor asks before a filled row goes; the rows below move up, the
// count is edited again on the same cell and the savings phase is recomputed.
TEST(BausparForm, DeletingARowFromTheCountEditor)
{
    // The answers are used up in order: the first delete is declined, the second confirmed.
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo, mrYes});
    ScopedMsgBoxHandler scoped(boxes);
    TBauspDaForm f;
    auto b = vertrag();
    // A second row with its own remark makes the moving up visible: after the delete "Erbe" must
    // stand where "Bonus" was.
    b->SonderzahlungenSpar.push_back({dn(2022, 6, 1), 2000, 1, 0, QStringLiteral("Erbe")});
    f.SetBaustein(*b);
    f.show();
    f.PageControl1->setCurrentIndex(TBausparRechner::Sparphase);
    const QString vorher = f.Wert(QStringLiteral("LBGuthaben"))->text();
    f.GridSpar->setFocus();
    f.GridSpar->setCurrentCell(0, BausparSpalte::Anzahl);
    f.GridSpar->editItem(f.GridSpar->item(0, BausparSpalte::Anzahl));
    auto* anzahl = f.GridSpar->findChild<QLineEdit*>(QStringLiteral("EdAnzahl"));
    ASSERT_NE(anzahl, nullptr);
    anzahl->clear();
    QTest::keyClick(anzahl, Qt::Key_Backspace);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Diese Zeile löschen?"));
    // After the "No" the row is untouched and the editor is still open and empty, so the same
    // pointer can take the next key.
    EXPECT_EQ(f.GridSpar->item(0, BausparSpalte::Bemerkung)->text(), QStringLiteral("Bonus"));

    // The Delete key takes the same path as Backspace. This time the answer is "Yes".
    QTest::keyClick(anzahl, Qt::Key_Delete);
    ASSERT_EQ(boxes->requests().size(), 2);
    EXPECT_EQ(f.GridSpar->item(0, BausparSpalte::Bemerkung)->text(), QStringLiteral("Erbe"));
    EXPECT_EQ(f.GridSpar->item(1, BausparSpalte::Bemerkung), nullptr);
    EXPECT_EQ(f.GridSpar->currentRow(), 0);
    EXPECT_EQ(f.GridSpar->currentColumn(), BausparSpalte::Anzahl);
    // Qt disposes of a closed cell editor through deleteLater, and no event loop is running here.
    // Without this flush findChild could return the old editor instead of the newly opened one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* wieder = f.GridSpar->findChild<QLineEdit*>(QStringLiteral("EdAnzahl"));
    ASSERT_NE(wieder, nullptr);
    EXPECT_TRUE(wieder->isVisible());
    // The savings balance has to differ, because the payments of the deleted row no longer count.
    EXPECT_NE(f.Wert(QStringLiteral("LBGuthaben"))->text(), vorher);

    // An empty row is not asked about.
    f.GridSpar->setCurrentCell(1, BausparSpalte::Anzahl);
    f.GridSpar->setItem(1, BausparSpalte::Anzahl, new QTableWidgetItem);
    f.GridSpar->editItem(f.GridSpar->item(1, BausparSpalte::Anzahl));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* leer = f.GridSpar->findChild<QLineEdit*>(QStringLiteral("EdAnzahl"));
    ASSERT_NE(leer, nullptr);
    QTest::keyClick(leer, Qt::Key_Backspace);
    // Still two requests, so the empty row was handled without a third box, for which no answer is
    // scripted either.
    EXPECT_EQ(boxes->requests().size(), 2);
}

TEST(BausparForm, TariffTakeoverReloadsTheWindow)
{
    TBauspDaForm f;
    f.SetBaustein(*vertrag());
    // Stands in for the tariff list: it writes into the block it is given and reports Accepted,
    // upon which the form has to reload its fields. Keys that are not in the row yield an invalid
    // QVariant.
    f.TarifListe = [](TKreditBauObject& b) {
        QHash<QString, QVariant> row{{"F001", "Bausparkasse Süd"}, {"F007", "Flex"}, {"F019", 1.0}, {"F031", 0.25}};
        UebernehmeBausparTarif([&](const QString& n) { return row.value(n); }, b, false, 1.95583);
        return int(QDialog::Accepted);
    };
    f.btnTarif->click();
    EXPECT_EQ(f.EDBausparnummer->text(), QStringLiteral("Bausparkasse Süd"));
    // 1,000.00 matches 1 % of the contract's sum of 100,000.
    EXPECT_EQ(f.EDAbschluss->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.EDSparzins->text(), QStringLiteral("0,25000"));
}

TEST(BausparForm, SmallDialogs)
{
    // 300 is below the 375 passed as third value, so leaving the field raises it to 375. The per
    // mille follow from the sum: 375 * 1000 / 100,000 = 3.75.
    TDlgCalcTilg t({100000, 3, 375});
    t.show();
    t.EDBetrag->setText(QStringLiteral("300"));
    // The event is sent by hand, so the check does not depend on the test window really getting
    // the focus.
    QFocusEvent raus(QEvent::FocusOut);
    QApplication::sendEvent(t.EDBetrag, &raus);
    EXPECT_EQ(t.EDBetrag->text(), QStringLiteral("375,00"));
    EXPECT_EQ(t.EDPromille->text(), QStringLiteral("3,75000"));

    auto b = vertrag();
    TBausparRechner r(*b);
    r.Laden();
    TDlgZuTeilTermin d(*b, false);
    // Moving the allocation twelve months back leaves more time to save, so the proposed monthly
    // amount must be lower than the present rate.
    d.Picker->setDate(dateFromDayNumber(b->ZuteilungLautBSK).addMonths(12));
    EXPECT_EQ(d.LBVertrag->text(), QStringLiteral("01.01.2021"));
    ASSERT_TRUE(d.NeuerBetrag());
    EXPECT_LT(*d.NeuerBetrag(), b->MtlSparrate);

    // Cancel in the calculator's dialog changes nothing.
    TBauspDaForm f;
    f.SetBaustein(*b);
    // Read from the form after SetBaustein, as this is the value the cancelled dialog has to leave
    // exactly as it is.
    const double zuteilung = f.Baustein().ZuteilungLautBSK;
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* z = qobject_cast<TDlgZuTeilTermin*>(w); z && z->isVisible()) {
                z->Picker->setDate(QDate(2029, 1, 1));
                z->reject();
            }
    });
    f.btnZuteilung->click();
    EXPECT_EQ(f.Baustein().ZuteilungLautBSK, zuteilung);
    EXPECT_EQ(f.Baustein().MtlSparrate, 400);
}

TEST(BausparForm, PreLoanTermAndRateButtons)
{
    TBauspDaForm f;
    f.SetBaustein(*vertrag());
    f.PageControl1->setCurrentIndex(TBausparRechner::Vorausdarlehen);
    const QDate bis = f.VorausBisDate->date();
    ASSERT_TRUE(bis.isValid());
    const QString zinsVorher = f.EDVorausZins->text();

    // The term dialog gets the term in months and the pre-loan's start; its end date is taken.
    int monateGesehen = -1;
    double startGesehen = 0;
    // Replaces the term dialog and records what the form passes in. The result travels back
    // through the reference ende, here the first of the same month one year earlier.
    f.Werkzeuge.Laufzeit = [&](int monate, double& ende, double start) {
        monateGesehen = monate;
        startGesehen = start;
        ende = toDayNumber(QDate(bis.year() - 1, bis.month(), 1));
        return 0;
    };
    f.btnVorausLaufzeit->click();
    EXPECT_GT(monateGesehen, 0);
    EXPECT_EQ(startGesehen, toDayNumber(f.VorausVonDate->date()));
    EXPECT_EQ(f.VorausBisDate->date(), QDate(bis.year() - 1, bis.month(), 1));
    EXPECT_EQ(f.EDVorausZins->text(), zinsVorher);

    // Cancelled: the end date stays.
    f.Werkzeuge.Laufzeit = [](int, double&, double) { return 0; };
    f.btnVorausLaufzeit->click();
    EXPECT_EQ(f.VorausBisDate->date(), QDate(bis.year() - 1, bis.month(), 1));

    // A negative result means that no rate was found, and the field keeps its text. The 4.25 below
    // is taken over and shown with five decimals.
    f.Werkzeuge.NomByEffz = [](const THypo&) { return -1.0; };
    f.btnVorausNomEff->click();
    EXPECT_EQ(f.EDVorausZins->text(), zinsVorher);
    f.Werkzeuge.NomByEffz = [](const THypo&) { return 4.25; };
    f.btnVorausNomEff->click();
    EXPECT_EQ(f.EDVorausZins->text(), QStringLiteral("4,25000"));
}

TEST(BausparForm, InterestDetailsPanelWidensTheWindow)
{
    TBauspDaForm f;
    f.SetBaustein(*vertrag());
    f.show();
    f.setGeometry(300, 100, 760, 560);
    const QRect vorher = f.geometry();
    const int seiten = f.PageControl1->width();
    f.btnZinsdetails->click();
    ASSERT_TRUE(f.ZinsdetailsOffen());
    const int mehr = f.geometry().width() - vorher.width();
    EXPECT_GE(mehr, f.Info1Memo->width());
    // The window grows to both sides: if it becomes 200 wider, its left edge moves from 300 to
    // 200.
    EXPECT_EQ(f.geometry().x(), vorher.x() - mehr / 2);
    // The layout settles only when events are processed. After that the tabs must have their old
    // width, so the panel uses just the added space.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.PageControl1->width(), seiten);
    f.btnZinsdetails->click();
    EXPECT_FALSE(f.ZinsdetailsOffen());
    // Closing has to undo the shift to the left as well as the width, hence the comparison of the
    // whole rectangle.
    EXPECT_EQ(f.geometry(), vorher);
}
