// The column codes, cell formats and panel HTML of the PDF export, without a document.
#include "reports/print/uPdfLayout.h"

#include <gtest/gtest.h>

#include <QFont>

namespace px::reports {
namespace {

TEST(PdfLayout, CellsByTheirCode)
{
    struct Fall {
        const char* code;
        const char* ein;
        const char* aus;
        bool rechts;
    };
    const Fall faelle[] = {
        {"T", "Miete Mai", "Miete Mai", false},
        {"X", "unbekannt", "unbekannt", false}, // any unknown code is text
        {"D", "30.12.1899", "n/a", true},
        {"D", "03.05.2006 14:30:00", "03.05.2006", true},
        {"DT", "03.05.2006 14:30:00", "03.05.2006 14:30:00", true},
        {"B", "1.234,5", "1234,50", true},
        {"B", "-7", "-7,00", true},
        {"BE", "12,3", "12,30 €", true},
        {"F2", "3,14159", "3,14", true},
        {"F0", "2,5", "3", true},
        {"F", "1,5", "1,5000", true}, // a bare F is F4
        {"C", "wahr", "Ja", false},
        {"C", "FALSCH", "Nein", false},
        {"C", "vielleicht", "vielleicht", false},
        {"B", "kein Betrag", "kein Betrag", false}, // not a number: plain text, left
        {"F2", "", "", false},
    };
    for (const Fall& f : faelle) {
        const TPdfZelle z = FormatZelle(QString::fromUtf8(f.code), QString::fromUtf8(f.ein));
        EXPECT_EQ(z.text, QString::fromUtf8(f.aus)) << f.code << " " << f.ein;
        EXPECT_EQ(z.rechts, f.rechts) << f.code << " " << f.ein;
    }
    EXPECT_EQ(FormatZelle(QStringLiteral("BE"), QStringLiteral("12,3")).ohneEuro, QStringLiteral("12,30"));
}

TEST(PdfLayout, LayoutStringGivesOneCodePerColumn)
{
    EXPECT_EQ(SpaltenCodes(QStringLiteral(" T, D ,BE,"), 3), (QStringList{"T", "D", "BE"}));
    // Fewer codes than columns: the rest are text; more: cut.
    EXPECT_EQ(SpaltenCodes(QStringLiteral("D"), 3), (QStringList{"D", "T", "T"}));
    EXPECT_EQ(SpaltenCodes(QStringLiteral("D,B,I"), 2), (QStringList{"D", "B"}));
    EXPECT_EQ(SpaltenCodes(QString(), 2), (QStringList{"T", "T"}));
}

TEST(PdfLayout, FitTextCutsToTheWidth)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(10);
    EXPECT_EQ(FitText(QStringLiteral("kurz"), 500, f), QStringLiteral("kurz"));
    const QString lang = FitText(QStringLiteral("Ein sehr langer Verwendungszweck"), 40, f);
    EXPECT_FALSE(lang.isEmpty());
    EXPECT_LT(lang.size(), 20);
    EXPECT_TRUE(QStringLiteral("Ein sehr langer Verwendungszweck").startsWith(lang));
    EXPECT_EQ(FitText(QStringLiteral("zwei\r\nZeilen"), 500, f), QStringLiteral("zwei Zeilen"));
    EXPECT_EQ(FitText(QStringLiteral("x"), 0, f), QString());
}

TEST(PdfLayout, PanelHtmlBecomesParagraphsOfPlainRuns)
{
    const auto a = HtmlPanelAbsaetze(QStringLiteral("Kopf<br><P align=\"center\">Mitte <b>fett</b></p>"
                                                    "<a href=\"cmd:x\">Verweis</a> &amp; &lt;script&gt;<u>u</u>"));
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[0].laeufe[0].text, QStringLiteral("Kopf"));
    EXPECT_EQ(a[1].ausrichtung, Qt::AlignHCenter);
    ASSERT_EQ(a[1].laeufe.size(), 2);
    EXPECT_EQ(a[1].laeufe[0].text, QStringLiteral("Mitte "));
    EXPECT_TRUE(a[1].laeufe[1].fett);
    EXPECT_EQ(a[2].ausrichtung, Qt::AlignLeft);
    EXPECT_EQ(a[2].laeufe[0].text, QStringLiteral("Verweis & <script>"));
    EXPECT_TRUE(a[2].laeufe[1].unterstrichen);
    // An unclosed tag is text, never dropped silently.
    const auto b = HtmlPanelAbsaetze(QStringLiteral("a < b"));
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].laeufe[0].text, QStringLiteral("a < b"));
}

} // namespace
} // namespace px::reports
