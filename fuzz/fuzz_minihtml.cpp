// The mini-HTML converter on any text: linear time (the run's timeout catches a slow input), and
// nothing of the input's own markup survives but the rebuilt tags.
#include "controls/set/uVeltrumHtml.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString out = px::controls::MiniHtmlToRichText(text, [](int i) { return i == 1 ? QStringLiteral("/b.png") : QString(); });
    // Every tag of the output is one the converter writes.
    for (qsizetype i = out.indexOf(QLatin1Char('<')); i >= 0; i = out.indexOf(QLatin1Char('<'), i + 1)) {
        static const char* const kTags[] = {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<s>", "</s>", "<p>", "</p>", "<ul>", "</ul>",
                                            "<ol>", "</ol>", "<li>", "</li>", "<sub>", "</sub>", "<sup>", "</sup>", "<br>", "<hr>",
                                            "<font", "</font>", "<a href=\"", "</a>", "<img src=\"/b.png\""};
        bool known = false;
        for (const char* t : kTags)
            known = known || QStringView(out).mid(i).startsWith(QLatin1String(t));
        if (!known)
            std::abort();
    }
    return 0;
}
