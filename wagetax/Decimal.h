#pragma once
// Exact decimal numbers for the wage-tax flow. The flow's truncations are defined on decimal
// values, so binary floating point would drift a cent at the borders (0.12 * 100000.67 ...).
#include <cstdint>

namespace px::wagetax {

class Dec {
public:
    constexpr Dec() = default;
    constexpr Dec(std::int64_t whole) : m_mant(whole) {} // NOLINT: integers convert freely
    // mant / 10^scale, e.g. Dec(975, 4) == 0.0975
    constexpr Dec(std::int64_t mant, int scale) : m_mant(mant), m_scale(scale) {}

    // The shortest decimal that reads back as the same double / float (the value a user typed).
    static Dec fromDouble(double v);
    static Dec fromFloat(float v);

    friend Dec operator+(Dec a, Dec b);
    friend Dec operator-(Dec a, Dec b);
    friend Dec operator*(Dec a, Dec b);
    friend bool operator==(Dec a, Dec b) { return compare(a, b) == 0; }
    friend bool operator<(Dec a, Dec b) { return compare(a, b) < 0; }
    friend bool operator>(Dec a, Dec b) { return compare(a, b) > 0; }
    friend bool operator<=(Dec a, Dec b) { return compare(a, b) <= 0; }
    friend bool operator>=(Dec a, Dec b) { return compare(a, b) >= 0; }

    // Drops decimals beyond n, toward zero.
    Dec truncated(int n = 0) const;
    // Next whole number for a value with a fraction; whole values stay.
    Dec ceiled() const;
    // Whole number, halves away from zero.
    Dec roundedHalfAway() const;

    // Whole part, toward zero.
    std::int64_t toInt() const;
    double toDouble() const;

private:
    static int compare(Dec a, Dec b);
    static Dec normalised(__int128 mant, int scale);
    __int128 m_mant = 0;
    int m_scale = 0;
};

} // namespace px::wagetax
