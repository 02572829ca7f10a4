#include "base/IdList.h"

#include <gtest/gtest.h>

using namespace px;

TEST(IdList, RemoveId)
{
    struct Case { const char* list; int id; const char* expected; };
    const Case cases[] = {
        {"(12,2)", 2, "(12)"}, {"(2,12)", 2, "(12)"}, {"(2)", 2, ""}, {"(22)", 2, "(22)"},
        {"(1,2,3)", 2, "(1,3)"}, {"(1,22,2)", 2, "(1,22)"}, {"(5,17,3)", 9, "(5,17,3)"}, {"", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(RemoveIdFromList(QString::fromLatin1(c.list), c.id), QString::fromLatin1(c.expected));
    }
}

TEST(IdList, MembershipPositionsAndCounts)
{
    const QString l = QStringLiteral("(5,17,3)");
    EXPECT_TRUE(IdInList(l, 17));
    EXPECT_FALSE(IdInList(l, 1));
    EXPECT_FALSE(IdInList(QStringLiteral("()"), 0));
    EXPECT_FALSE(IdInList(QString(), 0));
    EXPECT_THROW(IdInList(QStringLiteral("(1,x)"), 3), EConvertError);
    EXPECT_EQ(IndexInCommaList(l, 17), 2);
    EXPECT_EQ(IndexInCommaList(l, 5), 1);
    EXPECT_EQ(IndexInCommaList(l, 1), 0);
    EXPECT_EQ(IndexInCommaList(QString(), 1), 0);
    EXPECT_EQ(IndexInListe(l, 3), 3);
    EXPECT_EQ(IndexInListe(l, 1), 5);
    EXPECT_EQ(IndexInListe(l, 4), -1);
    EXPECT_EQ(IndexInListe(l, 0), -1);
    EXPECT_EQ(IndexInListe(QStringLiteral("(5,x)"), 2), -1);
    EXPECT_EQ(CountListenElemente(l), 3);
    EXPECT_EQ(CountListenElemente(QStringLiteral("(4)")), 1);
    EXPECT_EQ(CountListenElemente(QString()), 1);
    QStringList items{QStringLiteral("keep")};
    IdListeToList(l, items);
    EXPECT_EQ(items, QStringList({"keep", "5", "17", "3"}));
}

TEST(IdList, CheckedRows)
{
    struct Case { QList<CheckedRow> rows; bool flagIn; const char* text; bool flagOut; };
    const Case cases[] = {
        {{{1, true}, {2, true}}, false, "", false},     // everything chosen
        {{{1, false}, {2, false}}, false, "()", true},  // nothing chosen
        {{{1, true}, {2, false}, {3, true}}, false, "(1,3)", false},
        {{{1, true}, {2, true}}, true, "(1,2)", false},  // the flag asks for the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool flag = c.flagIn;
        QString text = QStringLiteral("old");
        CheckedIdsToListe(c.rows, flag, text);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(flag, c.flagOut);
    }
}

TEST(IdList, ParsesOnlyNumbersForSql)
{
    QList<int> ids;
    EXPECT_TRUE(ParseIdList(QStringLiteral("(5,17,3)"), ids));
    EXPECT_EQ(ids, QList<int>({5, 17, 3}));
    EXPECT_EQ(FormatIdList(ids), QStringLiteral("(5,17,3)"));
    EXPECT_TRUE(ParseIdList(QString(), ids));
    EXPECT_TRUE(ids.isEmpty());
    for (const char* bad : {"(1);DROP TABLE x", "(1,2) OR 1=1", "(1, 2)", "1,2", "(1,,2)"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseIdList(QString::fromLatin1(bad), ids));
        EXPECT_TRUE(ids.isEmpty());
    }
}
