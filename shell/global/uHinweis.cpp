#include "shell/global/uHinweis.h"

#include "base/ProgramOptions.h"
#include "shell/dialogs/frmHinweisTerminate.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/frmMain.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QWindow>

namespace px::shell {

namespace {

QPointer<TFormHinweis> g_hinweis;
QPointer<TFormHinweisTerminate> g_terminate;

const QString kOnline = QStringLiteral("Online-Verbindung");

// The two moving pictures: a busy bar each, one shown at a time.
QProgressBar* Bild(TFormHinweis* w, const QString& name)
{
    if (auto* b = w->findChild<QProgressBar*>(name))
        return b;
    auto* b = new QProgressBar(w);
    b->setObjectName(name);
    b->setRange(0, 0);
    b->setTextVisible(false);
    b->setMaximumHeight(12);
    if (auto* box = qobject_cast<QBoxLayout*>(w->layout()))
        box->insertWidget(0, b);
    return b;
}

// Holds the main window's deferred commands back while the notice waits to be on screen: they belong
// after the work the notice announces, not in the middle of it.
class TBefehleZurueckhalten : public QObject {
public:
    TBefehleZurueckhalten() { QCoreApplication::instance()->installEventFilter(this); }
    ~TBefehleZurueckhalten() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const Befehl& b : std::as_const(m_gehalten))
            if (b.ziel)
                QCoreApplication::postEvent(b.ziel, new TMenuCommandEvent(b.code, b.param, b.text));
    }
    bool eventFilter(QObject* ziel, QEvent* e) override
    {
        if (e->type() != TMenuCommandEvent::EventType())
            return false;
        const auto* befehl = static_cast<TMenuCommandEvent*>(e);
        m_gehalten.append({QPointer<QObject>(ziel), befehl->code, befehl->param, befehl->text});
        return true;
    }

private:
    struct Befehl {
        QPointer<QObject> ziel;
        int code;
        int param;
        QString text;
    };
    QList<Befehl> m_gehalten;
};

void Zeige(TFormHinweis* w, const QString& caption, const QString& text)
{
    const bool online = caption == kOnline;
    QString titel = caption;
    if (online)
        titel += GetKomfortModus() == 1 ? QStringLiteral(" (Komfort)") : QStringLiteral(" (Standard)");
    Bild(w, QStringLiteral("AktionOnline"))->setVisible(online);
    Bild(w, QStringLiteral("AktionWarten"))->setVisible(!online);
    w->setWindowTitle(titel);
    w->setModal(false);
    const bool neu = !w->isVisible();
    w->show();
    w->SetText(text);
    // The window manager maps a new window after show(): painted before that, it stays black while the
    // work it announces runs. The messages are let through (input held back) until it is on screen.
    if (neu && QCoreApplication::instance()) {
        const TBefehleZurueckhalten zurueck;
        QElapsedTimer warten;
        warten.start();
        while (w->windowHandle() && !w->windowHandle()->isExposed() && warten.elapsed() < 500)
            ProcessMessagesMain();
        ProcessMessagesMain();
    }
    w->repaint();
}

// Freed at once, not later: a closed notice can still be the active window, and a dialog built on the
// stack with the active window as parent would be freed along with it.
void Schliesse(TFormHinweis* w)
{
    w->close();
    delete w;
}

} // namespace

void ShowHinweis(bool zeigen, const QString& caption, const QString& text, QWidget* besitzer)
{
    if (!zeigen) {
        if (TFormHinweis* w = g_hinweis) {
            g_hinweis = nullptr;
            Schliesse(w);
            PopCursor();
        }
        return;
    }
    // One hourglass per window: showing again only changes the texts.
    if (!g_hinweis) {
        PushCursor(Qt::WaitCursor);
        g_hinweis = new TFormHinweis(besitzer);
    }
    Zeige(g_hinweis, caption, text);
}

void ShowHinweisTerminate(bool zeigen, const QString& caption, const QString& text, QWidget* besitzer)
{
    if (!zeigen) {
        if (TFormHinweisTerminate* w = g_terminate) {
            g_terminate = nullptr;
            Schliesse(w);
        }
        return;
    }
    if (!g_terminate)
        g_terminate = new TFormHinweisTerminate(besitzer);
    Zeige(g_terminate, caption, text);
}

TFormHinweis* HinweisFenster() { return g_hinweis; }
TFormHinweisTerminate* HinweisTerminateFenster() { return g_terminate; }

} // namespace px::shell
