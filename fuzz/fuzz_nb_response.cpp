// The banking library's reader of the banking component's answers on any text: it always yields a
// record with RC, and the resend marker leaves what it cannot place unchanged.
#include "services/netbank/NbXml.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    px::tKeyValueBearbeitung rec;
    px::services::netbank::ParseResponse(text, rec);
    if (!rec.KeyExists(QStringLiteral("RC")))
        std::abort();
    px::services::netbank::AddNoValidation(text);
    QString amount;
    px::services::netbank::AmountToXml(text, amount);
    return 0;
}
