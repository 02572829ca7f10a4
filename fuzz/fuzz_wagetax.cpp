// The wage-tax request on any bytes: always an answer document, never a crash.
#include "wagetax/GehaltXml.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray answer = px::wagetax::answerRequest(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!answer.startsWith("<?xml") || !answer.contains("<ERGEBNIS>RC_"))
        std::abort();
    return 0;
}
