/*
 * Packs bytes piece by piece into LZRW blocks and unpacks them again, spreading long data over
 * several threads. A block is a flag byte followed either by the raw bytes or by groups of a
 * 16-bit control word and up to sixteen items: a literal, a copy from earlier in the same piece,
 * or a run of one byte. In a block sequence a four-byte length precedes each block. No block
 * refers to another, so tasks of eight pieces may finish in any order; their results are put
 * together in piece order afterwards.
 */
#include "exchange/archive/uLZRW1KH.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace px::exchange {

namespace {
constexpr unsigned char kFlagCompressed = 0x40;
constexpr unsigned char kFlagStored = 0x80;
constexpr int kMaxRun = 4095;
constexpr int kMinRun = 16;
// A copy item has twelve bits for the offset and four for the length less 3, hence 4095 and 15 + 3
// = 18. Offset 0 never occurs in a copy and marks a run instead.
constexpr int kMaxOffset = 4095;
constexpr int kMaxCopy = 18;

// Needs three readable bytes at p and gives a slot from 0 to 4095. Different triples can share a
// slot, so a hit is only a candidate until Gleich has compared the bytes.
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
        // On a little-endian machine the lowest set bit lies in the first differing byte: 17
        // trailing zero bits mean 17 >> 3 = 2 equal bytes.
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
    QByteArray block(n + 1 + 2 + 16 * 4, Qt::Uninitialized);
    block.resize(Compress(piece, n, block.data()));
    return block;
}

// The result is at most n + 1 bytes, but the size is checked only after an item is written: a new
// control word and a run can take o from n to n + 6, so the buffer needs that spare room. A length
// out of range gives 0, which no valid block has.
int TLzrw1KH::Compress(const char* piece, int n, char* block)
{
    if (n < 0 || n > kLzrwPiece)
        return 0;
    const auto* in = reinterpret_cast<const unsigned char*>(piece);
    auto* out = reinterpret_cast<unsigned char*>(block);
    // Positions from the previous piece would point at other data, so each piece starts with an
    // empty table; -1 marks a free slot.
    m_hash.fill(-1);
    out[0] = kFlagCompressed;
    int o = 1;
    int ctrlPos = o;
    o += 2;
    unsigned ctrl = 0;
    int bits = 0;
    int i = 0;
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
            // A run of 20 is stored as 0, 0, 4 and the byte. The longest, 4095, gives 4079 =
            // 0x0FEF, so the upper twelve bits of the first two bytes stay zero and read as offset
            // 0.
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
                // The slot takes the newest position whether or not the older one matches.
                // Positions inside a copy or run are never entered, as only item starts get here.
                m_hash[h] = static_cast<std::int16_t>(i);
                if (cand >= 0 && i - cand <= kMaxOffset) {
                    len = Gleich(in + cand, in + i, std::min(kMaxCopy, n - i), in + n);
                    off = i - cand;
                }
            }
            if (len >= 3) {
                // Offset 5 with length 7 gives 0x0054; the decoder reads back 0x54 >> 4 = 5 and 4
                // + 3 = 7.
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
        // As soon as packing takes more than n bytes the piece is stored raw, overwriting what was
        // packed so far.
        if (o > n) {
            out[0] = kFlagStored;
            if (n > 0)
                std::memcpy(out + 1, in, size_t(n));
            return n + 1;
        }
    }
    // The decoder tests the top bit first, so a short last group moves up: the item bits 1, 0, 1
    // become 0xA000.
    ctrl <<= (16 - bits);
    out[ctrlPos] = static_cast<unsigned char>(ctrl >> 8);
    out[ctrlPos + 1] = static_cast<unsigned char>(ctrl);
    return o;
}

// Appends to outArr. It grows by a whole piece for decoding, then shrinks to the real length, or
// to its old size on failure.
bool TLzrw1KH::Decompress(const char* block, int len, QByteArray& outArr)
{
    const qsizetype base = outArr.size();
    outArr.resize(base + kLzrwPiece);
    const int n = Decompress(block, len, outArr.data() + base);
    outArr.resize(base + std::max(n, 0));
    return n >= 0;
}

// Returns the number of bytes written, or -1 for a damaged block, when part of the piece may
// already be overwritten. The piece buffer must hold kLzrwPiece bytes.
int TLzrw1KH::Decompress(const char* block, int len, char* piece)
{
    if (len < 1 || len > kLzrwBlockMax)
        return -1;
    const auto* b = reinterpret_cast<const unsigned char*>(block);
    if (b[0] == kFlagStored) {
        std::memcpy(piece, block + 1, size_t(len - 1));
        return len - 1;
    }
    if (b[0] != kFlagCompressed)
        return -1;
    auto* out = reinterpret_cast<unsigned char*>(piece);
    int o = 0, p = 1, bits = 0;
    unsigned ctrl = 0;
    while (p < len) {
        if (bits == 0) {
            if (p + 2 > len)
                break;
            ctrl = (unsigned(b[p]) << 8) | b[p + 1];
            p += 2;
            bits = 16;
            // An empty piece packs to the flag and a control word without items; this exit leaves
            // p == len and so counts as success.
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
                // An offset beyond o would read from before the start of the piece.
                if (off > o || o + n > kLzrwPiece)
                    break;
                unsigned char* d = out + o;
                // With an offset of at least 8 no word overlaps its own source, and three words
                // cover the longest copy of 18. The limit keeps the surplus bytes inside this
                // piece, since another thread may be writing the next one.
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
    // Every break on damaged input leaves p below len, so this one comparison tells a whole block
    // from a broken one.
    return p == len ? o : -1;
}

// ---- the block sequence ----

namespace {
// Pieces one thread takes at a time: big enough that handing them out costs nothing, small enough
// that a thread held up elsewhere leaves little behind.
constexpr int kPiecesPerTask = 8;
constexpr int kMaxThreads = 8;

// Runs arbeit(0..tasks-1) on up to `threads` threads, the calling one among them. A thread that
// cannot be started leaves its share to the others; the first exception of any reaches the caller.
template <class F> void Verteile(int tasks, int threads, F&& arbeit)
{
    std::atomic<int> next{0};
    std::mutex m;
    std::exception_ptr fehler;
    auto lauf = [&] {
        try {
            for (int t; (t = next.fetch_add(1, std::memory_order_relaxed)) < tasks;)
                arbeit(t);
        } catch (...) {
            // Moves the counter to the end so that no further task is handed out; tasks already
            // running still finish.
            next.store(tasks);
            const std::lock_guard<std::mutex> lock(m);
            if (!fehler)
                fehler = std::current_exception();
        }
    };
    std::vector<std::thread> helfer;
    for (int k = 1; k < std::min(threads, tasks); ++k) {
        try {
            helfer.emplace_back(lauf);
        } catch (const std::system_error&) {
            break;
        }
    }
    lauf();
    // The helpers use the counter, mutex and error slot on this stack frame, so all must end
    // before it is left or the exception rethrown.
    for (std::thread& h : helfer)
        h.join();
    if (fehler)
        std::rethrow_exception(fehler);
}

inline void LegeLaenge(char* p, quint32 l)
{
    p[0] = char(l);
    p[1] = char(l >> 8);
    p[2] = char(l >> 16);
    p[3] = char(l >> 24);
}
} // namespace

// One thread per started task of eight pieces, within the processor count and kMaxThreads: nine
// pieces give at most two. The count may be reported as 0, hence the lower bound of 1.
int LzrwThreads(qsizetype length)
{
    const qsizetype tasks = (length + qsizetype(kLzrwPiece) * kPiecesPerTask - 1) / (qsizetype(kLzrwPiece) * kPiecesPerTask);
    const int hw = int(std::max(1u, std::thread::hardware_concurrency()));
    return int(std::max<qsizetype>(1, std::min<qsizetype>({tasks, qsizetype(hw), qsizetype(kMaxThreads)})));
}

QByteArray LzrwPackeBloecke(const char* text, qsizetype n)
{
    const qsizetype pieces = (n + kLzrwPiece - 1) / kLzrwPiece;
    const int tasks = int((pieces + kPiecesPerTask - 1) / kPiecesPerTask);
    // Each task's blocks in a buffer of its own, then all of them in order.
    std::vector<QByteArray> teile(static_cast<size_t>(tasks));
    Verteile(tasks, LzrwThreads(n), [&](int t) {
        // Compress writes to the codec's hash table, so each task needs its own.
        TLzrw1KH codec;
        QByteArray& teil = teile[size_t(t)];
        const qsizetype von = qsizetype(t) * kPiecesPerTask * kLzrwPiece;
        const qsizetype bis = std::min(n, von + qsizetype(kPiecesPerTask) * kLzrwPiece);
        teil.resize(qsizetype(kPiecesPerTask) * (4 + kLzrwBlockRoom));
        qsizetype o = 0;
        for (qsizetype p = von; p < bis; p += kLzrwPiece) {
            const int l = codec.Compress(text + p, int(std::min<qsizetype>(kLzrwPiece, bis - p)), teil.data() + o + 4);
            LegeLaenge(teil.data() + o, quint32(l));
            o += 4 + l;
        }
        teil.resize(o);
    });
    // Running sums of the part sizes: parts of 100 and 80 bytes give 0, 100, 180, the last being
    // the total. Every task thus copies into a range of its own.
    std::vector<qsizetype> ab(size_t(tasks) + 1, 0);
    for (int t = 0; t < tasks; ++t)
        ab[size_t(t) + 1] = ab[size_t(t)] + teile[size_t(t)].size();
    QByteArray daten(ab.back(), Qt::Uninitialized);
    char* const ziel = daten.data();
    Verteile(tasks, LzrwThreads(n), [&](int t) {
        std::memcpy(ziel + ab[size_t(t)], teile[size_t(t)].constData(), size_t(teile[size_t(t)].size()));
        teile[size_t(t)] = QByteArray();
    });
    return daten;
}

// Appends to text; on failure text is cut back to its old length. An empty input within the limit
// adds nothing and succeeds.
bool LzrwEntpackeBloecke(const char* daten, qsizetype n, qint64 maxText, QByteArray& text)
{
    // Where each block lies, read before any comes apart.
    std::vector<std::pair<qsizetype, int>> bloecke;
    bloecke.reserve(size_t(n / (kLzrwPiece / 4) + 1));
    for (qsizetype p = 0; p < n;) {
        if (p + 4 > n)
            return false;
        const auto* le = reinterpret_cast<const unsigned char*>(daten + p);
        const quint32 l = quint32(le[0]) | quint32(le[1]) << 8 | quint32(le[2]) << 16 | quint32(le[3]) << 24;
        p += 4;
        // Compared while still unsigned, so a huge length cannot turn negative. A length of 0
        // passes here and is refused by Decompress.
        if (l > quint32(kLzrwBlockMax) || p + qsizetype(l) > n)
            return false;
        bloecke.emplace_back(p, int(l));
        p += l;
    }
    const qsizetype base = text.size();
    const qsizetype anzahl = qsizetype(bloecke.size());
    const auto fehler = [&] {
        text.resize(base);
        return false;
    };
    // Counts every block as a full piece. Only if even that fits within maxText may all be decoded
    // at once.
    if (qint64(base) + qint64(anzahl) * kLzrwPiece > maxText) {
        // Near the limit the pieces' lengths decide where it lies: one after the other.
        for (const auto& [p, l] : bloecke)
            if (text.size() + kLzrwPiece > maxText || !TLzrw1KH::Decompress(daten + p, l, text))
                return fehler();
        return true;
    }
    // Each piece at the place it has when all before it are whole, then moved up behind shorter ones.
    text.resize(base + anzahl * kLzrwPiece);
    // Fetched once before the threads start, because data() on a QByteArray may detach and must
    // not be called from several of them.
    char* const ziel = text.data() + base;
    std::vector<int> laengen(static_cast<size_t>(anzahl));
    const int tasks = int((anzahl + kPiecesPerTask - 1) / kPiecesPerTask);
    std::atomic<bool> heil{true};
    Verteile(tasks, LzrwThreads(anzahl * kLzrwPiece), [&](int t) {
        for (qsizetype k = qsizetype(t) * kPiecesPerTask; k < std::min(anzahl, qsizetype(t + 1) * kPiecesPerTask) && heil.load(std::memory_order_relaxed); ++k) {
            const int l = TLzrw1KH::Decompress(daten + bloecke[size_t(k)].first, bloecke[size_t(k)].second, ziel + k * kLzrwPiece);
            laengen[size_t(k)] = l;
            if (l < 0)
                heil.store(false, std::memory_order_relaxed);
        }
    });
    if (!heil.load())
        return fehler();
    qsizetype o = base;
    for (qsizetype k = 0; k < anzahl; ++k) {
        const qsizetype von = base + k * kLzrwPiece;
        // If the first piece is 10 bytes short, each later one moves down by at least 10. The
        // target never lies above the source, so going in order destroys no unread piece; memmove
        // is needed because the ranges can overlap.
        if (o != von)
            std::memmove(text.data() + o, text.constData() + von, size_t(laengen[size_t(k)]));
        o += laengen[size_t(k)];
    }
    text.resize(o);
    return true;
}

} // namespace px::exchange
