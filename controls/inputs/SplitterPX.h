#pragma once
// The splitter between the work area and the help panel: resizes the panel, collapses it to width
// 0 and opens it again with a button at its lower end, and draws two coloured lines at its right edge.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace px::controls {

// Images of one size, as an image list holds them.
struct TImageList {
    QSize size;
    QList<QImage> images;
};

// Pure red pixels of a button image take the splitter's colour.
QImage ReplacePureRed(const QImage& img, const QColor& with);

class TSplitterPX : public QWidget {
public:
    explicit TSplitterPX(QWidget* parent = nullptr);

    const TImageList* BottomImages() const { return m_images.size.isEmpty() && m_images.images.isEmpty() ? nullptr : &m_images; }
    void SetBottomImages(const TImageList& images) { m_images = images; }
    QWidget* Panel() const { return m_panel; }
    void SetPanel(QWidget* panel) { m_panel = panel; }
    QColor LineColor1 = Qt::black;
    QColor LineColor2 = Qt::black;
    int SavedWidth = 0;
    std::function<void(QObject*)> OnClick;
    std::function<void(QObject*, const QPoint&)> OnMouseMove;

    bool OverButton() const { return m_overButton; }
    // Collapses the panel or gives it its remembered width again.
    void TogglePanel();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool inButtonArea(int y) const;
    void setPanelWidth(int w);
    TImageList m_images;
    QPointer<QWidget> m_panel;
    bool m_overButton = false;
    bool m_dragging = false;
    int m_dragStartX = 0;
    int m_dragStartWidth = 0;
};

} // namespace px::controls
