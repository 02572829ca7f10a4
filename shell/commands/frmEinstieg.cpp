/*
 * Shows a local start page in a modal browser window and decides what happens to each clicked
 * link. The constructor turns off the browser's own link handling, so clicks arrive in Navigate,
 * which runs a program command, hands web and mail addresses to the desktop, or loads a page from
 * the start page's folder.
 */
#include "shell/commands/frmEinstieg.h"

#include "platform/Paths.h"
#include "shell/commands/uProgrammbefehle.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace px::shell {

QString EinstiegSeite(bool beispielDatenbank)
{
    return QDir(platform::installDataDir())
        .filePath(beispielDatenbank ? QStringLiteral("einstieg_demo.htm") : QStringLiteral("einstieg.htm"));
}

TFormEinstieg::TFormEinstieg(const QString& startPage, QWidget* parent)
    : TPXForm(QStringLiteral("FormEinstieg"), parent), m_folder(QFileInfo(startPage).absolutePath())
{
    setWindowTitle(QStringLiteral("Einstieg"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    WebBrowserEinstieg = new QTextBrowser(this);
    WebBrowserEinstieg->setObjectName(QStringLiteral("WebBrowserEinstieg"));
    WebBrowserEinstieg->setFrameShape(QFrame::NoFrame);
    // Without this the browser would follow a link itself, past the checks in Navigate.
    WebBrowserEinstieg->setOpenLinks(false);
    v->addWidget(WebBrowserEinstieg);
    resize(640, 520);
    WebBrowserEinstieg->setSource(QUrl::fromLocalFile(startPage));
    connect(WebBrowserEinstieg, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { Navigate(url); });
}

// Returns true for the close link and otherwise the command's own result; links that leave the
// window open give false.
bool TFormEinstieg::Navigate(const QUrl& address)
{
    const QString a = address.toString(QUrl::FullyDecoded);
    if (a.contains(QLatin1String("programmbefehl_"))) {
        // Hidden first, so the page does not cover what the command opens; reject() then ends
        // exec().
        hide();
        if (a.contains(QLatin1String("programmbefehl_close"))) {
            reject();
            return true;
        }
        // These pages ship with the program: their links may run commands.
        const bool ran = ProgrammbefehlLink(a, TLinkOrigin::BuiltinPage);
        reject();
        return ran;
    }
    if (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https") ||
        address.scheme() == QLatin1String("mailto")) {
        QDesktopServices::openUrl(address);
        return false;
    }
    // Only pages beside the start page are shown here.
    const QUrl resolved = WebBrowserEinstieg->source().resolved(address);
    // The folder must match exactly, so an existing page in a subfolder is ignored too.
    const QFileInfo target(resolved.toLocalFile());
    if (resolved.isLocalFile() && target.exists() && target.absolutePath() == m_folder)
        WebBrowserEinstieg->setSource(resolved);
    return false;
}

bool ShowEinstieg(bool beispielDatenbank, QWidget* parent)
{
    TFormEinstieg form(EinstiegSeite(beispielDatenbank), parent);
    form.exec();
    return true;
}

} // namespace px::shell
