#include "shell/commands/uCommandWiring.h"

#include "entities/settings/uObjUser.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "base/ExceptionLog.h"
#include "base/uObjParam.h"
#include "base/GuiParams.h"
#include "base/MsgBox.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"
#include "base/ProgramPaths.h"
#include "shell/dbfile/uDBArchiv.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dbfile/uDbState.h"
#include "shell/dbfile/uKennwort.h"
#include "shell/commands/frmEinstieg.h"
#include "shell/commands/frmHilfeSupport.h"
#include "shell/commands/frmOptionen.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/commands/uRestartDatenbank.h"
#include "shell/commands/uUpdateCheck.h"
#include "shell/global/uShellGlobals.h"
#include "shell/tips/frmStartupTips.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"
#include "shell/security/frmBackupAssistent.h"
#include "shell/security/frmSicherheitsAssistent.h"

#include "controls/set/uVeltrumHtml.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolButton>

namespace px::shell {

namespace {
SaveAsDialog& SaveAs()
{
    static SaveAsDialog dialog = [](const QString& folder, const QString& name) {
        QFileDialog dlg(QApplication::activeWindow(), QStringLiteral("Datei sichern unter"), QDir(folder).filePath(name),
                        QStringLiteral("PX-Dateien (*.PXD *.pxd *.PXZ *.pxz)"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("pxd"));
        // The overwrite question is the command's own.
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first() : QString();
    };
    return dialog;
}

SaveAsDialog& NeuDialog()
{
    static SaveAsDialog dialog = [](const QString& folder, const QString& name) {
        QFileDialog dlg(QApplication::activeWindow(), QStringLiteral("Neue Datenbank anlegen"), QDir(folder).filePath(name),
                        QStringLiteral("PX-Dateien (*.PXD *.pxd)"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("pxd"));
        // An existing file is refused by the command, never overwritten.
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first() : QString();
    };
    return dialog;
}
} // namespace

void SetSaveAsDialog(SaveAsDialog dialog)
{
    SaveAs() = dialog ? std::move(dialog) : SaveAsDialog();
}

void SetNeueDatenbankDialog(SaveAsDialog dialog)
{
    NeuDialog() = dialog ? std::move(dialog) : SaveAsDialog();
}

bool NeueDatenbankMitDialog()
{
    if (!NeuDialog())
        return false;
    QString folder = GetPfadNeueDb();
    if (folder.isEmpty())
        folder = DbState().folder;
    folder = QDir::cleanPath(folder) + QLatin1Char('/');
    QDir().mkpath(folder);
    const QString chosen = NeuDialog()(folder, QFileInfo(FreierDatenbankName(folder)).fileName() + QStringLiteral(".pxd"));
    if (chosen.trimmed().isEmpty())
        return false;
    const QString target = QFileInfo(ChangeDbExt(chosen, QString())).absoluteFilePath();
    if (QFileInfo(target).fileName().isEmpty() || QFileInfo::exists(target + QStringLiteral(".pxd"))
        || QFileInfo::exists(target + QStringLiteral(".pxz"))) {
        MsgBox(QStringLiteral("Die Datei \"") + QFileInfo(target).fileName() + QStringLiteral("\" existiert bereits!") + QStringLiteral("\r\n")
                   + QStringLiteral("Bitte wählen Sie einen neuen Dateinamen aus."),
               mtInformation, mbOk);
        return false;
    }
    return DatenbankOeffnen(target, QString(), true, true);
}

QString SichernUnterVorschlag(const QString& datenbankName)
{
    if (datenbankName.startsWith(QLatin1String("DefaultDB"), Qt::CaseInsensitive)) {
        const QString user = GetWindowsUserName();
        if (!user.isEmpty())
            return user;
    }
    return datenbankName + QLatin1Char('_') + formatDate(platform::now().date());
}

bool DatenbankSichernUnter(bool move)
{
    TDbShellState& st = DbState();
    if (!st.open || !SaveAs())
        return false;
    const QString folder = GetPfadNeueDb().isEmpty() ? st.folder : GetPfadNeueDb();
    const QString chosen = SaveAs()(folder, SichernUnterVorschlag(st.name));
    if (chosen.isEmpty() || !QFileInfo::exists(st.Base() + QStringLiteral(".pxd")))
        return false;
    const QString target = QFileInfo(ChangeDbExt(chosen, QString())).absoluteFilePath();
    if (target.compare(QFileInfo(st.Base()).absoluteFilePath(), Qt::CaseInsensitive) == 0) {
        MsgBox(QStringLiteral("Bitte wählen Sie einen neuen Dateinamen aus,\r\nSie arbeiten gerade mit dieser Datei!"), mtInformation, mbOk);
        return false;
    }
    const QString pxd = target + QStringLiteral(".pxd"), pxz = target + QStringLiteral(".pxz");
    if (QFileInfo::exists(pxd) || QFileInfo::exists(pxz)) {
        if (MsgBox(QStringLiteral("Die Datei \"") + QFileInfo(target).fileName() + QStringLiteral("\" existiert bereits!") +
                       QStringLiteral("\r\n\r\n") + QStringLiteral("Möchten Sie diese Datei wirklich überschreiben?"),
                   mtConfirmation, mbYesNo)
            != mrYes)
            return false;
        // Kept aside until the new copy is in place, so a failed copy loses nothing.
        const QString aside = QStringLiteral(".alt");
        for (const QString& f : {pxd, pxz})
            if (QFileInfo::exists(f)) {
                QFile::remove(f + aside);
                QFile::rename(f, f + aside);
            }
        const bool ok = DatenbankSpeichernUnter(target, move);
        for (const QString& f : {pxd, pxz}) {
            if (ok)
                QFile::remove(f + aside);
            else if (QFileInfo::exists(f + aside) && !QFileInfo::exists(f))
                QFile::rename(f + aside, f);
        }
        return ok;
    }
    return DatenbankSpeichernUnter(target, move);
}

void RegisterShellCommands()
{
    TProgrammbefehle& d = TProgrammbefehle::Instance();
    d.RegisterCommand(QStringLiteral("mOptionen"), [] {
        if (ShowOptionen(ObjUser(), QApplication::activeWindow()))
            RestartDatenbank();
    });
    d.RegisterCommand(QStringLiteral("mProgrammaktualisieren"), [] {
        ProgrammAktualisieren(guiText(QStringLiteral("UrlOnlineUpdate")), QApplication::activeWindow());
    });
    d.RegisterCommand(QStringLiteral("btnAssistenten"),
                      [] { ShowEinstieg(ObjUser().GetIsBeispielDB(), QApplication::activeWindow()); });
    d.RegisterCommand(QStringLiteral("mHilfeSupport"), [] { ShowHilfeSupport(QApplication::activeWindow()); });
    d.RegisterCommand(QStringLiteral("mInfo"), [] { ShowInfo(QApplication::activeWindow()); });
    d.RegisterCommand(QStringLiteral("mDrucken"), [] { TObjHistory::Instance().PrintCurrent(); });
    d.RegisterCommand(QStringLiteral("btnFinanzcenter"), [] {
        QWidget* main = MainWindow();
        const bool updates = main && main->updatesEnabled();
        if (main)
            main->setUpdatesEnabled(false);
        RunMainAction(action::ShowStartseite, 0);
        if (main)
            main->setUpdatesEnabled(updates);
    });
    d.RegisterCommand(QStringLiteral("mNeueDatenbank"), [] { NeueDatenbankMitDialog(); });
    d.RegisterCommand(QStringLiteral("mOeffnen"), [] { OpenDatenbankDialog(QString(), QString(), false, false, true); });
    d.RegisterCommand(QStringLiteral("mBspDBOeffnen"), [] { OpenBeispielDatenbank(); });
    d.RegisterCommand(QStringLiteral("mSichernUnter"), [] { DatenbankSichernUnter(false); });
    d.RegisterCommand(QStringLiteral("mUmbenennen"), [] { DatenbankSichernUnter(true); });
    d.RegisterCommand(QStringLiteral("mKennwort"), [] { ExecPasswortDialog(false); });
    d.RegisterCommand(QStringLiteral("mDatentresor"), [] { TresorOpen(true); });
    // The menu shows a tip whatever the start setting says.
    d.RegisterCommand(QStringLiteral("mTipDesTages"), [] { RunMainAction(action::ShowTipps, 1); });
    d.RegisterCommand(QStringLiteral("mDatensicherung"), [] { ExecBackupAssistent(QApplication::activeWindow()); });
    d.RegisterCommand(QStringLiteral("mSicherheit"), [] { RunSicherheitsAssistent(QApplication::activeWindow()); });
}

QString CheckTrandorBeimStart(TFormMain& main)
{
    if (ObjParam().Exists(QStringLiteral("/NoTDCheck")))
        return {};
    const QString path = platform::regReadString(platform::RegRoot::LocalMachine, QStringLiteral("\\Software\\Korvani\\TRANDOR"),
                                                 QStringLiteral("InstallPath"));
    const QString text = TrandorHinweis(path, guiText(QStringLiteral("UrlTrandorDownload")));
    if (text.isEmpty())
        return {};
    LogUserAction(text);
    main.statusBar()->showMessage(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    return text;
}

namespace {

QMenu* TopMenu(TFormMain& main, const QString& title)
{
    for (QAction* a : main.menuBar()->actions())
        if (a->menu() && a->text() == title)
            return a->menu();
    return nullptr;
}

QAction* CommandItem(QMenu* menu, QAction* before, const char* name, const QString& caption)
{
    auto* a = new QAction(caption, menu);
    a->setObjectName(QString::fromLatin1(name));
    menu->insertAction(before, a);
    QObject::connect(a, &QAction::triggered, a, [a] { DispatchCommand(a->objectName()); });
    return a;
}

// The menu items whose commands the dispatcher carries out and the submenus the work area fills.
struct TCommandMenus {
    QMenu* druck = nullptr;
    QMenu* exportMenu = nullptr;
    QAction* pdf = nullptr;
};

TCommandMenus AddCommandMenus(TFormMain& main)
{
    TCommandMenus out;
    if (QMenu* datei = TopMenu(main, QStringLiteral("&Datei"))) {
        QAction* first = datei->actions().value(0);
        CommandItem(datei, first, "mNeueDatenbank", QStringLiteral("&Neu..."));
        CommandItem(datei, first, "mOeffnen", QStringLiteral("Ö&ffnen..."))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        CommandItem(datei, first, "mBspDBOeffnen", QStringLiteral("Beispieldatenbank öffnen"));
        datei->insertSeparator(first);
        CommandItem(datei, first, "mSichernUnter", QStringLiteral("Speichern &unter..."));
        CommandItem(datei, first, "mUmbenennen", QStringLiteral("Um&benennen / Speicherort ändern..."));
        CommandItem(datei, first, "mKennwort", QStringLiteral("&Kennwort..."));
        datei->insertSeparator(first);
        out.druck = new QMenu(QStringLiteral("&Drucken..."), datei);
        out.druck->menuAction()->setObjectName(QStringLiteral("mItemDruck"));
        datei->insertMenu(first, out.druck);
        out.exportMenu = new QMenu(QStringLiteral("&Exportieren"), datei);
        out.exportMenu->menuAction()->setObjectName(QStringLiteral("mItemExport"));
        datei->insertMenu(first, out.exportMenu);
        out.pdf = new QAction(QStringLiteral("&PDF Ausgabe"), datei);
        out.pdf->setObjectName(QStringLiteral("mItemPdfAusgabe"));
        out.pdf->setEnabled(false);
        datei->insertAction(first, out.pdf);
        datei->insertSeparator(first);
    }
    QMenu* hilfe = TopMenu(main, QStringLiteral("&Hilfe"));
    auto* extras = new QMenu(QStringLiteral("E&xtras"), main.menuBar());
    main.menuBar()->insertMenu(hilfe ? hilfe->menuAction() : nullptr, extras);
    CommandItem(extras, nullptr, "mOptionen", QStringLiteral("&Optionen..."));
    CommandItem(extras, nullptr, "mDatentresor", QStringLiteral("&Datentresor..."));
    CommandItem(extras, nullptr, "mDatensicherung", QStringLiteral("Daten&sicherung..."));
    CommandItem(extras, nullptr, "mSicherheit", QStringLiteral("S&icherheitsassistent..."));
    extras->addSeparator();
    CommandItem(extras, nullptr, "mProgrammaktualisieren", QStringLiteral("Programm &aktualisieren..."));
    CommandItem(extras, nullptr, "mTipDesTages", QStringLiteral("&Tipp des Tages"));
    if (hilfe) {
        hilfe->addSeparator();
        CommandItem(hilfe, nullptr, "mHilfeSupport", QStringLiteral("Support&information..."));
        CommandItem(hilfe, nullptr, "mInfo", QStringLiteral("&Info..."));
    }
    return out;
}

} // namespace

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
    // Tutor tips are keyed by the history name of the page shown.
    SetAktuelleSeitenName([] { return TObjHistory::Instance().PageName(); });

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
        const TCommandMenus menus = AddCommandMenus(main);
        w.SetMenus(context, view, menus.druck, menus.exportMenu, menus.pdf);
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
    CheckTrandorBeimStart(main);
    RegisterMainAction(action::ArbeitsbereichEbene, [](int level) {
        TObjArbeitsbereich& area = TObjArbeitsbereich::Instance();
        area.SetThreshold(level);
        area.Render();
        return 1;
    });
}

} // namespace px::shell
