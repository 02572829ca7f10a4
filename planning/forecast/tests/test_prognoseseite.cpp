// The forecast page's rules without widgets (double-click targets, heading, markers, printout), its two
// dialogs and the page itself on the shared test database with a fixed clock.
#include "planning/forecast/frmPrognoseDialoge.h"
#include "planning/forecast/frmPrognoseKontostand.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "platform/Clock.h"
#include "shell/commands/uArbeitsbereich.h"
#include "testsupport/TestDb.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QScatterSeries>
#include <QSet>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {
// Day numbers count days, so adding i to the result gives the date i days later; the printout test
// relies on this.
double T(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

// Sets just the fields the page's rules look at and leaves the rest of the row at its defaults.
// Z(day, 50, 4) is a row with a balance of 50 that belongs to schedule 4.
TPrognoseZeile Z(double valuta, double stand, int terminId, int kursiv = 0)
{
    TPrognoseZeile z;
    z.Valuta = valuta;
    z.StandEUR = stand;
    z.TerminID = terminId;
    z.kursiv = kursiv;
    return z;
}
} // namespace

TEST(PrognoseSeitenregeln, DoubleClickHeadingAndMarkers)
{
    // A negative terminId stands for a loan account and a positive one for a schedule, the same
    // signs the forecast gives its rows.
    struct Fall {
        int terminId, kursiv;
        TPrognoseZiel ziel;
    } faelle[] = {
        {0, 0, TPrognoseZiel::Nichts},      // balance, tax, interest and plain bookings
        {0, 2, TPrognoseZiel::Buchungen},   // a provisional booking
        {-7, 0, TPrognoseZiel::Kreditkonto}, {12, 0, TPrognoseZiel::Zahlung},
    };
    // The pair is written into the failure message, since the line number is the same for all
    // cases.
    for (const Fall& f : faelle)
        EXPECT_EQ(DoppelklickZiel(f.terminId, f.kursiv), f.ziel) << f.terminId << " " << f.kursiv;
    EXPECT_EQ(PrognoseUeberschrift(QStringLiteral("Alle Konten"), 12, 0), QStringLiteral("    Finanzprognose: Alle Konten (Zeitraum: Heute +12 Monate)"));
    // Minus one month switches the heading to the end date, and the blanks in front of the account
    // name are trimmed so that the indent is not doubled.
    EXPECT_EQ(PrognoseUeberschrift(QStringLiteral("    Girokonto"), -1, T(2025, 3, 1)), QStringLiteral("    Finanzprognose: Girokonto (bis: 01.03.2025 )"));

    // Rows 0 and 3 have no schedule, rows 1 and 2 share schedule 4, and the balances run from 0 to
    // 100.
    const std::vector<TPrognoseZeile> zeilen{Z(T(2025, 1, 15), 100, 0), Z(T(2025, 2, 1), 50, 4), Z(T(2025, 3, 1), 0, 4), Z(T(2025, 12, 31), 2, 0)};
    // The balance row clicked: grey markers on every row without a schedule, the red one on it.
    auto m = PrognoseMarker(zeilen, {0}, 0, 0);
    // Rows 0 and 3 give two grey markers; the red one for row 0 is added after them, which makes
    // three and puts it at index 2.
    ASSERT_EQ(m.size(), 3u);
    EXPECT_FALSE(m[0].rot);
    EXPECT_FALSE(m[1].rot);
    EXPECT_TRUE(m[2].rot);
    EXPECT_EQ(m[1].text, QStringLiteral("31.12.2025"));
    // Two selected rows: red ones only.
    m = PrognoseMarker(zeilen, {1, 3}, 3, 4);
    // With several rows selected, the focus row 3 and schedule 4 passed here are ignored;
    // otherwise rows 1 and 2 would bring grey markers too.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_TRUE(m[0].rot && m[1].rot);
    EXPECT_TRUE(PrognoseMarker(zeilen, {}, 0, 0).empty());
    // The radius is ten pixels expressed in balance units: a spread of 100 over a height of 200
    // gives 5.
    EXPECT_DOUBLE_EQ(MarkerRadius(zeilen, 200), 100 * 10 / 200.0);
    EXPECT_EQ(MarkerRadius({Z(1, 5, 0), Z(2, 5, 0)}, 200), 0.0);
}

namespace {
// Fixes the clock at 15 January 2025, 10:30, and removes all schedules, so a forecast holds just
// the balance and what a test adds itself.
struct PrognoseSeite : test::TestDbFixture {
    void SetUp() override
    {
        // The clock is fixed before the base class sets up the database, so whatever reads the
        // time during setup already gets the fixed day.
        platform::setFixedNow(QDateTime(QDate(2025, 1, 15), QTime(10, 30)));
        TestDbFixture::SetUp();
        exec(QStringLiteral("DELETE FROM Termine"));
    }
    void TearDown() override
    {
        TestDbFixture::TearDown();
        // Without the reset, the fixed day would leak into tests that run later in the same
        // process.
        platform::resetClock();
    }
    // Reads the stored flag from the database instead of the dialog, which lets a test tell a
    // toggled account from a saved one.
    static int Anzeigen(int konto) { return scalar(QStringLiteral("SELECT Anzeigen FROM KontoIntern WHERE KontoID = %1").arg(konto)).toInt(); }
};
} // namespace

// Clicks toggle the flag in the dialog only; "Ok" stores, skipping an account deleted meanwhile.
TEST_F(PrognoseSeite, AccountSetDialog)
{
    // All flags start at 0, so each toggle below has a known result.
    exec(QStringLiteral("UPDATE KontoIntern SET Anzeigen = 0"));
    {
        TFormPrognoseKontenauswahl d;
        ASSERT_GT(d.Zeilen(), 2);
        for (int i = 0; i < d.Zeilen(); ++i)
            EXPECT_NE(d.KontoID(i), db::Punktekonto);
        // Two clicks on the same row cancel each other.
        d.Umschalten(0);
        d.Umschalten(0);
        EXPECT_FALSE(d.Angezeigt(0));
        d.Umschalten(1);
        // Row 0 is off and row 1 on at this point, so the check box has to follow the row toggled
        // last.
        EXPECT_TRUE(d.cbAnzeigen->isChecked());
        QTest::mouseClick(d.TransparentButton1, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(Anzeigen(d.KontoID(1)), 0);
    }
    TFormPrognoseKontenauswahl d;
    d.Umschalten(0);
    d.Umschalten(1);
    // Both ids are taken before the delete, because the checks after "Ok" look the accounts up in
    // the database by id.
    const int weg = d.KontoID(1), bleibt = d.KontoID(0);
    exec(QStringLiteral("DELETE FROM KontoIntern WHERE KontoID = %1").arg(weg));
    QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Anzeigen(bleibt), 1);
    // Storing must not bring the deleted account back as a new row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KontoIntern WHERE KontoID = %1").arg(weg)).toInt(), 0);
}

TEST_F(PrognoseSeite, DateDialogTakesTodayForNoDate)
{
    TformInputDatum d;
    EXPECT_EQ(d.DateZukunft->text(), QStringLiteral("15.01.2025"));
    // 31 February does not exist; Return still accepts the dialog, and the date falls back to
    // today.
    d.DateZukunft->setText(QStringLiteral("31.02.2025"));
    QTest::keyClick(d.DateZukunft, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Datum(), T(2025, 1, 15));
    // Day and month may be typed without leading zeros.
    d.DateZukunft->setText(QStringLiteral("1.6.2026"));
    EXPECT_EQ(d.Datum(), T(2026, 6, 1));
}

// A date in the past ends the forecast today; "Bearbeiten" needs more than the balance row.
TEST_F(PrognoseSeite, PeriodsHeadingAndWorkArea)
{
    TFormPrognoseKontostand seite;
    seite.resize(900, 700);
    int hinweise = 0;
    // Counting in place of the usual notice keeps a message from opening and shows how often it
    // would have appeared.
    seite.Prognose().Hinweis = [&] { ++hinweise; };
    // Passing 0 months results in the default of 12, and the heading names all accounts although
    // an account id is passed.
    seite.ShowPage(db::Festgeld, 0);
    EXPECT_EQ(seite.Monate(), 12);
    // No schedule: the notice once per show.
    EXPECT_EQ(hinweise, 1);
    EXPECT_EQ(seite.PanelUeberschrift->text(), QStringLiteral("    Finanzprognose: Alle Konten (Zeitraum: Heute +12 Monate)"));
    // The ampersand, which marks the shortcut in a menu caption, must not reach the heading.
    seite.KontoWaehlen(db::Festgeld, QStringLiteral("&Festgeld"));
    EXPECT_EQ(seite.PanelUeberschrift->text(), QStringLiteral("    Finanzprognose: Festgeld (Zeitraum: Heute +12 Monate)"));
    ASSERT_EQ(seite.Modell->rowCount(), 1);
    // Returns true when the element is missing, so that the check for a disabled entry fails
    // instead of passing by accident.
    const auto bearbeiten = [] {
        for (const auto& e : shell::TObjArbeitsbereich::Instance().Elements())
            if (e.Anchor == QLatin1String("mDblClick"))
                return e.Enabled;
        return true;
    };
    EXPECT_FALSE(bearbeiten());
    // Takes the place of the date dialog and answers with 1 December 2024, which lies before the
    // fixed today.
    seite.DatumDialog = [](double& tag) {
        tag = T(2024, 12, 1);
        return true;
    };
    seite.ZeitraumWaehlen(7);
    EXPECT_EQ(seite.EndDatum(), T(2025, 1, 15));
    EXPECT_EQ(seite.PanelUeberschrift->text(), QStringLiteral("    Finanzprognose: Festgeld (bis: 15.01.2025 )"));
    // For 15 January this period ends on the last day of the first quarter.
    seite.ZeitraumWaehlen(4);
    EXPECT_EQ(seite.EndDatum(), T(2025, 3, 31));
    // Cancelling the date dialog keeps the period.
    seite.DatumDialog = [](double&) { return false; };
    seite.ZeitraumWaehlen(7);
    EXPECT_EQ(seite.EndDatum(), T(2025, 3, 31));
    // All balances equal: markers of radius 0.
    EXPECT_EQ(seite.Radius(), 0.0);

    // The chosen set after "Ok" of the account dialog; nothing after "Abbrechen".
    exec(QStringLiteral("UPDATE KontoIntern SET Anzeigen = (KontoID = %1 OR KontoID = %2)").arg(db::Giro).arg(db::Sparbuch));
    seite.KontenDialog = [] { return false; };
    seite.SpezielleAuswahl();
    EXPECT_EQ(seite.Prognose().Auswahl, db::Festgeld);
    seite.KontenDialog = [] { return true; };
    seite.SpezielleAuswahl();
    EXPECT_EQ(seite.Prognose().Auswahl, -1);
    EXPECT_TRUE(seite.PanelUeberschrift->text().startsWith(QStringLiteral("    Finanzprognose: Spezielle Auswahl")));
    // The expected sum comes straight from the database. The front row is today's balance, as
    // sorting by day and order of adding puts it first.
    const double erwartet = scalar(QStringLiteral("SELECT SUM(Kontostand) FROM KontoIntern WHERE Anzeigen = 1")).toDouble();
    EXPECT_NEAR(seite.Prognose().Zeilen().front().BetragEUR, erwartet, 0.001);
    EXPECT_TRUE(seite.LabelSaldo->text().startsWith(QStringLiteral("bis einschließlich: 31.03.2025   Summe: ")));
}

// A forecast of nothing but today's balance (no account chosen, no schedule) still shows its period
// on the date axis.
TEST_F(PrognoseSeite, AnEmptyForecastsAxisSpansItsPeriod)
{
    TFormPrognoseKontostand seite;
    seite.resize(900, 700);
    seite.Prognose().Hinweis = [] {};
    seite.ShowPage(db::Festgeld, 0);
    exec(QStringLiteral("UPDATE KontoIntern SET Anzeigen = 0"));
    seite.KontenDialog = [] { return true; };
    seite.SpezielleAuswahl();
    // With no account marked, the only row possible is the balance row, so the rows themselves
    // cannot give the axis a span.
    ASSERT_LE(seite.Prognose().Zeilen().size(), 1u);
    QDateTimeAxis* achse = nullptr;
    for (QAbstractAxis* a : seite.ChartPrognose->chart()->axes())
        if (auto* d = qobject_cast<QDateTimeAxis*>(a))
            achse = d;
    ASSERT_NE(achse, nullptr);
    EXPECT_EQ(achse->min().date(), QDate(2025, 1, 15));
    // The right end has to come from the chosen period and not from the last row's date, which
    // would be today.
    EXPECT_EQ(achse->max().date(), dateFromDayNumber(seite.EndDatum()));
}

// The date axis never shows the epoch, and its ticks name different days or months, however short
// the period.
TEST_F(PrognoseSeite, TheDateAxisNamesEachTickOnce)
{
    TFormPrognoseKontostand seite;
    QDateTimeAxis* achse = nullptr;
    for (QAbstractAxis* a : seite.ChartPrognose->chart()->axes())
        if (auto* d = qobject_cast<QDateTimeAxis*>(a))
            achse = d;
    ASSERT_NE(achse, nullptr);
    // The page was built but not shown, so this is the axis as the constructor leaves it.
    EXPECT_EQ(achse->min().date(), dateFromDayNumber(todayDayNumber())) << "before the forecast is computed";

    // Starting two days before New Year makes even the short periods cross a month and a year: two
    // days later it is 1 January 2007.
    const QDateTime von(QDate(2006, 12, 30), QTime());
    for (int tage : {1, 2, 20, 40, 62, 63, 100, 400, 3650}) {
        SCOPED_TRACE(tage);
        QDateTimeAxis x;
        DatumsAchseSetzen(x, von, von.addDays(tage));
        QStringList etiketten;
        // The labels are rebuilt from evenly spread ticks: tick i lies at a + (b - a) * i / (count
        // - 1), so three ticks over two days fall on day 0, 1 and 2.
        const qint64 a = x.min().toMSecsSinceEpoch(), b = x.max().toMSecsSinceEpoch();
        for (int i = 0; i < x.tickCount(); ++i)
            etiketten << QLocale(QLocale::German).toString(QDateTime::fromMSecsSinceEpoch(a + (b - a) * i / (x.tickCount() - 1)), x.format());
        // A set drops repeated labels, so it is smaller than the list as soon as two ticks read
        // the same.
        EXPECT_EQ(QSet<QString>(etiketten.begin(), etiketten.end()).size(), etiketten.size()) << etiketten.join(QStringLiteral(", ")).toStdString();
        EXPECT_GE(x.tickCount(), 2);
    }
}

// The printout pages its rows under the title; read back from a PDF page.
TEST(PrognoseDruck, RowsPagedUnderTheTitle)
{
    std::vector<TPrognoseZeile> zeilen;
    for (int i = 0; i < 100; ++i) {
        TPrognoseZeile z = Z(T(2025, 1, 1) + i, 1000 - i, 0);
        z.Verwendungszweck = QStringLiteral("Zeile %1").arg(i);
        z.BetragEUR = -1234.5;
        zeilen.push_back(z);
    }
    TPrognoseDruck druck(QStringLiteral("Finanzprognose: Alle Konten"), zeilen);
    const QSizeF seite(800, 600); // 39 rows a page
    // A height of 600 holds 42 lines of 14 points, three of them for title, blank line and heads.
    // The remaining 39 rows a page spread 100 rows over 3 pages.
    EXPECT_EQ(druck.SeitenZahl(seite), 3);
    EXPECT_EQ(druck.SeitenZahl(QSizeF(800, 6000)), 1);
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("druck.pdf"));
    {
        // At 72 dots per inch and without margins, one painter unit is one point, so the page
        // matches the size given to MaleSeite. The enclosing block ends painter and writer, which
        // completes the PDF before it is read.
        QPdfWriter w(datei);
        w.setResolution(72);
        w.setPageSize(QPageSize(QSizeF(800, 600), QPageSize::Point));
        w.setPageMargins({});
        QPainter p(&w);
        druck.MaleSeite(p, 1, seite);
    }
    QProcess pdf;
    // Needs the pdftotext program on the path; "-layout" keeps the columns side by side and "-"
    // writes to standard output.
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    ASSERT_TRUE(pdf.waitForFinished(20000));
    const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
    // Page index 1 is printed as "Seite 2" and holds rows 39 to 77; rows 38 and 78 are the
    // neighbours just outside it.
    EXPECT_TRUE(text.contains(QStringLiteral("Finanzprognose: Alle Konten (Seite 2)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Zeile 39")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zeile 77")));
    EXPECT_FALSE(text.contains(QStringLiteral("Zeile 38 ")));
    EXPECT_FALSE(text.contains(QStringLiteral("Zeile 78")));
    EXPECT_TRUE(text.contains(QStringLiteral("-1.234,50")));
}
