/*
 * Connects the main window with the command dispatcher, the page history and the work area, and
 * holds the commands that create a database or save it under a new name. InstallShellCommands
 * gives the shared objects callbacks that look up buttons, menus and the current page when they
 * run; RegisterShellCommands binds command names to their handlers. The window is held by guarded
 * pointers, because the shared objects may outlive it. The two file dialogs sit behind replaceable
 * functions. MenueFreischalten greys menu items whose command has no handler, so it has to run
 * after the registrations.
 */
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
#include <QTimer>
#include <algorithm>
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/commands/uRestartDatenbank.h"
#include "shell/commands/uUpdateCheck.h"
#include "shell/global/uPXForm.h"
#include "shell/global/uBarMarker.h"
#include "shell/global/uShellGlobals.h"
#include "shell/tips/frmStartupTips.h"
#include "shell/main/frmMain.h"
#include "shell/main/uHauptmenue.h"
#include "shell/main/uMainCommands.h"
#include "shell/security/frmBackupAssistent.h"
#include "shell/security/frmDTPasswort.h"
#include "shell/security/frmSicherheitsAssistent.h"

#include "controls/set/uVeltrumHtml.h"

#include <QAbstractButton>
#include <QAction>
#include <QHash>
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
// Returns a reference to the one stored function, so SetSaveAsDialog can replace it and the
// command finds the replacement at its next call. An empty path from the dialog means cancelled.
SaveAsDialog& SaveAs()
{
    static SaveAsDialog dialog = [](const QString& folder, const QString& name) {
        QFileDialog dlg(QApplication::activeWindow(), QStringLiteral("Datei sichern unter"), QDir(folder).filePath(name),
                        QStringLiteral("PX-Dateien (*.PXD *.pxd *.PXZ *.pxz)"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // Qt appends it when the typed name has no suffix: "Haushalt" becomes "Haushalt.pxd".
        dlg.setDefaultSuffix(QStringLiteral("pxd"));
        // The overwrite question is the command's own.
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first() : QString();
    };
    return dialog;
}

// Stored apart from SaveAs(), so replacing one dialog leaves the other as it is.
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
    // An empty function does not bring the file dialog back; it leaves none, and
    // DatenbankSichernUnter then returns false at once.
    SaveAs() = dialog ? std::move(dialog) : SaveAsDialog();
}

void SetNeueDatenbankDialog(SaveAsDialog dialog)
{
    NeuDialog() = dialog ? std::move(dialog) : SaveAsDialog();
}

// True only when DatenbankOeffnen reports success. A missing dialog, a cancelled one and a name
// already in use all give false, the last with a message.
bool NeueDatenbankMitDialog()
{
    if (!NeuDialog())
        return false;
    // Without a folder set for new databases, the folder of the current database is offered.
    QString folder = GetPfadNeueDb();
    if (folder.isEmpty())
        folder = DbState().folder;
    // cleanPath drops a trailing slash, so exactly one follows: "D:/Daten" and "D:/Daten/" both
    // become "D:/Daten/".
    folder = QDir::cleanPath(folder) + QLatin1Char('/');
    // Created before the dialog opens, so that it can start there; the folder stays even when the
    // user cancels.
    QDir().mkpath(folder);
    const QString chosen = NeuDialog()(folder, QFileInfo(FreierDatenbankName(folder)).fileName() + QStringLiteral(".pxd"));
    if (chosen.trimmed().isEmpty())
        return false;
    // From here on target is a base path to which .pxd and .pxz are appended.
    const QString target = QFileInfo(ChangeDbExt(chosen, QString())).absoluteFilePath();
    // Either ending blocks the name, so a new database is not put beside a .pxz of the same name.
    // A path without a file name is refused with the same message.
    if (QFileInfo(target).fileName().isEmpty() || QFileInfo::exists(target + QStringLiteral(".pxd"))
        || QFileInfo::exists(target + QStringLiteral(".pxz"))) {
        MsgBox(QStringLiteral("Die Datei \"") + QFileInfo(target).fileName() + QStringLiteral("\" existiert bereits!") + QStringLiteral("\r\n")
                   + QStringLiteral("Bitte wählen Sie einen neuen Dateinamen aus."),
               mtInformation, mbOk);
        return false;
    }
    return DatenbankOeffnen(target, QString(), true, true);
}

// A name beginning with "DefaultDB", in upper or lower case, gives the Windows user name. If that
// is empty, and for other names, the current date is appended: "Haushalt" gives "Haushalt_" and
// the date. The ending is left to the dialog.
QString SichernUnterVorschlag(const QString& datenbankName)
{
    if (datenbankName.startsWith(QLatin1String("DefaultDB"), Qt::CaseInsensitive)) {
        const QString user = GetWindowsUserName();
        if (!user.isEmpty())
            return user;
    }
    return datenbankName + QLatin1Char('_') + formatDate(platform::now().date());
}

// The move flag is just passed on to DatenbankSpeichernUnter, so saving under a new name (false)
// and renaming (true) go through the same checks and the same overwrite question.
bool DatenbankSichernUnter(bool move)
{
    TDbShellState& st = DbState();
    if (!st.open || !SaveAs())
        return false;
    const QString folder = GetPfadNeueDb().isEmpty() ? st.folder : GetPfadNeueDb();
    const QString chosen = SaveAs()(folder, SichernUnterVorschlag(st.name));
    // The open database's .pxd must be on disk by now; if it is missing, the command ends without
    // a message and before anything at the target is touched.
    if (chosen.isEmpty() || !QFileInfo::exists(st.Base() + QStringLiteral(".pxd")))
        return false;
    const QString target = QFileInfo(ChangeDbExt(chosen, QString())).absoluteFilePath();
    // Compared as absolute paths and without case, so "HAUSHALT" is recognised as the open
    // "Haushalt". This has to come before the renaming below, which would otherwise move the open
    // database's own files aside.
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
                // QFile::rename does not replace an existing file, so an .alt left from an earlier
                // run has to go first.
                QFile::remove(f + aside);
                QFile::rename(f, f + aside);
            }
        const bool ok = DatenbankSpeichernUnter(target, move);
        // Success drops the files kept aside. Failure puts each one back, provided no file has
        // taken its name meanwhile, since the rename would not replace it.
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

// The handlers fetch windows and shared objects when they run, so no main window is needed to
// register them. Commands that hold on to the window itself are added in InstallShellCommands.
void RegisterShellCommands()
{
    TProgrammbefehle& d = TProgrammbefehle::Instance();
    d.RegisterCommand(QStringLiteral("mOptionen"), [] {
        // The database is restarted only when ShowOptionen returns true.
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
    // A page the history can print comes first; otherwise the first enabled print line of the work
    // area runs, as if chosen in the print menu. With neither, nothing happens.
    d.RegisterCommand(QStringLiteral("mDrucken"), [] {
        if (TObjHistory::Instance().CanPrintCurrent())
            TObjHistory::Instance().PrintCurrent();
        else if (const QString druck = ErsterSeitenDruck(); !druck.isEmpty())
            TObjArbeitsbereich::Instance().CallAnchor(druck);
    });
    d.RegisterCommand(QStringLiteral("btnFinanzcenter"), [] {
        QWidget* main = MainWindow();
        // The former state is restored instead of simply switching updates on, so a window that
        // was already frozen stays frozen for whoever froze it.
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
    // Choosing the data vault the file uses (an existing one, or a new one).
    d.RegisterCommand(QStringLiteral("mDatentresor"), [] { ShowFormDTPasswort(2, MainWindow()); });
    // The menu shows a tip whatever the start setting says.
    d.RegisterCommand(QStringLiteral("mTipDesTages"), [] { RunMainAction(action::ShowTipps, 1); });
    d.RegisterCommand(QStringLiteral("mDatensicherung"), [] { ExecBackupAssistent(QApplication::activeWindow()); });
    d.RegisterCommand(QStringLiteral("mSicherheit"), [] { RunSicherheitsAssistent(QApplication::activeWindow()); });
}

// Returns the text shown, or an empty string when the parameter switches the check off or
// TrandorHinweis has nothing to say about the install path read from the registry.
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
    // The status bar has a single line, so line breaks become blanks; the log and the return value
    // keep them.
    main.statusBar()->showMessage(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    return text;
}

// PrintCommands holds anchors alone, so whether one is enabled is looked up in the elements. With
// the commands "a", "-", "b" and "a" disabled, the result is "b". The list is filled by Render, so
// the answer belongs to the page rendered last.
QString ErsterSeitenDruck()
{
    const TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    for (const QString& anchor : w.PrintCommands())
        for (const TArbeitsbereichElement& e : w.Elements())
            if (e.Anchor == anchor && e.Enabled && anchor != QLatin1String("-"))
                return anchor;
    return {};
}

// The strict test, used while a menu is open: the page must be able to print now, so a greyed
// print line does not count.
bool SeiteDruckbar() { return TObjHistory::Instance().CanPrintCurrent() || !ErsterSeitenDruck().isEmpty(); }

namespace {
// Whether the page prints at all, as the shortcut needs it: a print its work area greys now (no
// row chosen) may be offered again without the page being shown anew.
bool SeiteHatDruck()
{
    if (TObjHistory::Instance().CanPrintCurrent())
        return true;
    // The Enabled flag is left out here on purpose of the shortcut: a real anchor is enough, while
    // separators and empty anchors do not count.
    const QStringList& l = TObjArbeitsbereich::Instance().PrintCommands();
    return std::any_of(l.begin(), l.end(), [](const QString& a) { return !a.isEmpty() && a != QLatin1String("-"); });
}
} // namespace

// Several pages can share one button, as the "Devisen" and "OrderHist" pages do. The lookup is
// exact, case and blanks included; a name outside the table gives an empty string, which the
// caller takes as a page without a button.
QString BarButtonForPage(const QString& historyName)
{
    static const QHash<QString, QString> knoepfe{
        {QStringLiteral("Monitorseite"), QStringLiteral("btnFinanzcenter")},
        {QStringLiteral("Buchungscenter"), QStringLiteral("btnBuchungscenter")},
        {QStringLiteral("VermögensÜbers"), QStringLiteral("btnDepotCenter")},
        {QStringLiteral("Wertpapierverwaltung"), QStringLiteral("btnDepotCenter")},
        {QStringLiteral("Devisen"), QStringLiteral("btnDepotCenter")},
        {QStringLiteral("Realisierte Gewinne"), QStringLiteral("btnDepotCenter")},
        {QStringLiteral("Spesenübersicht"), QStringLiteral("btnDepotCenter")},
        {QStringLiteral("OrderHist"), QStringLiteral("btnDepotCenter")},
        {QStringLiteral("Kontoverwaltung"), QStringLiteral("btnKontoverwaltung")},
        {QStringLiteral("Onlinecenter"), QStringLiteral("btnAusgangskorb")},
        {QStringLiteral("OnlinecenterAbgleich"), QStringLiteral("btnAusgangskorb")},
        {QStringLiteral("OnlineHistory"), QStringLiteral("btnAusgangskorb")},
        {QStringLiteral("Adressliste "), QStringLiteral("btnEmpfaenger")},
        {QStringLiteral("Kategorien"), QStringLiteral("btnKategorien")},
        {QStringLiteral("Dokumentenverwaltung"), QStringLiteral("btnDokumentenverwaltung")},
        {QStringLiteral("Zahlungsverwaltung"), QStringLiteral("btnTermine")},
        {QStringLiteral("Kalender"), QStringLiteral("btnKalender")},
        {QStringLiteral("Automatismen"), QStringLiteral("btnRegeln")},
        {QStringLiteral("Budgetplaner"), QStringLiteral("btnBudget")},
        {QStringLiteral("Prognose Kontostand"), QStringLiteral("btnPrognose")},
        {QStringLiteral("Kredit"), QStringLiteral("btnFinanzierung")},
    };
    return knoepfe.value(historyName);
}

namespace {

// The menus the work area fills with the current page's views, prints and exports, and its PDF item.
struct TCommandMenus {
    QMenu* ansicht = nullptr;
    QMenu* druck = nullptr;
    QMenu* exportMenu = nullptr;
    QAction* pdf = nullptr;
};

// Each menu hangs on an action found by its object name. One that is not found stays null, which
// the work area accepts: it still keeps the command list and skips the menu.
TCommandMenus FindCommandMenus(TFormMain& main)
{
    const auto menu = [&main](const char* name) -> QMenu* {
        QAction* a = main.findChild<QAction*>(QString::fromLatin1(name));
        return a ? a->menu() : nullptr;
    };
    TCommandMenus out;
    out.ansicht = menu(kMenueAnsicht);
    out.druck = menu(kMenueDruck);
    out.exportMenu = menu(kMenueExport);
    out.pdf = main.findChild<QAction*>(QString::fromLatin1(kMenuePdf));
    // Greyed until Render meets a PDF section and enables it.
    if (out.pdf)
        out.pdf->setEnabled(false);
    return out;
}

} // namespace

// The window's widgets and menus must exist by now, as they are searched by name. Each call
// creates a pane and adds signal connections, so a window should get it once.
void InstallShellCommands(TFormMain& main)
{
    // Copied into the stored callbacks; it turns null when the window is destroyed, which the
    // tests of mw below rely on.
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
    // The bar marks the button of the page shown, and none for a page without one (an evaluation):
    // the mark of the page before must not stay.
    const auto markiere = [mw](const QString& name) {
        // mw is used without a test here, so the callers check it first.
        const QString knopf = BarButtonForPage(name);
        QAbstractButton* b = knopf.isEmpty() ? nullptr : mw->findChild<QAbstractButton*>(knopf);
        if (b) {
            SetMenuButtonState(b, true, true);
            return;
        }
        // Just the bar's direct children are unmarked; buttons nested deeper are left alone.
        if (QWidget* bar = ButtonBarPanel())
            for (QAbstractButton* k : bar->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
                SetMenuButtonState(k, false, true);
    };
    h.SetPageShown([mw, markiere](const QString& name) {
        if (!mw)
            return;
        // Ctrl+P reaches "Seite drucken" without its menu being opened: the item follows the page,
        // once its work area has listed the page's prints too.
        const auto druckbar = [mw] {
            if (QAction* a = mw ? mw->findChild<QAction*>(QStringLiteral("mDrucken")) : nullptr)
                a->setEnabled(SeiteHatDruck());
        };
        druckbar();
        // Runs from the event loop, once the code that showed the page has returned and could
        // render its print lines. With mw as its context, the timer lapses together with the
        // window.
        QTimer::singleShot(0, mw, druckbar);
        markiere(name);
    });
    // Marks the current page's button again on request; a negative index means that no page is
    // current.
    SetPageButtonMarker([mw, markiere] {
        const TObjHistory& hist = TObjHistory::Instance();
        if (mw && hist.CurrentIndex() >= 0)
            markiere(hist.Entry(hist.CurrentIndex()).Name);
    });
    // Tutor tips are keyed by the history name of the page shown.
    SetAktuelleSeitenName([] { return TObjHistory::Instance().PageName(); });

    // Names are compared without case, which findChild does not do, so the children are walked by
    // hand. Buttons win over menu items of the same name, and the result carries the object's own
    // spelling: "btnkalender" would find "btnKalender".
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
    // A text that names no button or menu item comes back with an empty source name and is passed
    // on as text for the dispatcher to match itself. True means that something matched, not that
    // the command succeeded.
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
        // The item keeps the number of the last tip shown.
        if (!mw)
            return;
        QAction* item = mw->findChild<QAction*>(QStringLiteral("mTutor"));
        // Without the item, or with no number stored in it, the value passed is 0.
        mw->PostMenuCommand(15, item ? item->data().toInt() : 0);
    });
    d.RegisterCommand(QStringLiteral("mWebService"),
                      [] { ExecuteDokument(guiText(QStringLiteral("UrlWebService")), {}, {}, true); });
    d.RegisterCommand(QStringLiteral("mHandbuchPdf"),
                      [] { ExecuteDokument(QStringLiteral("handbuch.pdf"), platform::installDataDir(), {}, false); });

    // The work-area pane below the date in the left column.
    if (QWidget* column = main.findChild<QWidget*>(QStringLiteral("PanelArbeitsbereich"))) {
        auto* pane = new QTextBrowser(column);
        pane->setObjectName(QStringLiteral("ArbeitsPanel"));
        // The links are commands, not pages to load: with this off the browser does not navigate
        // but still emits anchorClicked.
        pane->setOpenLinks(false);
        pane->setFrameShape(QFrame::NoFrame);
        // Index 1 puts the pane after the column's first item, and the stretch of 1 lets it take
        // the spare room.
        if (auto* box = qobject_cast<QBoxLayout*>(column->layout()))
            box->insertWidget(1, pane, 1);
        QObject::connect(pane, &QTextBrowser::anchorClicked, pane,
                         [](const QUrl& url) { TObjArbeitsbereich::Instance().AnchorClick(url.toString()); });
        // The sink stays in the shared work area and may outlive the pane, hence the guarded
        // pointer. The markup is translated first, because tags such as IND are not part of the
        // HTML that QTextBrowser reads.
        w.SetPaneSink([pane = QPointer<QTextBrowser>(pane)](const QString& markup) {
            if (pane)
                pane->setHtml(controls::MiniHtmlToRichText(markup));
        });
        w.SetTempMenuSink([pane = QPointer<QTextBrowser>(pane)](const QList<TTempMenuItem>& items) {
            if (!pane)
                return;
            // popup() returns at once, so the menu cannot live on the stack; it deletes itself
            // when closed.
            auto* menu = new QMenu(pane);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            for (const TTempMenuItem& it : items) {
                QAction* a = menu->addAction(it.Caption);
                a->setEnabled(it.Enabled);
                // The anchor is copied, since items need not exist any more when the entry is
                // clicked.
                QObject::connect(a, &QAction::triggered, [anchor = it.Anchor] {
                    TObjArbeitsbereich::Instance().CallAnchor(anchor);
                });
            }
            // Opens at the pane's right edge, level with the mouse.
            const QPoint at(pane->mapToGlobal(QPoint(pane->width(), 0)).x(), QCursor::pos().y());
            menu->popup(at);
        });
        // Empty until Render fills it; this is the same menu that ContextMenu() hands out to the
        // pages.
        auto* context = new QMenu(pane);
        // Replaces the text browser's built-in context menu by the signal connected next.
        pane->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(pane, &QWidget::customContextMenuRequested, pane,
                         [pane, context](const QPoint& p) { context->popup(pane->mapToGlobal(p)); });
        const TCommandMenus menus = FindCommandMenus(main);
        w.SetMenus(context, menus.ansicht, menus.druck, menus.exportMenu, menus.pdf);
        // Back, forward and printing the page are offered when the page history can do them.
        QPointer<TFormMain> fenster(&main);
        // The state is worked out each time a menu opens. mDrucken follows the strict test here,
        // so it appears greyed while the page's print lines are greyed.
        const auto schalten = [fenster] {
            if (!fenster)
                return;
            const TObjHistory& verlauf = TObjHistory::Instance();
            if (QAction* a = fenster->findChild<QAction*>(QStringLiteral("mZurueck")))
                a->setEnabled(verlauf.CanGoBack());
            if (QAction* a = fenster->findChild<QAction*>(QStringLiteral("mVor")))
                a->setEnabled(verlauf.CanGoForward());
            if (QAction* a = fenster->findChild<QAction*>(QStringLiteral("mDrucken")))
                a->setEnabled(SeiteDruckbar());
        };
        // Closed, the menu leaves the shortcut to the page's prints, whichever row is chosen then.
        const auto kuerzel = [fenster] {
            if (QAction* a = fenster ? fenster->findChild<QAction*>(QStringLiteral("mDrucken")) : nullptr)
                a->setEnabled(SeiteHatDruck());
        };
        // Either menu may be null when its action was not found.
        for (QMenu* m : {menus.ansicht, menus.druck})
            if (m) {
                QObject::connect(m, &QMenu::aboutToShow, m, schalten);
                QObject::connect(m, &QMenu::aboutToHide, m, kuerzel);
            }
        if (QAction* datei = main.findChild<QAction*>(QStringLiteral("mItemDatei")); datei && datei->menu()) {
            QObject::connect(datei->menu(), &QMenu::aboutToShow, datei->menu(), schalten);
            QObject::connect(datei->menu(), &QMenu::aboutToHide, datei->menu(), kuerzel);
        }
    }
    // The help pane shows the program's own texts: their command links run, web links open outside.
    if (auto* help = main.findChild<QTextBrowser*>(QStringLiteral("WebBrowserHelp"))) {
        // Command links are tried first, on the fully decoded text. Another link opens outside if
        // it passes the check for external links; otherwise the click has no effect.
        QObject::connect(help, &QTextBrowser::anchorClicked, help, [](const QUrl& url) {
            if (ProgrammbefehlLink(url.toString(QUrl::FullyDecoded), TLinkOrigin::BuiltinPage))
                return;
            if (controls::IsSafeExternalLink(url.toString()))
                QDesktopServices::openUrl(url);
        });
    }
    CheckTrandorBeimStart(main);
    // Render reads the threshold, so it is set first; the redraw then moves lines between the pane
    // and the header menus at once.
    RegisterMainAction(action::ArbeitsbereichEbene, [](int level) {
        TObjArbeitsbereich& area = TObjArbeitsbereich::Instance();
        area.SetThreshold(level);
        area.Render();
        return 1;
    });
}

// Looks at the commands registered at the time of the call and never enables anything, so an item
// whose command is registered later stays greyed.
void MenueFreischalten(TFormMain& main)
{
    const TProgrammbefehle& d = TProgrammbefehle::Instance();
    for (const QString& name : MenueBefehle()) {
        QAction* a = main.findChild<QAction*>(name);
        // The row is searched under 'A' with the name in lower case, then under 'C' with the name
        // as written.
        const TCommandRow* row = FindCommand('A', name.toLower());
        if (!row)
            row = FindCommand('C', name);
        // Left alone are names without an action or a row, rows of another kind than Feature, and
        // commands with a handler. What remains would do nothing when clicked, so it is greyed and
        // its tooltip says so.
        if (!a || !row || row->kind != TCommandActionKind::Feature || d.IsRegistered(row->name))
            continue;
        a->setEnabled(false);
        a->setToolTip(kNichtVerfuegbar + BefehlsText(name));
    }
}

} // namespace px::shell
