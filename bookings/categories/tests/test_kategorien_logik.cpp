// What the category pages decide without a widget: tree sums, column captions per tree, the chart
// axis, the rename check, moves into loops and the periods of the cash-flow view.
#include "bookings/categories/uKategorienLogik.h"
#include "entities/categories/uDzoKategorie.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::bookings;

TEST(TAddTreeList, EveryValueReachesAllItsAncestorsAndOnlyThem)
{
    TAddTreeList l;
    // 1 > 2 > 3, 1 > 4, 5 alone; 6 names a parent that is not in the list.
    l.AddOrUpdate(QStringLiteral("a"), 1, -1, 1);
    l.AddOrUpdate(QStringLiteral("b"), 2, 1, 10);
    l.AddOrUpdate(QStringLiteral("c"), 3, 2, 100);
    l.AddOrUpdate(QStringLiteral("d"), 4, 1, 1000);
    l.AddOrUpdate(QStringLiteral("e"), 5, -1, 10000);
    l.AddOrUpdate(QStringLiteral("f"), 6, 77, 5);
    l.Accumulate();
    const struct {
        int id;
        double summe;
    } faelle[] = {{1, 1111}, {2, 110}, {3, 100}, {4, 1000}, {5, 10000}, {6, 5}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.id);
        EXPECT_DOUBLE_EQ(l.GetSummeByID(f.id), f.summe);
    }
    // Accumulating again does not count twice; new values replace the old ones.
    l.ResetValues();
    l.SetValueByID(3, 7);
    l.Accumulate();
    EXPECT_DOUBLE_EQ(l.GetSummeByID(1), 7);
    EXPECT_DOUBLE_EQ(l.GetSummeByID(4), 0);
}

TEST(TAddTreeList, ALoopInTheDataEndsTheWalk)
{
    TAddTreeList l;
    l.AddOrUpdate(QStringLiteral("a"), 1, 2, 1);
    l.AddOrUpdate(QStringLiteral("b"), 2, 1, 10);
    l.Accumulate();
    EXPECT_DOUBLE_EQ(l.GetSummeByID(1), 11);
    EXPECT_DOUBLE_EQ(l.GetSummeByID(2), 11);
}

TEST(KategorienLayout, Rows23And24AndTheColumnPrefix)
{
    EXPECT_EQ(KategorienLayoutZeile(1), 23);
    EXPECT_EQ(KategorienLayoutZeile(-1), 23);
    for (int b : {2, 3, 5, -4})
        EXPECT_EQ(KategorienLayoutZeile(b), 24) << b;
    const struct {
        int spalte;
        const char* caption;
        int baum;
        const char* erwartet;
    } faelle[] = {
        {KatSpalte::Steuer, "Steuer", 1, "Steuer"},         {KatSpalte::Steuer, "_Steuer", 1, "Steuer"},
        {KatSpalte::Steuer, "Steuer", 2, "_Steuer"},        {KatSpalte::Steuer, "_Steuer", 3, "_Steuer"},
        {KatSpalte::Baum4, "Mein Baum", 5, "_Mein Baum"},   {KatSpalte::MwStSatz, "_Mehrwertsteuersatz", 1, "Mehrwertsteuersatz"},
        {KatSpalte::Bezeichnung, "Bezeichnung", 2, "Bezeichnung"}, {KatSpalte::Summe, "Summe [€] ", 4, "Summe [€] "},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.caption);
        EXPECT_EQ(SpaltenPraefix(f.spalte, QString::fromUtf8(f.caption), f.baum), QString::fromUtf8(f.erwartet));
    }
}

TEST(KategorieDetail, ChartAxisRanges)
{
    const struct {
        const char* name;
        std::vector<double> betraege;
        double min, max;
    } faelle[] = {
        {"mixed", {-50, 20}, -55, 22},    {"positive", {10, 40}, 0, 44}, {"negative", {-10, -40}, -44, 0},
        {"zero and 30", {0, 30}, 0, 33}, {"no bookings", {}, 0, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const TAchse a = KategorieAchse(f.betraege);
        EXPECT_DOUBLE_EQ(a.min, f.min);
        EXPECT_DOUBLE_EQ(a.max, f.max);
    }
}

TEST(KategorieDetail, RenameToKeineOrBlankIsRefused)
{
    const struct {
        const char* text;
        bool ok;
        const char* name;
    } faelle[] = {{"keine", false, "Alt"}, {"KEINE", false, "Alt"}, {"  kEiNe ", false, "Alt"}, {"   ", false, "Alt"},
                  {"", false, "Alt"},      {" Neu ", true, "Neu"},  {"Keiner", true, "Keiner"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const TNamensPruefung p = PruefeKategorienamen(QString::fromUtf8(f.text), QStringLiteral("Alt"));
        EXPECT_EQ(p.ok, f.ok);
        EXPECT_EQ(p.name, QString::fromUtf8(f.name));
    }
}

TEST(KategorienVerschieben, AMoveBelowItselfOrItsDescendantsIsALoop)
{
    // 1 > 2 > 3, 4 top.
    const auto parent = [](int id) { return id == 2 ? 1 : id == 3 ? 2 : -1; };
    const struct {
        int id, ziel;
        bool zyklus;
    } faelle[] = {{1, 1, true}, {1, 2, true}, {1, 3, true}, {2, 3, true}, {3, 1, false}, {2, 4, false}, {1, -1, false}, {4, 3, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.id << " -> " << f.ziel);
        EXPECT_EQ(WaereZyklus(f.id, f.ziel, parent), f.zyklus);
    }
    // A loop already stored does not hang the check.
    EXPECT_TRUE(WaereZyklus(9, 5, [](int id) { return id == 5 ? 6 : 5; }));
}

namespace {
QStringList Captions(const TPerioden& p)
{
    QStringList out;
    for (const TPeriode& x : p.liste)
        out << x.caption;
    return out;
}
} // namespace

TEST(CashFlow, PeriodDerivation)
{
    const struct {
        const char* name;
        int art;
        QDate erste, letzte;
        int anzahl;
        const char* ersteCaption;
        const char* letzteCaption;
        QDate ersterTag, letzterTag;
        const char* suffix;
    } faelle[] = {
        {"years within 2006", 1, {2006, 2, 1}, {2006, 11, 30}, 2, "2006", "2007", {2006, 1, 1}, {2007, 12, 31}, " (Alle Jahre)"},
        {"years clamped to ten", 1, {1990, 5, 1}, {2006, 3, 1}, 11, "1996", "2006", {1996, 1, 1}, {2006, 12, 31}, " (Alle Jahre)"},
        {"kind 0 counts as years", 0, {2004, 5, 1}, {2006, 3, 1}, 3, "2004", "2006", {2004, 1, 1}, {2006, 12, 31}, " (Alle Jahre)"},
        {"quarters", 2, {2005, 5, 10}, {2006, 2, 1}, 4, "2.Quartal 2005", "1.Quartal 2006", {2005, 4, 1}, {2006, 3, 31}, " (Alle Quartale)"},
        {"quarters within one", 2, {2006, 1, 10}, {2006, 2, 1}, 2, "1.Quartal 2006", "2.Quartal 2006", {2006, 1, 1}, {2006, 6, 30},
         " (Alle Quartale)"},
        {"quarters clamped, month kept", 2, {1990, 8, 1}, {2006, 1, 1}, 39, "3.Quartal 1996", "1.Quartal 2006", {1996, 7, 1}, {2006, 3, 31},
         " (Alle Quartale)"},
        {"months clamped to five", 3, {1990, 9, 1}, {2006, 3, 1}, 55, "September 2001", "März 2006", {2001, 9, 1}, {2006, 3, 31},
         " (Alle Monate)"},
        {"months within one", 3, {2006, 3, 1}, {2006, 3, 30}, 2, "März 2006", "April 2006", {2006, 3, 1}, {2006, 4, 30}, " (Alle Monate)"},
        {"months over the year end", 3, {2005, 11, 5}, {2006, 2, 1}, 4, "November 2005", "Februar 2006", {2005, 11, 1}, {2006, 2, 28},
         " (Alle Monate)"},
        {"last 12 months", 4, {1999, 1, 1}, {2006, 6, 20}, 13, "Juni 2005", "Juni 2006", {2005, 6, 1}, {2006, 6, 30},
         " (Die letzten 12 Monate)"},
        {"last 12 months from January", 4, {2006, 1, 1}, {2006, 1, 31}, 13, "Januar 2005", "Januar 2006", {2005, 1, 1}, {2006, 1, 31},
         " (Die letzten 12 Monate)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const TPerioden p = CashFlowPerioden(f.art, f.erste, f.letzte);
        ASSERT_EQ(int(p.liste.size()), f.anzahl) << Captions(p).join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(p.liste.front().caption, QString::fromUtf8(f.ersteCaption));
        EXPECT_EQ(p.liste.back().caption, QString::fromUtf8(f.letzteCaption));
        EXPECT_EQ(p.liste.front().von, f.ersterTag);
        EXPECT_EQ(p.liste.back().bis, f.letzterTag);
        EXPECT_EQ(p.suffix, QString::fromUtf8(f.suffix));
        EXPECT_EQ(p.rechtsbuendig, f.art < 2);
        // The periods follow each other without gap or overlap.
        for (size_t k = 1; k < p.liste.size(); ++k)
            EXPECT_EQ(p.liste[k - 1].bis.addDays(1), p.liste[k].von) << k;
    }
}

TEST(CashFlow, SumsAccumulateIntoParentsAndVerwendeteKeepsBranches)
{
    // 1 > 2 > 3, 1 > 4, 5 alone, 6 > 7 and 6 > 8 cancelling out.
    const std::vector<TKategorieEintrag> kats{{QStringLiteral("a"), 1, -1}, {QStringLiteral("b"), 2, 1}, {QStringLiteral("c"), 3, 2},
                                              {QStringLiteral("d"), 4, 1},  {QStringLiteral("e"), 5, -1}, {QStringLiteral("f"), 6, -1},
                                              {QStringLiteral("g"), 7, 6},  {QStringLiteral("h"), 8, 6}};
    const std::vector<std::vector<std::pair<int, double>>> summen{{{3, -1234.5}, {4, 10}, {7, 5}, {8, -5}}, {{2, 0.1}, {2, 0.2}, {1, 3}}};
    std::vector<TCashFlowZeile> z = CashFlowZeilen(kats, summen);
    ASSERT_EQ(z.size(), kats.size());
    const struct {
        int id;
        double p0, p1;
        bool kinder;
    } erwartet[] = {{1, -1224.5, 3.2, true}, {2, -1234.5, 0.2, true}, {3, -1234.5, 0, false}, {4, 10, 0, false},
                    {5, 0, 0, false},       {6, 0, 0, true},         {7, 5, 0, false},       {8, -5, 0, false}};
    for (size_t i = 0; i < z.size(); ++i) {
        SCOPED_TRACE(erwartet[i].id);
        EXPECT_EQ(z[i].id, erwartet[i].id);
        EXPECT_DOUBLE_EQ(z[i].werte.at(0), erwartet[i].p0);
        EXPECT_DOUBLE_EQ(z[i].werte.at(1), erwartet[i].p1);
        EXPECT_EQ(z[i].hatKinder, erwartet[i].kinder);
    }

    EntferneNullZeilen(z);
    QList<int> ids;
    for (const TCashFlowZeile& r : z)
        ids << r.id;
    // 5 goes; 6 sums to 0 but keeps its rows 7 and 8.
    EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4, 6, 7, 8}));
}
