// The start-page block frame: title cut to its width, open and close, the settings picture.
#include "controls/startpage/uTPXPanel.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace px;
using namespace px::controls;

namespace {

QList<QPixmap> Pictures()
{
    QList<QPixmap> l;
    for (int i = 0; i < 4; ++i) {
        QPixmap p(14, 14);
        p.fill(QColor(i * 40, 0, 0));
        l.append(p);
    }
    return l;
}

} // namespace

TEST(PXPanel, LongTitleEndsInDotsAndANarrowPanelShowsOnlyDots)
{
    QWidget host;
    TPXPanel p(&host);
    p.SetImagesControl(Pictures());
    host.show();
    p.show();
    p.resize(400, 120);
    const QString titel = QStringLiteral("Ein sehr langer Blocktitel, der niemals in die Kopfzeile passen wird");
    p.SetLabelHeader(titel);
    const QString shown = p.ShownHeader();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(titel.startsWith(shown.chopped(3)));
    EXPECT_LE(QFontMetrics(p.LabelHeader1->font()).horizontalAdvance(shown), 400 - 130);
    EXPECT_EQ(p.LabelHeader(), titel);

    p.resize(135, 120);
    EXPECT_EQ(p.ShownHeader(), QStringLiteral("..."));
    p.resize(1200, 120);
    EXPECT_EQ(p.ShownHeader(), titel);
}

TEST(PXPanel, CloseKeepsTheInnerHeightAndOpenRestoresIt)
{
    QWidget host;
    TPXPanel p(&host);
    p.SetImagesControl(Pictures());
    auto* inner = new QWidget(&p);
    inner->resize(200, 170);
    p.InnerPanel = inner;
    QList<int> codes;
    int toggled = 0;
    p.SettingsCallback = [&](int code, QWidget*) { codes.append(code); };
    p.OnToggled = [&](TPXPanel*) { ++toggled; };

    p.OpenCloseClick();
    EXPECT_FALSE(p.PanelOpen);
    EXPECT_TRUE(p.Toggled);
    EXPECT_EQ(inner->height(), 0);
    EXPECT_EQ(p.ImageOpenClose->toolTip(), QStringLiteral("Block aufklappen"));
    p.OpenCloseClick();
    EXPECT_TRUE(p.PanelOpen);
    EXPECT_EQ(inner->height(), 170);
    EXPECT_EQ(p.ImageOpenClose->toolTip(), QStringLiteral("Block zuklappen"));
    EXPECT_EQ(codes, (QList<int>{-2, -1}));
    EXPECT_EQ(toggled, 2);
}

TEST(PXPanel, SettingsPictureGoesByBlockKind)
{
    struct Case {
        int kind;
        int code;          // expected callback code, or -99 for the customise dialog
        bool withPicture;
    } cases[] = {{10, 0, false}, {2, 42, true}, {5, 0, true}, {6, 0, true}, {7, -99, false}, {1, -99, false}, {0, -99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget host;
        TPXPanel p(&host);
        p.aType = c.kind;
        p.BerichtID = 42;
        int code = -100;
        QWidget* clicked = nullptr;
        int customised = 0;
        p.SettingsCallback = [&](int v, QWidget* w) {
            code = v;
            clicked = w;
        };
        p.OnCustomize = [&](TPXPanel* who) {
            EXPECT_EQ(who->BerichtID, 42);
            ++customised;
        };
        p.ConfigClick();
        if (c.code == -99) {
            EXPECT_EQ(customised, 1);
            EXPECT_EQ(code, -100);
        } else {
            EXPECT_EQ(code, c.code);
            EXPECT_EQ(clicked != nullptr, c.withPicture);
        }
    }
}
