// The receipt pad: amounts in cents with net + VAT = total, the words of every digit, the number
// counter that advances on print, and both copies on one A4 page read back from PDF.
#include "entities/settings/uObjUser.h"
#include "payments/print/frmQuittung.h"
#include "payments/print/tests/PdfText.h"
#include "payments/print/uDrucker.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTest>

using namespace px;
using namespace px::payments;
using namespace px::test;

// The receipt tests start with the pure calculations and then drive the form itself. Amounts are
// whole cents, computed either from the net or from the total, and the form spreads them over
// separate euro and cent fields. The form tests share a fixture that fixes the clock, opens a test
// database and redirects printing to a PDF. Field texts are set directly, so the matching exit
// method has to be called before results are read, whereas changes of rate or day recompute by
// themselves.
TEST(Quittung, AmountsFromNetAndFromTotal)
{
    struct Fall {
        const char* name;
        bool ausNetto;
        std::int64_t ein;
        double satz;
        std::int64_t netto, mwst, brutto;
    };
    // The small amounts show the rounding. A net of 5 cents at 16 % gives 0.8 cents of tax,
    // rounded to 1, for a total of 6. A total of 10 cents at 19 % gives 10 / 1.19 = 8.4, so the
    // net is 8 and the tax 2.
    for (const Fall& f : {Fall{"100 netto 16 %", true, 10000, 16, 10000, 1600, 11600}, Fall{"116 brutto 16 %", false, 11600, 16, 10000, 1600, 11600},
                          Fall{"10 netto 19 %", true, 1000, 19, 1000, 190, 1190}, Fall{"0,05 netto 16 %", true, 5, 16, 5, 1, 6},
                          Fall{"119 brutto 19 %", false, 11900, 19, 10000, 1900, 11900},
                          Fall{"0,10 brutto 19 %", false, 10, 19, 8, 2, 10}, Fall{"0 brutto", false, 0, 19, 0, 0, 0}}) {
        SCOPED_TRACE(f.name);
        const TQuittungBetraege b = f.ausNetto ? AusNetto(f.ein, f.satz) : AusBrutto(f.ein, f.satz);
        EXPECT_EQ(b.Netto, f.netto);
        EXPECT_EQ(b.MwSt, f.mwst);
        EXPECT_EQ(b.Brutto, f.brutto);
        // The three printed amounts must add up to the cent, whichever side the calculation
        // started from.
        EXPECT_EQ(b.Netto + b.MwSt, b.Brutto);
    }
    EXPECT_EQ(Euro(11600), QStringLiteral("116"));
    // Cents keep their leading zero, since 11605 would otherwise read as 116,5.
    EXPECT_EQ(Cent(11605), QStringLiteral("05"));
}

TEST(Quittung, WordsCoverEveryDigitAndTheNumberIsFilled)
{
    EXPECT_EQ(ZahlInWorten(0), QStringLiteral("Null"));
    EXPECT_EQ(ZahlInWorten(7), QStringLiteral("Sieben"));
    EXPECT_EQ(ZahlInWorten(116), QStringLiteral("Eins-Eins-Sechs"));
    // The number is spelled digit by digit from the left, and zeros inside it are spoken too.
    EXPECT_EQ(ZahlInWorten(1203), QStringLiteral("Eins-Zwei-Null-Drei"));
    EXPECT_EQ(ZahlInWorten(500000), QStringLiteral("Fünf-Null-Null-Null-Null-Null"));
    EXPECT_EQ(ZahlInWorten(1234567), QStringLiteral("Eins-Zwei-Drei-Vier-Fünf-Sechs-Sieben"));
    // The argument is the last number used, so the text shows the next one, padded to seven
    // digits. Longer numbers are not cut.
    EXPECT_EQ(QuittungsNummerText(41), QStringLiteral("0000042"));
    EXPECT_EQ(QuittungsNummerText(12345678), QStringLiteral("12345679"));
}

namespace {
// Gives each form test a fixed day, its own database and a PDF as print target.
struct Quittungsblock : TestDbFixture {
    QString pdf;
    void SetUp() override
    {
        // The clock is fixed before the base set-up, so everything after it already sees 14 June
        // 2024. The form's starting rate of 19 % depends on that day.
        platform::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(10, 30)));
        TestDbFixture::SetUp();
        pdf = QDir(dir).filePath(QStringLiteral("quittung.pdf"));
        SetDruckDatei(pdf);
    }
    // Undoes the set-up in reverse order, so that neither the print target nor the fixed time
    // leaks into other tests.
    void TearDown() override
    {
        SetDruckDatei({});
        TestDbFixture::TearDown();
        platform::resetClock();
    }
};
} // namespace

TEST_F(Quittungsblock, PadComputesPrintsTwoCopiesAndCountsOnPrint)
{
    // The counter is stored before the form is created, because the form already shows the
    // following number when it opens.
    ObjUser().SetQuittungsNummer(41);
    TFormQuittungMain f;
    EXPECT_EQ(f.label6->text(), QStringLiteral("0000042"));
    EXPECT_EQ(f.SpinEdit1->value(), 19);
    f.Edit2->setText(QStringLiteral("119"));
    f.Edit4->setText(QStringLiteral("00"));
    // Setting text from code does not end an edit in Qt, so the handler is called by hand. From
    // 119,00 at 19 % it derives 100 net and 19,00 tax.
    f.Edit2Exit();
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("100"));
    EXPECT_EQ(f.Edit7->text(), QStringLiteral("19"));
    EXPECT_EQ(f.Edit8->text(), QStringLiteral("00"));
    EXPECT_EQ(f.Edit9->text(), QStringLiteral("Eins-Eins-Neun"));
    // A new rate keeps the net and changes the total, even though the total was the amount
    // entered: 100 net becomes 116.
    f.SpinEdit1->setValue(16);
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("116"));
    // Back to 19 %, because the printed text is checked for this rate and for the words of 119.
    f.SpinEdit1->setValue(19);
    f.Edit6->setText(QStringLiteral("Miete Juni"));
    ASSERT_TRUE(f.TransparentButton3Click(false));
    // Printing is what uses up a number: the stored counter moves to 42, the number on the paper,
    // and the form goes on to 43.
    EXPECT_EQ(ObjUser().GetQuittungsNummer(), 42);
    EXPECT_EQ(f.label6->text(), QStringLiteral("0000043"));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    EXPECT_TRUE(info.readAllStandardOutput().contains("Pages:           1"));
    const QList<PdfWort> w = PdfWoerter(pdf);
    QList<double> quittungen;
    for (const PdfWort& x : w)
        if (x.Text == QLatin1String("Quittung"))
            quittungen << x.Y;
    // This has to stop the test on failure, since the two entries are accessed by index next.
    ASSERT_EQ(quittungen.size(), 2);
    EXPECT_NEAR(quittungen[0], MmPt(20 + 8), 2);
    // The copy repeats the receipt lower on the same sheet, shifted by exactly kKopieAbstandMm,
    // and must still start above the A4 edge at 297 mm.
    EXPECT_NEAR(quittungen[1], MmPt(20 + kKopieAbstandMm + 8), 2);
    EXPECT_LT(quittungen[1], MmPt(297));
    const PdfWort* kopie = FindeWort(w, QStringLiteral("Kopie"));
    ASSERT_TRUE(kopie);
    EXPECT_GT(kopie->Y, MmPt(150));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Eins-Eins-Neun")));
    EXPECT_TRUE(text.contains(QStringLiteral("MWSt(19%)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Miete Juni")));
    EXPECT_TRUE(text.contains(QStringLiteral("0000042")));
    // Saving an image does not create missing directories, so the path is made first.
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    f.grab().save(QStringLiteral(PX_SCREENS_DIR "/quittung.png"));
}

TEST_F(Quittungsblock, AnInvalidCentsFieldStopsTheRecomputationAndThePictureToggles)
{
    TFormQuittungMain f;
    f.Edit1->setText(QStringLiteral("100"));
    f.Edit1Exit();
    // This total is the reference: each refused entry below has to leave it unchanged.
    const QString brutto = f.Edit2->text();
    // An empty cents field is refused just like "x5"; it does not count as zero.
    for (const QString& cent : {QString(), QStringLiteral("x5")}) {
        f.Edit1->setText(QStringLiteral("250"));
        f.Edit3->setText(cent);
        f.Edit1Exit();
        EXPECT_EQ(boxes->requests().last().text, QStringLiteral("'%1' ist kein gültiger Integerwert").arg(cent));
        EXPECT_EQ(f.Edit2->text(), brutto) << "the total keeps its value";
    }
    f.Edit3->setText(QStringLiteral("00"));
    // The cents are valid again, so the euro field alone causes the message. Its digits are fine,
    // but the value exceeds the 32-bit limit of 2147483647.
    f.Edit1->setText(QStringLiteral("99999999999"));
    f.Edit1Exit();
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("'99999999999' ist kein gültiger Integerwert"));
    EXPECT_EQ(f.Edit2->text(), brutto);

    // The spot at the bottom left hides the form picture and moves the number 16 pixels left.
    f.show();
    // Layout changes are normally applied later by the event loop; activating the layout makes the
    // positions current before they are read.
    f.layout()->activate();
    // The position is taken relative to the form, so it stays comparable whichever widget holds
    // the label.
    const int x = f.label6->mapTo(&f, QPoint()).x();
    ASSERT_TRUE(f.BildSichtbar());
    QTest::mouseClick(f.Label4, Qt::LeftButton);
    f.layout()->activate();
    EXPECT_FALSE(f.BildSichtbar());
    EXPECT_EQ(f.label6->mapTo(&f, QPoint()).x(), x - 16);
    QTest::mouseClick(f.Label4, Qt::LeftButton);
    f.layout()->activate();
    EXPECT_TRUE(f.BildSichtbar());
    EXPECT_EQ(f.label6->mapTo(&f, QPoint()).x(), x);
}

TEST_F(Quittungsblock, RateFollowsTheLawOfTheReceiptsDayUnlessTheUserSetOne)
{
    TFormQuittungMain f;
    EXPECT_EQ(f.SpinEdit1->value(), 19);
    f.Edit1->setText(QStringLiteral("100"));
    f.Edit1Exit();
    // The days sit on or right next to changes of the German standard rate. Each row expects a
    // different rate from the one before, so a form that failed to update would be noticed. The
    // totals belong to the net of 100 entered above.
    const struct {
        QDate tag;
        int satz;
        const char* brutto;
    } faelle[] = {{QDate(2006, 12, 31), 16, "116"}, {QDate(2007, 1, 1), 19, "119"}, {QDate(2020, 7, 1), 16, "116"},
                  {QDate(2021, 1, 1), 19, "119"}, {QDate(1998, 3, 31), 15, "115"}, {QDate(1998, 4, 1), 16, "116"}};
    for (const auto& c : faelle) {
        // Changing the day has to update both rate and total, with no exit method called.
        f.DateEdit1->setDate(c.tag);
        EXPECT_EQ(f.SpinEdit1->value(), c.satz) << c.tag.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(f.Edit2->text(), QLatin1String(c.brutto)) << c.tag.toString(Qt::ISODate).toStdString();
    }
    // A reduced rate chosen by the user is kept when the day changes.
    f.SpinEdit1->setValue(7);
    f.DateEdit1->setDate(QDate(2006, 6, 1));
    // The standard rate on that day is 16 %, so a 7 here shows that the user's choice was not
    // overwritten.
    EXPECT_EQ(f.SpinEdit1->value(), 7);
    // German VAT began in 1968, so the day before has a rate of 0.
    EXPECT_EQ(MwStSatzAm(QDate(1967, 12, 31)), 0);
}
