// The component's answers that a new account reads: the HBCI account list and the chip money
// card. Neither may crash or hang on any text.
#include "FuzzApp.h"
#include "accounts/wizard/uUtilKontoDetails.h"

#include <cstdint>
#include <cstdlib>

PX_FUZZ_APP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace px::accounts;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    px::tKeyValueBearbeitung kv;
    TUtilKontoDetails::LeseHbciKontenAntwort(text, kv);
    TUtilKontoDetails details;
    details.HbciKonten = kv.GetText();
    for (int i = 0; i < 3; ++i)
        details.WaehleHbciKonto(i);
    TGeldkarteDaten d;
    TUtilKontoDetails::LeseGeldkarteAntwort(text, QString(), QString(), d);
    TUtilKontoDetails::LeseGeldkarteAntwort(text, QStringLiteral("67"), QStringLiteral("33355555"), d);
    return 0;
}
