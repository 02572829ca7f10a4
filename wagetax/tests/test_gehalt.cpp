// Social contributions, church tax, age flags and the net-to-gross search.
#include "wagetax/Gehalt.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace px::wagetax;

namespace {

// A monthly January pay for someone born in 1970, with a percentage health rate of 14.2. Fields
// left alone here keep their defaults, and the expected amounts depend on them too. With gzrv off,
// a pay from 40001 to 80000 cents falls under the sliding zone, so tests of ordinary contributions
// use higher pays.
GehaltInput base(std::int64_t pay)
{
    GehaltInput in;
    in.betrag = pay;
    in.zeitraum = 2;
    in.monat = 1;
    in.geburtsdatum = QDate(1970, 1, 1);
    in.bundesland = 11;
    in.kv = 14.2f;
    in.gzrv = false;
    return in;
}

// Each call builds a new calculator, so no state passes from one expectation to the next. Tests
// that need the zone query or the gross search construct their own.
GehaltResult run(const GehaltInput& in)
{
    Gehaltsrechner c(in);
    return c.compute();
}

} // namespace

TEST(wagetaxContributions, SlidingZone)
{
    GehaltInput in = base(60000);
    Gehaltsrechner c(in);
    ASSERT_TRUE(c.inSlidingZone());
    EXPECT_EQ(c.employeeBase(), 51904);
    GehaltResult r = c.compute();
    // The employer pays 7.1 % of the full 60000, which is 4260. Twice 7.1 % of the reduced 51904
    // is 2 * 3685 = 7370, so 3110 is left for the employee. Each share is rounded before it is
    // doubled, here from 3685.18.
    EXPECT_EQ(r.kv, 2 * 3685 - 4260); // twice the share on 51904 minus the employer's on 60000
    EXPECT_EQ(r.pv, 2 * 441 - 510);
    // This is the employee's care share minus the employer's, so it turns negative in the zone:
    // 372 - 510 = -138.
    EXPECT_EQ(r.pvPauschale, 372 - 510);
    EXPECT_EQ(r.rv, 2 * 5061 - 5850);
    EXPECT_EQ(r.av, 2 * 1687 - 1950);
    in.gzrv = true;
    EXPECT_EQ(run(in).rv, 5850); // full half on the whole pay

    // At the upper end the reduced base meets the pay itself, so contributions do not jump when
    // the pay passes 80000.
    EXPECT_EQ(slidingZoneBase(80000), 80000);
    // Both pay borders, then a yearly period and a net-to-gross request, each of which switches
    // the zone off even at 60000. Outside the zone the employee's base must be the unreduced pay.
    struct {
        std::int64_t pay;
        int zeitraum, art;
    } const outside[] = {{40000, 2, 0}, {80001, 2, 0}, {60000, 1, 0}, {60000, 2, 1}};
    for (const auto& o : outside) {
        SCOPED_TRACE(o.pay);
        GehaltInput x = base(o.pay);
        x.zeitraum = o.zeitraum;
        x.berechnungsart = o.art;
        Gehaltsrechner c2(x);
        EXPECT_FALSE(c2.inSlidingZone());
        EXPECT_EQ(c2.employeeBase(), o.pay);
    }
    EXPECT_TRUE(Gehaltsrechner(base(40001)).inSlidingZone());
    EXPECT_TRUE(Gehaltsrechner(base(80000)).inSlidingZone());
}

TEST(wagetaxContributions, CeilingsByLegalArea)
{
    GehaltInput in = base(600000);
    in.bundesland = 4; // Berlin Ost
    // The amounts show the capped bases: 42900 is 9.75 % of 440000 here, while 50700 in the
    // western part is 9.75 % of 520000. Health and care stop at 352500 in both parts, so kv does
    // not change with the state.
    GehaltResult r = run(in);
    EXPECT_EQ(r.rv, 42900);
    EXPECT_EQ(r.av, 14300);
    EXPECT_EQ(r.kv, 25028); // 25027.5 rounded half away from zero
    EXPECT_EQ(r.pv, 2996);
    in.bundesland = 3; // Berlin West
    r = run(in);
    EXPECT_EQ(r.rv, 50700);
    EXPECT_EQ(r.av, 16900);
    EXPECT_EQ(r.kv, 25028);

    // The yearly ceilings are twelve times the monthly ones: 9.75 % of 6240000 is 608400 and 7.1 %
    // of 4230000 is 300330.
    in.zeitraum = 1;
    in.betrag = 7000000;
    r = run(in);
    EXPECT_EQ(r.rv, 608400);
    EXPECT_EQ(r.kv, 300330);
}

TEST(wagetaxContributions, HealthSpecialContributionFromJuly)
{
    GehaltInput in = base(300000);
    in.monat = 6;
    EXPECT_EQ(run(in).kv, 21300);
    // From month 7 the employee alone carries 0.9 points more: 8.0 % of 300000 is 24000, against
    // 7.1 % or 21300 in June. A yearly pay spreads the half year of it as 0.45.
    in.monat = 7;
    EXPECT_EQ(run(in).kv, 24000);
    in.zeitraum = 1;
    in.betrag = 3600000;
    EXPECT_EQ(run(in).kv, 271800); // (7.1 + 0.45) % for a year
    in.kv = 0;
    EXPECT_EQ(run(in).kv, 0);
    in = base(300000);
    // With einheit 1, kv is an amount in cents instead of a rate. Half of 30001 is returned as
    // 15000, and month 9 adds no special contribution to it.
    in.einheit = 1;
    in.kv = 30001;
    in.monat = 9;
    EXPECT_EQ(run(in).kv, 15000);
}

TEST(wagetaxContributions, CareRatesAndFlags)
{
    // On 300000 the employee's rate is 0.85 %, or 1.35 % in Sachsen, and the childless surcharge
    // adds 0.25 points. The last column is the excess over the employer's share: in Sachsen 4050 -
    // 1050 = 3000. The birth dates sit on both sides of the two age limits.
    struct {
        const char* name;
        QDate birth;
        bool kinderlos;
        int state;
        std::int64_t pv, pauschale;
    } const cases[] = {
        {"with children", QDate(1970, 1, 1), false, 11, 2550, 0},
        {"childless", QDate(1970, 1, 1), true, 11, 3300, 750},
        {"Sachsen", QDate(1970, 1, 1), false, 14, 4050, 3000},
        {"Sachsen childless", QDate(1970, 1, 1), true, 14, 4800, 3750},
        {"childless, 22 in January", QDate(1982, 1, 2), true, 11, 2550, 0},
        {"childless, 23 on 1 January", QDate(1982, 1, 1), true, 11, 3300, 750},
        {"childless, born 1940", QDate(1940, 1, 1), true, 11, 3300, 750},
        {"childless, born 1939", QDate(1939, 12, 31), true, 11, 2550, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GehaltInput in = base(300000);
        in.geburtsdatum = c.birth;
        in.kinderlos = c.kinderlos;
        in.bundesland = c.state;
        const GehaltResult r = run(in);
        EXPECT_EQ(r.pv, c.pv);
        EXPECT_EQ(r.pvPauschale, c.pauschale);
    }
    GehaltInput in = base(300000);
    // Switching care insurance off must clear the separately reported excess as well as the
    // contribution.
    in.pv = in.rv = in.av = false;
    const GehaltResult r = run(in);
    EXPECT_EQ(r.pv, 0);
    EXPECT_EQ(r.pvPauschale, 0);
    EXPECT_EQ(r.rv, 0);
    EXPECT_EQ(r.av, 0);
}

TEST(wagetaxContributions, AgeFollowsTheTaxYearNotTheClock)
{
    // Years after 2005 these people are far older; the 2005 computation must not notice.
    px::platform::setFixedNow(QDateTime(QDate(2040, 6, 1), QTime(12, 0)));
    EXPECT_FALSE(alter1(QDate(1950, 1, 1)));
    // Someone born on 1 January 1941 completes the 64th year on the last day of 2004 and
    // qualifies; one day later is too late for 2005.
    EXPECT_TRUE(alter1(QDate(1941, 1, 1)));
    EXPECT_FALSE(alter1(QDate(1941, 1, 2)));
    EXPECT_FALSE(childlessSurcharge(QDate(1983, 6, 1), true, 12));
    EXPECT_TRUE(childlessSurcharge(QDate(1982, 1, 2), true, 2)); // from the month after turning 23
    EXPECT_FALSE(childlessSurcharge(QDate(1982, 1, 2), true, 1));
    EXPECT_TRUE(childlessSurcharge(QDate(1975, 1, 1), true, 1));
    EXPECT_FALSE(childlessSurcharge(QDate(1975, 1, 1), false, 1));

    GehaltInput in = base(300000);
    in.geburtsdatum = QDate(1950, 1, 1);
    EXPECT_EQ(run(in).lohnst, 56100); // no old-age relief in 2005
    // The fixed clock outlives this test unless it is reset. The checks above are EXPECT, not
    // ASSERT, so a failed one still reaches this line.
    px::platform::resetClock();
}

TEST(wagetaxContributions, ChurchTaxAndSums)
{
    GehaltInput in = base(300000);
    in.religion = true;
    in.bundesland = 2; // Bayern
    GehaltResult r = run(in);
    EXPECT_EQ(r.kist, 4488); // 8 % of 56100
    in.bundesland = 8; // Hessen
    r = run(in);
    EXPECT_EQ(r.kist, 5049);
    EXPECT_EQ(r.lohnst, 56100);
    EXPECT_EQ(r.soli, 3085);
    // The care excess pvPauschale is not a summand; adding it would count part of pv twice.
    EXPECT_EQ(r.abzuege, r.lohnst + r.soli + r.kist + r.kv + r.av + r.pv + r.rv);
    EXPECT_EQ(r.netto, 300000 - r.abzuege);
    in.religion = false;
    EXPECT_EQ(run(in).kist, 0);
}

TEST(wagetaxContributions, NetToGross)
{
    for (const std::int64_t net : {100000LL, 50000LL, 450000LL, 2000000LL}) {
        for (int stkl : {1, 3, 5}) {
            SCOPED_TRACE(testing::Message() << net << " class " << stkl);
            GehaltInput in = base(net);
            in.berechnungsart = 1;
            in.stklasse = stkl;
            in.religion = true;
            Gehaltsrechner c(in);
            // The search leaves the gross it found in the calculator, and compute() then works on
            // that pay, so the order matters. For 50000 net in class 1 the gross is about 63000,
            // inside the zone's pay range, yet the zone must stay off.
            ASSERT_TRUE(c.searchGross(net));
            EXPECT_FALSE(c.inSlidingZone());
            const GehaltResult r = c.compute();
            EXPECT_EQ(r.netto, net);
            EXPECT_GT(r.brutto, net);
        }
    }
}

TEST(wagetaxContributions, NetToGrossGivesUpWhenUnsettled)
{
    GehaltInput in = base(100000);
    in.berechnungsart = 1;
    Gehaltsrechner c(in);
    // The second argument limits the search; two steps are too few to settle on 100000 net. The
    // same calculator is used for the following searches, so a failed one must not spoil the next.
    EXPECT_FALSE(c.searchGross(100000, 2));
    // A gross beyond the 32-bit cent range is no answer either.
    EXPECT_FALSE(c.searchGross(2147000000));
    EXPECT_TRUE(c.searchGross(0));
    EXPECT_EQ(c.pay(), 0);
}
