// The start page benchmark's work at a tiny size: it finishes, and the page and its raw floor both
// show the balances of the bookings (the file's stored account balances are left unset).
#include "shell/startpage/bench/StartseitenMessung.h"

#include "platform/Clock.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace px;
using namespace px::shell::bench;

TEST(StartseitenMessung, PageAndFloorShowTheBalancesOfTheBookings)
{
    platform::setFixedNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    QTemporaryDir dir;
    const TStartseitenDatei d = BaueDatei(dir.filePath(QStringLiteral("klein.pxd")), 400);
    ASSERT_NE(std::llround(d.summe * 100), 0);

    const TMessung p = MessePennox(d.datei);
    EXPECT_EQ(std::llround(p.vermoegen * 100), std::llround(d.summe * 100));
    EXPECT_EQ(std::llround(p.bargeld * 100), std::llround(d.bargeld * 100));
    EXPECT_GE(p.bloecke, 3);

    const TMessung r = MesseRoh(d.datei);
    EXPECT_EQ(std::llround(r.vermoegen * 100), std::llround(d.summe * 100));
    EXPECT_EQ(std::llround(r.bargeld * 100), std::llround(d.bargeld * 100));
    EXPECT_EQ(r.bloecke, 2) << "the floor's balance curve ends at today's balance";
    platform::resetClock();
}
