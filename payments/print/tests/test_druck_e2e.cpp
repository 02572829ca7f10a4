// Form printing and e-mail templates end to end on the sample database, on the program's own
// wiring: a transfer printed from the order dialog on the general sheet and on a pre-printed
// layout with corrections, a cheque and a receipt from the menu, an e-mail template written from
// the order dialog and imported back into a new order. The print dialog of the reports is stood
// in for by a double that confirms; printing goes into a PDF file.
#include "platform/Clock.h"
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "reports/print/frmDruDlg.h"
#include "reports/print/uDruckerListe.h"
#include "testsupport/NestedDialogs.h"
#include "payments/tests/BeimZeigen.h"
#include "controls/inputs/FltInput.h"
#include "entities/settings/uObjUser.h"
#include "payments/choosers/frmVielKontos.h"
#include "payments/frmNeuerAuftrag.h"
#include "payments/mail/frmPay.h"
#include "payments/print/frmQuittung.h"
#include "payments/print/frmScheckDruck.h"
#include "payments/print/frmUeberAuswahl.h"
#include "payments/print/tests/PdfText.h"
#include "payments/print/uDrucker.h"
#include "payments/print/uFormularDruck.h"
#include "payments/print/uUeberweisungDruck.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/main/uMainCommands.h"
#include "shell/net/uMAPI.h"

#include <QAction>
#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace px;
using namespace px::payments;
using namespace px::test;
using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;
using px::payments::test::BeimZeigen;

namespace {

// The account id in the sample database that the orders and cheques here are drawn on; one test
// also expects it among the current accounts.
constexpr int kDemoGiro = 1;

// Confirms the next modal dialog (a question or the receipt's print dialog) once it is up.
void NaechstenBestaetigen()
{
    // Has to be called before the click that opens the dialog: the click does not return while the
    // dialog is up, and the timer fires inside the dialog's own event loop. If no modal dialog is
    // open by then, nothing happens.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->accept();
    });
}

// Sends all printing into a file in a temporary directory that goes away with the fixture. The
// print file and the dialog hook are global, so TearDown has to undo them for the tests that
// follow.
class DruckE2E : public bookings::e2e::ProgrammAmBeispiel {
protected:
    QTemporaryDir dir;
    QString pdf;
    // Counts the print dialogs asked for, which shows that each print went through one.
    int druckDialoge = 0;
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        pdf = dir.filePath(QStringLiteral("druck.pdf"));
        SetDruckDatei(pdf);
        shell::ShellDienste().ExecDruckDialog = [this](shell::TDruckDlgArray&, bool, int, const QString&, std::function<void()>) {
            ++druckDialoge;
            return true;
        };
    }
    void TearDown() override
    {
        // The lambda holds this fixture's pointer, so it must be gone before the fixture is.
        shell::ShellDienste().ExecDruckDialog = nullptr;
        SetDruckDatei({});
        ProgrammAmBeispiel::TearDown();
    }
};

} // namespace

// Prints the same open order twice with different templates, then draws the second page once more
// in a preview for a picture.
TEST_F(DruckE2E, TransferPrintedOnTheGeneralSheetAndOnAPrePrintedFormWithCorrections)
{
    shell::SetAktuellesKonto(kDemoGiro);
    // Taken before anything is opened, for the comparison at the end.
    const int buchungen = Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung")).toInt();
    TDrucken& d = ObjUser().Drucken();
    d.SetDefaultUeber(1);
    // These two corrections return as the +2 and -1 in the expected positions below.
    d.SetOffSetX(2);
    d.SetOffSetY(-1);
    bool gelaufen = false;
    // Only registered here; it runs when the menu command below shows the form. The flag matters
    // because a script that never ran would skip every check inside it and the test would still
    // pass.
    BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& f) {
        gelaufen = true;
        f.EditEmpfaenger->setText(QStringLiteral("Stadtwerke Beispielstadt"));
        f.EditEmpfKto->setText(QStringLiteral("532013000"));
        f.EditEmpfBLZ->setText(QStringLiteral("37040044"));
        f.EditBetrag->SetZahl(1234.5);
        f.EditVerwendungszweck1->setText(QStringLiteral("Abschlag Maerz"));
        QTest::mouseClick(f.btnDrucken, Qt::LeftButton);
        // Inside the lambda a failed ASSERT leaves only the lambda, so the test body goes on after
        // the menu call.
        ASSERT_TRUE(QFile::exists(pdf));
        const QString blatt = PdfText(pdf);
        EXPECT_TRUE(blatt.contains(QStringLiteral("Nur für Ihre Unterlagen!")));
        EXPECT_TRUE(blatt.contains(platform::now().toString(QStringLiteral("dd.MM.yyyy HH:mm")))) << "the time it was printed";
        // The order as a filled form, each value as text.
        for (const QString& wert : {QStringLiteral("Überweisung"), QStringLiteral("Stadtwerke Beispielstadt"), QStringLiteral("532013000"),
                                    QStringLiteral("37040044"), QStringLiteral("1.234,50"), QStringLiteral("Abschlag Maerz"), f.EditInhaber->text(),
                                    f.EditInhKonto->text(), QStringLiteral("Verwendungszweck"), QStringLiteral("Empfänger: Name, Vorname/Firma")})
            EXPECT_TRUE(blatt.contains(wert)) << wert.toStdString() << " in " << blatt.toStdString();
        EXPECT_FALSE(blatt.contains(QStringLiteral("…"))) << "no picture of the dialog's buttons";

        // Without this, the checks on the second print could read the first one's file.
        QFile::remove(pdf);
        d.SetDefaultUeber(Layout::DBUeber);
        NaechstenBestaetigen(); // the currency is printed
        QTest::mouseClick(f.btnDrucken, Qt::LeftButton);
        const QList<PdfWort> w = PdfWoerter(pdf);
        bool betrag = false, geld = false;
        for (const PdfWort& x : w) {
            // Expected position in points: 10 + 134.1 + 2 = 146.1 mm is about 414.1, and 6 + 41.8
            // - 1 = 46.8 mm is about 132.7. One millimetre is about 2.83 points, so with
            // tolerances of 1.2 and 1.5 a correction that is not applied fails the check.
            betrag |= x.Text == QLatin1String("1.234,50") && std::abs(x.X - MmPt(10 + 134.1 + 2)) < 1.2 && std::abs(x.Y - MmPt(6 + 41.8 - 1)) < 1.5;
            // Here 10 + 113.2 + 2 = 125.2 mm, about 354.9 points. Only the left edge is compared.
            geld |= x.Text == QLatin1String("EUR") && std::abs(x.X - MmPt(10 + 113.2 + 2)) < 1.2;
        }
        EXPECT_TRUE(betrag);
        EXPECT_TRUE(geld);
        EXPECT_TRUE(FindeWort(w, QStringLiteral("Stadtwerke")));

        // The page as the print preview shows it.
        QPrinter drucker(QPrinter::HighResolution);
        // Coordinates then start at the edge of the paper and not at the printer's margin.
        drucker.setFullPage(true);
        QPrintPreviewWidget vorschau(&drucker);
        const TDruckSeite seite = UeberweisungsLayout(Layout::DBUeber, DruckTexte(f, true), d.GetOffSetX(), d.GetOffSetY());
        // Connected before updatePreview, which asks for the page through this signal; later there
        // would be nothing to show.
        QObject::connect(&vorschau, &QPrintPreviewWidget::paintRequested, [&](QPrinter* p) {
            QPainter painter(p);
            SeiteZeichnen(painter, *p, seite);
        });
        vorschau.resize(600, 850);
        vorschau.show();
        vorschau.updatePreview();
        vorschau.fitInView();
        // Lets the pending paint events run, so the picture is taken of a finished widget.
        QCoreApplication::processEvents();
        Grab(&vorschau, QStringLiteral("ueberweisung-druck.png"));
    });
    UeberMenue(QStringLiteral("mUeberweisung"));
    ASSERT_TRUE(gelaufen);
    // One for each click on print. The currency question is not counted, as it does not go through
    // the replaced hook.
    EXPECT_EQ(druckDialoge, 2);
    // Printing saves nothing.
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung")).toInt(), buchungen);
}

TEST_F(DruckE2E, ChequeAndReceiptFromTheMenu)
{
    // With a template already set, btnDruckenClick goes straight to the print dialog and asks for
    // no choice.
    ObjUser().Drucken().SetDefaultScheck(Layout::KvScheck);
    bool scheck = false;
    BeimZeigen<TFormScheckDruck> s([&](TFormScheckDruck& f) {
        scheck = true;
        // Sets the account directly and leaves out the chooser, which the next test goes through.
        f.InhaberAnzeigen(kDemoGiro);
        EXPECT_NE(f.EditInhKonto->text(), QStringLiteral("n/a"));
        f.EditBetrag->setText(QStringLiteral("250,00"));
        f.memoAnAdresse->setPlainText(QStringLiteral("Hans Beispiel\nHauptstr. 1\n12345 Beispielstadt"));
        f.EditZweck->setText(QStringLiteral("Geschenk"));
        // Answers the currency question; the print dialog before it is confirmed by the fixture's
        // double.
        NaechstenBestaetigen();
        QTest::mouseClick(f.btnDrucken, Qt::LeftButton);
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("250,00")));
        // The number words are looked for one by one, so a line break between them does not
        // matter.
        EXPECT_TRUE(text.contains(QStringLiteral("Zweihundert")));
        EXPECT_TRUE(text.contains(QStringLiteral("fünfzig")));
        // 250,00 is 25000 cents, filled with zeros to eleven digits.
        EXPECT_TRUE(text.contains(QStringLiteral("00000025000")));
        Grab(&f, QStringLiteral("scheck.png"));
    });
    UeberMenue(QStringLiteral("mScheck"));
    ASSERT_TRUE(scheck);

    // Takes the cheque's page away, so the words read below can only come from the receipt.
    QFile::remove(pdf);
    const int nummer = ObjUser().GetQuittungsNummer();
    bool quittung = false;
    BeimZeigen<TFormQuittungMain> q([&](TFormQuittungMain& f) {
        quittung = true;
        // The amounts expected below hold for this rate only.
        EXPECT_EQ(f.SpinEdit1->value(), 19);
        f.Edit2->setText(QStringLiteral("119"));
        f.Edit4->setText(QStringLiteral("00"));
        // setText does not emit editingFinished, so leaving the field is called by hand. From the
        // total of 119 at 19 % it works back to 119 / 1.19 = 100 net and 19 tax.
        f.Edit2Exit();
        EXPECT_EQ(f.Edit1->text(), QStringLiteral("100"));
        EXPECT_EQ(f.Edit7->text(), QStringLiteral("19"));
        f.Edit6->setText(QStringLiteral("Flohmarkt"));
        NaechstenBestaetigen(); // the receipt's print dialog
        QTest::mouseClick(f.TransparentButton3, Qt::LeftButton);
        Grab(&f, QStringLiteral("quittung.png"));
    });
    UeberMenue(QStringLiteral("mQuittung"));
    ASSERT_TRUE(quittung);
    const QList<PdfWort> w = PdfWoerter(pdf);
    // The sheet carries the receipt twice, so its title has to appear as a word of its own exactly
    // two times.
    int kopien = 0;
    for (const PdfWort& x : w)
        kopien += x.Text == QLatin1String("Quittung");
    EXPECT_EQ(kopien, 2);
    EXPECT_TRUE(FindeWort(w, QStringLiteral("Kopie")));
    // The total of 119 is written out digit by digit.
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Eins-Eins-Neun")));
    // Only a printed page moves the number on, and by one, although the sheet holds two receipts.
    EXPECT_EQ(ObjUser().GetQuittungsNummer(), nummer + 1);
}

// The cheque for the records as a user fills it: a typed issuer name, the account picked in the
// chooser (which offers only current accounts), amount, address and purpose typed; the PDF is a form
// whose every value, and the coding line's real numbers, read back as text.
TEST_F(DruckE2E, ChequeForTheRecordsPrintsAsAFilledFormWithItsCodingLine)
{
    ObjUser().Drucken().SetDefaultScheck(Layout::ScheckAllg);
    // The expected values are read from the database, so the test follows the sample data.
    const QString kontoname = Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(kDemoGiro)).toString();
    const QString blz = Wert(QStringLiteral("SELECT BLZ FROM KontoIntern WHERE KontoID = %1").arg(kDemoGiro)).toString().trimmed();
    const QString nummer = Wert(QStringLiteral("SELECT Kontonummer FROM KontoIntern WHERE KontoID = %1").arg(kDemoGiro)).toString().trimmed();
    // An empty text is contained in every text, so the checks on the print would pass without
    // proving anything.
    ASSERT_FALSE(blz.isEmpty());
    ASSERT_FALSE(nummer.isEmpty());
    // Makes sure there are accounts of other kinds to leave out; otherwise the check on the
    // offered ones would prove nothing.
    ASSERT_GT(Wert(QStringLiteral("SELECT COUNT(*) FROM KontoIntern WHERE Kontotyp IN (102, 103, 105, 301, 303)")).toInt(), 0);
    bool scheck = false;
    QStringList angeboten;
    BeimZeigen<TFormScheckDruck> s([&](TFormScheckDruck& f) {
        scheck = true;
        // Typed before the account is chosen, so InhaberAnzeigen finds a name it did not set
        // itself and has to leave it.
        QTest::keyClicks(f.edVonName, QStringLiteral("Erika Muster"));
        ::px::test::WhenModal<TVielKontosForm>([&](TVielKontosForm* wahl) {
            // The names are collected while the chooser is open and compared after the menu call.
            for (int r = 0; r < wahl->Modell()->rowCount(); ++r)
                angeboten << wahl->Modell()->item(r, TVielKontosForm::spKontoname)->text();
            const auto treffer = wahl->Modell()->findItems(kontoname, Qt::MatchExactly, TVielKontosForm::spKontoname);
            ASSERT_FALSE(treffer.isEmpty());
            auto* proxy = static_cast<QSortFilterProxyModel*>(wahl->Liste->model());
            // The list shows the model through a sorting and filtering proxy; a source row used
            // without mapping could select another account.
            wahl->Liste->setCurrentIndex(proxy->mapFromSource(wahl->Modell()->index(treffer.first()->row(), 0)));
            QTest::mouseClick(wahl->btnOK, Qt::LeftButton);
        });
        QAction* knopf = f.EditInhKonto->findChild<QAction*>(QStringLiteral("InhaberAuswahl"));
        ASSERT_NE(knopf, nullptr);
        // Runs InhaberWaehlen as a click on the icon would. The step registered above answers the
        // chooser before this call returns.
        knopf->trigger();
        EXPECT_EQ(f.EditInhKonto->text(), nummer);
        EXPECT_EQ(f.edVonName->text(), QStringLiteral("Erika Muster")) << "the typed issuer stays";
        // The new cheque's amount is already in the field; selected, it is replaced by what is
        // typed.
        f.EditBetrag->selectAll();
        QTest::keyClicks(f.EditBetrag, QStringLiteral("1234,5"));
        // Tab leaves the field, so EditBetragExit turns "1234,5" into "1234,50", printed below as
        // 1.234,50.
        QTest::keyClick(f.EditBetrag, Qt::Key_Tab);
        QTest::keyClicks(f.memoAnAdresse, QStringLiteral("Hans Beispiel"));
        QTest::keyClicks(f.edVonOrt, QStringLiteral("Beispielstadt"));
        QTest::keyClicks(f.EditZweck, QStringLiteral("Geschenk"));
        NaechstenBestaetigen();
        QTest::mouseClick(f.btnDrucken, Qt::LeftButton);
        Grab(&f, QStringLiteral("scheck-allgemein.png"));
    });
    UeberMenue(QStringLiteral("mScheck"));
    ASSERT_TRUE(scheck);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = PdfText(pdf);
    for (const QString& wert : {QStringLiteral("Scheck"), QStringLiteral("Nur für Ihre Unterlagen!"), QStringLiteral("Erika Muster"), blz, nummer,
                                QStringLiteral("1.234,50"), QStringLiteral("Eintausend"), QStringLiteral("Hans Beispiel"),
                                QStringLiteral("Beispielstadt"), QStringLiteral("Geschenk"), platform::now().toString(QStringLiteral("dd.MM.yyyy")),
                                QStringLiteral("Zahlen Sie gegen diesen Scheck"), QStringLiteral("Unterschrift des Ausstellers")})
        EXPECT_TRUE(text.contains(wert)) << wert.toStdString() << " in " << text.toStdString();
    // The coding line carries the cheque's numbers, not the dialog's markers.
    EXPECT_TRUE(text.contains(QStringLiteral("0000000000001") + QChar(0xB2))) << text.toStdString();
    EXPECT_TRUE(text.contains(LinksGefuellt(nummer, 10) + QChar(0xB5)));
    // 1234,50 is 123450 cents, filled to eleven digits. The cheque number above is the 1 a newly
    // opened dialog starts with, filled to thirteen, and the account number is filled to ten.
    EXPECT_TRUE(text.contains(QStringLiteral("00000123450~")));
    EXPECT_TRUE(text.contains(blz + QChar(0xB2)));
    EXPECT_FALSE(text.contains(QStringLiteral("Scheck-Nr.: X")));
    // Only current accounts are offered: no card, cash or loan account.
    EXPECT_TRUE(angeboten.contains(kontoname));
    // The loop shows that no other kind is offered, and the count after it that no current account
    // is missing.
    for (const QString& k : angeboten)
        EXPECT_EQ(Wert(QStringLiteral("SELECT Kontotyp FROM KontoIntern WHERE Kontoname = '%1'").arg(k)).toInt(), 101) << k.toStdString();
    EXPECT_EQ(angeboten.size(), Wert(QStringLiteral("SELECT COUNT(*) FROM KontoIntern WHERE Kontotyp = 101")).toInt());
}

// Without a printer on the system, the program's own print dialog offers its PDF file; receipt
// and cheque (a new user's cheque without a template) are printed into it, whole.
TEST_F(DruckE2E, WithoutAPrinterReceiptAndChequeGoToThePrintDialogsPdfFile)
{
    // With a printer present, the dialog would not show its notice about the missing one, which
    // the steps below check for.
    if (!DruckerNamen().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    // Takes back the fixture's print file and its double, so the real print dialog decides where
    // the page goes.
    SetDruckDatei({});
    shell::ShellDienste().ExecDruckDialog = reports::ExecDruckDialog;
    // Replaces the choice of a file name, which would otherwise wait for a user.
    reports::PdfDateiWahl() = [&](QWidget*, const QString&) { return pdf; };
    // Prepares the answer to the next print dialog. What is passed as danach runs right after the
    // click on Ok, early enough to register a step for whatever opens next.
    const auto druckDialogOk = [](std::function<void()> danach) {
        ::px::test::WhenModal<reports::TFormDruDlg>([danach](reports::TFormDruDlg* d) {
            EXPECT_TRUE(d->findChild<QWidget*>(QStringLiteral("lblKeinDrucker"))->isVisible());
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
            if (danach)
                danach();
        });
    };

    bool quittung = false;
    BeimZeigen<TFormQuittungMain> q([&](TFormQuittungMain& f) {
        quittung = true;
        f.Edit1->setText(QStringLiteral("100"));
        // From 100 net at 19 % the total becomes 119, which is why the words below read
        // Eins-Eins-Neun.
        f.Edit1Exit();
        f.Edit6->setText(QStringLiteral("Flohmarkt"));
        druckDialogOk({});
        QTest::mouseClick(f.TransparentButton3, Qt::LeftButton);
    });
    UeberMenue(QStringLiteral("mQuittung"));
    ASSERT_TRUE(quittung);
    ASSERT_TRUE(QFile::exists(pdf)) << "no PDF for the receipt";
    const QString beleg = PdfText(pdf);
    EXPECT_EQ(beleg.count(QStringLiteral("Quittung")), 2);
    EXPECT_TRUE(beleg.contains(QStringLiteral("Eins-Eins-Neun")));
    EXPECT_TRUE(beleg.contains(QStringLiteral("Flohmarkt")));
    // Message boxes are recorded, so one about a missing printer would be found here.
    for (const MsgBoxRequest& r : boxes->requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("kein Drucker"))) << r.text.toStdString();

    QFile::remove(pdf);
    // 0 stands for no template chosen, which makes btnDruckenClick open the template choice first.
    ObjUser().Drucken().SetDefaultScheck(0);
    bool scheck = false;
    BeimZeigen<TFormScheckDruck> s([&](TFormScheckDruck& f) {
        scheck = true;
        f.InhaberAnzeigen(kDemoGiro);
        f.EditBetrag->setText(QStringLiteral("250,45"));
        f.EditZweck->setText(QStringLiteral("Geschenk"));
        // The template is chosen first, then the print dialog, then the currency question.
        ::px::test::WhenModal<TUeberAuswahlForm>([&](TUeberAuswahlForm* a) {
            a->HerstellerCbox->setCurrentIndex(a->HerstellerCbox->findText(QStringLiteral("Scheck Vordruck 1")));
            // Registered before the click on Ok, because that click closes this dialog and the
            // print dialog follows at once. The innermost step accepts the currency question.
            druckDialogOk([] { ::px::test::WhenModal<QDialog>([](QDialog* frage) { frage->accept(); }); });
            QTest::mouseClick(a->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(f.btnDrucken, Qt::LeftButton);
    });
    UeberMenue(QStringLiteral("mScheck"));
    ASSERT_TRUE(scheck);
    ::px::test::DropPendingSteps();
    // The hook refers to this fixture, so it must not stay set after the test.
    reports::PdfDateiWahl() = nullptr;
    ASSERT_TRUE(QFile::exists(pdf)) << "no PDF for the cheque";
    const QString blatt = PdfText(pdf);
    EXPECT_TRUE(blatt.contains(QStringLiteral("250,45")));
    EXPECT_TRUE(blatt.contains(QStringLiteral("Geschenk")));
    // The cents are written as a fraction after the words: 250,45 ends in 45/100.
    EXPECT_TRUE(blatt.contains(QStringLiteral("45/100")));
    // The choice made in the dialog was stored in the user's settings, so the next cheque starts
    // with it.
    EXPECT_EQ(ObjUser().Drucken().GetDefaultScheck(), Layout::KvScheck);
}

// Writes a payment template from the e-mail page and reads the same file back into a new order, so
// what one side writes is checked against what the other understands.
TEST_F(DruckE2E, EmailTemplateWrittenAndImportedIntoANewOrder)
{
    shell::SetAktuellesKonto(kDemoGiro);
    const QString skript = dir.filePath(QStringLiteral("mail.sh"));
    {
        // The inner block closes the file, so its content is complete on disk before it is run.
        QFile f(skript);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Stands in for the mail program: it ends with success and sends nothing.
        f.write("#!/bin/sh\nexit 0\n");
    }
    // The script can only be started with the execute permission set.
    QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    shell::TMAPI::SetProgram(skript);
    const QString datei = dir.filePath(QStringLiteral("anfrage.xpf"));
    bool geschrieben = false;
    BeimZeigen<TFormNeuerAuftrag> seite([&](TFormNeuerAuftrag& f) {
        geschrieben = true;
        ASSERT_EQ(f.Seiten->currentWidget(), f.SeiteEMail);
        TframePay& p = *f.SeiteEMail;
        EXPECT_FALSE(p.edtName->text().isEmpty());
        // The demo bank's code comes from the account; typed in again it stands as before.
        EXPECT_EQ(p.edtEmpfBLZ->text(), QStringLiteral("33355555"));
        p.edtEmpfBLZ->setFocus();
        p.edtEmpfBLZ->selectAll();
        QTest::keyClicks(p.edtEmpfBLZ, QStringLiteral("33355555"));
        // 75.5 has an exact binary form, so the comparison with == after the import is reliable.
        p.edtBetrag->SetZahl(75.5);
        // The ampersand checks that a special character comes through writing and reading
        // unchanged.
        p.edtVerwendungszweck1->setText(QStringLiteral("Konzertkarten & Essen"));
        // Supplies the file name in place of a file dialog.
        p.DateiWahl = [&] { return datei; };
        QTest::mouseClick(p.btnOK, Qt::LeftButton);
    });
    UeberMenue(QStringLiteral("mNeueePayAuftrag"));
    // The program setting is global, so it is cleared before an assertion can leave the test.
    shell::TMAPI::SetProgram(QString());
    ASSERT_TRUE(geschrieben);
    // On failure the recorded message boxes are added to the output, as they may tell why no file
    // was written.
    ASSERT_TRUE(QFile::exists(datei)) << [&] {
        QStringList t;
        for (const auto& r : boxes->requests())
            t << r.text;
        return t.join(QLatin1Char('|')).toStdString();
    }();

    const int vorher = Wert(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb")).toInt();
    bool importiert = false;
    BeimZeigen<TFormNeuerAuftrag> import([&](TFormNeuerAuftrag& f) {
        importiert = true;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("eMail Zahlungsvorlage"));
        EXPECT_EQ(f.EditVerwendungszweck1->text().trimmed(), QStringLiteral("Konzertkarten & Essen"));
        EXPECT_EQ(f.EditBetrag->Zahl(), 75.5);
        EXPECT_EQ(f.EditEmpfBLZ->text(), QStringLiteral("33355555"));
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    });
    // The action is called without a file name, so the file has to be set beforehand, and the
    // script for the form registered before that.
    shell::SetPendingFile(datei);
    EXPECT_EQ(shell::RunMainAction(shell::action::ImportZahlungsvorlage, 0), 1);
    ASSERT_TRUE(importiert);
    // Ok on the imported order has to add exactly one entry to the Ausgangskorb table.
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb")).toInt(), vorher + 1);
}
