// Update check against a server on 127.0.0.1, the update prompt, the entry page and its shipped
// pages, the support greeting, the about box and the main window's wiring.
#include "../../dialogs/tests/DialogDriver.h"

#include "platform/Paths.h"
#include "platform/Registry.h"
#include "base/uObjParam.h"
#include "base/MsgBox.h"
#include "shell/commands/frmEinstieg.h"
#include "shell/commands/frmHilfeSupport.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uCommandWiring.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/commands/uUpdateCheck.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"
#include "shell/net/uInternet.h"
#include "testsupport/TestHome.h"

#include <QAction>
#include <QKeySequence>
#include <QDir>
#include <QMenu>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include "shell/net/tests/LoopbackTls.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrlQuery>

using namespace px;
using namespace px::shell;
using px::shell::test::OnModal;

namespace {

// Answers GET requests for one path; everything else is 404. Remembers the targets asked for.
class LocalHttpServer : public QObject {
public:
    // Port 0 lets the system pick a free port, which url() reads back. The TLS setup comes before
    // listening so that the first connection already finds it.
    explicit LocalHttpServer(QByteArray body) : m_body(std::move(body))
    {
        px::test::UseLoopbackTls(server);
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QSslServer::pendingConnectionAvailable, this, [this] {
            // One signal may stand for several waiting connections, so the queue is drained.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A request can arrive in pieces, so bytes are collected until the blank line
                    // that ends the header. The buffer belongs to the server and not to the
                    // socket, which fits clients that send one request after another.
                    m_buffer += s->readAll();
                    if (!m_buffer.contains("\r\n\r\n"))
                        return;
                    // The second word of the request line is the target: "GET /update?id=1
                    // HTTP/1.1" gives "/update?id=1".
                    const QByteArray target = m_buffer.split(' ').value(1);
                    m_buffer.clear();
                    targets << QString::fromUtf8(target);
                    // Compares only the beginning, because the query string follows the path.
                    const bool known = target.startsWith("/update");
                    const QByteArray body = known ? m_body : QByteArray();
                    s->write((known ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                             QByteArray("\r\nContent-Length: ") + QByteArray::number(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body);
                    // Qt sends the data still waiting to be written before it closes the
                    // connection.
                    s->disconnectFromHost();
                });
                // Nothing else deletes the socket before the server goes, and deleteLater waits
                // until its own signal handlers have returned.
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // Valid only once the constructor has started listening, since the port is not known earlier.
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(server.serverPort()).arg(path)); }
    QSslServer server;
    QStringList targets;

private:
    QByteArray m_body, m_buffer;
};

// The UpdateInfo section points through key 1 to the section with the product's id, which the
// check sends as a query value. The file is closed, and so flushed, when the function returns.
QString WriteUpdateCfg(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("update.cfg"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("[UpdateInfo]\n1=PX2006\n[PX2006]\nIDUpdate=PX6-STD\nVercheck=pennox\n");
    return path;
}

TEST(UpdateCheck, AsksTheConfiguredAddressWithTheInstalledVersion)
{
    QTemporaryDir dir;
    const QString cfg = WriteUpdateCfg(dir);
    // The first line of the answer is the offered version; the line after it must not disturb the
    // comparison.
    LocalHttpServer http("6.10.0\nNeue Kontoarten");
    LoadInternet();
    struct Case {
        const char* installed;
        bool newer;
    } const cases[] = {{"6.9.4", true}, {"6.10.0", false}, {"6.11", false}, {"5", true}};
    // The offer is 6.10.0. An installed 6.9.4 is older because 10 is above 9, 6.10.0 is equal,
    // 6.11 is already ahead, and 5 is older in its first field.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed);
        EXPECT_EQ(RunUpdateCheck(cfg, QString::fromUtf8(c.installed), http.url(QStringLiteral("/update"))), c.newer);
    }
    // The first target belongs to the first case, hence the version 6.9.4. The address handed in
    // carries no query, so both values were added by the check.
    const QUrlQuery q(QUrl(http.targets.value(0)).query());
    EXPECT_EQ(q.queryItemValue(QStringLiteral("id")), QStringLiteral("PX6-STD"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("version")), QStringLiteral("6.9.4"));

    // A missing service and an unloaded binding both mean: no update.
    EXPECT_FALSE(RunUpdateCheck(cfg, QStringLiteral("1.0"), http.url(QStringLiteral("/fehlt"))));
    UnloadInternet();
    // The count is taken after unloading, so an unchanged number shows that the check gave up
    // before sending a request.
    const qsizetype asked = http.targets.size();
    EXPECT_FALSE(RunUpdateCheck(cfg, QStringLiteral("1.0"), http.url(QStringLiteral("/update"))));
    EXPECT_EQ(http.targets.size(), asked);
    // The binding is shared by the whole process, so it is loaded again for the tests that follow.
    LoadInternet();
}

TEST(UpdatePrompt, AutomaticUpdateIsNeverRunButPointsToTheDownload)
{
    px::test::TempHome home;
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    // Has to be arranged before the prompt opens, because the prompt blocks until its dialog is
    // closed. The automatic update is expected to be preselected, so OK alone confirms it.
    OnModal([](QDialog* d) {
        EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("dxCBSmartUpdateServer"))->isChecked());
        d->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    EXPECT_EQ(ProgrammAktualisieren(QStringLiteral("https://www.veltrum.example/support/update.asp")), QDialog::Accepted);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text,
              kUpdateSelbstInstallieren + QStringLiteral("https://www.veltrum.example/support/update.asp"));

    OnModal([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("btnAbbrechen"))->click(); });
    EXPECT_EQ(ProgrammAktualisieren(QStringLiteral("https://x.example/")), QDialog::Rejected);
    // Still the one message from the first prompt: cancelling adds none.
    EXPECT_EQ(boxes->requests().size(), 1);
}

// Gives each test a folder with two small pages and a dispatcher that knows a single recording
// command. The dispatcher is shared, so it is emptied before and after; the stub points into this
// fixture.
struct EntryPage : ::testing::Test {
    void SetUp() override
    {
        d.ResetForTests();
        d.RegisterCommand(QStringLiteral("mInfo"), [this] { ran << QStringLiteral("mInfo"); });
        // Both pages get the same content. Only their file names matter, since the test follows
        // the window's current source.
        for (const char* name : {"start.htm", "mehr.htm"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            f.open(QIODevice::WriteOnly);
            f.write("<html><body><a href=\"mehr.htm\">Mehr</a></body></html>");
        }
    }
    void TearDown() override { d.ResetForTests(); }
    TProgrammbefehle& d = TProgrammbefehle::Instance();
    QTemporaryDir dir;
    QStringList ran;
    px::test::TempHome home;
};

// Navigate returns true when the link ends the page, by running a command or by close, and the
// window is then hidden. It returns false when the window stays open.
TEST_F(EntryPage, CommandLinksRunAndClosePlainLinksStay)
{
    TFormEinstieg form(dir.filePath(QStringLiteral("start.htm")));
    form.show();
    // A relative link is resolved against the folder of the page shown.
    EXPECT_FALSE(form.Navigate(QUrl(QStringLiteral("mehr.htm"))));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.WebBrowserEinstieg->source().toLocalFile().endsWith(QStringLiteral("/mehr.htm")));
    // Nothing outside the page folder is loaded into the window.
    EXPECT_FALSE(form.Navigate(QUrl::fromLocalFile(QStringLiteral("/etc/passwd"))));
    EXPECT_TRUE(form.WebBrowserEinstieg->source().toLocalFile().endsWith(QStringLiteral("/mehr.htm")));

    // The trailing slash has to be dropped before the lookup, otherwise mInfo would not be found.
    EXPECT_TRUE(form.Navigate(QUrl(QStringLiteral("programmbefehl_mInfo/"))));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ran, QStringList{QStringLiteral("mInfo")});

    // The first window is already hidden by its command, so close needs a window of its own.
    TFormEinstieg second(dir.filePath(QStringLiteral("start.htm")));
    second.show();
    EXPECT_TRUE(second.Navigate(QUrl(QStringLiteral("programmbefehl_close"))));
    EXPECT_FALSE(second.isVisible());
    // Still the one entry from mInfo: close only hides the window and runs no command.
    EXPECT_EQ(ran.size(), 1);
}

// Reads the shipped pages themselves, for the normal and the demo edition, so a renamed command or
// page that leaves a dead link behind fails here.
TEST(EntryPageContent, ShippedPagesLinkOnlyKnownCommandsAndOwnPages)
{
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (bool demo : {false, true}) {
        const QString page = EinstiegSeite(demo);
        SCOPED_TRACE(page.toStdString());
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        int commands = 0;
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QString link = it.next().captured(1);
            if (link.startsWith(QLatin1String("programmbefehl_"))) {
                // The prefix programmbefehl_ has 15 characters, so programmbefehl_mInfo leaves
                // mInfo.
                const QString name = link.mid(15);
                // Handled by the link code itself, so it need not stand in the command tables.
                if (name == QLatin1String("close"))
                    continue;
                ++commands;
                // Either lookup is enough: a link may use a text of table A or the name of a
                // component.
                const bool known = FindCommand('A', name) || !TProgrammbefehle::Instance().FindComponent(name).name.isEmpty();
                EXPECT_TRUE(known) << name.toStdString();
            } else {
                // Page links are relative, so they are looked up beside the page that holds them.
                EXPECT_TRUE(QFileInfo::exists(QFileInfo(page).dir().filePath(link))) << link.toStdString();
            }
        }
        // Guards against an empty pass: without a single matching link the checks above would
        // never run.
        EXPECT_GT(commands, 0);
    }
}

// Title and name are put into normal case, so HERR and müller become Herr Müller, umlaut included.
// Without a file, or with an empty title, the neutral greeting is used even if a name is present.
// The name ends up in HTML, so its angle brackets must come out escaped.
TEST(Support, GreetingFromTheCustomerFile)
{
    QTemporaryDir dir;
    int n = 0;
    struct Case {
        const char* file; // nullptr: no file
        const char* greeting;
    } const cases[] = {
        {nullptr, "Sehr geehrte Kundin, sehr geehrter Kunde,<BR><BR>"},
        {"[Adresse]\nAnrede=HERR\nNachname=müller\n", "Sehr geehrter Herr Müller,<BR><BR>"},
        {"[Adresse]\nAnrede=Frau\nNachname=Schmidt\n", "Sehr geehrte Frau Schmidt,<BR><BR>"},
        {"[Adresse]\nAnrede=\nNachname=Schmidt\n", "Sehr geehrte Kundin, sehr geehrter Kunde,<BR><BR>"},
        {"[Adresse]\nAnrede=Herr\nNachname=<b>Bold</b>\n", "Sehr geehrter Herr &lt;b&gt;Bold&lt;/b&gt;,<BR><BR>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.greeting);
        // One file per case: the settings store caches a file it has read.
        const QString ini = dir.filePath(QStringLiteral("Veltrum%1.ini").arg(++n));
        if (c.file) {
            // The file object lives only in this block, so its content is on disk before the
            // greeting is read.
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        EXPECT_EQ(SupportAnrede(ini), QString::fromUtf8(c.greeting));
    }
}

TEST(About, HighlightCyclesThroughTheFirms)
{
    // Only the first occurrence is set in bold, and the next line shows that switching it off
    // restores the original text.
    EXPECT_EQ(SetNameFett(QStringLiteral("a X b X"), QStringLiteral("X"), true), QStringLiteral("a <B>X</B> b X"));
    EXPECT_EQ(SetNameFett(QStringLiteral("a <B>X</B> b X"), QStringLiteral("X"), false), QStringLiteral("a X b X"));
    TInfoForm form(QStringLiteral("6.0.3"));
    EXPECT_EQ(form.lblVersion->text(), QStringLiteral("6.0.3"));
    EXPECT_TRUE(form.lblOnline->text().contains(QStringLiteral("simulierte Bank")));
    EXPECT_TRUE(form.lblOnline->text().contains(QStringLiteral("Demonstrationstarife")));
    QStringList bold;
    for (int i = 0; i < 4; ++i) {
        form.NextState();
        bold << QString::number(form.State());
    }
    // The highlight moves through the states 2 to 5: after 5 it returns to 2, not to 1.
    EXPECT_EQ(bold, (QStringList{"3", "4", "5", "2"}));
    const QString html = form.apKooperation->toHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("fun communications GmbH")));
}

TEST(Wiring, MainWindowCommandsReachTheDispatcherAndPagesDockIntoItsContainer)
{
    px::test::TempHome home;
    // Dispatcher and history are shared by the process, so anything left by earlier tests is
    // removed before the window is wired to them.
    TProgrammbefehle::Instance().ResetForTests();
    TObjHistory::Instance().Clear();
    {
        TFormMain w;
        InstallShellCommands(w);
        // The menus show the keys of opening and ending, and a message names a command by its menu text.
        auto* oeffnen = w.findChild<QAction*>(QStringLiteral("mOeffnen"));
        auto* beenden = w.findChild<QAction*>(QStringLiteral("mBeenden"));
        ASSERT_TRUE(oeffnen && beenden);
        EXPECT_EQ(oeffnen->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        EXPECT_EQ(beenden->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        // A menu command is named by its menu path, a button by its caption, and a name that is
        // not known comes back unchanged.
        EXPECT_EQ(BefehlsText(QStringLiteral("mOeffnen")), QStringLiteral("Datei › Öffnen"));
        EXPECT_EQ(BefehlsText(QStringLiteral("btnTermine")), QStringLiteral("Zahlungen"));
        EXPECT_EQ(BefehlsText(QStringLiteral("Auswertung anpassen")), QStringLiteral("Auswertung anpassen"));
        QStringList ran;
        TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("btnKategorien"), [&] { ran << QStringLiteral("kat"); });
        // The menu alias and the button name end at the same stub, which is why two calls give two
        // entries.
        EXPECT_TRUE(DispatchCommand(QStringLiteral("mKategorienuebersicht")));
        EXPECT_TRUE(DispatchCommand(QStringLiteral("btnKategorien")));
        EXPECT_EQ(ran.size(), 2);
        EXPECT_FALSE(DispatchCommand(QStringLiteral("mGibtEsNicht")));
        auto* help = w.findChild<QTextBrowser*>(QStringLiteral("WebBrowserHelp"));
        ASSERT_NE(help, nullptr);
        // Emitting the signal stands in for a click and tests the window's connection from the
        // help pane to the dispatcher.
        emit help->anchorClicked(QUrl(QStringLiteral("programmbefehl_btnKategorien")));
        EXPECT_EQ(ran.size(), 3);

        auto* form = new QWidget;
        form->setObjectName(QStringLiteral("FormTest"));
        auto* panel = new QWidget(form);
        TObjHistory::Instance().SetName(QStringLiteral("Test"));
        // Adding the panel to the history moves it out of its form and into the window's page
        // container.
        TObjHistory::Instance().AddHistory(panel);
        EXPECT_EQ(panel->parentWidget(), w.PageContainer());

        TObjArbeitsbereich& area = TObjArbeitsbereich::Instance();
        QStringList anchors;
        // Starts a new list of entries and names the handler for their anchors. The handler marks
        // the anchor as handled, which keeps it with the page.
        area.Clear([&](QObject*, const QString& a, bool& handled) { anchors << a; handled = true; }, form);
        // An entry with -1 and no anchor is a heading; the entries after it belong to that
        // heading.
        area.AddItem(-1, {}, QStringLiteral("Aufgaben"), true);
        area.AddItem(3, QStringLiteral("mNeu"), QStringLiteral("Neu"), true);
        area.Render();
        auto* pane = w.findChild<QTextBrowser*>(QStringLiteral("ArbeitsPanel"));
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("Neu")));
        emit pane->anchorClicked(QUrl(QStringLiteral("mNeu")));
        EXPECT_EQ(anchors, QStringList{QStringLiteral("mNeu")});

        // The file menu's print, export and PDF entries follow the page; its command items and the
        // extras menu reach the dispatcher.
        auto* pdf = w.findChild<QAction*>(QStringLiteral("mItemPdfAusgabe"));
        ASSERT_NE(pdf, nullptr);
        // The page has no PDF heading so far, so the menu has nothing to offer.
        EXPECT_FALSE(pdf->isEnabled());
        area.Clear([&](QObject*, const QString& a, bool& handled) { anchors << a; handled = true; }, form);
        area.AddItem(-1, {}, QStringLiteral("Drucken"), true);
        area.AddItem(0, QStringLiteral("mListeDrucken"), QStringLiteral("Liste <b>drucken</b>"), true);
        area.AddItem(-1, {}, QStringLiteral("PDF"), true);
        area.AddItem(0, QStringLiteral("mPdf"), QStringLiteral("PDF-Datei ausgeben"), true);
        // Rendering hands the entries over to the pane and the menus, so the PDF item may be
        // enabled only after this call.
        area.Render();
        EXPECT_TRUE(pdf->isEnabled());
        // The menu item must reach the page's own anchor mPdf, through the same handler a click in
        // the pane uses.
        pdf->trigger();
        EXPECT_EQ(anchors.last(), QStringLiteral("mPdf"));
        auto* druck = w.findChild<QAction*>(QStringLiteral("mItemDruck"));
        ASSERT_NE(druck, nullptr);
        // The menu's own items, a line, then the page's.
        const QList<QAction*> eintraege = druck->menu()->actions();
        // Fatal on purpose, because the entries are indexed below: two items of the menu, the
        // separator at index 2 and the page's item at index 3. The item's text also shows that the
        // bold tags of the page entry are removed for the menu.
        ASSERT_EQ(eintraege.size(), 4);
        EXPECT_EQ(eintraege[0]->objectName(), QStringLiteral("mDrucken"));
        EXPECT_TRUE(eintraege[2]->isSeparator());
        EXPECT_EQ(eintraege[3]->text(), QStringLiteral("&Liste drucken")) << "a letter no item of the menu has";
        eintraege[3]->trigger();
        EXPECT_EQ(anchors.last(), QStringLiteral("mListeDrucken"));
        QStringList ran2;
        TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mSicherheit"), [&] { ran2 << QStringLiteral("sicherheit"); });
        for (const char* item : {"mNeueDatenbank", "mOeffnen", "mSichernUnter", "mUmbenennen", "mKennwort", "mOptionen", "mInfo"})
            EXPECT_NE(w.findChild<QAction*>(QString::fromLatin1(item)), nullptr) << item;
        // Triggers the real menu action, so the path from the extras menu through the dispatcher
        // to the stub is covered.
        w.findChild<QAction*>(QStringLiteral("mSicherheit"))->trigger();
        EXPECT_EQ(ran2, QStringList{QStringLiteral("sicherheit")});

        // The history is emptied first, while the panel it was given still exists; only then is
        // the form deleted. It has no parent, so the test has to delete it.
        TObjHistory::Instance().Clear();
        delete form;
        // The work area outlives the window, so its links to the window's pane and menus are cut
        // before the block ends and the window is destroyed.
        area.SetPaneSink(nullptr);
        area.SetTempMenuSink(nullptr);
        area.SetMenus(nullptr, nullptr, nullptr, nullptr, nullptr);
        area.Clear(nullptr, nullptr);
    }
    // These registrations are not owned by the window and would survive it. Clearing them keeps
    // later tests from calling into a destroyed window.
    SetCommandDispatcher(nullptr);
    RegisterMainAction(action::ArbeitsbereichEbene, nullptr);
    TObjHistory::Instance().SetHost(nullptr);
    TProgrammbefehle::Instance().ResetForTests();
}

TEST(Wiring, AnOutdatedVaultLibraryIsToldInTheStatusBarWithoutADialog)
{
    px::test::TempHome home;
    QTemporaryDir component;
    auto box = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(box);
    const QString key = QStringLiteral("\\Software\\Korvani\\TRANDOR");
    struct Case {
        const char* name;
        const char* version; // nullptr: no library at all
        QStringList args;
        bool told;
    };
    // The order matters: the first case needs the install path to be absent, and the later ones
    // need it present.
    const Case cases[] = {
        {"no install path", nullptr, {}, false},
        {"library missing", nullptr, {}, true},
        {"1.10 is above 1.2", "1.10.0.3", {}, false},
        {"1.1 is below", "1.1", {}, true},
        {"switched off", "1.1", {QStringLiteral("/NoTDCheck")}, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The path is written from the second case on and stays there, so the case without it has
        // to come first.
        if (!first) {
            ASSERT_TRUE(platform::regWriteString(platform::RegRoot::LocalMachine, key, QStringLiteral("InstallPath"), component.path()));
        }
        first = false;
        QDir(component.path()).mkpath(QStringLiteral("dt"));
        // The folder is shared by the cases, so a library left by an earlier one is removed first;
        // otherwise a case without a version could find it.
        QFile::remove(component.filePath(QStringLiteral("dt/tresor.dll")));
        if (c.version) {
            QFile lib(component.filePath(QStringLiteral("dt/tresor.dll")));
            ASSERT_TRUE(lib.open(QIODevice::WriteOnly));
            QFile v(component.filePath(QStringLiteral("dt/tresor.dll.version")));
            ASSERT_TRUE(v.open(QIODevice::WriteOnly));
            v.write(c.version);
        }
        // The parameters are built anew for each case, because the switch that turns the check off
        // is given on the command line.
        createObjParam(QStringList{QStringLiteral("pennox")} + c.args, home.path());
        TFormMain w;
        const QString text = CheckTrandorBeimStart(w);
        // The returned text and the status bar must agree: both report the outdated component or
        // neither does.
        EXPECT_EQ(!text.isEmpty(), c.told);
        EXPECT_EQ(w.statusBar()->currentMessage().contains(QStringLiteral("veraltete Komponente")), c.told);
        freeObjParam();
    }
    // The check itself never asks; whatever the main window reports is no concern here.
    for (const MsgBoxRequest& r : box->requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("Komponente"))) << r.text.toStdString();
}

} // namespace
