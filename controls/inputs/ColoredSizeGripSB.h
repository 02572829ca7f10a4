#pragma once
// A status bar whose size grip is painted in a colour of its own.
#include <QColor>
#include <QLine>
#include <QList>
#include <QStatusBar>

namespace px::controls {

struct GripLine {
    QLine line;
    enum Role { Highlight, Shadow } role;
};
// The grip area of a client rectangle (left, top, right, bottom as the status bar counts them:
// right and bottom just outside) and the lines drawn on it.
QRect SizeGripArea(const QRect& client);
QList<GripLine> SizeGripLines(const QRect& client);

class TColoredSizeGripSB : public QStatusBar {
public:
    explicit TColoredSizeGripSB(QWidget* parent = nullptr);
    QColor SizeGripColor() const { return m_color; }
    void SetSizeGripColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void childEvent(QChildEvent* e) override;

private:
    QColor m_color;
};

} // namespace px::controls
