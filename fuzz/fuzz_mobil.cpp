// The handheld transactions file of both kinds on any bytes: records and the unfinished rest,
// written back, read as as many records.
#include "exchange/mobile/uMobilSync.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int kind : {1, 2}) {
        const px::exchange::TMobilDatei d = px::exchange::LiesMobilTransaktionen(kind, bytes);
        const px::exchange::TMobilDatei zurueck =
            px::exchange::LiesMobilTransaktionen(kind, px::exchange::SchreibeMobilTransaktionen(kind, d.saetze, d.rest));
        if (zurueck.saetze.size() != d.saetze.size())
            std::abort();
    }
    return 0;
}
