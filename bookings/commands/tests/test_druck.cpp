// Printing and export of the booking centre on the shared test database: the receipt's fields and
// kind texts, one print job for several receipts, the statement title, the statement PDF read back
// with pdftotext.
#include "bookings/commands/uBelegDruck.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"
#include "testsupport/TestDb.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

// Runs pdftotext over the file with its output sent to stdout ("-") and returns that as text. A
// failure comes back as a marker text instead of an empty one, so a test that searches the result
// fails and can print the cause.
QString PdfText(const QString& datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    // waitForFinished is also false when the program could not be started or needs more than 30
    // seconds, so the exit code is only read from a process that has ended.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The print window's stand-in: asked in a mode, it prints every page of the report into a PDF file
// the way the window does (painter in points).
void InPdf(shell::TDruckBericht& bericht, const QString& datei)
{
    // The output format, file name and full page mode have to be set before the painter begins the
    // job. The painter is declared after the printer and so destroyed first, which ends the job
    // and completes the file before InPdf returns.
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(datei);
    drucker.setFullPage(true);
    QPainter p(&drucker);
    // Turns device dots into points: at 1200 dpi the factor is 1200 / 72 = 16.67, so one unit of
    // the report is 1/72 inch at whatever resolution the printer uses.
    p.scale(drucker.resolution() / 72.0, drucker.resolution() / 72.0);
    // The full sheet including its margins, to match setFullPage above, which puts the origin at
    // the paper's corner.
    const QSizeF seite = drucker.pageLayout().fullRect(QPageLayout::Point).size();
    for (int i = 1; i <= bericht.SeitenZahl(seite); ++i) {
        // The printer already stands on its first page when painting starts. Calling newPage
        // before page 1 as well would put a blank sheet in front and upset the page counts below.
        if (i > 1)
            drucker.newPage();
        // Pens, fonts or transformations left behind by one page must not reach the next; the
        // scale to points was set before the save and stays.
        p.save();
        bericht.MaleSeite(p, i, seite);
        p.restore();
    }
}

// Replaces the shell's print window by a hook that counts the calls, notes the mode asked for and
// then either refuses or prints into druck.pdf. Tests steer it through abbrechen and read the
// traces it leaves.
struct Druck : TestDbFixture {
    int dialoge = 0;
    QList<int> modi;
    bool abbrechen = false;
    QString pdf;
    void SetUp() override
    {
        TestDbFixture::SetUp();
        pdf = dir + QStringLiteral("/druck.pdf");
        // The hook captures this, so it sees abbrechen as it stands at the time of the call, and
        // it must not outlive the fixture.
        shell::ShellDienste().PrintReport = [this](shell::TDruckBericht& b, int modus) {
            ++dialoge;
            modi << modus;
            // A cancel is counted as a dialog too, but returns before a file is written.
            if (abbrechen)
                return false;
            InPdf(b, pdf);
            return true;
        };
    }
    void TearDown() override
    {
        // The shell's hooks outlive a single test, while the lambdas set here and in the tests
        // refer to the fixture or to locals. They are emptied so that no later test calls into a
        // dead object.
        shell::ShellDienste().PrintReport = {};
        shell::ShellDienste().ExecKontoauszugPdf = {};
        shell::SetPdfExportDialog({});
        shell::SetPdfViewer({});
        TestDbFixture::TearDown();
    }
    // The n-th plain Giro booking counted from 0 by ascending id, so different n give different
    // bookings. Categories up to 99 are left out, among them 1 for a split and 2 for a transfer,
    // and so are the parts of a split (SplittID not 0).
    static int Einfache(int n)
    {
        return scalar(QStringLiteral("SELECT BuchungID FROM Buchung WHERE KontoID = %1 AND KategorieID1 > 99 AND SplittID = 0 ORDER BY BuchungID "
                                     "LIMIT 1 OFFSET %2")
                          .arg(db::Giro)
                          .arg(n))
            .toInt();
    }
};

} // namespace

TEST(Beleg, KindTexts)
{
    // Kinds 15, 20 and 34 have no text of their own and must give an empty string, not a
    // substitute.
    const QList<QPair<int, QString>> faelle{{1, QStringLiteral("Überweisung")},         {4, QStringLiteral("Eröffnungssaldo")},
                                            {9, QStringLiteral("Offline-Buchung")},     {13, QStringLiteral("Externe Terminüberweisung")},
                                            {15, QString()},                            {17, QStringLiteral("Homzizoduzi 2 - Import")},
                                            {18, QStringLiteral("Umbuchung")},          {19, QStringLiteral("Online-Buchung")},
                                            {20, QString()},                            {23, QStringLiteral("Verrechnungsbuchung")},
                                            {34, QString()}};
    for (const auto& [art, text] : faelle)
        EXPECT_EQ(BelegArtText(art), text) << art;
}

TEST_F(Druck, ReceiptFieldsOfAPlainAndOfASplitBooking)
{
    const int id = Einfache(0);
    // Amounts that come out even: -119 gross at 19 % is -119 / 1.19 = -100 net and -19 tax, with
    // the sign kept in all three.
    exec(QStringLiteral("UPDATE Buchung SET BetragEUR = -119, MwstSatz = 19, Art = 9, Notiz = 'Quittung', BuchNummer = 'B-7' WHERE BuchungID = %1").arg(id));
    TBelegFelder f;
    ASSERT_TRUE(BelegFuellen(id, QStringLiteral("Komfortausdruck"), f));
    EXPECT_EQ(f.feld.value(QStringLiteral("QRLabel27")), QStringLiteral("Komfortausdruck"));
    EXPECT_EQ(f.feld.value(QStringLiteral("QRLabelBuchungsnummer")), QStringLiteral("B-7"));
    EXPECT_EQ(f.feld.value(QStringLiteral("LabelBetragEUR")), QStringLiteral("-119,00"));
    EXPECT_EQ(f.feld.value(QStringLiteral("LabelNettoEUR")), QStringLiteral("-100,00"));
    EXPECT_EQ(f.feld.value(QStringLiteral("LabelMWSTAnteilEUR")), QStringLiteral("-19,00"));
    EXPECT_EQ(f.feld.value(QStringLiteral("LabelMWSTSATZ")), QStringLiteral("19"));
    EXPECT_EQ(f.feld.value(QStringLiteral("LabelBuchungsart")), QStringLiteral("Offline-Buchung"));
    EXPECT_EQ(f.feld.value(QStringLiteral("MemoNotiz")), QStringLiteral("Quittung"));
    EXPECT_FALSE(f.splitt);

    // The same f is filled again on purpose: the dashes expected for the tax fields show that no
    // figure of the first receipt is left in it.
    ASSERT_TRUE(BelegFuellen(db::SplittKopf, QStringLiteral("Belegausdruck"), f));
    EXPECT_TRUE(f.splitt);
    EXPECT_EQ(f.feld.value(QStringLiteral("LabelMWSTSATZ")), QStringLiteral("-"));
    EXPECT_EQ(f.feld.value(QStringLiteral("LabelMWSTAnteilEUR")), QStringLiteral("-"));
    EXPECT_EQ(f.teile.size(), 2);
    EXPECT_FALSE(f.splitKategorieCaption.isEmpty());
    // An id without a booking is reported by false.
    EXPECT_FALSE(BelegFuellen(999999, QString(), f));
}

TEST_F(Druck, ThreeReceiptsAskOnceAndACancelPrintsNone)
{
    // Two plain bookings and a split, so the one job mixes both forms of the receipt.
    const QList<int> ids{Einfache(0), Einfache(1), db::SplittKopf};
    EXPECT_EQ(BelegeDrucken(ids, QStringLiteral("Komfortausdruck")), 3);
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(modi, QList<int>{1}) << "asked with the print dialog and its preview";
    const QString text = PdfText(pdf);
    // The title stands once on each receipt, so its count tells how many were really printed.
    EXPECT_EQ(text.count(QStringLiteral("Komfortausdruck")), 3) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Splitbuchungen")));
    // pdftotext closes each page with a form feed, hence three of them for three pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 3); // one page each
    // Without this the file of the first job would still be there and the check after the cancel
    // would fail.
    QFile::remove(pdf);
    abbrechen = true;
    // The return value counts printed receipts: a cancel gives 0 although the dialog was shown a
    // second time.
    EXPECT_EQ(BelegeDrucken(ids, QStringLiteral("Komfortausdruck")), 0);
    EXPECT_EQ(dialoge, 2);
    EXPECT_FALSE(QFile::exists(pdf));
    // Without the print window the user is told; nothing is printed.
    shell::ShellDienste().PrintReport = {};
    EXPECT_EQ(BelegeDrucken(ids, QStringLiteral("Komfortausdruck")), 0);
    // Stops here if no message came, since last() needs a list that is not empty.
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("nicht verfügbar"))) << boxes->requests().last().text.toStdString();
}

TEST_F(Druck, StatementTitleOfAnAccountAndOfAllAccounts)
{
    // Account 0 stands for all accounts; the title then takes the name passed in.
    EXPECT_EQ(KontoauszugTitel(0, QStringLiteral("Alle Konten")), QStringLiteral("Kontoauszug: Alle Konten"));
    const QString t = KontoauszugTitel(db::Giro, QString());
    EXPECT_TRUE(t.startsWith(QStringLiteral("Kontoauszug vom: "))) << t.toStdString();
    // Four lines joined by CR LF. The two checks below include the line break, so each label must
    // begin a line of its own.
    EXPECT_EQ(t.split(QStringLiteral("\r\n")).size(), 4);
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nKontonummer: ")));
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nBLZ: ")));
}

TEST_F(Druck, StatementPdfReadBackAndAnEmptyPeriodWritesNothing)
{
    const QList<int> ids{Einfache(0), Einfache(1)};
    // Markup in a payee has to reach the paper letter by letter. If the name were laid out as rich
    // text, the tags would be missing from the text read back.
    exec(QStringLiteral("UPDATE Buchung SET Empfaenger = '<b>Baeckerei</b>' WHERE BuchungID = %1").arg(ids[0]));
    // "As shown": the list's bookings go out as they stand.
    shell::ShellDienste().ExecKontoauszugPdf = [](int, double, double) { return shell::TKontoauszugWahl{true, false, 0, 0}; };
    const QString datei = dir + QStringLiteral("/auszug.pdf");
    // Holds a reference to the local datei, so it may only be called while this test body runs.
    shell::SetPdfExportDialog([&](int, int) { return shell::TPdfDialogResult{true, datei, 0}; });
    shell::SetPdfViewer([](const QString&) {});
    // Heading and database field of each column; they differ for the payee, whose heading with the
    // umlaut is looked for in the PDF.
    const QList<QPair<QString, QString>> spalten{{QStringLiteral("Valuta"), QStringLiteral("Valuta")},
                                                 {QStringLiteral("Empfänger"), QStringLiteral("Empfaenger")},
                                                 {QStringLiteral("Betrag"), QStringLiteral("BetragEUR")}};
    ASSERT_TRUE(KontoauszugPdf(db::Giro, 0, 0, ids, spalten));
    const QString text = PdfText(datei);
    EXPECT_TRUE(text.contains(QStringLiteral("Buchungen"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<b>Baeckerei</b>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Empfänger")));

    // A statement of a period without bookings writes nothing.
    QFile::remove(datei);
    // With the second flag true the period 100 to 101 decides and not the list, so the two ids
    // still passed in do not count.
    shell::ShellDienste().ExecKontoauszugPdf = [](int, double, double) { return shell::TKontoauszugWahl{true, true, 100, 101}; };
    EXPECT_FALSE(KontoauszugPdf(db::Giro, 0, 0, ids, spalten));
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Keine Daten für PDF-Export vorhanden"));
    EXPECT_FALSE(QFile::exists(datei));
}
