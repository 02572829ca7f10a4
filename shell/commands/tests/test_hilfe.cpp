// The program's own help pages: found by topic and form, shown by the help pane, F1 and the help
// commands of the main window.
#include "../../dialogs/tests/DialogDriver.h"

#include "base/Globals.h"
#include "base/MsgBox.h"
#include "platform/Paths.h"
#include "shell/commands/uCommandWiring.h"
#include "shell/commands/uHilfe.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uPXForm.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestHome.h"

#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QTextBrowser>

using namespace px;
using namespace px::shell;
using px::shell::test::ModalCounter;
using px::shell::test::OnModal;

namespace {

// Gives the full path a lookup must return: the installed data folder, the prefix "hilfe_" and the
// page name. For "PX697" that is hilfe_PX697.htm in that folder, so a page of the same name
// elsewhere would not pass.
QString seite(const QString& name) { return QDir(platform::installDataDir()).filePath(QStringLiteral("hilfe_") + name + QStringLiteral(".htm")); }

// Reduces the browser's source to its bare file name, so the checks do not depend on the
// installation folder. A null browser gives an empty string, which fails the comparison instead of
// crashing the test.
QString gezeigt(const QTextBrowser* b) { return b ? QFileInfo(b->source().toLocalFile()).fileName() : QString(); }

} // namespace

// Each row pairs an address and a form name with the page expected. A topic follows the help file
// after "::/"; if no page belongs to it the form's name is tried, and after that the contents page
// "Inhalt" is the last resort.
TEST(Hilfe, PagesFoundByTopicThenFormElseContents)
{
    const QString pane = Globals().paneHelpFile;
    const QString file = Globals().helpFile;
    struct Case {
        const char* name;
        QString address, form, page;
    } cases[] = {
        {"pane topic", pane + QStringLiteral("::/Startseite.htm"), {}, QStringLiteral("Startseite")},
        {"page number of a form", HelpAddressFor(file, HelpPageFor(QStringLiteral("FormSchaltzentraleAnpassen"))), {}, QStringLiteral("PX697")},
        {"form without a page number", file, QStringLiteral("FormDTAdmin"), QStringLiteral("FormDTAdmin")},
        {"topic without a page falls back to the form", pane + QStringLiteral("::/Buchungscenter.htm"), QStringLiteral("FormPasswort"), QStringLiteral("FormPasswort")},
        {"nothing known: contents", file, QStringLiteral("FormGibtEsNicht"), QStringLiteral("Inhalt")},
        {"a path in the topic never reaches the disk", pane + QStringLiteral("::/../hilfe_Startseite.htm"), {}, QStringLiteral("Inhalt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HilfeSeite(c.address, c.form), seite(c.page));
        // The comparison above would also hold for a page that was never installed, so the file
        // itself has to exist as well.
        EXPECT_TRUE(QFileInfo::exists(HilfeSeite(c.address, c.form)));
    }
}

TEST(Hilfe, PaneShowsTheStartPageHelpAndFollowsItsLinks)
{
    px::test::TempHome home;
    // The commands live in one shared instance that outlasts a single test. It is emptied before
    // this window installs its own.
    TProgrammbefehle::Instance().ResetForTests();
    TFormMain w;
    InstallShellCommands(w);
    InstallHilfe(w);
    ResetHelpTopic();
    auto* pane = w.findChild<QTextBrowser*>(QStringLiteral("WebBrowserHelp"));
    ASSERT_NE(pane, nullptr);
    ShowHelpTopic(QStringLiteral("Startseite"));
    EXPECT_EQ(gezeigt(pane), QStringLiteral("hilfe_Startseite.htm"));
    EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("Die Startseite zeigt Ihnen Ihre Finanzen")));

    w.resize(1100, 700);
    w.setEnabled(true); // as once the start is done
    w.show();
    QDir screens(QCoreApplication::applicationDirPath() + QStringLiteral("/../screens"));
    // mkpath also succeeds when the folder is already there, so repeated runs simply write the
    // picture again.
    screens.mkpath(QStringLiteral("."));
    EXPECT_TRUE(w.grab().save(screens.filePath(QStringLiteral("hilfe.png"))));

    // Links as written and as the browser resolves them against the page shown.
    emit pane->anchorClicked(QUrl(QStringLiteral("hilfe_PX697.htm")));
    EXPECT_EQ(gezeigt(pane), QStringLiteral("hilfe_PX697.htm"));
    emit pane->anchorClicked(QUrl::fromLocalFile(seite(QStringLiteral("Inhalt"))));
    EXPECT_EQ(gezeigt(pane), QStringLiteral("hilfe_Inhalt.htm"));
    // A refused link must leave the shown page alone. The pane therefore still has the contents
    // page from the link before, not an empty one.
    emit pane->anchorClicked(QUrl::fromLocalFile(QStringLiteral("/etc/passwd")));
    EXPECT_EQ(gezeigt(pane), QStringLiteral("hilfe_Inhalt.htm")) << "no file outside the help pages";
    // Undoes InstallHilfe while the main window still exists; the window is destroyed only when
    // the test body ends.
    RemoveHilfe();
}

TEST(Hilfe, F1AndTheHelpCommandsOpenTheHelpWindow)
{
    px::test::TempHome home;
    TProgrammbefehle::Instance().ResetForTests();
    TFormMain w;
    InstallShellCommands(w);
    InstallHilfe(w);
    // Looks the browser up afresh on each call, because the help window need not be the same one
    // throughout: under a modal dialog it has that dialog as its parent.
    auto browser = [] { return HilfeFenster()->findChild<QTextBrowser*>(QStringLiteral("BrowserHilfe")); };

    // "Hilfe" on the bar and "Inhalt" in the menu: the contents.
    for (const char* command : {"btnHilfe", "mInhalt"}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(DispatchCommand(QString::fromLatin1(command)));
        EXPECT_TRUE(HilfeFenster()->isVisible());
        EXPECT_EQ(gezeigt(browser()), QStringLiteral("hilfe_Inhalt.htm"));
        // Closed again so that the visibility check in the next round proves that the second
        // command opened the window itself.
        HilfeFenster()->close();
    }

    // F1 in a modal dialog: that dialog's page, in a window the dialog does not block.
    TPXForm dialog(QStringLiteral("FormPasswort"), &w);
    QString shown;
    QWidget* owner = nullptr;
    // Has to be set up before exec(), which blocks until the dialog closes. Each path through the
    // callback ends in reject(), otherwise exec() would not return.
    OnModal([&](QDialog* d) {
        QShortcut* f1 = nullptr;
        for (QShortcut* sc : d->findChildren<QShortcut*>())
            if (sc->key() == QKeySequence(Qt::Key_F1))
                f1 = sc;
        // An ASSERT here would leave the callback without closing the dialog, so the failure is
        // added by hand and the dialog rejected.
        if (!f1) {
            ADD_FAILURE() << "the dialog has no F1";
            d->reject();
            return;
        }
        // Emitting the signal runs the shortcut's handler without a key press, so the test does
        // not depend on keyboard focus.
        emit f1->activated();
        shown = gezeigt(browser());
        // Page and parent are read while the dialog is still open and compared after exec() has
        // returned.
        owner = HilfeFenster()->parentWidget();
        d->reject();
    });
    dialog.exec();
    EXPECT_EQ(shown, QStringLiteral("hilfe_FormPasswort.htm"));
    EXPECT_EQ(owner, &dialog);

    // "Support..." shows the support information each time it is chosen.
    ResetHtmlHinweiseShown();
    {
        ModalCounter shownInfos(mrOk);
        ASSERT_TRUE(DispatchCommand(QStringLiteral("mSupport")));
        ASSERT_TRUE(DispatchCommand(QStringLiteral("mSupport")));
        // Two choices must give two dialogs: a count of 1 would mean that the second was
        // suppressed as already shown.
        EXPECT_EQ(shownInfos.count, 2);
    }
    RemoveHilfe();
}
