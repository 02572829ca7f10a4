#include "quickentry/frmBSEMain.h"

#include "base/MsgBox.h"
#include "quickentry/frmBSEPages.h"
#include "quickentry/frmDokument.h"
#include "shell/commands/uHilfe.h"
#include "shell/dialogs/uMessageBox.h"
#include "shell/main/uSingleInstance.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <QVBoxLayout>
#include <exception>

namespace px::quickentry {

namespace {

QString Titel()
{
    const QString name = ProduktAnzeigename();
    return name.isEmpty() ? QStringLiteral("Schnellerfassung") : QStringLiteral("Schnellerfassung - ") + name;
}

} // namespace

std::function<bool()>& TfrmBSEMain::Benachrichtigen()
{
    static std::function<bool()> f = [] { return NotifyMainProgram(); };
    return f;
}

TfrmBSEMain::TfrmBSEMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmBSEMain"));
    setWindowTitle(QStringLiteral("Schnellerfassung"));
    resize(600, 527);
    setMinimumSize(600, 350);
    auto* mitte = new QWidget(this);
    auto* lay = new QVBoxLayout(mitte);
    lay->setContentsMargins(0, 10, 0, 0);
    pControl = new QTabWidget(mitte);
    pControl->setObjectName(QStringLiteral("pControl"));
    pControl->setDocumentMode(true);
    FrameBuchung = new TFrameBuchung(pControl);
    FrameDokument = new TFrameDokument(pControl);
    FrameBenzin = new TFrameBenzin(pControl);
    FrameMerkzettel = new TFrameMerkzettel(pControl);
    pControl->addTab(FrameBuchung, QStringLiteral("&Buchung / Beleg"));
    pControl->addTab(FrameDokument, QStringLiteral("Do&kument"));
    pControl->addTab(FrameBenzin, QStringLiteral("&Tankquittung"));
    pControl->addTab(FrameMerkzettel, QStringLiteral("&Merkzettel"));
    lay->addWidget(pControl, 1);
    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(8, 6, 8, 8);
    btnSave = new QPushButton(QStringLiteral("&Speichern"), mitte);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setDefault(true);
    btnReset = new QPushButton(QStringLiteral("&Verwerfen"), mitte);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnClose = new QPushButton(QStringLiteral("Schließen"), mitte);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    leiste->addStretch();
    leiste->addWidget(btnSave);
    leiste->addWidget(btnReset);
    leiste->addWidget(btnClose);
    lay->addLayout(leiste);
    setCentralWidget(mitte);
    QMenu* mDatei = menuBar()->addMenu(QStringLiteral("&Datei"));
    QAction* mSpeichern = mDatei->addAction(QStringLiteral("&Speichern"));
    mSpeichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mDatei->addSeparator();
    QAction* mBeenden = mDatei->addAction(QStringLiteral("&Beenden"));
    mBeenden->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // F1: the program's help page in the shared help window.
    auto* hilfe = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(hilfe, &QShortcut::activated, this, [] {
        QWidget* fenster = shell::HilfeFenster();
        if (auto* browser = fenster ? fenster->findChild<QTextBrowser*>() : nullptr)
            shell::ZeigeHilfeSeite(browser, shell::HilfeSeite(QString(), QStringLiteral("frmBSEMain")));
        if (fenster) {
            fenster->show();
            fenster->raise();
        }
    });
    connect(btnSave, &QPushButton::clicked, this, &TfrmBSEMain::SaveActivePage);
    connect(mSpeichern, &QAction::triggered, this, &TfrmBSEMain::SaveActivePage);
    connect(btnReset, &QPushButton::clicked, this, &TfrmBSEMain::ResetActivePage);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(mBeenden, &QAction::triggered, this, &QWidget::close);
}

TBsePage* TfrmBSEMain::AktiveSeite() const { return qobject_cast<TBsePage*>(pControl->currentWidget()); }

bool TfrmBSEMain::SaveActivePage()
{
    TBsePage* seite = AktiveSeite();
    if (!seite || !seite->Save())
        return false;
    Benachrichtigen()();
    seite->Reset();
    return true;
}

void TfrmBSEMain::ResetActivePage()
{
    if (TBsePage* seite = AktiveSeite())
        seite->Reset();
}

void TfrmBSEMain::LoadMasterData()
{
    FrameBenzin->LoadMasterData();
    FrameBuchung->LoadMasterData();
    FrameDokument->LoadMasterData();
}

void TfrmBSEMain::StoreSettings()
{
    try {
        FrameBenzin->StoreSettings();
        FrameBuchung->StoreSettings();
        FrameDokument->StoreSettings();
        SchreibeEinstellung(QStringLiteral("ActivePage"), pControl->currentIndex());
    } catch (const std::exception&) {
        // closing never fails on the settings
    }
}

void TfrmBSEMain::OpenDocumentFile(const QString& name)
{
    const QString datei = AcceptedDocumentFile(name);
    if (datei.isEmpty())
        return;
    pControl->setCurrentWidget(FrameDokument);
    FrameDokument->SetDocumentFile(datei);
}

void TfrmBSEMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    setWindowTitle(Titel());
    QApplication::setApplicationDisplayName(QString());
    FrameBenzin->Reset();
    FrameBuchung->Reset();
    FrameDokument->Reset();
    FrameMerkzettel->Reset();
    bool ok = false;
    const int seite = LiesEinstellung(QStringLiteral("ActivePage"), 0, &ok);
    if (ok && seite >= 0 && seite < pControl->count())
        pControl->setCurrentIndex(seite);
    LoadMasterData();
}

void TfrmBSEMain::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // The lists are as fresh as the file each time the user comes back to the window.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_gezeigt)
        LoadMasterData();
}

void TfrmBSEMain::closeEvent(QCloseEvent* e)
{
    StoreSettings();
    QMainWindow::closeEvent(e);
}

int RunPXBSE(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Schnellerfassung"));
    // The same switches as the main program's: a start that ends at once (messages to the log) and
    // a trace of what the window does on standard output.
    const bool nurStart = qEnvironmentVariableIsSet("PENNOX_QUIT_AFTER_START");
    const bool spur = qEnvironmentVariableIsSet("PENNOX_TRACE");
    auto trace = [spur](const QString& zeile) {
        if (!spur)
            return;
        std::fprintf(stdout, "%s\n", zeile.toUtf8().constData());
        std::fflush(stdout);
    };
    if (!nurStart)
        shell::InstallMessageBoxDialog();
    const QStringList argumente = app.arguments().mid(1);
    const TBseInstanz namen = BseInstanzNamen();
    shell::TSingleInstance instanz({namen.lockFile, namen.serverName, QStringLiteral("Die Schnellerfassung ist bereits gestartet!")});
    if (instanz.IsAlreadyRunning(argumente))
        return 0;
    if (!IsQuickEntryActivated()) {
        MessageBoxInfo(QStringLiteral("Bitte aktivieren Sie die Schnellerfassung indem Sie ") + ProduktAnzeigename() +
                       QStringLiteral(" starten und dort im Menü \"Extras\" den Punkt \"Schnellerfassung aktivieren\" wählen."));
        return 0;
    }
    const QString datei = GetTransferFileName();
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
        MessageBoxInfo(QStringLiteral("Die Transferdatei konnte nicht gefunden werden!\n\n\"") + QDir::toNativeSeparators(datei) + QLatin1Char('"'));
        return 0;
    }
    TBsePage::Datei() = datei;
    TfrmBSEMain w;
    QObject::connect(&instanz, &shell::TSingleInstance::handOver, &w, [&w, trace](const QString& name) {
        trace(QStringLiteral("uebergabe ") + name);
        w.showNormal();
        w.raise();
        w.activateWindow();
        w.OpenDocumentFile(name);
        if (w.pControl->currentWidget() == w.FrameDokument && !w.FrameDokument->DokumentDatei().isEmpty())
            trace(QStringLiteral("dokument ") + w.FrameDokument->DokumentDatei());
    });
    w.show();
    if (!argumente.isEmpty())
        w.OpenDocumentFile(QFileInfo(argumente.first()).absoluteFilePath());
    trace(QStringLiteral("gestartet ") + QString::number(w.pControl->currentIndex()));
    if (nurStart)
        QTimer::singleShot(0, &w, &QWidget::close);
    const int rc = app.exec();
    instanz.Release();
    return rc;
}

} // namespace px::quickentry
