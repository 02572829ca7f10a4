#include "shell/global/uShellGlobals.h"

#include "data/log/uLog.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace px::shell {

namespace {

struct State {
    QPointer<QWidget> mainWindow;
    QPointer<QWidget> buttonBar;
    QString currentForm;
    std::function<QString()> pageName;
    DeferredCommandPoster poster;
    HelpOpener helpOpener;
    HelpPaneNavigator paneNavigator;
    std::shared_ptr<TUserHistoryStore> history;
    std::shared_ptr<TNoticeStore> notices;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

QColor PxToQColor(PxColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
QColor FaQColor(const QString& key) { return PxToQColor(faColor(key)); }

void SetMainWindow(QWidget* w) { state().mainWindow = w; }
QWidget* MainWindow() { return state().mainWindow; }
QString CurrentFormName() { return state().currentForm; }
void SetCurrentFormName(const QString& name) { state().currentForm = name; }
void SetButtonBarPanel(QWidget* panel) { state().buttonBar = panel; }
QWidget* ButtonBarPanel() { return state().buttonBar; }

void SetCurrentPageNameProvider(std::function<QString()> provider) { state().pageName = std::move(provider); }
QString CurrentPageName() { return state().pageName ? state().pageName() : QString(); }

void SetDeferredCommandPoster(DeferredCommandPoster poster) { state().poster = std::move(poster); }
void PostDeferredCommand(int code, const QString& argument)
{
    if (state().poster)
        state().poster(code, argument);
}

HelpOpener SetHelpOpener(HelpOpener opener)
{
    HelpOpener previous = state().helpOpener;
    state().helpOpener = std::move(opener);
    return previous;
}

void OpenHelpAddress(const QString& address)
{
    if (state().helpOpener) {
        state().helpOpener(address);
        return;
    }
    // The desktop cannot open a topic inside the help file; it gets the file itself.
    const QString file = address.section(QStringLiteral("::/"), 0, 0);
    if (QFileInfo::exists(file))
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void SetHelpPaneNavigator(HelpPaneNavigator navigator) { state().paneNavigator = std::move(navigator); }
void NavigateHelpPane(const QString& address)
{
    if (state().paneNavigator)
        state().paneNavigator(address);
}

void SetUserHistoryStore(std::shared_ptr<TUserHistoryStore> store) { state().history = std::move(store); }
std::shared_ptr<TUserHistoryStore> UserHistoryStore() { return state().history; }
void SetNoticeStore(std::shared_ptr<TNoticeStore> store) { state().notices = std::move(store); }
std::shared_ptr<TNoticeStore> NoticeStore() { return state().notices; }

namespace {
std::unique_ptr<TLog>& schrittLog()
{
    static std::unique_ptr<TLog> log;
    return log;
}
} // namespace

void CreateSchrittLog() { schrittLog() = std::make_unique<TLog>(); }
void FreeSchrittLog() { schrittLog().reset(); }
void SchrittLog(const QString& text)
{
    if (schrittLog())
        schrittLog()->Write(text, QStringLiteral("/LOG"));
}

bool IsHinweisNameGueltig(const QString& name) { return !name.isEmpty() && name.size() <= kMaxHinweisName; }

} // namespace px::shell
