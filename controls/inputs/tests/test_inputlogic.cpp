/*
 * Checks the rules that decide which keys, deletions and pastes an edit field takes, without
 * creating a widget. Each check builds a text with caret and selection through at() and hands it
 * to the number rules or to the character set functions. Key and delete checks answer yes or no,
 * while paste checks return the resulting text, or a null string when the paste is refused. The
 * number rules object keeps its settings between lines, so the order of the checks within a test
 * matters.
 */
#include "controls/inputs/FltInput.h"
#include "controls/inputs/TxtInput.h"

#include <gtest/gtest.h>

using namespace px::controls;

namespace {
// The defaults describe a caret without a selection. With a selection, selStart and selLength
// count characters from the start of the text.
EditState at(const QString& text, int caret, int selStart = 0, int selLength = 0)
{
    return {text, caret, selStart, selLength};
}
} // namespace

TEST(FloatEditRules, ValidTexts)
{
    TFloatEditRules r; // 9 before, 2 after
    // The minus sign uses up one of the nine places: "-12345678" passes and "-123456789" does not.
    // Thousands dots are accepted, while an empty text is not valid.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"-", true},           {"123456789", true},   {"1234567890", false}, {"-12345678", true},
        {"-123456789", false}, {"123456789,12", true}, {"1,123", false},      {"12,", true},
        {",5", true},          {"1.234,5", true},     {"abc", false},        {"", false},
        {"1,2,3", false},      {"--1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(r.IsValidText(c.text), c.valid);
    }
}

TEST(FloatEditRules, KeysDeleteAndPaste)
{
    TFloatEditRules r;
    r.ResetText = TFloatEditRules::ResetTextFor(Standard, 2);
    EXPECT_EQ(r.ResetText, "0,00");
    EXPECT_EQ(TFloatEditRules::ResetTextFor(Standard, 0), "0");
    EXPECT_EQ(TFloatEditRules::ResetTextFor(Null, 2), "0");
    EXPECT_EQ(TFloatEditRules::ResetTextFor(Leer, 2), "");

    EXPECT_FALSE(r.AcceptKey(at("123456789", 9), '1'));   // a tenth digit before the comma
    EXPECT_TRUE(r.AcceptKey(at("123456789", 9), ','));
    EXPECT_FALSE(r.AcceptKey(at("1,23", 4), '4'));        // a third decimal
    // The selected "3" is taken out before the check, so the result is "1,24" and still has two
    // decimals.
    EXPECT_TRUE(r.AcceptKey(at("1,23", 4, 3, 1), '4'));   // replacing one
    EXPECT_TRUE(r.AcceptKey(at("", 0), '-'));
    EXPECT_FALSE(r.AcceptKey(at("5", 1), 'a'));
    EXPECT_FALSE(r.AcceptKey(at("5", 1), '.'));
    EXPECT_TRUE(r.AcceptKey(at("5", 1), QChar(8)));
    // The sign stays forbidden until it is switched on again further down, and the first paste
    // check relies on that.
    r.Negativ = false;
    EXPECT_FALSE(r.AcceptKey(at("", 0), '-'));

    // removing the comma of nine digits and two decimals would leave eleven digits
    EXPECT_FALSE(r.AcceptDelete(at("123456789,12", 9)));
    EXPECT_TRUE(r.AcceptDelete(at("123456789,12", 10)));
    // Deleting the whole text is allowed although IsValidText refuses an empty one.
    EXPECT_TRUE(r.AcceptDelete(at("12,5", 0, 0, 4)));

    // pasting obeys the same characters as typing, the minus sign included
    EXPECT_TRUE(r.PasteResult(at("", 0), "-5").isNull());
    r.Negativ = true;
    EXPECT_EQ(r.PasteResult(at("", 0), "-5"), "-5");
    // The thousands dot is dropped on pasting: "1" followed by "1234" gives "11234".
    EXPECT_EQ(r.PasteResult(at("1", 1), "1.234"), "11234");
    EXPECT_TRUE(r.PasteResult(at("1", 1), "1E3").isNull());
    EXPECT_TRUE(r.PasteResult(at("12345678", 8), "99").isNull());
    EXPECT_EQ(r.PasteResult(at("12345678", 0, 0, 8), "99"), "99");
}

TEST(FloatEditRules, FormatNumber)
{
    TFloatEditRules r;
    EXPECT_EQ(r.FormatNumber("1234,5"), "1.234,50");
    EXPECT_EQ(r.FormatNumber("-"), "0,00");
    EXPECT_EQ(r.FormatNumber("abc"), "0,00");
    EXPECT_EQ(r.FormatNumber("1.234.567,891"), "1.234.567,89");
    r.Nachkomma = 0;
    // Without decimals the comma goes too, and 2,5 is rounded up to 3.
    EXPECT_EQ(r.FormatNumber("2,5"), "3");
}

TEST(TextEditSets, CharacterSets)
{
    struct Case {
        TMainWahl set;
        const char* accepted;
        const char* refused;
    } cases[] = {
        {Upperchars, "AZÄÖÜ", "aä1 ß"},
        {Lowerchars, "azäöü", "AÄ1 ß"},
        {Numeric, "0123456789", "a -,"},
        {Telefon, "0711/123-45 *", "a+#(."},
        {Banking, "az09@{}€ßÄ ~", "\"'`|\t"},
        {All, "\"'`|@€ÿ ", "\t\n\u0100\u20AD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.set));
        // The literals hold umlauts and the euro sign, so they are decoded as UTF-8 to compare
        // whole characters, not bytes.
        for (QChar ch : QString::fromUtf8(c.accepted))
            EXPECT_TRUE(InZeichenmenge(c.set, ch)) << QString(ch).toStdString();
        for (QChar ch : QString::fromUtf8(c.refused))
            EXPECT_FALSE(InZeichenmenge(c.set, ch)) << QString(ch).toStdString();
    }
    EXPECT_TRUE(IsAllowedText(Numeric, ""));
}

TEST(TextEditSets, LengthAndPaste)
{
    EXPECT_FALSE(TextEditAcceptKey(All, 5, at("abcde", 5), 'f'));
    EXPECT_TRUE(TextEditAcceptKey(All, 5, at("abcde", 5, 1, 1), 'f'));
    EXPECT_TRUE(TextEditAcceptKey(All, 5, at("abcde", 5), QChar(8)));
    EXPECT_EQ(TextEditPasteResult(All, 5, at("abcde", 3, 1, 3), "xyz"), "axyze");
    // Two of five characters are replaced by three, which makes six. The paste is refused as a
    // whole, not cut to five.
    EXPECT_TRUE(TextEditPasteResult(All, 5, at("abcde", 3, 1, 2), "xyz").isNull());
    // one character outside the set refuses the whole paste, also over a selection of equal length
    EXPECT_TRUE(TextEditPasteResult(Numeric, 10, at("123", 0, 0, 3), "4a6").isNull());
    EXPECT_EQ(TextEditPasteResult(Numeric, 10, at("123", 0, 0, 3), "456"), "456");
}
