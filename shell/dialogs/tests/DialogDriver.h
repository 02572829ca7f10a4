#pragma once
// Drives modal dialogs in tests: the action runs on the next modal dialog once it is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <type_traits>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace px::shell::test {

// Runs the action once a modal dialog of the type is shown (the same form shown again counts anew).
template <typename T = QDialog>
inline void OnModal(std::type_identity_t<std::function<void(T*)>> action)
{
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(d);
    });
    timer->start();
}

// Counts the modal dialogs shown while it lives; each is closed with the given result.
struct ModalCounter {
    explicit ModalCounter(int closeWith) : m_result(closeWith) { arm(); }
    ~ModalCounter() { delete m_timer; }
    int count = 0;

private:
    void arm()
    {
        m_timer = new QTimer;
        m_timer->setInterval(0);
        QObject::connect(m_timer, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && d->isVisible() && d != m_last) {
                m_last = d;
                ++count;
                d->done(m_result);
            }
        });
        m_timer->start();
    }
    QTimer* m_timer = nullptr;
    QPointer<QDialog> m_last;
    int m_result;
};

} // namespace px::shell::test
