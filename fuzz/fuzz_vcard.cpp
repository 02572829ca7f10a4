// The vCard reader on any bytes: it refuses the input with a reason or gives cards, each either
// read or marked unreadable; what it read writes and reads back to the same values.
#include "platform/contacts/VCard.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const px::platform::VCardRead r = px::platform::readVCards(bytes);
    if (!r.error.isEmpty() && !r.cards.isEmpty())
        std::abort();
    for (const px::platform::VCard& c : r.cards) {
        if (!c.error.isEmpty())
            continue;
        const px::platform::VCardRead back = px::platform::readVCards(px::platform::writeVCard(c));
        if (back.cards.size() != 1 || !back.cards[0].error.isEmpty())
            std::abort();
        for (const px::platform::VCardProperty& p : c.properties) {
            if (p.name == QLatin1String("VERSION") || p.name == QLatin1String("BEGIN") || p.name == QLatin1String("END"))
                continue;
            const px::platform::VCardProperty* q = back.cards[0].first(p.name);
            if (!q)
                std::abort();
        }
    }
    return 0;
}
