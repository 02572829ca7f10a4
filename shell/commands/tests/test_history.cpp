/*
 * Runs stub pages through the page history and checks which entries, forms and parameters remain.
 * A page registers by setting its procedures, name and parameters on the history and then handing
 * over its panel with AddHistory; going back or forward calls those procedures again, which ends
 * in another registration by the same page. The history is a single shared instance, so the
 * fixture clears it before and after each test. Maps of forms and counters record what the history
 * had created and destroyed.
 */
#include "shell/commands/uHistory.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QWidget>
#include <map>

using namespace px::shell;

// Has to stand in the global namespace, where QString itself lives, for gtest to find it by
// argument-dependent lookup. Failed comparisons then print readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

// Stub pages following the page protocol: a form named after the page owns the panel; showing
// registers the page with the history.
class Pages : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.Clear();
        host.setLayout(new QVBoxLayout);
        h.SetHost(&host);
    }
    void TearDown() override
    {
        // The history goes first, because its procedures capture this fixture and use its maps.
        // Forms already destroyed have a null entry, and deleting null does nothing.
        h.Clear();
        for (auto& [n, f] : forms)
            delete f;
    }

    QWidget* Create(const QString& name)
    {
        // A name seen for the first time and a form that was destroyed both have a null entry
        // here, so both build a new form. That is how a page left and revisited reaches a creation
        // count of 2.
        if (!forms[name]) {
            auto* form = new QWidget;
            form->setObjectName(QStringLiteral("Form") + name);
            panels[name] = new QWidget(form);
            forms[name] = form;
            ++created[name];
        }
        return panels[name];
    }

    // Shows the page; param2 < 0 leaves the second parameter unset.
    void Show(const QString& name, qintptr param, qintptr param2 = -1, bool withRefresh = true)
    {
        // On the way back the create procedure has already built the page, so this returns the
        // existing panel and does not count a second creation.
        QWidget* panel = Create(name);
        h.SetCreateProc([this, name](TObjHistoryElement&) { return Create(name); });
        h.SetDestroyProc([this, name](TObjHistoryElement&) {
            delete forms[name];
            // Without the null entry, Create would hand out the panel of a deleted form and
            // TearDown would delete the form twice.
            forms[name] = nullptr;
            ++destroyed[name];
        });
        h.SetName(name);
        if (param2 < 0)
            h.SetShowProc([this, name](qintptr p) { Show(name, p); });
        else
            h.SetShowProc2([this, name](qintptr p, qintptr q) { Show(name, p, q); });
        h.SetParam(param);
        if (param2 >= 0)
            h.SetParam2(param2);
        if (withRefresh)
            h.SetRefreshProc([this, name](QObject*) { refreshed << name; });
        // Comes last because it makes the entry from everything set above.
        h.AddHistory(panel);
    }

    QString Current() const { return h.CurrentFormName(); }

    TObjHistory& h = TObjHistory::Instance();
    QWidget host;
    std::map<QString, QWidget*> forms;
    std::map<QString, QWidget*> panels;
    std::map<QString, int> created, destroyed;
    QStringList refreshed;
    px::test::TempHome home;
};

TEST_F(Pages, EleventhPageDropsTheOldest)
{
    // P0 to P10 are eleven pages for ten places: P0 falls out, P1 becomes entry 0 and the current
    // index stays at 9.
    for (int i = 0; i < 11; ++i)
        Show(QStringLiteral("P%1").arg(i), i);
    EXPECT_EQ(h.Count(), 10);
    EXPECT_EQ(h.CurrentIndex(), 9);
    EXPECT_EQ(h.Entry(0).Name, QStringLiteral("P1"));
    EXPECT_EQ(Current(), QStringLiteral("FormP10"));
    EXPECT_EQ(destroyed[QStringLiteral("P9")], 1); // left pages free their forms
}

TEST_F(Pages, NewPageInTheMiddleDropsForwardEntries)
{
    Show(QStringLiteral("A"), 1);
    Show(QStringLiteral("B"), 2);
    Show(QStringLiteral("C"), 3);
    h.HistoryZurueck();
    h.HistoryZurueck();
    EXPECT_EQ(Current(), QStringLiteral("FormA"));
    EXPECT_TRUE(h.CanGoForward());
    Show(QStringLiteral("D"), 4);
    // Going back twice from C leads to A. Adding D there drops B and C, which leaves A and D.
    EXPECT_EQ(h.Count(), 2);
    EXPECT_FALSE(h.CanGoForward());
    h.HistoryVor(); // at the end: nothing
    EXPECT_EQ(Current(), QStringLiteral("FormD"));
}

TEST_F(Pages, BackRecreatesThePageAndItsRefreshActsOnIt)
{
    Show(QStringLiteral("A"), 7, 8);
    Show(QStringLiteral("B"), 1);
    EXPECT_EQ(created[QStringLiteral("A")], 1);
    h.HistoryZurueck();
    EXPECT_EQ(created[QStringLiteral("A")], 2);
    EXPECT_EQ(Current(), QStringLiteral("FormA"));
    EXPECT_EQ(h.Count(), 2); // the page's own registration added nothing
    EXPECT_FALSE(h.Navigating());
    EXPECT_EQ(h.Entry(0).Param, 7);
    EXPECT_EQ(h.Entry(0).Param2, 8);
    EXPECT_TRUE(h.IsCurrentPanel(panels[QStringLiteral("A")]));
    EXPECT_EQ(panels[QStringLiteral("A")]->parentWidget(), &host);
    h.RefreshCurrent();
    EXPECT_EQ(refreshed, QStringList{QStringLiteral("A")});
}

TEST_F(Pages, SameCurrentPageOnlyUpdatesItsParameters)
{
    Show(QStringLiteral("A"), 1, 2);
    Show(QStringLiteral("A"), 5, 6);
    EXPECT_EQ(h.Count(), 1);
    EXPECT_EQ(h.Entry(0).Param, 5);
    EXPECT_EQ(h.Entry(0).Param2, 6);
}

// The booking centre adds itself again when it shows another account, without a new registration:
// the data-change refresh still reaches it.
TEST_F(Pages, SamePageAddedAgainKeepsItsRefresh)
{
    Show(QStringLiteral("A"), 1);
    h.SetParam(2);
    // Only the parameter was set anew, so the entry has to keep the refresh procedure from the
    // first registration.
    h.AddHistory(panels[QStringLiteral("A")]);
    EXPECT_EQ(h.Entry(0).Param, 2);
    h.RefreshCurrent();
    EXPECT_EQ(refreshed, QStringList{QStringLiteral("A")});
}

TEST_F(Pages, SecondParameterNeverLeaksIntoTheNextPage)
{
    Show(QStringLiteral("A"), 1, 99);
    Show(QStringLiteral("B"), 2);
    // The 99 belonged to page A. A page that sets no second parameter gets 0.
    EXPECT_EQ(h.Entry(1).Param2, 0);
}

TEST_F(Pages, KeepPageKeepsTheFormOnce)
{
    Show(QStringLiteral("A"), 1);
    // Applies to the page being left next, A, and is used up by that: B is destroyed as usual when
    // C is shown.
    h.SetKeepPage(true);
    Show(QStringLiteral("B"), 2);
    EXPECT_EQ(destroyed[QStringLiteral("A")], 0);
    Show(QStringLiteral("C"), 3);
    EXPECT_EQ(destroyed[QStringLiteral("B")], 1);
}

TEST_F(Pages, PageThatSkipsTheHistoryDoesNotSwallowTheNextRegistration)
{
    Show(QStringLiteral("A"), 1);
    Show(QStringLiteral("B"), 2);
    // A show procedure that does not register (the entry page, for example).
    h.SetCreateProc([this](TObjHistoryElement&) { return Create(QStringLiteral("A")); });
    // Entry gives read-only access, so the cast is needed to swap in a show procedure that never
    // reaches AddHistory.
    const_cast<TObjHistoryElement&>(h.Entry(0)).ShowProc = [](qintptr) {};
    h.HistoryZurueck();
    // If the navigation state were still set, C would be taken for the registration of the page
    // gone back to and would not be added.
    EXPECT_FALSE(h.Navigating());
    Show(QStringLiteral("C"), 3);
    EXPECT_EQ(h.Count(), 2);
    EXPECT_EQ(Current(), QStringLiteral("FormC"));
}

TEST_F(Pages, PrintAndRefreshWithoutPageOrMethodDoNothing)
{
    h.RefreshCurrent();
    h.PrintCurrent();
    h.Clear(); // nothing shown: only the empty list goes
    EXPECT_EQ(h.CurrentIndex(), -1);
    Show(QStringLiteral("A"), 1, -1, false);
    int printed = 0;
    h.SetPrintProc([&](QObject*) { ++printed; });
    h.SetRefreshProc(nullptr);
    // Show sets no print procedure, so the one set beforehand goes to K. A was registered earlier
    // and has none.
    Show(QStringLiteral("K"), 1, -1, false);
    h.RefreshCurrent();
    h.PrintCurrent();
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(refreshed.isEmpty());
}

} // namespace
