/*
 * Resolves a page name or link to a file in the popups folder and shows it in a single reusable
 * window. ShowHtmlInfo finds or creates the window and calls Navigate, which loads only what
 * InfoSeite has resolved. Clicked links go through the same lookup before a web address is handed
 * to the desktop.
 */
#include "financing/calculators/info/frmHtml.h"

#include "controls/set/uVeltrumControls.h"
#include "financing/calculators/tools/frmNominalDialoge.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace px {

namespace {

// Returned by reference so that ShowHtmlInfo can store a new window in it. The QPointer turns null
// when the window is deleted.
QPointer<TFHTML>& fenster()
{
    static QPointer<TFHTML> w;
    return w;
}

} // namespace

QString InfoSeitenOrdner() { return platform::joinPath(platform::installDataDir(), QStringLiteral("popups")); }

QString InfoSeite(const QString& nameOrLink)
{
    const QDir folder(InfoSeitenOrdner());
    QString name = nameOrLink.trimmed();
    const QUrl url(name);
    if (url.isLocalFile()) {
        // A file link counts only if its folder is the popups folder itself, compared with
        // symbolic links resolved.
        const QFileInfo file(url.toLocalFile());
        if (QDir(file.absolutePath()).canonicalPath() != folder.canonicalPath())
            return {};
        name = file.fileName();
    } else if (!url.scheme().isEmpty() && url.scheme().size() > 1) {
        // A one-letter scheme gets past this branch, because a Windows path such as
        // C:\Popups\CHART.HTML parses with its drive letter as the scheme.
        return {}; // another scheme is never a page of ours
    }
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Fragment and folders are dropped: "HTML\Popups\TILGUNG.HTML#a" becomes "TILGUNG.HTML".
    name = name.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('/'), -1);
    // Callers write the names in either case; only a plain page name reaches the folder.
    static const QRegularExpression page(QStringLiteral("^[A-Za-z0-9_]+\\.html?$"), QRegularExpression::CaseInsensitiveOption);
    if (!page.match(name).hasMatch())
        return {};
    // The entry is returned in the spelling on disk, so the path also opens on a case-sensitive
    // file system.
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return {};
}

TFHTML::TFHTML(QWidget* parent) : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FHTML"));
    setWindowTitle(QStringLiteral("Info"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Schlieen1 = MainMenu1->addAction(QStringLiteral("&Schließen"));
    Schlieen1->setObjectName(QStringLiteral("Schlieen1"));
    l->setMenuBar(MainMenu1);
    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // The browser must not follow links itself; anchorClicked still arrives and linkClicked
    // decides.
    WebBrowser1->setOpenLinks(false);
    WebBrowser1->setFrameShape(QFrame::Panel);
    WebBrowser1->setFrameShadow(QFrame::Raised);
    l->addWidget(WebBrowser1);
    connect(Schlieen1, &QAction::triggered, this, &QWidget::close);
    connect(WebBrowser1, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { linkClicked(url); });
    resize(480, 420);
    // Centring uses the size set just above, so resize has to come first.
    if (const QScreen* s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TFHTML::Navigate(const QString& page)
{
    const QString file = InfoSeite(page);
    // Stored before the check, so Seite() is empty while the notice is shown.
    m_seite = file;
    if (file.isEmpty()) {
        // The name is escaped because setHtml would read markup in it.
        WebBrowser1->setHtml(QStringLiteral("<p>Die Seite „%1“ wurde nicht gefunden.</p>").arg(page.toHtmlEscaped()));
        return;
    }
    WebBrowser1->setSource(QUrl::fromLocalFile(file), QTextDocument::HtmlResource);
}

void TFHTML::linkClicked(const QUrl& url)
{
    // A bare "#section" link scrolls within the current page and needs no lookup.
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        WebBrowser1->scrollToAnchor(url.fragment());
        return;
    }
    const QString page = InfoSeite(url.toString());
    if (!page.isEmpty()) {
        Navigate(page);
        return;
    }
    // Outside the shipped pages only web addresses leave the program.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        controls::OpenUrlOnDesktop(url.toString());
}

void ShowHtmlInfo(const QString& address)
{
    QPointer<TFHTML>& w = fenster();
    if (!w)
        w = new TFHTML;
    // Done for an existing window too, since a modal window may have opened in the meantime.
    KeepUsableBesideModal(w);
    w->Navigate(address);
    if (!w->isVisible())
        w->show();
    w->raise();
    w->activateWindow();
}

TFHTML* HtmlInfoFenster() { return fenster(); }

void CloseHtmlInfo()
{
    // Closing also deletes the window, through WA_DeleteOnClose.
    if (QPointer<TFHTML>& w = fenster())
        w->close();
}

} // namespace px
