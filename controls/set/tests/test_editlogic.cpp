#include "controls/set/uEditLogic.h"

#include <gtest/gtest.h>

using namespace px::controls;

TEST(EditLogic, TextToFloatReadsTheDecimalCommaOnly)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1234,5", 1234.5}, {"-3", -3.0}, {"+2,25", 2.25}, {",5", 0.5}, {"7,", 7.0}, {" 12 ", 12.0},
        {"1,5E2", 150.0},   {"1.234", std::nullopt}, {"1.234,5", std::nullopt}, {"abc", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt}, {",", std::nullopt}, {"1,2,3", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToFloat(c.text), c.value);
    }
    EXPECT_EQ(TextToInt(" -42 "), -42);
    EXPECT_EQ(TextToInt("4,2"), std::nullopt);
    EXPECT_EQ(TextToInt("99999999999"), std::nullopt);
}

TEST(EditLogic, DisplayFormats)
{
    struct Case {
        double value;
        const char* format;
        const char* shown;
        const char* editing;
    } cases[] = {
        {1234.5, "0,000.00 €", "1.234,50 €", "1234,5"},
        {-3, "0.00;(0.00)", "(3,00)", "-3"},
        {3, "0.00;(0.00)", "3,00", "3"},
        {-1234.5, "0,000.00 €", "-1.234,50 €", "-1234,5"},
        {1234567, "0,000", "1.234.567", "1234567"},
        {1234.567, "0.00", "1234,57", "1234,57"},
        {2.345, "0,000.00", "2,35", "2,35"},
        {0, "0,000.00 €", "0,00 €", "0"},
        {12.5, "0,000.0", "12,5", "12,5"},
        {1.5, "0,000.0 km", "1,5 km", "1,5"},
        {7.25, "0,000.00 %", "7,25 %", "7,25"},
        {-0.001, "0,000.00", "0,00", "0"},
        {42.4, "", "42", "42"},
        // The correction booking's amount: a leading comma groups, the minus section keeps its sign.
        {0, ",0.00;-,0.00", "0,00", "0"},
        {1234.5, ",0.00;-,0.00", "1.234,50", "1234,5"},
        {-1234.5, ",0.00;-,0.00", "-1.234,50", "-1234,5"},
        {12.5, "#,##0.00 €", "12,50 €", "12,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
        EXPECT_EQ(FormatDisplayValue(c.value, c.format), QString::fromUtf8(c.shown));
        EXPECT_EQ(FormatEditValue(c.value, c.format), QString::fromUtf8(c.editing));
    }
    const auto f = ParseDisplayFormat("0.00;(0.00)", -1);
    EXPECT_FALSE(f.sign);
    EXPECT_EQ(f.section, "(0.00)");
    EXPECT_EQ(f.decimals, 2);
    EXPECT_FALSE(f.grouping);
}

TEST(EditLogic, ShortKeyDates)
{
    const QDate today(2024, 4, 10); // April has 30 days
    struct Case {
        const char* text;
        QDate date;
    } cases[] = {
        {"g", QDate(2024, 4, 9)},  {"G", QDate(2024, 4, 9)},   {"h", today},
        {"H", today},              {"m", QDate(2024, 4, 11)},  {"x", QDate()},
        {"+7", QDate(2024, 4, 17)}, {"-14", QDate(2024, 3, 27)}, {"+", QDate()},
        {"+3a", QDate()},          {"5.", QDate(2024, 4, 5)},  {"24.12.", QDate(2024, 12, 24)},
        {"5.3.", QDate(2024, 3, 5)}, {"5.3", QDate()},         {"31.", QDate()},
        {"30.", QDate(2024, 4, 30)}, {"5.13.", QDate()},       {".", QDate()},
        {"0.", QDate()},           {"..", QDate()},            {"5..", QDate()},
        {"a.", QDate()},           {"5.3.2024", QDate()},      {"5.3..", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = ShortKeyDate(c.text, today);
        EXPECT_EQ(d.value_or(QDate()), c.date);
    }
}

TEST(EditLogic, DateConversion)
{
    const QDate today(2024, 4, 10);
    EXPECT_EQ(TextToDate("05.03.2023", today), QDate(2023, 3, 5));
    EXPECT_EQ(TextToDate("5.3.23", today), QDate(2023, 3, 5));
    EXPECT_EQ(TextToDate("5.3", today), QDate(2024, 3, 5));
    EXPECT_EQ(TextToDate("31.4.2024", today), std::nullopt);
    EXPECT_EQ(TextToDate("h", today), std::nullopt);
}

TEST(EditLogic, TabStripMapsVisibleTabsToPages)
{
    const QList<bool> visible{true, false, true};
    EXPECT_EQ(PageForTab(visible, 0), 0);
    EXPECT_EQ(PageForTab(visible, 1), 2);
    EXPECT_EQ(PageForTab(visible, 2), -1);
    EXPECT_EQ(TabForPage(visible, 2), 1);
    EXPECT_EQ(TabForPage(visible, 1), -1);
}

TEST(EditLogic, GridRowColours)
{
    EXPECT_EQ(GridRowColor(0, false), QColor(0xE3, 0xEA, 0xF3));
    EXPECT_EQ(GridRowColor(1, false), QColor(Qt::white));
    EXPECT_EQ(GridRowColor(1, true), QColor(0xC0, 0xC0, 0xC0));
}
