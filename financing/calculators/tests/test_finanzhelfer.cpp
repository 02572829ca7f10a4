/*
 * Direct calls with fixed expectations pin down four helpers: parsing German-formatted numbers,
 * repeated text replacement, position-dependent scrambling and the mapping of cell flags to Qt
 * drawing flags.
 */
#include "financing/calculators/uFinanzHelfer.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace px;

TEST(FinanzHelfer, StrToFloatClean)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"1.234,56", 1234.56}, {"1.234.567", 1234567}, {"0,5", 0.5}, {"-12,75", -12.75}, {" 3 ", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(StrToFloatClean(QString::fromUtf8(c.text)), c.value);
    }
    EXPECT_THROW(StrToFloatClean(QStringLiteral("12a")), std::invalid_argument);
    EXPECT_THROW(StrToFloatClean(QString()), std::invalid_argument);
    // The process locale plays no part.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(StrToFloatClean(QStringLiteral("1.234,56")), 1234.56);
    // The default locale is process-wide, so it is put back for the tests that follow.
    QLocale::setDefault(before);
}

TEST(FinanzHelfer, ReplaceScrambleAndFlags)
{
    // Removing the inner match joins its surroundings into a new match, which must go too, so a
    // single pass is not enough.
    EXPECT_EQ(StrReplaceAll(QStringLiteral("a<BR>b<B<BR>R>c"), QStringLiteral("<BR>"), QString()), QStringLiteral("abc"));
    // A replacement that itself contains the search text leaves the text unchanged; repeating it
    // would never end.
    EXPECT_EQ(StrReplaceAll(QStringLiteral("x<BR>"), QStringLiteral("<BR>"), QStringLiteral("<BR><BR>")),
              QStringLiteral("x<BR>"));
    const QString plain = QStringLiteral("Zinskonditionen 2024");
    const QString scrambled = ScrambleTextByPosition(plain);
    EXPECT_EQ(scrambled.size(), plain.size());
    EXPECT_NE(scrambled, plain);
    // The first character is XORed with 1, turning Z (0x5A) into 0x5B; a second call restores the
    // plain text.
    EXPECT_EQ(scrambled[0].unicode(), u'Z' ^ 1);
    EXPECT_EQ(ScrambleTextByPosition(scrambled), plain);
    EXPECT_EQ(CellFlagsToDrawText(0), int(Qt::TextSingleLine));
    EXPECT_EQ(CellFlagsToDrawText(0x01 | 0x02 | 0x08), int(Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignRight));
    EXPECT_EQ(CellFlagsToDrawText(0x10 | 0x20 | 0x04 | 0xC0), int(Qt::TextSingleLine | Qt::AlignHCenter | Qt::TextDontClip));
}
