// The print dialog's page list and the PDF export's panel HTML on any text: both end, the page
// list stays within its cap, and the panel's runs hold no markup of the input but its text.
#include "reports/print/uPdfLayout.h"
#include "reports/print/uSeitenListe.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    px::reports::TSeitenListe liste(300);
    liste.Parse(text);
    int vorher = 0;
    for (int s : liste.Seiten()) {
        if (s < 1 || s > 300 || s <= vorher)
            std::abort();
        vorher = s;
    }
    int seite = 0, n = 0;
    while (liste.Naechste(seite))
        if (++n > 300)
            std::abort();
    for (const px::reports::TPdfAbsatz& a : px::reports::HtmlPanelAbsaetze(text))
        for (const px::reports::TPdfLauf& l : a.laeufe)
            if (l.text.contains(QLatin1Char('\n')))
                std::abort();
    return 0;
}
