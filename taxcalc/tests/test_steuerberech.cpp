// End-to-end estimates through the shared library, loaded by file name the way the tax preview
// loads it. Every expected figure is worked out by hand below from the 2005 law.
#include "taxcalc/Steuerberech.h"
#include "taxcalc/tests/TaxReference.h"

#include "base/NumberDate.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLibrary>

#include <cmath>
#include <future>
#include <string>
#include <thread>

namespace {

int tariff2005(int x)
{
    return px::taxcalc::testref::Grundtabelle(2005, x);
}

int splitting2005(int x)
{
    return px::taxcalc::testref::Splittingtabelle(2005, x);
}

double soli(int tax, int divisor)
{
    return px::taxcalc::testref::Solidaritaetszuschlag2005(tax, divisor);
}

struct Household {
    std::int32_t familienstand = 1;
    bool ohneHilfe = false;
    QDate geburtStpfl{1970, 5, 1};
    QDate geburtEhepartner;
    std::int32_t kistStpfl = 0, kistEhepartner = 0;
    std::int32_t unter18 = 0, ausbildung = 0, andere = 0;
    bool renteStpfl = false, renteEhepartner = false;
    bool svStpfl = true, svEhepartner = true;
    std::int32_t lohnStpfl = 0, lohnEhepartner = 0;
    std::int32_t wkStpfl = 0, wkEhepartner = 0;
    std::int32_t kapStpfl = 0, kapEhepartner = 0;
    std::int32_t sonstigeStpfl = 0, sonstigeEhepartner = 0;
    std::int32_t parteispenden = 0;
    std::int32_t riesterBeitraege = 0, riesterZulage = 0;
    double vorauszahlungen = 0.0;
    std::int32_t jahr = 2005;
};

class SteuerberechExport : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_lib = new QLibrary(QStringLiteral(PX_TAXCALC_LIB));
        ASSERT_TRUE(s_lib->load()) << qPrintable(s_lib->errorString());
        s_calc = reinterpret_cast<TSteuerberech>(s_lib->resolve("Steuerberech"));
        s_error = reinterpret_cast<TSteuerberechFehlertext>(s_lib->resolve("SteuerberechFehlertext"));
        ASSERT_NE(s_calc, nullptr);
        ASSERT_NE(s_error, nullptr);
    }
    static void TearDownTestSuite()
    {
        s_lib->unload();
        delete s_lib;
        s_lib = nullptr;
    }

    static double day(const QDate& d) { return d.isValid() ? px::toDayNumber(d) : 0.0; }
    static double call(const Household& h)
    {
        return s_calc(h.familienstand, h.ohneHilfe, day(h.geburtStpfl), day(h.geburtEhepartner), h.kistStpfl,
                      h.kistEhepartner, h.unter18, h.ausbildung, h.andere, h.renteStpfl, h.renteEhepartner, h.svStpfl,
                      h.svEhepartner, false, false, h.lohnStpfl, h.lohnEhepartner, h.wkStpfl, h.wkEhepartner,
                      h.kapStpfl, h.kapEhepartner, 0, 0, h.sonstigeStpfl, h.sonstigeEhepartner, 0, 0,
                      h.parteispenden, 0, 0, 0, h.riesterBeitraege, h.riesterZulage, 0, 0, 0, 0, 0,
                      h.vorauszahlungen, h.jahr, 0.0, false, false, 0.0);
    }
    static std::string lastError()
    {
        const int n = s_error(nullptr, 0);
        std::string text(size_t(n) + 1, '\0');
        s_error(text.data(), n + 1);
        text.resize(size_t(n));
        return text;
    }

    static inline QLibrary* s_lib = nullptr;
    static inline TSteuerberech s_calc = nullptr;
    static inline TSteuerberechFehlertext s_error = nullptr;
};

TEST_F(SteuerberechExport, OnlyTheExportsAreVisible)
{
    EXPECT_EQ(s_lib->resolve("TBerechPX"), nullptr);
    EXPECT_EQ(s_lib->resolve("_ZN2px7taxcalc9TBerechPX12SteuerberechERKNS0_19SteuerberechEingabeE"), nullptr);
}

// Single employee, 40,000 wage, church tax 9 %, 7,000 wage tax withheld.
//   sum of incomes 40,000 - 920 employee lump sum                 = 39,080
//   special-expense lump sum 36, provident lump sum 2005:
//     40,000 * 9.75 % * 20 % = 780 plus 11 % of the wage capped at 1,500 = 2,280
//     (the 2004 rule gives 1,334 + 667 = 2,001, less)
//   taxable income 39,080 - 36 - 2,280                             = 36,764
TEST_F(SteuerberechExport, SingleEmployee)
{
    Household h;
    h.kistStpfl = 9;
    h.lohnStpfl = 40000;
    h.vorauszahlungen = 7000.0;
    const int zvE = 36764;
    const int tax = tariff2005(zvE);
    ASSERT_EQ(tax, 8068);
    const double churchTax = tax * 9 / 100.0;
    const double expected = 7000.0 - tax - soli(tax, 1) - churchTax;
    EXPECT_NEAR(call(h), expected, 0.005) << lastError();
    EXPECT_EQ(lastError(), "");
}

// Married couple, wages 50,000 and 20,000, splitting.
//   sum of incomes (50,000 - 920) + (20,000 - 920)                 = 68,160
//   lump sums 72 and provident lump sum 975 + 390 + 3,000          = 4,365
//   taxable income                                                  = 63,723
TEST_F(SteuerberechExport, MarriedCoupleSplitting)
{
    Household h;
    h.familienstand = 2;
    h.geburtEhepartner = QDate(1972, 8, 15);
    h.lohnStpfl = 50000;
    h.lohnEhepartner = 20000;
    h.vorauszahlungen = 14000.0;
    const int tax = splitting2005(63723);
    ASSERT_EQ(tax, 12816);
    EXPECT_NEAR(call(h), 14000.0 - tax - soli(tax, 2), 0.005) << lastError();

    // The same couple assessed as single persons would pay more: splitting is in force.
    EXPECT_GT(tariff2005(49080 - 36 - 2475) + tariff2005(19080 - 36 - 2100), tax);
}

// Couple with two children. Allowances per child 3,648 + 2,160 = 5,808; child benefit 1,848.
TEST_F(SteuerberechExport, CoupleWithTwoChildrenAllowanceAgainstBenefit)
{
    struct Case {
        const char* name;
        int lohn;
        int zvE;                 // taxable income before child allowances
        bool firstAllowance;     // saving of the first child above 1,848
        bool secondAllowance;
    };
    // 150,000: provident lump sum 62,400 * 9.75 % * 20 % = 1,217 + 3,000; 150,000 - 920 - 72 - 4,217.
    // 70,000 (50,000 + 20,000): 63,723 as above; the first child saves 1,860, the second 1,786.
    const Case cases[] = {
        {"high income: allowances for both", 150000, 144791, true, true},
        {"middle income: first child allowances, second child benefit", 70000, 63723, true, false},
        {"low income: child benefit for both", 30000, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Household h;
        h.familienstand = 2;
        h.geburtEhepartner = QDate(1972, 8, 15);
        h.unter18 = 20;
        h.kistStpfl = 9;
        h.kistEhepartner = 9;
        h.lohnStpfl = c.lohn == 70000 ? 50000 : c.lohn;
        h.lohnEhepartner = c.lohn == 70000 ? 20000 : 0;
        h.vorauszahlungen = 20000.0;
        int zvE = c.zvE;
        // Provident lump sum: the 2005 rule gives 585 + 3,000; the 2004 rule of s. 10c (5) gives more:
        // advance deduction 6,136 - 16 % of 30,000 = 1,336, then 2,668, then half the rest 998.
        if (c.lohn == 30000)
            zvE = 30000 - 920 - 72 - (1336 + 2668 + 998);
        const int first = splitting2005(zvE) - splitting2005(zvE - 5808);
        const int second = splitting2005(zvE - 5808) - splitting2005(zvE - 2 * 5808);
        ASSERT_EQ(first > 1848, c.firstAllowance) << first;
        ASSERT_EQ(second > 1848, c.secondAllowance) << second;
        const int booked = (c.firstAllowance ? 5808 : 0) + (c.secondAllowance ? 5808 : 0);
        const int addedBenefit = (c.firstAllowance ? 1848 : 0) + (c.secondAllowance ? 1848 : 0);
        const int tax = splitting2005(zvE - booked) + addedBenefit;
        // The surcharges always take both children's allowances and no child benefit.
        const int surchargeBase = splitting2005(zvE - 2 * 5808);
        const double surcharge = soli(surchargeBase, 2);
        const double churchTax = surchargeBase * 9 / 100.0;
        EXPECT_NEAR(call(h), 20000.0 - tax - surcharge - churchTax, 0.005) << lastError();
    }
}

// Pensioner aged 70, pension share 9,000 (other income) and interest 6,000.
//   capital income 6,000 - 51 - 1,370 = 4,579; sum of incomes 13,579
//   age relief 40 % of 13,579 = 5,432, capped at 1,900
//   taxable income 13,579 - 1,900 - 36                            = 11,643
TEST_F(SteuerberechExport, PensionerWithAgeRelief)
{
    Household h;
    h.geburtStpfl = QDate(1935, 3, 10);
    h.svStpfl = false;
    h.renteStpfl = true;
    h.sonstigeStpfl = 9000;
    h.kapStpfl = 6000;
    h.vorauszahlungen = 1000.0;
    const int tax = tariff2005(11643);
    ASSERT_EQ(tax, 736);
    EXPECT_NEAR(call(h), 1000.0 - tax, 0.005) << lastError();  // below the surcharge limit

    // Born a year too late (64 only during the tax year): no relief, taxable 13,543.
    h.geburtStpfl = QDate(1941, 3, 10);
    EXPECT_NEAR(call(h), 1000.0 - tariff2005(13543) - soli(tariff2005(13543), 1), 0.005) << lastError();
}

// A call computes only from its own arguments: a couple with children and church tax, then a
// single person, gives what the single person alone gives.
TEST_F(SteuerberechExport, NothingSurvivesFromTheCallBefore)
{
    Household single;
    single.lohnStpfl = 40000;
    single.kistStpfl = 9;
    single.vorauszahlungen = 7000.0;
    const double alone = call(single);

    Household couple;
    couple.familienstand = 2;
    couple.geburtEhepartner = QDate(1950, 1, 1);
    couple.unter18 = 30;
    couple.kistStpfl = 8;
    couple.kistEhepartner = 9;
    couple.lohnStpfl = 90000;
    couple.lohnEhepartner = 30000;
    couple.kapEhepartner = 20000;
    couple.riesterBeitraege = 1000;
    couple.riesterZulage = 200;
    couple.parteispenden = 400;
    couple.renteStpfl = true;
    ASSERT_FALSE(std::isnan(call(couple))) << lastError();
    EXPECT_EQ(call(single), alone);
}

// The library names the years it carries, and computes exactly those.
TEST_F(SteuerberechExport, TheYearsCarriedAreNamedAndComputed)
{
    const auto jahre = reinterpret_cast<TSteuerberechJahre>(s_lib->resolve("SteuerberechJahre"));
    ASSERT_NE(jahre, nullptr);
    std::int32_t von = 0, bis = 0;
    EXPECT_EQ(jahre(&von, &bis), 7);
    EXPECT_EQ(von, 2000);
    EXPECT_EQ(bis, 2006);
    EXPECT_EQ(jahre(nullptr, nullptr), 7);
    Household h;
    h.lohnStpfl = 30000;
    for (const std::int32_t j : {von - 1, von, bis, bis + 1}) {
        SCOPED_TRACE(j);
        h.jahr = j;
        EXPECT_EQ(std::isnan(call(h)), j < von || j > bis) << lastError();
    }
}

TEST_F(SteuerberechExport, CallsThatCannotBeComputedAnswerAnError)
{
    struct Case {
        const char* name;
        Household h;
        const char* text;
    };
    Household thirteen;
    thirteen.unter18 = 125;  // 12.5 children round to 13
    Household status;
    status.familienstand = 4;
    Household year;
    year.jahr = 1999;
    // The years after 2006 have the tariff, not the rest of their law: no figure for them.
    Household later;
    later.jahr = 2007;
    Household sampleYear;
    sampleYear.jahr = 2025;
    Household negative;
    negative.ausbildung = -10;
    Household notANumber;
    notANumber.vorauszahlungen = std::nan("");
    Household huge;
    huge.lohnStpfl = 2147483647;
    const Case cases[] = {
        {"13 children", thirteen, "Berechnung funktioniert nicht bei mehr als 12 Kindern.\r\nBitte reduzieren Sie den Eintrag."},
        {"marital status", status, "Ungültiger Familienstand 4"},
        {"tax year", year, "Das Berechnungsjahr 1999 wird nicht unterstützt: die Berechnung umfasst die Steuerjahre 2000 bis 2006."},
        {"tax year after the law carried", later,
         "Das Berechnungsjahr 2007 wird nicht unterstützt: die Berechnung umfasst die Steuerjahre 2000 bis 2006."},
        {"a recent tax year", sampleYear, "Das Berechnungsjahr 2025 wird nicht unterstützt"},
        {"negative children", negative, "Die Zahl der Kinder darf nicht negativ sein."},
        {"prepayment not a number", notANumber, "Ungültiger Wert für Vorauszahlungen."},
        {"wage beyond 32-bit sums", huge, "Der Betrag für BruttolohnStpfl ist zu groß (höchstens 99999999)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(std::isnan(call(c.h)));
        EXPECT_EQ(lastError().rfind(c.text, 0), 0u) << lastError();
    }

    // 12.4 children are 12: computed, also with the largest amounts taken.
    Household twelve;
    twelve.unter18 = 124;
    twelve.lohnStpfl = 30000;
    EXPECT_FALSE(std::isnan(call(twelve))) << lastError();
    EXPECT_EQ(lastError(), "");
    twelve.familienstand = 2;
    twelve.lohnStpfl = twelve.lohnEhepartner = twelve.kapStpfl = twelve.kapEhepartner = 99999999;
    twelve.vorauszahlungen = 99999999.0;
    EXPECT_LT(call(twelve), 0.0) << lastError();

    // A short buffer gets a cut, terminated text and the full length.
    call(status);
    char small[8];
    const int full = s_error(small, sizeof small);
    EXPECT_GT(full, 8);
    EXPECT_EQ(std::string(small), std::string("Ungült"));
}

// The error text belongs to the thread that made the call: another thread's good call in between
// neither clears nor replaces it.
TEST_F(SteuerberechExport, EachThreadReadsItsOwnError)
{
    Household status;
    status.familienstand = 4;
    Household good;
    good.lohnStpfl = 30000;

    std::promise<void> failed, otherCalled;
    std::string seenByFailingThread;
    std::thread failing([&] {
        EXPECT_TRUE(std::isnan(call(status)));
        failed.set_value();
        otherCalled.get_future().wait();
        seenByFailingThread = lastError();
    });
    failed.get_future().wait();
    EXPECT_FALSE(std::isnan(call(good)));
    EXPECT_EQ(lastError(), "");
    otherCalled.set_value();
    failing.join();
    EXPECT_EQ(seenByFailingThread.rfind("Ungültiger Familienstand 4", 0), 0u) << seenByFailingThread;
}

} // namespace
