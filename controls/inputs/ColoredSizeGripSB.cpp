/*
 * Paints a status bar's size grip in a settable colour while the grip widget goes on handling the
 * mouse. An event filter swallows the grip's own paint events; paintEvent lets the base draw the
 * bar, then puts the coloured area and the lines over it. Area and lines are computed from the
 * client rectangle alone, so they share one geometry.
 */
#include "controls/inputs/ColoredSizeGripSB.h"

#include <QChildEvent>
#include <QPainter>
#include <QSizeGrip>

namespace px::controls {

QRect SizeGripArea(const QRect& client)
{
    const int right = client.x() + client.width(), bottom = client.y() + client.height();
    // Both corners are inclusive: a client of 200 by 20 at the origin gives x 184 to 199 and y 2
    // to 18.
    return QRect(QPoint(right - 16, client.y() + 2), QPoint(right - 1, bottom - 2));
}

QList<GripLine> SizeGripLines(const QRect& client)
{
    const QRect a = SizeGripArea(client);
    const int L = a.left(), T = a.top(), R = a.right(), B = a.bottom();
    QList<GripLine> lines;
    lines << GripLine{QLine(R - 2, B, R, B - 2), GripLine::Highlight};
    for (int d : {13, 9, 5})
        lines << GripLine{QLine(R - d, B, R, B - d), GripLine::Highlight};
    lines << GripLine{QLine(R - 1, B, R, B), GripLine::Highlight};
    for (int d : {11, 7, 3})
        lines << GripLine{QLine(R - d, B, R, B - d), GripLine::Shadow};
    lines << GripLine{QLine(L, T, R, T), GripLine::Shadow};
    return lines;
}

TColoredSizeGripSB::TColoredSizeGripSB(QWidget* parent) : QStatusBar(parent), m_color(palette().color(QPalette::Button))
{
    // A grip made in the base constructor is caught here, because its child event cannot reach the
    // override below: virtual calls stay in the base until that constructor has finished.
    for (QSizeGrip* g : findChildren<QSizeGrip*>())
        g->installEventFilter(this);
}

void TColoredSizeGripSB::SetSizeGripColor(const QColor& c)
{
    if (c != m_color) {
        m_color = c;
        update();
    }
}

void TColoredSizeGripSB::childEvent(QChildEvent* e)
{
    QStatusBar::childEvent(e);
    if (e->added()) {
        if (auto* g = qobject_cast<QSizeGrip*>(e->child()))
            g->installEventFilter(this);
    }
}

bool TColoredSizeGripSB::eventFilter(QObject* o, QEvent* e)
{
    // the grip keeps working, but the bar paints it
    if (e->type() == QEvent::Paint && qobject_cast<QSizeGrip*>(o))
        return true;
    return QStatusBar::eventFilter(o, e);
}

void TColoredSizeGripSB::paintEvent(QPaintEvent* e)
{
    QStatusBar::paintEvent(e);
    if (!isSizeGripEnabled())
        return;
    QPainter p(this);
    const QRect area = SizeGripArea(rect());
    p.fillRect(area, m_color);
    const QColor light = palette().color(QPalette::Light), shadow = palette().color(QPalette::Dark);
    for (const GripLine& l : SizeGripLines(rect())) {
        p.setPen(QPen(l.role == GripLine::Highlight ? light : shadow, 1));
        p.drawLine(l.line);
    }
}

} // namespace px::controls
