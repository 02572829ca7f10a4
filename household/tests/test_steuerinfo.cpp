// The tax-preview information window: the five pages, the wheel's remainder and the one link.
#include "household/taxinfo/frmHtmlInfoSteu.h"

#include "shell/global/uShellGlobals.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace px;
using namespace px::household;

TEST(SteuerInfo, WheelKeepsTheRemainderOfAQuarter)
{
    // Four units of delta make one pixel, and what is left over is carried on. For 2, 2, 2 the
    // sums are 2, 4 and 2, giving 0, 1 and 0 pixels with 2 left. For -6 and 3 the division rounds
    // towards zero: -1 pixel leaves -2, then -2 + 3 = 1 gives no pixel.
    const struct {
        const char* name;
        QList<int> deltas;
        QList<int> pixel;
        int rest;
    } faelle[] = {
        {"three of 2", {2, 2, 2}, {0, 1, 0}, 2},
        {"one notch", {120}, {30}, 0},
        {"down and up", {-6, 3}, {-1, 0}, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new sum for each case, so no remainder passes from one to the next.
        TRadSumme r;
        for (int i = 0; i < f.deltas.size(); ++i)
            EXPECT_EQ(r.Schritt(f.deltas[i]), f.pixel[i]);
        EXPECT_EQ(r.summe, f.rest);
    }
}

TEST(SteuerInfo, LinksShowTheirPagesAndOnlyTheCategoryAnchorPostsACommand)
{
    QList<int> gepostet;
    // The poster holds a reference to the local list, so it must be taken out again before the
    // test returns.
    shell::SetDeferredCommandPoster([&](int code, const QString&) { gepostet << code; });
    TFormHtmlInfoSteu f;
    f.resize(640, 420);
    f.show();
    EXPECT_TRUE(f.HTMLabel1->text().contains(QStringLiteral("<b>Was ist die Steuervorschau?</b>")));
    const char* titel[] = {"Was ist die Steuervorschau?", "Der erste Schritt: Erfassen der Grunddaten", "Welchen Nutzen habe ich durch die Steuervorschau?",
                           "Wie hilft mir die Steuervorschau bei meiner Steueroptimierung?", "Automatische Berücksichtigung Ihrer Buchungen"};
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(f.Links[i], Qt::LeftButton);
        EXPECT_EQ(f.Seite(), i);
        EXPECT_TRUE(f.HTMLabel1->text().startsWith(QStringLiteral("<br><b>") + QString::fromUtf8(titel[i])));
    }
    // The overview names the product; the basic-data page passes no replacement and keeps no marker.
    EXPECT_FALSE(SteuerInfoSeite(0).contains(QStringLiteral("%1")));
    EXPECT_TRUE(SteuerInfoSeite(4).contains(QStringLiteral("href=\"Steuer-Kategorien\"")));
    // The foreign address comes first and must post nothing: the list then holds the single code
    // 9.
    f.HTMLabel1AnchorClick(QStringLiteral("https://example.org"));
    f.HTMLabel1AnchorClick(QStringLiteral("Steuer-Kategorien"));
    EXPECT_EQ(gepostet, QList<int>{9});
    EXPECT_TRUE(f.isVisible());
    shell::SetDeferredCommandPoster(nullptr);
}

// With true, no modal window may be active once the call has returned.
TEST(SteuerInfo, TheFlagShowsNothing)
{
    ShowSteuervorschauInfo(true);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
