// The category tree file reader on any file content; what it accepts writes back stably.
#include "bookings/categories/uBaumDatei.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<px::bookings::TBaumDatei> gelesen = px::bookings::LeseBaumDatei(bytes);
    if (!gelesen)
        return 0;
    // One pass normalises (trimmed names, undefined bytes); after it the file must stay the same.
    const QByteArray einmal = px::bookings::SchreibeBaumDatei(*gelesen);
    const std::optional<px::bookings::TBaumDatei> wieder = px::bookings::LeseBaumDatei(einmal);
    if (!wieder || px::bookings::SchreibeBaumDatei(*wieder) != einmal)
        std::abort();
    return 0;
}
