// The order dialog's print button on the test database: no template, the notice of the general
// sheet, the currency question, the corrections and the codes that print nothing. The print dialog
// of the reports is stood in for by a double that confirms with the stored printer.
#include "controls/inputs/FltInput.h"
#include "entities/settings/uObjUser.h"
#include "payments/frmNeuerAuftrag.h"
#include "payments/print/tests/PdfText.h"
#include "payments/print/uDrucker.h"
#include "payments/print/uUeberweisungDruck.h"
#include "payments/print/uVorlagenAuswahl.h"
#include "platform/Clock.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

using namespace px;
using namespace px::payments;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

// Opens the order dialog on the test database and records what printing asks for: dialoge counts
// the openings of the print dialog's double, bestaetigen decides whether it confirms, and Texte
// lists the message boxes so far.
struct Druck : TestDbFixture {
    int dialoge = 0;
    bool bestaetigen = true;
    QString pdf;
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(10, 30)));
        TestDbFixture::SetUp();
        pdf = QDir(dir).filePath(QStringLiteral("druck.pdf"));
        SetDruckDatei(pdf);
        shell::ShellDienste().ExecDruckDialog = [this](shell::TDruckDlgArray& druck, bool, int, const QString& knopf, std::function<void()>) {
            ++dialoge;
            EXPECT_EQ(knopf, QStringLiteral("Optionen"));
            // Set even when the dialog is then cancelled: the stored index starts at 0, so a 1 in
            // the settings afterwards shows that the choice was taken over.
            druck.druckerIndex = 1;
            return bestaetigen;
        };
        TDrucken& d = ObjUser().Drucken();
        d.SetOffSetX(0);
        d.SetOffSetY(0);
        d.SetDruckerindex(0);
    }
    void TearDown() override
    {
        // The double holds this fixture's this pointer and has to go before the fixture does.
        shell::ShellDienste().ExecDruckDialog = nullptr;
        SetDruckDatei({});
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    // Kind, account and the online flag are set before Initialisieren; the field texts follow it,
    // so that nothing it fills in can replace them.
    std::unique_ptr<TFormNeuerAuftrag> Oeffnen(int art)
    {
        auto d = std::make_unique<TFormNeuerAuftrag>();
        d->m.Ausfuehrungsart = Ausfuehrung::Online;
        d->SetAuftragsart(art);
        d->FKontoID = db::OnlineGiro;
        d->m.Online = true;
        d->Initialisieren(true, true);
        d->EditEmpfaenger->setText(QStringLiteral("Stadtwerke"));
        d->EditEmpfKto->setText(QStringLiteral("7654321"));
        d->EditEmpfBLZ->setText(QStringLiteral("10020030"));
        d->EditBetrag->SetZahl(1234.5);
        d->EditVerwendungszweck1->setText(QStringLiteral("Abschlag"));
        return d;
    }
    QStringList Texte() const
    {
        QStringList t;
        for (const auto& r : boxes->requests())
            t << r.text;
        return t;
    }
};

} // namespace

TEST_F(Druck, NoTemplateAsksForOneAndPrintsNothing)
{
    for (int art : {Auftragsart::Ueberweisung, Auftragsart::Lastschrift}) {
        SCOPED_TRACE(art);
        // Both kinds first get a code and then the one under test loses its own, so reading the
        // wrong kind's setting would be noticed.
        ObjUser().Drucken().SetDefaultUeber(2);
        ObjUser().Drucken().SetDefaultLast(9);
        (art == Auftragsart::Ueberweisung ? ObjUser().Drucken().SetDefaultUeber(-1) : ObjUser().Drucken().SetDefaultLast(-1));
        auto f = Oeffnen(art);
        // The template dialog opens after the message; it is cancelled here.
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        EXPECT_FALSE(UeberweisungDrucken(*f));
        EXPECT_TRUE(Texte().contains(kVorlageWaehlen));
        EXPECT_EQ(dialoge, 0);
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(Druck, PrePrintedTransferWithCorrectionAndCurrency)
{
    ObjUser().Drucken().SetDefaultUeber(2);
    ObjUser().Drucken().SetOffSetX(2);
    ObjUser().Drucken().SetOffSetY(-1);
    auto f = Oeffnen(Auftragsart::Ueberweisung);
    // The currency question is answered yes.
    QTimer::singleShot(0, [] {
        // A modal dialog runs its own event loop; a timer queued before the call answers it while
        // UeberweisungDrucken waits.
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            w->accept();
    });
    ASSERT_TRUE(UeberweisungDrucken(*f));
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(ObjUser().Drucken().GetDruckerindex(), 1); // the printer chosen in the dialog is kept
    const QList<PdfWort> w = PdfWoerter(pdf);
    const PdfWort* betrag = FindeWort(w, QStringLiteral("1.234,50"));
    ASSERT_TRUE(betrag);
    // The upper amount field, lblBetrag, of the transfer form: left edge 10, field at 134.1 and
    // correction 2 give 146.1 mm. Downwards it is 6 + 41.8 - 1 = 46.8 mm.
    EXPECT_NEAR(betrag->X, MmPt(10 + 134.1 + 2), 1.2);
    EXPECT_NEAR(betrag->Y, MmPt(6 + 41.8 - 1), 1.5);
    EXPECT_TRUE(FindeWort(w, QStringLiteral("EUR")));
    EXPECT_TRUE(FindeWort(w, QStringLiteral("Stadtwerke")));
    // A pre-printed form is no mere record copy, so the notice of the general sheet must stay
    // away.
    EXPECT_FALSE(Texte().contains(kNurUnterlagen));
}

TEST_F(Druck, GeneralSheetNoticeCancelAndCodesThatPrintNothing)
{
    ObjUser().Drucken().SetDefaultUeber(1);
    auto f = Oeffnen(Auftragsart::Ueberweisung);
    bestaetigen = false;
    EXPECT_FALSE(UeberweisungDrucken(*f));
    EXPECT_TRUE(Texte().contains(kNurUnterlagen));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(ObjUser().Drucken().GetDruckerindex(), 0); // a cancelled dialog changes no setting

    bestaetigen = true;
    // The same form prints after the cancel, so a refused dialog must leave it usable.
    ASSERT_TRUE(UeberweisungDrucken(*f));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Überweisung")));
    // Date and time come from the clock fixed in SetUp.
    EXPECT_TRUE(text.contains(QStringLiteral("14.06.2024 10:30")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nur für Ihre Unterlagen!")));

    // Codes no form of the kind prints (a cheque's for a transfer, a new user's 0 for a direct debit)
    // ask for a template as none does, before any print dialog.
    QFile::remove(pdf);
    for (int art : {Auftragsart::Ueberweisung, Auftragsart::Lastschrift}) {
        SCOPED_TRACE(art);
        ObjUser().Drucken().SetDefaultUeber(5);
        ObjUser().Drucken().SetDefaultLast(0);
        auto g = Oeffnen(art);
        // Texte keeps the messages of the earlier steps, so the question is counted before and
        // after; the same goes for dialoge, which already stands at 2.
        const qsizetype gefragt = Texte().count(kVorlageWaehlen);
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        const int vorher = dialoge;
        EXPECT_FALSE(UeberweisungDrucken(*g));
        EXPECT_EQ(dialoge, vorher);
        EXPECT_EQ(Texte().count(kVorlageWaehlen), gefragt + 1);
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(Druck, ThePdfFileChosenInThePrintDialogGetsThePage)
{
    // No file set for every job: only the print dialog's file printer names one.
    SetDruckDatei({});
    const QString gewaehlt = QDir(dir).filePath(QStringLiteral("gewaehlt.pdf"));
    // Takes the place of SetUp's double and hands over a file instead of another printer. The
    // index 0 equals the stored one, so the file alone decides where the page goes.
    shell::ShellDienste().ExecDruckDialog = [&](shell::TDruckDlgArray& druck, bool, int, const QString&, std::function<void()>) {
        ++dialoge;
        druck.druckerIndex = 0;
        druck.pdfDatei = gewaehlt;
        return true;
    };
    ObjUser().Drucken().SetDefaultUeber(1);
    auto f = Oeffnen(Auftragsart::Ueberweisung);
    // DruckDialog keeps the chosen file and DruckeSeite takes it before it looks for printers, so
    // this passes on a machine with none.
    ASSERT_TRUE(UeberweisungDrucken(*f)) << Texte().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(PdfText(gewaehlt).contains(QStringLiteral("Überweisung")));
    EXPECT_FALSE(Texte().contains(QStringLiteral("Es ist kein Drucker eingerichtet.")));
}

TEST_F(Druck, DebitSheetCarriesItsOwnTitle)
{
    ObjUser().Drucken().SetDefaultLast(8);
    auto f = Oeffnen(Auftragsart::Lastschrift);
    ASSERT_TRUE(UeberweisungDrucken(*f));
    // Both kinds share one sheet; UeberweisungsBlatt picks the title and the captions by its
    // direct debit flag.
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Lastschrift")));
}
