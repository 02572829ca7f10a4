// The pre-printed transfer and debit layouts and the general sheet, printed into PDF through the
// printer path and read back with pdftotext: label positions in mm with the corrections, the
// currency word and the amount format.
#include "payments/print/tests/PdfText.h"
#include "payments/print/uDrucker.h"
#include "payments/print/uFormularDruck.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;
using namespace px::payments;
using namespace px::test;

namespace {

// These tests compare printed transfer and debit forms with positions in millimetres. Sample
// values pass through a layout function to a page description, which is painted to a temporary PDF
// and read back as words with coordinates. The output path is shared state, so it has to be set
// before a page is printed and is cleared again afterwards. The first four tests cover the amount
// and currency helpers and the numbered layouts, and the last one covers the general sheet, which
// prints its own captions.
TUeberweisungsTexte Texte()
{
    TUeberweisungsTexte t;
    t.InhName = QStringLiteral("Inhaber");
    t.InhKonto = QStringLiteral("1234567");
    t.InhBLZ = QStringLiteral("33355555");
    t.InhBank = QStringLiteral("Demobank");
    t.EmpfName = QStringLiteral("Empfänger");
    t.EmpfKonto = QStringLiteral("7654321");
    t.EmpfBLZ = QStringLiteral("10020030");
    t.EmpfBank = QStringLiteral("Zielbank");
    t.Waehrung = QStringLiteral("DEM");
    // The amount is passed in negative on purpose: the sign is dropped, so the tests look for
    // "1.234,50".
    t.Betrag = BetragDruckText(-1234.5);
    t.Zweck1 = QStringLiteral("Rechnung");
    t.Zweck2 = QStringLiteral("Nummer");
    t.Datum = QStringLiteral("20.12.2024");
    return t;
}

// Prints one page on construction and keeps its words for the checks. The temporary directory is a
// member, so the PDF exists as long as the object does.
struct Gedruckt {
    QTemporaryDir dir;
    QString pdf;
    QList<PdfWort> woerter;
    explicit Gedruckt(const TDruckSeite& seite)
    {
        pdf = dir.filePath(QStringLiteral("seite.pdf"));
        SetDruckDatei(pdf);
        QString fehler;
        // A failed print is recorded with its error text but does not stop the constructor,
        // because the ASSERT macros return from the function and cannot be used in one.
        EXPECT_TRUE(DruckeSeite(0, QStringLiteral("Test"), [&](QPainter& p, QPaintDevice& g) { SeiteZeichnen(p, g, seite); }, &fehler)) << fehler.toStdString();
        SetDruckDatei({});
        woerter = PdfWoerter(pdf);
    }
    // Whether a word of the text starts at the position (mm from the page corner).
    bool An(const QString& text, double xMm, double yMm) const
    {
        // The tolerances apply after MmPt, so they are in the PDF's unit and not in millimetres.
        // No correction is added here: callers pass the final position.
        for (const PdfWort& w : woerter)
            if (w.Text == text && std::abs(w.X - MmPt(xMm)) < 1.2 && std::abs(w.Y - MmPt(yMm)) < 1.5)
                return true;
        return false;
    }
    int Anzahl(const QString& text) const
    {
        // Only whole words count, so "DM" is not found inside "DEM" and "20" is not found inside
        // "20.12.2024".
        int n = 0;
        for (const PdfWort& w : woerter)
            n += w.Text == text;
        return n;
    }
};

} // namespace

TEST(Formulardruck, AmountsCurrencyWordsAndCodes)
{
    EXPECT_EQ(BetragDruckText(1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(BetragDruckText(-1234.5), QStringLiteral("1.234,50"));
    // Half a cent rounds up to a full one.
    EXPECT_EQ(BetragDruckText(0.005), QStringLiteral("0,01"));
    EXPECT_EQ(BetragDruckText(1000000), QStringLiteral("1.000.000,00"));
    EXPECT_EQ(WaehrungsWort(QStringLiteral("DEM")), QStringLiteral("DM"));
    EXPECT_EQ(WaehrungsWort(QStringLiteral("DM")), QStringLiteral("DM"));
    EXPECT_EQ(WaehrungsWort(QStringLiteral("EUR")), QStringLiteral("EUR"));
    // A foreign code such as USD falls back to EUR, whereas an empty code stays empty, so that no
    // currency is printed.
    EXPECT_EQ(WaehrungsWort(QStringLiteral("USD")), QStringLiteral("EUR"));
    EXPECT_EQ(WaehrungsWort(QString()), QString());
    for (int c : {2, 3, 4, 9, 10})
        EXPECT_TRUE(IstVordruck(c)) << c;
    // The codes next to the valid ones and a negative one must be refused.
    for (int c : {-1, 0, 1, 5, 6, 7, 8, 11})
        EXPECT_FALSE(IstVordruck(c)) << c;
}

// Every layout: each value where its table puts it, moved by the corrections in millimetres.
TEST(Formulardruck, LayoutsPrintEveryLabelAtItsPositionWithTheCorrection)
{
    // links and oben are the band's origin on the page. A sample is expected at origin plus
    // position plus correction: for the first one, 10 + 53.7 + 2 = 65.7 mm across and 6 + 4.0 - 1
    // = 9 mm down.
    struct Fall {
        int code, offX, offY;
        double links, oben;
        QList<std::tuple<const char*, double, double>> proben; // text, left, top (mm, from the band)
    };
    // Texts that occur more than once on a form are listed with each position to be checked. "20",
    // "05" and "BLZ:" are not among the sample values; the layout adds them. For the centred "DEM"
    // the table gives the middle of a 12.7 mm wide label: 62.4 + 6.35 = 68.75 mm.
    const QList<Fall> faelle{
        {2, 2, -1, 10, 6, {{"Demobank", 53.7, 4.0}, {"Demobank", 53.7, 109.5}, {"DM", 113.2, 41.8}, {"1.234,50", 114.0, 75.7},
                           {"20", 195.4, 81.5}, {"20.12.2024", 92.9, 91.5}, {"Nummer", 59.0, 164.6}}},
        {2, 0, 5, 10, 6, {{"20", 195.4, 81.5}, {"Zielbank", 59.0, 33.3}}},
        {3, 0, 0, 0, 0, {{"Empfänger", 15.9, 34.4}, {"1.234,50", 165.1, 62.4}, {"20.12.2024", 15.3, 18.0}, {"Nummer", 9.0, 255.1}}},
        {4, -3, 4, 0, 0, {{"20", 132.8, 165.1}, {"1234567", 8.5, 165.1}, {"Inhaber", 153.5, 106.9}}},
        {10, 3, -2, 4, 0, {{"Rechnung", 6.9, 52.9}, {"Nummer", 6.9, 61.9}, {"Nummer", 6.9, 167.7}, {"1.234,50", 63.0, 184.9}}},
        // The debit form: the holder is the payee, the recipient the payer; its corrections are millimetres too.
        {9, 3, -2, 0, 0, {{"Inhaber", 8.5, 156.1}, {"Empfänger", 8.5, 105.3}, {"05", 133.9, 270.9}, {"BLZ:", 154.0, 115.4},
                          {"DEM", 62.4 + 12.7 / 2, 131.2}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "Layout " << f.code << " (" << f.offX << ", " << f.offY << ")");
        const TDruckSeite seite = UeberweisungsLayout(f.code, Texte(), f.offX, f.offY);
        const Gedruckt g(seite);
        for (const auto& [text, x, y] : f.proben) {
            // The table holds UTF-8 bytes, so a Latin-1 conversion would break "Empfänger" and it
            // would never match.
            const QString t = QString::fromUtf8(text);
            // Centred labels are checked by their centre.
            const bool mitte = t == QLatin1String("DEM");
            // The same text can stand in several places, so all words are searched and one at the
            // right spot is enough.
            bool gefunden = false;
            for (const PdfWort& w : g.woerter)
                if (w.Text == t && std::abs((mitte ? (w.X + w.X2) / 2 : w.X) - MmPt(f.links + x + f.offX)) < 1.2
                    && std::abs(w.Y - MmPt(f.oben + y + f.offY)) < 1.5)
                    gefunden = true;
            EXPECT_TRUE(gefunden) << t.toStdString() << " at " << x << "/" << y;
        }
    }
}

TEST(Formulardruck, CurrencyBoxesFollowTheLayoutAndTheAnswer)
{
    TUeberweisungsTexte t = Texte();
    // Layout 2 prints the currency word, turning DEM into DM, while layout 9 prints the code as it
    // was given.
    EXPECT_EQ(Gedruckt(UeberweisungsLayout(2, t, 0, 0)).Anzahl(QStringLiteral("DM")), 2);
    EXPECT_EQ(Gedruckt(UeberweisungsLayout(9, t, 0, 0)).Anzahl(QStringLiteral("DEM")), 3);
    t.Waehrung.clear();
    const Gedruckt ohne(UeberweisungsLayout(2, t, 0, 0));
    // Both words are counted, because an empty currency must not fall back to EUR either.
    EXPECT_EQ(ohne.Anzahl(QStringLiteral("DM")) + ohne.Anzahl(QStringLiteral("EUR")), 0);
    // The amount still appears three times, so clearing the currency affects nothing but its own
    // boxes.
    EXPECT_EQ(ohne.Anzahl(QStringLiteral("1.234,50")), 3);
}

TEST(Formulardruck, FixedWidthLabelsWrapAtWordsAndCutAtTheirHeight)
{
    TUeberweisungsTexte t = Texte();
    // Layout 4's stub holds the name in two lines of 46.8 mm; a third line is cut.
    t.InhName = QStringLiteral("Eins Zwei Drei Vier Fünf Sechs Sieben Acht Neun Zehn Elf Zwölf Dreizehn Vierzehn Fünfzehn");
    const Gedruckt g(UeberweisungsLayout(4, t, 0, 0));
    // Words starting beyond 150 mm belong to the right-hand part, where the stub's labels begin at
    // 153.5 mm. None may run past 153.5 + 46.8 = 200.3 mm, apart from a small tolerance.
    for (const PdfWort& w : g.woerter)
        if (w.X > MmPt(150)) {
            EXPECT_LE(w.X2, MmPt(153.5 + 46.8) + 0.5) << w.Text.toStdString();
        }
    // The first word has to stand at the label's origin, which shows that the cut removes the end
    // of the name and not its beginning. It also proves that the loop above had words to check.
    EXPECT_TRUE(g.An(QStringLiteral("Eins"), 153.5, 106.9));
    EXPECT_EQ(g.Anzahl(QStringLiteral("Fünfzehn")), 1); // only the full-width copy at 8.5 mm
}

TEST(Formulardruck, GeneralSheetShowsTitleDateNoticeAndTheOrderAsAFilledForm)
{
    TUeberweisungsTexte t = Texte();
    t.EmpfName = QStringLiteral("Stadtwerke Beispielstadt");
    t.Waehrung = QStringLiteral("EUR");
    struct Fall {
        const char* name;
        bool lastschrift;
        const char* titel;
        const char* empfaenger;
    };
    // Both kinds of order use the same values; the title and the caption for the other party are
    // what differ.
    const Fall faelle[] = {{"transfer", false, "Überweisung", "Empfänger:"}, {"direct debit", true, "Lastschrift", "Zahlungspflichtiger:"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("allg.pdf"));
        SetDruckDatei(pdf);
        const TDruckSeite seite = UeberweisungsBlatt(QStringLiteral("20.12.2024 12:00"), t, f.lastschrift);
        ASSERT_TRUE(DruckeSeite(0, QStringLiteral("Test"), [&](QPainter& p, QPaintDevice& g) { SeiteZeichnen(p, g, seite, false); }));
        SetDruckDatei({});
        const QList<PdfWort> w = PdfWoerter(pdf);
        const PdfWort* titel = FindeWort(w, QString::fromUtf8(f.titel));
        ASSERT_TRUE(titel);
        // The general sheet has a left margin of 25 mm, so the title starts at 30.3 mm.
        EXPECT_NEAR(titel->X, MmPt(25 + 5.3), 1.2);
        const PdfWort* nur = FindeWort(w, QStringLiteral("Unterlagen!"));
        ASSERT_TRUE(nur);
        // The notice is located by its last word, whose height also serves below as the lower
        // limit for the form.
        EXPECT_NEAR(nur->Y, MmPt(10 + 137.6), 1.5);
        // Right-aligned date ends at the label's right edge.
        const PdfWort* zeit = FindeWort(w, QStringLiteral("12:00"));
        // The reader splits at spaces, so the time is a word of its own and its right edge is the
        // end of the whole date label, at 25 + 103.2 + 60 = 188.2 mm.
        ASSERT_TRUE(zeit);
        EXPECT_NEAR(zeit->X2, MmPt(25 + 103.2 + 60), 1.2);
        // Every value as text inside its captioned box, above the closing line.
        const QString text = PdfText(pdf);
        // Single words are looked up instead of whole values, so a line break inside a box does
        // not matter.
        for (const char* wort : {f.empfaenger, "Stadtwerke", "7654321", "10020030", "Zielbank", "Demobank", "33355555", "1.234,50", "EUR",
                                 "Rechnung", "Nummer", "Inhaber", "1234567", "20.12.2024", "Verwendungszweck", "Bankleitzahl"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(wort))) << wort;
        const PdfWort* betrag = FindeWort(w, QStringLiteral("1.234,50"));
        ASSERT_TRUE(betrag);
        // The bottom edge of the amount must lie above the top of the notice, otherwise the form
        // would run into it.
        EXPECT_LT(betrag->Y2, nur->Y);
        // Nothing of a dialog's controls.
        EXPECT_FALSE(text.contains(QStringLiteral("…")));
    }
}
