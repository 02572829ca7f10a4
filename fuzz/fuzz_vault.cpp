// A vault file changed in any way: a real vault is made once, then each input cuts it and flips
// bits in it. A changed file never opens, even with the right password, and never crashes.
// Input: byte 0 the part kept (of 255), byte 1 even: the mask starts at the file's start, odd: it
// ends at the file's end; then the XOR mask. The cost byte is left alone: how much work a file may
// ask for is bounded by the reader, not found by flipping it.
#include "platform/Tresor.h"

#include "FuzzApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

using namespace px::platform::tresor;

namespace {

constexpr qsizetype kCostByte = 6; // after the six bytes of magic

DtVaultRecord Record(const QString& folder, const QString& password)
{
    DtVaultRecord r{};
    putText(r.name, sizeof r.name, QStringLiteral("fuzz"));
    putText(r.name2, sizeof r.name2, QStringLiteral("fuzz"));
    putText(r.folder, sizeof r.folder, folder);
    putText(r.password, sizeof r.password, password);
    return r;
}

struct Vault {
    QTemporaryDir dir;
    QString file;
    QByteArray original;
};

const Vault& Made()
{
    static const Vault* vault = [] {
        auto* v = new Vault;
        const DtVaultRecord r = Record(v->dir.path(), QStringLiteral("geheim"));
        if (DT_New(&r) != DT_OK || DT_Open(&r) != DT_OK)
            std::abort();
        DtEntryRecord e{};
        putText(e.name, sizeof e.name, QStringLiteral("Giro"));
        putText(e.text1, sizeof e.text1, QStringLiteral("12345"));
        if (DT_InsertEntry(&e, 0) != DT_OK || DT_Close() != DT_OK)
            std::abort();
        v->file = vaultFile(QStringLiteral("fuzz"));
        QFile f(v->file);
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        v->original = f.readAll();
        return v;
    }();
    return *vault;
}

} // namespace

// The vault is made before the first input: its key derivation takes a while under the sanitizers.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzApp(argc, argv);
    Made();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Vault& v = Made();
    QByteArray bytes = v.original;
    if (size >= 1)
        bytes.truncate(bytes.size() * data[0] / 255);
    const bool fromEnd = size >= 2 && (data[1] & 1);
    const qsizetype maskSize = size > 2 ? qsizetype(size - 2) : 0;
    const qsizetype start = fromEnd ? bytes.size() - maskSize : 0;
    for (qsizetype i = 0; i < maskSize; ++i) {
        const qsizetype at = start + i;
        if (at < 0 || at == kCostByte)
            continue;
        if (at >= bytes.size())
            bytes.append(char(data[2 + i]));
        else
            bytes[at] = char(bytes[at] ^ char(data[2 + i]));
    }
    {
        QFile f(v.file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return 0;
    }
    // The right password only: each try derives a key, the slow part of every input.
    const DtVaultRecord r = Record(QString(), QStringLiteral("geheim"));
    if (DT_Open(&r) == DT_OK) {
        if (bytes != v.original || entryCount() != 1)
            std::abort(); // a changed file opened the vault
        DT_Close();
    }
    return 0;
}
