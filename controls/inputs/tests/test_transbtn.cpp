/*
 * Tests the button in two layers: first the plain functions for image choice, grey and disabled
 * copies and placement, then the live widget. The widget tests show a real window and need it to
 * be active, because focus and key handling depend on that. Mouse and key events are sent one by
 * one, and the state is read between them through CurrentGlyph, PressedLook and click counters.
 * Later steps build on the state left by earlier ones, so their order counts.
 */
#include "controls/inputs/transbtn.h"
#include "controls/set/tests/WidgetTestHelpers.h"

#include <QDialog>
#include <QMenu>
#include <QTimer>

using namespace px::controls;

TEST(TransparentButtonLogic, GlyphCountAndImageIndex)
{
    EXPECT_EQ(NumGlyphsFor(64, 16, 1), 4);
    EXPECT_EQ(NumGlyphsFor(80, 16, 3), 1); // five images are more than four
    EXPECT_EQ(NumGlyphsFor(32, 16, 1), 2);
    EXPECT_EQ(NumGlyphsFor(30, 16, 3), 3); // no whole multiple: unchanged
    // A height of zero must return the current count and not divide by it.
    EXPECT_EQ(NumGlyphsFor(16, 0, 2), 2);

    // Disabled wins over pressed for three and four images. Two images have none for the pressed
    // state, so an enabled button shows image 0 either way.
    struct Case {
        int num;
        bool enabled, pressed;
        int index;
    } cases[] = {
        {1, true, false, 0}, {1, false, true, 0},  {2, true, true, 0},   {2, false, false, 1},
        {3, true, false, 0}, {3, true, true, 2},   {3, false, true, 1},  {4, true, true, 2},
        {4, false, false, 1}, {4, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.num << c.enabled << c.pressed);
        EXPECT_EQ(GlyphImageIndex(c.num, c.enabled, c.pressed), c.index);
    }
}

TEST(TransparentButtonLogic, Bt601GreyAndDisabledCopy)
{
    // The weighted sum is cut, not rounded: red gives 30 * 255 / 100 = 76.5, so 76. The mixed
    // colour gives (3000 + 8850 + 2200) / 100 = 140.
    struct Case {
        QRgb in;
        int grey;
    } cases[] = {
        {qRgb(255, 0, 0), 76}, {qRgb(0, 255, 0), 150}, {qRgb(0, 0, 255), 28},
        {qRgb(255, 255, 255), 255}, {qRgb(0, 0, 0), 0}, {qRgb(100, 150, 200), 140},
    };
    // The image is one pixel wide for each of the six cases, so a new case needs a wider image and
    // higher loop limits.
    QImage img(6, 1, QImage::Format_RGB32);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(GrayLevel(cases[i].in), cases[i].grey);
        img.setPixel(i, 0, cases[i].in);
    }
    const QImage grey = MakeGrayBitmap(img);
    // Multiplying by 0x010101 puts the same grey into red, green and blue; the mask removes alpha
    // from the comparison.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(grey.pixel(i, 0) & 0xFFFFFF, QRgb(cases[i].grey * 0x010101)) << i;

    QImage pic(4, 4, QImage::Format_RGB32);
    pic.fill(Qt::magenta); // background: the upper left pixel
    pic.setPixel(1, 1, qRgb(10, 20, 30));
    pic.setPixel(2, 2, qRgb(255, 255, 255)); // white counts as background
    // Only the pixel at (1,1) counts as part of the picture. It turns dark grey and throws its
    // highlight on (2,2); the rest keeps the face colour.
    const QImage dis = MakeDisabledBitmap(pic, Qt::gray, Qt::white, Qt::darkGray);
    EXPECT_EQ(QColor(dis.pixel(1, 1)), QColor(Qt::darkGray));
    EXPECT_EQ(QColor(dis.pixel(2, 2)), QColor(Qt::white)); // highlight one pixel right and down
    EXPECT_EQ(QColor(dis.pixel(0, 0)), QColor(Qt::gray));
    EXPECT_EQ(QColor(dis.pixel(3, 3)), QColor(Qt::gray));
}

TEST(TransparentButtonLogic, Placement)
{
    // Centred, the glyph starts at (100 - 16) / 2 = 42 and (60 - 16) / 2 = 22. The alignment names
    // the caption's side, so ttaBottom puts the glyph at the top, 2 pixels from the edge.
    const QSize b(100, 60), g(16, 16), t(30, 12);
    EXPECT_EQ(GlyphPosition(ttaCenter, b, g, 2), QPoint(42, 22));
    EXPECT_EQ(GlyphPosition(ttaBottom, b, g, 2), QPoint(42, 2));
    EXPECT_EQ(GlyphPosition(ttaTop, b, g, 2), QPoint(42, 42));
    EXPECT_EQ(GlyphPosition(ttaLeft, b, g, 2), QPoint(82, 22));
    EXPECT_EQ(GlyphPosition(ttaRight, b, g, 2), QPoint(2, 22));
    const QRect gr(QPoint(42, 2), g);
    // Across: 100 / 2 - 30 / 2 = 35. Down: glyph top 2 + height 16 + spacing 2 = 20.
    EXPECT_EQ(CaptionPosition(ttaBottom, b, gr, t, 2), QPoint(35, 20));
    EXPECT_EQ(CaptionPosition(ttaTopLeft, b, QRect(QPoint(42, 42), g), t, 2), QPoint(2, 28));
    // With the caption at the side the glyph rectangle plays no part: 100 - 30 - 2 = 68 across and
    // 60 / 2 - 12 / 2 = 24 down.
    EXPECT_EQ(CaptionPosition(ttaRight, b, gr, t, 2), QPoint(68, 24));
    EXPECT_EQ(CaptionPosition(ttaCenter, b, gr, t, 2), QPoint(35, 24));
}

namespace {
// A shown window with one button as its child. The constructor can't use ASSERT_TRUE to stop a
// test, so it stores the result in active and each test asserts it.
struct ButtonForm : QWidget {
    ButtonForm()
    {
        resize(200, 100);
        button = new TTransparentButton(this);
        button->setGeometry(20, 20, 60, 40);
        show();
        activateWindow();
        active = QTest::qWaitForWindowActive(this);
    }
    TTransparentButton* button;
    bool active = false;
};

// A strip of four 16 x 16 images, each white with one red pixel at (8,8) of its own square.
QImage fourGlyphs()
{
    QImage g(64, 16, QImage::Format_RGB32);
    g.fill(Qt::white);
    for (int i = 0; i < 4; ++i)
        g.setPixel(i * 16 + 8, 8, qRgb(200, 0, 0));
    return g;
}

// The event goes straight to the widget, so hovering doesn't depend on where the real mouse
// pointer is.
void enter(QWidget* w)
{
    QEnterEvent ev(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &ev);
}
void leave(QWidget* w)
{
    QEvent ev(QEvent::Leave);
    QApplication::sendEvent(w, &ev);
}
} // namespace

TEST(TransparentButton, GlyphImageByState)
{
    ButtonForm f;
    ASSERT_TRUE(f.active);
    TTransparentButton* b = f.button;
    b->SetGlyph(fourGlyphs());
    EXPECT_EQ(b->NumGlyphs(), 4);
    EXPECT_EQ(b->Images().size(), 6); // four images, grey copy, disabled copy

    // explorer style with AutoGray: grey until the mouse is over it
    EXPECT_EQ(b->CurrentGlyph().kind, GlyphKind::Gray);
    enter(b);
    EXPECT_EQ(b->CurrentGlyph().kind, GlyphKind::Image);
    EXPECT_EQ(b->CurrentGlyph().index, 0);
    leave(b);
    EXPECT_EQ(b->CurrentGlyph().kind, GlyphKind::Gray);
    enter(b);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(b->CurrentGlyph().index, 2);
    EXPECT_TRUE(b->CurrentGlyph().shifted);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    b->setEnabled(false);
    // Disabling also clears the hover state, so the kind falls back to grey here; only the index
    // is checked.
    EXPECT_EQ(b->CurrentGlyph().index, 1);

    b->setEnabled(true);
    QImage one(16, 16, QImage::Format_RGB32);
    one.fill(Qt::white);
    // With a count of one the disabled state has no image of its own, and the button must use the
    // generated disabled copy, which takes precedence over the grey one.
    b->SetNumGlyphs(1);
    b->SetGlyph(one);
    b->setEnabled(false);
    EXPECT_EQ(b->CurrentGlyph().kind, GlyphKind::Disabled);
    b->setEnabled(true);
    // 80 / 16 gives five images, more than four, so the whole strip counts as one.
    b->SetGlyph(QImage(80, 16, QImage::Format_RGB32));
    EXPECT_EQ(b->NumGlyphs(), 1);
    b->grab(); // paints every part once
}

TEST(TransparentButton, MouseTrackingAndClicks)
{
    ButtonForm f;
    ASSERT_TRUE(f.active);
    TTransparentButton* b = f.button;
    int clicks = 0;
    b->OnClick = [&](QObject*) { ++clicks; };

    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(b->PressedLook());
    QTest::mouseMove(b, QPoint(100, 100)); // out: the look goes
    EXPECT_FALSE(b->PressedLook());
    QTest::mouseMove(b, QPoint(10, 10)); // back: it returns
    EXPECT_TRUE(b->PressedLook());
    QTest::mouseMove(b, QPoint(100, 100));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(clicks, 0); // released outside
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->PressedLook());

    // A click on a button that is down still counts, but neither the release nor the click lifts
    // it; only SetDown(false) does.
    b->SetDown(true);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(b->Down());
    EXPECT_TRUE(b->CurrentGlyph().shifted); // still drawn pressed
    EXPECT_EQ(clicks, 2);
    b->SetDown(false);

    QMenu menu;
    menu.addAction("Eintrag");
    b->SetPopUpMenu(&menu);
    bool shown = false;
    // The right click opens the menu and blocks until it closes. The timer fires inside the menu's
    // own event loop, records that it is visible and closes it; without it the test would hang.
    QTimer::singleShot(0, &menu, [&] {
        shown = menu.isVisible();
        menu.close();
    });
    QTest::mouseClick(b, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(shown);
    EXPECT_EQ(clicks, 2); // the menu, no click

    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
}

TEST(TransparentButton, DefaultCancelAndModalResult)
{
    QDialog dlg;
    auto* ok = new TTransparentButton(&dlg);
    auto* cancel = new TTransparentButton(&dlg);
    ok->ModalResult = QDialog::Accepted;
    ok->SetDefault(true);
    cancel->Cancel = true;
    // The value 2 is neither Accepted nor Rejected, so the result proves that the button closed
    // the dialog and not the dialog's own Escape handling.
    cancel->ModalResult = 2;
    ok->setGeometry(0, 0, 40, 40);
    cancel->setGeometry(50, 0, 40, 40);
    int okClicks = 0, cancelClicks = 0;
    ok->OnClick = [&](QObject*) { ++okClicks; };
    cancel->OnClick = [&](QObject*) { ++cancelClicks; };
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    cancel->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(ok->DefaultActive()); // another button has the focus
    QTest::keyClick(cancel, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_EQ(dlg.result(), 2);
    // The first click closed the dialog, so it has to be shown again before the default button can
    // take focus and receive Return.
    dlg.show();
    ok->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(ok->DefaultActive());
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}
