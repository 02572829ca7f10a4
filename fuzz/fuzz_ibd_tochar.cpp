// The to_char rewrite of the InterBase back-end on any statement text: it ends, keeps the balance of
// parentheses, and leaves a text without the lower-case word unchanged.
#include "data/sql/uVXSqlIBDirekt.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString in = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString out = px::AdaptToCharToCastTokens(in);
    const auto balance = [](const QString& s) { return s.count(QLatin1Char('(')) - s.count(QLatin1Char(')')); };
    if (balance(in) != balance(out))
        std::abort();
    if (!in.contains(QLatin1String("to_char")) && in != out)
        std::abort();
    return 0;
}
