#include "taxcalc/utaxConsts.h"

#include <gtest/gtest.h>

using namespace px::taxcalc;

namespace {

// The law's figures of one tax year (Deutsche Mark for 2000 and 2001).
struct YearFigures {
    int year;
    int arbeitnehmerPb;      // section 9a no. 1
    int sparerfreibetrag;    // section 20 (4)
    int wkPbKapital;         // section 9a no. 2
    int kinderfreibetrag;    // per parent, section 32 (6)
    int kfbMonat;
    int betreuungsfb;        // care / care-education-training allowance per parent
    int betreuungsfbMonat;
    int kindergeld[4];       // per month, first to fourth child
    int grenzbetragKind;     // own income of an adult child
    int grundhoechst;        // basic maximum for provident expenses, single
    int vorwegabzug;         // advance deduction, single
    int vorsorgepauschaleMax;
    int altersvorsorgeMax;   // subsidised private pension, section 10a
    int bbgRente;            // contribution ceiling of the statutory pension insurance (west)
    double altersProzent;    // age relief of a taxpayer of the first cohort (born 1935)
    double altersMax;
};

class TaxcalcConstsYear : public ::testing::TestWithParam<YearFigures> {};

} // namespace

// s. 9a sentence 1 no. 1 a EStG after the years the table above covers.
TEST(TaxcalcConsts, EmployeeLumpSumOfLaterYears)
{
    const int figures[][2] = {{2010, 920}, {2011, 1000}, {2021, 1000}, {2022, 1200}, {2023, 1230}, {2026, 1230}};
    for (const auto& f : figures)
        EXPECT_EQ(TTaxConsts(f[0]).ArbeitnehmerPb(), f[1]) << f[0];
}

TEST_P(TaxcalcConstsYear, MatchTheLaw)
{
    const YearFigures& f = GetParam();
    const TTaxConsts c(f.year);
    EXPECT_EQ(c.Steuerjahr(), f.year);
    EXPECT_EQ(c.ArbeitnehmerPb(), f.arbeitnehmerPb);
    EXPECT_EQ(TTaxConsts::ArbeitnehmerPb(f.year), f.arbeitnehmerPb);
    EXPECT_EQ(c.Sparerfreibetrag(), f.sparerfreibetrag);
    EXPECT_EQ(c.WkPbKapital(), f.wkPbKapital);
    EXPECT_EQ(c.SparerfreibetragMitWkPb(), f.sparerfreibetrag + f.wkPbKapital);
    EXPECT_EQ(c.Kinderfreibetrag(), f.kinderfreibetrag);
    EXPECT_EQ(c.KinderfreibetragMonat(), f.kfbMonat);
    EXPECT_EQ(c.Betreuungsfreibetrag(), f.betreuungsfb);
    EXPECT_EQ(c.BetreuungsfreibetragMonat(), f.betreuungsfbMonat);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(c.KindergeldMonat(n), f.kindergeld[n - 1]) << "child " << n;
    EXPECT_EQ(c.KindergeldMonat(7), f.kindergeld[3]);
    EXPECT_EQ(c.GrenzbetragKind(), f.grenzbetragKind);
    EXPECT_EQ(c.Grundhoechstbetrag(false), f.grundhoechst);
    EXPECT_EQ(c.Grundhoechstbetrag(true), 2 * f.grundhoechst);
    EXPECT_EQ(c.HalberHoechstbetrag(false) * 2, f.grundhoechst);
    EXPECT_EQ(TTaxConsts::Vorwegabzug(f.year, false), f.vorwegabzug);
    EXPECT_EQ(TTaxConsts::Vorwegabzug(f.year, true), 2 * f.vorwegabzug);
    EXPECT_EQ(TTaxConsts::VorsorgepauschaleMax(f.year, false), f.vorsorgepauschaleMax);
    EXPECT_EQ(TTaxConsts::VorsorgepauschaleMax(f.year, true), 2 * f.vorsorgepauschaleMax);
    EXPECT_EQ(c.AltersvorsorgeMax(), f.altersvorsorgeMax);
    EXPECT_EQ(c.BBGRentenversicherung(), f.bbgRente);
    EXPECT_DOUBLE_EQ(c.AltersentlastungProzentFuerGeburtstag(19350615), f.altersProzent);
    EXPECT_DOUBLE_EQ(c.AltersentlastungMaxFuerGeburtstag(19350615), f.altersMax);
}

INSTANTIATE_TEST_SUITE_P(
    Years2000To2006, TaxcalcConstsYear,
    ::testing::Values(
        YearFigures{2000, 2000, 3000, 100, 3456, 288, 1512, 126, {270, 270, 300, 350}, 13500, 2610, 6000, 2214, 0,
                    103200, 40.0, 3720.0},
        YearFigures{2001, 2000, 3000, 100, 3456, 288, 1512, 126, {270, 270, 300, 350}, 14040, 2610, 6000, 2214, 0,
                    104400, 40.0, 3720.0},
        YearFigures{2002, 1044, 1550, 51, 1824, 152, 1080, 90, {154, 154, 154, 179}, 7188, 1334, 3068, 1134, 525,
                    54000, 40.0, 1908.0},
        YearFigures{2003, 1044, 1550, 51, 1824, 152, 1080, 90, {154, 154, 154, 179}, 7188, 1334, 3068, 1134, 525,
                    61200, 40.0, 1908.0},
        YearFigures{2004, 920, 1370, 51, 1824, 152, 1080, 90, {154, 154, 154, 179}, 7680, 1334, 3068, 1134, 1050,
                    61800, 40.0, 1908.0},
        YearFigures{2005, 920, 1370, 51, 1824, 152, 1080, 90, {154, 154, 154, 179}, 7680, 1334, 3068, 1500, 1050,
                    62400, 40.0, 1900.0},
        // The pension insurance's contribution ceiling rose to 5,250 euros a month.
        YearFigures{2006, 920, 1370, 51, 1824, 152, 1080, 90, {154, 154, 154, 179}, 7680, 1334, 3068, 1500, 1575,
                    63000, 40.0, 1900.0}),
    [](const ::testing::TestParamInfo<YearFigures>& info) { return "Y" + std::to_string(info.param.year); });

TEST(TaxcalcConstsAgeRelief, PercentageAndCapFollowTheCohort)
{
    // The cohort is the year after the one in which the 64th year of life ends (the day before
    // the 64th birthday), and it keeps its figures in every later year.
    struct Case {
        int taxYear;
        int birth;
        int cohort;
        double percent;
        double cap;
    };
    const Case cases[] = {
        {2005, 19400615, 2005, 40.0, 1900.0},
        {2005, 19410101, 2005, 40.0, 1900.0},  // 64th year of life ended on 31.12.2004
        {2006, 19410102, 2006, 38.4, 1824.0},
        {2006, 19400615, 2005, 40.0, 1900.0},  // not the tax year's 38.4 %
        {2010, 19400615, 2005, 40.0, 1900.0},
        {2010, 19450615, 2010, 32.0, 1520.0},
        {2015, 19460101, 2010, 32.0, 1520.0},
        {2019, 19541231, 2019, 17.6, 836.0},
        {2025, 19600301, 2025, 12.0, 570.0},
        {2030, 19650301, 2030, 8.0, 380.0},
        {2039, 19740301, 2039, 0.8, 38.0},
        {2041, 19750301, 2040, 0.0, 0.0},
        {2004, 19390301, 2004, 40.0, 1908.0},  // old law before 2005: one figure for everybody
        {2001, 19360301, 2001, 40.0, 3720.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taxYear << " born " << c.birth);
        const TTaxConsts consts(c.taxYear);
        EXPECT_EQ(TTaxConsts::AltersentlastungJahrgang(c.birth), c.cohort);
        EXPECT_NEAR(consts.AltersentlastungProzentFuerGeburtstag(c.birth), c.percent, 1e-9);
        EXPECT_NEAR(consts.AltersentlastungMaxFuerGeburtstag(c.birth), c.cap, 1e-9);
        EXPECT_NEAR(consts.AltersentlastungProzent(c.cohort), c.percent, 1e-9);
        EXPECT_NEAR(consts.AltersentlastungMax(c.cohort), c.cap, 1e-9);
    }
    EXPECT_EQ(TTaxConsts::AltersentlastungJahrgang(0), 0);
}

TEST(TaxcalcConstsLaterYears, PhasedAmounts)
{
    EXPECT_EQ(TTaxConsts::Vorwegabzug(2010, false), 3068);
    EXPECT_EQ(TTaxConsts::Vorwegabzug(2011, false), 2700);
    EXPECT_EQ(TTaxConsts::Vorwegabzug(2015, true), 3000);
    EXPECT_EQ(TTaxConsts::Vorwegabzug(2020, true), 0);
    EXPECT_EQ(TTaxConsts(2006).AltersvorsorgeMax(), 1575);
    EXPECT_EQ(TTaxConsts(2008).AltersvorsorgeMax(), 2100);
    EXPECT_DOUBLE_EQ(TTaxConsts::AbzugProzentRV(2005), 20.0);
    EXPECT_DOUBLE_EQ(TTaxConsts::AbzugProzentRV(2024), 96.0);
    EXPECT_DOUBLE_EQ(TTaxConsts::AbzugProzentRV(2030), 100.0);
    EXPECT_DOUBLE_EQ(TTaxConsts::AbzugProzentBasis(2005), 60.0);
    EXPECT_DOUBLE_EQ(TTaxConsts::AbzugProzentBasis(2025), 100.0);
    EXPECT_EQ(TTaxConsts::BeteiligungSatz(true, 2004), 22);
    EXPECT_EQ(TTaxConsts::BeteiligungSatz(true, 2005), 18);
    EXPECT_EQ(TableStep(2001), 54);
    EXPECT_EQ(TableStep(2003), 36);
    EXPECT_EQ(TableStep(2004), 1);
    EXPECT_EQ(TTaxConsts(2003).ZumutbarGrenze1(), 15340);
    EXPECT_EQ(TTaxConsts(2001).ZumutbarGrenze2(), 100000);
    EXPECT_EQ(TTaxConsts().Steuerjahr(), 2005);
}

TEST(TaxcalcConstsRounding, WholeUnitsAfterCents)
{
    struct Case {
        double x;
        int down;
        int up;
    };
    const Case cases[] = {
        {12.3449, 12, 13}, {12.004, 12, 12}, {-1.5, -2, -1}, {2.125, 2, 3},   {0.005, 0, 0},
        {0.015, 0, 1},     {-0.3, -1, 0},    {100.0, 100, 100}, {-12.999, -13, -13}, {3e12, 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(TTaxConsts::AbrundenEuro(c.x), c.down);
        EXPECT_EQ(TTaxConsts::AufrundenEuro(c.x), c.up);
    }
}

TEST(TaxcalcConstsDates, MonthLengthsAndDateArithmetic)
{
    EXPECT_EQ(TTaxConsts::TageImMonat(2, 1900, 0), 28);
    EXPECT_EQ(TTaxConsts::TageImMonat(2, 2000, 0), 29);
    EXPECT_EQ(TTaxConsts::TageImMonat(2, 2100, 0), 28);
    EXPECT_EQ(TTaxConsts::TageImMonat(2, 4, 1950), 29);   // 2004
    EXPECT_EQ(TTaxConsts::TageImMonat(2, 96, 1950), 29);  // 1996
    EXPECT_EQ(TTaxConsts::TageImMonat(2, 1599, 0), 0);
    EXPECT_EQ(TTaxConsts::TageImMonat(13, 2005, 0), 0);
    EXPECT_EQ(TTaxConsts::TageImMonat(0, 2005, 0), 0);
    EXPECT_EQ(TTaxConsts::TageImMonat(11, 2005, 0), 30);
    for (int year : {1900, 2100, 2005}) {
        EXPECT_EQ(TTaxConsts::TageImMonatKurz(2, year), 28) << year;
    }
    EXPECT_EQ(TTaxConsts::TageImMonatKurz(2, 2000), 29);
    EXPECT_EQ(TTaxConsts::TageImMonatKurz(2, 2004), 29);
    EXPECT_EQ(TTaxConsts::TageImMonatKurz(9, 2004), 30);
    EXPECT_EQ(TTaxConsts::TageImMonatKurz(12, 2004), 31);

    struct Case {
        int date, days, months, years, result;
    };
    const Case cases[] = {
        {20050131, 1, 0, 0, 20050201},   {20050301, -1, 0, 0, 20050228},  {20050101, -1, 0, 0, 20041231},
        {20050115, 0, 13, 0, 20060215},  {20050301, -40, 0, 0, 20050120}, {20050131, 0, 1, 0, 20050303},
        {20040229, 0, 0, 1, 20050301},   {21000228, 1, 0, 0, 21000301},   {19000228, 1, 0, 0, 19000301},
        {20000228, 1, 0, 0, 20000229},   {20051231, 1, 0, 0, 20060101},   {20050115, 0, -1, 0, 20041215},
        {20050315, 20, 0, -2, 20030404}, {20050101, 0, 0, -2005, 0},       {20050115, 400, 0, 0, 20060219},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date << " " << c.days << "d " << c.months << "m " << c.years << "y");
        EXPECT_EQ(TTaxConsts::DatumAddieren(c.date, c.days, c.months, c.years), c.result);
    }
    EXPECT_EQ(TTaxConsts::DayOf(20050317), 17);
    EXPECT_EQ(TTaxConsts::MonthOf(20050317), 3);
    EXPECT_EQ(TTaxConsts::YearOf(20050317), 2005);
}

TEST(TaxcalcConstsDates, PeriodsAreJoinedWhenTheyTouch)
{
    int s = 0, e = 0;
    TTaxConsts::ZeitraumVereinigen(20050401, 20051231, 20050101, 20050331, s, e);
    EXPECT_EQ(s, 20050101);
    EXPECT_EQ(e, 20051231);
    TTaxConsts::ZeitraumVereinigen(20050101, 20050630, 20050301, 20050430, s, e);
    EXPECT_EQ(s, 20050101);
    EXPECT_EQ(e, 20050630);
    TTaxConsts::ZeitraumVereinigen(20050101, 20050228, 20050302, 20051231, s, e);  // one day apart
    EXPECT_EQ(s, 20050101);
    EXPECT_EQ(e, 20050228);
    TTaxConsts::ZeitraumVereinigen(0, 0, 20050302, 20051231, s, e);
    EXPECT_EQ(s, 20050302);
    EXPECT_EQ(e, 20051231);
}

TEST(TaxcalcConstsTexts, MonthNamesReligionsAndEuro)
{
    QString text = QStringLiteral("unverändert");
    TTaxConsts::MonatsName(13, text);
    EXPECT_EQ(text, QStringLiteral("unverändert"));
    TTaxConsts::MonatsName(3, text);
    EXPECT_EQ(text, QStringLiteral("März"));
    TTaxConsts::MonatsName(12, text);
    EXPECT_EQ(text, QStringLiteral("Dezember"));

    struct Case {
        int state, index;
        const char* name;
        const char* code;
        int number;
    };
    const Case cases[] = {
        {1, 3, "Keine", "keine", 11},
        {9, 5, "Römisch Katholisch andere Diözesen", "rk", 3},
        {1, 4, "Römisch Katholisch", "rk", 3},
        {6, 7, "Jüd. Gemeinde Frankfurt", "is", 18},
        {10, 12, "Unitarisch", "ur", 6},
        {15, 4, "Sonstige", "sonstige", 10},
        {10, 13, "", "", 11},
        {16, 0, "", "", 11},
        {-1, 0, "", "", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.index);
        QString code = QStringLiteral("x"), name = QStringLiteral("y");
        EXPECT_EQ(TTaxConsts::Religion(c.state, c.index, code, name), c.number);
        EXPECT_EQ(name, QString::fromUtf8(c.name));
        EXPECT_EQ(code, QString::fromUtf8(c.code));
    }
    EXPECT_EQ(EuroSymbol(), QString(QChar(0x20AC)));
}
