/*
 * Checks that XML is refused once it passes a depth or size limit, and that element text with
 * nested children is read up to a given depth. The limit check runs on both QString and UTF-8
 * input and must give the same verdict, with a reason text exactly when it refuses.
 */
#include "base/XmlLimits.h"

#include <gtest/gtest.h>

using namespace px;

namespace {

QString Nested(int depth, const QString& inner = QStringLiteral("x"))
{
    return QStringLiteral("<a>").repeated(depth) + inner + QStringLiteral("</a>").repeated(depth);
}

} // namespace

TEST(XmlLimits, RefusesPastEachLimit)
{
    // Four levels and 40 characters. Padding with blanks after the root element reaches 40 or 41
    // without adding depth, and the 13 unclosed tags take 39, so depth alone decides there.
    const TXmlLimits limits{4, 40};
    const struct {
        const char* name;
        QString xml;
        TXmlCheck expected;
    } cases[] = {
        {"at both limits", QStringLiteral("<a><a><a><a>x</a></a></a></a>").leftJustified(40, QLatin1Char(' ')), TXmlCheck::Ok},
        {"one level too deep", Nested(5), TXmlCheck::TooDeep},
        {"one character too large", QStringLiteral("<a>x</a>").leftJustified(41, QLatin1Char(' ')), TXmlCheck::TooLarge},
        {"deep and never closed", QStringLiteral("<a>").repeated(13), TXmlCheck::TooDeep},
        {"broken", QStringLiteral("<a><b></a>"), TXmlCheck::Broken},
        {"undeclared entity", QStringLiteral("<a>&x;</a>"), TXmlCheck::Broken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        EXPECT_EQ(CheckXmlLimits(c.xml, limits, &why), c.expected);
        EXPECT_EQ(CheckXmlLimits(c.xml.toUtf8(), limits), c.expected);
        EXPECT_EQ(why.isEmpty(), c.expected == TXmlCheck::Ok) << why.toStdString();
    }
}

TEST(XmlLimits, ElementTextWithChildrenWithoutRecursion)
{
    QXmlStreamReader r(QStringLiteral("<r><m>a<b>b<i>c</i></b>&amp;d</m><n>e</n></r>"));
    // The first call enters "r", the second "m"; the text is read from the element the reader
    // stands on.
    r.readNextStartElement();
    r.readNextStartElement();
    QString text;
    ASSERT_TRUE(ReadElementText(r, text, 3));
    EXPECT_EQ(text, QStringLiteral("abc&d"));
    // The reader must stop on the end of "m", so that a caller can go on with "n".
    EXPECT_TRUE(r.isEndElement());
    EXPECT_EQ(r.name(), QStringLiteral("m"));

    // A hundred thousand levels: refused at the limit, without exhausting the stack.
    const QString deep = QStringLiteral("<r>") + Nested(100000) + QStringLiteral("</r>");
    QXmlStreamReader d(deep);
    d.readNextStartElement();
    d.readNextStartElement();
    // Filled beforehand to show that a refused read leaves the caller's text untouched.
    text = QStringLiteral("vorher");
    EXPECT_FALSE(ReadElementText(d, text, 64));
    EXPECT_EQ(text, QStringLiteral("vorher"));
    EXPECT_EQ(CheckXmlLimits(deep, TXmlLimits{}), TXmlCheck::TooDeep);
}
