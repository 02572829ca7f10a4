// The MT940 reader on any bytes: it refuses with a reason or gives statements, and the mapping of
// what it read stays within the purpose lines the record has.
#include "exchange/mt940/uMT940.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const px::exchange::TMT940Datei d = px::exchange::LiesMT940(bytes);
    if (d.auszuege.isEmpty() == d.fehler.isEmpty())
        std::abort();
    px::tKeyValueBearbeitung rec;
    px::exchange::TAccountMovement::Uebernehmen(d, rec);
    if (!d.auszuege.isEmpty() && rec.GetInteger(QStringLiteral("AnzahlUmsaetze")) != d.Umsatzzahl())
        std::abort();
    if (rec.KeyExistsIdx(QStringLiteral("VZweck14"), 2))
        std::abort();
    return 0;
}
