// The e-mail payment template reader on any file content; what it accepts writes back stably.
#include "payments/mail/uPaymentRequest.h"
#include "platform/CodePage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    px::payments::TPaymentRequest r;
    if (!r.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    // One pass normalises (the amount's separators); after it the file must stay the same.
    const QByteArray einmal = px::platform::encode(r.GetXml(), px::platform::CodePage::Windows1252);
    px::payments::TPaymentRequest w;
    if (!w.LoadFromBytes(einmal))
        std::abort();
    const QByteArray zweimal = px::platform::encode(w.GetXml(), px::platform::CodePage::Windows1252);
    px::payments::TPaymentRequest z;
    if (!z.LoadFromBytes(zweimal) || px::platform::encode(z.GetXml(), px::platform::CodePage::Windows1252) != zweimal)
        std::abort();
    return 0;
}
