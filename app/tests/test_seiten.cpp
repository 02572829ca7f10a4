// The docked pages of the page history on the program's own wiring and the sample database: each is
// opened from its bar button (or the link or menu item that leads to it), is the history's current
// page with its panel, and goes when the user moves on even while the file refuses to store its sort
// order; the failure is logged, and the form is gone.
#include "../../bookings/tests/ProgrammAmBeispiel.h"

#include "base/ExceptionLog.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "entities/settings/uObjUser.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/commands/uHistory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QAction>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

using namespace px;

namespace {

struct Seite {
    const char* knopf;   // the bar button the user clicks (or the menu item, for a page without one)
    const char* link;    // then this link of the work area, if any
    const char* name;    // the page's history name
    const char* panel;   // the object name of the panel the history docks
    bool sortierung;     // whether its leaving stores a sort order
    const char* weiter = "btnFinanzcenter"; // the bar button the user leaves it by
};

const Seite kSeiten[] = {
    {"btnRegeln", nullptr, "Automatismen", "FormPanel", false},
    {"btnKategorien", nullptr, "Kategorien", "FormPanel", false},
    {"btnEmpfaenger", nullptr, "Adressliste ", "FormPanel", false},
    {"btnDokumentenverwaltung", nullptr, "Dokumentenverwaltung", "pnlFormWindow", false},
    {"btnAusgangskorb", nullptr, "Onlinecenter", "PanelForm", true},
    {"btnAusgangskorb", "mOnlineHistoryAnzeigen", "OnlineHistory", "PanelForm", true},
    {"btnKalender", nullptr, "Kalender", "pnlFormWindow", false},
    {"btnTermine", nullptr, "Zahlungsverwaltung", "pnlFormWindow", false},
    {"btnPrognose", nullptr, "Prognose Kontostand", "PanelForm", false},
    {"btnBuchungscenter", nullptr, "Buchungscenter", "PanelForm", false},
    {"btnFinanzierung", nullptr, "Kredit", "PanelForm", false},
    {"mPlanungUebersicht", nullptr, "Planung Übersicht", "PanelForm", false},
    {"btnFinanzcenter", nullptr, "Monitorseite", "PanelForm", false, "btnKategorien"},
};

class Seiten : public bookings::e2e::ProgrammAmBeispiel {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        // The booking centre opens on the cash account instead of asking for a default one.
        ObjUser().SetDefaultKontoBuchungsC(bookings::e2e::Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 8")).toString());
    }
    static void exec(const QString& sql)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(sql);
        q->ExecSql();
    }
    static QString exceptionLog()
    {
        QFile f(exceptionLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool unterstrichen(const char* knopf) const
    {
        auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(knopf));
        return b && b->font().underline();
    }
};

TEST_F(Seiten, EachPageIsTheCurrentOneAndGoesEvenWhenItsLeavingFails)
{
    const shell::TObjHistory& h = shell::TObjHistory::Instance();
    for (const Seite& s : kSeiten) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(UeberMenue(QString::fromLatin1(s.knopf)));
        QApplication::processEvents();
        if (s.link) {
            auto* pane = w->findChild<QTextBrowser*>(QStringLiteral("ArbeitsPanel"));
            ASSERT_TRUE(pane && pane->toHtml().contains(QLatin1String(s.link)));
            emit pane->anchorClicked(QUrl(QString::fromLatin1(s.link)));
            QApplication::processEvents();
        }
        ASSERT_GE(h.CurrentIndex(), 0);
        const shell::TObjHistoryElement& e = h.Entry(h.CurrentIndex());
        ASSERT_EQ(e.Name, QString::fromUtf8(s.name));
        ASSERT_TRUE(e.Panel && e.HomeForm);
        EXPECT_EQ(e.Panel->objectName(), QString::fromLatin1(s.panel));
        EXPECT_TRUE(e.Panel->isVisible());
        const bool hatKnopf = w->findChild<QAbstractButton*>(QString::fromLatin1(s.knopf));
        EXPECT_EQ(unterstrichen(s.knopf), hatKnopf);
        QPointer<QWidget> form = e.HomeForm;

        // The file refuses the sort orders the pages store as they go.
        exec(QStringLiteral("CREATE TRIGGER px_test_sort_neu BEFORE INSERT ON TableSort BEGIN SELECT RAISE(ABORT, 'Sortierung gesperrt'); END"));
        exec(QStringLiteral("CREATE TRIGGER px_test_sort BEFORE UPDATE ON TableSort BEGIN SELECT RAISE(ABORT, 'Sortierung gesperrt'); END"));
        QFile::remove(exceptionLogPath());
        EXPECT_NO_THROW(UeberMenue(QString::fromLatin1(s.weiter)));
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_NE(h.Entry(h.CurrentIndex()).Name, QString::fromUtf8(s.name));
        EXPECT_TRUE(form.isNull());
        EXPECT_FALSE(unterstrichen(s.knopf));
        if (s.sortierung) {
            EXPECT_TRUE(exceptionLog().contains(QStringLiteral("Sortierung gesperrt"))) << exceptionLog().toStdString();
        }
        for (const char* t : {"px_test_sort_neu", "px_test_sort"})
            exec(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(t)));
    }
}

// The booking centre stores its list's layout in its view's row as it goes. A file that lost that
// table makes the store throw: the centre goes all the same, and lets go of its list and its bar button.
TEST_F(Seiten, TheBookingCentreGoesEvenWhenItsLayoutCannotBeStored)
{
    const shell::TObjHistory& h = shell::TObjHistory::Instance();
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnBuchungscenter")));
    QApplication::processEvents();
    ASSERT_EQ(h.Entry(h.CurrentIndex()).Name, QStringLiteral("Buchungscenter"));
    QPointer<bookings::TFormBuchungscenter> form = bookings::FormBuchungscenter();
    ASSERT_TRUE(form);
    EXPECT_TRUE(unterstrichen("btnBuchungscenter"));

    exec(QStringLiteral("ALTER TABLE Berichte RENAME TO px_test_berichte"));
    QFile::remove(exceptionLogPath());
    EXPECT_NO_THROW(UeberMenue(QStringLiteral("btnRegeln")));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    exec(QStringLiteral("ALTER TABLE px_test_berichte RENAME TO Berichte"));
    EXPECT_EQ(h.Entry(h.CurrentIndex()).Name, QStringLiteral("Automatismen"));
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(bookings::FormBuchungscenter(), nullptr);
    EXPECT_EQ(bookings::BuchungscenterWirt(), nullptr);
    EXPECT_FALSE(unterstrichen("btnBuchungscenter"));
    EXPECT_TRUE(unterstrichen("btnRegeln"));
    EXPECT_TRUE(exceptionLog().contains(QStringLiteral("FormBuchungscenter.destroyForm"))) << exceptionLog().toStdString();

    // Back in the history, the centre is made again and shows its list.
    UeberMenue(QStringLiteral("btnZurueck"));
    QApplication::processEvents();
    EXPECT_EQ(h.Entry(h.CurrentIndex()).Name, QStringLiteral("Buchungscenter"));
    ASSERT_NE(bookings::FormBuchungscenter(), nullptr);
    EXPECT_TRUE(bookings::FormBuchungscenter()->PanelForm->isVisible());
    EXPECT_TRUE(unterstrichen("btnBuchungscenter"));
}

// The bar marks one page: the booking centre's button is marked as it is made, and the start page's
// mark does not stay beside it while the centre asks for its default account.
TEST_F(Seiten, TheBarMarksOnlyTheBookingCentreWhileItsNoticeShows)
{
    ObjUser().SetDefaultKontoBuchungsC(QString());
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnFinanzcenter")));
    QApplication::processEvents();
    ASSERT_TRUE(unterstrichen("btnFinanzcenter"));
    int hinweise = 0;
    bool startseite = true, buchungen = false;
    QTimer schliesser;
    schliesser.setInterval(0);
    QObject::connect(&schliesser, &QTimer::timeout, [&] {
        if (auto* info = qobject_cast<shell::TFormMPInfo*>(QApplication::activeModalWidget()); info && info->isVisible()) {
            ++hinweise;
            startseite = unterstrichen("btnFinanzcenter");
            buchungen = unterstrichen("btnBuchungscenter");
            info->done(mrOk);
        }
    });
    schliesser.start();
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnBuchungscenter")));
    schliesser.stop();
    ASSERT_EQ(hinweise, 1);
    EXPECT_TRUE(buchungen);
    EXPECT_FALSE(startseite);
    EXPECT_TRUE(unterstrichen("btnBuchungscenter"));
    EXPECT_FALSE(unterstrichen("btnFinanzcenter"));
}

} // namespace

// A dialog that lights its own bar button while it is open gives the mark back to the page shown.
TEST_F(Seiten, TheBarLightsThePageShownAgainAfterADialog)
{
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnBuchungscenter")));
    QApplication::processEvents();
    ASSERT_TRUE(unterstrichen("btnBuchungscenter"));
    bool ueberweisungLeuchtete = false, centreLeuchtete = true;
    QTimer::singleShot(0, [&] {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            ueberweisungLeuchtete = unterstrichen("btnNeuerAuftrag");
            centreLeuchtete = unterstrichen("btnBuchungscenter");
            QTest::keyClick(d, Qt::Key_Escape);
        });
        timer->start(20);
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnNeuerAuftrag")));
    QApplication::processEvents();
    EXPECT_TRUE(ueberweisungLeuchtete);
    EXPECT_FALSE(centreLeuchtete);
    EXPECT_FALSE(unterstrichen("btnNeuerAuftrag"));
    EXPECT_TRUE(unterstrichen("btnBuchungscenter"));
}

// Ctrl+P prints the page shown, also where the page's prints are only listed in its work area.
TEST_F(Seiten, CtrlPPrintsTheAccountAndTheDocumentPages)
{
    for (const char* knopf : {"btnKontoverwaltung", "btnDokumentenverwaltung"}) {
        SCOPED_TRACE(knopf);
        ASSERT_TRUE(UeberMenue(QString::fromLatin1(knopf)));
        QApplication::processEvents();
        QApplication::processEvents();
        auto* drucken = w->findChild<QAction*>(QStringLiteral("mDrucken"));
        ASSERT_TRUE(drucken);
        EXPECT_TRUE(drucken->isEnabled());
        EXPECT_EQ(drucken->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        // The documents print the chosen document: with none chosen there is nothing to print yet.
        if (QLatin1String(knopf) == QLatin1String("btnDokumentenverwaltung"))
            continue;
        int dialoge = 0;
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [&dialoge, timer] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
                ++dialoge;
                timer->stop();
                d->reject();
            }
        });
        timer->start(20);
        w->activateWindow();
        QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
        QElapsedTimer t;
        t.start();
        while (dialoge == 0 && t.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        delete timer;
        EXPECT_EQ(dialoge, 1) << "Ctrl+P opened the print";
    }
}
