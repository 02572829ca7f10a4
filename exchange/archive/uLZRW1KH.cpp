#include "exchange/archive/uLZRW1KH.h"

#include <bit>
#include <cstring>

namespace px::exchange {

namespace {
constexpr unsigned char kFlagCompressed = 0x40;
constexpr unsigned char kFlagStored = 0x80;
constexpr int kMaxRun = 4095;
constexpr int kMinRun = 16;
constexpr int kMaxOffset = 4095;
constexpr int kMaxCopy = 18;

inline unsigned Hash(const unsigned char* p)
{
    const std::uint32_t h = ((((std::uint32_t(p[0]) << 4) ^ p[1]) << 4) ^ p[2]) * 40543u;
    return (h >> 4) & 0xFFFu;
}

inline std::uint64_t Wort(const unsigned char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Bytes equal at a and b, at most `most`; eight at a time where both have eight left before `ende`.
inline int Gleich(const unsigned char* a, const unsigned char* b, int most, const unsigned char* ende)
{
    int len = 0;
    while (len + 8 <= most && b + len + 8 <= ende) {
        const std::uint64_t x = Wort(a + len) ^ Wort(b + len);
        if (x)
            return len + (std::countr_zero(x) >> 3);
        len += 8;
    }
    while (len < most && a[len] == b[len])
        ++len;
    return len;
}
} // namespace

QByteArray TLzrw1KH::Compress(const char* piece, int n)
{
    if (n < 0 || n > kLzrwPiece)
        return {};
    const auto* in = reinterpret_cast<const unsigned char*>(piece);
    // Room for the worst group beyond the piece length before the stored form takes over.
    QByteArray block(n + 1 + 2 + 16 * 4, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(block.data());
    m_hash.fill(-1);
    out[0] = kFlagCompressed;
    int o = 1;
    int ctrlPos = o;
    o += 2;
    unsigned ctrl = 0;
    int bits = 0;
    int i = 0;
    bool stored = false;
    while (i < n) {
        if (bits == 16) {
            out[ctrlPos] = static_cast<unsigned char>(ctrl >> 8);
            out[ctrlPos + 1] = static_cast<unsigned char>(ctrl);
            ctrlPos = o;
            o += 2;
            ctrl = 0;
            bits = 0;
        }
        int run = 1;
        if (i + 1 < n && in[i + 1] == in[i]) {
            const int runEnd = std::min(n - i, kMaxRun);
            while (run < runEnd && in[i + run] == in[i])
                ++run;
        }
        ctrl <<= 1;
        ++bits;
        if (run >= kMinRun) {
            const int r = run - kMinRun;
            out[o] = 0;
            out[o + 1] = static_cast<unsigned char>(r >> 8);
            out[o + 2] = static_cast<unsigned char>(r);
            out[o + 3] = in[i];
            o += 4;
            ctrl |= 1;
            i += run;
        } else {
            int len = 0, off = 0;
            if (i + 2 < n) {
                const unsigned h = Hash(in + i);
                const int cand = m_hash[h];
                m_hash[h] = static_cast<std::int16_t>(i);
                if (cand >= 0 && i - cand <= kMaxOffset) {
                    len = Gleich(in + cand, in + i, std::min(kMaxCopy, n - i), in + n);
                    off = i - cand;
                }
            }
            if (len >= 3) {
                const unsigned w = (unsigned(off) << 4) | unsigned(len - 3);
                out[o] = static_cast<unsigned char>(w >> 8);
                out[o + 1] = static_cast<unsigned char>(w);
                o += 2;
                ctrl |= 1;
                i += len;
            } else {
                out[o++] = in[i++];
            }
        }
        if (o > n) {
            stored = true;
            break;
        }
    }
    if (stored) {
        block.resize(n + 1);
        out = reinterpret_cast<unsigned char*>(block.data());
        out[0] = kFlagStored;
        if (n > 0)
            std::memcpy(out + 1, in, size_t(n));
        return block;
    }
    ctrl <<= (16 - bits);
    out[ctrlPos] = static_cast<unsigned char>(ctrl >> 8);
    out[ctrlPos + 1] = static_cast<unsigned char>(ctrl);
    block.resize(o);
    return block;
}

bool TLzrw1KH::Decompress(const char* block, int len, QByteArray& outArr)
{
    if (len < 1 || len > kLzrwBlockMax)
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(block);
    if (b[0] == kFlagStored) {
        outArr.append(block + 1, len - 1);
        return true;
    }
    if (b[0] != kFlagCompressed)
        return false;
    const qsizetype base = outArr.size();
    outArr.resize(base + kLzrwPiece);
    auto* out = reinterpret_cast<unsigned char*>(outArr.data()) + base;
    int o = 0, p = 1, bits = 0;
    unsigned ctrl = 0;
    while (p < len) {
        if (bits == 0) {
            if (p + 2 > len)
                break;
            ctrl = (unsigned(b[p]) << 8) | b[p + 1];
            p += 2;
            bits = 16;
            if (p >= len)
                break;
        }
        if (ctrl & 0x8000u) {
            if (p + 2 > len)
                break;
            const unsigned w = (unsigned(b[p]) << 8) | b[p + 1];
            const int off = int(w >> 4);
            if (off == 0) {
                if (p + 4 > len)
                    break;
                const int run = ((int(b[p + 1] & 0x0F) << 8) | b[p + 2]) + kMinRun;
                if (o + run > kLzrwPiece)
                    break;
                std::memset(out + o, b[p + 3], size_t(run));
                o += run;
                p += 4;
            } else {
                const int n = int(w & 0x0F) + 3;
                if (off > o || o + n > kLzrwPiece)
                    break;
                unsigned char* d = out + o;
                if (off >= 8 && o + 24 <= kLzrwPiece) {
                    // Whole words, each read before the copy reaches it; what runs past n is
                    // written over by the next item or cut off at the end.
                    std::memcpy(d, d - off, 8);
                    std::memcpy(d + 8, d + 8 - off, 8);
                    std::memcpy(d + 16, d + 16 - off, 8);
                } else {
                    // Overlapping copies repeat what they just wrote.
                    for (int k = 0; k < n; ++k)
                        d[k] = d[k - off];
                }
                o += n;
                p += 2;
            }
        } else {
            if (o + 1 > kLzrwPiece)
                break;
            out[o++] = b[p++];
        }
        ctrl <<= 1;
        --bits;
    }
    if (p != len) {
        outArr.resize(base);
        return false;
    }
    outArr.resize(base + o);
    return true;
}

} // namespace px::exchange
