// The quick-entry transfer file reader on any bytes; what it accepts writes back stably.
#include "documents/quickentry/uTransferDatei.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    px::documents::TTransferDaten d, x;
    QString fehler;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool gelesen = px::documents::TransferLesen(bytes, d, fehler);
    // The fast reader and the XML reader judge every file alike.
    if (gelesen != px::documents::TransferLesenXml(bytes, x, fehler) ||
        (gelesen && px::documents::TransferSchreiben(d) != px::documents::TransferSchreiben(x)))
        std::abort();
    if (!gelesen)
        return 0;
    const QByteArray einmal = px::documents::TransferSchreiben(d);
    px::documents::TTransferDaten w;
    if (!px::documents::TransferLesen(einmal, w, fehler) || px::documents::TransferSchreiben(w) != einmal)
        std::abort();
    return 0;
}
