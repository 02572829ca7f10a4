// The information window shows only the shipped explanation pages, one window at a time, and lets
// only web addresses leave the program.
#include "shell/dialogs/tests/DialogDriver.h"

#include "controls/set/uVeltrumControls.h"
#include "financing/calculators/info/frmHtml.h"

#include <QAction>
#include <QFileInfo>
#include <QTextBrowser>

using namespace px;
using px::shell::test::OnModal;

namespace {

// Swaps the program's URL opener for one that records the address and reports success, so no test
// starts a real browser and the opened links can be counted.
struct Info : ::testing::Test {
    QList<QUrl> opened;
    controls::UrlOpener previous;
    void SetUp() override
    {
        previous = controls::SetUrlOpener([this](const QUrl& u) {
            opened << u;
            return true;
        });
    }
    void TearDown() override
    {
        // The recording opener captures this fixture, so the previous one must be back before the
        // fixture goes.
        controls::SetUrlOpener(previous);
        // The window lives in a static pointer and would carry over into the next test; deleting
        // it directly needs no event loop.
        if (TFHTML* w = HtmlInfoFenster())
            delete w;
    }
};

} // namespace

TEST_F(Info, ShippedPagesOnly)
{
    struct Case {
        const char* name;
        const char* page; // file name found, or empty
    };
    // The cases cover a plain name, a path with folders, names in the wrong case, and inputs that
    // must find nothing: other folders, a foreign scheme, an absent page and a second extension.
    for (const Case& c : {Case{"TILGUNG.HTML", "TILGUNG.HTML"}, Case{"HTML\\Popups\\EFFZPANG.HTML", "EFFZPANG.HTML"},
                          Case{"p_pex.html", "p_pex.html"}, Case{"P_PEX.HTML", "p_pex.html"}, Case{"vglkto.html", "Vglkto.HTML"},
                          Case{"../hilfe_Inhalt.htm", ""}, Case{"/etc/passwd", ""}, Case{"file:///etc/hosts", ""},
                          Case{"https://example.org/TILGUNG.HTML", ""}, Case{"FEHLT.HTML", ""}, Case{"TILGUNG.HTML.exe", ""}}) {
        SCOPED_TRACE(c.name);
        // The comparison is case-sensitive, so "P_PEX.HTML" must come back as "p_pex.html", the
        // spelling on disk. An empty result has an empty file name and matches the "" cases.
        EXPECT_EQ(QFileInfo(InfoSeite(QString::fromUtf8(c.name))).fileName(), QString::fromLatin1(c.page));
    }
    // Fails if one of these pages is missing from the installed data.
    for (const char* page : {"TILGUNG.HTML", "EFFZPANG.HTML", "EFFZISMA.HTML", "BARWERT.HTML", "EFFZMISC.HTML", "BARWERTG.HTML",
                             "CHART.HTML", "p_pex.html", "Vglkto.HTML"})
        EXPECT_FALSE(InfoSeite(QString::fromLatin1(page)).isEmpty()) << page;
}

TEST_F(Info, OneWindowShowsTheLatestPage)
{
    ShowHtmlInfo(QStringLiteral("TILGUNG.HTML"));
    // A QPointer, so that the test can see the window being deleted further down.
    QPointer<TFHTML> w = HtmlInfoFenster();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Info"));
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains(QStringLiteral("Annuität")));
    ShowHtmlInfo(QStringLiteral("BARWERT.HTML"));
    // The second call must reuse the window and only exchange its page.
    EXPECT_EQ(HtmlInfoFenster(), w.data());
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains(QStringLiteral("Barwert")));
    EXPECT_EQ(QFileInfo(w->Seite()).fileName(), QStringLiteral("BARWERT.HTML"));

    // A page that is not shipped is not read: the window says so itself.
    ShowHtmlInfo(QStringLiteral("../../../etc/passwd"));
    EXPECT_TRUE(w->Seite().isEmpty());
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains(QStringLiteral("nicht gefunden")));
    // "root:" would appear if the system file had been loaded instead of the notice.
    EXPECT_FALSE(w->WebBrowser1->toPlainText().contains(QStringLiteral("root:")));

    w->Schlieen1->trigger();
    // Closing only schedules the deletion. No event loop runs here, so the pending delete is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_EQ(HtmlInfoFenster(), nullptr);
    ShowHtmlInfo(QStringLiteral("CHART.HTML")); // the next one makes a new window
    QPointer<TFHTML> again = HtmlInfoFenster();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
    CloseHtmlInfo();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(again);
}

TEST_F(Info, LinksFollowShippedPagesAndOpenOnlyWebAddresses)
{
    ShowHtmlInfo(QStringLiteral("TILGUNG.HTML"));
    TFHTML* w = HtmlInfoFenster();
    ASSERT_TRUE(w);
    // Emitting the signal stands in for a click and reaches linkClicked through the same
    // connection.
    emit w->WebBrowser1->anchorClicked(QUrl(QStringLiteral("CHART.HTML")));
    EXPECT_EQ(QFileInfo(w->Seite()).fileName(), QStringLiteral("CHART.HTML"));
    // None of these may change the page or reach the opener. The last one has the form of a page
    // name once its folder is cut off, but no such file is in the popups folder.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.de", "programmbefehl_mNeu", "ftp://example.org/x",
                             "../hilfe_Inhalt.htm"}) {
        emit w->WebBrowser1->anchorClicked(QUrl(QString::fromLatin1(link)));
        EXPECT_EQ(QFileInfo(w->Seite()).fileName(), QStringLiteral("CHART.HTML")) << link;
    }
    EXPECT_TRUE(opened.isEmpty());
    emit w->WebBrowser1->anchorClicked(QUrl(QStringLiteral("https://www.example.org/zins")));
    emit w->WebBrowser1->anchorClicked(QUrl(QStringLiteral("http://www.example.org/")));
    // Exactly the two web links were recorded, in the order they were clicked.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://www.example.org/zins"));
}

TEST_F(Info, UsableBesideAModalWindow)
{
    QDialog modal;
    // The callback has to be registered before exec, which blocks until the dialog ends.
    OnModal([&](QDialog* d) {
        ShowHtmlInfo(QStringLiteral("TILGUNG.HTML"));
        TFHTML* w = HtmlInfoFenster();
        ASSERT_TRUE(w);
        // A child of the modal window is not blocked by it.
        EXPECT_EQ(w->parentWidget(), d);
        EXPECT_TRUE(w->isVisible());
        // Although it has a parent, it stays a window of its own because of its Qt::Window flag.
        EXPECT_TRUE(w->isWindow());
        w->Schlieen1->trigger();
        EXPECT_FALSE(w->isVisible());
        // Ends the modal loop so that exec returns.
        d->reject();
    });
    modal.exec();
}
