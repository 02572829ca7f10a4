// A downloaded message file of the information centre: refused with "Fehler parsen" or read. No
// database is open, so reading ends in that refusal too once the file is parsed.
#include "shell/info/uInfoCheck.h"

#include "FuzzApp.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

PX_FUZZ_APP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    px::shell::TObjInfoCheck check;
    check.BLZs << QStringLiteral("37040044");
    try {
        check.ParseMeldungen(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const std::runtime_error& e) {
        if (!QByteArray(e.what()).startsWith("Fehler parsen"))
            std::abort();
    }
    return 0;
}
