#pragma once
#include <QFocusEvent>

namespace px::controls {

// Whether a control has been entered. A pop-up menu or another window taking the focus for a
// while is no exit, and getting the focus back from them is no new enter; the first focus of a
// newly activated window is.
class TFocusTracker {
public:
    bool Enter(const QFocusEvent*)
    {
        if (m_entered)
            return false;
        m_entered = true;
        return true;
    }
    bool Exit(const QFocusEvent* e)
    {
        if (!m_entered || e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
            return false;
        m_entered = false;
        return true;
    }

private:
    bool m_entered = false;
};

} // namespace px::controls
