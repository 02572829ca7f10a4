// The DTAUS reader on any file content: it never crashes, every item it reports reads whole, and a
// refusal names its reason.
#include "payments/dtaus/uDTAObject.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    px::payments::TDTAUeberweisung r;
    const int rc = r.LoadBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if ((rc == px::payments::dta::kKeinDTA || rc == px::payments::dta::kLeseFehler) && r.GetCount() != 0)
        std::abort();
    if (rc == px::payments::dta::kLeseFehler && r.ErrorText() == px::payments::dta::FehlerText(rc))
        std::abort();
    for (int i = 0; i <= r.GetCount(); ++i)
        if (r.GetItem(i).Betrag < 0)
            std::abort();
    return 0;
}
