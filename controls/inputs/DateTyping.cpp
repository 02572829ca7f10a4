#include "controls/inputs/DateTyping.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace px::controls {

namespace {

// A click leaves the cursor in a section without selecting it, and the digits typed there were
// inserted beside the old ones and refused: the day stayed. The first digit replaces the section
// it lands in, as after Tab; at the end of the text the user types a whole date from its start.
void SelectSectionToType(QDateTimeEdit& edit)
{
    const auto* line = edit.findChild<QLineEdit*>();
    if (line && line->hasSelectedText())
        return;
    if (line && line->cursorPosition() >= line->text().size())
        edit.setCurrentSectionIndex(0);
    edit.setSelectedSection(edit.currentSection());
}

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
        const bool continues = m_edit == edit && !movedOnByItself;
        m_edit = nullptr;
        if (t.size() != 1)
            return false;
        if (t.at(0).isDigit()) {
            if (!continues)
                SelectSectionToType(*edit);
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
