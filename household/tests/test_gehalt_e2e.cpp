// End to end on the sample database through the program's own wiring: the salary calculator from
// its menu command, and the sample salary booking split with the assistant from the booking centre.
#include "../../bookings/tests/ProgrammAmBeispiel.h"
#include "testsupport/Lesbarkeit.h"
#include "base/NumberDate.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "controls/set/uVeltrumControls.h"
#include "household/pension/frmAltersvorsorge.h"
#include "household/pension/dlgHinweisPLVK.h"
#include "household/pension/frmFoerderung.h"
#include "household/pension/frmTarifvergleichPX.h"
#include "household/salary/frmGehaltsAssistent.h"
#include "platform/Clock.h"
#include "shell/main/uMainCommands.h"
#include "bookings/centre/frmSplittbuchungsassistent.h"
#include "testsupport/NestedDialogs.h"
#include "testsupport/MenuWalk.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace px;
using namespace px::household;
using px::bookings::e2e::Wert;

namespace {

// Drives the program's main window on the sample database with real clicks and keys, and checks
// the windows and then the tables. A modal dialog holds up the call that opens it, so a test
// queues its script first, opens the dialog by a menu or link, and lets the script run inside the
// dialog's event loop. The script has to close the dialog, or the opening call does not return.
// What it sees goes into locals of the test, which are checked afterwards. The main window, the
// recorded message boxes and the program's clock are shared with the base fixture.
class GehaltE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    // Runs f on the assistant once it is shown modally; closes it when f left it open.
    static void BeiAssistent(std::function<void(TdlgGehaltsAssistent&)> f)
    {
        // The script runs after this function has returned, so f is copied. Whatever f itself
        // holds by reference has to live until the dialog has closed.
        QTimer::singleShot(0, [f] {
            auto* d = qobject_cast<TdlgGehaltsAssistent*>(QApplication::activeModalWidget());
            if (!d) {
                // The event loop may turn before the dialog is up; the script then queues itself
                // again.
                BeiAssistent(f);
                return;
            }
            f(*d);
            // A failed click or a fatal assertion inside f leaves the dialog open. Closing it here
            // lets the opening call return, so the test fails instead of hanging.
            if (d->isVisible())
                d->done(mrCancel);
        });
    }
    // A click on the box itself (the centre of a wide row lies beside its text).
    static void Haken(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(6, c->height() / 2)); }
    static void Weiter(TdlgGehaltsAssistent& d) { QTest::mouseClick(d.btnWeiter, Qt::LeftButton); }
    // The booking centre on the period of the sample's last booking with the booking clicked; the
    // list's "split salary" item, or nullptr (with a failure).
    QAction* GehaltGewaehlt(int buchung)
    {
        const double letzte = Wert(QStringLiteral("SELECT MAX(Valuta) FROM Buchung WHERE Standort = 3")).toDouble();
        // The clock is set before the booking centre opens, so that its period contains the last
        // booking. The wanted booking has to lie in the same period, or the row search below finds
        // nothing.
        platform::setFixedNow(QDateTime(dateFromDayNumber(letzte), QTime(18, 0)));
        w->RunMenuCommand(8, 1);
        bookings::TFormBuchungscenter* f = bookings::FormBuchungscenter();
        if (!f) {
            ADD_FAILURE() << "no booking centre";
            return nullptr;
        }
        f->RefreshBuchungsliste(false, buchung);
        bookings::TBuchungslisteGrid* g = f->DBGridBuchungsliste;
        int row = -1;
        // The row is looked up by booking number, since the order of the list is the grid's own
        // affair; -1 stays when the booking is not listed.
        for (int r = 0; r < g->DataModel()->rowCount(); ++r)
            if (g->BuchungIDAn(r) == buchung)
                row = r;
        if (row < 0) {
            ADD_FAILURE() << g->DataModel()->rowCount() << " rows, first " << (g->DataModel()->rowCount() ? g->BuchungIDAn(0) : 0) << " wanted " << buchung;
            return nullptr;
        }
        // The click needs the row's place on the screen, and a row outside the visible part has
        // none inside the viewport, so it is scrolled into view first.
        g->scrollTo(g->DataModel()->index(row, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(g->DataModel()->index(row, 1)).center());
        // The item is found by its object name, not by its caption, and is returned without being
        // triggered: the caller has to queue its script before that.
        for (QAction* a : f->PopupMenuBuchungsliste->actions())
            if (a->objectName() == QLatin1String("mGehaltsSplitt"))
                return a;
        ADD_FAILURE() << "no menu item mGehaltsSplitt";
        return nullptr;
    }
};

TEST_F(GehaltE2E, CalculatorMode)
{
    // Stays -1 if the script never gets this far, and then fails the lower bound at the end.
    float netto = -1;
    QWidget* seite = nullptr;
    BeiAssistent([&](TdlgGehaltsAssistent& d) {
        EXPECT_FALSE(d.SplitModus());
        EXPECT_EQ(d.Rechner().Jahr(), 2005);
        // keyClicks types into what is already there, so the field is emptied first.
        d.dfgehalt->clear();
        QTest::keyClicks(d.dfgehalt, QStringLiteral("3500,00"));
        Weiter(d);
        // A click toggles a box, so the outcome depends on its state when the page opens; RV above
        // zero on the next page is the check for cbRV.
        Haken(d.cbRV);
        Haken(d.cbAV);
        Haken(d.cbPV);
        Weiter(d);
        EXPECT_GT(d.Rechner().RV, 0.0f);
        // Amounts read as money: two decimals and the currency.
        const QAbstractItemModel* m = d.dbGridErgebnis->model();
        // A fatal assertion leaves only the script; BeiAssistent then closes the dialog.
        ASSERT_GT(m->rowCount(), 0);
        // Column 1 holds the amounts as shown: "-1.234,50 €" passes, while "1234.5" or an amount
        // without currency does not.
        for (int r = 0; r < m->rowCount(); ++r)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?[0-9.]+,[0-9]{2} €$")).match(m->index(r, 1).data().toString()).hasMatch())
                << m->index(r, 1).data().toString().toStdString();
        // Kept just to be compared with null after the dialog has closed, not to be used as a
        // page.
        seite = d.ActivePage();
        netto = d.Rechner().Netto;
        QCoreApplication::processEvents();
        px::bookings::e2e::Grab(&d, QStringLiteral("gehaltsrechner.png"));
        px::test::ExpectLesbar(&d, QStringLiteral("Gehaltsrechner"));
        QTest::mouseClick(d.btnFertigstellen, Qt::LeftButton);
    });
    // Returns after the script has finished the dialog, so the values below are filled by now.
    ASSERT_TRUE(UeberMenue(QStringLiteral("mGehaltsrechner")));
    // The clock stands in a year without a library of its own: the library of 2005 is offered and taken.
    ASSERT_FALSE(boxes->requests().isEmpty());
    // The year comes from the same clock the program uses, so the check does not depend on the day
    // the test runs.
    EXPECT_TRUE(boxes->requests().first().text.contains(QStringLiteral("Jahr %1").arg(platform::now().date().year())));
    EXPECT_NE(seite, nullptr);
    EXPECT_GT(netto, 1500.0f);
    EXPECT_LT(netto, 3500.0f);
}

TEST_F(GehaltE2E, SplitTheSampleSalaryBooking)
{
    const int gehalt = Wert(QStringLiteral("SELECT MAX(BuchungID) FROM Buchung WHERE KontoID = 1 AND Kategorie1 = 'Gehalt'")).toInt();
    // The assistant has to take the month from the booking's value date; the fixed clock may stand
    // in another month.
    const int monat = dateFromDayNumber(Wert(QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID = %1").arg(gehalt)).toDouble()).month();
    // Rounded to whole cents in SQL, so that the sum of the parts can be compared exactly.
    const qint64 netto = Wert(QStringLiteral("SELECT ROUND(BetragEUR * 100) FROM Buchung WHERE BuchungID = %1").arg(gehalt)).toLongLong();
    ASSERT_GT(netto, 0);
    QAction* splitten = GehaltGewaehlt(gehalt);
    ASSERT_NE(splitten, nullptr);
    // Triggering a disabled action does nothing: no dialog would come up and the queued script
    // would have nothing to work on.
    ASSERT_TRUE(splitten->isEnabled());

    int zeilen = 0;
    BeiAssistent([&](TdlgGehaltsAssistent& d) {
        EXPECT_TRUE(d.SplitModus());
        EXPECT_EQ(d.Rechner().Daten.MONAT, monat);
        // The name under which the inputs are saved; the last check looks for it in the table
        // Gehaltsrechner, with the church tax chosen below.
        QTest::keyClicks(d.edtSpeichern, QStringLiteral("Maschinenbau"));
        d.rbKinderJa->setChecked(true);
        d.rbKirchensteuerJa->setChecked(true);
        Weiter(d);
        Haken(d.cbKV);
        d.edtKV->setText(QStringLiteral("14,2"));
        Haken(d.cbRV);
        Haken(d.cbAV);
        Haken(d.cbPV);
        Weiter(d);
        // Read before the finishing click, while the dialog and its lines are certainly there.
        zeilen = int(d.Zeilen().size());
        // The ampersand marks the shortcut key and is part of the text. The caption belongs to the
        // split mode.
        EXPECT_EQ(d.btnFertigstellen->text(), QStringLiteral("Auf&splitten"));
        QTest::mouseClick(d.btnFertigstellen, Qt::LeftButton);
    });
    splitten->trigger();
    EXPECT_EQ(zeilen, 9);
    // Parts carry the number of the salary booking in SplittID. The booking itself is left out by
    // its own number, as it may carry the same SplittID. arg replaces both places of %1.
    const QString teile = QStringLiteral("FROM Buchung WHERE SplittID = %1 AND BuchungID <> %1").arg(gehalt);
    // On failure the message lists the parts with their amounts, which shows which line is
    // missing.
    EXPECT_GE(Wert(QStringLiteral("SELECT COUNT(*) ") + teile).toInt(), 7)
        << Wert(QStringLiteral("SELECT GROUP_CONCAT(Verwendungszweck1bis8 || '=' || BetragEUR, '; ') ") + teile).toString().toStdString();
    // The gross amount is positive and the deductions are negative, so together the parts have to
    // give the net amount that was booked, to the cent.
    EXPECT_EQ(Wert(QStringLiteral("SELECT SUM(ROUND(BetragEUR * 100)) ") + teile).toLongLong(), netto);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) ") + teile + QStringLiteral(" AND Verwendungszweck1bis8 = 'Brutto-Gehalt' AND BetragEUR > 0")).toInt(), 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Gehaltsrechner WHERE Name = 'Maschinenbau' AND Kirchensteuer <> 0")).toInt(), 1);
}

// "Splittbuchung bearbeiten" ticked: the assistant steps aside for the split assistant, which opens on
// the computed lines while the assistant still runs; its parts are written and the main window takes
// the mouse afterwards.
TEST_F(GehaltE2E, SplitAssistantOpensFromTheSalaryAssistant)
{
    const int gehalt = Wert(QStringLiteral("SELECT MAX(BuchungID) FROM Buchung WHERE KontoID = 1 AND Kategorie1 = 'Gehalt'")).toInt();
    QAction* splitten = GehaltGewaehlt(gehalt);
    ASSERT_NE(splitten, nullptr);
    bool assistentLiefNoch = false;
    int teileImAssistenten = 0;
    test::WhenModal<TdlgGehaltsAssistent>([&](TdlgGehaltsAssistent* d) {
        QTest::keyClicks(d->edtSpeichern, QStringLiteral("Werkzeugbau"));
        Weiter(*d);
        Haken(d->cbKV);
        d->edtKV->setText(QStringLiteral("14,2"));
        Haken(d->cbRV);
        Haken(d->cbAV);
        Haken(d->cbPV);
        Weiter(*d);
        EXPECT_TRUE(d->cbSplittBearbeiten->isVisible());
        // A click would clear a box that is already ticked, so it is clicked just when needed.
        if (!d->cbSplittBearbeiten->isChecked())
            Haken(d->cbSplittBearbeiten);
        EXPECT_TRUE(d->cbSplittBearbeiten->isChecked());
        // Queued before the finishing click, because that click does not return until the split
        // assistant has been closed.
        test::WhenModal<bookings::TFormSplittbuchungen>([&, d](bookings::TFormSplittbuchungen* s) {
            // The assistant stepped aside but still runs its own dialog.
            assistentLiefNoch = !d->isVisible() && d->result() == 0;
            teileImAssistenten = s->Teile().Anzahl();
            QTest::mouseClick(s->btnFertig, Qt::LeftButton);
        });
        QTest::mouseClick(d->btnFertigstellen, Qt::LeftButton);
        // Reached after the inner dialog is done. An assistant still showing is closed here, so
        // that trigger below can return.
        if (d->isVisible()) {
            ADD_FAILURE() << "the assistant did not finish";
            d->done(mrCancel);
        }
    });
    splitten->trigger();
    test::DropPendingSteps();
    EXPECT_TRUE(assistentLiefNoch);
    EXPECT_GE(teileImAssistenten, 7);
    EXPECT_GE(Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1 AND BuchungID <> %1").arg(gehalt)).toInt(), 7);
    // A dialog that is still modal would keep clicks from the main window; the status bar stands
    // for the whole window here.
    EXPECT_TRUE(test::TakesClick(w->statusBar()));
}

TEST_F(GehaltE2E, PensionPageWithTheGapCalculator)
{
    ASSERT_TRUE(UeberMenue(QStringLiteral("mAltersvorsorge")));
    TFormAltersvorsorge* f = FormAltersvorsorge();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->gridProdukte->rowCount(), 14);
    // Every word of a product's name stands in full in its column ("Rentenversic..." was cut), on a
    // window as wide as the user's screen; each row has the lines its name wraps to.
    w->resize(1600, 1000);
    // Lets the layout follow the new size before columns and rows are measured.
    QCoreApplication::processEvents();
    {
        const QFontMetrics fm(f->gridProdukte->font());
        for (int r = 0; r < f->gridProdukte->rowCount(); ++r) {
            const QString name = f->gridProdukte->item(r, 0)->text();
            // Lines break at blanks, so a single word wider than the column would be cut. The 6
            // pixels allow for the cell's margins.
            for (const QString& wort : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                EXPECT_LE(fm.horizontalAdvance(wort) + 6, f->gridProdukte->columnWidth(0)) << name.toStdString();
            // Despite its name this is a height in pixels: the name is laid out with word wrap in
            // the column's width less 12, in a box tall enough not to limit it.
            const int zeilen = fm.boundingRect(QRect(0, 0, f->gridProdukte->columnWidth(0) - 12, 10000), Qt::TextWordWrap, name).height();
            EXPECT_GE(f->gridProdukte->rowHeight(r), zeilen) << name.toStdString();
        }
    }
    // Before a calculation the summary offers the calculator; after it, the same label gives the
    // result with "spare.".
    EXPECT_TRUE(f->lblZusammenfassung->text().contains(QStringLiteral("Rentenlücke jetzt berechnen")));
    bool fertig = false;
    QTimer::singleShot(0, [&fertig] {
        auto* d = qobject_cast<TdlgAltersVorsorgeRechner*>(QApplication::activeModalWidget());
        if (!d)
            return;
        QTest::mouseClick(d->btnWeiter, Qt::LeftButton);
        d->edEinkommen->clear();
        QTest::keyClicks(d->edEinkommen, QStringLiteral("2500"));
        d->edAnspruch->clear();
        QTest::keyClicks(d->edAnspruch, QStringLiteral("1100"));
        QTest::mouseClick(d->btnWeiter, Qt::LeftButton);
        // Read before the click, since a disabled button would swallow it without a sign.
        fertig = d->btnFertigstellen->isEnabled();
        QTest::mouseClick(d->btnFertigstellen, Qt::LeftButton);
        if (d->isVisible())
            d->done(mrCancel);
    });
    // Takes the way of a click on the link in the page's text, and comes back after the script has
    // closed the calculator.
    EXPECT_TRUE(f->OnAnchor(QStringLiteral("mRentenrechner")));
    EXPECT_TRUE(fertig);
    // The amount typed into the dialog has to arrive in the page's own calculator data.
    EXPECT_DOUBLE_EQ(f->Rechner.Einkommen, 2500);
    EXPECT_TRUE(f->lblZusammenfassung->text().contains(QStringLiteral("spare."))) << f->lblZusammenfassung->text().toStdString();
    QCoreApplication::processEvents();
    px::bookings::e2e::Grab(w.get(), QStringLiteral("altersvorsorge.png"));
}

TEST_F(GehaltE2E, CancellingTheFirstAssistantLeavesThePensionPageEmpty)
{
    bool abgebrochen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TdlgFoerderung*>(QApplication::activeModalWidget());
        if (!d)
            return;
        QTest::mouseClick(d->btnAbbruch, Qt::LeftButton);
        // Records that the cancel button closed the dialog, before the fallback below could do so.
        abgebrochen = !d->isVisible();
        if (d->isVisible())
            d->done(mrCancel);
    });
    // Cancelling does not keep the page from opening: it comes up without data, without rows and
    // without a person in its title.
    ASSERT_TRUE(UeberMenue(QStringLiteral("mFoerderrechner")));
    EXPECT_TRUE(abgebrochen);
    TFormTarifvergleichPX* f = FormTarifvergleichPX();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->DatenVorhanden);
    EXPECT_EQ(f->gridVergleich->rowCount(), 0);
    EXPECT_FALSE(f->lblTitel->text().contains(QStringLiteral("Person"))) << f->lblTitel->text().toStdString();
    // A cancelled assistant must not leave a half-filled household in the table, which the next
    // opening would try to read.
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Foerderrente")).toInt(), 0);
    // Nobody asked for a help window.
    for (QWidget* fenster : QApplication::topLevelWidgets())
        EXPECT_FALSE(fenster->isVisible() && fenster->windowTitle().startsWith(QStringLiteral("Hilfe"))) << fenster->windowTitle().toStdString();
}

TEST_F(GehaltE2E, PensionComparisonKeepsItsInputs)
{
    // Hint 1 after a comparison with tariffs the household does not fit: answered with OK.
    QTimer hinweise;
    // An interval of 0 fires on each turn of the event loop, those of dialogs included, so the
    // hint is answered whenever it appears; the cast leaves other dialogs alone.
    hinweise.setInterval(0);
    QObject::connect(&hinweise, &QTimer::timeout, [] {
        if (auto* h = qobject_cast<TdlgHinweisPLVK*>(QApplication::activeModalWidget()); h && h->isVisible())
            h->accept();
    });
    hinweise.start();
    // Nothing stored: the assistant asks for the household, a married couple with two children.
    QString ergebnis;
    int kinder = 0;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TdlgFoerderung*>(QApplication::activeModalWidget());
        if (!d)
            return;
        const auto weiter = [d] { QTest::mouseClick(d->btnWeiter, Qt::LeftButton); };
        EXPECT_TRUE(d->lblHeaderText->text().contains(QStringLiteral("Angaben zur persönlichen Situation"))) << d->lblHeaderText->text().toStdString();
        QTest::keyClicks(d->edVorname[0], QStringLiteral("Eva"));
        QTest::keyClicks(d->edNachname[0], QStringLiteral("Muster"));
        d->edGeburt[0]->setDate(QDate(1972, 4, 2));
        d->cmbBeruf[0]->setCurrentIndex(1);
        weiter();
        // The marital status was not touched, so the page for a second person appears because the
        // assistant starts with a couple.
        QTest::keyClicks(d->edVorname[1], QStringLiteral("Paul"));
        QTest::keyClicks(d->edNachname[1], QStringLiteral("Muster"));
        d->edGeburt[1]->setDate(QDate(1970, 8, 9));
        d->cmbBeruf[1]->setCurrentIndex(1);
        weiter();
        d->edBrutto[0]->setText(QStringLiteral("30000"));
        d->edBrutto[1]->setText(QStringLiteral("42000"));
        weiter();
        // Church tax for Eva in the second state of the list.
        d->cbKirche[0]->setChecked(true);
        // The index chosen here is what the stored household has to show in KirchensteuerID[0]
        // further down.
        d->cmbLand[0]->setCurrentIndex(1);
        weiter();
        for (const char* name : {"Lena", "Tim"}) {
            QTest::keyClicks(d->edKindName, QString::fromLatin1(name));
            d->edKindGeburt->setDate(QDate(2001, 3, 3));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnHinzufuegen")), Qt::LeftButton);
        }
        // Copied while the dialog exists; the check after the menu call adds the last message box
        // to its failure text, which names the reason if a child was refused.
        kinder = d->gridKinder->rowCount();
        weiter();
        EXPECT_TRUE(d->lblHeaderText->text().contains(QStringLiteral("Beitragsgestaltung"))) << d->lblHeaderText->text().toStdString();
        ergebnis = d->lblGesamt->text();
        QCoreApplication::processEvents();
        px::bookings::e2e::Grab(d, QStringLiteral("foerderassistent.png"));
        QTest::mouseClick(d->btnFertigstellen, Qt::LeftButton);
        if (d->isVisible())
            d->done(mrCancel);
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mFoerderrechner")));
    EXPECT_EQ(kinder, 2) << (boxes->requests().isEmpty() ? std::string() : boxes->requests().last().text.toStdString());
    // A computed result shows an amount followed by a bracket; dashes stand where nothing could be
    // computed.
    EXPECT_TRUE(ergebnis.contains(QStringLiteral("€  (")) && !ergebnis.contains(QStringLiteral("---"))) << ergebnis.toStdString();
    ASSERT_NE(FormTarifvergleichPX(), nullptr);
    EXPECT_TRUE(FormTarifvergleichPX()->DatenVorhanden);
    EXPECT_EQ(FormTarifvergleichPX()->Stand.Kinder.size(), 2u);
    EXPECT_EQ(FormTarifvergleichPX()->Stand.Vorname[1], QStringLiteral("Paul"));
    EXPECT_EQ(FormTarifvergleichPX()->Stand.KirchensteuerID[0], 1);
    TFormTarifvergleichPX* f = FormTarifvergleichPX();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->Rechner(), nullptr) << f->lblHinweis->text().toStdString();
    ASSERT_NE(f->Vergleich(), nullptr);
    EXPECT_GE(f->Vergleich()->Zeilen().size(), 40u);
    EXPECT_EQ(f->gridVergleich->rowCount(), int(f->Vergleich()->Zeilen().size()));
    EXPECT_TRUE(f->gridVergleich->item(0, 1)->text().contains(QStringLiteral("(Demo)")));
    // Best yield on the total contribution first, rows without figures last.
    const int spalte = TFormTarifvergleichPX::spRenditeGesamt;
    // Reads the yield as the user sees it: the percent sign is removed and the decimal comma is
    // read with the German locale.
    const auto rendite = [f](int r) { return germanLocale().toDouble(f->gridVergleich->item(r, spalte)->text().remove(QStringLiteral(" %"))); };
    EXPECT_GE(rendite(0), rendite(1));
    EXPECT_TRUE(f->gridVergleich->item(f->gridVergleich->rowCount() - 1, spalte)->text().isEmpty());

    // A changed performance, computed when the wait is over.
    f->cmbWertentwicklung->setCurrentIndex(2);
    EXPECT_TRUE(f->Timer.isActive());
    // A direct calculation makes the waiting one needless, so it has to stop the timer; otherwise
    // the same run would follow again.
    f->Berechnen();
    EXPECT_FALSE(f->Timer.isActive());

    // Three changes within the wait give one run, started when the timer fires (fired here by hand).
    const int laeufe = f->Vergleich()->Laeufe();
    f->cmbWertentwicklung->setCurrentIndex(0);
    f->chkInaktive->setChecked(!f->chkInaktive->isChecked());
    f->cmbWertentwicklung->setCurrentIndex(2);
    EXPECT_EQ(f->Vergleich()->Laeufe(), laeufe);
    ASSERT_TRUE(f->Timer.isActive());
    EXPECT_EQ(f->Timer.interval(), 400);
    // timeout is a private signal of QTimer, so it is raised through the meta object. This does
    // not stop the timer itself; that it is idle afterwards shows that the calculation stopped it.
    ASSERT_TRUE(QMetaObject::invokeMethod(&f->Timer, "timeout", Qt::DirectConnection));
    EXPECT_EQ(f->Vergleich()->Laeufe(), laeufe + 1);
    EXPECT_FALSE(f->Timer.isActive());
    // The index of the performance list is kept in the page's values; the same 2 is looked up in
    // the table once the page has been left.
    EXPECT_EQ(f->Seite.RisikoNeigung, 2);

    // The provider of the first row with its address and answers.
    QString details;
    int antworten = 0;
    QTimer::singleShot(0, [&] {
        // The details window is reached as a plain QDialog, so its label and its table are looked
        // up by object name; if one is missing, the text stays empty or the count 0 and the checks
        // below fail.
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        if (auto* l = d->findChild<QLabel*>(QStringLiteral("lblAnbieter")))
            details = l->text();
        if (auto* t = d->findChild<QTableWidget*>(QStringLiteral("gridFragen")))
            antworten = t->rowCount();
        d->accept();
    });
    f->ShowVertragsdetails(0);
    EXPECT_TRUE(details.contains(QStringLiteral("Name:"))) << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("href=\"http"))) << details.toStdString();
    EXPECT_GT(antworten, 0);
    QCoreApplication::processEvents();
    px::bookings::e2e::Grab(w.get(), QStringLiteral("foerderrente.png"));
    px::test::ExpectLesbar(w.get(), QStringLiteral("Förderrente"));

    // Left for another page and opened again: the same inputs.
    ASSERT_TRUE(UeberMenue(QStringLiteral("mAltersvorsorge")));
    // Carries out deletions queued with deleteLater, which processEvents may leave waiting. A page
    // deleted this way cannot hand its old values to the next opening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Wert FROM Foerderrente WHERE Name = 'RisikoNeigung'")).toString(), QStringLiteral("2"));
    // No script is queued for the household assistant this time: with a stored household the page
    // has to open without asking.
    ASSERT_TRUE(UeberMenue(QStringLiteral("mFoerderrechner")));
    // The page is asked for anew, because f may point to the one that was deleted.
    ASSERT_NE(FormTarifvergleichPX(), nullptr);
    EXPECT_TRUE(FormTarifvergleichPX()->DatenVorhanden);
    EXPECT_EQ(FormTarifvergleichPX()->cmbWertentwicklung->currentIndex(), 2);
    EXPECT_EQ(FormTarifvergleichPX()->Stand.Kinder.size(), 2u);
    EXPECT_EQ(FormTarifvergleichPX()->Stand.Bruttoeinkommen[1], 42000);
}


// From the menu, a single person of a group that is not subsidised: the assistant ends on the page
// that says so, under its own header.
TEST_F(GehaltE2E, TheSubsidyAssistantSaysWhenNoSubsidyIsPossible)
{
    QString kopf, text;
    QTimer hinweise;
    hinweise.setInterval(0);
    QObject::connect(&hinweise, &QTimer::timeout, [] {
        if (auto* h = qobject_cast<TdlgHinweisPLVK*>(QApplication::activeModalWidget()); h && h->isVisible())
            h->accept();
    });
    hinweise.start();
    // The assistant opens from the page once the menu's click has run: the script waits for it.
    bool gelaufen = false;
    QTimer skript;
    skript.setInterval(0);
    QObject::connect(&skript, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TdlgFoerderung*>(QApplication::activeModalWidget());
        // The timer keeps firing, so the script has to wait for a visible assistant and must run
        // once.
        if (!d || !d->isVisible() || gelaufen)
            return;
        // Set before processEvents: that call turns the event loop, the timer fires again, and the
        // script would otherwise start a second time inside itself.
        gelaufen = true;
        d->activateWindow();
        QCoreApplication::processEvents();
        // Hits the round mark at the left edge; the centre of a wide button may lie beside its
        // text.
        QTest::mouseClick(d->rbLedig, Qt::LeftButton, Qt::NoModifier, QPoint(6, d->rbLedig->height() / 2));
        EXPECT_TRUE(d->rbLedig->isChecked());
        QTest::keyClicks(d->edVorname[0], QStringLiteral("Karl"));
        QTest::keyClicks(d->edNachname[0], QStringLiteral("Muster"));
        d->edGeburt[0]->setDate(QDate(1975, 5, 5));
        // This entry of the occupation list leads to the page without subsidy, while index 1 in
        // the comparison test leads on through the assistant.
        d->cmbBeruf[0]->setCurrentIndex(5);
        QTest::mouseClick(d->btnWeiter, Qt::LeftButton);
        // On a different page both texts stay empty, and the checks at the end fail with that.
        if (d->ActivePage() == d->SeiteKeine) {
            kopf = d->lblHeaderText->text();
            // The texts of all labels on the page are joined, so the sentence is found whichever
            // label holds it.
            for (const QLabel* l : d->SeiteKeine->findChildren<QLabel*>())
                text += l->text();
            px::bookings::e2e::Grab(d, QStringLiteral("foerderassistent-keine.png"));
        }
        // Closes the assistant in either case, so that the call that opened it can return.
        d->done(mrCancel);
    });
    skript.start();
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Planung"), QStringLiteral("Förderrechner")}));
    // Without this check an assistant that never opened would show up merely as two empty texts.
    EXPECT_TRUE(gelaufen);
    EXPECT_TRUE(kopf.contains(QStringLiteral("Eine staatliche Förderung ist leider nicht möglich"))) << kopf.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("keine staatliche Förderung zusteht."))) << text.toStdString();
}

} // namespace
