#pragma once
// Border and focus colours shared by the number, text, masked and date inputs. An invalid QColor
// stands for "none": that colour is not used.
#include <QColor>
#include <functional>

class QContextMenuEvent;
class QLineEdit;
class QWidget;

namespace px::controls {

class TFocusColors {
public:
    QColor BorderColor() const { return m_border; }
    QColor FocusColor() const { return m_focus; }
    QColor FocusTextColor() const { return m_focusText; }
    // Returns whether the widget must be repainted.
    bool SetBorderColor(const QColor& c);
    // Remember the widget's present colour as its normal one.
    void SetFocusColor(QWidget* w, const QColor& c);
    void SetFocusTextColor(QWidget* w, const QColor& c);

    // Getting the focus: remember the normal colours when they changed and show the focus colours.
    void Enter(QWidget* w);
    // Losing the focus: the normal colours come back.
    void Leave(QWidget* w);
    // A one-pixel frame in BorderColor around the whole widget, when set and hasFrame.
    void PaintBorder(QWidget* w, bool hasFrame) const;

private:
    QColor m_border, m_focus, m_focusText;
    QColor m_normalBack, m_normalText;
};

// The line edit's own context menu with its paste entry running the edit's own paste rules.
void ExecContextMenuWithOwnPaste(QLineEdit* edit, QContextMenuEvent* e, const std::function<void()>& paste);

} // namespace px::controls
