/*
 * Resizes a panel on its right by dragging and collapses or reopens it with a button at the lower
 * end. The panel's width is itself the state: 0 means collapsed, and TogglePanel, painting and
 * dragging all read it from there. Press stores the start position and width, move derives the new
 * width from them, and release ends the drag and may toggle.
 */
#include "controls/inputs/SplitterPX.h"

#include <QMouseEvent>
#include <QPainter>

namespace px::controls {

QImage ReplacePureRed(const QImage& img, const QColor& with)
{
    // The loop below reads each pixel as 32 bits, which this format guarantees.
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Alpha is masked out, so half-transparent pure red matches too and takes the new
            // colour's alpha.
            if ((line[x] & 0xFFFFFF) == 0xFF0000)
                line[x] = with.rgba();
        }
    }
    return out;
}

TSplitterPX::TSplitterPX(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(8);
    setMouseTracking(true);
    setCursor(Qt::SplitHCursor);
}

bool TSplitterPX::inButtonArea(int y) const
{
    // With a height of 400 and images 20 high, the button area begins at y 381.
    return BottomImages() && y > height() - m_images.size.height();
}

void TSplitterPX::setPanelWidth(int w)
{
    if (m_panel)
        m_panel->setFixedWidth(qMax(0, w));
}

void TSplitterPX::TogglePanel()
{
    if (!m_panel)
        return;
    if (m_panel->width() != 0) {
        SavedWidth = m_panel->width();
        setPanelWidth(0);
    } else {
        // SavedWidth is filled on collapsing; for a panel that starts at width 0 the owner must
        // set it, or opening leaves it at 0.
        setPanelWidth(SavedWidth);
    }
}

void TSplitterPX::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor brush = palette().color(QPalette::Window);
    p.fillRect(rect(), brush);
    p.setPen(LineColor1);
    p.drawLine(width() - 2, 0, width() - 2, height() - 1);
    p.setPen(LineColor2);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    if (!BottomImages() || !m_panel || m_images.images.size() < 2)
        return;
    const int ih = m_images.size.height();
    // Image 0 shows while the panel is open, image 1 while it is collapsed; a third one is drawn
    // at the top.
    const QImage& button = m_images.images.at(m_panel->width() == 0 ? 1 : 0);
    p.drawImage(QPoint(0, height() - ih), ReplacePureRed(button, brush));
    if (m_images.images.size() == 3)
        p.drawImage(QPoint(0, 0), ReplacePureRed(m_images.images.at(2), brush));
}

void TSplitterPX::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && m_panel) {
        m_dragging = true;
        // Global, because the splitter moves along with the panel and local positions would shift
        // under the mouse.
        m_dragStartX = int(e->globalPosition().x());
        m_dragStartWidth = m_panel->width();
    }
}

void TSplitterPX::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    const QPoint pos = e->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, pos);
    if (m_dragging) {
        // the panel lies to the right: moving left widens it
        const int dx = int(e->globalPosition().x()) - m_dragStartX;
        // A panel 300 wide dragged 40 to the left has dx -40 and becomes 340; setPanelWidth stops
        // at 0.
        if (dx != 0)
            setPanelWidth(m_dragStartWidth - dx);
    }
    if (BottomImages()) {
        m_overButton = inButtonArea(pos.y());
        setCursor(m_overButton ? Qt::PointingHandCursor : Qt::SplitHCursor);
    }
}

void TSplitterPX::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    const bool wasDragging = m_dragging;
    m_dragging = false;
    // OnClick runs before the toggle, so its handler still sees the panel's old width.
    if (wasDragging && rect().contains(pos) && m_overButton && OnClick)
        OnClick(this);
    if (BottomImages() && inButtonArea(pos.y()) && m_panel)
        TogglePanel();
    update();
}

} // namespace px::controls
