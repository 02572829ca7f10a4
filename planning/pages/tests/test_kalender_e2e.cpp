// End to end on the sample database through the program's own wiring: the calendar from its menu
// item shows the month's bookings, the schedules' next dates and the loan's instalment, selects a day
// into the day view and moves by month.
#include "platform/Clock.h"
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "base/NumberDate.h"
#include "planning/tests/PdfAusgabe.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "planning/pages/frmFrameKalenderTag.h"
#include "planning/pages/frmTerminkalender.h"
#include "shell/commands/uProgrammbefehle.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include "shell/pdf/PdfExport.h"
#include <QTemporaryDir>
#include <QProcess>
#include <cmath>

using namespace px;
using namespace px::planning;
using px::bookings::e2e::Wert;

namespace {

class KalenderE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    TFormTerminKalender* Oeffnen()
    {
        const shell::TCommandSource quelle = shell::TProgrammbefehle::Instance().FindComponent(QStringLiteral("mZahlungskalender"));
        EXPECT_EQ(shell::ExecuteProgrammbefehl(quelle), shell::TCommandResult::Ran);
        QApplication::processEvents();
        return FormTerminKalender();
    }
    static QList<TKalenderEintrag> Alle(TFormTerminKalender* k, int art)
    {
        QList<TKalenderEintrag> out;
        for (int i = 1; i <= KalenderTage; ++i)
            for (const TKalenderEintrag& e : k->Tag(i)->Eintraege())
                if (e.Art == art)
                    out << e;
        return out;
    }
};

} // namespace

TEST_F(KalenderE2E, TheMonthShowsBookingsSchedulesAndTheLoanAndTheDayViewFollowsTheSelection)
{
    // The sample runs up to the day it was built; the loan was paid out on the first of that month.
    const QDate gebaut = dateFromDayNumber(Wert(QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE Standort = 3")).toDouble());
    const QDate heute(gebaut.year(), gebaut.month(), 1);
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    TFormTerminKalender* k = Oeffnen();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->pnlFormWindow->isVisible());
    const QString titel = germanLocale().toString(heute, QStringLiteral("MMMM yyyy"));
    EXPECT_EQ(k->TitelText(), titel);
    EXPECT_EQ(dateFromDayNumber(k->ErsterTag()).dayOfWeek(), 1);
    EXPECT_EQ(dateFromDayNumber(k->Tag(k->SelectedIndex())->Datum()), heute);

    // Every booking of the six weeks but unsent orders and split parts, each on its value date.
    const int buchungen = Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Valuta >= %1 AND Valuta < %2 AND SplittID = 0 AND Standort <> 1")
                                   .arg(k->ErsterTag())
                                   .arg(k->ErsterTag() + KalenderTage))
                              .toInt();
    ASSERT_GT(buchungen, 0);
    EXPECT_EQ(Alle(k, EintragArt::Buchung).size() + Alle(k, EintragArt::Vorlaeufig).size(), buchungen);
    // Each schedule due within the grid stands on its next date.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT TerminID, NextTermin FROM Termine WHERE SplittID = 0 AND Turnus > 0 AND NextTermin >= %1 AND NextTermin < %2"
                                 " AND (LetzteAusfuehrung IS NULL OR LetzteAusfuehrung = 0) AND (EndDatum IS NULL OR EndDatum = 0 OR EndDatum >= NextTermin)")
                      .arg(k->ErsterTag())
                      .arg(k->ErsterTag() + KalenderTage));
    q->Open();
    ASSERT_GT(q->GetDataSet()->RecordCount(), 0);
    for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r) {
        const int id = q->GetDataSet()->FieldAt(r, 0).AsInteger();
        const TFrameKalenderTag* tag = k->Tag(k->GetIndexByDate(q->GetDataSet()->FieldAt(r, 1).AsFloat()));
        ASSERT_NE(tag, nullptr) << id;
        bool gefunden = false;
        for (const TKalenderEintrag& e : tag->Eintraege())
            gefunden = gefunden || (e.Art == EintragArt::Termin && e.ID == id);
        EXPECT_TRUE(gefunden) << id;
    }
    // The loan paid out this month: its first instalment from the current account, its repayment.
    const int kredit = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp = 304 AND KreditFPlanId > 0")).toInt();
    const QList<TKalenderEintrag> kredite = Alle(k, EintragArt::Kredit);
    ASSERT_FALSE(kredite.isEmpty());
    for (const TKalenderEintrag& e : kredite)
        EXPECT_EQ(e.ID, kredit);

    // A click on a cell with entries selects it; the day view lists them with their purposes.
    int ziel = 0;
    for (int i = 1; i <= KalenderTage && !ziel; ++i)
        if (i != k->SelectedIndex() && k->Tag(i)->ImMonat() && k->Tag(i)->Eintraege().size() >= 2)
            ziel = i;
    ASSERT_GT(ziel, 0);
    QTest::mouseClick(k->Tag(ziel), Qt::LeftButton, {}, QPoint(3, k->Tag(ziel)->ZeilenBereich().bottom() - 1));
    QApplication::processEvents();
    EXPECT_EQ(k->SelectedIndex(), ziel);
    EXPECT_TRUE(k->Tag(ziel)->Ausgewaehlt());
    EXPECT_EQ(k->TagesEintraege().size(), k->Tag(ziel)->Eintraege().size());
    if (!k->TagesAnsichtSichtbar())
        k->lbShowTagClick();
    EXPECT_TRUE(k->TagesAnsichtSichtbar());

    // By month and back: the selected day is kept.
    QTest::mouseClick(k->btnMonthNext, Qt::LeftButton);
    EXPECT_EQ(k->TitelText(), germanLocale().toString(heute.addMonths(1), QStringLiteral("MMMM yyyy")));
    QTest::mouseClick(k->btnMonthPrev, Qt::LeftButton);
    EXPECT_EQ(k->TitelText(), titel);
    EXPECT_EQ(k->SelectedIndex(), ziel);
    QApplication::processEvents();
    px::bookings::e2e::Grab(w.get(), QStringLiteral("kalender.png"));

    // The work area's PDF lists the month's entries, read back.
    {
        const QString text = px::planning::test::PdfAusgabeAlsText([k] { k->OnAnchor(QStringLiteral("mPdfAusgabe")); });
        const QList<QStringList> zeilen = k->DruckZeilen();
        ASSERT_FALSE(zeilen.isEmpty());
        EXPECT_TRUE(text.contains(QStringLiteral("Empfänger/Auftragg."))) << text.left(400).toStdString();
        EXPECT_TRUE(text.contains(zeilen.first().at(0)));
        EXPECT_TRUE(text.contains(zeilen.last().at(2)));
    }

    // The pointer on a booking's line is what the popup's "Bearbeiten" opens; the popup opens on the
    // cell, and a click on the line opens the booking in the booking centre.
    TFrameKalenderTag* tag = nullptr;
    QPoint aufZeile;
    TKalenderEintrag buchung;
    for (int i = 1; i <= KalenderTage && !tag; ++i)
        for (const TFrameKalenderTag::TZeile& z : k->Tag(i)->Zeilen()) {
            const TKalenderEintrag& e = k->Tag(i)->Eintraege()[z.Eintrag];
            if (e.Art == EintragArt::Buchung && z.Rechteck.bottom() < k->Tag(i)->ZeilenBereich().bottom()) {
                tag = k->Tag(i);
                aufZeile = QPoint(int(z.TextX) + 4, int(z.Rechteck.center().y()));
                buchung = e;
                break;
            }
        }
    ASSERT_NE(tag, nullptr);
    QTest::mouseMove(tag, aufZeile);
    EXPECT_EQ(k->HoverAnker(), KalenderAnker(buchung));
    QContextMenuEvent menue(QContextMenuEvent::Mouse, aufZeile, tag->mapToGlobal(aufZeile));
    QApplication::sendEvent(tag, &menue);
    EXPECT_TRUE(k->ElPopupMenuTag->isVisible());
    k->ElPopupMenuTag->close();
    QTest::mouseClick(tag, Qt::LeftButton, {}, aufZeile);
    QApplication::processEvents();
    ASSERT_NE(bookings::FormBuchungscenter(), nullptr);
    EXPECT_EQ(bookings::FormBuchungscenter()->FokusBuchungID(), buchung.ID);
    EXPECT_EQ(bookings::FormBuchungscenter()->KontoID(), Wert(QStringLiteral("SELECT KontoID FROM Buchung WHERE BuchungID = %1").arg(buchung.ID)).toInt());
}

TEST_F(KalenderE2E, MonthAndYearStepsClipTheDayAndADoubleClickOutsideTheMonthMovesThere)
{
    TFormTerminKalender* k = Oeffnen();
    ASSERT_NE(k, nullptr);
    const auto gewaehlt = [k] { return dateFromDayNumber(k->Tag(k->SelectedIndex())->Datum()); };
    struct Fall {
        const char* name;
        QDate von;
        int monate, jahre;
        QDate nach;
    };
    const Fall faelle[] = {{"31 January to February of a common year", QDate(2007, 1, 31), 1, 0, QDate(2007, 2, 28)},
                           {"31 January to February of a leap year", QDate(2008, 1, 31), 1, 0, QDate(2008, 2, 29)},
                           {"29 February a year on", QDate(2008, 2, 29), 0, 1, QDate(2009, 2, 28)},
                           {"31 March back a month", QDate(2007, 3, 31), -1, 0, QDate(2007, 2, 28)},
                           {"December forward", QDate(2007, 12, 15), 1, 0, QDate(2008, 1, 15)},
                           {"January a year back", QDate(2007, 1, 15), 0, -1, QDate(2006, 1, 15)}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        k->SetDatum(toDayNumber(f.von));
        if (f.monate)
            k->NaechsterMonat(f.monate);
        else
            k->NaechstesJahr(f.jahre);
        EXPECT_EQ(gewaehlt(), f.nach);
    }
    // The selected cell in the previous month: the next month is built from the shown month, on its day.
    k->SetDatum(toDayNumber(QDate(2007, 4, 10)));
    QTest::mouseClick(k->Tag(1), Qt::LeftButton, {}, QPoint(3, 3));
    QApplication::processEvents();
    EXPECT_EQ(gewaehlt(), QDate(2007, 3, 26));
    k->NaechsterMonat(1);
    EXPECT_EQ(gewaehlt(), QDate(2007, 5, 26));
    EXPECT_EQ(k->TitelText(), QStringLiteral("Mai 2007"));
    // A double-click on a day of the displayed month only selects it; outside it moves the grid there.
    QTest::mouseDClick(k->Tag(10), Qt::LeftButton, {}, QPoint(3, 3));
    QApplication::processEvents();
    EXPECT_EQ(k->TitelText(), QStringLiteral("Mai 2007"));
    EXPECT_EQ(k->SelectedIndex(), 10);
    QTest::mouseDClick(k->Tag(42), Qt::LeftButton, {}, QPoint(3, 3));
    QApplication::processEvents();
    EXPECT_EQ(k->TitelText(), QStringLiteral("Juni 2007"));
    EXPECT_EQ(gewaehlt(), QDate(2007, 6, 10));
    // The title leads back to today.
    QTest::mouseClick(k->lblTitel, Qt::LeftButton);
    EXPECT_EQ(gewaehlt(), platform::now().date());
}
