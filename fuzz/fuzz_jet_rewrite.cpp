// The Jet statement rewriter on any text: it returns SQLite text or refuses with JetSyntaxError,
// and the tokenizer gives back exactly the text it was given.
#include "data/jet/uJetRewrite.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (px::jet::Join(px::jet::Tokenize(sql)) != sql)
        std::abort();
    try {
        const px::jet::Rewritten r = px::jet::RewriteJetSql(sql);
        if (r.alterColumn && (r.table.isEmpty() || r.column.isEmpty()))
            std::abort();
    } catch (const px::jet::JetSyntaxError&) {
    }
    return 0;
}
