// The order document another program hands over on the session bus: refused or read, never a crash.
#include "shell/automation/uAuftraege.h"

#include "FuzzApp.h"

#include <cstdint>
#include <cstdlib>

PX_FUZZ_APP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString xml = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const px::shell::TAuftraege auftraege(xml);
        for (const px::shell::TAuftrag& a : auftraege.Auftraege()) {
            a.Pruefe();
            a.Zweck();
            a.Waehrung();
            a.Textschluessel();
        }
    } catch (const px::shell::EAuftragException&) {
    }
    return 0;
}
