/*
 * Does exact decimal arithmetic on a 128-bit integer mantissa and a power-of-ten scale. Values
 * enter as integers or through the shortest text of a double or float. Sums and products pass
 * through normalised, and comparison, truncation and rounding are built on them. Operands must be
 * small enough for the scaled mantissas to fit 128 bits.
 */
#include "wagetax/Decimal.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace px::wagetax {
namespace {

__int128 pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Parses the output of std::to_chars (digits, optional point, optional exponent).
Dec parseShortest(const char* first, const char* last)
{
    bool neg = false;
    if (first != last && *first == '-') {
        neg = true;
        ++first;
    }
    std::int64_t mant = 0;
    int scale = 0;
    bool afterPoint = false;
    for (; first != last && *first != 'e'; ++first) {
        if (*first == '.') {
            afterPoint = true;
            continue;
        }
        mant = mant * 10 + (*first - '0');
        if (afterPoint)
            ++scale;
    }
    // The exponent shifts the scale: "1.5e-07" gives mantissa 15 and scale 1, then 1 - (-7) = 8,
    // so 15 / 10^8.
    if (first != last) // exponent
        scale -= std::atoi(std::string(first + 1, last).c_str());
    if (neg)
        mant = -mant;
    if (scale >= 0)
        return Dec(mant, scale);
    Dec d(mant);
    while (scale++ < 0)
        d = d * Dec(10);
    return d;
}

} // namespace

Dec Dec::normalised(__int128 mant, int scale)
{
    // Stripping zeros keeps mantissas short over chains of products. It stops at scale 0, so a
    // whole 100 keeps its zeros.
    while (scale > 0 && mant % 10 == 0) {
        mant /= 10;
        --scale;
    }
    Dec d;
    d.m_mant = mant;
    d.m_scale = scale;
    return d;
}

Dec Dec::fromDouble(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return parseShortest(buf, r.ptr);
}

Dec Dec::fromFloat(float v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return parseShortest(buf, r.ptr);
}

Dec operator+(Dec a, Dec b)
{
    // Both mantissas are raised to the larger scale first: 0.5 + 0.25 becomes 50 + 25 at scale 2.
    const int s = a.m_scale > b.m_scale ? a.m_scale : b.m_scale;
    return Dec::normalised(a.m_mant * pow10(s - a.m_scale) + b.m_mant * pow10(s - b.m_scale), s);
}

Dec operator-(Dec a, Dec b)
{
    Dec nb = b;
    nb.m_mant = -nb.m_mant;
    return a + nb;
}

Dec operator*(Dec a, Dec b)
{
    return Dec::normalised(a.m_mant * b.m_mant, a.m_scale + b.m_scale);
}

int Dec::compare(Dec a, Dec b)
{
    const Dec d = a - b;
    return d.m_mant < 0 ? -1 : (d.m_mant > 0 ? 1 : 0);
}

Dec Dec::truncated(int n) const
{
    if (m_scale <= n)
        return *this;
    return normalised(m_mant / pow10(m_scale - n), n); // '/' truncates toward zero
}

Dec Dec::ceiled() const
{
    const Dec t = truncated(0);
    // Truncation already moves negative values up, so -1.5 gives -1 and only a positive fraction
    // needs the extra 1.
    return (*this > t) ? t + Dec(1) : t;
}

Dec Dec::roundedHalfAway() const
{
    const Dec half(5, 1);
    return m_mant < 0 ? (*this - half).truncated(0) : (*this + half).truncated(0);
}

std::int64_t Dec::toInt() const
{
    return static_cast<std::int64_t>(truncated(0).m_mant);
}

double Dec::toDouble() const
{
    return static_cast<double>(m_mant) / static_cast<double>(pow10(m_scale));
}

} // namespace px::wagetax
