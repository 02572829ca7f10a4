/*
 * Drives the tip window and connects it to the main window's actions. The dialog keeps its own tip
 * logic: a Bereite... call picks what to show, LadeTDTTip renders it and has it counted, and the
 * free functions run the dialog modally with the tutor timer stopped. A single shared window is
 * made on demand and held by a guarded pointer, so it can be destroyed by its parent, by
 * RemoveTipActions or by CloseTipWindow and be made afresh afterwards.
 */
#include "shell/tips/frmStartupTips.h"

#include "controls/set/uVeltrumHtml.h"
#include "entities/settings/uObjUser.h"
#include "platform/Paths.h"
#include "base/ExceptionLog.h"
#include "shell/commands/uHistory.h"
#include "shell/main/frmTransparentHint.h"
#include "shell/main/uMainCommands.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace px::shell {

// Without an umgebung a plain TTippUmgebung is made, which reads the application's own state and
// settings.
TFormStartupTips::TFormStartupTips(const QString& tippsDatei, std::shared_ptr<TTippUmgebung> umgebung, QWidget* parent)
    : QDialog(parent), m_logik(umgebung ? std::move(umgebung) : std::make_shared<TTippUmgebung>())
{
    setObjectName(QStringLiteral("FormStartupTips"));
    m_bilderOrdner = QFileInfo(tippsDatei).dir().filePath(QStringLiteral("TipBilder"));
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("lblHeaderText"));
    m_header->setTextFormat(Qt::RichText);
    m_info = new QTextBrowser(this);
    m_info->setObjectName(QStringLiteral("lblInfoText"));
    // With both switched off, a click on a link in a tip neither replaces the shown text nor opens
    // a browser.
    m_info->setOpenExternalLinks(false);
    m_info->setOpenLinks(false);
    m_cbStartup = new QCheckBox(QStringLiteral("&Tipps beim Programmstart zeigen"), this);
    m_cbStartup->setObjectName(QStringLiteral("cbStartupTipsZeigen"));
    m_cbTutor = new QCheckBox(QStringLiteral("&Tutortipps zeigen"), this);
    m_cbTutor->setObjectName(QStringLiteral("cbTutorTipsZeigen"));
    m_next = new QPushButton(QStringLiteral("&Nächster Tipp"), this);
    m_next->setObjectName(QStringLiteral("btnNext"));
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    close->setObjectName(QStringLiteral("btnClose"));

    auto* unten = new QHBoxLayout;
    unten->addWidget(m_cbStartup);
    unten->addWidget(m_cbTutor);
    unten->addStretch();
    unten->addWidget(m_next);
    unten->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(m_info, 1);
    layout->addLayout(unten);

    // Wheel events of a scroll area arrive at its viewport, so a filter on the browser itself
    // would not see them.
    m_info->viewport()->installEventFilter(this);
    connect(m_next, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Each toggle is written to the user settings at once. Code that sets the boxes itself must
    // therefore block their signals.
    connect(m_cbStartup, &QCheckBox::toggled, this, [](bool an) { ObjUser().SetShowStartupTips(an); });
    connect(m_cbTutor, &QCheckBox::toggled, this, [](bool an) { ObjUser().SetShowTutorTips(an); });

    // A missing or broken tips file leaves the list empty: no tip of the day, no tutor tips.
    try {
        m_logik.LadeTippsDatei(tippsDatei);
        m_logik.LadeAnzahlen();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("frmStartupTips.Create"));
    }
    if (parentWidget())
        setWindowTitle(parentWidget()->window()->windowTitle());
}

void TFormStartupTips::SetHeader(const QString& titel, const QString& untertitel)
{
    // Kept in raw form because LadeTDTTip passes the title back in when only the subtitle changes.
    m_titel = titel;
    m_untertitel = untertitel;
    m_header->setText(controls::MiniHtmlToRichText(TStartupTips::HeaderText(titel, untertitel)));
}

QString TFormStartupTips::InfoHtml() const
{
    return m_info->toHtml();
}

void TFormStartupTips::LadeTDTTip(int zeile)
{
    const auto& tipps = m_logik.Tipps();
    if (zeile < 0 || zeile >= tipps.size())
        return;
    const TTipp& t = tipps[zeile];
    QStringList bilder;
    const QString text = TStartupTips::ErsetzeBilder(t.Text, bilder);
    const QString ordner = m_bilderOrdner;
    // ErsetzeBilder has numbered the pictures, and the callback turns such a number back into a
    // file path. An index outside the list, a name with a slash or "..", and a file that does not
    // exist all give an empty path.
    m_info->setHtml(controls::MiniHtmlToRichText(text, [&bilder, &ordner](int i) {
        if (i < 0 || i >= bilder.size() || bilder[i].contains(QLatin1Char('/')) || bilder[i].contains(QStringLiteral("..")))
            return QString();
        const QString datei = QDir(ordner).filePath(bilder[i]);
        return QFileInfo::exists(datei) ? datei : QString();
    }));
    const QString untertitel = t.Caption.isEmpty() ? QStringLiteral("Wußten Sie schon...") : t.Caption;
    // In test mode the subtitle starts with the tip's ID, for example "2: Mehr".
    SetHeader(m_titel, m_logik.Umgebung().Testmodus() ? QString::number(t.ID) + QStringLiteral(": ") + untertitel : untertitel);
    // The browser is reused, so a scroll position left by the previous tip must not carry over.
    m_info->verticalScrollBar()->setValue(0);
    m_logik.SetzeTipsAngezeigt(zeile);
}

void TFormStartupTips::ShowRandomTip()
{
    if (m_startKandidaten.isEmpty())
        return;
    // Showing a tip raises its count, so repeated calls on the same candidates move on to those
    // shown less often.
    LadeTDTTip(m_logik.ChooseTip(m_startKandidaten));
}

void TFormStartupTips::btnNextClick()
{
    ShowRandomTip();
}

bool TFormStartupTips::BereiteStartupTipsVor()
{
    SetHeader(QStringLiteral("Tipp des Tages"), m_untertitel);
    m_cbTutor->hide();
    m_cbStartup->show();
    m_next->show();
    // The list is collected once here and reused by the next button. The empty page name keeps out
    // tips that are bound to certain pages.
    m_startKandidaten = m_logik.CollectTips(TippBereich::TippDesTages, QString());
    if (m_startKandidaten.isEmpty()) {
        m_next->hide();
        return false;
    }
    ShowRandomTip();
    // setChecked would otherwise emit toggled and write the value just read back into the
    // settings.
    const QSignalBlocker b1(m_cbStartup), b2(m_cbTutor);
    m_cbStartup->setChecked(m_logik.Umgebung().ShowStartupTips());
    m_cbTutor->setChecked(m_logik.Umgebung().ShowTutorTips());
    return true;
}

bool TFormStartupTips::BereiteTutorTipVor(int id)
{
    SetHeader(QStringLiteral("Sie wollten mehr wissen"), m_untertitel);
    m_cbTutor->show();
    m_cbStartup->hide();
    m_next->hide();
    {
        const QSignalBlocker b1(m_cbStartup), b2(m_cbTutor);
        m_cbStartup->setChecked(m_logik.Umgebung().ShowStartupTips());
        m_cbTutor->setChecked(m_logik.Umgebung().ShowTutorTips());
    }
    const auto& tipps = m_logik.Tipps();
    // Callers know the ID while LadeTDTTip wants the row, hence the search. The area, start count
    // and condition of the tip are not checked here.
    for (int i = 0; i < tipps.size(); ++i) {
        if (tipps[i].ID == id) {
            LadeTDTTip(i);
            setWindowTitle(tipps[i].Teaser);
            return true;
        }
    }
    return false;
}

bool TFormStartupTips::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_info->viewport() && event->type() == QEvent::Wheel) {
        MausRad(static_cast<QWheelEvent*>(event)->angleDelta().y());
        // Reporting the event as handled keeps the browser from scrolling a second time by its own
        // step.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int TFormStartupTips::MausRad(int delta)
{
    m_radRest += delta;
    // Four delta units make one pixel: 120 gives 30. Small steps add up, so -3 gives 0 and another
    // -3 makes -6, which gives -1 and leaves -2 for the next call.
    const int pixel = m_radRest / 4; // towards 0
    m_radRest -= pixel * 4;
    QScrollBar* bar = m_info->verticalScrollBar();
    // A positive delta moves towards the start of the text. The bar limits the value to its range,
    // so the returned pixels can exceed the distance really moved.
    bar->setValue(bar->value() - pixel);
    return pixel;
}

void ShowStartupTips(TFormStartupTips& fenster, bool force)
{
    TStartupTips& logik = fenster.Logik();
    // A request still pending would widen the candidates beyond the normal tips of the day.
    logik.SetTutorTipRequest(0, false);
    if (!force && !logik.Umgebung().ShowStartupTips())
        return;
    // No tutor check should fire while the modal window is open.
    logik.Umgebung().TutorTimer(false);
    try {
        if (fenster.BereiteStartupTipsVor())
            fenster.exec();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("frmStartupTips.ShowStartupTips"));
    }
    // The setting is read again because the user may have changed it in the window. This line is
    // also reached after a logged exception.
    logik.Umgebung().TutorTimer(logik.Umgebung().ShowTutorTips());
}

void ShowTutorTip(TFormStartupTips& fenster, int id)
{
    TStartupTips& logik = fenster.Logik();
    logik.Umgebung().TutorTimer(false);
    try {
        // An unknown ID opens no window, yet the timer is still set again below.
        if (fenster.BereiteTutorTipVor(id))
            fenster.exec();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("frmStartupTips.ShowTutorTip(%1)").arg(id));
    }
    logik.Umgebung().TutorTimer(logik.Umgebung().ShowTutorTips());
}

} // namespace px::shell

namespace px::shell {

namespace {

// The name the page last shown registered with the page history.
QString HistorySeitenName() { return TObjHistory::Instance().PageName(); }

std::function<QString()>& seitenName()
{
    static std::function<QString()> n = HistorySeitenName;
    return n;
}

QPointer<TFormStartupTips>& tippFenster()
{
    // The pointer turns null by itself when the main window deletes its child, so Fenster never
    // returns a dead window.
    static QPointer<TFormStartupTips> f;
    return f;
}

TFormStartupTips& Fenster(QWidget* hauptfenster)
{
    if (!tippFenster()) {
        const QString datei = platform::joinPath(platform::installDataDir(), QStringLiteral("StartupTips.xml"));
        tippFenster() = new TFormStartupTips(datei, {}, hauptfenster);
    }
    return *tippFenster();
}

} // namespace

void SetAktuelleSeitenName(std::function<QString()> name)
{
    seitenName() = name ? std::move(name) : std::function<QString()>(HistorySeitenName);
}

QString AktuelleSeitenName() { return seitenName()(); }

void InstallTipActions(QWidget* hauptfenster)
{
    // The actions may outlive the main window; the guarded pointer then yields null instead of a
    // dangling address.
    QPointer<QWidget> haupt(hauptfenster);
    RegisterMainAction(action::ShowTipps, [haupt](int force) {
        ShowStartupTips(Fenster(haupt), force == 1);
        return 0;
    });
    RegisterMainAction(action::ShowTutorTipp, [haupt](int id) {
        // The hint goes away first, since the modal window below blocks until it is closed.
        HideTutorTipp();
        ShowTutorTip(Fenster(haupt), id);
        return 0;
    });
    RegisterMainAction(action::TutorTippSuchen, [haupt](int) {
        TFormStartupTips& f = Fenster(haupt);
        QString teaser, caption, image;
        const QString seite = AktuelleSeitenName();
        // Passing the visibility makes the search give -1 while the tip window is open.
        const int id = f.Logik().getTutorTips(seite, teaser, caption, image, f.isVisible());
        if (id > 0)
            ShowTutorTipp(id, teaser, caption);
        return id;
    });
}

void RemoveTipActions()
{
    // Empty functions take the place of the handlers, which would otherwise create the window anew
    // through Fenster.
    for (const QString& a : {action::ShowTipps, action::ShowTutorTipp, action::TutorTippSuchen})
        RegisterMainAction(a, {});
    delete tippFenster().data();
}

void CloseTipWindow()
{
    TFormStartupTips* f = tippFenster().data();
    if (!f)
        return;
    // A shown window may still be inside its exec(): it goes once that has returned.
    f->reject();
    f->deleteLater();
    // Cleared at once because the deletion is only queued. A call to Fenster before it happens
    // must make a new window and not get the dying one.
    tippFenster() = nullptr;
}

} // namespace px::shell
