// The online protocol page on the test database: the kept days, deleting rows, the newest row
// selected, the hint of the work area.
#include "online/protocol/frmOnlineHistory.h"
#include "testsupport/Lesbarkeit.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/Outldbgr.h"
#include "entities/online/uDzoOnlineHistory.h"
#include "entities/settings/uObjUser.h"
#include "platform/Clock.h"
#include "shell/global/uShellGlobals.h"
#include "testsupport/TestDb.h"

#include <QDir>
#include <QApplication>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

using namespace px;
using namespace px::online;

namespace {

struct Protokoll : test::TestDbFixture {

    void SetUp() override
    {
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        exec(QStringLiteral("DELETE FROM OnlineHistory"));
        // Rows 1, 10, 31 and 45 days old.
        int id = 0;
        for (int alter : {45, 31, 10, 1})
            exec(QStringLiteral("INSERT INTO OnlineHistory (ID, Datum, Konto, Aktion, MText, FehlerStatus) VALUES (%1, %2, 'Online-Giro', "
                                "'Umsatzabfrage', 'Es wurden %3 Umsätze abgerufen', '%4')")
                     .arg(++id)
                     .arg(todayDayNumber() - alter + 0.5)
                     .arg(alter)
                     .arg(alter == 10 ? QStringLiteral("Fehler") : QStringLiteral("Ok")));
    }
    void TearDown() override
    {
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    static int Anzahl() { return scalar(QStringLiteral("SELECT Count(*) FROM OnlineHistory")).toInt(); }
};

TEST_F(Protokoll, KeptDaysZeroOrUnsetKeepEveryRow)
{
    const struct {
        int tage, bleiben;
    } faelle[] = {{0, 4}, {-1, 4}, {60, 4}, {30, 2}, {5, 1}};
    for (const auto& f : faelle) {
        BereinigeOnlineProtokoll(f.tage);
        EXPECT_EQ(Anzahl(), f.bleiben) << f.tage;
    }
}

TEST_F(Protokoll, PageShowsNewestSelectedAndDeletesSelectedThenAll)
{
    ObjUser().SetOnlineProtokollTage(0);
    TFormOnlineHistory page;
    page.resize(900, 400);
    page.show();
    page.ShowPage();
    ASSERT_EQ(page.Zeilen(), 4);
    EXPECT_EQ(page.Ausgewaehlt(), QList<int>{4});
    EXPECT_EQ(page.TextIn(1, 5), QStringLiteral("Ok"));
    EXPECT_EQ(page.TextIn(2, 5), QStringLiteral("Fehler"));
#ifdef PX_SCREENS_DIR
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    EXPECT_TRUE(page.grab().save(QStringLiteral(PX_SCREENS_DIR "/onlineprotokoll.png")));
    px::test::ExpectLesbar(&page, QStringLiteral("Onlineprotokoll"));
#endif

    // Three rows: one question, three rows gone; No changes nothing.
    page.WaehleZeilen({0, 1, 2});
    Answers({mrNo});
    page.LoeschenSelektiert();
    EXPECT_EQ(Anzahl(), 4);
    Answers({mrYes});
    page.LoeschenSelektiert();
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Sollen die markierten Einträge gelöscht werden?"));
    EXPECT_EQ(Anzahl(), 1);
    EXPECT_EQ(page.Zeilen(), 1);

    page.WaehleZeilen({0});
    Answers({mrYes});
    page.LoeschenAlles();
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Sollen wirklich alle Einträge gelöscht werden?"));
    EXPECT_EQ(Anzahl(), 0);
    EXPECT_EQ(page.Zeilen(), 0);
    // Nothing selected: no question.
    Answers({});
    page.LoeschenSelektiert();
    EXPECT_TRUE(boxes->requests().isEmpty());
}

TEST_F(Protokoll, TheOnlineCentreButtonShowsAsCurrentWhileThePageIs)
{
    QWidget haupt;
    auto* knopf = new QPushButton(QStringLiteral("Onlinecenter"), new QWidget(&haupt));
    knopf->setObjectName(QStringLiteral("btnAusgangskorb"));
    QWidget* vorher = shell::MainWindow();
    shell::SetMainWindow(&haupt);
    QPointer<TFormOnlineHistory> page = new TFormOnlineHistory;
    page->ShowPage();
    EXPECT_TRUE(knopf->font().underline());
    frmOnlineHistory::destroyForm();
    EXPECT_FALSE(knopf->font().underline());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
    delete page.data();
    shell::SetMainWindow(vorher);
}

TEST_F(Protokoll, OpeningThePageDropsRowsBeyondTheKeptDays)
{
    ObjUser().SetOnlineProtokollTage(30);
    TFormOnlineHistory page;
    page.ShowPage();
    EXPECT_EQ(page.Zeilen(), 2);
    EXPECT_EQ(Anzahl(), 2);
}

TEST_F(Protokoll, SortOrderComesBackAndTheStandardViewDropsIt)
{
    ObjUser().SetOnlineProtokollTage(0);
    {
        TFormOnlineHistory page;
        page.ShowPage();
        // "Fehlerstatus": ascending puts the one "Fehler" row first, a second click turns it round.
        page.SortiereNach(4);
        EXPECT_EQ(page.IdIn(0), 3);
        page.SortiereNach(4);
        EXPECT_EQ(page.IdIn(3), 3);
        page.SortierungSpeichern();
    }
    TFormOnlineHistory page;
    page.ShowPage();
    EXPECT_EQ(page.griddxOnlineHistory->SortState(4), 2);
    EXPECT_EQ(page.IdIn(3), 3);
    // The newest entry is selected whatever the order.
    EXPECT_EQ(page.Ausgewaehlt(), QList<int>{4});
    page.ArbeitsbereichClick(QStringLiteral("NoSorting"));
    EXPECT_EQ(page.griddxOnlineHistory->SortState(4), 0);
    EXPECT_EQ(page.IdIn(0), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sort FROM TableSort WHERE Tabelle='OnlineHistory'")).toInt(), 0);
}

TEST_F(Protokoll, ColumnDroppedOnTheGroupFieldGroupsWithHeadRows)
{
    ObjUser().SetOnlineProtokollTage(0);
    TFormOnlineHistory page;
    page.resize(900, 400);
    page.show();
    page.ShowPage();
    EXPECT_EQ(page.GruppierFeld->text(), QStringLiteral(" Ziehen Sie einen Spaltenkopf in diesen Bereich, um nach dieser Spalte zu gruppieren!"));
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-pennox-gridspalte"), "4");
    QDragEnterEvent hinein(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.GruppierFeld, &hinein);
    EXPECT_TRUE(hinein.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.GruppierFeld, &drop);
    ASSERT_EQ(page.Gruppe(), 4);
    ASSERT_EQ(page.Zeilen(), 6);
    EXPECT_EQ(page.Eintraege(), 4);
    EXPECT_EQ(page.TextIn(0, 2), QStringLiteral("Fehlerstatus: Fehler (1)"));
    EXPECT_EQ(page.IdIn(1), 3);
    EXPECT_EQ(page.TextIn(2, 2), QStringLiteral("Fehlerstatus: Ok (3)"));
    EXPECT_TRUE(page.GruppierFeld->text().contains(QStringLiteral("Fehlerstatus")));
    // Head rows are never deleted as entries.
    page.WaehleZeilen({0, 1, 2});
    EXPECT_EQ(page.Ausgewaehlt(), QList<int>{3});
    Answers({mrYes});
    page.LoeschenSelektiert();
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Soll der markierte Eintrag gelöscht werden?"));
    EXPECT_EQ(Anzahl(), 3);
    EXPECT_EQ(page.Zeilen(), 4);
    // A double click on the field ends the grouping.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.GruppierFeld, &dbl);
    EXPECT_EQ(page.Gruppe(), -1);
    EXPECT_EQ(page.Zeilen(), 3);
}

} // namespace
