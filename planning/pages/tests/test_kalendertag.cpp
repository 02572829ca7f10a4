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
#include <QDir>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace px;
using namespace px::planning;

namespace {

// An entry with a fixed ID of 12 and icon 10, for tests that look only at text, amount, kind and
// purpose.
TKalenderEintrag Eintrag(const QString& text, double betrag, int art = EintragArt::Buchung, const QString& zweck = QString())
{
    return {12, text, art, zweck, 10, betrag};
}

// The cell as widgets drew it before it painted its own lines: background, day number, selection
// and box by the frame, every line of the day in a rich-text label above the marker's label.
class TLabelZelle : public QFrame {
public:
    // Takes size and entries from the model cell once, at construction, but reads colours, day
    // number and selection from it while painting. The model must therefore outlive this widget.
    TLabelZelle(const TFrameKalenderTag& vorbild, QWidget* parent) : QFrame(parent), m_vorbild(vorbild)
    {
        setFrameShape(QFrame::Box);
        setLineWidth(1);
        resize(vorbild.size());
        m_zeilen = new QLabel(this);
        m_zeilen->setTextFormat(Qt::RichText);
        m_zeilen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_zeilen->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        m_zeilen->setAttribute(Qt::WA_TranslucentBackground);
        QString html;
        // All entries go in, even those that cannot fit; the label's lower edge cuts them off.
        for (const TKalenderEintrag& e : vorbild.Eintraege())
            html += KalenderZeile(e);
        m_zeilen->setText(controls::MiniHtmlToRichText(html, &controls::ZahlungsSymbolName));
        auto* mehr = new QLabel(QStringLiteral("\u00B7\u00B7\u00B7 "), this);
        mehr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The area inside the one pixel frame.
        const QRect innen = rect().adjusted(1, 1, -1, -1);
        const int mehrHoehe = mehr->sizeHint().height();
        // Overflow is worked out from the number of lines, at font height plus 4.5 pixels each. A
        // cell 116 pixels high has 114 inside, so 15 entries overflow once a line takes more than
        // 7.6 pixels.
        m_mehr = (QFontMetricsF(font()).height() + 4.5) * vorbild.Eintraege().size() > innen.height();
        // With a marker the label gives up the marker's height at the bottom, so no line is drawn
        // beneath the dots.
        m_zeilen->setGeometry(m_mehr ? innen.adjusted(0, 0, 0, -mehrHoehe) : innen);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. With an inner area
        // of rows 1 to 114 and a marker 16 high, the marker starts at row 99 and ends exactly on
        // row 114.
        mehr->setGeometry(innen.left(), innen.bottom() - mehrHoehe + 1, innen.width(), mehrHoehe);
        mehr->setVisible(m_mehr);
    }
    bool m_mehr = false;

protected:
    // The order counts: the background fill would wipe out whatever was drawn before it. The child
    // labels are painted after this handler, so the entry lines lie over the large day number.
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_vorbild.Hintergrund());
        QFont f = font();
        f.setPixelSize(m_vorbild.TageszahlPixel());
        p.setFont(f);
        p.setPen(m_vorbild.TageszahlFarbe());
        p.drawText(rect().adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignTop, QString::number(dateFromDayNumber(m_vorbild.Datum()).day()));
        if (m_vorbild.Ausgewaehlt()) {
            QPen stift(Qt::black);
            stift.setStyle(Qt::DotLine);
            p.setPen(stift);
            // The outline of drawRect reaches one pixel beyond the given width and height, so the
            // dotted line needs this reduced size to stay inside the box.
            p.drawRect(QRect(1, 1, m_zeilen->width() - 2, height() - 4));
        }
        // The frame comes last, or the background fill would cover it.
        QFrame::paintEvent(e);
    }

private:
    // Not owned; read on each paint.
    const TFrameKalenderTag& m_vorbild;
    QLabel* m_zeilen = nullptr;
};

// Pixels that differ by more than the antialiasing's rounding in any channel, and the largest difference.
std::pair<int, int> Unterschied(const QImage& a, const QImage& b)
{
    // One common format without alpha, so the three colour channels can be compared directly.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    // Images of different size count as wholly different; this also keeps the loop from reading
    // outside the smaller one.
    if (x.size() != y.size())
        return {x.width() * x.height(), 255};
    int anders = 0, groesste = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb u = x.pixel(c, r), v = y.pixel(c, r);
            // The channel that differs most speaks for the pixel: differences of 2, 9 and 4 give
            // 9.
            const int d = std::max({std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)), std::abs(qBlue(u) - qBlue(v))});
            groesste = std::max(groesste, d);
            // A difference of 6 still passes and 7 counts. The largest difference is kept even
            // when it passes, so the two results can be 0 and 5.
            anders += d > 6 ? 1 : 0;
        }
    return {anders, groesste};
}

} // namespace

TEST(KalenderZeile, OutsideTextIsEscapedInTheLinkAndItsTarget)
{
    struct Fall {
        const char* name;
        QString text;
        QString erwartet; // in the line
    };
    // Inner blanks become non-breaking ones, and two of them stay two, while blanks at either end
    // are dropped.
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
        // Looks for the first raw quote after the attribute opens. If a quote from the payee or
        // purpose came through unescaped, the target would end there and the check on its ending
        // would fail.
        const int bis = zeile.indexOf(QLatin1Char('"'), von);
        const QString ziel = zeile.mid(von, bis - von);
        // The purpose comes last in the target, so finding it there shows that the attribute is
        // complete. Blanks in the target stay plain, unlike those in the visible text.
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
    // The last but one case fixes the order of steps: -0.001 rounds to 0,00 and must then have
    // neither a minus sign nor the colour of negative amounts.
    const Fall faelle[] = {{1234.56, "1.234,56", "#000000"}, {-1234.5, "-1.234,50", "#FF0000"}, {0, "0,00", "#000000"},
                           {-0.001, "0,00", "#000000"},     {1000000, "1.000.000,00", "#000000"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(KalenderBetrag(f.betrag), QString::fromLatin1(f.text));
        const QString zeile = KalenderZeile(Eintrag(QStringLiteral("X"), f.betrag));
        EXPECT_TRUE(zeile.contains(QStringLiteral("color=\"%1\"").arg(QLatin1String(f.farbe))));
        EXPECT_TRUE(zeile.contains(QStringLiteral("X&nbsp;") + QString::fromLatin1(f.text)));
    }
    // Italics mark provisional bookings; a schedule's line does not start with them.
    EXPECT_TRUE(KalenderZeile(Eintrag(QStringLiteral("X"), 1, EintragArt::Vorlaeufig)).startsWith(QStringLiteral("<i>")));
    EXPECT_FALSE(KalenderZeile(Eintrag(QStringLiteral("X"), 1, EintragArt::Termin)).startsWith(QStringLiteral("<i>")));
    // The day view adds the purpose in brackets; the cell does not.
    const TKalenderEintrag mitZweck = Eintrag(QStringLiteral("Miete"), -700, EintragArt::Termin, QStringLiteral("Mai"));
    EXPECT_FALSE(KalenderZeile(mitZweck).contains(QStringLiteral("(Mai)")));
    // The purpose follows the amount inside the same font element, so it takes on the amount's
    // colour.
    EXPECT_TRUE(KalenderZeile(mitZweck, true).contains(QStringLiteral("-700,00&nbsp;(Mai)</FONT>")));
    // A double quote in payee or purpose cuts nothing out of the day view's line.
    const TKalenderEintrag zitat = Eintrag(QStringLiteral("Bar \"Zum Anker\""), -12, EintragArt::Buchung, QStringLiteral("Rechnung \"7\"><FONT"));
    // The purpose ends in characters that would close the attribute and open a new tag if they
    // were passed through raw.
    const QString rich = controls::MiniHtmlToRichText(KalenderZeile(zitat, true));
    EXPECT_TRUE(rich.contains(QStringLiteral("(Rechnung &quot;7&quot;&gt;&lt;FONT)"))) << rich.toStdString();
    EXPECT_TRUE(rich.contains(QStringLiteral("Bar&nbsp;&quot;Zum&nbsp;Anker&quot;"))) << rich.toStdString();
}

// The cell paints plain text while other views use the HTML line. This ties the two together:
// whatever a text document reads from the HTML must equal KalenderZeilenText.
TEST(KalenderZeile, TheCellsTextIsWhatTheHtmlLineReads)
{
    // Inputs that HTML treats in its own way: blanks at the ends and in pairs, tabs, line breaks,
    // text that looks like an entity, and an empty payee.
    const QString faelle[] = {QStringLiteral("Miete"), QStringLiteral("  Müller & Söhne  "), QStringLiteral("<b>fett</b> \"zitiert\" 'einfach'"),
                              QStringLiteral("zwei  Blanks"), QStringLiteral("Tab\tund\t\tmehr"), QStringLiteral("Zeilen\r\numbruch\nweg"),
                              QStringLiteral("&amp; &#65; &x"), QStringLiteral("Kreditrate "), QString(), QStringLiteral("Ünïcödé €")};
    for (const QString& text : faelle)
        for (const double betrag : {-1234.5, 0.0, 987654.321}) {
            SCOPED_TRACE(text.toStdString());
            const TKalenderEintrag e{7, text, EintragArt::Buchung, QStringLiteral("Zweck"), 18, betrag};
            QTextDocument doc;
            doc.setHtml(controls::MiniHtmlToRichText(KalenderZeile(e), &controls::ZahlungsSymbolName));
            // toRawText keeps non-breaking blanks, which toPlainText would turn into ordinary
            // ones, so a difference in the kind of blank is noticed.
            QString gelesen = doc.toRawText();
            // The icon and the line break each stand in the document as one special character.
            // Neither belongs to the text the cell paints, so both are removed before comparing.
            gelesen.remove(QChar(QChar::ObjectReplacementCharacter));
            gelesen.remove(QChar(QChar::LineSeparator));
            EXPECT_EQ(KalenderZeilenText(e), gelesen);
        }
}

TEST(KalenderAnker, KindAndIdParseAndMalformedAnchorsGiveNothing)
{
    const QString anker = KalenderAnker({4711, QStringLiteral("Miete"), EintragArt::Termin, QStringLiteral("Mai: 2024"), 18, -700});
    // The kind comes first as one digit, then the ID up to the colon: kind 4 and ID 4711 give
    // 44711. The purpose holds a colon too, so only the first one may separate ID and hint.
    EXPECT_EQ(anker, QStringLiteral("44711:Miete -700,00 € Mai: 2024"));
    EXPECT_EQ(GetAnchorArt(anker), 4);
    EXPECT_EQ(GetAnchorID(anker), 4711);
    EXPECT_EQ(AnkerHinweis(anker), QStringLiteral("Miete -700,00 € Mai: 2024"));
    // In turn: nothing at all, a kind that is no digit, no ID, an ID with letters, and no colon.
    for (const char* schlecht : {"", "x12:a", "4:a", "4ab:c", "412"}) {
        SCOPED_TRACE(schlecht);
        const QString a = QString::fromLatin1(schlecht);
        // One of the two may still parse; an anchor counts only when kind and ID are both other
        // than 0.
        EXPECT_FALSE(GetAnchorArt(a) && GetAnchorID(a));
    }
}

TEST(KalenderAnker, IconsByKind)
{
    // Several kinds share a picture. 9 and 39 are kinds without one and give -1.
    const std::pair<int, int> faelle[] = {{1, 10}, {2, 14}, {10, 18}, {11, 18}, {36, 18}, {38, 18}, {12, 16},
                                          {13, 16}, {35, 16}, {37, 16}, {34, 85}, {9, -1}, {39, -1}};
    for (const auto& [art, icon] : faelle) {
        EXPECT_EQ(ArtToImageIndex(art), icon) << art;
        // Every kind's picture is drawn, and "no icon" is no picture.
        EXPECT_EQ(controls::ZahlungsSymbolAdresse(icon).startsWith(QLatin1String("data:image/png;base64,")), icon >= 0) << art;
    }
}

// One cell inside a host widget. The host is its Qt parent and deletes it, so the raw pointer
// needs no cleanup. The clock is fixed because the cell colours today differently, and index 17 is
// the number the cell must report in its messages.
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
    // Qt holds back the resize events of hidden widgets. With the host shown, each resize below
    // reaches the cell at once and its lines are up to date for the next check.
    host.show();
    tag->SetMonat(5);
    tag->SetDatum(toDayNumber(QDate(2024, 5, 20)));
    // An unsent order is dropped on entry, so it takes no part in the line count or the overflow
    // either.
    tag->AddEintrag(1, QStringLiteral("Auftrag"), EintragArt::Auftrag, QString(), -1, -5);
    EXPECT_TRUE(tag->Eintraege().isEmpty());
    tag->AddEintrag(2, QStringLiteral("Eins"), EintragArt::Buchung, QString(), -1, -5);
    EXPECT_FALSE(tag->MehrAngezeigt());
    ASSERT_EQ(tag->Zeilen().size(), 1u);
    EXPECT_EQ(tag->Zeilen()[0].Icon, -1);
    // These twelve carry icon 18 and the first entry has none, so counting lines by icon counts
    // exactly these.
    for (int i = 0; i < 12; ++i)
        tag->AddEintrag(10 + i, QStringLiteral("Zeile"), EintragArt::Termin, QString(), 18, -1);
    EXPECT_TRUE(tag->MehrAngezeigt());
    // The cell holds the lines that can show, every one when it grows.
    const auto mitBild = [this] {
        int n = 0;
        for (const TFrameKalenderTag::TZeile& z : tag->Zeilen())
            n += z.Icon == 18 ? 1 : 0;
        return n;
    };
    const int zeilenHoehe = QFontMetrics(tag->font()).height();
    // The area must be filled at least as far as its height divided by the font height allows, yet
    // entries that cannot show get no line.
    EXPECT_GE(mitBild(), tag->ZeilenBereich().height() / zeilenHoehe);
    EXPECT_LT(mitBild(), 12);
    // The entries are not added again: resizing alone rebuilds the lines from those the cell
    // keeps, and the marker follows in both directions.
    tag->resize(140, 900);
    EXPECT_FALSE(tag->MehrAngezeigt());
    EXPECT_EQ(mitBild(), 12);
    tag->resize(140, 90);
    EXPECT_TRUE(tag->MehrAngezeigt());
    // Clearing must reset entries, lines and marker together, as a leftover line would point to an
    // entry that is gone.
    tag->Clear();
    EXPECT_FALSE(tag->MehrAngezeigt());
    EXPECT_TRUE(tag->Eintraege().isEmpty());
    EXPECT_TRUE(tag->Zeilen().empty());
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
    // The cases rank the rules: lying outside the month beats being a Saturday, and selection
    // swaps the weekday colours, so the number takes the background colour and the background the
    // number's.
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
        // The cell is reused, so the selection of an earlier case is taken back before the new
        // date is set.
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
    // The number follows the cell's size without growing in step with it: 30 pixels in a cell 30
    // wide, 100 in one of 400 by 300.
    EXPECT_EQ(tag->TageszahlPixel(), 30);
    tag->resize(400, 300);
    EXPECT_EQ(tag->TageszahlPixel(), 100);
}

TEST_F(KalenderTagZelle, ClicksAndAnchorsBecomeMessages)
{
    host.resize(200, 200);
    host.show();
    tag->SetMonat(5);
    // 30 April in a grid for May makes this a day outside the month, which the double-click below
    // depends on.
    tag->SetDatum(toDayNumber(QDate(2024, 4, 30)));
    tag->AddEintrag(4711, QStringLiteral("Miete"), EintragArt::Termin, QString(), 18, -700);
    QSignalSpy waehlen(tag, &TFrameKalenderTag::TagWaehlen);
    QSignalSpy oeffnen(tag, &TFrameKalenderTag::EintragOeffnen);
    // The point lies below the only entry line, so the click concerns the day and not the entry.
    QTest::mouseClick(tag, Qt::LeftButton, {}, QPoint(100, 60));
    ASSERT_EQ(waehlen.size(), 1);
    // The message carries the cell's index and a flag that is 1 only when the calendar should move
    // to that day's month.
    EXPECT_EQ(waehlen.at(0).at(0).toInt(), 17);
    EXPECT_EQ(waehlen.at(0).at(1).toInt(), 0);
    // A double-click on a day outside the month moves there; inside it only selects.
    QTest::mouseDClick(tag, Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(waehlen.last().at(1).toInt(), 1);
    // The day is now selected and lies inside the month, so a double-click has nothing left to
    // report.
    tag->SetFokus(true);
    tag->SetDatum(toDayNumber(QDate(2024, 5, 2)));
    waehlen.clear();
    QTest::mouseDClick(tag, Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_TRUE(waehlen.isEmpty());

    // Calls the handler directly, without a mouse: the anchor is taken apart again into the ID and
    // kind it was built from.
    tag->AnkerKlick(KalenderAnker(tag->Eintraege().first()));
    ASSERT_EQ(oeffnen.size(), 1);
    EXPECT_EQ(oeffnen.at(0).at(0).toInt(), 4711);
    EXPECT_EQ(oeffnen.at(0).at(1).toInt(), EintragArt::Termin);
    // A malformed anchor is ignored.
    tag->AnkerKlick(QStringLiteral("Miete"));
    EXPECT_EQ(oeffnen.size(), 1);
}

TEST_F(KalenderTagZelle, ABusyDayPaintsItsFirstLinesAsTheRichTextLabelShowedThem)
{
    host.resize(400, 400);
    host.show();
    // Wide enough for every line: a longer one ends with an ellipsis (below).
    tag->resize(260, 116);
    tag->SetMonat(5);
    tag->SetDatum(toDayNumber(QDate(2024, 5, 28)));
    struct Zeile {
        int art, icon;
        const char* text;
        double betrag;
    };
    // Mixes kinds, signs and icons, with and without a picture, so that colour, italics and text
    // offset all occur among the first lines.
    const Zeile zeilen[] = {{EintragArt::Buchung, -1, "Supermarkt", -45.2},    {EintragArt::Termin, 18, "Miete Wohnung", -700},
                            {EintragArt::Vorlaeufig, 14, "Stadtwerke", -81.5}, {EintragArt::Buchung, 10, "Gehalt", 2450},
                            {EintragArt::Kredit, -1, "Kreditrate Girokonto", -512.34}, {EintragArt::Vorlaeufig, -1, "Bar", 20}};
    for (int i = 0; i < 15; ++i) {
        const Zeile& z = zeilen[i % 6];
        // Subtracting i makes the amounts differ without changing a sign: the smallest positive
        // one, 20, comes up at i = 5 and 11 and becomes 15 and 9.
        tag->AddEintrag(100 + i, QString::fromUtf8(z.text), z.art, QStringLiteral("Zweck"), z.icon, z.betrag - i);
    }
    // The first lines in the entries' order, as many as the height holds, and the marker.
    const std::vector<TFrameKalenderTag::TZeile>& gemalt = tag->Zeilen();
    // At least five lines are needed for the comparison to cover most of the patterns above, and
    // fewer than fifteen to show that the rest were left out.
    ASSERT_GE(gemalt.size(), 5u);
    ASSERT_LT(gemalt.size(), 15u);
    // The last line reaches or passes the lower edge, so no gap is left where another line could
    // have begun.
    EXPECT_GE(gemalt.back().Rechteck.bottom(), tag->ZeilenBereich().bottom());
    for (size_t i = 0; i < gemalt.size(); ++i) {
        const TKalenderEintrag& e = tag->Eintraege()[int(i)];
        EXPECT_EQ(gemalt[i].Text, KalenderZeilenText(e)) << i;
        // Each line keeps the index of its entry, which leads from a painted line back to its
        // data.
        EXPECT_EQ(gemalt[i].Eintrag, int(i));
        EXPECT_EQ(gemalt[i].Icon, e.Icon) << i;
        EXPECT_EQ(gemalt[i].Kursiv, e.Art == EintragArt::Vorlaeufig) << i;
        EXPECT_EQ(gemalt[i].Rot, e.Betrag < 0) << i;
    }
    EXPECT_TRUE(tag->MehrAngezeigt());

    // Pixel for pixel as the widgets drew the whole day, unselected and selected.
    for (const bool fokus : {false, true}) {
        SCOPED_TRACE(fokus ? "selected" : "unselected");
        tag->SetFokus(fokus);
        // Built anew in each round, after the selection is set, and removed from the host when the
        // round ends.
        TLabelZelle alt(*tag, &host);
        EXPECT_EQ(alt.m_mehr, tag->MehrAngezeigt());
        const QImage neu = tag->grab().toImage(), vorher = alt.grab().toImage();
        const auto [anders, groesste] = Unterschied(neu, vorher);
        // Both pictures are saved only on a difference, so that a failure can be looked at.
        if (anders > 0) {
            neu.save(QDir::temp().filePath(QStringLiteral("kalendertag_neu.png")));
            vorher.save(QDir::temp().filePath(QStringLiteral("kalendertag_alt.png")));
        }
        EXPECT_EQ(anders, 0) << "largest difference " << groesste;
    }
}

TEST_F(KalenderTagZelle, ALinesTextOpensItsEntryShowsItsHintAndIsRememberedForThePopup)
{
    host.resize(400, 400);
    host.show();
    tag->resize(200, 200);
    tag->SetMonat(5);
    tag->SetDatum(toDayNumber(QDate(2024, 5, 2)));
    tag->AddEintrag(4711, QStringLiteral("Miete"), EintragArt::Termin, QStringLiteral("Mai"), 18, -700);
    tag->AddEintrag(815, QStringLiteral("Gehalt"), EintragArt::Buchung, QString(), -1, 2450);
    // The lines are accessed by index below, so a wrong count must stop the test here.
    ASSERT_EQ(tag->Zeilen().size(), 2u);
    // A reference into the cell's own list: it holds only as long as no entry is added and the
    // cell is not resized.
    const TFrameKalenderTag::TZeile& miete = tag->Zeilen()[0];
    // Six pixels past the start of the text is within its first letters, and TextX already allows
    // for the icon before it.
    const QPoint aufMiete(int(miete.TextX) + 6, int(miete.Rechteck.center().y()));
    // Same height but 10 pixels from the right edge: on the line, yet past the end of its text.
    // Only the text itself counts as a link.
    const QPoint hinterMiete(tag->width() - 10, aufMiete.y());
    const QPoint aufGehalt(int(tag->Zeilen()[1].TextX) + 6, int(tag->Zeilen()[1].Rechteck.center().y()));
    const QString ankerMiete = KalenderAnker(tag->Eintraege()[0]);
    EXPECT_EQ(tag->AnkerBei(aufMiete), ankerMiete);
    EXPECT_EQ(tag->AnkerBei(aufGehalt), KalenderAnker(tag->Eintraege()[1]));
    EXPECT_TRUE(tag->AnkerBei(hinterMiete).isEmpty());
    EXPECT_TRUE(tag->AnkerBei(QPoint(aufMiete.x(), tag->height() - 5)).isEmpty());

    QSignalSpy schweben(tag, &TFrameKalenderTag::HoverAnker);
    QSignalSpy oeffnen(tag, &TFrameKalenderTag::EintragOeffnen);
    QTest::mouseMove(tag, aufMiete);
    ASSERT_FALSE(schweben.isEmpty());
    EXPECT_EQ(schweben.last().at(0).toString(), ankerMiete);
    EXPECT_EQ(tag->cursor().shape(), Qt::PointingHandCursor);
    // The tooltip event is sent by hand, which avoids waiting for the hover delay.
    QHelpEvent hilfe(QEvent::ToolTip, aufMiete, tag->mapToGlobal(aufMiete));
    QApplication::sendEvent(tag, &hilfe);
    EXPECT_EQ(QToolTip::text(), AnkerHinweis(ankerMiete));
    QTest::mouseMove(tag, hinterMiete);
    // Leaving the text is reported as an empty anchor, so a listener can drop the entry it
    // remembered.
    EXPECT_TRUE(schweben.last().at(0).toString().isEmpty());
    EXPECT_NE(tag->cursor().shape(), Qt::PointingHandCursor);

    // A left click on the text opens the entry; beside the text, or with the right button, nothing opens.
    QTest::mouseClick(tag, Qt::LeftButton, {}, aufMiete);
    ASSERT_EQ(oeffnen.size(), 1);
    EXPECT_EQ(oeffnen.at(0).at(0).toInt(), 4711);
    EXPECT_EQ(oeffnen.at(0).at(1).toInt(), EintragArt::Termin);
    QTest::mouseClick(tag, Qt::LeftButton, {}, hinterMiete);
    QTest::mouseClick(tag, Qt::RightButton, {}, aufGehalt);
    // Pressed on one line and let go on another opens neither.
    QTest::mousePress(tag, Qt::LeftButton, {}, aufMiete);
    // The release decides together with the press: both must fall on the same entry. The unchanged
    // count below also covers the two clicks before this one.
    QTest::mouseRelease(tag, Qt::LeftButton, {}, aufGehalt);
    EXPECT_EQ(oeffnen.size(), 1);
    QTest::mouseClick(tag, Qt::LeftButton, {}, aufGehalt);
    ASSERT_EQ(oeffnen.size(), 2);
    EXPECT_EQ(oeffnen.at(1).at(0).toInt(), 815);
    EXPECT_EQ(oeffnen.at(1).at(1).toInt(), EintragArt::Buchung);
}

// A payee longer than the cell is not cut off mid-letter: the line ends with an ellipsis, its
// hint shows the whole entry, and a line that fits stays whole.
TEST_F(KalenderTagZelle, ALongLineEndsWithAnEllipsisAndItsHintShowsItWhole)
{
    host.resize(400, 400);
    host.show();
    // Narrow enough that the long payee cannot fit, while the short line beside it does.
    tag->resize(140, 116);
    tag->SetMonat(5);
    tag->SetDatum(toDayNumber(QDate(2024, 5, 3)));
    tag->AddEintrag(7, QStringLiteral("Allgemeine Versicherungsgesellschaft Beispielstadt"), EintragArt::Termin, QStringLiteral("Beitrag"), 18, -123.45);
    tag->AddEintrag(8, QStringLiteral("Bar"), EintragArt::Buchung, QString(), -1, 20);
    ASSERT_EQ(tag->Zeilen().size(), 2u);
    const TFrameKalenderTag::TZeile& lang = tag->Zeilen()[0];
    EXPECT_TRUE(lang.Text.endsWith(QChar(0x2026))) << lang.Text.toStdString();
    EXPECT_TRUE(lang.Text.startsWith(QStringLiteral("Allgemeine")));
    // The shortened text, ellipsis included, must end within the cell, measured from where the
    // text starts after the icon.
    EXPECT_LE(lang.TextX + QFontMetricsF(tag->font()).horizontalAdvance(lang.Text), tag->width());
    EXPECT_EQ(tag->Zeilen()[1].Text, KalenderZeilenText(tag->Eintraege()[1]));

    const QPoint auf(int(lang.TextX) + 6, int(lang.Rechteck.center().y()));
    QHelpEvent hilfe(QEvent::ToolTip, auf, tag->mapToGlobal(auf));
    QApplication::sendEvent(tag, &hilfe);
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Allgemeine Versicherungsgesellschaft Beispielstadt"))) << QToolTip::text().toStdString();
    // The hint is built from the entry and not from the painted line, so the amount that the
    // ellipsis swallowed is still there.
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("-123,45")));

    // Wider, the whole line shows again.
    tag->resize(600, 116);
    // Reads the lines afresh, because the resize rebuilt them and the earlier reference may no
    // longer hold.
    EXPECT_EQ(tag->Zeilen()[0].Text, KalenderZeilenText(tag->Eintraege()[0]));
}
