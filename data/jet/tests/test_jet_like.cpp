/*
 * Checks jet::JetLike, which compares a whole text with a wildcard pattern, ignoring case. A table
 * of pattern, text and expected result runs through one loop, and each row stands alone. A second
 * test feeds it patterns with many stars, where the cost of a mismatch matters more than the
 * result.
 */
#include "data/jet/uJetFunctions.h"

#include <gtest/gtest.h>

using namespace px;

TEST(JetLike, MatchesJetWildcardsClassesAndEscapes)
{
    const struct {
        const char* pattern;
        const char* text;
        bool want;
        // Rows that leave this out get 0, which the loop turns into a null QChar, meaning no
        // escape. With '!' the pattern "100!%" takes the % literally, so "1000" no longer matches.
        char escape = 0;
    } cases[] = {
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"%", "abc", true},
        {"a*", "abc", true},
        {"*c", "abc", true},
        {"*b", "abc", false},
        {"a**c", "abc", true},
        {"*ab*c", "xabyabzc", true},
        {"*ab*c", "xabyabzd", false},
        {"a*b*c", "aXbYbZc", true},
        {"*a*a*b", "aaaaab", true},
        {"*a*a*b", "ab", false},
        {"?", "", false},
        {"a?c", "abc", true},
        {"a_c", "abc", true},
        {"a?c", "ac", false},
        {"*?", "", false},
        {"*?", "x", true},
        {"A#", "A1", true},
        {"A#", "AB", false},
        {"*#*", "Konto 7", true},
        {"[a-c]", "b", true},
        {"[a-c]", "d", false},
        {"[!a-c]", "d", true},
        {"[!a-c]", "b", false},
        {"[abc]x", "cx", true},
        {"*[0-9]", "Rate 3", true},
        {"*[0-9]", "Rate 3a", false},
        {"5[*]", "5*", true},
        {"5[*]", "50", false},
        {"[]]", "]", true},
        {"a[b", "ab", true},               // an unclosed class runs to the end
        {"Mü*", "MÜLLER", true},           // case folding covers umlauts
        {"ÄRGER", "ärger", true},
        {"M?ller", "Müller", true},
        {"Mu*", "Müller", false},
        {"100!%", "100%", true, '!'},
        {"100!%", "1000", false, '!'},
        {"*!*", "Stern*", true, '!'},
        {"*!*", "Stern", false, '!'},
        {"a!", "a!", true, '!'},           // an escape at the end stands for itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.text);
        // Decoding from UTF-8 makes ü a single QChar, so the one ? in "M?ller" can cover it.
        EXPECT_EQ(jet::JetLike(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text),
                               c.escape ? QChar(QLatin1Char(c.escape)) : QChar()),
                  c.want);
    }
}

TEST(JetLike, ManyStarsAgainstALongTextFinish)
{
    // The search behind a star used to try every split again for each later star.
    const QString text(60, QLatin1Char('a'));
    // There is no b to find, so trying every split would mean about 2.5 billion ways to place the
    // eight a's among 60.
    EXPECT_FALSE(jet::JetLike(QStringLiteral("*a*a*a*a*a*a*a*a*b"), text));
    EXPECT_TRUE(jet::JetLike(QStringLiteral("*a*a*a*a*a*a*a*a*a"), text));
    // [!a] fails at every position, and the ? before it gives no fixed character to search for.
    EXPECT_FALSE(jet::JetLike(QString(30, QLatin1Char('*')) + QStringLiteral("?[!a]"), QString(5000, QLatin1Char('a'))));
}
