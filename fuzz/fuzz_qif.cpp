// The QIF reader on any file content: it refuses with a reason or gives records whose split parts
// follow their head.
#include "exchange/qif/uImportWriteQIF.h"
#include "exchange/tablecapture/uHTMLTable.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    px::exchange::TQifLeser l;
    l.frage = [](const QStringList&) { return 1; };
    const std::optional<px::exchange::TQifDatei> d = l.Lies(px::exchange::THTMLTable::DecodeCsv(bytes));
    if (!d) {
        if (l.Fehler().isEmpty())
            std::abort();
        return 0;
    }
    for (qsizetype i = 0; i < d->saetze.size(); ++i) {
        const px::exchange::TQifSatz& s = d->saetze[i];
        const bool teil = s.art == 24 && s.kategorie != QLatin1String("1");
        if (teil && (i == 0 || d->saetze[i - 1].nummer != s.nummer))
            std::abort();
    }
    return 0;
}
