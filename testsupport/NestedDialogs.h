#pragma once
// Scripts dialogs the way a user meets them: a step acts on a dialog only once that dialog's own
// exec() runs (it is the active modal window), links of a text browser are clicked with the mouse,
// and a click through the window system shows whether a window still takes the mouse. Header only:
// the GUI test programs that include it link Widgets and Test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

namespace px::test {

// Runs `act` on the dialog of type T once it is the active modal window, polled from a timer, so
// the step runs inside the dialog's own event loop and never inside the click that opened it.
// Fails the test when no such dialog comes up within `ms`.
template <class T>
void WhenModal(std::function<void(T*)> act, int ms = 15000)
{
    auto* timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("px_when_modal"));
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, act, ms] {
        T* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (d && d->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(d);
            return;
        }
        if (clock->elapsed() > ms) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " came up";
        }
    });
    timer->start();
}

// Steps still waiting for their dialog are dropped (a test's end: they must not act in the next).
inline void DropPendingSteps()
{
    for (QTimer* t : qApp->findChildren<QTimer*>(QStringLiteral("px_when_modal"), Qt::FindDirectChildrenOnly))
        delete t;
}

// Presses the left button on the widget's centre through the window system, as a mouse does: a
// window that a modal window blocks (or that Qt still counts as blocked) never gets the press.
inline bool TakesClick(QWidget* target)
{
    if (!target || !target->isVisible())
        return false;
    QWidget* top = target->window();
    QWindow* handle = top->windowHandle();
    if (!handle)
        return false;
    struct Zaehler : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress)
                ++presses;
            return false;
        }
    } zaehler;
    target->installEventFilter(&zaehler);
    const QPoint at = target->mapTo(top, target->rect().center());
    QTest::mouseClick(handle, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    target->removeEventFilter(&zaehler);
    return zaehler.presses > 0;
}

// Clicks the link whose text contains `caption` in the browser with the mouse; false (with a test
// failure) when the browser shows no such link.
inline bool ClickLink(QTextBrowser* browser, const QString& caption)
{
    if (!browser) {
        ADD_FAILURE() << "no browser for link " << caption.toStdString();
        return false;
    }
    const QTextDocument* doc = browser->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || !f.charFormat().isAnchor() || !f.text().contains(caption))
                continue;
            QTextCursor c(browser->document());
            c.setPosition(f.position() + f.length() / 2);
            browser->setTextCursor(c);
            browser->ensureCursorVisible();
            const QPoint at = browser->cursorRect(c).center();
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
            return true;
        }
    ADD_FAILURE() << "no link " << caption.toStdString() << " in " << browser->objectName().toStdString();
    return false;
}

} // namespace px::test
