#include "shell/dialogs/frmFortschrittsanzeige.h"

#include "shell/global/uGlobalRoutines.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace px::shell {

namespace {

QPointer<TFormFortschrittsanzeige>& instance()
{
    static QPointer<TFormFortschrittsanzeige> form;
    return form;
}

void setPosition(int position)
{
    TFormFortschrittsanzeige* f = instance();
    if (!f)
        return;
    f->ProgressBar->setValue(qBound(f->ProgressBar->minimum(), position, f->ProgressBar->maximum()));
    if (position % 50 == 0)
        ProcessMessagesMain();
}

} // namespace

TFormFortschrittsanzeige::TFormFortschrittsanzeige(QWidget* parent)
    : TPXForm(QStringLiteral("FormFortschrittsanzeige"), parent)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bitte warten..."));
    auto* l = new QVBoxLayout(this);
    lblFreitext1 = new QLabel(this);
    lblFreitext1->setObjectName(QStringLiteral("lblFreitext1"));
    lblFreitext2 = new QLabel(this);
    lblFreitext2->setObjectName(QStringLiteral("lblFreitext2"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    l->addWidget(lblFreitext1);
    l->addWidget(lblFreitext2);
    l->addWidget(ProgressBar);
    resize(360, 110);
    PushCursor(Qt::WaitCursor);
}

TFormFortschrittsanzeige::~TFormFortschrittsanzeige() { PopCursor(); }

void TFormFortschrittsanzeige::changeEvent(QEvent* e)
{
    TPXForm::changeEvent(e);
    // Until asked to close it stays in front of the window the work runs in.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && !m_closing && isVisible())
        QTimer::singleShot(0, this, [this] {
            if (!m_closing)
                raise();
        });
}

void TFormFortschrittsanzeige::closeEvent(QCloseEvent* e)
{
    m_closing = true;
    e->accept();
}

TFormFortschrittsanzeige* Fortschrittsanzeige() { return instance(); }

void ShowFortschritt(const QString& text1, const QString& text2, int position, int maximum)
{
    if (!instance()) {
        instance() = new TFormFortschrittsanzeige(MainWindow());
        const QScreen* s = QGuiApplication::primaryScreen();
        if (s)
            instance()->move(s->geometry().center() - instance()->rect().center());
    }
    TFormFortschrittsanzeige* f = instance();
    // A maximum of 0 would make an endless busy bar; it counts as 1.
    f->ProgressBar->setMaximum(maximum > 0 ? maximum : 1);
    f->ProgressBar->setValue(qBound(0, position, f->ProgressBar->maximum()));
    f->lblFreitext1->setText(text1);
    f->lblFreitext2->setText(text2);
    f->show();
    ProcessMessagesMain();
}

void SetFortschrittPos(int position) { setPosition(position); }

void StepFortschritt(int amount)
{
    if (!instance() || amount == 0)
        return;
    setPosition(instance()->ProgressBar->value() + amount);
}

void SetFortschrittText1(const QString& text)
{
    if (!instance())
        return;
    instance()->lblFreitext1->setText(text);
    ProcessMessagesMain();
}

void SetFortschrittText2(const QString& text)
{
    if (!instance())
        return;
    instance()->lblFreitext2->setText(text);
    ProcessMessagesMain();
}

void HideFortschritt()
{
    if (TFormFortschrittsanzeige* f = instance()) {
        f->close();
        delete f;
    }
}

} // namespace px::shell
