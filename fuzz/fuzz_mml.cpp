// The archive file's codec and reader on any bytes. First byte 0: one block of the codec (what it
// gives back must not exceed a piece, and a piece compressed must come back unchanged); else the
// whole archive reader with its section cursors and record mappers.
#include "exchange/archive/uDMmlZOBase.h"
#include "exchange/archive/uLZRW1KH.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    using namespace px::exchange;
    if (data[0] == 0) {
        QByteArray out;
        if (TLzrw1KH::Decompress(bytes.constData(), int(bytes.size()), out) && out.size() > kLzrwPiece)
            std::abort();
        const QByteArray piece = bytes.left(kLzrwPiece);
        TLzrw1KH c;
        const QByteArray block = c.Compress(piece);
        QByteArray back;
        if (block.size() > kLzrwBlockMax || !TLzrw1KH::Decompress(block.constData(), int(block.size()), back) || back != piece)
            std::abort();
        return 0;
    }
    TDMmlZOBase z;
    z.SetPassword(QStringLiteral("kennwort"));
    if (!z.Archiv().ReadBytes(bytes)) {
        if (z.Fehler().isEmpty())
            std::abort();
        return 0;
    }
    int konten = 0;
    while (z.Konto().OpenNext() && konten < 1000) {
        ++konten;
        for (bool b = z.Buchung().OpenFirstChild(); b; b = z.Buchung().OpenNextChild()) {
        }
        z.Buchung().CloseChild();
    }
    return 0;
}
