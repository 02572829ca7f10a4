#include "shell/commands/uHilfe.h"

#include "base/Globals.h"
#include "controls/set/uVeltrumHtml.h"
#include "platform/Paths.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/frmMain.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace px::shell {

namespace {

const QString kPrefix = QStringLiteral("hilfe_");
const QString kInhalt = QStringLiteral("hilfe_Inhalt.htm");

QPointer<QDialog>& fenster()
{
    static QPointer<QDialog> w;
    return w;
}

// The help page a link names: the bare name of a page or its file in the data folder (the browser
// hands links on resolved against the page shown); empty for any other link.
QString HilfeLinkSeite(const QUrl& url)
{
    const QDir data(platform::installDataDir());
    QString name;
    if (url.isLocalFile()) {
        const QFileInfo file(url.toLocalFile());
        if (QDir(file.absolutePath()) == data)
            name = file.fileName();
    } else if (url.isRelative()) {
        name = url.path();
    }
    static const QRegularExpression page(QStringLiteral("^hilfe_[A-Za-z0-9_]+\\.htm$"));
    return page.match(name).hasMatch() && QFileInfo::exists(data.filePath(name)) ? data.filePath(name) : QString();
}

// A link of the help window: another help page, a command of the program's own pages, or an
// address for outside.
void FolgeLink(QTextBrowser* browser, const QUrl& url)
{
    const QString page = HilfeLinkSeite(url);
    if (!page.isEmpty()) {
        ZeigeHilfeSeite(browser, page);
        return;
    }
    const QString target = url.toString(QUrl::FullyDecoded);
    if (ProgrammbefehlLink(target, TLinkOrigin::BuiltinPage))
        return;
    if (controls::IsSafeExternalLink(target))
        QDesktopServices::openUrl(url);
}

} // namespace

QString HilfeSeite(const QString& address, const QString& form)
{
    const QDir data(platform::installDataDir());
    QStringList topics;
    const int at = address.indexOf(QStringLiteral("::/"));
    if (at >= 0) {
        QString topic = address.mid(at + 3);
        if (topic.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
            topic.chop(4);
        topics << topic;
    }
    topics << form;
    // Names come from the program's own tables and forms; anything else never reaches the file system.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]+$"));
    for (const QString& topic : topics) {
        if (!name.match(topic).hasMatch())
            continue;
        const QString file = data.filePath(kPrefix + topic + QStringLiteral(".htm"));
        if (QFileInfo::exists(file))
            return file;
    }
    return data.filePath(kInhalt);
}

void ZeigeHilfeSeite(QTextBrowser* browser, const QString& page)
{
    browser->setOpenLinks(false);
    browser->setSource(QUrl::fromLocalFile(page), QTextDocument::HtmlResource);
}

QWidget* HilfeFenster()
{
    // Above a modal dialog the window must belong to it, or the dialog would block its scrolling.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = MainWindow();
    QPointer<QDialog>& w = fenster();
    if (w && w->parentWidget() != owner)
        delete w.data();
    if (!w) {
        w = new QDialog(owner);
        w->setObjectName(QStringLiteral("FormHilfe"));
        w->setWindowTitle(QStringLiteral("Hilfe"));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(520, 600);
        auto* layout = new QVBoxLayout(w);
        auto* browser = new QTextBrowser(w);
        browser->setObjectName(QStringLiteral("BrowserHilfe"));
        browser->setOpenLinks(false);
        layout->addWidget(browser);
        QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser](const QUrl& url) { FolgeLink(browser, url); });
    }
    return w;
}

void InstallHilfe(TFormMain& main)
{
    if (auto* pane = main.findChild<QTextBrowser*>(QStringLiteral("WebBrowserHelp"))) {
        QPointer<QTextBrowser> guarded(pane);
        SetHelpPaneNavigator([guarded](const QString& address) {
            if (guarded)
                ZeigeHilfeSeite(guarded, HilfeSeite(address));
        });
        // The main window's own link handling runs commands and web links; this one follows the pages.
        QObject::connect(pane, &QTextBrowser::anchorClicked, pane, [pane](const QUrl& url) {
            const QString page = HilfeLinkSeite(url);
            if (!page.isEmpty())
                ZeigeHilfeSeite(pane, page);
        });
    }
    SetHelpOpener([](const QString& address) {
        const QWidget* dialog = QApplication::activeModalWidget();
        const QString form = dialog ? dialog->objectName() : CurrentFormName();
        QWidget* w = HilfeFenster();
        ZeigeHilfeSeite(w->findChild<QTextBrowser*>(QStringLiteral("BrowserHilfe")), HilfeSeite(address, form));
        w->show();
        w->raise();
    });
    TProgrammbefehle& d = TProgrammbefehle::Instance();
    // The contents, whatever page or form is current.
    d.RegisterCommand(QStringLiteral("btnHilfe"), [] { OpenHelpAddress(Globals().helpFile + QStringLiteral("::/Inhalt.htm")); });
    d.RegisterCommand(QStringLiteral("mSupport"), [] {
        ShowHtmlHinweis(3);
        ErlaubeHtmlHinweis(3);
    });
}

void RemoveHilfe()
{
    SetHelpPaneNavigator({});
    SetHelpOpener({});
    TProgrammbefehle::Instance().UnregisterCommand(QStringLiteral("btnHilfe"));
    TProgrammbefehle::Instance().UnregisterCommand(QStringLiteral("mSupport"));
    delete fenster().data();
}

} // namespace px::shell
