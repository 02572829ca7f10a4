// The evaluation's data without a database: the category tree's sums, the models under Qt's model
// tester, the exact restriction of the lower grid and the record limit's narrowing chain.
#include "reports/evaluation/uAuswertungDaten.h"
#include "reports/evaluation/uAuswertungModelle.h"

#include "base/NumberDate.h"

#include <QAbstractItemModelTester>
#include <QDate>
#include <gtest/gtest.h>

using namespace px::reports;

namespace {

// Tree 1: A > A1 > A1a, B > B1 (B1 unused).
QList<TKategorieQuelle> Kategorien()
{
    // Each entry is id, parent id and name, with -1 for a category at the top. Three levels show
    // whether a sum climbs more than one step.
    return {{10, -1, "A"}, {11, 10, "A1"}, {12, 11, "A1a"}, {20, -1, "B"}, {21, 20, "B1"}};
}

TErgebnis Ergebnis(const QList<std::pair<int, double>>& zeilen)
{
    TErgebnis e;
    e.spalten = {"KategorieID1", "SortierID", "Kategorie1", "SumBetragEUR", "Einnahmen", "Ausgaben"};
    // Values follow the order of spalten, so the two lists must change together. A negative amount
    // lands in Ausgaben without its sign: -20.0 gives Einnahmen 0.0 and Ausgaben 20.0.
    for (const auto& [id, betrag] : zeilen)
        e.zeilen.push_back({id, -1, QString(), betrag, betrag > 0 ? betrag : 0.0, betrag < 0 ? -betrag : 0.0});
    return e;
}

// Returns a reference into d, so d has to outlive the use of it. Index is negative for an id
// without a node.
const TKategorieKnoten& K(const TKategorieBaumDaten& d, int id)
{
    const int i = d.Index(id);
    EXPECT_GE(i, 0) << id;
    return d.knoten[size_t(i)];
}

TEST(KategorieBaum, RollUpOnAndOffAgainstTheFooters)
{
    // Sums are kept in cents. With roll-up A shows -500 - 1000 - 2000 = -3500 and A1 shows -3000;
    // without it each node shows its own amount. Id 0 stands for bookings without a category and
    // adds its 150 to the grand total alone: -3500 + 150 = -3350.
    const TErgebnis e = Ergebnis({{10, -5.0}, {11, -10.0}, {12, -20.0}, {0, 1.5}});
    for (bool auf : {false, true}) {
        SCOPED_TRACE(auf);
        const TKategorieBaumDaten d = BaueKategorieBaum(Kategorien(), e, 1, true, auf, false);
        EXPECT_EQ(K(d, 10).zeigeSumme, auf ? -3500 : -500);
        EXPECT_EQ(K(d, 11).zeigeSumme, auf ? -3000 : -1000);
        EXPECT_EQ(K(d, 12).zeigeSumme, -2000);
        EXPECT_EQ(K(d, 10).zeigeAusgaben, auf ? 3500 : 500);
        // The group footer is always the rolled-up sum; the grand total counts own values once.
        EXPECT_EQ(d.FussSumme(d.Index(10)), -3500);
        EXPECT_EQ(d.FussSumme(d.Index(11)), -3000);
        EXPECT_EQ(d.gesamtSumme, -3350);
        EXPECT_EQ(d.gesamtEinnahmen, 150);
        EXPECT_EQ(K(d, 12).ebene, 2);
        EXPECT_EQ(K(d, 0).name, QStringLiteral("Keine"));
    }
}

TEST(KategorieBaum, OnlyUsedCategoriesKeepParents)
{
    // Only A1a is booked. A1 and A must stay, or it would have no path to the top, while B1 goes.
    // The false for the fourth argument leaves out the "Keine" node.
    const TKategorieBaumDaten d = BaueKategorieBaum(Kategorien(), Ergebnis({{12, -20.0}}), 1, false, false, true);
    EXPECT_GE(d.Index(20), 0); // parent without bookings, but with children
    EXPECT_LT(d.Index(21), 0); // leaf without bookings
    EXPECT_GE(d.Index(12), 0);
    EXPECT_LT(d.Index(0), 0);
}

TEST(KategorieBaum, KeineOnlyInTreeOne)
{
    // An empty list means no restriction, so "Keine" is shown; otherwise the list must hold the id
    // 0 itself. "(105)" contains the digit but not the id and gives no row.
    struct Fall {
        int baum;
        const char* liste;
        bool keine;
    } faelle[] = {{1, "", true}, {1, "(0,105)", true}, {1, "(105)", false}, {2, "", false}, {2, "(0,105)", false}};
    for (const Fall& f : faelle)
        EXPECT_EQ(KeineZeile(f.baum, QString::fromLatin1(f.liste)), f.keine) << f.baum << " " << f.liste;
}

TEST(KategorieBaum, ModelUnderTesterWithFootersAndTotal)
{
    TKategorieBaumModell m;
    // The tester checks the model's signals as they come, so it is attached before the first
    // Setze. With Fatal a broken model rule ends the test program at that point.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.Setze(BaueKategorieBaum(Kategorien(), Ergebnis({{10, -5.0}, {11, -10.0}, {12, -20.0}}), 1, true, false, false));
    // Top: A, B, Keine, the grand total.
    ASSERT_EQ(m.rowCount(), 4);
    const QModelIndex a = m.IndexVon(10);
    ASSERT_TRUE(a.isValid());
    EXPECT_EQ(m.data(a.siblingAtColumn(1), Qt::DisplayRole).toString(), QStringLiteral("-5,00"));
    // A holds A1 and its footer.
    ASSERT_EQ(m.rowCount(a), 2);
    // The footer is the last child, after A1. It shows the rolled-up -35,00 although roll-up is
    // off here and A itself shows -5,00.
    const QModelIndex fuss = m.index(1, 0, a);
    EXPECT_TRUE(m.data(fuss, TKategorieBaumModell::FussRole).toBool());
    EXPECT_EQ(m.data(m.index(1, 1, a), Qt::DisplayRole).toString(), QStringLiteral("-35,00"));
    EXPECT_EQ(m.data(m.index(3, 1), Qt::DisplayRole).toString(), QStringLiteral("-35,00"));
    EXPECT_EQ(m.data(m.IndexVon(12), TKategorieBaumModell::KategorieRole).toInt(), 12);
    m.Setze(BaueKategorieBaum(Kategorien(), Ergebnis({}), 2, false, true, true));
}

TEST(KategorieBaum, SiblingsInTheReportsSortOrder)
{
    const QList<TKategorieQuelle> k = {{20, -1, "Wohnen"}, {21, 20, "Miete"}, {22, 20, "Heizung"}, {10, -1, "Auto"}, {11, 10, "Ärzte"}};
    const auto namen = [](const TKategorieBaumDaten& d, int index) {
        QStringList n;
        for (int i : d.Kinder(index))
            n << d.knoten[size_t(i)].name;
        return n.join(QLatin1Char('|'));
    };
    for (const auto& [code, oben, wohnen] : std::vector<std::tuple<int, QString, QString>>{
             {0, "Wohnen|Auto", "Miete|Heizung"}, {1, "Auto|Wohnen", "Heizung|Miete"}, {2, "Wohnen|Auto", "Miete|Heizung"}}) {
        // Built anew for each code, so that each sort starts from the order of the list k. Code 0
        // keeps that order, 1 sorts by name upwards and 2 downwards.
        TKategorieBaumDaten d = BaueKategorieBaum(k, Ergebnis({{21, -100.0}}), 1, false, true, false);
        SortiereKategorieBaum(d, code);
        EXPECT_EQ(namen(d, -1), oben) << code;
        EXPECT_EQ(namen(d, d.Index(20)), wohnen) << code;
        // Sorting moves nodes, not sums.
        EXPECT_EQ(d.knoten[size_t(d.Index(20))].zeigeSumme, -10000) << code;
    }
}

TEST(ErgebnisModell, ExactRestrictionReplacesThePreviousOne)
{
    TErgebnis e;
    e.spalten = {"Kategorie1", "Empfaenger", "SumBetragEUR"};
    // The three names differ in one character, and read as a LIKE pattern "Kind%s Zimmer" would
    // match all four rows. An exact comparison finds two rows for the apostrophe and one for the
    // percent sign.
    e.zeilen = {{"Kind's Zimmer", "O'Brien", -10.0}, {"Kind%s Zimmer", "", -20.0}, {"Kind_s Zimmer", "x", -30.0}, {"Kind's Zimmer", "y", -1.0}};
    TErgebnisModell m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.Setze(e, {{"Kategorie1", "Kategorie", TSpaltenArt::Text}, {"Empfaenger", "Empfänger", TSpaltenArt::Text},
                {"SumBetragEUR", "Betrag", TSpaltenArt::Betrag}},
            QStringLiteral("SumBetragEUR"));
    EXPECT_EQ(m.rowCount(), 5); // four rows and the sum
    EXPECT_EQ(m.data(m.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("n/a"));
    m.Einschraenken(QStringLiteral("Kategorie1"), QStringLiteral("Kind's Zimmer"));
    EXPECT_EQ(m.Datenzeilen(), 2);
    EXPECT_EQ(m.SummeCent(), -1100);
    // Applied on top of the restriction before, this one would leave no row; the one row found
    // shows that it works on the whole result again.
    m.Einschraenken(QStringLiteral("Kategorie1"), QStringLiteral("Kind%s Zimmer"));
    EXPECT_EQ(m.Datenzeilen(), 1);
    EXPECT_EQ(m.data(m.index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("-20,00"));
}

TEST(ErgebnisModell, DateGroupHeads)
{
    const double tag = px::toDayNumber(QDate(2006, 3, 5));
    // Horizontal 7 groups by day, 8 by week, 9 by month and 10 by year; code 2 is no date grouping
    // and gives no head. Weeks follow ISO 8601, where the year can differ from the date's: 2
    // January 2010 belongs to week 53 of 2009. An invalid value, a text or day 0 gives an empty
    // head.
    struct Fall {
        int horizontal;
        QVariant wert;
        const char* text;
    } faelle[] = {
        {7, tag, "Werte am 05.03.2006"},
        {8, tag, "Werte in KW 9.2006"},
        {8, px::toDayNumber(QDate(2010, 1, 2)), "Werte in KW 53.2009"},
        {9, tag, "Werte im Monat März 2006"},
        {10, tag, "Werte im Jahr 2006"},
        {9, QVariant(), ""},
        {9, QStringLiteral("kein Datum"), ""},
        {9, 0.0, ""},
        {2, tag, ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(WerteGruppenText(f.horizontal, f.wert), QString::fromUtf8(f.text)) << f.horizontal << f.wert.toString().toStdString();
}

TEST(ErgebnisModell, SortedByTheReportsCodeAndGroupedByMonth)
{
    const auto t = [](int m, int d) { return px::toDayNumber(QDate(2006, m, d)); };
    TErgebnis e;
    e.spalten = {"Datum", "Kategorie1", "SumBetragEUR"};
    e.zeilen = {{t(1, 31), "Miete", -500.0}, {t(1, 31), "Ärzte", -20.0}, {t(2, 28), "Miete", -500.0}, {t(3, 31), "Zinsen", 3.0}};
    TErgebnisModell m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QList<TErgebnisSpalte> sp = {{"Datum", "Datum", TSpaltenArt::Monat}, {"Kategorie1", "Kategorie", TSpaltenArt::Text},
                                       {"SumBetragEUR", "Betrag", TSpaltenArt::Betrag}};
    const auto spalte = [&m](int c) {
        QStringList s;
        for (int r = 0; r < m.rowCount(); ++r)
            s << m.data(m.index(r, c), Qt::DisplayRole).toString();
        return s.join(QLatin1Char('|'));
    };
    // An empty name for the sum column gives no "Summe" row, so the joined text holds the four
    // data rows alone.
    m.Setze(e, sp, QString());
    // "Ärzte" has to come before "Miete": comparing code points would put Ä after Z.
    for (const auto& [code, erwartet] : std::vector<std::pair<int, QString>>{
             {0, "Miete|Ärzte|Miete|Zinsen"}, {1, "Ärzte|Miete|Miete|Zinsen"}, {2, "Zinsen|Miete|Miete|Ärzte"}}) {
        m.Sortieren(QStringLiteral("Kategorie1"), code);
        EXPECT_EQ(spalte(1), erwartet) << code;
    }
    m.Setze(e, sp, QStringLiteral("SumBetragEUR"));
    m.Gruppieren(QStringLiteral("Datum"), [](const QVariant& v) { return WerteGruppenText(9, v); });
    EXPECT_EQ(spalte(0), QStringLiteral("Werte im Monat Januar 2006|01.2006|01.2006|Werte im Monat Februar 2006|02.2006|"
                                        "Werte im Monat März 2006|03.2006|Summe"));
    // Heads stand for no result row; the sum covers the rows only.
    EXPECT_EQ(m.ErgebnisZeile(0), -1);
    EXPECT_EQ(m.ErgebnisZeile(1), 0);
    // Row numbers of the model count the heads: 0 is January's head, 1 and 2 its rows, 3
    // February's head, and 4 is result row 2.
    EXPECT_EQ(m.ErgebnisZeile(4), 2);
    EXPECT_EQ(m.Datenzeilen(), 4);
    EXPECT_EQ(m.SummeCent(), -101700);
    EXPECT_EQ(m.ErsteZeileAmTag(QStringLiteral("Datum"), t(2, 28)), 4);
    EXPECT_EQ(m.ErsteZeileAmTag(QStringLiteral("Datum"), t(2, 27)), -1);
    // A restriction keeps the heads of the groups left.
    m.Einschraenken(QStringLiteral("Kategorie1"), QStringLiteral("Miete"));
    EXPECT_EQ(spalte(0), QStringLiteral("Werte im Monat Januar 2006|01.2006|Werte im Monat Februar 2006|02.2006|Summe"));
}

TEST(RecordLimit, NarrowingChainAsksOnce)
{
    const auto zeilen = [](int n) {
        TErgebnis e;
        e.spalten = {"X"};
        e.zeilen.resize(size_t(n), QVariantList{1});
        return e;
    };
    // Period 4 is narrowed through 3, 2 and 1, period 0 goes to 4 first, and 5 has nothing
    // narrower to read. erwartet is the period the check settles on, gelesen the periods it read
    // again on the way.
    struct Fall {
        const char* name;
        int zeilen, zeitraum;
        bool ja;
        int erwartet, fragen;
        QList<int> gelesen;
    } faelle[] = {
        {"2000 pass", 2000, 4, true, 4, 0, {}},
        {"2001 asks, yes: down to the month", 2001, 4, true, 1, 1, {3, 2, 1}},
        {"2001 asks, no", 2001, 4, false, 4, 1, {}},
        {"all entries go to the year first", 2001, 0, true, 1, 1, {4, 3, 2, 1}},
        {"last month stops at once", 2001, 5, true, 5, 1, {}},
        {"twelve months", 2001, 12, true, 1, 1, {3, 2, 1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TErgebnis e = zeilen(f.zeilen);
        int fragen = 0;
        QList<int> gelesen;
        QString name;
        const int code = CheckRecordLimit(
            e, f.zeitraum,
            [&](const QString& n) {
                // Counts the questions: one yes covers the whole chain, however many periods are
                // read.
                ++fragen;
                name = n;
                return f.ja;
            },
            [&](int z) {
                gelesen << z;
                return zeilen(3000); // still too many: the chain runs to its end
            });
        EXPECT_EQ(code, f.erwartet);
        EXPECT_EQ(fragen, f.fragen);
        EXPECT_EQ(gelesen, f.gelesen);
        if (fragen) {
            EXPECT_EQ(name, ZeitraumName(f.zeitraum));
        }
    }
    EXPECT_EQ(ZeitraumName(4), QStringLiteral("Aktuelles Jahr"));
    EXPECT_EQ(ZeitraumName(99), QStringLiteral("Freier Zeitraum"));
}

} // namespace
