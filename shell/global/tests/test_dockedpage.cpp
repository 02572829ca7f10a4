// The docked page base on a page of the test's own: made once below the history's host, its bar
// button pressed while it lives, shown through the history and removed by it; a leaving that
// throws or comes back here does not keep the form.
#include "base/ExceptionLog.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uShellGlobals.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace px;
using namespace px::shell;

namespace {

// What the probe page does when it is asked to leave: nothing, throw, or call back into the
// removal that is already running.
enum class Leaving { Quiet, Throws, ComesBack };

// The smallest page TDockedPage can carry: a bar button name, a constructor taking the parent,
// ShowPage and PageLeaving. It records the parameters it was shown with and how often it was left.
class TProbePage : public TPXForm {
public:
    // Must equal the object name SetUp gives the button, otherwise the page has no button to
    // press.
    static constexpr char kBarButton[] = "btnProbe";
    explicit TProbePage(QWidget* parent);
    ~TProbePage() override;
    void ShowPage(int p1, int p2);
    void PageLeaving();

    QWidget* pnlSeite = nullptr;
    QLabel* Kopf = nullptr;
    // -1 means never shown; the cases show the page with other values, so a missing call is
    // noticed.
    int shown1 = -1, shown2 = -1;
    // Static, because a case picks the behaviour before the form exists and reads the count after
    // the form is gone. SetUp resets both for the same reason.
    static inline Leaving leaving = Leaving::Quiet;
    static inline int leaves = 0;
};

using Page = TDockedPage<TProbePage, &TProbePage::pnlSeite>;

TProbePage::TProbePage(QWidget* parent) : TPXForm(QStringLiteral("FormProbe"), parent)
{
    // Registers the form for Page::Form() and the calls that go through it; the destructor takes
    // it out again, so no pointer to a dead form remains.
    Page::Register(this);
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("pnlSeite"), QStringLiteral("Probeseite"));
    pnlSeite = frame.Panel;
    Kopf = frame.Heading;
    frame.Column->addWidget(new QLabel(QStringLiteral("Inhalt"), pnlSeite), 1);
}

TProbePage::~TProbePage() { Page::Unregister(this); }

// Keeps the parameters and describes the visit to the history: a function that shows the page
// again, the two parameters, a refresh function, and last the panel. AddHistory comes at the end
// because the entry has to be complete by then.
void TProbePage::ShowPage(int p1, int p2)
{
    shown1 = p1;
    shown2 = p2;
    // The function goes through Page::Show and captures no form, as the form of this visit may
    // long be deleted when the user comes back.
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Probe"), [](qintptr a, qintptr b) { Page::Show(int(a), int(b)); });
    h.SetParam(p1);
    h.SetParam2(p2);
    // OnForm looks up the living form at the time of the call. The refresh raises shown1, so after
    // Show(3, 7) one refresh makes it 4.
    h.SetRefreshProc(Page::OnForm([](TProbePage* f) { ++f->shown1; }));
    h.AddHistory(pnlSeite);
}

// Counts before it throws or comes back, so leaves shows every call, including those that do not
// end normally.
void TProbePage::PageLeaving()
{
    ++leaves;
    if (leaving == Leaving::Throws)
        throw std::runtime_error("Layout nicht gespeichert");
    // Runs inside the Page::Destroy that called this method. The inner call must not start a
    // second leaving, or the two would call each other without end.
    if (leaving == Leaving::ComesBack)
        Page::Destroy();
}

// Another page the history can move to.
struct OtherPage {
    // Declared before panel, whose initializer already uses it as parent; members are initialized
    // in this order.
    QWidget form;
    QWidget* panel = new QWidget(&form);
    void Show()
    {
        TObjHistory& h = TObjHistory::Instance();
        h.SetCreateProc([this](TObjHistoryElement&) { return panel; });
        // Clears the function explicitly: this page has nothing of its own to remove when the
        // history leaves it.
        h.SetDestroyProc(nullptr);
        h.SetName(QStringLiteral("Andere"));
        h.AddHistory(panel);
    }
};

// Builds a main window with a host for docked pages and one bar button. The widgets are children
// of main and are deleted with it.
struct DockedPage : ::testing::Test {
    test::TempHome home;
    QWidget main;
    QWidget* host = nullptr;
    QPushButton* button = nullptr;

    void SetUp() override
    {
        main.setLayout(new QVBoxLayout);
        host = new QWidget(&main);
        host->setLayout(new QVBoxLayout);
        main.layout()->addWidget(host);
        button = new QPushButton(QStringLiteral("Probe"), &main);
        button->setObjectName(QStringLiteral("btnProbe"));
        // The main window and the host have to be known before a case calls Page::Generate, which
        // creates the form below the host.
        SetMainWindow(&main);
        TObjHistory::Instance().SetHost(host);
        TProbePage::leaving = Leaving::Quiet;
        TProbePage::leaves = 0;
    }
    void TearDown() override
    {
        // The history lets go of its entries first, then a form that is left is removed and its
        // posted deletion carried out. Host and main window are taken back last, since removing
        // the page still works with them.
        TObjHistory::Instance().Clear();
        Page::Destroy();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TObjHistory::Instance().SetHost(nullptr);
        SetMainWindow(nullptr);
    }
    // A pressed bar button is marked by an underlined font, not by the button's own down state.
    bool pressed() const { return button->font().underline(); }
    // No event loop runs in these tests, so deletions posted with deleteLater wait until they are
    // sent by hand; nullptr means for all objects.
    static void deferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QString exceptionLog() const
    {
        QFile f(exceptionLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(DockedPage, GenerateMakesOneHiddenFormWithThePageFrame)
{
    EXPECT_EQ(Page::Form(), nullptr);
    QWidget* panel = Page::Generate();
    TProbePage* form = Page::Form();
    ASSERT_NE(form, nullptr);
    // A second call hands out the existing panel instead of building another form.
    EXPECT_EQ(Page::Generate(), panel);
    EXPECT_EQ(Page::Form(), form);
    EXPECT_EQ(form->parentWidget(), host);
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(panel->objectName(), QStringLiteral("pnlSeite"));
    EXPECT_EQ(form->layout()->contentsMargins(), QMargins());
    EXPECT_EQ(panel->layout()->contentsMargins(), QMargins());
    ASSERT_NE(form->Kopf, nullptr);
    EXPECT_EQ(form->Kopf->objectName(), QStringLiteral("LabelUeberschrift"));
    EXPECT_EQ(form->Kopf->text(), QStringLiteral("Probeseite"));
    EXPECT_TRUE(form->Kopf->font().bold());
    EXPECT_EQ(form->Kopf->font().pointSize(), QLabel().font().pointSize() + 4);
    EXPECT_EQ(panel->layout()->itemAt(0)->widget(), form->Kopf);
    EXPECT_TRUE(pressed());

    EXPECT_EQ(form->Kopf->contentsMargins(), QMargins(8, 4, 8, 4));

    // A frame without a heading starts with the page's own content; an inset one keeps its margins
    // in the column.
    QWidget bare, inset;
    // No heading argument at all gives no label, unlike the empty text in the next test, which
    // still gives one.
    const TPageFrame frame = BuildPageFrame(&bare, QStringLiteral("FormPanel"));
    EXPECT_EQ(frame.Heading, nullptr);
    EXPECT_EQ(frame.Column->count(), 0);
    const TPageFrame innen = BuildPageFrame(&inset, QStringLiteral("PanelForm"), QStringLiteral("Kopf"), TPageFrameStyle::Inset,
                                            QStringLiteral("PanelUeberschrift"));
    EXPECT_EQ(innen.Column->contentsMargins(), QMargins(4, 4, 4, 4));
    EXPECT_EQ(innen.Heading->contentsMargins(), QMargins());
    EXPECT_EQ(innen.Heading->objectName(), QStringLiteral("PanelUeberschrift"));
}

TEST_F(DockedPage, AHeadingOfItsOwnKeepsItsSizeNameAndRowInTheStylesMargins)
{
    // A page that sets its heading later still gets one; a spaced column has a plain layout's
    // margins, and the heading none.
    QWidget plain, spaced, row;
    // Serves as the measure: the margins of a plain layout depend on the style, so they are
    // compared and not written as numbers.
    auto* plainColumn = new QVBoxLayout(new QWidget(&plain));
    const TPageFrame later = BuildPageFrame(&spaced, QStringLiteral("PanelForm"),
                                            TPageHeading{.Text = {}, .Name = QStringLiteral("Ueberschrift"), .Larger = 3}, TPageFrameStyle::Spaced);
    ASSERT_NE(later.Heading, nullptr);
    EXPECT_EQ(later.Heading->objectName(), QStringLiteral("Ueberschrift"));
    EXPECT_EQ(later.Heading->font().pointSize(), QLabel().font().pointSize() + 3);
    EXPECT_TRUE(later.Heading->font().bold());
    EXPECT_EQ(later.Column->contentsMargins(), plainColumn->contentsMargins());
    EXPECT_NE(later.Column->contentsMargins(), QMargins());
    EXPECT_EQ(later.Heading->contentsMargins(), QMargins());
    EXPECT_EQ(later.Column->itemAt(0)->widget(), later.Heading);
    // The row exists only on request; otherwise the heading sits directly in the column.
    EXPECT_EQ(later.HeadingRow, nullptr);

    // Controls beside the heading go in its row, which starts the column; an empty name leaves the
    // heading unnamed.
    const TPageFrame kopf = BuildPageFrame(&row, QStringLiteral("FormPanel"),
                                           TPageHeading{.Text = QStringLiteral("Übersicht"), .Name = {}, .Larger = 0, .InRow = true},
                                           TPageFrameStyle::Spaced);
    ASSERT_NE(kopf.HeadingRow, nullptr);
    EXPECT_EQ(kopf.Column->itemAt(0)->layout(), kopf.HeadingRow);
    EXPECT_EQ(kopf.HeadingRow->itemAt(0)->widget(), kopf.Heading);
    EXPECT_EQ(kopf.Heading->objectName(), QString());
    EXPECT_EQ(kopf.Heading->text(), QStringLiteral("Übersicht"));
    EXPECT_EQ(kopf.Heading->font().pointSize(), QLabel().font().pointSize());
    // Being placed in a nested row does not change the owner: the widget still belongs to the
    // panel that carries the whole layout.
    EXPECT_EQ(kopf.Heading->parentWidget(), kopf.Panel);
}

TEST_F(DockedPage, TheHistoryShowsRemovesAndMakesThePageAgain)
{
    Page::Generate();
    Page::Show(3, 7);
    TProbePage* first = Page::Form();
    EXPECT_EQ(first->shown1, 3);
    EXPECT_EQ(first->shown2, 7);
    EXPECT_TRUE(TObjHistory::Instance().IsCurrentPanel(first->pnlSeite));
    TObjHistory::Instance().RefreshCurrent();
    EXPECT_EQ(first->shown1, 4);

    OtherPage other;
    other.Show();
    // The form is out of reach as soon as the history moves on, although the object itself may
    // still wait for its deletion. From here on the pointer first must not be used.
    EXPECT_EQ(Page::Form(), nullptr);
    EXPECT_FALSE(pressed());
    EXPECT_EQ(TProbePage::leaves, 1);
    deferred();

    TObjHistory::Instance().HistoryZurueck();
    TProbePage* again = Page::Form();
    ASSERT_NE(again, nullptr);
    // The new form gets the parameters stored with the entry, so it shows 3 again and not the 4
    // the refresh had made of it.
    EXPECT_EQ(again->shown1, 3);
    EXPECT_EQ(again->shown2, 7);
    EXPECT_TRUE(TObjHistory::Instance().IsCurrentPanel(again->pnlSeite));
    EXPECT_TRUE(pressed());
}

TEST_F(DockedPage, ALeavingThatFailsOrComesBackStillRemovesThePageOnce)
{
    for (Leaving how : {Leaving::Throws, Leaving::ComesBack}) {
        TProbePage::leaving = how;
        TProbePage::leaves = 0;
        Page::Generate();
        // A QPointer turns null when the object dies, which lets the end of the loop tell a
        // deleted form from one merely forgotten.
        QPointer<TProbePage> form = Page::Form();
        EXPECT_TRUE(Page::Destroy());
        // One call in both cases: a thrown exception is not answered with a second try, and the
        // call from within does not lead to another leaving.
        EXPECT_EQ(TProbePage::leaves, 1);
        EXPECT_EQ(Page::Form(), nullptr);
        EXPECT_FALSE(pressed());
        // With the form gone there is nothing to remove, and the result says so.
        EXPECT_FALSE(Page::Destroy());
        deferred();
        EXPECT_TRUE(form.isNull());
    }
    // The exception does not reach the caller of Destroy; its text is logged together with the
    // form's name and the step that failed.
    EXPECT_TRUE(exceptionLog().contains(QStringLiteral("Layout nicht gespeichert (FormProbe.destroyForm)")));
    // Without a form nothing is shown, and a method of the history has nothing to call.
    Page::Show(1, 2);
    // OnForm takes a member function as well as a lambda. The history would pass its element here;
    // null will do, as there is no form to call.
    Page::OnForm(&TProbePage::PageLeaving)(nullptr);
    EXPECT_EQ(Page::Form(), nullptr);
}

} // namespace
