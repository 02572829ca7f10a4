/*
 * Tests the parts of a main window's frame: a splitter with a button that folds the panel beside
 * it, a status bar with a coloured size grip, and a popup menu shared by the program. Mouse events
 * are sent to the splitter in its own coordinates and judged by the panel's width, and painting is
 * checked by grabbing a widget and reading single pixels. The images are plain colours, so one
 * pixel tells which image was drawn.
 */
#include "controls/inputs/ColoredSizeGripSB.h"
#include "controls/inputs/GlobalPopupMenu.h"
#include "controls/inputs/SplitterPX.h"
#include "controls/set/tests/WidgetTestHelpers.h"

#include <QHBoxLayout>
#include <QMenu>

using namespace px::controls;

namespace {

QImage solid(QColor c)
{
    QImage img(8, 10, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

// A working area, the splitter and a panel 250 wide, from left to right without gaps, so that the
// panel's width follows from the splitter alone. imageCount may be 3 at most, the number of
// colours at hand. A test has to check active first, since sizes and painting count on an exposed
// window.
struct MainForm : QWidget {
    explicit MainForm(int imageCount)
    {
        resize(600, 300);
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        work = new QWidget(this);
        splitter = new TSplitterPX(this);
        panel = new QWidget(this);
        panel->setFixedWidth(250);
        l->addWidget(work, 1);
        l->addWidget(splitter);
        l->addWidget(panel);
        TImageList images;
        images.size = QSize(8, 10);
        const QColor colours[] = {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::green)};
        for (int i = 0; i < imageCount; ++i)
            images.images << solid(colours[i]);
        splitter->SetBottomImages(images);
        splitter->SetPanel(panel);
        show();
        active = QTest::qWaitForWindowExposed(this);
    }
    // A point three pixels above the lower edge, inside the bottom image, which is 10 high.
    QPoint button() const { return {3, splitter->height() - 3}; }
    QWidget* work;
    TSplitterPX* splitter;
    QWidget* panel;
    bool active = false;
};

} // namespace

TEST(SplitterPX, ButtonCollapsesAndRestoresSavedWidth)
{
    MainForm f(2);
    ASSERT_TRUE(f.active);
    int clicks = 0;
    f.splitter->OnClick = [&](QObject*) { ++clicks; };
    QTest::mouseMove(f.splitter, f.button());
    EXPECT_TRUE(f.splitter->OverButton());
    EXPECT_EQ(f.splitter->cursor().shape(), Qt::PointingHandCursor);
    // Folding stores the current width in SavedWidth before the panel goes to 0; the next click
    // reads it back.
    QTest::mouseClick(f.splitter, Qt::LeftButton, {}, f.button());
    EXPECT_EQ(f.panel->width(), 0);
    EXPECT_EQ(f.splitter->SavedWidth, 250);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(f.splitter, Qt::LeftButton, {}, f.button());
    EXPECT_EQ(f.panel->width(), 250);
    EXPECT_EQ(clicks, 2);

    // above the button a release only ends the resizing
    QTest::mouseMove(f.splitter, QPoint(3, 20));
    EXPECT_FALSE(f.splitter->OverButton());
    QTest::mouseClick(f.splitter, Qt::LeftButton, {}, QPoint(3, 20));
    EXPECT_EQ(f.panel->width(), 250);
    EXPECT_EQ(clicks, 2); // no click away from the button

    // the remembered width set by the main window from the user settings
    QTest::mouseClick(f.splitter, Qt::LeftButton, {}, f.button());
    // Written while the panel is folded, so the next click opens it at 180 and not at the 250 it
    // had before.
    f.splitter->SavedWidth = 180;
    QTest::mouseClick(f.splitter, Qt::LeftButton, {}, f.button());
    EXPECT_EQ(f.panel->width(), 180);
}

TEST(SplitterPX, DraggingResizesThePanel)
{
    MainForm f(2);
    ASSERT_TRUE(f.active);
    QTest::mousePress(f.splitter, Qt::LeftButton, {}, QPoint(3, 20));
    // The panel is to the right of the splitter, so a move to the left widens it: from 3 to -27 is
    // 30 pixels, and 250 becomes 280.
    QTest::mouseMove(f.splitter, QPoint(-27, 20));
    QTest::mouseRelease(f.splitter, Qt::LeftButton, {}, QPoint(-27, 20));
    EXPECT_EQ(f.panel->width(), 280);
}

TEST(SplitterPX, ButtonImagesAndLines)
{
    MainForm f(3);
    ASSERT_TRUE(f.active);
    f.splitter->LineColor1 = Qt::darkBlue;
    f.splitter->LineColor2 = Qt::yellow;
    QImage shot = f.splitter->grab().toImage();
    const int h = shot.height(), w = shot.width();
    // Pure red in an image acts as transparent, so the expected colour is the splitter's own
    // background.
    const QColor brush = f.splitter->palette().color(QPalette::Window);
    // The two lines fill the last two columns. Row 50 is well away from the images at the top and
    // bottom.
    EXPECT_EQ(QColor(shot.pixel(w - 2, 50)), QColor(Qt::darkBlue));
    EXPECT_EQ(QColor(shot.pixel(w - 1, 50)), QColor(Qt::yellow));
    EXPECT_EQ(QColor(shot.pixel(2, h - 3)), brush); // image 0 is pure red: the splitter's colour
    EXPECT_EQ(QColor(shot.pixel(2, 3)), QColor(Qt::green)); // the third image at the top
    f.splitter->TogglePanel();
    shot = f.splitter->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(2, h - 3)), QColor(Qt::blue)); // collapsed: image 1

    MainForm one(1); // nothing drawn, toggling still works
    ASSERT_TRUE(one.active);
    shot = one.splitter->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(2, shot.height() - 3)), one.splitter->palette().color(QPalette::Window));
    QTest::mouseClick(one.splitter, Qt::LeftButton, {}, one.button());
    EXPECT_EQ(one.panel->width(), 0);
}

TEST(ColoredSizeGrip, LinesAndColour)
{
    // The first lines run at 45 degrees: from (186,18) to (199,5) is 13 to the right and 13 up.
    // The last one is level and closes the grip area at its top edge, y = 2.
    const QList<GripLine> lines = SizeGripLines(QRect(0, 0, 200, 20));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(SizeGripArea(QRect(0, 0, 200, 20)), QRect(QPoint(184, 2), QPoint(199, 18)));
    EXPECT_EQ(lines[0].line, QLine(197, 18, 199, 16));
    EXPECT_EQ(lines[1].line, QLine(186, 18, 199, 5));
    EXPECT_EQ(lines[5].role, GripLine::Shadow);
    EXPECT_EQ(lines[5].line, QLine(188, 18, 199, 7));
    EXPECT_EQ(lines[8].line, QLine(184, 2, 199, 2));

    QWidget w;
    auto* bar = new TColoredSizeGripSB(&w);
    bar->setGeometry(0, 0, 200, 22);
    bar->SetSizeGripColor(Qt::magenta);
    w.resize(200, 22);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    bar->setSizeGripEnabled(true);
    QImage shot = bar->grab().toImage();
    // Column 186 is inside the grip, which starts 16 pixels from the right edge, at 184.
    EXPECT_EQ(QColor(shot.pixel(186, 5)), QColor(Qt::magenta));
    bar->setSizeGripEnabled(false);
    shot = bar->grab().toImage();
    EXPECT_NE(QColor(shot.pixel(186, 5)), QColor(Qt::magenta)); // no grip, nothing painted
}

TEST(GlobalPopupMenu, LivesFromStartToEnd)
{
    // Holds only if no earlier test in the same program has left the menu behind.
    EXPECT_EQ(GlobalPopupMenu(), nullptr);
    CreateGlobalPopupMenu();
    QMenu* m = GlobalPopupMenu();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->parentWidget(), nullptr);
    // The menu hangs on a parent widget that is never shown itself.
    EXPECT_FALSE(m->parentWidget()->isVisible());
    // A second create must keep the existing menu, or pointers already handed out would no longer
    // match.
    CreateGlobalPopupMenu();
    EXPECT_EQ(GlobalPopupMenu(), m);
    FreeGlobalPopupMenu();
    EXPECT_EQ(GlobalPopupMenu(), nullptr);
}
