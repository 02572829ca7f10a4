#pragma once
// Helpers of the control tests: readable QString output, a small form around one input, a fixed clock.
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join("|").toStdString() << ']'; }
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }

namespace px::controls::test {

// Typed key by key; characters beyond ASCII arrive as key events with their text.
inline void typeKeys(QWidget* w, const QString& keys)
{
    for (QChar c : keys) {
        if (c.unicode() < 128)
            QTest::keyClicks(w, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// One input and a plain line edit to move the focus to; the input starts without focus.
template <class Edit>
struct EditForm : QWidget {
    EditForm()
    {
        auto* l = new QVBoxLayout(this);
        other = new QLineEdit(this);
        edit = new Edit(this);
        l->addWidget(edit);
        l->addWidget(other);
        other->setFocus();
        show();
        activateWindow();
        active = QTest::qWaitForWindowActive(this);
        leave();
    }
    void enter()
    {
        edit->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    void leave()
    {
        other->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Replaces the whole text by typed keys and leaves the field.
    void type(const QString& keys)
    {
        enter();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeKeys(edit, keys);
        leave();
    }
    Edit* edit;
    QLineEdit* other;
    bool active = false;
};

struct FixedClock {
    explicit FixedClock(QDate d) { px::platform::setFixedNow(QDateTime(d, QTime(14, 30))); }
    ~FixedClock() { px::platform::resetClock(); }
};

} // namespace px::controls::test
