#pragma once
// The block codec LZRW1-KH of the archive files: one piece of at most 32783 bytes in, one block out
// (flag byte 0x40 compressed or 0x80 stored). Each codec object owns its hash table, so two archives
// never share state.
#include <QByteArray>
#include <array>
#include <cstdint>

namespace px::exchange {

constexpr int kLzrwPiece = 32783;         // bytes of one piece
constexpr int kLzrwBlockMax = kLzrwPiece + 1; // a stored piece: flag byte plus the piece

class TLzrw1KH {
public:
    // The piece must not be longer than kLzrwPiece; a longer one gives an empty block.
    QByteArray Compress(const char* piece, int length);
    QByteArray Compress(const QByteArray& piece) { return Compress(piece.constData(), int(piece.size())); }
    // Appends the piece to out. False for a damaged block: a length above kLzrwBlockMax, an unknown
    // flag, a copy before the start of the block's output, output above kLzrwPiece bytes or an item
    // cut short. Nothing outside the block is read.
    static bool Decompress(const char* block, int length, QByteArray& out);

private:
    std::array<std::int16_t, 4096> m_hash{};
};

} // namespace px::exchange
