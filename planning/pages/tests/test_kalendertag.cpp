// A calendar day: its entry lines with escaped outside text, amounts and colours, the anchors, the
// overflow marker and the cell's colours by state.
#include "planning/pages/frmFrameKalenderTag.h"

#include "base/NumberDate.h"
#include "controls/set/uSymbole.h"
#include "controls/set/uVeltrumHtml.h"
#include "platform/Clock.h"
#include "shell/global/uShellGlobals.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace px;
using namespace px::planning;

namespace {

TKalenderEintrag Eintrag(const QString& text, double betrag, int art = EintragArt::Buchung, const QString& zweck = QString())
{
    return {12, text, art, zweck, 10, betrag};
}

} // namespace

TEST(KalenderZeile, OutsideTextIsEscapedInTheLinkAndItsTarget)
{
    struct Fall {
        const char* name;
        QString text;
        QString erwartet; // in the line
    };
    const Fall faelle[] = {
        {"ampersand", QStringLiteral("Müller & Söhne"), QStringLiteral("Müller&nbsp;&amp;&nbsp;Söhne")},
        {"angles", QStringLiteral("<b>fett</b>"), QStringLiteral("&lt;b&gt;fett&lt;/b&gt;")},
        {"quote", QStringLiteral("Der \"Laden\""), QStringLiteral("Der&nbsp;&quot;Laden&quot;")},
        {"blanks", QStringLiteral("  zwei  Worte "), QStringLiteral("zwei&nbsp;&nbsp;Worte")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString zeile = KalenderZeile(Eintrag(f.text, 5, EintragArt::Buchung, QStringLiteral("Zweck \" <x>")));
        EXPECT_TRUE(zeile.contains(f.erwartet)) << zeile.toStdString();
        // The target attribute ends at its own quote only.
        const int von = zeile.indexOf(QStringLiteral("href=\"")) + 6;
        const int bis = zeile.indexOf(QLatin1Char('"'), von);
        const QString ziel = zeile.mid(von, bis - von);
        EXPECT_TRUE(ziel.endsWith(QStringLiteral("Zweck &quot; &lt;x&gt;"))) << ziel.toStdString();
        // Shown as rich text, the text stands there literally and adds no markup.
        const QString rich = controls::MiniHtmlToRichText(zeile);
        EXPECT_FALSE(rich.contains(QStringLiteral("<b>")));
    }
}

TEST(KalenderZeile, AmountsColoursAndProvisionalBookings)
{
    struct Fall {
        double betrag;
        const char* text;
        const char* farbe;
    };
    const Fall faelle[] = {{1234.56, "1.234,56", "#000000"}, {-1234.5, "-1.234,50", "#FF0000"}, {0, "0,00", "#000000"},
                           {-0.001, "0,00", "#000000"},     {1000000, "1.000.000,00", "#000000"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(KalenderBetrag(f.betrag), QString::fromLatin1(f.text));
        const QString zeile = KalenderZeile(Eintrag(QStringLiteral("X"), f.betrag));
        EXPECT_TRUE(zeile.contains(QStringLiteral("color=\"%1\"").arg(QLatin1String(f.farbe))));
        EXPECT_TRUE(zeile.contains(QStringLiteral("X&nbsp;") + QString::fromLatin1(f.text)));
    }
    EXPECT_TRUE(KalenderZeile(Eintrag(QStringLiteral("X"), 1, EintragArt::Vorlaeufig)).startsWith(QStringLiteral("<i>")));
    EXPECT_FALSE(KalenderZeile(Eintrag(QStringLiteral("X"), 1, EintragArt::Termin)).startsWith(QStringLiteral("<i>")));
    // The day view adds the purpose in brackets; the cell does not.
    const TKalenderEintrag mitZweck = Eintrag(QStringLiteral("Miete"), -700, EintragArt::Termin, QStringLiteral("Mai"));
    EXPECT_FALSE(KalenderZeile(mitZweck).contains(QStringLiteral("(Mai)")));
    EXPECT_TRUE(KalenderZeile(mitZweck, true).contains(QStringLiteral("-700,00&nbsp;(Mai)</FONT>")));
    // A double quote in payee or purpose cuts nothing out of the day view's line.
    const TKalenderEintrag zitat = Eintrag(QStringLiteral("Bar \"Zum Anker\""), -12, EintragArt::Buchung, QStringLiteral("Rechnung \"7\"><FONT"));
    const QString rich = controls::MiniHtmlToRichText(KalenderZeile(zitat, true));
    EXPECT_TRUE(rich.contains(QStringLiteral("(Rechnung &quot;7&quot;&gt;&lt;FONT)"))) << rich.toStdString();
    EXPECT_TRUE(rich.contains(QStringLiteral("Bar&nbsp;&quot;Zum&nbsp;Anker&quot;"))) << rich.toStdString();
}

TEST(KalenderAnker, KindAndIdParseAndMalformedAnchorsGiveNothing)
{
    const QString anker = KalenderAnker({4711, QStringLiteral("Miete"), EintragArt::Termin, QStringLiteral("Mai: 2024"), 18, -700});
    EXPECT_EQ(anker, QStringLiteral("44711:Miete -700,00 € Mai: 2024"));
    EXPECT_EQ(GetAnchorArt(anker), 4);
    EXPECT_EQ(GetAnchorID(anker), 4711);
    EXPECT_EQ(AnkerHinweis(anker), QStringLiteral("Miete -700,00 € Mai: 2024"));
    for (const char* schlecht : {"", "x12:a", "4:a", "4ab:c", "412"}) {
        SCOPED_TRACE(schlecht);
        const QString a = QString::fromLatin1(schlecht);
        EXPECT_FALSE(GetAnchorArt(a) && GetAnchorID(a));
    }
}

TEST(KalenderAnker, IconsByKind)
{
    const std::pair<int, int> faelle[] = {{1, 10}, {2, 14}, {10, 18}, {11, 18}, {36, 18}, {38, 18}, {12, 16},
                                          {13, 16}, {35, 16}, {37, 16}, {34, 85}, {9, -1}, {39, -1}};
    for (const auto& [art, icon] : faelle) {
        EXPECT_EQ(ArtToImageIndex(art), icon) << art;
        // Every kind's picture is drawn, and "no icon" is no picture.
        EXPECT_EQ(controls::ZahlungsSymbolAdresse(icon).startsWith(QLatin1String("data:image/png;base64,")), icon >= 0) << art;
    }
}

struct KalenderTagZelle : ::testing::Test {
    QWidget host;
    TFrameKalenderTag* tag = nullptr;
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        tag = new TFrameKalenderTag(&host);
        tag->SetIndex(17);
        tag->resize(140, 90);
    }
    void TearDown() override { platform::resetClock(); }
};

TEST_F(KalenderTagZelle, KindOneIsNeverAddedAndTheMarkerFollowsTheSize)
{
    host.resize(400, 1000);
    host.show();
    tag->SetMonat(5);
    tag->SetDatum(toDayNumber(QDate(2024, 5, 20)));
    tag->AddEintrag(1, QStringLiteral("Auftrag"), EintragArt::Auftrag, QString(), -1, -5);
    EXPECT_TRUE(tag->Eintraege().isEmpty());
    tag->AddEintrag(2, QStringLiteral("Eins"), EintragArt::Buchung, QString(), -1, -5);
    EXPECT_FALSE(tag->MehrAngezeigt());
    EXPECT_FALSE(tag->lbBuchungen->text().contains(QLatin1String("<img")));
    for (int i = 0; i < 12; ++i)
        tag->AddEintrag(10 + i, QStringLiteral("Zeile"), EintragArt::Termin, QString(), 18, -1);
    EXPECT_TRUE(tag->MehrAngezeigt());
    // The label holds the lines that can show, every one when the cell grows.
    const QString bild = QStringLiteral("<img src=\"") + controls::ZahlungsSymbolName(18) + QLatin1Char('"');
    const int zeilenHoehe = QFontMetrics(tag->lbBuchungen->font()).height();
    const int gezeigt = int(tag->lbBuchungen->text().count(bild));
    EXPECT_GE(gezeigt, tag->lbBuchungen->height() / zeilenHoehe);
    EXPECT_LT(gezeigt, 12);
    tag->resize(140, 900);
    EXPECT_FALSE(tag->MehrAngezeigt());
    EXPECT_EQ(tag->lbBuchungen->text().count(bild), 12);
    tag->resize(140, 90);
    EXPECT_TRUE(tag->MehrAngezeigt());
    tag->Clear();
    EXPECT_FALSE(tag->MehrAngezeigt());
    EXPECT_TRUE(tag->Eintraege().isEmpty());
}

TEST_F(KalenderTagZelle, ColoursByStateAndTheDayNumberSize)
{
    using shell::FaQColor;
    struct Fall {
        const char* name;
        QDate datum;
        int monat;
        bool fokus;
        QColor hintergrund, zahl;
    };
    const QColor weiss(Qt::white);
    const Fall faelle[] = {
        {"today in the month", QDate(2024, 5, 15), 5, false, weiss, FaQColor(QStringLiteral("fa_TerminKalenderHeute"))},
        {"a Saturday in the month", QDate(2024, 5, 18), 5, false, weiss, FaQColor(QStringLiteral("fa_TerminKalenderWochenende"))},
        {"a weekday", QDate(2024, 5, 14), 5, false, weiss, FaQColor(QStringLiteral("fa_TerminKalenderTag"))},
        {"a Saturday outside the month", QDate(2024, 6, 1), 5, false, FaQColor(QStringLiteral("fa_TerminKalenderBgNichtAktMonat")),
         FaQColor(QStringLiteral("fa_TerminKalenderNichtAktMonat"))},
        {"selected", QDate(2024, 5, 14), 5, true, FaQColor(QStringLiteral("fa_TerminKalenderTag")),
         FaQColor(QStringLiteral("fa_TerminKalenderBgTag"))},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tag->SetFokus(false);
        tag->SetMonat(f.monat);
        tag->SetDatum(toDayNumber(f.datum));
        tag->SetFokus(f.fokus);
        EXPECT_EQ(tag->Hintergrund(), f.hintergrund);
        EXPECT_EQ(tag->TageszahlFarbe(), f.zahl);
    }
    // Defaults of "gui.par" as RGB.
    EXPECT_EQ(FaQColor(QStringLiteral("fa_TerminKalenderWochenende")), QColor(252, 202, 202));
    EXPECT_EQ(FaQColor(QStringLiteral("fa_TerminKalenderBgNichtAktMonat")), QColor(236, 233, 216));
    tag->resize(30, 80);
    EXPECT_EQ(tag->TageszahlPixel(), 30);
    tag->resize(400, 300);
    EXPECT_EQ(tag->TageszahlPixel(), 100);
}

TEST_F(KalenderTagZelle, ClicksAndAnchorsBecomeMessages)
{
    host.resize(200, 200);
    host.show();
    tag->SetMonat(5);
    tag->SetDatum(toDayNumber(QDate(2024, 4, 30)));
    tag->AddEintrag(4711, QStringLiteral("Miete"), EintragArt::Termin, QString(), 18, -700);
    QSignalSpy waehlen(tag, &TFrameKalenderTag::TagWaehlen);
    QSignalSpy oeffnen(tag, &TFrameKalenderTag::EintragOeffnen);
    QTest::mouseClick(tag->lbBuchungen, Qt::LeftButton, {}, QPoint(100, 60));
    ASSERT_EQ(waehlen.size(), 1);
    EXPECT_EQ(waehlen.at(0).at(0).toInt(), 17);
    EXPECT_EQ(waehlen.at(0).at(1).toInt(), 0);
    // A double-click on a day outside the month moves there; inside it only selects.
    QTest::mouseDClick(tag->lbBuchungen, Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(waehlen.last().at(1).toInt(), 1);
    tag->SetFokus(true);
    tag->SetDatum(toDayNumber(QDate(2024, 5, 2)));
    waehlen.clear();
    QTest::mouseDClick(tag->lbBuchungen, Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_TRUE(waehlen.isEmpty());

    tag->AnkerKlick(KalenderAnker(tag->Eintraege().first()));
    ASSERT_EQ(oeffnen.size(), 1);
    EXPECT_EQ(oeffnen.at(0).at(0).toInt(), 4711);
    EXPECT_EQ(oeffnen.at(0).at(1).toInt(), EintragArt::Termin);
    // A malformed anchor is ignored.
    tag->AnkerKlick(QStringLiteral("Miete"));
    EXPECT_EQ(oeffnen.size(), 1);
}
