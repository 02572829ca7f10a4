/*
 * Checks the form base from its creation to its help: creating a form makes it the current one
 * while a main window exists and counts the visit in the usage history, if a store is set. Styling
 * then goes over the child widgets and picks colours by their Tag, leaving those alone that are
 * marked as designed. Much of this works on program-wide state, namely the main window, the
 * current form name, the help opener, the history store, the clock and the colour table. Cases
 * that install something there generally take it back, since the next test runs in the same
 * process.
 */
#include "shell/dialogs/tests/DialogDriver.h"

#include "controls/grids/frmFelderAuswahl.h"
#include "controls/set/uVeltrumControls.h"
#include "platform/Clock.h"
#include "base/ExceptionLog.h"
#include "base/Globals.h"
#include "shell/dialogs/frmBasicFormWindow.h"
#include "shell/global/uPXForm.h"
#include "shell/global/uShellGlobals.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QFile>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <stdexcept>

using namespace px;
using namespace px::shell;

namespace {

// Distinct colours for the keys the checks compare.
struct DistinctColors {
    // Small values that differ from each other, so a check can tell which key a widget's colour
    // came from. With equal colours a wrong key would pass unnoticed.
    DistinctColors()
    {
        setFaColor(QStringLiteral("faHintergrund0"), 0x00000010);
        setFaColor(QStringLiteral("faHintergrund1"), 0x00000020);
        setFaColor(QStringLiteral("faHintergrund2"), 0x00000030);
        setFaColor(QStringLiteral("faHintergrund3"), 0x00000040);
        setFaColor(QStringLiteral("faHintergrundAssistentBody"), 0x00000050);
    }
};

// Reads the colour from the palette, so nothing has to be shown or painted.
QColor bg(const QWidget* w) { return w->palette().color(QPalette::Window); }

// Makes a main window known for the length of a block. The end also clears the current form name,
// which is global and would otherwise reach the next test.
struct MainWindowScope {
    QWidget main;
    MainWindowScope() { SetMainWindow(&main); }
    ~MainWindowScope()
    {
        SetMainWindow(nullptr);
        SetCurrentFormName(QString());
    }
};

} // namespace

// Gives each widget a Tag, styles the form once and compares the results with the colours set
// above. For example Tag 2 on a panel leads to faHintergrund2, which is 0x30 here.
TEST(PXFormStyling, TagsChooseColoursAndKeepDesignedComponents)
{
    DistinctColors colors;
    TPXForm form(QStringLiteral("FormTest"), nullptr, -1);
    auto* panel4 = new controls::TVeltrumPanel(&form);
    SetTag(panel4, 4);
    auto* scroll4 = new QScrollArea(&form);
    SetTag(scroll4, 4);
    auto* panel2 = new controls::TVeltrumPanel(&form);
    SetTag(panel2, 2);
    auto* kept = new QLineEdit(&form);
    // 999 marks a component as designed by hand: styling must not touch its palette or font.
    SetTag(kept, 999);
    // Taken before the styling, as the later check needs the untouched state to compare with.
    const QPalette keptPalette = kept->palette();
    const QFont keptFont = kept->font();
    auto* styled = new QLineEdit(&form);
    SetTag(styled, 998);
    auto* group = new QGroupBox(&form);
    SetTag(group, 11);
    auto* gridLines = new QTableView(&form);
    auto* gridPlain = new QTableView(&form);
    // Tag 5 turns the lines of a grid off; gridLines without a Tag keeps them.
    SetTag(gridPlain, 5);
    auto* label = new QLabel(&form);

    form.ApplyStyling();

    EXPECT_EQ(bg(&form), PxToQColor(0x00000010)) << "a form's Tag -1 counts as any other value";
    // A fixed colour of its own, not one of the table's keys, so DistinctColors has no influence
    // on it.
    EXPECT_EQ(bg(panel4), QColor(0xB4, 0xC8, 0xE6));
    EXPECT_EQ(bg(scroll4), PxToQColor(0x00000010)) << "only a plain panel knows Tag 4";
    EXPECT_EQ(bg(panel2), PxToQColor(0x00000030));
    EXPECT_EQ(bg(group), PxToQColor(0x00000050));
    EXPECT_EQ(kept->palette(), keptPalette);
    EXPECT_EQ(kept->font(), keptFont);
    // Calling the rule directly also returns which one applied: Kept for a component that is left
    // alone on purpose, None for a label no rule covers.
    EXPECT_EQ(StyleComponent(kept), StyleRule::Kept);
    // The disabled state is checked because a locked input has its own background, here
    // faHintergrund1.
    EXPECT_EQ(styled->palette().color(QPalette::Disabled, QPalette::Base), PxToQColor(0x00000020));
    EXPECT_TRUE(gridLines->showGrid());
    EXPECT_FALSE(gridPlain->showGrid());
    EXPECT_TRUE(gridPlain->horizontalHeader()->styleSheet().contains(QStringLiteral("font-weight: bold")))
        << "a grid without lines is styled all the same";
    EXPECT_EQ(StyleComponent(label), StyleRule::None);
}

// A panel's text colour reaches its children; a disabled button among them must still look disabled.
TEST(PXFormStyling, DisabledButtonsInAPanelKeepTheirGreyText)
{
    // Kept so the global colour can be put back at the end of the test.
    const PxColor vorher = faColor(QStringLiteral("faTextStandard"));
    setFaColor(QStringLiteral("faTextStandard"), 0x00102030);
    TPXForm form(QStringLiteral("FormTest"), nullptr, -1);
    auto* panel = new controls::TVeltrumPanel(&form);
    auto* button = new QPushButton(QStringLiteral("Weiter"), panel);
    auto* amount = new QDoubleSpinBox(panel);
    // Disabled before the styling, as in a dialog that opens with locked controls. The button is
    // expected to look grey, the amount to keep the normal text colour.
    button->setEnabled(false);
    amount->setEnabled(false);
    form.ApplyStyling();

    const QPalette p = button->palette();
    EXPECT_EQ(p.color(QPalette::Active, QPalette::ButtonText), PxToQColor(0x00102030));
    // The disabled text comes from the application's palette, not from faTextStandard. The line
    // after it makes sure the two really differ, as equal colours would prove nothing.
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::ButtonText), QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::ButtonText), p.color(QPalette::Active, QPalette::ButtonText));
    EXPECT_EQ(panel->palette().color(QPalette::Disabled, QPalette::WindowText),
              QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_EQ(amount->palette().color(QPalette::Disabled, QPalette::Text), PxToQColor(0x00102030)) << "read-only amounts stay readable";
    setFaColor(QStringLiteral("faTextStandard"), vorher);
}

TEST(PXFormStyling, FrameWithTagMinusOneShowsItsParentsColour)
{
    DistinctColors colors;
    QWidget parent;
    auto* frame = new QWidget(&parent);
    SetTag(frame, -1);
    // Switched on beforehand, so the check shows that StyleFrame turns it off. Without a fill of
    // its own the frame lets the parent's background through.
    frame->setAutoFillBackground(true);
    auto* memo = new QPlainTextEdit(frame);
    SetTag(memo, 3);
    StyleFrame(frame);
    EXPECT_FALSE(frame->autoFillBackground());
    // The frame's own Tag does not stop the styling of its children: Tag 3 still gives the memo
    // faHintergrund3, here 0x40.
    EXPECT_EQ(bg(memo), PxToQColor(0x00000040));

    auto* frame1 = new QWidget(&parent);
    SetTag(frame1, 1);
    StyleFrame(frame1);
    // The opposite of the frame above: a colour of its own shows only if the widget fills its
    // background.
    EXPECT_TRUE(frame1->autoFillBackground());
    EXPECT_EQ(bg(frame1), PxToQColor(0x00000020));
}

TEST(PXFormStyling, FocusColoursRowColoursAndMenuButtons)
{
    QPlainTextEdit memo;
    QLineEdit edit;
    // Remembered because the line edit is expected to stay exactly as it was, whatever the
    // platform's base colour is.
    const QColor editBase = edit.palette().color(QPalette::Base);
    SetEditColorFocus(&memo);
    SetEditColorFocus(&edit);
    EXPECT_EQ(memo.palette().color(QPalette::Base), FaQColor(QStringLiteral("faHintergrundEingabeFocus")));
    EXPECT_EQ(edit.palette().color(QPalette::Base), editBase) << "edits of other classes are left alone";
    SetEditColorNormal(&memo);
    EXPECT_EQ(memo.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    // Green is a marker: ordinary rows must leave the font colour passed in as it is, and only a
    // selected row may replace it.
    QColor font = Qt::green;
    EXPECT_EQ(GetGridRowColor(0, false, font), FaQColor(QStringLiteral("faTabelleGeradeZeile")));
    // Row 3 counts as odd and row 0 as even, so the numbering starts at 0. A selected row loses
    // this alternation and takes the marking colour.
    EXPECT_EQ(GetGridRowColor(3, false, font), FaQColor(QStringLiteral("faTabelleUngeradeZeile")));
    EXPECT_EQ(font, QColor(Qt::green));
    EXPECT_EQ(GetGridRowColor(3, true, font), FaQColor(QStringLiteral("fa_Markierung")));
    EXPECT_EQ(font, FaQColor(QStringLiteral("fa_textfarbeMar")));

    QWidget bar;
    // Both buttons belong to this bar; marking one exclusively removes the mark from the others in
    // it.
    SetButtonBarPanel(&bar);
    auto* a = new QPushButton(&bar);
    auto* b = new QPushButton(&bar);
    SetMenuButtonDown(a, true);
    EXPECT_TRUE(a->font().underline());
    // The last argument false leaves the other marks alone, unlike SetMenuButtonDown, which the
    // next step uses to clear the mark of a.
    SetMenuButtonState(b, true, false);
    EXPECT_TRUE(a->font().underline()) << "not exclusive: the other mark stays";
    SetMenuButtonDown(b, true);
    EXPECT_FALSE(a->font().underline());
    EXPECT_TRUE(b->font().underline());
    // bar is a local widget, so the global pointer to it must not outlast the test.
    SetButtonBarPanel(nullptr);

    QWidget layout;
    auto* group = new QGroupBox(&layout);
    auto* label = new QLabel(group);
    const QColor labelText = label->palette().color(QPalette::WindowText);
    // 7 is no known kind. The colours are compared before the valid kind 2 is applied, which would
    // hide an unwanted change.
    StyleLayoutControl(&layout, 7);
    EXPECT_FALSE(group->autoFillBackground()) << "an unknown kind changes nothing";
    EXPECT_EQ(label->palette().color(QPalette::WindowText), labelText);
    StyleLayoutControl(&layout, 2);
    EXPECT_EQ(bg(group), FaQColor(QStringLiteral("faHintergrund0")));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), FaQColor(QStringLiteral("faTextStandard")));
}

TEST(PXForm, CurrentFormNameWhileTheMainWindowExists)
{
    {
        // Without a main window a new form does not become the current one.
        TPXForm without(QStringLiteral("FormOhneHaupt"));
        EXPECT_EQ(CurrentFormName(), QString());
    }
    MainWindowScope main;
    {
        TPXForm form(QStringLiteral("FormOptionen"));
        EXPECT_EQ(CurrentFormName(), QStringLiteral("FormOptionen"));
        TPXForm adressen(QStringLiteral("FormListeAdressen"));
        EXPECT_EQ(CurrentFormName(), QStringLiteral("FormOptionen")) << "the address list never becomes current";
        // Starts with values that differ from the expected ones. The base class reports success,
        // empties the value and sets the kind to 1, so a GetValue that did nothing would fail
        // here.
        QVariant value = 5;
        int kind = 0;
        EXPECT_TRUE(form.GetValue(QStringLiteral("nKontoID"), value, kind));
        EXPECT_EQ(kind, 1);
        EXPECT_EQ(value.toString(), QString());
        EXPECT_TRUE(form.CanLeave(0));
    }
    // The name goes with the form that set it, even though the main window still exists at this
    // point.
    EXPECT_EQ(CurrentFormName(), QString());
}

TEST(PXFormHelp, LookupOrderAndFallbacks)
{
    struct Case {
        const char* name;
        int page;
    } cases[] = {
        {"FORMPFVERMOEGEN", 369},        // the earlier of two entries wins
        {"FormPfDevisen", 368},          // compared without regard to case
        {"formschaltzentraleanpassen", 97},
        {"FORMGETADRESSEN", -1},         // listed without a page
        {"FormGibtEsNicht", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HelpPageFor(QString::fromLatin1(c.name)), c.page);
    }
    // The address is the help file, then "::/PX6", the page number and ".htm". A page of -1 gives
    // the bare file, which opens the help without a certain page.
    EXPECT_EQ(HelpAddressFor(QStringLiteral("/opt/px6.chm"), 369), QStringLiteral("/opt/px6.chm::/PX6369.htm"));
    EXPECT_EQ(HelpAddressFor(QStringLiteral("/opt/px6.chm"), -1), QStringLiteral("/opt/px6.chm"));

    QStringList opened;
    // Collects the addresses instead of opening anything. The earlier opener is returned and put
    // back below, since this lambda refers to the local list.
    auto previous = SetHelpOpener([&](const QString& a) { opened << a; });
    const QString file = Globals().helpFile;
    {
        // There is no main window yet, so the name comes from the form passed in. It is listed
        // without a page, which makes the first address the bare help file.
        TPXForm form(QStringLiteral("FormGetAdressen"));
        TPXForm::ShowHelp(&form);
    }
    MainWindowScope main;
    SetCurrentPageNameProvider([] { return QStringLiteral("FORMBUCHUNGSCENTER"); });
    TPXForm::ShowHelp(nullptr); // no current form: the page's name
    {
        TPXForm form(QStringLiteral("FormKategorien"));
        TPXForm::ShowHelp(nullptr); // the current form
    }
    SetCurrentPageNameProvider({});
    SetHelpOpener(previous);
    // In the order of the calls: the form without a page, then page 281 for the name from the
    // provider, then page 29 for the current form, which goes before the provider.
    EXPECT_EQ(opened, (QStringList{file, HelpAddressFor(file, 281), HelpAddressFor(file, 29)}));
}

TEST(PXForm, PlaceBelowStaysOnScreen)
{
    const QSize screen(1024, 768);
    const QSize form(200, 150);
    // right edges aligned, below the control
    EXPECT_EQ(PlaceBelowPos(QRect(300, 100, 120, 20), form, screen), QPoint(300 + 120 - 200 - 1, 120));
    // near the bottom right: above the control, inside the screen
    EXPECT_EQ(PlaceBelowPos(QRect(1000, 700, 60, 20), form, screen), QPoint(1024 - 200, 700 - 150));
    // near the top left of a small screen: clamped to 0
    EXPECT_EQ(PlaceBelowPos(QRect(10, 50, 30, 20), form, QSize(300, 160)), QPoint(0, 0));
}

// ---- usage history ----

namespace {

struct HistoryRow {
    QString formular;
    int total = 0;
    int restartable = 0;
    QDateTime lastVisit;
};

// Keeps the usage history in a list instead of the database. It works like a table with a current
// row: SeekByFormular or New selects the row, and the getters and setters act on it.
class MemoryHistory : public TUserHistoryStore {
public:
    QList<HistoryRow> rows;
    // -1 means no row is selected; a getter or setter called in that state would index outside the
    // list.
    int current = -1;
    bool failOnPost = false;
    // The comparison is exact and the first match becomes current. When nothing matches, the
    // former row stays selected, so the caller has to call New before it writes.
    bool SeekByFormular(const QString& name) override
    {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].formular == name) {
                current = i;
                return true;
            }
        }
        return false;
    }
    // Appends an empty row with both counters at 0 and an invalid last visit, and selects it at
    // once.
    void New() override
    {
        rows << HistoryRow{};
        current = int(rows.size()) - 1;
    }
    void SetFormular(const QString& v) override { rows[current].formular = v; }
    int GetTotalCounter() const override { return rows[current].total; }
    void SetTotalCounter(int v) override { rows[current].total = v; }
    int GetRestartableCounter() const override { return rows[current].restartable; }
    void SetRestartableCounter(int v) override { rows[current].restartable = v; }
    QDateTime GetLastVisit() const override { return rows[current].lastVisit; }
    void SetLastVisit(const QDateTime& v) override { rows[current].lastVisit = v; }
    // The setters have already changed the row, so nothing is left to write. The method exists
    // here to fail on request, as a read-only database would.
    void Post() override
    {
        if (failOnPost)
            throw std::runtime_error("Datenbank ist schreibgeschuetzt");
    }
};

const QDateTime kNow(QDate(2006, 3, 14), QTime(9, 41));

} // namespace

// The total always goes up, from 7 to 8. The restartable counter goes from 4 to 5 when the last
// visit is exactly 28 days old, but starts at 1 again when it is one minute older.
TEST(PXFormHistory, TwentyEightDaysCountOnAndOneMinuteMoreRestarts)
{
    // A fixed time makes the limit exact to the minute; with the real clock the first row could
    // slip past 28 days during the run.
    platform::setFixedNow(kNow);
    auto store = std::make_shared<MemoryHistory>();
    store->rows = {
        {QStringLiteral("FormA"), 7, 4, kNow.addDays(-28)},
        {QStringLiteral("FormB"), 7, 4, kNow.addDays(-28).addSecs(-60)},
    };
    // The forms below are created and destroyed at once, as creating one is enough to count the
    // visit.
    SetUserHistoryStore(store);
    { TPXForm a(QStringLiteral("FormA")); }
    { TPXForm b(QStringLiteral("FormB")); }
    { TPXForm c(QStringLiteral("FormC")); }
    SetUserHistoryStore(nullptr);
    { TPXForm d(QStringLiteral("FormD")); } // no database open: nothing counted
    platform::resetClock();

    // Two rows given and one added for FormC. FormD left none, because the store had been taken
    // away before it was created.
    ASSERT_EQ(store->rows.size(), 3);
    EXPECT_EQ(store->rows[0].total, 8);
    EXPECT_EQ(store->rows[0].restartable, 5);
    EXPECT_EQ(store->rows[1].total, 8);
    EXPECT_EQ(store->rows[1].restartable, 1);
    EXPECT_EQ(store->rows[2].formular, QStringLiteral("FormC"));
    EXPECT_EQ(store->rows[2].total, 1);
    EXPECT_EQ(store->rows[2].restartable, 1);
    for (const HistoryRow& r : store->rows)
        EXPECT_EQ(r.lastVisit, kNow);
}

// Counting is a side matter: when writing it fails, the error goes to the exception log with the
// form's name, and the constructor does not throw.
TEST(PXFormHistory, AFailingStoreIsReportedAndTheFormStillCreated)
{
    auto store = std::make_shared<MemoryHistory>();
    store->failOnPost = true;
    SetUserHistoryStore(store);
    auto form = std::make_unique<TPXForm>(QStringLiteral("FormKaputt"));
    // Taken back right after the form is created, so the failing store cannot affect later tests.
    SetUserHistoryStore(nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("FormKaputt"));
    QFile log(exceptionLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("TPXForm.SchreibeUserHistory [FormKaputt]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("schreibgeschuetzt")));
}

// The styling waits until the panel is handed out, so controls added after the constructor are
// still covered. inner is such a control and gets its colour from Tag 3.
TEST(BasicClientForm, PanelCarriesTheContentAndIsStyledWhenHandedOut)
{
    DistinctColors colors;
    TBasicClientForm page(QStringLiteral("FormSeite"));
    auto* inner = new QScrollArea(page.pnlFormWindow);
    SetTag(inner, 3);
    EXPECT_FALSE(page.Styled());
    controls::TVeltrumPanel* panel = page.FormWindow();
    EXPECT_EQ(panel, page.pnlFormWindow);
    EXPECT_TRUE(page.Styled());
    EXPECT_EQ(bg(inner), PxToQColor(0x00000040));
    EXPECT_EQ(page.GetLinksHtml(), QString());
}

TEST(PXForm, ColumnChooserListsTakeTheInputFocusColour)
{
    px::test::TempHome home;
    controls::TFormFelderauswahl dlg;
    QListWidget* lists[] = {dlg.ListBoxAuswahl(), dlg.ListBoxAnzeigen()};
    const QColor normal = QApplication::palette().color(QPalette::Base);
    const QColor focus = FaQColor(QStringLiteral("faHintergrundEingabeFocus"));
    // If both colours were equal, the comparisons in the loop would hold even without any change
    // of colour.
    ASSERT_NE(focus, normal);
    InstallEditFocusColors();
    for (QListWidget* list : lists) {
        SCOPED_TRACE(list->objectName().toStdString());
        // Sent directly to the list, as real focus would need an active window, which a test run
        // without a desktop may not have.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(list, &in);
        EXPECT_EQ(list->palette().color(QPalette::Base), focus);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(list, &out);
        EXPECT_EQ(list->palette().color(QPalette::Base), normal);
    }
    // FokusFarbe gives access to a hook shared by all chooser lists; clearing it keeps this test's
    // colouring out of the later ones.
    controls::TChooserList::FokusFarbe() = nullptr;
}
