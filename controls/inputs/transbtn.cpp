/*
 * Implements a push button that draws itself: frame, a glyph cut from a strip of images, caption
 * and focus rectangle. The free functions at the top work out image choice, grey and disabled
 * copies and positions without a widget, and paintEvent combines their results with the button's
 * state. Mouse, Space, caption shortcut and the window's Enter and Escape keys all end in Click,
 * which closes a dialog if asked to and calls OnClick. Pressed look, tracking and press in
 * progress are separate flags that the press, move, release, focus and enable handlers must keep
 * in step.
 */
#include "controls/inputs/transbtn.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QShortcut>

namespace px::controls {

// ---- without a widget ----

int NumGlyphsFor(int width, int height, int current)
{
    // The height is tested first because the remainder would divide by zero. A strip that doesn't
    // split into squares keeps the count set by the caller.
    if (height <= 0 || width % height != 0)
        return current;
    const int n = width / height;
    // The result stays within 1 to 4: 48 x 16 gives 3, while 96 x 16 would give 6 and is taken as
    // one wide picture.
    return n > 4 || n < 1 ? 1 : n;
}

// Image 0 is the normal state, 1 disabled and 2 pressed. Disabled is tested before pressed, and
// index 3 is never returned, even for a strip of four.
int GlyphImageIndex(int numGlyphs, bool enabled, bool pressed)
{
    switch (numGlyphs) {
    case 2: return enabled ? 0 : 1;
    case 3:
    case 4: return !enabled ? 1 : pressed ? 2 : 0;
    default: return 0;
    }
}

// The weights add up to 100, so white stays 255 and the result can't leave the range of a byte.
int GrayLevel(QRgb c) { return (30 * qRed(c) + 59 * qGreen(c) + 11 * qBlue(c)) / 100; }

QImage MakeGrayBitmap(const QImage& img)
{
    // Converting to 32 bits per pixel first lets each scan line be read as an array of QRgb. The
    // alpha value of each pixel is kept.
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int g = GrayLevel(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return out;
}

QImage MakeDisabledBitmap(const QImage& img, QColor face, QColor highlight, QColor shadow)
{
    if (img.isNull())
        return img;
    const QImage src = img.convertToFormat(QImage::Format_RGB32);
    // The upper left pixel defines the background. Alpha is forced to opaque here and in dark(),
    // so that only the colours are compared.
    const QRgb background = src.pixel(0, 0) | 0xFF000000u;
    // monochrome mask: dark where the picture has anything but background or white
    QImage out(src.size(), QImage::Format_RGB32);
    out.fill(face);
    auto dark = [&](int x, int y) {
        const QRgb p = src.pixel(x, y) | 0xFF000000u;
        return p != background && p != 0xFFFFFFFFu;
    };
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            // The limit check drops highlights that would fall outside the right or bottom edge.
            if (dark(x, y) && x + 1 < out.width() && y + 1 < out.height())
                out.setPixel(x + 1, y + 1, highlight.rgb());
        }
    }
    // A second pass is needed so that shadow wins over highlight. With picture pixels at (1,1) and
    // (2,2), the highlight of the first lands on the second and is painted over here.
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            if (dark(x, y))
                out.setPixel(x, y, shadow.rgb());
        }
    }
    return out;
}

// The alignment says where the caption goes, and the glyph moves to the opposite side. In a button
// 40 high with a glyph of 16 and spacing 2, a caption at the top puts the glyph at 40 - 16 - 2 =
// 22. Corner alignments move it only up or down.
QPoint GlyphPosition(TTextAlign align, QSize button, QSize glyph, int spacing)
{
    int top = (button.height() - glyph.height()) / 2;
    if (align == ttaBottomRight || align == ttaBottom || align == ttaBottomLeft)
        top = spacing;
    else if (align == ttaTopLeft || align == ttaTop || align == ttaTopRight)
        top = button.height() - glyph.height() - spacing;
    int left = (button.width() - glyph.width()) / 2;
    if (align == ttaLeft)
        left = button.width() - glyph.width() - spacing;
    else if (align == ttaRight)
        left = spacing;
    return {left, top};
}

QPoint CaptionPosition(TTextAlign align, QSize button, QRect glyph, QSize text, int spacing)
{
    const int w = button.width(), h = button.height(), tw = text.width(), th = text.height();
    // Top plus height is the first row below the glyph; QRect::bottom() would be one less.
    const int gt = glyph.top(), gb = glyph.top() + glyph.height();
    switch (align) {
    // Captions above the glyph are placed from its top edge: with the glyph at 22, text 10 high
    // and spacing 2, the caption starts at 10. Nothing stops a negative position when the text is
    // taller than the room.
    case ttaTopLeft: return {spacing, gt - th - spacing};
    case ttaTop: return {w / 2 - tw / 2, gt - th - spacing};
    case ttaTopRight: return {w - tw - spacing, gt - th - spacing};
    case ttaRight: return {w - tw - spacing, h / 2 - th / 2};
    case ttaBottomRight: return {w - tw - spacing, gb + spacing};
    case ttaBottom: return {w / 2 - tw / 2, gb + spacing};
    case ttaBottomLeft: return {spacing, gb + spacing};
    case ttaLeft: return {spacing, h / 2 - th / 2};
    case ttaCenter: break;
    }
    return {w / 2 - tw / 2, h / 2 - th / 2};
}

GlyphChoice ChooseGlyph(int numGlyphs, bool enabled, bool pressedLook, bool showPressed, TFrameStyle style,
                        bool autoGray, bool mouseOver)
{
    GlyphChoice c;
    c.index = GlyphImageIndex(numGlyphs, enabled, pressedLook);
    c.shifted = pressedLook && showPressed;
    if (style == fsExplorer && autoGray && !mouseOver)
        c.kind = GlyphKind::Gray;
    // Tested after the grey case, so it overrides it: a disabled button with a single image shows
    // the disabled copy, also in explorer style. With more images the strip has its own disabled
    // image.
    if (!enabled && numGlyphs == 1)
        c.kind = GlyphKind::Disabled;
    return c;
}

// ---- the button ----

namespace {
// A 3D frame drawn w times, shrinking the rectangle each time.
void frame3D(QPainter& p, QRect& r, const QColor& topLeft, const QColor& bottomRight, int w)
{
    for (int i = 0; i < w; ++i) {
        p.setPen(topLeft);
        p.drawLine(r.left(), r.bottom(), r.left(), r.top());
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.setPen(bottomRight);
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
        r.adjust(1, 1, -1, -1);
    }
}
} // namespace

TTransparentButton::TTransparentButton(QWidget* parent) : QWidget(parent)
{
    setGeometry(0, 0, 40, 40);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_NoSystemBackground, m_transparent);
    AttachToWindow();
    // While another button of this class has the focus, that one answers to Enter and the default
    // button steps back. For other controls, or no focus at all, the default setting counts.
    // Passing this as context ends the connection together with the button.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        auto* b = dynamic_cast<TTransparentButton*>(now);
        m_defaultActive = b ? b == this : m_default;
    });
}

// The shortcut is a child of the window, not of the button, so it would otherwise outlive the
// button.
TTransparentButton::~TTransparentButton() { delete m_shortcut; }

void TTransparentButton::SetBorderWidth(int w)
{
    if (w != m_borderWidth) {
        m_borderWidth = w;
        update();
    }
}

void TTransparentButton::SetCaption(const QString& c)
{
    if (c != m_caption) {
        m_caption = c;
        // The shortcut comes from the & in the caption, so it has to be built again with each new
        // text.
        UpdateShortcut();
        RequestRepaint();
    }
}

// Pressed look and tracking follow the down state, so releasing the button through code also ends
// a press under way.
void TTransparentButton::SetDown(bool d)
{
    if (d != m_down) {
        m_down = d;
        m_pressedLook = d;
        m_tracking = d;
        update();
    }
}

void TTransparentButton::SetFrameStyle(TFrameStyle s)
{
    if (s != m_style) {
        m_style = s;
        update();
    }
}

void TTransparentButton::SetGlyph(const QImage& g)
{
    // A deep copy, so later changes to pixel memory the caller owns don't reach the button.
    m_glyph = g.copy();
    GlyphChanged();
}

void TTransparentButton::SetNumGlyphs(int n)
{
    // The count is a divisor when the strip is cut, so it must not fall below 1. A later SetGlyph
    // replaces it if the new strip divides into squares.
    n = qBound(1, n, 4);
    if (n != m_numGlyphs) {
        m_numGlyphs = n;
        BuildGlyphList();
    }
}

void TTransparentButton::SetSpacing(int s)
{
    if (s != m_spacing) {
        m_spacing = s;
        update();
    }
}

void TTransparentButton::SetTextAlign(TTextAlign a)
{
    if (a != m_textAlign) {
        m_textAlign = a;
        update();
    }
}

void TTransparentButton::SetTransparent(bool t)
{
    m_transparent = t;
    setAttribute(Qt::WA_NoSystemBackground, t);
    update();
}

void TTransparentButton::SetWordWrap(bool w)
{
    if (w != m_wordWrap) {
        m_wordWrap = w;
        update();
    }
}

void TTransparentButton::SetDefault(bool d)
{
    m_default = d;
    QWidget* focus = QApplication::focusWidget();
    // The same rule as in the focusChanged handler, applied at once because setting the default
    // moves no focus and so triggers no signal.
    m_defaultActive = dynamic_cast<TTransparentButton*>(focus) ? focus == this : d;
}

void TTransparentButton::GlyphChanged()
{
    update();
    // An empty image has height 0 and leaves the count as it was.
    if (m_glyph.height() > 0)
        m_numGlyphs = NumGlyphsFor(m_glyph.width(), m_glyph.height(), m_numGlyphs);
    BuildGlyphList();
}

// Fills the list in a fixed order that paintEvent relies on: the n cut images, then the grey copy
// at index n and the disabled copy at n + 1. Both copies are made from the first image, the
// disabled one with the palette colours of this moment.
void TTransparentButton::BuildGlyphList()
{
    m_images.clear();
    if (m_glyph.isNull())
        return;
    const int w = m_glyph.width() / m_numGlyphs;
    for (int i = 0; i < m_numGlyphs; ++i)
        m_images << m_glyph.copy(i * w, 0, w, m_glyph.height());
    const QPalette pal = palette();
    m_images << MakeGrayBitmap(m_images.first());
    m_images << MakeDisabledBitmap(m_images.first(), pal.color(QPalette::Button), pal.color(QPalette::Light),
                                   pal.color(QPalette::Dark));
    update();
}

GlyphChoice TTransparentButton::CurrentGlyph() const
{
    return ChooseGlyph(m_numGlyphs, isEnabled(), pressedAppearance(), ShowPressed, m_style, AutoGray, m_mouseOver);
}

void TTransparentButton::RequestRepaint()
{
    // the parent repaints the background under the button first
    if (parentWidget())
        parentWidget()->update(geometry());
    update();
}

// Paints from back to front: base, state frame, glyph, caption, focus rectangle. The later parts
// cover the earlier ones, so the order has to stay.
void TTransparentButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette pal = palette();
    const QColor face = pal.color(QPalette::Button), light = pal.color(QPalette::Light),
                 shadow = pal.color(QPalette::Dark), dark = pal.color(QPalette::Shadow), black(Qt::black);
    const int bw = m_borderWidth;
    const QRect R(0, 0, width(), height());
    const QRect I(1, 1, width() - 1, height() - 1);
    const bool pressed = pressedAppearance();

    // base
    if (m_style == fsRegular) {
        QRect r = I.adjusted(0, 0, -1, -1);
        if (m_transparent)
            frame3D(p, r, black, black, bw);
        else {
            p.setPen(QPen(black, bw));
            p.setBrush(face);
            // A one pixel pen makes drawRect reach one pixel past the rectangle on the right and
            // below. In a button 40 wide the rectangle covers 1 to 38 and the line is drawn at 39.
            p.drawRect(I.adjusted(0, 0, -1, -1));
        }
    } else if (m_style == fsIndent) {
        QRect r(0, 0, width() - 1, height() - 1);
        QRect rr = r.adjusted(0, 0, -1, -1);
        if (m_transparent)
            frame3D(p, rr, shadow, shadow, bw);
        else {
            p.setPen(shadow);
            p.setBrush(face);
            p.drawRect(rr);
        }
        QRect ii = I.adjusted(0, 0, -1, -1);
        frame3D(p, ii, light, light, bw);
    } else if (!m_transparent) {
        p.fillRect(R, face);
    }

    // state frame
    QRect r = R.adjusted(0, 0, -1, -1);
    switch (m_style) {
    case fsRegular:
    case fsIndent:
        if (pressed) {
            if (ShowPressed) {
                frame3D(p, r, black, light, bw);
                frame3D(p, r, shadow, face, bw);
            }
        } else if (m_style == fsRegular) {
            frame3D(p, r, light, black, bw);
            frame3D(p, r, face, shadow, bw);
        } else {
            frame3D(p, r, shadow, light, bw);
        }
        break;
    case fsExplorer:
        // In explorer style a frame needs the mouse or the down state. A press with Space alone,
        // with the mouse elsewhere, draws none.
        if (pressed && (m_mouseOver || m_down)) {
            if (ShowPressed)
                frame3D(p, r, shadow, light, bw);
            else
                frame3D(p, r, light, shadow, bw);
        } else if (m_mouseOver) {
            frame3D(p, r, light, shadow, bw);
        }
        break;
    case fsNone: break;
    case fsLight:
        if (pressed) {
            if (ShowPressed)
                frame3D(p, r, shadow, light, 1);
        } else
            frame3D(p, r, light, shadow, 1);
        break;
    case fsDark:
        if (pressed) {
            if (ShowPressed)
                frame3D(p, r, dark, face, 1);
        } else
            frame3D(p, r, face, dark, 1);
        break;
    case fsMono:
        if (pressed) {
            if (ShowPressed)
                frame3D(p, r, dark, light, 1);
        } else
            frame3D(p, r, light, dark, 1);
        break;
    }

    // glyph
    QSize gs(0, 0);
    if (!m_images.isEmpty())
        gs = m_images.first().size();
    const QPoint gp = GlyphPosition(m_textAlign, size(), gs, m_spacing);
    const GlyphChoice choice = CurrentGlyph();
    const int shift = choice.shifted ? 1 : 0;
    if (!m_images.isEmpty()) {
        // Grey and disabled copies sit behind the cut images in the list. The ordinary index is
        // limited to the last cut image so that it can't run into them.
        const int idx = choice.kind == GlyphKind::Gray ? m_numGlyphs
                        : choice.kind == GlyphKind::Disabled ? m_numGlyphs + 1
                                                             : qMin(choice.index, m_numGlyphs - 1);
        // Needs an alpha channel, because the key colour becomes fully transparent below. The
        // conversion works on a copy, so the stored image keeps its key colour for the next
        // painting.
        QImage img = m_images.at(idx).convertToFormat(QImage::Format_ARGB32);
        // transparent colour: the lower left pixel
        const QRgb key = img.pixel(0, img.height() - 1);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == key)
                    img.setPixel(x, y, m_transparent ? 0u : face.rgba());
        p.drawImage(gp + QPoint(shift, shift), img);
    }

    // caption
    if (!m_caption.isEmpty()) {
        const int flags = Qt::TextShowMnemonic | (m_wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        // The button's full width is the limit at which the text wraps, without room for glyph or
        // spacing.
        const QRect tr = p.fontMetrics().boundingRect(R, flags, m_caption);
        const QPoint cp = CaptionPosition(m_textAlign, size(), QRect(gp, gs), tr.size(), m_spacing);
        QRect textRect(cp + QPoint(shift, shift), tr.size());
        const int align = Qt::AlignCenter | flags;
        if (!isEnabled()) {
            // A disabled caption is drawn twice, light and one pixel to the right and down, then
            // dark on top, which makes it look engraved.
            p.setPen(light);
            p.drawText(textRect.translated(1, 1), align, m_caption);
            p.setPen(shadow);
        } else {
            p.setPen(pal.color(QPalette::ButtonText));
        }
        p.drawText(textRect, align, m_caption);
    }

    if ((m_focusLook || hasFocus()) && focusPolicy() != Qt::NoFocus && isEnabled()) {
        p.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // Leaves three pixels free on each side: in a button 40 wide the dotted line runs from 3
        // to 36.
        p.drawRect(R.adjusted(3, 3, -4, -4));
    }
}

void TTransparentButton::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    // A second mouse button pressed during a press is ignored until the first press has ended.
    if (!isEnabled() || m_pressInProgress)
        return;
    m_pressInProgress = true;
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        if (Movable)
            m_grab = pos;
        if (rect().contains(pos)) {
            m_tracking = true;
            m_pressedLook = true;
            setFocus(Qt::MouseFocusReason);
            RequestRepaint();
        }
    } else if (e->button() == Qt::RightButton && m_popup) {
        // exec returns only when the menu has closed. The press is ended right here without
        // waiting for a release event; otherwise the flag could stay set and block later presses.
        m_popup->exec(e->globalPosition().toPoint());
        ReleaseHandling(Qt::RightButton, pos);
    }
}

void TTransparentButton::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    if (!m_tracking)
        return;
    const QPoint pos = e->position().toPoint();
    if (Movable) {
        // The position is relative to the button, so the difference to the grab point is the step
        // to move. Grabbed at (10,10) with the mouse now at (15,12), the button moves by (5,2) and
        // the grab point is under the mouse again.
        move(this->pos() + pos - m_grab);
        return;
    }
    const bool inside = rect().contains(pos);
    // Repaints only when the mouse crosses the edge, not on each move.
    if (inside != m_pressedLook) {
        m_pressedLook = inside;
        RequestRepaint();
    }
}

// Ends a press whichever button was released; both arguments are ignored. A button that is down
// keeps its pressed look and tracking, and only the press flag is cleared.
void TTransparentButton::ReleaseHandling(Qt::MouseButton, const QPoint&)
{
    if (isEnabled() && m_pressInProgress && !m_down) {
        m_pressInProgress = false;
        m_tracking = false;
        m_pressedLook = false;
        RequestRepaint();
    }
    m_pressInProgress = false;
}

void TTransparentButton::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // Has to be read before ReleaseHandling, which clears the flag. Only a left press that began
    // inside and is released inside counts as a click.
    const bool wasTracking = m_tracking;
    const QPoint pos = e->position().toPoint();
    ReleaseHandling(e->button(), pos);
    if (e->button() == Qt::LeftButton && wasTracking && rect().contains(pos))
        Click();
}

void TTransparentButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    mousePressEvent(e); // a double click gives two clicks
}

// Common end of mouse, keyboard, shortcut, default and cancel clicks. A ModalResult other than 0
// closes the window if it is a QDialog, and OnClick runs after that, so the handler finds the
// dialog already finished. In other windows only OnClick runs.
void TTransparentButton::Click()
{
    m_tracking = false;
    m_pressedLook = false;
    RequestRepaint();
    if (ModalResult != 0) {
        if (auto* dlg = qobject_cast<QDialog*>(window()))
            dlg->done(ModalResult);
    }
    if (OnClick)
        OnClick(this);
}

void TTransparentButton::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    if (!isEnabled())
        return;
    m_mouseOver = true;
    if (OnMouseEnter)
        OnMouseEnter(this);
    // Only explorer style draws differently under the mouse, so the other styles need no repaint.
    if (m_style == fsExplorer)
        update();
}

void TTransparentButton::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (!isEnabled())
        return;
    m_mouseOver = false;
    if (OnMouseExit)
        OnMouseExit(this);
    if (m_style == fsExplorer)
        update();
}

void TTransparentButton::keyPressEvent(QKeyEvent* e)
{
    // Repeats from a held key are left out, so holding Space gives one press. Other keys go to
    // QWidget, which ignores them, and so Enter and Escape can rise to the window, where
    // eventFilter waits for them.
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier && !e->isAutoRepeat()) {
        m_pressedLook = true;
        update();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TTransparentButton::keyReleaseEvent(QKeyEvent* e)
{
    // The pressed look serves as the sign that Space went down here. If the focus is lost in
    // between, focusOutEvent resets it and the release does nothing, unless the button is down.
    if (e->key() == Qt::Key_Space && m_pressedLook && !e->isAutoRepeat()) {
        Click();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void TTransparentButton::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    m_focusLook = true;
    update();
}

void TTransparentButton::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    m_focusLook = false;
    m_pressedLook = m_down;
    update();
}

void TTransparentButton::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // A disabled button gets no release or leave handling, so a press or hover under way is ended
    // here. Otherwise the button would still look pressed or hovered when enabled again.
    if (e->type() == QEvent::EnabledChange && !isEnabled()) {
        m_pressedLook = m_down;
        m_tracking = false;
        m_pressInProgress = false;
        m_mouseOver = false;
        RequestRepaint();
    } else if (e->type() == QEvent::ParentChange) {
        AttachToWindow();
    }
}

// Runs in the constructor and after each change of parent, since the window may then be another
// one. The filter leaves the old window before it goes to the new one, and the shortcut is rebuilt
// because it belongs to the window.
void TTransparentButton::AttachToWindow()
{
    if (m_filteredWindow)
        m_filteredWindow->removeEventFilter(this);
    m_filteredWindow = window();
    if (m_filteredWindow != this)
        m_filteredWindow->installEventFilter(this);
    UpdateShortcut();
}

bool TTransparentButton::eventFilter(QObject* o, QEvent* e)
{
    // Enter and Escape that no control took reach the window
    if (o == m_filteredWindow && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter on the number pad carries the keypad modifier and must count as plain.
        const bool plain = k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier;
        const bool canFocus = isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus;
        // The filter sees the key before the window does. Returning true keeps it from the dialog,
        // whose own handling of Enter or Escape would otherwise run as well.
        if (plain && canFocus && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_defaultActive) {
            Click();
            return true;
        }
        if (plain && canFocus && k->key() == Qt::Key_Escape && Cancel) {
            Click();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TTransparentButton::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    RequestRepaint();
}

void TTransparentButton::UpdateShortcut()
{
    delete m_shortcut;
    // "&Open" gives Alt+O, and a caption without & gives an empty sequence. A button that is its
    // own window gets no shortcut either.
    const QKeySequence seq = QKeySequence::mnemonic(m_caption);
    if (seq.isEmpty() || window() == this)
        return;
    auto* sc = new QShortcut(seq, window());
    QObject::connect(sc, &QShortcut::activated, this, [this] {
        // The shortcut belongs to the window and stays active while the button is disabled, so the
        // state is checked here.
        if (isEnabled())
            Click();
    });
    m_shortcut = sc;
}

} // namespace px::controls
