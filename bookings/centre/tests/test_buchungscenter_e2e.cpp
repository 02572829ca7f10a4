// The booking centre end to end on the sample database, on the program's own wiring: opened by
// deferred command 8, by the bar button's command and by the start page's action; editing in the
// docked details form, splitting, multi-editing and leaving with unsaved details.
#include "../../tests/ProgrammAmBeispiel.h"
#include "testsupport/Lesbarkeit.h"
#include "app/CompositionRoot.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "platform/Clock.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/centre/frmBuchungsDetails.h"
#include "bookings/centre/frmSplittbuchungsassistent.h"
#include "bookings/centre/uSplittTeile.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "data/database/uDzoDatabase.h"
#include "entities/settings/uObjUser.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

using namespace px;
using namespace px::bookings;
using namespace px::shell;

namespace {

using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

constexpr int kGiro = 1;

// Runs the script on the split assistant when it shows, then finishes it.
class SplittAssistentSkript : public QObject {
public:
    explicit SplittAssistentSkript(std::function<void(TFormSplittbuchungen&)> skript) : m_skript(std::move(skript))
    {
        qApp->installEventFilter(this);
    }
    ~SplittAssistentSkript() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* a = qobject_cast<TFormSplittbuchungen*>(o);
        if (!a || e->type() != QEvent::Show)
            return false;
        m_skript(*a);
        QMetaObject::invokeMethod(
            a,
            [a] {
                a->btnFertig->click();
                if (a->isVisible())
                    a->reject();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(TFormSplittbuchungen&)> m_skript;
};

class BuchungscenterE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        // The sample runs up to the day it was built: the page's default period is that year.
        const double letzte = Wert(QStringLiteral("SELECT MAX(Valuta) FROM Buchung WHERE Standort = 3")).toDouble();
        heute = dateFromDayNumber(letzte);
        platform::setFixedNow(QDateTime(heute, QTime(18, 0)));
    }
    QDate heute;
    TFormBuchungscenter* UeberBefehlAcht()
    {
        w->RunMenuCommand(8, kGiro);
        return FormBuchungscenter();
    }
    // The details form's field of that name, typed into as a user does.
    void Tippe(const char* feld, const QString& text)
    {
        TFormBuchungsDetails* d = FormBuchungsDetails();
        ASSERT_NE(d, nullptr);
        // Docked: the fields live in the form's panel inside the centre.
        auto* e = d->PanelForm->findChild<QLineEdit*>(QString::fromLatin1(feld));
        ASSERT_NE(e, nullptr) << feld;
        // Focus changes (leaving a field ends its autocomplete) need an active window.
        QWidget* fenster = e->window();
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    QList<int> listenIds(TFormBuchungscenter* f)
    {
        QList<int> ids;
        for (int r = 0; r < f->DBGridBuchungsliste->DataModel()->rowCount(); ++r)
            ids << f->DBGridBuchungsliste->BuchungIDAn(r);
        return ids;
    }
    void Klicke(TFormBuchungscenter* f, int buchungId)
    {
        TBuchungslisteGrid* g = f->DBGridBuchungsliste;
        const int row = int(listenIds(f).indexOf(buchungId));
        ASSERT_GE(row, 0);
        g->scrollTo(g->DataModel()->index(row, 0));
        const int col = g->SpalteVon(QStringLiteral("gcolWertstellung"));
        const QRect r = g->visualRect(g->DataModel()->index(row, std::max(0, col)));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
};

} // namespace

TEST_F(BuchungscenterE2E, DeferredCommandEightOpensTheCentreOnTheGiroAccount)
{
    TFormBuchungscenter* f = UeberBefehlAcht();
    ASSERT_NE(f, nullptr) << "command 8 opens the booking centre";
    EXPECT_EQ(TObjHistory::Instance().PageName(), QStringLiteral("Buchungscenter"));
    EXPECT_EQ(f->KontoID(), kGiro);
    EXPECT_EQ(AktuellesKonto(), kGiro);
    EXPECT_TRUE(f->PanelForm->isVisible());
    EXPECT_EQ(f->cbAuswahl->text(), Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 1")).toString());
    const QList<int> ids = listenIds(f);
    ASSERT_FALSE(ids.isEmpty());
    // This year's bookings of the account (the page's default period), newest focused.
    const double jahresanfang = toDayNumber(QDate(heute.year(), 1, 1));
    for (int id : ids) {
        EXPECT_EQ(Wert(QStringLiteral("SELECT KontoID FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(), kGiro);
        EXPECT_GE(Wert(QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble(), jahresanfang);
    }
    EXPECT_EQ(f->FokusBuchungID(), ids.last());
    EXPECT_TRUE(boxes->requests().isEmpty());
    // The details panel with a booking, for the picture.
    Klicke(f, ids.at(ids.size() / 2));
    QTest::keyClick(f->DBGridBuchungsliste, Qt::Key_Return);
    EXPECT_TRUE(f->DetailsSichtbar());
    w->resize(1400, 900);
    QCoreApplication::processEvents();
    Grab(w.get(), QStringLiteral("buchungscenter-konto.png"));
}

TEST_F(BuchungscenterE2E, TheBarButtonsCommandOpensTheDefaultAccountOrAllAccounts)
{
    // Several accounts and no default account: the notice (closed when it shows), then all accounts.
    int hinweise = 0;
    QTimer schliesser;
    schliesser.setInterval(0);
    QObject::connect(&schliesser, &QTimer::timeout, [&] {
        if (auto* info = qobject_cast<TFormMPInfo*>(QApplication::activeModalWidget()); info && info->isVisible()) {
            ++hinweise;
            info->done(mrOk);
        }
    });
    schliesser.start();
    EXPECT_TRUE(DispatchCommand(QStringLiteral("btnBuchungscenter")));
    EXPECT_EQ(hinweise, 1);
    TFormBuchungscenter* f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->KontoID(), 0);
    EXPECT_EQ(f->BerichtID(), 20);
    // With a default account it opens on that account.
    ObjUser().SetDefaultKontoBuchungsC(Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 2")).toString());
    EXPECT_TRUE(DispatchCommand(QStringLiteral("mBuchungsCenter")));
    ASSERT_EQ(FormBuchungscenter(), f);
    EXPECT_EQ(f->KontoID(), 2);
    // The start page's account click reaches the same page.
    RunMainAction(action::ShowBuchungscenter, kGiro);
    EXPECT_EQ(FormBuchungscenter()->KontoID(), kGiro);
}

// The steps below edit through the booking details form and the split assistant.
TEST_F(BuchungscenterE2E, EditingAmountCategoryAndPurposeShiftsTheLaterBalances)
{
    TFormBuchungscenter* f = UeberBefehlAcht();
    ASSERT_NE(f, nullptr);
    const QList<int> ids = listenIds(f);
    ASSERT_GT(ids.size(), 3);
    const int id = ids.at(1);
    Klicke(f, id);
    QTest::keyClick(f->DBGridBuchungsliste, Qt::Key_Return);
    const double betrag = Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble();
    const double standDanach = Wert(QStringLiteral("SELECT Stand FROM Buchung WHERE BuchungID = %1").arg(ids.last())).toDouble();
    Tippe("EditBetrag", QStringLiteral("-12,34"));
    Tippe("EditKategorie", QStringLiteral("Restaurant"));
    Tippe("EditVzweck1", QStringLiteral("Im Test bearbeitet"));
    QTest::mouseClick(FormBuchungsDetails()->btnOk, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble(), -12.34);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Kategorie1 FROM Buchung WHERE BuchungID = %1").arg(id)).toString(), QStringLiteral("Restaurant"));
    EXPECT_TRUE(Wert(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE BuchungID = %1").arg(id)).toString().startsWith(QStringLiteral("Im Test bearbeitet")));
    const qint64 diff = std::llround(-12.34 * 100) - std::llround(betrag * 100);
    EXPECT_EQ(std::llround(Wert(QStringLiteral("SELECT Stand FROM Buchung WHERE BuchungID = %1").arg(ids.last())).toDouble() * 100),
              std::llround(standDanach * 100) + diff);
}

TEST_F(BuchungscenterE2E, ABookingSplitInThreeInTheAssistant)
{
    TFormBuchungscenter* f = UeberBefehlAcht();
    ASSERT_NE(f, nullptr);
    const int id = listenIds(f).at(2);
    Klicke(f, id);
    QTest::keyClick(f->DBGridBuchungsliste, Qt::Key_Return);
    TFormBuchungsDetails* d = FormBuchungsDetails();
    ASSERT_NE(d, nullptr);
    const double betrag = Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble();
    const double drittel = std::round(betrag / 3 * 100) / 100;
    // The assistant as the centre's split command opens it: a first part takes the whole amount; two
    // parts are set to a third each and "&Neu" adds the rest.
    int gezeigt = 0;
    auto skript = [&](TFormSplittbuchungen& a) {
        ++gezeigt;
        TSplittTeilListe& l = a.Teile();
        const int spalte = TSplittTeilListe::Spalte(QStringLiteral("BetragEUR"));
        ASSERT_EQ(l.Anzahl(), 1);
        l.setData(l.index(0, spalte), drittel);
        a.BerechneSumme();
        QTest::mouseClick(a.btnNeu, Qt::LeftButton);
        l.setData(l.index(1, spalte), drittel);
        a.BerechneSumme();
        QTest::mouseClick(a.btnNeu, Qt::LeftButton);
        EXPECT_TRUE(a.btnFertig->isEnabled());
        Grab(&a, QStringLiteral("splittassistent.png"));
        px::test::ExpectLesbar(&a, QStringLiteral("Splittassistent"));
    };
    SplittAssistentSkript s(skript);
    ASSERT_TRUE(ExecSplittbuchungen(true, id, *d->MemDataSplittbuchung, betrag));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1").arg(id)).toInt(), 3);
    EXPECT_EQ(std::llround(Wert(QStringLiteral("SELECT SUM(BetragEUR) FROM Buchung WHERE SplittID = %1").arg(id)).toDouble() * 100),
              std::llround(betrag * 100));
    EXPECT_EQ(Wert(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(), 1);
    // The centre shows the split parent with its parts in the details' split view.
    f->RefreshBuchungsliste(false, id);
    f->SelectDetailsTab(1);
    EXPECT_EQ(d->MemDataSplittbuchung->Anzahl(), 3);
    w->resize(1400, 900);
    QCoreApplication::processEvents();
    Grab(w.get(), QStringLiteral("buchungscenter.png"));
}

TEST_F(BuchungscenterE2E, TwoBookingsMultiEditedToOneCategory)
{
    TFormBuchungscenter* f = UeberBefehlAcht();
    ASSERT_NE(f, nullptr);
    const QList<int> ids = listenIds(f);
    Klicke(f, ids.at(0));
    f->SetPanels(true, false, false);
    TBuchungslisteGrid* g = f->DBGridBuchungsliste;
    const QRect r = g->visualRect(g->DataModel()->index(1, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    ASSERT_EQ(f->MarkierteBuchungIDs().size(), 2);
    Tippe("EditKategorie", QStringLiteral("Restaurant"));
    QTest::mouseClick(FormBuchungsDetails()->btnOk, Qt::LeftButton);
    for (int id : {ids.at(0), ids.at(1)})
        EXPECT_EQ(Wert(QStringLiteral("SELECT Kategorie1 FROM Buchung WHERE BuchungID = %1").arg(id)).toString(), QStringLiteral("Restaurant"));
}

TEST_F(BuchungscenterE2E, LeavingWithUnsavedDetailsAsksFirst)
{
    TFormBuchungscenter* f = UeberBefehlAcht();
    ASSERT_NE(f, nullptr);
    const int id = listenIds(f).at(1);
    Klicke(f, id);
    QTest::keyClick(f->DBGridBuchungsliste, Qt::Key_Return);
    const double betrag = Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble();
    Tippe("EditBetrag", QStringLiteral("-99,99"));
    // Answered "Nein": nothing is written.
    auto nein = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
    ScopedMsgBoxHandler antwort(nein);
    EXPECT_TRUE(DispatchCommand(QStringLiteral("btnKategorien")));
    ASSERT_FALSE(nein->requests().isEmpty());
    EXPECT_EQ(nein->requests().at(0).text, QStringLiteral("Möchten Sie die geänderten Daten vorher speichern?"));
    EXPECT_DOUBLE_EQ(Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble(), betrag);
}
