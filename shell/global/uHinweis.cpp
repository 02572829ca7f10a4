#include "shell/global/uHinweis.h"

#include "base/ProgramOptions.h"
#include "shell/dialogs/frmHinweisTerminate.h"
#include "shell/global/uGlobalRoutines.h"

#include <QBoxLayout>
#include <QPointer>
#include <QProgressBar>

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
    w->show();
    w->SetText(text);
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
