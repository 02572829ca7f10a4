/*
 * Builds the program's main window and turns clicks, shortcuts, messages and posted codes into
 * commands. Bar and menu items mostly go through MainAuswahlMenuClick, which lets one command run
 * at a time; codes from PostMenuCommand return through event() to RunMenuCommand, which logs their
 * errors. The start runs in steps: the constructor leaves the window disabled, the first show
 * posts code 42 to open the database, and code 11 ends the start. The bar is laid out by
 * ArrangeButtonLeiste, and updateBarOverflow moves what does not fit into a menu. Closing asks
 * FormCloseQuery first; formClose then does its work once.
 */
#include "shell/main/frmMain.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/settings/uObjUser.h"
#include "platform/Paths.h"
#include "base/ExceptionLog.h"
#include "base/Globals.h"
#include "platform/Registry.h"
#include "base/GuiParams.h"
#include "base/MsgBox.h"
#include "base/ProgramPaths.h"
#include "base/uObjParam.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uPXForm.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/frmTransparentHint.h"
#include "shell/main/uHauptmenue.h"
#include "shell/main/uColorChannel.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uProgStart.h"
#include "shell/main/uSingleInstance.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <QShortcut>
#include <QStandardPaths>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace px::shell {

namespace {

// The pages' area with its background painted plainly. A style sheet on it would put every page
// under the style-sheet style, and each change of page would polish the whole page it moves again.
class TSeitenFlaeche : public QWidget {
public:
    using QWidget::QWidget;
    QColor Hintergrund;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), Hintergrund);
    }
};

} // namespace

QEvent::Type TMenuCommandEvent::EventType()
{
    // Qt may give out another number than the one wished for, so posting and receiving must both
    // ask here. The static keeps one number for the whole run.
    static const QEvent::Type t = QEvent::Type(QEvent::registerEventType(QEvent::User + 3524));
    return t;
}

int CountActiveOrders(TVXDatabase* db)
{
    // No open database counts as no orders, so callers need no test of their own.
    if (!db)
        return 0;
    // CreateSql hands over a query that is deleted here on every way out, also when Open throws.
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT COUNT(*) AS Anzahl FROM Ausgangskorb "
                                 "WHERE AkAktiv = :aktiv AND AkViewState = :view AND Vorgang < :vorgang"));
    q->SetParam(QStringLiteral("aktiv"), 2, TFieldType::ftInteger);
    q->SetParam(QStringLiteral("view"), 1, TFieldType::ftInteger);
    q->SetParam(QStringLiteral("vorgang"), 100, TFieldType::ftInteger);
    q->Open();
    return q->GetEof() ? 0 : q->FieldByName(QStringLiteral("Anzahl")).AsInteger();
}

namespace {

// One place on the bar. The name is the button's object name and at the same time the command sent
// on a click; width is a minimum for buttons but exact for separators; extended entries appear on
// the long bar only.
struct BarEntry {
    const char* name;
    const char* caption;
    int width;
    bool extended;
};
// The bar in its order; "-" stands for a separator.
const QList<BarEntry>& barLayout()
{
    // The n-th "-" belongs to the n-th separator made by buildButtonBar. A new button also needs
    // an entry in barIconName, in kOverflowOrder and in the table of OverflowItemClick: without
    // them it has no icon, is missing from the overflow menu, or does nothing when chosen there.
    static const QList<BarEntry> l{
        {"btnZurueck", "Zurück", 45, false},        {"btnWeiter", "Vor", 42, false},
        {"btnFinanzcenter", "Startseite", 45, false}, {"-", "", 15, false},
        {"btnBuchungscenter", "Buchungen", 50, false}, {"btnDepotCenter", "Portfolio", 50, false},
        {"btnKontoverwaltung", "Konten", 50, false}, {"btnNeuerAuftrag", "Überweisung", 55, false},
        {"btnNeuerBeleg", "Beleg", 50, false},       {"-", "", 15, false},
        {"btnAusgangskorb", "Onlinecenter", 57, false}, {"btnKontenAbrufen", "Aktualisieren", 57, false},
        {"-", "", 15, true},                         {"btnEmpfaenger", "Adressen", 50, true},
        {"btnKategorien", "Kategorien", 50, true},   {"btnDokumentenverwaltung", "Dokumente", 55, true},
        {"btnTermine", "Zahlungen", 50, true},       {"btnKalender", "Kalender", 50, true},
        {"btnRegeln", "Regeln", 45, true},           {"-", "", 15, true},
        {"btnBudget", "Budget", 45, true},           {"btnPrognose", "Prognose", 50, true},
        {"btnFinanzierung", "Finanzierung", 52, true},
    };
    return l;
}

// Icons of the bar buttons: freedesktop names, so any installed icon theme can draw them.
QString barIconName(const QString& button)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("btnZurueck"), QStringLiteral("go-previous")},
        {QStringLiteral("btnWeiter"), QStringLiteral("go-next")},
        {QStringLiteral("btnFinanzcenter"), QStringLiteral("go-home")},
        {QStringLiteral("btnBuchungscenter"), QStringLiteral("accessories-text-editor")},
        {QStringLiteral("btnDepotCenter"), QStringLiteral("applications-office")},
        {QStringLiteral("btnKontoverwaltung"), QStringLiteral("system-file-manager")},
        {QStringLiteral("btnNeuerAuftrag"), QStringLiteral("mail-send")},
        {QStringLiteral("btnNeuerBeleg"), QStringLiteral("document-new")},
        {QStringLiteral("btnAusgangskorb"), QStringLiteral("mail-send-receive")},
        {QStringLiteral("btnKontenAbrufen"), QStringLiteral("view-refresh")},
        {QStringLiteral("btnEmpfaenger"), QStringLiteral("address-book-new")},
        {QStringLiteral("btnKategorien"), QStringLiteral("format-justify-fill")},
        {QStringLiteral("btnDokumentenverwaltung"), QStringLiteral("document-open")},
        {QStringLiteral("btnTermine"), QStringLiteral("appointment-new")},
        {QStringLiteral("btnKalender"), QStringLiteral("appointment-soon")},
        {QStringLiteral("btnRegeln"), QStringLiteral("emblem-system")},
        {QStringLiteral("btnBudget"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("btnPrognose"), QStringLiteral("edit-find")},
        {QStringLiteral("btnFinanzierung"), QStringLiteral("accessories-dictionary")},
        {QStringLiteral("btnAssistenten"), QStringLiteral("system-run")},
        {QStringLiteral("btnHilfe"), QStringLiteral("help-browser")},
    };
    // An unknown name gives an empty string and so an empty icon; the button then shows its
    // caption alone.
    return names.value(button);
}

// The desktop's icon theme where there is one; Adwaita (installed by the set-up script) otherwise
// and for icons the desktop's theme lacks.
void ensureIconTheme()
{
    // Platforms without a desktop theme (offscreen, plain window managers) search no icon folders:
    // the XDG data folders' "icons" then.
    QStringList pfade = QIcon::themeSearchPaths();
    for (const QString& p : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                     QStandardPaths::LocateDirectory))
        if (!pfade.contains(p))
            pfade << p;
    QIcon::setThemeSearchPaths(pfade);
    // "hicolor" is the bare base theme of the freedesktop standard, so it counts as having no
    // theme.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

// Order of the overflow menu.
const QStringList kOverflowOrder{
    QStringLiteral("btnZurueck"), QStringLiteral("btnWeiter"), QStringLiteral("btnFinanzcenter"),
    QStringLiteral("btnBuchungscenter"), QStringLiteral("btnDepotCenter"), QStringLiteral("btnKontoverwaltung"),
    QStringLiteral("btnNeuerAuftrag"), QStringLiteral("btnNeuerBeleg"), QStringLiteral("btnAusgangskorb"),
    QStringLiteral("btnKontenAbrufen"), QStringLiteral("btnEmpfaenger"), QStringLiteral("btnKategorien"),
    QStringLiteral("btnDokumentenverwaltung"), QStringLiteral("btnTermine"), QStringLiteral("btnKalender"),
    QStringLiteral("btnRegeln"), QStringLiteral("btnBudget"), QStringLiteral("btnPrognose"),
    QStringLiteral("btnFinanzierung")};

// Goes by the ending alone, in any case: "Haushalt.PXD" passes. Whether the file exists is for the
// caller to test.
bool isDatabaseFile(const QString& arg)
{
    const QString ext = QFileInfo(arg).suffix().toLower();
    return ext == QLatin1String("pxd") || ext == QLatin1String("pxz") || ext == QLatin1String("tdb");
}

QString upperLetters(const QString& caption)
{
    QString r = caption;
    for (QChar& c : r) {
        // 'a' is 97, and 97 - 32 = 65 is 'A'. An umlaut lies outside the range and stays, so
        // "Zurück" becomes "ZURüCK", as the table in OverflowItemClick spells it.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return r;
}

constexpr PxColor kStandardBarColor = 15124660;

} // namespace

// Builds the bar, the three columns, the status bar and the menus, and connects timers and
// shortcuts. ProgrammStart comes near the end because it is handed this window and must find its
// parts in place.
TFormMain::TFormMain(const QStringList& arguments, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    SetMainWindow(this);
    SetDeferredCommandPoster([this](int code, const QString& argument) {
        bool numeric = false;
        // An argument that is a number travels as param: "15" gives 15 and no text. Anything else,
        // such as a command name, travels as text with param 0.
        const int param = argument.toInt(&numeric);
        PostMenuCommand(code, numeric ? param : 0, numeric ? QString() : argument);
    });
    ProgStartState().firstStart = true;
    setEnabled(false); // the end of the start (code 11) enables it

    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    buildButtonBar();
    v->addWidget(m_bar);
    m_splitter = new QSplitter(Qt::Horizontal, central);
    // The order in which the splitter gets its children is fixed: work area 0, pages 1, help 2.
    // arrangeHelpPanel and formClose pick the sizes by these indexes.
    m_workArea = new QWidget(m_splitter);
    m_workArea->setObjectName(QStringLiteral("PanelArbeitsbereich"));
    auto* wl = new QVBoxLayout(m_workArea);
    m_date = new QLabel(m_workArea);
    m_date->setObjectName(QStringLiteral("LBDatum"));
    wl->addWidget(m_date);
    wl->addStretch();
    auto* flaeche = new TSeitenFlaeche(m_splitter);
    m_container = flaeche;
    m_container->setObjectName(QStringLiteral("Panel_Spalte3_Container"));
    auto* cl = new QVBoxLayout(m_container);
    m_keineDatei = new QLabel(QStringLiteral("Bitte öffnen Sie eine Datenbank."), m_container);
    m_keineDatei->setObjectName(QStringLiteral("LabelKeineDatenbank"));
    m_keineDatei->setAlignment(Qt::AlignCenter);
    cl->addWidget(m_keineDatei);
    auto* helpPanel = new QWidget(m_splitter);
    helpPanel->setObjectName(QStringLiteral("panelHilfe"));
    auto* hl = new QVBoxLayout(helpPanel);
    hl->setContentsMargins(0, 0, 0, 0);
    m_help = new QTextBrowser(helpPanel);
    m_help->setObjectName(QStringLiteral("WebBrowserHelp"));
    // The browser does not follow a link by itself; it only signals the click.
    m_help->setOpenLinks(false);
    hl->addWidget(m_help);
    // Extra width goes to the page column, while the work area and the help keep theirs.
    m_splitter->setStretchFactor(1, 1);
    v->addWidget(m_splitter, 1);
    setCentralWidget(central);

    m_statusFile = new QLabel(QStringLiteral("Aktuelle Datei: "), this);
    statusBar()->addWidget(m_statusFile, 1);
    m_statusTresor = new QLabel(this);
    m_statusTresor->setObjectName(QStringLiteral("StatusDatentresor"));
    statusBar()->addWidget(m_statusTresor, 1);

    // name() writes the colour without its alpha part, so the background is opaque.
    flaeche->Hintergrund = QColor(FaQColor(QStringLiteral("faHintergrund0")).name());

    buildMenus();
    m_tutorTimer = new QTimer(this);
    // Ten seconds. MainAuswahlMenuClick and formActivate start the running timer again, so the
    // search for a tip comes after ten seconds without either.
    m_tutorTimer->setInterval(10000);

    // Database files named on the command line (the last one wins).
    for (const QString& arg : arguments) {
        // The path is made absolute now, so a later change of the working folder does not matter.
        // The file itself is opened later, in openStartDatabase.
        if (isDatabaseFile(arg) && QFileInfo(arg).isFile())
            m_commandLineDb = QFileInfo(arg).absoluteFilePath();
    }

    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(back, &QShortcut::activated, this, [this] {
        // The shortcuts follow the bar: where it is hidden, going back and forward is off too.
        if (m_bar->isVisible())
            MainAuswahlMenuClick(QStringLiteral("btnZurueck"));
    });
    auto* fwd = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(fwd, &QShortcut::activated, this, [this] {
        if (m_bar->isVisible())
            MainAuswahlMenuClick(QStringLiteral("btnWeiter"));
    });
    // The tips look for a tutor tip of the current page while the user wants them.
    connect(m_tutorTimer, &QTimer::timeout, this, [this] {
        // The timer goes on in the background, but no tip may appear while the user works in
        // another window or program.
        if (isActiveWindow() && !isMinimized() && QGuiApplication::applicationState() == Qt::ApplicationActive)
            RunMainAction(action::TutorTippSuchen, 0);
    });
    // The function keeps a pointer to this window inside an object that outlives it; the
    // destructor takes it out again.
    ObjUser().OnShowTutorTips = [this](bool on) {
        if (on)
            m_tutorTimer->start();
        else
            m_tutorTimer->stop();
        // Without tutor tips there is no last one to show again.
        if (!on)
            if (QAction* last = findChild<QAction*>(QStringLiteral("mTutor")))
                last->setVisible(false);
    };
    // Before the first show there is nothing to activate, hence the test of m_shown.
    connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive && m_shown)
            formActivate();
    });

    // Needs the finished buttons, because the colours are set on each of them as well as on the
    // bar.
    SetPanelButtonLeiste();
    ArrangeButtonLeiste(false, true);
    resize(1024, 700);
    // On a small screen, or a large scale factor (QT_SCALE_FACTOR=1.5 on a 1000-pixel screen), the
    // window takes at most the screen's free area; on a large one it takes most of it until a file
    // brings its own size.
    if (const QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        // On a free area of 1920 x 1040 this gives 1728 x 936. On 1000 x 560 the wished 1024 x 700
        // is cut to 1000 x 530. The 30 pixels leave height for the frame, which resize() does not
        // count and which is not known yet; showEvent corrects the place once it is.
        const int breite = std::max(width(), avail.width() * 9 / 10), hoehe = std::max(height(), avail.height() * 9 / 10);
        resize(std::min(breite, avail.width()), std::min(hoehe, avail.height() - 30));
        move(avail.topLeft());
    }
    m_startOk = ProgrammStart(*this);
    // The channel for trying out colours is opened only when the program was started with this
    // parameter.
    if (ObjParam().Exists(QStringLiteral("/Design")))
        OpenColorChannel();
}

// Takes back the functions that hold a pointer to this window, since their holders live on and
// would call into a deleted object. The main window entry is cleared only if it still names this
// one, so another window's entry is kept.
TFormMain::~TFormMain()
{
    ObjUser().OnShowTutorTips = nullptr;
    setRecentFilesMenuRefresh(nullptr);
    CloseTutorTipp();
    SetDeferredCommandPoster(nullptr);
    if (MainWindow() == this)
        SetMainWindow(nullptr);
}

void TFormMain::trace(const QString& line)
{
    emit traced(line);
}

void TFormMain::buildMenus()
{
    // The items named here are handled on the spot; the rest are commands under their own name.
    // Quitting goes to close(), so it takes the same way as the window's close button.
    BaueHauptmenue(menuBar(), [this](const QString& name) {
        if (name == QLatin1String("mHilfeSeite"))
            TPXForm::ShowHelp(nullptr);
        else if (name == QLatin1String("mTutor"))
            // The item keeps the number of the last tip shown.
            PostMenuCommand(15, findChild<QAction*>(QStringLiteral("mTutor"))->data().toInt());

        else if (name == QLatin1String("mBeenden"))
            close();
        else
            MainAuswahlMenuClick(name);
    });
    // The items come from BaueHauptmenue, so they can be looked up only after it has run.
    for (int i = 1; i <= 5; ++i)
        m_recent << findChild<QAction*>(QStringLiteral("ElMenuItem%1").arg(i));
    setRecentFilesMenuRefresh([this](const QList<RecentMenuEntry>& entries) {
        // With three entries, items 1 to 3 read "&1 ...", "&2 ...", "&3 ..." and the others are
        // hidden. The "&" makes the digit the access key. Entries beyond the number of items are
        // not shown.
        for (int i = 0; i < m_recent.size(); ++i) {
            const bool used = i < entries.size();
            m_recent[i]->setVisible(used);
            if (used) {
                m_recent[i]->setText(QStringLiteral("&%1 ").arg(i + 1) + entries[i].caption);
                m_recent[i]->setToolTip(entries[i].hint);
            }
        }
    });
    // What this installation lacks is greyed, not hidden: the tutorial player and the manual.
    const QDir data(platform::installDataDir());
    const bool videos = QFileInfo::exists(data.filePath(QStringLiteral("Videos/tutorial")));
    if (QAction* v = findChild<QAction*>(QStringLiteral("mItemVideos")))
        v->setEnabled(videos);
    findChild<QAction*>(QStringLiteral("mHandbuchPdf"))->setEnabled(QFileInfo::exists(data.filePath(QStringLiteral("handbuch.pdf"))));
    // "Support" is offered when the installation names it, under the installation's caption.
    const QString supportLink = ObjGUI().GetValue(QStringLiteral("InfoSupportLink"), QString());
    QAction* link = findChild<QAction*>(QStringLiteral("mSupport"));
    link->setVisible(!supportLink.isEmpty());
    if (!supportLink.isEmpty())
        link->setText(supportLink);
    // The last tutor tip is offered once one was shown; until then the item is not there.
    findChild<QAction*>(QStringLiteral("mTutor"))->setVisible(false);
}

void TFormMain::buildButtonBar()
{
    // Must come before the first button, because makeButton looks up its icon in the theme at
    // once.
    ensureIconTheme();
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("PanelButtonLeiste"));
    m_bar->setAutoFillBackground(true);
    // A page's button marked on the bar takes the mark from the others.
    SetButtonBarPanel(m_bar);
    // From here on, a change of the bar's size reaches updateBarOverflow, even while the buttons
    // are still being made.
    m_bar->installEventFilter(this);
    m_overflow = new QMenu(this);
    m_overflow->setObjectName(QStringLiteral("PopUpMenuButtonLeiste"));
    // The name is captured by copy, since the click comes long after the variable is gone. The bar
    // owns the button; m_buttons keeps the order of creation.
    auto makeButton = [this](const QString& name, const QString& caption) {
        auto* b = new QToolButton(m_bar);
        b->setObjectName(name);
        b->setText(caption);
        b->setIcon(QIcon::fromTheme(barIconName(name)));
        b->setIconSize(QSize(22, 22));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, name] { MainAuswahlMenuClick(name); });
        m_buttons << b;
        return b;
    };
    int sep = 0;
    for (const BarEntry& b : barLayout()) {
        if (QLatin1String(b.name) == QLatin1String("-")) {
            auto* s = new QLabel(m_bar);
            s->setObjectName(QStringLiteral("ImageTrenner%1").arg(++sep));
            m_separators << s;
            continue;
        }
        makeButton(QString::fromLatin1(b.name), QString::fromUtf8(b.caption));
    }
    int hoehe = 44;
    // The tallest button sets the height, with 44 as the least. A tallest button of 51 gives a bar
    // of 55, which leaves 2 pixels above and 2 below. The two buttons at the right edge are made
    // afterwards and take over this height.
    for (const auto& b : m_buttons)
        hoehe = std::max(hoehe, b->sizeHint().height());
    m_bar->setFixedHeight(hoehe + 4);
    QToolButton* einstieg = makeButton(QStringLiteral("btnAssistenten"), QStringLiteral("Einstieg"));
    einstieg->resize(std::max(55, einstieg->sizeHint().width()), hoehe);
    QToolButton* hilfe = makeButton(QStringLiteral("btnHilfe"), QStringLiteral("Hilfe"));
    // Room for the drop-down arrow the overflow menu adds.
    hilfe->setPopupMode(QToolButton::MenuButtonPopup);
    // The menu is attached only while the width is measured, so the arrow is counted in. It is
    // taken off again because it is still empty; updateBarOverflow attaches it when something does
    // not fit.
    hilfe->setMenu(m_overflow);
    hilfe->resize(std::max(50, hilfe->sizeHint().width()), hoehe);
    hilfe->setMenu(nullptr);
    hilfe->setPopupMode(QToolButton::DelayedPopup);
}

// Gives null for an unknown name; callers that cannot be sure of the button must test for it.
QToolButton* TFormMain::BarButton(const QString& name) const
{
    for (const auto& b : m_buttons) {
        if (b && b->objectName() == name)
            return b;
    }
    return nullptr;
}

QWidget* TFormMain::HelpPanel() const { return m_help->parentWidget(); }

// Sets the places from left to right and notes in "pxPlaced" which entries belong to the bar at
// present. Showing and hiding is left to updateBarOverflow, which also looks at the width.
void TFormMain::ArrangeButtonLeiste(bool extended, bool portfolio)
{
    int left = 0;
    int sep = 0;
    for (const BarEntry& b : barLayout()) {
        // The counter moves on for every separator, also for one left out below; otherwise the
        // later ones would take the wrong label.
        QWidget* w = QLatin1String(b.name) == QLatin1String("-") ? m_separators.value(sep++)
                                                                 : BarButton(QString::fromLatin1(b.name));
        if (!w)
            continue;
        // An entry left out takes no room, but keeps its old geometry. The property is what tells
        // updateBarOverflow to ignore that geometry.
        if ((b.extended && !extended) || (!portfolio && QLatin1String(b.name) == QLatin1String("btnDepotCenter"))
            || m_ausgeblendet.contains(QLatin1String(b.name))) {
            w->setProperty("pxPlaced", false);
            continue;
        }
        w->setProperty("pxPlaced", true);
        // The widths of the layout are minimums: a caption in this font gets the room it needs.
        const int breite = qobject_cast<QToolButton*>(w) ? std::max(b.width, w->sizeHint().width()) : b.width;
        w->setGeometry(left, 2, breite, m_bar->height() - 4);
        // With captions that fit their minimum widths, the first entries start at 0, 45 and 87,
        // and the first separator at 132.
        left += breite;
    }
    updateBarOverflow();
}

void TFormMain::SetSymbolleisteErweitert(bool extended, const QStringList& ohneErweiterung)
{
    // The list names buttons missing from the short bar only; the long bar shows them all, so the
    // list is emptied for it.
    m_ausgeblendet = extended ? QStringList() : ohneErweiterung;
    ArrangeButtonLeiste(extended, true);
    FormResize();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    // The bar may get its width after the window's resize (first show, shown again): recompute then.
    if (watched == m_bar && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        updateBarOverflow();
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::placeRightButtons()
{
    // The help button sits at the right edge and the other one against it, so the help button must
    // be moved first. On a bar of 1000 with widths 60 and 70 they start at 940 and 870; 870 is
    // then the limit for the rest.
    QToolButton* hilfe = BarButton(QStringLiteral("btnHilfe"));
    QToolButton* einstieg = BarButton(QStringLiteral("btnAssistenten"));
    hilfe->move(m_bar->width() - hilfe->width(), 2);
    einstieg->move(hilfe->x() - einstieg->width(), 2);
}

void TFormMain::SetPanelButtonLeiste()
{
    const PxColor c = faColor(QStringLiteral("fa_SymbolleisteEnd"));
    // For this one colour the palettes stay as they are.
    if (c == kStandardBarColor)
        return;
    // Starts from the bar's present palette, so a font colour set by SetArbeitsPanelFarben is kept
    // and passed on to the buttons.
    QPalette p = m_bar->palette();
    p.setColor(QPalette::Window, PxToQColor(c));
    p.setColor(QPalette::Button, PxToQColor(c));
    m_bar->setPalette(p);
    for (const auto& b : m_buttons) {
        if (b)
            b->setPalette(p);
    }
}

void TFormMain::SetArbeitsPanelFarben()
{
    QPalette wp = m_workArea->palette();
    wp.setColor(QPalette::Window, FaQColor(QStringLiteral("fa_TitelStart")));
    wp.setColor(QPalette::WindowText, FaQColor(QStringLiteral("fa_ArbeitspanelSchrift")));
    // A plain child widget lets its parent show through; without this the window colour in the
    // palette would not be seen.
    m_workArea->setAutoFillBackground(true);
    m_workArea->setPalette(wp);
    QPalette dp = m_date->palette();
    dp.setColor(QPalette::Window, FaQColor(QStringLiteral("fa_HeaderPanel2")));
    dp.setColor(QPalette::WindowText, FaQColor(QStringLiteral("fa_ArbeitspanelSchrift")));
    m_date->setAutoFillBackground(true);
    m_date->setPalette(dp);
    QFont f = m_date->font();
    f.setPointSize(10);
    m_date->setFont(f);
    QPalette bp = m_bar->palette();
    bp.setColor(QPalette::Window, FaQColor(QStringLiteral("fa_SymbolleisteEnd")));
    bp.setColor(QPalette::ButtonText, FaQColor(QStringLiteral("fa_SymbolleisteFontcolor")));
    m_bar->setPalette(bp);
    for (const auto& b : m_buttons) {
        if (b)
            b->setPalette(bp);
    }
}

// Up to 600 pixels gives 1, 601 to 700 gives 2, and anything higher gives 3.
int TFormMain::SizeClassForHeight(int height)
{
    if (height < 601)
        return 1;
    return height <= 700 ? 2 : 3;
}

void TFormMain::FormResize()
{
    updateBarOverflow();
    const int level = SizeClassForHeight(height());
    m_sizeClass = level;
    // The page FormKredit is left out: the class is still remembered in m_sizeClass, but the work
    // area is not told.
    if (CurrentPageName() != QLatin1String("FormKredit"))
        RunMainAction(action::ArbeitsbereichEbene, level);
}

// Decides anew which placed entries are visible and fills the overflow menu with the buttons that
// are not. It starts from the stored geometry each time, so it may be called as often as needed.
void TFormMain::updateBarOverflow()
{
    // The event filter can call this while buildButtonBar is still at work. Until both right-hand
    // buttons exist there is no limit to measure against.
    if (!m_overflow || !BarButton(QStringLiteral("btnHilfe")) || !BarButton(QStringLiteral("btnAssistenten")))
        return;
    placeRightButtons();
    // Also deletes the old actions and with them their connections, so the entries do not pile up.
    m_overflow->clear();
    const int limit = BarButton(QStringLiteral("btnAssistenten"))->x();
    QStringList hidden;
    for (const auto& b : m_buttons) {
        if (!b || b->objectName() == QLatin1String("btnAssistenten") || b->objectName() == QLatin1String("btnHilfe"))
            continue;
        const bool placed = b->property("pxPlaced").toBool();
        // The button must end before the limit: with a limit of 870, one at 810 that is 60 wide
        // ends exactly there and goes into the menu.
        const bool fits = b->x() + b->width() < limit;
        b->setVisible(placed && fits);
        if (placed && !fits)
            hidden << b->objectName();
    }
    // A separator beyond the limit just disappears; the menu has no counterpart for it.
    for (QWidget* s : m_separators)
        s->setVisible(s->property("pxPlaced").toBool() && s->x() + s->width() < limit);
    // Goes through the fixed order instead of the list of hidden buttons, so a name missing there
    // gets no menu entry.
    for (const QString& name : kOverflowOrder) {
        if (!hidden.contains(name))
            continue;
        QToolButton* b = BarButton(name);
        QAction* a = m_overflow->addAction(b->icon(), b->text());
        connect(a, &QAction::triggered, this, [this, a] { OverflowItemClick(a->text()); });
    }
    QToolButton* hilfe = BarButton(QStringLiteral("btnHilfe"));
    // The arrow appears only when there is something behind it; otherwise the button is a plain
    // one.
    hilfe->setMenu(m_overflow->isEmpty() ? nullptr : m_overflow);
    hilfe->setPopupMode(m_overflow->isEmpty() ? QToolButton::DelayedPopup : QToolButton::MenuButtonPopup);
}

QStringList TFormMain::OverflowEntries() const
{
    QStringList r;
    for (const QAction* a : m_overflow->actions())
        r << a->text();
    return r;
}

// Finds the command for a menu entry by its caption, so a caption changed in barLayout must be
// changed here too. A caption without a match does nothing.
void TFormMain::OverflowItemClick(const QString& caption)
{
    static const QList<QPair<QString, QString>> map{
        {QStringLiteral("ZURüCK"), QStringLiteral("btnZurueck")},
        {QStringLiteral("VOR"), QStringLiteral("btnWeiter")},
        {QStringLiteral("STARTSEITE"), QStringLiteral("btnFinanzcenter")},
        {QStringLiteral("BUCHUNGEN"), QStringLiteral("btnBuchungscenter")},
        {QStringLiteral("PORTFOLIO"), QStringLiteral("btnDepotCenter")},
        {QStringLiteral("ONLINECENTER"), QStringLiteral("btnAusgangskorb")},
        {QStringLiteral("ZAHLUNGEN"), QStringLiteral("btnTermine")},
        {QStringLiteral("REGELN"), QStringLiteral("btnRegeln")},
        {QStringLiteral("FORMKONTOBEARBEITEN"), QStringLiteral("btnKontoverwaltung")},
        {QStringLiteral("KATEGORIEN"), QStringLiteral("btnKategorien")},
        {QStringLiteral("ADRESSEN"), QStringLiteral("btnEmpfaenger")},
        {QStringLiteral("üBERWEISUNG"), QStringLiteral("btnNeuerAuftrag")},
        {QStringLiteral("BELEG"), QStringLiteral("btnNeuerBeleg")},
        {QStringLiteral("AKTUALISIEREN"), QStringLiteral("btnKontenAbrufen")},
        {QStringLiteral("KONTEN"), QStringLiteral("btnKontoverwaltung")},
        {QStringLiteral("BUDGET"), QStringLiteral("btnBudget")},
        {QStringLiteral("PROGNOSE"), QStringLiteral("btnPrognose")},
        {QStringLiteral("FINANZIERUNG"), QStringLiteral("btnFinanzierung")},
        {QStringLiteral("DOKUMENTE"), QStringLiteral("btnDokumentenverwaltung")},
        {QStringLiteral("KALENDER"), QStringLiteral("btnKalender")},
    };
    // Only A-Z are upper-cased, so "Überweisung" reads "üBERWEISUNG" and never matches "ÜBERWEISUNG";
    // both spellings are taken.
    const QString key = upperLetters(caption);
    for (const auto& [text, button] : map) {
        // "Zurück" matches by the first test as "ZURüCK". A caption written "ÜBERWEISUNG" matches
        // by the second, where both sides are fully upper-cased.
        if (key == text || key.toUpper() == text.toUpper()) {
            MainAuswahlMenuClick(button);
            return;
        }
    }
}

void TFormMain::RepaintAll()
{
    // Switching updates off and on marks the whole window for redrawing; repaint() then draws at
    // once, before the callers go on to open a file or a dialog.
    setUpdatesEnabled(false);
    setUpdatesEnabled(true);
    repaint();
}

void TFormMain::MainAuswahlMenuClick(const QString& component)
{
    // A command may open a dialog, whose event loop can bring in further clicks. They are dropped,
    // not kept for later.
    if (m_commandRunning)
        return;
    // Quitting does not set the mark, because FormCloseQuery refuses to close while it is set and
    // the command would block itself.
    const bool flag = component != QLatin1String("mBeenden");
    m_commandRunning = flag;
    // Starting a running timer again sets it back to its full time, so a tip does not come right
    // after a command.
    if (m_tutorTimer->isActive())
        m_tutorTimer->start();
    try {
        DispatchCommand(component);
    } catch (...) {
        // If the mark stayed set after an error, all later clicks would be dropped and the window
        // could not be closed.
        m_commandRunning = false;
        throw;
    }
    m_commandRunning = false;
}

void TFormMain::PostMenuCommand(int code, int param, const QString& text)
{
    // Returns at once; the command runs when the event loop gets to it. Qt takes over the event
    // and deletes it.
    QCoreApplication::postEvent(this, new TMenuCommandEvent(code, param, text));
}

QString TFormMain::MenuCommandContext(int code)
{
    return QStringLiteral("TFormMain.WMMenuCommand(%1)").arg(code);
}

// The last stop for errors of posted commands: Qt does not support exceptions leaving an event
// handler, so they are logged here and go no further.
void TFormMain::RunMenuCommand(int code, int param, const QString& text)
{
    try {
        runCommand(code, param, text);
    } catch (const std::exception& e) {
        LogException(e, MenuCommandContext(code));
    } catch (...) {
        LogException(QStringLiteral("Exception"), QString(), MenuCommandContext(code));
    }
}

void TFormMain::runCommand(int code, int param, const QString& text)
{
    trace(QStringLiteral("command %1").arg(code));
    switch (code) {
    // Takes the way of a click and is therefore dropped while another command runs. Codes 1, 2 and
    // 18 call DispatchCommand directly and run even then.
    case 0:
        MainAuswahlMenuClick(QStringLiteral("mTerminuebersicht"));
        break;
    case 1:
        DispatchCommand(QStringLiteral("mVBerichte"));
        break;
    case 2:
        DispatchCommand(QStringLiteral("mBuchungsCenter"));
        break;
    case 3:
        RunMainAction(action::ShowAuswertung, param);
        break;
    case 4:
        RunMainAction(action::ShowTerminverwaltung, 0);
        break;
    case 5:
        RunMainAction(action::ShowTerminverwaltung, param);
        break;
    case 6:
        RunMainAction(action::ShowBudgetplaner, param);
        break;
    case 7:
        RunMainAction(action::ShowStartseite, param);
        break;
    case 8:
        // The answer to the hint is not used; the page opens in any case.
        if (param == 0)
            MsgNichtMehrZeigen(QStringLiteral("Buchungscenter"),
                               QStringLiteral("Buchungsliste: Sie können unter Extras/Optionen ein Konto auswählen, welches "
                                              "beim erneuten Aufruf der Buchungen direkt angezeigt werden soll."),
                               true);
        RunMainAction(action::ShowBuchungscenter, param);
        break;
    case 9:
        RunMainAction(action::KategorienAuswahl, 2);
        break;
    case 10:
        RunMainAction(action::NeuerAuftrag, 4);
        break;
    case 11:
        endOfStart();
        break;
    case 12:
        quickEntry(param);
        break;
    case 13:
        HideTutorTipp();
        break;
    case 14:
        RunMainAction(action::StartseiteLayout, param);
        break;
    case 15:
        RunMainAction(action::ShowTutorTipp, param);
        break;
    case 16:
        // The tip of the day waits for a question already open (the quick-entry data at start):
        // shown over it, it would take the click meant for the question.
        if (QWidget* offen = QApplication::activeModalWidget(); offen && offen != this) {
            // The code posts itself again every quarter of a second until the other dialog is
            // gone. The timer is bound to this window and ends with it.
            QTimer::singleShot(250, this, [this, param] { PostMenuCommand(16, param); });
            break;
        }
        RunMainAction(action::ShowTipps, param == 1 ? 1 : 0);
        break;
    case 18:
        // The command's own errors reach the report like every other command's.
        DispatchCommand(text);
        break;
    case 19:
        arrangeHelpPanel();
        break;
    case 20:
        // The online history opens only on the result 0, but the start page is rebuilt either way.
        if (RunMainAction(action::SendeAktiveAuftraege, param, 0) == 0)
            RunMainAction(action::ShowOnlineHistory, 1);
        RunMainAction(action::StartseiteNeuAufbauen, -1);
        break;
    case 21:
        RunMainAction(action::UpdateCheckSilent, 0);
        break;
    case 22:
        RunMainAction(action::KontoAnlegenStd, param);
        RunMainAction(action::StartseiteNeuAufbauen, -1);
        break;
    case 42:
        openStartDatabase();
        break;
    default:
        break; // 17, 23 to 41 and above 42 do nothing
    }
}

namespace {
// The welcome is the user's, shown once for their own files and once for the sample, not again
// with every new file.
bool ErsterEinstieg(bool beispiel)
{
    const QString key = kProductKey + QStringLiteral("\\Einstieg");
    const QString name = beispiel ? QStringLiteral("Beispieldatenbank") : QStringLiteral("EigeneDatei");
    // Asking sets the mark: the first call for a kind of file returns true and later ones false. A
    // caller must therefore show the welcome when it gets true.
    if (platform::regReadInteger(platform::RegRoot::CurrentUser, key, name, 0) != 0)
        return false;
    platform::regWriteInteger(platform::RegRoot::CurrentUser, key, name, 1);
    return true;
}

// A start that ends by itself (checks, scripted runs) must not wait in a dialog nobody answers.
bool quitAfterStart()
{
    // It is enough that the variable is set; its value, even "0", does not matter.
    return qEnvironmentVariableIsSet("PENNOX_QUIT_AFTER_START");
}
} // namespace

void TFormMain::endOfStart()
{
    RepaintAll();
    if (GlobalDatabase && !quitAfterStart()) {
        // At most one of the three is shown. ErsterEinstieg stands last in its condition because
        // the call uses up the welcome; it must not be asked unless the other conditions hold.
        if (ObjUser().GetInt(QStringLiteral("SteuerHinweisNichtAnzeigen")) == 10)
            RunMainAction(action::SteuerHinweis, 0);
        else if (ObjUser().GetInt(QStringLiteral("TotalLoginCount")) == 1 && ErsterEinstieg(ObjUser().GetIsBeispielDB()))
            MainAuswahlMenuClick(QStringLiteral("btnAssistenten"));
        else if (!m_tippGezeigt)
            PostMenuCommand(16, 0);
        // The tip of the day belongs to the program's start, not to each file opened later.
        m_tippGezeigt = true;
    }
    setEnabled(true);
}

void TFormMain::quickEntry(int param)
{
    // Each activation of the window posts code 12, and closing the question below activates it
    // again. Without the mark the question could open on top of itself.
    if (m_quickEntryRunning)
        return;
    m_quickEntryRunning = true;
    try {
        // With param 1, data reported as present counts as well when reading itself brought
        // nothing; with param 0 only the reading counts.
        const bool news = RunMainAction(action::SchnellerfassungEinlesen, param, 0) == 1 ||
                          (param == 1 && RunMainAction(action::SchnellerfassungVorhanden, 0, 0) == 1);
        if (news && RunMainAction(action::SchnellerfassungAktualisieren, 0, 0) != 1 &&
            MsgNichtMehrZeigen(QStringLiteral("Schnellerfassung"),
                               QStringLiteral("Es sind neue Daten aus der Schnellerfassung eingetroffen. Möchten Sie "
                                              "diese jetzt bearbeiten?"),
                               false))
            MainAuswahlMenuClick(QStringLiteral("mSchnellerfassung"));
    } catch (const std::exception& e) {
        // Errors are caught here and not left to RunMenuCommand, so the mark below is cleared in
        // every case.
        LogException(e, QStringLiteral("FormMain.WMMenuCommand(12)"));
    } catch (...) {
        LogException(QStringLiteral("Exception"), QString(), QStringLiteral("FormMain.WMMenuCommand(12)"));
    }
    m_quickEntryRunning = false;
}

void TFormMain::arrangeHelpPanel()
{
    QWidget* panel = HelpPanel();
    QList<int> sizes = m_splitter->sizes();
    if (IsNoEmbeddedHelp()) {
        // Kept before hiding, because the splitter reports 0 for a hidden panel. A panel dragged
        // to 0 does not overwrite the last real width.
        if (sizes.value(2) > 0)
            m_helpWidth = sizes[2];
        panel->hide();
        return;
    }
    panel->show();
    int width = m_helpWidth;
    if (GlobalDatabase) {
        if (ObjUser().GetHilfePanelVisible())
            width = ObjUser().GetHilfePanelWidth();
        else {
            // The user has switched the help off: the column gets 0, but the stored width is kept
            // so that formClose writes it back and not 0.
            m_helpWidth = ObjUser().GetHilfePanelWidth();
            width = 0;
        }
    }
    // Read again because showing the panel changes the division.
    sizes = m_splitter->sizes();
    if (sizes.size() == 3) {
        const int total = sizes[1] + sizes[2];
        // Width moves between pages and help alone; the work area keeps its own. With 200, 700,
        // 100 and a wished 250 the result is 200, 550, 250. A wish beyond the 800 of both is cut
        // to 800.
        sizes[2] = qBound(0, width, total);
        sizes[1] = total - sizes[2];
        m_splitter->setSizes(sizes);
    }
}

void TFormMain::openStartDatabase()
{
    HelpPanel()->hide();
    RepaintAll();
    // Choosing, opening or creating the file belongs to the opening part; it registers itself.
    SetPendingFile(m_commandLineDb);
    RunMainAction(action::StartDatenbankOeffnen, 0);
    SetPendingFile(QString());
    // Posted, so the check for updates waits until the opening is finished.
    PostMenuCommand(21, 0);
    if (!GlobalDatabase)
        setEnabled(true); // nothing opened: the window is usable for what exists
    trace(QStringLiteral("started"));
    // Queued behind the code 21 posted above, which is therefore handled before the window closes.
    if (quitAfterStart())
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TFormMain::formActivate()
{
    if (m_tutorTimer->isActive())
        m_tutorTimer->start();
    // Done at the first activation only; files dropped earlier are not taken.
    if (ProgStartState().firstStart) {
        ProgStartState().firstStart = false;
        m_firstStart = false;
        m_acceptDrops = true;
        setAcceptDrops(true);
    }
    // Each return to the window looks for new quick-entry data; quickEntry itself keeps a second
    // run out.
    PostMenuCommand(12, 0);
}

void TFormMain::HandOver(const QString& argument)
{
    trace(QStringLiteral("handover ") + argument);
    if (isMinimized())
        showNormal();
    // The window state asks the window manager to activate it, which a bare raise may not.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
    // Raised alone, the window would bury the dialog it waits on and take no input at all.
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog != this) {
        dialog->raise();
        dialog->activateWindow();
    }
    // An argument that is not accepted still brings the window to the front, but nothing is
    // imported.
    const QString file = AcceptedHandOverFile(argument);
    if (!file.isEmpty())
        ImportVorlage(file);
}

// Both messages are only queued here, so the sender is not held up by the work or by a dialog. In
// the first, an lParam other than 1 counts as 0.
void TFormMain::ProgramMessage(int message, int wParam, int lParam)
{
    trace(QStringLiteral("message %1 %2 %3").arg(message).arg(wParam).arg(lParam));
    // Another program may ask for the quick-entry import only, never any other command.
    if (message == 3524 && wParam == 12)
        PostMenuCommand(12, lParam == 1 ? 1 : 0);
    else if (message == 3525)
        QMetaObject::invokeMethod(this, [] { RunMainAction(action::SchnellerfassungAktualisieren, 1); }, Qt::QueuedConnection);
}

// True means that the file had the right ending and the import was started, not that it succeeded.
// The path is handed over through SetPendingFile and cleared again afterwards.
bool TFormMain::ImportVorlage(const QString& file)
{
    if (QFileInfo(file).suffix().compare(QStringLiteral("xpf"), Qt::CaseInsensitive) != 0)
        return false;
    trace(QStringLiteral("import ") + file);
    SetPendingFile(file);
    RunMainAction(action::ImportZahlungsvorlage, 0);
    SetPendingFile(QString());
    return true;
}

QList<TBankRow> TFormMain::FilteredBanks() const
{
    QList<TBankRow> r;
    for (const TBankRow& row : m_banks) {
        // Keeps the order of m_banks; the result holds copies, so changing it leaves the list
        // itself as it is.
        if (m_bankFilter.Accepts(row))
            r << row;
    }
    return r;
}

void TFormMain::SetStatusFile(const QString& name)
{
    m_statusFile->setText(QStringLiteral("Aktuelle Datei: ") + name);
    // The request to open a file stands only while none is open.
    m_keineDatei->setVisible(name.isEmpty());
    // Qt adds the program's name after the title, so the title is the file's name alone.
    setWindowTitle(name);
}

void TFormMain::SetStatusTresor(const QString& text)
{
    m_statusTresor->setText(text);
}

void TFormMain::OpenColorChannel()
{
    if (!m_colorChannel) {
        // Made and connected once, so that opening it again does not run the colour update twice.
        // The panel colours come first, because SetPanelButtonLeiste builds on the palette they
        // leave.
        m_colorChannel = new TColorChannel(this);
        connect(m_colorChannel, &TColorChannel::colorsChanged, this, [this] {
            SetArbeitsPanelFarben();
            SetPanelButtonLeiste();
            update();
        });
    }
    m_colorChannel->Open(TColorChannel::DefaultServerName());
}

bool TFormMain::FormCloseQuery()
{
    // A running command is still using the window and its pages, so it must return before they go.
    if (m_commandRunning)
        return false;
    // A scripted start ends without the question about active orders: nobody would answer it.
    if (GlobalDatabase && !quitAfterStart() && CountActiveOrders(GlobalDatabase) > 0 &&
        RunMainAction(action::IsOnlinecenterOffen, 0, 0) != 1 &&
        MsgNichtMehrZeigen(QStringLiteral("Beenden"), kFrageBeenden, false)) {
        MainAuswahlMenuClick(QStringLiteral("mAusgangskorb"));
        return false;
    }
    // closeEvent sees this and does not ask a second time.
    m_closing = true;
    return true;
}

void TFormMain::formClose()
{
    // The window may be closed more than once, but ProgrammEnde and the saving of the settings
    // must run a single time.
    if (m_ended)
        return;
    m_ended = true;
    m_closing = true;
    if (GlobalDatabase) {
        QList<int> sizes = m_splitter->sizes();
        // A hidden or collapsed help panel has no useful width of its own; the last real one is
        // saved, so it comes back at that size.
        const int width = sizes.value(2) > 0 && HelpPanel()->isVisible() ? sizes[2] : m_helpWidth;
        ObjUser().SetHilfePanelWidth(width);
        ObjUser().SetHilfePanelVisible(HelpPanel()->isVisible() && sizes.value(2) > 0);
        if (ObjUser().GetLogging())
            LogDateienZippen();
    }
    ProgrammEnde(*this);
    trace(QStringLiteral("closed"));
}

bool TFormMain::event(QEvent* e)
{
    if (e->type() == TMenuCommandEvent::EventType()) {
        // The cast holds because the number was registered for this event type alone.
        auto* c = static_cast<TMenuCommandEvent*>(e);
        RunMenuCommand(c->code, c->param, c->text);
        return true;
    }
    // Further activations after the first show, besides those reported by the application's state.
    if (e->type() == QEvent::WindowActivate && m_shown)
        formActivate();
    return QMainWindow::event(e);
}

// Takes and returns the area inside the frame, moved and shrunk so that the frame fits on the
// screen as well.
QRect TFormMain::AufDemBildschirm(QRect r) const
{
    const QScreen* s = screen();
    if (!s)
        return r;
    const QRect frei = s->availableGeometry();
    const QRect f = frameGeometry(), g = geometry();
    const QMargins rahmen(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    // The least size of 1 holds even where the frame alone is larger than the screen.
    r.setWidth(std::max(1, std::min(r.width(), frei.width() - rahmen.left() - rahmen.right())));
    r.setHeight(std::max(1, std::min(r.height(), frei.height() - rahmen.top() - rahmen.bottom())));
    // On a free width of 1000 with a frame of 8 on both sides, a window 1000 wide was cut to 984
    // and gets the left edge 8. right() is the last pixel inside, hence the + 1. The outer max
    // lets the left edge win.
    r.moveLeft(std::max(frei.left() + rahmen.left(), std::min(r.left(), frei.right() + 1 - rahmen.right() - r.width())));
    r.moveTop(std::max(frei.top() + rahmen.top(), std::min(r.top(), frei.bottom() + 1 - rahmen.bottom() - r.height())));
    return r;
}

void TFormMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Showing the window again, for example after it was minimized, must not open the database a
    // second time.
    if (!m_shown) {
        m_shown = true;
        // Now that the frame is known, the whole window goes into the screen.
        if (!isMaximized() && !isFullScreen())
            setGeometry(AufDemBildschirm(geometry()));
        // Posted, so the window is shown before the opening of the file begins.
        PostMenuCommand(42, 0);
    }
}

void TFormMain::closeEvent(QCloseEvent* e)
{
    // After a FormCloseQuery that agreed, the question is not put again. An ignored event keeps
    // the window open.
    if (!m_closing && !FormCloseQuery()) {
        e->ignore();
        return;
    }
    formClose();
    e->accept();
}

void TFormMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TFormMain::dragEnterEvent(QDragEnterEvent* e)
{
    // Anything dragged with addresses is let in; the sorting by kind happens on dropping.
    if (m_acceptDrops && e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* e)
{
    DropFiles(e->mimeData()->urls());
    e->acceptProposedAction();
}

void TFormMain::DropFiles(const QList<QUrl>& urls)
{
    if (!m_acceptDrops)
        return;
    // The files are imported one after the other, since there is a single place for the pending
    // file. Addresses that are not local, and files ImportVorlage does not take, are passed over.
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            ImportVorlage(url.toLocalFile());
    }
}

} // namespace px::shell
