#include "shell/global/uGridHint.h"

#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

namespace px::shell {

namespace {

QPointer<QLabel> g_fenster;
qintptr g_node = -1;
int g_spalte = -1;

bool InPanel(QObject* o)
{
    for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("PanelArbeitsbereich") || w->objectName() == QLatin1String("panelHilfe"))
            return true;
    return false;
}

// Hides the window on the events the main window hides it on, while it shows.
class Waechter : public QObject {
public:
    QTimer pause;
    Waechter()
    {
        pause.setSingleShot(true);
        connect(&pause, &QTimer::timeout, this, [] { HideGridHint(); });
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ApplicationDeactivate:
            HideGridHint();
            break;
        case QEvent::WindowDeactivate:
            if (o == MainWindow())
                HideGridHint();
            break;
        case QEvent::Enter:
        case QEvent::MouseMove:
            if (InPanel(o))
                HideGridHint();
            break;
        default:
            break;
        }
        return false;
    }
};

Waechter* waechter()
{
    static QPointer<Waechter> w;
    if (!w && QCoreApplication::instance()) {
        w = new Waechter;
        w->setParent(QCoreApplication::instance());
    }
    return w;
}

} // namespace

void ShowGridHint(const QString& text, const QPoint& global, int maxBreite, qintptr node, int spalte)
{
    if (text.isEmpty()) {
        HideGridHint();
        return;
    }
    if (!g_fenster) {
        g_fenster = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        g_fenster->setObjectName(QStringLiteral("GridHint"));
        g_fenster->setPalette(QToolTip::palette());
        g_fenster->setAutoFillBackground(true);
        g_fenster->setTextFormat(Qt::PlainText);
        g_fenster->setWordWrap(true);
        g_fenster->setMargin(2);
        g_fenster->setFrameShape(QFrame::Box);
        if (Waechter* w = waechter())
            qApp->installEventFilter(w);
    }
    g_node = node;
    g_spalte = spalte;
    g_fenster->setText(text);
    g_fenster->setMaximumWidth(qMax(20, maxBreite));
    g_fenster->adjustSize();
    g_fenster->move(global);
    g_fenster->show();
    if (Waechter* w = waechter())
        w->pause.start(kGridHintPauseMs);
}

void HideGridHint()
{
    g_node = -1;
    g_spalte = -1;
    if (Waechter* w = waechter()) {
        w->pause.stop();
        qApp->removeEventFilter(w);
    }
    if (QLabel* f = g_fenster) {
        g_fenster = nullptr;
        f->hide();
        f->deleteLater();
    }
}

QLabel* GridHintWindow() { return g_fenster; }
qintptr GridHintNode() { return g_node; }
int GridHintSpalte() { return g_spalte; }

QTimer* GridHintPause()
{
    Waechter* w = waechter();
    return w ? &w->pause : nullptr;
}

} // namespace px::shell
