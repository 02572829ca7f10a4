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
// Room a block needs while it is being packed: the worst group beyond the piece before the stored
// form takes over.
constexpr int kLzrwBlockRoom = kLzrwPiece + 1 + 2 + 16 * 4;

class TLzrw1KH {
public:
    // The piece must not be longer than kLzrwPiece; a longer one gives an empty block.
    QByteArray Compress(const char* piece, int length);
    QByteArray Compress(const QByteArray& piece) { return Compress(piece.constData(), int(piece.size())); }
    // The block written to out, which has room for kLzrwBlockRoom bytes; its length, 0 for a piece
    // longer than kLzrwPiece.
    int Compress(const char* piece, int length, char* out);
    // Appends the piece to out. False for a damaged block: a length above kLzrwBlockMax, an unknown
    // flag, a copy before the start of the block's output, output above kLzrwPiece bytes or an item
    // cut short. Nothing outside the block is read.
    static bool Decompress(const char* block, int length, QByteArray& out);
    // The piece written to out, which has room for kLzrwPiece bytes (nothing beyond is written); its
    // length, -1 for a damaged block.
    static int Decompress(const char* block, int length, char* out);

private:
    std::array<std::int16_t, 4096> m_hash{};
};

// The block sequence of the archive container: the text cut into pieces of kLzrwPiece bytes, each
// stored as its block's length (four bytes, little-endian) and the block. The pieces are packed on
// several threads; the bytes are those of packing them one after the other.
QByteArray LzrwPackeBloecke(const char* text, qsizetype length);
// Appends the text of a block sequence to text. False for a damaged sequence (a length cut short, a
// block above kLzrwBlockMax or past the end, a damaged block) or where the text before a block plus
// one piece would pass maxText bytes; text is then left as it was.
bool LzrwEntpackeBloecke(const char* daten, qsizetype length, qint64 maxText, QByteArray& text);
// Threads the two above use for a text of this many bytes.
int LzrwThreads(qsizetype length);

} // namespace px::exchange
