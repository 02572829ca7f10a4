/*
 * Feeds the shared work area with entries and popups and checks what Render makes of them: the
 * pane's markup, the entries of the menus lent to it, and the temporary menu that a header or
 * popup link opens. The fixture supplies the menus, the PDF action and a page handler; a test adds
 * entries, calls Render and only then reads results or clicks anchors. A click reaches the page's
 * handler first and the program dispatcher after it. Because the work area outlives a single test,
 * the fixture takes back its pointers and callbacks at the end.
 */
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uProgrammbefehle.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

using namespace px::shell;

// GoogleTest finds this overload through the argument's namespace. QString lives in the global
// one, so the function has to stay outside the unnamed namespace below.
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

class WorkArea : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first four arguments are all QMenu pointers: a swapped order would still compile and
        // only show as commands in the wrong menu.
        w.SetMenus(&context, &view, &print, &exportMenu, &pdf);
        w.SetThreshold(3);
        // Records each anchor but claims only "mSelbst"; other clicks stay unhandled, which is how
        // "PRGENDE" can get through to the dispatcher.
        w.Clear([this](QObject*, const QString& a, bool& handled) {
            clicks << a;
            handled = a == QLatin1String("mSelbst");
        }, nullptr);
        w.SetTempMenuSink([this](const QList<TTempMenuItem>& items) { temp = items; ++tempShown; });
    }
    void TearDown() override
    {
        // The menus and the captured this end with the fixture while the work area lives on, so
        // without this detaching the next use would meet dangling pointers.
        w.SetMenus(nullptr, nullptr, nullptr, nullptr, nullptr);
        w.SetTempMenuSink(nullptr);
        w.Clear(nullptr, nullptr);
    }

    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QMenu context, view, print, exportMenu;
    QAction pdf{QStringLiteral("PDF Ausgabe")};
    QStringList clicks;
    QList<TTempMenuItem> temp;
    // Counts calls of the sink, not entries, so an ignored click can be told from one that
    // delivered a menu.
    int tempShown = 0;
    px::test::TempHome home;
};

TEST_F(WorkArea, MarkupOfHeadersLinksAndDisabledLines)
{
    w.AddItem(-1, {}, QStringLiteral("Aufgaben"), true);
    w.AddItem(5, QStringLiteral("mNeu"), QStringLiteral("Neu"), true);
    // The last two flags are visible and enabled: the entry is drawn grey, with image index -1
    // instead of 6 and no link, yet stays in the context menu as a disabled action.
    w.AddItemEnabled(6, QStringLiteral("mLoeschen"), QStringLiteral("Löschen"), true, false);
    w.AddItem(7, QStringLiteral("mDummyAnchor"), QStringLiteral("Nur Text"), true);
    // The only entry of this section is invisible, so its header is left out as well: the expected
    // text goes from "Nur Text" straight on to "Weiteres".
    w.AddItem(-1, {}, QStringLiteral("Versteckt"), true);
    w.AddItem(8, QStringLiteral("mWeg"), QStringLiteral("Weg"), false);
    w.AddItem(-1, {}, QStringLiteral("Weiteres"), true);
    w.AddPopup(1, 9, QStringLiteral("Mehr"), true, true, 100);
    w.AddPopupItem(1, 10, QStringLiteral("mA"), QStringLiteral("A"), true, true);
    const QString text = w.Render();
    EXPECT_EQ(text,
              QStringLiteral("<FONT face=\"Tahoma\">"
                             "<br><IND x=\"5\"><B>Aufgaben</B><hr><BR>"
                             "<IND x=\"5\"><IMG src=\"idx:5\" align=\"middle\"><IND x=\"28\"><A HREF=\"mNeu\">Neu</A><BR>"
                             "<IND x=\"5\"><IMG src=\"idx:-1\" align=\"middle\"><IND x=\"28\"><font color=\"clGrayText\">Löschen</font><BR>"
                             "<IND x=\"5\"><IMG src=\"idx:7\" align=\"middle\"><IND x=\"28\">Nur Text<BR>"
                             "<BR><IND x=\"5\"><B>Weiteres</B><hr><BR>"
                             "<IND x=\"100\"><A HREF=\"@popup_1\">Mehr<IMG src=\"idx:102\" align=\"middle\"></a><br>"
                             "</FONT>"));
    // The text-only entry and the popup add nothing here. Two commands and the separator "-" give
    // three actions, so index 1 is "Löschen".
    EXPECT_EQ(w.ContextCommands(), (QStringList{QStringLiteral("mNeu"), QStringLiteral("mLoeschen"), QStringLiteral("-")}));
    ASSERT_EQ(context.actions().size(), 3);
    EXPECT_FALSE(context.actions()[1]->isEnabled());
}

TEST_F(WorkArea, LowWindowTurnsSectionHeaderIntoMenuLink)
{
    w.AddItem(-1, {}, QStringLiteral("Auswertungen"), true);
    w.AddItem(1, QStringLiteral("mEins"), QStringLiteral("Eins"), true);
    w.AddItemEx(2, QStringLiteral("mZwei"), QStringLiteral("Zwei"), true, 2);
    w.AddItemEx(3, QStringLiteral("mDrei"), QStringLiteral("Drei"), true, 3);
    w.SetHideIcons(true);
    // Replaces the 3 from SetUp, which sets it again for the next test. The step lies at 700: that
    // height still gives 2, while 701 gives 3.
    w.SetThreshold(TObjArbeitsbereich::ThresholdForHeight(600));
    const QString text = w.Render();
    // Neither SetUp nor TearDown touches this flag, so it is switched back before a failing ASSERT
    // could leave the test early.
    w.SetHideIcons(false);
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"Header_0\"><b>Auswertungen>></b></a>")));
    EXPECT_TRUE(text.contains(QStringLiteral("Eins")));
    EXPECT_FALSE(text.contains(QStringLiteral("Zwei")));
    EXPECT_FALSE(text.contains(QStringLiteral("Drei")));

    // The menu takes the whole section, including "Eins", which the pane still shows; "mDrei" is
    // therefore at index 2.
    w.AnchorClick(QStringLiteral("Header_0"));
    ASSERT_EQ(temp.size(), 3);
    EXPECT_EQ(temp[2].Anchor, QStringLiteral("mDrei"));
    EXPECT_EQ(TObjArbeitsbereich::ThresholdForHeight(700), 2);
    EXPECT_EQ(TObjArbeitsbereich::ThresholdForHeight(701), 3);
}

TEST_F(WorkArea, MenuSectionsFeedSubmenusNotThePane)
{
    w.AddItem(-1, {}, QStringLiteral("Ansicht"), true);
    // Markup is stripped for the menu and a letter key is added, so this caption arrives as
    // "&Liste".
    w.AddItem(1, QStringLiteral("mListe"), QStringLiteral("<b>Liste</b>"), true);
    w.AddItem(-1, {}, QStringLiteral("Drucken..."), true);
    w.AddItem(2, QStringLiteral("mDruck"), QStringLiteral("Drucken"), true);
    w.AddItem(-1, {}, QStringLiteral("Import"), true);
    w.AddItem(3, QStringLiteral("mImport"), QStringLiteral("Import"), true);
    w.AddItem(-1, {}, QStringLiteral("Export"), true);
    w.AddItem(4, QStringLiteral("mCsv"), QStringLiteral("CSV"), true);
    w.AddItem(-1, {}, QStringLiteral("PDF"), true);
    w.AddItem(5, QStringLiteral("mPdf"), QStringLiteral("PDF"), true);
    const QString text = w.Render();
    EXPECT_EQ(text, QStringLiteral("<FONT face=\"Tahoma\"></FONT>"));
    EXPECT_EQ(w.ViewCommands(), QStringList{QStringLiteral("mListe")});
    EXPECT_EQ(view.actions()[0]->text(), QStringLiteral("&Liste"));
    EXPECT_EQ(w.PrintCommands(), QStringList{QStringLiteral("mDruck")});
    // "mExportierenQIF" is not among the entries added above: it comes ahead of the page's own
    // export commands.
    EXPECT_EQ(w.ExportCommands(), (QStringList{QStringLiteral("mExportierenQIF"), QStringLiteral("mCsv")}));
    EXPECT_TRUE(pdf.isEnabled());
    pdf.trigger();
    EXPECT_EQ(clicks, QStringList{QStringLiteral("mPdf")});
    EXPECT_FALSE(w.ContextCommands().contains(QStringLiteral("mImport")));

    // A page without entries has to undo the state of the page before it, so the action and the
    // view menu end up disabled.
    w.Clear(nullptr, nullptr);
    w.Render();
    EXPECT_FALSE(pdf.isEnabled());
    EXPECT_FALSE(view.isEnabled());
}

TEST_F(WorkArea, AnchorsReachPageThenDispatcher)
{
    int ended = 0;
    TProgrammbefehle::Instance().SetEndProgram([&] { ++ended; });
    w.AddPopup(2, 1, QStringLiteral("Mehr"), true, true, 100);
    // Disabled entries are still listed, hidden ones like "mY" are not, and "mZ" belongs to popup
    // 3. One item remains for popup 2.
    w.AddPopupItem(2, 1, QStringLiteral("mX"), QStringLiteral("X"), true, false);
    w.AddPopupItem(2, 1, QStringLiteral("mY"), QStringLiteral("Y"), false, true);
    w.AddPopupItem(3, 1, QStringLiteral("mZ"), QStringLiteral("Z"), true, true);
    w.Render();
    w.AnchorClick(QStringLiteral("@popup_2"));
    ASSERT_EQ(temp.size(), 1);
    EXPECT_EQ(temp[0].Anchor, QStringLiteral("mX"));
    EXPECT_FALSE(temp[0].Enabled);

    // Broken anchors are ignored instead of failing.
    w.AnchorClick(QStringLiteral("Header_"));
    w.AnchorClick(QStringLiteral("@popup_"));
    // Well formed, but no section has this number.
    w.AnchorClick(QStringLiteral("Header_77"));
    EXPECT_EQ(tempShown, 1);

    w.AnchorClick(QStringLiteral("mUnbekannt"));
    EXPECT_EQ(ended, 0);
    w.AnchorClick(QStringLiteral("PRGENDE"));
    EXPECT_EQ(ended, 1);
    // The dispatcher is shared too and its callback refers to the local counter, so it must be
    // reset before the test returns.
    TProgrammbefehle::Instance().ResetForTests();
    // Popup and header anchors also pass the page's handler: "@popup_2", the three broken ones,
    // "mUnbekannt" and "PRGENDE" make six.
    EXPECT_EQ(clicks.size(), 6);
}

} // namespace

TEST_F(WorkArea, PageEntriesOfTheMainMenuGetALetterNoOtherItemHas)
{
    // Each case holds the captions already in the menu, the new caption and the expected result.
    // With "&Felder" present, F is taken, so "Filter speichern unter" gets the s of its second
    // word before the i inside the first.
    struct Fall {
        const char* name;
        QStringList menu;
        const char* caption;
        const char* text;
    } faelle[] = {
        {"the first letter when free", {QStringLiteral("&Zurück"), QStringLiteral("&Vor")}, "Startseite anpassen", "&Startseite anpassen"},
        {"a later letter when the first is taken", {QStringLiteral("&Zurück"), QStringLiteral("&Startseite anpassen")}, "Standardansicht",
         "S&tandardansicht"},
        {"a word's first letter before an inner one", {QStringLiteral("&Felder")}, "Filter speichern unter", "Filter &speichern unter"},
        {"a plain ampersand stays one and is not taken", {QStringLiteral("&& &Ausgaben")}, "Ein- & Ausgaben", "&Ein- && Ausgaben"},
        {"every letter taken: none", {QStringLiteral("&a"), QStringLiteral("&b")}, "ab", "ab"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(MitKuerzel(QString::fromUtf8(f.caption), f.menu), QString::fromUtf8(f.text));
    }

    // On the start page's view section, beside the menu's own items.
    view.addAction(QStringLiteral("&Zurück"));
    view.addAction(QStringLiteral("&Vor"));
    w.AddItem(-1, {}, QStringLiteral("Ansicht"), true);
    w.AddItem(0, QStringLiteral("mAnpassen"), QStringLiteral("Startseite anpassen"), true);
    w.AddItem(0, QStringLiteral("mStandardAnsicht"), QStringLiteral("Standardansicht"), true);
    w.Render();
    QStringList texte;
    for (QAction* a : view.actions())
        if (!a->isSeparator())
            texte << a->text();
    // The letters are given out in order of adding: "Startseite anpassen" takes the S, so
    // "Standardansicht" has to move on to its t.
    EXPECT_EQ(texte, (QStringList{QStringLiteral("&Zurück"), QStringLiteral("&Vor"), QStringLiteral("&Startseite anpassen"),
                                  QStringLiteral("S&tandardansicht")}));
}
