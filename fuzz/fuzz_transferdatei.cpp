// The quick-entry transfer file reader on any bytes; what it accepts writes back stably.
#include "documents/quickentry/uTransferDatei.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    px::documents::TTransferDaten d;
    QString fehler;
    if (!px::documents::TransferLesen(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), d, fehler))
        return 0;
    const QByteArray einmal = px::documents::TransferSchreiben(d);
    px::documents::TTransferDaten w;
    if (!px::documents::TransferLesen(einmal, w, fehler) || px::documents::TransferSchreiben(w) != einmal)
        std::abort();
    return 0;
}
