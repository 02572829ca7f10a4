// The booking centre end to end on the sample database, on the program's own wiring: opened by
// deferred command 8, by the bar button's command and by the start page's action; editing in the
// docked details form, splitting, multi-editing and leaving with unsaved details.
#include "../../tests/ProgrammAmBeispiel.h"
#include "../../tests/DialogAntworten.h"
#include "testsupport/Lesbarkeit.h"
#include "app/CompositionRoot.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "platform/Clock.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/centre/frmBuchungsDetails.h"
#include "bookings/centre/frmSplittbuchungsassistent.h"
#include "bookings/centre/uSplittTeile.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "bookings/receipts/frmNeuerBeleg.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "entities/settings/uObjUser.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/dialogs/tests/DialogDriver.h"
#include "online/update/frmKontenauswahl.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/MenuWalk.h"

#include <QApplication>
#include <QHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

using namespace px;
using namespace px::bookings;
using namespace px::shell;

namespace {

using px::bookings::e2e::DialogAntworten;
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
    EXPECT_TRUE(UeberMenue(QStringLiteral("btnBuchungscenter")));
    EXPECT_EQ(hinweise, 1);
    TFormBuchungscenter* f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->KontoID(), 0);
    EXPECT_EQ(f->BerichtID(), 20);
    // With a default account it opens on that account.
    ObjUser().SetDefaultKontoBuchungsC(Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 2")).toString());
    EXPECT_TRUE(UeberMenue(QStringLiteral("mBuchungsCenter")));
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
    const double standDanach = Wert(QStringLiteral("SELECT %1 FROM Buchung WHERE BuchungID = %2").arg(entities::StandAusdruck()).arg(ids.last())).toDouble();
    Tippe("EditBetrag", QStringLiteral("-12,34"));
    Tippe("EditKategorie", QStringLiteral("Restaurant"));
    Tippe("EditVzweck1", QStringLiteral("Im Test bearbeitet"));
    QTest::mouseClick(FormBuchungsDetails()->btnOk, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble(), -12.34);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Kategorie1 FROM Buchung WHERE BuchungID = %1").arg(id)).toString(), QStringLiteral("Restaurant"));
    EXPECT_TRUE(Wert(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE BuchungID = %1").arg(id)).toString().startsWith(QStringLiteral("Im Test bearbeitet")));
    const qint64 diff = std::llround(-12.34 * 100) - std::llround(betrag * 100);
    EXPECT_EQ(std::llround(Wert(QStringLiteral("SELECT %1 FROM Buchung WHERE BuchungID = %2").arg(entities::StandAusdruck()).arg(ids.last())).toDouble() * 100),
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
    EXPECT_TRUE(UeberMenue(QStringLiteral("btnKategorien")));
    ASSERT_FALSE(nein->requests().isEmpty());
    EXPECT_EQ(nein->requests().at(0).text, QStringLiteral("Möchten Sie die geänderten Daten vorher speichern?"));
    EXPECT_DOUBLE_EQ(Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble(), betrag);
}

namespace {

// Chooses an entry of the centre's account menu as a user does: the chooser clicked, the entry clicked.
void WaehleKonto(TFormBuchungscenter* f, const QString& name)
{
    // The chooser ignores a click right after its menu closed (that click closed it).
    QTest::qWait(150);
    QTest::mouseClick(f->cbAuswahl, Qt::LeftButton);
    QMenu* m = f->PopupMenuKonten;
    ASSERT_TRUE(QTest::qWaitFor([m] { return m->isVisible(); }, 2000));
    QAction* eintrag = nullptr;
    QStringList da;
    for (QAction* a : m->actions()) {
        da << a->text();
        if (a->text() == name)
            eintrag = a;
    }
    ASSERT_NE(eintrag, nullptr) << name.toStdString() << " not in " << da.join(QLatin1Char('|')).toStdString();
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(eintrag).center());
    QCoreApplication::processEvents();
}

QString Geld(double v) { return QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', 2); }

} // namespace

// Leaving an account's list stores its layout in the account's view: the view keeps its account, so
// the list, its balance line and "Neue Buchung" stay on that account when the user comes back.
TEST_F(BuchungscenterE2E, AnAccountsViewKeepsItsAccountWhenTheUserLeavesAndComesBack)
{
    constexpr int kBargeld = 8;
    const QString bargeld = Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(kBargeld)).toString();
    // The sample's own view of the giro account, named otherwise than the account.
    const QString giro = QStringLiteral("Girokonto");
    ObjUser().SetDefaultKontoBuchungsC(bargeld);
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnBuchungscenter")), Qt::LeftButton);
    TFormBuchungscenter* f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->KontoID(), kBargeld);
    const int ansicht = f->BerichtID();
    // To the giro account and back, then away to the categories and back through the bar.
    WaehleKonto(f, giro);
    ASSERT_EQ(f->KontoID(), 1);
    WaehleKonto(f, bargeld);
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnKategorien")), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnBuchungscenter")), Qt::LeftButton);
    f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->BerichtID(), ansicht);
    EXPECT_EQ(f->KontoID(), kBargeld);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Konto FROM Berichte WHERE BerichtTyp = 3 AND BerichtTitel = 'Girokonto'")).toString(),
              QStringLiteral("(1)"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Konto FROM Berichte WHERE BerichtID = %1").arg(ansicht)).toString(), QStringLiteral("(%1)").arg(kBargeld));
    for (int id : listenIds(f))
        EXPECT_EQ(Wert(QStringLiteral("SELECT KontoID FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(), kBargeld);
    // The balance line sums this account's bookings alone.
    const double saldo = Wert(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND SplittID = 0 "
                                             "AND Valuta < %2").arg(kBargeld).arg(toDayNumber(heute.addDays(1))))
                             .toDouble();
    EXPECT_TRUE(f->LabelSaldo->text().endsWith(Geld(saldo) + QStringLiteral(" €"))) << f->LabelSaldo->text().toStdString();
    // "Neue Buchung" (Ctrl+N in the list) opens the receipt on the account shown.
    QString konto;
    DialogAntworten antworten([&](QDialog* d) {
        if (auto* beleg = qobject_cast<TFormNeuerBeleg*>(d)) {
            konto = beleg->FrameBeleg->dfKonto->text();
            d->reject();
            return true;
        }
        return false;
    });
    // In the active window, where the menu's Ctrl+N (a new data file) would take the key first.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w.get(); }, 2000));
    f->DBGridBuchungsliste->setFocus();
    QTest::keyClick(f->DBGridBuchungsliste, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(konto, bargeld);
    EXPECT_EQ(antworten.namen, QStringList{QStringLiteral("px::bookings::TFormNeuerBeleg")});
}

// An expense from the menu after the user chose the account in the centre's account menu: the
// centre lists it at once and its balance line counts it.
TEST_F(BuchungscenterE2E, TheMenusExpenseShowsOnTheAccountChosenInTheCentre)
{
    constexpr int kBargeld = 8;
    const QString bargeld = Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(kBargeld)).toString();
    ObjUser().SetDefaultKontoBuchungsC(bargeld);
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnBuchungscenter")), Qt::LeftButton);
    TFormBuchungscenter* f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    // To the sample's own view of the giro account and back.
    WaehleKonto(f, QStringLiteral("Girokonto"));
    ASSERT_EQ(f->KontoID(), kGiro);
    WaehleKonto(f, bargeld);
    ASSERT_EQ(f->KontoID(), kBargeld);
    // The account menu has closed: the window takes the focus back.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w.get(); }, 2000));
    DialogAntworten antworten([this](QDialog* d) {
        auto* beleg = qobject_cast<TFormNeuerBeleg*>(d);
        if (!beleg)
            return false;
        // The menu that opened it closes first: typing starts once the dialog has the focus.
        EXPECT_TRUE(QTest::qWaitFor([beleg] {
            beleg->activateWindow();
            return QApplication::activeWindow() == beleg;
        }, 2000));
        for (auto [feld, text] : {std::pair<QLineEdit*, QString>{beleg->FrameBeleg->dfEmpfaenger, QStringLiteral("Kiosk")},
                                  std::pair<QLineEdit*, QString>{beleg->FrameBeleg->dfBetrag, QStringLiteral("4,20")},
                                  std::pair<QLineEdit*, QString>{beleg->FrameBeleg->dfVerwendung, QStringLiteral("Zeitung")}}) {
            feld->setFocus();
            feld->selectAll();
            QTest::keyClicks(feld, text);
        }
        QTest::mouseClick(beleg->btnOK, Qt::LeftButton);
        if (beleg->isVisible()) {
            ADD_FAILURE() << "the receipt was refused: " << (boxes->requests().isEmpty() ? std::string() : boxes->requests().last().text.toStdString());
            beleg->reject();
        }
        return true;
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mAusgabe")));
    ASSERT_EQ(antworten.namen, QStringList{QStringLiteral("px::bookings::TFormNeuerBeleg")});
    const int id = Wert(QStringLiteral("SELECT Max(BuchungID) FROM Buchung WHERE KontoID = %1").arg(kBargeld)).toInt();
    ASSERT_EQ(std::llround(Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble() * 100), -420);
    EXPECT_TRUE(listenIds(f).contains(id));
    const double saldo = Wert(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND SplittID = 0 "
                                             "AND Valuta < %2").arg(kBargeld).arg(toDayNumber(heute.addDays(1))))
                             .toDouble();
    EXPECT_TRUE(f->LabelSaldo->text().endsWith(Geld(saldo) + QStringLiteral(" €"))) << f->LabelSaldo->text().toStdString();
}

// The balance line and the future balance of an online account with planned bookings and of an
// offline one, chosen in the centre's account menu.
TEST_F(BuchungscenterE2E, TheBalanceLineAndTheFutureBalanceOfTwoAccounts)
{
    constexpr int kBargeld = 8;
    ObjUser().SetDefaultKontoBuchungsC(Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(kBargeld)).toString());
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnBuchungscenter")), Qt::LeftButton);
    TFormBuchungscenter* f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    w->resize(1400, 900);
    const QString heuteText = heute.toString(QStringLiteral("dd.MM.yyyy"));
    const auto summe = [](const QString& sql) { return std::llround(Wert(sql).toDouble() * 100); };
    const auto fest = [](qint64 cents) { return QString::number(double(cents) / 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); };
    struct Fall {
        QString ansicht;
        int konto;
    };
    for (const Fall& fall : {Fall{QStringLiteral("Girokonto"), kGiro}, Fall{Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 8")).toString(), kBargeld}}) {
        SCOPED_TRACE(fall.ansicht.toStdString());
        WaehleKonto(f, fall.ansicht);
        ASSERT_EQ(f->KontoID(), fall.konto);
        QCoreApplication::processEvents();
        const bool online = Wert(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID = %1").arg(fall.konto)).toInt() > 0;
        const qint64 programm = summe(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(fall.konto));
        const qint64 bank = summe(QStringLiteral("SELECT Bankkontostand FROM KontoIntern WHERE KontoID = %1").arg(fall.konto));
        const qint64 geplant = summe(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID = %1 AND Standort = 2 AND SplittID = 0").arg(fall.konto));
        EXPECT_TRUE(f->LabelSaldo->text().endsWith(QStringLiteral("Saldo (") + heuteText + QStringLiteral("): ") + Geld(double(programm) / 100) + QStringLiteral(" €")))
            << f->LabelSaldo->text().toStdString();
        EXPECT_EQ(f->LabelSaldo->text().startsWith(QStringLiteral("Banksaldo")), online);
        // The planned bookings on top of the bank's balance (of the program's for an offline account).
        EXPECT_EQ(f->LabelkursiveSumme->toolTip(), QStringLiteral("Anstehende Buchungen: ") + fest(geplant) + QStringLiteral(" €"));
        EXPECT_EQ(f->LabelkursiveSumme->text(), QStringLiteral("Zukünftiger Saldo: ") + fest(geplant + (online ? bank : programm)) + QStringLiteral(" €"));
        if (online) {
            EXPECT_NE(geplant, 0);
        }
        Grab(w.get(), QStringLiteral("buchungscenter-saldo-%1.png").arg(fall.konto));
    }
}

// The close pictures in the corners of the details and infos panels: each hides its panel with a
// click, as the centre's own commands do, and the layout remembers it.
TEST_F(BuchungscenterE2E, TheClosePicturesHideTheDetailsAndTheInfos)
{
    ObjUser().SetDefaultKontoBuchungsC(Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 1")).toString());
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Wechseln zu"), QStringLiteral("Buchungen")}));
    TFormBuchungscenter* f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    f->SetPanels(true, true, false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->PanelBuchungsdetails->isVisible());
    ASSERT_TRUE(f->PanelBuchungsinfos->isVisible());
    ASSERT_NE(f->imgCloseDetails, nullptr);
    ASSERT_NE(f->imgCloseInfos, nullptr);
    EXPECT_EQ(f->imgCloseDetails->toolTip(), QStringLiteral("Buchungsdetails ausblenden"));
    EXPECT_EQ(f->imgCloseInfos->toolTip(), QStringLiteral("Infos ausblenden"));
    Grab(f->PanelForm, QStringLiteral("buchungscenter-schliessbilder.png"));

    QTest::mouseClick(f->imgCloseInfos, Qt::LeftButton);
    EXPECT_FALSE(f->InfosSichtbar());
    EXPECT_FALSE(f->PanelBuchungsinfos->isVisible());
    EXPECT_TRUE(f->PanelBuchungsdetails->isVisible());
    QTest::mouseClick(f->imgCloseDetails, Qt::LeftButton);
    EXPECT_FALSE(f->DetailsSichtbar());
    EXPECT_FALSE(f->PanelBuchungsdetails->isVisible());
    // Left and opened again from the menu, the centre keeps both panels hidden.
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Wechseln zu"), QStringLiteral("Startseite")}));
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Wechseln zu"), QStringLiteral("Buchungen")}));
    ASSERT_NE(FormBuchungscenter(), nullptr);
    EXPECT_FALSE(FormBuchungscenter()->DetailsSichtbar());
    EXPECT_FALSE(FormBuchungscenter()->InfosSichtbar());
}

// After an account update the open booking centre stands on the newest booking of its list.
TEST_F(BuchungscenterE2E, AfterAnAccountUpdateTheCentreStandsOnTheNewestBooking)
{
    ObjUser().SetDefaultKontoBuchungsC(Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 1")).toString());
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Wechseln zu"), QStringLiteral("Buchungen")}));
    TFormBuchungscenter* f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    const QList<int> ids = listenIds(f);
    ASSERT_GE(ids.size(), 3);
    // The newest as the list orders it: by value date, then by key.
    int neueste = 0;
    double neuesteValuta = -1;
    for (int id : ids) {
        const double v = Wert(QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble();
        if (v > neuesteValuta || (v == neuesteValuta && id > neueste)) {
            neuesteValuta = v;
            neueste = id;
        }
    }
    int aelter = 0;
    for (int id : ids)
        if (id != neueste && Wert(QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble() < neuesteValuta)
            aelter = id;
    ASSERT_GT(aelter, 0);
    Klicke(f, aelter);
    ASSERT_EQ(f->FokusBuchungID(), aelter);

    // The bar's "Aktualisieren": the giro account's query put into the online centre.
    shell::test::OnModal<online::TFormKontenauswahl>([](online::TFormKontenauswahl* d) {
        for (int i = 0; i < d->ChLiBxKonten->count(); ++i) {
            QListWidgetItem* item = d->ChLiBxKonten->item(i);
            item->setCheckState(item->data(Qt::UserRole).toInt() == kGiro ? Qt::Checked : Qt::Unchecked);
        }
        QTest::mouseClick(d->btnAusgangskorb, Qt::LeftButton);
    });
    shell::test::ModalCounter notiz(mrOk);
    QToolButton* knopf = w->findChild<QToolButton*>(QStringLiteral("btnKontenAbrufen"));
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(FormBuchungscenter(), f);
    EXPECT_EQ(f->FokusBuchungID(), neueste);
}

// A receipt dated the day of the list's first booking, from "Neue Buchung" in the side bar, and then
// that first booking deleted with Del: after each the list holds the account's bookings in their
// order, every running balance it shows is the sum of the account up to it (as a full recomputation
// leaves it), and the balance line the sum up to today.
TEST_F(BuchungscenterE2E, ABackDatedReceiptAndADeletionAtTheStartLeaveTheListsRunningBalancesWhole)
{
    // The sample's offline account with the most bookings.
    constexpr int kKarte = 3;
    ObjUser().SetDefaultKontoBuchungsC(Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(kKarte)).toString());
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnBuchungscenter")), Qt::LeftButton);
    TFormBuchungscenter* f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->KontoID(), kKarte);
    TBuchungslisteGrid* g = f->DBGridBuchungsliste;
    ASSERT_GE(g->DataModel()->rowCount(), 4);
    const auto pruefen = [&](const char* wann) {
        SCOPED_TRACE(wann);
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT BuchungID, Round(BetragEUR * 100), Valuta FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND "
                                     "SplittID = 0 ORDER BY Valuta, BuchungID")
                          .arg(kKarte));
        q->Open();
        QHash<int, qint64> stand;
        QList<int> reihe;
        qint64 summe = 0, heuteSumme = 0;
        for (TVXDataSet* d = q->GetDataSet(); !d->Eof(); d->Next()) {
            summe += std::llround(d->Field(1).AsFloat());
            stand.insert(d->Field(0).AsInteger(), summe);
            reihe << d->Field(0).AsInteger();
            if (d->Field(2).AsFloat() < toDayNumber(heute.addDays(1)))
                heuteSumme = summe;
        }
        QList<int> liste;
        for (int r = 0; r < g->DataModel()->rowCount(); ++r) {
            const int id = g->BuchungIDAn(r);
            if (!stand.contains(id))
                continue;
            liste << id;
            EXPECT_EQ(std::llround(g->FeldWert(r, QStringLiteral("Stand")) * 100), stand.value(id)) << "row " << r << ", booking " << id;
        }
        // The list's period is the end of the account: its rows are the account's last ones in order.
        ASSERT_FALSE(liste.isEmpty());
        EXPECT_EQ(liste, reihe.mid(reihe.size() - liste.size()));
        EXPECT_TRUE(f->LabelSaldo->text().endsWith(Geld(double(heuteSumme) / 100) + QStringLiteral(" €"))) << f->LabelSaldo->text().toStdString();
    };
    pruefen("before");

    const QDate tag = dateFromDayNumber(std::floor(g->FeldWert(0, QStringLiteral("Valuta"))));
    DialogAntworten antworten([&](QDialog* d) {
        auto* beleg = qobject_cast<TFormNeuerBeleg*>(d);
        if (!beleg)
            return false;
        EXPECT_TRUE(QTest::qWaitFor([beleg] {
            beleg->activateWindow();
            return QApplication::activeWindow() == beleg;
        }, 2000));
        for (auto [feld, text] : {std::pair<QLineEdit*, QString>{beleg->FrameBeleg->dfBetrag, QStringLiteral("12,34")},
                                  std::pair<QLineEdit*, QString>{beleg->FrameBeleg->dfDatum, tag.toString(QStringLiteral("dd.MM.yyyy"))}}) {
            feld->setFocus();
            feld->selectAll();
            QTest::keyClicks(feld, text);
            QTest::keyClick(feld, Qt::Key_Tab);
        }
        QTest::mouseClick(beleg->btnOK, Qt::LeftButton);
        if (beleg->isVisible()) {
            ADD_FAILURE() << "the receipt was refused: " << (boxes->requests().isEmpty() ? std::string() : boxes->requests().last().text.toStdString());
            beleg->reject();
        }
        return true;
    });
    TObjArbeitsbereich::Instance().AnchorClick(QStringLiteral("mNeu"));
    ASSERT_EQ(antworten.namen, QStringList{QStringLiteral("px::bookings::TFormNeuerBeleg")});
    const int neu = Wert(QStringLiteral("SELECT Max(BuchungID) FROM Buchung WHERE KontoID = %1").arg(kKarte)).toInt();
    ASSERT_EQ(dateFromDayNumber(std::floor(Wert(QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID = %1").arg(neu)).toDouble())), tag);
    EXPECT_TRUE(listenIds(f).contains(neu));
    // The later days moved by a day shift: the account was not recomputed row by row.
    EXPECT_GT(Wert(QStringLiteral("SELECT Count(*) FROM StandVerschiebung WHERE KontoID = %1").arg(kKarte)).toInt(), 0);
    pruefen("after the receipt");

    const int erste = g->BuchungIDAn(0);
    Klicke(f, erste);
    ASSERT_EQ(f->FokusBuchungID(), erste);
    QTest::keyClick(g, Qt::Key_Delete);
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Möchten Sie die Buchung wirklich löschen?"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID = %1").arg(erste)).toInt(), 0);
    EXPECT_FALSE(listenIds(f).contains(erste));
    pruefen("after the deletion");
}

namespace {

// The list's bookings in their order with their running balances, and what a fresh search of the
// page's condition reads from the file.
QList<QPair<int, qint64>> ListenStaende(TFormBuchungscenter* f)
{
    QList<QPair<int, qint64>> z;
    TBuchungslisteGrid* g = f->DBGridBuchungsliste;
    for (int r = 0; r < g->DataModel()->rowCount(); ++r)
        z << qMakePair(g->BuchungIDAn(r), qint64(std::llround(g->FeldWert(r, QStringLiteral("Stand")) * 100)));
    return z;
}

QList<QPair<int, qint64>> FrischeSuche(TFormBuchungscenter* f)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    EXPECT_TRUE(entities::OpenBound(q.get(),
                                    QStringLiteral("SELECT BuchungID, %1 FROM Buchung WHERE %2 ORDER BY Valuta, BuchungID").arg(entities::StandAusdruck(), f->Filter().sql),
                                    f->Filter().params));
    QList<QPair<int, qint64>> z;
    for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
        z << qMakePair(q->GetDataSet()->FieldAt(r, 0).AsInteger(), qint64(std::llround(q->GetDataSet()->FieldAt(r, 1).AsFloat() * 100)));
    return z;
}

} // namespace

TEST_F(BuchungscenterE2E, ASearchResultAfterAnEditAndADeletionIsWhatAFreshSearchShows)
{
    TFormBuchungscenter* f = UeberBefehlAcht();
    ASSERT_NE(f, nullptr);
    TBuchungslisteGrid* g = f->DBGridBuchungsliste;
    // The payee the year's list holds most often is searched for.
    QHash<QString, int> anzahl;
    for (int r = 0; r < g->DataModel()->rowCount(); ++r)
        ++anzahl[g->FeldText(r, QStringLiteral("Empfaenger"))];
    QString text;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        if (!it.key().isEmpty() && (text.isEmpty() || it.value() > anzahl.value(text)))
            text = it.key();
    ASSERT_GE(anzahl.value(text), 3) << text.toStdString();
    DialogAntworten antworten([&](QDialog* d) {
        auto* feld = d->findChild<QLineEdit*>(QStringLiteral("edFreitext"));
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("btnOK"));
        if (!feld || !ok)
            return false;
        feld->setFocus();
        QTest::keyClicks(feld, text);
        QTest::mouseClick(ok, Qt::LeftButton);
        return true;
    });
    g->setFocus();
    QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(antworten.namen.size(), 1);
    const QList<QPair<int, qint64>> gefunden = ListenStaende(f);
    ASSERT_GE(gefunden.size(), 3);
    EXPECT_EQ(gefunden, FrischeSuche(f));

    // An amount edited in the details: every later balance of the result moves.
    const int bearbeitet = gefunden.first().first;
    Klicke(f, bearbeitet);
    QTest::keyClick(g, Qt::Key_Return);
    Tippe("EditBetrag", QStringLiteral("-4711,00"));
    QTest::mouseClick(FormBuchungsDetails()->btnOk, Qt::LeftButton);
    EXPECT_EQ(f->FokusBuchungID(), bearbeitet);
    EXPECT_NE(ListenStaende(f), gefunden);
    EXPECT_EQ(ListenStaende(f), FrischeSuche(f));

    // The payee edited away: the booking leaves the result.
    const int fremd = gefunden.at(1).first;
    Klicke(f, fremd);
    QTest::keyClick(g, Qt::Key_Return);
    Tippe("EditEmpfaenger", QStringLiteral("Niemand Bekanntes"));
    QTest::mouseClick(FormBuchungsDetails()->btnOk, Qt::LeftButton);
    const QList<QPair<int, qint64>> frisch = FrischeSuche(f);
    ASSERT_FALSE(std::any_of(frisch.begin(), frisch.end(), [fremd](const QPair<int, qint64>& z) { return z.first == fremd; }));
    EXPECT_EQ(ListenStaende(f), frisch);

    // A found booking deleted.
    const int weg = gefunden.last().first;
    Klicke(f, weg);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID = %1").arg(weg)).toInt(), 0);
    EXPECT_EQ(ListenStaende(f), FrischeSuche(f));
    EXPECT_EQ(g->DataModel()->rowCount(), frisch.size() - 1);
}

TEST_F(BuchungscenterE2E, CtrlHomeAndCtrlEndReachBothEndsOfTheWholePeriod)
{
    TFormBuchungscenter* f = UeberBefehlAcht();
    ASSERT_NE(f, nullptr);
    f->BuildAnsichtMenus();
    const QList<QAction*> eintraege = f->PopupMenuFilter->actions();
    const auto ganz = std::find_if(eintraege.begin(), eintraege.end(), [](QAction* a) { return a->text() == QLatin1String("Gesamter Zeitraum"); });
    ASSERT_NE(ganz, eintraege.end());
    f->AnsichtMenuClick(*ganz);
    TBuchungslisteGrid* g = f->DBGridBuchungsliste;
    const int zeilen = g->DataModel()->rowCount();
    ASSERT_GT(zeilen, 10);
    const auto id = [](const char* sql) { return Wert(QString::fromLatin1(sql).arg(kGiro)).toInt(); };
    const int aelteste = id("SELECT BuchungID FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND SplittID = 0 ORDER BY Valuta, BuchungID LIMIT 1");
    const int neueste = id("SELECT BuchungID FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND SplittID = 0 ORDER BY Valuta DESC, BuchungID DESC LIMIT 1");
    // The list opens on its newest booking; it is clicked, so that it is the one selected.
    EXPECT_EQ(f->FokusBuchungID(), neueste);
    Klicke(f, neueste);
    ASSERT_EQ(g->MarkierteBuchungIDs(), QList<int>{neueste});
    g->setFocus();
    const QList<QPair<int, qint64>> vorher = ListenStaende(f);
    // The keys move the focus and leave the selection as it is, whichever end the list was read from.
    for (const auto& [taste, ziel, zeile] : {std::tuple{Qt::Key_Home, aelteste, 0}, std::tuple{Qt::Key_End, neueste, zeilen - 1},
                                            std::tuple{Qt::Key_Home, aelteste, 0}}) {
        SCOPED_TRACE(taste == Qt::Key_Home ? "Ctrl+Home" : "Ctrl+End");
        QTest::keyClick(g, taste, Qt::ControlModifier);
        EXPECT_EQ(g->currentIndex().row(), zeile);
        EXPECT_EQ(f->FokusBuchungID(), ziel);
        EXPECT_EQ(g->MarkierteBuchungIDs(), QList<int>{neueste});
        EXPECT_EQ(g->DataModel()->rowCount(), zeilen);
    }
    // Read from the other end, the list holds the same rows with the same balances.
    EXPECT_EQ(ListenStaende(f), vorher);
}
