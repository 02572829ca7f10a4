// The evaluation window end to end on the sample database through the program's own wiring:
// deferred command 3, the selection bar, the category tree against SQL, the lower grid and the
// booking centre, saving an own evaluation, the work area per type, reset, spreadsheet and PDF.
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "testsupport/Lesbarkeit.h"

#include "base/NumberDate.h"
#include "platform/Clock.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/reports/uDzoBerichte.h"
#include "base/NumberHelpers.h"
#include "entities/uEntities.h"
#include "reports/evaluation/frmAuswertung.h"
#include "reports/evaluation/frmBerichtAnpassen.h"
#include "reports/evaluation/frmFrameAuswertung.h"
#include "reports/evaluation/uAuswertungDruck.h"
#include "reports/print/frmDruDlg.h"
#include "reports/print/frmDrucken.h"
#include "reports/print/frmPDFExport.h"
#include "reports/print/uDruckerListe.h"
#include "reports/print/tests/PdfLesen.h"
#include "reports/print/tests/TestDrucker.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/global/uShellGlobals.h"
#include "shell/pdf/PdfExport.h"
#include "testsupport/MenuWalk.h"

#include <QApplication>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QCheckBox>
#include <QPrintPreviewWidget>
#include <QTreeView>
#include <cmath>

using namespace px;
using namespace px::reports;
using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

namespace {

// Runs the whole program on the sample database through its base fixture and adds two helpers: one
// opens an evaluation the way the program itself does, by a deferred command, and one names output
// files that outlive the test. The tests then drive the window through work area links, menus and
// dialogs, and compare the result with SQL on the same database or with text read back from the
// written files. A modal dialog blocks the call that opens it, so its answer is queued on a zero
// timer beforehand.
class AuswertungE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void SetUp() override
    {
        // The day the sample was made for is "today" here (the fixture's clock).
        ProgrammAmBeispiel::SetUp();
    }
    // Returns the window showing evaluation id, or null after a recorded failure; EXPECT does not
    // stop the caller, so the tests check the pointer themselves before going on.
    TFormAuswertung* Oeffnen(int id)
    {
        // The command is merely queued here. sendPostedEvents delivers it now, and processEvents
        // then works off what opening the window has queued in turn, so the window can be examined
        // as soon as the helper returns.
        shell::PostDeferredCommand(3, QString::number(id));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        TFormAuswertung* f = FormAuswertung();
        EXPECT_NE(f, nullptr);
        return f;
    }
    // PX_SCREENS_DIR is fixed at build time. What is written there stays after the run, unlike the
    // files the tests put into a QTemporaryDir.
    static QString Datei(const QString& name) { return QDir(QStringLiteral(PX_SCREENS_DIR)).filePath(name); }
};

// The steps build on each other: the period chosen first decides which bookings the SQL sums must
// cover, and roll-up must be on before the sums of the life areas are compared. Later steps reuse
// the lower grid as the click on category 121 left it.
TEST_F(AuswertungE2E, FromCommandThreeThroughTreeLowerGridAndOwnEvaluation)
{
    TFormAuswertung* f = Oeffnen(203);
    ASSERT_NE(f, nullptr);
    TFrameAuswertung* frame = f->Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->BerichtID(), 203);
    // The period in the selection bar: this year, then "Letztes Jahr" again.
    frame->ZeitraumGewaehlt(4);
    // Read from the table and not from the frame, so this proves that choosing a period also
    // stores it in the report's row: 4 for this year, 9 for last year.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Zeitraum FROM Berichte WHERE BerichtID = 203")).toInt(), 4);
    frame = f->Frame();
    frame->ZeitraumGewaehlt(9);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Zeitraum FROM Berichte WHERE BerichtID = 203")).toInt(), 9);
    EXPECT_EQ(frame->ComboBoxZeitraum->currentText(), QStringLiteral("Letztes Jahr"));
    // Roll-up on: each life area shows the SQL sum of its own and its children's bookings of last year.
    shell::TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("mAufsumme"));
    // Without roll-up the areas would not include their children and the SQL below would not
    // match. If the tree is hidden, the text of the panel goes into the failure message.
    ASSERT_TRUE(frame->Aufsummierung());
    ASSERT_TRUE(frame->TreeListOben->isVisible()) << frame->PanelObenTabChart->text().toStdString();
    // The year comes from the program's own day number, not from the system date, so the test
    // stays on the sample's data whenever it runs.
    const int jahr = dateFromDayNumber(todayDayNumber()).year() - 1;
    // A half-open range: with today in 2025 it runs from 1 January 2024 up to, but not including,
    // 1 January 2025. A booking on 31 December with a time of day as its fraction therefore still
    // counts.
    const double von = toDayNumber(QDate(jahr, 1, 1)), bis = toDayNumber(QDate(jahr + 1, 1, 1));
    // Counts the areas whose sum is not zero. At least two are required at the end, otherwise the
    // comparison could pass with 0 against 0 throughout.
    int gepruefte = 0;
    for (int bereich : {120, 130, 150, 160, 190}) {
        const QModelIndex i = frame->ModellBaum->IndexVon(bereich);
        ASSERT_TRUE(i.isValid()) << bereich;
        // An area's sum takes the category itself and those directly below it, whose SortierID is
        // the area. One arg call fills both places of %3, because QString::arg replaces all
        // occurrences of the lowest marker.
        const double sql = Wert(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE Standort > 1 AND KategorieID1 <> 1 AND Valuta >= %1 "
                                               "AND Valuta < %2 AND KontoID IN (SELECT KontoID FROM KontoIntern WHERE Kontotyp <> 601) AND "
                                               "KategorieID1 IN (SELECT KategorieID FROM Kategorie WHERE KategorieID = %3 OR SortierID = %3)")
                                    .arg(von)
                                    .arg(bis)
                                    .arg(bereich))
                               .toDouble();
        EXPECT_EQ(frame->ModellBaum->data(i.siblingAtColumn(1), Qt::EditRole).toLongLong(), toCents(sql)) << bereich;
        gepruefte += sql != 0 ? 1 : 0;
    }
    EXPECT_GE(gepruefte, 2);
    // A group clicked narrows the lower grid to its bookings.
    const QModelIndex miete = frame->ModellBaum->IndexVon(121);
    ASSERT_TRUE(miete.isValid());
    // visualRect gives a usable rectangle just for a row inside the visible part of the tree, so
    // the row is scrolled into view before its centre is clicked. The click goes to the viewport,
    // which is where an item view receives the mouse.
    frame->TreeListOben->scrollTo(miete);
    QTest::mouseClick(frame->TreeListOben->viewport(), Qt::LeftButton, {}, frame->TreeListOben->visualRect(miete).center());
    // Checked before the loop, which would pass without testing anything on an empty grid.
    ASSERT_GT(frame->ModellUnten->Datenzeilen(), 0);
    for (int r = 0; r < frame->ModellUnten->Datenzeilen(); ++r)
        EXPECT_EQ(frame->ModellUnten->Ergebnis().Wert(frame->ModellUnten->ErgebnisZeile(r), QStringLiteral("KategorieID1")).toInt(), 121);
    Grab(f->PanelForm, QStringLiteral("auswertung.png"));

    // The printout written as PDF holds the category names and sums.
    {
        // The print job is built from the frame as it stands, with last year, roll-up and the
        // narrowed lower grid. If writing fails, the reason comes back in fehler.
        std::unique_ptr<TAuswertungDruck> druck = DruckAusFrame(*frame);
        const QString pdf = Datei(QStringLiteral("auswertung.pdf"));
        QString fehler;
        ASSERT_TRUE(DruckAlsPdf(*druck, pdf, fehler)) << fehler.toStdString();
        QProcess p;
        // pdftotext must be installed. The final "-" sends the text to standard output, and
        // -layout keeps the columns of a row side by side. waitForFinished also returns false when
        // the program could not be started.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("Wohnen")));
        EXPECT_TRUE(text.contains(QStringLiteral("Miete")));
        // Looks for the sum exactly as the tree displays it, so the screen and the PDF must agree
        // in formatting as well as in value.
        EXPECT_TRUE(text.contains(frame->ModellBaum->data(frame->ModellBaum->IndexVon(120).siblingAtColumn(1), Qt::DisplayRole).toString()));
    }

    // Printed from the work area through the print dialog onto a test printer.
    {
        QTemporaryDir druckOrdner;
        // The printer list is global. It is put back with nullptr right after printing and before
        // the first ASSERT that could leave this block, so a failure there does not pass the test
        // printer on to later steps.
        SetDruckerListe(std::make_shared<reports::test::TTestDrucker>(druckOrdner.path()));
        // Queued before the link is called, because CallAnchor does not return while the modal
        // print dialog is open; the timer fires inside the dialog's own event loop. An ASSERT in
        // the lambda leaves just the lambda, not the test.
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<TFormDruDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->BtnOKClick();
        });
        shell::TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("mDrucken"));
        SetDruckerListe(nullptr);
        // The test printer leaves its job as a PDF in this folder. It has to be read within the
        // block, since QTemporaryDir deletes the folder when it goes out of scope.
        const QStringList jobs = QDir(druckOrdner.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        ASSERT_EQ(jobs.size(), 1);
        const QString text = reports::test::PdfText(QDir(druckOrdner.path()).filePath(jobs.first()));
        EXPECT_TRUE(text.contains(QStringLiteral("Lebensbereiche mit Buchungen")));
        EXPECT_TRUE(text.contains(QStringLiteral("Miete")));
    }

    // A lower row opens the booking centre on that booking's account.
    const int zeile = frame->ModellUnten->ErgebnisZeile(0);
    const int konto = frame->ModellUnten->Ergebnis().Wert(zeile, QStringLiteral("KontoID")).toInt();
    frame->UntenDoppelklick(frame->ModellUnten->index(0, 0));
    ASSERT_NE(bookings::FormBuchungscenter(), nullptr);
    EXPECT_EQ(bookings::FormBuchungscenter()->KontoID(), konto);

    // "Sichern unter" stores the view as the own evaluation "Meine Auswertung".
    f = Oeffnen(203);
    // Shows that the dialog really appeared. If the link opened none, this flag would stay false
    // or the lambda's own check would fail, instead of the test going on unnoticed.
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TFormAnpassen*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        gesehen = true;
        dlg->edTitel->setText(QStringLiteral("Meine Auswertung"));
        Grab(dlg, QStringLiteral("bericht-anpassen.png"));
        dlg->btnOk->click();
    });
    shell::TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("mSichern"));
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Ansicht FROM Berichte WHERE BerichtTitel = 'Meine Auswertung'")).toInt(), 7);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Horizontal2 FROM Berichte WHERE BerichtTitel = 'Meine Auswertung'")).toInt(), 1);
}

// Fetched and imported bookings come without a category: "Buchungen nach Kategorie" sums them under
// "Keine", on screen and in its PDF, and leaves out only the opening balance and the transfer between
// own accounts. Every figure is checked against a sum over the file's bookings.
TEST_F(AuswertungE2E, BookingsWithoutACategoryCountUnderKeineOnScreenAndInThePdf)
{
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    ASSERT_NE(buchung, nullptr);
    const int giro = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Girokonto Demobank'")).toInt();
    const int tagesgeld = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Tagesgeld Demobank'")).toInt();
    // One check for both lookups: if either account ID is 0, the product is 0 and the test stops
    // before booking onto a missing account.
    ASSERT_GT(giro * tagesgeld, 0);
    // Rounded down to the start of the day. The bookings add 0.4 to it, which puts them within
    // today and not past midnight.
    const double heute = std::floor(todayDayNumber());
    // Creates a booking through the same action interface the program offers, not by a plain
    // INSERT, and expects return code 0. The ASSERT requires a lambda without a return value; when
    // it fails, it ends that one call and the test carries on.
    const auto neu = [&](int konto, double betrag, int art, int kategorie, const QString& name) {
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        rq.AddInteger(QStringLiteral("KontoId"), konto);
        rq.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        rq.AddFloat(QStringLiteral("BetragEur"), betrag);
        rq.AddFloat(QStringLiteral("Valuta"), heute + 0.4);
        rq.AddFloat(QStringLiteral("Buchungsdatum"), heute + 0.4);
        rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        rq.AddInteger(QStringLiteral("Standort"), 3);
        rq.AddInteger(QStringLiteral("Art"), art);
        rq.AddInteger(QStringLiteral("KategorieID1"), kategorie);
        rq.AddString(QStringLiteral("Kategorie1"), name);
        // A transfer, category 2, also names its other account: from giro it is tagesgeld, from
        // any other account it is giro.
        if (kategorie == 2)
            rq.AddInteger(QStringLiteral("GegenKontoId"), konto == giro ? tagesgeld : giro);
        buchung->ExecuteAktion(rq, an);
        ASSERT_EQ(an.GetInteger(QStringLiteral("RC")), 0) << an.GetString(QStringLiteral("RCText")).toStdString();
    };
    neu(giro, -4321.09, 19, 0, QString());           // fetched, no category
    neu(giro, 278.61, 7, 0, QStringLiteral("Keine")); // imported, no category
    neu(giro, 7700, 4, 0, QString());                // opening balance
    neu(giro, -500, 15, 2, QStringLiteral("Umbuchung"));

    TFormAuswertung* f = Oeffnen(7);
    ASSERT_NE(f, nullptr);
    f->Frame()->ZeitraumGewaehlt(4);
    TFrameAuswertung* frame = f->Frame();
    ASSERT_TRUE(frame->TreeListOben->isVisible()) << frame->PanelObenTabChart->text().toStdString();
    const int jahr = dateFromDayNumber(heute).year();
    // Computes the expected sum in cents, with categories 1 and 2 and opening balances left out.
    // IFNULL is needed because NULL <> 4 is not true in SQL, so a booking without an Art would
    // otherwise drop out. The condition "1 = 1" adds no further limit and gives the total.
    const auto summe = [&](const QString& bedingung) {
        return toCents(Wert(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE Standort > 1 AND KategorieID1 NOT IN (1, 2) AND "
                                           "IFNULL(Art, 0) <> 4 AND Valuta >= %1 AND Valuta < %2 AND KontoID IN (SELECT KontoID FROM KontoIntern "
                                           "WHERE Kontotyp <> 601) AND %3")
                                .arg(toDayNumber(QDate(jahr, 1, 1)))
                                .arg(toDayNumber(QDate(jahr + 1, 1, 1)))
                                .arg(bedingung))
                           .toDouble());
    };
    // Bookings without a category carry 0 as KategorieID1, and the tree lists them as a group
    // under that same number.
    const QModelIndex keine = frame->ModellBaum->IndexVon(0);
    ASSERT_TRUE(keine.isValid());
    EXPECT_EQ(frame->ModellBaum->data(keine, Qt::DisplayRole).toString().trimmed(), QStringLiteral("Keine"));
    const qint64 ohne = summe(QStringLiteral("KategorieID1 = 0"));
    // The two new bookings give -432109 + 27861 = -404248 cents, or -4042.48 euros. It is an upper
    // bound, not an equality, as the sample may hold more uncategorised spending. With the opening
    // balance of 7700 wrongly included, the two would come to +3657.52 and fail.
    EXPECT_LE(ohne, -432109 + 27861);
    EXPECT_EQ(frame->ModellBaum->data(keine.siblingAtColumn(1), Qt::EditRole).toLongLong(), ohne);
    // The tree's total is every booking of the year but the opening balance and the transfer.
    EXPECT_EQ(frame->ModellBaum->Daten().gesamtSumme, summe(QStringLiteral("1 = 1")));

    std::unique_ptr<TAuswertungDruck> druck = DruckAusFrame(*frame);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("keine.pdf"));
    QString fehler;
    ASSERT_TRUE(DruckAlsPdf(*druck, pdf, fehler)) << fehler.toStdString();
    const QString text = reports::test::PdfText(pdf);
    // Turns the cents back into the German way of writing, with a decimal comma. The pattern below
    // wants this amount right after "Keine" with just white space between, and escapes it so that
    // dots in the number match literally.
    const QString betrag = germanLocale().toString(double(ohne) / 100.0, 'f', 2);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Keine\\s+") + QRegularExpression::escape(betrag)))) << text.toStdString();
}

// "Datei › Drucken › Seite drucken…" on an evaluation prints what the work area's "Drucken" prints.
TEST_F(AuswertungE2E, PagePrintOfTheMenuPrintsTheEvaluation)
{
    TFormAuswertung* f = Oeffnen(203);
    ASSERT_NE(f, nullptr);
    QTemporaryDir druckOrdner;
    SetDruckerListe(std::make_shared<reports::test::TTestDrucker>(druckOrdner.path()));
    bool gefragt = false;
    // Answers the print dialog from inside its event loop. It must be queued before the menu
    // click, which returns once the dialog is closed.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFormDruDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gefragt = true;
        d->BtnOKClick();
    });
    EXPECT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("Drucken"), QStringLiteral("Seite drucken...")}));
    // Puts the global printer list back before the checks, so a failed ASSERT cannot leave the
    // test printer in place.
    SetDruckerListe(nullptr);
    EXPECT_TRUE(gefragt);
    const QStringList jobs = QDir(druckOrdner.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(reports::test::PdfText(QDir(druckOrdner.path()).filePath(jobs.first())).contains(QStringLiteral("Miete")));
}

TEST_F(AuswertungE2E, PopupMenuOfTheTreeRunsTheWorkAreasLinks)
{
    TFormAuswertung* f = Oeffnen(203);
    ASSERT_NE(f, nullptr);
    TFrameAuswertung* frame = f->Frame();
    ASSERT_TRUE(frame->TreeListOben->isVisible());
    // Raises the signal directly instead of simulating a right click. This relies on the handler
    // returning with the menu still open, since the menu is then picked up as the active popup.
    const auto menue = [&] {
        emit frame->TreeListOben->customContextMenuRequested(QPoint(20, 20));
        QMenu* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(m, nullptr);
        return m;
    };
    QMenu* m = menue();
    ASSERT_NE(m, nullptr);
    // Separators carry the section titles as text, while the other entries carry the name of their
    // link as objectName. Sorting them apart lets the links be compared with the window's own
    // list, order included.
    QStringList anker, abschnitte;
    for (QAction* a : m->actions())
        (a->isSeparator() ? abschnitte : anker) << (a->isSeparator() ? a->text() : a->objectName());
    EXPECT_EQ(anker, f->Anker());
    EXPECT_TRUE(abschnitte.contains(QStringLiteral("Kategorieauswertung")));
    Grab(m, QStringLiteral("auswertung-menue.png"));
    // Two passes: the first switches roll-up on and expects true, the second switches it off and
    // expects false. Each needs an open menu, so the first pass ends by opening it again for the
    // second.
    for (const char* name : {"mAufsumme", "mOhneAufsumme"}) {
        QAction* a = m->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
        m->close();
        // Lets queued work run before the state is read. The frame is then asked for anew from the
        // window, not taken from the pointer held since the start.
        QCoreApplication::processEvents();
        EXPECT_EQ(f->Frame()->Aufsummierung(), QByteArray(name) == "mAufsumme") << name;
        if (QByteArray(name) == "mAufsumme") {
            m = menue();
            ASSERT_NE(m, nullptr);
        }
    }
}

// The start page embeds the same frame class as the window. HostArt tells them apart: 2 in a start
// page block, 1 in the evaluation window, where the selection bar belongs.
TEST_F(AuswertungE2E, StartPageBlockOpensTheWindow)
{
    shell::RunMainAction(shell::action::ShowStartseite, 0);
    QCoreApplication::processEvents();
    const QList<TFrameAuswertung*> bloecke = w->findChildren<TFrameAuswertung*>();
    ASSERT_FALSE(bloecke.isEmpty());
    TFrameAuswertung* block = bloecke.first();
    EXPECT_EQ(block->HostArt(), 2);
    // isVisibleTo asks whether the bar would show if the block did, so the answer does not depend
    // on the block being on screen at the moment.
    EXPECT_FALSE(block->PanelAuswahl->isVisibleTo(block));
    // Remembered before the click, so the block itself is not needed any more once the window has
    // opened.
    const int id = block->BerichtID();
    // A click on the block's chart or grid posts deferred command 3.
    if (block->ChartOben->isVisibleTo(block))
        QTest::mouseClick(block->ChartOben->viewport(), Qt::LeftButton, {}, block->ChartOben->viewport()->rect().center());
    else
        block->ObenKlick(block->DBGridOben->model()->index(0, 0));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_NE(FormAuswertung(), nullptr);
    EXPECT_EQ(FormAuswertung()->BerichtID(), id);
    EXPECT_EQ(FormAuswertung()->Frame()->HostArt(), 1);
}

TEST_F(AuswertungE2E, BarsByMonthAndTheWorkAreaPerType)
{
    TFormAuswertung* f = Oeffnen(200);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Frame()->ChartOben->isVisible());
    // An ASSERT, because the next line reads the first series. Twelve points stand for the twelve
    // months.
    ASSERT_EQ(f->Frame()->Serien.size(), 2);
    EXPECT_EQ(f->Frame()->Serien[0].punkte.size(), 12);
    Grab(f->PanelForm, QStringLiteral("auswertung-chart.png"));
    px::test::ExpectLesbar(f->PanelForm, QStringLiteral("Auswertung Grafik"));
    EXPECT_TRUE(f->Anker().contains(QStringLiteral("mDrucken")));
    EXPECT_TRUE(f->Anker().contains(QStringLiteral("mPdfAusgabe"))) << "what prints, writes PDF too";
    EXPECT_FALSE(f->Anker().contains(QStringLiteral("mAufsumme")));
    // A closing (type 28) offers PDF in place of printing.
    GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte)->UpdateColumn(202, QStringLiteral("BerichtTyp"), QStringLiteral("28"));
    // Opened again after the type was changed, so that the list of links is asked for with the
    // report's new type.
    f = Oeffnen(202);
    EXPECT_FALSE(f->Anker().contains(QStringLiteral("mDrucken")));
    EXPECT_TRUE(f->Anker().contains(QStringLiteral("mPdfAusgabe")));
    f = Oeffnen(203);
    EXPECT_TRUE(f->Anker().contains(QStringLiteral("mAufsumme")));
}

TEST_F(AuswertungE2E, ResetPerType)
{
    auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    // Type 1: the standard report is redrawn with its defaults at once.
    b->UpdateColumn(4, QStringLiteral("BerichtForm"), QStringLiteral("0"));
    // In this test a Refresh follows each UpdateColumn before the window is shown, so that the
    // window works with the changed row.
    b->Refresh();
    TFormAuswertung* f = Oeffnen(4);
    ASSERT_NE(f, nullptr);
    // Number of message boxes so far. Compared again after the resets of type 1 and type 19, it
    // shows that neither of them brought up a message; type 29 must then add exactly one.
    const int vorher = int(boxes->requests().size());
    f->OnAnchor(QStringLiteral("mReset"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT BerichtForm FROM Berichte WHERE BerichtID = 4")).toInt(), 1);
    EXPECT_TRUE(FormAuswertung()->Frame()->ChartOben->isVisible());
    // Type 19 does nothing, type 29 says only predefined evaluations reset. Command 3 takes a
    // type-19 row to the budget planner, so the window is shown with it directly.
    b->UpdateColumn(203, QStringLiteral("BerichtTyp"), QStringLiteral("19"));
    b->Refresh();
    frmAuswertung::showForm(203);
    f = FormAuswertung();
    ASSERT_NE(f, nullptr);
    f->OnAnchor(QStringLiteral("mReset"));
    EXPECT_EQ(int(boxes->requests().size()), vorher);
    b->UpdateColumn(203, QStringLiteral("BerichtTyp"), QStringLiteral("29"));
    b->Refresh();
    f = Oeffnen(203);
    f->OnAnchor(QStringLiteral("mReset"));
    ASSERT_EQ(int(boxes->requests().size()), vorher + 1);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Nur vordefinierte Auswertungen können auch wieder zurückgesetzt werden."));
}

TEST_F(AuswertungE2E, SpreadsheetExportReadBack)
{
    auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    b->UpdateColumn(8, QStringLiteral("Zeitraum"), QStringLiteral("9"));
    b->Refresh();
    TFormAuswertung* f = Oeffnen(8); // payees as a table
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Frame()->DBGridOben->isVisible());
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("auswertung.xlsx"));
    // Supplies the target file in place of a file dialog. The lambda holds datei by reference, so
    // it may be called just while this test's variables exist; further down it is replaced by one
    // that captures nothing.
    f->ExcelDatei = [&] { return datei; };
    f->OnAnchor(QStringLiteral("mExcel"));
    ASSERT_TRUE(QFile::exists(datei));
    QProcess p;
    // An xlsx file is a zip archive. With -p both parts go to standard output one after the other:
    // the shared strings hold the cell texts, the sheet holds the numbers.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), datei, QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(xml.contains(QStringLiteral("Empfänger")));
    const QString erster = f->Frame()->ModellOben->data(f->Frame()->ModellOben->index(0, 0), Qt::DisplayRole).toString();
    // Text inside XML is escaped, so a payee such as "A & B" has to be searched for as "A &amp;
    // B".
    EXPECT_TRUE(xml.contains(erster.toHtmlEscaped())) << erster.toStdString();
    // The amount of the first row as a number cell.
    const QString betrag = f->Frame()->ModellOben->data(f->Frame()->ModellOben->index(0, 1), Qt::DisplayRole).toString();
    // The displayed "1.234,50" is read with the German locale as 1234.5 and must stand in the
    // sheet as <v>1234.5</v>. A text cell would hold an index into the shared strings there.
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>%1</v>").arg(QString::number(germanLocale().toDouble(betrag)))));
    // No file left behind beside it but the export.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // A target that cannot be written is reported.
    f->ExcelDatei = [] { return QStringLiteral("/nicht/da/auswertung.xlsx"); };
    const int vorher = int(boxes->requests().size());
    f->OnAnchor(QStringLiteral("mExcel"));
    // An ASSERT, so that the text of the last message is read just when the failed export really
    // added one.
    ASSERT_EQ(int(boxes->requests().size()), vorher + 1);
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("nicht")));
}

} // namespace

namespace {

// Answers the next "PDF-Ausgabe" dialog with the file.
void PdfZiel(const QString& datei)
{
    // The file name is captured by value: the lambda runs after this function has returned, when a
    // reference to the caller's string might no longer be valid. Call the function before the
    // action that opens the dialog.
    QTimer::singleShot(0, [datei] {
        auto* d = qobject_cast<TFormPDFExport*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr) << "the PDF dialog";
        d->EditFileName()->setText(datei);
        d->Box(shell::pdfAnzeigen)->setChecked(false);
        d->BtnOkClick();
    });
}

} // namespace

TEST_F(AuswertungE2E, ChartEvaluationToPdfFromTheFileMenuAndFromThePreview)
{
    TFormAuswertung* f = Oeffnen(200); // bars by month
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Frame()->ChartOben->isVisible());
    QTemporaryDir dir;

    // "Datei › PDF Ausgabe" is there on an evaluation and writes the chart as vectors.
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    PdfZiel(pdf);
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("PDF Ausgabe")}));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = reports::test::PdfText(pdf);
    EXPECT_TRUE(text.contains(f->Frame()->lbUeberschrift->text())) << text.left(600).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Zeitraum: ")));
    // The chart's own texts (axis labels) are text in the file, and it holds no picture at all.
    const QString achse = f->Frame()->Serien[0].punkte.isEmpty() ? QString() : QStringLiteral("Jan");
    EXPECT_TRUE(text.contains(achse)) << text.left(600).toStdString();
    // pdfimages -list prints two header lines and then one line per picture. Two lines therefore
    // mean no picture, while a chart written as a bitmap would give at least three.
    const reports::test::TAusgabe bilder = reports::test::Lauf(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_EQ(bilder.code, 0) << bilder.text.toStdString();
    EXPECT_EQ(bilder.text.trimmed().split(QLatin1Char('\n')).size(), 2) << "only the header lines:\n" << bilder.text.toStdString();
    EXPECT_EQ(reports::test::Lauf(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).code, 0);

    // The print dialog's preview shows the chart (not one blank page) and saves it as PDF.
    const QString vorschauPdf = dir.filePath(QStringLiteral("vorschau.pdf"));
    // A global hook that answers the question for the file name. It refers to variables of this
    // test and is therefore cleared as soon as printing is over.
    PdfDateiWahl() = [&](QWidget*, const QString&) { return vorschauPdf; };
    // Stays at -1 if the preview is never reached, so the later comparison with 1 fails in that
    // case too.
    int seiten = -1;
    // Handles two nested dialogs. The click on the print dialog opens the preview on top and
    // returns with it still open; once the preview is closed, the print dialog is the active one
    // again. Rejecting it lets the waiting link return without printing.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFormDruDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->BtnUserDef(), Qt::LeftButton);
        auto* vorschau = qobject_cast<TFormDrucken*>(QApplication::activeModalWidget());
        ASSERT_NE(vorschau, nullptr) << "the preview";
        // Gives the preview the chance to lay out its pages before they are counted.
        QCoreApplication::processEvents();
        seiten = vorschau->Vorschau()->pageCount();
        Grab(vorschau, QStringLiteral("auswertung-vorschau.png"));
        QTest::mouseClick(vorschau->findChild<QPushButton*>(QStringLiteral("btnSpeichern")), Qt::LeftButton);
        vorschau->close();
        auto* dlg = qobject_cast<TFormDruDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->reject();
    });
    shell::TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("mDrucken"));
    PdfDateiWahl() = nullptr;
    EXPECT_EQ(seiten, 1);
    ASSERT_TRUE(QFile::exists(vorschauPdf));
    const QString vorschauText = reports::test::PdfText(vorschauPdf);
    EXPECT_TRUE(vorschauText.contains(f->Frame()->lbUeberschrift->text())) << vorschauText.left(600).toStdString();
    EXPECT_TRUE(vorschauText.contains(QStringLiteral("Seite 1 von 1")));
    const reports::test::TAusgabe vorschauBilder = reports::test::Lauf(QStringLiteral("pdfimages"), {QStringLiteral("-list"), vorschauPdf});
    EXPECT_EQ(vorschauBilder.text.trimmed().split(QLatin1Char('\n')).size(), 2) << vorschauBilder.text.toStdString();
}

namespace {

// The texts a chart view draws, read back from its scene.
QStringList ChartTexte(QChartView* v)
{
    QStringList texte;
    // The scene holds axis labels and legend entries alike, as drawn, so a label shortened for
    // lack of room turns up with "..." at its end. Hidden items are skipped because nobody sees
    // them.
    for (QGraphicsItem* i : v->scene()->items()) {
        if (!i->isVisible())
            continue;
        // Two casts are needed: the two Qt text item classes are not derived from one another, and
        // each has its own way to give its text.
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(i))
            texte << t->toPlainText();
        else if (auto* s = dynamic_cast<QGraphicsSimpleTextItem*>(i))
            texte << s->text();
    }
    return texte;
}

TEST_F(AuswertungE2E, ADateAxisShowsWholeDatesInANarrowStartPageBlockAndOnItsPage)
{
    ASSERT_TRUE(UeberMenue(QStringLiteral("mFinanzCenter")));
    QCoreApplication::processEvents();
    QStringList gesehen;
    for (TFrameAuswertung* block : w->findChildren<TFrameAuswertung*>()) {
        // The order matters: value(0) is null for a chart without a horizontal axis, and the check
        // for that comes before its type is read. Blocks with a hidden chart or another kind of
        // axis are passed over.
        if (!block->ChartOben->isVisible() || !block->ChartOben->chart()->axes(Qt::Horizontal).value(0)
            || block->ChartOben->chart()->axes(Qt::Horizontal).value(0)->type() != QAbstractAxis::AxisTypeDateTime)
            continue;
        // As narrow as the block stands on a 1024-point screen.
        block->ChartOben->resize(280, block->ChartOben->height());
        QCoreApplication::processEvents();
        const QStringList texte = ChartTexte(block->ChartOben);
        gesehen << texte;
        for (const QString& t : texte)
            EXPECT_FALSE(t.endsWith(QStringLiteral("..."))) << "cut in a block " << block->ChartOben->width() << " wide: " << t.toStdString();
    }
    // Texts were collected only from blocks with a date axis, so an empty list means that the loop
    // tested nothing.
    ASSERT_FALSE(gesehen.isEmpty()) << "the sample's start page shows a balance curve";
    EXPECT_TRUE(gesehen.contains(px::platform::now().date().toString(QStringLiteral("dd.MM.yy")))) << gesehen.join(QLatin1Char('|')).toStdString();
    // On its own page the axis has room for more dates.
    ASSERT_TRUE(UeberMenue(QStringLiteral("mAuswertungKontosaldenverlauf")));
    QCoreApplication::processEvents();
    TFormAuswertung* f = FormAuswertung();
    ASSERT_NE(f, nullptr);
    const QStringList seite = ChartTexte(f->Frame()->ChartOben);
    int daten = 0;
    for (const QString& t : seite) {
        EXPECT_FALSE(t.endsWith(QStringLiteral("..."))) << t.toStdString();
        // Counts the labels that parse as a complete date, such as "05.03.24". Amounts on the
        // other axis do not parse and are not counted.
        daten += QDate::fromString(t, QStringLiteral("dd.MM.yy")).isValid() ? 1 : 0;
    }
    EXPECT_GE(daten, 3) << seite.join(QLatin1Char('|')).toStdString();
}

TEST_F(AuswertungE2E, ManyLegendEntriesAreShownWhole)
{
    // "Ausgaben nach Kategorie": a bar and a legend entry for each of the sample's two dozen categories.
    w->resize(1400, 900);
    TFormAuswertung* f = Oeffnen(1);
    ASSERT_NE(f, nullptr);
    QCoreApplication::processEvents();
    QChartView* v = f->Frame()->ChartOben;
    ASSERT_TRUE(v->isVisible());
    QStringList eintraege;
    for (QLegendMarker* m : v->chart()->legend()->markers())
        if (m->isVisible())
            eintraege << m->label();
    // Makes sure the legend is really crowded; with a handful of entries the check below would
    // prove little.
    ASSERT_GT(eintraege.size(), 15);
    Grab(v, QStringLiteral("auswertung-legende.png"));
    const QStringList texte = ChartTexte(v);
    // QStringList::contains compares whole entries, so a label shortened to "Kinderbe..." does not
    // count as a match for the full name.
    for (const QString& e : eintraege)
        EXPECT_TRUE(texte.contains(e)) << "legend entry cut: " << e.toStdString() << "\nshown: " << texte.join(QLatin1Char('|')).toStdString();
    // The category names below the bars are not cut either (they stand upright when narrow).
    for (const QString& t : texte)
        EXPECT_FALSE(t.endsWith(QStringLiteral("..."))) << t.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Kinderbetreuung"))) << texte.join(QLatin1Char('|')).toStdString();
}

} // namespace
