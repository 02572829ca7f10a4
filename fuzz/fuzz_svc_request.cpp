// A service library's entry on any request bytes and any buffer size: it answers inside the buffer
// (never past it), the log's masking leaves no secret value, and the entry is free again afterwards.
#include "services/common/ResultTexts.h"
#include "services/common/ServiceLog.h"
#include "services/common/ServiceProtocol.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

px::services::ServiceProtocol& Protocol()
{
    using namespace px::services;
    static ServiceProtocol p(RcText(-1));
    static bool once = [] {
        // Reads every kind of value of the request and answers with what it read.
        p.Register(QStringLiteral("Echo"), [](ServiceProtocol& self) {
            const auto& r = self.Request();
            auto& a = self.Answer();
            a.AddInteger(QStringLiteral("RC"), 0);
            a.AddString(QStringLiteral("Text"), r.GetString(QStringLiteral("Text")));
            a.AddInteger(QStringLiteral("Zahl"), r.GetInteger(QStringLiteral("Zahl")));
            a.AddFloatIdx(QStringLiteral("Betrag"), r.GetFloatIdx(QStringLiteral("Betrag"), 0, 1), 1);
            a.AddBoolean(QStringLiteral("Flag"), r.GetBoolean(QStringLiteral("Flag")));
            a.AddStringSec(QStringLiteral("Name"), r.GetStringSec(QStringLiteral("Name"), 2, 1), 2, 1);
            self.Reply();
        });
        return true;
    }();
    (void)once;
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace px::services;
    if (size < 2)
        return 0;
    // The first two bytes choose the buffer's size; the rest is the request (terminated or not).
    const std::int32_t bufferSize = std::int32_t(data[0] | (data[1] << 8)) % 4096;
    const char* request = reinterpret_cast<const char*>(data + 2);
    const std::size_t length = size - 2;

    constexpr std::size_t kGuard = 64;
    std::vector<char> bytes(std::size_t(bufferSize) + kGuard, '\x5a');
    std::memcpy(bytes.data(), request, std::min<std::size_t>(length, std::size_t(bufferSize)));
    char* address = bytes.data();
    std::int32_t sizeVar = bufferSize;
    Protocol().Run(&address, &sizeVar);
    for (std::size_t i = std::size_t(bufferSize); i < bytes.size(); ++i)
        if (bytes[i] != '\x5a')
            std::abort();
    if (Protocol().Busy() || sizeVar != bufferSize)
        std::abort();

    const QString text = QString::fromUtf8(request, qsizetype(length));
    const QString masked = ServiceLog::Mask(text);
    // Masking hides a secret's length too, so only the entries themselves must stay as they are.
    if (masked.count(QChar(3)) != text.count(QChar(3)))
        std::abort();
    const qsizetype at = masked.indexOf(QStringLiteral("Passwort="));
    if (at >= 0 && at + 9 < masked.size() && masked.at(at + 9) != QLatin1Char('*') && masked.at(at + 9) != QChar(3))
        std::abort();
    return 0;
}
