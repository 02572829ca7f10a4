#include "controls/inputs/DateTyping.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QPointer>

namespace px::controls {

namespace {

class TDateTypingFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* edit = qobject_cast<QDateTimeEdit*>(o);
        if (!edit)
            return false;
        const QString t = static_cast<QKeyEvent*>(e)->text();
        const bool movedOnByItself = m_edit == edit && edit->currentSectionIndex() != m_section;
        m_edit = nullptr;
        if (t.size() != 1)
            return false;
        if (t.at(0).isDigit()) {
            m_edit = edit;
            m_section = edit->currentSectionIndex();
            return false;
        }
        return movedOnByItself && QStringLiteral(".:/-,").contains(t.at(0));
    }

private:
    QPointer<QDateTimeEdit> m_edit;
    int m_section = -1;
};

QPointer<TDateTypingFilter>& Filter()
{
    static QPointer<TDateTypingFilter> f;
    return f;
}

} // namespace

void InstallDateTyping(QCoreApplication& app)
{
    if (Filter())
        return;
    Filter() = new TDateTypingFilter(&app);
    app.installEventFilter(Filter());
}

bool DateTypingInstalled() { return !Filter().isNull(); }

} // namespace px::controls
