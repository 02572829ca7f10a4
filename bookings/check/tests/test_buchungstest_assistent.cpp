// The booking test wizard on the shared test database, the fetch through a fake of the send hooks
// (the outbox is another library's): the account page, the result lines, the day panels with their
// links and escaped bank texts, a line's link collapsing a deleted booking, the automatic repair
// with its progress window above 5 links closed again, and the end of the run writing the fetch date back.
// Saves build/screens/buchungstest.png.
#include "bookings/check/frmBuchungTest.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "platform/Clock.h"
#include "shell/commands/uHilfe.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

constexpr int K = db::OnlineGiro;
double D(int tag) { return toDayNumber(QDate(2024, 12, tag)); }
const double kGrenze = D(15) + 0.5;

struct Assistent : TestDbFixture {
    // Counts up over all fetches of a test, so the inserted turnovers get the ids 701, 702 and so
    // on without clashing.
    int umsaetze = 0;
    void SetUp() override
    {
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2025, 1, 10), QTime(9, 0)));
        exec(QStringLiteral("DELETE FROM Buchung WHERE KontoID = %1").arg(K));
        exec(QStringLiteral("UPDATE KontoIntern SET LUAbfrage = %1, LUAbfrageCount = 4, OnlineZeitraum = 90, Bankkontostand = 500, OnlineZugang = 3 "
                            "WHERE KontoID = %2")
                 .arg(kGrenze, 0, 'f', 6)
                 .arg(K));
        shell::ShellDienste().QueueKontoAbfrage = [](int, bool) { return true; };
        // Every successful fetch delivers these three: one that can match a booking, one with
        // markup and an ampersand in its payee, and one past the boundary of 15.12. The result
        // table numbers them 0, 1 and 2, as in "Umsatz=add1".
        shell::ShellDienste().SendAusgangskorb = [this] {
            Umsatz(-20, D(3), "Laden");
            Umsatz(-7, D(4), "<b>Kiosk</b> & Co");
            Umsatz(-5, D(16), "Nach dem Abruf");
            return true;
        };
    }
    void TearDown() override
    {
        // The send hook holds a pointer to this fixture, which is destroyed after the test, so it
        // must not stay installed.
        shell::ShellDienste().QueueKontoAbfrage = {};
        shell::ShellDienste().SendAusgangskorb = {};
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    void Umsatz(double betrag, double tag, const char* empf)
    {
        const int id = 700 + ++umsaetze;
        // Each text carries the table name, the opening bracket and the id column; the statement
        // supplies the rest, so both tables receive the same row. Booking day and value day are
        // the same here.
        for (const char* t : {"Eingangskorb (EkID", "EingangskorbTemp (TmpId"})
            exec(QStringLiteral("INSERT INTO %1, KontoId, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, Betrag, Waehrung, VZweckA, VZweckB) "
                                "VALUES (%2, %3, 102, %4, %4, '%5', %6, 'EUR', 'Zweck', '')")
                     .arg(QString::fromLatin1(t))
                     .arg(id)
                     .arg(K)
                     .arg(tag, 0, 'f', 6)
                     .arg(QString::fromUtf8(empf))
                     .arg(betrag, 0, 'f', 2));
        // Fills the columns only the working table has. EkId can simply copy TmpId because both
        // rows were inserted under one id.
        exec(QStringLiteral("UPDATE EingangskorbTemp SET EkId = TmpId, HasChanged = 0, Umbuchen = 0, Splitten = 0, SpUmBuchId = 0, KategorieId1 = 0, "
                            "Kategorie1 = 'Keine', MwstSatz = 0, EmpfAdressId = 0 WHERE TmpId = %1")
                 .arg(id));
    }
    // Unlike the turnovers, the id is taken as given, and one day serves as both value day and
    // booking day.
    static void Buchung(int id, double betrag, double tag, const char* empf)
    {
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, Verwendungszweck1bis8, "
                            "KategorieID1, Kategorie1, Standort, Status, SplittID, Art, SammlerGUID, EmpfAdressId) "
                            "VALUES (%1, %2, %3, %4, %4, 'EUR', '%5', 'Zweck', 0, 'Keine', 3, 0, 0, 0, '', 0)")
                 .arg(id)
                 .arg(K)
                 .arg(betrag, 0, 'f', 2)
                 .arg(tag, 0, 'f', 6)
                 .arg(QString::fromUtf8(empf)));
    }
    // The lines of the day panels: payee shown and link text.
    static QStringList Zeilen(const TFormBuchungTest& dlg)
    {
        // Shows the payee in full, not the shortened label text. The link is listed only while the
        // label shows one, so a line without a visible link ends after the bar.
        QStringList out;
        for (const TBPTag* t : dlg.Tage) {
            out << t->label1->text();
            for (const TBPEinzelBuchung* z : t->Zeilen)
                out << QStringLiteral("  %1 | %2").arg(z->Empfaenger, z->lblAktion->text().isEmpty() ? QString() : z->Aktion);
        }
        return out;
    }
};

TEST_F(Assistent, ResultPageDayPanelsAndLinks)
{
    // Pairs with the fetched turnover of -20 on the same day; the second booking has no
    // counterpart and has to be offered for deletion.
    Buchung(5001, -20, D(3), "Laden");
    Buchung(5002, -33, D(5), "Weg");
    TFormBuchungTest dlg;
    dlg.show();
    ASSERT_GT(dlg.CBKto->count(), 0);
    EXPECT_TRUE(shell::HilfeSeite(QString(), dlg.objectName()).endsWith(QLatin1String("hilfe_FormBuchungTest.htm")));
    EXPECT_FALSE(dlg.KeineOnlineKonten);
    dlg.WaehleKonto(K);
    // Moving to the second page runs the fetch and the comparison, so the engine and the result
    // lines exist only from here on.
    ASSERT_TRUE(dlg.NextPage());
    ASSERT_NE(dlg.Engine(), nullptr);
    EXPECT_TRUE(dlg.LabelPunkt1->text().startsWith(QStringLiteral("1.Die Kontoumsätze des Kontos: Online-Giro wurden erfolgreich abgerufen!")));
    EXPECT_TRUE(dlg.LabelPunkt2->text().contains(QLatin1String("MDbeheben")));
    EXPECT_TRUE(dlg.AutoBehebenOffen);
    // Day panels are not built until the details are asked for.
    EXPECT_TRUE(dlg.Tage.isEmpty());

    dlg.LabelTextResultAnchorClick(dlg.LabelPunkt2, QStringLiteral("Details"));
    // The late turnover on 16.12. has no link of its own, as it is repaired through the one on the
    // boundary day.
    EXPECT_EQ(Zeilen(dlg), (QStringList{"Dienstag, 03.12.2024", "  Laden | ", "Mittwoch, 04.12.2024", "  <b>Kiosk</b> & Co | <a href\"Umsatz=add1\">Ins Konto übernehmen</a>",
                                        "Donnerstag, 05.12.2024", "  Weg | <a href\"Buchung=del5002\">Aus Konto löschen</a>", "Sonntag, 15.12.2024",
                                        "  GRENZTAG | <a href=\"Grenztag\">Ab Grenztag reparieren</a>", "Montag, 16.12.2024", "  Nach dem Abruf | "}));
    const TBPEinzelBuchung* kiosk = dlg.Tage[1]->Zeilen[0];
    EXPECT_EQ(kiosk->lblEmpfaenger->textFormat(), Qt::PlainText) << "bank text shown as text";
    // The text the label really shows, checked apart from Aktion; it has the equals sign after
    // href that an anchor needs to be clickable.
    EXPECT_EQ(kiosk->lblAktion->text(), QStringLiteral("<a href=\"Umsatz=add1\">Ins Konto übernehmen</a>"));
    // The folder must exist first, since saving an image does not create it.
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    dlg.grab().save(QStringLiteral(PX_SCREENS_DIR "/buchungstest.png"));

    // A deleted booking's line collapses and loses its link; the row is in order.
    TBPEinzelBuchung* weg = dlg.Tage[2]->Zeilen[0];
    // The click has to reach the database as well as the line, so the booking's row is counted
    // below.
    weg->LinkKlick(QStringLiteral("Buchung=del5002"));
    EXPECT_EQ(weg->height(), 1);
    EXPECT_TRUE(weg->Aktion.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID = 5002")).toInt(), 0);

    // The boundary link takes the late turnover over and keeps the old fetch date for the end.
    dlg.LabelTextResultAnchorClick(dlg.Tage[3]->Zeilen[0]->lblAktion, QStringLiteral("Grenztag"));
    EXPECT_TRUE(dlg.Engine()->LUAbfrageZuruecksetzen);
    // The answer has to be queued before Finish, which asks whether the rest should be repaired.
    Answers({mrYes});
    ASSERT_TRUE(dlg.Finish()) << "the open take-over is repaired on request";
    // One from the boundary link and one from the repair in Finish; the deleted booking leaves no
    // such row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1 AND Art = 19").arg(K)).toInt(), 2);
    // Frees the engine, so nothing may be read from Engine() after this. Date and inbox are
    // checked in the database instead.
    dlg.Abschliessen();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT LUAbfrage FROM KontoIntern WHERE KontoID = %1").arg(K)).toDouble(), kGrenze);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE KontoId = %1").arg(K)).toInt(), 0);
}

TEST_F(Assistent, AutomaticRepairAboveFiveLinksShowsProgressAndKeepsTheNewFetchDate)
{
    // Amounts -1 to -6 on 6.12. to 11.12. meet no fetched turnover on the same day, so all six
    // become deletions.
    for (int i = 0; i < 6; ++i)
        Buchung(5001 + i, -1.0 - i, D(6 + i), "Weg");
    TFormBuchungTest dlg;
    dlg.show();
    dlg.WaehleKonto(K);
    ASSERT_TRUE(dlg.NextPage());
    dlg.LabelTextResultAnchorClick(dlg.LabelPunkt2, QStringLiteral("MDbeheben"));
    EXPECT_TRUE(dlg.LetzteReparatur.ok);
    // Three take-overs and six deletions, well above the five links from which the progress window
    // is used; the take-overs are the first to run.
    EXPECT_EQ(dlg.LetzteReparatur.erledigt.size(), 9);
    EXPECT_EQ(dlg.LetzteReparatur.erledigt.first(), QStringLiteral("Umsatz=add0"));
    EXPECT_EQ(dlg.LetzteReparatur.erledigt.last(), QStringLiteral("Buchung=del5006"));
    EXPECT_EQ(shell::Fortschrittsanzeige(), nullptr) << "closed after the run";
    EXPECT_FALSE(dlg.Engine()->LUAbfrageZuruecksetzen) << "a boundary turnover was repaired automatically";
    EXPECT_FALSE(dlg.AutoBehebenOffen);
    EXPECT_FALSE(dlg.Engine()->Fehler);
    dlg.Abschliessen();
    // As the full repair does not ask for the old date, the one set for the fetch stays: the fixed
    // time less the 90 days of the account.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT LUAbfrage FROM KontoIntern WHERE KontoID = %1").arg(K)).toDouble(), nowDayNumber() - 90);
}

TEST_F(Assistent, WheelScrollsTheDayPanelsByAQuarterCarryingTheRest)
{
    // One booking a day gives enough panels to overflow the small window. Those of 1.12. and 2.12.
    // lie before the first fetched turnover and are not compared.
    for (int i = 0; i < 12; ++i)
        Buchung(5100 + i, -10 - i, D(1 + i), "Laden");
    TFormBuchungTest dlg;
    dlg.resize(640, 420);
    dlg.show();
    dlg.WaehleKonto(K);
    ASSERT_TRUE(dlg.NextPage());
    dlg.LabelTextResultAnchorClick(dlg.LabelPunkt2, QStringLiteral("Details"));
    // Lets the pending layout run, as the scroll range is not up to date before.
    QApplication::processEvents();
    QScrollBar* bar = dlg.ScrollBox1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100) << "the day panels must overflow the box";
    // Starts at the bottom, because forward turns scroll up; the 55 pixels used fit into the range
    // checked above, so no step is cut off at the end.
    bar->setValue(bar->maximum());
    const int start = bar->value();
    // Sends a real wheel event to the viewport, so the wizard's own handling is tested on the way
    // and not just MausRad.
    const auto rad = [&](int delta) {
        QWidget* ziel = dlg.ScrollBox1->viewport();
        QWheelEvent e(QPointF(10, 10), ziel->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(ziel, &e);
    };
    // One notch forward scrolls 30 pixels up; two half-steps of 50 move 12 and then 13 with the rest carried.
    rad(120);
    // 120 / 4 is 30 with nothing left over.
    EXPECT_EQ(bar->value(), start - 30);
    rad(50);
    // 50 / 4 is 12 with a rest of 2, which is kept for the next turn.
    EXPECT_EQ(bar->value(), start - 42);
    rad(50);
    // 50 plus the kept 2 makes 52, and 52 / 4 is 13, so the two half-steps together move the same
    // 25 pixels as a single turn of 100.
    EXPECT_EQ(bar->value(), start - 55);
    rad(-120);
    // Backwards moves down by the same 30 pixels, from 55 above the start to 25.
    EXPECT_EQ(bar->value(), start - 25);
    dlg.Abschliessen();
}

// Needs no database, so it runs without the fixture.
TEST(BuchungstestZeile, LongTextsAreShortenedWithDots)
{
    const QFont f;
    const QFontMetrics fm(f);
    const QString lang = QStringLiteral("Ein sehr langer Empfängername einer Bank");
    const QString k = Gekuerzt(lang, fm, 80);
    EXPECT_TRUE(k.endsWith(QLatin1String("...")));
    // The width limit covers the dots too, not only the text kept in front of them.
    EXPECT_LE(fm.horizontalAdvance(k), 80);
    // A text that already fits comes back unchanged and without dots.
    EXPECT_EQ(Gekuerzt(QStringLiteral("kurz"), fm, 80), QStringLiteral("kurz"));
    EXPECT_EQ(WochenTagText(D(22)), QStringLiteral("Sonntag, 22.12.2024"));
}

} // namespace
