#pragma once
// Runs a script on the first shown widget of a type once it is shown (a modal dialog opened by a
// command), then closes it if the script left it open.
#include <QApplication>
#include <QEvent>
#include <functional>

namespace px::payments::test {

template <class T>
class BeimZeigen : public QObject {
public:
    explicit BeimZeigen(std::function<void(T&)> skript) : m_skript(std::move(skript)) { qApp->installEventFilter(this); }
    ~BeimZeigen() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* t = qobject_cast<T*>(o);
        if (!t || e->type() != QEvent::Show || m_gelaufen)
            return false;
        m_gelaufen = true;
        QMetaObject::invokeMethod(
            t,
            [this, t] {
                QApplication::setActiveWindow(t);
                m_skript(*t);
                if (t->isVisible())
                    t->reject();
            },
            Qt::QueuedConnection);
        return false;
    }
    bool m_gelaufen = false;

private:
    std::function<void(T&)> m_skript;
};

} // namespace px::payments::test
