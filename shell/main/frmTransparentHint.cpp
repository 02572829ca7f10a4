/*
 * Two small windows: a two-line notice, and a tip window that fades in over the desktop, waits and
 * fades out again. One tip window is shared through g_tutor and created on first use by
 * TutorTippWindow. Showing a tip sets the step to 1 and starts a 10 ms timer that raises the
 * opacity; at the top a one-shot timer takes over for ten seconds, then turns the step to -1 for
 * the way down. Hovering or clicking cuts into this cycle, and HideForm ends it by stopping both
 * timers.
 */
#include "shell/main/frmTransparentHint.h"

#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace px::shell {

TFormHinweis::TFormHinweis(QWidget* parent) : TPXForm(QStringLiteral("FormHinweis"), parent)
{
    setWindowTitle(QStringLiteral("Datenbankaktualisierung"));
    auto* l = new QVBoxLayout(this);
    m_zeile1 = new QLabel(QStringLiteral("Bitte warten..."), this);
    m_zeile1->setObjectName(QStringLiteral("Zeile1"));
    m_zeile2 = new QLabel(this);
    m_zeile2->setObjectName(QStringLiteral("Zeile2"));
    l->addWidget(m_zeile1);
    l->addWidget(m_zeile2);
    // Closing deletes the object, so a plain pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFormHinweis::SetText(const QString& text)
{
    m_zeile2->setText(text);
    // Paints at once instead of waiting for the event loop, so the line also changes while the
    // caller is busy with long work.
    m_zeile2->repaint();
}

QString TFormHinweis::Zeile1() const { return m_zeile1->text(); }
QString TFormHinweis::Zeile2() const { return m_zeile2->text(); }

void TFormHinweis::changeEvent(QEvent* e)
{
    TPXForm::changeEvent(e);
    // With m_stayInFront set, losing the activation puts the window back on top. closeEvent sets
    // m_closing first, so the deactivation that comes with closing does not raise it again.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && m_stayInFront && !m_closing)
        raise();
}

void TFormHinweis::closeEvent(QCloseEvent* e)
{
    m_closing = true;
    e->accept();
}

namespace {
// Becomes null by itself when the main window, as parent, deletes the tip window.
QPointer<TFormTransparentHint> g_tutor;
constexpr int kWidth = 276;
constexpr int kHeight = 118;
} // namespace

TFormTransparentHint::TFormTransparentHint(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormTransparentHint"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, PxToQColor(14811135));
    setPalette(p);
    auto* l = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("HTMLabel1"));
    m_label->setTextFormat(Qt::RichText);
    m_label->setWordWrap(true);
    m_label->installEventFilter(this);
    connect(m_label, &QLabel::linkActivated, this, [this] { HTMLabel1Click(); });
    l->addWidget(m_label);
    m_timerShow = new QTimer(this);
    m_timerShow->setInterval(10);
    connect(m_timerShow, &QTimer::timeout, this, &TFormTransparentHint::TimershowTimer);
    m_timerHide = new QTimer(this);
    m_timerHide->setInterval(10000);
    m_timerHide->setSingleShot(true);
    connect(m_timerHide, &QTimer::timeout, this, &TFormTransparentHint::TimerHideTimer);
    // Must stay last: HideForm uses both timers.
    HideForm();
}

TFormTransparentHint::~TFormTransparentHint() = default;

QString TFormTransparentHint::Html() const { return m_label->text(); }

void TFormTransparentHint::applyOpacity() { SetLayeredWindowAlpha(this, m_opacity); }

void TFormTransparentHint::ShowTutorTipp(int tipNumber, const QString& text, const QString& caption)
{
    // Once the user has closed the tip window, this object shows no further tips; only a new one
    // after CloseTutorTipp does.
    if (m_geschlossen)
        return;
    QWidget* main = MainWindow();
    resize(kWidth, kHeight);
    // At the main window's lower left corner, but always whole on the screen (with its frame, known
    // once it shows).
    const auto platzieren = [this, main] {
        if (!main)
            return;
        const QSize aussen = frameGeometry().size();
        QPoint at(main->x(), main->y() + main->height() - aussen.height());
        if (const QScreen* s = main->screen()) {
            const QRect avail = s->availableGeometry();
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires, when the window is larger than the screen. With a free width of
            // 1920 from 0 and a frame 290 wide, x ends up between 0 and 1630.
            at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - aussen.width())));
            at.setY(std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - aussen.height())));
        }
        move(at);
    };
    platzieren();
    m_step = 1;
    m_opacity = 0;
    applyOpacity();
    m_tip = tipNumber;
    if (!caption.isEmpty())
        setWindowTitle(caption);
    // The teaser comes from the tips document; outside text stays plain.
    m_label->setText(QStringLiteral("<P align=\"center\"><a href=\"click\"><b>") + text.toHtmlEscaped() +
                     QStringLiteral("</b></a></P>"));
    show();
    // Placed a second time because the frame's size counts only now that the window is shown.
    platzieren();
    m_timerShow->start();
    if (QAction* last = main ? main->findChild<QAction*>(QStringLiteral("mTutor")) : nullptr) {
        last->setData(tipNumber);
        last->setVisible(true);
    }
}

void TFormTransparentHint::TimershowTimer()
{
    // Upwards the opacity runs from 0 to 155, about 1.5 seconds at 10 ms a tick; the next tick
    // finds it above 154 and starts the wait. Downwards it falls by 1 a tick until it reaches 1,
    // where HideForm takes over and has already applied opacity 0, hence the early return.
    if (m_step > 0) {
        if (m_opacity > 154) {
            m_timerShow->stop();
            m_timerHide->start(10000);
        } else {
            m_opacity += m_step;
        }
    } else {
        if (m_opacity <= 0) {
            m_timerShow->stop();
        } else {
            m_opacity += m_step;
            if (m_opacity <= 1) {
                HideForm();
                return;
            }
        }
    }
    applyOpacity();
}

void TFormTransparentHint::TimerHideTimer()
{
    m_step = -1;
    m_timerShow->start();
    m_timerHide->stop();
}

void TFormTransparentHint::HTMLabel1MouseEnter()
{
    // At full opacity a further enter does not prolong the ten seconds.
    if (m_opacity >= 255)
        return;
    m_timerShow->stop();
    m_timerHide->stop();
    m_opacity = 255;
    applyOpacity();
    m_timerHide->start(10000);
}

void TFormTransparentHint::HTMLabel1Click()
{
    PostDeferredCommand(15, QString::number(m_tip));
    m_step = -1;
    m_timerShow->start();
    m_timerHide->stop();
}

void TFormTransparentHint::HideForm()
{
    m_timerShow->stop();
    m_timerHide->stop();
    m_opacity = 0;
    applyOpacity();
    resize(0, 0);
    move(x(), 0);
    hide();
}

void TFormTransparentHint::closeEvent(QCloseEvent* e)
{
    // The close is refused and the window only hidden, so the object stays and m_geschlossen keeps
    // its effect.
    e->ignore();
    m_geschlossen = true;
    HideForm();
}

bool TFormTransparentHint::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_label) {
        if (e->type() == QEvent::Enter)
            HTMLabel1MouseEnter();
        else if (e->type() == QEvent::MouseButtonRelease)
            HTMLabel1Click();
    }
    return QWidget::eventFilter(o, e);
}

TFormTransparentHint* TutorTippWindow()
{
    if (!g_tutor)
        g_tutor = new TFormTransparentHint(MainWindow());
    return g_tutor;
}

void ShowTutorTipp(int tipNumber, const QString& text, const QString& caption)
{
    TutorTippWindow()->ShowTutorTipp(tipNumber, text, caption);
}

void HideTutorTipp()
{
    if (g_tutor)
        g_tutor->HideForm();
}

void CloseTutorTipp()
{
    delete g_tutor.data();
    g_tutor = nullptr;
}

} // namespace px::shell
