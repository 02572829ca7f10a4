#include "controls/set/uVeltrumHtml.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace px::controls;

TEST(MiniHtml, KnownTagsAreRebuiltEverythingElseEscaped)
{
    struct Case {
        const char* name;
        QString in;
        QString out;
    } cases[] = {
        {"bold and break", "<B>Konto</B><BR>Text", "<b>Konto</b><br>Text"},
        {"outside tag escaped", "Name <script>x()</script>", "Name &lt;script&gt;x()&lt;/script&gt;"},
        {"stray brackets and ampersand", "a < b & c > d", "a &lt; b &amp; c &gt; d"},
        {"entities kept", "1&nbsp;&euro; &#228;", "1&nbsp;&euro; &#228;"},
        {"font colour checked", "<FONT color=\"clRed\" size=\"2\">x</FONT>", "<font color=\"#FF0000\" size=\"2\">x</font>"},
        {"font colour injection dropped", "<FONT color=\"red\" onload=\"x\">x</FONT>", "<font color=\"#FF0000\">x</font>"},
        {"bad colour left out", "<font color=\"javascript:x\">y</font>", "<font>y</font>"},
        {"anchor href escaped", "<A HREF=\"a&quot;><b\">k</a>", "<a href=\"a&amp;quot;&gt;&lt;b\">k</a>"},
        {"anchor single quotes", "<a href='programmbefehl_1'>k</a>", "<a href=\"programmbefehl_1\">k</a>"},
        {"indent becomes blanks", "<IND x=\"8\">z", QString(2, QChar(0xA0)) + "z"},
        {"image without source left out", "<IMG src=\"idx:3\" align=\"middle\">t", "t"},
        {"quote in text", "sagt \"hallo\"", "sagt &quot;hallo&quot;"},
        {"line breaks dropped", "a\r\nb", "ab"},
        {"unterminated tag", "<b x=\"1", "&lt;b x=&quot;1"},
        {"unquoted value ends before the next tag", "<font size=2<b>x", "&lt;font size=2<b>x"},
        {"unquoted value", "<font size=3 color=clblue>x", "<font color=\"#0000FF\" size=\"3\">x"},
        {"self-closing break", "a<br />b", "a<br>b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MiniHtmlToRichText(c.in), c.out);
    }
}

TEST(MiniHtml, BrokenTagsInBulkAreReadInLinearTime)
{
    // Each of these took minutes or hours at this size when every '<' re-read the rest of the text.
    const struct {
        const char* unit;
        const char* out;
    } cases[] = {
        {"<a x=", "&lt;a x="},
        {"<a x=\"", "&lt;a x=&quot;"},
        {"<a x='", "&lt;a x='"},
        {"<b ", "&lt;b "},
        {"&#", "&amp;#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const int times = 400000 / int(std::strlen(c.unit));
        EXPECT_EQ(MiniHtmlToRichText(QString::fromLatin1(c.unit).repeated(times)), QString::fromLatin1(c.out).repeated(times));
    }
}

TEST(MiniHtml, ImageIndexThroughSource)
{
    auto src = [](int i) { return i == 2 ? QStringLiteral("/icons/2.png\"x") : QString(); };
    EXPECT_EQ(MiniHtmlToRichText("<IMG src=\"idx:2\">", src),
              "<img src=\"/icons/2.png&quot;x\" style=\"vertical-align: middle\">");
    EXPECT_EQ(MiniHtmlToRichText("<IMG src=\"idx:-1\">", src), "");
    EXPECT_EQ(MiniHtmlToRichText("<IMG src=\"file:/etc/passwd\">", src), "");
}

TEST(AnchorRouting, OnlyWebAndMailOpenCommandsOnlyFromBuiltInText)
{
    struct Case {
        const char* anchor;
        bool autoShell;
        bool builtIn;
        AnchorRoute route;
    } cases[] = {
        {"https://www.example.org/", true, true, AnchorRoute::OpenExternal},
        {"http://example.org/x?y=1", true, false, AnchorRoute::OpenExternal},
        {"mailto:info@example.org", true, true, AnchorRoute::OpenExternal},
        {"https://www.example.org/", false, true, AnchorRoute::RaiseEvent},
        {"programmbefehl_mUeberweisung", true, true, AnchorRoute::RaiseEvent},
        {"programmbefehl_mUeberweisung", true, false, AnchorRoute::Ignore},
        {"file:///etc/passwd", true, true, AnchorRoute::RaiseEvent},
        {"file:///etc/passwd", true, false, AnchorRoute::Ignore},
        {"/usr/bin/xterm", true, false, AnchorRoute::Ignore},
        {"javascript:alert(1)", true, false, AnchorRoute::Ignore},
        {"http:///nohost", true, false, AnchorRoute::Ignore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        EXPECT_EQ(RouteAnchor(c.anchor, c.autoShell, c.builtIn, true), c.route);
    }
    EXPECT_EQ(RouteAnchor("programmbefehl_x", true, true, false), AnchorRoute::Ignore);
    EXPECT_TRUE(IsProgramCommand("programmbefehl_42"));
}
