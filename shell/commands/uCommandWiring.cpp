#include "shell/commands/uCommandWiring.h"

#include "entities/settings/uObjUser.h"
#include "platform/Paths.h"
#include "shell/base/GuiParams.h"
#include "shell/base/MsgBox.h"
#include "shell/commands/frmEinstieg.h"
#include "shell/commands/frmHilfeSupport.h"
#include "shell/commands/frmOptionen.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/commands/uUpdateCheck.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"
#include "shell/security/frmBackupAssistent.h"
#include "shell/security/frmSicherheitsAssistent.h"

#include "controls/set/uVeltrumHtml.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTextBrowser>
#include <QToolButton>

namespace px::shell {

void RegisterShellCommands()
{
    TProgrammbefehle& d = TProgrammbefehle::Instance();
    d.RegisterCommand(QStringLiteral("mOptionen"), [] {
        if (ShowOptionen(ObjUser(), QApplication::activeWindow()))
            MsgBox(kNichtVerfuegbar + QStringLiteral("Datenbankbereinigung"), mtInformation, mbOk);
    });
    d.RegisterCommand(QStringLiteral("mProgrammaktualisieren"), [] {
        ProgrammAktualisieren(guiText(QStringLiteral("UrlOnlineUpdate")), QApplication::activeWindow());
    });
    d.RegisterCommand(QStringLiteral("btnAssistenten"),
                      [] { ShowEinstieg(ObjUser().GetIsBeispielDB(), QApplication::activeWindow()); });
    d.RegisterCommand(QStringLiteral("mHilfeSupport"), [] { ShowHilfeSupport(QApplication::activeWindow()); });
    d.RegisterCommand(QStringLiteral("mInfo"), [] { ShowInfo(QApplication::activeWindow()); });
    d.RegisterCommand(QStringLiteral("mDrucken"), [] { TObjHistory::Instance().PrintCurrent(); });
    d.RegisterCommand(QStringLiteral("mDatensicherung"), [] { ExecBackupAssistent(QApplication::activeWindow()); });
    d.RegisterCommand(QStringLiteral("mSicherheit"), [] { RunSicherheitsAssistent(QApplication::activeWindow()); });
}

void InstallShellCommands(TFormMain& main)
{
    QPointer<TFormMain> mw(&main);
    TProgrammbefehle& d = TProgrammbefehle::Instance();
    TObjHistory& h = TObjHistory::Instance();
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();

    h.SetHost(main.PageContainer());
    h.SetUpdateLock([mw](bool locked) {
        if (mw)
            mw->setUpdatesEnabled(!locked);
    });
    SetCurrentPageNameProvider([] { return TObjHistory::Instance().CurrentFormName(); });

    d.SetComponentLookup([mw](const QString& name) -> TCommandSource {
        if (!mw)
            return {};
        for (QToolButton* b : mw->findChildren<QToolButton*>())
            if (b->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return {b->objectName(), TCommandSourceKind::BarButton, {}};
        for (QAction* a : mw->findChildren<QAction*>())
            if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return {a->objectName(), TCommandSourceKind::MenuItem, a->toolTip()};
        return {};
    });
    d.SetHistory([] { TObjHistory::Instance().HistoryZurueck(); }, [] { TObjHistory::Instance().HistoryVor(); });
    d.SetEndProgram([mw] {
        if (mw)
            mw->close();
    });
    SetCommandDispatcher([](const QString& component) {
        TProgrammbefehle& disp = TProgrammbefehle::Instance();
        TCommandSource src = disp.FindComponent(component);
        if (src.name.isEmpty())
            return disp.ExecuteProgrammbefehl({}, component) != TCommandResult::NoMatch;
        return disp.ExecuteProgrammbefehl(src, {}) != TCommandResult::NoMatch;
    });
    RegisterShellCommands();
    d.RegisterCommand(QStringLiteral("mBeenden"), [mw] {
        if (mw)
            mw->close();
    });
    d.RegisterCommand(QStringLiteral("mTutor"), [mw] {
        if (mw)
            mw->PostMenuCommand(15, 0);
    });
    d.RegisterCommand(QStringLiteral("mWebService"),
                      [] { ExecuteDokument(guiText(QStringLiteral("UrlWebService")), {}, {}, true); });
    d.RegisterCommand(QStringLiteral("mHandbuchPdf"),
                      [] { ExecuteDokument(QStringLiteral("handbuch.pdf"), platform::installDataDir(), {}, false); });

    // The work-area pane below the date in the left column.
    if (QWidget* column = main.findChild<QWidget*>(QStringLiteral("PanelArbeitsbereich"))) {
        auto* pane = new QTextBrowser(column);
        pane->setObjectName(QStringLiteral("ArbeitsPanel"));
        pane->setOpenLinks(false);
        pane->setFrameShape(QFrame::NoFrame);
        if (auto* box = qobject_cast<QBoxLayout*>(column->layout()))
            box->insertWidget(1, pane, 1);
        QObject::connect(pane, &QTextBrowser::anchorClicked, pane,
                         [](const QUrl& url) { TObjArbeitsbereich::Instance().AnchorClick(url.toString()); });
        w.SetPaneSink([pane = QPointer<QTextBrowser>(pane)](const QString& markup) {
            if (pane)
                pane->setHtml(controls::MiniHtmlToRichText(markup));
        });
        w.SetTempMenuSink([pane = QPointer<QTextBrowser>(pane)](const QList<TTempMenuItem>& items) {
            if (!pane)
                return;
            auto* menu = new QMenu(pane);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            for (const TTempMenuItem& it : items) {
                QAction* a = menu->addAction(it.Caption);
                a->setEnabled(it.Enabled);
                QObject::connect(a, &QAction::triggered, [anchor = it.Anchor] {
                    TObjArbeitsbereich::Instance().CallAnchor(anchor);
                });
            }
            const QPoint at(pane->mapToGlobal(QPoint(pane->width(), 0)).x(), QCursor::pos().y());
            menu->popup(at);
        });
        auto* context = new QMenu(pane);
        pane->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(pane, &QWidget::customContextMenuRequested, pane,
                         [pane, context](const QPoint& p) { context->popup(pane->mapToGlobal(p)); });
        QMenu* view = nullptr;
        for (QAction* a : main.menuBar()->actions())
            if (a->menu() && a->text() == QLatin1String("&Ansicht"))
                view = a->menu();
        w.SetMenus(context, view, nullptr, nullptr, nullptr);
    }
    // The help pane shows the program's own texts: their command links run, web links open outside.
    if (auto* help = main.findChild<QTextBrowser*>(QStringLiteral("WebBrowserHelp"))) {
        QObject::connect(help, &QTextBrowser::anchorClicked, help, [](const QUrl& url) {
            if (ProgrammbefehlLink(url.toString(QUrl::FullyDecoded), TLinkOrigin::BuiltinPage))
                return;
            if (controls::IsSafeExternalLink(url.toString()))
                QDesktopServices::openUrl(url);
        });
    }
    RegisterMainAction(action::ArbeitsbereichEbene, [](int level) {
        TObjArbeitsbereich& area = TObjArbeitsbereich::Instance();
        area.SetThreshold(level);
        area.Render();
        return 1;
    });
}

} // namespace px::shell
