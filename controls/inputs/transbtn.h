#pragma once
// A focusable button that paints no background of its own: a frame in one of seven styles, a glyph
// with grey and disabled variants, and a caption placed around the glyph.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

class QMenu;

namespace px::controls {

enum TFrameStyle { fsRegular, fsIndent, fsExplorer, fsNone, fsLight, fsDark, fsMono };
enum TTextAlign { ttaTopLeft, ttaTop, ttaTopRight, ttaRight, ttaBottomRight, ttaBottom, ttaBottomLeft, ttaLeft, ttaCenter };

// ---- without a widget ----

// Images side by side: width / height when the width is a whole multiple of the height and at most
// four images; one for more; unchanged (current) otherwise.
int NumGlyphsFor(int width, int height, int current);
// Image of the glyph by state: 2 images: disabled 1; 3 or 4: disabled 1, pressed 2; else 0.
int GlyphImageIndex(int numGlyphs, bool enabled, bool pressed);
// The grey level of ITU-R BT.601: (30 R + 59 G + 11 B) / 100.
int GrayLevel(QRgb c);
QImage MakeGrayBitmap(const QImage& img);
// Background (upper left pixel) and white become button face, everything else an embossed line
// in highlight and shadow.
QImage MakeDisabledBitmap(const QImage& img, QColor face, QColor highlight, QColor shadow);

QPoint GlyphPosition(TTextAlign align, QSize button, QSize glyph, int spacing);
QPoint CaptionPosition(TTextAlign align, QSize button, QRect glyph, QSize text, int spacing);

// Which of the images is drawn.
enum class GlyphKind { Image, Gray, Disabled };
struct GlyphChoice {
    GlyphKind kind = GlyphKind::Image;
    int index = 0;      // for Image
    bool shifted = false; // one pixel right and down
};
GlyphChoice ChooseGlyph(int numGlyphs, bool enabled, bool pressedLook, bool showPressed, TFrameStyle style,
                        bool autoGray, bool mouseOver);

// ---- the button ----

class TTransparentButton : public QWidget {
public:
    explicit TTransparentButton(QWidget* parent = nullptr);
    ~TTransparentButton() override;

    bool AutoGray = true;
    bool Movable = false;
    int ModalResult = 0;
    bool Cancel = false;
    std::function<void(QObject*)> OnClick;
    std::function<void(QObject*)> OnMouseEnter;
    std::function<void(QObject*)> OnMouseExit;

    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int w);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& c);
    bool Down() const { return m_down; }
    void SetDown(bool d);
    TFrameStyle FrameStyle() const { return m_style; }
    void SetFrameStyle(TFrameStyle s);
    QImage Glyph() const { return m_glyph; }
    void SetGlyph(const QImage& g);
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int n);
    bool ShowPressed = true;
    int Spacing() const { return m_spacing; }
    void SetSpacing(int s);
    TTextAlign TextAlign() const { return m_textAlign; }
    void SetTextAlign(TTextAlign a);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool t);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool w);
    QMenu* PopUpMenu() const { return m_popup; }
    void SetPopUpMenu(QMenu* m) { m_popup = m; }
    bool Default() const { return m_default; }
    void SetDefault(bool d);

    bool PressedLook() const { return m_pressedLook; }
    bool MouseOver() const { return m_mouseOver; }
    bool DefaultActive() const { return m_defaultActive; }
    // The glyph image the next paint draws.
    GlyphChoice CurrentGlyph() const;
    // The images: the glyph's images, then the grey copy, then the disabled copy.
    const QList<QImage>& Images() const { return m_images; }

    void Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void GlyphChanged();
    void BuildGlyphList();
    void RequestRepaint();
    void ReleaseHandling(Qt::MouseButton b, const QPoint& pos);
    void UpdateShortcut();
    void AttachToWindow();
    bool pressedAppearance() const { return m_pressedLook || m_down; }

    int m_borderWidth = 1;
    QString m_caption;
    bool m_down = false;
    TFrameStyle m_style = fsExplorer;
    QImage m_glyph;
    int m_numGlyphs = 1;
    int m_spacing = 2;
    TTextAlign m_textAlign = ttaCenter;
    bool m_transparent = true;
    bool m_wordWrap = false;
    QPointer<QMenu> m_popup;
    bool m_default = false;

    QList<QImage> m_images;
    bool m_pressedLook = false;
    bool m_tracking = false;
    bool m_pressInProgress = false;
    bool m_mouseOver = false;
    bool m_defaultActive = false;
    bool m_focusLook = false;
    QPoint m_grab;
    QPointer<QObject> m_shortcut;
    QPointer<QWidget> m_filteredWindow;
};

} // namespace px::controls
