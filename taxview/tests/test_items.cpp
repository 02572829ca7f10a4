#include "taxview/core/uSteuerItems.h"

#include "base/NumberDate.h"
#include "platform/Paths.h"
#include "taxview/core/uSteuerLog.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

namespace px::taxview {
namespace {

std::string J(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

// The main program's categories 317..440 and what they become: tax category, whether the amount is
// negated, and when the item may be depreciated ("-" never, "neg" when the booked amount is negative,
// "pos" when the negated amount is positive).
struct Zeile {
    int von, bis, kategorie;
    bool negiert;
    const char* abschreibbar;
};
const Zeile kTabelle[] = {
    {317, 318, 601, true, "-"},   {319, 319, 0, false, "-"},    {320, 336, 604, false, "-"},  {337, 337, 0, false, "-"},
    {338, 338, 403, false, "neg"}, {339, 339, 403, false, "-"}, {340, 340, 0, false, "-"},    {341, 341, 403, false, "-"},
    {342, 342, 0, false, "-"},    {343, 343, 401, false, "-"},  {344, 344, 603, true, "-"},   {345, 355, 401, false, "-"},
    {356, 356, 402, true, "pos"}, {357, 358, 401, false, "-"},  {359, 359, 405, false, "-"},  {360, 360, 404, false, "neg"},
    {361, 361, 404, false, "-"},  {362, 362, 0, false, "-"},    {363, 363, 404, false, "-"},  {364, 365, 0, false, "-"},
    {366, 367, 406, false, "-"},  {368, 369, 0, false, "-"},    {370, 375, 406, false, "-"},  {376, 376, 406, false, "neg"},
    {377, 377, 406, false, "-"},  {378, 388, 0, false, "-"},    {389, 389, 503, true, "-"},   {390, 406, 604, false, "-"},
    {407, 407, 0, false, "-"},    {408, 409, 501, true, "-"},   {410, 410, 0, false, "-"},    {411, 414, 501, true, "-"},
    {415, 415, 502, true, "-"},   {416, 416, 501, true, "-"},   {417, 417, 508, true, "-"},   {418, 420, 603, true, "-"},
    {421, 421, 301, true, "pos"}, {422, 422, 0, false, "-"},    {423, 423, 301, true, "-"},   {424, 424, 302, true, "-"},
    {425, 425, 303, true, "-"},   {426, 426, 304, true, "-"},   {427, 427, 305, true, "-"},   {428, 428, 307, true, "-"},
    {429, 429, 301, true, "pos"}, {430, 430, 304, true, "-"},   {431, 431, 301, true, "pos"}, {432, 432, 304, true, "-"},
    {433, 433, 306, true, "-"},   {434, 434, 301, true, "pos"}, {435, 440, 407, false, "-"},
};

TEST(Classification, EveryCategoryOfTheRange)
{
    QList<int> mitKategorie;
    int erwartet = 317;
    for (const Zeile& z : kTabelle) {
        ASSERT_EQ(z.von, erwartet) << "the table covers 317..440 without gaps";
        erwartet = z.bis + 1;
        for (int px = z.von; px <= z.bis; ++px) {
            for (const double gebucht : {-100.0, 100.0}) {
                SCOPED_TRACE(testing::Message() << px << " " << gebucht);
                TSteuerItem item;
                item.pxid = px;
                item.betrag = gebucht;
                item.kategorieid = 999;
                item.abschreibungmoeglich = true;
                EXPECT_EQ(ClassifySteuerItem(item), z.kategorie != 0);
                EXPECT_EQ(item.kategorieid, z.kategorie);
                EXPECT_EQ(item.betrag, z.negiert ? -gebucht : gebucht);
                const std::string a = z.abschreibbar;
                const bool darf = a == "neg" ? gebucht < 0 : a == "pos" ? -gebucht > 0 : false;
                EXPECT_EQ(item.abschreibungmoeglich, darf);
            }
            if (z.kategorie)
                mitKategorie.append(px);
        }
    }
    EXPECT_EQ(erwartet, 441);
    EXPECT_EQ(SteuerPxKategorien(), mitKategorie);
    for (const int px : {0, 316, 441, 1000}) {
        TSteuerItem item;
        item.pxid = px;
        EXPECT_FALSE(ClassifySteuerItem(item)) << px;
    }
}

TEST(Classification, NamesAndRelevance)
{
    EXPECT_EQ(GetSteuerKategorieName(302), QStringLiteral("Beiträge zu Berufsverbänden"));
    EXPECT_EQ(GetSteuerKategorieName(604), QStringLiteral("Progressionsvorbehalt"));
    EXPECT_TRUE(GetSteuerKategorieName(300).isEmpty());
    EXPECT_TRUE(GetSteuerKategorieName(605).isEmpty());
    EXPECT_EQ(GetSteuerRelevanzName(1), QStringLiteral("Steuerplichtiger"));
    EXPECT_TRUE(GetSteuerRelevanzName(3).isEmpty());
    EXPECT_EQ(GetSortTypeName(sbt_pxkategorie), QStringLiteral("sbt_pxkategorie"));
    // The booking column counts 0 taxpayer, 1 spouse, anything else nobody.
    const int ausDb[][2] = {{0, 1}, {1, 2}, {2, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : ausDb)
        EXPECT_EQ(RelevanzAusDb(c[0]), c[1]) << c[0];
    EXPECT_EQ(RelevanzFuerDb(1), 0);
    EXPECT_EQ(RelevanzFuerDb(2), 1);
    EXPECT_EQ(RelevanzFuerDb(0), 2);
}

TEST(Classification, NamesAreCutAtCharactersNotBytes)
{
    TSteuerItem item;
    item.SetKategorieName(QString(150, QChar(0x00FC))); // ü: two bytes in UTF-8
    EXPECT_EQ(item.kategoriename.size(), kMaxKategorieName);
    item.SetKategorieName(QString(99, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("b"));
    EXPECT_EQ(item.kategoriename, QString(99, QLatin1Char('a'))); // no half of a surrogate pair
    item.SetKategorieName(QStringLiteral("Spenden"));
    EXPECT_EQ(item.kategoriename, QStringLiteral("Spenden"));
}

TSteuerItem Abschreibung(double betrag, QDate erwerb, int monate, int relevanz = 1)
{
    TSteuerItem i;
    i.dbid = 1;
    i.pxid = 421;
    i.kategorieid = 301;
    i.steuerrelevanz = std::uint8_t(relevanz);
    i.betrag = betrag;
    i.buchungstag = toDayNumber(erwerb);
    i.abschreibungmoeglich = true;
    i.abschreibungnutzen = true;
    i.abschreibungdauer = monate;
    i.SetKategorieName(QStringLiteral("Computer"));
    return i;
}

TEST(Depreciation, SharesPerYear)
{
    struct Case {
        const char* name;
        TSteuerItem item;
        int ersterJahr;
        std::vector<double> anteile; // from ersterJahr on; 0 before and after
    } cases[] = {
        {"1200 in March over three years", Abschreibung(1200, QDate(2005, 3, 10), 36), 2005, {333.33, 400, 400, 66.67}},
        {"December, one year", Abschreibung(1200, QDate(2005, 12, 1), 12), 2005, {100, 1100}},
        {"January, one year", Abschreibung(999.99, QDate(2005, 1, 31), 12), 2005, {999.99}},
        {"once, in its year", Abschreibung(700, QDate(2005, 6, 1), 0), 2005, {700}},
        {"18 months add up to the price", Abschreibung(1000, QDate(2005, 3, 1), 18), 2005, {555.56, 444.44}},
        {"a thirds price", Abschreibung(100, QDate(2005, 1, 1), 36), 2005, {33.33, 33.33, 33.34}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t summe = 0;
        for (int jahr = c.ersterJahr - 1; jahr <= c.ersterJahr + 5; ++jahr) {
            const size_t k = size_t(jahr - c.ersterJahr);
            const double soll = jahr >= c.ersterJahr && k < c.anteile.size() ? c.anteile[k] : 0.0;
            const double ist = CalcAnsetzbar(c.item, jahr, kLevelNone);
            EXPECT_EQ(toCents(ist), toCents(soll)) << jahr;
            EXPECT_EQ(c.item.abschreibungbetrag, c.item.ansetzbar);
            summe += toCents(ist);
        }
        EXPECT_EQ(summe, toCents(c.item.betrag));
    }
}

TEST(Depreciation, ADamagedUsefulLifeEndsAfterACentury)
{
    TSteuerItem item = Abschreibung(1200, QDate(2005, 1, 1), 2000000000);
    EXPECT_EQ(toCents(CalcAnsetzbar(item, 2005, kLevelNone)), 1200);
    EXPECT_EQ(toCents(CalcAnsetzbar(item, 2104, kLevelNone)), 1200);
    EXPECT_EQ(toCents(CalcAnsetzbar(item, 2105, kLevelNone)), 0);
}

TEST(Depreciation, WhenItemsCountWhole)
{
    TSteuerItem einmal = Abschreibung(700, QDate(2004, 6, 1), 0);
    EXPECT_EQ(CalcAnsetzbar(einmal, 2005, kLevelNone), 0.0);
    TSteuerItem nichtGewaehlt = Abschreibung(700, QDate(2003, 6, 1), 36);
    nichtGewaehlt.abschreibungnutzen = false;
    EXPECT_EQ(CalcAnsetzbar(nichtGewaehlt, 2005, kLevelNone), 700.0);
    EXPECT_EQ(nichtGewaehlt.abschreibungbetrag, 0.0);
    TSteuerItem niemand = Abschreibung(700, QDate(2005, 6, 1), 36, 0);
    TLoggingObject log;
    TLogScope scope(&log);
    EXPECT_EQ(CalcAnsetzbar(niemand, 2005, kLevelReport), 0.0);
    EXPECT_TRUE(log.ReportLines().isEmpty());
}

TEST(Depreciation, ReportLines)
{
    TLoggingObject log;
    TLogScope scope(&log);
    TSteuerItem item = Abschreibung(1200, QDate(2005, 3, 10), 36);
    CalcAnsetzbar(item, 2006, kLevelReport);
    const QStringList soll = {
        QString(),
        QStringLiteral("  Abschreibungsobjekt: Computer"),
        QStringLiteral("  Erwerbsdatum:        10.03.2005"),
        QStringLiteral("  Erwerbskosten:       1.200,00 €   "),
        QStringLiteral("  Abschreibungsdauer:  03 Jahre"),
        QStringLiteral("  Abschreiber:         Steuerplichtiger"),
        QStringLiteral("   * Abschreibung: 2005 =   333,33 €"),
        QStringLiteral("   * Abschreibung: 2006 =   400,00 € (ansetzen)"),
        QStringLiteral("   * Abschreibung: 2007 =   400,00 €"),
        QStringLiteral("   * Abschreibung: 2008 =    66,67 €"),
    };
    EXPECT_EQ(J(log.ReportLines()), J(soll));
}

TEST(ItemLists, SumsCountsAndCopies)
{
    TSteuerItemList list;
    EXPECT_EQ(SumSteuerItems(nullptr, 301, 1, 2005), 0.0);
    EXPECT_EQ(CountSteuerItems(nullptr, 301, 1), 0);
    EXPECT_EQ(FindSteuerItem(nullptr, 1), nullptr);
    list.append(Abschreibung(1200, QDate(2005, 3, 10), 36));
    TSteuerItem b = Abschreibung(50, QDate(2005, 5, 1), 0);
    b.dbid = 2;
    b.abschreibungmoeglich = false;
    list.append(b);
    TSteuerItem c = b;
    c.dbid = 3;
    c.steuerrelevanz = 2;
    list.append(c);
    EXPECT_NEAR(SumSteuerItems(&list, 301, 1, 2005), 383.33, 1e-9);
    EXPECT_NEAR(SumSteuerItems(&list, 301, 2, 2005), 50, 1e-9);
    EXPECT_EQ(CountSteuerItems(&list, 301, 1), 2);
    EXPECT_EQ(FindSteuerItem(&list, 3)->steuerrelevanz, 2);

    TLoggingObject log(platform::stateDir() + QStringLiteral("/liste.log"));
    TLogScope scope(&log);
    TSteuerItemList kopie;
    kopie.append(b);
    EXPECT_EQ(CopySteuerListItems(&list, &kopie), 3);
    kopie[0].betrag = 1; // a deep copy: the source keeps its values
    EXPECT_EQ(list[0].betrag, 1200.0);
    KillListItems(&kopie);
    EXPECT_TRUE(kopie.isEmpty());
    KillListItems(nullptr);
    EXPECT_TRUE(log.ReportLines().isEmpty()); // trace lines go to the file only
    QFile f(log.FileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("CopySteuerListItems: creating 3 Steueritems")));
    EXPECT_TRUE(text.contains(QStringLiteral("KillListItems: releasing 3 Steueritems")));
}

TEST(ItemLists, ExchangeSort)
{
    TSteuerItemList list;
    EXPECT_EQ(SortSteuerItems(&list, sbt_dbid, true), 0);
    TSteuerItem i;
    i.dbid = 5;
    list.append(i);
    EXPECT_EQ(SortSteuerItems(&list, sbt_dbid, true), 0);
    for (int id : {3, 9, 1}) {
        i.dbid = id;
        list.append(i);
    }
    EXPECT_EQ(SortSteuerItems(&list, sbt_dbid, true), 4);
    QList<int> ids;
    for (const TSteuerItem& x : list)
        ids.append(x.dbid);
    EXPECT_EQ(ids, (QList<int>{1, 3, 5, 9}));
    SortSteuerItems(&list, sbt_dbid, false);
    EXPECT_EQ(list.front().dbid, 9);
    // Equal neighbours change places when sorting up.
    TSteuerItemList gleich(2, i);
    EXPECT_EQ(SortSteuerItems(&gleich, sbt_preis, true), 1);
    EXPECT_EQ(SortSteuerItems(&gleich, sbt_preis, false), 0);
    EXPECT_EQ(SortSteuerItems(nullptr, sbt_preis, false), 0);
}

// The sort gives the exchange sort's order and count on lists with many equal keys, for every key
// and both directions (the reference is the exchange sort itself).
TEST(ItemLists, SortMatchesTheExchangeSort)
{
    const auto vor = [](const TSteuerItem& a, const TSteuerItem& b, TSteuerItemSort key, bool auf) {
        const auto ord = [auf](auto x, auto y) { return auf ? y > x : !(y > x); };
        switch (key) {
        case sbt_name: {
            const int c = QString::localeAwareCompare(b.kategoriename, a.kategoriename);
            return auf ? c > 0 : !(c > 0);
        }
        case sbt_datum: return ord(a.buchungstag, b.buchungstag);
        case sbt_preis: return ord(a.betrag, b.betrag);
        case sbt_relevanz: return ord(a.steuerrelevanz, b.steuerrelevanz);
        case sbt_ansetzbar: return ord(a.ansetzbar, b.ansetzbar);
        case sbt_abschreibung: return ord(a.abschreibungbetrag, b.abschreibungbetrag);
        case sbt_dbid: return ord(a.dbid, b.dbid);
        case sbt_kategorie: return ord(a.kategorieid, b.kategorieid);
        case sbt_pxkategorie: return ord(a.pxid, b.pxid);
        }
        return true;
    };
    for (const int n : {2, 3, 17, 64, 101}) {
        TSteuerItemList list;
        for (int i = 0; i < n; ++i) {
            TSteuerItem it;
            it.dbid = i + 1; // tells equal items apart
            it.kategorieid = 301 + (i * 7) % 3;
            it.pxid = (i * 13) % 5;
            it.steuerrelevanz = std::uint8_t(i % 3);
            it.betrag = double((i * 31) % 7);
            it.buchungstag = 40000 + (i * 11) % 4;
            it.ansetzbar = (i * 5) % 6 / 2.0;
            it.abschreibungbetrag = (i * 3) % 4;
            it.SetKategorieName(QStringList{QStringLiteral("Äpfel"), QStringLiteral("apfel"), QStringLiteral("Birne"),
                                            QStringLiteral("Zange")}[(i * 17) % 4]);
            list.append(it);
        }
        for (int k = sbt_name; k <= sbt_pxkategorie; ++k)
            for (const bool auf : {true, false}) {
                SCOPED_TRACE(testing::Message() << n << " items, key " << k << (auf ? " up" : " down"));
                TSteuerItemList ref = list, neu = list;
                int tausch = 0;
                for (qsizetype end = ref.size() - 1; end > 0; --end)
                    for (qsizetype i = 0; i < end; ++i)
                        if (!vor(ref[i], ref[i + 1], TSteuerItemSort(k), auf)) {
                            ref.swapItemsAt(i, i + 1);
                            ++tausch;
                        }
                EXPECT_EQ(SortSteuerItems(&neu, TSteuerItemSort(k), auf), tausch);
                QList<int> a, b;
                for (qsizetype i = 0; i < ref.size(); ++i) {
                    a << ref[i].dbid;
                    b << neu[i].dbid;
                }
                EXPECT_EQ(b, a);
            }
    }
}

} // namespace
} // namespace px::taxview
