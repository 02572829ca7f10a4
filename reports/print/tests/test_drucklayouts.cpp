// The evaluation print and the booking voucher printed to PDF on a test printer and read back.
#include "reports/print/frmDrucken.h"
#include "reports/print/uDruckLayouts.h"
#include "reports/print/tests/PdfLesen.h"
#include "reports/print/tests/TestDrucker.h"

#include "base/NumberDate.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>

namespace px::reports {
namespace {

using namespace test;

// Checks the text masks of the voucher, then prints an evaluation and a voucher through the print
// form and reads the PDF back as text, word boxes and page sizes. Before each fixture test a
// printer that writes into a temporary directory is put in the global printer list and the clock
// is frozen; both are undone afterwards. The fixture's helper prints one report and returns the
// path of the newest PDF, which the tests then examine. Amounts are whole cents, so 1250 reads as
// 12,50; H marks zero and above, S a negative amount.
TEST(DruckLayouts, VoucherMasks)
{
    EXPECT_EQ(HabenSoll(1250), QStringLiteral("12,50 H"));
    EXPECT_EQ(HabenSoll(-123456), QStringLiteral("1.234,56 S"));
    EXPECT_EQ(HabenSoll(0), QStringLiteral("0,00 H"));
    EXPECT_EQ(Prozent(19), QStringLiteral("19,00 %"));
    EXPECT_EQ(Prozent(-7), QStringLiteral("7,00 %"));
    EXPECT_EQ(Betrag(-123456789), QStringLiteral("-1.234.567,89"));
}

class DruckLayoutTest : public ::testing::Test {
protected:
    // Declared before the printer, because members are initialised in this order and the printer
    // takes the directory's path.
    QTemporaryDir dir;
    std::shared_ptr<TTestDrucker> drucker = std::make_shared<TTestDrucker>(dir.path());
    void SetUp() override
    {
        // Setting PX_KEEP_PDF to a non-empty value keeps the directory with its PDFs after the
        // run.
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("PX_KEEP_PDF"));
        SetDruckerListe(drucker);
        // The evaluation prints the current time, so a fixed clock makes the expected 30.12.2006
        // 10:15 repeatable.
        platform::setFixedNow(QDateTime(QDate(2006, 12, 30), QTime(10, 15)));
    }
    void TearDown() override
    {
        SetDruckerListe(nullptr);
        platform::resetClock();
    }
    // A gtest ASSERT cannot be used here because the function returns a value. A missing file
    // therefore comes back as an empty string, which the caller has to check.
    QString Drucke(shell::TDruckBericht& b)
    {
        TFormDrucken f;
        EXPECT_TRUE(f.PrintReport(b, 0));
        // QDir::Time sorts the newest file first, which matters when a test prints a second report
        // into the same directory.
        const QStringList d = QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        return d.isEmpty() ? QString() : dir.filePath(d.first());
    }
};

TEST_F(DruckLayoutTest, EvaluationWithChartAndDetailBand)
{
    auto* set = new QBarSet(QStringLiteral("Ausgaben"));
    *set << 300 << 120;
    auto* series = new QBarSeries;
    series->append(set);
    auto* chart = new QChart;
    chart->addSeries(series);
    auto* achse = new QBarCategoryAxis;
    achse->append({QStringLiteral("Lebensmittel"), QStringLiteral("Miete")});
    chart->addAxis(achse, Qt::AlignBottom);
    series->attachAxis(achse);
    QChartView view(chart);
    // The view is never shown, so size and layout are forced here before the scene is rendered.
    chart->resize(500, 250);
    chart->layout()->activate();

    TFormDruckAuswertung a;
    a.Titel = QStringLiteral("Ausgaben nach Kategorien");
    a.Zeitraum = QStringLiteral("Letztes Jahr");
    // Draws the part of the scene that the chart covers into the rectangle given by the report.
    // The view is captured by reference and must outlive the print.
    a.Chart = [&view, chart](QPainter& p, const QRectF& r) { view.scene()->render(&p, r, chart->geometry()); };
    // Amounts run from -12345 to -(12345 + 79) = -12424 cents, so -123,45 and -124,24 below show
    // that the first and the last line were printed.
    for (int i = 0; i < 80; ++i)
        a.Zeilen << TAuswertungsZeile{toDayNumber(QDate(2005, 1, 1).addDays(i)), QStringLiteral("Markt %1").arg(i), QStringLiteral("Lebensmittel"),
                                      QStringLiteral("Girokonto"), -(12345 + i)};
    const QString datei = Drucke(a);
    ASSERT_FALSE(datei.isEmpty());
    const QString text = PdfText(datei);
    for (const char* t : {"Ausgaben nach Kategorien", "30.12.2006 10:15", "Zeitraum:", "Letztes Jahr", "Buchungen der ausgewählten Konten und Zeit",
                          "Datum", "Empfänger", "Kategorie", "Kontoname", "Betrag (EUR)", "01.01.2005", "Markt 0", "-123,45", "Markt 79", "-124,24",
                          "Lebensmittel", "Miete"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(text.contains(QStringLiteral("Auswertung Grafisch"))) << "the caller's title replaces the design text";
    const QList<QSizeF> seiten = PdfSeiten(datei);
    ASSERT_GE(seiten.size(), 2) << "80 lines run onto a second page";
    // Every word inside the 10 mm margins.
    for (const TWort& w : PdfWoerter(datei)) {
        // 10 mm are about 28.35 points; rounding down to 28 leaves a little tolerance. The page is
        // A4, 595 x 842 points.
        EXPECT_GE(w.xMin, 28) << qPrintable(w.text);
        EXPECT_LE(w.xMax, 595 - 28) << qPrintable(w.text);
        EXPECT_LE(w.yMax, 842 - 28) << qPrintable(w.text);
    }
    EXPECT_EQ(Lauf(QStringLiteral("qpdf"), {QStringLiteral("--check"), datei}).code, 0);

    // Without bookings the detail heading is the caller's choice.
    TFormDruckAuswertung leer;
    leer.Zeitraum = QStringLiteral("Aktueller Monat");
    const QString ohne = PdfText(Drucke(leer));
    EXPECT_TRUE(ohne.contains(QStringLiteral("Auswertung Grafisch & Tabellarisch")));
    EXPECT_FALSE(ohne.contains(QStringLiteral("Buchungen der ausgewählten")));
}

TEST_F(DruckLayoutTest, VoucherWithSplitParts)
{
    TBelegFormular b;
    b.Titel = QStringLiteral("Komfortausdruck");
    b.BuchungsNr = QStringLiteral("4711");
    b.Konto = QStringLiteral("Max Muster");
    b.KontoBlz = QStringLiteral("10020030");
    b.Empfaenger = QStringLiteral("Stadtwerke");
    b.Buchungsdatum = toDayNumber(QDate(2006, 5, 2));
    b.Wertdatum = toDayNumber(QDate(2006, 5, 3));
    b.Verwendungszweck = QStringLiteral("Abschlag Mai\nKunde 99");
    b.Kategorie = QStringLiteral("Strom");
    b.Buchungsart = QStringLiteral("Lastschrift");
    b.MwstSatz = 19;
    // Net and tax add up to the amount without its sign: 1681 + 319 = 2000.
    b.Netto = 1681;
    b.MwstAnteil = 319;
    b.Betrag = -2000;
    // The sign picks the letter: -1250 prints as 12,50 S and 750 as 7,50 H.
    b.Splits = {{QStringLiteral("Strom"), QStringLiteral("Strom"), QString(), 19, -1250},
                {QStringLiteral("Gutschrift"), QStringLiteral("Gas"), QStringLiteral("Haushalt"), 7, 750}};
    const QString datei = Drucke(b);
    ASSERT_FALSE(datei.isEmpty());
    const QString text = PdfText(datei);
    for (const char* t : {"Komfortausdruck", "Kontodaten", "Buchungs-Nr.: 4711", "Max Muster", "10020030", "Stadtwerke", "Buchungsdaten",
                          "02.05.2006", "03.05.2006", "Abschlag Mai", "Kunde 99", "Strom", "Lastschrift", "Beträge", "19,00 %", "16,81", "3,19",
                          "Betrag [€]:", "-20,00", "Splitbuchungen", "Splitbeschreibung", "MwSt-Satz", "12,50 S", "7,50 H", "7,00 %"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(text.count(QStringLiteral("Keine")), 4) << "unfilled categories";
    EXPECT_EQ(PdfSeiten(datei).size(), 1);
    EXPECT_EQ(Lauf(QStringLiteral("qpdf"), {QStringLiteral("--check"), datei}).code, 0);

    // No split parts: the band is left out.
    TBelegFormular ohne;
    EXPECT_FALSE(PdfText(Drucke(ohne)).contains(QStringLiteral("Splitbuchungen")));
}

} // namespace
} // namespace px::reports
