/*
 * Swaps a widget's Base and Text palette colours as the focus comes and goes, draws the optional
 * frame, and runs a line edit's menu with another paste routine. Enter stores the colours it
 * replaces in the object and Leave puts them back, so one TFocusColors has to serve one widget.
 */
#include "controls/inputs/FocusColors.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QWidget>

namespace px::controls {

namespace {
QColor back(QWidget* w) { return w->palette().color(QPalette::Base); }
QColor fore(QWidget* w) { return w->palette().color(QPalette::Text); }
void setColor(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}
} // namespace

bool TFocusColors::SetBorderColor(const QColor& c)
{
    if (c == m_border)
        return false;
    m_border = c;
    return true;
}

void TFocusColors::SetFocusColor(QWidget* w, const QColor& c)
{
    if (c == m_focus)
        return;
    m_normalBack = back(w);
    m_focus = c;
}

void TFocusColors::SetFocusTextColor(QWidget* w, const QColor& c)
{
    if (c == m_focusText)
        return;
    m_normalText = fore(w);
    m_focusText = c;
}

void TFocusColors::Enter(QWidget* w)
{
    if (m_focusText.isValid()) {
        // Enter may run while the focus colour is already showing; storing it then would make it
        // the normal colour, and Leave could not bring the old one back.
        if (fore(w) != m_focusText)
            m_normalText = fore(w);
        setColor(w, QPalette::Text, m_focusText);
    }
    if (m_focus.isValid()) {
        if (back(w) != m_focus)
            m_normalBack = back(w);
        setColor(w, QPalette::Base, m_focus);
    }
}

void TFocusColors::Leave(QWidget* w)
{
    if (m_focusText.isValid() && m_normalText.isValid())
        setColor(w, QPalette::Text, m_normalText);
    if (m_focus.isValid() && m_normalBack.isValid())
        setColor(w, QPalette::Base, m_normalBack);
}

void TFocusColors::PaintBorder(QWidget* w, bool hasFrame) const
{
    if (!m_border.isValid() || !hasFrame)
        return;
    QPainter p(w);
    p.setPen(m_border);
    p.setBrush(Qt::NoBrush);
    // The outline lies on the far edge of the given size: a width of 100 draws columns 0 to 99,
    // hence the minus one.
    p.drawRect(0, 0, w->width() - 1, w->height() - 1);
}

void ExecContextMenuWithOwnPaste(QLineEdit* edit, QContextMenuEvent* e, const std::function<void()>& paste)
{
    QMenu* menu = edit->createStandardContextMenu();
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String("edit-paste")) {
            // Without this the standard paste would run beside the given one.
            a->disconnect();
            QObject::connect(a, &QAction::triggered, edit, paste);
        }
    }
    menu->exec(e->globalPos());
    delete menu;
}

} // namespace px::controls
